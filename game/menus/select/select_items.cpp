// The creators of the select screen's objects: the groove and character phase items from their
// creation tables, and the ratio phase's presentation objects. Each object goes at the end of
// work list 5; an exhausted pool ends the creator early.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select/select_work.h"
#include "game/menus/select_items.h"
#include "port/runtime/absent_services.h"

namespace {

uint32_t model_set() { return port_addr(&model_work) + 64; }

void put_u32(WORK* w, uint32_t offset, uint32_t v) { memcpy(reinterpret_cast<uint8_t*>(w) + offset, &v, 4); }

WORK* new_item(uint32_t move) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return nullptr;
  w->move = move;
  w->model = model_set();
  return w;
}

// Items of 4-byte records: model number and last id, kind, variant, side.
void items_of4(const uint8_t* records, uint32_t count, uint32_t move) {
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t* b = records + 4 * i;
    WORK* w = new_item(move);
    if (w == nullptr) return;
    w->frame_no = b[0];
    w->kind[2] = b[0];
    w->kind[0] = b[1];
    w->kind[1] = b[2];
    w->char_id = b[3];
  }
}

// Position and angle entries of the ratio objects, by index; an index past its table is a hole.
const uint32_t* pos_entry(int32_t i) {
  if (i < 0 || i >= 12) {
    port_asm_hole("dm02_pos_tbl");
    return nullptr;
  }
  return &dm02_pos_tbl[3 * i];
}

const uint32_t* ang_entry(uint32_t i) {
  if (i >= 5) {
    port_asm_hole("dm02_ang_tbl");
    return nullptr;
  }
  return &dm02_ang_tbl[3 * i];
}

// A ratio presentation object: shown flag clear, model, model set, place, angles, start frame,
// the three kind bytes and plain drawing.
void dm02_fill(WORK* w, uint32_t model, const void* pos, const void* ang, int16_t start, uint8_t member_kind,
               uint8_t side_kind, uint8_t var, uint8_t step) {
  w->move = port_slot_of(&dm02_move);
  w->shown = 0;
  w->frame_no = static_cast<int16_t>(model);
  put_u32(w, 144, model);
  w->model = model_set();
  memcpy(w->pos, pos, 12);
  memcpy(w->angle, ang, 12);
  w->timer0 = start;
  w->timer1 = 0;
  w->kind[0] = member_kind;
  w->kind[1] = side_kind;
  w->kind[2] = var;
  w->kind[3] = step;
  w->disp_flags = 1;
}

// One 10-byte record of dm02_00_tbl or dm02_00_tbl2. The new object, or nullptr: `exhausted`
// tells an empty pool (the creator stops) from a record whose index lies past its table.
WORK* dm02_from_record(const uint8_t* b, bool& exhausted) {
  exhausted = false;
  const uint32_t* pos = pos_entry(static_cast<int8_t>(b[2]));
  const uint32_t* ang = ang_entry(b[3]);
  if (pos == nullptr || ang == nullptr) return nullptr;
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) {
    exhausted = true;
    return nullptr;
  }
  uint16_t model, start;
  memcpy(&model, b, 2);
  memcpy(&start, b + 8, 2);
  dm02_fill(w, model, pos, ang, static_cast<int16_t>(start), 0, b[6], b[4], b[5]);
  return w;
}

}  // namespace

extern "C" {

void sel_item01_set() {
  for (uint32_t i = 0; i < 71; i++) {
    const uint8_t* b = sel_item01_data + 8 * i;
    WORK* w = new_item(port_slot_of(&sel_item01));
    if (w == nullptr) return;
    w->frame_no = static_cast<int8_t>(b[0]);
    w->kind[2] = b[0];
    w->kind[0] = b[1];
    w->kind[1] = b[2];
    w->kind[3] = b[3];
    w->char_id = b[4];
    w->colour = static_cast<int8_t>(b[5]);
  }
}

void sel_item02_set() {
  if (sys_work()->edit_grooves == 0) {
    items_of4(sel_item02_data0, 10, port_slot_of(&sel_item02));
  } else {
    items_of4(sel_item02_data1, 12, port_slot_of(&sel_item02));
  }
}

void sel_item03_set() {
  static const int16_t models[4] = {18, 18, 103, 103};
  for (uint32_t i = 0; i < 4; i++) {
    WORK* w = new_item(port_slot_of(&sel_item03));
    if (w == nullptr) return;
    w->kind[0] = static_cast<uint8_t>(i);
    w->frame_no = models[i];
  }
}

void sel_item04_set() { items_of4(sel_item04_data, 6, port_slot_of(&sel_item04)); }

void sel_item05_set() { items_of4(sel_item05_data, 3, port_slot_of(&sel_item05)); }

void sel_item14_set() { items_of4(sel_item14_data, 4, port_slot_of(&sel_item04)); }

void sel_item10_set() {
  for (uint32_t i = 0; i < 47; i++) {
    const uint8_t* b = sel_item10_data + 8 * i;
    WORK* w = new_item(port_slot_of(&sel_item10));
    if (w == nullptr) return;
    w->frame_no = b[0];
    w->kind[2] = b[0];
    w->kind[0] = b[1];
    w->kind[1] = b[2];
    w->kind[3] = b[3];
    w->char_id = b[4];
    put_u32(w, 144, b[5]);
    put_u32(w, 148, b[6]);
    put_u32(w, 152, b[7]);
  }
}

void dm02_00_set() {
  bool exhausted = false;
  for (uint32_t i = 0; i < 22; i++) {
    dm02_from_record(dm02_00_tbl + 10 * i, exhausted);
    if (exhausted) return;
  }
  static const float tint[2][3] = {{1.0f, 0.168f, 0.0f}, {0.0f, 0.2f, 1.0f}};
  for (uint32_t j = 0; j < 4; j++) {
    WORK* parent = dm02_from_record(dm02_00_tbl2 + 10 * j, exhausted);
    if (exhausted) return;
    if (parent == nullptr) continue;
    WORK* child = Pull_work(parent, 5, pull_next);
    if (child == nullptr) return;
    dm02_fill(child, 97 + j, parent->pos, parent->angle, parent->timer0, 0,
              static_cast<uint8_t>(j & 1), j >= 2 ? 1 : 0, 15);
    child->owner = port_addr(parent);
    child->disp_flags = 0x401;
    memcpy(child->rgb, tint[j >= 2 ? 1 : 0], sizeof child->rgb);
  }
}

void dm02_00_set2() {
  for (uint32_t side = 0; side < 2; side++) {
    uint32_t n = sel_player(side)->team_count;
    for (uint32_t m = 0; m < n && m < 3; m++) dm02_00_set2_sub(static_cast<int32_t>(side), static_cast<int32_t>(m));
  }
}

void dm02_00_set2_sub(int32_t side, int32_t member) {
  uint32_t s = static_cast<uint32_t>(side) & 1u;
  uint32_t size = sel_player(s)->team_count;
  uint32_t plate = size <= 1 ? 89 : size == 2 ? 90 + static_cast<uint32_t>(member) : 92 + static_cast<uint32_t>(member);
  const uint32_t* home = &dm02_pos_tbl[0];
  const uint32_t* own = s == 0 ? home : &dm02_pos_tbl[3 * 11];
  const uint32_t* ang = &dm02_ang_tbl[0];
  struct piece {
    uint32_t model;
    const uint32_t* pos;
    uint8_t var, step;
    int16_t start;
  };
  const piece pieces[6] = {
      {17, home, 0, 5, 88}, {21, home, 0, 6, 88},  {plate, own, 0, 9, 55},
      {61, own, 0, 10, 55}, {61, own, 1, 10, 55}, {101, home, 0, 17, 88},
  };
  WORK* first = nullptr;
  for (uint32_t i = 0; i < 6; i++) {
    // B sits right after A and belongs to it.
    WORK* w = i == 1 ? Pull_work(first, 5, pull_next) : Pull_work(nullptr, 5, pull_end);
    if (w == nullptr) return;
    const piece& pc = pieces[i];
    dm02_fill(w, pc.model, pc.pos, ang, pc.start, static_cast<uint8_t>(member), static_cast<uint8_t>(s), pc.var, pc.step);
    if (i == 0) first = w;
    if (i == 1) w->owner = port_addr(first);
    if (i == 2) w->pos[2] = -34.98f;
  }
}

}  // extern "C"
