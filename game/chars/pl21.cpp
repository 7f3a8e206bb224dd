// Character 0x21's ground moves: the near and far normals, the throw that turns the opponent
// about and ends crouching or standing by its button, the general intro and the three rival
// intros, and the win pose whose length is a table's.
#include "game/chars/pl21.h"

#include "game/chars/grapple.h"

namespace pl21_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl21_set{"pshl21_set"};
port_routine<void(PLW*)> pl_fstep_sd{::pl_fstep_sd, ::pl_fstep_sd};
port_routine<void(PLW*)> sp_gauge_up_sub{::sp_gauge_up_sub, ::sp_gauge_up_sub};

}  // namespace pl21_call

namespace {

// Intro timers count +28 down by one a frame; the value before the count.
int16_t count_down(PLW* p) { return p->wk.timer0--; }

// The random voice of the intro's second step: odd draws the first voice and wait, even the
// second; nothing at all while SYSTEM_WORK +322 holds.
int32_t intro_voice(PLW* p, int32_t odd_voice, int16_t odd_wait, int32_t even_voice, int16_t even_wait) {
  if (mv_intro_held()) return 0;
  bool odd = (Rnd() & 1) != 0;
  mv_advance(p);
  move_call::VorqSnd_pl_vo_Req(p, odd ? odd_voice : even_voice);
  p->wk.timer0 = odd ? odd_wait : even_wait;
  mv_animate(p);
  return 0;
}

// The last intro step: play begins in the frame the timer was 1.
int32_t intro_to_play(PLW* p) {
  if (count_down(p) == 1) {
    mv_intro_end(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// A rival intro's wait: once the timer was 1 or less, the next pose with its own wait (and a
// voice when `voice` is not negative).
int32_t rival_wait(PLW* p, int16_t wait, int32_t voice, uint32_t anim) {
  if (count_down(p) <= 1) {
    p->wk.timer0 = wait;
    mv_advance(p);
    if (voice >= 0) move_call::VorqSnd_pl_vo_Req(p, voice);
    mv_anim(p, 0, anim);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t rival_open(PLW* p, int16_t wait) {
  p->wk.timer0 = wait;
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl21_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks);
}

extern "C" int32_t pl21_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks);
}

extern "C" int32_t pl21_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl21_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

extern "C" int32_t pl21_nml_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl21_nml_k01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl21_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl21_sit_k01(PLW* p) { return pl_atck_move(p); }

// ---- Throw ----

extern "C" int32_t pl21_nage0(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, 0);
  return 0;
}

// The opponent is let go on the first marked frame, with the row of the throw's button.
extern "C" int32_t pl21_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  move_call::catch_out(p, p->throw_kind != 0 ? 88 : 87);
  return 0;
}

// The kick throw ends crouching, the punch throw standing.
extern "C" int32_t pl21_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->step_timer = 32;
  mv_advance(p);
  p->wk.facing ^= 1;
  bool kick = p->throw_kind != 0;
  mv_anim(p, 2, kick ? 28 : 27);
  p->crouching = kick ? 1 : 0;
  return 0;
}

extern "C" int32_t pl21_nage3(PLW* p) { return pl21_timed_end(p); }

int32_t pl21_timed_end(PLW* p) {
  mv_animate(p);
  p->step_timer--;
  if (p->step_timer >= 0) return 0;
  if (p->crouching != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Win pose ----

extern "C" int32_t pl21_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl21_win1(PLW* p) { return mv_win_wait(p); }

// Against 0x09 the pose is always 3; against anyone else pose 3 is not played (0 instead). The
// pose's offset names both its animation and its length.
extern "C" int32_t pl21_win2(PLW* p) {
  mv_advance(p);
  if (pl_opponent(p)->wk.char_id == 0x09) {
    p->win_random = 3;
  } else if (p->win_random == 3) {
    p->win_random = 0;
  }
  const uint8_t* offset = MV_STRENGTH_ROW(uint8_t, win_chr_tbl__57_00390240, 1, p->win_random);
  if (offset == nullptr) return 0;
  mv_anim(p, 0, 44u + *offset);
  const int16_t* time = MV_STRENGTH_ROW(int16_t, win_chr_time__58, 1, *offset);
  p->step_timer = time != nullptr ? *time : 0;
  return 0;
}

extern "C" int32_t pl21_win3(PLW* p) {
  if (p->step_timer == 0) return mv_win_score(p);
  if (p->step_timer-- == 1) return mv_win_score(p);
  mv_animate(p);
  return 0;
}

// ---- Intros ----

extern "C" int32_t pl21_appear0(PLW* p) { return mv_intro_open(p); }
extern "C" int32_t pl21_appear1(PLW* p) { return intro_voice(p, 58, 102, 16, 72); }
extern "C" int32_t pl21_appear2(PLW* p) { return intro_to_play(p); }

extern "C" int32_t vs09_appear0_002333E0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}
extern "C" int32_t vs09_appear1_00233400(PLW* p) { return intro_voice(p, 56, 96, 57, 90); }
extern "C" int32_t vs09_appear2(PLW* p) { return intro_to_play(p); }

extern "C" int32_t vs1c_appear0(PLW* p) { return rival_open(p, 140); }
extern "C" int32_t vs1c_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return rival_wait(p, 96, 19, 36);
}
extern "C" int32_t vs1c_appear2(PLW* p) { return rival_wait(p, 90, -1, 46); }

extern "C" int32_t vs22_appear0(PLW* p) { return rival_open(p, 224); }
extern "C" int32_t vs22_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return rival_wait(p, 72, 16, 36);
}
