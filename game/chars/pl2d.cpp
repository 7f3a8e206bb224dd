// Character 0x2d's ground moves: the standing punches (the medium one steps in with forward held
// or, near, may follow up with a heavy punch), the throw that turns about, and the win pose whose
// animation the facing of the moment chooses.
#include "game/chars/pl2d.h"

#include "game/chars/grapple.h"
#include "game/chars/pl2a.h"
#include "game/player/play_steps.h"

namespace pl2d_call {

port_routine<uint32_t(PLW*, int32_t)> pshl2d_set{::pshl2d_set, ::pshl2d_set};
port_named<void(PLW*, int32_t)> pls2d_set{"pls2d_set"};

}  // namespace pl2d_call

namespace {

constexpr uint16_t heavy_punch = 0x400;

}  // namespace

extern "C" {

// ---- Standing punches: 0x0d's, but the near medium punch has its own step ----

int32_t pl2d_nml_p00(PLW* p) {
  pl0d_nml_p00(p);
  if (mv_strength(p) == 1 && mv_step(p) == 1 && p->distance < 48) mv_goto(p, 3);
  return 0;
}

int32_t pl2d_nml_p02(PLW* p) { return pl0d_nml_p02(p); }

// A human whose punch made contact follows up with heavy punch and the lever neutral: the
// buttons remembered by the attack check (read once), else those pressed this frame.
int32_t pl2d_nml_p03(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->cpu != 0 || p->attack_result == 0) return 0;
  uint16_t buttons = p->stored_presses;
  if (buttons != 0) {
    p->stored_presses = 0;
  } else {
    buttons = p->lever_face[lever_pressed];
  }
  if ((buttons & heavy_punch) == 0 || (p->lever_face[lever_current] & 0xF) != 0) return 0;
  p->attack_result = 0;
  mv_goto(p, 1);
  pl_char_set(p, 3, 32);
  return 0;
}

// ---- The throw, turned about while it throws ----

int32_t pl2d_nage0(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, p->throw_kind != 0 ? 46 : 45);
  return 0;
}

int32_t pl2d_nage1(PLW* p) { return pl0d_nage1(p); }
int32_t pl2d_nage2(PLW* p) { return mv_turn_back_at_end(p); }

// ---- The win pose: 44 + facing, then facing negative x; a voice on its marker ----

int32_t pl2d_win0(PLW* p) { return mv_win_face(p); }
int32_t pl2d_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl2d_win2(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 44u + (p->wk.facing != 0 ? 1u : 0u));
  p->wk.facing = 0;
  return 0;
}

int32_t pl2d_win3(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  p->step_timer = 60;
  mv_advance(p);
  move_call::VorqSnd_pl_vo_Req(p, static_cast<int32_t>(18 + (Rnd() & 1)));
  mv_animate(p);
  return 0;
}

int32_t pl2d_win4(PLW* p) {
  if (pl2a_count_down(p->step_timer) == 1) mv_advance(p);
  mv_animate(p);
  return 0;
}

// The score wait, and the animation steps on as well.
int32_t pl2d_win5(PLW* p) {
  move_call::score_wait_wait(p);
  mv_animate(p);
  return 0;
}

}  // extern "C"
