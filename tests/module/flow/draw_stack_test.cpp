// Draw stacks and queues: which works reach a stack and in what order, the priority sort, the
// full stack, and the two callback queues.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_pools;

namespace {

// Fills the draw stacks and the two callback queues with known entries and checks which slot each
// one lands in. A stack test pulls works into a list, sets their shown, stack and prio fields, and
// lets the trans calls push them. Stacks and counters are globals, so these tests begin with
// fresh_pools; the queue test zeroes its own words instead. Entries are 32-bit addresses, so
// expected works are converted before comparing.
uint32_t addr(const void* p) { return port_addr(p); }

// Pulls at the end of the list, so creation order is the order Work_trans pushes in; the expected
// indexes rely on it.
WORK* shown_work(uint32_t list, int8_t stack, int8_t prio) {
  WORK* w = Pull_work(nullptr, list, pull_end);
  w->shown = 1;
  w->stack = stack;
  w->prio = prio;
  return w;
}

}  // namespace

// Pushed as a, b, c. Priority 7 beats 5, so c trades places with a and the result is c, b, a. A
// stable sort would give c, a, b and fail.
TEST(draw_stack, sort_puts_higher_priority_first_without_keeping_ties) {
  fresh_pools();
  WORK* a = shown_work(0, 1, 5);
  WORK* b = shown_work(0, 1, 5);
  WORK* c = shown_work(0, 1, 7);
  Work_trans(0);
  WorkStackSort();
  ASSERT_EQ(Trans_stk_ctr[1], 3);
  EXPECT_EQ(Trans_stk_ptr[1][0], addr(c));
  EXPECT_EQ(Trans_stk_ptr[1][1], addr(b));
  EXPECT_EQ(Trans_stk_ptr[1][2], addr(a));
}

// As unsigned bytes -1 and -128 would be 255 and 128 and lead the first row; signed, they come
// last. In the third row 9 trades places with index 0, giving 3, 1, 2, 0.
TEST(draw_stack, priorities_compare_as_signed_bytes_strictly) {
  struct row {
    const char* label;
    int8_t prio[4];
    int32_t want[4];  // pushed index of each sorted entry
  } rows[] = {
      {"negative after zero", {-1, 0, -128, 1}, {3, 1, 0, 2}},
      {"127 before all", {-5, 127, 126, 0}, {1, 2, 3, 0}},
      {"equal ones move only by an exchange", {3, 3, 3, 9}, {3, 1, 2, 0}},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_pools();
    WORK* w[4];
    for (int32_t i = 0; i < 4; i++) w[i] = shown_work(2, 6, r.prio[i]);
    Work_trans(2);
    WorkStackSort();
    ASSERT_EQ(Trans_stk_ctr[6], 4);
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(Trans_stk_ptr[6][i], addr(w[r.want[i]]));
  }
}

TEST(draw_stack, stacks_of_one_or_none_are_left_alone) {
  fresh_pools();
  WORK* w = shown_work(0, 0, -3);
  Work_trans(0);
  Trans_stk_ptr[2][0] = 0x1234;  // an empty stack's stale entries are not read
  Trans_stk_ptr[2][1] = 0x5678;
  WorkStackSort();
  EXPECT_EQ(Trans_stk_ctr[0], 1);
  EXPECT_EQ(Trans_stk_ptr[0][0], addr(w));
  EXPECT_EQ(Trans_stk_ptr[2][0], 0x1234u);
  EXPECT_EQ(Trans_stk_ptr[2][1], 0x5678u);
}

TEST(draw_stack, transfers_push_shown_works_in_order) {
  fresh_pools();
  PLW* p0 = &player_work[0];
  PLW* p1 = &player_work[1];
  p0->wk.shown = 1;
  p0->wk.stack = 4;
  p1->wk.shown = 1;
  p1->wk.stack = 4;
  WORK* top = shown_work(3, 4, 0);
  WORK* hidden = shown_work(3, 4, 0);
  hidden->shown = 0;
  WORK* last = shown_work(3, 4, 0);
  HITCK_WORK* shell = Pull_hitck(nullptr, work_list_hitck, pull_top);
  shell->wk.shown = 1;
  shell->wk.stack = 4;
  HITCK_WORK* hidden_shell = Pull_hitck(nullptr, work_list_hitck, pull_end);
  hidden_shell->wk.stack = 4;

  // The order of these three calls is the order of the entries. The hidden work and the hidden
  // shell leave no gaps, so seven candidates give five entries.
  Player_trans();
  Hitck_trans(128);
  Work_trans(3);
  const uint32_t want[] = {addr(p0), addr(p1), addr(shell), addr(top), addr(last)};
  ASSERT_EQ(Trans_stk_ctr[4], 5);
  for (int32_t i = 0; i < 5; i++) {
    CASE("entry", i);
    EXPECT_EQ(Trans_stk_ptr[4][i], want[i]);
  }
  CASE(nullptr, 0);
  p0->wk.shown = 0;
  WorkStackClear();
  Player_trans();
  EXPECT_EQ(Trans_stk_ctr[4], 1);
  EXPECT_EQ(Trans_stk_ptr[4][0], addr(p1));
}

// Of 130 works the first 127 fit, in slots 0 to 126, and the last three are refused. Slot 127 is
// zeroed beforehand so that a stray write would show.
TEST(draw_stack, full_stack_refuses_the_push) {
  fresh_pools();
  WORK* w[130];
  for (int32_t i = 0; i < 130; i++) w[i] = shown_work(1, 3, 0);
  Trans_stk_ptr[3][127] = 0;
  Trans_stk_ptr[4][0] = 0xdead;  // the next stack's first slot, just past stack 3
  Work_trans(1);
  EXPECT_EQ(Trans_stk_ctr[3], 127);
  EXPECT_EQ(Trans_stk_ptr[3][126], addr(w[126]));
  EXPECT_EQ(Trans_stk_ptr[3][127], 0u);
  EXPECT_EQ(Trans_stk_ptr[4][0], 0xdeadu);
  EXPECT_EQ(Trans_stk_ctr[4], 0);
  WorkStackSort();  // a full stack still sorts as a positive count
  EXPECT_EQ(Trans_stk_ctr[3], 127);
}

// Checking all eight counts also catches a bad number that was redirected to a valid stack.
TEST(draw_stack, stack_numbers_outside_0_to_7_are_refused) {
  fresh_pools();
  const int8_t bad[] = {-1, 8, -128};
  for (int8_t s : bad) shown_work(0, s, 0);
  Work_trans(0);
  for (uint32_t s = 0; s < 8; s++) {
    CASE("stack", s);
    EXPECT_EQ(Trans_stk_ctr[s], 0);
  }
}

TEST(draw_queue, seventeenth_callback_is_dropped_and_resets_clear_both_words) {
  struct queue {
    const char* label;
    void (*set)(uint32_t);
    void (*reset)();
    uint32_t* func;
    uint32_t* num;
    uint32_t* print_num;
  } queues[] = {
      {"game", GameTransSet, GameTransReset, game_trans_func, &game_trans_num, &game_tr_print_num},
      {"sys", SysTransSet, SysTransReset, sys_trans_func, &sys_trans_num, &sys_tr_print_num},
  };
  for (const queue& q : queues) {
    CASE(q.label, 0);
    *q.num = 0;
    memset(q.func, 0, 16 * 4);
    // Sets 100 to 116. Slot 15 keeps 115, so 116 is dropped rather than replacing the last entry.
    for (uint32_t i = 0; i < 17; i++) q.set(100 + i);
    EXPECT_EQ(*q.num, 16u);
    EXPECT_EQ(q.func[0], 100u);
    EXPECT_EQ(q.func[15], 115u);
    *q.print_num = 9;
    q.reset();
    EXPECT_EQ(*q.num, 0u);
    EXPECT_EQ(*q.print_num, 0u);
    q.set(7);
    EXPECT_EQ(*q.num, 1u);
    EXPECT_EQ(q.func[0], 7u);
  }
}
