// The pause's own screens, queued by the page machine once a frame: the pad-disconnect window,
// the main menu (also under the resume and the first frame of the fading exits), the reset
// question and the screen saver that darkens a pause left alone for five minutes.
#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_text.h"
#include "game/menus/pause_work.h"

namespace {

// The table holds four-byte entries, so this is their number.
constexpr uint32_t pause_labels = sizeof pause_str / 4;

}  // namespace

extern "C" {

void CS_PauseDraw() {
  draw_mado(130, 221, 380, 38);
  pause_text message;
  int32_t length = static_cast<int32_t>(pause_copy_text(message, nuke_msg));
  pause_text line;
  pause_format(line, anon_881, static_cast<const char*>(message));
  pause_print_text(316 - 5 * length, 230, attr_normal, line);
}

void CS_PauseDraw00() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  const CS_PAUSE* p = pause_work();
  if (p->menu_hidden != 0) return;
  int32_t m = pause_menu_type(pw);
  int32_t n = pause_menu_items(m);
  // The layout grows both ways around a fixed middle. With 5 items the title box is at 168, the
  // item box at 216 with height 112, and the first item at 224.
  int32_t d = 218 - 10 * n;
  draw_mado(160, d, 320, 32);
  pause_text title;
  int32_t length;
  if (p->replay_end != 0) {
    length = static_cast<int32_t>(pause_copy_symbol(title, anon_986));
  } else {
    length = static_cast<int32_t>(pause_format(title, anon_985, static_cast<int32_t>((p->pause_state & paused_side0) ? '1' : '2')));
  }
  pause_print_text(320 - 7 * length, d + 8, attr_normal, title);
  draw_mado(160, 266 - 10 * n, 320, 20 * n + 12);
  int32_t row = 274 - 10 * n + 20 * p->menu_cursor;
  draw_cursor(pw, 160, 320, row, 0);
  pause_text mark;
  pause_copy_symbol(mark, anon_987);
  pause_print_text(173, row, attr_small, mark);
  for (int32_t i = 0; i < n; i++) {
    uint8_t code = pause_menu_code(m, i);
    // A code past the label table leaves its row blank.
    if (code < pause_labels) pause_print_word(187, 274 - 10 * n + 20 * i, attr_normal, pause_str[code]);
  }
}

void CS_PauseDraw02() {
  const CS_PAUSE* p = pause_work();
  draw_mado(112, 188, 416, 101);
  pause_print_word(128, 202, attr_normal, exit_msg[0]);
  pause_print_word(256, 224, attr_normal, exit_msg[1]);
  pause_text text;
  pause_copy_symbol(text, anon_1077);
  pause_print_text(264, 258, p->page_row == 0 ? attr_chosen : attr_other, text);
  pause_copy_symbol(text, anon_1078_003D6748);
  pause_print_text(348, 258, p->page_row == 1 ? attr_chosen : attr_other, text);
  pause_copy_symbol(text, anon_1079);
  pause_print_text(320, 258, attr_normal, text);
}

// Counts down while both pads are idle, then darkens the screen step by step. check_hold serves as
// the darkness level here and as the hold counter in CS_PauseCheck.
void CS_PauseDrawSaver() {
  CS_PAUSE* p = pause_work();
  if (Psw[0].sw != 0 || Psw[1].sw != 0) {
    // Waking leaves check_hold at its darkness level, and with the timer running again
    // CS_PauseCheck counts it down first. After full darkness the next ten checks thus read no
    // requests.
    p->saver_timer = saver_frames - 1;
    return;
  }
  if (p->saver_timer <= 0) {
    // The level stops at 10. It becomes the top hex digit of the colour, the alpha, so the black
    // box goes from 0x10000000 to 0xA0000000.
    if (p->check_hold <= 9) p->check_hold = static_cast<int16_t>(p->check_hold + 1);
    menu_flat_box(0.0f, 0.0f, 640.0f, 480.0f, 0.5f, static_cast<uint32_t>(p->check_hold) * 0x10000000u);
    return;
  }
  int16_t was = p->saver_timer;
  p->saver_timer = static_cast<int16_t>(was - 1);
  // On the frame the timer runs out, any leftover hold is cleared so that darkening begins at
  // level 1.
  if (was == 1) p->check_hold = 0;
}

}  // extern "C"
