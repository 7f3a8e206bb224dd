// The pause's own screens, queued by the page machine once a frame: the pad-disconnect window,
// the main menu (also under the resume and the first frame of the fading exits), the reset
// question and the screen saver that darkens a pause left alone for five minutes.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_work.h"

namespace {

constexpr uint32_t text_buffer = 64;
constexpr uint32_t pause_labels = sizeof pause_str / 4;
constexpr int32_t attr_normal = 16;
constexpr int32_t attr_chosen = 17;
constexpr int32_t attr_other = 20;
constexpr int32_t attr_small = 8;

// A disc text into a 64-byte buffer, cut to 63 characters; an address outside memory (or 0)
// gives an empty text.
uint32_t copy_text(char (&out)[text_buffer], uint32_t address) {
  uint32_t n = 0;
  if (address != 0) {
    while (n + 1 < text_buffer && port_in_memory(address + n, 1) && port_at<const char>(address)[n] != 0) {
      out[n] = port_at<const char>(address)[n];
      n++;
    }
  }
  out[n] = 0;
  return n;
}

// The text of a text symbol, kept inside the symbol's own bytes.
template <size_t N>
uint32_t copy_symbol(char (&out)[text_buffer], const uint8_t (&text)[N]) {
  uint32_t n = 0;
  while (n + 1 < text_buffer && n + 1 < N && text[n] != 0) {
    out[n] = static_cast<char>(text[n]);
    n++;
  }
  out[n] = 0;
  return n;
}

void print_text(int32_t x, int32_t y, int32_t attribute, const char* text) { pause_pr(x, y, attribute, "%s", text); }

void print_word(int32_t x, int32_t y, int32_t attribute, uint32_t address) {
  char text[text_buffer];
  copy_text(text, address);
  print_text(x, y, attribute, text);
}

// A disc format applied to one argument, the result cut to 63 characters.
template <size_t N, typename T>
uint32_t format_symbol(char (&out)[text_buffer], const uint8_t (&format)[N], T argument) {
  char fmt[text_buffer];
  copy_symbol(fmt, format);
  snprintf(out, text_buffer, fmt, argument);
  return static_cast<uint32_t>(strlen(out));
}

}  // namespace

extern "C" {

void CS_PauseDraw() {
  draw_mado(130, 221, 380, 38);
  char message[text_buffer];
  int32_t length = static_cast<int32_t>(copy_text(message, nuke_msg));
  char line[text_buffer];
  format_symbol(line, anon_881, static_cast<const char*>(message));
  print_text(316 - 5 * length, 230, attr_normal, line);
}

void CS_PauseDraw00() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  const CS_PAUSE* p = pause_work();
  if (p->menu_hidden != 0) return;
  int32_t m = pause_menu_type(pw);
  int32_t n = pause_menu_items(m);
  int32_t d = 218 - 10 * n;
  draw_mado(160, d, 320, 32);
  char title[text_buffer];
  int32_t length;
  if (p->replay_end != 0) {
    length = static_cast<int32_t>(copy_symbol(title, anon_986));
  } else {
    length = static_cast<int32_t>(format_symbol(title, anon_985, static_cast<int32_t>((p->pause_state & paused_side0) ? '1' : '2')));
  }
  print_text(320 - 7 * length, d + 8, attr_normal, title);
  draw_mado(160, 266 - 10 * n, 320, 20 * n + 12);
  int32_t row = 274 - 10 * n + 20 * p->menu_cursor;
  draw_cursor(pw, 160, 320, row, 0);
  char mark[text_buffer];
  copy_symbol(mark, anon_987);
  print_text(173, row, attr_small, mark);
  for (int32_t i = 0; i < n; i++) {
    uint8_t code = pause_menu_code(m, i);
    if (code < pause_labels) print_word(187, 274 - 10 * n + 20 * i, attr_normal, pause_str[code]);
  }
}

void CS_PauseDraw02() {
  const CS_PAUSE* p = pause_work();
  draw_mado(112, 188, 416, 101);
  print_word(128, 202, attr_normal, exit_msg[0]);
  print_word(256, 224, attr_normal, exit_msg[1]);
  char text[text_buffer];
  copy_symbol(text, anon_1077);
  print_text(264, 258, p->page_row == 0 ? attr_chosen : attr_other, text);
  copy_symbol(text, anon_1078_003D6748);
  print_text(348, 258, p->page_row == 1 ? attr_chosen : attr_other, text);
  copy_symbol(text, anon_1079);
  print_text(320, 258, attr_normal, text);
}

void CS_PauseDrawSaver() {
  CS_PAUSE* p = pause_work();
  if (Psw[0].sw != 0 || Psw[1].sw != 0) {
    p->saver_timer = saver_frames - 1;
    return;
  }
  if (p->saver_timer <= 0) {
    if (p->check_hold <= 9) p->check_hold = static_cast<int16_t>(p->check_hold + 1);
    menu_flat_box(0.0f, 0.0f, 640.0f, 480.0f, 0.5f, static_cast<uint32_t>(p->check_hold) * 0x10000000u);
    return;
  }
  int16_t was = p->saver_timer;
  p->saver_timer = static_cast<int16_t>(was - 1);
  if (was == 1) p->check_hold = 0;
}

}  // extern "C"
