// Character 0x1b's companion: a figure in the stage background, against character 0x10 on two
// stages, that watches one fighter, reacts to its jumps, its specials while the other is being
// hit and its being hit, now and then turns to watch the other one, and slides with the camera
// at a fraction of its speed; a flat, black, translucent shadow copies its animation and place.
#include <string.h>

#include "game/objects/pls1b.h"
#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// The figure's states (+5): 1 watching the owner, 4 the opponent; a reaction moves one on, a
// turn two.
constexpr uint8_t state_watch_owner = 1, state_react_owner = 2, state_watch_opponent = 4;

// The watched player's routine (+5) and mode (+6).
constexpr uint8_t routine_play = 0, routine_hit = 1;
constexpr uint8_t mode_none = 0, mode_jump = 3, mode_special = 7;

// Rows of the figure's animation tables.
constexpr int8_t row_idle = 0, row_special = 1, row_hit = 2, row_jump = 3, row_turn = 4;
constexpr uint32_t row_bytes = 12, cell_bytes = 4;

constexpr int16_t idle_wait_start = 180;
constexpr int16_t column_period = 15;
constexpr uint8_t anim_shadow = 22;
constexpr uint8_t anim_cycle_first = 21, anim_cycle_last = 46;  // state 0's cycle

// The camera shift: a fraction of the camera's distance from a view edge.
constexpr float stage1_divisor = 3.65f, stage_divisor = 5.81f;
constexpr uint32_t stage_near = 1, stage_far = 2;

uint8_t& state(WORK* w) { return w->rtn[0]; }
uint8_t& reaction(WORK* w) { return w->rtn[1]; }
uint8_t& playing(WORK* w) { return w->rtn[2]; }
uint8_t& row(WORK* w) { return w->kind[work_kind_byte]; }
uint8_t& column(WORK* w) { return w->kind[work_sub_kind_byte]; }

// Animation number of row (w+32, signed) and column w+33 of a 64-byte table; a cell outside it
// starts nothing and is the hole "name[offset]".
void start_cell(WORK* w, const uint8_t (&table)[64], const char* name) {
  int32_t at = static_cast<int32_t>(row_bytes) * static_cast<int8_t>(row(w)) + cell_bytes * column(w);
  if (at < 0 || at >= static_cast<int32_t>(sizeof table)) {
    port_asm_hole(port_hole_name_at(name, at));
    return;
  }
  playing(w) = table[at];
  obj_anim(w, playing(w));
}

bool watches_owner(WORK* w) { return state(w) == state_watch_owner; }

void start_row(WORK* w, int8_t r) {
  row(w) = static_cast<uint8_t>(r);
  if (watches_owner(w)) {
    lupeth_char_set(w);
  } else {
    s_lupeth_char_set(w);
  }
}

int16_t scroll_s16(uint32_t at) {
  int16_t v;
  memcpy(&v, &scroll_work[at], 2);
  return v;
}

// The integer part of a side's start x (the s16 at bytes 2 and 14 of the table).
int16_t start_x(uint32_t side) { return static_cast<int16_t>(static_cast<uint32_t>(pl_init_pos_tbl[3 * side]) >> 16); }

PLW* opponent_of(const WORK* w) { return pl_opponent(obj_owner(w)); }

// A reaction's or turn's end: back to row 0 of the table the new state watches with.
void settle(WORK* w, uint8_t next, bool clear_reaction) {
  if (!obj_end(w)) return;
  row(w) = row_idle;
  state(w) = next;
  if (clear_reaction) reaction(w) = 0;
  start_row(w, row_idle);
}

}  // namespace

extern "C" {

void lupeth_char_set(WORK* w) { start_cell(w, lupeth_tbl__393, "lupeth_tbl__393"); }
void s_lupeth_char_set(WORK* w) { start_cell(w, s_lupeth_tbl__399, "s_lupeth_tbl__399"); }

void lupeth_pos_init(WORK* w) {
  const PLW* o = obj_owner(w);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  const int16_t* e = &lupeth_pos_tbl__496[2 * (stage_type & 15)];
  int32_t x = stage_type == stage_far || o->side_no == 0 ? start_x(0) - e[0] : start_x(1) + e[0];
  w->x_int = static_cast<int16_t>(x);
  w->rate[0] = ps2_float_value(ps2_float_from_int(x));
  w->y_int = static_cast<int16_t>(o->wk.y_int + e[1]);
}

void lupeth_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  int16_t cam = scroll_s16(6), left = scroll_s16(52), right = scroll_s16(54);
  bool stage1 = stage_type == stage_near;
  int16_t edge = stage1 && o->side_no != 0 ? right : left;
  uint32_t d = ps2_float_sub(ps2_float_from_int(cam), ps2_float_from_int(edge));
  uint32_t e = ps2_float_div(d, ps2_float_bits(stage1 ? stage1_divisor : stage_divisor));
  w->x_int = static_cast<int16_t>(ps2_float_to_int(ps2_float_add(ps2_float_bits(w->rate[0]), e)));
}

int32_t lupeth_rl_set(WORK* w) {
  w->kind[3] = column(w);
  column(w) = 0;
  return w->kind[3] != 0 ? 1 : 0;
}

// ---- The figure ----

void pls1b_int7(WORK* w) {
  const PLW* o = obj_owner(w);
  pls1b_start(w, pls1b_blend_solid);
  w->timer0 = idle_wait_start;
  w->pal_base = o->wk.pal_base;
  w->timer1 = 1;
  row(w) = 0;
  column(w) = 0;
  state(w) = state_watch_owner;
  w->shown = 1;
  w->facing = 0;
  start_row(w, row_idle);
  lupeth_pos_init(w);
  lupeth_pos_set(w);
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f;
}

void pls1b_mov7(WORK* w) {
  lupeth_pos_set(w);
  obj_dispatch(pls1b_mov7_tbl__300, state(w), "pls1b_mov7_tbl__300", w);
}

// No state leads here: the figure would cycle through animations 21-46.
void pls1b_mov7_00(WORK* w) {
  if (obj_end(w)) {
    row(w) = row(w) >= anim_cycle_last ? anim_cycle_first : static_cast<uint8_t>(row(w) + 1);
    obj_anim(w, row(w));
  }
  obj_step(w);
}

void pls1b_mov7_01(WORK* w) { pls1b_mov7_sub(w, obj_owner(w), opponent_of(w)); }
void pls1b_mov7_04(WORK* w) { pls1b_mov7_sub(w, opponent_of(w), obj_owner(w)); }

// A reaction's end: back to watching the same player.
void pls1b_mov7_02(WORK* w) {
  settle(w, state(w) == state_react_owner ? state_watch_owner : state_watch_opponent, false);
  obj_step(w);
}

// A turn's end: watching the other player, ready for any reaction again.
void pls1b_mov7_03(WORK* w) {
  settle(w, state_watch_opponent, true);
  obj_step(w);
}

void pls1b_mov7_05(WORK* w) {
  settle(w, state_watch_owner, true);
  obj_step(w);
}

void pls1b_mov7_sub(WORK* w, PLW* a, PLW* b) {
  uint8_t a_routine = a->wk.rtn[0], a_mode = a->wk.rtn[1];
  if (a_mode == mode_none) reaction(w) = 0;
  if (a_routine == routine_play) {
    if (a_mode == mode_jump && reaction(w) != mode_jump) {
      reaction(w) = mode_jump;
      start_row(w, row_jump);
      state(w)++;
      return;
    }
    if (a_mode == mode_special && reaction(w) != mode_special && b->wk.rtn[0] == routine_hit) {
      reaction(w) = mode_special;
      start_row(w, row_special);
      state(w)++;
      return;
    }
  }
  if (a_routine == routine_hit && reaction(w) != routine_hit) {
    reaction(w) = routine_hit;
    start_row(w, row_hit);
    state(w)++;
    return;
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) {
    w->timer0 = pls1b_mov7_01_tbl__343[Rnd() & 3];
    if (Rnd() & 1) {
      start_row(w, row_turn);
      state(w) = static_cast<uint8_t>(state(w) + 2);
    }
    return;
  }
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 <= 0) {
    w->timer1 = column_period;
    if (lupeth_rl_set(w) != 0) start_row(w, row_idle);
  }
  obj_step(w);
}

// ---- The shadow ----

void pls1b_int6(WORK* w) {
  const PLW* o = obj_owner(w);
  pls1b_start(w, pls1b_blend_solid, false);
  w->facing = 0;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.0f;
  playing(w) = anim_shadow;
  obj_anim(w, anim_shadow);
  lupeth_pos_init(w);
  lupeth_pos_set(w);
  w->shown = o->wk.shown;
}

void pls1b_mov6(WORK* w) {
  PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id || pl_opponent(o)->wk.char_id != 0x10) {
    Push_work(w);
    return;
  }
  if (w->target == 0) return;
  if (!port_in_module(w->target, sizeof(WORK))) {
    port_asm_hole("pls1b_mov6: figure outside module memory");
    return;
  }
  const WORK* f = work_at(w->target);
  if (f->rtn[2] != playing(w)) {
    playing(w) = f->rtn[2];
    obj_anim(w, playing(w));
  }
  obj_step(w);
  lupeth_pos_set(w);
  w->shown = pls1b_special_mode() ? 0 : 1;
}

}  // extern "C"
