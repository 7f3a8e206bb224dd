// Character 0x26's moves: near and far normals, the close medium punch that chains into a
// kick, the kick step that slides by its frame value, the dive kick that rebounds off the
// opponent, the ground and air throws, the intro and the win pose; and the steps of its eleven
// specials: a shell, a rising multi-hit attack, a move that waits for its kind-1 shell to end,
// an air dive, a command throw, an untouchable dash, a held stance whose two shells gate it, its
// follow-up super, a super that dives again and again from one point, the taunt and the
// guard-cancel attack.
#include "game/chars/pl26.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl07.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl26_call {

port_routine<uint32_t(PLW*, int32_t)> pshl26_set{::pshl26_set, ::pshl26_set};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls26_set{"pls26_set"};

}  // namespace pl26_call

namespace {


constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }
constexpr uint8_t opponent_id_with_intro = 0x0b;
constexpr uint16_t punches = 0x700;
constexpr uint16_t medium_kick = 0x20;

uint32_t s_of(const PLW* p) { return mv_strength(p); }
bool heavy(const PLW* p) { return s_of(p) == 2; }
uint32_t anim_s(const PLW* p, uint32_t base) { return base + s_of(p); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }
int32_t neg(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }
// The moves write x values for a fighter facing -x (+164 = 0); they are negated otherwise.
int32_t x_value(const PLW* p, int32_t v) { return p->wk.facing != 0 ? neg(v) : v; }

// The multi-hit count: each hit spends one of +28, and the last stops the attack hitting.
void count_hit(PLW* p, bool mark_404) {
  if (p->attack_result == 0) return;
  if (mark_404) pl_step_404(p) = 1;
  p->attack_result = 0;
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0) p->hits_spent = 1;
}

// The landing of the rising attacks and supers: step `step` on animation 2/`anim`, then the
// frame of every step.
void land_on(PLW* p, uint8_t step, uint32_t anim) {
  if (!mv_landed(p)) return;
  p->airborne = 0;
  mv_goto(p, step);
  play_call::land_pos_set(p);
  p->attacking = 0;
  dust(p);
  mv_anim(p, 2, anim);
}

// The take-off of the rising attacks once the marker is 0: airborne with the jump sound when it
// started on the ground.
void leave_ground(PLW* p) {
  if (p->airborne != 0) return;
  p->airborne = 1;
  play_call::pl_jump_sd(p);
}

// The slide after a dive's landing: forward 1.0 slowing by 1/16, moved on marked frames by
// pl_rate_dir_x; crouching at the end.
void landing_slide(PLW* p) {
  p->wk.accel_x = -0x1000;
  p->wk.speed_x = fix(1);
}
int32_t slide_to_crouch(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_dir_x(p);
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// A frame value moves the fighter 4 pixels (medium) or 6 forward once.
void rise_shift(PLW* p) {
  if (mv_marker2(p) == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, s_of(p) == 1 ? 4 : 6);
}

// The rising attack's climb (moves 1 and 10): on until the x speed is spent, counting hits.
int32_t rise(PLW* p, bool mark_404) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_x == 0) mv_advance(p);
  count_hit(p, mark_404);
  mv_animate(p);
  return 0;
}
// Its top: falling from the first frame the y speed is negative, with the fall object.
int32_t rise_top(PLW* p, bool mark_404, uint32_t fall_anim) {
  pl_rate_add_y(p);
  mv_animate(p);
  count_hit(p, mark_404);
  if (p->wk.speed_y < 0) {
    mv_advance(p);
    pl26_call::pls26_set(p, 7, 0);
    mv_anim(p, 2, fall_anim);
  }
  return 0;
}
int32_t rise_fall(PLW* p, uint32_t landing_anim) {
  pl_rate_add_y(p);
  land_on(p, static_cast<uint8_t>(mv_step(p) + 1), landing_anim);
  mv_animate(p);
  return 0;
}

// Super 7's hold, on the ground or in the air: the shell on marker 1 (replaced by 119 so that it
// fires once) with its 50-frame flash; then a CPU holds to the end of the animation, a human
// while the animation runs or a punch is held, for at most the 90 frames of +508.
int32_t shot_hold(PLW* p, bool air) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 119;
    pl26_call::pshl26_set(p, 4);
    p->super_freeze = 1;
    p->wk.timer0 = 50;
    pl07_call::pl_spcom_ef2(p, air ? 4 : -4, 110);
    return 0;
  }
  if (p->super_freeze == 1) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 == 0) p->super_freeze = 0;
    return 0;
  }
  bool ended = pl_anim_ended(p);
  if (p->cpu != 0) {
    if (!ended) return 0;
  } else {
    p->step_timer = static_cast<int16_t>(p->step_timer - 1);
    bool holding = !ended || (p->lever_face[lever_current] & punches) != 0;
    if (holding && p->step_timer > 0) return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, air ? (heavy(p) ? 43 : 38) : (heavy(p) ? 34 : 30));
  return 0;
}

// Two of the punch bits in one word.
bool two_punches(uint16_t w) {
  uint16_t b = w & punches;
  return b != 0 && (b & (b - 1)) != 0;
}

}  // namespace

// ---- Normals ----

// The close medium punch runs its own step 2, the chain into a kick.
extern "C" int32_t pl26_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {54, 4, 5}};
  mv_standing_normal(p, picks);
  if (s_of(p) == 1 && p->distance <= 43) mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl26_nml_p01(PLW* p) { return pl_atck_move(p); }

// A human's hit or guarded close medium punch chains on medium kick (the hit-stop's buffered
// presses first) with a frame value set and the lever exactly forward.
extern "C" int32_t pl26_nml_p02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->cpu != 0 || p->attack_result == 0) return 0;
  bool kick;
  if (p->stored_presses != 0) {
    kick = (p->stored_presses & medium_kick) != 0;
    p->stored_presses = 0;
  } else {
    kick = (p->lever_face[lever_pressed] & medium_kick) != 0;
  }
  if (!kick || mv_marker2(p) == 0 || (p->lever_face[lever_current] & 0xF) != pl_lever_forward) return 0;
  p->attack_kind = 1;
  p->attack_result = 0;
  mv_goto(p, 2);
  mv_anim(p, 3, 30);
  return 0;
}

// The medium kick with forward in the lever is kick 30 on step 2.
extern "C" int32_t pl26_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    mv_goto(q, 2);
    move_call::pl_atck_nml(q, 30);
    return true;
  });
}

extern "C" int32_t pl26_nml_k01(PLW* p) { return pl_atck_move(p); }

// Each frame the x speed of the frame value's entry, the value then cleared.
extern "C" int32_t pl26_nml_k02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  uint8_t i = p->wk.frame_b2;
  if (i >= port_data_size_pl26_k02_tbl__184 / 4) {
    port_asm_hole(port_hole_name_at("pl26_k02_tbl__184", i));
  } else {
    p->wk.speed_x = mv_toward_facing(p, pl26_k02_tbl__184[i]);
  }
  p->wk.frame_b2 = 0;
  pl_rate_add_x(p);
  return 0;
}

extern "C" int32_t pl26_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl26_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl26_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }
extern "C" int32_t pl26_sit_k01(PLW* p) { return pl_atck_move(p); }

// ---- The dive kick and its rebound ----

extern "C" int32_t pl26_jatck00(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->attack_result != 0) {
    pl_direction(p) = 255;
    p->wk.timer0 = 8;
    mv_goto(p, 1);
    p->attack_result = 0;
    p->wk.speed_y = 0x80000;
    p->wk.speed_x = neg(p->wk.speed_x);
    p->wk.accel_x = neg(p->wk.accel_x);
    mv_anim(p, 3, 32);
  } else if (mv_landed(p)) {
    pl_land_set(p);
    play_call::pl_land_sd(p);
    dust(p);
  }
  return 0;
}

// Eight frames up and away, then the jump's step 1 carries the fighter down.
extern "C" int32_t pl26_jatck01(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0) pl_routine_set(p, 0, 3, 1);
  return 0;
}

// ---- Ground and air throws ----

// The heavy-punch throw (+476 = 0) turns the thrower about; the other makes its object.
extern "C" int32_t pl26_nage0(PLW* p) {
  p->scroll_hold = 1;
  mv_advance(p);
  if (p->throw_kind != 0) {
    pl26_call::pls26_set(p, 13, 54);
    mv_anim(p, 2, 2);
  } else {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  }
  return 0;
}

// A frame whose flags are exactly 1 makes the throw's object, once.
extern "C" int32_t pl26_nage1(PLW* p) {
  if (mv_marker(p) != 0) {
    p->scroll_hold = 0;
    mv_advance(p);
    move_call::catch_out(p, p->throw_kind != 0 ? 33 : 32);
    return 0;
  }
  mv_animate(p);
  if (p->wk.frame_flags == 1) {
    p->wk.frame_flags = 0;
    pl26_call::pls26_set(p, 12, 0);
  }
  return 0;
}

extern "C" int32_t pl26_nage2(PLW* p) {
  if (mv_end_wait(p)) {
    if (p->throw_kind == 0) p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
  }
  return 0;
}

extern "C" int32_t pl26_jnage0(PLW* p) {
  p->scroll_hold = 1;
  mv_advance(p);
  mv_anim(p, 2, 3);
  return 0;
}

// The release leaps away, back 4.0 and up 6.0.
extern "C" int32_t pl26_jnage1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->scroll_hold = 0;
  mv_advance(p);
  mv_throw_leap_away(p, 31, fix(4), fix(6), -0x6000);
  return 0;
}

extern "C" int32_t pl26_jnage2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    dust(p);
    mv_anim(p, 2, 4);
  }
  return 0;
}

extern "C" int32_t pl26_jnage3(PLW* p) { return mv_animate_then_normal(p); }

// ---- Intro ----

// The side SYSTEM_WORK +273 names skips the intro, except against 0x0b, which has its own pose.
extern "C" int32_t pl26_appear0(PLW* p) {
  bool rival = pl_opponent(p)->wk.char_id == opponent_id_with_intro;
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner) && !rival) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, rival ? 80 : 36);
  return 0;
}

extern "C" int32_t pl26_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

// Frame values 1 and 2 make the intro's two objects.
extern "C" int32_t pl26_appear2(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  uint8_t v = p->wk.frame_b2;
  if (v == 1 || v == 2) {
    p->wk.frame_b2 = 0;
    pl26_call::pls26_set(p, 10, v == 1 ? 60 : 61);
  }
  return 0;
}

// ---- Win pose ----

extern "C" int32_t pl26_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl26_win1(PLW* p) { return mv_win_wait(p); }
extern "C" int32_t pl26_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, pl26_win_chr_tbl);
  return 0;
}
extern "C" int32_t pl26_win3(PLW* p) { return mv_win_score(p); }

// ---- Move 0: the shell ----

extern "C" int32_t pl26_sp00(PLW* p) { return mv_gauge_start(p, 6); }

extern "C" int32_t pl26_sp01(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    pl26_call::pshl26_set(p, 0);
    pl26_call::pls26_set(p, 11, 0);
  }
  return 0;
}

// ---- Move 1: the rising multi-hit attack, on the ground or in the air ----

extern "C" int32_t pl26_sp10(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  if (p->airborne != 0) {
    mv_anim(p, 2, anim_s(p, 66));
    return 0;
  }
  mv_anim(p, 2, anim_s(p, 9));
  rise_shift(p);
  return 0;
}

extern "C" int32_t pl26_sp11(PLW* p) {
  static const int32_t hits[3] = {2, 5, 7};
  if (mv_marker(p) != 0) {
    mv_animate(p);
    if (p->airborne == 0) rise_shift(p);
    return 0;
  }
  mv_advance(p);
  mv_speeds(p, x_value(p, -fix(4)), static_cast<int32_t>(fix(5) + 0x10000 * s_of(p)), x_value(p, 0x8000), -0x6000);
  p->wk.timer0 = static_cast<int16_t>(mv_by_strength(hits, s_of(p), "pl26_sp11: strength past the hit counts"));
  leave_ground(p);
  return 0;
}

extern "C" int32_t pl26_sp12(PLW* p) { return rise(p, true); }
extern "C" int32_t pl26_sp13(PLW* p) { return rise_top(p, true, anim_s(p, 12)); }
extern "C" int32_t pl26_sp14(PLW* p) { return rise_fall(p, anim_s(p, 15)); }

// ---- Move 2: the kind-1 shell, waited for ----

extern "C" int32_t pl26_sp20(PLW* p) { return mv_gauge_start(p, 18); }

// Marker 1 makes the object; light goes on at once, medium and heavy hop on frame value 3.
extern "C" int32_t pl26_sp21(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) pl26_call::pls26_set(p, 1, 0);
  if (s_of(p) == 0) {
    mv_goto(p, 3);
    return 0;
  }
  if (mv_marker2(p) != 3) return 0;
  p->airborne = 1;
  mv_speeds(p, mv_toward_facing(p, s_of(p) == 1 ? 0x18000 : fix(3)), fix(4), 0, -0x8000);
  mv_goto(p, 2);
  return 0;
}

// Frame value 4 holds the hop's frame.
extern "C" int32_t pl26_sp22(PLW* p) {
  if (mv_marker2(p) != 4) mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_goto(p, 3);
    play_call::pl_land_sd(p);
    play_call::land_pos_set(p);
    dust(p);
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl26_sp23(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    mv_advance(p);
    pl26_call::pls26_set(p, 0, 0);
    pl26_call::pls26_set(p, 2, 0);
    pl26_call::pshl26_set(p, 1);
  }
  return 0;
}

// The move waits for its shell, which clears +20 when it ends.
extern "C" int32_t pl26_sp24(PLW* p) {
  mv_animate(p);
  if (p->wk.target == 0) {
    mv_advance(p);
    mv_anim(p, 2, anim_s(p, 63));
  }
  return 0;
}

// ---- Move 3: the air dive ----

extern "C" int32_t pl26_sp30(PLW* p) {
  static const int32_t speed[3] = {-fix(3), -fix(5), -fix(7)};
  static const int32_t hits[3] = {2, 3, 3};
  mv_advance(p);
  move_call::super_add(p, 4);
  const char* hole = "pl26_sp30: strength past the dive table";
  mv_speeds(p, x_value(p, mv_by_strength(speed, s_of(p), hole)), -fix(5), 0, 0);
  p->wk.timer0 = static_cast<int16_t>(mv_by_strength(hits, s_of(p), hole));
  pl26_call::pls26_set(p, 6, 0);
  pl26_call::pls26_set(p, 6, 1);
  mv_anim(p, 2, anim_s(p, 21));
  return 0;
}

extern "C" int32_t pl26_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) mv_advance(p);
  return 0;
}

// In the air each hit spends one of +28; with none left the attack stops hitting.
extern "C" int32_t pl26_sp32(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    landing_slide(p);
    mv_advance(p);
    play_call::land_pos_set(p);
    p->hits_spent = 0;
    dust(p);
    mv_anim(p, 2, anim_s(p, 24));
    if (heavy(p)) mv_face_opponent(p);
    return 0;
  }
  if (p->attack_result != 0) {
    if (p->wk.timer0 != 0) {
      p->attack_result = 0;
      p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    } else {
      p->hits_spent = 1;
    }
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_sp33(PLW* p) { return slide_to_crouch(p); }

// ---- Move 4: the command throw ----

extern "C" int32_t pl26_sp40(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 58);
  return 0;
}

extern "C" int32_t pl26_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0 && throw_call::catch_check(p, 44) != 0) {
    mv_advance(p);
    move_call::super_add(p, 4);
    pl26_call::pls26_set(p, 8, 55);
    mv_anim(p, 2, 59);
    throw_call::ok_catch(p);
    PLW* o = pl_opponent(p);
    pl_all_stop(o);
    pl_shell_hit_sd(o, 0);
    throw_call::catch_hosei0(p);
    return 0;
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl26_sp42(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 44);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl26_sp43(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    pl_opponent(p)->air_reactions = 0;
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Move 5: the dash, untouchable while +335 is set ----

extern "C" int32_t pl26_sp50(PLW* p) {
  p->cc_jump_check = 1;
  mv_advance(p);
  mv_anim(p, 2, 55);
  return 0;
}

extern "C" int32_t pl26_sp51(PLW* p) {
  static const int32_t frames[3] = {12, 24, 36};
  if (mv_marker(p) != 0) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_toward_facing(p, fix(10));
    mv_advance(p);
    p->evasion = 127;
    p->wk.timer0 = static_cast<int16_t>(mv_by_strength(frames, s_of(p), "pl26_sp51: strength past the dash times"));
    pl26_call::pls26_set(p, 3, 0);
    p->attacking = 0;
    mv_anim(p, 2, 56);
  }
  mv_animate(p);
  return 0;
}

// An afterimage every eighth frame; the dash ends at the screen edge ahead (nudging the
// opponent a pixel) or when its time is spent.
extern "C" int32_t pl26_sp52(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if ((p->wk.timer0 & 7) == 0) pl26_call::pls26_set(p, 9, 56);
  bool at_edge = p->edge_pushed != 0 && p->edge_pushed == p->wk.facing + 1;
  if (at_edge) {
    PLW* o = pl_opponent(p);
    o->wk.x_int = static_cast<int16_t>(o->wk.x_int + (p->wk.facing == 0 ? 1 : -1));
  } else {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 != 0) return 0;
  }
  p->roll_mark = 1;
  p->evasion = 0;
  mv_goto(p, 3);
  mv_anim(p, 2, 57);
  return 0;
}

// ---- Move 6: the held stance with two shells ----

extern "C" int32_t pl26_sp60(PLW* p) {
  p->step_timer = 0;
  mv_advance(p);
  move_call::combo_calc(p);
  if (p->airborne != 0) {
    if (p->wk.y_int < p->floor_y) {
      p->wk.y_int = p->floor_y;
      p->wk.y_frac = 0;
    }
    mv_anim(p, 2, heavy(p) ? 40 : 35);
  } else {
    mv_anim(p, 2, heavy(p) ? 31 : 27);
  }
  return 0;
}

extern "C" int32_t pl26_sp61(PLW* p) {
  bool air = p->airborne != 0;
  return mv_flash_start(p, mv_marker(p), air ? 4 : 0, air ? 88 : 80);
}

extern "C" int32_t pl26_sp62(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  p->step_timer = 1;
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(128 + 32 * s_of(p));
  move_call::super_time_set(p);
  p->wk.timer1 = 0;
  pl_direction(p) = 0;
  if (heavy(p)) pl26_call::pls26_set(p, 4, 0);
  pl26_call::pshl26_set(p, 2);
  pl26_call::pshl26_set(p, 3);
  return 0;
}

// The hold: at strength 1 or 2 two punches pressed together end it on that frame; the follow-up
// super's window (+508 = 1) closes when fewer than 32 frames remain.
extern "C" int32_t pl26_sp63(PLW* p) {
  if (s_of(p) > 0 && two_punches(p->lever_face[lever_pressed])) p->wk.timer0 = 1;
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0) {
    if (p->airborne != 0) {
      mv_anim(p, 2, heavy(p) ? 42 : 37);
      mv_goto(p, 4);
    } else {
      mv_anim(p, 2, heavy(p) ? 33 : 29);
      mv_goto(p, 6);
    }
    move_call::VorqSnd_pl_vo_Req(p, 53);
    return 0;
  }
  if (p->wk.timer0 < 32) p->step_timer = 0;
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 + 2048);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_sp64(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_speeds(p, 0, 0, 0, -0x6000);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_sp65(PLW* p) {
  pl_rate_add(&p->wk);
  land_on(p, 6, heavy(p) ? 44 : 39);
  mv_animate(p);
  return 0;
}

// ---- Move 7: the follow-up super of move 6's hold ----

extern "C" int32_t pl26_sp70(PLW* p) {
  p->step_timer = 90;
  pl_direction(p) = 1;
  if (p->airborne != 0) {
    mv_anim(p, 2, heavy(p) ? 41 : 36);
    mv_goto(p, 1);
  } else {
    mv_anim(p, 2, heavy(p) ? 32 : 28);
    mv_goto(p, 4);
  }
  return 0;
}

extern "C" int32_t pl26_sp71(PLW* p) { return shot_hold(p, true); }

extern "C" int32_t pl26_sp72(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_speeds(p, 0, 0, 0, -0x6000);
    mv_advance(p);
  }
  return 0;
}

extern "C" int32_t pl26_sp73(PLW* p) {
  pl_rate_add(&p->wk);
  land_on(p, 5, heavy(p) ? 44 : 39);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_sp74(PLW* p) { return shot_hold(p, false); }

extern "C" int32_t pl26_sp75(PLW* p) { return mv_animate_then_normal(p); }

// ---- Move 8: the dives from one point ----

extern "C" int32_t pl26_sp80(PLW* p) { return mv_super_set_up(p, 45); }
extern "C" int32_t pl26_sp81(PLW* p) { return mv_flash_start(p, mv_marker(p), 16, 64); }

// The start point is kept in the acceleration fields, which the dives do not use.
extern "C" int32_t pl26_sp82(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->scroll_hold = 1;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->attack_result = 0;
  p->wk.timer1 = 6;
  mv_speeds(p, x_value(p, -fix(8)), -fix(4), p->wk.x, p->wk.y);
  p->wk.timer0 = static_cast<int16_t>(s_of(p) + 3);
  pl26_call::pls26_set(p, 6, 0);
  pl26_call::pls26_set(p, 6, 1);
  mv_anim(p, 2, anim_s(p, 46));
  return 0;
}

// The hold before a dive (+30), then the dive with its hit allowance; voice 31 on the first,
// 32 on the last.
extern "C" int32_t pl26_sp83(PLW* p) {
  if (p->wk.timer1 != 0) {
    p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  } else {
    mv_animate(p);
  }
  if (mv_marker(p) != 0) return 0;
  p->hits_spent = 0;
  p->wk.timer1 = 5;
  mv_advance(p);
  if (p->wk.timer0 == static_cast<int16_t>(s_of(p) + 3)) move_call::VorqSnd_pl_vo_Req(p, 31);
  if (p->wk.timer0 == 1) move_call::VorqSnd_pl_vo_Req(p, 32);
  return 0;
}

// Each dive follows the same path from the start point; every landing spends one.
extern "C" int32_t pl26_sp84(PLW* p) {
  p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(p->wk.speed_x));
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.y) + static_cast<uint32_t>(p->wk.speed_y));
  if (p->attack_result != 0) {
    p->no_turn = 1;
    pl_opponent(p)->wk.facing = p->wk.facing ^ 1;
    p->attack_result = 0;
    p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
    if (p->wk.timer1 == 0) p->hits_spent = 1;
  }
  if (mv_landed(p)) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 > 0) {
      mv_goto(p, 3);
      pl26_call::pls26_set(p, 5, 0);
      p->wk.timer1 = p->wk.timer0;
      p->wk.x = p->wk.accel_x;
      p->wk.y = p->wk.accel_y;
      mv_anim(p, 2, anim_s(p, 46) + (p->wk.timer0 == 1 ? 6 : 0));
      pl26_call::pls26_set(p, 9, 59);
    } else {
      p->scroll_hold = 0;
      p->airborne = 0;
      landing_slide(p);
      mv_advance(p);
      play_call::land_pos_set(p);
      p->hits_spent = 0;
      dust(p);
      mv_anim(p, 2, anim_s(p, 49));
    }
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_sp85(PLW* p) { return slide_to_crouch(p); }

// ---- Move 9: the taunt ----

extern "C" int32_t pl26_sp90(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

// ---- Move 10: the guard-cancel attack ----

extern "C" int32_t pl26_spa0(PLW* p) {
  mv_speeds(p, x_value(p, -fix(4)), fix(5), x_value(p, 0x8000), -0x6000);
  p->wk.timer0 = 3;
  mv_advance(p);
  mv_anim(p, 2, 60);
  return 0;
}

extern "C" int32_t pl26_spa1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    leave_ground(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl26_spa2(PLW* p) { return rise(p, false); }
extern "C" int32_t pl26_spa3(PLW* p) { return rise_top(p, false, 61); }
extern "C" int32_t pl26_spa4(PLW* p) { return rise_fall(p, 62); }

// ---- The special dispatchers ----

PL_SPX(pl26_sp0, pl26_sp0_tbl__444)
PL_SPX(pl26_sp1, pl26_sp1_tbl__459)
PL_SPX(pl26_sp2, pl26_sp2_tbl__534)
PL_SPX(pl26_sp3, pl26_sp3_tbl__579)
PL_SPX(pl26_sp4, pl26_sp4_tbl__623)
PL_SPX(pl26_sp5, pl26_sp5_tbl__654)
PL_SPX(pl26_sp7, pl26_sp7_tbl__778)
PL_SPX(pl26_sp8, pl26_sp8_tbl__867)
PL_SPX(pl26_sp9, pl26_sp9_tbl__930)
PL_SPX(pl26_spa, pl26_spa_tbl__939)

namespace {

bool shell_holds(uint32_t shell) {
  return shell != 0 && *port_at<const uint8_t>(shell + pl26_shell_hold_byte) != 0;
}

}  // namespace

// Super 6 does not step while either of its shells holds.
extern "C" int32_t pl26_sp6(PLW* p) {
  if (shell_holds(pl26_field::shell_a::get(p)) || shell_holds(pl26_field::shell_b::get(p))) return 0;
  return mv_spx(MV_STEP_TABLE(pl26_sp6_tbl__691), p);
}
