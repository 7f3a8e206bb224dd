// Character 0x0d's moves: the win poses, the intro, standing and crouching normals (the forward
// medium punch slides on), an air dive kick and the throw; and the special-move dispatchers with
// their steps: a rising attack, shots on the ground and in the air, a rising spin and its air
// form, three supers that shoot or dash, a guard-cancel attack, a rush that stops at the screen
// edge, a strong shot, a grab super that hides both players while it hits, a taunt, a roll, a
// somersault whose button on the way down picks one of four follow-ups, and a short attack.
#include "game/chars/pl0d.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl0d_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl0d_set{"pshl0d_set"};
port_routine<void(PLW*, int32_t)> pls0d_set{::pls0d_set, ::pls0d_set};
port_routine<void()> pelun_mp_on{::pelun_mp_on, ::pelun_mp_on};
port_routine<void(PLW*, int32_t)> catch_out2{::catch_out2, ::catch_out2};
port_routine<void(PLW*)> pelun_mp_off{::pelun_mp_off, ::pelun_mp_off};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};

}  // namespace pl0d_call

namespace {

using rushed = mv_char_field<960, uint8_t>;  // set by the rush; its readers are elsewhere

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t kick_buttons = 0x70;
constexpr uint16_t lever_horizontal = 0xC;
constexpr int32_t flight_gravity = -0x6000;
constexpr int32_t fall_gravity = -0x5000;

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t by_strength(int32_t base, const PLW* p, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(base) + strength(p) * static_cast<uint32_t>(step));
}
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// A shot: the live-shell count goes up only for a shell that was made.
void shot(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl0d_call::pshl0d_set(p, kind);
  mv_count_new_shell(p, before);
}

// The countdown of +30 or +508: stores it minus 1, gives the value read.
int16_t count_down(int16_t& t) {
  int16_t read = t;
  t = static_cast<int16_t>(read - 1);
  return read;
}

// The rush directions +34: 1 toward positive x, 0 toward negative x; the edge flag +480 is 2 at
// the edge on the positive side, 1 on the negative.
bool edge_ahead_of(const PLW* p, uint8_t direction) {
  return (direction == 1 && p->edge_pushed == 2) || (direction == 0 && p->edge_pushed == 1);
}

// The end of a rush: the recovery count, the next step, the landing sound, the stance.
void rush_over(PLW* p) {
  p->step_timer = 10;
  mv_advance(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 0, 0);
}

// A recovery of +508 frames, then facing or not, back to standing.
int32_t recover(PLW* p, bool face) {
  if (count_down(p->step_timer) == 1) {
    if (face) mv_face_opponent(p);
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// A hit spark of the grab super, somewhere on the held opponent (two draws, x then y).
void grab_spark(PLW* p) {
  int32_t dx = -48 - static_cast<int32_t>(Rnd() & 31);
  int32_t dy = 32 + static_cast<int32_t>(Rnd() & 31);
  move_call::ef_phit_set(p, dx, dy);
}

// A landing without a sound on animation 2/`anim`, after the y step: true on landing.
bool quiet_landing(PLW* p, uint32_t anim) {
  pl_rate_add_y(p);
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  dust(p);
  p->attacking = 0;
  mv_anim(p, 2, anim);
  return true;
}

// The air forms' landing moves: a fall whose landing runs `landing`, animating until then.
bool fall_lands(PLW* p, int32_t (*landing)(PLW*)) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  landing(p);
  return true;
}

// ---- Move 14's follow-ups ----

struct follow_up {
  int32_t row;          // + strength
  uint8_t grab_step;
  int32_t grab_vy, grab_ay;
  uint32_t grab_anim;
  uint8_t attack_step;
  uint32_t attack_anim;  // + strength
};
constexpr follow_up punch_follow_up = {113, 6, 0x40000, -0x5800, 47, 17, 63};
constexpr follow_up kick_follow_up = {116, 12, 0x58000, -0x1800, 60, 9, 55};

// A grab of a standing opponent away from the screen edges with the lever held horizontally,
// else the air attack; either sets the next step and starts its animation.
int32_t follow_up_check(PLW* p, const follow_up& f) {
  PLW* o = pl_opponent(p);
  int32_t row = by_strength(f.row, p, 1);
  if ((p->lever_opponent[lever_current] & lever_horizontal) != 0 && o->edge_pushed == 0 && o->crouching == 0 &&
      pl0d_call::jp_catch_ck0(p, o, row) != 0) {
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    mv_goto(p, f.grab_step);
    mv_speeds(p, 0x20000, f.grab_vy, 0, f.grab_ay);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, f.grab_anim);
    throw_call::catch_hosei1(p);
    return 0;
  }
  p->attacking = 1;
  mv_goto(p, f.attack_step);
  mv_anim(p, 2, f.attack_anim + strength(p));
  return 0;
}

}  // namespace

// The dash slows to a stop (a marker 2 pushes again); a bit-7 marker leaps with the speeds of
// the strength's row (none for a strength past the rows), the high-jump sound asked for that
// one call.
int32_t mv_dash_leap(PLW* p, const int32_t* (*leap_row)(const PLW*)) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    p->wk.accel_x = -0x8000;
    p->wk.accel_y = flight_gravity;
    mv_advance(p);
    const int32_t* row = leap_row(p);
    if (row != nullptr) {
      p->wk.speed_x = row[0];
      p->wk.speed_y = row[1];
    }
    move_call::rate_x_dir(p);
    p->jump_kind = 1;
    play_call::pl_jump_sd(p);
    p->jump_kind = 0;
    play_call::ef_jmp_set(p);
    return 0;
  }
  if (m == 2) {
    p->wk.accel_x = -0x8000;
    p->wk.speed_x = 0x80000;
    p->wk.frame_b3 = 0;
    move_call::rate_x_dir(p);
    play_call::pl_jump_sd(p);
    play_call::ef_jmp_set(p);
    m = 0;
  }
  if (m != 0) return 0;
  if (p->super_freeze != 0) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
  }
  pl_rate_add_x(p);
  if (p->wk.speed_x == 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  return 0;
}

int32_t mv_lunge_start(PLW* p, uint32_t anim) {
  p->wk.accel_x = -0x8000;
  p->wk.speed_x = 0x80000;
  pl_direction(p) = 1;
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, anim + strength(p));
  return 0;
}

int32_t mv_rush_start(PLW* p, uint32_t anim) {
  p->cc_jump_check = 1;
  p->attacking = 0;
  p->wk.accel_x = -0x3000;
  mv_advance(p);
  p->wk.speed_x = p->attack_kind != 0 ? 0x80000 : 0xB8000;
  play_call::ef_zanzo_set(p, 3);
  mv_anim(p, 2, anim);
  return 0;
}

int32_t mv_grab_super_start(PLW* p, uint32_t anim) {
  p->attacking = 0;
  p->strength = 2;
  pl_direction(p) = p->wk.facing;
  mv_advance(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, anim);
  return 0;
}

int32_t mv_grab_flash(PLW* p, int32_t dx, int32_t dy) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x48000;
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t mv_grab_rush(PLW* p, int32_t (*caught)(PLW*), int32_t row) {
  if (count_down(p->wk.timer1) != 1) {
    if (p->step_timer != 0) {
      p->step_timer = static_cast<int16_t>(p->step_timer - 1);
      return 0;
    }
    pl_rate_add_x(p);
    if (!edge_ahead_of(p, pl_direction(p))) {
      if (throw_call::catch_check(p, row) == 0) {
        mv_animate(p);
      } else {
        caught(p);
      }
      return 0;
    }
  }
  pl0d_sp0b3_ng(p);
  return 0;
}

int32_t mv_grab_caught(PLW* p, int16_t hold, uint32_t anim) {
  p->wk.timer1 = hold;
  mv_advance(p);
  mv_anim(p, 2, anim);
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  return 0;
}

bool mv_grab_hits(PLW* p, int32_t first_row, int32_t finish_row, bool lands) {
  if (count_down(p->wk.timer1) != 1) {
    p->step_timer = static_cast<int16_t>(p->step_timer + 1);
    if (p->step_timer % 4 == 0) {
      grab_spark(p);
      down_call::catch_dm_calc(p, first_row + static_cast<int32_t>(Rnd() & 1));
    }
    return false;
  }
  mv_advance(p);
  mv_animate(p);
  PLW* o = pl_opponent(p);
  o->state_466 = 1;
  if (lands) play_call::land_pos_set(o);
  grab_spark(p);
  pl0d_call::catch_out2(p, finish_row);
  pl0d_call::pelun_mp_off(o);
  return true;
}

int32_t mv_shaking_taunt_start(PLW* p, uint32_t anim) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, anim);
  return 0;
}

int32_t mv_shaking_taunt(PLW* p, int32_t shake) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_any_marker(p)) down_call::cam_shake_set(shake);
  mv_animate(p);
  return 0;
}

extern "C" {

// ---- The unit's recovery step and named blocks ----

int32_t pl0d_suki_sit(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

int32_t pl0d_sp03_e(PLW* p) {
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  dust(p);
  p->attacking = 0;
  p->airborne = 0;
  mv_anim(p, 2, 17);
  return 0;
}

int32_t pl0d_sp4_land_set(PLW* p) {
  play_call::land_pos_set(p);
  dust(p);
  p->attacking = 0;
  p->airborne = 0;
  mv_goto(p, 4);
  mv_anim(p, 2, 21 + strength(p));
  return 0;
}

int32_t pl0d_sp09_land_set(PLW* p) {
  mv_goto(p, 5);
  play_call::land_pos_set(p);
  p->airborne = 0;
  dust(p);
  mv_anim(p, 2, 36);
  return 0;
}

int32_t pl0d_sp0b3_ok(PLW* p) { return mv_grab_caught(p, 30, 42); }

int32_t pl0d_sp0b3_ng(PLW* p) {
  p->step_timer = 8;
  mv_goto(p, 7);
  play_call::pl_land_sd(p);
  mv_anim(p, 0, 0);
  return 0;
}

int32_t pl0d_sp0e_p_check(PLW* p) { return follow_up_check(p, punch_follow_up); }
int32_t pl0d_sp0e_k_check(PLW* p) { return follow_up_check(p, kick_follow_up); }

// ---- Win poses ----

int32_t pl0d_win0(PLW* p) { return mv_win_face(p); }

int32_t pl0d_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl0d_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038DAC0);
  return 0;
}

// Each marker frame of the pose makes the attached object once.
int32_t pl0d_win3(PLW* p) {
  move_call::score_wait_wait(p);
  if (mv_take_any_marker(p)) pl0d_call::pls0d_set(p, 2);
  return 0;
}

// ---- Intro ----

int32_t pl0d_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl0d_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Normals ----

// The medium punch with the lever forward is normal 30 at any distance, sliding on at 2.0.
int32_t pl0d_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {48, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    move_call::pl_atck_nml(q, 30);
    mv_goto(q, 2);
    q->wk.accel_x = 0;
    q->wk.speed_x = 0x20000;
    move_call::rate_x_dir(q);
    return true;
  });
}

// The slide is 0x00's forward step: it moves on every call of a frame whose second marker is set
// (the marker is not cleared), standing at the end.
int32_t pl0d_nml_p02(PLW* p) { return pl00_nml_p03(p); }

int32_t pl0d_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {50, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0d_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl0d_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The air dive kick: constant speeds until it lands, still on marked frames ----

int32_t pl0d_jatck01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    pl_land_set(p);
    play_call::pl_land_sd(p);
    dust(p);
  }
  return 0;
}

int32_t pl0d_jatck00(PLW* p) {
  p->wk.speed_y = -0x4C000;
  p->wk.accel_x = 0;
  p->wk.accel_y = 0;
  mv_advance(p);
  p->wk.speed_x = p->wk.facing != 0 ? 0x40000 : -0x40000;
  return pl0d_jatck01(p);
}

// ---- The throw: turned about while it throws (heavy kick: its own animation and row) ----

int32_t pl0d_nage0(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, p->throw_kind != 0 ? 67 : 45);
  return 0;
}

int32_t pl0d_nage1(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, p->throw_kind != 0 ? 63 : 62);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_nage2(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Move 0: the rising attack ----

int32_t pl0d_sp000(PLW* p) {
  mv_advance(p);
  mv_speeds(p, by_strength(0x40000, p, 0x20000), by_strength(0x50000, p, 0x20000), -0x8000, flight_gravity);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, strength(p));
  return 0;
}

int32_t pl0d_sp001(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl0d_sp002(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl0d_sp003(PLW* p) {
  quiet_landing(p, 3 + strength(p));
  mv_animate(p);
  return 0;
}

// ---- Move 1: the shot ----

int32_t pl0d_sp010(PLW* p) { return mv_gauge_start(p, 6); }

int32_t pl0d_sp011(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shot(p, 0);
  return 0;
}

// ---- Move 2: the rising spin ----

int32_t pl0d_sp020(PLW* p) {
  static constexpr int32_t spins[3] = {0, 2, 3};
  p->attack_attribute = 1;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  p->wk.accel_y = flight_gravity;
  p->wk.timer1 = 8;
  p->wk.speed_y = 0x2EC00;
  p->wk.accel_x = 0;
  p->wk.speed_x = by_strength(0x28000, p, 0xA000);
  p->wk.timer0 = static_cast<int16_t>(mv_by_strength(spins, strength(p), "pl0d rising spin[strength]"));
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 9);
  return 0;
}

// Eight frames of rise at the y speed, without gravity.
int32_t pl0d_sp021(PLW* p) {
  pl_rate_add_x(p);
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.y) + static_cast<uint32_t>(p->wk.speed_y));
  if (count_down(p->wk.timer1) <= 1) {
    mv_advance(p);
    mv_anim(p, 2, 10 + strength(p));
    return 0;
  }
  mv_animate(p);
  return 0;
}

// The height is kept for +28 + 1 marker frames, then the fall.
int32_t pl0d_sp022(PLW* p) { return mv_hang_marks(p, 13); }

int32_t pl0d_sp023(PLW* p) { return mv_hop_landing(p); }

// ---- Move 3: the spin in the air (its landings make no sound but the last) ----

constexpr mv_air_special air_spin = {14, 13, 17};

int32_t pl0d_sp030(PLW* p) { return mv_air_special_set_up(p, air_spin); }

int32_t pl0d_sp031(PLW* p) {
  if (fall_lands(p, pl0d_sp03_e)) return 0;
  if (mv_take_any_marker(p)) {
    if (count_down(p->wk.timer0) == 1) {
      mv_advance(p);
      mv_anim(p, 2, air_spin.drop_anim);
      return 0;
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp032(PLW* p) {
  if (fall_lands(p, pl0d_sp03_e)) return 0;
  if (mv_end_wait(p)) {
    p->wk.accel_y = fall_gravity;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl0d_sp033(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::pl_land_sd(p);
    dust(p);
    pl0d_sp03_e(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 4: the shot in the air ----

int32_t pl0d_sp040(PLW* p) {
  p->wk.accel_x = 0;
  return mv_gauge_start(p, 18);
}

int32_t pl0d_sp041(PLW* p) {
  if (fall_lands(p, pl0d_sp4_land_set)) return 0;
  mv_animate(p);
  if (mv_marker(p) == 1) {
    mv_advance(p);
    shot(p, 1);
  }
  return 0;
}

int32_t pl0d_sp042(PLW* p) {
  if (fall_lands(p, pl0d_sp4_land_set)) return 0;
  if (mv_end_wait(p)) {
    p->attacking = 0;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl0d_sp043(PLW* p) {
  if (!fall_lands(p, pl0d_sp4_land_set)) mv_animate(p);
  return 0;
}

// ---- Move 5: the shooting super, one shell per marker frame of its last animation ----

int32_t pl0d_sp050(PLW* p) { return mv_super_set_up(p, 24); }

int32_t pl0d_sp051(PLW* p) {
  if (mv_marker(p) != 0) {
    p->step_timer = 50;
    mv_flash_on(p, 30, 48);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp052(PLW* p) {
  if (count_down(p->step_timer) <= 1) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::shl_super_time_set(p);
    mv_anim(p, 2, 25 + strength(p));
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp053(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_any_marker(p)) shot(p, by_strength(5, p, 1));
  return 0;
}

// ---- Move 6: the guard-cancel attack ----

int32_t pl0d_sp060(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 68);
  return 0;
}

// ---- Move 7: the dashing super that leaps ----

int32_t pl0d_sp070(PLW* p) { return mv_lunge_start(p, 28); }

int32_t pl0d_sp071(PLW* p) { return mv_flash_start(p, mv_marker(p), -15, 54); }

int32_t pl0d_sp072(PLW* p) {
  return mv_dash_leap(p, [](const PLW* q) { return MV_STRENGTH_ROW(int32_t, pl0d_sp072_tbl__730, 2, strength(q)); });
}

// The leap and its rise are the steps of 0x01's dashing super: airborne on the first unmarked
// frame while the x speed lasts; rising until the y speed turns.
int32_t pl0d_sp073(PLW* p) { return pl01_sp53(p); }

int32_t pl0d_sp074(PLW* p) { return pl01_sp54(p); }

int32_t pl0d_sp075(PLW* p) {
  if (!quiet_landing(p, 31 + strength(p)) && mv_marker(p) == 0) mv_animate(p);
  return 0;
}

// ---- Moves 8 and 15-17: the rush in the direction +34 the command list set ----

int32_t pl0d_sp080(PLW* p) {
  rushed::set(p, 1);
  return mv_rush_start(p, 34);
}

// The dash itself: at the screen edge ahead it stops at once (the push request +412), else once
// it has slowed to 2.25 (kick) or 3.0 (punch).
int32_t pl0d_sp082(PLW* p) {
  uint8_t d = pl_direction(p);
  uint32_t x = static_cast<uint32_t>(p->wk.x), v = static_cast<uint32_t>(p->wk.speed_x);
  p->wk.x = static_cast<int32_t>(d != 0 ? x + v : x - v);
  mv_face_opponent(p);
  p->wk.speed_x = static_cast<int32_t>(v + static_cast<uint32_t>(p->wk.accel_x));
  if (edge_ahead_of(p, d)) {
    p->roll_mark = 1;
    rush_over(p);
    return 0;
  }
  if (p->wk.speed_x > (p->attack_kind != 0 ? 0x24000 : 0x30000)) {
    mv_animate(p);
    return 0;
  }
  rush_over(p);
  return 0;
}

// The wind-up moves by its frames' signed marker, whatever the facing.
int32_t pl0d_sp081(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    return pl0d_sp082(p);
  }
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + mv_marker(p));
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp083(PLW* p) { return recover(p, true); }

// ---- Move 9: the shooting super with a back hop ----

int32_t pl0d_sp090(PLW* p) {
  p->state_407 = 1;
  p->wk.accel_x = 0;
  return mv_super_set_up(p, 35);
}

int32_t pl0d_sp091(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 1 && p->super_freeze == 0) mv_flash_on(p, -52, 44);
  if (m == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::shl_super_time_set(p);
  }
  return 0;
}

int32_t pl0d_sp092(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  p->step_timer = 8;
  mv_advance(p);
  shot(p, by_strength(8, p, 1));
  return 0;
}

// After 8 frames a hop against the facing; then the fall.
int32_t pl0d_sp093(PLW* p) {
  if (p->step_timer != 0) {
    if (count_down(p->step_timer) == 1) {
      p->wk.accel_y = fall_gravity;
      p->wk.speed_y = 0x74000;
      bool facing = p->wk.facing != 0;
      p->wk.speed_x = facing ? -0x10000 : 0x10000;
      p->wk.accel_x = facing ? 0x500 : -0x500;
    }
    mv_animate(p);
    return 0;
  }
  if (fall_lands(p, pl0d_sp09_land_set)) return 0;
  if (mv_end_wait(p)) {
    p->attacking = 0;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl0d_sp094(PLW* p) {
  fall_lands(p, pl0d_sp09_land_set);
  return 0;
}

// ---- Move 10: the strong shot ----

int32_t pl0d_sp0a0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 37);
  return 0;
}

int32_t pl0d_sp0a1(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 38 + strength(p));
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp0a2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shot(p, by_strength(2, p, 1));
  return 0;
}

// ---- Move 11: the grab super (the held opponent follows after every step) ----

int32_t pl0d_sp0b0(PLW* p) { return mv_grab_super_start(p, 41); }

int32_t pl0d_sp0b1(PLW* p) { return mv_grab_flash(p, -13, 101); }

int32_t pl0d_sp0b2(PLW* p) {
  if (mv_marker(p) == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::super_time_set(p);
    p->step_timer = 4;
    p->wk.timer1 = 48;
    p->chained = 1;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp0b3(PLW* p) { return mv_grab_rush(p, pl0d_sp0b3_ok); }

// The hold: 30 frames, then both players hidden.
int32_t pl0d_sp0b4(PLW* p) {
  if (count_down(p->wk.timer1) != 1) return 0;
  p->wk.timer1 = 60;
  mv_advance(p);
  pl0d_call::pelun_mp_on();
  mv_animate(p);
  return 0;
}

int32_t pl0d_sp0b5(PLW* p) {
  if (!mv_grab_hits(p, 89)) return 0;
  if (pl_opponent(p)->vitality >= 0) {
    pl0d_call::pls0d_set(p, 1);
    move_call::VorqSnd_pl_vo_Req(p, 18);
    return 0;
  }
  // Knocked out: straight into the win routine's waiting step.
  pl0d_call::pls0d_set(p, 5);
  pl_routine_set(p, 4, 2, 3);
  mv_anim(p, 2, 43);
  pl0d_call::pls0d_set(p, 4);
  return 0;
}

int32_t pl0d_sp0b7(PLW* p) { return recover(p, false); }

// ---- Move 12: the taunt shakes the screen on its marker frames ----

int32_t pl0d_sp0c0(PLW* p) { return mv_shaking_taunt_start(p, 44); }

int32_t pl0d_sp0c1(PLW* p) { return mv_shaking_taunt(p, 1); }

// ---- Move 13: the roll ----

int32_t pl0d_sp0d0(PLW* p) {
  p->cc_jump_check = 1;
  p->attacking = 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  p->wk.speed_x = p->wk.facing != 0 ? 0x40000 : -0x40000;
  mv_anim(p, 2, 70 + strength(p));
  return 0;
}

// The roll's step is 0x01's: on the unmarked frames at its speed, standing at the end.
int32_t pl0d_sp0d1(PLW* p) { return pl01_sp61(p); }

// ---- Move 14: the somersault and its follow-ups ----

int32_t pl0d_sp0e0(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 46);
  return 0;
}

int32_t pl0d_sp0e1(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->airborne = 1;
  mv_advance(p);
  mv_speeds(p, by_strength(0x20000, p, 0x10000), 0x70000, 0, -0x5800);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl0d_sp0e2(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) mv_advance(p);
  pl_rate_add(&p->wk);
  return 0;
}

// On the way down a human player's punch or kick picks the follow-up; the landing slides.
int32_t pl0d_sp0e3(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->crouching = 1;
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    dust(p);
    p->attacking = 1;
    p->wk.speed_x = 0x30000;
    p->wk.accel_x = by_strength(-0x3800, p, -0x1000);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, 50 + strength(p));
    return 0;
  }
  if (p->wk.speed_y >= 0 || p->cpu != 0) return 0;
  uint16_t pressed = p->lever_opponent[lever_pressed];
  if ((pressed & punch_buttons) != 0) {
    pl0d_sp0e_p_check(p);
  } else if ((pressed & kick_buttons) != 0) {
    pl0d_sp0e_k_check(p);
  }
  return 0;
}

// The slide ends once the x speed has the acceleration's sign (it has passed zero).
int32_t pl0d_sp0e4(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add_x(p);
  if (p->wk.speed_x != 0 && (p->wk.speed_x < 0) == (p->wk.accel_x < 0)) {
    mv_advance(p);
    mv_anim(p, 2, 53);
  }
  return 0;
}

// The punch grab: carried down with the opponent, the slam on landing, the throw at the end.
int32_t pl0d_sp0e6(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    throw_call::catch_hosei1(p);
    return 0;
  }
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    move_call::ef_sp_gr_hit_set(p, 0, 0);
    play_call::pl_land_sd(p);
    down_call::catch_dm_calc(p, by_strength(113, p, 1));
    mv_anim(p, 2, 48);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl0d_sp0e7(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    pl_opponent(p)->state_466 = 1;
    move_call::catch_out(p, 120);
    mv_anim(p, 2, 54);
  }
  if (mv_take_any_marker(p)) {
    SYSTEM_WORK* s = sys_work();
    if (s->slow_cycles == 0) {
      s->slow_cycles = 10;
      s->slow_frames = 2;
      s->slow_len = 2;
    }
  }
  throw_call::catch_hosei0(p);
  return 0;
}

// The kick air attack: its landing slides (still airborne by +343).
int32_t pl0d_sp0e9(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  dust(p);
  p->wk.speed_x = 0x20000;
  p->wk.accel_x = by_strength(-0x2800, p, -0x1000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 58);
  return 0;
}

// The kick grab: turned over the opponent, dropped straight down, the slam, the throw.
int32_t pl0d_sp0ec(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    p->wk.facing ^= 1;
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl0d_sp0ed(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    mv_speeds(p, 0, 0, 0, -0x9000);
    mv_advance(p);
    mv_anim(p, 2, 61);
  } else {
    mv_animate(p);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl0d_sp0ee(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    move_call::ef_sp_gr_hit_set(p, 0, 0);
    play_call::pl_land_sd(p);
    down_call::catch_dm_calc(p, by_strength(116, p, 1));
    mv_anim(p, 2, 62);
  } else {
    mv_animate(p);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl0d_sp0ef(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    PLW* o = pl_opponent(p);
    o->state_466 = 1;
    move_call::catch_out(p, 119);
    o->round_flag = 1;
  }
  throw_call::catch_hosei0(p);
  return 0;
}

// The punch air attack.
int32_t pl0d_sp0e11(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  dust(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 66);
  return 0;
}

// ---- Move 18 ----

int32_t pl0d_sp120(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 69);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl0d_sp00, pl0d_sp00_tbl__499)
PL_SPX(pl0d_sp01, pl0d_sp01_tbl__530)
PL_SPX(pl0d_sp02, pl0d_sp02_tbl__545)
PL_SPX(pl0d_sp03, pl0d_sp03_tbl__580)
PL_SPX(pl0d_sp04, pl0d_sp04_tbl__636)
PL_SPX(pl0d_sp05, pl0d_sp05_tbl__675)
PL_SPX(pl0d_sp06, pl0d_sp06_tbl__706)
PL_SPX(pl0d_sp07, pl0d_sp07_tbl__715)
PL_SPX(pl0d_sp08, pl0d_sp08_tbl__773)
PL_SPX(pl0d_sp09, pl0d_sp09_tbl__819)
PL_SPX(pl0d_sp0a, pl0d_sp0a_tbl__874)
PL_SPX_WITH(pl0d_sp0b, pl0d_sp0b_tbl__895, mv_spx_then_hosei)
PL_SPX(pl0d_sp0c, pl0d_sp0c_tbl__971)
PL_SPX(pl0d_sp0d, pl0d_sp0d_tbl__989)
PL_SPX(pl0d_sp0e, pl0d_sp0e_tbl__1010)
PL_SPX(pl0d_sp12, pl0d_sp12_tbl__1149)
