// Character 0x2f's two ground throws. The heavy-punch throw turns about and lets go on its first
// marked frame; the heavy-kick throw turns about, puts out three parts of its attached object,
// leaps forward carrying the opponent and lets go in the air with a harder record when the
// opponent was already down. Both turn back at their end, so a human ends facing as it began.
#include "data_symbols.h"
#include "game/chars/pl2f_grab.h"
#include "game/chars/pl2f_specials.h"
#include "game/player/play_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"

namespace pl2f_call {

port_routine<void(PLW*)> catch_hosei4{::catch_hosei4, ::catch_hosei4};

}  // namespace pl2f_call

using pl2f_grab::thrown_up;

namespace {

constexpr uint32_t anim_throw0 = 0, anim_throw1 = 1;
constexpr int32_t release0 = 38, release1_down = 39, release1 = 40;
constexpr int32_t voice_down = 26;
constexpr int32_t parts_kind = 5;
constexpr int32_t leap_speed_x = 0xA0000, leap_accel_x = -0x2000;  // 10.0, -0.125 forward
constexpr int32_t leap_speed_y = 0x28000, leap_accel_y = -0x4000;  // 2.5, -0.25

// A human turns about; the computer faces the stage's scroll position.
void turn_about(PLW* p) {
  if (p->cpu == 0) {
    p->wk.facing ^= 1;
    return;
  }
  p->wk.facing = pl_screen_centre() < p->wk.x_int ? 1 : 0;
}

bool opponent_down(const PLW* p) { return pl_opponent(p)->caught_or_out != 0; }

}  // namespace

extern "C" {

// ---- Throw 0 ----

int32_t pl2f_nage00(PLW* p) {
  mv_goto(p, 1);
  turn_about(p);
  mv_anim(p, 2, anim_throw0);
  return 0;
}

int32_t pl2f_nage01(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_goto(p, 2);
    move_call::catch_out(p, release0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_nage02(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Throw 1 ----

int32_t pl2f_nage10(PLW* p) {
  thrown_up::set(p, 0);
  mv_goto(p, 1);
  turn_about(p);
  mv_anim(p, 2, anim_throw1);
  throw_call::catch_hosei1(p);
  return 0;
}

int32_t pl2f_nage11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    throw_call::catch_hosei1(p);
    return 0;
  }
  mv_goto(p, 2);
  pl_opponent(p)->scroll_hold = 0;
  for (int32_t part = 0; part < 3; part++) pl2f_call::pls2f_set(p, parts_kind, part);
  return 0;
}

int32_t pl2f_nage12(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->airborne = 1;
    p->wk.frame_b3 = 0;
    p->wk.accel_y = leap_accel_y;
    p->wk.speed_y = leap_speed_y;
    mv_goto(p, 3);
    p->wk.accel_x = mv_toward_facing(p, leap_accel_x);
    p->wk.speed_x = mv_toward_facing(p, leap_speed_x);
  }
  pl2f_call::catch_hosei4(p);
  return 0;
}

int32_t pl2f_nage13(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    mv_goto(p, 4);
    if (opponent_down(p)) {
      thrown_up::set(p, 1);
      move_call::VorqSnd_pl_vo_Req(p, voice_down);
    }
  }
  pl2f_call::catch_hosei4(p);
  return 0;
}

int32_t pl2f_nage14(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_marker(p) == 0) {
    pl2f_call::catch_hosei4(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  mv_goto(p, 5);
  PLW* o = pl_opponent(p);
  o->wk.x_frac = 0;
  move_call::catch_out(p, opponent_down(p) ? release1_down : release1);
  return 0;
}

// The landing frame's timer is set to 1 so that the same frame's advance moves on at once.
int32_t pl2f_nage15(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    pl2f_call::catch_hosei4(p);
    return 0;
  }
  p->airborne = 0;
  p->wk.x_frac = 0;
  mv_goto(p, 6);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  p->wk.frame_timer = 1;
  mv_animate(p);
  return 0;
}

int32_t pl2f_nage16(PLW* p) { return mv_turn_back_at_end(p); }

}  // extern "C"
