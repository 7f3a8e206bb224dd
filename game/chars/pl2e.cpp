// Character 0x2e's move dispatch and its plainest moves: the step dispatchers of its eighteen
// special-move cells (the catching moves place the held opponent after every step), the first
// steps of its normals, its punch and kick throws and the air throw of throw kind 2.
#include "game/chars/pl2e.h"

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/player/play_steps.h"

namespace pl2e_call {

port_routine<void(PLW*, int32_t)> pl_tight_sd{::pl_tight_sd, ::pl_tight_sd};
port_routine<void(PLW*, int32_t)> pl_bone_sd{::pl_bone_sd, ::pl_bone_sd};

}  // namespace pl2e_call

// ---- The special moves' step dispatchers ----

PL_SPX(pl2e_sp0, pl2e_sp0_tbl__479)
PL_SPX(pl2e_sp1, pl2e_sp0_tbl__497)
PL_SPX(pl2e_sp2, pl2e_sp2_tbl__545)
PL_SPX(pl2e_sp3, pl2e_sp3_tbl__566)
PL_SPX_WITH(pl2e_sp4, pl2e_sp4_tbl__602, mv_spx_then_hosei)
PL_SPX(pl2e_sp5, pl2e_sp5_tbl__666)
PL_SPX(pl2e_sp6, pl2e_sp6_tbl__706)
PL_SPX_WITH(pl2e_sp7, pl2e_sp7_tbl__731, mv_spx_then_hosei)
PL_SPX_WITH(pl2e_sp8, pl2e_sp8_tbl__862, mv_spx_then_hosei)
PL_SPX(pl2e_sp9, pl2e_sp9_tbl__914)
PL_SPX(pl2e_spa, pl2e_spa_tbl__969)
PL_SPX(pl2e_spb, pl2e_spb_tbl__978)
PL_SPX_WITH(pl2e_spc, pl2e_spc_tbl__1001, mv_spx_then_hosei)
PL_SPX_WITH(pl2e_spd, pl2e_spd_tbl__1076, mv_spx_then_hosei)
PL_SPX(pl2e_spe, pl2e_spe_tbl__1124)

// ---- Normals ----

namespace {

// {nearer than, near attack, far attack} by strength.
constexpr mv_normal_pick punch_picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
constexpr mv_normal_pick kick_picks[3] = {{48, 6, 7}, {48, 8, 9}, {46, 10, 11}};

bool no_forward(PLW*, uint32_t) { return false; }

bool kick_throw(const PLW* p) { return p->throw_kind != 0; }

constexpr int32_t punch_throw_row = 65;
constexpr int32_t kick_throw_row = 66;
constexpr int32_t air_throw_row = 4;

}  // namespace

extern "C" int32_t pl2e_nml_p00(PLW* p) { return mv_standing_normal(p, punch_picks, no_forward); }
extern "C" int32_t pl2e_nml_k00(PLW* p) { return mv_standing_normal(p, kick_picks, no_forward); }
extern "C" int32_t pl2e_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl2e_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

// The kick throw turns the thrower about for its animation.
extern "C" int32_t pl2e_nage0(PLW* p) {
  mv_goto(p, 1);
  if (!kick_throw(p)) {
    mv_anim(p, 2, 55);
    return 0;
  }
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 56);
  return 0;
}

// The impact sounds play on a nudged frame, before a release on that same frame.
extern "C" int32_t pl2e_nage1(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    PLW* o = pl_opponent(p);
    pl2e_call::pl_tight_sd(o, pl2e_call::tight_sd_kind);
    pl2e_call::pl_bone_sd(o, pl2e_call::bone_sd_kind);
  }
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_goto(p, 2);
  move_call::catch_out(p, kick_throw(p) ? kick_throw_row : punch_throw_row);
  return 0;
}

// At the end only the facing +164 turns back, not +438.
extern "C" int32_t pl2e_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (kick_throw(p)) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl2e_jnage0(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_goto(p, 1);
    move_call::catch_out(p, air_throw_row);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2e_jnage1(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_to_normal(p);
  return 0;
}
