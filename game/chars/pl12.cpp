// Character 0x12's moves: the win pose, the plain intro and the rival intros against 0x01, 0x16,
// 0x17 and 0x29, the normals with the target combo from the close heavy punch into the
// down-forward heavy punch, the ground and air throws, and the steps of its ten specials: two
// projectiles, a low dash with a hop, a charge rising attack and its guard-cancel form, a
// jumping attack, the taunt, a shell super that sets off an explosion on each marker, a
// dashing super that turns into a hit sequence on contact and a two-stage leap. Its specials
// land without a landing sound or dust.
#include "game/chars/pl12.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl12_call {

port_routine<void(PLW*, int32_t)> pls12_set{::pls12_set, ::pls12_set};
port_named<int32_t(PLW*, int32_t)> pshl12_00_set{"pshl12_00_set"};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};

}  // namespace pl12_call

namespace {

// The character's own bytes, cleared when their move starts and kept after it.
using bombs = mv_char_field<960, uint8_t>;  // move 5: the shells fired so far
using stops = mv_char_field<961, uint8_t>;  // move 6: the stops of the slide

constexpr uint8_t opponent_0x29 = 0x29;
constexpr uint16_t punch_buttons = 0x700, heavy_punch = 0x400;
constexpr uint16_t lever_down_forward = 0x6;
constexpr uint8_t close_heavy_reach = 57;  // inclusive
constexpr int32_t target_normal = 30;

// Move 6's take-off y speed by level, widened without sign.
constexpr uint16_t dash_super_rise[3] = {0x5000, 0x8000, 0xA000};

uint32_t s_of(const PLW* p) { return mv_strength(p); }

void pls(PLW* p, int32_t kind) { pl12_call::pls12_set(p, kind); }
void shell(PLW* p, int32_t kind) { pl12_call::pshl12_00_set(p, kind); }

// A nonzero frame value moves x along the facing and is used up.
void frame_shift(PLW* p) {
  int8_t v = mv_marker2(p);
  if (v == 0) return;
  mv_move_forward(p, v);
  p->wk.frame_b2 = 0;
}

// The specials' landing: on the floor, the attack over, the landing pose; no sound or dust.
bool landed_on(PLW* p, uint32_t anim) {
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  p->attacking = 0;
  mv_anim(p, 2, anim);
  return true;
}

// Step 0 of a gauge-adding special whose speeds stand for strengths 0-2.
void speeds_by_strength(PLW* p, int32_t vx, int32_t vy, int32_t ax, int32_t ay) {
  if (s_of(p) <= 2) {
    p->wk.speed_x = vx;
    p->wk.speed_y = vy;
  }
  p->wk.accel_x = ax;
  p->wk.accel_y = ay;
  move_call::rate_x_dir(p);
}

// A take-off on a nonzero marker with its attached object, and the flight to the landing.
int32_t take_off_on_marker(PLW* p, int32_t object) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->airborne = 1;
    mv_advance(p);
    pls(p, object);
  }
  return 0;
}
int32_t flight_to_landing(PLW* p, uint32_t anim) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (landed_on(p, anim)) mv_advance(p);
  return 0;
}

// The intros' last step: at the end (tested before stepping) play begins.
int32_t intro_finish(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}
int32_t intro_finish_held(PLW* p) {
  if (mv_intro_held()) return 0;
  return intro_finish(p);
}

int32_t intro_open(PLW* p, uint32_t anim) {
  mv_intro_wait_clear(p);
  mv_advance(p);
  mv_anim(p, 0, anim);
  return 0;
}

// The projectile of moves 0 and 8: on a nonzero marker the shell of the strength.
int32_t projectile_fire(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    shell(p, 6 + static_cast<int32_t>(s_of(p)));
  }
  return 0;
}

// Moves 2 and 9 after the take-off: the rise until the top, then straight down.
int32_t rise_to_top(PLW* p) {
  mv_animate(p);
  frame_shift(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y <= 0) {
    mv_advance(p);
    mv_anim(p, 2, 14);
  }
  return 0;
}
int32_t fall_straight(PLW* p) {
  mv_animate(p);
  pl_rate_add_y(p);
  if (landed_on(p, 15)) mv_advance(p);
  return 0;
}

bool no_forward(PLW*, uint32_t) { return false; }

// The kick throw turns the thrower about for the throw and back at its end.
void turn_about(PLW* p) {
  p->wk.facing = static_cast<uint8_t>(1 - p->wk.facing);
  p->opponent_side = static_cast<uint8_t>(1 - p->opponent_side);
}

}  // namespace

extern "C" {

// ---- Win pose ----

int32_t pl12_win0(PLW* p) { return mv_win_face(p); }
int32_t pl12_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl12_win2(PLW* p) {
  mv_advance(p);
  if (pl_opponent(p)->wk.char_id == opponent_0x29) {
    mv_anim(p, 0, 86);
  } else {
    MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038E5C0);
  }
  return 0;
}

int32_t pl12_win3(PLW* p) {
  if (mv_take_marker(p, 5)) pls(p, 0);
  return mv_win_score(p);
}

// ---- Intros ----

int32_t pl12_appear0(PLW* p) { return intro_open(p, 36); }
int32_t pl12_appear1(PLW* p) { return intro_finish_held(p); }

int32_t vs01_appear0_00202200(PLW* p) {
  intro_open(p, 81);
  pls(p, 2);
  return 0;
}

int32_t vs01_appear1_00202250(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) {
    mv_intro_end(p);
    return 0;
  }
  if (mv_take_marker(p, 1)) pls(p, 1);
  return 0;
}

int32_t vs16_appear0_002022E0(PLW* p) { return intro_open(p, 80); }
int32_t vs16_appear1_00202300(PLW* p) { return intro_finish_held(p); }
int32_t vs29_appear0(PLW* p) { return intro_open(p, 85); }
int32_t vs29_appear1(PLW* p) { return intro_finish_held(p); }

int32_t vs17_appear0_00202370(PLW* p) { return intro_open(p, 82); }

int32_t vs17_appear1_00202390(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 0, 83);
  }
  return 0;
}

// Waits for the opponent's marker 2 of its own intro against this character, not for ever.
int32_t vs17_appear2(PLW* p) {
  mv_animate(p);
  if (mv_intro_wait_over(p, mv_marker(pl_opponent(p)) == 2, "intro wait 0x12 against 0x17")) {
    mv_advance(p);
    mv_anim(p, 0, 84);
  }
  return 0;
}

int32_t vs17_appear3(PLW* p) { return intro_finish(p); }

// ---- Normals ----

int32_t pl12_nml_p00(PLW* p) {
  mv_advance(p);
  switch (s_of(p)) {
    case 0:
      move_call::pl_atck_nml(p, p->distance < 32 ? 0 : 1);
      break;
    case 1:
      move_call::pl_atck_nml(p, p->distance < 46 ? 2 : 3);
      break;
    case 2:
      if (p->distance <= close_heavy_reach) {
        mv_goto(p, 2);
        move_call::pl_atck_nml(p, 4);
      } else {
        move_call::pl_atck_nml(p, 5);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The close heavy punch: a human's heavy punch alone, on contact, with the lever down-forward,
// chains into the down-forward heavy punch, played from the crouching table.
int32_t pl12_nml_p02(PLW* p) {
  pl_atck_move(p);
  if (p->attack_result == 0 || p->cpu != 0) return 0;
  if ((p->stored_presses & punch_buttons) != heavy_punch) return 0;
  if ((p->lever_face[lever_current] & 0xF) != lever_down_forward) return 0;
  uint16_t crouching_punch = 1;  // +504 stance 1 and +505 kick flag 0 in one write
  memcpy(&p->attack_stance, &crouching_punch, sizeof crouching_punch);
  p->crouching = 0;
  p->strength = 2;
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, target_normal);
  return 0;
}

int32_t pl12_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl12_sit_p00(PLW* p) {
  mv_advance(p);
  switch (s_of(p)) {
    case 0:
      move_call::pl_atck_nml(p, 12);
      break;
    case 1:
      move_call::pl_atck_nml(p, 13);
      break;
    case 2:
      if (mv_forward_held(p)) {
        mv_goto(p, 2);
        p->crouching = 0;
        move_call::pl_atck_nml(p, target_normal);
      } else {
        move_call::pl_atck_nml(p, 14);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The down-forward heavy punch plays standing.
int32_t pl12_sit_p02(PLW* p) {
  p->crouching = 0;
  return pl_atck_move(p);
}

int32_t pl12_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

int32_t pl12_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind != 0) {
    turn_about(p);
    mv_anim(p, 2, 1);
  } else {
    mv_anim(p, 2, 0);
  }
  return 0;
}

int32_t pl12_nage1(PLW* p) {
  if (mv_marker(p) != 1) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  if (p->throw_kind != 0) {
    move_call::catch_out(p, 36);
  } else {
    move_call::ef_phit_set(p, -53, 72);
    move_call::catch_out(p, 35);
  }
  return 0;
}

int32_t pl12_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->throw_kind != 0) turn_about(p);
  play_call::pl_to_normal(p);
  return 0;
}

int32_t pl12_jnage0(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 4);
  }
  mv_animate(p);
  return 0;
}

int32_t pl12_jnage1(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Moves 0 and 8: the projectile ----

int32_t pl12_sp00(PLW* p) { return mv_gauge_start(p, 2); }
int32_t pl12_sp01(PLW* p) { return projectile_fire(p); }

int32_t pl12_sp80(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, s_of(p) == 0 ? 2 : 3);
  return 0;
}
int32_t pl12_sp81(PLW* p) { return projectile_fire(p); }

// ---- Move 1: the low dash ----

int32_t pl12_sp10(PLW* p) {
  mv_advance(p);
  speeds_by_strength(p, 0xC0000, 0x5000 + static_cast<int32_t>(s_of(p)) * 0x2800, 0, -0x1000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 5 + s_of(p));
  return 0;
}

int32_t pl12_sp11(PLW* p) { return take_off_on_marker(p, 3); }
int32_t pl12_sp12(PLW* p) { return flight_to_landing(p, 8 + s_of(p)); }

// ---- Moves 2 and 9: the rising attack ----

int32_t pl12_sp20(PLW* p) {
  mv_advance(p);
  int32_t s = static_cast<int32_t>(s_of(p));
  speeds_by_strength(p, s * 0x8000, 0x50000 + s * 0x20000, 0, -0x6000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 11 + s_of(p));
  return 0;
}

int32_t pl12_sp21(PLW* p) {
  mv_animate(p);
  frame_shift(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
  }
  return 0;
}

int32_t pl12_sp22(PLW* p) { return rise_to_top(p); }
int32_t pl12_sp23(PLW* p) { return fall_straight(p); }

// The guard cancel: strength 1 and no gauge.
int32_t pl12_sp90(PLW* p) {
  mv_speeds(p, 0, 0x50000, 0, -0x6000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 45);
  return 0;
}

int32_t pl12_sp91(PLW* p) {
  mv_animate(p);
  frame_shift(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

int32_t pl12_sp92(PLW* p) { return rise_to_top(p); }
int32_t pl12_sp93(PLW* p) { return fall_straight(p); }

// ---- Move 3: the jumping attack ----

int32_t pl12_sp30(PLW* p) {
  mv_advance(p);
  speeds_by_strength(p, 0x40000, 0x60000 + static_cast<int32_t>(s_of(p)) * 0x10000, 0, -0x8000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 16 + s_of(p));
  return 0;
}

int32_t pl12_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

int32_t pl12_sp32(PLW* p) { return flight_to_landing(p, 19); }

// ---- Move 4: the taunt ----

int32_t pl12_sp40(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 20);
  return 0;
}

// ---- Move 5: the shell super ----

int32_t pl12_sp50(PLW* p) {
  mv_advance(p);
  move_call::combo_calc(p);
  bombs::set(p, 0);
  mv_anim(p, 2, 21 + s_of(p));
  return 0;
}

int32_t pl12_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2, 0, 112); }

int32_t pl12_sp52(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// A shell and an explosion on each marker: the second explosion nearer than the others.
int32_t pl12_sp53(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    shell(p, static_cast<int32_t>(s_of(p)));
    pl12_call::ef_bomb_set(&p->wk, bombs::get(p) == 1 ? -16 : -80, 0);
    down_call::cam_shake_set(1);
    bombs::set(p, static_cast<uint8_t>(bombs::get(p) + 1));
  }
  if (pl_anim_ended(p)) mv_advance(p);
  return 0;
}

// ---- Move 6: the dashing super ----

int32_t pl12_sp60(PLW* p) {
  mv_advance(p);
  move_call::combo_calc(p);
  uint32_t s = s_of(p);
  speeds_by_strength(p, 0xC0000, s <= 2 ? static_cast<int32_t>(dash_super_rise[s]) : 0, 0, -0x1000);
  stops::set(p, 0);
  mv_anim(p, 2, 24 + s);
  return 0;
}

int32_t pl12_sp61(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2, 0, 52); }

int32_t pl12_sp62(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl12_sp63(PLW* p) { return take_off_on_marker(p, 5); }

// The dash: a contact puts the player on the floor into the hit sequence (step 6); the floor
// test of the same frame still runs, so a contact pose whose feet are below the floor goes on
// at once to step 7.
int32_t pl12_sp64(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->attack_result != 0) {
    p->airborne = 0;
    p->attack_result = 0;
    mv_goto(p, 6);
    mv_speeds(p, 0x20000, 0, -0x1000, 0);
    move_call::rate_x_dir(p);
    play_call::land_pos_set(p);
    down_call::cam_shake_set(2);
    mv_anim(p, 2, 27 + s_of(p));
  }
  if (landed_on(p, 30 + s_of(p))) mv_advance(p);
  return 0;
}

int32_t pl12_sp66(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    down_call::cam_shake_set(1);
    stops::set(p, static_cast<uint8_t>(stops::get(p) + 1));
  }
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 33 + s_of(p));
  }
  return 0;
}

int32_t pl12_sp67(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->attack_result != 0) pl_opponent(p)->air_reactions = 0;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 7: the two-stage leap ----

int32_t pl12_sp70(PLW* p) { return mv_gauge_start(p, 36); }

int32_t pl12_sp71(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->airborne = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x40000;
  mv_advance(p);
  if (s_of(p) <= 2) {
    p->wk.accel_y = -0x4000;
    p->wk.speed_y = 0x60000 + static_cast<int32_t>(s_of(p)) * 0xC000;
  }
  move_call::rate_x_dir(p);
  return 0;
}

// The first stage hits once; the second can hit again.
int32_t pl12_sp72(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0x5A000) {
    p->attack_result = 0;
    mv_advance(p);
    mv_anim(p, 2, 39 + s_of(p));
  }
  mv_animate(p);
  return 0;
}

int32_t pl12_sp73(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0x24000) {
    mv_speeds(p, 0x50000, 0x18000, 0, -0x8000);
    mv_advance(p);
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl12_sp74(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed_on(p, 42 + s_of(p))) mv_advance(p);
  mv_animate(p);
  if (mv_take_any_marker(p)) pls(p, 4);
  return 0;
}

}  // extern "C"
