// Fighter 0x1f's overlays on hand-made owners: the creator's records and pairs, the layers'
// ride in their mode, the height overlay that plays what the owner's frame names at the table's
// height, the standing and following overlays, and a height index past the table.
#include <stdio.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

constexpr uint8_t hold = flag_hold;

// Animations 1, 2 (layers), 4 (standing), 5 and 6 (height overlay, following): runs of one-frame
// frames whose cells count up, then a hold.
void put_run(uint32_t n) {
  frame8 f[8];
  for (int i = 0; i < 8; i++) f[i] = {1, static_cast<uint8_t>(i == 7 ? hold : 0), 0, 0, static_cast<int16_t>(100 * n + i), -1};
  put_anim(n, f, 8);
}

alignas(4) CHAR_FRAME owner_frame;

void put_heights() {
  for (int m = 0; m < 122; m++) {
    pls1f_fr_1_pos_tbl[2 * m] = static_cast<int16_t>(3 * (m % 11) - 15);
    pls1f_fr_1_pos_tbl[2 * m + 1] = static_cast<int16_t>(40 + m);
  }
}

// Player 1 of 0x1f at x 0, y 10 facing +x, scale 1.5 x 1.25, stack 4, in its super (1, 0, 8);
// its current frame is owner_frame.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x1f);
  const uint32_t ns[] = {1u, 2u, 4u, 5u, 6u};
  for (uint32_t n : ns) put_run(n);
  put_heights();
  p->wk.x = 0;
  p->wk.y_int = 10;
  p->wk.facing = 1;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 1.25f;
  p->wk.stack = 4;
  owner_in(p, 0, 8, 0, 0);
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  return p;
}

// The owner's frame: byte 3 (also its +176) and byte 12.
void owner_names(PLW* p, uint8_t b3, uint8_t anim) {
  owner_frame.marker = b3;
  owner_frame.voice23 = anim;
  p->wk.frame_b3 = b3;
}

WORK* make(PLW* p, int32_t type) {
  pls1f_set(p, type);
  return newest();
}

}  // namespace

TEST(pls1f, the_creator_makes_one_record_or_a_pair_and_nothing_for_other_types) {
  struct set_case {
    int32_t type;
    uint32_t move;
    uint8_t anim;
    bool pair;
  };
  const set_case sets[] = {{0, port_slot_of(pls1f_move), 1, true},       {1, port_slot_of(pls1f_fr_1_move), 5, false},
                           {2, port_slot_of(pls1f_fr_2_move), 4, false}, {3, port_slot_of(pls1f_fr_3_move), 6, false},
                           {4, port_slot_of(pls1f_fr_4_move), 1, true}};
  for (const set_case& k : sets) {
    CASE("type", k.type);
    PLW* p = fresh_owner();
    p->side_no = 1;
    pls1f_set(p, k.type);
    ASSERT_EQ(Work_chain_ctr[0], k.pair ? 2 : 1);
    WORK* first = k.pair ? work_at(newest()->next) : newest();
    EXPECT_EQ(first->move, k.move);
    EXPECT_EQ(first->kind[0], k.anim);
    EXPECT_EQ(first->prio, -1);
    EXPECT_EQ(first->stack, 4);
    EXPECT_EQ(first->side, 1);
    EXPECT_EQ(first->wide_flag, 0);
    if (!k.pair) continue;
    WORK* second = newest();
    EXPECT_EQ(second->move, k.move);
    EXPECT_EQ(second->kind[0], 2);
    EXPECT_EQ(second->prio, 1);
    EXPECT_EQ(second->stack, 4);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  const int32_t ts[] = {5, -1, 255};
  for (int32_t t : ts) pls1f_set(p, t);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  // One free work: the pair gets its first record only.
  leave_free(1);
  pls1f_set(p, 0);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->kind[0], 1);
  EXPECT_EQ(Work_free_ctr, 0);
  unbind_models();
}

TEST(pls1f, the_layers_ride_on_the_owner_at_twice_its_scale_while_it_keeps_the_mode) {
  struct ride_case {
    int32_t type;
    uint8_t mode;
  };
  const ride_case rides[] = {{0, 7}, {4, 8}};
  for (const ride_case& k : rides) {
    CASE("type", k.type);
    PLW* p = fresh_owner();
    owner_in(p, 0, k.mode, 0, 0);
    pls1f_set(p, k.type);
    WORK* w = newest();
    run_lists();
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->scale_x, 3.0f);
    EXPECT_EQ(w->scale_y, 2.5f);
    EXPECT_EQ(w->ss_char, 200);
    p->wk.x_int = 77;
    p->wk.y_int = 30;
    run_lists();
    EXPECT_EQ(w->x_int, 77);
    EXPECT_EQ(w->y_int, 10);  // only x follows
    EXPECT_EQ(w->ss_char, 201);
    owner_in(p, 0, static_cast<uint8_t>(k.mode == 7 ? 8 : 7), 0, 0);
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  // Type 4 made outside the super is hidden on its first run frame and gone on the next.
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  pls1f_set(p, 4);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->shown, 1);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls1f, the_height_overlay_plays_the_named_animation_twice_a_frame_at_the_table_height) {
  PLW* p = fresh_owner();
  owner_names(p, 3, 5);
  WORK* w = make(p, 1);
  run_lists();
  // Record 3 {-6, 43}: x = 0 + 9 for a right-facing owner, y = trunc(43 x 1.25) from 0.
  EXPECT_EQ(w->x_int, 9);
  EXPECT_EQ(w->y_int, 53);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 501);  // the start already steps once: the owner names the same animation
  run_lists();
  EXPECT_EQ(w->ss_char, 503);
  // Its y does not follow the owner's; its x does.
  p->wk.y_int = 90;
  p->wk.x_int = 40;
  owner_names(p, 10, 5);
  run_lists();
  EXPECT_EQ(w->ss_char, 505);
  EXPECT_EQ(w->x_int, 40 - static_cast<int16_t>(15 * 1.5f));
  EXPECT_EQ(w->y_int, 62);
  // A new name restarts at the first frame of that animation.
  owner_names(p, 10, 6);
  run_lists();
  EXPECT_EQ(w->ss_char, 600);
  EXPECT_EQ(w->kind[2], 6);
  run_lists();
  EXPECT_EQ(w->ss_char, 602);
  // Bit 7 of the frame's byte 3 alone hides it and forgets the name.
  owner_frame.marker = 0x81;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->kind[2], 0);
  owner_frame.marker = 1;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 600);
  // The owner's +176 with bit 7 ends it.
  p->wk.frame_b3 = 0x80;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls1f, a_height_index_past_the_table_keeps_the_place_for_that_frame_and_is_a_hole) {
  const uint8_t ms[] = {122, 127};
  for (uint8_t m : ms) {
    CASE("m", m);
    PLW* p = fresh_owner();
    owner_names(p, 3, 5);
    WORK* w = make(p, 1);
    run_lists();
    p->wk.x_int = 100;
    owner_names(p, m, 5);
    char name[40];
    snprintf(name, sizeof name, "pls1f_fr_1_pos_tbl[%d]", m);
    uint32_t before = hole_calls(name);
    run_lists();
    EXPECT_EQ(hole_calls(name), before + 1);
    EXPECT_EQ(w->x_int, 9);
    EXPECT_EQ(w->y_int, 53);
    EXPECT_EQ(w->shown, 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1f, the_standing_overlay_stays_put_and_the_following_one_lives_on_the_owner_marker) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 2);
  run_lists();
  // 14 behind (x 1.5) and 97 up (x 1.25) of a right-facing owner at (0, 10).
  EXPECT_EQ(w->x_int, -21);
  EXPECT_EQ(w->y_int, 131);
  EXPECT_EQ(w->kind[2], 4);
  p->wk.x_int = 60;
  run_frames(3);
  EXPECT_EQ(w->x_int, -21);
  EXPECT_EQ(w->ss_char, 403);
  p->wk.frame_flags = 0x80;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);

  p = fresh_owner();
  p->wk.facing = 0;
  p->wk.frame_b2 = 1;
  w = make(p, 3);
  run_lists();
  EXPECT_EQ(w->x_int, 37);  // 25 x 1.5 truncated, behind a left-facing owner
  EXPECT_EQ(w->y_int, 113);
  p->wk.x_int = -50;
  run_lists();
  EXPECT_EQ(w->x_int, -13);
  EXPECT_EQ(w->ss_char, 601);
  p->wk.frame_b2 = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  unbind_models();
}
