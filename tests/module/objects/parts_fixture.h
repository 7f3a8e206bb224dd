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

// What a creator stores in a new part of owner p: live, the owner, its character id and side,
// the move entry, kind +32, +142 = 0 and layer +143; the start has not run.
inline void expect_made(const WORK* w, const PLW* p, uint32_t move, uint8_t kind, uint8_t layer) {
  EXPECT_EQ(w->live, 1);
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->move, move);
  EXPECT_EQ(w->char_id, p->wk.char_id);
  EXPECT_EQ(w->side, p->side_no);
  EXPECT_EQ(w->kind[0], kind);
  EXPECT_EQ(w->wide_flag, 0);
  EXPECT_EQ(w->count143, layer);
  EXPECT_EQ(w->phase, 0);
}

// A creator by type, set(owner, type), on owner p with an empty list 0: `past` (the first type
// it does not know) and 255 make nothing; with one free work type 0 makes only its front part
// (kind `front`), with none nothing; a record that is not a player's is the hole `hole`.
inline void expect_creator_refusals(void (*set)(PLW*, int32_t), PLW* p, int32_t past, uint8_t front,
                                    const char* hole) {
  set(p, past);
  set(p, 255);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  while (Work_free_ctr > 1) Pull_work(nullptr, 3, pull_end);
  set(p, 0);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(object_test::newest()->kind[0], front);
  set(p, 0);
  set(p, 3);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  Work_init();
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  uint32_t before = flow_test::hole_calls(hole);
  set(&stray, 0);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(Work_free_ctr, 300);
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
