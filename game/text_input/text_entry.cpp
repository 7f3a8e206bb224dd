// The text entry: a network screen starts it on one of its text fields and steps it once a frame
// until the player confirms (the committed text copied back into the screen's buffer) or
// cancels (the buffer untouched).
#include "game/text_input/text_entry.h"

#include <string.h>

#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "game/text_input/char_codes.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace text_entry {

port_routine<void()> kbd_input{::kbd_input, ::kbd_input};
port_routine<void()> kbd_input_sub{::kbd_input_sub, ::kbd_input_sub};
port_routine<void()> disp_input{::disp_input, ::disp_input};
port_routine<void()> key_l_cursor{::key_l_cursor, ::key_l_cursor};
port_routine<void()> key_r_cursor{::key_r_cursor, ::key_r_cursor};

KB_WORK* running(const char* who) { return text_codes::entry(who); }

uint32_t pad_held() { return static_cast<uint32_t>(tk_dc_sw[0] | tk_dc_sw[1] << 8); }
uint32_t pad_pressed() { return static_cast<uint32_t>(tk_dc_sw[4] | tk_dc_sw[5] << 8); }
void sound(int32_t id) { net_call::Sound_Heart_SYSTEM(0, id); }

}  // namespace text_entry

using namespace text_entry;

namespace {

struct kind_row {
  uint8_t limit, mode;
};
// Entry kinds 0-7; any other kind is a full-width field like kind 3.
constexpr kind_row kinds[8] = {{0x00, 4}, {0x02, 3}, {0x02, 3}, {0x01, 4},
                               {0x06, 2}, {0x0A, 2}, {0x32, 2}, {0x62, 3}};
constexpr kind_row other_kind = {0x01, 4};
constexpr int32_t kind_no_window = 0x80;
constexpr int32_t line_x0 = 140, line_y0 = 228;
constexpr float window_depth = 4.8f;

// The keyboard's raw key code of this frame (byte 2).
uint8_t raw_key() { return kbd[2]; }

// The caller's initial text, cut to max_len bytes of whole characters (a text that lacks its end
// within them is cut there too), copied into basebuf; its length.
uint32_t copy_initial(uint32_t text, int32_t max_len) {
  uint32_t room = static_cast<uint32_t>(max_len);
  uint32_t n = 0;
  if (!port_in_module(text, 1)) {
    port_asm_hole("kb_input_init: text outside module memory");
    return 0;
  }
  uint64_t readable = port_memory_end() - text;
  const uint8_t* s = port_at<const uint8_t>(text);
  while (n < room && n < readable && s[n] != 0) {
    uint32_t width = text_codes::lead_byte(s[n]) ? 2 : 1;
    if (n + width > room || n + width > readable || (width == 2 && s[n + 1] == 0)) break;
    n += width;
  }
  memcpy(basebuf, s, n);
  basebuf[n] = 0;
  return n;
}

}  // namespace

extern "C" {

void kb_input_init(int32_t x, int32_t y, int32_t text, int32_t max_len, int32_t kind) {
  kb = port_addr(&kb_work);
  KB_WORK* k = &kb_work;
  memset(k, 0, sizeof *k);
  k->pad_now = pad_held();
  // A negative length is a field with no room.
  k->max_len = max_len < 0 ? 0 : max_len > max_len_cap ? max_len_cap : max_len;
  k->text = static_cast<uint32_t>(text);
  k->line_y = y;
  k->line_x = x;
  k->kind = kind;
  k->key_now = kbd[0];
  memset(kouho, 0, sizeof kouho);
  memset(kouzoku, 0, sizeof kouzoku);
  if ((kind & kind_no_window) == 0) {
    if (WORK* w = tk_eff_set(1, 7, port_slot_of(&tk_eff_mv_window))) {
      NET_EFF* e = net_eff(w);
      e->z = window_depth;
      e->link = kb;
      e->x = net_float(x);
      e->y = net_float(y);
    }
    k->line_x = x + line_x0;
    k->line_y = y + line_y0;
  }
  k->csr_key = key_full;
  int32_t row = kind & ~kind_no_window;
  const kind_row& r = row >= 0 && row < 8 ? kinds[row] : other_kind;
  k->limit = r.limit;
  k->mode = r.mode;
  skb_exec();
  memset(basebuf, 0, sizeof basebuf);
  memset(inbuf, 0, sizeof inbuf);
  k->base_pos = static_cast<uint8_t>(copy_initial(k->text, k->max_len));
  apiask_28_OpenDic();
  kbd_act_flag = 1;
}

int32_t kb_input_sub() {
  KB_WORK* k = running("kb_input_sub: no text entry");
  if (k == nullptr) return 0;
  kbd_main();
  skb_main();
  if (k->result == 0) text_entry::disp_input();
  if (k->result == 1) {
    uint32_t n = basebuf_length();
    if (port_in_module(k->text, n + 1)) {
      memcpy(port_at<uint8_t>(k->text), basebuf, n);
      port_at<uint8_t>(k->text)[n] = 0;
    } else {
      port_asm_hole("kb_input_sub: text outside module memory");
    }
  }
  if (k->result == 0) return 0;
  kbd_act_flag = 0;
  return k->result;
}

int32_t kb_input_ck() {
  if ((pad_pressed() & pad_finish) != 0) return 1;
  uint8_t c = raw_key();
  bool typing = (c >= 0x04 && c <= 0x28) || (c >= 0x2C && c <= 0x30) || (c >= 0x32 && c <= 0x34) ||
                (c >= 0x36 && c <= 0x38) || c == 0x87 || c == 0x89;
  return typing ? 1 : 0;
}

void kbd_exit() {
  if (kbd_act_flag == 0) return;
  if (KB_WORK* k = running("kbd_exit: no text entry")) k->result = -1;
  kbd_act_flag = 0;
}

}  // extern "C"
