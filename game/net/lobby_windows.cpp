// The lobby's message windows (the manager's message, a challenger, another user's message) and
// the window cursor. The three windows share one life: a 92-frame spinning opening, a shown phase
// with the text and the cursor, an optional hold and an 8-frame horizontal close. The challenger
// and message windows are one routine with two constants.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

struct window_kind {
  int8_t cursor_kind;
  int16_t decoration;
  bool manager;
};
constexpr window_kind manager_window{2, 38, true};
constexpr window_kind challenger_window{0, 164, false};
constexpr window_kind message_window{1, 173, false};

constexpr int16_t opening_frames = 92;
constexpr uint32_t window_flags = eff_rot_z | eff_scaled | eff_coloured;
constexpr uint32_t handle_bytes = 18, message_bytes = 128, line_bytes = 24, lines = 4;
constexpr float text_depth = 1245.0f;

// The manager's handle centred over the window and up to four lines of 24 bytes of the message;
// both are read inside their records even when they lack an end.
void manager_text() {
  uint8_t buf[message_bytes];
  uint32_t n = net_text_length(port_addr(manager_handle), handle_bytes);
  memset(buf, 0, sizeof buf);
  memcpy(buf, manager_handle, n);
  net_call::nfSetColor(16);
  net_call::nfDisp(port_addr(buf), net_float(320 - 6 * static_cast<int32_t>(n % 256)), 97.0f, text_depth);
  net_call::nfSetColor(16);
  int32_t length = static_cast<int32_t>(net_text_length(port_addr(manager_message), message_bytes));
  for (uint32_t k = 0; k < lines && length - static_cast<int32_t>(line_bytes * k) > 0; k++) {
    uint32_t take = static_cast<uint32_t>(length) - line_bytes * k;
    if (take > line_bytes) take = line_bytes;
    memset(buf, 0, sizeof buf);
    memcpy(buf, manager_message + line_bytes * k, take);
    net_call::nfDisp(port_addr(buf), hc_pos[1], net_float(168 + 26 * static_cast<int32_t>(k)), text_depth);
  }
}

void window_text(const window_kind& k) {
  if (k.manager) {
    manager_text();
  } else {
    net_call::Disp_HerecomeString();
  }
}

void window(WORK* w, const window_kind& k) {
  NET_EFF* e = net_eff(w);
  switch (e->step) {
    case 0:
      e->step = 1;
      e->r = e->g = e->b = 0.0f;
      e->sx = e->sy = 0.02f;
      e->timer = opening_frames;
      e->flags |= window_flags;
      net_call::VorqSnd_cm_sd_Req(105, 8);
      [[fallthrough]];
    case 1: {
      e->timer--;
      float v = ps2_float_sub_aligned(1.0f, net_sin(e->timer * 534));
      e->sx = e->sy = v;
      e->r = e->g = e->b = v;
      e->rot[2] = net_float(e->timer * 6144);
      if (e->timer != 0) break;
      e->step = 2;
      e->flags &= ~window_flags;
      dcon_free_w[9] = 1;
      if (WORK* cursor = tk_eff_set(1, 27, port_slot_of(&::tk_ms_cursor))) net_eff(cursor)->kind = k.cursor_kind;
      tk_eff_set(1, k.decoration, port_slot_of(&::tk_eff_dummy));
      break;
    }
    case 2:
      if (k.manager) {
        if (HC_input_signal != 0) {
          e->hold = 1;
          e->step = 3;
          bgm_play_flag = 1;
        }
      } else if ((net_new_presses() & net_pad_ok) != 0 && HC_input_ok != 0) {
        e->step = 3;
        if (HC_cursor == 1) {
          e->hold = 1;
        } else {
          e->timer = 16;
          e->hold = 0;
        }
      } else if (HC_ng_flag != 0) {
        e->timer = 16;
        e->hold = 0;
        e->step = 3;
      }
      window_text(k);
      break;
    case 3: {
      window_text(k);
      if (e->hold != 0) break;
      int16_t t = e->timer--;
      if (t != 1) break;
      e->sz = 1.0f;
      e->sx = e->sy = 1.0f;
      e->timer = 8;
      e->step = 4;
      e->flags |= eff_scaled;
      [[fallthrough]];
    }
    case 4:
      e->timer--;
      e->sx = ps2_float_sub_aligned(1.0f, net_cos(e->timer * 2048));
      if (e->timer != 0) break;
      e->step = 5;
      net_release(e);
      break;
    default:
      net_release(e);
      break;
  }
}

}  // namespace

extern "C" {

void tk_manager_mv(WORK* w) { window(w, manager_window); }
void tk_herecome_mv(WORK* w) { window(w, challenger_window); }
void tk_message_mv(WORK* w) { window(w, message_window); }

// The window's cursor over the answers: shown once the window has opened (dcon_free_w byte 9).
void tk_ms_cursor(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->shown = dcon_free_w[9] != 0 ? 1 : 0;
  switch (e->step) {
    case 0:
      e->step = 1;
      e->sz = 1.0f;
      e->sx = 1.1f;
      e->sy = 1.0f;
      e->flags |= eff_scaled;
      [[fallthrough]];
    case 1:
      if (net_index_ok("hc_pos_tbl", e->kind, 3) && net_index_ok("hc_pos_tbl", HC_cursor, 3)) {
        const float* at = hc_pos_tbl + 6 * e->kind + 2 * HC_cursor;
        e->x = at[0];
        e->y = at[1];
      }
      tk_bright_sub(w);
      if (HC_input_signal != 0) {
        e->step = 2;
        netInit_Cursor(w);
      }
      break;
    case 2:
      if (HC_input_signal != 0) {
        tk_kettei_sub(w);
      } else {
        e->step = 1;
      }
      break;
    default:
      break;
  }
}

}  // extern "C"
