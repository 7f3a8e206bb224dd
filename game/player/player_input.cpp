#include "game/player/player_input.h"

#include <string.h>

#include "game/flow/sys.h"
#include "port/runtime/module_address.h"

namespace {

constexpr uint16_t lever_left = 0x0004;
constexpr uint16_t lever_right = 0x0008;
constexpr uint16_t lever_horizontal = lever_left | lever_right;

// A word with exactly one horizontal bit has it turned the other way; both or neither stay.
uint16_t turn(uint16_t w) {
  uint16_t h = w & lever_horizontal;
  return h == lever_left || h == lever_right ? static_cast<uint16_t>(w ^ lever_horizontal) : w;
}

// One relative group from this frame's raw current, pressed and released words; returns the
// group's previous current word.
uint16_t relative_group(uint16_t* g, uint16_t r, uint16_t p, uint16_t q, bool swap) {
  uint16_t old = g[lever_current];
  g[lever_previous] = old;
  g[lever_previous_pressed] = g[lever_pressed];
  g[lever_current] = swap ? turn(r) : r;
  g[lever_pressed] = swap ? turn(p) : p;
  g[lever_released] = swap ? turn(q) : q;
  return old;
}

void clear_words(PLW* p) {
  memset(p->lever_face, 0, sizeof p->lever_face + sizeof p->lever_opponent + sizeof p->lever_raw);
}

}  // namespace

extern "C" {

int32_t pl_lever_set(PLW* p) {
  static_assert(offsetof(PLW, lever_raw) + sizeof(PLW::lever_raw) - offsetof(PLW, lever_face) == 36);
  if (p->cpu != 0) {
    clear_words(p);
    return 0;
  }
  uint16_t* raw = p->lever_raw;
  uint16_t o = raw[lever_current];
  raw[lever_previous] = o;
  raw[lever_previous_pressed] = raw[lever_pressed];
  uint16_t r = 0;
  // The pad record's address comes from the switch step; a record outside memory reads as no input.
  if (port_in_memory(p->csw, 2) && p->csw != 0) memcpy(&r, port_at<uint8_t>(p->csw), 2);
  raw[lever_current] = r;
  raw[lever_changed] = o ^ r;
  uint16_t pressed = r & static_cast<uint16_t>(~o);
  uint16_t released = o & static_cast<uint16_t>(~r);
  raw[lever_pressed] = pressed;
  raw[lever_released] = released;

  uint16_t f = relative_group(p->lever_face, r, pressed, released, p->wk.facing != 0);
  p->input_copy = static_cast<int16_t>(p->lever_face[lever_current]);
  uint16_t g = relative_group(p->lever_opponent, r, pressed, released, p->opponent_side != 0);
  p->lever_face[lever_changed] = f ^ p->lever_face[lever_current];
  p->lever_opponent[lever_changed] = g ^ p->lever_opponent[lever_current];

  bool opponent_down = false;
  if (p->opponent != 0 && port_in_memory(p->opponent, sizeof(PLW))) {
    const WORK& e = port_at<PLW>(p->opponent)->wk;
    opponent_down = e.phase == 1 && e.rtn[0] == 6 && e.rtn[1] == 1;
  }
  if (opponent_down || sys_work()->time_over != 0) {
    p->input_copy = 0;
    clear_words(p);
  }
  return 0;
}

}  // extern "C"
