// Character 0x1b's bound cells and its lightning. The cells follow the fighter through a special
// move's animation, stand where they started until the move or their animation ends, take the
// opponent's x through a grab, fly to a point beside the fighter in a win pose or ride the throw.
// The lightning is placed, hidden or ended frame by frame by a code in the fighter's own
// animation frames.
#include "game/objects/pls1b.h"

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int16_t anim_group_special = 2;
constexpr uint16_t reversed_roll = 180;  // +172 of the reversed cell

// The win pose's flight: to the owner's x + 19 (the way it faces) and y + 134 in 20 frames.
constexpr int32_t flight_frames = 20;
constexpr int32_t flight_dx = 0x130000, flight_dy = 0x860000;

constexpr int8_t prio_bound = -1, prio_throw = -20;

// The lightning's frame codes (byte 12 of the owner's frame record).
constexpr uint8_t code_none = 0, code_end = 255;
constexpr uint32_t sobvel_rows = sizeof sobvel_pos_tbl / sizeof sobvel_pos_tbl[0] / 2;

// 16.16 sums and differences wrap as the console's do.
int32_t wrap_add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t wrap_sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

extern "C" {

// ---- Start routines ----

void pls1b_int(WORK* w) { pls1b_start(w, pls1b_blend); }

void pls1b_int1(WORK* w) {
  pls1b_start(w, pls1b_blend);
  w->roll = reversed_roll;
  w->facing = static_cast<uint8_t>(obj_owner(w)->wk.facing ^ 1);
}

void pls1b_int4(WORK* w) {
  const PLW* o = obj_owner(w);
  pls1b_start(w, pls1b_blend_solid);
  w->timer1 = flight_frames;
  int32_t tx = o->wk.facing == 0 ? wrap_add(o->wk.x, flight_dx) : wrap_sub(o->wk.x, flight_dx);
  int32_t ty = wrap_add(o->wk.y, flight_dy);
  w->speed_x = wrap_sub(tx, w->x) / flight_frames;
  w->speed_y = wrap_sub(ty, w->y) / flight_frames;
  w->accel_x = w->accel_y = 0;
}

void pls1b_int5(WORK* w) {
  pls1b_start(w, pls1b_blend);
  pls1b_pos_set(w);
  w->prio = prio_bound;
}

void pls1b_int8(WORK* w) {
  pls1b_start(w, pls1b_blend_solid);
  w->prio = prio_throw;
}

void pls1b_int9(WORK* w) {
  pls1b_start(w, pls1b_blend);
  sobvel_pos(w);
}

// ---- Run routines ----

// Lives while the owner stays in the special-move animation it started with.
void pls1b_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (static_cast<int32_t>(w->timer0) == static_cast<int32_t>(o->anim_no) && o->anim_group == anim_group_special &&
      !obj_end(w) && pls1b_owner_in_move(o)) {
    pls1b_pos_set(w);
    obj_step(w);
    return;
  }
  obj_hide_to_die(w);
}

// Stands where it started while the owner's move and its own animation last.
void pls1b_mov2(WORK* w) {
  if (!obj_end(w) && pls1b_owner_in_move(obj_owner(w))) {
    obj_step(w);
    return;
  }
  obj_hide_to_die(w);
}

// While the owner holds its catch: x follows the opponent, y stays, also on the last frame.
void pls1b_mova(WORK* w) {
  const PLW* o = obj_owner(w);
  if (o->move_priority != 0) {
    obj_step(w);
  } else {
    obj_hide_to_die(w);
  }
  w->x_int = pl_opponent(o)->wk.x_int;
}

void pls1b_mov3(WORK* w) {
  obj_dispatch(pls1b_mov3_tbl__185, w->rtn[0], "pls1b_mov3_tbl__185", w);
}

// Until the owner's frame byte 2 has been set, then until it is clear again.
void pls1b_mov3_00(WORK* w) {
  obj_step(w);
  if (obj_owner(w)->wk.frame_b2 != 0) w->rtn[0] = 1;
}

void pls1b_mov3_01(WORK* w) {
  obj_step(w);
  if (obj_owner(w)->wk.frame_b2 == 0) obj_to_die(w);
}

void pls1b_mov4(WORK* w) {
  obj_step(w);
  pl_rate_add(w);
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 <= 0) obj_hide_to_die(w);
}

// Follows the owner on its last frame too.
void pls1b_mov8(WORK* w) {
  if (obj_end(w)) obj_hide_to_die(w);
  pls1b_pos_set(w);
  obj_step(w);
}

void pls1b_mov9(WORK* w) {
  if (pls1b_owner_moving(obj_owner(w))) {
    sobvel_pos(w);
    obj_step(w);
    return;
  }
  obj_hide_to_die(w);
}

void sobvel_pos(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("sobvel_pos: owner's animation frame outside module memory");
    return;
  }
  uint8_t c = port_at<const CHAR_FRAME>(o->wk.frame)->voice23;
  if (c == code_none) {
    w->shown = 0;
    return;
  }
  if (c == code_end) {
    obj_to_die(w);
    return;
  }
  // A code past the table's rows reads nothing: the lightning keeps its place for that frame.
  uint32_t row = c - 1u + w->kind[work_sub_kind_byte];
  if (row >= sobvel_rows) {
    port_asm_hole(port_hole_name_at("sobvel_pos_tbl", static_cast<int32_t>(row)));
    return;
  }
  pls1b_place(w, o, sobvel_pos_tbl[2 * row], sobvel_pos_tbl[2 * row + 1]);
  w->prio = prio_bound;
  w->shown = 1;
}

}  // extern "C"
