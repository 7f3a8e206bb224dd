// The fighters' parts on hand-made owners: the owner's current 20-byte frame record that the
// frame-driven parts read, whole frames of the object lists, list 0 from its head and the
// sorted draw stacks.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/runtime/absent_services.h"
#include "tests/module/objects/object_fixture.h"

namespace parts_test {

// The owner's current frame record: byte 3 its marker, byte 12 the part's animation.
alignas(4) inline uint8_t owner_frame[20];

// Both players point at owner_frame, cleared but for byte 12 = `anim`.
inline void point_at_owner_frame(uint8_t anim) {
  memset(owner_frame, 0, sizeof owner_frame);
  owner_frame[12] = anim;
  for (int s = 0; s < 2; s++) player_work[s].wk.frame = port_addr(owner_frame);
}

inline void owner_frame_says(PLW* p, uint8_t marker, uint8_t anim) {
  p->wk.frame_b3 = marker;
  owner_frame[3] = marker;
  owner_frame[12] = anim;
}

inline void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) object_test::run_lists();
}

// The works of list 0 from its head.
inline WORK* list0(int32_t i) {
  WORK* w = object_test::newest();
  while (w != nullptr && i-- > 0) w = w->next ? work_at(w->next) : nullptr;
  return w;
}

// Calls of every hole so far, to show that a path reports nothing.
inline uint32_t all_hole_calls() {
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) n += port_holes[i].calls;
  return n;
}

// The draw stacks after the transfer step and the sort.
inline void sorted_stacks() {
  WorkStackClear();
  Player_trans();
  Work_trans(0);
  WorkStackSort();
}

}  // namespace parts_test
