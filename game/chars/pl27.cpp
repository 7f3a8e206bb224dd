// Character 0x27's ground moves: the near and far normals with the two lunges and the dashing
// crouch punch, the punch and kick throws, the intros (a speaking one against an opponent of
// the other sex, a waiting one otherwise, and rival intros against 0x15 and 0x23) and the win
// poses.
#include "game/chars/pl27.h"

#include "game/chars/grapple.h"
#include "game/player/play_steps.h"

namespace pl27_call {

port_routine<uint32_t(PLW*, int32_t)> pshl27_set{::pshl27_set, ::pshl27_set};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls27_set{"pls27_set"};
port_routine<int32_t(PLW*, int32_t)> dm_catch_check{::dm_catch_check, ::dm_catch_check};

}  // namespace pl27_call

namespace {

// The medium standing punch and kick lunge forward at 6.0, slowing by 0.375, in their step 2.
void lunge(PLW* p) {
  if (mv_strength(p) != 1) return;
  p->wk.speed_x = mv_toward_facing(p, 0x60000);
  p->wk.accel_x = mv_toward_facing(p, -0x6000);
  mv_goto(p, 2);
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl27_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{38, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  mv_standing_normal(p, picks);
  lunge(p);
  return 0;
}
extern "C" int32_t pl27_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {56, 10, 11}};
  mv_standing_normal(p, picks);
  lunge(p);
  return 0;
}

// The heavy one with forward held dashes (its own step 2).
extern "C" int32_t pl27_sit_p00(PLW* p) {
  if (mv_strength(p) == 2 && mv_forward_held(p)) {
    p->wk.accel_x = -0x10000;
    p->wk.speed_x = 0xB0000;
    mv_goto(p, 2);
    play_call::ef_smoke_dash_set(p, p->wk.facing);
    move_call::pl_atck_nml(p, 30);
    return 0;
  }
  return mv_crouching_normal(p, 12);
}
extern "C" int32_t pl27_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }
extern "C" int32_t pl27_nml_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl27_nml_k01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl27_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl27_sit_k01(PLW* p) { return pl_atck_move(p); }

// The punch lunge also steps 16 forward on its markers 1 and 2.
extern "C" int32_t pl27_nml_p02(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) pl_rate_add_x(p);
  if (mv_marker(p) == 1 || mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    mv_move_forward(p, 16);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}
extern "C" int32_t pl27_nml_k02(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) pl_rate_add_x(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}
extern "C" int32_t pl27_sit_p02(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) pl_rate_dir_x(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Throws (+476: 0 punch, 1 kick) ----

extern "C" int32_t pl27_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind != 0) {
    mv_face_opponent(p);
    mv_anim(p, 2, 2);
  } else {
    mv_anim(p, 2, 1);
  }
  return 0;
}

extern "C" int32_t pl27_nage1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  if (p->throw_kind != 0) {
    p->throw_draw = -1;
    move_call::catch_out(p, 33);
    pl_opponent(p)->state_585 = 0;
  } else {
    move_call::catch_out(p, 32);
    move_call::ef_phit_set(p, -80, 76);
  }
  return 0;
}

extern "C" int32_t pl27_nage2(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Intros ----

namespace {

bool intro_ends_at_end(PLW* p) {
  if (!pl_anim_ended(p)) return false;
  mv_intro_end(p);
  return true;
}

}  // namespace

// The opponent's sex picks the intro: 1 the speaking one, any other the 72-frame wait.
extern "C" int32_t pl27_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (pl_opponent(p)->sex == 1) {
    mv_advance(p);
    mv_anim(p, 0, 36);
    return 0;
  }
  p->wk.timer0 = 72;
  mv_goto(p, 4);
  mv_anim(p, 0, 81);
  return 0;
}

extern "C" int32_t pl27_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  move_call::pl_speech(p, static_cast<int32_t>(Rnd() & 1));
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl27_appear2(PLW* p) {
  if (intro_ends_at_end(p)) return 0;
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->step_timer = 90;
    p->wk.frame_b3 = 0;
    move_call::pl_speech(p, (Rnd() & 1) != 0 ? 6 : 5);
  }
  return 0;
}

// No step leads here; kept as the table holds it.
extern "C" int32_t pl27_appear3(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- <= 1) mv_intro_end(p);
  return 0;
}

extern "C" int32_t pl27_appear4(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- == 1) {
    mv_advance(p);
    mv_anim(p, 0, 82);
  }
  return 0;
}

extern "C" int32_t pl27_appear5(PLW* p) {
  mv_animate(p);
  intro_ends_at_end(p);
  return 0;
}

extern "C" int32_t vs15_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}
extern "C" int32_t vs15_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}
extern "C" int32_t vs15_appear2(PLW* p) {
  if (intro_ends_at_end(p)) return 0;
  if (mv_take_any_marker(p)) move_call::pl_speech(p, 4);
  mv_animate(p);
  return 0;
}

// Against 0x23 the intro ends on the taunt animation.
extern "C" int32_t vs23_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 83);
  return 0;
}
extern "C" int32_t vs23_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  move_call::pl_speech(p, 0);
  mv_animate(p);
  return 0;
}
extern "C" int32_t vs23_appear2(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  p->wk.timer0 = 0;
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}
extern "C" int32_t vs23_appear3(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- <= 1) {
    mv_advance(p);
    mv_anim(p, 2, 0);
  }
  return 0;
}

// ---- Win poses ----

extern "C" int32_t pl27_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl27_win1(PLW* p) { return mv_win_wait(p); }
extern "C" int32_t pl27_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_00390D50);
  return 0;
}
extern "C" int32_t pl27_win3(PLW* p) { return mv_win_score(p); }
