// Character 0x00's moves: win poses, the general and rival intros, standing and crouching
// normals, the special-move dispatchers and their steps (specials, supers, the taunt) and the
// ground throws; and pl_suki_move, the recovery step every fighter's tables end in.
#include "game/chars/pl00.h"

#include "game/chars/move_framework.h"

namespace pl00_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl00_set{"pshl00_set"};
port_routine<void(PLW*, int32_t)> pls00_set{::pls00_set, ::pls00_set};

}  // namespace pl00_call

namespace {


// Special 9 is special 1's projectile of the other kind.
constexpr uint16_t special_9 = 9;

// Special 3: 2/(17 + strength), the drop on 2/16, the landing on 2/20.
constexpr mv_air_special air_special = {17, 16, 20};

void shell(PLW* p, int32_t kind) {
  // The value is read ahead of the spawn because mv_count_new_shell is given the state from before
  // pshl00_set ran; reading it afterwards would hand over the new state instead.
  uint32_t before = p->registered_work;
  pl00_call::pshl00_set(p, kind);
  mv_count_new_shell(p, before);
}

// The rival intros against 0x01, 0x09 and 0x10: one animation, then the intro end.
int32_t rival_intro_start(PLW* p, uint32_t anim) {
  mv_intro_wait_clear(p);
  mv_advance(p);
  mv_anim(p, 0, anim);
  return 0;
}

int32_t rival_intro_end(PLW* p) {
  // While the intro is held the function leaves before mv_end_wait, so the pose can neither
  // advance nor finish the intro.
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// Straight down; on landing the animation `landing_anim`, with the dust effect or without.
int32_t jump_attack_fall(PLW* p, uint32_t landing_anim, bool dust) {
  pl_rate_add_y(p);
  // Landing replaces the animation but does not return, so the mv_animate below also steps the
  // landing animation in the frame it was set.
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    p->attacking = 0;
    if (dust) play_call::ef_gr_set(p, 0, 0);
    mv_anim(p, 2, landing_anim);
  }
  mv_animate(p);
  return 0;
}

// The flash's end: the marker (read after animating: `marker` picks +176 or +177 of the frame
// reached) back to 0 lifts the freeze and holds the opponent by `time_set`.
int32_t flash_end(PLW* p, int8_t (*marker)(const PLW*), port_routine<void(PLW*)>& time_set) {
  mv_animate(p);
  if (marker(p) == 0) {
    // The freeze reaches beyond the two fighters: pet1e_mov skips its routines while either
    // player's super_freeze is set, except for routine 6, so a freeze left on would stall a
    // companion too.
    p->super_freeze = 0;
    mv_advance(p);
    time_set(p);
  }
  return 0;
}

// Medium: a forward step (step 2); heavy: a decelerating lunge (step 3).
bool punch_forward(PLW* p, uint32_t s) {
  // Strength 0 matches neither test and returns false, so the light punch has no forward form.
  if (s == 1) {
    mv_goto(p, 2);
    move_call::pl_atck_nml(p, 30);
    return true;
  }
  if (s == 2) {
    mv_goto(p, 3);
    move_call::pl_atck_nml(p, 33);
    // Speeds are 16.16 pixels a frame: 10 at the start, losing 0.75 a step. That leaves 0.25 after
    // 13 steps and falls below zero on the 14th, so the number of moving frames in pl00_nml_p03
    // sets the length of the lunge.
    p->wk.speed_x = 0xA0000;
    p->wk.accel_x = -0xC000;
    move_call::rate_x_dir(p);
    return true;
  }
  return false;
}

// Medium: the hop kick (step 2).
bool kick_forward(PLW* p, uint32_t s) {
  if (s != 1) return false;
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 31);
  // The arguments are x speed, y speed, x acceleration and y acceleration: 3.375 across, 4 up,
  // losing 0.375 of the rise each frame. rate_x_dir must come after this call, since it works on
  // the stored speed.
  mv_speeds(p, 0x36000, 0x40000, 0, -0x6000);
  play_call::ef_jmp_set(p);
  move_call::rate_x_dir(p);
  return true;
}

}  // namespace

extern "C" {

int32_t pl_suki_move(PLW* p) {
  // The end is tested before animating, so the call that finds the animation over goes straight
  // back to normal without stepping it again.
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Win poses ----

int32_t pl00_win0(PLW* p) { return mv_win_face(p); }
int32_t pl00_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl00_win2(PLW* p) {
  mv_win_pose(p);
  return 0;
}

int32_t pl00_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl00_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl00_appear1(PLW* p) { return mv_intro_voice(p, 1, 2); }

int32_t pl00_appear2(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

int32_t vs01_appear0(PLW* p) { return rival_intro_start(p, 81); }
int32_t vs09_appear0(PLW* p) { return rival_intro_start(p, 82); }
int32_t vs10_appear0(PLW* p) { return rival_intro_start(p, 80); }
int32_t vs01_appear1(PLW* p) { return rival_intro_end(p); }
int32_t vs09_appear1(PLW* p) { return rival_intro_end(p); }
int32_t vs10_appear1(PLW* p) { return rival_intro_end(p); }

// Against 0x13: a backward hop onto the start position.
int32_t vs13_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  // pl00's vs13_appear1 tests the value from before the decrement for being negative, so 10 gives
  // eleven waiting calls (10 down to 0) and the twelfth, which reads -1, moves on. Held frames do
  // not count.
  p->step_timer = 10;
  // Stays set through the wait and the hop; vs13_appear3 clears it on landing.
  p->scroll_hold = 1;
  mv_advance(p);
  p->wk.x_int = pl_side(p) == 1 ? 18 : -18;
  return 0;
}

int32_t vs13_appear1(PLW* p) {
  mv_animate(p);
  // The animation keeps running while the intro is held; only the countdown below stops.
  if (mv_intro_held()) return 0;
  int16_t before = p->step_timer;
  p->step_timer = static_cast<int16_t>(before - 1);
  if (before < 0) {
    mv_advance(p);
    mv_anim(p, 0, 16);
  }
  return 0;
}

int32_t vs13_appear2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_take_off(p, -0x20000, 0x74000, 0x500, -0x5000);
  mv_advance(p);
  mv_anim(p, 0, 20);
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t vs13_appear3(PLW* p) {
  pl_rate_add(&p->wk);
  // Tested after the move, so the frame that touches the ground is handled as the landing and not
  // drawn as another frame of flight.
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->scroll_hold = 0;
  p->airborne = 0;
  mv_advance(p);
  // The table holds x, y and z for each side, so side 1 begins at entry 3. Writing the full 16.16
  // values replaces whatever position the hop ended on, fraction included, so its speeds need not
  // land exactly on the mark.
  const int32_t* start = &pl_init_pos_tbl[3 * pl_side(p)];
  p->wk.x = start[0];
  p->wk.y = start[1];
  p->wk.z = start[2];
  mv_anim(p, 0, 17);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

int32_t vs13_appear4(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Standing and crouching normals ----

int32_t pl00_nml_p00(PLW* p) {
  // punch_forward supplies the exceptions to these picks: when it returns true it has already
  // chosen the step and started the attack.
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, punch_forward);
}

int32_t pl00_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, kick_forward);
}

// The forward step of the medium punch with the lever forward.
int32_t pl00_nml_p02(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  // The speed is written afresh on each marked frame, which gives a steady 2 pixels and discards
  // the previous direction; rate_x_dir therefore has to follow it every time. Unmarked frames
  // animate on the spot.
  if (mv_marker2(p) != 0) {
    p->wk.speed_x = 0x20000;
    p->wk.accel_x = 0;
    move_call::rate_x_dir(p);
    pl_rate_add_x(p);
  }
  mv_animate(p);
  return 0;
}

// The decelerating lunge of the heavy punch with the lever forward.
int32_t pl00_nml_p03(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  // The speed set by punch_forward is spent only on marked frames and is not rewritten here, so
  // the slowing carries over from one marked frame to the next.
  if (mv_marker2(p) != 0) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

int32_t pl00_nml_k02(PLW* p) {
  // Marker 1 is the wind-up on the ground: the speeds from kick_forward are already stored but are
  // not applied until the marker changes.
  if (mv_marker(p) == 1) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::ef_gr_set(p, 0, 0);
    p->attacking = 0;
    mv_anim(p, 3, 32);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl00_nml_k03(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl00_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl00_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Specials 0 and 7: jumping attacks ----

int32_t pl00_sp00(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  mv_advance(p);
  // Strength 0 leaves at 4 across and 5 up, strength 2 at 8 and 9. With 0.375 taken from the rise
  // each frame, 9 lasts 24 frames.
  mv_speeds(p, 0x40000 + 0x20000 * s, 0x50000 + 0x20000 * s, -0x8000, -0x6000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, static_cast<uint32_t>(s));
  return 0;
}

int32_t pl00_sp01(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl00_sp02(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

// Landing animations 3 to 5 follow the take-off animations 0 to 2, both picked by strength.
int32_t pl00_sp03(PLW* p) { return jump_attack_fall(p, 3 + mv_strength(p), true); }

int32_t pl00_sp70(PLW* p) {
  // These are the speeds special 0 has at strength 1 (6 across, 7 up), fixed here for every
  // strength. Unlike special 0, this move makes no super_add call.
  mv_speeds(p, 0x60000, 0x70000, -0x8000, -0x6000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 38);
  return 0;
}

int32_t pl00_sp71(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl00_sp72(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl00_sp73(PLW* p) { return jump_attack_fall(p, 39, true); }

// ---- Specials 1 and 9: the projectile ----

int32_t pl00_sp10(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  // Special 1 uses animations 6 to 8 and special 9 uses 9 to 11, by strength.
  mv_anim(p, 2, (p->special_no == special_9 ? 9 : 6) + mv_strength(p));
  return 0;
}

int32_t pl00_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    // Advancing in the marked frame is what limits the move to one projectile, since the marker
    // itself is not cleared.
    mv_advance(p);
    shell(p, p->special_no == special_9 ? 1 : 0);
  }
  return 0;
}

// ---- Special 2: a hop that hangs in the air ----

int32_t pl00_sp20(PLW* p) {
  static constexpr int16_t drops[3] = {0, 2, 3};
  uint32_t s = mv_strength(p);
  p->attack_attribute = 1;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  mv_speeds(p, static_cast<int32_t>(0x28000 + 0xA000 * s), 0x40000, 0, -0x6000);
  // The index is clamped, so a strength above 2 takes the last entry instead of reading past the
  // table.
  p->wk.timer0 = drops[s < 3 ? s : 2];
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 12);
  return 0;
}

int32_t pl00_sp21(PLW* p) {
  pl_rate_add(&p->wk);
  // The rise of 4 loses 0.375 a frame: 0.25 is left after ten calls, and the eleventh goes below
  // zero and starts the hang.
  if (p->wk.speed_y <= 0) {
    mv_advance(p);
    mv_anim(p, 2, 13 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl00_sp22(PLW* p) { return mv_hang_marks(p, 16); }

int32_t pl00_sp23(PLW* p) { return mv_hop_landing(p); }

// ---- Special 3: an air special ----

int32_t pl00_sp30(PLW* p) { return mv_air_special_set_up(p, air_special); }
int32_t pl00_sp31(PLW* p) { return mv_air_special_marks(p, air_special); }
int32_t pl00_sp32(PLW* p) { return mv_air_special_drop(p, air_special); }
int32_t pl00_sp33(PLW* p) { return mv_air_special_fall(p, air_special); }

// In no table; kept as a named function of the module.
int32_t pl00_sp3_e(PLW* p) {
  mv_air_special_landing(p, air_special);
  return 0;
}

// ---- Special 4: the shell-stream super ----

int32_t pl00_sp40(PLW* p) { return mv_super_set_up(p, 29); }
// The marker's value is read here, before this step animates; flash_end takes the reader function
// instead, so that it can look at the frame just reached. Both steps must use the same marker.
int32_t pl00_sp41(PLW* p) { return mv_flash_start(p, mv_marker2(p), 13, 70); }
int32_t pl00_sp42(PLW* p) { return flash_end(p, mv_marker2, move_call::shl_super_time_set); }

int32_t pl00_sp43(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (p->wk.frame_flags == 0 && mv_marker(p) != 0) {
    // The step does not advance, so clearing the marker is what keeps one marked frame from firing
    // on every call it lasts. Each later marked frame fires again, with shell kinds 2 to 4 by
    // strength.
    p->wk.frame_b3 = 0;
    shell(p, static_cast<int32_t>(2 + mv_strength(p)));
  }
  return 0;
}

// ---- Special 5: the rising super with a companion object ----

int32_t pl00_sp50(PLW* p) {
  // Stored now but unused through the flash; pl00_sp53 is the first step to apply them.
  mv_speeds(p, 0, 0x40000, 0, -0x6000);
  return mv_super_set_up(p, 21);
}

int32_t pl00_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), 40, 29); }
int32_t pl00_sp52(PLW* p) { return flash_end(p, mv_marker, move_call::super_time_set); }

int32_t pl00_sp53(PLW* p) {
  if (mv_marker(p) == 0) {
    // airborne still being 0 identifies the first rising frame, so the object and the jump effect
    // are made once. Setting airborne before this test would suppress both.
    if (p->airborne == 0) {
      pl00_call::pls00_set(p, 0);
      play_call::ef_jmp_set(p);
    }
    p->airborne = 1;
    pl_rate_add_y(p);
    if (p->wk.speed_y < 0) {
      mv_advance(p);
      // Gives 1, 3 or 5, the number of marked frames pl00_sp54 counts before it moves on.
      p->step_timer = static_cast<int16_t>(2 * mv_strength(p) + 1);
      mv_anim(p, 2, 22 + mv_strength(p));
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl00_sp54(PLW* p) {
  if (mv_marker(p) != 0) {
    // Cleared so that a marked frame lasting several calls is counted once.
    p->wk.frame_b3 = 0;
    int16_t before = p->step_timer;
    p->step_timer = static_cast<int16_t>(before - 1);
    if (before == 1) {
      mv_advance(p);
      mv_anim(p, 2, 25 + mv_strength(p));
      return 0;
    }
  }
  // Drifts up an eighth of a pixel a frame without touching the speeds, which keep their value
  // from the rise until pl00_sp55 applies them again. The sum is unsigned because signed overflow
  // is undefined.
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.y) + 0x2000u);
  mv_animate(p);
  return 0;
}

int32_t pl00_sp55(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_advance(p);
    mv_anim(p, 2, 28);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Special 6, the taunt, and special 8 ----

int32_t pl00_sp60(PLW* p) { return mv_taunt(p, 30); }

int32_t pl00_sp80(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 31);
  return 0;
}

// ---- Special 10: the rushing super ----

int32_t pl00_spa0(PLW* p) {
  // Set before the shared set-up so that it and the later steps see strength 2 whichever strength
  // started the move.
  p->strength = 2;
  return mv_super_set_up(p, 32);
}

int32_t pl00_spa1(PLW* p) { return mv_flash_after_step(p, 28, 56); }

int32_t pl00_spa2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  // The x signs are chosen by facing here, nonzero meaning +x, so no rate_x_dir call follows;
  // adding one would apply the direction a second time.
  if (p->wk.facing != 0) {
    mv_speeds(p, 0x80000, 0xA0000, -0x8000, -0x6000);
  } else {
    mv_speeds(p, -0x80000, 0xA0000, 0x8000, -0x6000);
  }
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

int32_t pl00_spa3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    // A result of 1 stays in this step and lets the animation go on; anything else leaves for step
    // 6, skipping the leap of pl00_spa4.
    if (p->attack_result != 1) {
      // The miss.
      p->airborne = 1;
      mv_goto(p, 6);
      mv_anim(p, 2, 34);
    }
  } else if (mv_marker2(p) == 2) {
    // The move may hit again.
    p->attack_result = 0;
    // Clearing the marker makes the reset happen once per marked frame; otherwise attack_result
    // would be wiped on each call while that frame lasts.
    p->wk.frame_b2 = 0;
  } else if (mv_marker2(p) == 1) {
    p->wk.frame_b2 = 0;
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

int32_t pl00_spa4(PLW* p) {
  pl_rate_add(&p->wk);
  // Stops the braking from turning into backward motion. The test needs an exact zero, which 8
  // less 0.5 a frame reaches after 16 frames; a new speed must also be a whole multiple of its
  // deceleration.
  if (p->wk.speed_x == 0) p->wk.accel_x = 0;
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    mv_anim(p, 2, 33);
  }
  mv_animate(p);
  return 0;
}

int32_t pl00_spa6(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl00_spa7(PLW* p) { return jump_attack_fall(p, 35, false); }

// ---- Ground throws (punch +476 = 0, kick +476 = 1) ----

int32_t pl00_nage0(PLW* p) {
  mv_advance(p);
  // Turns the thrower round before the animation starts; the exclusive-or keeps facing at 0 or 1.
  p->wk.facing ^= 1;
  mv_anim(p, 2, p->throw_kind == 1 ? 37 : 36);
  return 0;
}

int32_t pl00_nage1(PLW* p) {
  // The release frame advances and calls catch_out without animating, so the throw is let go once.
  // Any throw_kind other than 1 takes the punch throw's values.
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, p->throw_kind == 1 ? 63 : 62);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl00_nage2(PLW* p) { return mv_turn_back_at_end(p); }

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl00_sp0, pl00_sp0_tbl__488)
PL_SPX(pl00_sp1, pl00_sp1_tbl__519)
PL_SPX(pl00_sp2, pl00_sp2_tbl__544)
PL_SPX(pl00_sp3, pl00_sp3_tbl__579)
PL_SPX(pl00_sp4, pl00_sp4_tbl__638)
PL_SPX(pl00_sp5, pl00_sp5_tbl__671)
PL_SPX(pl00_sp6, pl00_sp6_tbl__717)
PL_SPX(pl00_sp7, pl00_sp7_tbl__729)
PL_SPX(pl00_sp8, pl00_sp8_tbl__756)
PL_SPX(pl00_spa, pl00_spa_tbl__765)
