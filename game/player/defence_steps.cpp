// Modes 0x0D, 0x12 and 0x0C of routine 0: the freeze after a parry, the push-back after a just
// defend and the recovery from a knock-down. The parry and the just defend end in a frame that
// reads the input kept through them at once, so a special, a throw or an attack comes out on the
// first free frame.
#include <string.h>

#include "data_symbols.h"
#include "game/player/groove_steps.h"
#include "game/player/play_steps.h"
#include "game/player/player_calls.h"

namespace {

constexpr uint16_t punch_pairs[] = {0x600, 0x300, 0x500};
constexpr uint16_t kick_pairs[] = {0x060, 0x030, 0x050};
constexpr uint16_t button_pairs[] = {0x110, 0x220, 0x440};  // records 9, 10 and 11
constexpr uint8_t window_armed = 2;
constexpr int32_t recovery_speed = -0x40000;  // 4.0 before the facing turns it
constexpr uint32_t anim_recovery = 62;

bool holds(uint16_t word, uint16_t pair) { return (word & pair) == pair; }

template <size_t N>
bool holds_any(uint16_t word, const uint16_t (&pairs)[N]) {
  for (uint16_t pair : pairs) {
    if (holds(word, pair)) return true;
  }
  return false;
}

// Two buttons pressed as a pair during the freeze keep their windows armed: in this mode no
// window counts down.
void keep_windows(PLW* p) {
  uint16_t changed = p->lever_face[lever_changed];
  if (holds_any(changed, punch_pairs)) p->common_cmd[5].report = p->common_cmd[7].report = window_armed;
  if (holds_any(changed, kick_pairs)) p->common_cmd[6].report = p->common_cmd[8].report = window_armed;
  uint16_t presses = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  for (uint32_t i = 0; i < 3; i++) {
    if (holds(presses, button_pairs[i])) p->common_cmd[9 + i].report = window_armed;
  }
}

// Where command recognition left the player: still in the flight step, still in neutral.
bool in_flight(const PLW* p) { return p->wk.rtn[1] == 3 && p->wk.rtn[2] == 1; }
bool in_neutral(const PLW* p) { return p->wk.rtn[1] == 0; }

bool triangle_jump(PLW* p) {
  if (pl_delta_ck(p) == 0) return false;
  pl_delta_set(p);
  return true;
}

bool stored_throw(PLW* p) {
  if (groove_call::block_nage_ck(p) == 0) return false;
  play_call::pl_nage_set(p);
  return true;
}

// The CPU player released into the flight step: an air attack or a triangle jump off the edge.
void cpu_flight(PLW* p) {
  if (play_call::em_jatck_ck(p) != 0) return;
  if (play_call::em_delta_ck(p) != 0) {
    pl_delta_set(p);
    return;
  }
  play_advance(p);
}

// The release into the jump's flight step: the CPU's air actions, or a human's command
// recognition with the mode it starts run at once. True when the frame is decided.
bool release_to_flight(PLW* p) {
  play_call::pl_to_ochi(p);
  pl_step(p, 1);
  if (p->cpu != 0) {
    cpu_flight(p);
    return true;
  }
  player_call::pl_special_ck(p);
  if (in_flight(p)) return false;
  groove_run_mode(p);
  return true;
}

// The last choices in the flight: guard, a triangle jump, or the flight goes on.
void flight_rest(PLW* p) {
  if (!play_guard(p) && !triangle_jump(p)) play_advance(p);
}

void parry_air(PLW* p, uint16_t kept) {
  if (release_to_flight(p)) return;
  p->stored_presses = kept;
  if (stored_throw(p)) return;
  if ((kept & cmd_buttons) != 0) {
    play_call::pl_jatck_set(p);
    return;
  }
  flight_rest(p);
}

void parry_ground(PLW* p, uint16_t kept) {
  bool crouched = p->crouching != 0;
  p->wk.rtn[1] = 0;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  pl_step(p, crouched ? 2 : 0);
  play_call::land_pos_set(p);
  // A super jump asked for during the freeze survives the clean-up.
  uint8_t jump_kind = p->jump_kind;
  pl_to_clr(p);
  p->jump_kind = jump_kind;
  p->crouching = crouched ? 1 : 0;
  pl_char_set(p, 0, crouched ? 1 : 0);
  player_call::pl_special_ck(p);
  if (!in_neutral(p)) {
    groove_run_mode(p);
    return;
  }
  p->stored_presses = kept;
  if (!pl_faces_opponent(p)) {
    p->wk.facing = p->opponent_side;
    p->wk.rtn[1] = 4;
    pl_step(p, crouched ? 1 : 0);
    pl_char_set(p, 0, crouched ? 13 : 10);
    return;
  }
  if (p->cpu != 0) {
    play_advance(p);
    return;
  }
  if (play_roll(p, play_roll_lplk) || play_charge(p) || stored_throw(p)) return;
  if ((kept & cmd_buttons) != 0) {
    play_call::pl_atck_set(p);
    return;
  }
  if ((pl_lever(p) & pl_lever_down) != 0) {
    pl_routine_set(p, 0, 1, 0);
    pl_char_set(p, 0, 7);
    return;
  }
  if (play_jump(p) || play_guard(p)) return;
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return;
  }
  if (!play_dash(p)) play_advance(p);
}

void jd_air(PLW* p) {
  if (release_to_flight(p) || play_throw(p)) return;
  if (play_call::pl_atck_ck(p) != 0) {
    play_call::pl_jatck_set(p);
    return;
  }
  flight_rest(p);
}

void jd_ground(PLW* p) {
  // The push-back runs first; nothing is decided before it is over.
  if (groove_call::hit_back_sub(p, 1) == 0) return;
  if (p->cpu != 0) {
    p->cpu_action_kind = 0;
    p->cpu_reading_done = 0;
    p->reaction_402[0] = 0;
    p->round_flag = 0;
    if (p->cpu_reset_kind != 0) play_call::enemy_reset(p);
    if (play_call::em_guard_ck(p) != 0) {
      groove_call::em_guard_set(p);
    } else {
      groove_to_neutral(p);
    }
    return;
  }
  groove_to_neutral(p);
  player_call::pl_special_ck(p);
  if (!in_neutral(p)) {
    groove_run_mode(p);
    return;
  }
  if (play_throw(p) || play_attack(p)) return;
  if (pl_guard_ck2(p) != 0) {
    pl_guard_set(p);
    return;
  }
  play_advance(p);
}

}  // namespace

extern "C" {

int32_t pl_mv0D0(PLW* p) {
  play_advance(p);
  p->parry_596 = 0;
  p->stored_presses = static_cast<uint16_t>(p->stored_presses | (pl_lever(p) & cmd_lever_mask) |
                                            p->lever_face[lever_pressed]);
  keep_windows(p);
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer >= 1) return 0;
  uint16_t kept = p->stored_presses;
  if (p->airborne != 0) {
    parry_air(p, kept);
  } else {
    parry_ground(p, kept);
  }
  return 0;
}

int32_t pl_mv120(PLW* p) {
  play_advance(p);
  p->countdown_454[5] = 0;  // +459
  p->countdown_454[3] = 0;  // +457
  if (p->airborne != 0) {
    jd_air(p);
  } else {
    jd_ground(p);
  }
  return 0;
}

int32_t pl_mv0C0(PLW* p) {
  pl_rate_add(&p->wk);
  if (play_call::land_pos_ck(p) != 0 && p->wk.speed_y < 0) {
    pl_step(p, 1);
    play_call::land_pos_set(p);
    p->state_466 = 0;
    p->pushback_taken = 0;  // +466 is a 16-bit word
    p->reaction_402[3] = 0;
    p->airborne = 0;
    p->reaction_402[0] = 0;
    p->reaction_402[1] = 1;
    p->round_flag = 0;
    p->countdown_321 = 16;
    p->wk.accel_x = 0;
    p->wk.accel_y = 0;
    p->wk.speed_x = recovery_speed;
    p->wk.speed_y = 0;
    p->wk.facing = p->opponent_side;
    groove_call::rate_x_dir(p);
    pl_down_vc(p);
    pl_char_set(p, 0, anim_recovery);
  }
  play_advance(p);
  return 0;
}

int32_t pl_mv0C1(PLW* p) {
  if (pl_anim_ended(p)) {
    p->state_466 = 0;
    p->pushback_taken = 0;
    p->crouching = 0;
    p->reaction_402[0] = 0;
    p->round_flag = 0;
    p->countdown_321 = 0;
    p->wk.timer0 = 6;
    pl_step(p, 2);
    return 0;
  }
  play_advance(p);
  if (p->wk.frame_b3 != 0) {
    int32_t c = static_cast<int8_t>(p->wk.frame_b2);
    p->wk.frame_b2 = 0;
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing != 0 ? c : -c));
  } else {
    p->wk.x += p->wk.speed_x;
  }
  return 0;
}

int32_t pl_mv0C2(PLW* p) {
  if (groove_count_down(p->wk.timer0) <= 1) {
    p->reaction_end2 = 1;
    // Routine 1 mode 2 takes the player up.
    pl_routine_set(p, 1, 2, 0);
  }
  return 0;
}

}  // extern "C"
