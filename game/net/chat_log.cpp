// The lobby chat: adding lines to the ring (a long message split over as many lines as it needs,
// every part inside its slot), advancing and clearing it, the colours of a line's parts, the
// scroll tests and the window of 10 or 13 lines drawn each frame. Ring indices read from the
// record are taken modulo 50 first, so a damaged record never reaches past its slots.
#include "game/net/chat_log.h"

#include <ctype.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/text_input/char_codes.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint16_t pad_up = 0x1, pad_down = 0x2;
constexpr uint8_t key_up = 0x52, key_down = 0x51, key_page_up = 0x4B, key_page_down = 0x4E;
constexpr uint32_t kbd_held = 0, kbd_raw = 2;
constexpr uint8_t first_wait = 20, repeat_wait = 4;
constexpr int32_t page = 5;
// Stored parts: an id of 7 bytes, a name of 16 and a text part of 40, each with its end.
constexpr uint32_t id_cap = chat_id_bytes - 1, name_cap = chat_name_bytes - 1, part_cap = chat_text_bytes - 1;
// The most of one message the ring can hold.
constexpr uint32_t message_cap = (chat_lines - 1) * part_cap;
constexpr float text_depth = 1243.0f, left_x = 40.0f, char_step = 8.9f, row_step = 18.2f;
constexpr int32_t maker_colour = 28, own_name_colour = 30, name_colour = 24, id_colour = 4;

int32_t ring(int32_t v) {
  v %= chat_lines;
  return v < 0 ? v + chat_lines : v;
}

// The log at cd with its indices brought into the ring, or 0 when cd names no record.
CHAT_LOG* chat_log() {
  if ((cd & 3) != 0 || !port_in_module(cd, sizeof(CHAT_LOG))) return nullptr;
  CHAT_LOG* log = port_at<CHAT_LOG>(cd);
  log->write_line = ring(log->write_line);
  log->view_line = ring(log->view_line);
  log->oldest_line = ring(log->oldest_line);
  return log;
}

int32_t lines_in(const CHAT_LOG* log) { return ring(log->write_line - log->oldest_line); }

// The bytes of the whole characters of t (n bytes) that fit within limit bytes.
uint32_t whole_prefix(const uint8_t* t, uint32_t n, uint32_t limit) {
  uint32_t used = 0;
  while (used < n) {
    uint32_t width = text_codes::lead_byte(t[used]) && used + 1 < n ? 2 : 1;
    if (used + width > limit) break;
    used += width;
  }
  return used;
}

// A text of the module cut to its whole characters within cap bytes, ended, into out (cap + 1).
uint32_t cut_text(char* out, uint32_t address, uint32_t cap) {
  // One byte past the cut tells whether a two-byte character lies across it.
  uint8_t t[24];
  if (cap > sizeof t - 2) cap = sizeof t - 2;
  uint32_t n = whole_prefix(t, net_text_copy(t, address, cap + 1), cap);
  memcpy(out, t, n);
  out[n] = 0;
  return n;
}

void advance(CHAT_LOG* log) {
  int32_t w = log->write_line + 1;
  // The font system's tables are renewed every eight lines.
  if (w % 8 == 0) nm_call::mes_window_ini(3);
  if (w >= chat_lines) w -= chat_lines;
  log->write_line = w;
  if (w == log->oldest_line) {
    int32_t dropped = log->oldest_line;
    log->oldest_line = w + 1 >= chat_lines ? 0 : w + 1;
    if (CHAT_LOG_VIEW != 0 && log->view_line == dropped) log->view_line = log->oldest_line;
  }
}

// Text parts of at most 40 bytes from the line at write_line on; the lines after the message's
// first show no id and no name and take its attributes.
void put_text(CHAT_LOG* log, int32_t first, const uint8_t* t, uint32_t n) {
  do {
    int32_t line = log->write_line;
    uint32_t part = whole_prefix(t, n, part_cap);
    if (line != first) {
      memset(log->id[line], 0, chat_id_bytes);
      memset(log->name[line], 0, chat_name_bytes);
      for (auto& a : log->attribute) a[line] = a[first];
    }
    memset(log->text[line], 0, chat_text_bytes);
    memcpy(log->text[line], t, part);
    advance(log);
    t += part;
    n -= part;
  } while (n > 0);
}

bool same_id(const char* slot, const uint8_t* id, uint32_t id_bytes) {
  char a[chat_id_bytes + 1] = {}, b[chat_id_bytes + 1] = {};
  memcpy(a, slot, chat_id_bytes);
  memcpy(b, id, id_bytes < chat_id_bytes ? id_bytes : chat_id_bytes);
  return strcmp(a, b) == 0;
}

// A scroll test over one direction's bit, keys and repeat timer: 1 a line, 5 a page, 0 nothing.
int32_t scroll_test(uint8_t& wait, uint16_t bit, uint8_t line_key, uint8_t page_key) {
  auto step = [&](uint16_t pad, uint8_t key) { return (pad & bit) != 0 || key == line_key ? 1 : key == page_key ? page : 0; };
  if (int32_t s = step(net_new_presses(), kbd[kbd_raw]); s != 0) {
    wait = first_wait;
    return s;
  }
  if (wait != 0) {
    wait--;
    return 0;
  }
  int32_t s = step(static_cast<uint16_t>(tk_dc_sw[0] | tk_dc_sw[1] << 8), kbd[kbd_held]);
  if (s != 0) wait = repeat_wait;
  return s;
}

void scroll(CHAT_LOG* log, int32_t rows) {
  int32_t up = chat_lever_up_ck();
  for (int32_t i = 0; i < up; i++) {
    if (log->view_line != log->oldest_line) log->view_line = log->view_line == 0 ? chat_lines - 1 : log->view_line - 1;
  }
  if (up != 0) return;
  int32_t down = chat_lever_down_ck();
  for (int32_t i = 0; i < down; i++) {
    if (ring(log->write_line - log->view_line) > rows) log->view_line = ring(log->view_line + 1);
  }
}

void draw(uint32_t text, float x, float y) { net_call::nfDisp(text, x, y, text_depth); }

void draw_row(CHAT_LOG* log, int32_t k, float y) {
  float separator_x = left_x;
  char id[chat_id_bytes + 1] = {}, name[chat_name_bytes + 1] = {};
  memcpy(id, log->id[k], chat_id_bytes);
  memcpy(name, log->name[k], chat_name_bytes);
  id[id_cap] = 0;
  name[name_cap] = 0;
  if (name[0] != 0 && id[0] != 0) {
    uint8_t full[net_full_room(chat_id_bytes)];
    han2zen(reinterpret_cast<const uint8_t*>(id), full);
    Set_ChatMessageColor(k, 0);
    draw(port_addr(full), left_x, y);
    Set_ChatMessageColor(k, 1);
    float name_x = ps2_float_add(left_x, 106.8f);
    draw(port_addr(name), name_x, y);
    separator_x = ps2_float_add(name_x, ps2_float_mul(char_step, net_float(static_cast<int32_t>(strlen(name)))));
  }
  net_call::nfSetColor(0);
  char separator[sizeof chat_separator + 1] = {};
  memcpy(separator, chat_separator, sizeof chat_separator);
  draw(port_addr(separator), separator_x, y);
  log->text[k][part_cap] = 0;
  Set_ChatMessageColor(k, 2);
  draw(port_addr(log->text[k]), ps2_float_add(separator_x, char_step), y);
}

}  // namespace

extern "C" {

int32_t line_up() {
  if (CHAT_LOG* log = chat_log(); log != nullptr) advance(log);
  return 0;
}

int32_t chat_msg_clean() {
  if (CHAT_LOG* log = chat_log(); log != nullptr) memset(log, 0, sizeof *log);
  return 0;
}

int32_t chat_msg_add(uint32_t id, uint32_t name, uint32_t text, int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
  CHAT_LOG* log = chat_log();
  if (log == nullptr) return 0;
  int32_t line = log->write_line;
  uint32_t id_length = cut_text(log->id[line], id, id_cap);
  memset(log->id[line] + id_length, 0, chat_id_bytes - id_length);
  uint32_t name_length = cut_text(log->name[line], name, name_cap);
  memset(log->name[line] + name_length, 0, chat_name_bytes - name_length);
  const int32_t attributes[4] = {a0, a1, a2, a3};
  for (int32_t i = 0; i < 4; i++) log->attribute[i][line] = static_cast<uint8_t>(attributes[i]);

  uint32_t n = net_text_length(text, message_cap);
  const uint8_t* t = n != 0 ? port_at<const uint8_t>(text) : reinterpret_cast<const uint8_t*>("");
  // A line has 64 byte columns: the id in full width, the name, the separator and the text.
  if ((id_length != 0 ? 12 : 0) + 1 + name_length + n >= 65) {
    uint32_t width = (id_length != 0 ? 51 : 63) - name_length;
    uint32_t first = whole_prefix(t, n, width);
    put_text(log, line, t, first);
    t += first;
    n -= first;
  }
  put_text(log, line, t, n);
  return 0;
}

int32_t Set_ChatMessageColor(int32_t line, int32_t part) {
  if (part < 0 || part > 2) return 0;
  CHAT_LOG* log = chat_log();
  if (log == nullptr || !net_index_ok("CHAT_LOG line", line, chat_lines)) return 0;
  uint8_t attribute = log->attribute[part + 1][line];
  int32_t colour;
  if (isdigit(attribute)) {
    colour = color_tbl[attribute & 7];
  } else if (same_id(log->id[line], orvane_id_tbl, sizeof orvane_id_tbl)) {
    colour = maker_colour;
  } else if (part == 0) {
    colour = id_colour;
  } else if (part == 1) {
    colour = same_id(log->id[line], USER_ID, sizeof USER_ID) ? own_name_colour : name_colour;
  } else {
    colour = CHAT_LOG_VIEW != 0 ? 3 : 0;
  }
  net_call::nfSetColor(colour);
  return 0;
}

int32_t chat_lever_up_ck() { return scroll_test(wait__78, pad_up, key_up, key_page_up); }
int32_t chat_lever_down_ck() { return scroll_test(wait__99, pad_down, key_down, key_page_down); }

int32_t chat_msg_disp() {
  net_call::nfSetScale(0.75f, 0.75f);
  int32_t rows = Play_Junle != 0 ? 13 : 10;
  if (CHAT_LOG* log = chat_log(); log != nullptr) {
    if (CHAT_LOG_VIEW == 0) {
      log->view_line = lines_in(log) < rows ? log->oldest_line : ring(log->write_line - rows);
    } else if (TASK_ACT_FLAG == 0) {
      scroll(log, rows);
    }
    float top = rows == 13 ? 91.0f : 103.0f;
    int32_t k = log->view_line;
    for (int32_t i = 0; i < rows; i++) {
      draw_row(log, k, ps2_float_add(top, ps2_float_mul(row_step, net_float(i))));
      k = ring(k + 1);
    }
  }
  net_call::nfSetScale(1.0f, 1.0f);
  return 0;
}

}  // extern "C"
