// The normal attacks (the six buttons without a command): mode 5 of routine 0, the start of a
// normal from the buttons, the buffering and chaining of presses while one runs, the rapid
// repetition of light presses, and the small routines the characters' move code shares: the
// cancel window, the escape test, the struggle against a hold and the mashing test.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/move_start.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"

namespace {

constexpr uint8_t mode_attack = 5;
constexpr uint8_t mode_jump = 3;
constexpr uint8_t char_sd_stop = 0x07;  // the character whose attack starts stop its sound
constexpr uint8_t char_462 = 0x25;      // the character whose normals clear the opponent's +462
constexpr uint8_t air_stance = 2;       // +504 of an air normal run in mode 5
constexpr uint8_t cancel_window = 2;

constexpr uint16_t lp = 0x100, mp = 0x200, hp = 0x400;
constexpr uint16_t lk = 0x010, mk = 0x020, hk = 0x040;
constexpr uint16_t attack_buttons = 0x770;
constexpr uint16_t lever_bits = 0x00F;
constexpr uint8_t frame_marker = 0x80;  // +176 bit 7: the frame opens the rapid-repeat window

uint16_t pressed(const PLW* p) { return p->lever_face[lever_pressed]; }
uint16_t changed(const PLW* p) { return p->lever_face[lever_changed]; }
bool human(const PLW* p) { return p->cpu == 0; }
bool down_held(const PLW* p) { return (pl_lever(p) & pl_lever_down) != 0; }
bool in_mode(const PLW* p, uint8_t mode) { return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode; }
uint8_t& chain_ground(PLW* p) { return p->groove_props490[0]; }  // +490
uint8_t& chain_air(PLW* p) { return p->groove_props490[9]; }     // +499

// Which single button may follow each normal (index strength x 2 + kick): always a stronger
// one, and from a light punch also the light kick.
constexpr uint16_t chain_to[6] = {
    lk | mk | hk | mp | hp,  // light punch
    mk | hk | mp | hp,       // light kick
    mk | hk | hp,            // medium punch
    hk | hp,                 // medium kick
    hk,                      // heavy punch
    0,                       // heavy kick
};

bool one_button(uint16_t b) { return b != 0 && (b & (b - 1)) == 0; }

// A light press repeats the light normal: live round, opponent not being knocked out. It faces
// the opponent and takes the kind and posture of the new press.
bool rapid_press(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  if (s->time_over != 0 || s->join_hold != 0 || pl_opponent(p)->ko_sequence != 0) return false;
  uint16_t b = pressed(p);
  if ((b & (lp | lk)) == 0) return false;
  p->wk.facing = p->opponent_side;
  p->attack_kind = (b & lp) != 0 ? 0 : 1;
  p->attack_stance = down_held(p) ? 1 : 0;
  return true;
}

// After a chain or a jump attack is registered.
void registered(PLW* p) {
  play_call::touroku_nando(p);
  oricom_atck_ck(p);
}

void run_character(PLW* p) {
  pl_char_cell_call(pl_mv05_jmp, p, "pl_mv05_jmp");
  oricom_atck_ck(p);
}

}  // namespace

extern "C" {

int32_t pl_mv05(PLW* p) {
  p->escape_block = 0;
  if (p->step_461 != 0) {
    p->step_461--;
    if (pl_escape_ck(p) != 0) {
      pl_escape_set(p);
      return 0;
    }
    if (human(p) && p->groove_kind == gauge_type_charge && cmd_HH_check(p) != 0 && p->airborne == 0 &&
        p->max_timer == 0) {
      play_call::sp_gauge_up_set(p);
      return 0;
    }
  }
  if (p->rolls != 0) p->rolls--;
  if (p->rolls2 != 0) p->rolls2--;
  if (p->airborne != 0) {
    if (p->attack_stance < air_stance || pl_touroku(p) == 0) {
      run_character(p);
      return 0;
    }
    p->fall_attack2 = 1;
    p->fall_attack = 1;
    play_call::pl_jatck_set(p);
    registered(p);
    return 0;
  }
  if (pl_touroku(p) == 1) {
    p->fall_attack2 = 1;
    p->fall_attack = 1;
    p->wk.rtn[2] = 0;
    pl_atck_set(p);
    registered(p);
    return 0;
  }
  run_character(p);
  return 0;
}

void cancel_time_set(PLW* p) {
  if (p->fall_attack == 0) p->step_461 = cancel_window;
}

void pl_atck_set(PLW* p) {
  pl_action_mark(p);
  cancel_time_set(p);
  pl_routine_set(p, 0, mode_attack, 0);
  if (p->wk.char_id == char_sd_stop) pl_sd_stop(p);
  pl_attack_state_start(p, true);
  p->wk.facing = p->opponent_side;
  pl_atck_sub(p);
  uint8_t crouch = human(p) && down_held(p) ? 1 : 0;
  p->attack_stance = crouch;
  p->crouching = crouch;
  pl_mv05(p);
}

void pl_atck_sub(PLW* p) {
  if (!human(p)) return;
  uint16_t b = p->stored_presses;
  if (b != 0) {
    p->stored_presses = 0;
  } else {
    b = pressed(p);
  }
  if ((b & attack_buttons) != 0) {
    if ((b & (hk | hp)) != 0) {
      p->strength = 2;
      p->attack_kind = (b & hk) != 0 ? 1 : 0;
    } else if ((b & (mk | mp)) != 0) {
      p->strength = 1;
      p->attack_kind = (b & mk) != 0 ? 1 : 0;
    } else {
      p->strength = 0;
      p->attack_kind = (b & lk) != 0 ? 1 : 0;
    }
  }
  uint8_t k = p->groove_kind;
  bool feeds = k == gauge_type_levels || k == gauge_type_combo || k == gauge_type_full || k == gauge_type_stocks;
  if (feeds && (p->strength == 1 || p->strength == 2)) super_calc(p, 1);
}

void pl_atck_nml(PLW* p, int32_t n) {
  pl_char_set(p, 3, static_cast<uint32_t>(n));
  p->stored_presses = 0;
  if (p->wk.char_id == char_sd_stop) pl_sd_stop(p);
  p->escape_block = 0;
  pl_attack_state_start(p, false);
  if (p->fall_attack == 0 || p->state_381 != 0) {
    uint32_t c = p->wk.frame_flags & 0x0Fu;
    p->rolls = cancel_cnt_tbl[2 * c];
    p->rolls2 = cancel_cnt_tbl[2 * c + 1];
  }
  if (p->wk.char_id == char_462 && p->state_381 == 0) pl_opponent(p)->countdown_462 = 0;
  pl_at_mv_x(p);
}

int32_t pl_atck_ck(PLW* p) {
  if (!human(p)) return 0;
  uint16_t b = pressed(p);
  bool kept = (p->stored_presses & attack_buttons) != 0;
  if ((b & attack_buttons) != 0 || (chain_ground(p) == 1 && in_mode(p, mode_attack) && kept) ||
      (chain_air(p) == 1 && in_mode(p, mode_jump) && kept)) {
    p->stored_presses = b;
    return 1;
  }
  return 0;
}

int32_t pl_touroku(PLW* p) {
  if (p->airborne != 0 ? chain_air(p) == 0 && p->state_381 == 0 : chain_ground(p) == 0) return 0;
  uint16_t a = p->stored_presses;
  if (a == 0) return 0;
  uint16_t all = a | pressed(p);
  p->stored_presses = all;
  if (!human(p) || p->step_339 == 0) return 0;
  uint32_t d = 2u * p->strength + p->attack_kind;
  uint16_t e = all & attack_buttons;
  // Two or more buttons at once never chain.
  return d < 6 && one_button(e) && (chain_to[d] & e) != 0 ? 1 : 0;
}

int32_t pl_rensya(PLW* p) {
  uint8_t repeat = rapid_press(p) ? 1 : 0;
  p->clear_437 = repeat;
  return repeat;
}

int32_t pl_atck_move(PLW* p) {
  if (pl_anim_ended(p)) {
    if (p->attack_stance != 0) {
      pl_to_sit(p);
    } else {
      pl_to_normal(p);
    }
  } else if ((p->wk.frame_b3 & frame_marker) != 0) {
    if (rapid_press(p)) {
      p->clear_437 = 1;
      p->wk.rtn[2] = 0;
    } else {
      p->clear_437 = 0;
    }
  }
  pl_char_move(p);
  pl_at_mv_x(p);
  return 0;
}

int32_t pl_escape_ck(PLW* p) {
  return pl_evasion_kind(p) != 0 && human(p) && p->airborne == 0 && cmd_LL_check(p) != 0 ? 1 : 0;
}

int32_t pl_nige_check(PLW* holder, PLW* held) {
  if (sys_work()->time_over != 0) {
    holder->step_timer = 0;
    return 1;
  }
  if (held->vitality < 0) return 0;
  int32_t n = holder->step_timer;
  if (!human(held)) {
    uint32_t skill = held->cpu_difficulty;
    if ((Rnd() & 0x7F) < skill) {
      held->shake = 2;
      if ((Rnd() & 0x7F) < skill) n -= 3;
      if ((Rnd() & 0x3F) < skill) n -= 1;
    }
  } else if (uint16_t c = changed(held); c != 0) {
    held->shake = 2;
    if ((c & lever_bits) != 0) n -= 3;
    if ((c & attack_buttons) != 0) n -= 1;
  }
  n -= 1;
  holder->step_timer = static_cast<int16_t>(n);
  if (holder->step_timer >= 0) return 0;
  holder->step_timer = 0;
  return 1;
}

void pl_furi_check(PLW* p) {
  uint16_t c = changed(p);
  if (c == 0) return;
  if ((c & lever_bits) != 0) pl_char_move(p);
  if ((c & attack_buttons) != 0) pl_char_move(p);
}

int32_t char_move(PLW* p) { return pl_char_move(p); }

}  // extern "C"
