// Character 0x0f's moves: the intro, the win pose, standing and crouching normals (a forward
// punch that slides, a hopping kick, a heavy-punch follow-up), the diving kick and the throw; the
// CPU's attack by reach; and the steps of its specials: a rising attack, two projectiles, spin
// kicks on the ground and in the air, a hovering super, a taunt, a dashing grab super that hides
// both players while it hits, a guard-cancel attack, a leaping and a lunging super, a dash either
// way and two projectile supers.
// Several steps are those of character 0x0d, which has the same moves: they are called, not
// written twice.
#include "game/chars/pl0f.h"

#include <stdlib.h>

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl0d.h"
#include "game/chars/step_timers.h"
#include "game/player/throw_calls.h"

namespace pl0f_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl0f_set{"pshl0f_set"};
port_routine<void(PLW*, int32_t)> pls0f_set{::pls0f_set, ::pls0f_set};

}  // namespace pl0f_call

namespace {

constexpr int32_t gravity = -0x6000;
constexpr uint16_t heavy_punch = 0x400;
constexpr uint16_t lever_directions = 0xF;

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t by_strength(int32_t base, const PLW* p, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(base) + strength(p) * static_cast<uint32_t>(step));
}

// A shell: the live-shell count goes up only for a shell that was made.
void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl0f_call::pshl0f_set(p, kind);
  mv_count_new_shell(p, before);
}

// The x speed points toward positive x (by the facing when it is 0).
bool moving_positive(const PLW* p) { return p->wk.speed_x != 0 ? p->wk.speed_x > 0 : p->wk.facing != 0; }

// The air spins' landing on 2/20, into the last step (4).
constexpr mv_air_special air_spin = {17, 16, 20};

// The air spins after the step's animation and motion: true once landed (the landing done).
bool spin_landed(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  mv_air_special_landing(p, air_spin);
  return true;
}

// A landing on animation 2/`anim` after the y step (no sound, no dust), the attack over: true
// on landing.
bool plain_landing(PLW* p, uint32_t anim) {
  pl_rate_add_y(p);
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->attacking = 0;
  mv_anim(p, 2, anim);
  return true;
}

// The projectile supers' last step: a shell of `kind` on each marked frame whose flags are 0,
// standing at the end.
void super_shells(PLW* p, int32_t kind) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return;
  }
  if (p->wk.frame_flags == 0 && mv_take_any_marker(p)) shell(p, kind);
}

// The projectile supers' freeze ends on the first frame without a frame value.
bool value_flash_end(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return false;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::shl_super_time_set(p);
  return true;
}

// The lunging super's leap speeds by strength.
const int32_t* leap_row(const PLW* p) { return MV_STRENGTH_ROW(int32_t, pl0f_sp0b2_tbl, 2, strength(p)); }

// The CPU's attack records: stance, kick flag, strength and the input word's high byte.
constexpr int32_t attack_record_count = 24;
constexpr int32_t reach_bands = 8;  // height bands of 16 pixels, 0-127

}  // namespace

extern "C" {

// ---- The CPU's attack by reach ----

// The attack of the reach table's entry for the distance and the height difference; 0 when the
// opponent is out of reach or the entry names none. An entry past the 24 records is game data
// that names no attack: nothing is written, and the entry is the hole "auto_atck_tbl__1418[e]".
int32_t pl0f_auto_atck(PLW* p) {
  int32_t d = p->distance;
  if (d + 16 > 256) return 0;
  int32_t h = abs(static_cast<int32_t>(p->wk.y_int) - static_cast<int32_t>(pl_opponent(p)->wk.y_int));
  if (h >= 16 * reach_bands) return 0;
  int32_t index = 4 * (h / 16) + (d + 16) / 32;
  if (d + 16 < 0 || index >= static_cast<int32_t>(port_data_size_pl0f_reach_tbl__1419)) return 0;
  int32_t e = pl0f_reach_tbl__1419[index];
  if (e < 0) return 0;
  if (e >= attack_record_count || 4u * static_cast<uint32_t>(e) + 4 > port_data_size_auto_atck_tbl__1418) {
    port_asm_hole(port_hole_name_at("auto_atck_tbl__1418", e));
    return 0;
  }
  const uint8_t* r = &auto_atck_tbl__1418[4 * e];
  p->attack_stance = r[0];
  p->attack_kind = r[1];
  p->strength = r[2];
  p->input_copy = static_cast<int16_t>(r[3] << 8);
  return 1;
}

// ---- Intro ----

int32_t pl0f_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl0f_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_speech_countdown(p, p->wk.timer0, static_cast<int32_t>(Rnd() % 3));
  mv_animate(p);
  return 0;
}

// A marked frame holds until the voice line has played.
int32_t pl0f_appear2(PLW* p) {
  if (mv_speech_countdown_over(p->wk.timer0)) mv_advance(p);
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

int32_t pl0f_appear3(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Win pose ----

int32_t pl0f_win0(PLW* p) { return mv_win_face(p); }

int32_t pl0f_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl0f_win2(PLW* p) {
  mv_advance(p);
  if ((Rnd() & 1) == 0) move_call::VorqSnd_pl_vo_Req(p, 19);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038DFA0);
  return 0;
}

int32_t pl0f_win3(PLW* p) { return mv_win_score(p); }

// ---- Normals ----

// The medium punch with forward in the input word slides at 2.0 (step 2); its near version may
// be followed up (step 3).
int32_t pl0f_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {48, 2, 3}, {58, 4, 5}};
  mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    move_call::pl_atck_nml(q, 30);
    mv_goto(q, 2);
    q->wk.accel_x = 0;
    q->wk.speed_x = 0x20000;
    move_call::rate_x_dir(q);
    return true;
  });
  if (mv_step(p) == 1 && strength(p) == 1 && p->distance < 48) mv_goto(p, 3);
  return 0;
}

// The slide moves on every call of a frame with a frame value, standing at the end.
int32_t pl0f_nml_p02(PLW* p) { return pl00_nml_p03(p); }

// A human's near medium punch that made contact chains into 3/35 on heavy punch with no lever.
int32_t pl0f_nml_p03(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->cpu != 0 || p->attack_result == 0) return 0;
  uint16_t pressed = p->stored_presses;
  if (pressed != 0) {
    p->stored_presses = 0;
  } else {
    pressed = p->lever_face[lever_pressed];
  }
  if ((pressed & heavy_punch) == 0 || (pl_lever(p) & lever_directions) != 0) return 0;
  p->attack_result = 0;
  mv_goto(p, 1);
  mv_anim(p, 3, 35);
  return 0;
}

// The medium kick with forward in the input word is a hop (step 2).
int32_t pl0f_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {50, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    move_call::pl_atck_nml(q, 31);
    mv_goto(q, 2);
    mv_speeds(q, 0x36000, 0x40000, 0, gravity);
    play_call::ef_jmp_set(q);
    move_call::rate_x_dir(q);
    return true;
  });
}

// The hop leaves the floor on the first frame whose marker is not 1 and lands on 3/32.
int32_t pl0f_nml_k02(PLW* p) {
  if (mv_marker(p) == 1) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->airborne = 0;
  mv_anim(p, 3, 32);
  return 0;
}

int32_t pl0f_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl0f_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The diving kick: constant speeds, still on marked frames, until it lands ----

int32_t pl0f_jatck00(PLW* p) {
  mv_speeds(p, 0x40000, -0x4C000, 0, 0);
  mv_advance(p);
  move_call::rate_x_dir(p);
  return pl0d_jatck01(p);
}

int32_t pl0f_jatck01(PLW* p) { return pl0d_jatck01(p); }

// ---- The throw: turned about while it throws ----

int32_t pl0f_nage0(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, p->throw_kind != 0 ? 47 : 46);
  return 0;
}

int32_t pl0f_nage1(PLW* p) { return pl0d_nage1(p); }

int32_t pl0f_nage2(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Move 0: the rising attack ----

int32_t pl0f_sp000(PLW* p) {
  mv_advance(p);
  if (strength(p) <= 2) {
    p->wk.speed_y = by_strength(0x50000, p, 0x20000);
    p->wk.speed_x = by_strength(0x40000, p, 0x20000);
  }
  p->wk.accel_x = -0x8000;
  p->wk.accel_y = gravity;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, strength(p));
  return 0;
}

int32_t pl0f_sp001(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl0f_sp002(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

// The landing on 2/(3 + strength), without a landing sound.
int32_t pl0f_sp003(PLW* p) { return pl0d_sp003(p); }

// ---- Moves 1 and 9: the projectiles ----

int32_t pl0f_sp010(PLW* p) { return mv_gauge_start(p, p->special_no == 9 ? 9 : 6); }

int32_t pl0f_sp011(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shell(p, p->special_no == 9 ? 1 : 0);
  return 0;
}

// ---- Move 2: the ground spin, at its height for +28 + 1 marked frames ----

int32_t pl0f_sp020(PLW* p) {
  static constexpr int16_t spins[3] = {0, 3, 4};
  p->attack_attribute = 1;
  p->airborne = 1;
  p->wk.accel_y = gravity;
  p->wk.speed_y = 0x40000;
  p->wk.accel_x = 0;
  mv_advance(p);
  if (strength(p) <= 2) {
    p->wk.speed_x = by_strength(0x28000, p, 0xA000);
    p->wk.timer0 = spins[strength(p)];
  }
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 12);
  return 0;
}

int32_t pl0f_sp021(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y <= 0) {
    mv_advance(p);
    mv_anim(p, 2, 13 + strength(p));
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0f_sp022(PLW* p) {
  if (mv_take_any_marker(p) && mv_count_over(p->wk.timer0)) {
    mv_advance(p);
    mv_anim(p, 2, 16);
    return 0;
  }
  pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

int32_t pl0f_sp023(PLW* p) { return mv_hop_landing(p); }

// ---- Move 3: the air spin (each step animates first, then moves) ----

int32_t pl0f_sp03_e(PLW* p) {
  mv_air_special_landing(p, air_spin);
  return 0;
}

int32_t pl0f_sp030(PLW* p) {
  p->attack_attribute = 1;
  mv_advance(p);
  if (p->wk.speed_y >= 0) {
    uint32_t boost = 0;
    if (p->wk.y_int - p->floor_y > 40) {
      p->wk.accel_y = -0x2000;
      if (strength(p) <= 2) boost = static_cast<uint32_t>(by_strength(0x10000, p, 0x8000));
    }
    uint32_t vx = static_cast<uint32_t>(p->wk.speed_x);
    p->wk.speed_x = static_cast<int32_t>(moving_positive(p) ? vx + boost : vx - boost);
  }
  p->wk.accel_x = 0;
  move_call::super_add(p, 4);
  p->wk.timer0 = 2;
  mv_anim(p, 2, 17 + strength(p));
  return 0;
}

int32_t pl0f_sp031(PLW* p) {
  if (spin_landed(p)) return 0;
  if (mv_take_any_marker(p) && mv_timer_expired(p->wk.timer0)) {
    mv_advance(p);
    mv_anim(p, 2, 16);
  }
  return 0;
}

int32_t pl0f_sp032(PLW* p) {
  if (spin_landed(p)) return 0;
  if (pl_anim_ended(p)) {
    p->wk.accel_y = -0x5000;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl0f_sp033(PLW* p) {
  spin_landed(p);
  return 0;
}

// ---- Move 4: the projectile super of the punch command ----

int32_t pl0f_sp040(PLW* p) { return mv_super_set_up(p, 29); }

int32_t pl0f_sp041(PLW* p) { return mv_flash_start(p, mv_marker2(p), 10, 71); }

int32_t pl0f_sp042(PLW* p) {
  value_flash_end(p);
  return 0;
}

int32_t pl0f_sp043(PLW* p) {
  super_shells(p, by_strength(2, p, 1));
  return 0;
}

// ---- Move 5: the hovering super, 2 x strength + 1 marked frames at the top ----

int32_t pl0f_sp050(PLW* p) {
  mv_speeds(p, 0, 0x40000, 0, gravity);
  return mv_super_set_up(p, 21);
}

int32_t pl0f_sp051(PLW* p) { return mv_flash_start(p, mv_marker(p), 38, 29); }

int32_t pl0f_sp052(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl0f_sp053(PLW* p) {
  if (mv_marker(p) == 0) {
    if (p->airborne == 0) play_call::ef_jmp_set(p);
    p->airborne = 1;
    pl_rate_add_y(p);
    if (p->wk.speed_y < 0) {
      mv_advance(p);
      p->step_timer = static_cast<int16_t>(2 * strength(p) + 1);
      mv_anim(p, 2, 22 + strength(p));
    }
  }
  mv_animate(p);
  return 0;
}

// The top and the fall are 0x00's hover super's: 2 x strength + 1 marked frames rising 1/8 pixel
// a frame, then the fall to 2/28 (its landing clears +343).
int32_t pl0f_sp054(PLW* p) { return pl00_sp54(p); }

int32_t pl0f_sp055(PLW* p) { return pl00_sp55(p); }

// ---- Move 6: the taunt shakes the screen on its marked frames ----

int32_t pl0f_sp060(PLW* p) { return mv_shaking_taunt_start(p, 30); }

int32_t pl0f_sp061(PLW* p) { return mv_shaking_taunt(p, 0); }

// ---- Move 7: the grab super (the held opponent follows after every step) ----

int32_t pl0f_sp073_ok(PLW* p) { return mv_grab_caught(p, 16, 44); }

int32_t pl0f_sp073_ng(PLW* p) { return pl0d_sp0b3_ng(p); }

int32_t pl0f_sp070(PLW* p) { return mv_grab_super_start(p, 43); }

// The flash starts the dash at 4.5; its end sets the 4-frame pause and the 48-frame reach.
int32_t pl0f_sp071(PLW* p) { return pl0d_sp0b1(p); }

int32_t pl0f_sp072(PLW* p) { return pl0d_sp0b2(p); }

// The dash: a 4-frame pause, then forward testing the grab until the 48th frame or the edge.
int32_t pl0f_sp073(PLW* p) { return mv_grab_rush(p, pl0f_sp073_ok); }

// The hold: 16 frames, then both players hidden.
int32_t pl0f_sp074(PLW* p) { return pl0d_sp0b4(p); }

// The hits: one on every fourth of 59 frames, then the finishing throw. Step 6 stands before the
// throw, so that a knock-out by it is the grab super's special finish.
int32_t pl0f_sp075(PLW* p) {
  if (!mv_grab_hits(p, 86)) return 0;
  if (pl_opponent(p)->vitality >= 0) {
    move_call::VorqSnd_pl_vo_Req(p, 17);
    return 0;
  }
  // Knocked out: straight into the win routine's waiting step.
  pl_routine_set(p, 4, 2, 3);
  mv_anim(p, 2, 45);
  mv_animate(p);
  pl0f_call::pls0f_set(p, 0);
  return 0;
}

int32_t pl0f_sp077(PLW* p) { return pl0d_sp0b7(p); }

// ---- Move 8: the guard-cancel attack ----

int32_t pl0f_sp080(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 48);
  return 0;
}

// ---- Move 10: the leaping super, invulnerable as it leaps ----

int32_t pl0f_sp0a0(PLW* p) { return pl00_spa0(p); }

int32_t pl0f_sp0a1(PLW* p) { return mv_flash_after_step(p, 27, 56); }

// The leap is written against the facing (x speed -8.0 slowing by 0.5), so after a contact a
// player facing right stops at once while one facing left drifts until the speed runs out.
int32_t pl0f_sp0a2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  p->attack_result = 0;
  mv_speeds(p, -0x80000, 0xA0000, 0x8000, gravity);
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::super_time_set(p);
  p->round_flag = 10;  // +320: immune to shells and throws
  return 0;
}

// A marked frame without contact drops into the miss (step 6); a frame value goes on the attack.
int32_t pl0f_sp0a3(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    if (p->attack_result == 0) {
      p->airborne = 1;
      mv_goto(p, 6);
      mv_anim(p, 2, 34);
    }
    return 0;
  }
  if (mv_marker2(p) != 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

int32_t pl0f_sp0a4(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_x <= 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    mv_anim(p, 2, 33);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0f_sp0a6(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl0f_sp0a7(PLW* p) {
  plain_landing(p, 35);
  mv_animate(p);
  return 0;
}

// ---- Move 11: the lunging super ----

int32_t pl0f_sp0b0(PLW* p) { return mv_lunge_start(p, 36); }

int32_t pl0f_sp0b1(PLW* p) { return mv_flash_start(p, mv_marker(p), -15, 54); }

int32_t pl0f_sp0b2(PLW* p) { return mv_dash_leap(p, leap_row); }

// The leap's rise and top are 0x0d's: airborne on the first unmarked frame while the x speed
// lasts; rising until the y speed turns.
int32_t pl0f_sp0b3(PLW* p) { return pl0d_sp073(p); }

int32_t pl0f_sp0b4(PLW* p) { return pl0d_sp074(p); }

int32_t pl0f_sp0b5(PLW* p) {
  if (!plain_landing(p, 39 + strength(p)) && mv_marker(p) == 0) mv_animate(p);
  return 0;
}

// ---- Moves 12 and 16-18: the dash in the direction +34 the command list or script set ----

int32_t pl0f_sp0c0(PLW* p) { return mv_rush_start(p, 42); }  // +581: no custom combo meanwhile

// The wind-up moves by its frames' signed marker, whatever the facing, and runs the dash in the
// frame it ends.
int32_t pl0f_sp0c1(PLW* p) { return pl0d_sp081(p); }

// The dash itself is 0x0d's: along +34, facing the opponent, stopped at once at the screen edge
// ahead (the push request +412) or once slowed to 2.25 (kick) or 3.0 (punch).
int32_t pl0f_sp0c2(PLW* p) { return pl0d_sp082(p); }

int32_t pl0f_sp0c3(PLW* p) { return pl0d_sp083(p); }

// ---- Move 13 ----

int32_t pl0f_sp0d0(PLW* p) { return pl00_sp80(p); }

// ---- Move 14: the projectile super of the kick command ----

int32_t pl0f_sp0e0(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 49);
}

int32_t pl0f_sp0e1(PLW* p) { return mv_flash_start(p, mv_marker2(p), 10, 71); }

int32_t pl0f_sp0e2(PLW* p) {
  if (value_flash_end(p)) p->chained = 1;
  return 0;
}

int32_t pl0f_sp0e3(PLW* p) {
  super_shells(p, 5);
  return 0;
}

// ---- Move 15: the second air spin, level at 5.0 for +28 marked frames ----

int32_t pl0f_sp0f_e(PLW* p) { return pl0f_sp03_e(p); }

int32_t pl0f_sp0f0(PLW* p) {
  static constexpr int16_t spins[3] = {0, 2, 3};
  p->attack_attribute = 1;
  mv_advance(p);
  if (strength(p) <= 2) p->wk.timer0 = spins[strength(p)];
  p->wk.speed_x = moving_positive(p) ? 0x50000 : -0x50000;
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  p->wk.accel_y = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, 17 + strength(p));
  return 0;
}

int32_t pl0f_sp0f1(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_take_any_marker(p) && mv_count_spent(p->wk.timer0)) mv_advance(p);
  return 0;
}

int32_t pl0f_sp0f2(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (pl_anim_ended(p)) {
    p->wk.accel_y = gravity;
    mv_advance(p);
  }
  return 0;
}

int32_t pl0f_sp0f3(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) pl0f_sp0f_e(p);
  return 0;
}

int32_t pl0f_sp0f4(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}

}  // extern "C"
