// Modes 1, 2 and 4 of routine 0: crouching down and standing up, walking (and the CPU's
// crouch-walk), turning round. Each repeats the neutral decisions in its own order, so a fighter
// can throw, attack, jump, guard, roll or dash out of any of them. A transition reversed halfway
// starts the other one from the matching pose (frame byte 3).
#include "data_symbols.h"
#include "game/player/play_steps.h"

namespace {

uint8_t walk_animation(uint8_t direction) { return direction != 0 ? 3 : 2; }

// The end of a transition: a turn when the opponent has crossed over, else neutral (standing or
// crouching) once the animation has ended.
void finish_transition(PLW* p, port_routine<int32_t(PLW*)>& to_neutral) {
  if (!pl_faces_opponent(p)) {
    pl_turn_set(p);
  } else if (pl_anim_ended(p)) {
    to_neutral(p);
  } else {
    play_advance(p);
  }
}

// Roll, charge, throw, attack, jump and guard, in that order.
bool human_actions(PLW* p, play_roll_kind roll) { return play_actions(p, roll) || play_jump(p) || play_guard(p); }

// The CPU walk of steps 1 and 3: true when the step must start again (the facing changed).
bool cpu_walk(PLW* p, bool crouched, port_named<int32_t(PLW*)>& restart) {
  if (!pl_faces_opponent(p)) {
    p->wk.facing = p->opponent_side;
    if (!crouched) pl_char_set(p, 0, walk_animation(pl_direction(p)));
    p->wk.speed_x = play_walk_speed(p, pl_direction(p));
    return true;
  }
  if (pl_cpu_direction(p) == pl_direction(p)) {
    p->wk.x += p->wk.speed_x;
    play_advance(p);
  } else {
    pl_direction(p) = pl_cpu_direction(p);
    restart(p);
  }
  return false;
}

}  // namespace

extern "C" {

int32_t pl_mv010(PLW* p) {
  pl_step(p, 1);
  if (p->cpu != 0) pl_char_set(p, 0, 7);
  return pl_mv011(p);
}

int32_t pl_mv011(PLW* p) {
  if (play_round_end(p, false)) return 0;
  if (p->cpu != 0) {
    finish_transition(p, play_call::pl_to_sit);
    return 0;
  }
  if (human_actions(p, play_roll_inline)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    finish_transition(p, play_call::pl_to_sit);
    return 0;
  }
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return 0;
  }
  if (play_dash(p)) return 0;
  pl_step(p, 2);
  pl_char_set(p, 0, 4u + p->wk.frame_b3);
  return 0;
}

int32_t pl_mv012(PLW* p) {
  pl_step(p, 3);
  if (p->cpu != 0) pl_char_set(p, 0, 4);
  return pl_mv013(p);
}

int32_t pl_mv013(PLW* p) {
  if (play_round_end(p, false)) return 0;
  if (p->cpu != 0) {
    finish_transition(p, play_call::pl_to_normal);
    return 0;
  }
  if (human_actions(p, play_roll_inline)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    pl_step(p, 0);
    pl_char_set(p, 0, 7u + p->wk.frame_b3);
    return 0;
  }
  if (play_dash(p)) return 0;
  finish_transition(p, play_call::pl_to_normal);
  return 0;
}

int32_t pl_mv020(PLW* p) {
  p->crouching = 0;
  p->wk.facing = p->opponent_side;
  pl_step(p, 1);
  pl_char_set(p, 0, walk_animation(pl_direction(p)));
  p->wk.speed_x = play_walk_speed(p, pl_direction(p));
  return pl_mv021(p);
}

int32_t pl_mv021(PLW* p) {
  do {
    if (play_round_end(p, true)) return 0;
  } while (p->cpu != 0 && cpu_walk(p, false, play_call::em_mv20));
  if (p->cpu != 0) return 0;
  if (human_actions(p, play_roll_lplk)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    pl_routine_set(p, 0, 1, 0);
    pl_char_set(p, 0, 7);
    return 0;
  }
  if (!pl_lever_horizontal_only(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (play_dash(p)) return 0;
  if (pl_faces_opponent(p)) {
    pl_walk_sub(p);
    play_advance(p);
  } else {
    pl_turn_set(p);
  }
  return 0;
}

int32_t pl_walk_sub(PLW* p) {
  uint8_t lever = static_cast<uint8_t>(p->lever_opponent[lever_current]);
  int32_t to = -1;
  if (pl_direction(p) != 0 && (lever & pl_lever_forward) != 0) {
    to = 0;
  } else if (pl_direction(p) == 0 && (lever & pl_lever_back) != 0) {
    // Toward and away together restart the walk toward the opponent.
    to = (lever & pl_lever_forward) != 0 ? 0 : 1;
  }
  if (to >= 0) {
    uint8_t d = static_cast<uint8_t>(to);
    p->crouching = 0;
    pl_routine_set(p, 0, 2, 1);
    pl_direction(p) = d;
    pl_char_set(p, 0, walk_animation(d));
    p->wk.speed_x = play_walk_speed(p, d);
  }
  p->wk.x += p->wk.speed_x;
  return 0;
}

int32_t pl_mv022(PLW* p) {
  p->crouching = 1;
  p->wk.facing = p->opponent_side;
  pl_step(p, 3);
  p->wk.speed_x = play_walk_speed(p, pl_direction(p));
  return pl_mv023(p);
}

int32_t pl_mv023(PLW* p) {
  do {
    if (play_round_end(p, true)) return 0;
  } while (p->cpu != 0 && cpu_walk(p, true, play_call::em_mv22));
  if (p->cpu != 0) return 0;
  if (!human_actions(p, play_roll_lplk)) play_call::pl_to_sit(p);
  return 0;
}

int32_t pl_mv040(PLW* p) {
  if (p->cpu != 0) {
    if (!pl_anim_ended(p)) {
      play_advance(p);
      return 0;
    }
    p->wk.rtn[1] = 0;
    p->wk.phase = 1;
    p->wk.rtn[0] = 0;
    bool crouched = p->crouching != 0;
    pl_step(p, crouched ? 2 : 0);
    play_call::land_pos_set(p);
    pl_to_clr(p);
    p->crouching = crouched ? 1 : 0;
    pl_char_set(p, 0, crouched ? 1 : 0);
    return 0;
  }
  if (play_actions(p, play_roll_inline) || play_jump(p)) return 0;
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return 0;
  }
  if (play_dash(p)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    pl_step(p, 1);
    pl_char_set(p, 0, 13u + p->wk.frame_b3);
    return 0;
  }
  if (play_guard(p)) return 0;
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    play_advance(p);
  }
  return 0;
}

int32_t pl_mv041(PLW* p) {
  if (play_roll(p, play_roll_inline) || play_charge(p) || play_throw(p)) return 0;
  if (p->cpu == 0 && play_attack(p)) return 0;
  if (play_jump(p) || play_guard(p)) return 0;
  if (p->cpu != 0) {
    pl_step(p, 0);
    pl_char_set(p, 0, 10u + p->wk.frame_b3);
    return 0;
  }
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return 0;
  }
  if (play_dash(p)) return 0;
  if ((pl_lever(p) & pl_lever_down) == 0) {
    pl_step(p, 0);
    pl_char_set(p, 0, 10u + p->wk.frame_b3);
  } else if (pl_anim_ended(p)) {
    play_call::pl_to_sit(p);
  } else {
    play_advance(p);
  }
  return 0;
}

}  // extern "C"
