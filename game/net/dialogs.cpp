// The network dialogs: the openers, the standard window with its message lines and live texts,
// the free-text window, the matching window, the answer cursor and the connection mark. Every
// piece of one dialog carries the message id in its item byte; writing that id to dialog_flag
// closes it.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t dialog_messages = 130;
// A line list without its last-line flag is read no further than this.
constexpr int32_t dialog_line_limit = 32;
constexpr float text_depth = 2.0f;
constexpr uint32_t id_bytes = 8, handle_bytes = 18;

// One line record of a message's list.
struct dialog_line {
  uint16_t colour;
  uint16_t pad;
  float x, y;
  uint32_t text;
  int16_t last;
  uint16_t pad2;
};
static_assert(sizeof(dialog_line) == 20);

uint8_t message_of(const NET_EFF* e) { return static_cast<uint8_t>(e->item); }
bool closing_for(const NET_EFF* e) { return dialog_flag == message_of(e); }

// Record i of message m's line list, or 0 when the message has no cell or the record is not in
// module memory.
const dialog_line* line_at(uint8_t m, int32_t i) {
  if (m >= dialog_messages || i < 0) return nullptr;
  uint32_t a = dialog_table[m] + 20u * static_cast<uint32_t>(i);
  if (dialog_table[m] == 0 || !port_in_module(a, sizeof(dialog_line))) return nullptr;
  return port_at<const dialog_line>(a);
}

// Draws the records from `first` through the next one flagged last; gives the record after it.
int32_t draw_lines(uint8_t m, int32_t first) {
  for (int32_t i = first; i < first + dialog_line_limit; i++) {
    const dialog_line* l = line_at(m, i);
    if (l == nullptr) return i;
    net_call::nfSetColor(l->colour);
    if (port_in_module(l->text, 1)) net_call::nfDisp(l->text, l->x, l->y, text_depth);
    if (l->last != 0) return i + 1;
  }
  return first + dialog_line_limit;
}

// The index of the first record after the first last-line flag.
int32_t after_lines(uint8_t m) {
  for (int32_t i = 0; i < dialog_line_limit; i++) {
    const dialog_line* l = line_at(m, i);
    if (l == nullptr || l->last != 0) return i + 1;
  }
  return dialog_line_limit;
}

// A text of at most cap bytes copied with its end into buf (cap + 1 bytes); gives its length.
uint32_t bounded(uint8_t* buf, uint32_t address, uint32_t cap) {
  uint32_t n = net_text_length(address, cap);
  if (n != 0) memcpy(buf, port_at<const uint8_t>(address), n);
  buf[n] = 0;
  return n;
}

void text(int32_t colour, uint32_t address, float x, float y) {
  net_call::nfSetColor(colour);
  if (port_in_module(address, 1)) net_call::nfDisp(address, x, y, text_depth);
}

// A user id of 8 bytes in full width.
void draw_id(uint32_t id, int32_t colour, float x, float y) {
  uint8_t half[id_bytes + 1], full[2 * id_bytes + 2];
  bounded(half, id, id_bytes);
  han2zen(half, full);
  text(colour, port_addr(full), x, y);
}

// An opponent's id at the record after the lines, then the handle and its suffix on line y.
void id_and_handle(const dialog_line* L, uint32_t id, uint32_t handle, float handle_y) {
  draw_id(id, L->colour, ps2_float_add_aligned(L->x, 72.0f), L->y);
  uint8_t h[handle_bytes + 1];
  int32_t n = static_cast<int32_t>(bounded(h, handle, handle_bytes));
  int32_t x = 296 - 6 * n;
  text(4, port_addr(h), net_float(x), handle_y);
  text(0, port_addr(anon_1068), net_float(x + 24 * (n / 2)), handle_y);
}

void slot_name(const dialog_line* L) {
  if (!net_index_ok("memory_card_str", memory_card_port, 2)) return;
  text(L->colour, memory_card_str[memory_card_port], ps2_float_add_aligned(L->x, 240.0f), L->y);
}

// The winner's or runner-up's entry of BlockInfo: block b, entry e, both from 1.
const uint8_t* block_entry(uint8_t b, uint8_t e) {
  if (b == 0 || e == 0 || b > 16 || e > 8) return nullptr;
  return BlockInfo + 256u * (b - 1u) + 32u * (e - 1u);
}

// The id put into the id format text where its "%s" stands; the format's other bytes are copied
// as they are, so a damaged format cannot ask for arguments that were never given.
void format_id(uint8_t* out, uint32_t room, const uint8_t* id) {
  uint8_t fmt[sizeof anon_1073 + 1];
  bounded(fmt, port_addr(anon_1073), sizeof anon_1073);
  uint32_t n = 0;
  bool used = false;
  for (const uint8_t* f = fmt; *f != 0 && n + 1 < room; f++) {
    if (!used && f[0] == '%' && f[1] == 's') {
      for (const uint8_t* c = id; *c != 0 && n + 1 < room; c++) out[n++] = *c;
      used = true;
      f++;
    } else {
      out[n++] = *f;
    }
  }
  out[n] = 0;
}

void tournament_result() {
  nfc_blink = static_cast<int16_t>(nfc_blink - 1);
  int16_t v = nfc_blink;
  text(4 - (v & 2), port_addr(anon_1070), 140.0f, 94.0f);
  net_call::nwDispStr_Html(152.0f, 138.0f, text_depth, port_addr(TOURNAMENT_TITLE));
  net_call::nfSetScale(1.0f, 1.0f);
  text(25, port_addr(anon_1071), 300.8f, 178.0f);
  net_call::nfSetScale(0.8f, 0.8f);
  text(3, port_addr(anon_1072), 291.2f, 310.0f);
  net_call::nfSetColor(0);
  struct place {
    uint32_t at;
    float handle_scale, handle_step, handle_y, id_scale, id_x, id_y;
  };
  const place places[2] = {{1, 2.0f, 48.0f, 208.0f, 1.5f, 176.0f, 258.0f},
                           {33, 1.2f, 28.8f, 335.0f, 0.8f, 243.2f, 365.0f}};
  for (const place& p : places) {
    const uint8_t* entry = block_entry(WinnersInfo[p.at], WinnersInfo[p.at + 1]);
    if (entry == nullptr) continue;
    uint8_t handle[handle_bytes + 1];
    uint32_t n = bounded(handle, port_addr(entry + 14), handle_bytes);
    net_call::nfSetScale(p.handle_scale, p.handle_scale);
    float half = ps2_float_mul(ps2_float_mul(ps2_float_mul(p.handle_step, net_float(static_cast<int32_t>(n))), 0.5f), 0.5f);
    text(0, port_addr(handle), ps2_float_sub_aligned(320.0f, half), p.handle_y);
    uint8_t id[7], full[16];
    memcpy(id, entry + 6, 6);
    id[6] = 0;
    han2zen(id, full);
    uint8_t line[64];
    format_id(line, sizeof line, full);
    net_call::nfSetScale(p.id_scale, p.id_scale);
    text(0, port_addr(line), p.id_x, p.id_y);
  }
  net_call::nfSetScale(1.0f, 1.0f);
}

// The blink step of the blinking messages: 63 again after 0; gives the new value.
int16_t blink_step() {
  nfc_blink = nfc_blink == 0 ? 63 : static_cast<int16_t>(nfc_blink - 1);
  return nfc_blink;
}

void live_text(NET_EFF* e, uint8_t m) {
  const dialog_line* L = line_at(m, after_lines(m));
  switch (m) {
    case 21: case 94: case 97:
      if (L) id_and_handle(L, port_addr(VS_USER_ID), port_addr(VS_USER_HANDLE), ps2_float_add_aligned(L->y, 72.0f));
      break;
    case 22: case 32:
      if (L) id_and_handle(L, port_addr(VS_USER_ID), port_addr(VS_USER_HANDLE), 180.0f);
      break;
    case 93: case 96:
      if (L) id_and_handle(L, port_addr(VS_USER_ID), port_addr(VS_USER_HANDLE), ps2_float_add_aligned(L->y, 48.0f));
      break;
    case 60:
      if (L && port_in_module(e->link, id_bytes + handle_bytes)) id_and_handle(L, e->link, e->link + 8, 180.0f);
      break;
    case 23:
      if (L) draw_id(port_addr(USER_ID), L->colour, L->x, L->y);
      break;
    case 26: case 67: case 89: case 91:
      draw_id(port_addr(SEARCH_ID), 4, 248.0f, 156.0f);
      break;
    case 115: {
      draw_id(port_addr(SEARCH_ID), 4, 236.0f, 156.0f);
      uint8_t site[128];
      int32_t n = static_cast<int32_t>(bounded(site, port_addr(Site_info + 7), sizeof Site_info - 8));
      text(4, port_addr(site), net_float(320 - 6 * n), 252.0f);
      break;
    }
    case 35: case 45: case 49: case 50: case 116: case 117: case 120: case 121:
      if (L) slot_name(L);
      break;
    case 44: case 128: {
      if (L == nullptr) break;
      slot_name(L);
      if (const dialog_line* L2 = line_at(m, after_lines(m) + 1)) slot_name(L2);
      break;
    }
    case 70: {
      const uint8_t* setting = &e->step6;
      text(4, port_addr(setting[0] != 0 ? anon_82_003DB6F8 : anon_1069), 416.0f, 204.0f);
      text(4, port_addr(setting[1] != 0 ? anon_83_003DB700 : anon_82_003DB6F8), 416.0f, 228.0f);
      break;
    }
    case 24:
      if ((blink_step() & 0x20) == 0) {
        draw_lines(m, 2);
      } else {
        draw_lines(m, draw_lines(m, 0));
      }
      break;
    case 81:
      if ((blink_step() & 0x20) != 0) draw_lines(m, 0);
      break;
    case 28:
      tournament_result();
      break;
    default:
      break;
  }
}

// The fold of every window: 12 frames, widening to 1.7 and flattening to nothing.
void closing(NET_EFF* e, uint32_t clear_flags) {
  if (e->sub_step == 0) {
    e->sub_step = 1;
    e->sx = e->sy = 1.0f;
    e->timer = 12;
    e->flags = (e->flags & ~clear_flags) | eff_scaled;
  }
  if (e->sub_step != 1) return;
  e->timer--;
  float c = net_cos(e->timer * 1365);
  e->sx = ps2_float_add_aligned(1.0f, ps2_float_mul(0.7f, c));
  e->sy = ps2_float_sub_aligned(1.0f, c);
  if (e->timer != 0) return;
  e->shown = 0;
  e->sub_step = 2;
  if (dialog_flag != 255) dialog_act = 0;
  net_release(e);
}

// The two unfolding steps of the standard and free windows; true on the frame the window is open.
bool unfold(NET_EFF* e) {
  if (e->step == 0) {
    e->z = 2.5f;
    e->step = 1;
    e->sx = e->sy = 0.02f;
    e->sz = 1.0f;
    e->timer = 16;
    e->flags |= eff_scaled;
  }
  if (e->step == 1) {
    e->timer--;
    e->sx = net_cos(e->timer * 1024);
    if (e->timer != 0) return false;
    e->timer = 16;
    e->step = 2;
  }
  if (e->step == 2) {
    e->timer--;
    e->sy = net_cos(e->timer * 1024);
    if (e->timer != 0) return false;
    e->step = 3;
    e->flags &= ~eff_scaled;
    dialog_act = 2;
    nfc_blink = 63;
    return true;
  }
  return false;
}

// The connection mark of messages 24 and 81, at the head of list 3 in the second model.
void connection_mark(uint8_t m) {
  WORK* w = tk_eff_set2(m == 24 ? 2 : 4, port_slot_of(&::tk_dialog_mv04));
  if (w == nullptr) return;
  NET_EFF* e = net_eff(w);
  e->kind = m == 24 ? 0 : 1;
  e->item = static_cast<int8_t>(m);
  e->shown = 0;
}

// The openers' first step: a dialog is wanted and opening. Gives whether the message has a cell
// of dialog_table; a number past it names one hole and opens nothing, so the screen waits as it
// does for an empty pool.
bool dialog_wanted(int32_t m) {
  dialog_act = 1;
  dialog_flag = 255;
  return net_index_ok("dialog_table", m, dialog_messages);
}

// A dialog piece of message m in the screen model, or 0 when the pool is empty.
NET_EFF* dialog_piece(int32_t number, void (*move)(WORK*), int32_t m, uint32_t owner) {
  WORK* w = tk_eff_set(1, number, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->item = static_cast<int8_t>(m);
  e->link = owner;
  return e;
}

constexpr int32_t window_number = 8, choice_number = 36;

// A window and its answer cursor (selector 0 or 1); gives the cursor.
uint32_t window_with_choice(int32_t m, void (*window)(WORK*), uint32_t window_owner, uint32_t answer,
                            int8_t selector) {
  dialog_signal = 0;
  if (!dialog_wanted(m)) return 0;
  if (dialog_piece(window_number, window, m, window_owner) == nullptr) return 0;
  NET_EFF* c = dialog_piece(choice_number, &::tk_dialog_mv01, m, answer);
  if (c == nullptr) return 0;
  c->kind = selector;
  return port_addr(c);
}

uint32_t window_only(int32_t m, void (*window)(WORK*), uint32_t owner) {
  if (!dialog_wanted(m)) return 0;
  NET_EFF* e = dialog_piece(window_number, window, m, owner);
  return e == nullptr ? 0 : port_addr(e);
}

}  // namespace

extern "C" {

void tk_dialog_mv00(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint8_t m = message_of(e);
  if (e->step <= 2) {
    if (!unfold(e)) return;
    if (m == 24 || m == 81) connection_mark(m);
  }
  if (e->step == 3) {
    if (closing_for(e)) {
      e->step = 4;
      e->sub_step = 0;
    }
    net_call::nfSetScale(1.0f, 1.0f);
    if (m != 24 && m != 81 && net_index_ok("dialog_table", m, dialog_messages)) draw_lines(m, 0);
    live_text(e, m);
    return;
  }
  if (e->step == 4) closing(e, 0);
}

void tk_dialog_mv01(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* answer = net_link<uint8_t>(e);
  if (answer == nullptr) return;
  const float* t = e->kind == 0 ? dialog_pos_tbl : new_dialog_pos_tbl;
  const char* name = e->kind == 0 ? "dialog_pos_tbl" : "new_dialog_pos_tbl";
  uint32_t rows = e->kind == 0 ? 2 : 6;
  bool row_ok = net_index_ok(name, *answer, rows);
  switch (e->step) {
    case 0:
      e->shown = 0;
      e->step = 1;
      e->r = e->g = e->b = 0.2f;
      e->x = 0.0f;
      e->flags |= eff_scaled | eff_coloured;
      if (row_ok) e->y = t[*answer];
      e->sz = 1.0f;
      e->sy = e->kind == 0 ? 0.7f : 0.55f;
      e->sx = 1.0f;
      e->z = 2.6f;
      e->timer = 32;
      netInit_Cursor(w);
      return;
    case 1:
      if (e->timer-- == 1) {
        e->shown = 1;
        e->step = 2;
      }
      return;
    case 2:
      if (row_ok) e->y = t[*answer];
      tk_bright_sub(w);
      if (dialog_signal != 0) {
        e->step = 3;
        netInit_Cursor(w);
      }
      break;
    default:
      tk_kettei_sub(w);
      break;
  }
  if (closing_for(e)) net_release(e);
}

void tk_dialog_mv02(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step <= 2 && !unfold(e)) return;
  if (e->step == 3) {
    if (closing_for(e)) {
      e->step = 4;
      e->sub_step = 0;
    }
    if (e->link != 0) net_call::nwDispStr_Html(104.0f, 84.0f, text_depth, e->link);
    return;
  }
  if (e->step == 4) closing(e, 0);
}

void tk_dialog_mv03(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint8_t m = message_of(e);
  switch (e->step) {
    case 0: {
      e->step = 1;
      e->x = 0.0f;
      e->flags |= eff_scaled;
      float a = ps2_float_mul(ps2_float_sub(360.0f, test_size[0]), 0.5f);
      float b = ps2_float_sub(ps2_float_sub(0.0f, test_size[1]), test_size[2]);
      e->y = ps2_float_add(a, b);
      e->sz = 1.0f;
      e->sx = e->sy = 0.02f;
      e->z = 2.0f;
      e->timer = 16;
      [[fallthrough]];
    }
    case 1:
      e->timer--;
      e->sx = net_cos(e->timer * 1024);
      if (e->timer != 0) return;
      e->timer = 16;
      e->step = 2;
      [[fallthrough]];
    case 2:
      e->sy = ps2_float_add_aligned(e->sy, 0.040833332f);
      if (e->sy <= 0.40833333f) return;
      e->sy = 0.40833333f;
      e->step = 3;
      nfc_blink = 63;
      [[fallthrough]];
    case 3:
      if (closing_for(e)) {
        e->step = 4;
        e->sub_step = 0;
      }
      net_call::nfSetScale(1.0f, 1.0f);
      if ((blink_step() & 0x20) != 0 && net_index_ok("dialog_table", m, dialog_messages)) {
        for (int32_t i = 0; i < dialog_line_limit; i++) {
          const dialog_line* l = line_at(m, i);
          if (l == nullptr) break;
          net_call::nfSetColor(l->colour);
          if (port_in_module(l->text, 1)) net_call::nfDisp(l->text, l->x, ps2_float_sub_aligned(l->y, 6.0f), text_depth);
          if (l->last != 0) break;
        }
      }
      return;
    case 4:
      closing(e, eff_alpha);
      return;
    default:
      return;
  }
}

void tk_dialog_mv04(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->z = 3.0f;
    e->x = e->y = 0.0f;
    e->shown = 1;
    e->step = 1;
    e->timer = 60;
    e->timer2 = 0;
    return;
  }
  if (--e->timer < 0) {
    e->timer = 60;
    e->timer2 = static_cast<int16_t>(1 - e->timer2);
    if (net_index_ok("char_tbl__1215", e->kind, 2)) e->part = char_tbl__1215[2 * e->kind + e->timer2];
    e->model = net_model2();
  }
  if (closing_for(e)) net_release(e);
}

// The openers. Each sets dialog_act to 1 and dialog_flag to 255 first, so a screen waiting for its
// dialog waits the same whether the pool gave the pieces or not.
uint32_t tk_disp_dialog(int32_t m) { return window_only(m, &::tk_dialog_mv00, 0); }
uint32_t tk_save_dialog_set(int32_t m) { return tk_disp_dialog(m); }

uint32_t tk_disp_dialog2(int32_t m, uint32_t answer) {
  return window_with_choice(m, &::tk_dialog_mv00, 0, answer, 0);
}

// The window's owner is a user record (its id, its handle 8 bytes in), read by message 60.
uint32_t tk_erase_ID_dialog(int32_t m, uint32_t answer, uint32_t user) {
  return window_with_choice(m, &::tk_dialog_mv00, user, answer, 0);
}

void tk_disp_dialog_matching() { window_only(16, &::tk_dialog_mv03, 0); }

uint32_t nwSetEff_FreeDialog(int32_t m, uint32_t text) { return window_only(m, &::tk_dialog_mv02, text); }

uint32_t nwSetEff_FreeDialog2(int32_t m, uint32_t text, uint32_t answer) {
  return window_with_choice(m, &::tk_dialog_mv02, text, answer, 1);
}

// The countdown choice over the network background; it leaves the dialog globals alone.
void tk_disp_dialog5(uint32_t owner) {
  tk_bg_set();
  tk_eff_set(1, 65, port_slot_of(&::tk_eff_dummy));
  tk_eff_set(1, 174, port_slot_of(&::tk_eff_dummy));
  WORK* w = tk_eff_set(1, 27, port_slot_of(&::tk_dialog_mv04_0032E5A0));
  if (w != nullptr) net_eff(w)->link = owner;
}

// The chat explanation panel's two pictures; hidden ones wait above the screen.
void nwSetEff_ChatExplain(int32_t hidden) {
  bool log = CHAT_LOG_VIEW != 0;
  const int32_t numbers[2] = {log ? 67 : 68, log ? 175 : 176};
  for (int32_t part = 0; part < 2; part++) {
    WORK* w = tk_eff_set(1, numbers[part], port_slot_of(&::net_vs_room04_mv));
    if (w == nullptr) continue;
    NET_EFF* e = net_eff(w);
    e->key = static_cast<int8_t>(part);
    e->kind = static_cast<int8_t>(hidden);
    e->item = static_cast<int8_t>(CHAT_LOG_VIEW);
    if (hidden != 0) {
      e->shown = 0;
      e->y = -40.0f;
    }
  }
}

// Storing a message number closes the dialog of that message.
void tk_erase_dialog(int32_t value) { dialog_flag = static_cast<uint8_t>(value); }
void dialog_flag_set(int32_t value) { tk_erase_dialog(value); }

}  // extern "C"
