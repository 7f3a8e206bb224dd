// The creators of the groove edit's screen objects: the main menu, the slot menu and the
// editor's three pages, each from its creation tables of 8-byte entries led by a model number.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t object_list = 5;
constexpr uint32_t pos_entries = 16;
constexpr int32_t colour_item = 5, colour_cursor = 7;

struct entry8 {
  int32_t model;
  uint8_t b[4];
};
static_assert(sizeof(entry8) == 8);

template <size_t N>
const entry8* entries(const uint8_t (&table)[N]) { return reinterpret_cast<const entry8*>(table); }

const float* pos_entry(int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= pos_entries) {
    port_asm_hole("ge_pos_tbl");
    return ge_pos_tbl;
  }
  return ge_pos_tbl + 3 * n;
}

void place(GE_WORK* g, int32_t n) { memcpy(g->pos, pos_entry(n), sizeof g->pos); }

// A work at the head of list 5 with the common fields, or nullptr when the pool is empty.
GE_WORK* new_object(const entry8& e, uint8_t kind) {
  WORK* w = Pull_work(nullptr, object_list, pull_top);
  if (w == nullptr) return nullptr;
  GE_WORK* g = ge_work(w);
  g->move = port_slot_of(&gr_edit_move);
  g->shown = 0;
  g->ge_kind = kind;
  g->model_no = static_cast<int16_t>(e.model);
  g->model_copy = e.model;
  g->model_set = ge_model_record();
  memcpy(g->rot, pos_entry(1), sizeof g->rot);
  g->timer = 0;
  g->timer2 = 0;
  return g;
}

void table_colour(GE_WORK* g, int32_t colour, bool opacity_test) {
  ge_colour(g, colour);
  g->draw_flags |= ge_draw_place | ge_draw_colour;
  if (opacity_test && g->alpha != 1.0f) g->draw_flags |= ge_draw_alpha;
}

void item_colour(GE_WORK* g, bool current) {
  g->draw_flags = ge_draw_place | ge_draw_colour;
  ge_colour(g, current ? colour_cursor : colour_item);
}

void page_fields(GE_WORK* g, int32_t page, int32_t die, int32_t die2) {
  g->die_step = die;
  g->die_step2 = die2;
  g->ge_page = static_cast<uint8_t>(page);
}

// Position entries of the page pictures chosen by their model number.
int32_t by_model(int32_t model, const int32_t (*pairs)[2], size_t n) {
  for (size_t i = 0; i < n; i++) {
    if (pairs[i][0] == model) return pairs[i][1];
  }
  return 0;
}

constexpr int32_t pictures_02[][2] = {{1, 12}, {15, 13}, {23, 10}, {26, 11}};
constexpr int32_t parts_02[][2] = {{74, 6}, {75, 15}, {76, 3}, {77, 7}, {78, 4}};
constexpr int32_t pictures_04[][2] = {{1, 12}, {15, 13}, {26, 11}, {37, 14}, {39, 2}};

// The pictures of a page (tbl1): kind and colour bytes.
template <size_t N, size_t P>
bool page_pictures(const uint8_t (&table)[N], int32_t count, const int32_t (&pairs)[P][2], int32_t page, int32_t die,
                   int32_t die2) {
  for (int32_t n = 0; n < count; n++) {
    const entry8& e = entries(table)[n];
    GE_WORK* g = new_object(e, e.b[0]);
    if (g == nullptr) return false;
    place(g, by_model(e.model, pairs, P));
    table_colour(g, e.b[1], true);
    page_fields(g, page, die, die2);
  }
  return true;
}

// The row labels of a page (tbl2): kind 11, the item byte.
template <size_t N>
bool row_labels(const uint8_t (&table)[N], int32_t count, int32_t current, int32_t page, int32_t die, int32_t die2) {
  for (int32_t n = 0; n < count; n++) {
    const entry8& e = entries(table)[n];
    GE_WORK* g = new_object(e, 11);
    if (g == nullptr) return false;
    place(g, 0);
    item_colour(g, e.b[0] == current);
    g->ge_item = static_cast<int8_t>(e.b[0]);
    page_fields(g, page, die, die2);
  }
  return true;
}

// The switch labels of pages two and three (tbl3): value and item bytes, y from the page's list.
bool switch_labels(const entry8* table, int32_t count, uint8_t kind, const float* y, int32_t page, int32_t die,
                   int32_t die2) {
  for (int32_t n = 0; n < count; n++) {
    const entry8& e = table[n];
    GE_WORK* g = new_object(e, kind);
    if (g == nullptr) return false;
    g->pos[0] = 0.0f;
    g->pos[1] = y[n];
    g->pos[2] = 0.0f;
    item_colour(g, e.b[1] == 0);
    g->ge_value = e.b[0];
    g->ge_item = static_cast<int8_t>(e.b[1]);
    page_fields(g, page, die, die2);
  }
  return true;
}

// The menu items (tbl2 of the main and slot menus): colour 7 on the menu cursor's item.
template <size_t N>
bool menu_items(const uint8_t (&table)[N], int32_t count, uint8_t kind) {
  for (int32_t n = 0; n < count; n++) {
    const entry8& e = entries(table)[n];
    GE_WORK* g = new_object(e, kind);
    if (g == nullptr) return false;
    place(g, 0);
    item_colour(g, e.b[0] == ge_menu_cursor());
    g->ge_item = static_cast<int8_t>(e.b[0]);
  }
  return true;
}

}  // namespace

void ge_colour(GE_WORK* g, int32_t entry) {
  constexpr int32_t colours = sizeof op_argb_tbl / 16;
  if (entry < 0 || entry >= colours) {
    port_asm_hole("op_argb_tbl");
    return;
  }
  const float* c = op_argb_tbl + 4 * entry;
  g->alpha = c[0];
  memcpy(g->tint, c + 1, sizeof g->tint);
}

extern "C" {

void gr_menu_set00() {
  for (int32_t n = 0; n < 4; n++) {
    const entry8& e = entries(ge_menu_set00_tbl1)[n];
    GE_WORK* g = new_object(e, e.b[0]);
    if (g == nullptr) return;
    place(g, e.model == 2 ? 5 : 0);
    table_colour(g, e.b[1], true);
    g->ge_item = 0;
  }
  if (!menu_items(ge_menu_set00_tbl2, 4, 1)) return;
  // The background object is made once a visit; the scene's first step clears the byte.
  if (ge_fire == 0) {
    ge_call::sel_item00_set();
    ge_fire = 1;
  }
}

void gr_menu_set01() {
  for (int32_t n = 0; n < 4; n++) {
    const entry8& e = entries(menu_set01_tbl1)[n];
    GE_WORK* g = new_object(e, e.b[0]);
    if (g == nullptr) return;
    place(g, e.b[2]);
    table_colour(g, e.b[1], false);
    g->ge_item = 0;
  }
  menu_items(menu_set01_tbl2, 2, 4);
}

void gr_menu_set02() {
  constexpr int32_t page = 0, die = 3, die2 = 5;
  if (!page_pictures(menu_set02_tbl1, 10, pictures_02, page, die, die2)) return;
  int32_t held = ge_gauge[ge_slot()];
  if (!row_labels(menu_set02_tbl2, 10, held, page, die, die2)) return;
  for (int32_t n = 0; n < 9; n++) {
    const entry8& e = entries(menu_set02_tbl3)[n];
    GE_WORK* g = new_object(e, e.b[0]);
    if (g == nullptr) return;
    place(g, by_model(e.model, parts_02, sizeof parts_02 / sizeof parts_02[0]));
    item_colour(g, e.b[1] == held);
    g->ge_item = static_cast<int8_t>(e.b[1]);
    page_fields(g, page, die, die2);
  }
}

void gr_menu_set03() {
  constexpr int32_t page = 1, die = 1, die2 = 5;
  if (!page_pictures(menu_set03_tbl1, 10, pictures_02, page, die, die2)) return;
  if (!row_labels(menu_set03_tbl2, 9, 0, page, die, die2)) return;
  switch_labels(entries(menu_set03_tbl3), 12, 12, menu_set03_y, page, die, die2);
}

void gr_menu_set04() {
  constexpr int32_t page = 2, die = 1, die2 = 3;
  if (!page_pictures(menu_set04_tbl1, 11, pictures_04, page, die, die2)) return;
  if (!row_labels(menu_set04_tbl2, 13, 0, page, die, die2)) return;
  if (!switch_labels(entries(menu_set04_tbl3), 20, 13, menu_set04_y, page, die, die2)) return;
  for (int32_t n = 0; n < 10; n++) {
    const entry8& e = entries(menu_set04_tbl4)[n];
    GE_WORK* g = new_object(e, 14);
    if (g == nullptr) return;
    g->pos[0] = menu_set04_xy4[2 * n];
    g->pos[1] = menu_set04_xy4[2 * n + 1];
    g->pos[2] = -39.24f;
    ge_colour(g, 0);
    g->draw_flags = ge_draw_place | ge_draw_colour;
    g->ge_item = static_cast<int8_t>(e.b[0]);
    page_fields(g, page, die, die2);
  }
}

}  // extern "C"
