// The port's VIDEO page (options page 8, file flow only): picture preset, render scale, the two
// texture filters and widescreen, each change sent to the host at once and saved to game.ini when
// the page is left; with its caption and texts.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "port/hal/model_draw.h"

extern "C" {
const char* const port_video_filter_names[5] = {"NATIVE", "NEAREST", "BILINEAR", "SCALE2X", "SCALE4X"};
const char* const port_video_row_labels[6] = {"PICTURE", "RENDER SCALE", "SPRITES", "3D STAGES", "WIDESCREEN", "EXIT"};
}

namespace {

constexpr uint32_t op_current = 0, op_apply = 1, op_save = 2;
// The setting word packs one value per byte: the scale lowest, then the sprite filter, then the
// stage filter. Here that is 1X with both filters at index 0, NATIVE.
constexpr uint32_t normal_word = 1;
// Scale 6 (FIT), sprites 1 (NEAREST), stages 2 (BILINEAR).
constexpr uint32_t crisp_word = 0x020106;
// This bit shares the lowest byte with the scale, so it is kept in a variable of its own and
// joined only when sending; a preset comparison or scale readout never sees it.
constexpr uint32_t wide_bit = 0x80;
constexpr uint32_t rows = 6;
constexpr uint32_t exit_row = 5;

uint32_t sent_word() { return port_video_menu_word | port_video_menu_wide; }

const char* filter_name(uint32_t f) { return f < 5 ? port_video_filter_names[f] : ""; }

const char* preset_name() {
  if (port_video_menu_word == normal_word) return "NORMAL";
  if (port_video_menu_word == crisp_word) return "4K CRISP";
  return "CUSTOM";
}

void text(float x, int32_t colour, float y, const char* t) {
  if (t != nullptr) gfDisp_yu(x, colour, y, t);
}

void draw_page() {
  menu_flat_box(94.0f, 118.0f, 546.0f, 362.0f, 11.93f, 0xFFFFFFFFu);
  menu_flat_box(96.0f, 120.0f, 544.0f, 360.0f, 11.92f, 0xD0000000u);
  port_option_caption = port_addr(port_caption_video);
  // The callback reads port_option_caption, so the address is stored first. With 16 or more
  // entries counted, the caption is left out for this frame.
  if (game_trans_num < 16) GameTransSet(port_slot_of(&port_video_caption_draw));
  char values[5][32];
  uint32_t scale = port_video_menu_word & 0xFF;
  snprintf(values[0], sizeof values[0], "%s", preset_name());
  // Scale 6 means fit to the screen; the number shown beside it is the factor the host reported
  // when the page opened.
  if (scale == 6) {
    snprintf(values[1], sizeof values[1], "FIT (%dX)", static_cast<int32_t>(port_video_menu_fit));
  } else {
    snprintf(values[1], sizeof values[1], "%dX", static_cast<int32_t>(scale));
  }
  snprintf(values[2], sizeof values[2], "%s", filter_name(port_video_menu_word >> 8 & 0xFF));
  snprintf(values[3], sizeof values[3], "%s", filter_name(port_video_menu_word >> 16 & 0xFF));
  snprintf(values[4], sizeof values[4], "%s", port_video_menu_wide != 0 ? "16:9" : "OFF");
  for (uint32_t r = 0; r < exit_row; r++) {
    int32_t colour = port_video_menu_cursor == r ? 4 : 0;
    float y = static_cast<float>(184 + 28 * r);
    text(140.0f, colour, y, port_video_row_labels[r]);
    text(360.0f, colour, y, values[r]);
  }
  char exit_text[64];
  snprintf(exit_text, sizeof exit_text, "%s", port_video_row_labels[exit_row]);
  // The length is rounded down to even before centring: EXIT has 4 characters, so x is 320 - 20 =
  // 300.
  int32_t length = static_cast<int32_t>(strlen(exit_text) & ~1u);
  text(static_cast<float>(320 - 5 * length), port_video_menu_cursor == exit_row ? 4 : 0, 324.0f, exit_text);
}

// Confirm and cancel are tested before the timer, so leaving works even during the repeat delay. A
// move sets the timer to 8, and the next eight calls then ignore the directions.
void page_input() {
  if (option_confirm_pressed() && port_video_menu_cursor == exit_row) {
    cs_snd_ok(0);
    page_step() = 7;
    return;
  }
  if (option_cancel_pressed()) {
    cs_snd_can(0);
    page_step() = 7;
    return;
  }
  if (option_timer() > 0) {
    option_timer() = static_cast<int16_t>(option_timer() - 1);
    return;
  }
  uint16_t d = op_swdata();
  if ((d & (menu_up | menu_down)) != 0) {
    option_timer() = 8;
    cs_snd_cur(0);
    uint32_t c = port_video_menu_cursor;
    // Adding rows - 1 instead of subtracting 1 keeps the unsigned value from wrapping: up from row
    // 0 gives 5 % 6 = 5, the EXIT row. Up wins when both directions are held.
    port_video_menu_cursor = (d & menu_up) != 0 ? (c + rows - 1) % rows : (c + 1) % rows;
    return;
  }
  if ((d & (menu_left | menu_right)) != 0 && port_video_menu_cursor < exit_row) {
    option_timer() = 8;
    cs_snd_cur2(0);
    port_video_step(static_cast<int32_t>(port_video_menu_cursor), (d & menu_left) != 0 ? -1 : 1);
  }
}

}  // namespace

extern "C" {

void port_video_caption_draw() {
  if (port_option_caption == 0) return;
  port_draw_caption(port_at<const PORT_GLYPH>(port_option_caption), 140.0f, 0xFFC000u);
}

uint32_t port_video_step(int32_t row, int32_t step) {
  uint32_t w = port_video_menu_word;
  switch (row) {
    case 0:
      // A custom mix goes to NORMAL first; only the next press reaches 4K CRISP. The direction
      // does not matter.
      w = w == normal_word ? crisp_word : normal_word;
      break;
    case 1:
      // The scale runs from 1 to 6 and wraps: 6 with step 1 gives 12 % 6 + 1 = 1, and 1 with step
      // -1 gives 5 % 6 + 1 = 6.
      w = (w & ~0xFFu) | static_cast<uint32_t>((step + static_cast<int32_t>(w & 0xFF) + 5) % 6 + 1);
      break;
    case 2:
      // Filters run from 0 to 4; the added 5 keeps the sum from going negative, so 0 with step -1
      // gives 4.
      w = (w & ~0xFF00u) | static_cast<uint32_t>((step + static_cast<int32_t>(w >> 8 & 0xFF) + 5) % 5) << 8;
      break;
    case 3:
      w = (w & ~0xFF0000u) | static_cast<uint32_t>((step + static_cast<int32_t>(w >> 16 & 0xFF) + 5) % 5) << 16;
      break;
    case 4:
      port_video_menu_wide ^= wide_bit;
      break;
    default:
      w &= 0xFFFFFF;
      break;
  }
  port_video_menu_word = w;
  return menu_call::video_settings(op_apply, sent_word());
}

// Steps run 0 load, 1 wait, 2 fade in, 3 input, 7 save, 8 fade out. Input is read only in step 3,
// and step 7 lasts one call, so a visit saves once.
void port_video_option_move(int32_t) {
  switch (page_step()) {
    case 0: {
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(41);
      menu_call::load(7);
      uint32_t reply = menu_call::video_settings(op_current, 0);
      // The reply is the setting word with the fit factor in the top byte and widescreen in bit 7.
      // For example 0x04020186 splits into factor 4, widescreen on and word 0x020106, which shows
      // as 4K CRISP.
      port_video_menu_fit = reply >> 24;
      port_video_menu_wide = reply & wide_bit;
      port_video_menu_word = reply & 0xFFFF3F;
      port_video_menu_cursor = 0;
      return;
    }
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      page_step() = 2;
      option_set_common();
      option_timer() = 20;
      option_fade(20, 0);
      return;
    case 2:
      draw_page();
      if (option_runs_out(option_timer())) {
        // page_input uses the same timer as its repeat delay, so it must start at zero.
        option_timer() = 0;
        page_step() = 3;
      }
      return;
    case 3:
      draw_page();
      page_input();
      return;
    case 7:
      draw_page();
      menu_call::video_settings(op_save, sent_word());
      option_timer() = 21;
      page_step() = 8;
      option_fade(20, 1);
      return;
    case 8:
      draw_page();
      if (option_runs_out(option_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

}  // extern "C"
