// Shared set-up of the network screen pieces' tests: fresh pools and records, pieces made as the
// screens make them, frames run through work list 3, and recording versions of the font, sprite
// and sound routines and of the network mode's lever check.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace net_test {

// One recorded nfDisp call. Colour and size are those in force when the text was drawn, since the
// routine itself gets only the text, place and depth.
struct drawn {
  int32_t colour;
  float x, y, depth, size;
  char text[40];
};
struct sprite {
  uint32_t number;
  SPRITE_REC rec;
};

// The text, sprite and sound counts go on past the end of their arrays, so a test sees the true
// number of calls but may index only the first 64 texts, 64 sprites or 16 sounds.
inline drawn texts[64];
inline int32_t text_count, colour_now, herecome_calls, html_calls, font_styles[2];
inline sprite sprites[64];
inline int32_t sprite_count;
inline int32_t sounds[16], sound_count, menu_sound;

inline void rec_colour(int32_t c) { colour_now = c; }
inline void rec_scale(float, float) {}
// Kept between calls as nfSetSize leaves it; fresh() puts it at 1, the size recorded for a text
// drawn before a size is set.
inline float size_now;
inline void rec_size(float size) { size_now = size; }
inline int32_t rec_disp(uint32_t s, float x, float y, float depth) {
  if (text_count < 64) {
    drawn& d = texts[text_count];
    // The empty braces zero the text, so copying at most 39 characters leaves a closing zero even
    // when the string is longer.
    d = {colour_now, x, y, depth, size_now, {}};
    strncpy(d.text, port_at<char>(s), sizeof d.text - 1);
  }
  text_count++;
  return 0;
}
inline void rec_sprite(uint32_t number, const SPRITE_REC* r) {
  if (sprite_count < 64) sprites[sprite_count] = {number, *r};
  sprite_count++;
}
inline void rec_herecome() { herecome_calls++; }
inline void rec_heart(int32_t, int32_t id) {
  if (sound_count < 16) sounds[sound_count] = id;
  sound_count++;
}
inline void rec_menu_sound(int32_t id, int32_t) { menu_sound = id; }
// The comma counts the call and then returns 0, whatever the count is.
inline int32_t rec_style0(uint32_t) { return ++font_styles[0], 0; }
inline int32_t rec_style1(uint32_t) { return ++font_styles[1], 0; }
inline void rec_html(float, float, float, uint32_t) { html_calls++; }

// The lever check as the network mode gives it, for mode 3 (left and right, no wrap): skips the
// items whose row byte is set and moves on a new press.
inline int32_t rec_lever(uint32_t selection, int32_t last, int32_t mode, uint32_t row) {
  uint16_t press = net_new_presses();
  // Modes other than 3 give no direction and so report no move. When both bits are new, 0x4 wins
  // and the cursor goes down.
  int32_t dir = mode == 3 ? ((press & 0x4) ? -1 : (press & 0x8) ? 1 : 0) : 0;
  if (dir == 0) return 0;
  int8_t* sel = port_at<int8_t>(selection);
  const uint8_t* flagged = port_at<const uint8_t>(row);
  // With the selection at 0, last at 3, row bytes 0 1 0 0 and press 0x8, item 1 is skipped and the
  // selection becomes 2. The row needs last + 1 bytes.
  for (int32_t i = *sel + dir; i >= 0 && i <= last; i += dir) {
    if (flagged[i] == 0) {
      *sel = static_cast<int8_t>(i);
      return 1;
    }
  }
  // No free item lay that way, so the selection keeps its value.
  return 0;
}

inline void bind_all() {
  port_test::bind(net_call::nfSetColor, &rec_colour);
  port_test::bind(net_call::nfSetScale, &rec_scale);
  port_test::bind(net_call::nfSetSize, &rec_size);
  port_test::bind(net_call::nfDisp, &rec_disp);
  port_test::bind(net_call::vorqSprPut, &rec_sprite);
  port_test::bind(net_call::Disp_HerecomeString, &rec_herecome);
  port_test::bind(net_call::Sound_Heart_SYSTEM, &rec_heart);
  port_test::bind(net_call::VorqSnd_cm_sd_Req, &rec_menu_sound);
  port_test::bind(net_call::font_disp_type0, &rec_style0);
  port_test::bind(net_call::font_disp_type1, &rec_style1);
  port_test::bind(net_call::tk_lever_ck4, &rec_lever);
  port_test::bind(net_call::nwDispStr_Html, &rec_html);
}

// Empty pools, the network records cleared, the recorders bound and emptied.
inline void fresh() {
  flow_test::fresh_pools();
  bind_all();
  size_now = 1.0f;
  text_count = sprite_count = sound_count = herecome_calls = html_calls = menu_sound = 0;
  font_styles[0] = font_styles[1] = 0;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  memset(dcon_free_w, 0, sizeof dcon_free_w);
  HC_input_signal = HC_input_ok = HC_ng_flag = 0;
  HC_cursor = 0;
  dialog_flag = 255;
  dialog_act = dialog_signal = 0;
  nfc_blink = 0;
  VS_SEARCH_FLAG = 0;
  ROOM_EXIT_FLAG = 0;
  TASK_ACT_FLAG = 0;
  memset(manager_message, 0, sizeof manager_message);
  memset(manager_handle, 0, sizeof manager_handle);
}

// Returns null when tk_eff_set gives no work. The fields are filled after the work is made, so set
// any others before calling frames().
inline NET_EFF* make(void (*move)(WORK*), uint32_t link = 0, int8_t kind = 0, int8_t item = 0, int32_t part = 0) {
  WORK* w = tk_eff_set(4, part, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->link = link;
  e->kind = kind;
  e->item = item;
  return e;
}

inline void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) Work_move(3);
}
// Stores the word low byte first: 0x0108 puts 0x08 in byte 4 and 0x01 in byte 5. It replaces the
// earlier bits, so press(0) releases them.
inline void press(uint16_t bits) {
  tk_dc_sw[4] = static_cast<uint8_t>(bits);
  tk_dc_sw[5] = static_cast<uint8_t>(bits >> 8);
}
inline bool live(const NET_EFF* e) { return work_linked(reinterpret_cast<const WORK*>(e)); }
inline int32_t list3() { return Work_chain_ctr[3]; }
// The difference must be under the tolerance both ways; a NaN on either side fails.
inline bool near(float a, float b, float tolerance = 0.002f) { return a - b < tolerance && b - a < tolerance; }

}  // namespace net_test
