// Character 0x1e's ground moves: the normals (a heavy kick that stamps, a heavy crouching punch
// that slides while forward is held), the two throws (a blade throw and a three-hit one, each
// ending in a leap back off the opponent), the intros (one with the companion flying in, one
// with an object of its own) and the win poses (one of them a scene with an object that the
// pose waits for); and the two direction routines the companion flies by.
#include "game/chars/pl1e.h"

#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/screen_edges.h"

namespace pl1e_call {

port_routine<uint32_t(PLW*, int32_t)> pls1e_set{::pls1e_set, ::pls1e_set};

}  // namespace pl1e_call

namespace {

namespace f = pl1e_field;

uint8_t& throw_kind_copy(PLW* p) { return p->wk.kind[0]; }  // +32
void next_throw_step(PLW* p) { f::throw_step::set(p, static_cast<uint8_t>(f::throw_step::get(p) + 1)); }

// Both throws let go on marker bit 0 with attack row `row` and leap back at `back`, up at 6.0
// under -0.3125; then the animation plays on.
void leap_off_at_bit_0(PLW* p, int32_t row, int32_t back) {
  if (mv_take_marker_bit(p, 0)) {
    next_throw_step(p);
    mv_throw_leap_away(p, row, back, 0x60000, -0x5000);
  }
  mv_animate(p);
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl1e_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {50, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks);
}

// The heavy kick runs its own step 2, which stamps on marker bit 0.
extern "C" int32_t pl1e_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {48, 10, 11}};
  mv_standing_normal(p, picks);
  if (mv_strength(p) == 2) mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl1e_nml_k02(PLW* p) {
  if (mv_take_marker_bit(p, 0)) {
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
  }
  pl_atck_move(p);
  return 0;
}

// The heavy one with forward held slides at 4.0 in its own step 2.
extern "C" int32_t pl1e_sit_p00(PLW* p) {
  if (mv_strength(p) == 2 && mv_forward_held(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_toward_facing(p, 0x40000);
    mv_goto(p, 2);
    move_call::pl_atck_nml(p, 30);
    return 0;
  }
  return mv_crouching_normal(p, 12);
}

extern "C" int32_t pl1e_sit_p02(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_sit(p);
    return 0;
  }
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl1e_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

// +476 picks the throw: 0 (heavy punch) the blade throw, 1 the other.
extern "C" int32_t pl1e_nage_int(PLW* p) {
  f::throw_step::set(p, 0);
  mv_advance(p);
  throw_kind_copy(p) = p->throw_kind;
  mv_anim(p, 2, p->throw_kind);
  return 0;
}

extern "C" int32_t pl1e_nage_mov(PLW* p) {
  return mv_cell(MV_STEP_TABLE(pl1e_nage_mov_tbl__1013), throw_kind_copy(p), p);
}

extern "C" int32_t nage_gomsi(PLW* p) {
  return mv_cell(MV_STEP_TABLE(nage_gomsi_tbl__1018), f::throw_step::get(p), p);
}

extern "C" int32_t nage_vostran(PLW* p) {
  return mv_cell(MV_STEP_TABLE(nage_vostran_tbl__1047), f::throw_step::get(p), p);
}

// Marker bit 1 cuts (damage and the blade spark on the opponent), bit 0 lets go and leaps.
extern "C" int32_t gomsi_mv00(PLW* p) {
  if (mv_take_marker_bit(p, 1)) {
    down_call::catch_dm_calc(p, 40);
    move_call::ef_phit_blade_set(pl_opponent(p), -16, 22);
  }
  leap_off_at_bit_0(p, 41, 0x30000);
  return 0;
}

// Falling, 44 above the ground the landing pose starts.
extern "C" int32_t gomsi_mv01(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0 && row_call::land_pos_ck2(p, -44) != 0) {
    next_throw_step(p);
    mv_anim(p, 2, 3);
  }
  return 0;
}

extern "C" int32_t gomsi_mv02(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_land(p)) play_call::pl_to_normal(p);
  return 0;
}

// Each frame whose +177 is set deals that hit row; rows 42-44 spark where the blow lands.
extern "C" int32_t vostran_mv00(PLW* p) {
  uint8_t hit = mv_take_marker2(p);
  if (hit != 0) {
    switch (hit) {
      case 42:
        move_call::ef_phit_set(p, -71, 55);
        break;
      case 43:
        move_call::ef_phit_set(p, -102, 56);
        break;
      case 44:
        move_call::ef_phit_set(p, -18, 2);
        break;
      default:
        break;
    }
    down_call::catch_dm_calc(p, hit);
  }
  leap_off_at_bit_0(p, 45, 0x18000);
  return 0;
}

extern "C" int32_t vostran_mv01(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_land(p)) {
    pl_rate_clr(p);
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Intros ----

// The side SYSTEM_WORK +273 names skips the intro (+1364 kept). Otherwise a draw: even, the
// intro with its own object (step 2, animation 80); odd, the companion's (step 1, animation 36),
// whose first frame runs at once.
extern "C" int32_t pl1e_app_int(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if ((Rnd() & 1) == 0) {
    mv_goto(p, static_cast<uint8_t>(p->wk.rtn[2] + 2));
    mv_anim(p, 0, 80);
    pl1e_call::pls1e_set(p, 4);
    p->clear_1364 = 1;
    return 0;
  }
  f::command::set(p, pl1e_cmd_intro);
  mv_advance(p);
  mv_anim(p, 0, 36);
  pl1e_app_mov00(p);
  p->clear_1364 = 0;
  return 0;
}

// The companion is called every frame until the pose ends.
extern "C" int32_t pl1e_app_mov00(PLW* p) {
  f::command::set(p, pl1e_cmd_intro);
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl1e_app_mov10(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (mv_marker(p) == 1) p->wk.frame_b3 = 0;
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Win poses ----

namespace {

// Pose 3, the scene with the object, is forced after the intro with animation 80 in the final
// round, or outside survival when the remembered match state still holds: the rounds won
// against the rounds to win, or the opponent's current team member.
bool win_scene_forced(const PLW* p) {
  if (p->clear_1364 != 1) return false;
  const SYSTEM_WORK* s = sys_work();
  if (s->final_round != 0) return true;
  if (s->game_mode == 1) return false;
  if (s->match_format == 1) return p->rounds_won == static_cast<uint8_t>(s->rounds_to_win);
  return pl_opponent(p)->team_member == f::opponent_member::get(p);
}

}  // namespace

extern "C" int32_t pl1e_win0(PLW* p) { return mv_win_face(p); }

extern "C" int32_t pl1e_win1(PLW* p) {
  if (!mv_win_held()) mv_advance(p);
  return 0;
}

// Pose 0 needs the companion on the fighter's shoulder (else pose 1); pose 3 is only the forced
// scene (else pose 1).
extern "C" int32_t pl1e_win2(PLW* p) {
  mv_advance(p);
  if (win_scene_forced(p)) {
    p->win_random = 3;
  } else if ((p->win_random == 0 && f::ready::get(p) == 0) || p->win_random == 3) {
    p->win_random = 1;
  }
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__53);
  if (p->win_random == 3) {
    mv_advance(p);
    f::win_signal::set(p, 0);
    f::command::set(p, pl1e_cmd_win3);
    p->wk.facing = pl_screen_centre() < p->wk.x_int ? 1 : 0;
    f::win_object::set(p, pl1e_call::pls1e_set(p, 5));
  } else if (p->win_random == 0) {
    f::command::set(p, pl1e_cmd_win0);
  }
  return 0;
}

extern "C" int32_t pl1e_win3(PLW* p) { return mv_win_score(p); }

// The scene's frame holds until its object has arrived. When none was made (the pool was
// empty) nothing would ever signal, so the pose ends as the others do instead of holding the
// round's end for ever.
extern "C" int32_t pl1e_win4(PLW* p) {
  if (f::win_signal::get(p) != 0 || f::win_object::get(p) == 0) return mv_win_score(p);
  p->wk.frame_timer = 1;
  return 0;
}

// ---- Direction routines of the companion ----

namespace {

// By row 4·(dy < 0) + 2·(dx >= 0) + (|dx| < |dy|), the direction of each steepness column; 0
// points along +y, 8 along +x, 16 along -y, 24 along -x.
constexpr uint8_t direction_table[8][8] = {
    {24, 25, 26, 27, 28}, {0, 31, 30, 29, 28}, {8, 7, 6, 5, 4},     {0, 1, 2, 3, 4},
    {24, 23, 22, 21, 20}, {16, 17, 18, 19, 20}, {8, 9, 10, 11, 12}, {16, 15, 14, 13, 12},
};

uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

}  // namespace

// The columns compare the smaller distance with the larger one's eighth, so below 8 every
// sideways step counts as steep (kept: the companion flies by it).
extern "C" int32_t pl1e_get_dir(const int32_t* from, const int32_t* to) {
  int32_t dx = static_cast<int32_t>(static_cast<uint32_t>(to[0]) - static_cast<uint32_t>(from[0]));
  int32_t dy = static_cast<int32_t>(static_cast<uint32_t>(to[1]) - static_cast<uint32_t>(from[1]));
  uint32_t a = magnitude(dx), b = magnitude(dy);
  uint64_t m = (a > b ? a : b) / 8, n = a < b ? a : b;
  uint32_t row = 4u * (dy < 0) + 2u * (dx >= 0) + (a < b);
  uint32_t column = n <= 2 * m ? 0 : n <= 4 * m ? 1 : n <= 6 * m ? 2 : n <= 8 * m ? 3 : 4;
  return direction_table[row][column];
}

// One frame along the direction +34: percent/100 of the sine table's unit, in the console's
// wrapping 32-bit products and truncating quotients.
extern "C" int32_t pl1e_rate_sub(WORK* object, int32_t percent) {
  uint32_t k = object->kind[2];
  object->y = static_cast<int32_t>(static_cast<uint32_t>(object->y) +
                                   static_cast<uint32_t>(play_scale(aaSin_tbl[8 * ((k + 8) % 32)], percent, 100)));
  object->x = static_cast<int32_t>(static_cast<uint32_t>(object->x) +
                                   static_cast<uint32_t>(play_scale(aaSin_tbl[8 * (k % 32)], percent, 100)));
  return 0;
}
