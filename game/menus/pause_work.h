// The pause record CS_Pause_Work: whether a fight is paused and by whom, the pad-disconnect
// window, the pause menu's page machine and the screen saver. The sound server, the rumble, the
// dialogue windows and the player flow test its first two bytes, so its layout is fixed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/module_address.h"

struct CS_PAUSE {
  uint8_t pause_state;    // +0: 0x01 paused by side 0, 0x02 by side 1, 0x04 pad-disconnect window
  uint8_t pause_allow;    // +1: sides that may pause, bit per side
  uint8_t replay_end;     // +2: opened by the end of a replay: the replay-end menu
  uint8_t menu_hidden;    // +3: the main menu is hidden until a button is pressed
  uint8_t pad_was_on[2];  // +4: that side's pad was connected at the end of the last check
  uint8_t pause_req[2];   // +6: 0 none, 1 pad disconnected, 2 pause asked with START
  int16_t saver_timer;    // +8: frames before the screen saver starts
  int16_t check_hold;     // +10: hold-off of the check; the saver's darkness level
  uint8_t pause_page;     // +12: page 0-12
  uint8_t pause_step;     // +13: 0 enter, 1 run, 2 leave
  uint8_t menu_cursor;    // +14
  uint8_t page_row;       // +15: settings row; on the reset question the yes/no choice
  float x16[2];
  uint8_t item_chosen;    // +24: a main-menu item is open
  uint8_t x25[2];
  uint8_t list_side;      // +27: side whose command list is shown
  uint32_t x28;
  int16_t pause_count[2];  // +32: blink phase / countdowns
  uint8_t x36[28];
};
static_assert(sizeof(CS_PAUSE) == 64);
static_assert(sizeof(CS_PAUSE) == sizeof CS_Pause_Work);
static_assert(offsetof(CS_PAUSE, pause_allow) == 1);
static_assert(offsetof(CS_PAUSE, replay_end) == 2);
static_assert(offsetof(CS_PAUSE, menu_hidden) == 3);
static_assert(offsetof(CS_PAUSE, pad_was_on) == 4);
static_assert(offsetof(CS_PAUSE, pause_req) == 6);
static_assert(offsetof(CS_PAUSE, saver_timer) == 8);
static_assert(offsetof(CS_PAUSE, check_hold) == 10);
static_assert(offsetof(CS_PAUSE, pause_page) == 12);
static_assert(offsetof(CS_PAUSE, pause_step) == 13);
static_assert(offsetof(CS_PAUSE, menu_cursor) == 14);
static_assert(offsetof(CS_PAUSE, page_row) == 15);
static_assert(offsetof(CS_PAUSE, item_chosen) == 24);
static_assert(offsetof(CS_PAUSE, list_side) == 27);
static_assert(offsetof(CS_PAUSE, pause_count) == 32);

inline CS_PAUSE* pause_work() { return reinterpret_cast<CS_PAUSE*>(CS_Pause_Work); }
inline CS_PAUSE* pause_at(uint32_t pw) { return port_at<CS_PAUSE>(pw); }

constexpr uint8_t paused_side0 = 0x01;
constexpr uint8_t paused_side1 = 0x02;
constexpr uint8_t pad_window = 0x04;
constexpr uint8_t req_pad_lost = 1;
constexpr uint8_t req_pause = 2;
constexpr int16_t saver_frames = 18000;
constexpr int16_t hold_frames = 10;
constexpr uint8_t pause_pages = 13;

// pause_tbl: four menus of a count byte and up to ten item codes.
constexpr uint32_t menu_bytes = 11;
constexpr uint8_t menu_items_max = 10;

// The side that owns the pause: side 0 when its bit is set, else side 1.
inline int32_t pausing_side(const CS_PAUSE* p) { return (p->pause_state & paused_side0) ? 0 : 1; }

// The item count of pause_tbl menu m; a count above ten counts as ten.
inline int32_t pause_menu_items(int32_t m) {
  uint8_t n = pause_tbl[menu_bytes * static_cast<uint32_t>(m & 3)];
  return n > menu_items_max ? menu_items_max : n;
}
inline uint8_t pause_menu_code(int32_t m, int32_t i) {
  return pause_tbl[menu_bytes * static_cast<uint32_t>(m & 3) + 1 + static_cast<uint32_t>(i)];
}

// A page's step function by pause_step; a step past the table does nothing.
using pause_step_fn = void (*)(uint32_t);
inline void pause_run_step(uint32_t pw, const pause_step_fn (&steps)[3]) {
  uint8_t step = pause_at(pw)->pause_step;
  if (step < 3 && steps[step] != nullptr) steps[step](pw);
}

// A page's chosen item closes: back to the main menu's start.
inline void pause_back_to_menu(CS_PAUSE* p) {
  p->item_chosen = 0;
  p->pause_page = 0;
  p->pause_step = 0;
}

// Timers run out in the frame whose value before the decrement is 1 or less.
inline bool count_out(int16_t& t) {
  int16_t was = t;
  t = static_cast<int16_t>(t - 1);
  return was <= 1;
}
