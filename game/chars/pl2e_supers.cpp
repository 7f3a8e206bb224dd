// Character 0x2e's supers 7 and 9: the catching dash that carries the opponent into the wall, and
// above level 0 tosses it back, hits it and carries it into the other wall; the super leap whose
// level 2 rises twice. Both open with the flash sequence; super 9's steps are 0x19's to the letter.
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2e.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace {


using dash_frames = mv_char_field<960, uint8_t>;
using floor_shake = mv_char_field<964, int16_t>;  // the carries' body on the floor or 2 above

constexpr uint8_t carry_frames = 120;
constexpr int32_t toss_speed = 0xA0000;  // 10.0

uint32_t level_of(const PLW* p) { return mv_strength(p); }

// The caught opponent: level 0 goes straight to the last carry (2/37), levels 1 and 2 to the first.
void caught_7(PLW* p) {
  floor_shake::set(p, 4);
  p->wk.accel_x = 0;
  bool once = level_of(p) == 0;
  mv_goto(p, once ? 10 : 7);
  mv_anim(p, 2, once ? 37 : 38);
}

// The toss of the first carry at x speed `s` (forward), on pose 2/41.
void toss(PLW* p, int32_t s) {
  play_call::land_pos_set(p);
  mv_speeds(p, s, 0x18000, 0, -0x2000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 41);
}

// The wall's blow: screen shake 2, the wall-hit spark and the explosion.
void wall_blow(PLW* p) {
  down_call::cam_shake_set(2);
  pl2e_call::ef_sp_wall_hit_set(p, -112, 72);
  pl2e_call::ef_bomb_set(&p->wk, -112, 80);
}

// The last carry's stop at step 11 on pose 2/44.
void last_stop(PLW* p) {
  p->airborne = 0;
  mv_goto(p, 11);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 44);
}

enum class carry { first, last };

// Each frame of a carry: while unmarked the player moves and, on the floor, its body alternates
// between the floor and 2 pixels above it.
int32_t super_carry(PLW* p, carry which) {
  if (mv_marker(p) == 0) {
    pl_rate_add(&p->wk);
    if (p->wk.speed_y == 0) {
      if (floor_shake::get(p) != 0) {
        floor_shake::set(p, 0);
        play_call::land_pos_set(p);
        p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 2);
      } else {
        floor_shake::set(p, 1);
        play_call::land_pos_set(p);
      }
    }
  }
  pl2e_carry_landing(p, 40, 8);
  if (pl2e_at_wall(p)) {
    if (which == carry::first) {
      dash_frames::set(p, carry_frames);
      p->edge_pushed = 0;
      p->airborne = 0;
      mv_goto(p, 8);
      toss(p, -toss_speed);
    } else {
      last_stop(p);
    }
    wall_blow(p);
    return 0;
  }
  if (pl2e_count_out(p)) {
    if (which == carry::first) {
      p->edge_pushed = 0;
      mv_goto(p, 8);
      dash_frames::set(p, carry_frames);
      p->airborne = 0;
      toss(p, toss_speed);
    } else {
      last_stop(p);
    }
    return 0;
  }
  mv_animate(p);
  if (p->wk.speed_y == 0 && mv_marker(p) == 1) p->wk.frame_b3 = 0;
  return 0;
}

}  // namespace

extern "C" {

// ---- Super 7: the catching dash into the wall ----

int32_t pl2e_sp70(PLW* p) {
  mv_advance(p);
  if (pl2e_strength_known(p, "pl2e_sp70: level")) {
    dash_frames::set(p, static_cast<uint8_t>(30 + 15 * level_of(p)));
    p->wk.speed_x = 0x60000 + static_cast<int32_t>(level_of(p)) * 0x10000;
  }
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 34);
  return 0;
}

int32_t pl2e_sp71(PLW* p) { return pl19_sp71(p); }
int32_t pl2e_sp72(PLW* p) { return pl19_sp72(p); }
int32_t pl2e_sp73(PLW* p) { return pl19_sp73(p); }

int32_t pl2e_sp74(PLW* p) { return pl2e_dash(p, pl2e_dash_ends{5, 36, 39, caught_7, false}); }

int32_t pl2e_sp77(PLW* p) { return super_carry(p, carry::first); }

// The hit after the toss; level 2 adds a shell.
int32_t pl2e_sp78(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 42);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    if (level_of(p) == 2) {
      pl2e_call::pshl2e_set(p, 5);
      down_call::catch_dm_calc(p, 70);
    } else {
      down_call::catch_dm_calc(p, 69);
    }
  }
  return 0;
}

int32_t pl2e_sp79(PLW* p) { return pl19_sp79(p); }

int32_t pl2e_sp7a(PLW* p) { return super_carry(p, carry::last); }

int32_t pl2e_sp7b(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    static constexpr int32_t rows[3] = {31, 32, 33};
    move_call::catch_out(p, mv_by_strength(rows, level_of(p), "pl2e_sp7b: level"));
    pl2e_call::pshl2e_set(p, 5);
    down_call::cam_shake_set(3);
  }
  return 0;
}

// ---- Super 9: the super leap ----

int32_t pl2e_sp90(PLW* p) { return pl19_sp90(p); }
int32_t pl2e_sp91(PLW* p) { return pl19_sp91(p); }
int32_t pl2e_sp92(PLW* p) { return pl19_sp92(p); }
int32_t pl2e_sp93(PLW* p) { return pl19_sp93(p); }
int32_t pl2e_sp94(PLW* p) { return pl19_sp94(p); }
int32_t pl2e_sp95(PLW* p) { return pl19_sp95(p); }
int32_t pl2e_sp97(PLW* p) { return pl19_sp97(p); }

}  // extern "C"
