// The network pieces' creation, change and release, the colour pulse and the decision blink.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

TEST(net_objects, creation_places_the_piece_from_its_sets_table) {
  fresh();
  // A part's position is three floats in a row from 3 × part. Part 7 reads entries 21 to 23, so
  // 10.5, 11 and 11.5; part 186 reads 558 to 560, the last of the 561.
  for (uint32_t i = 0; i < 561; i++) dc21_model_pos_tbl__57[i] = 0.5f * i;
  struct row { int32_t set; int32_t part; float x, y, z; } rows[] = {
      {1, 7, 10.5f, 11.0f, 11.5f}, {4, 7, 0, 0, 0}, {7, 7, 0, 0, 0}, {1, 186, 279.0f, 279.5f, 280.0f}};
  int i = 0;
  for (const row& r : rows) {
    CASE("set", i++);
    WORK* w = tk_eff_set(r.set, r.part, port_slot_of(&tk_eff_dummy));
    ASSERT_TRUE(w != nullptr);
    NET_EFF* e = net_eff(w);
    EXPECT_EQ(e->x, r.x);
    EXPECT_EQ(e->y, r.y);
    EXPECT_EQ(e->z, r.z);
    EXPECT_EQ(e->part, r.part);
    EXPECT_EQ(e->flags, 1u);
    EXPECT_EQ(e->model, port_data_addr_model_work + 64);
    EXPECT_EQ(e->shown, 1);
    EXPECT_EQ(e->r, 1.0f);
    EXPECT_EQ(e->b, 1.0f);
    // This creator appends to list 3, so the newest work is always the chain's end.
    EXPECT_EQ(Work_chain_end[3], port_addr(w));
  }
  // A part past the table's 187 rows keeps the position at 0 and names the row.
  uint32_t before = flow_test::hole_calls("dc21_model_pos_tbl__57[200]");
  NET_EFF* far = net_eff(tk_eff_set(1, 200, 0));
  EXPECT_EQ(far->x, 0.0f);
  EXPECT_EQ(flow_test::hole_calls("dc21_model_pos_tbl__57[200]"), before + 1);
}

TEST(net_objects, the_second_creator_takes_the_head_of_the_list_and_an_empty_pool_gives_0) {
  fresh();
  // A work must already be in the list, or taking the head could not be told from being appended.
  WORK* first = tk_eff_set(1, 3, 0);
  WORK* head = tk_eff_set2(5, port_slot_of(&tk_eff_dummy));
  ASSERT_TRUE(head != nullptr);
  EXPECT_EQ(Work_chain_top[3], port_addr(head));
  EXPECT_EQ(net_eff(head)->model, port_data_addr_model_work + 128);
  EXPECT_EQ(net_eff(head)->x, 0.0f);
  EXPECT_EQ(net_eff(head)->part, 5);
  // The change sets the part and the model together: the model goes from offset 128, given by the
  // second creator, to 64.
  tk_eff_change(head, 9);
  EXPECT_EQ(net_eff(head)->part, 9);
  EXPECT_EQ(net_eff(head)->model, port_data_addr_model_work + 64);
  tk_eff_release(port_addr(first));
  EXPECT_FALSE(work_linked(first));
  // Draining the pool makes both creators fail. The list is counted only afterwards, so an equal
  // count shows that a failed creation links nothing.
  while (Pull_work(nullptr, 7, pull_end) != nullptr) {
  }
  int32_t n = list3();
  EXPECT_TRUE(tk_eff_set(1, 1, 0) == nullptr);
  EXPECT_TRUE(tk_eff_set2(1, 0) == nullptr);
  EXPECT_EQ(list3(), n);
}

TEST(net_objects, the_pulse_restarts_at_its_first_step_and_repeats_every_32_frames) {
  fresh();
  WORK* w = tk_eff_set(4, 0, 0);
  NET_EFF* e = net_eff(w);
  // Leftover values stand in the piece so that netInit_Cursor has something to clear; without the
  // reset the counter would go on from 9.
  e->counter = 9;
  e->state = 1;
  netInit_Cursor(w);
  tk_bright_sub(w);
  EXPECT_EQ(e->state, 1);
  EXPECT_EQ(e->counter, 1);
  EXPECT_EQ(e->flags & eff_coloured, eff_coloured);
  // The value fits 0.5 + 0.5 × sin(2π × counter / 32): counter 1 gives 0.5 + 0.5 × 0.1951 =
  // 0.5975.
  EXPECT_TRUE(near(e->r, 0.5975f));
  EXPECT_EQ(e->g, e->r);
  float first = e->r;
  float lowest = 1.0f;
  // With the first call above, these 31 make one full turn, so the lowest point, at counter 24, is
  // among them.
  for (int i = 2; i <= 32; i++) {
    tk_bright_sub(w);
    if (e->r < lowest) lowest = e->r;
  }
  EXPECT_TRUE(near(lowest, 0.0f));
  tk_bright_sub(w);
  EXPECT_EQ(e->counter, 33);
  EXPECT_TRUE(near(e->r, first, 1e-6f));  // a whole turn on: the same up to the sine's last bits
}

TEST(net_objects, the_blink_arms_then_flashes_16_frames_and_keeps_flashing) {
  fresh();
  WORK* w = tk_eff_set(4, 0, 0);
  NET_EFF* e = net_eff(w);
  // The second round starts from the state 2 that the first one left, and shows that
  // netInit_Cursor arms the blink again.
  for (int round = 0; round < 2; round++) {
    CASE("round", round);
    netInit_Cursor(w);
    for (int call = 1; call <= 20; call++) {
      int32_t r = tk_kettei_sub(w);
      EXPECT_EQ(r, call >= 17 ? 1 : 0);
      // Call 1 only arms. Calls 2 to 17 are the 16 flashes, 0.5 on even calls and 1.0 on odd ones,
      // and the result is 1 from call 17 on while the flashing continues.
      if (call >= 2) EXPECT_EQ(e->r, call % 2 == 0 ? 0.5f : 1.0f);
    }
    EXPECT_EQ(e->state, 2);
  }
}
