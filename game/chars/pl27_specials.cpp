// Character 0x27's special moves and supers: the rapid attack steered up and down, the charge
// lunge, the grab that slams the opponent seven times, three poses the resident shell acts on,
// the rush super with its random finishers and second grab, the shell super, the taunt and the
// guard cancel.
#include "game/chars/grapple.h"
#include "game/chars/pl27.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"

namespace {

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }

int32_t negated(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

// A dash along the facing (pl_rate_dir_x applies it): 11.0 slowing by 1.0, with its smoke.
void dash(PLW* p, uint8_t step, uint32_t anim) {
  p->wk.accel_x = -0x10000;
  p->wk.speed_x = 0xB0000;
  mv_goto(p, step);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_anim(p, 2, anim);
}

// A pose that only the resident shell acts on (by its frames' orders).
int32_t shell_pose(PLW* p, uint32_t anim) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim);
  return 0;
}

// A short hop: up at `up`, along the facing at `along`, under -0.375.
void hop(PLW* p, int32_t along, int32_t up) {
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x6000;
  p->wk.speed_x = mv_toward_facing(p, along);
  p->wk.speed_y = up;
  p->airborne = 1;
}

// The held opponent slammed on each marker (+28 counting), effects left on marker 2 and right
// on the others; the last count throws it out.
void slams(PLW* p, int32_t hit_row, uint32_t throw_anim, int32_t out_row) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  int8_t b = mv_marker(p);
  if (b == 0) return;
  if (p->wk.timer0-- != 1) {
    move_call::ef_sp_gr_hit_set(p, b == 2 ? -48 : 48, 0);
    p->wk.frame_b3 = 0;
    down_call::catch_dm_calc(p, hit_row);
    mv_slam_sound(p, 53);
    return;
  }
  mv_advance(p);
  mv_slam_sound(p, 53);
  move_call::ef_sp_gr_hit_set(p, -48, 0);
  mv_anim(p, 2, throw_anim);
  move_call::catch_out(p, out_row);
}

int32_t animate_then_to_normal(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// A dash's step: along the facing while the frame is marked; the end hands back.
void dash_step(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) pl_rate_dir_x(p);
}

}  // namespace

PL_SPX(pl27_sp0, pl27_sp0_tbl__474)
PL_SPX(pl27_sp1, pl27_sp1_tbl__507)
PL_SPX(pl27_sp2, pl27_sp2_tbl__530)
PL_SPX(pl27_sp3, pl27_sp3_tbl__568)
PL_SPX(pl27_sp4, pl27_sp4_tbl__577)
PL_SPX(pl27_sp5, pl27_sp5_tbl__586)
PL_SPX(pl27_sp6, pl27_sp6_tbl__595)
PL_SPX(pl27_sp7, pl27_sp7_tbl__719)
PL_SPX(pl27_sp8, pl27_sp8_tbl__746)
PL_SPX(pl27_sp9, pl27_sp9_tbl__755)

// ---- Special 0, the rapid attack: 4, 6 or 8 cycles of 31 frames ----

extern "C" int32_t pl27_sp00(PLW* p) {
  p->wk.timer1 = 31;
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(2 * mv_strength(p) + 4);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 3 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl27_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.speed_x = 0x8000;
  mv_advance(p);
  pl27_call::pshl27_set(p, 1);
  return 0;
}

// A player ends it early with two punches changed at once; the raw lever moves x back (0x4) or
// on (0x8) by the x speed. The frame a cycle ends does not step the animation.
extern "C" int32_t pl27_sp02(PLW* p) {
  if (p->wk.timer1-- == 1) {
    if (p->wk.timer0-- != 1) {
      p->wk.timer1 = 31;
    } else {
      mv_advance(p);
      mv_anim(p, 2, 6 + mv_strength(p));
    }
    return 0;
  }
  if (p->cpu != 0) {
    mv_animate(p);
    return 0;
  }
  if (cmd_PPP_check(p) != 0) {
    mv_advance(p);
    mv_anim(p, 2, 6 + mv_strength(p));
    voice(p, 52);
    return 0;
  }
  uint16_t lever = p->lever_raw[lever_current];
  if ((lever & 0x4) != 0) p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) - static_cast<uint32_t>(p->wk.speed_x));
  if ((lever & 0x8) != 0) p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(p->wk.speed_x));
  mv_animate(p);
  return 0;
}

// ---- Special 1, the charge lunge: 8.0 a strength, slowing by 1.0 a strength ----

extern "C" int32_t pl27_sp10(PLW* p) {
  mv_advance(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  p->wk.speed_x = mv_toward_facing(p, 0x80000 * s);
  p->wk.accel_x = mv_toward_facing(p, -0x10000 * s);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 12 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl27_sp11(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (mv_marker(p) != 0) {
    pl_rate_add_x(p);
  }
  return 0;
}

// ---- Special 2, the grab: seven slams, thrown at the eighth marker ----

extern "C" int32_t pl27_sp20(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 11);
  return 0;
}

extern "C" int32_t pl27_sp21(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  int32_t row = 34 + static_cast<int32_t>(mv_strength(p));
  if (throw_call::catch_check(p, row) == 0) {
    mv_goto(p, 4);
    mv_animate(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  p->wk.timer0 = 8;
  mv_caught(p, true);
  mv_anim(p, 2, 9);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl27_sp22(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  slams(p, 34 + s, 10, 37 + s);
  return 0;
}

extern "C" int32_t pl27_sp23(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Specials 3-5: poses for the resident shell ----

extern "C" int32_t pl27_sp30(PLW* p) { return shell_pose(p, 19); }
extern "C" int32_t pl27_sp40(PLW* p) { return shell_pose(p, 17); }
extern "C" int32_t pl27_sp50(PLW* p) { return shell_pose(p, 18); }

// ---- Special 6, the rush super ----

extern "C" int32_t pl27_sp60(PLW* p) { return mv_super_set_up(p, 20); }
extern "C" int32_t pl27_sp61(PLW* p) { return mv_flash_start(p, mv_marker(p), 0, 146); }

extern "C" int32_t pl27_sp62(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  p->wk.timer0 = static_cast<int16_t>(10 * mv_strength(p) + 10);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x60000);
  return 0;
}

// A hit catches; time up or a guarded rush ends in a short hop.
extern "C" int32_t pl27_sp63(PLW* p) {
  if (p->attack_result == 1) {
    mv_goto(p, 6);
    mv_anim(p, 2, 24 + mv_strength(p));
    throw_call::ok_catch(p);
    throw_call::catch_hosei0(p);
    return 0;
  }
  if (p->attack_result == 0 && p->wk.timer0-- != 1) {
    pl_rate_add_x(p);
    mv_animate(p);
    return 0;
  }
  hop(p, 0x20000, 0x40000);
  mv_advance(p);
  mv_anim(p, 2, 21);
  return 0;
}

extern "C" int32_t pl27_sp64(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_land(p)) {
    mv_advance(p);
    mv_anim(p, 2, 22);
  }
  return 0;
}

extern "C" int32_t pl27_sp65(PLW* p) { return animate_then_to_normal(p); }

// After the catch: the hold lets go at once (catch_out clears +350 in both fighters), the
// attached object comes on the marker, and the end picks the finisher.
extern "C" int32_t pl27_sp66(PLW* p) {
  if (p->move_priority != 0) move_call::catch_out(p, 76);
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    p->wk.timer1 = 0;
    pl27_call::pls27_set(p, 4, 0);
  }
  if (!pl_anim_ended(p)) return 0;
  uint32_t s = mv_strength(p);
  if (s <= 1) {
    switch (Rnd() & 3) {
      case 0:
        dash(p, 7, 27 + s);
        break;
      case 1:
        mv_goto(p, 8);
        hop(p, 0x40000, 0x80000);
        mv_anim(p, 2, 29 + s);
        break;
      case 2:
        mv_goto(p, 9);
        mv_anim(p, 2, 31 + s);
        break;
      default:
        p->wk.accel_x = 0;
        p->wk.speed_x = 0x80000;
        mv_goto(p, 10);
        mv_anim(p, 2, 33 + s);
        break;
    }
    return 0;
  }
  if (pl_opponent(p)->vitality >= 0 && pl27_call::dm_catch_check(p, 78) != 0) {
    p->wk.timer0 = 4;
    mv_goto(p, 11);
    throw_call::ok_catch(p);
    mv_anim(p, 2, 35);
    throw_call::catch_hosei0(p);
    return 0;
  }
  mv_goto(p, 9);
  mv_anim(p, 2, 38);
  return 0;
}

extern "C" int32_t pl27_sp67(PLW* p) {
  dash_step(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}
extern "C" int32_t pl27_sp6a(PLW* p) { return pl27_sp67(p); }

extern "C" int32_t pl27_sp68(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_land(p)) {
    mv_goto(p, 5);
    mv_anim(p, 2, 23);
  }
  return 0;
}

extern "C" int32_t pl27_sp69(PLW* p) { return animate_then_to_normal(p); }
extern "C" int32_t pl27_sp6b(PLW* p) {
  slams(p, 73, 36, 74);
  return 0;
}
extern "C" int32_t pl27_sp6c(PLW* p) { return animate_then_to_normal(p); }

// ---- Special 7, the shell super ----

extern "C" int32_t pl27_sp70(PLW* p) { return mv_super_set_up(p, 15); }
extern "C" int32_t pl27_sp71(PLW* p) { return mv_flash_start(p, mv_marker(p), 0, 64); }
extern "C" int32_t pl27_sp72(PLW* p) {
  if (mv_flash_end(p)) p->wk.timer0 = 120;
  return 0;
}
extern "C" int32_t pl27_sp73(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- == 1) {
    mv_advance(p);
    mv_anim(p, 2, 16);
  }
  return 0;
}

// ---- Special 8, the taunt; special 9, the guard cancel ----

extern "C" int32_t pl27_sp80(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

extern "C" int32_t pl27_sp90(PLW* p) {
  dash(p, static_cast<uint8_t>(p->wk.rtn[2] + 1), 37);
  return 0;
}

extern "C" int32_t pl27_sp91(PLW* p) {
  dash_step(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}
