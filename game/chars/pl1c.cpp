// Character 0x1c's moves: the six-step intro with its leap and speech, the win pose that speaks
// and holds, the normals with a forward kick that leaves the floor, the ground throws (the kick
// throw lifts the player over the opponent) and the air throw, and the steps of its eleven
// specials: a jump that fires at its peak, two standing shots whose pose waits for the shell, a
// dash that turns into a multi-hit grab, a rising attack that a heavy press chains into a leap,
// the taunt, a projectile super, a rush with a rising finish, a dash that lifts the opponent into
// a juggle, and the guard cancel.
#include "game/chars/pl1c.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl0a.h"
#include "game/chars/rush_super.h"
#include "game/chars/step_timers.h"
#include "game/player/command_entry.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl1c_call {

port_routine<HITCK_WORK*(PLW*, int32_t)> pshl1c_00_set{::pshl1c_00_set, ::pshl1c_00_set};

}  // namespace pl1c_call

namespace {

using dash_frames = mv_char_field<960, uint8_t>;    // move 3: dash frames left
using follow_up = mv_char_field<961, uint8_t>;      // move 4: the command list asked for move 5

constexpr uint8_t vs_long_wait = 0x21, vs_leap = 0x13, vs_pose_80 = 0x0b;
constexpr uint8_t fixed_win_pose = 1;  // SYSTEM_WORK +283: the win pose 0/46 whatever +473

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t anim_s(const PLW* p, uint32_t base) { return base + strength(p); }
void voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void player_voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void shell(PLW* p, uint32_t kind) { pl1c_call::pshl1c_00_set(p, static_cast<int32_t>(kind)); }
void spark(PLW* p, int32_t dx, int32_t dy) { pl0a_call::ef_phit_spe_set(p, dx, dy); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }


// Lands: on the floor, airborne cleared.
void land(PLW* p) {
  p->airborne = 0;
  play_call::land_pos_set(p);
}

// The x integer part moved backward by a nonzero frame value, cleared.
void shift_backward(PLW* p) {
  int8_t d = mv_take_value(p);
  if (d != 0) mv_move_forward(p, -d);
}

// The held opponent's hit sparks of the move-3 grab: a frame value other than 2 deals the grab's
// damage; every one shows the spark.
void grab_value(PLW* p) {
  int8_t v = mv_take_value(p);
  if (v == 0) return;
  if (v != 2) down_call::catch_dm_calc(p, static_cast<int32_t>(strength(p)) + 85);
  spark(p, -31, 78);
}

// The grabs that lift the opponent: held by the catch, its throw state, airborne and crouch
// flags cleared.
void hold_opponent(PLW* p) {
  throw_call::ok_catch(p);
  PLW* o = pl_opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
}

// The rising attacks' take-off on a frame value: airborne, the dust, voice 33.
void take_off_on_value(PLW* p) {
  if (mv_take_value(p) == 0) return;
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  voice(p, 33);
}

// Moves 4 and 10 share one shape; move 4's steps differ in their animations and its marker 3.
struct rising {
  bool move4;
  uint32_t fall_anim, landing_anim;  // + strength for move 4
};

int32_t rising_set_up(PLW* p, int32_t vx, int32_t vy) {
  mv_speeds(p, vx, vy, -0x1000, -0x6000);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t rising_rise(PLW* p, const rising& r) {
  take_off_on_value(p);
  int8_t m = mv_marker(p);
  if (m != 0) {
    if (m == 2) {
      pl_rate_add_x(p);
    } else {
      pl_rate_add(&p->wk);
    }
    if (p->wk.speed_x == 0) p->wk.accel_x = 0;
    if (p->wk.speed_y <= 0) {
      mv_advance(p);
      mv_anim(p, 2, r.move4 ? anim_s(p, r.fall_anim) : r.fall_anim);
    }
  }
  mv_animate(p);
  if (r.move4 && mv_marker(p) == 3) {
    p->wk.frame_b3 = 2;
    mv_move_forward(p, 16);
  }
  return 0;
}

int32_t rising_fall(PLW* p, const rising& r) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_x == 0) p->wk.accel_x = 0;
  if (mv_landed(p)) {
    land(p);
    mv_anim(p, 2, r.move4 ? anim_s(p, r.landing_anim) : r.landing_anim);
    dust(p);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

constexpr rising move4 = {true, 36, 39};
constexpr rising guard_cancel = {false, 93, 94};

// The standing shots: the pose holds until the shell clears +940 when it ends (at once when the
// pool was empty).
int32_t shot_fire(PLW* p, uint32_t kind) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  shell(p, kind);
  mv_advance(p);
  return 0;
}

bool shot_wait(PLW* p) {
  mv_animate(p);
  if (p->registered_work != 0) return false;
  mv_advance(p);
  return true;
}

}  // namespace

extern "C" {

// ---- Intro ----

int32_t pl1c_appear0(PLW* p) {
  mv_advance(p);
  switch (pl_opponent(p)->wk.char_id) {
    case vs_long_wait:
      p->step_timer = 140;
      mv_goto(p, 5);
      mv_anim(p, 0, 47);
      return 0;
    case vs_leap:
      mv_goto(p, 2);
      mv_anim(p, 0, 81);
      return 0;
    case vs_pose_80:
      mv_anim(p, 0, 80);
      return 0;
    default:
      break;
  }
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_anim(p, 0, (Rnd() & 1) != 0 ? 36 : 82);
  return 0;
}

int32_t pl1c_appear1(PLW* p) { return pl14_appear1(p); }

// The leap before the speech: frame value 1 takes off, 3 lands (each turned into 2, the flight);
// the first marker starts the speech.
int32_t pl1c_appear2(PLW* p) {
  if (mv_intro_held()) return 0;
  int8_t v = mv_marker2(p);
  if (v != 0) {
    pl_rate_add_y(p);
    if (v == 1) {
      p->airborne = 1;
      p->wk.frame_b2 = 2;
      play_call::ef_jmp_set(p);
      p->wk.accel_y = -0xA3D7;
      p->wk.speed_y = 0x66666;
    } else if (v == 3) {
      p->wk.frame_b2 = 2;
      play_call::land_pos_set(p);
      p->airborne = 0;
      dust(p);
      voice(p, 64);
    }
  }
  int8_t m = mv_marker(p);
  if (m != 0) {
    mv_advance(p);
    mv_speech_countdown(p, p->step_timer, m);
    p->wk.frame_b3 = 0;
  }
  mv_animate(p);
  return 0;
}

// The speech's length; a line of no length ends the wait at once.
int32_t pl1c_appear3(PLW* p) {
  bool over = mv_speech_countdown_over(p->step_timer);
  mv_animate(p);
  if (over) mv_advance(p);
  return 0;
}

int32_t pl1c_appear4(PLW* p) {
  bool over = mv_timer_expired(p->step_timer);
  mv_animate(p);
  if (over) {
    mv_anim(p, 0, 83);
    mv_goto(p, 1);
  }
  return 0;
}

// ---- Win pose ----

int32_t pl1c_win0(PLW* p) { return mv_win_face(p); }
int32_t pl1c_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl1c_win2(PLW* p) {
  p->step_timer = 1200;
  if (sys_work()->finish_kind == fixed_win_pose) {
    mv_anim(p, 0, 46);
  } else {
    MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038F8E0);
  }
  mv_advance(p);
  return 0;
}

// The speech on the pose's marker. A pose that ends (or holds) without one goes straight to the
// score wait, so the result screen is never kept waiting on it.
int32_t pl1c_win3(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m != 0) {
    mv_speech_countdown(p, p->step_timer, m);
    p->wk.frame_b3 = 0;
    mv_advance(p);
  } else if (pl_anim_ended(p)) {
    mv_goto(p, 5);
  }
  return 0;
}

int32_t pl1c_win4(PLW* p) {
  mv_animate(p);
  if (mv_speech_countdown_over(p->step_timer)) mv_advance(p);
  return 0;
}

int32_t pl1c_win5(PLW* p) { return mv_win_score(p); }

// ---- Normals ----

int32_t pl1c_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The medium kick with forward held is the jumping kick, whatever the distance.
int32_t pl1c_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{44, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    mv_goto(q, 2);
    move_call::pl_atck_nml(q, 30);
    return true;
  });
}

int32_t pl1c_nml_k02(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  mv_take_off(p, 0x48000, 0x48000, -0x1800, -0x8000);
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl1c_nml_k03(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  land(p);
  voice(p, 64);
  dust(p);
  mv_anim(p, 3, 31);
  mv_advance(p);
  return 0;
}

int32_t pl1c_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl1c_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Ground throws: the punch throw strikes, the kick throw goes over the opponent ----

int32_t pl1c_nage0(PLW* p) {
  if (p->throw_kind == 0) {
    mv_anim(p, 2, 85);
    mv_goto(p, 1);
  } else {
    p->wk.facing = static_cast<uint8_t>(1 - p->wk.facing);
    p->opponent_side = static_cast<uint8_t>(1 - p->opponent_side);
    mv_anim(p, 2, 86);
    mv_goto(p, 3);
  }
  return 0;
}

int32_t pl1c_nage1(PLW* p) {
  mv_animate(p);
  int8_t v = mv_take_value(p);
  if (v == 2) {
    move_call::ef_phit_set(p, -31, 78);
  } else if (v != 0) {
    voice(p, 33);
  }
  if (mv_marker(p) == 0) return 0;
  move_call::catch_out(p, 66);
  mv_advance(p);
  return 0;
}

int32_t pl1c_nage3(PLW* p) {
  if (mv_take_any_marker(p)) {
    move_call::catch_out(p, 67);
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  shift_backward(p);
  return 0;
}

int32_t pl1c_nage4(PLW* p) {
  if (mv_take_any_marker(p)) {
    p->airborne = 1;
    p->wk.speed_x = 0;
    p->wk.speed_y = 0x45D17;
    p->wk.accel_y = -0x32C6;
    mv_anim(p, 2, 95);
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  shift_backward(p);
  return 0;
}

int32_t pl1c_nage5(PLW* p) {
  mv_animate(p);
  pl_rate_add_y(p);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  land(p);
  dust(p);
  voice(p, 64);
  mv_anim(p, 2, 88);
  return 0;
}

int32_t pl1c_nage6(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Air throw: down onto the floor together, then a hop back over the opponent ----

int32_t pl1c_jnage0(PLW* p) {
  pl_rate_add(&p->wk);
  mv_anim(p, 2, 87);
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
  mv_advance(p);
  return 0;
}

int32_t pl1c_jnage1(PLW* p) {
  if (mv_marker(p) != 0) {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      land(p);
      dust(p);
      move_call::ef_sp_gr_hit_set(p, -32, 0);
      pl_down3_sd(p, 0);
      pl_kick1_sd(p, 0);
      mv_anim(p, 2, 89);
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_jnage2(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  move_call::catch_out(p, 77);
  pl_opponent(p)->wk.facing ^= 1;
  mv_take_off(p, 0x24924, 0x49249, -0xA72, -0x29CB);
  mv_anim(p, 2, 90);
  mv_advance(p);
  return 0;
}

int32_t pl1c_jnage3(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land(p);
    voice(p, 64);
    dust(p);
    mv_anim(p, 2, 91);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_jnage4(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Move 0: the jump that fires at its peak ----

int32_t pl1c_sp00(PLW* p) {
  uint32_t s = strength(p);
  voice(p, 60);
  p->airborne = 1;
  if (s <= 2) {
    p->wk.speed_y = 0x48000 + static_cast<int32_t>(s) * 0x8000;
    p->wk.accel_y = -(0x3C00 + static_cast<int32_t>(s) * 0x200);
  }
  play_call::ef_jmp_set(p);
  return mv_gauge_start(p, 0);
}

int32_t pl1c_sp01(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add_y(p);
  if (p->wk.speed_y <= 0) {
    mv_anim(p, 2, anim_s(p, 3));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The hang at the peak: no motion while the shot's pose plays.
int32_t pl1c_sp02(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) shell(p, strength(p) + 3);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 2, anim_s(p, 6));
  mv_advance(p);
  return 0;
}

int32_t pl1c_sp03(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    land(p);
    voice(p, 64);
    dust(p);
    p->wk.frame_timer = 1;  // the current frame ends now
    mv_animate(p);
    mv_advance(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Moves 1 and 2: standing shots ----

int32_t pl1c_sp10(PLW* p) { return mv_gauge_start(p, 9); }
int32_t pl1c_sp11(PLW* p) { return shot_fire(p, strength(p) + 6); }
int32_t pl1c_sp12(PLW* p) {
  shot_wait(p);
  return 0;
}

int32_t pl1c_sp20(PLW* p) { return mv_gauge_start(p, 12); }
int32_t pl1c_sp21(PLW* p) { return shot_fire(p, strength(p) + 9); }
int32_t pl1c_sp22(PLW* p) {
  if (shot_wait(p)) mv_anim(p, 2, anim_s(p, 15));
  return 0;
}

// ---- Move 3: the dash that turns into a grab ----

int32_t pl1c_sp30(PLW* p) {
  uint32_t s = strength(p);
  if (s <= 2) {
    p->wk.accel_x = 0;
    dash_frames::set(p, static_cast<uint8_t>(12 * s + 20));
    p->wk.speed_x = mv_forward_speed(p, 0x60000);
  }
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return mv_gauge_start(p, 18);
}

int32_t pl1c_sp31(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  int8_t contact = static_cast<int8_t>(p->attack_result);
  if (contact == 1) {
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    mv_anim(p, 2, anim_s(p, 21));
    p->wk.timer0 = static_cast<int16_t>(strength(p) + 2);
    spark(p, -50, 60);
    mv_goto(p, 3);
    return 0;
  }
  uint8_t left = static_cast<uint8_t>(dash_frames::get(p) - 1);
  dash_frames::set(p, left);
  if (contact >= 0 && left != 0 && !mv_edge_ahead(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_advance(p);
  if (contact < 0) {  // guarded: a hop back
    p->airborne = 1;
    p->wk.speed_y = 0x66666;
    p->wk.accel_y = -0x6D3A;
    p->wk.speed_x = mv_backward_speed(p, 0x22222);
    p->wk.accel_x = 0;
    mv_anim(p, 2, anim_s(p, 27));
  } else {  // a slide that spends the speed in 20 frames
    p->wk.speed_y = 0;
    p->wk.accel_y = 0;
    p->wk.accel_x = p->wk.speed_x / -20;
    mv_anim(p, 2, anim_s(p, 30));
  }
  return 0;
}

int32_t pl1c_sp32(PLW* p) {
  if (mv_edge_ahead(p)) {
    mv_anim(p, 2, 96);
    mv_goto(p, 5);
    return 0;
  }
  if (mv_marker(p) == 0) {
    pl_rate_add_x(p);
    if (p->airborne != 0) {
      pl_rate_add_y(p);
      if (mv_landed(p)) {
        mv_goto(p, 5);
        mv_anim(p, 2, 96);
        land(p);
        dust(p);
      }
    }
  }
  if (pl_anim_ended(p)) {
    mv_goto(p, 5);
    p->airborne = 0;
    mv_anim(p, 2, 96);
    play_call::land_pos_set(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The grab: s + 2 markers of hits, then the last part.
int32_t pl1c_sp33(PLW* p) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  grab_value(p);
  if (!mv_take_any_marker(p)) return 0;
  if (mv_count_spent(p->wk.timer0)) {
    mv_anim(p, 2, anim_s(p, 24));
    mv_advance(p);
  }
  return 0;
}

int32_t pl1c_sp34(PLW* p) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  grab_value(p);
  if (mv_marker(p) == 0) return 0;
  move_call::catch_out(p, 88);
  spark(p, -31, 78);
  mv_advance(p);
  return 0;
}

// ---- Move 4: the rising attack, and move 10: the guard cancel ----

int32_t pl1c_sp40(PLW* p) {
  static constexpr int32_t vx[3] = {0x40000, 0x44000, 0x48000}, vy[3] = {0x50000, 0x6C000, 0x70000};
  uint32_t s = strength(p);
  if (s <= 2) rising_set_up(p, vx[s], vy[s]);
  return mv_gauge_start(p, 33);
}

int32_t pl1c_sp41(PLW* p) { return rising_rise(p, move4); }
int32_t pl1c_sp42(PLW* p) { return rising_fall(p, move4); }

// The follow-up asked for in the air (heavy only, by the command list) starts move 5 on a human
// player's landing recovery; a CPU player's never does.
int32_t pl1c_sp43(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  mv_animate(p);
  if (p->cpu == 0 && follow_up::get(p) != 0) {
    entry_call::pl_special_set(p);
    p->attacking = 1;
    p->special_no = 5;
    p->strength = 2;
  }
  return 0;
}

int32_t pl1c_spa0(PLW* p) {
  rising_set_up(p, 0x40000, 0x50000);
  mv_anim(p, 2, 92);
  mv_advance(p);
  return 0;
}

int32_t pl1c_spa1(PLW* p) { return rising_rise(p, guard_cancel); }
int32_t pl1c_spa2(PLW* p) { return rising_fall(p, guard_cancel); }

int32_t pl1c_spa3(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 5: the high leap ----

int32_t pl1c_sp50(PLW* p) {
  mv_speeds(p, 0x20000, 0x80000, 0, -0x4000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 42);
  mv_advance(p);
  return 0;
}

int32_t pl1c_sp51(PLW* p) {
  take_off_on_value(p);
  if (mv_marker(p) != 0) {
    pl_rate_add(&p->wk);
    if (p->wk.speed_y <= 0) {
      mv_anim(p, 2, 43);
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp52(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    land(p);
    dust(p);
    mv_anim(p, 2, 44);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 6: taunt ----

int32_t pl1c_sp60(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 45);
  mv_advance(p);
  return 0;
}

// ---- Super 7: the projectile super, held 35 frames after the shot ----

int32_t pl1c_sp70(PLW* p) { return mv_super_set_up(p, anim_s(p, 46)); }
int32_t pl1c_sp71(PLW* p) { return mv_flash_start(p, mv_marker2(p), -13, 53); }

int32_t pl1c_sp72(PLW* p) {
  if (mv_marker2(p) == 0) {
    p->super_freeze = 0;
    move_call::shl_super_time_set(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp73(PLW* p) {
  if (mv_marker(p) != 0) {
    p->wk.timer0 = 35;
    shell(p, strength(p));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp74(PLW* p) {
  mv_animate(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  mv_anim(p, 2, 49);
  mv_advance(p);
  return 0;
}

// ---- Super 8: the rush and its rising finish; the x speed is a forward magnitude ----

int32_t pl1c_sp80(PLW* p) {
  p->wk.speed_x = 0x80000;
  p->wk.accel_x = -0x8000;
  return mv_super_set_up(p, anim_s(p, 50));
}

int32_t pl1c_sp81(PLW* p) { return mv_flash_start(p, mv_marker(p), 16, 61); }

int32_t pl1c_sp82(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    const int32_t* row = MV_STRENGTH_ROW(int32_t, pl1c_sp82_tbl, 2, strength(p));
    p->wk.accel_x = -0x8000;
    p->wk.accel_y = -0x6000;
    if (row != nullptr) {
      p->wk.speed_x = row[0];
      p->wk.speed_y = row[1];
    }
    mv_advance(p);
    return 0;
  }
  if (m > 0 && m != 2) return 0;
  mv_rush_run_up(p, m);  // marker 2 is a second push
  return 0;
}

int32_t pl1c_sp83(PLW* p) {
  if (p->wk.speed_x < 0) {
    mv_advance(p);
  } else {
    if (mv_marker(p) == 0) {
      if (p->airborne == 0) {
        p->airborne = 1;
        play_call::ef_jmp_set(p);
        if (strength(p) == 1) player_voice(p, 34);
        voice(p, 33);
        voice(p, 60);
      }
      pl_rate_add_y(p);
    }
    pl_rate_dir_x(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp84(PLW* p) {
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) {
    mv_anim(p, 2, anim_s(p, 53));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp85(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    land(p);
    dust(p);
    p->attacking = 0;
    mv_anim(p, 2, anim_s(p, 56));
    mv_advance(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Super 9: the dash that lifts the opponent into a juggle ----

int32_t pl1c_sp90(PLW* p) { return mv_super_set_up(p, anim_s(p, 59)); }

int32_t pl1c_sp91(PLW* p) {
  if (mv_take_any_marker(p)) {
    mv_flash_on(p, 16, 61);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp92(PLW* p) {
  if (mv_take_any_marker(p)) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
    p->wk.timer0 = 30;
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_forward_speed(p, 0x80000);
    mv_anim(p, 2, anim_s(p, 62));
    player_voice(p, 41);
    play_call::ef_smoke_dash_set(p, p->wk.facing);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp93(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_animate(p);
    return 0;
  }
  pl_rate_add_x(p);
  int8_t contact = static_cast<int8_t>(p->attack_result);
  uint32_t s = strength(p);
  if (contact < 0) {  // guarded: a jump back, this frame not animated
    p->airborne = 1;
    p->wk.speed_y = 0x68000;
    p->wk.accel_y = -0x5800;
    p->wk.speed_x = mv_backward_speed(p, 0x38000);
    mv_anim(p, 2, s + 65);
    play_call::ef_jmp_set(p);
    mv_goto(p, 6);
    return 0;
  }
  if (contact > 0) {  // the lift: the opponent rises with the player, without gravity
    mv_advance(p);
    hold_opponent(p);
    p->round_flag = 1;
    if (s <= 2) p->wk.timer0 = static_cast<int16_t>(2 * s + 3);
    p->wk.speed_y = 0x1800;
    p->wk.accel_y = 0;
    p->airborne = 1;
    mv_anim(p, 2, s + 68);
    play_call::ef_jmp_set(p);
    throw_call::catch_hosei0(p);
    move_call::catch_out(p, 81);
  } else if (mv_count_spent(p->wk.timer0)) {  // missed: it slows on past 0 until its end
    p->wk.accel_x = mv_backward_speed(p, 0xAAAA);
    mv_anim(p, 2, s + 71);
    mv_goto(p, 7);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp94(PLW* p) {
  pl_rate_add_y(p);
  if (mv_take_any_marker(p) && mv_count_spent(p->wk.timer0)) {
    if (strength(p) == 2) {
      p->wk.speed_x = mv_backward_speed(p, 0x18000);
      p->wk.speed_y = 0x6C000;
      p->wk.accel_y = -0x6C00;
      mv_anim(p, 2, 74);
      mv_goto(p, 8);
    } else {
      p->wk.speed_y = 0x7B6DB;
      p->wk.accel_y = -0x8D0F;
      p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.y) + 0x200000u);  // 32 pixels up
      p->wk.speed_x = mv_backward_speed(p, 0x3C000);
      mv_anim(p, 2, anim_s(p, 75));
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp95(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land(p);
    mv_goto(p, 7);
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    dust(p);
    mv_anim(p, 2, anim_s(p, 78));
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp96(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  land(p);
  mv_advance(p);
  dust(p);
  mv_speeds(p, 0, 0, 0, 0);
  mv_anim(p, 2, anim_s(p, 81));
  return 0;
}

int32_t pl1c_sp97(PLW* p) {
  pl_rate_add_x(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl1c_sp98(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add_y(p);
  if (mv_marker2(p) != 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp99(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add_y(p);
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 84);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1c_sp9a(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land(p);
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    voice(p, 64);
    dust(p);
    play_call::pl_to_normal(p);
  }
  mv_animate(p);
  mv_take_any_marker(p);
  return 0;
}

}  // extern "C"
