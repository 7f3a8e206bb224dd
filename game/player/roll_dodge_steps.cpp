// Modes 0x0A, 0x0E and 0x13 of routine 0: the roll, the dodge with its dodge attack, and the
// guard-cancel roll (forward a roll, backward a back dash). Projectiles pass through the player
// while +335 is set: 27 for a roll, 3 for a dodge.
#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "game/player/groove_steps.h"
#include "game/player/play_steps.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t evasion_roll = 27;
constexpr uint8_t evasion_dodge = 3;
constexpr uint8_t dir_forward = 1;
constexpr uint8_t dir_back = 255;
constexpr uint8_t char_own_sounds = 0x07;
constexpr uint32_t anim_roll = 30;
constexpr uint32_t anim_dodge_punch = 71;
constexpr uint32_t anim_dodge_kick = 72;
constexpr uint16_t lp_lk = 0x110;
constexpr uint32_t roll_rates = 3;  // +912

// Roll speed entry 0 (forward) or 1; the record is game data, so one outside module memory gives
// no speed.
int32_t roll_speed(PLW* p) {
  uint32_t base = p->rates[roll_rates];
  uint32_t offset = pl_direction(p) == dir_forward ? 0 : 4;
  if (!port_in_module(base, static_cast<uint64_t>(offset) + 4)) {
    port_asm_hole("roll rate outside module memory");
    return 0;
  }
  return static_cast<int32_t>(port_read32(base + offset));
}

int32_t negate(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

// The common end of both roll steps: neutral at the animation's end, else the frame's own
// displacement (once) and the speed unless the frame holds the position.
void roll_move(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return;
  }
  if (p->wk.frame_b2 != 0) {
    int32_t c = static_cast<int8_t>(p->wk.frame_b2);
    p->wk.frame_b2 = 0;
    int32_t d = p->wk.facing != 0 ? -c : c;
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (pl_direction(p) == dir_forward ? -d : d));
  }
  if (p->wk.frame_b3 == 0) p->wk.x += p->wk.speed_x;
}

// A dodge frame that holds its pose (frame byte 3) also holds the animation.
void dodge_advance(PLW* p) {
  if (p->wk.frame_b3 == 0) play_advance(p);
}

}  // namespace

extern "C" {

int32_t rate_escape0(PLW* p) {
  p->crouching = 0;
  p->wk.rtn[2]++;
  int32_t v = roll_speed(p);
  p->wk.speed_x = p->wk.facing != 0 ? negate(v) : v;
  // The roll's first frames play at double rate.
  play_advance(p);
  play_advance(p);
  roll_move(p);
  return 0;
}

int32_t rate_escape1(PLW* p) {
  play_advance(p);
  roll_move(p);
  return 0;
}

int32_t pl_mv130(PLW* p) {
  if (pl_direction(p) == dir_back) {
    pl_bdash_set(p);
    play_call::ef_zanzo_set(p, 9);
    return 0;
  }
  p->round_flag = 0;
  pl_step(p, 1);
  play_call::ef_zanzo_set(p, 10);
  p->evasion = evasion_roll;
  pl_escape_vc(p);
  pl_char_set(p, 0, anim_roll);
  return 0;
}

int32_t pl_mv131(PLW* p) {
  pl_opponent(p)->roll_mark = 1;
  return rate_escape0(p);
}

int32_t pl_mv0E0(PLW* p) {
  p->evasion = evasion_dodge;
  dodge_advance(p);
  if (groove_count_down(p->wk.timer0) <= 1) {
    p->wk.timer0 = 28;
    p->wk.timer1 = 15;
    pl_step(p, 1);
  }
  return 0;
}

int32_t pl_mv0E1(PLW* p) {
  p->evasion = evasion_dodge;
  dodge_advance(p);
  if (groove_count_down(p->wk.timer0) <= 1) {
    p->wk.timer0 = 5;
    p->wk.frame_timer = 1;  // the next advance moves to the next frame
    pl_step(p, 3);
    return pl_mv0E3(p);
  }
  // A CPU player decides once, when the window closes; a human may attack from then on.
  if (p->wk.timer1 != 0) {
    if (groove_count_down(p->wk.timer1) != 1) return 0;
    if (p->cpu != 0) {
      if ((Rnd() & 0x3F) < p->cpu_difficulty) sake_atck_set(p);
      return 0;
    }
  }
  if (p->cpu != 0) return 0;
  uint16_t now = p->lever_face[lever_pressed];
  if ((now & cmd_buttons) != 0) {
    p->stored_presses = now;
    sake_atck_set(p);
  }
  return 0;
}

int32_t pl_mv0E2(PLW* p) {
  p->evasion = evasion_dodge;
  if (p->cpu == 0 && (pl_lever(p) & lp_lk) != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 >= 1) return 0;
  }
  p->wk.frame_timer = 1;
  pl_step(p, 3);
  p->wk.timer0 = 5;
  return pl_mv0E3(p);
}

int32_t pl_mv0E3(PLW* p) {
  p->evasion = evasion_dodge;
  play_advance(p);
  if (groove_count_down(p->wk.timer0) > 1) return 0;
  p->evasion = 0;
  if (p->cpu != 0) {
    if (play_call::em_guard_ck(p) != 0) {
      groove_call::em_guard_set(p);
    } else {
      groove_to_neutral(p);
    }
    return 0;
  }
  if (play_actions(p, play_roll_inline) || play_jump(p) || play_guard(p)) return 0;
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return 0;
  }
  if (play_dash(p)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

int32_t sake_atck_set(PLW* p) {
  pl_action_flag[pl_side(p)] = 1;
  // The attack runs in the shared attack step, cell 4 of the dodge's table.
  pl_routine_set(p, 0, 0x0E, 4);
  if (p->wk.char_id == char_own_sounds) pl_sd_stop(p);
  p->rolls2 = 0;
  p->rolls = 0;
  p->step_461 = 0;
  p->attacking = 1;
  pl_step_404(p) = 0;
  p->step_339 = 0;
  p->evasion = 0;
  p->step_507 = 0;
  p->air_step = 0;
  p->step_countdown = 0;
  p->step_332 = 0;
  p->wk.alpha = 1.0f;
  p->wk.disp_flags = 0;
  p->wk.facing = p->opponent_side;
  groove_call::pl_atck_sub(p);
  p->attack_stance = 0;
  p->crouching = 0;
  p->strength = 2;
  uint32_t punch = p->cpu != 0 ? (Rnd() & 1) : ((p->lever_face[lever_pressed] >> 8) & 0x07);
  pl_char_set(p, 0, punch != 0 ? anim_dodge_punch : anim_dodge_kick);
  p->rolls2 = 0;
  p->rolls = 0;
  p->step_461 = 0;
  return 0;
}

}  // extern "C"
