// Damage modes 3, 4, 5 and 7 of routine 1: the knock-away that lands on the feet, the launch with
// its first impact, bounce, lying and rise (and the recovery after the first impact or the
// delayed rise), the launch into a ground roll, and lying where hit. The arcs come from the down
// kind of the hit record: two vector rows per kind in dm_bound_tbl, 16-byte rows in
// dm_vector_tbl.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace down_call {

// Carries a player who was knocked away or down through the fall to standing, dizziness or
// knock-out. Each damage function picks its step routine from a table by the step byte rtn[2], and
// the steps move that byte on with pl_step. pl_rate_add follows the arc that arc_set chose, and
// landed tells a step when to leave it. lying_frames times the lying, while timer0 times the
// impact, roll and still phases. A roll that ends dizzy and a player lying where hit switch to
// dm_mode_down and finish in the launch's steps.
port_routine<void(PLW*)> pl_down1_sd{::pl_down1_sd, ::pl_down1_sd};
port_routine<void(PLW*, int32_t, int32_t)> ef_gr_hit_set{::ef_gr_hit_set, ::ef_gr_hit_set};
port_routine<int32_t(PLW*)> dm_down0{::dm_down0, ::dm_down0};
port_routine<int32_t(PLW*, int32_t)> hit_back_sub{::hit_back_sub, ::hit_back_sub};
port_routine<int32_t(PLW*, int32_t)> catch_dm_calc{::catch_dm_calc, ::catch_dm_calc};
port_routine<void(int32_t)> cam_shake_set{::cam_shake_set, ::cam_shake_set};

}  // namespace down_call

namespace {

constexpr uint32_t vector_row_words = 4;
constexpr uint32_t vector_rows = sizeof dm_vector_tbl / sizeof dm_vector_tbl[0] / vector_row_words;
constexpr int16_t floor_frames = 6;
constexpr int16_t roll_ends = 4;
constexpr int16_t lying_still_frames = 30;
constexpr int8_t second_landing_frames = 8;
constexpr int8_t delayed_rise_frames = 15;
constexpr int32_t roll_speed = 0x60000;  // 6.0
constexpr int32_t zanzo_delayed_rise = 4;
constexpr uint8_t mode_recovery = 0x0C;
constexpr uint16_t punch_bits[3] = {0x100, 0x200, 0x400};

using step_fn = int32_t(PLW*);

int32_t negate(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

void clear_speeds(PLW* p) {
  p->wk.speed_x = 0;
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  p->wk.accel_y = 0;
}

// Speeds and accelerations of the arc: variant 0 the launch, 1 the bounce. Down kinds come from
// hit records of the game data or of a plugin; one that leads past either table starts no arc.
void arc_set(PLW* p, uint32_t variant) {
  // Entries come in pairs: down kind 3 launches with entry 6 and bounces with entry 7.
  uint32_t entry = 2u * p->down_kind + variant;
  if (entry >= sizeof dm_bound_tbl) {
    clear_speeds(p);
    port_asm_hole("dm_bound_tbl: down kind past the table");
    return;
  }
  uint32_t row = dm_bound_tbl[entry];
  if (row >= vector_rows) {
    clear_speeds(p);
    port_asm_hole("dm_vector_tbl: row past the table");
    return;
  }
  const int32_t* v = &dm_vector_tbl[vector_row_words * row];
  // Only the horizontal pair is mirrored when push_direction is 0; the vertical pair holds for
  // both directions.
  bool as_is = p->push_direction != 0;
  p->wk.speed_x = as_is ? v[0] : negate(v[0]);
  p->wk.accel_x = as_is ? v[1] : negate(v[1]);
  p->wk.speed_y = v[2];
  p->wk.accel_y = v[3];
}

// The falling test matters at the start of an arc, when a launched player is still at floor level
// but moving up and would otherwise land at once.
bool landed(PLW* p) { return play_call::land_pos_ck(p) != 0 && p->wk.speed_y < 0; }

int32_t run_step(const uint32_t* table, size_t cells, const char* name, PLW* p) {
  return port_table_call<step_fn>(table, cells, static_cast<int8_t>(p->wk.rtn[2]), name, p);
}
template <size_t N>
int32_t run_step(const uint32_t (&table)[N], const char* name, PLW* p) {
  return run_step(table, N, name, p);
}

uint8_t recovery_setting(const PLW* p) { return sys_work()->down_recovery[pl_side(p)]; }
bool odd_draw() { return (Rnd() & 1) != 0; }
// The CPU acts when a draw of 0-63 falls below its skill and a second draw is even.
bool cpu_acts(const PLW* p) { return (Rnd() & 0x3f) < p->cpu_difficulty && (Rnd() & 1) == 0; }

// The recovery command: two punches pressed together arm a two-frame buffer.
bool recovery_command(PLW* p) {
  uint16_t changed = p->lever_face[lever_changed];
  int pressed = 0;
  for (uint16_t bit : punch_bits) pressed += (changed & bit) != 0 ? 1 : 0;
  // Two presses set the buffer to 2, which drops to 1 and answers yes in that same call; without
  // new presses the next call drops it to 0 and answers no.
  uint8_t& buffer = p->common_cmd[5].report;  // +645
  if (pressed >= 2) buffer = 2;
  if (buffer == 0) return false;
  buffer--;
  return buffer != 0;
}

bool two_punches_held(const PLW* p) {
  uint16_t held = pl_lever(p);
  return (held & 0x500) == 0x500 || (held & 0x600) == 0x600 || (held & 0x300) == 0x300;
}

// Setting 3 always delays, 4 and 5 do so on half the draws, and 0 asks the CPU's skill or the
// player's held punches; other settings never delay.
bool delays_rise(PLW* p) {
  switch (recovery_setting(p)) {
    case 3: return true;
    case 4: case 5: return odd_draw();
    case 0: return p->cpu != 0 ? cpu_acts(p) : two_punches_held(p);
    default: return false;
  }
}

// Leaves routine 1 for routine 0, mode 12. pl_dm42 returns straight after it, since a bounce
// started afterwards would overwrite the new step.
void recover(PLW* p) {
  pl_routine_set(p, 0, mode_recovery, 0);
  pl_to_clr(p);
  p->reaction_388 = 0;
  dm_element(p) = 0;
  p->state_506 = 0;
  p->hit_stop = 0;
  p->hit_stop_still = 0;
  p->dizzy_pending = 0;
  p->reaction_402[0] = 0;
  p->state_399 = 0;
  p->round_flag = 1;
  p->reaction_385 = 1;
  p->step_331 = 0;
  pl_dm_stop(p);
  auto_grd_time_set(p);
}

// Adds to the counter rather than setting it, so a delayed rise and the second landing combine to
// 15 + 8 = 23 frames on top of what lying_frames already held.
void lying_add(PLW* p, int8_t frames) { p->lying_frames = static_cast<int8_t>(p->lying_frames + frames); }

void face_opponent(PLW* p) {
  if (pl_opponent(p)->no_turn == 0) p->wk.facing = p->opponent_side;
}

}  // namespace

extern "C" {

int32_t damage3(PLW* p) { return run_step(dm3_jmp_tbl__2717, "dm3_jmp_tbl__2717", p); }
int32_t damage4(PLW* p) { return run_step(dm4_jmp_tbl__2736, "dm4_jmp_tbl__2736", p); }
int32_t damage5(PLW* p) { return run_step(dm5_jmp_tbl__2832, "dm5_jmp_tbl__2832", p); }
int32_t damage7(PLW* p) { return run_step(dm7_jmp_tbl__2888, "dm7_jmp_tbl__2888", p); }

int32_t pl_dm30(PLW* p) {
  p->pushback_taken = 0;
  p->crouching = 0;
  p->attacking = 0;
  dm_element(p) = 0;
  pl_step(p, 1);
  arc_set(p, 0);
  p->airborne = -1;
  p->wk.frame_timer = 1;
  return pl_dm31(p);
}

int32_t pl_dm31(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed(p)) {
    play_call::land_pos_set(p);
    p->state_466 = 0;
    p->pushback_taken = 0;
    dm_to_exit(p);
    p->reaction_402[0] = 0;
    p->airborne = 0;
    play_call::pl_land_sd(p);
  }
  // The animation waits while the player rises.
  if (p->wk.speed_y < 0) {
    p->step_countdown = 2;
    p->round_flag = 1;
    pl_char_move(p);
  }
  return 0;
}

int32_t pl_dm40(PLW* p) {
  p->pushback_taken = 0;
  p->crouching = 0;
  p->attacking = 0;
  pl_step(p, 1);
  arc_set(p, 0);
  p->airborne = -1;
  // A coming dizziness sets state_531, which down_esc_ck refuses, so this player cannot recover
  // after the first impact.
  if (p->dizzy_pending != 0 && !dm_knocked(p)) {
    p->state_531 = 1;
    p->escape_block = 1;
    ef_piyo_set(p);
  }
  return pl_dm41(p);
}

int32_t pl_dm41(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed(p)) {
    p->wk.timer0 = floor_frames;
    pl_step(p, 2);
    play_call::land_pos_set(p);
    dm_element(p) = 0;
    p->reaction_402[0] = 0;
    p->state_466 = 0;
    p->pushback_taken = 0;
    p->airborne = 0;
    if (p->vitality > 0) p->lying = 1;
    pl_dm0_sd(p);
    down_call::ef_gr_hit_set(p, 0, 0);
    down_call::cam_shake_set(0);
    down_call::pl_down1_sd(p);
    pl_char_set(p, dm_group, dm_anim_impact);
  }
  pl_char_move(p);
  return 0;
}

int32_t pl_dm42(PLW* p) {
  // The check comes before the countdown, so over the six frames it sees timer0 go from 6 to 1.
  // Under setting 0 the CPU answers only at 1, while a human can give the command on each of them.
  if (down_esc_ck(p) == 1) {
    recover(p);
    return 0;
  }
  pl_char_move(p);
  if (--p->wk.timer0 == 0) {
    p->airborne = -1;
    pl_step(p, 3);
    arc_set(p, 1);
    pl_char_set(p, dm_group, dm_anim_bounce);
  }
  return 0;
}

int32_t pl_dm43(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed(p)) {
    pl_step(p, 4);
    // delays_rise stands last so that its random draws happen only when the other conditions allow
    // a delayed rise.
    if (!dm_knocked(p) && p->dizzy_pending == 0 && p->groove_props[2] == 1 && delays_rise(p)) {
      lying_add(p, delayed_rise_frames);
      play_call::ef_zanzo_set(p, zanzo_delayed_rise);
    }
    lying_add(p, second_landing_frames);
    play_call::land_pos_set(p);
    p->airborne = 0;
    pl_down2_sd(p);
    pl_char_set(p, dm_group, dm_anim_second_landing);
  }
  pl_char_move(p);
  return 0;
}

int32_t pl_dm44(PLW* p) {
  // With 8 frames, seven calls keep the player lying and the eighth moves on.
  lying_add(p, -1);
  if (p->lying_frames > 0) {
    pl_char_move(p);
    return 0;
  }
  if (dm_knocked(p)) {
    dm_knocked_out(p);
    return 0;
  }
  p->lying = 0;
  pl_step(p, 5);
  pl_char_set(p, dm_group, dm_anim_rise);
  return 0;
}

int32_t pl_dm45(PLW* p) {
  if (!pl_anim_ended(p)) {
    pl_char_move(p);
    return 0;
  }
  if (p->dizzy_pending != 0) {
    pl_dizzy_start(p);
    return 0;
  }
  p->state_466 = 0;
  p->pushback_taken = 0;
  dm_to_exit(p);
  p->crouching = 0;
  p->reaction_402[0] = 0;
  p->round_flag = 0;
  pl_char_move(p);
  return 0;
}

int32_t pl_dm51(PLW* p) {
  pl_rate_add(&p->wk);
  if (!landed(p)) {
    if (p->wk.speed_y < 0) pl_char_move(p);
    return 0;
  }
  pl_step(p, 2);
  play_call::land_pos_set(p);
  p->round_flag = 1;
  p->wk.timer0 = roll_ends;
  p->airborne = 0;
  // The incoming speed gives only the direction: its sign is read before the fixed roll speed
  // replaces it, and zero counts as positive.
  bool back = p->wk.speed_x < 0;
  p->wk.facing = back ? 1 : 0;
  p->wk.speed_x = back ? -roll_speed : roll_speed;
  pl_char_set(p, dm_group, dm_anim_roll);
  return 0;
}

int32_t pl_dm52(PLW* p) {
  p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(p->wk.speed_x));
  // timer0 drops only in calls where the animation has ended, so the roll lasts until the fourth
  // such end.
  if (!pl_anim_ended(p) || --p->wk.timer0 != 0) {
    pl_char_move(p);
    return 0;
  }
  if (dm_knocked(p)) {
    dm_knocked_out(p);
  } else if (p->dizzy_pending != 0) {
    // Mode 4's rise, then the dizzy.
    pl_step(p, 5);
    p->damage_mode = dm_mode_down;
    pl_char_set(p, dm_group, dm_anim_rise);
  } else {
    p->state_466 = 0;
    p->pushback_taken = 0;
    dm_to_exit(p);
    p->reaction_402[0] = 0;
    face_opponent(p);
    p->crouching = 1;
  }
  return 0;
}

int32_t pl_dm70(PLW* p) {
  p->wk.timer0 = lying_still_frames;
  pl_step(p, 1);
  if (p->dizzy_pending != 0 && !dm_knocked(p)) ef_piyo_set(p);
  return 0;
}

int32_t pl_dm71(PLW* p) {
  // timer0 starts at 30, so 29 calls hold the player down and the 30th decides what follows.
  if (--p->wk.timer0 != 0) {
    pl_char_move(p);
    return 0;
  }
  if (dm_knocked(p)) {
    dm_knocked_out(p);
    return 0;
  }
  play_call::land_pos_set(p);
  // From here the launch's steps take over: a dizzy player enters at the rise, another first lies
  // for at least 8 more frames.
  p->damage_mode = dm_mode_down;
  if (p->dizzy_pending != 0) {
    pl_step(p, 5);
    pl_char_set(p, dm_group, dm_anim_rise);
  } else {
    pl_step(p, 4);
    lying_add(p, second_landing_frames);
    pl_char_set(p, dm_group, dm_anim_lying);
  }
  return 0;
}

int32_t down_esc_ck(PLW* p) {
  // Recovery needs groove_props[1] at 1 and a height of less than 16 above the floor, with neither
  // a knock-out nor dizziness.
  if (p->groove_props[1] != 1 || dm_knocked(p) || p->wk.y_int >= p->floor_y + 16 || p->dizzy_pending != 0 ||
      p->state_531 != 0) {
    return 0;
  }
  switch (recovery_setting(p)) {
    case 0:
      if (p->cpu != 0) return p->wk.timer0 == 1 && cpu_acts(p) ? 1 : 0;
      return recovery_command(p) ? 1 : 0;
    case 1: return 1;
    // Drawn anew in each call: over the six frames of pl_dm42, only six even draws in a row miss
    // the recovery.
    case 2: return odd_draw() ? 1 : 0;
    // With groove_props[2] at 0 pl_dm43 offers no delayed rise, so setting 5 recovers at once;
    // otherwise half the draws do.
    case 5: return p->groove_props[2] == 0 || odd_draw() ? 1 : 0;
    // Settings 3 and 4 end up here, as they act through delays_rise instead.
    default: return 0;
  }
}

void pl_dm0_sd(PLW* p) {
  VorqSnd_pl_vo_Req(p, 54);
  // About one fall in four adds a second voice request, 1 or 2 by a further draw.
  if (!dm_knocked(p) && (Rnd() & 3) == 0) VorqSnd_pl_vo_Req(p, 1 + static_cast<int32_t>(Rnd() & 1));
}

void pl_down2_sd(PLW* p) { VorqSnd_cm_vo_Req(p, 51); }

}  // extern "C"
