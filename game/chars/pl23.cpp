// Character 0x23's ground moves: the near and far normals, the throw with its two endings, the
// win pose that waits for a marked frame, the common intro and the two rival intros (the walk-in
// with its bumps against 0x04, the taunt against 0x27); and the voice routines of the moves that
// speak on their frames.
#include "game/chars/pl23.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"

namespace pl23_call {

port_named<HITCK_WORK*(PLW*, HITCK_WORK*)> pshl23_set{"pshl23_set"};
port_routine<void(PLW*)> efct23_smoke_set{::efct23_smoke_set, ::efct23_smoke_set};

}  // namespace pl23_call

namespace {

namespace f = pl23_field;

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
int32_t opponent_side(const PLW* p) { return static_cast<int32_t>(pl_opponent(p)->side_no); }

}  // namespace

// ---- Frame voices ----

extern "C" void pl23_se_init(PLW* p) { f::voice_frame::set(p, 0); }

// A frame plays its voice (byte 12) once however long it lasts; a frame without one forgets the
// last, so the next voiced frame speaks even with the same number. A frame address outside
// module memory carries no voice.
extern "C" void pl23_se_set(PLW* p) {
  uint32_t frame = p->wk.frame;
  uint8_t v = port_in_module(frame, sizeof(CHAR_FRAME)) ? mv_frame_voice(p) : 0;
  if (v == 0) {
    f::voice_frame::set(p, 0);
    return;
  }
  if (frame == f::voice_frame::get(p)) return;
  f::voice_frame::set(p, frame);
  voice(p, v);
}

// ---- Normals ----

extern "C" int32_t pl23_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {66, 4, 5}};
  return mv_standing_normal(p, picks);
}
extern "C" int32_t pl23_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {70, 10, 11}};
  return mv_standing_normal(p, picks);
}
extern "C" int32_t pl23_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl23_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }
extern "C" int32_t pl23_nml_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl23_nml_k01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl23_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl23_sit_k01(PLW* p) { return pl_atck_move(p); }

// ---- Throw ----

extern "C" int32_t pl23_nage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, p->throw_kind != 0 ? 27 : 26);
  return 0;
}

// Marker 1 lets go in the frame it comes, before any animation step: the kick throw onto its
// first ending, the punch throw onto the second. Markers with bit 0x10 act once.
extern "C" int32_t pl23_nage1(PLW* p) {
  if (mv_marker(p) == 1) {
    if (p->throw_kind != 0) {
      mv_advance(p);
      move_call::catch_out(p, 53);
    } else {
      p->throw_draw = -1;
      mv_goto(p, static_cast<uint8_t>(p->wk.rtn[2] + 2));
      move_call::catch_out(p, 52);
    }
    return 0;
  }
  mv_animate(p);
  uint8_t m = p->wk.frame_b3;
  if ((m & 0x10) == 0) return 0;
  p->wk.frame_b3 = 0;
  switch (m) {
    case 16:
      grab_call::VorqSnd_cm_vo_Req(p, 50);
      down_call::ef_gr_hit_set(p, -32, 0);
      grab_call::Vib_req(opponent_side(p), 3);
      break;
    case 17:
      voice(p, 42);
      voice(p, 8);
      break;
    case 18:
      grab_call::VorqSnd_cm_vo_Req(p, 6);
      move_call::ef_phit_set(p, -32, 16);
      down_call::catch_dm_calc(p, 82);
      move_call::ef_sp_gr_hit_set(p, -32, 0);
      break;
    case 19:
      move_call::ef_phit_set(p, -16, 64);
      break;
    default:
      break;
  }
  return 0;
}

extern "C" int32_t pl23_nage2(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl23_nage3(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 43);
  }
  return 0;
}

extern "C" int32_t pl23_nage4(PLW* p) {
  mv_animate_shifted(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Win pose ----

extern "C" int32_t pl23_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl23_win1(PLW* p) { return mv_win_wait(p); }
extern "C" int32_t pl23_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_00390610);
  return 0;
}
// The pose's first marked frame sets how long it plays before the score wait.
extern "C" int32_t pl23_win3(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b3 != 0) {
    p->wk.timer0 = p->wk.frame_b3;
    mv_advance(p);
  }
  return 0;
}
extern "C" int32_t pl23_win4(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    mv_animate(p);
    return 0;
  }
  return mv_win_score(p);
}

// ---- Intros ----

extern "C" int32_t pl23_appear0(PLW* p) { return mv_intro_open(p); }
extern "C" int32_t pl23_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}
extern "C" int32_t pl23_appear2(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// Against 0x27: a 48-frame wait, a spoken pose, then the taunt (pl23_sp71).
extern "C" int32_t vs27_appear0(PLW* p) {
  p->wk.timer0 = 48;
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}
extern "C" int32_t vs27_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (p->wk.timer0-- <= 1) {
    mv_advance(p);
    mv_anim(p, 2, 17);
    return 0;
  }
  mv_animate(p);
  return 0;
}
extern "C" int32_t vs27_appear2(PLW* p) {
  mv_animate(p);
  switch (mv_marker(p)) {
    case 1:
      grab_call::VorqSnd_cm_vo_Req(p, 42);
      break;
    case 2:
      voice(p, 42);
      break;
    case 3:
      voice(p, 28);
      break;
    default:
      break;
  }
  p->wk.frame_b3 = 0;
  if (pl_anim_ended(p)) {
    p->wk.timer0 = 102;
    mv_advance(p);
    mv_anim(p, 2, 24);
  }
  return 0;
}

// Against 0x04: the walk in, bounced back twice. The timer counts only frames whose +177 is set.
namespace {

void bump(PLW* p) {
  grab_call::ef_phit_spe_ctr_set(p, -67, 88);
  grab_call::Vib_req(opponent_side(p), 4);
  grab_call::VorqSnd_cm_vo_Req(p, 42);
}

}  // namespace

extern "C" int32_t vs04_appear0_00238EB0(PLW* p) {
  p->scroll_hold = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x18000;
  p->wk.timer0 = 22;
  p->wk.timer1 = 0;
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 0);
  return 0;
}

extern "C" int32_t vs04_appear1_00238F20(PLW* p) {
  if (mv_intro_held()) return 0;
  if (p->wk.timer0 > 0) {
    mv_animate(p);
    if (p->wk.frame_b2 != 0) {
      p->wk.timer0--;
      pl_rate_add_x(p);
    }
    return 0;
  }
  switch (p->wk.timer1) {
    case 0:
      p->wk.timer0 = 5;
      p->wk.timer1 = 1;
      p->wk.speed_x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.speed_x) * static_cast<uint32_t>(-4));
      bump(p);
      break;
    case 1:
      p->wk.timer0 = 20;
      p->wk.timer1 = 2;
      p->wk.speed_x /= -4;
      break;
    case 2:
      mv_advance(p);
      mv_anim(p, 1, 2);
      p->wk.timer0 = 7;
      p->wk.speed_x = p->wk.facing != 0 ? -0x30000 : 0x30000;
      bump(p);
      break;
    default:
      break;
  }
  return 0;
}

extern "C" int32_t vs04_appear2_002390A0(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 > 0) {
    p->wk.timer0--;
    pl_rate_add_x(p);
  }
  if (pl_anim_ended(p)) {
    mv_advance(p);
    p->wk.x = pl_init_pos_tbl[3 * pl_side(p)];
    p->scroll_hold = 0;
    p->wk.timer0 = 102;
    mv_anim(p, 2, 24);
  }
  return 0;
}
