// Character 0x2b's ground moves: the near and far normals (the far heavy punch and the far
// medium and heavy kicks slide by tables of game data, the heavy punch takes the custom-combo
// versions while +346 runs), the crouching heavy kick that slides while its speed lasts, the
// throw in two directions, the intros (a short and a long one drawn at random, and one rival
// intro for four opponents) and the win poses.
#include "game/chars/pl2b.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/slide_table.h"
#include "game/player/screen_edges.h"

namespace pl2b_call {

port_named<void(PLW*, int32_t)> pls2b_set{"pls2b_set"};

}  // namespace pl2b_call

namespace {

constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }

bool in_custom_combo(const PLW* p) { return p->cc_timer != 0; }

// A far normal that slides: no x acceleration, its own step, its attack.
void far_slide(PLW* p, uint8_t step, int32_t number) {
  p->wk.accel_x = 0;
  mv_goto(p, step);
  move_call::pl_atck_nml(p, number);
}

// The slide steps: animate; at the end back to neutral, otherwise the table's speed.
void slide_step(PLW* p, const int32_t* table, uint32_t size, const char* name) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return;
  }
  mv_slide_by_table(p, table, size, name);
}

bool even_selector(const PLW* p) { return (p->win_random & 1) == 0; }

}  // namespace

// ---- Normals ----

extern "C" int32_t pl2b_nml_p00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 32 ? 0 : 1);
      break;
    case 1:
      move_call::pl_atck_nml(p, d < 68 ? 2 : 3);
      break;
    case 2:
      if (d < 72) {
        move_call::pl_atck_nml(p, in_custom_combo(p) ? 31 : 4);
      } else {
        far_slide(p, 2, in_custom_combo(p) ? 30 : 5);
      }
      break;
    default:
      break;
  }
  return 0;
}

extern "C" int32_t pl2b_nml_k00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 48 ? 6 : 7);
      break;
    case 1:
      if (d < 54) {
        move_call::pl_atck_nml(p, 8);
      } else {
        far_slide(p, 3, 9);
      }
      break;
    case 2:
      if (d < 52) {
        move_call::pl_atck_nml(p, 10);
      } else {
        far_slide(p, 2, 11);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The heavy one slides: 8.0 forward losing 0.375 on each marked frame.
extern "C" int32_t pl2b_sit_k00(PLW* p) {
  if (mv_strength(p) != 2) return mv_crouching_normal(p, 15);
  mv_advance(p);
  p->wk.accel_x = -0x6000;
  p->wk.speed_x = fix(8);
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 17);
  return 0;
}

extern "C" int32_t pl2b_nml_p02(PLW* p) {
  slide_step(p, pl2b_p02_tbl__207, port_data_size_pl2b_p02_tbl__207, "pl2b_p02_tbl__207");
  return 0;
}

extern "C" int32_t pl2b_nml_k02(PLW* p) {
  slide_step(p, pl2b_k02_tbl__234, port_data_size_pl2b_k02_tbl__234, "pl2b_k02_tbl__234");
  return 0;
}

extern "C" int32_t pl2b_nml_k03(PLW* p) {
  slide_step(p, pl2b_k03_tbl__244, port_data_size_pl2b_k03_tbl__244, "pl2b_k03_tbl__244");
  return 0;
}

extern "C" int32_t pl2b_sit_k02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) != 0 && p->wk.speed_x > 0) pl_rate_dir_x(p);
  return 0;
}

// ---- Throw: the heavy-punch throw (+476 = 0) turns the thrower round and back ----

extern "C" int32_t pl2b_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind != 0) {
    mv_anim(p, 2, 2);
  } else {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  }
  return 0;
}

extern "C" int32_t pl2b_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  int32_t side = static_cast<int32_t>(p->side_no);
  if (p->throw_kind != 0) {
    move_call::catch_out(p, 32);
    move_call::ef_phit_set(p, -32, 32);
    grab_call::Vib_req(side, 3);
    pl_kick0_sd(pl_opponent(p), 0);
  } else {
    move_call::ef_sp_gr_hit_set(p, 96, 0);
    grab_call::Vib_req(side, 3);
    move_call::catch_out(p, 31);
  }
  return 0;
}

extern "C" int32_t pl2b_nage2(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (p->throw_kind == 0) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Win poses ----

extern "C" int32_t pl2b_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl2b_win1(PLW* p) { return mv_win_wait(p); }

// The even selectors face the screen: right when the fighter stands at or right of the camera
// x (scroll_work +6).
extern "C" int32_t pl2b_win2(PLW* p) {
  mv_win_pose(p);
  if (even_selector(p)) p->wk.facing = p->wk.x_int >= pl_screen_centre() ? 1 : 0;
  return 0;
}

// The even selectors speak on the first marked frame and hold 66 frames; the odd ones go on at
// once without a voice.
extern "C" int32_t pl2b_win3(PLW* p) {
  mv_animate(p);
  if (!even_selector(p)) {
    mv_advance(p);
    p->wk.timer0 = 0;
    return 0;
  }
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  move_call::pl_speech(p, 5);
  p->wk.timer0 = 66;
  return 0;
}

extern "C" int32_t pl2b_win4(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    mv_animate(p);
    return 0;
  }
  return mv_win_score(p);
}

// ---- Intros ----

// An odd draw plays the long intro (36, the speech, 120 frames, then 82); an even one goes
// straight to step 4 on 81 with the timer at 0.
extern "C" int32_t pl2b_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if ((Rnd() & 1) != 0) {
    mv_advance(p);
    mv_anim(p, 0, 36);
  } else {
    p->step_timer = 0;
    mv_goto(p, 4);
    mv_anim(p, 0, 81);
  }
  return 0;
}

extern "C" int32_t pl2b_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2b_appear2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->step_timer = 120;
  mv_advance(p);
  move_call::pl_speech(p, 1);
  return 0;
}

extern "C" int32_t pl2b_appear3(PLW* p) {
  mv_animate(p);
  int16_t before = p->step_timer;
  p->step_timer = static_cast<int16_t>(before - 1);
  if (before <= 1) {
    p->step_timer = 12;
    mv_advance(p);
    mv_anim(p, 0, 82);
  }
  return 0;
}

// The last animation ends the intro once the timer has run out; until then it holds its end.
extern "C" int32_t pl2b_appear4(PLW* p) {
  int16_t before = p->step_timer;
  if (before != 0) p->step_timer = static_cast<int16_t>(before - 1);
  if (!pl_anim_ended(p)) {
    mv_animate(p);
  } else if (before == 0 || before == 1) {
    mv_intro_end(p);
  }
  return 0;
}

extern "C" int32_t pl2b_appear10(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

extern "C" int32_t pl2b_appear11(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  uint8_t o = pl_opponent(p)->wk.char_id;
  move_call::pl_speech(p, o == 0x0d || o == 0x2d ? 3 : 2);
  return 0;
}

extern "C" int32_t pl2b_appear12(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
  } else if (p->step_timer == 0) {
    mv_intro_end(p);
  }
  return 0;
}
