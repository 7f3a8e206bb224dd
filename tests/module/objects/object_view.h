// What the cases of fighters 0x12, 0x19, 0x1a and 0x1e's objects share: the camera's view, a
// frame counter and the holes a run left.
#pragma once
#include <string.h>

#include "port/runtime/absent_services.h"
#include "tests/module/objects/object_fixture.h"

namespace object_test {

// The camera at 0 with its view from `left` to `right`; objects within 32 of it are on screen.
inline void set_view(int16_t left, int16_t right) {
  int16_t cam = 0;
  memcpy(&scroll_work[6], &cam, 2);
  memcpy(&scroll_work[52], &left, 2);
  memcpy(&scroll_work[54], &right, 2);
}

inline void run_frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

// The work on list 0 whose move entry is `move`, or nullptr.
inline WORK* object_of(void (*move)(WORK*)) {
  for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) {
    if (work_at(a)->move == port_slot_of(move)) return work_at(a);
  }
  return nullptr;
}

// Holes whose name begins with `prefix`.
inline int32_t holes_named(const char* prefix) {
  int32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strncmp(port_holes[i].name, prefix, strlen(prefix)) == 0) n++;
  }
  return n;
}

// Takes works onto list 1 until only `n` are free.
inline void leave_free(int32_t n) {
  while (Work_free_ctr > n) Pull_work(nullptr, 1, pull_top);
}

// Runs frames while the byte `state` holds `from` (at most `limit`): the work's y before the
// last of them, the frame it changed.
inline int16_t y_before_change(WORK* w, const uint8_t& state, uint8_t from, int32_t limit) {
  int16_t y = w->y_int;
  for (int32_t f = 0; f < limit && state == from; f++) {
    y = w->y_int;
    run_lists();
  }
  return y;
}

inline int16_t z_int(const WORK* w) { return static_cast<int16_t>(static_cast<uint32_t>(w->z) >> 16); }

}  // namespace object_test
