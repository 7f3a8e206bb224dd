// Character 0x25's moves: near and far normals, the heavy crouching kick's second version that
// a hit cancels into a jump, the throw that moves the thrower on frames whose second value is
// set, the intro, the win pose with its timed hold; and the steps of its twelve specials: a
// shell pair, a rising shell and its air form, a hop with an attached object, a leaping kick in
// four versions, a shell spread, a two-hop super with a shell at the end and its air form, a
// level-3 grab that carries the opponent across the screen into a shell, the taunt, a shell
// super a hit cancels into a jump, and the guard-cancel leap.
#include "game/chars/pl25.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl0a.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace pl25_call {

port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl25_set{::pshl25_set, ::pshl25_set};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls25_set{"pls25_set"};

}  // namespace pl25_call

namespace {


constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }
constexpr uint8_t opponent_id_with_intro = 0x1b;

uint32_t anim_s(const PLW* p, uint32_t base) { return base + mv_strength(p); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// A hit cancelled into a jump while the jump command was entered during the move or the frame's
// lever holds up.
bool jump_cancel_allowed(const PLW* p) {
  return p->jump_kind == 1 || (static_cast<uint16_t>(p->input_copy) & pl_lever_up) != 0;
}
void jump_cancel(PLW* p) {
  pl_opponent(p)->air_reactions = 0;
  p->state_381 = 1;
  p->jump_kind = 1;
  p->airborne = 1;
  play_call::pl_jump_set(p);
}

// The flash's end on the frame whose second value is back to 0.
int32_t flash_off(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::super_time_set(p);
  }
  return 0;
}
int32_t flash_on(PLW* p, int32_t dx, int32_t dy, bool clear_404) {
  if (clear_404 && mv_marker2(p) != 0) pl_step_404(p) = 0;
  return mv_flash_start(p, mv_marker2(p), dx, dy);
}

// The air landing of the specials: on the ground at step `step` on the landing animation; no
// landing sound, and the speeds stay as they are. True on that frame.
bool air_landing(PLW* p, uint8_t step, uint32_t anim) {
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  mv_goto(p, step);
  play_call::land_pos_set(p);
  dust(p);
  mv_anim(p, 2, anim);
  return true;
}

// The ground landing of the hops: the marker cleared, the next step, one animation step.
void hop_landing(PLW* p) {
  if (!mv_landed(p)) return;
  p->airborne = 0;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  dust(p);
  mv_animate(p);
}

// The shot of the air steps: its shell, then a stop and a small rise.
void air_shot(PLW* p, int32_t kind) {
  pl25_call::pshl25_set(p, kind, 0);
  mv_speeds(p, 0, 0x50000, 0, -0x5000);
}

// A 40-pixel shift toward the facing on a frame whose second value is set (the value cleared).
void shift_40(PLW* p) {
  if (mv_marker2(p) == 0) return;
  p->wk.accel_x = 0;
  p->wk.speed_x = fix(40);
  p->wk.frame_b2 = 0;
  pl_rate_dir_x(p);
}

// The rise of the leaping kicks: forward by pl_rate_dir_x, no forward motion once falling, the
// attached object on a frame value, landing on `landing`.
int32_t leap_rise(PLW* p, uint32_t landing) {
  mv_animate(p);
  pl_rate_dir_x(p);
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  if (mv_take_value(p) != 0) pl25_call::pls25_set(p, 1, 20);
  air_landing(p, 3, landing);
  return 0;
}

// The shell of the two-hop supers' second hop, then the fall to the landing (step +1).
int32_t second_hop_shell(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) air_shot(p, 6);
  pl_rate_add(&p->wk);
  air_landing(p, static_cast<uint8_t>(mv_step(p) + 1), anim_s(p, 36));
  return 0;
}

// (target - from) / divisor as signed 32-bit 16.16 values, the quotient toward zero.
int32_t speed_to(int32_t target, int32_t from, int32_t divisor) {
  return static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(from)) / divisor;
}
int32_t camera_offset(int32_t dx) {
  return static_cast<int32_t>(static_cast<uint32_t>(pl_camera_x()) + static_cast<uint32_t>(dx));
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl25_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks);
}

extern "C" int32_t pl25_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {50, 8, 9}, {0, 11, 11}};
  return mv_standing_normal(p, picks);
}

extern "C" int32_t pl25_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The heavy one started with forward in the lever runs the cancellable kick 10 in step 2.
extern "C" int32_t pl25_sit_k00(PLW* p) {
  if (mv_strength(p) == 2 && mv_forward_held(p)) {
    p->jump_kind = 0;
    p->attack_result = 0;
    mv_goto(p, 2);
    pl_opponent(p)->countdown_462 = 0;
    move_call::pl_atck_nml(p, 10);
    return 0;
  }
  return mv_crouching_normal(p, 15);
}

extern "C" int32_t pl25_nml_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl25_nml_k01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl25_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl25_sit_k01(PLW* p) { return pl_atck_move(p); }

extern "C" int32_t pl25_nml_k02(PLW* p) {
  pl_atck_move(p);
  if (p->attack_result == 1 && jump_cancel_allowed(p)) jump_cancel(p);
  return 0;
}

// ---- Throw ----

// The heavy-punch throw (+476 = 0) turns the thrower about.
extern "C" int32_t pl25_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind == 0) {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  } else {
    mv_anim(p, 2, 2);
  }
  return 0;
}

// Marker 2 shows the spark (and stops the thrower's move of that frame); any marker lets go.
extern "C" int32_t pl25_nage1(PLW* p) {
  if (mv_marker(p) == 2) {
    p->wk.frame_b2 = 0;
    move_call::ef_phit_set(p, -94, 78);
  }
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, p->throw_kind != 0 ? 35 : 34);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The rest plays at two frames a frame; marker 2 puts the thrower on the ground.
extern "C" int32_t pl25_nage2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    play_call::land_pos_set(p);
  }
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Intro ----

// The side SYSTEM_WORK +273 names skips the intro, except against 0x1b.
extern "C" int32_t pl25_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner) && pl_opponent(p)->wk.char_id != opponent_id_with_intro) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 36);
  return 0;
}

extern "C" int32_t pl25_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  move_call::pl_speech(p, 0);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl25_appear2(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Win pose ----

extern "C" int32_t pl25_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl25_win1(PLW* p) { return mv_win_wait(p); }

// A voice line and a hold of 186 (odd draw) or 162 frames before the score wait.
extern "C" int32_t pl25_win2(PLW* p) {
  uint32_t r = Rnd();
  bool odd = (r & 1) != 0;
  move_call::pl_speech(p, odd ? 1 : 2);
  p->wk.timer0 = odd ? 186 : 162;
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_003909F0);
  return 0;
}

extern "C" int32_t pl25_win3(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    mv_animate(p);
    return 0;
  }
  return mv_win_score(p);
}

// ---- Special 0: the shell pair ----

extern "C" int32_t pl25_sp00(PLW* p) { return mv_gauge_start(p, 3); }

// The marker stays: step 2 is the recovery.
extern "C" int32_t pl25_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    pl25_call::pshl25_set(p, 0, 0);
  }
  return 0;
}

// ---- Special 1: the rising shell ----

extern "C" int32_t pl25_sp10(PLW* p) { return mv_gauge_start(p, 24); }

extern "C" int32_t pl25_sp11(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    pl25_call::pshl25_set(p, 1, 0);
  }
  return 0;
}

extern "C" int32_t pl25_sp12(PLW* p) { return mv_animate_then_normal(p); }

// ---- Special 2: the air shell ----

extern "C" int32_t pl25_sp20(PLW* p) { return mv_gauge_start(p, 6); }

extern "C" int32_t pl25_sp21(PLW* p) {
  pl_rate_add(&p->wk);
  if (air_landing(p, 2, anim_s(p, 9))) return 0;
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    air_shot(p, 2);
  }
  return 0;
}

extern "C" int32_t pl25_sp22(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  air_landing(p, 3, anim_s(p, 9));
  return 0;
}

// ---- Special 3: the hop with an attached object ----

extern "C" int32_t pl25_sp30(PLW* p) { return mv_gauge_start(p, 12); }

extern "C" int32_t pl25_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    p->attack_result = 0;
    mv_advance(p);
    pl25_call::pls25_set(p, 2, 0);
    mv_speeds(p, static_cast<int32_t>(0x20000 + 0x10000 * mv_strength(p)), fix(6), 0, -0x5800);
  }
  return 0;
}

extern "C" int32_t pl25_sp32(PLW* p) {
  mv_animate(p);
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  pl_rate_add_y(p);
  air_landing(p, 3, anim_s(p, 15));
  return 0;
}

// ---- Special 4: the leaping kick; +28 the version the command list chose ----

extern "C" int32_t pl25_sp40(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  switch (p->wk.timer0) {
    case 0:
      mv_anim(p, 2, anim_s(p, 18));
      break;
    case 1:
      mv_anim(p, 2, 43);
      break;
    case 2:
      mv_anim(p, 2, 44);
      break;
    case 3:
      mv_goto(p, 4);
      mv_anim(p, 2, anim_s(p, 45));
      break;
    default:
      break;
  }
  return 0;
}

extern "C" int32_t pl25_sp41(PLW* p) {
  mv_animate(p);
  shift_40(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  switch (p->wk.timer0) {
    case 0:
      p->wk.speed_x = static_cast<int32_t>(0x8000 * mv_strength(p));
      p->wk.speed_y = static_cast<int32_t>(fix(6) + 0x10000 * mv_strength(p));
      break;
    case 1:
      p->wk.speed_x = 0x8000;
      p->wk.speed_y = fix(7);
      break;
    case 2:
      p->wk.speed_x = 0x8000;
      p->wk.speed_y = fix(2);
      break;
    default:
      break;
  }
  p->wk.accel_y = -0x6000;
  return 0;
}

extern "C" int32_t pl25_sp42(PLW* p) { return leap_rise(p, anim_s(p, 21)); }

// The air version (step 4) takes off from the air on its first unmarked frame.
extern "C" int32_t pl25_sp44(PLW* p) {
  static const int32_t rise[3] = {fix(4), 0x58000, fix(7)};
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (air_landing(p, 3, anim_s(p, 21))) return 0;
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    p->wk.frame_b3 = 0;
    mv_goto(p, 2);
    mv_speeds(p, 0, mv_by_strength(rise, mv_strength(p), "pl25_sp44: strength past the rise"), 0, -0x6000);
  }
  return 0;
}

// ---- Special 5: the shell spread ----

extern "C" int32_t pl25_sp50(PLW* p) { return mv_super_set_up(p, 27); }
extern "C" int32_t pl25_sp51(PLW* p) { return flash_on(p, -34, 54, false); }
extern "C" int32_t pl25_sp52(PLW* p) { return flash_off(p); }

// Four shells at level 0, five at 1, six at 2, sub-kinds from 0; a level past 2 makes none.
extern "C" int32_t pl25_sp53(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  uint32_t s = mv_strength(p);
  if (s > 2) return 0;
  for (int32_t k = 0; k <= 3 + static_cast<int32_t>(s); k++) pl25_call::pshl25_set(p, 7, k);
  return 0;
}

// ---- Special 6: the two-hop super (special 11 is its air form) ----

extern "C" int32_t pl25_sp60(PLW* p) { return mv_super_set_up(p, anim_s(p, 33)); }
extern "C" int32_t pl25_sp61(PLW* p) { return flash_on(p, 24, 14, true); }
extern "C" int32_t pl25_sp62(PLW* p) { return flash_off(p); }

extern "C" int32_t pl25_sp63(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  pl_step_404(p) = 0;
  p->wk.frame_b3 = 0;
  mv_speeds(p, mv_toward_facing(p, fix(2)), fix(4), 0, -0x8000);
  mv_advance(p);
  pl25_call::pls25_set(p, 1, 27);
  return 0;
}

// A marked frame holds until the landing.
extern "C" int32_t pl25_sp64(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  hop_landing(p);
  return 0;
}

extern "C" int32_t pl25_sp65(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = fix(40);
  mv_advance(p);
  pl_rate_dir_x(p);
  mv_speeds(p, mv_toward_facing(p, fix(3)), fix(6), 0, -0x4000);
  pl25_call::pls25_set(p, 1, 36);
  return 0;
}

extern "C" int32_t pl25_sp66(PLW* p) { return second_hop_shell(p); }

// ---- Special 7: the level-3 grab ----

extern "C" int32_t pl25_sp70(PLW* p) {
  p->strength = 2;
  mv_advance(p);
  PLW* o = pl_opponent(p);
  if (o->countdown_462 != 0) {
    o->air_reactions = 1;
    o->countdown_462 = 0;
  }
  move_call::combo_calc(p);
  mv_anim(p, 2, 39);
  return 0;
}

extern "C" int32_t pl25_sp71(PLW* p) { return flash_on(p, 32, 88, false); }
extern "C" int32_t pl25_sp72(PLW* p) { return flash_off(p); }

// A marked frame while the grab has hit catches the opponent; the end without one gives up.
extern "C" int32_t pl25_sp73(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_marker(p) == 0 || p->attack_result != 1) return 0;
  mv_advance(p);
  throw_call::ok_catch(p);
  p->scroll_hold = 1;
  PLW* o = pl_opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
  o->air_reactions = 0;
  play_call::land_pos_set(o);
  mv_anim(p, 2, 40);
  p->wk.speed_x = mv_toward_facing(p, fix(2));
  return 0;
}

// The throw off: a leap toward the screen's far side, 128 pixels from the camera.
extern "C" int32_t pl25_sp74(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  int32_t target = camera_offset(p->wk.facing != 0 ? -fix(128) : fix(128));
  mv_speeds(p, speed_to(target, p->wk.x, 32), fix(10), 0, -0xA000);
  pl0a_call::ef_phit_sup_set(p, -104, 110);
  PLW* o = pl_opponent(p);
  pl_kick0_sd(o, 0);
  move_call::catch_out(p, 31);
  return 0;
}

// The flight lasts the marked frames; the first unmarked one puts both on the floor, the
// opponent 208 pixels above it, 80 from the camera, and sends the shell.
extern "C" int32_t pl25_sp75(PLW* p) {
  mv_animate(p);
  PLW* o = pl_opponent(p);
  int32_t beside = camera_offset(p->wk.facing != 0 ? fix(80) : -fix(80));
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    mv_speeds(o, speed_to(beside, o->wk.x, 64), fix(12), 0, -0x5000);
  }
  if (mv_marker(p) != 0) {
    pl_rate_add(&p->wk);
    return 0;
  }
  mv_advance(p);
  play_call::land_pos_set(p);
  play_call::land_pos_set(o);
  o->wk.y = static_cast<int32_t>(static_cast<uint32_t>(o->wk.y) + static_cast<uint32_t>(fix(208)));
  o->wk.x = beside;
  mv_speeds(o, 0, 0, 0, -0x6000);
  pl25_call::pshl25_set(p, 3, 0);
  return 0;
}

extern "C" int32_t pl25_sp76(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    pl25_call::pshl25_set(p, 4, 0);
  }
  return 0;
}

// The leap onto the opponent: the gap less (facing +x) or plus 64 pixels times the fighter's x
// scale, by the console's float rules, over 34 frames.
extern "C" int32_t pl25_sp77(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 0;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  PLW* o = pl_opponent(p);
  int32_t gap = static_cast<int32_t>(static_cast<uint32_t>(o->wk.x) - static_cast<uint32_t>(p->wk.x));
  uint32_t reach = ps2_float_mul(ps2_float_bits(p->wk.scale_x), ps2_float_bits(4194304.0f));
  uint32_t d = p->wk.facing != 0 ? ps2_float_sub(ps2_float_from_int(gap), reach)
                                 : ps2_float_add(ps2_float_from_int(gap), reach);
  mv_speeds(p, ps2_float_to_int(d) / 34, fix(8), 0, -0x6000);
  return 0;
}

extern "C" int32_t pl25_sp78(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    dust(p);
    mv_animate(p);
  }
  return 0;
}

// ---- Special 8: the taunt, 78 or 96 frames at least ----

extern "C" int32_t pl25_sp80(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  uint32_t r = Rnd();
  move_call::VorqSnd_pl_vo_Req(p, static_cast<int32_t>(0x10 + (r & 1)));
  p->wk.timer0 = (r & 1) != 0 ? 78 : 96;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

extern "C" int32_t pl25_sp81(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 > 0) p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 <= 0 && pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 9: the shell super with a jump cancel ----

extern "C" int32_t pl25_sp90(PLW* p) {
  pl_step_404(p) = 0;
  p->jump_kind = 0;
  return mv_super_set_up(p, 30);
}

extern "C" int32_t pl25_sp91(PLW* p) { return flash_on(p, -10, 58, false); }
extern "C" int32_t pl25_sp92(PLW* p) { return flash_off(p); }

extern "C" int32_t pl25_sp93(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    pl25_call::pshl25_set(p, 5, 0);
  }
  return 0;
}

// A shell hit (+404 = 2) cancels into a jump as the kick's second version does.
extern "C" int32_t pl25_sp94(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (pl_step_404(p) == 2 && jump_cancel_allowed(p)) {
    jump_cancel(p);
  }
  return 0;
}

// ---- Special 10: the guard-cancel leap ----

extern "C" int32_t pl25_spa0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 41);
  return 0;
}

extern "C" int32_t pl25_spa1(PLW* p) {
  mv_animate(p);
  shift_40(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    p->wk.frame_b3 = 0;
    mv_speeds(p, 0x8000, fix(7), 0, -0x6000);
    mv_advance(p);
  }
  return 0;
}

extern "C" int32_t pl25_spa2(PLW* p) { return leap_rise(p, 42); }

// ---- Special 11: the air form of special 6 ----

extern "C" int32_t pl25_spb0(PLW* p) { return mv_super_set_up(p, anim_s(p, 48)); }
extern "C" int32_t pl25_spb1(PLW* p) { return flash_on(p, -24, 80, true); }
extern "C" int32_t pl25_spb2(PLW* p) { return flash_off(p); }

// The fighter hangs in the air until the marker.
extern "C" int32_t pl25_spb3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  pl_step_404(p) = 0;
  p->wk.frame_b3 = 0;
  mv_speeds(p, mv_toward_facing(p, fix(1)), fix(3), 0, -0x3000);
  mv_advance(p);
  pl25_call::pls25_set(p, 1, 27);
  return 0;
}

extern "C" int32_t pl25_spb4(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    mv_speeds(p, mv_toward_facing(p, fix(1)), static_cast<int32_t>(fix(5) + 0x8000 * mv_strength(p)), 0, -0x3000);
    pl25_call::pls25_set(p, 1, 36);
  }
  return 0;
}

extern "C" int32_t pl25_spb5(PLW* p) { return second_hop_shell(p); }

// ---- The special dispatchers ----

PL_SPX(pl25_sp0, pl25_sp0_tbl__412)
PL_SPX(pl25_sp1, pl25_sp1_tbl__427)
PL_SPX(pl25_sp2, pl25_sp2_tbl__448)
PL_SPX(pl25_sp3, pl25_sp3_tbl__471)
PL_SPX(pl25_sp4, pl25_sp4_tbl__498)
PL_SPX(pl25_sp5, pl25_sp5_tbl__556)
PL_SPX(pl25_sp6, pl25_sp6_tbl__587)
PL_SPX(pl25_sp7, pl25_sp7_tbl__640)
PL_SPX(pl25_sp8, pl25_sp8_tbl__727)
PL_SPX(pl25_sp9, pl25_sp9_tbl__748)
PL_SPX(pl25_spa, pl25_spa_tbl__786)
PL_SPX(pl25_spb, pl25_spb_tbl__813)
