// Character 0x13's moves: the normals, the ground throw, the plain intro and the one against
// 0x00 (a wait, a leap and a landing on the start position), the win poses, and the steps of
// its specials: a super projectile, a projectile on the ground or in the air, a strike that
// grabs on contact, a rising jump attack, a flying kick, a jumping attack, the taunt, a flying
// grab super with a multi-jump finish, a third-level super, a dashing strike that a high jump
// cancels, an empty move and a jump attack with fixed speeds.
#include "game/chars/pl13.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/throw_calls.h"

namespace pl13_call {

port_named<int32_t(PLW*, int32_t)> pshl13_00_set{"pshl13_00_set"};

}  // namespace pl13_call

namespace {

constexpr uint8_t opponent_0x1c = 0x1C;
constexpr uint8_t parried = 0xFE;

uint32_t s_of(const PLW* p) { return mv_strength(p); }
int32_t si(const PLW* p) { return static_cast<int32_t>(mv_strength(p)); }

void shell(PLW* p, int32_t kind) { pl13_call::pshl13_00_set(p, kind); }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

// A countdown of +28 or +508: stores the value minus 1 and gives the value read.
int16_t count_down(int16_t& t) {
  int16_t read = t;
  t = static_cast<int16_t>(read - 1);
  return read;
}

// The landings of the jumps: on the floor with the landing sound and dust, into `anim`.
void land(PLW* p, int32_t group, uint32_t anim) {
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, group, anim);
}

// The take-off at the end of the crouch before a jump: airborne, the jump dust, the rise pose
// and the effort voice 58.
int32_t jump_at_end(PLW* p, uint32_t anim) {
  if (pl_anim_ended(p)) {
    p->airborne = 1;
    play_call::ef_jmp_set(p);
    mv_anim(p, 2, anim);
    common_voice(p, 58);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The rise with speeds relative to the facing, into the fall pose at the top.
int32_t rise_facing(PLW* p, uint32_t fall_anim) {
  pl_rate_dir(p);
  if (p->wk.speed_y <= 0) {
    p->wk.accel_x = 0;
    mv_anim(p, 2, fall_anim);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t fall_facing(PLW* p, uint32_t land_anim) {
  pl_rate_dir(p);
  if (mv_landed(p)) {
    land(p, 2, land_anim);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The fall of a jump with world speeds: into the fall pose once the rise is over.
int32_t rise_world(PLW* p, uint32_t fall_anim) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y <= 0) {
    p->wk.accel_x = 0;
    mv_anim(p, 2, fall_anim);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The rising attack's speeds by strength (the x values forward, moved with pl_rate_dir).
void rising_speeds(PLW* p) {
  if (s_of(p) <= 2) {
    p->wk.speed_y = 0x50000 + si(p) * 0x18000;
    p->wk.speed_x = 0x18000 + si(p) * 0x8000;
  }
  p->wk.accel_x = -0x1000;
  p->wk.accel_y = -0x6000;
}

// The grabs put the opponent out of its own move: no reactions, on the ground, standing.
void grab_clear(PLW* o) {
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
}

bool no_forward(PLW*, uint32_t) { return false; }
bool medium_forward(PLW* p, uint32_t s) {
  if (s != 1) return false;
  move_call::pl_atck_nml(p, 30);
  return true;
}

}  // namespace

extern "C" {

// ---- Normals ----

int32_t pl13_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, medium_forward);
}

int32_t pl13_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {56, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl13_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl13_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throw ----

int32_t pl13_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind != 0) {
    p->wk.facing = static_cast<uint8_t>(1 - p->wk.facing);
    p->opponent_side = static_cast<uint8_t>(1 - p->opponent_side);
    mv_anim(p, 2, 91);
  } else {
    mv_anim(p, 2, 90);
  }
  return 0;
}

int32_t pl13_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  if (p->throw_kind != 0) {
    move_call::catch_out(p, 40);
  } else {
    move_call::ef_phit_set(p, -64, 64);
    move_call::catch_out(p, 39);
  }
  return 0;
}

// The kick throw turns the thrower back; its opponent side stays as the throw left it.
int32_t pl13_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->throw_kind != 0) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Intros ----

int32_t pl13_appear0(PLW* p) {
  if (pl_opponent(p)->wk.char_id != opponent_0x1c) return mv_intro_open(p);
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t pl13_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

int32_t vs00_appear0_002048B0(PLW* p) {
  p->step_timer = 10;
  p->wk.x_int = static_cast<int16_t>(pl_side(p) != 0 ? 18 : -18);
  mv_anim(p, 0, 0);
  mv_advance(p);
  return 0;
}

// Frames with SYSTEM_WORK +322 set do not count.
int32_t vs00_appear1_002048F0(PLW* p) {
  if (mv_intro_held()) return 0;
  if (count_down(p->step_timer) < 0) {
    mv_advance(p);
    mv_anim(p, 0, 16);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t vs00_appear2_00204950(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 1;
  mv_speeds(p, -0x20000, 0x74000, 0x500, -0x5000);
  move_call::rate_x_dir(p);
  mv_anim(p, 0, 20);
  play_call::pl_jump_sd(p);
  mv_advance(p);
  return 0;
}

// The leap lands on the side's start position.
int32_t vs00_appear3_002049E0(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  const int32_t* start = &pl_init_pos_tbl[3 * pl_side(p)];
  p->wk.x = start[0];
  p->wk.y = start[1];
  p->wk.z = start[2];
  mv_anim(p, 0, 17);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_advance(p);
  return 0;
}

int32_t vs00_appear4_00204AA0(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Win poses ----

int32_t pl13_win0(PLW* p) { return mv_win_face(p); }
int32_t pl13_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl13_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038E730);
  return 0;
}

int32_t pl13_win3(PLW* p) { return mv_win_score(p); }

// ---- Move 0: the super projectile ----

int32_t pl13_sp00(PLW* p) {
  uint32_t zero = 0;
  memcpy(p->char_work, &zero, sizeof zero);  // +960..+963 in one write
  move_call::combo_calc(p);
  mv_anim(p, 2, 0);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_flash_on(p, 0, 68);
  p->wk.timer0 = 50;
  mv_advance(p);
  return 0;
}

int32_t pl13_sp02(PLW* p) {
  if (count_down(p->wk.timer0) > 1) {
    mv_animate(p);
    return 0;
  }
  p->super_freeze = 0;
  move_call::shl_super_time_set(p);
  mv_anim(p, 2, s_of(p) + 1);
  voice(p, 30);
  voice(p, 41);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp03(PLW* p) {
  if (mv_take_any_marker(p)) shell(p, 2);
  return pl_suki_move(p);
}

// ---- Move 1: the projectile, on the ground or in the air ----

int32_t pl13_sp10(PLW* p) {
  if (p->airborne != 0) {
    mv_goto(p, 4);
    move_call::super_add(p, 4);
    mv_anim(p, 2, s_of(p) + 7);
    return 0;
  }
  return mv_gauge_start(p, 4);
}

int32_t pl13_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  shell(p, 0);
  mv_advance(p);
  return 0;
}

// The air start without the airborne test (kept, though no step enters it).
int32_t pl13_sp13(PLW* p) { return mv_gauge_start(p, 7); }

int32_t pl13_sp14(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.timer0 = 8;
  shell(p, 1);
  p->wk.accel_x = 0;
  mv_advance(p);
  return 0;
}

// The hang after the air shell, then the fall.
int32_t pl13_sp15(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  } else {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      land(p, 2, 10);
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

// ---- Move 2: the strike that grabs on contact ----

int32_t pl13_sp20(PLW* p) {
  p->attack_result = 0;
  return mv_gauge_start(p, 11);
}

// A grab blocks the custom-combo cancels until the hold ends.
int32_t pl13_sp21(PLW* p) {
  if (p->attack_result == 1) {
    mv_goto(p, 3);
    throw_call::ok_catch(p);
    grab_clear(pl_opponent(p));
    p->cc_jump_check = 1;
    mv_anim(p, 2, s_of(p) + 17);
  } else if (pl_anim_ended(p)) {
    mv_goto(p, 2);
    mv_anim(p, 2, s_of(p) + 14);
  } else {
    char_move(p);
  }
  return 0;
}

int32_t pl13_sp23(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  move_call::catch_out(p, 21);
  mv_advance(p);
  return 0;
}

// The hold: each marker but 2 lifts the opponent 3 pixels; marker 2 ends it.
int32_t pl13_sp24(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 2) {
    p->cc_jump_check = 0;
    mv_advance(p);
  } else if (m != 0) {
    PLW* o = pl_opponent(p);
    o->wk.y_int = static_cast<int16_t>(o->wk.y_int + 3);
    p->wk.frame_b3 = 0;
  }
  return 0;
}

// ---- Move 3: the rising jump attack ----

int32_t pl13_sp30(PLW* p) {
  rising_speeds(p);
  return mv_gauge_start(p, 20);
}

int32_t pl13_sp31(PLW* p) { return jump_at_end(p, s_of(p) + 23); }
int32_t pl13_sp32(PLW* p) { return rise_facing(p, s_of(p) + 26); }
int32_t pl13_sp33(PLW* p) { return fall_facing(p, 29); }

// ---- Move 4: the flying kick ----

int32_t pl13_sp40(PLW* p) {
  p->attack_result = 0;
  if (s_of(p) <= 2) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x48000 + si(p) * 0x1C000;
    p->wk.accel_y = -0x1F00 - si(p) * 0x80;
    p->wk.speed_y = 0x1D000 + si(p) * 0x1800;
  }
  move_call::rate_x_dir(p);
  return mv_gauge_start(p, 30);
}

int32_t pl13_sp41(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  mv_anim(p, 2, s_of(p) + 33);
  common_voice(p, 84);
  mv_advance(p);
  return 0;
}

// A contact slows the kick to half (rounded toward zero) into its rebound.
int32_t pl13_sp42(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->attack_result != 0) {
    mv_goto(p, 4);
    p->wk.speed_x /= 2;
    if (p->attack_result == 1) mv_anim(p, 2, s_of(p) + 36);
    return 0;
  }
  if (mv_landed(p)) {
    mv_goto(p, 3);
    land(p, 2, s_of(p) + 42);
  }
  mv_animate(p);
  return 0;
}

int32_t pl13_sp43(PLW* p) {
  pl_rate_add_x(p);
  return pl_suki_move(p);
}

// The rebound: marked frames only slide; the others fall until the floor.
int32_t pl13_sp44(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    pl_rate_add_x(p);
    return 0;
  }
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_goto(p, 5);
    pl_rate_clr(p);
    land(p, 2, 45);
  }
  return 0;
}

int32_t pl13_sp45(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 0;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 5: the jumping attack ----

int32_t pl13_sp50(PLW* p) {
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  if (s_of(p) <= 2) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x30000 + si(p) * 0xE000;
    p->wk.accel_y = -0x8000 + si(p) * 0x800;
    p->wk.speed_y = 0x68000 + si(p) * 0x4000;
  }
  return mv_gauge_start(p, 46);
}

// Marker 1 stops the motion, marker 2 holds the animation; the top moves on.
int32_t pl13_sp51(PLW* p) {
  int8_t m = mv_marker(p);
  if (m != 1) pl_rate_dir(p);
  if (p->wk.speed_y <= 0) {
    mv_advance(p);
  } else if (m != 2) {
    mv_animate(p);
  }
  return 0;
}

int32_t pl13_sp52(PLW* p) {
  pl_rate_dir(p);
  if (mv_landed(p)) {
    land(p, 2, s_of(p) + 49);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl13_sp53(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 6: the taunt ----

int32_t pl13_sp60(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 52);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp61(PLW* p) {
  if (mv_take_any_marker(p)) voice(p, (Rnd() & 1) == 0 ? 17 : 16);
  return pl_suki_move(p);
}

// ---- Move 7: the flying grab super ----

int32_t pl13_sp70(PLW* p) {
  move_call::combo_calc(p);
  mv_anim(p, 2, 53);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp71(PLW* p) { return mv_flash_after_step(p, -8, 76); }

int32_t pl13_sp72(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The flight: speeds and time by strength from the game data.
int32_t pl13_sp73(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->airborne = 1;
  mv_anim(p, 2, s_of(p) + 54);
  if (s_of(p) <= 2) p->wk.speed_x = 0x80000 + si(p) * 0x1C000;
  p->wk.accel_x = -0x3000;
  if (const int32_t* row = MV_STRENGTH_ROW(int32_t, pl13_sp73_sp, 2, s_of(p))) {
    p->wk.speed_y = row[0];
    p->wk.accel_y = row[1];
  }
  move_call::rate_x_dir(p);
  if (const int16_t* time = MV_STRENGTH_ROW(int16_t, pl13_sp73_tbl, 1, s_of(p))) p->wk.timer0 = *time;
  play_call::ef_jmp_set(p);
  common_voice(p, 84);
  mv_advance(p);
  return 0;
}

// A contact (or a parried flight) comes down into the throw; the flight ends when its time is
// up or at the screen edge ahead.
int32_t pl13_sp74(PLW* p) {
  uint8_t r = p->attack_result;
  if (r == 1 || r == parried) {
    p->airborne = 0;
    mv_goto(p, 5);
    mv_anim(p, 2, 57);
    PLW* o = pl_opponent(p);
    grab_clear(o);
    play_call::land_pos_set(p);
    if (r == parried) {
      play_call::land_pos_set(o);
    } else {
      throw_call::ok_catch(p);
    }
    return 0;
  }
  if (count_down(p->wk.timer0) >= 2 && !mv_edge_ahead(p)) {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      p->airborne = 0;
      play_call::land_pos_set(p);
      mv_anim(p, 2, 58);
    }
    mv_animate(p);
    return 0;
  }
  mv_goto(p, 13);
  mv_anim(p, 2, 92);
  p->airborne = 0;
  play_call::land_pos_set(p);
  common_voice(p, 54);
  return 0;
}

// A parried flight holds no one and releases no hit.
int32_t pl13_sp75(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  if (p->attack_result != parried) move_call::catch_out(p, 50);
  return 0;
}

int32_t pl13_sp76(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_speeds(p, 0x18000, 0x50000, 0, -0x6000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, s_of(p) + 59);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp77(PLW* p) {
  if (pl_anim_ended(p)) {
    p->airborne = 1;
    play_call::ef_jmp_set(p);
    common_voice(p, 60);
    mv_anim(p, 2, s_of(p) + 62);
    if (s_of(p) == 0) {
      voice(p, 33);
      voice(p, 42);
    }
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl13_sp78(PLW* p) { return rise_world(p, 26); }

// The first jump lands into a second one, but for the light version.
int32_t pl13_sp79(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    if (s_of(p) != 0) {
      mv_goto(p, 10);
      mv_anim(p, 0, 17);
    } else {
      mv_goto(p, 13);
      mv_anim(p, 2, 65);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl13_sp7a(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  bool medium = s_of(p) == 1;
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  common_voice(p, 60);
  common_voice(p, 17);
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x28000;
  move_call::rate_x_dir(p);
  p->wk.speed_y = medium ? 0x80000 : 0xA0000;
  mv_anim(p, 2, medium ? 68 : 69);
  voice(p, 42);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp7b(PLW* p) { return rise_world(p, s_of(p) == 1 ? 26 : 70); }

int32_t pl13_sp7c(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    mv_anim(p, 2, s_of(p) + 65);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Move 8: the third-level super ----

int32_t pl13_sp80(PLW* p) {
  p->strength = 2;
  move_call::combo_calc(p);
  mv_anim(p, 2, 73);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp81(PLW* p) { return mv_flash_after_step(p, 16, 64); }

int32_t pl13_sp82(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// Without a hit the attack ends with a 16-pixel shift.
int32_t pl13_sp83(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    if (p->attack_result == 1) {
      mv_anim(p, 2, 74);
    } else {
      mv_move_forward(p, 16);
      play_call::pl_to_normal(p);
    }
    return 0;
  }
  mv_animate(p);
  if (p->attack_result == 1 && mv_take_any_marker(p)) pl_down4_sd(p, 0);
  return 0;
}

int32_t pl13_sp84(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 9: the dashing strike ----

int32_t pl13_sp90(PLW* p) { return mv_gauge_start(p, 75); }

// Each marked frame dashes 2.5 pixels on; the end chooses the follow-through by the contact.
int32_t pl13_sp91(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) p->wk.x += p->wk.facing != 0 ? 0x28000 : -0x28000;
  if (pl_anim_ended(p)) {
    mv_goto(p, 6);
    mv_anim(p, 2, s_of(p) + (p->attack_result == 1 ? 81 : 78));
  }
  return 0;
}

// Steps 2-5, a rising attack like move 3's, kept though the move's steps go from 1 to 6.
int32_t pl13_sp92(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  rising_speeds(p);
  mv_anim(p, 2, s_of(p) + 84);
  mv_advance(p);
  return 0;
}

int32_t pl13_sp93(PLW* p) { return jump_at_end(p, s_of(p) + 87); }
int32_t pl13_sp94(PLW* p) { return rise_facing(p, s_of(p) + 26); }
int32_t pl13_sp95(PLW* p) { return fall_facing(p, 29); }

// The follow-through: the frame value 1 opens the cancel window (the high-jump command record
// cleared); on marker 1 a contact and the high-jump request cancel into a jump.
int32_t pl13_sp96(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker2(p) == 1) {
    p->jump_kind = 0;
    p->attack_result = 0;
    p->wk.frame_b2 = 0;
    pl_com_clr(&p->common_cmd[2]);  // +616
  }
  if (mv_marker(p) == 1 && p->attack_result != 0 && p->jump_kind == 1) {
    pl_opponent(p)->air_reactions = 0;
    p->airborne = 1;
    play_call::pl_jump_set(p);
  }
  return 0;
}

// ---- Move 10: the empty move ----

int32_t pl13_spa0(PLW* p) { return play_call::pl_to_normal(p); }
int32_t pl13_spa1(PLW* p) { return play_call::pl_to_normal(p); }
int32_t pl13_spa2(PLW* p) { return play_call::pl_to_normal(p); }

// ---- Move 11: the jump attack with fixed speeds ----

int32_t pl13_spb0(PLW* p) {
  mv_speeds(p, 0x20000, 0x68000, -0x1000, -0x6000);
  mv_anim(p, 2, 93);
  mv_advance(p);
  return 0;
}

int32_t pl13_spb1(PLW* p) { return jump_at_end(p, 94); }
int32_t pl13_spb2(PLW* p) { return rise_facing(p, 95); }
int32_t pl13_spb3(PLW* p) { return fall_facing(p, 96); }

}  // extern "C"
