// Fighter 0x24's effects on hand-made owners: the creator's record and refusals, the burst on
// the floor line that ends with its animation, and the ride that lasts while the owner's frames
// name 21-26 in its special move and closes with its second animation.
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

alignas(4) CHAR_FRAME owner_frame;

// Player 1 of 0x24 at x 30, y 40 on a floor at 12, facing +x, stack 3, in its special move.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x24);
  put_cell_run(28, 3);
  put_cell_run(29, 4);
  put_cell_run(30, 3);
  p->wk.x_int = 30;
  p->wk.y_int = 40;
  p->floor_y = 12;
  p->wk.facing = 1;
  p->wk.stack = 3;
  p->wk.prio = 5;
  owner_in(p, 0, 7, 0, 0);
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  return p;
}

void behind_names(uint8_t n) { owner_frame.b15[3] = n; }

}  // namespace

TEST(pls24, the_creator_returns_its_record_and_refuses_kinds_past_its_table_or_an_empty_pool) {
  PLW* p = fresh_owner();
  p->side_no = 1;
  uint32_t made = pls24_set(p, 1);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* w = newest();
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(pls24_move));
  EXPECT_EQ(w->kind[0], 1);
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->stack, 0);  // the int step sets it
  uint32_t before = hole_calls("pls24_set: kind past pls24_jmp_tbl__126");
  EXPECT_EQ(pls24_set(p, 2), 0u);
  EXPECT_EQ(pls24_set(p, 255), 0u);
  EXPECT_EQ(hole_calls("pls24_set: kind past pls24_jmp_tbl__126"), before + 2);
  leave_free(0);
  EXPECT_EQ(pls24_set(p, 0), 0u);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  unbind_models();
}

TEST(pls24, the_burst_stands_88_above_the_floor_line_and_ends_with_its_animation) {
  PLW* p = fresh_owner();
  pls24_set(p, 0);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->x_int, 30);
  EXPECT_EQ(w->y_int, 100);
  EXPECT_EQ(w->ss_char, 2800);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(w->trans_no, 1);
  // It stays where it started while the owner moves.
  p->wk.x_int = 90;
  p->wk.prio = 9;
  run_lists();
  EXPECT_EQ(w->x_int, 30);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->ss_char, 2802);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls24, the_ride_plays_while_the_frames_name_21_to_26_then_closes) {
  PLW* p = fresh_owner();
  behind_names(21);
  pls24_set(p, 1);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->ss_char, 2900);
  // No time limit: 29 runs on (held at its end) as long as the range holds.
  for (int f = 0; f < 40; f++) {
    behind_names(static_cast<uint8_t>(21 + f % 6));
    p->wk.x_int = static_cast<int16_t>(30 + f);
    run_lists();
  }
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(w->ss_char, 2903);
  EXPECT_EQ(w->x_int, 69);  // it rides on the owner
  behind_names(27);
  run_lists();
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->ss_char, 3000);
  // Back in range does not bring 29 back.
  behind_names(22);
  run_lists();
  EXPECT_EQ(w->ss_char, 3001);
  run_lists();
  EXPECT_EQ(w->ss_char, 3002);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls24, the_ride_ends_the_frame_after_its_owner_leaves_the_special_move) {
  struct leave_case {
    uint8_t phase, routine, mode;
  };
  const leave_case leaves[] = {{1, 1, 7}, {1, 0, 6}, {2, 0, 7}};
  for (const leave_case& k : leaves) {
    CASE("mode", k.mode);
    PLW* p = fresh_owner();
    behind_names(24);
    pls24_set(p, 1);
    WORK* w = newest();
    run_frames(2);
    p->wk.phase = k.phase;
    p->wk.rtn[0] = k.routine;
    p->wk.rtn[1] = k.mode;
    run_lists();
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->ss_char, 2901);  // no step on the way out
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}
