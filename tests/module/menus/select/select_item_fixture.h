// Shared set-up of the model item tests: an item made as the creator makes it, frames run the
// way the character phase runs them, and position tables whose entries tell them apart.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/menus/select/select_item.h"
#include "tests/module/menus/select/select_fixture.h"

namespace item_test {

// Slide start i = (i, 0, -20), end i = (i, 2 i, -14); rotations start (90, 10 i, 0), end 0.
inline void point_tables() {
  for (uint32_t i = 0; i < 32; i++) {
    const float start[3] = {static_cast<float>(i), 0.0f, -20.0f};
    const float end[3] = {static_cast<float>(i), 2.0f * static_cast<float>(i), -14.0f};
    memcpy(&sel_item10_pos0[3 * i], start, 12);
    memcpy(&sel_item10_pos1[3 * i], end, 12);
  }
  for (uint32_t i = 0; i < 8; i++) {
    const float start[3] = {90.0f, 10.0f * static_cast<float>(i), 0.0f};
    memcpy(&sel_item10_rot0[3 * i], start, 12);
    memset(&sel_item10_rot1[3 * i], 0, 12);
  }
  // Cell ids as the grid of the select fixture: characters by row x 16 + column, the random and
  // end cells in row 3; cell id k stands at (k, -k, -13.1).
  memset(cursor_id_003CED50, static_cast<int8_t>(sel_id_empty), sizeof cursor_id_003CED50);
  for (uint32_t id = 0; id < 48; id++) cursor_id_003CED50[id] = static_cast<int8_t>(id);
  cursor_id_003CED50[3 * 16 + 0] = 48;
  cursor_id_003CED50[3 * 16 + 1] = 49;
  cursor_id_003CED50[3 * 16 + 14] = 51;
  cursor_id_003CED50[3 * 16 + 15] = 50;
  for (uint32_t id = 0; id < 52; id++) {
    const float p[3] = {static_cast<float>(id), -static_cast<float>(id), -13.1f};
    memcpy(&cursor_pos[3 * id], p, 12);
  }
}

// A fresh screen with side 0 choosing and the item tables above.
inline SYSTEM_WORK* fresh_items() {
  SYSTEM_WORK* s = select_test::fresh_select();
  point_tables();
  sel_window_status[0] = sel_window_status[1] = 0xEE;
  return s;
}

// An item at the end of list 5 as the creator makes it from an entry.
inline SEL_MODEL_ITEM* make_item(uint8_t kind, uint8_t sub, int8_t tbl, uint8_t side, int32_t gate = 0, int16_t model = 7) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return nullptr;
  w->move = port_slot_of(&sel_item10);
  SEL_MODEL_ITEM* it = sel_model_item(w);
  it->model_set = sel_items::model_set();
  it->model_no = model;
  it->last_id = static_cast<uint8_t>(model);
  it->item_kind = kind;
  it->item_sub = sub;
  it->tbl_index = tbl;
  it->side = side;
  it->gate = gate;
  return it;
}

inline bool alive(const SEL_MODEL_ITEM* it) {
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next)
    if (work_at(a) == reinterpret_cast<const WORK*>(it)) return true;
  return false;
}

// One frame of the phase: list 5 runs, then the counter counts.
inline void frame() {
  Work_move(5);
  sel_work()->frame_ctr++;
}

inline void frames(uint32_t n) {
  for (uint32_t i = 0; i < n; i++) frame();
}

// The counter at `start` - 1 so that the next frame is the item's start frame.
inline void at_frame(uint16_t start) { sel_work()->frame_ctr = start; }

}  // namespace item_test
