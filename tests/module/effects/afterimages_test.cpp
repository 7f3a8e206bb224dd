// Afterimages on hand-made owners: what a request makes and refuses, how the pair's history ring
// trails the owner by the kind's spacing, what keeps each kind alive and how it tints, the end
// forms, and the tables' bad indexes.
#include <string.h>

#include "game/player/afterimage_ring.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

// Steps afterimage pairs frame by frame and compares them with an owner whose state is set by
// hand. fresh_owner() resets the player, the tables and the history cursors; keep_alive() then
// puts the owner in a state the kind accepts, and ef_zanzo_set() makes the pair. The first
// run_lists() after a request only initializes the copies, and later ones record the owner and
// move them. That order matters, because frame counts in the tests start after the initializing
// run.
constexpr float far_alpha = 0.35f, near_alpha = 0.6f;

// dt_tbl with spacing h for every kind, the far and near alphas; level_col_tbl's colour n is
// 0x00RRGGBB = (10 n, 20 n, 255 - n).
void fill_tables(uint32_t h) {
  for (uint32_t k = 0; k < dt_records; k++) {
    // A record is three words: spacing, far alpha, near alpha. The alphas are copied as raw bits
    // because the table holds integers.
    dt_tbl[3 * k] = h;
    memcpy(&dt_tbl[3 * k + 1], &far_alpha, 4);
    memcpy(&dt_tbl[3 * k + 2], &near_alpha, 4);
  }
  // Colour 2, for example, is 0x001428FD, that is 20, 40 and 253. There are 14 colours, so level
  // 14 is the first one past the end.
  for (uint32_t n = 0; n < 14; n++) level_col_tbl[n] = (10 * n) << 16 | (20 * n) << 8 | (255 - n);
}

// The owner's state that keeps kind k alive, and one that ends it.
void keep_alive(PLW* p, int32_t k) {
  const uint8_t modes[] = {0x08, 0x03, 0x0a, 0x07, 0, 0, 0x07, 0x0e, 0x07, 0x09, 0x13};
  owner_in(p, 0, modes[k], k == 1 ? 1 : 0, 0);
  // A running cc_timer makes the request refuse, so kind 5, which lives on that timer, needs it
  // set by the caller after the request.
  p->cc_timer = 0;
  p->damage_mode = 0;
  p->wk.timer1 = 0;
  if (k == 4) {
    p->damage_mode = 4;
    p->wk.rtn[2] = 3;
  }
  // Kind 8 ends when this is 0 or equals the shown cell, so it has to be nonzero and far from the
  // cells around 50.
  if (k == 8) p->wk.timer1 = 999;  // never a recorded cell
}

// Player 1 of character 0x20 in play, shown, at x 100 with cell 50; the tables with spacing h.
PLW* fresh_owner(uint32_t h = 3) {
  PLW* p = fresh_owners(0x20);
  fill_tables(h);
  memset(pl_bak_ptr, 0, sizeof pl_bak_ptr);
  p->wk.shown = 1;
  p->wk.x_int = 100;
  p->wk.y_int = -4;
  p->wk.ss_char = 50;
  p->wk.stack = 3;
  p->wk.prio = 6;
  return p;
}

// The owner's state of frame k: x 100 + k, y -k, cell 50 + k, facing k & 1.
void owner_at(PLW* p, int32_t k) {
  // The fields follow k, so what a copy shows tells which frame it was recorded in: cell 53 at x
  // 103 is frame 3.
  p->wk.x_int = static_cast<int16_t>(100 + k);
  p->wk.y_int = static_cast<int16_t>(-k);
  p->wk.ss_char = static_cast<int16_t>(50 + k);
  p->wk.facing = static_cast<uint8_t>(k & 1);
}

// The pair a request made: near (head of list 0) and far.
struct pair {
  // The two pointers must stay next to each other in this order, since begin() and end() walk them
  // as an array of two.
  WORK *near_copy, *far_copy;
  const WORK* const* begin() const { return &near_copy; }
  const WORK* const* end() const { return &far_copy + 1; }
};
// Holds only while the pair is the newest thing on list 0. The far copy is made first, so the near
// one ends up in front of it.
pair made() {
  WORK* n = newest();
  return {n, work_at(n->next)};
}

}  // namespace

// ---- The request ----

TEST(afterimages, a_request_makes_a_near_and_a_far_copy_at_the_head_of_list_0) {
  // Grooves 3 to 5 set kind[1]; 2 and 6 are their neighbours, and 255 is a value far out of range.
  const uint8_t grooves[] = {0, 2, 3, 4, 5, 6, 255};
  for (uint8_t g : grooves) {
    CASE("groove", g);
    PLW* p = fresh_owner();
    p->side_no = 1;
    p->groove_kind = g;
    p->strength = 2;
    p->wk.wide_flag = 1;
    EXPECT_EQ(ef_zanzo_set(p, 3), 0);
    ASSERT_EQ(Work_chain_ctr[0], 2);
    pair c = made();
    EXPECT_EQ(c.near_copy->kind[3], 1);
    EXPECT_EQ(c.far_copy->kind[3], 0);
    for (const WORK* w : c) {
      EXPECT_EQ(w->move, add_tbl__38[3]);
      EXPECT_EQ(w->owner, port_addr(p));
      EXPECT_EQ(w->char_id, 0x20);
      EXPECT_EQ(w->side, 1);
      EXPECT_EQ(w->kind[0], 3);
      EXPECT_EQ(w->kind[1], g >= 3 && g <= 5 ? 1 : 0);
      EXPECT_EQ(w->trans_type, 4);
      EXPECT_EQ(w->trans_no, 5);
      // The owner's priority 6 is not taken over by the request itself; the near copy is at 7 once
      // it has moved.
      EXPECT_EQ(w->prio, 1);
      EXPECT_EQ(w->stack, 3);
      EXPECT_EQ(w->count143, 2);
      EXPECT_EQ(w->wide_flag, 1);
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(w->disp_flags, 0u);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(afterimages, a_running_custom_combo_a_cancel_or_an_empty_pool_makes_nothing_and_one_work_the_far_copy) {
  PLW* p = fresh_owner();
  p->cc_timer = 1;
  ef_zanzo_set(p, 5);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p->cc_timer = 0;
  // State 1 refuses the request, while state 2, used below, lets it through.
  p->state_500 = 1;
  ef_zanzo_set(p, 2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p->state_500 = 2;
  // With a single free work the far copy gets it, which shows the order of creation.
  leave_free(1);
  ef_zanzo_set(p, 2);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->kind[3], 0);
  // List 0 has to be empty again, or the leftover far copy would spoil the zero count below.
  Work_init();
  leave_free(0);
  ef_zanzo_set(p, 2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(afterimages, a_kind_past_the_tables_or_a_spacing_outside_1_to_12_makes_nothing_and_names_the_cell) {
  struct row {
    int32_t kind;
    uint32_t spacing;
    const char* hole;
  };
  const row rows[] = {
      {11, 3, "add_tbl__38[11]"}, {255, 3, "add_tbl__38[255]"}, {-1, 3, "add_tbl__38[-1]"},
      {4, 0, "dt_tbl[4]"},        {4, 13, "dt_tbl[4]"},
  };
  for (const row& r : rows) {
    CASE(r.hole, r.spacing);
    PLW* p = fresh_owner(r.spacing);
    // Clearing the hole records for each row makes the count of 1 belong to this request alone.
    port_holes_reset();
    ef_zanzo_set(p, r.kind);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(hole_calls(r.hole), 1u);
  }
  // 12 is the largest spacing that fits a side's ring.
  CASE("spacing 12", 12);
  // The ring uses twice the spacing in records: 12 takes 24 records of 12 bytes, all 288 bytes of
  // a side, and 13 would need 312.
  PLW* p = fresh_owner(12);
  ef_zanzo_set(p, 4);
  EXPECT_EQ(Work_chain_ctr[0], 2);
  CASE(nullptr, 0);
  unbind_models();
}

// ---- The history ----

TEST(afterimages, the_copies_trail_the_owner_by_the_spacing_once_their_delays_are_out) {
  PLW* p = fresh_owner(3);
  keep_alive(p, 2);
  ef_zanzo_set(p, 2);
  pair c = made();
  run_lists();  // int
  EXPECT_EQ(c.near_copy->alpha, near_alpha);
  EXPECT_EQ(c.far_copy->alpha, far_alpha);
  EXPECT_EQ(c.near_copy->disp_flags, 0x20u);
  EXPECT_EQ(c.near_copy->shown, 0);
  // Mov frame k with the owner's state of frame k: the near copy shows from frame 4 the state of
  // k - 2, the far one from frame 7 the state of k - 5.
  for (int32_t k = 1; k <= 10; k++) {
    CASE("frame", k);
    // The owner is set before the lists run because the run records its current state.
    owner_at(p, k);
    run_lists();
    EXPECT_EQ(c.near_copy->shown, k >= 4 ? 1 : 0);
    EXPECT_EQ(c.far_copy->shown, k >= 7 ? 1 : 0);
    // Both copies open with the state of frame 2: the near one at k = 4 with x 102, y -2 and cell
    // 52, the far one three frames later at k = 7.
    if (k >= 4) {
      EXPECT_EQ(c.near_copy->x_int, 100 + k - 2);
      EXPECT_EQ(c.near_copy->y_int, 2 - k);
      EXPECT_EQ(c.near_copy->ss_char, 50 + k - 2);
      EXPECT_EQ(c.near_copy->facing, (k - 2) & 1);
    }
    if (k >= 7) {
      EXPECT_EQ(c.far_copy->x_int, 100 + k - 5);
      EXPECT_EQ(c.far_copy->ss_char, 50 + k - 5);
    }
    // One above the owner's priority of 6.
    EXPECT_EQ(c.near_copy->prio, 7);
    EXPECT_EQ(c.far_copy->stack, 3);
  }
  // After its delay a copy hides and shows with its owner.
  CASE(nullptr, 0);
  p->wk.shown = 0;
  run_lists();
  EXPECT_EQ(c.near_copy->shown, 0);
  EXPECT_EQ(c.far_copy->shown, 0);
  p->wk.shown = 1;
  // The scale shows on the far copy in this same run, so it is taken from the owner directly and
  // not through the history.
  p->wk.scale_x = 1.5f;
  run_lists();
  EXPECT_EQ(c.near_copy->shown, 1);
  EXPECT_EQ(c.far_copy->shown, 1);
  EXPECT_EQ(c.far_copy->scale_x, 1.5f);
  unbind_models();
}

TEST(afterimages, with_spacing_1_the_near_copy_first_shows_a_cleared_record_then_two_frames_back) {
  PLW* p = fresh_owner(1);
  keep_alive(p, 2);
  ef_zanzo_set(p, 2);
  pair c = made();
  run_lists();
  owner_at(p, 1);
  run_lists();
  EXPECT_EQ(c.near_copy->shown, 0);
  owner_at(p, 2);
  run_lists();
  EXPECT_EQ(c.near_copy->shown, 1);
  // The owner is at cell 52 by now, so the zeros can only come from a record not yet written.
  EXPECT_EQ(c.near_copy->ss_char, 0);
  EXPECT_EQ(c.near_copy->x_int, 0);
  EXPECT_EQ(c.near_copy->y_int, 0);
  EXPECT_EQ(c.far_copy->shown, 0);
  for (int32_t k = 3; k <= 6; k++) {
    CASE("frame", k);
    owner_at(p, k);
    run_lists();
    EXPECT_EQ(c.near_copy->ss_char, 50 + k - 2);
    EXPECT_EQ(c.far_copy->shown, 1);
    // At this spacing the far copy is the fresher one: at frame 3 it shows cell 52 and the near
    // copy 51.
    EXPECT_EQ(c.far_copy->ss_char, 50 + k - 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(afterimages, two_pairs_of_one_fighter_move_its_history_two_records_a_frame_and_stay_in_its_ring) {
  PLW* p = fresh_owner(3);
  p->side_no = 1;
  keep_alive(p, 2);
  ef_zanzo_set(p, 2);
  run_frames(3);
  ef_zanzo_set(p, 2);  // resets the ring under the first pair
  run_lists();
  // Side 1 has the second 288 bytes of the table and cursors 2 and 3.
  uint32_t base = port_addr(pl_bak_tbl + 288);
  for (int32_t k = 0; k < 8; k++) {
    uint32_t write = pl_bak_ptr[2], read = pl_bak_ptr[3];
    run_lists();
    // Spacing 3 gives a ring of 6 records, and each pair moves the cursor by one, so index 5 goes
    // to 1.
    EXPECT_EQ((pl_bak_ptr[2] - base) / 12, ((write - base) / 12 + 2) % 6);
    EXPECT_EQ((pl_bak_ptr[3] - base) / 12, ((read - base) / 12 + 2) % 6);
  }
  EXPECT_EQ(pl_bak_ptr[0], 0u);  // the other side's cursors are not touched
  unbind_models();
}

// ---- The kinds ----

TEST(afterimages, each_kind_lives_while_its_state_holds_then_hides_dies_and_goes) {
  struct kind_row {
    int32_t kind;
    void (*end)(PLW*);
    uint32_t flags;
    float rgb[3];
  };
  // Kind 0 takes its colour from the owner's strength, 2 here; kind 8 shows colour 1 in spite of
  // that strength.
  const float level2[3] = {20.0f / 255, 40.0f / 255, 253.0f / 255};
  const float level1[3] = {10.0f / 255, 20.0f / 255, 254.0f / 255};
  const kind_row rows[] = {
      {0, [](PLW* p) { p->wk.rtn[1] = 0x07; }, 0x420, {level2[0], level2[1], level2[2]}},
      {1, [](PLW* p) { p->wk.rtn[2] = 2; }, 0x20, {0, 0, 0}},
      {2, [](PLW* p) { p->wk.rtn[0] = 1; }, 0x20, {0, 0, 0}},
      {3, [](PLW* p) { p->wk.phase = 2; }, 0x20, {0, 0, 0}},
      {4, [](PLW* p) { p->wk.rtn[2] = 6; }, 0x20, {0, 0, 0}},
      {5, [](PLW* p) { p->cc_timer = 0; }, 0x420, {0.0f, 0.6784314f, 1.0f}},
      {6, [](PLW* p) { p->wk.rtn[1] = 0x08; }, 0x20, {0, 0, 0}},
      {7, [](PLW* p) { p->wk.rtn[1] = 0x0a; }, 0x20, {0, 0, 0}},
      {8, [](PLW* p) { p->cc_timer = 3; }, 0x420, {level1[0], level1[1], level1[2]}},
      {9, [](PLW* p) { p->wk.rtn[1] = 0x13; }, 0x20, {0, 0, 0}},
      {10, [](PLW* p) { p->wk.rtn[1] = 0x09; }, 0x20, {0, 0, 0}},
  };
  for (const kind_row& r : rows) {
    CASE("kind", r.kind);
    PLW* p = fresh_owner(2);
    p->strength = 2;
    keep_alive(p, r.kind);
    ef_zanzo_set(p, r.kind);
    if (r.kind == 5) p->cc_timer = 60;  // a custom combo's pair is asked for before its timer runs
    pair c = made();
    // Copies appear on move spacing + 1 and 2 x spacing + 1, so at spacing 2 the far one needs
    // five moves after the initializing run.
    run_frames(6);
    for (const WORK* w : c) {
      EXPECT_EQ(w->phase, 1);
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(w->disp_flags, r.flags);
      if (r.flags & 0x400) {
        // Comparing bits makes the tint exact, with no rounding allowed.
        for (int i = 0; i < 3; i++) EXPECT_EQ(ps2_float_bits(w->rgb[i]), ps2_float_bits(r.rgb[i]));
      }
    }
    r.end(p);
    // The ending takes three runs: the first puts both copies in phase 2, the second has the far
    // one hidden in phase 3 with both still listed, and the third releases them.
    run_lists();
    EXPECT_EQ(c.near_copy->shown, 0);
    EXPECT_EQ(c.near_copy->phase, 2);
    EXPECT_EQ(c.far_copy->phase, 2);
    run_lists();
    EXPECT_EQ(c.far_copy->shown, 0);
    EXPECT_EQ(c.far_copy->phase, 3);
    EXPECT_EQ(Work_chain_ctr[0], 2);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(afterimages, kind_7_shows_at_most_8_steps) {
  PLW* p = fresh_owner(1);
  keep_alive(p, 7);
  ef_zanzo_set(p, 7);
  pair c = made();
  run_lists();
  int32_t steps = 0;
  // The cap of 20 ends the loop even if the copy never leaves phase 1.
  while (c.far_copy->phase == 1 && steps < 20) {
    run_lists();
    // The run that ends the copy is not counted, so 8 steps means the ninth run moved it to phase
    // 2.
    if (c.far_copy->phase == 1) steps++;
  }
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(c.near_copy->phase, 2);
  unbind_models();
}

TEST(afterimages, kind_8_ends_when_the_owners_plus_30_is_0_or_the_cell_the_copy_shows) {
  for (int end = 0; end < 2; end++) {
    CASE("end", end);
    PLW* p = fresh_owner(1);
    keep_alive(p, 8);
    ef_zanzo_set(p, 8);
    pair c = made();
    for (int32_t k = 1; k <= 4; k++) {
      owner_at(p, k);
      run_lists();
    }
    ASSERT_EQ(c.far_copy->phase, 1);
    // After frame 4 the far copy shows cell 53 and the near one 52, so naming the far cell ends
    // that copy alone, while 0 ends both.
    p->wk.timer1 = end == 0 ? 0 : c.far_copy->ss_char;
    run_lists();
    EXPECT_EQ(c.far_copy->phase, 2);
    EXPECT_EQ(c.near_copy->phase, end == 0 ? 2 : 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(afterimages, a_level_past_the_colour_table_tints_nothing_and_names_the_cell) {
  PLW* p = fresh_owner(2);
  p->strength = 14;
  keep_alive(p, 0);
  ef_zanzo_set(p, 0);
  // Reset after the request, so the two holes counted below are one colour lookup for each copy.
  port_holes_reset();
  run_lists();
  pair c = made();
  // The 0x400 flag that goes with a tint is absent, yet the copy stays alive.
  EXPECT_EQ(c.near_copy->disp_flags, 0x20u);
  EXPECT_EQ(c.near_copy->phase, 1);
  EXPECT_EQ(hole_calls("level_col_tbl[14]"), 2u);
  unbind_models();
}

TEST(afterimages, an_owner_that_changes_character_erases_both_copies_at_once) {
  PLW* p = fresh_owner(2);
  keep_alive(p, 3);
  ef_zanzo_set(p, 3);
  run_frames(3);
  p->wk.char_id = 0x21;
  // One run is enough here, against three for a normal ending.
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(afterimages, a_spacing_changed_under_a_new_pair_ends_it_without_touching_the_ring) {
  PLW* p = fresh_owner(3);
  keep_alive(p, 2);
  ef_zanzo_set(p, 2);
  // The request has already accepted spacing 3, so the copies themselves have to notice the bad
  // value when they run.
  dt_tbl[3 * 2] = 40;
  // The marker byte would be overwritten if a copy cleared or wrote the start of the ring.
  memset(pl_bak_tbl, 0xAB, sizeof pl_bak_tbl);
  port_holes_reset();
  run_frames(3);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(pl_bak_tbl[0], 0xAB);
  // Three frames but only two holes: each copy meets the bad spacing once and is then gone.
  EXPECT_EQ(hole_calls("dt_tbl[2]"), 2u);
  unbind_models();
}
