// The network menu's eleven model objects: the base, four frame pieces that open and then blink,
// a plate per choice that pulses while its choice is current and a label per choice that is
// bright while it is; two more kinds show a picture chosen by a watched byte. An index past its
// table leaves the object as it stands (one hole names the table and the index).
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/menus/select_items.h"
#include "game/net/network_records.h"
#include "game/net/screen_objects.h"
#include "port/records/sys.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t placed = 0x1, scaled = 0x10;
constexpr int16_t open_frames = 20, pulse_frames = 30, blink_frames = 30;

uint8_t current_choice() { return sys_work()->sub_step[2]; }

void model_set(NET_MENU_MODEL* m) { m->model = net_model(); }

// Copies row `row` of a table of position triples.
void place(NET_MENU_MODEL* m, const char* name, const float* table, uint32_t bytes, int32_t row) {
  if (const float* p = net_row(name, table, bytes, 3, row)) memcpy(m->pos, p, sizeof m->pos);
}
#define PLACE(m, table, row) place(m, #table, table, port_data_size_##table, row)

// A model number byte of a table, or -1 past its end.
int32_t number_in(const char* name, const uint8_t* table, uint32_t count, int32_t i) {
  return net_index_ok(name, i, count) ? table[i] : -1;
}
#define NUMBER_IN(table, i) number_in(#table, reinterpret_cast<const uint8_t*>(&(table)), port_data_size_##table, i)

void set_number(NET_MENU_MODEL* m, int32_t number) {
  if (number >= 0) m->number = static_cast<int16_t>(number);
}

void colours(NET_MENU_MODEL* m, float c2, float c3, float c4) {
  m->colour[1] = c2;
  m->colour[2] = c3;
  m->colour[3] = c4;
}

// The watched byte of kinds 4 and 5, or -1 when its address is not module memory.
int32_t watched_byte(const NET_MENU_MODEL* m) {
  return port_in_module(m->watched, 1) ? *port_at<const uint8_t>(m->watched) : -1;
}

}  // namespace

extern "C" {

// The base model: placed once, then still.
void net_menu_mv00(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  if (m->phase != 0) return;
  m->shown = 1;
  m->phase = 1;
  m->flags |= placed;
  PLACE(m, pos_tbl__205, m->index);
  set_number(m, NUMBER_IN(mdl_tbl__206, m->index));
  model_set(m);
}

// The frame pieces: open vertically over 20 frames; pieces 0 and 2 then blink.
void net_menu_mv01(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  switch (m->phase) {
    case 0:
      m->shown = 1;
      m->phase = 1;
      set_number(m, NUMBER_IN(mdl_no__226, m->index));
      model_set(m);
      m->flags |= 0x411;
      PLACE(m, pos_tbl__227, m->index);
      m->scale[0] = 1.0f;
      m->scale[1] = 0.0f;
      m->scale[2] = 1.0f;
      m->growth_step = 0.05f;
      m->timer = open_frames;
      colours(m, 1.0f, 1.0f, 1.0f);
      return;
    case 1:
      m->scale[1] = ps2_float_add(m->scale[1], m->growth_step);
      if (--m->timer != 0) return;
      m->scale[1] = 1.0f;
      m->flags &= ~scaled;
      m->phase = 2;
      if (m->index == 0 || m->index == 2) {
        m->scale[0] = m->scale[1] = 1.0f;
        m->size_step = 0.005f;
        colours(m, 0.0f, 0.0f, 0.0f);
        m->colour_step = 1.0f / 30.0f;
        m->timer2 = blink_frames;
      }
      return;
    case 2:
      if (m->index == 0 || m->index == 2) mdl_blink_sub(w);
      return;
    default:
      return;
  }
}

// The choice plates: while current, colour factor 1 falls from 1.0 to 0.0 and back every 30
// frames; otherwise fixed.
void net_menu_mv02(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  if (m->phase == 0) {
    m->number = 16;
    model_set(m);
    m->shown = 1;
    m->phase = 1;
    m->pos[0] = 0.0f;
    m->pos[2] = -15.0f;
    m->flags |= 0x421;
    if (const float* y = net_row("ita_pos__248", ita_pos__248, port_data_size_ita_pos__248, 1, m->index)) {
      m->pos[1] = *y;
    }
    colours(m, 1.0f, 0.1875f, 0.0f);
    return;
  }
  if (m->index != current_choice()) {
    m->sub_phase = 0;
    m->colour[0] = 1.0f;
    m->colour[1] = 0.5f;
    return;
  }
  if (m->sub_phase == 0) {
    m->sub_phase = 1;
    m->colour[0] = m->colour[1] = 1.0f;
    m->size_step = -1.0f / 30.0f;
    m->timer = pulse_frames;
    return;
  }
  m->colour[0] = ps2_float_add(m->colour[0], m->size_step);
  if (--m->timer <= 0) {
    m->timer = pulse_frames;
    m->size_step = -m->size_step;
  }
}

// The choice labels: bright on the current choice from their first frame.
void net_menu_mv03(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  if (m->phase == 0) {
    m->shown = 1;
    m->phase = 1;
    set_number(m, NUMBER_IN(mdl_no__267, m->index));
    model_set(m);
    m->flags |= 0x401;
    if (m->index == 2) m->pos[1] = 98.0f;
  }
  float c = m->index == current_choice() ? 1.0f : 0.5f;
  colours(m, c, c, c);
}

// A picture shown where the watched byte says while tmp_buff names this object. A watched byte
// other than 0 or 1 leaves it where it is.
void net_menu_mv04(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  if (m->phase == 0) {
    m->phase = 1;
    m->shown = 0;
    model_set(m);
    m->flags |= placed;
    m->number = static_cast<int16_t>(28 + m->index);
  }
  if (m->index != tmp_buff[0] || tmp_buff[1] == 0) return;
  m->shown = 1;
  int32_t v = watched_byte(m);
  if (v != 0 && v != 1) return;
  PLACE(m, pos_tbl00__279, 2 * m->index + v);
}

// A picture whose model number follows the watched byte.
void net_menu_mv05(WORK* w) {
  NET_MENU_MODEL* m = net_menu_model(w);
  int32_t v = watched_byte(m);
  if (m->phase == 0) {
    m->phase = 1;
    m->shown = 1;
    m->remembered = static_cast<uint8_t>(v < 0 ? 0 : v);
    model_set(m);
    m->number = static_cast<int16_t>(30 + 2 * m->index + m->remembered);
    return;
  }
  if (v < 0 || v == m->remembered) return;
  m->remembered = static_cast<uint8_t>(v);
  m->number = static_cast<int16_t>(30 + 2 * m->index + v);
}

// The eleven objects, each at the head of list 3 (so the last made runs first); an empty pool
// makes no more.
void menu_model_set() {
  static const uint8_t objects[][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0},
                                       {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};  // kind, index
  uint32_t move = port_slot_of(&::net_menu_mv);
  for (const auto& o : objects) {
    WORK* w = Pull_work(nullptr, 3, pull_top);
    if (w == nullptr) return;
    NET_MENU_MODEL* m = net_menu_model(w);
    m->move = move;
    m->kind = o[0];
    m->index = o[1];
  }
}

}  // extern "C"
