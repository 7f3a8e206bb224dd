// The attack scripts of character 0x27's companion, run by sub-step +7 from the states its
// owner's commands 3, 4, 5, 6 and 9 start: a dash ending in a leap, a back leap to the screen
// side and a flying dash, a hopping attack that lands several hits, a charge and a slow advance,
// and a long dash and leap. Each returns through the run home; the damage check that opens most
// sub-steps knocks the companion back instead.
#include "game/flow/screen_scroll.h"
#include "game/shells/pshl27.h"
#include "game/shells/shell_template.h"

using namespace pshl27;

namespace {

constexpr uint32_t attack_byte = 9;  // of a frame: its attack box, 0 none
constexpr int32_t dash_speed = 6 * one;
constexpr int32_t leap_side = 224, passed_side = 192, advance_side = 160;

bool knocked(HITCK_WORK* s) { return pet_damage_ck(s) != 0; }
bool unmarked(const HITCK_WORK* s) { return s->wk.frame_b3 == 0; }

int32_t camera_x() { return reinterpret_cast<const SCROLL_WORK*>(scroll_work)->x.v; }

// The 16.16 camera x moved `by` pixels toward smaller x (facing nonzero) or larger x.
int32_t camera_side(const HITCK_WORK* s, int32_t by) { return plus(camera_x(), toward(s->wk.facing, -by * one)); }

// Takes the timer; true on the frame the value taken was 1.
bool timer_out(HITCK_WORK* s) {
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  return t == 1;
}

// The dash of states 3 and 9: on unmarked frames it advances with a trail every 8th timer value,
// until its time or the opponent `reach` pixels away ends it with the burst of three.
void dash(HITCK_WORK* s, int32_t reach, uint32_t end_anim) {
  if (knocked(s)) return;
  shell_char_move(s);
  PLW* o = shell_owner(s);
  if (unmarked(s)) {
    step_x(s);
    if ((s->wk.timer0 & 7) == 0) pls27_set(o, 5, 0);
  }
  bool out = timer_out(s);
  int16_t gap = static_cast<int16_t>(shell_opponent(o)->wk.x_int - s->wk.x_int);
  if (!out && (gap < -reach || gap > reach)) return;
  shell_anim(s, end_anim);
  for (int32_t v = 0; v < 3; v++) pls27_set(o, 3, v);
  sub(s) = 2;
}

// The take-off of the leap on the first unmarked frame.
void take_off(HITCK_WORK* s, int32_t speed_x, int32_t speed_y) {
  if (knocked(s)) return;
  shell_char_move(s);
  if (!unmarked(s)) return;
  s->wk.accel_x = -0x2000;
  s->wk.accel_y = -0x6000;
  s->wk.speed_x = speed_x;
  s->wk.speed_y = speed_y;
  sub(s) = 3;
}

// The leap's arc: the drift forward stops at the top of the arc or when it has run down.
void arc(HITCK_WORK* s, uint32_t landing) {
  shell_char_move(s);
  fall(s);
  int32_t old = s->wk.speed_x;
  int32_t next = plus(old, s->wk.accel_x);
  s->wk.x = plus(s->wk.x, toward(s->wk.facing, old));
  s->wk.speed_x = next;
  if (s->wk.speed_y < 0 || next < 0) s->wk.speed_x = s->wk.accel_x = 0;
  if (landed(s, landing)) sub(s)++;
}

void dash_start(HITCK_WORK* s, int16_t frames, uint32_t anim) {
  arm(s);
  s->wk.timer0 = frames;
  s->wk.speed_x = toward(s->wk.facing, dash_speed);
  shell_anim(s, anim);
  sub(s) = 1;
}

}  // namespace

extern "C" {

// ---- State 3: dash and leap ----

void pshl27_00_03(HITCK_WORK* s) { shell_call(pshl27_00_03_tbl__146, sub(s), "pshl27_00_03_tbl__146", s); }

void pshl27_00_030(HITCK_WORK* s) { dash_start(s, static_cast<int16_t>(16 * s->strength + 16), 10); }
void pshl27_00_031(HITCK_WORK* s) { dash(s, 31, s->strength + 11u); }
void pshl27_00_032(HITCK_WORK* s) {
  int32_t k = s->strength | 8;
  take_off(s, k * (one / 2), k * one);
}
void pshl27_00_033(HITCK_WORK* s) {
  if (!knocked(s)) arc(s, 14);
}
void pshl27_00_034(HITCK_WORK* s) { play_then(s, state_run_home); }

// ---- State 4: leap back to the screen side, then a flying dash ----

void pshl27_00_04(HITCK_WORK* s) { shell_call(pshl27_00_04_tbl__208, sub(s), "pshl27_00_04_tbl__208", s); }

void pshl27_00_040(HITCK_WORK* s) {
  arm(s);
  s->wk.facing = shell_owner(s)->wk.facing;
  shell_anim(s, 15);
  sub(s) = 1;
}

// Twenty frames toward 224 pixels from the camera on the side behind it.
void pshl27_00_041(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  if (!unmarked(s)) return;
  s->wk.accel_y = -0x6000;
  s->wk.speed_y = 8 * one;
  s->wk.timer0 = 16;
  sub(s) = 2;
  s->wk.speed_x = static_cast<int32_t>((static_cast<int64_t>(camera_side(s, leap_side)) - s->wk.x) / 20);
}

// A leap that lands before it passes 192 pixels from the camera skips the flying dash.
void pshl27_00_042(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  fall(s);
  step_x(s);
  if (landed(s, 20)) {
    sub(s) = 6;
    return;
  }
  if (s->wk.timer0 != 0) {
    s->wk.timer0--;
    return;
  }
  int32_t line = camera_side(s, passed_side);
  if (s->wk.facing != 0 ? s->wk.x < line : s->wk.x > line) {
    shell_anim(s, s->strength + 16u);
    sub(s) = 3;
  }
}

void pshl27_00_043(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  if (!unmarked(s)) return;
  s->wk.timer0 = static_cast<int16_t>(10 * s->strength + 10);
  s->wk.speed_x = toward(s->wk.facing, 8 * one);
  sub(s) = 4;
}

void pshl27_00_044(HITCK_WORK* s) {
  if (knocked(s)) return;
  step_x(s);
  shell_char_move(s);
  if (!timer_out(s)) return;
  s->wk.accel_y = -0x6000;
  s->wk.speed_y = 0;
  sub(s) = 5;
}

void pshl27_00_045(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  step_x(s);
  fall(s);
  if (landed(s, 20)) sub(s) = 6;
}

void pshl27_00_046(HITCK_WORK* s) { play_then(s, state_run_home); }

// ---- State 5: hops that land strength + 2 hits ----

// The hit-stop of its last hit first; after each sub-step a recorded contact on a marked frame
// re-arms it from the budget.
void pshl27_00_05(HITCK_WORK* s) {
  if (s->hit_stop != 0) {
    s->hit_stop--;
    return;
  }
  shell_call(pshl27_00_05_tbl__282, sub(s), "pshl27_00_05_tbl__282", s);
  if (unmarked(s) || s->hit_result == 0 || s->wk.timer1 == 0) return;
  arm(s);
  s->wk.frame_b2 = 0;
  s->wk.timer1--;
}

void pshl27_00_050(HITCK_WORK* s) {
  arm(s);
  s->wk.timer0 = static_cast<int16_t>(10 * s->strength + 30);
  s->wk.timer1 = static_cast<int16_t>(s->strength + 1);
  s->wk.speed_x = toward(s->wk.facing, 4 * one);
  shell_anim(s, s->strength + 21u);
  sub(s) = 1;
}

// The run-up; the first contact takes off at once.
void pshl27_00_051(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  if (unmarked(s)) step_x(s);
  if (!timer_out(s) && s->hit_result == 0) return;
  PLW* o = shell_owner(s);
  s->wk.accel_x = -0x1000;
  s->wk.accel_y = -0x2000;
  s->wk.speed_x = 3 * one;
  s->wk.speed_y = 6 * one;
  if (o->wk.facing == 0) {
    s->wk.accel_x = 0x1000;
    s->wk.speed_x = -3 * one;
  }
  sub(s) = 2;
  pls27_set(o, 1, 0);
  VorqSnd_cw_vo_Req(&s->wk, 84);
}

void pshl27_00_052(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  shell_rate_add_x(s);
  fall(s);
  if (s->wk.speed_y >= 0) return;
  s->wk.accel_y = -0x4000;
  shell_anim(s, 24);
  sub(s) = 3;
}

void pshl27_00_053(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  fall(s);
  if (landed(s, 25)) sub(s) = 4;
}

void pshl27_00_054(HITCK_WORK* s) { play_then(s, state_run_home); }

// ---- State 6: a charge, then a slow advance of 2 x strength + 3 hits ----

void pshl27_00_06(HITCK_WORK* s) { shell_call(pshl27_00_06_tbl__338, sub(s), "pshl27_00_06_tbl__338", s); }

void pshl27_00_060(HITCK_WORK* s) {
  s->hit_result = 0;
  s->no_more_hits = 0;
  s->wk.live = 2;
  s->wk.timer0 = 32;
  s->wk.timer1 = static_cast<int16_t>(2 * s->strength + 3);
  s->wk.speed_x = toward(shell_owner(s)->wk.facing, 4 * one);
  shell_anim(s, s->strength + 26u);
  sub(s) = 1;
}

// The charge counts its time on unmarked frames only.
void pshl27_00_061(HITCK_WORK* s) {
  if (knocked(s)) return;
  if (unmarked(s)) step_x(s);
  shell_char_move(s);
  if (!unmarked(s) || !timer_out(s)) return;
  PLW* o = shell_owner(s);
  s->wk.timer0 = 120;
  s->wk.live = 1;
  s->wk.accel_x = 0;
  s->wk.speed_x = toward(o->wk.facing, s->strength * (one / 2));
  VorqSnd_pl_vo_Req(o, 42);
  pls27_set(o, 2, 0);
  sub(s) = 2;
}

// It re-arms only on frames without an attack box, so one swing lands once; it advances only
// inside 160 pixels of the camera.
void pshl27_00_062(HITCK_WORK* s) {
  if (knocked(s)) return;
  if (s->hit_result != 0 && hit_frame_byte(&s->wk, attack_byte) == 0 && s->wk.timer1 != 0) {
    s->wk.timer1--;
    if (s->wk.timer1 != 0) arm(s);
  }
  shell_char_move(s);
  int32_t next = plus(s->wk.x, s->wk.speed_x);
  int32_t cam = camera_x();
  bool inside = s->wk.facing != 0 ? next > plus(cam, -advance_side * one) : next < plus(cam, advance_side * one);
  if (inside) s->wk.x = next;
  if (!timer_out(s)) return;
  shell_anim(s, 29);
  sub(s) = 3;
}

void pshl27_00_063(HITCK_WORK* s) {
  if (knocked(s)) return;
  shell_char_move(s);
  if (!shell_ended(s)) return;
  shell_anim(s, 30);
  sub(s) = 4;
}

void pshl27_00_064(HITCK_WORK* s) {
  if (!knocked(s)) play_then(s, state_run_home);
}

// ---- State 9: a long dash and a leap nothing interrupts ----

void pshl27_00_09(HITCK_WORK* s) { shell_call(pshl27_00_09_tbl__472, sub(s), "pshl27_00_09_tbl__472", s); }

void pshl27_00_090(HITCK_WORK* s) { dash_start(s, 60, 31); }
void pshl27_00_091(HITCK_WORK* s) { dash(s, 63, 32); }
void pshl27_00_092(HITCK_WORK* s) { take_off(s, 3 * one, 9 * one); }
void pshl27_00_093(HITCK_WORK* s) { arc(s, 33); }
void pshl27_00_094(HITCK_WORK* s) { play_then(s, state_run_home); }

}  // extern "C"
