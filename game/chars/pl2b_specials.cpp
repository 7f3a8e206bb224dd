// Character 0x2b's specials and supers: the rising strike (number 0) and its guard-cancel copy
// (7), the hop with its landing burst (2), super 4's beats and leap, and the level-3 super 5
// that slides by a table and calls out each hit; and the dispatchers of all eight numbers (the
// steps of numbers 1, 3 and 6 are the shared routines of fighters 0x29-0x2d).
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2b.h"
#include "game/chars/slide_table.h"

namespace {


constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }
constexpr int32_t half = 0x8000;
constexpr int32_t gravity = -0x6000;  // -0.375

uint32_t anim_s(const PLW* p, uint32_t base) { return base + mv_strength(p); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// A strength past 2 sets no speed and is reported once.
bool strength_known(const PLW* p, const char* hole) {
  if (mv_strength(p) <= 2) return true;
  port_asm_hole(hole);
  return false;
}

// The rising strikes' run-up: forward while the marker is set (a marker 2 makes the trail once
// and goes on as 1); true on the frame it leaves the ground, for the caller's speeds.
bool rise_take_off(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    pl2b_call::pls2b_set(p, 2);
  }
  if (mv_marker(p) != 0) {
    pl_rate_dir_x(p);
    return false;
  }
  p->airborne = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  p->wk.accel_x = -half;
  p->wk.accel_y = gravity;
  return true;
}

// The rise forward until the forward speed is spent.
int32_t rise(PLW* p) {
  pl_rate_dir_x(p);
  pl_rate_add_y(p);
  if (p->wk.speed_x < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

// The fall straight down to the landing on 2/`anim`, then the recovery.
int32_t fall_to(PLW* p, uint32_t anim) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    p->attacking = 0;
    dust(p);
    mv_anim(p, 2, anim);
  }
  mv_animate(p);
  return 0;
}

}  // namespace

// ---- Special 0: the rising strike ----

extern "C" int32_t pl2b_sp00(PLW* p) {
  static const int32_t run_up[3] = {0x4000, half, fix(1)};
  mv_advance(p);
  p->wk.speed_x = mv_by_strength(run_up, mv_strength(p), "pl2b_sp00: strength past the run-up");
  p->wk.accel_x = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim_s(p, 6));
  return 0;
}

extern "C" int32_t pl2b_sp01(PLW* p) {
  if (rise_take_off(p) && strength_known(p, "pl2b_sp01: strength past the leap")) {
    int32_t s = static_cast<int32_t>(mv_strength(p));
    p->wk.speed_x = fix(4) + fix(2) * s;
    p->wk.speed_y = fix(7) + fix(2) * s;
  }
  return 0;
}

extern "C" int32_t pl2b_sp02(PLW* p) { return rise(p); }
extern "C" int32_t pl2b_sp03(PLW* p) { return fall_to(p, anim_s(p, 9)); }

// ---- Special 7: the guard-cancel strike, always at the medium speeds ----

extern "C" int32_t pl2b_sp70(PLW* p) {
  p->wk.accel_x = 0;
  p->wk.speed_x = half;
  mv_advance(p);
  mv_anim(p, 2, 31);
  return 0;
}

extern "C" int32_t pl2b_sp71(PLW* p) {
  if (rise_take_off(p)) {
    p->wk.speed_x = fix(6);
    p->wk.speed_y = fix(9);
  }
  return 0;
}

extern "C" int32_t pl2b_sp72(PLW* p) { return rise(p); }
extern "C" int32_t pl2b_sp73(PLW* p) { return fall_to(p, 32); }

// ---- Special 2: the hop ----

extern "C" int32_t pl2b_sp20(PLW* p) {
  static const int32_t up[3] = {fix(4), fix(5), fix(6)};
  static const int32_t forward[3] = {fix(3), 0x48000, fix(6)};
  p->wk.accel_x = 0;
  p->wk.accel_y = gravity;
  mv_advance(p);
  if (strength_known(p, "pl2b_sp20: strength past the hop")) {
    p->wk.speed_y = up[mv_strength(p)];
    p->wk.speed_x = mv_toward_facing(p, forward[mv_strength(p)]);
  }
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim_s(p, 12));
  return 0;
}

extern "C" int32_t pl2b_sp21(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::pl_jump_sd(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2b_sp22(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  dust(p);
  pl2b_call::pls2b_set(p, 0);
  mv_anim(p, 2, anim_s(p, 15));
  return 0;
}

// ---- Super 4: level + 1 beats, then a leap ----

extern "C" int32_t pl2b_sp40(PLW* p) { return mv_super_set_up(p, anim_s(p, 21)); }
extern "C" int32_t pl2b_sp41(PLW* p) { return mv_flash_start(p, mv_marker2(p), 48, 68); }

extern "C" int32_t pl2b_sp42(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  if (strength_known(p, "pl2b_sp42: level past the beats")) {
    int32_t s = static_cast<int32_t>(mv_strength(p));
    p->wk.speed_x = mv_toward_facing(p, fix(1) + half * s);
    p->wk.timer0 = static_cast<int16_t>(s + 1);
  }
  p->wk.accel_x = 0;
  return 0;
}

extern "C" int32_t pl2b_sp43(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!mv_take_any_marker(p)) return 0;
  int16_t beats = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(beats - 1);
  if (beats == 1) {
    mv_advance(p);
    mv_anim(p, 2, anim_s(p, 24));
  }
  return 0;
}

// The leap: sideways at 8.0 losing 0.5 a frame, so exactly 16 frames of x motion.
extern "C" int32_t pl2b_sp44(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  pl2b_call::pls2b_set(p, 2);
  p->wk.accel_y = gravity;
  if (strength_known(p, "pl2b_sp44: level past the leap")) {
    p->wk.speed_y = fix(9) + fix(2) * static_cast<int32_t>(mv_strength(p));
  }
  p->wk.speed_x = mv_toward_facing(p, fix(8));
  p->wk.accel_x = mv_away_from_facing(p, half);
  play_call::pl_jump_sd(p);
  return 0;
}

extern "C" int32_t pl2b_sp45(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_x == 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2b_sp46(PLW* p) { return fall_to(p, anim_s(p, 27)); }

// ---- Super 5 (level 3) ----

extern "C" int32_t pl2b_sp50(PLW* p) {
  p->attack_result = 0;
  p->strength = 2;
  return mv_super_set_up(p, 30);
}

extern "C" int32_t pl2b_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -32, 60); }

extern "C" int32_t pl2b_sp52(PLW* p) {
  mv_animate(p);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl2b_sp53(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The slide by its table; each hit calls out once (the contact flag cleared after it).
extern "C" int32_t pl2b_sp54(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  MV_SLIDE_BY_TABLE(p, pl2b_sp54_tbl__605);
  if (p->attack_result == 1) {
    p->attack_result = 0;
    move_call::VorqSnd_pl_vo_Req(p, 48);
  }
  return 0;
}

// ---- The special dispatchers ----

PL_SPX(pl2b_sp0, pl2b_sp0_tbl__425)
PL_SPX(pl2b_sp1, pl2b_sp1_tbl__463)
PL_SPX(pl2b_sp2, pl2b_sp2_tbl__484)
PL_SPX(pl2b_sp3, pl2b_sp3_tbl__512)
PL_SPX(pl2b_sp4, pl2b_sp4_tbl__521)
PL_SPX(pl2b_sp5, pl2b_sp5_tbl__580)
PL_SPX(pl2b_sp6, pl2b_sp6_tbl__617)
PL_SPX(pl2b_sp7, pl2b_sp7_tbl__626)
