// Mode 6 of routine 0: the guard on the ground, standing or crouching. A human guard lasts while
// the guard check holds and ends through a short end animation; a CPU guard lasts while its
// script says so and ends at once. Blocking a hit is routine 1's business: this mode only holds
// the posture, always facing the opponent.
#include "data_symbols.h"
#include "game/player/play_steps.h"

namespace {

void hold(PLW* p) {
  p->wk.facing = p->opponent_side;
  play_advance(p);
}

void stand_guard(PLW* p) {
  p->crouching = 0;
  pl_step(p, 0);
  pl_char_set(p, 0, 22);
}

void crouch_guard(PLW* p) {
  p->crouching = 1;
  pl_step(p, 2);
  pl_char_set(p, 0, 25);
}

// A CPU guard the script ends: back to neutral at once, standing (step 0) or crouching (step 2).
void cpu_guard_end(PLW* p, bool crouched) {
  pl_routine_set(p, 0, 0, crouched ? 2 : 0);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  p->crouching = crouched ? 1 : 0;
  pl_char_set(p, 0, crouched ? 1 : 0);
}

// A CPU guard crouches against an air attack step or a crouching opponent on the ground.
bool opponent_low(const PLW* o) { return o->air_step != 0 || (o->airborne == 0 && o->crouching != 0); }

// The end steps 1 and 3: the guard comes back, or the player leaves it.
void guard_end(PLW* p, bool crouched) {
  if (p->cpu != 0) {
    if (pl_anim_ended(p)) {
      cpu_guard_end(p, crouched);
    } else {
      hold(p);
    }
    return;
  }
  if (play_throw(p) || play_attack(p)) return;
  if ((pl_lever(p) & pl_lever_up) != 0) {
    play_call::pl_jump_set(p);
    return;
  }
  if (play_dash(p)) return;
  if (pl_guard_ck(p) != 0) {
    if (crouched) {
      crouch_guard(p);
    } else {
      stand_guard(p);
    }
    return;
  }
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
  } else if (!pl_anim_ended(p)) {
    hold(p);
  } else if (crouched) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
}

}  // namespace

extern "C" {

int32_t pl_mv060(PLW* p) {
  if (play_round_end(p, false)) return 0;
  if (p->cpu != 0) {
    if (play_call::em_guard_ck(p) == 0) {
      cpu_guard_end(p, false);
    } else if (opponent_low(pl_opponent(p))) {
      crouch_guard(p);
    } else {
      hold(p);
    }
    return 0;
  }
  if (play_throw(p) || play_attack(p) || play_jump(p)) return 0;
  if (pl_guard_ck(p) == 0) {
    pl_step(p, 1);
    pl_char_set(p, 0, 23);
  } else if ((pl_lever(p) & pl_lever_down) != 0) {
    crouch_guard(p);
  } else {
    hold(p);
  }
  return 0;
}

int32_t pl_mv061(PLW* p) {
  guard_end(p, false);
  return 0;
}

int32_t pl_mv062(PLW* p) {
  if (play_round_end(p, false)) return 0;
  if (p->cpu != 0) {
    if (play_call::em_guard_ck(p) == 0) {
      cpu_guard_end(p, true);
    } else if (!opponent_low(pl_opponent(p))) {
      stand_guard(p);
    } else {
      hold(p);
    }
    return 0;
  }
  if (play_throw(p) || play_attack(p) || play_jump(p)) return 0;
  if (pl_guard_ck(p) == 0) {
    pl_step(p, 3);
    pl_char_set(p, 0, 26);
  } else if ((pl_lever(p) & pl_lever_down) != 0) {
    hold(p);
  } else {
    stand_guard(p);
  }
  return 0;
}

int32_t pl_mv063(PLW* p) {
  guard_end(p, true);
  return 0;
}

int32_t pl_mv064(PLW* p) {
  p->crouching = 0;
  p->wk.facing = p->opponent_side;
  if (opponent_low(pl_opponent(p))) {
    pl_step(p, 2);
    p->crouching = 1;
    pl_char_set(p, 0, 24);
  } else {
    pl_step(p, 0);
    pl_char_set(p, 0, 21);
  }
  return 0;
}

}  // extern "C"
