// Character 0x1d's moves: the intro with its attached object, the win pose held 96 or 70 frames,
// the normals with the heavy crouching kick that slides, the ground throws, the air throw, and the
// steps of its twelve specials: a ground shot, a leap that plunges down, a jump attack with a
// second hit on contact, a dash attack, a command grab, a double shot, a diving jump kick that
// rebounds on contact, a hop super whose contact starts a rising follow-up, a backstep and leap
// whose grab plays a sequence of hits from a row of game data, a super-style double shot, the
// taunt and the guard cancel.
#include "game/chars/pl1d.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl1d_call {

port_routine<void(PLW*, int32_t)> pshl1d_set{::pshl1d_set, ::pshl1d_set};
port_named<void(PLW*, int32_t)> pls1d_set{"pls1d_set"};

}  // namespace pl1d_call

namespace {

constexpr uint8_t vs_plain_a = 0x22, vs_plain_b = 0x09;
// The win pose's hold by win-pose number, from its first frame value (the program's own
// constant, not game data).
constexpr uint8_t win_hold[6] = {96, 70, 96, 70, 96, 70};
// Super 8's grab sequence: rows of ten animation numbers by strength; 61 is its finishing leap.
constexpr uint32_t dance_places = 10;
constexpr int32_t dance_leap = 61;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t anim_s(const PLW* p, uint32_t base) { return base + strength(p); }
void voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void shell(PLW* p, int32_t kind) { pl1d_call::pshl1d_set(p, kind); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

void land(PLW* p) {
  p->airborne = 0;
  play_call::land_pos_set(p);
}

// A frame value shows the dust, once.
void dust_on_value(PLW* p) {
  if (mv_take_value(p) != 0) dust(p);
}

// A shot on a nonzero marker (cleared), advancing, then the frame.
int32_t shot_on_marker(PLW* p, int32_t kind) {
  if (mv_take_any_marker(p)) {
    shell(p, kind);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The dust on a frame value, advancing, then the frame.
int32_t dust_step(PLW* p) {
  if (mv_take_value(p) != 0) {
    dust(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The flash on a nonzero marker (cleared), then the frame.
int32_t flash_on_marker(PLW* p, int32_t dx, int32_t dy) {
  if (mv_take_any_marker(p)) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The grabs: the opponent held, its throw state, airborne and crouch flags cleared.
void clear_held(PLW* p) {
  PLW* o = pl_opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
}

// ---- Move 2 and the guard cancel (move 11): one shape, their own animations ----

struct jump_attack {
  bool guard_cancel;
  uint32_t a2, a3, a4, a5;
};

jump_attack shape_of(const PLW* p, bool guard_cancel) {
  if (guard_cancel) return {true, 78, 79, 80, 81};
  uint32_t up = strength(p) != 0 ? 1 : 0;
  return {false, 15 + up, 17 + up, 19 + up, 21 + up};
}

int32_t ja_start(PLW* p, const jump_attack& j) {
  if (!j.guard_cancel) move_call::super_add(p, 4);
  mv_anim(p, 2, j.a2);
  mv_advance(p);
  return 0;
}

int32_t ja_take_off(PLW* p, const jump_attack& j) {
  bool ended = pl_anim_ended(p);
  if (ended) {
    mv_advance(p);
    p->wk.accel_x = 0;
    bool high = !j.guard_cancel && strength(p) != 0;
    if (j.guard_cancel) p->attack_result = 0;
    p->wk.speed_x = high ? 0x3A000 : 0x24000;
    p->wk.speed_y = high ? 0x80000 : 0x78000;
    move_call::rate_x_dir(p);
    p->wk.accel_y = -0x5800;
    mv_anim(p, 2, j.a3);
    p->airborne = 1;
    move_call::VorqSnd_pl_vo_Req(p, 31);
    play_call::ef_jmp_set(p);
  }
  if (!j.guard_cancel || !ended) mv_animate(p);
  return 0;
}

// A contact at the end of the jump pose starts the second hit; the fall of that frame is left to
// step 5, on the next.
int32_t ja_rise(PLW* p, const jump_attack& j) {
  pl_rate_add(&p->wk);
  bool ended = pl_anim_ended(p);
  if (ended && p->attack_result == 1) {
    p->attack_result = 0;
    mv_goto(p, 5);
    p->wk.speed_x = 0x20000;
    move_call::rate_x_dir(p);
    mv_anim(p, 2, j.a4);
    voice(p, 37);
    return 0;
  }
  if (!ended) mv_animate(p);
  if (p->wk.speed_y < 0) {
    p->wk.speed_y = -0x10000;
    mv_advance(p);
    if (!pl_anim_ended(p)) mv_anim(p, 2, j.a5);
  }
  return 0;
}

int32_t ja_fall(PLW* p, const jump_attack& j) {
  pl_rate_add(&p->wk);
  if (p->attack_result == 1) {
    p->wk.speed_x = 0x4000;
    p->attack_result = 0;
    move_call::rate_x_dir(p);
  }
  if (mv_landed(p)) {
    land(p);
    voice(p, 64);
    dust(p);
    mv_advance(p);
  }
  if (pl_anim_ended(p)) mv_anim(p, 2, j.a5);
  mv_animate(p);
  return 0;
}

int32_t ja_second_hit(PLW* p, const jump_attack& j) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    p->wk.speed_y = -0x10000;
    mv_goto(p, 3);
    mv_anim(p, 2, j.a5);
  }
  mv_animate(p);
  return 0;
}

// ---- Super 8's sequence ----

// The entry at position +28 of row s. A row with no 61 in its ten entries takes its tenth place
// as 61 (one report), never reading the next row or past the table.
int32_t dance_entry(PLW* p) {
  const int32_t* row = MV_STRENGTH_ROW(int32_t, dancing_tbl_003CF870, dance_places, strength(p));
  uint32_t at = static_cast<uint16_t>(p->wk.timer0);
  if (row == nullptr) return dance_leap;
  if (at >= dance_places) {
    if (at == dance_places) port_asm_hole("dancing_tbl_003CF870: a row without its end");
    return dance_leap;
  }
  return row[at];
}

// At the top of the leap the plunge: no speed up, a heavy pull down.
int32_t plunge_start(PLW* p) {
  if (pl_anim_ended(p)) {
    p->wk.accel_y = -0x28000;
    p->wk.speed_y = 0;
    mv_advance(p);
  }
  mv_animate(p);
  pl_rate_add(&p->wk);
  return 0;
}

// The plunge lands `margin` from the floor, animating twice a frame while it falls.
int32_t plunge_fall(PLW* p, int32_t margin, uint32_t landing_anim) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (row_call::land_pos_ck2(p, margin) != 0) {
    land(p);
    voice(p, 64);
    dust(p);
    mv_anim(p, 2, landing_anim);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

}  // namespace

extern "C" {

// ---- Intro ----

int32_t pl1d_appear0(PLW* p) {
  mv_advance(p);
  uint8_t vs = pl_opponent(p)->wk.char_id;
  if (vs == vs_plain_a || vs == vs_plain_b) {
    mv_anim(p, 0, 36);
    return 0;
  }
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_anim(p, 0, 80);
  pl1d_call::pls1d_set(p, 1);
  return 0;
}

int32_t pl1d_appear1(PLW* p) { return pl14_appear1(p); }

// ---- Win pose ----

int32_t pl1d_win0(PLW* p) { return mv_win_face(p); }
int32_t pl1d_win1(PLW* p) { return mv_win_wait(p); }

// The poses whose table value is 1, 3 or 5 bring the attached object, whatever the win number.
int32_t pl1d_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038FAE0);
  if (p->win_random >= port_data_size_win_chr_tbl__57_0038FAE0) return 0;
  uint8_t v = win_chr_tbl__57_0038FAE0[p->win_random];
  if (v == 1 || v == 3 || v == 5) pl1d_call::pls1d_set(p, 0);
  return 0;
}

int32_t pl1d_win3(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  mv_advance(p);
  if (p->win_random < sizeof win_hold) p->step_timer = win_hold[p->win_random];
  return 0;
}

// After the hold the score wait runs each frame, the pose playing on.
int32_t pl1d_win4(PLW* p) {
  if (p->step_timer != 0) {
    p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  } else {
    move_call::score_wait_wait(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Normals ----

int32_t pl1d_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl1d_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {52, 8, 9}, {48, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl1d_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The heavy kick with forward held is the slide.
int32_t pl1d_sit_k00(PLW* p) {
  if (strength(p) != 2 || !mv_forward_held(p)) return mv_crouching_normal(p, 15);
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 30);
  return 0;
}

int32_t pl1d_sliding0(PLW* p) {
  p->wk.speed_x = mv_forward_speed(p, 0xC0000);
  p->wk.accel_x = mv_backward_speed(p, 0x10000);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_animate(p);
  mv_advance(p);
  return 0;
}

int32_t pl1d_sliding1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) mv_advance(p);
  return 0;
}

// 12 frames of motion: 0xC0000 spent by 0x10000 a frame.
int32_t pl1d_sliding2(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (p->wk.speed_x == 0) mv_advance(p);
  return 0;
}

int32_t pl1d_sliding3(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_sit(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Ground throws ----

int32_t pl1d_nage0(PLW* p) {
  if (p->throw_kind == 0) {
    mv_anim(p, 2, 76);
    mv_goto(p, 1);
  } else {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 77);
    mv_goto(p, 2);
  }
  return 0;
}

// The punch throw's markers: negative releases, 3 makes the held opponent immune, any other
// shows the spark (marker 1 also deals the damage).
int32_t pl1d_nage1(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m != 0) {
    if (m < 0) {
      move_call::catch_out(p, 68);
    } else if (m == 3) {
      pl_opponent(p)->round_flag = 1;
    } else {
      move_call::ef_phit_set(p, -45, 81);
      if (m == 1) down_call::catch_dm_calc(p, 109);
    }
    p->wk.frame_b3 = 0;
  }
  mv_frame_shift(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl1d_nage2(PLW* p) {
  if (mv_take_any_marker(p)) move_call::catch_out(p, 72);
  mv_animate(p);
  int8_t d = mv_take_value(p);
  if (d != 0) {
    mv_move_forward(p, -d);
    if (d == 24) dust(p);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl1d_jnage0(PLW* p) { return pl17_jnage0(p); }

int32_t pl1d_jnage1(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_to_normal(p);
  dust(p);
  return 0;
}

// ---- Move 0: ground shot ----

int32_t pl1d_sp00(PLW* p) { return mv_gauge_start(p, 0); }
int32_t pl1d_sp01(PLW* p) { return shot_on_marker(p, 0); }

int32_t pl1d_sp02(PLW* p) {
  dust_on_value(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 1: the leap that speeds up and plunges ----

int32_t pl1d_sp10(PLW* p) { return mv_gauge_start(p, 3); }

int32_t pl1d_sp11(PLW* p) {
  if (pl_anim_ended(p)) {
    uint32_t s = strength(p);
    mv_advance(p);
    if (s <= 2) {
      p->wk.speed_x = 0x28000 + static_cast<int32_t>(s) * 0xE000;
      p->wk.accel_x = 0x200 + static_cast<int32_t>(s) * 0x20;  // with the speed: the leap speeds up
      move_call::rate_x_dir(p);
    }
    p->wk.speed_y = 0x48000;
    p->wk.accel_y = -0x4000;
    mv_anim(p, 2, anim_s(p, 6));
    p->airborne = 1;
    play_call::ef_jmp_set(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp12(PLW* p) { return plunge_start(p); }
int32_t pl1d_sp13(PLW* p) { return plunge_fall(p, -24, anim_s(p, 9)); }

int32_t pl1d_sp14(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_sit(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 2 and move 11 ----

int32_t pl1d_sp20(PLW* p) { return ja_start(p, shape_of(p, false)); }
int32_t pl1d_sp21(PLW* p) { return ja_take_off(p, shape_of(p, false)); }
int32_t pl1d_sp22(PLW* p) { return ja_rise(p, shape_of(p, false)); }
int32_t pl1d_sp23(PLW* p) { return ja_fall(p, shape_of(p, false)); }
int32_t pl1d_sp25(PLW* p) { return ja_second_hit(p, shape_of(p, false)); }

int32_t pl1d_spb0(PLW* p) { return ja_start(p, shape_of(p, true)); }
int32_t pl1d_spb1(PLW* p) { return ja_take_off(p, shape_of(p, true)); }
int32_t pl1d_spb2(PLW* p) { return ja_rise(p, shape_of(p, true)); }
int32_t pl1d_spb3(PLW* p) { return ja_fall(p, shape_of(p, true)); }
int32_t pl1d_spb5(PLW* p) { return ja_second_hit(p, shape_of(p, true)); }

// ---- Move 3: dash attack; moves 3 and 4 turn off the custom-combo jump (+581) for good ----

int32_t pl1d_sp30(PLW* p) {
  uint32_t s = strength(p);
  if (s <= 2) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_forward_speed(p, 0x40000 + static_cast<int32_t>(s) * 0x10000);
  }
  p->cc_jump_check = 1;
  return mv_gauge_start(p, 12);
}

int32_t pl1d_sp31(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) mv_advance(p);
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  return 0;
}

// ---- Move 4: command grab ----

int32_t pl1d_sp40(PLW* p) {
  static constexpr int32_t vx[3] = {0, 0x24000, 0x48000};
  uint32_t s = strength(p);
  if (s <= 2) p->wk.speed_x = mv_forward_speed(p, vx[s]);
  p->cc_jump_check = 1;
  p->wk.accel_x = 0;
  return mv_gauge_start(p, 15);
}

// Without a catch the move ends through the recovery step this step runs every frame.
int32_t pl1d_sp41(PLW* p) {
  dust_on_value(p);
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  if (p->attack_result == 1) {
    mv_advance(p);
    throw_call::ok_catch(p);
    throw_call::catch_hosei0(p);
    clear_held(p);
    p->state_502 = 1;
    p->round_flag = 1;
  }
  pl_suki_move(p);
  return 0;
}

int32_t pl1d_sp42(PLW* p) {
  dust_on_value(p);
  if (pl_anim_ended(p)) {
    move_call::catch_out(p, 88);
    mv_anim(p, 2, anim_s(p, 18));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Move 5: two shots ----

int32_t pl1d_sp50(PLW* p) { return mv_gauge_start(p, 21); }
int32_t pl1d_sp51(PLW* p) { return shot_on_marker(p, 1); }
int32_t pl1d_sp52(PLW* p) { return dust_step(p); }
int32_t pl1d_sp53(PLW* p) { return shot_on_marker(p, 2); }

// ---- Move 6: the diving jump kick that rebounds on contact ----

int32_t pl1d_sp60(PLW* p) { return mv_gauge_start(p, 24); }

int32_t pl1d_sp61(PLW* p) {
  if (mv_marker(p) != 0) {
    uint32_t s = strength(p);
    p->airborne = 1;
    mv_advance(p);
    if (s <= 2) {
      mv_speeds(p, 0x30000, 0xB0000 + static_cast<int32_t>(s) * 0x8000, 0, -0x8000);
      move_call::rate_x_dir(p);
    }
    play_call::ef_jmp_set(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp62(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) {
    mv_animate(p);
    return 0;
  }
  uint32_t s = strength(p);
  p->attack_result = 0;
  mv_advance(p);
  p->wk.speed_y = -0x50000;
  p->wk.accel_y = -0x4700;
  p->wk.accel_x = 0;
  if (s <= 2) {  // another strength keeps the x speed it has, already turned by the facing
    p->wk.speed_x = 0x30000 + static_cast<int32_t>(s) * 0x18000;
    move_call::rate_x_dir(p);
  }
  mv_anim(p, 2, anim_s(p, 27));
  return 0;
}

int32_t pl1d_sp63(PLW* p) {
  if (p->attack_result != 0) {
    p->wk.frame_b3 = 0;
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_goto(p, 5);
    return 0;
  }
  if (mv_landed(p)) {
    land(p);
    mv_anim(p, 2, anim_s(p, 30));
    dust(p);
    mv_advance(p);
    return 0;
  }
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  return 0;
}

// The rebound: on the next marker the long one; a hit holds the player in the air until then; a
// guard rebounds at once, shorter.
int32_t pl1d_sp65(PLW* p) {
  int32_t back;
  if (mv_marker(p) != 0) {
    back = 0x32000;
  } else if (static_cast<int8_t>(p->attack_result) > 0) {
    mv_animate(p);
    return 0;
  } else {
    back = 0x12000;
  }
  mv_speeds(p, -back, 0x60000, 0, -0x6000);
  mv_advance(p);
  mv_anim(p, 2, anim_s(p, 33));
  move_call::rate_x_dir(p);
  pl_rate_add_y(p);
  return 0;
}

int32_t pl1d_sp66(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land(p);
    mv_anim(p, 2, anim_s(p, 30));
    dust(p);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Super 7: the hop in place and its rising follow-up ----

// The backward speed is set but never applied: the hop is in place.
int32_t pl1d_sp70(PLW* p) {
  move_call::combo_calc(p);
  p->attack_result = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_backward_speed(p, 0x34000);
  p->airborne = 1;
  mv_anim(p, 2, anim_s(p, 36));
  mv_advance(p);
  return 0;
}

int32_t pl1d_sp71(PLW* p) { return flash_on_marker(p, -23, 77); }

int32_t pl1d_sp72(PLW* p) {
  if (mv_marker(p) == 2) {
    p->airborne = 0;
    p->wk.frame_b3 = 0;
    dust(p);
    voice(p, 64);
  }
  if (mv_marker2(p) == 1) {
    p->super_freeze = 0;
    p->wk.frame_b2 = 0;
    move_call::super_time_set(p);
  }
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  if (p->attack_result == 1) {
    p->airborne = 1;
    const int32_t* row = MV_STRENGTH_ROW(int32_t, pl1d_sp72_spy, 2, strength(p));
    if (row != nullptr) {
      p->wk.speed_y = row[0];
      p->wk.accel_y = row[1];
    }
    mv_anim(p, 2, anim_s(p, 42));
    mv_advance(p);
  } else {
    mv_anim(p, 2, anim_s(p, 39));
    mv_goto(p, 5);
  }
  return 0;
}

int32_t pl1d_sp73(PLW* p) {
  if (mv_marker(p) != 0) {
    pl1d_call::pls1d_set(p, 2);
    play_call::ef_jmp_set(p);
    voice(p, 84);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp74(PLW* p) {
  pl_rate_add_y(p);  // the rise is vertical
  if (mv_marker2(p) == 1) p->wk.frame_b2 = 0;
  if (mv_landed(p)) {
    land(p);
    mv_anim(p, 0, 17);
    dust(p);
    voice(p, 64);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Super 8: backstep, leap and the grab's sequence ----

int32_t pl1d_sp80(PLW* p) { return mv_super_set_up(p, 45); }

int32_t pl1d_sp81(PLW* p) {
  if (mv_take_value(p) != 0) {
    mv_flash_on(p, -23, 77);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp82(PLW* p) {
  if (mv_take_value(p) != 0) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
    p->attack_result = 0;
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_backward_speed(p, 0x60000);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp83(PLW* p) {
  dust_on_value(p);
  int8_t m = mv_marker(p);
  if (m != 0) pl_rate_add_x(p);
  if (m != 2) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  const int32_t* row = MV_STRENGTH_ROW(int32_t, anon_751, 2, strength(p));
  if (row != nullptr) p->wk.speed_x = mv_forward_speed(p, row[0]);
  p->wk.speed_y = 0x49249;
  p->wk.accel_y = -0x5397;
  move_call::VorqSnd_pl_vo_Req(p, 10);
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl1d_sp84(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add(&p->wk);
  if (p->attack_result == 1) {
    mv_advance(p);
    throw_call::ok_catch(p);
    clear_held(p);
    play_call::land_pos_set(pl_opponent(p));
    p->airborne = 0;
    p->wk.timer0 = 0;
    p->round_flag = 1;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 46);
    dust(p);
    throw_call::catch_hosei0(p);
    move_call::catch_out(p, 108);
    return 0;
  }
  if (mv_landed(p) || mv_edge_ahead(p)) {
    land(p);
    mv_anim(p, 2, anim_s(p, 47));
    dust(p);
    mv_goto(p, 8);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// Each animation's end plays the row's next entry; 61 is the finishing leap.
int32_t pl1d_sp85(PLW* p) {
  if (pl_anim_ended(p)) {
    int32_t c = dance_entry(p);
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 + 1);
    if (c == dance_leap) {
      uint32_t s = strength(p);
      p->airborne = 1;
      p->wk.speed_y = 0x48000;
      p->wk.accel_y = -0x4000;
      p->wk.speed_x = mv_forward_speed(p, 0x38000);
      p->wk.accel_x = mv_backward_speed(p, 0x240);
      play_call::ef_jmp_set(p);
      mv_anim(p, 2, s == 0 ? 61 : s + 72);
      mv_advance(p);
    } else {
      mv_anim(p, 2, static_cast<uint32_t>(c));
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp86(PLW* p) { return plunge_start(p); }
int32_t pl1d_sp87(PLW* p) { return plunge_fall(p, 24, anim_s(p, 50)); }
int32_t pl1d_sp_exit(PLW* p) { return pl_suki_move(p); }

// ---- Move 9: the super-style double shot ----

int32_t pl1d_sp90(PLW* p) { return mv_super_set_up(p, anim_s(p, 50)); }
int32_t pl1d_sp91(PLW* p) { return flash_on_marker(p, -19, 43); }

int32_t pl1d_sp92(PLW* p) {
  if (mv_take_any_marker(p)) {
    p->super_freeze = 0;
    move_call::shl_super_time_set(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1d_sp93(PLW* p) { return shot_on_marker(p, 3); }
int32_t pl1d_sp94(PLW* p) { return dust_step(p); }
int32_t pl1d_sp95(PLW* p) { return shot_on_marker(p, 4); }

// ---- Move 10: taunt ----

int32_t pl1d_spa0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 75);
  mv_advance(p);
  return 0;
}

}  // extern "C"
