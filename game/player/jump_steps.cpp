// Mode 3 of routine 0: the frames before take-off, the flight with its air attacks, throws and
// guard, the landing, the short hop, the super jump, the triangle jump off a screen edge and the
// fall. Speeds come from the character's jump record: three entries (vertical, forward, back) of
// horizontal speed, vertical speed, horizontal and vertical acceleration.
#include "data_symbols.h"
#include "game/player/char_cell.h"
#include "game/player/play_steps.h"

namespace {

constexpr uint32_t entry_vertical = 0;
constexpr uint32_t entry_forward = 1;
constexpr uint32_t entry_back = 2;
constexpr uint8_t hop_short = 255;
constexpr uint8_t jump_super = 1;
constexpr int16_t short_hop_lag = 5;
constexpr int16_t fall_short_hop_lag = 7;
constexpr int32_t triangle_height = 32;

uint8_t jump_animation(uint8_t direction) {
  if (direction == 1) return 19;
  if (direction == 255) return 20;
  return 18;
}

int16_t prejump_frames(const PLW* p) {
  if (pl_short_hop(p) == 1) return 6;
  uint8_t c = p->wk.char_id;
  return c == 0x04 || c == 0x06 || c == 0x18 ? 5 : 2;
}

void mirror_speeds(PLW* p) {
  if (p->wk.facing == 0) return;
  p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x));
  p->wk.accel_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.accel_x));
}

void land(PLW* p) {
  p->step_timer = 0;
  pl_step(p, 2);
  pl_char_set(p, 0, 17);
}

// A human landing with a button or the lever: a ground throw, attack or guard at once, else the
// landing, or a turn when the opponent has crossed over.
void human_landing(PLW* p) {
  if (play_throw(p) || play_attack(p) || play_guard(p)) return;
  if (pl_faces_opponent(p)) {
    land(p);
  } else {
    pl_turn_set(p);
  }
}

bool air_attack(PLW* p) {
  if (play_call::pl_atck_ck(p) == 0) return false;
  play_call::pl_jatck_set(p);
  return true;
}

bool triangle_jump(PLW* p) {
  if (pl_delta_ck(p) == 0) return false;
  pl_delta_set(p);
  return true;
}

// The landing of the air-guard and air-attack steps: on the frame's foot while falling.
bool falling_onto_floor(PLW* p) { return play_call::land_pos_ck(p) != 0 && p->wk.speed_y < 0; }

void foot_landing(PLW* p) {
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->airborne = 0;
  if (p->cpu != 0) {
    land(p);
  } else {
    human_landing(p);
  }
  play_landing_effects(p);
}

// The CPU starters of steps 7 and 10.
void cpu_jump_start(PLW* p, uint8_t step) {
  pl_step(p, step);
  pl_cpu_1190(p) = 0;
  p->crouching = 0;
  p->step_countdown = 8;
  p->wk.facing = p->opponent_side;
  uint8_t d = pl_cpu_direction(p);
  pl_direction(p) = d;
  p->step_timer = prejump_frames(p);
  pl_char_set(p, 0, 16);
  if (d == 0) play_jump_speeds(p, entry_vertical);
  if (d == 1) play_jump_speeds(p, entry_forward);
  if (d == 255) play_jump_speeds(p, entry_back);
  mirror_speeds(p);
}

}  // namespace

extern "C" {

int32_t pl_mv030(PLW* p) {
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer <= 0) {
    p->crouching = 0;
    p->countdown_419 = 0;
    p->step_countdown = 0;
    p->airborne = 1;
    pl_step(p, 1);
    // Up released before take-off makes the jump a short hop.
    if (pl_short_hop(p) == 1 && p->cpu == 0 && (pl_lever(p) & pl_lever_up) == 0) {
      p->step_timer = 0;
      p->jump_kind = hop_short;
      p->wk.speed_y = play_scale(p->wk.speed_y, 75, 100);
    }
    pl_char_set(p, 0, jump_animation(pl_direction(p)));
    play_call::pl_jump_sd(p);
    play_call::ef_jmp_set(p);
  }
  play_advance(p);
  return 0;
}

int32_t pl_mv031(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.y_int < p->floor_y) {
    play_call::land_pos_set(p);
    p->stored_presses = 0;
    p->attacking = 0;
    p->airborne = 0;
    pl_com_clr(&p->common_cmd[2]);
    p->fall_attack2 = 0;
    // The jump kind is taken before pl_to_clr, which clears it: a short hop keeps its landing lag.
    uint8_t kind = p->jump_kind;
    pl_to_clr(p);
    if (p->cpu != 0) {
      p->jump_kind = 0;
      pl_step(p, 2);
      p->step_timer = kind == hop_short ? short_hop_lag : 0;
      pl_char_set(p, 0, 17);
    } else if (kind == hop_short) {
      // No action in the landing frame of a short hop.
      p->step_timer = short_hop_lag;
      p->jump_kind = 0;
      pl_step(p, 2);
      pl_char_set(p, 0, 17);
    } else {
      p->jump_kind = 0;
      human_landing(p);
    }
    play_landing_effects(p);
    return 0;
  }
  if (p->cpu != 0) {
    if (play_call::em_jatck_ck(p) != 0) return 0;
    if (play_call::em_delta_ck(p) != 0) {
      pl_delta_set(p);
    } else {
      play_advance(p);
    }
    return 0;
  }
  if (play_throw(p) || air_attack(p) || play_guard(p) || triangle_jump(p)) return 0;
  play_advance(p);
  return 0;
}

int32_t pl_mv032(PLW* p) {
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer >= 0) {
    play_advance(p);
    return 0;
  }
  if (p->cpu != 0) {
    if (!pl_anim_ended(p)) {
      play_advance(p);
      return 0;
    }
    play_call::enemy_reset(p);
    pl_routine_set(p, 0, 0, 0);
    play_call::land_pos_set(p);
    pl_to_clr(p);
    p->crouching = 0;
    pl_char_set(p, 0, 0);
    return 0;
  }
  if (play_round_end(p, false)) return 0;
  if (play_throw(p) || play_attack(p) || play_guard(p)) return 0;
  if (!pl_faces_opponent(p)) {
    pl_turn_set(p);
  } else if (!pl_anim_ended(p)) {
    play_advance(p);
  } else if ((pl_lever(p) & pl_lever_down) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

int32_t pl_mv033(PLW* p) {
  if (p->rolls != 0) p->rolls--;
  if (p->rolls2 != 0) p->rolls2--;
  pl_rate_add(&p->wk);
  if (p->wk.y_int < p->floor_y && p->wk.speed_y < 0) {
    p->attacking = 0;
    play_call::land_pos_set(p);
    p->stored_presses = 0;
    p->airborne = 0;
    p->fall_attack2 = 0;
    pl_step(p, 2);
    p->step_timer = p->jump_kind == hop_short ? fall_short_hop_lag : 1;
    pl_char_set(p, 0, 17);
    p->jump_kind = 0;
    play_landing_effects(p);
    return 0;
  }
  if (play_call::pl_touroku(p) != 0) {
    p->fall_attack2 = 1;
    p->fall_attack = 1;
    play_call::pl_jatck_set(p);
    play_call::touroku_nando(p);
    return 0;
  }
  play_advance(p);
  oricom_jatck_ck(p);
  return 0;
}

int32_t pl_mv034(PLW* p) {
  pl_rate_add(&p->wk);
  if (falling_onto_floor(p)) {
    foot_landing(p);
    return 0;
  }
  // No second air guard from here.
  if (p->cpu == 0 && (play_throw(p) || air_attack(p) || triangle_jump(p))) return 0;
  play_advance(p);
  return 0;
}

int32_t pl_mv035(PLW* p) {
  if (!pl_anim_ended(p)) {
    play_advance(p);
    return 0;
  }
  p->jump_kind = 0;
  pl_step(p, 1);
  play_jump_speeds(p, entry_forward);
  p->wk.facing ^= 1;
  mirror_speeds(p);
  pl_char_set(p, 0, 19);
  play_call::pl_trijump_sd(p);
  return 0;
}

int32_t pl_mv036(PLW* p) {
  pl_rate_add(&p->wk);
  if (falling_onto_floor(p)) {
    foot_landing(p);
    return 0;
  }
  int16_t t = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t <= 1) {
    // Back to the flight, where a new air attack may start.
    p->attacking = 0;
    pl_step(p, 1);
  }
  play_advance(p);
  return 0;
}

int32_t pl_mv037(PLW* p) {
  cpu_jump_start(p, 0);
  return 0;
}

int32_t pl_mv038(PLW* p) {
  play_call::pl_to_ochi(p);
  return 0;
}

int32_t pl_mv039(PLW* p) {
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer > 0) {
    play_advance(p);
    return 0;
  }
  p->crouching = 0;
  pl_step(p, 1);
  p->step_countdown = 0;
  p->countdown_419 = 0;
  p->airborne = 1;
  p->wk.speed_x = play_scale(p->wk.speed_x, 15, 10);
  p->wk.accel_x = play_scale(p->wk.accel_x, 15, 10);
  uint8_t d = pl_direction(p);
  if (d == 0) p->wk.speed_y = play_scale(p->wk.speed_y, 115, 100);
  pl_char_set(p, 0, jump_animation(d));
  play_call::ef_zanzo_set(p, 1);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  return 0;
}

int32_t pl_mv03a(PLW* p) {
  p->jump_kind = jump_super;
  cpu_jump_start(p, 9);
  return 0;
}

int32_t pl_delta_ck(PLW* p) {
  if (pl_char_entry(pl_delta_tbl, p) != 1) return 0;
  if (!(p->floor_y + triangle_height < p->wk.y_int)) return 0;
  if (pl_direction(p) == 0 || (pl_lever(p) & pl_lever_up) == 0) return 0;
  uint8_t edge = p->edge_pushed;
  int32_t v = p->wk.speed_x;
  uint16_t raw = p->lever_raw[lever_current];
  if (v < 0 && edge == 1 && (raw & 0x08) != 0) return 1;
  if (v > 0 && edge == 2 && (raw & 0x04) != 0) return 1;
  return 0;
}

int32_t pl_delta_set(PLW* p) {
  pl_direction(p) = 1;
  pl_routine_set(p, 0, 3, 5);
  // The new facing looks away from the edge.
  p->wk.facing = p->edge_pushed == 1 ? 0 : 1;
  pl_char_set(p, 0, 60);
  return 0;
}

int32_t oricom_jatck_ck(PLW* p) {
  if (p->cpu != 0 || p->cc_timer < 2 || p->cc_jump_check != 0) return 0;
  if (p->step_339 == 0 && pl_step_404(p) == 0) return 0;
  const PLW* o = pl_opponent(p);
  if (p->cc_flash != 0 || o->cc_flash != 0 || p->wk.alpha != 1.0f) return 0;
  if (p->move_priority != 0 || o->move_priority != 0) return 0;
  if (play_call::pl_atck_ck(p) == 0) return 0;
  if (pl_step_404(p) != 0) p->stored_presses = p->lever_face[lever_pressed];
  play_call::pl_jatck_set(p);
  return 0;
}

}  // extern "C"
