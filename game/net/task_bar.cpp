// The network task bar: a panel that drops in from the top of a lobby screen with up to three
// items, its overlay, the cursor and one mark per item. The panel owns the choice and reports it
// through ROOM_EXIT_FLAG (item + 1) and TASK_ACT_FLAG (2 chosen, 0 cancelled) once it has left.
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float panel_top = -60.0f;
constexpr float mark_top = -258.0f, mark_shown = -198.0f;
constexpr float slide_speed = 6.0f;
constexpr uint32_t task_rows = 4, task_items = 3;

bool cancel_pressed() {
  return (net_new_presses() & (net_pad_cancel | net_pad_cancel2)) != 0 || VS_SEARCH_FLAG != 0;
}
bool ok_pressed() { return (net_new_presses() & net_pad_ok) != 0; }
void sound(int32_t id) { net_call::Sound_Heart_SYSTEM(0, id); }

// The panel's row of the item tables: its item mask shifted right by one.
int32_t task_row(const NET_EFF* panel) { return panel->kind >> 1; }

// x of item i on the bar; keeps x when i is not an item.
void item_x(NET_EFF* e, int32_t i) {
  if (net_index_ok("mmenu_cur_pos", i, task_items)) e->x = mmenu_cur_pos[i];
}

}  // namespace

extern "C" {

void tk_mmenu_mv00(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->speed = slide_speed;
    e->z = 3.0f;
    e->x = 0.0f;
    e->y = panel_top;
    e->step = 1;
    int32_t r = task_row(e);
    if (net_index_ok("task_init_tbl__752", r, task_rows)) e->item = static_cast<int8_t>(task_init_tbl__752[r]);
    return;
  }
  if (e->step != 1) {
    net_release(e);
    return;
  }
  switch (e->sub_step) {
    case 0:
      e->y = ps2_float_add_aligned(e->y, e->speed);
      if (e->y < 0.0f) {
        if (cancel_pressed()) {
          e->sub_step = 3;
          sound(net_sound_cancel);
        }
      } else {
        e->y = 0.0f;
        e->sub_step = 1;
      }
      break;
    case 1: {
      int32_t r = task_row(e);
      if (net_index_ok("task_sel_tbl__751", r, task_rows)) {
        net_call::tk_lever_ck4(port_addr(&e->item), 2, 3, port_addr(task_sel_tbl__751 + task_items * r));
      }
      if (ok_pressed()) {
        e->timer = 16;
        e->sub_step = 2;
        ROOM_EXIT_FLAG = static_cast<int16_t>(e->item + 1);
        sound(net_sound_decide);
      } else if (cancel_pressed()) {
        e->sub_step = 3;
        sound(net_sound_cancel);
      }
      break;
    }
    case 2:
      if (e->timer != 0) {
        e->timer--;
        break;
      }
      e->sub_step = 3;
      [[fallthrough]];
    case 3:
      e->y = ps2_float_sub_aligned(e->y, e->speed);
      if (e->y <= panel_top) {
        e->step = 2;
        e->y = panel_top;
        e->sub_step = 4;
        TASK_ACT_FLAG = ROOM_EXIT_FLAG != 0 ? 2 : 0;
      }
      break;
    default:
      break;
  }
}

// The item labels' overlay rides on the panel and goes with it.
void tk_mmenu_mv02(WORK* w) {
  NET_EFF* e = net_eff(w);
  NET_EFF* panel = net_link<NET_EFF>(e);
  if (panel == nullptr) return;
  e->x = panel->x;
  e->y = panel->y;
  e->z = ps2_float_add_aligned(panel->z, 0.1f);
  if (panel->step > 1) net_release(e);
}

// The cursor (kind 0) and the item marks (kind 1): slide down under the panel, blink on the
// choice and slide up with it.
void tk_mmenu_mv01(WORK* w) {
  NET_EFF* e = net_eff(w);
  NET_EFF* panel = net_link<NET_EFF>(e);
  if (panel == nullptr) return;
  bool cursor = e->kind == 0;
  if (e->step == 0) {
    e->step = 1;
    item_x(e, panel->item);
    e->z = cursor ? 3.05f : 3.15f;
    e->y = mark_top;
    e->speed = slide_speed;
    netInit_Cursor(w);
    return;
  }
  if (e->step != 1) {
    net_release(e);
    return;
  }
  item_x(e, cursor ? panel->item : e->item);
  switch (e->sub_step) {
    case 0:
      tk_bright_sub(w);
      e->y = ps2_float_add_aligned(e->y, e->speed);
      if (e->y < mark_shown) {
        if (panel->sub_step >= 3) e->sub_step = 3;
      } else {
        e->y = mark_shown;
        e->sub_step = 1;
      }
      break;
    case 1:
      tk_bright_sub(w);
      if (ROOM_EXIT_FLAG != 0) {
        e->sub_step = 2;
        netInit_Cursor(w);
      } else if (panel->sub_step >= 3) {
        e->sub_step = 3;
      }
      break;
    case 2:
      if (tk_kettei_sub(w) != 1) break;
      if (cursor) {
        e->step = 2;
        break;
      }
      e->sub_step = 3;
      [[fallthrough]];
    case 3:
      tk_bright_sub(w);
      e->y = ps2_float_sub_aligned(e->y, e->speed);
      if (e->y <= mark_top) {
        e->y = mark_top;
        e->step = 2;
      }
      break;
    default:
      break;
  }
}

}  // extern "C"
