// The lobby's one-line banner: its text drawn unit by unit (a control byte that picks the colour,
// then one character) at its object's position, and the three objects (pictures, strip, text)
// that show a bank of it.
#include <string.h>

#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/text_input/char_codes.h"
#include "port/records/module_range.h"
#include "port/runtime/ps2_float.h"

namespace {

// The text object's fields: the bytes still to show (s16) and its position (floats).
constexpr uint32_t budget_at = 28, x_at = 48, y_at = 52;
constexpr float banner_depth = 1244.0f;
constexpr float byte_width = 12.0f;
constexpr uint32_t colour_count = sizeof cm_col_tbl;

template <typename T>
T get(uint32_t work, uint32_t at) {
  T v;
  memcpy(&v, port_at<uint8_t>(work + at), sizeof v);
  return v;
}
template <typename T>
void put(uint32_t work, uint32_t at, T v) {
  memcpy(port_at<uint8_t>(work + at), &v, sizeof v);
}


// A colour of the table; a control byte past it draws in colour 0.
int32_t colour_of(uint32_t index) { return index < colour_count ? cm_col_tbl[index] : 0; }

// The character at text + at (one byte, or two after a lead byte) into out; its byte count, or 0
// when the text ends there or leaves module memory.
uint32_t character(uint32_t text, uint32_t at, uint8_t out[3]) {
  if (!port_in_module(text + at, 1)) return 0;
  out[0] = *port_at<const uint8_t>(text + at);
  if (out[0] == 0) return 0;
  uint32_t k = 1;
  if (text_codes::lead_byte(out[0])) {
    if (!port_in_module(text + at + 1, 1)) return 0;
    out[1] = *port_at<const uint8_t>(text + at + 1);
    if (out[1] == 0) return 0;
    k = 2;
  }
  out[k] = 0;
  return k;
}

// One character at *x, which then moves past it. The object's own x stays where its text
// routine keeps it: the ticker steps it a unit a frame and tests it against the window's edge.
void draw(uint32_t obj, float* x, const uint8_t* ch, uint32_t k, int32_t colour) {
  nm_call::nfSetColor(colour);
  nm_call::nfDisp_Sprite(np, *x, get<float>(obj, y_at), banner_depth, port_addr(ch));
  *x = ps2_float_add(*x, ps2_float_mul(byte_width, static_cast<float>(k)));
}

uint8_t byte_at(uint32_t text, uint32_t at) {
  return port_in_module(text + at, 1) ? *port_at<const uint8_t>(text + at) : 0;
}

}  // namespace

extern "C" {

// A unit whose character is missing (the text ends inside it) ends the line too.
void disp_font_1line(uint32_t obj, uint32_t text, int32_t mode) {
  if (!port_in_module(obj, sizeof(WORK))) return;
  uint8_t ch[3];
  float x = get<float>(obj, x_at);
  if (mode == 0) {
    for (uint32_t at = 0;;) {
      uint8_t c = byte_at(text, at);
      if (c == 0) return;
      uint32_t k = character(text, at + 1, ch);
      if (k == 0) return;
      int32_t budget = get<int16_t>(obj, budget_at) - static_cast<int32_t>(k);
      if (budget < 0) return;
      put<int16_t>(obj, budget_at, static_cast<int16_t>(budget));
      draw(obj, &x, ch, k, colour_of(c - 1u));
      at += k + 1;
    }
  }
  if (mode == 1) {
    for (uint32_t at = 0;;) {
      uint8_t c = byte_at(text, at);
      if (c <= 1) return;
      if (c < 4 || c > 0x7F) {
        at++;
        continue;
      }
      uint32_t k = character(text, at + 1, ch);
      if (k == 0) return;
      draw(obj, &x, ch, k, colour_of(c));
      at += k + 1;
    }
  }
}

uint32_t disp_1line_set(int32_t keep) {
  if ((keep & 0xFF) == 0) FONT_MOVE_END = 0;
  void (*const routines[3])(WORK*) = {&cm_1line_icon, &cm_1line_kabe, &cm_1line_font};
  uint32_t last = 0;
  for (auto routine : routines) {
    WORK* w = tk_eff_set(1, 0, port_slot_of(routine));
    last = 0;
    if (w == nullptr) continue;
    w->shown = 0;
    last = port_addr(w);
  }
  return last;
}

}  // extern "C"
