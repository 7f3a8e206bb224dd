// The work pools and lists: hand-out order, exhaustion, the four link modes, release, list runs
// that change the list under them, and the scene resets.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_pools;
using flow_test::list_walk;

namespace {

// Records and chain heads store port addresses, not pointers, so the tests compare in that form.
uint32_t addr(const void* p) { return port_addr(p); }

// ---- move handlers used by the list-run tests ----
uint32_t ran[16];
// Counts every run, even past the 16 addresses that ran can hold, so an overlong run shows up as a
// wrong count and not as a write past the array.
int32_t ran_n;

void note_run(WORK* w) {
  if (ran_n < 16) ran[ran_n] = addr(w);
  ran_n++;
}

// Releases itself when its kind byte is 1; appends one more work at the end when it is 2.
void self_release_move(WORK* w) {
  note_run(w);
  if (w->kind[0] == 1) Push_work(w);
  if (w->kind[0] == 2) {
    // Cleared before the pull, so a later pass over this work does not append another one.
    w->kind[0] = 0;
    WORK* extra = Pull_work(nullptr, w->list, pull_end);
    // A pulled record comes zeroed, and a move slot of 0 counts as a hole that releases the work,
    // so the slot must be set before the run reaches it. The pull gives null when the pool is
    // empty.
    if (extra) extra->move = port_slot_of(&note_run);
  }
}

// An object kind in the usual shape: a move slot that runs its phase table by +4.
int32_t kind_moves;
// Phase 0, where a freshly zeroed record starts. It only shows the work and advances the phase, so
// the first kind_mov call comes one pass later.
int32_t kind_int(int32_t a) {
  WORK* w = work_at(static_cast<uint32_t>(a));
  w->shown = 1;
  w->phase = work_phase_move;
  return 0;
}
// Leaves the phase alone, so it runs again on each pass until something else, here work_kill,
// changes the phase.
int32_t kind_mov(int32_t) {
  kind_moves++;
  return 0;
}
// Hides the work but does not release it. The record stays in its list until the next pass runs
// the erase cell.
int32_t kind_die(int32_t a) {
  WORK* w = work_at(static_cast<uint32_t>(a));
  w->shown = 0;
  w->phase = work_phase_erase;
  return 0;
}
// Function slots indexed by phase: init, move, die, erase. The test that uses the table fills it
// first.
uint32_t kind_table[4];
// The label is the name under which hole_calls counts a phase that has no function to run.
void kind_move(WORK* w) { work_phase_call(kind_table, w, "kind phase"); }

// Shares ran and ran_n with note_run, so a test must zero ran_n before the run it wants to look
// at.
void note_hitck_run(HITCK_WORK* h) {
  if (ran_n < 16) ran[ran_n] = addr(h);
  ran_n++;
}

}  // namespace

// Pulls take from the top of the free list, which a fresh pool links in array order: three pulls
// give records 0, 1 and 2 and leave 297 of 300.
TEST(work_pool, init_hands_out_records_in_pool_order) {
  fresh_pools();
  EXPECT_EQ(Work_free_ctr, 300);
  EXPECT_EQ(Work_free_top, addr(&Global_work[0]));
  EXPECT_EQ(Work_free_end, addr(&Global_work[299]));
  for (uint32_t i = 0; i < 3; i++) {
    CASE("pull", i);
    WORK* w = Pull_work(nullptr, 4, pull_end);
    EXPECT_EQ(addr(w), addr(&Global_work[i]));
    EXPECT_EQ(w->list, 4);
  }
  EXPECT_EQ(Work_free_ctr, 297);
  EXPECT_EQ(Work_chain_ctr[4], 3);
}

TEST(work_pool, taken_record_is_zeroed_but_for_its_list) {
  fresh_pools();
  WORK* w = Pull_work(nullptr, 3, pull_top);
  ASSERT_TRUE(w != nullptr);
  // The fill starts at byte 16 because Push_work still needs a valid list byte, which is at offset
  // 3, to unlink the record.
  memset(reinterpret_cast<uint8_t*>(w) + 16, 0xa5, sizeof(WORK) - 16);
  w->live = 1;
  Push_work(w);
  // Refill the pool so the next pull has to reuse this record.
  for (int32_t i = 0; i < 299; i++) Pull_work(nullptr, 0, pull_end);
  // Push_work put w behind the 299 records that were still free. The loop took exactly those, so w
  // is the only record left to hand out.
  WORK* again = Pull_work(nullptr, 5, pull_top);
  ASSERT_EQ(addr(again), addr(w));
  const uint8_t* b = reinterpret_cast<const uint8_t*>(again);
  int32_t dirty = 0;
  for (uint32_t i = 0; i < sizeof(WORK); i++) {
    if (i != 3 && b[i] != 0) dirty++;  // the only work of its list: its links are 0 too
  }
  EXPECT_EQ(dirty, 0);
  EXPECT_EQ(again->list, 5);
  EXPECT_EQ(again->prev, 0u);
  EXPECT_EQ(again->next, 0u);
}

TEST(work_pool, empty_pool_returns_0_and_changes_nothing) {
  fresh_pools();
  for (int32_t i = 0; i < 300; i++) {
    // The remainder spreads the 300 works over all ten lists, 30 in each, so every list has a top,
    // an end and a count that a failed pull could disturb.
    if (Pull_work(nullptr, static_cast<uint32_t>(i % 10), pull_end) == nullptr) {
      CASE("pull failed early", i);
      EXPECT_TRUE(false);
      return;
    }
  }
  uint32_t top[10], end[10];
  int16_t ctr[10];
  memcpy(top, &Work_chain_top, sizeof(top));
  memcpy(end, &Work_chain_end, sizeof(end));
  memcpy(ctr, &Work_chain_ctr, sizeof(ctr));
  for (uint32_t mode = 0; mode < 4; mode++) {
    CASE("mode", mode);
    // A real member of list 2, so the next and prev modes have a valid neighbour and can fail only
    // because the pool is empty.
    WORK* ref = work_at(Work_chain_top[2]);
    EXPECT_TRUE(Pull_work(ref, 2, mode) == nullptr);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(Work_free_ctr, 0);
  EXPECT_EQ(Work_free_top, 0u);
  EXPECT_EQ(Work_free_end, 0u);
  EXPECT_EQ(memcmp(top, &Work_chain_top, sizeof(top)), 0);
  EXPECT_EQ(memcmp(end, &Work_chain_end, sizeof(end)), 0);
  EXPECT_EQ(memcmp(ctr, &Work_chain_ctr, sizeof(ctr)), 0);
}

// The pool is drained first, so the free list holds just the four released records and must give
// them back as 17, 3, 250, 4. A fifth pull finds nothing.
TEST(work_pool, released_records_are_reused_first_in_first_out) {
  fresh_pools();
  WORK* w[300];
  for (int32_t i = 0; i < 300; i++) w[i] = Pull_work(nullptr, 1, pull_end);
  ASSERT_TRUE(w[299] != nullptr);
  const int32_t order[] = {17, 3, 250, 4};
  for (int32_t i : order) Push_work(w[i]);
  EXPECT_EQ(Work_free_ctr, 4);
  EXPECT_EQ(Work_chain_ctr[1], 296);
  for (int32_t i = 0; i < 4; i++) {
    CASE("reuse", i);
    EXPECT_EQ(addr(Pull_work(nullptr, 6, pull_top)), addr(w[order[i]]));
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(Pull_work(nullptr, 6, pull_top) == nullptr);
}

TEST(work_pool, link_modes_build_the_expected_order) {
  fresh_pools();
  // Each step pulls one work with a mode relative to an earlier one and gives the list after it.
  struct step {
    uint32_t mode;
    int32_t ref;  // index of an earlier work, -1 none
    // Indices into made, top to end. A -1 closes a shorter list; the last row fills all seven
    // cells and has none, which is why the count below also stops at 7.
    int32_t order[7];
  } steps[] = {
      {pull_end, -1, {0, -1}},              // into an empty list
      {pull_top, -1, {1, 0, -1}},           // before the first
      {pull_next, 1, {1, 2, 0, -1}},        // after a work inside
      {pull_prev, 1, {3, 1, 2, 0, -1}},     // before the top: new top
      {pull_next, 0, {3, 1, 2, 0, 4, -1}},  // after the end: new end
      {pull_prev, 0, {3, 1, 2, 5, 0, 4, -1}},
      {pull_end, -1, {3, 1, 2, 5, 0, 4, 6}},
  };
  WORK* made[7];
  for (int32_t s = 0; s < 7; s++) {
    CASE("step", s);
    WORK* ref = steps[s].ref >= 0 ? made[steps[s].ref] : nullptr;
    made[s] = Pull_work(ref, 7, steps[s].mode);
    ASSERT_TRUE(made[s] != nullptr);
    // One cell more than the longest expected list, so a stray extra work shows up as a wrong
    // count.
    uint32_t got[8];
    int32_t n = list_walk(7, got, 8);
    int32_t want = 0;
    while (want < 7 && steps[s].order[want] >= 0) want++;
    // The lengths must agree before the loop, or a longer list would use the closing -1 as an
    // index into made.
    ASSERT_EQ(n, want);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(got[i], addr(made[steps[s].order[i]]));
  }
}

// The step table above enters an empty list only with pull_end; this covers the same start with
// pull_top.
TEST(work_pool, empty_list_top_mode_makes_the_only_work) {
  fresh_pools();
  WORK* w = Pull_work(nullptr, 0, pull_top);
  EXPECT_EQ(Work_chain_top[0], addr(w));
  EXPECT_EQ(Work_chain_end[0], addr(w));
  EXPECT_EQ(w->prev, 0u);
  EXPECT_EQ(w->next, 0u);
}

TEST(work_pool, release_unlinks_from_every_place_and_keeps_next) {
  struct row {
    const char* label;
    int32_t victim;  // of works 0, 1, 2 (or 0 alone when count is 1)
    int32_t count;
    // The works that remain, in list order. The -1 cells are never read, since the loop below
    // stops at the walked count.
    int32_t left[2];
  } rows[] = {
      {"top", 0, 3, {1, 2}},
      {"inside", 1, 3, {0, 2}},
      {"end", 2, 3, {0, 1}},
      {"only", 0, 1, {-1, -1}},
  };
  for (const row& r : rows) {
    CASE(r.label, r.victim);
    fresh_pools();
    WORK* w[3];
    for (int32_t i = 0; i < r.count; i++) w[i] = Pull_work(nullptr, 8, pull_end);
    // Push_work must leave next alone, so that a list run standing on a work that releases itself
    // can still get to the one after it.
    uint32_t kept_next = w[r.victim]->next;
    Push_work(w[r.victim]);
    EXPECT_EQ(w[r.victim]->next, kept_next);
    EXPECT_EQ(Work_free_end, addr(w[r.victim]));
    // Free records are chained through prev, so a zero here marks the record as the last of the
    // free list.
    EXPECT_EQ(w[r.victim]->prev, 0u);
    // With three works pulled and one released this is 298; with a single work the pool is full
    // again at 300.
    EXPECT_EQ(Work_free_ctr, 300 - r.count + 1);
    uint32_t got[3];
    int32_t n = list_walk(8, got, 3);
    ASSERT_EQ(n, r.count - 1);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(got[i], addr(w[r.left[i]]));
    if (n == 0) {
      EXPECT_EQ(Work_chain_top[8], 0u);
      EXPECT_EQ(Work_chain_end[8], 0u);
    }
  }
}

// By the second round a lies inside the free list and b is its end. Linking either again would
// raise the count past 300 or bend the chain into a loop.
TEST(work_pool, second_release_of_a_record_is_ignored) {
  fresh_pools();
  WORK* a = Pull_work(nullptr, 2, pull_end);
  WORK* b = Pull_work(nullptr, 2, pull_end);
  Push_work(a);
  Push_work(b);
  Push_work(a);
  Push_work(b);
  EXPECT_EQ(Work_free_ctr, 300);
  EXPECT_EQ(Work_chain_ctr[2], 0);
  // The free list still ends at b with no loop: 300 steps reach it.
  uint32_t x = Work_free_top;
  int32_t steps = 1;
  // The bound ends the walk if the chain loops; steps would then reach 301 and fail the check
  // below. It starts at 1 because the top itself counts.
  while (work_at(x)->prev != 0 && steps <= 300) {
    x = work_at(x)->prev;
    steps++;
  }
  EXPECT_EQ(steps, 300);
  EXPECT_EQ(x, addr(b));
}

TEST(work_pool, self_release_inside_a_run_keeps_the_run_going) {
  fresh_pools();
  WORK* w[4];
  for (int32_t i = 0; i < 4; i++) {
    w[i] = Pull_work(nullptr, 3, pull_end);
    w[i]->move = port_slot_of(&self_release_move);
  }
  w[1]->kind[0] = 1;  // releases itself
  w[3]->kind[0] = 1;  // the end releases itself too
  ran_n = 0;
  Work_move(3);
  // All four run: w[1] keeps its next when released, so w[2] can still be reached, and w[3] has no
  // next, so the run ends there.
  ASSERT_EQ(ran_n, 4);
  for (int32_t i = 0; i < 4; i++) EXPECT_EQ(ran[i], addr(w[i]));
  uint32_t got[4];
  ASSERT_EQ(list_walk(3, got, 4), 2);
  EXPECT_EQ(got[0], addr(w[0]));
  EXPECT_EQ(got[1], addr(w[2]));
}

TEST(work_pool, work_appended_during_a_run_runs_in_the_same_pass) {
  fresh_pools();
  WORK* a = Pull_work(nullptr, 1, pull_end);
  WORK* b = Pull_work(nullptr, 1, pull_end);
  a->move = port_slot_of(&self_release_move);
  b->move = port_slot_of(&note_run);
  a->kind[0] = 2;
  ran_n = 0;
  Work_move(1);
  // The new work is linked behind b while a is running, so the run goes a, b, new work.
  ASSERT_EQ(ran_n, 3);
  EXPECT_EQ(ran[0], addr(a));
  EXPECT_EQ(ran[1], addr(b));
  EXPECT_EQ(ran[2], Work_chain_end[1]);
  EXPECT_EQ(Work_chain_ctr[1], 3);
}

// A work nobody can move is let go at once, so it cannot hold its record for the whole scene.
TEST(work_pool, bad_move_slot_is_a_hole_the_work_is_released_and_the_run_goes_on) {
  fresh_pools();
  // Zero is what a freshly pulled work holds; the second value is not zero but still leads to no
  // function.
  const uint32_t bad[] = {0, 0x00ffffff};
  for (uint32_t slot : bad) {
    CASE("slot", slot);
    Work_init();
    WORK* a = Pull_work(nullptr, 5, pull_end);
    WORK* b = Pull_work(nullptr, 5, pull_end);
    a->move = slot;
    b->move = port_slot_of(&note_run);
    // The hole counter keeps its total across rows, so each check compares with a reading taken
    // just before.
    uint32_t before = flow_test::hole_calls("work move slot");
    ran_n = 0;
    Work_move(5);
    EXPECT_EQ(flow_test::hole_calls("work move slot"), before + 1);
    EXPECT_EQ(ran_n, 1);
    EXPECT_EQ(ran[0], addr(b));
    EXPECT_EQ(Work_chain_ctr[5], 1);
    EXPECT_EQ(Work_chain_top[5], addr(b));
    // A second pass shows that a has left the list: only b runs and no further hole is counted.
    ran_n = 0;
    Work_move(5);
    EXPECT_EQ(flow_test::hole_calls("work move slot"), before + 1);
    EXPECT_EQ(ran_n, 1);
  }
}

TEST(work_pool, pulls_that_would_write_outside_the_lists_take_nothing) {
  fresh_pools();
  WORK* other = Pull_work(nullptr, 1, pull_end);
  WORK* gone = Pull_work(nullptr, 0, pull_end);
  Push_work(gone);  // keeps list byte 0 and its links, but is free
  struct row {
    const char* label;
    WORK* ref;
    uint32_t list, mode;
  } rows[] = {
      {"list 10", nullptr, 10, pull_end},
      {"list 255", nullptr, 255, pull_top},
      {"mode 4", nullptr, 0, 4},
      {"after no ref", nullptr, 0, pull_next},
      {"before a ref of another list", other, 0, pull_prev},
      {"after a released ref", gone, 0, pull_next},
      {"before a released ref", gone, 0, pull_prev},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    uint32_t holes = flow_test::hole_calls("Pull_work_jmp__111");
    EXPECT_TRUE(Pull_work(r.ref, r.list, r.mode) == nullptr);
    // The one record missing from 300 is other, which stays in list 1; gone is already back in the
    // pool.
    EXPECT_EQ(Work_free_ctr, 299);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    // Only a mode past the linker table is a bad slot.
    EXPECT_EQ(flow_test::hole_calls("Pull_work_jmp__111"), holes + (r.mode == 4 ? 1u : 0u));
  }
  // The list and mode are bytes: 0x105 is list 5, 0x201 mode 1.
  CASE(nullptr, 0);
  WORK* w = Pull_work(nullptr, 0x105, 0x201);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->list, 5);
  EXPECT_EQ(Work_chain_end[5], addr(w));
}

TEST(work_pool, chain_init_frees_a_list_in_list_order_after_the_free_records) {
  fresh_pools();
  WORK* w[300];
  // Works 0 to 296 go to list 0 and 297 to 299 to list 6, which leaves the pool empty.
  for (int32_t i = 0; i < 300; i++) w[i] = Pull_work(nullptr, i < 297 ? 0 : 6, pull_top);
  Push_work(w[10]);  // already free before the list is emptied
  // List 6 is w[299], w[298], w[297] (each pulled at the top).
  Work_chain_init(6);
  EXPECT_EQ(Work_chain_top[6], 0u);
  EXPECT_EQ(Work_chain_end[6], 0u);
  EXPECT_EQ(Work_chain_ctr[6], 0);
  // The record released by hand plus the three from list 6.
  EXPECT_EQ(Work_free_ctr, 4);
  const int32_t want[] = {10, 299, 298, 297};
  for (int32_t i = 0; i < 4; i++) {
    CASE("reuse", i);
    EXPECT_EQ(addr(Pull_work(nullptr, 1, pull_end)), addr(w[want[i]]));
  }
  CASE(nullptr, 0);
  Work_chain_init(6);  // empty: only the ends and the counter are zeroed
  EXPECT_EQ(Work_chain_ctr[6], 0);
  // The four pulls above drained the pool, and emptying an empty list gives nothing back.
  EXPECT_EQ(Work_free_ctr, 0);
}

TEST(work_pool, scene_reset_keeps_list_9_and_the_persistent_player_bytes) {
  fresh_pools();
  for (uint32_t l = 0; l < 10; l++) Pull_work(nullptr, l, pull_end);
  WORK* wipe = work_at(Work_chain_top[9]);
  Pull_hitck(nullptr, work_list_hitck, pull_top);
  Trans_stk_ctr[2] = 5;
  for (uint32_t s = 0; s < 2; s++) {
    PLW* p = &player_work[s];
    // A non-zero fill lets the checks tell bytes the reset cleared from bytes it kept.
    memset(p, 0x77, sizeof(PLW));
    p->side_no = static_cast<uint8_t>(s);
    p->sel_char = static_cast<uint8_t>(0x10 + s);
    p->sel_colour = static_cast<uint8_t>(3 + s);
  }
  uint8_t persist[2][plw_size - plw_persist_start];
  for (uint32_t s = 0; s < 2; s++) {
    // Taken after the side and selection fields are written, so the copy holds the values the
    // reset has to keep.
    memcpy(persist[s], reinterpret_cast<uint8_t*>(&player_work[s]) + plw_persist_start, sizeof(persist[s]));
  }

  Work_init_all();

  for (uint32_t l = 0; l < 9; l++) {
    CASE("list", l);
    EXPECT_EQ(Work_chain_top[l], 0u);
    EXPECT_EQ(Work_chain_ctr[l], 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(Work_chain_top[9], addr(wipe));
  EXPECT_EQ(Work_chain_ctr[9], 1);
  // Ten works were pulled and the nine in lists 0 to 8 came back; only the one in list 9 is still
  // out.
  EXPECT_EQ(Work_free_ctr, 299);
  EXPECT_EQ(Hitck_chain_top, 0u);
  EXPECT_EQ(Hitck_free_ctr, 32);
  EXPECT_EQ(Trans_stk_ctr[2], 0);
  for (uint32_t s = 0; s < 2; s++) {
    CASE("side", s);
    PLW* p = &player_work[s];
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    EXPECT_EQ(memcmp(b + plw_persist_start, persist[s], sizeof(persist[s])), 0);
    // 255 is outside the ten work lists, so the player record belongs to none of them.
    EXPECT_EQ(p->wk.list, 255);
    // The reset clears this part and fills it again from the selection: sel_char 0x11 on side 1
    // comes back as char_id 0x11, and sel_colour 4 as colour 4.
    EXPECT_EQ(p->wk.char_id, 0x10 + s);
    EXPECT_EQ(p->wk.colour, static_cast<int8_t>(3 + s));
    EXPECT_EQ(p->wk.pal_base, s ? 8 : 0);
    // The 64-byte step follows the side, not the character: side 1 with character 0x11 points at
    // offset 64.
    EXPECT_EQ(p->wk.char_data, port_data_addr_pl_table_bin + 64 * s);
    EXPECT_EQ(p->opponent, addr(&player_work[1 - s]));
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[2], 0);
    // The last byte before the persistent part, which pins down where the clearing stops.
    EXPECT_EQ(b[plw_persist_start - 1], 0);
  }

  // The full reset rebuilds the pool with list 9.
  CASE(nullptr, 0);
  Work_init_all_all();
  EXPECT_EQ(Work_chain_top[9], 0u);
  EXPECT_EQ(Work_free_ctr, 300);
  // Record 0 on top shows that the pool was linked anew in array order; a mere release would have
  // put list 9's work at the end.
  EXPECT_EQ(Work_free_top, addr(&Global_work[0]));
}

TEST(work_pool, work_kill_needs_the_live_flag) {
  fresh_pools();
  WORK* w = Pull_work(nullptr, 0, pull_end);
  w->phase = work_phase_move;
  // The return value is 0 whether or not the kill takes effect, so only the phase tells the two
  // cases apart.
  EXPECT_EQ(work_kill(w), 0);
  EXPECT_EQ(w->phase, work_phase_move);
  w->live = 1;
  EXPECT_EQ(work_kill(w), 0);
  EXPECT_EQ(w->phase, work_phase_die);
}

TEST(work_pool, object_lives_through_its_four_phases) {
  fresh_pools();
  kind_table[0] = port_slot_of(&kind_int);
  kind_table[1] = port_slot_of(&kind_mov);
  kind_table[2] = port_slot_of(&kind_die);
  // The last phase is the release itself, through the adapter that has the signature of a phase
  // function.
  kind_table[3] = port_slot_of(&Push_work__as_i32_i32);
  kind_moves = 0;
  WORK* w = Pull_work(nullptr, 4, pull_end);
  w->move = port_slot_of(&kind_move);
  // Without this flag the work_kill below would leave the phase alone and the work would go on
  // moving.
  w->live = 1;
  Work_move(4);  // init
  EXPECT_EQ(w->shown, 1);
  Work_move(4);
  Work_move(4);
  // Three passes but two moves, since the first pass was spent on the init phase.
  EXPECT_EQ(kind_moves, 2);
  work_kill(w);
  Work_move(4);  // die: hidden at once, still in its list
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(Work_chain_ctr[4], 1);
  Work_move(4);  // erase: back in the pool
  EXPECT_EQ(Work_chain_ctr[4], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  EXPECT_EQ(kind_moves, 2);

  // A phase past the table and an empty cell are holes; nothing runs.
  const uint8_t phases[] = {4, 255, 1};
  // Makes phase 1 a valid index with an empty cell, while 4 and 255 lie past the four cells.
  kind_table[1] = 0;
  for (uint8_t phase : phases) {
    CASE("phase", phase);
    WORK* v = Pull_work(nullptr, 4, pull_end);
    v->move = port_slot_of(&kind_move);
    v->phase = phase;
    uint32_t before = flow_test::hole_calls("kind phase");
    Work_move(4);
    EXPECT_EQ(flow_test::hole_calls("kind phase"), before + 1);
    EXPECT_EQ(kind_moves, 2);
    // A work left in list 4 would run again in the next row and count a second hole there.
    Push_work(v);
  }
}

TEST(work_pool, erase_adapter_releases_the_work) {
  fresh_pools();
  WORK* w = Pull_work(nullptr, 4, pull_end);
  EXPECT_EQ(Push_work__as_i32_i32(static_cast<int32_t>(addr(w))), 0);
  EXPECT_EQ(Work_chain_ctr[4], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  EXPECT_EQ(Work_free_end, addr(w));
}

TEST(hitck_pool, newest_shell_is_at_the_top_and_runs_first) {
  fresh_pools();
  HITCK_WORK* h[32];
  for (int32_t i = 0; i < 32; i++) {
    // Each pull goes in at the top, so the chain ends up as h[31] down to h[0], the reverse of the
    // pool order.
    h[i] = Pull_hitck(nullptr, work_list_hitck, pull_top);
    ASSERT_TRUE(h[i] != nullptr);
    EXPECT_EQ(h[i]->wk.list, 128);
    h[i]->wk.move = port_slot_of(&note_hitck_run);
  }
  EXPECT_EQ(addr(h[0]), addr(&Hitck_work[0]));
  EXPECT_EQ(Hitck_chain_ctr, 32);
  EXPECT_EQ(Hitck_free_ctr, 0);
  EXPECT_TRUE(Pull_hitck(nullptr, work_list_hitck, pull_top) == nullptr);
  EXPECT_EQ(Hitck_chain_ctr, 32);
  EXPECT_EQ(Hitck_chain_top, addr(h[31]));

  Push_hitck(h[30]);
  EXPECT_EQ(Push_hitck__as_i32_i32(static_cast<int32_t>(addr(h[0]))), 0);
  EXPECT_EQ(Hitck_chain_ctr, 30);
  // h[0] was the end of the chain, so its release moves the end up to h[1].
  EXPECT_EQ(Hitck_chain_end, addr(h[1]));
  ran_n = 0;
  Hitck_move(128);
  ASSERT_EQ(ran_n, 30);
  EXPECT_EQ(ran[0], addr(h[31]));
  // h[30] is gone from between these two, so the run steps from h[31] straight to h[29].
  EXPECT_EQ(ran[1], addr(h[29]));
  // Released first, handed out first.
  EXPECT_EQ(addr(Pull_hitck(nullptr, work_list_hitck, pull_top)), addr(h[30]));
  EXPECT_EQ(addr(Pull_hitck(nullptr, work_list_hitck, pull_end)), addr(h[0]));
  EXPECT_EQ(Hitck_chain_end, addr(h[0]));
}

TEST(hitck_pool, init_rebuilds_32_free_records) {
  fresh_pools();
  Pull_hitck(nullptr, work_list_hitck, pull_top);
  Hitck_init();
  EXPECT_EQ(Hitck_free_ctr, 32);
  EXPECT_EQ(Hitck_free_top, addr(&Hitck_work[0]));
  EXPECT_EQ(Hitck_free_end, addr(&Hitck_work[31]));
  // Free records link through prev in array order, here 30 to 31, the last one.
  EXPECT_EQ(Hitck_work[30].wk.prev, addr(&Hitck_work[31]));
  EXPECT_EQ(Hitck_chain_top, 0u);
  EXPECT_EQ(Hitck_chain_ctr, 0);
}

TEST(work_pool, insert_modes_take_the_low_byte_of_the_list_and_refuse_lists_past_ten) {
  fresh_pools();
  alignas(4) static WORK a, b;
  // 0x107 is list 7; the empty-list case leaves the record's own links as they are.
  memset(&a, 0, sizeof a);
  // Marker values, so that any write to the links would show.
  a.prev = 0x1111;
  a.next = 0x2222;
  Pull_work_top(nullptr, &a, 0x107);
  EXPECT_EQ(Work_chain_top[7], addr(&a));
  EXPECT_EQ(Work_chain_end[7], addr(&a));
  EXPECT_EQ(a.prev, 0x1111u);
  EXPECT_EQ(a.next, 0x2222u);
  // Back to zero, so that the checks after the refused inserts can read any other value as a
  // change.
  a.prev = a.next = 0;

  // 300 is list 44, past the tables: a hole, nothing linked anywhere.
  uint32_t tops[10], ends[10];
  memcpy(tops, Work_chain_top, sizeof tops);
  memcpy(ends, Work_chain_end, sizeof ends);
  const uint32_t before = flow_test::hole_calls("Work_chain_top list");
  memset(&b, 0, sizeof b);
  Pull_work_end(nullptr, &b, 300);
  Pull_work_top(nullptr, &b, 300);
  Pull_work_next(&a, &b, 300);
  Pull_work_prev(&a, &b, 300);
  // One hole for each of the four insert modes.
  EXPECT_EQ(flow_test::hole_calls("Work_chain_top list"), before + 4);
  EXPECT_EQ(memcmp(tops, Work_chain_top, sizeof tops), 0);
  EXPECT_EQ(memcmp(ends, Work_chain_end, sizeof ends), 0);
  EXPECT_EQ(a.next, 0u);
  EXPECT_EQ(a.prev, 0u);
  EXPECT_EQ(b.next, 0u);
  EXPECT_EQ(b.prev, 0u);
}

TEST(hitck_pool, insert_modes_always_use_the_one_chain) {
  fresh_pools();
  HITCK_WORK* first = Pull_hitck(nullptr, work_list_hitck, pull_top);
  ASSERT_TRUE(first != nullptr);
  alignas(4) static HITCK_WORK h;
  memset(&h, 0, sizeof h);
  // h does not come from the pool; the insert links whatever record it is given. List 5 has no
  // effect, and h lands behind first with both links set.
  Pull_hitck_end(nullptr, &h, 5);  // whatever list the caller passes
  EXPECT_EQ(Hitck_chain_end, addr(&h));
  EXPECT_EQ(first->wk.next, addr(&h));
  EXPECT_EQ(h.wk.prev, addr(first));
}
