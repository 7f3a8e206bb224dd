// Character 0x28's special moves and supers: the ground, rising and air volleys of three shells
// released in one frame, the command grab whose reach and release share one record, the super
// volley of six shells, the counter super whose held stance grabs whoever strikes it, the taunt
// and the guard-cancel attack.
#include "game/chars/grapple.h"
#include "game/chars/pl28.h"
#include "game/player/counter_calls.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"

namespace {

// A volley: the shells of one kind, parts 0 to count - 1, all in this frame. A part the pool
// refuses is not made; the creator's answer tells the fighter so.
void volley(PLW* p, int32_t kind, int32_t count) {
  for (int32_t part = 0; part < count; part++) pl28_call::pshl28_set(p, kind, part);
}

// A ground volley's release on its marked frame.
int32_t release_on_marker(PLW* p, int32_t kind) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  volley(p, kind, 3);
  return 0;
}

}  // namespace

PL_SPX(pl28_sp0, pl28_sp0_tbl__395)
PL_SPX(pl28_sp1, pl28_sp1_tbl__410)
PL_SPX(pl28_sp2, pl28_sp2_tbl__425)
PL_SPX(pl28_sp3, pl28_sp3_tbl__454)
PL_SPX(pl28_sp4, pl28_sp4_tbl__479)
PL_SPX(pl28_sp5, pl28_sp5_tbl__506)
PL_SPX(pl28_sp6, pl28_sp6_tbl__555)
PL_SPX(pl28_sp7, pl28_sp7_tbl__564)

// ---- Volleys: 0 on the ground, 1 rising, 2 in the air ----

extern "C" int32_t pl28_sp00(PLW* p) { return mv_gauge_start(p, 3); }
extern "C" int32_t pl28_sp01(PLW* p) { return release_on_marker(p, 0); }
extern "C" int32_t pl28_sp10(PLW* p) { return mv_gauge_start(p, 6); }
extern "C" int32_t pl28_sp11(PLW* p) { return release_on_marker(p, 1); }
extern "C" int32_t pl28_sp20(PLW* p) { return mv_gauge_start(p, 9); }

// The last frame moves on; a marked one moves on again and releases. A last frame that is
// also marked does both and skips the next step's fall speeds.
extern "C" int32_t pl28_sp21(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) mv_advance(p);
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    volley(p, 2, 3);
  }
  return 0;
}

extern "C" int32_t pl28_sp22(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) return 0;
  mv_speeds(p, 0, 0x20000, 0, -0x6000);
  mv_advance(p);
  return 0;
}

// The landing without its sound.
extern "C" int32_t pl28_sp23(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->attacking = 0;
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 12);
  return 0;
}

// ---- Command grab: reach and release both record s + 34 ----

extern "C" int32_t pl28_sp30(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 13);
  return 0;
}

extern "C" int32_t pl28_sp31(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!mv_take_any_marker(p)) return 0;
  uint32_t s = mv_strength(p);
  if (throw_call::catch_check(p, static_cast<int32_t>(s + 34)) == 0) return 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  throw_call::ok_catch(p);
  mv_anim(p, 2, s + 16);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl28_sp32(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    uint32_t s = mv_strength(p);
    mv_advance(p);
    move_call::catch_out(p, static_cast<int32_t>(s + 34));
    mv_anim(p, 2, s + 19);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

// ---- Super volley: six shells ----

extern "C" int32_t pl28_sp40(PLW* p) { return mv_super_set_up(p, 22); }
extern "C" int32_t pl28_sp41(PLW* p) { return mv_flash_start(p, mv_marker(p), 24, 126); }
extern "C" int32_t pl28_sp42(PLW* p) {
  mv_flash_end(p);
  return 0;
}
extern "C" int32_t pl28_sp43(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  volley(p, 3, 6);
  return 0;
}

// ---- Counter super: a held stance; the fight resolution moves the step on when an attack
// meets its counter frames ----

extern "C" int32_t pl28_sp50(PLW* p) { return mv_super_set_up(p, 31); }
extern "C" int32_t pl28_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -32, 80); }

// The stance's frame is held 20, 30 or 40 frames longer by strength.
extern "C" int32_t pl28_sp52(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  p->countdown_321 = 0;
  uint32_t s = mv_strength(p);
  if (s <= 2) p->wk.frame_timer = static_cast<uint8_t>(20 + 10 * s);
  return 0;
}

// Unanswered, the stance ends standing.
extern "C" int32_t pl28_sp53(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl28_sp54(PLW* p) {
  mv_advance(p);
  pl_opponent(p)->hit_stop = 10;
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  mv_anim(p, 2, mv_strength(p) + 25);
  counter_call::calls.ef_pgcancel_set(p, -42, 68);
  return 0;
}

// The marker stays set: the next step's first frame still sees it.
extern "C" int32_t pl28_sp55(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl28_sp56(PLW* p) {
  mv_animate(p);
  if (mv_take_marker2(p) != 0) {
    move_call::ef_sp_gr_hit_set(p, -96, 0);
    down_call::catch_dm_calc(p, 46);
  }
  if (pl_anim_ended(p)) {
    mv_advance(p);
    move_call::catch_out(p, 40);
    p->clear_349 = 1;
    mv_anim(p, 2, mv_strength(p) + 28);
  } else {
    throw_call::catch_hosei0(p);
  }
  return 0;
}

// ---- Taunt and guard cancel ----

// The quiet taunt of 0x27: the provoke gauge and pose 2/0, no voice.
extern "C" int32_t pl28_sp60(PLW* p) { return pl27_sp80(p); }

extern "C" int32_t pl28_sp70(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 32);
  return 0;
}
