// The resident effects of fighters 0x01-0x2e on hand-made owners: what each set-up makes, how every
// object follows its number of the owner's frame through hit-stop and freeze, the variants' own
// rules, the end forms and an owner that changes character, the follower of 0x0e's shells and
// 0x1e's companion set-up.
#include <string.h>

#include "game/effects/resident_effects.h"
#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

// wk.frame of the owner and of the shell holds the address of these records, so a test changes the
// named number by writing the record in place; the next run_lists reads it without any rebinding.
// Both outlive a test, so a number left in one is still there until something clears or overwrites
// it.
alignas(4) CHAR_FRAME owner_frame, shell_frame;

// b15 begins at byte 15 of the frame, so index 3 is byte 18 and index 4 is byte 19. An object
// reads one of the two; 0 there means that no number is named. Nothing moves until the lists run
// again.
void names(uint8_t first, uint8_t second) {
  owner_frame.b15[3] = first;   // byte 18
  owner_frame.b15[4] = second;  // byte 19
}

// Player 1 of character c at x 20 facing -x, priority 5 on stack 4 with scale 1.5, flags 0x400 and
// alpha 0.4; its current frame is owner_frame, naming nothing. Animations 3, 5, 13, 14 and 17 are
// cell runs (cells 100 n + i).
PLW* fresh_owner(uint8_t c) {
  PLW* p = fresh_owners(c);
  const uint32_t runs[] = {3, 5, 13, 14, 17};
  for (uint32_t n : runs) put_cell_run(n, 8);
  riding_owner(p, &owner_frame);
  // Flags 0x400 and alpha 0.4 differ from the 0x20 and 0.7 that some variants impose, so a check
  // can tell a copied value from an imposed one.
  p->wk.disp_flags = 0x400;
  p->wk.alpha = 0.4f;
  return p;
}

// How an object's disp_flags relate to the owner's: taken as they are, taken with 0x20 added, or
// decided by the object itself whatever the owner holds. expected_flags turns the form into a
// value.
enum class flags_form : uint8_t { owners, translucent, own };

// The objects that follow their number with the plain step.
struct follower_row {
  const char* name;
  uint8_t c;
  void (*set)(PLW*);
  void (*move)(WORK*);
  // Which byte of the owner's frame carries this object's number, 18 or 19. In a pair the object
  // reading 18 sits one priority below the owner and the one reading 19 one above.
  uint32_t byte;
  int8_t prio_by;     // 0: the priority follows the number (0x10)
  uint8_t int_blend;  // +39 in the int frame
  // The object shows facing 0 in its first frame although the owner faces 1, and takes the owner's
  // facing from the second frame on.
  bool int_unmirrored;
  // The scale is twice the owner's: 1.5 gives 3.0, and 1.25 gives 2.5.
  bool doubled;
  flags_form flags;
  bool hidden_first = false;  // not drawn in its int frame
  uint8_t int_type = 4;       // +38
  bool fixed_place = false;   // always stack 2 at priority -1 (0x18)
};

// Tells whether a set-up makes two objects, which decides the count expected on list 0. A set-up
// with two objects that gains a row in followers has to be listed here too, or the count check at
// the end of its case expects 1 and fails.
bool pair_set(void (*set)(PLW*)) {
  void (*const pairs[])(PLW*) = {efct01_set, efct0f_set, efct11_set, efct17_set, efct1b_set, efct1c_set, efct1d_set,
                                 efct1e_set, efct1f_set, efct22_set, efct25_set, efct26_set, efct29_set, efct2b_set,
                                 efct2c_set};
  for (auto q : pairs) {
    if (q == set) return true;
  }
  return false;
}

// One row stands for one object, not one set-up, so both halves of a pair can have a row, with the
// same set and different move and byte. Three tests walk this table: following the number,
// standing under a freeze, and leaving when the character changes. Objects that restart or hold
// their first frame, such as those of 0x0d, 0x13 and 0x2d, break the stepping checks and have
// tests of their own.
const follower_row followers[] = {
    {"free_move", 0x01, efct01_set, free_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct_move", 0x01, efct01_set, efct_move, 19, 1, 1, false, false, flags_form::owners},
    {"free_move 0x0f", 0x0f, efct0f_set, free_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct_move_0017AAB0", 0x02, efct02_set, efct_move_0017AAB0, 18, -1, 1, false, false, flags_form::owners},
    {"efct_move_0017AAB0 0x06", 0x06, efct06_set, efct_move_0017AAB0, 18, -1, 1, false, false, flags_form::owners},
    {"efct03_move", 0x03, efct03_set, efct03_move, 18, -1, 5, false, false, flags_form::translucent},
    {"efct04_move", 0x04, efct04_set, efct04_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct07_move", 0x07, efct07_set, efct07_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct09_move", 0x09, efct09_set, efct09_move, 18, -1, 5, true, false, flags_form::owners},
    {"efct0a_move", 0x0a, efct0a_set, efct0a_move, 18, -1, 1, false, false, flags_form::own},
    {"efct0b_move", 0x0b, efct0b_set, efct0b_move, 18, -1, 5, false, false, flags_form::owners},
    {"efct10_move", 0x10, efct10_set, efct10_move, 18, 0, 1, false, true, flags_form::owners},
    {"free_move_00180BC0", 0x11, efct11_set, free_move_00180BC0, 18, -1, 1, false, true, flags_form::owners},
    {"efct_move_00180C90", 0x11, efct11_set, efct_move_00180C90, 19, 1, 1, false, true, flags_form::owners},
    {"efct12_move", 0x12, efct12_set, efct12_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct_move_0017AAB0 0x16", 0x16, efct16_set, efct_move_0017AAB0, 18, -1, 1, false, false, flags_form::owners},
    {"free17_move", 0x17, efct17_set, free17_move, 18, -1, 1, false, false, flags_form::owners, true},
    {"efct17_move", 0x17, efct17_set, efct17_move, 19, 1, 1, false, false, flags_form::owners, true},
    {"efct18_move", 0x18, efct18_set, efct18_move, 18, -1, 5, false, false, flags_form::owners, false, 4, true},
    {"efct19_move", 0x19, efct19_set, efct19_move, 18, -1, 1, false, false, flags_form::owners, false, 1},
    {"efct1a_move", 0x1a, efct1a_set, efct1a_move, 18, -1, 1, false, false, flags_form::owners},
    {"free1e_move", 0x1b, efct1b_set, free1e_move, 18, -1, 1, false, false, flags_form::owners, true},
    {"efct1b_move 0x1c", 0x1c, efct1c_set, efct1b_move, 19, 1, 1, false, false, flags_form::owners, true},
    {"free1f_move", 0x1f, efct1f_set, free1f_move, 18, -1, 1, false, true, flags_form::owners},
    {"efct1f_move", 0x1f, efct1f_set, efct1f_move, 19, 1, 1, false, true, flags_form::owners},
    {"free_move 0x29", 0x29, efct29_set, free_move, 18, -1, 1, false, false, flags_form::owners},
    {"efct2e_move", 0x2e, efct2e_set, efct2e_move, 18, -1, 1, false, false, flags_form::owners, false, 1},
};

int8_t expected_stack(const follower_row& r, int8_t owner_stack) { return r.fixed_place ? 2 : owner_stack; }
// The sum is cast back to a signed byte, as the priority is stored. An owner at 9 gives 8 for a
// row of -1 and 10 for a row of 1. A prio_by of 0 counts as -1 here, which holds for 0x10 only
// while its step is not running, because the step then sets the priority from the number.
int8_t expected_prio(const follower_row& r, int8_t owner_prio) {
  if (r.fixed_place) return -1;
  return static_cast<int8_t>(owner_prio + (r.prio_by != 0 ? r.prio_by : -1));
}

// For n = 3 an object on byte 18 gets the bytes 3 and 17, one on byte 19 gets 17 and 3. Reading
// the wrong byte would show cell 1700 instead of 300, and would keep the object visible when n is
// 0.
void name_own(const follower_row& r, uint8_t n) {
  // The other byte names 17 throughout: an object reading the wrong byte shows it.
  if (r.byte == 18) {
    names(n, 17);
  } else {
    names(17, n);
  }
}

// Looks the object up by its move function, because a pair adds two objects and the newest is the
// second one made, which need not be the one the row describes.
WORK* made(const follower_row& r, PLW* p) {
  r.set(p);
  return object_of(r.move);
}

// Reads the owner at the time of the call, so call it after the owner's flags have been changed.
// With 0x400 the translucent form gives 0x420, with 0x40 it gives 0x60; the own form gives 0x400
// in both cases.
uint32_t expected_flags(const follower_row& r, const PLW* p) {
  switch (r.flags) {
    case flags_form::owners:
      return p->wk.disp_flags;
    case flags_form::translucent:
      return p->wk.disp_flags | 0x20;
    case flags_form::own:
      break;
  }
  return 0x400;  // 0x0a's tint on the cell runs' unmarked frames
}

}  // namespace

// ---- Set-ups ----

TEST(resident_effects, each_set_up_makes_its_objects_for_the_owner_and_a_short_pool_the_first_only) {
  struct setup_row {
    uint8_t c;
    void (*set)(PLW*);
    void (*first)(WORK*);
    void (*second)(WORK*);  // or nullptr
    uint8_t wide;
  };
  // The wide flag is 1 for 0x03 and 0x0b and 0 for the rest. Several characters share move
  // functions: 0x02, 0x06 and 0x16 have one in common, and 0x1b, 0x1c and 0x1d use the same pair,
  // so the character stored in the object is what tells these apart.
  const setup_row rows[] = {
      {0x01, efct01_set, free_move, efct_move, 0},
      {0x0f, efct0f_set, free_move, efct_move, 0},
      {0x11, efct11_set, free_move_00180BC0, efct_move_00180C90, 0},
      {0x02, efct02_set, efct_move_0017AAB0, nullptr, 0},
      {0x06, efct06_set, efct_move_0017AAB0, nullptr, 0},
      {0x03, efct03_set, efct03_move, nullptr, 1},
      {0x04, efct04_set, efct04_move, nullptr, 0},
      {0x07, efct07_set, efct07_move, nullptr, 0},
      {0x09, efct09_set, efct09_move, nullptr, 0},
      {0x0a, efct0a_set, efct0a_move, nullptr, 0},
      {0x0b, efct0b_set, efct0b_move, nullptr, 1},
      {0x0d, efct0d_set, efct0d_move, nullptr, 0},
      {0x10, efct10_set, efct10_move, nullptr, 0},
      {0x12, efct12_set, efct12_move, nullptr, 0},
      {0x13, efct13_set, efct13_main, nullptr, 0},
      {0x16, efct16_set, efct_move_0017AAB0, nullptr, 0},
      {0x17, efct17_set, free17_move, efct17_move, 0},
      {0x18, efct18_set, efct18_move, nullptr, 0},
      {0x19, efct19_set, efct19_move, nullptr, 0},
      {0x1a, efct1a_set, efct1a_move, nullptr, 0},
      {0x1b, efct1b_set, free1e_move, efct1b_move, 0},
      {0x1c, efct1c_set, free1e_move, efct1b_move, 0},
      {0x1d, efct1d_set, free1e_move, efct1b_move, 0},
      {0x1e, efct1e_set, free_move, efct_move, 0},
      {0x1f, efct1f_set, free1f_move, efct1f_move, 0},
      {0x22, efct22_set, free_move, efct_move, 0},
      {0x25, efct25_set, free_move, efct_move, 0},
      {0x26, efct26_set, free_move, efct_move, 0},
      {0x29, efct29_set, free_move, efct_move, 0},
      {0x2b, efct2b_set, free_move, efct_move, 0},
      {0x2c, efct2c_set, free_move, efct_move, 0},
      {0x2d, efct2d_set, efct2d_move, nullptr, 0},
      {0x2e, efct2e_set, efct2e_move, nullptr, 0},
  };
  for (const setup_row& r : rows) {
    CASE("character", r.c);
    PLW* p = fresh_owner(r.c);
    // side_no and wk.side are made to disagree, so the check for side 1 below proves that the
    // set-up takes the side from side_no.
    p->side_no = 1;
    p->wk.side = 0;
    r.set(p);
    int32_t count = r.second != nullptr ? 2 : 1;
    ASSERT_EQ(Work_chain_ctr[0], count);
    // The second made is at the head of list 0, so it runs first.
    WORK* head = newest();
    EXPECT_EQ(head->move, port_slot_of(r.second != nullptr ? r.second : r.first));
    if (r.second != nullptr) EXPECT_EQ(work_at(head->next)->move, port_slot_of(r.first));
    // Walks list 0 by module addresses until 0. The lists have not run yet, so phase and shown are
    // still 0: a set-up only prepares the object, and its first run does the rest.
    for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) {
      const WORK* w = work_at(a);
      EXPECT_EQ(w->owner, port_addr(p));
      EXPECT_EQ(w->char_id, r.c);
      EXPECT_EQ(w->live, 1);
      EXPECT_EQ(w->side, 1);
      EXPECT_EQ(w->wide_flag, r.wide);
      EXPECT_EQ(w->phase, 0);
      EXPECT_EQ(w->shown, 0);
    }
    Work_init();
    // With one work left, a pair makes its first object and goes without the second. The repeated
    // call finds no work at all and must leave the count at 1.
    leave_free(1);
    r.set(p);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    EXPECT_EQ(newest()->move, port_slot_of(r.first));
    r.set(p);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_initialisers_call_the_set_ups_and_no_hole_is_left) {
  const uint8_t chars[] = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x09, 0x0a, 0x0b, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x16, 0x17,
                           0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x22, 0x25, 0x26, 0x29, 0x2b, 0x2c, 0x2d, 0x2e};
  for (uint8_t c : chars) {
    CASE("character", c);
    PLW* p = fresh_owner(c);
    // Clearing the record of holes just before the call means that the names checked afterwards
    // come from this initialiser alone.
    port_holes_reset();
    port_slot_call<int32_t(PLW*)>(pl_init_jmp[c], "pl_init_jmp", p);
    // At least one rather than an exact count, since an initialiser may start more than the
    // residents: that of 0x1e makes three objects, a companion and the pair.
    EXPECT_TRUE(Work_chain_ctr[0] >= 1);
    // Only the attached objects some initialisers also start may still be missing.
    for (int32_t i = 0; i < port_hole_count; i++) EXPECT_EQ(strncmp(port_holes[i].name, "pls", 3), 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

// ---- Following the number ----

TEST(resident_effects, every_object_shows_steps_hides_and_restarts_by_its_number) {
  for (const follower_row& r : followers) {
    CASE(r.name, r.c);
    PLW* p = fresh_owner(r.c);
    WORK* w = made(r, p);
    ASSERT_TRUE(w != nullptr);
    // Numbers 3, 3, 0, 3.
    name_own(r, 3);
    // The first run takes the object from phase 0 to 1, records the number in kind[2] and loads
    // the first cell at once, so 3 gives cell 300. Rows with hidden_first hold that cell too but
    // do not draw it until the next run.
    run_lists();
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->kind[2], 3);
    EXPECT_EQ(w->shown, r.hidden_first ? 0 : 1);
    EXPECT_EQ(w->ss_char, 300);
    EXPECT_EQ(w->trans_type, r.int_type);
    EXPECT_EQ(w->trans_no, r.int_blend);
    EXPECT_EQ(w->facing, r.int_unmirrored ? 0 : 1);
    EXPECT_EQ(w->x_int, 20);
    EXPECT_EQ(w->y_int, 7);
    EXPECT_EQ(w->pal_base, 3);
    EXPECT_EQ(w->set_up, 1);
    // Just the sums are compared, so the way 32 and 64 are split between the two margins of each
    // pair is left open.
    EXPECT_EQ(work_margins(w)[0] + work_margins(w)[1], 32);
    EXPECT_EQ(work_margins(w)[2] + work_margins(w)[3], 64);
    EXPECT_EQ(w->char_data, p->wk.char_data);
    p->wk.x_int = 30;
    // The number is unchanged, so the animation steps from 300 to 301 while the object moves with
    // the owner from 20 to 30. Objects hidden in their first frame are visible from here on.
    run_lists();
    EXPECT_EQ(w->kind[2], 3);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 301);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->x_int, 30);
    // A blend of 5 lasts beyond the first frame except for 0x09, the one row that combines it with
    // int_unmirrored: that object chooses its blend by number and goes back to 1 for number 3.
    EXPECT_EQ(w->trans_no, r.int_blend == 5 && !r.int_unmirrored ? 5 : 1);
    name_own(r, 0);
    // Number 0 hides the object and leaves its cell at 301. Because kind[2] is now 0, naming 3
    // again counts as a new number and starts from 300 instead of going on to 302.
    run_lists();
    EXPECT_EQ(w->kind[2], 0);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->ss_char, 301);
    name_own(r, 3);
    run_lists();
    EXPECT_EQ(w->kind[2], 3);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 300);
    // The owner's hit-stop holds a running animation; a new number still starts at once.
    p->hit_stop_still = 2;
    run_lists();
    EXPECT_EQ(w->ss_char, 300);
    name_own(r, 5);
    run_lists();
    EXPECT_EQ(w->ss_char, 500);
    // The second run under hit-stop shows that the new animation is held once it has started: 500
    // stays until the stop is cleared, and then 501 follows.
    run_lists();
    EXPECT_EQ(w->ss_char, 500);
    p->hit_stop_still = 0;
    run_lists();
    EXPECT_EQ(w->ss_char, 501);
    // Each frame the entry sets the priority and scale from the owner's.
    p->wk.prio = 9;
    run_lists();
    // 0x10 is left out because its step, which runs after the entry, replaces the priority with
    // one chosen by the number.
    if (r.prio_by != 0) EXPECT_EQ(w->prio, expected_prio(r, 9));
    EXPECT_EQ(w->stack, expected_stack(r, 4));
    EXPECT_EQ(w->scale_x, r.doubled ? 3.0f : 1.5f);
    EXPECT_EQ(w->scale_y, r.doubled ? 3.0f : 1.5f);
    EXPECT_EQ(w->disp_flags, expected_flags(r, p));
    EXPECT_EQ(Work_chain_ctr[0], pair_set(r.set) ? 2 : 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, priorities_wrap_as_signed_bytes) {
  struct pair_row {
    uint8_t c;
    void (*set)(PLW*);
    void (*below)(WORK*);
    void (*above)(WORK*);
  };
  const pair_row rows[] = {{0x01, efct01_set, free_move, efct_move}, {0x17, efct17_set, free17_move, efct17_move}};
  for (const pair_row& r : rows) {
    CASE("character", r.c);
    PLW* p = fresh_owner(r.c);
    r.set(p);
    // Priorities are signed bytes and wrap instead of stopping at the limit: 127 + 1 becomes -128,
    // 127 - 1 is 126, and -128 - 1 becomes 127. No number is named here, so this also shows that
    // the priority is set for a hidden object.
    p->wk.prio = 127;
    run_lists();
    EXPECT_EQ(object_of(r.above)->prio, -128);
    EXPECT_EQ(object_of(r.below)->prio, 126);
    p->wk.prio = -128;
    run_lists();
    EXPECT_EQ(object_of(r.below)->prio, 127);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, either_players_freeze_stands_the_object_but_its_attributes_follow_the_owner) {
  for (const follower_row& r : followers) {
    // The owner is player 1 in both passes and s picks whose freeze is set, so the second pass
    // shows that the opponent's freeze stops the object too.
    for (int s = 0; s < 2; s++) {
      CASE(r.name, s);
      PLW* p = fresh_owner(r.c);
      WORK* w = made(r, p);
      name_own(r, 3);
      run_frames(2);
      ASSERT_EQ(w->ss_char, 301);
      // Everything is changed at once to separate two halves of a frame. Cell, number and place
      // belong to the step and keep 301, 3 and 20; stack, priority, scale and flags are copied
      // before it and follow the owner. When the freeze ends, number 5 is noticed for the first
      // time, so the cell is 500 and not 302.
      player_work[s].super_freeze = 1;
      p->wk.x_int = 50;
      p->wk.stack = 6;
      p->wk.prio = 2;
      p->wk.scale_x = p->wk.scale_y = 1.25f;
      p->wk.disp_flags = 0x40;
      name_own(r, 5);
      run_frames(3);
      EXPECT_EQ(w->ss_char, 301);
      EXPECT_EQ(w->kind[2], 3);
      EXPECT_EQ(w->x_int, 20);
      EXPECT_EQ(w->stack, expected_stack(r, 6));
      EXPECT_EQ(w->prio, expected_prio(r, 2));
      EXPECT_EQ(w->scale_x, r.doubled ? 2.5f : 1.25f);
      EXPECT_EQ(w->disp_flags, r.flags == flags_form::own ? 0x400u : expected_flags(r, p));
      player_work[s].super_freeze = 0;
      run_lists();
      EXPECT_EQ(w->ss_char, 500);
      EXPECT_EQ(w->x_int, 50);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, an_owner_that_changes_character_loses_its_residents_at_their_next_mov) {
  for (const follower_row& r : followers) {
    CASE(r.name, r.c);
    PLW* p = fresh_owner(r.c);
    r.set(p);
    name_own(r, 3);
    run_lists();
    // The object keeps the character it was made for, and any other value in the owner ends it;
    // 0x01 becoming 0x02 is enough. Both halves of a pair go in the same run, and the free count
    // of 300 shows that their works went back to the pool.
    p->wk.char_id = static_cast<uint8_t>(r.c + 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
  }
  CASE(nullptr, 0);
  unbind_models();
}

// ---- The variants ----

TEST(resident_effects, frames_with_a_marker_double_the_scale_of_0x07_and_0x12_also_while_frozen) {
  // Animation 6: marked, plain, marked and held.
  const frame8 a6[] = {{1, 0, 0, 1, 600, -1}, {1, 0, 0, 0, 601, -1}, {1, flag_hold, 0, 2, 602, -1}};
  void (*const sets[])(PLW*) = {efct07_set, efct12_set};
  const uint8_t chars[] = {0x07, 0x12};
  for (int i = 0; i < 2; i++) {
    CASE("character", chars[i]);
    PLW* p = fresh_owner(chars[i]);
    put_anim(6, a6, 3);
    sets[i](p);
    WORK* w = newest();
    names(6, 0);
    // One value for each run, from an owner's scale of 1.5: marker 1 gives 3.0, no marker 1.5,
    // marker 2 gives 3.0 again, and the held frame repeats it. Any marker other than 0 doubles;
    // its value is not a factor.
    const float want[] = {3.0f, 1.5f, 3.0f, 3.0f};
    for (float s : want) {
      run_lists();
      EXPECT_EQ(w->scale_x, s);
      EXPECT_EQ(w->scale_y, s);
    }
    // Frozen on the marked frame: 2.0 times the owner's each frame, never more.
    player_work[1].super_freeze = 1;
    p->wk.scale_x = 1.25f;
    // Three runs tell a fresh doubling from a repeated one: 1.25 has to end at 2.5, where doubling
    // the object's own last scale would keep growing. scale_y still comes from the owner's 1.5 and
    // stays 3.0.
    run_frames(3);
    EXPECT_EQ(w->scale_x, 2.5f);
    EXPECT_EQ(w->scale_y, 3.0f);
    player_work[1].super_freeze = 0;
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_0x03_effect_is_always_drawn_at_alpha_0_7_with_the_owners_colours) {
  PLW* p = fresh_owner(0x03);
  p->wk.rgb[1] = 0.25f;
  efct03_set(p);
  WORK* w = newest();
  names(3, 0);
  // The first pass is the int frame and the second an ordinary step; both have to replace the
  // owner's alpha of 0.4 and add 0x20 to its 0x400. The frozen run afterwards shows that the
  // override does not depend on the step.
  for (int f = 0; f < 2; f++) {
    run_lists();
    EXPECT_EQ(w->alpha, 0.7f);
    EXPECT_EQ(w->rgb[1], 0.25f);
    EXPECT_EQ(w->disp_flags, 0x420u);
  }
  player_work[0].super_freeze = 1;
  p->wk.alpha = 0.9f;
  run_lists();
  EXPECT_EQ(w->alpha, 0.7f);
  player_work[0].super_freeze = 0;
  unbind_models();
}

TEST(resident_effects, the_0x0d_and_0x2d_effects_show_the_first_frame_unmirrored_and_stand_left_when_the_owner_faces_away) {
  // The counter holds two choices: below 2 it is 0x0d, otherwise 0x2d, and bit 0 is the owner's
  // facing. So 3 means 0x2d with an owner facing 1.
  for (uint8_t facing = 0; facing < 4; facing++) {
    CASE("facing, 0x2d", facing);
    PLW* p = fresh_owner(facing < 2 ? 0x0d : 0x2d);
    p->wk.facing = facing & 1;
    (facing < 2 ? efct0d_set : efct2d_set)(p);
    WORK* w = newest();
    names(3, 0);
    run_lists();
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->facing, 0);
    EXPECT_EQ(w->x_int, 20);  // the int frame takes the owner's place unshifted
    // The number is not recorded even though its first cell is already on show, unlike the plain
    // followers, where kind[2] is 3 by now.
    EXPECT_EQ(w->kind[2], 0);
    // For an owner facing 1 the shift is cut to 7 before it is taken from 20, which gives 13;
    // cutting 20 - 7.5 = 12.5 afterwards would give 12. The shift is worked out from the owner's
    // place each time, so three runs do not add up.
    for (int f = 0; f < 3; f++) {
      run_lists();
      // Started again every frame: always the first frame, with its full time.
      EXPECT_EQ(w->ss_char, 300);
      EXPECT_EQ(w->frame_timer, 1);
      EXPECT_EQ(w->facing, 0);
      // 5 × 1.5 = 7.5, truncated.
      EXPECT_EQ(w->x_int, (facing & 1) != 0 ? 13 : 20);
    }
    names(5, 0);
    run_lists();
    EXPECT_EQ(w->ss_char, 500);
    names(0, 0);
    run_lists();
    EXPECT_EQ(w->shown, 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_0x09_effect_blends_soft_for_number_17_only) {
  PLW* p = fresh_owner(0x09);
  efct09_set(p);
  WORK* w = newest();
  names(3, 0);
  run_lists();
  EXPECT_EQ(w->trans_no, 5);  // the int frame, whatever the number
  EXPECT_EQ(w->facing, 0);
  run_lists();
  EXPECT_EQ(w->trans_no, 1);
  EXPECT_EQ(w->facing, 1);
  names(17, 0);
  run_lists();
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(w->ss_char, 1700);
  // With no number the last blend stays.
  names(0, 0);
  run_lists();
  EXPECT_EQ(w->trans_no, 5);
  names(5, 0);
  run_lists();
  EXPECT_EQ(w->trans_no, 1);
  unbind_models();
}

TEST(resident_effects, the_0x0a_effect_is_tinted_on_unmarked_frames_and_plain_on_marked_ones) {
  // Animation 6: unmarked, marked, unmarked and held.
  const frame8 a6[] = {{1, 0, 0, 0, 600, -1}, {1, 0, 0, 1, 601, -1}, {1, flag_hold, 0, 0, 602, -1}};
  PLW* p = fresh_owner(0x0a);
  put_anim(6, a6, 3);
  // Flag 0x20 and red 0.1 are values this object must not pick up: it expects its own tint with
  // 0x400 on unmarked frames, and plain 1.0 with flags 0 on marked ones.
  p->wk.disp_flags = 0x20;
  p->wk.rgb[0] = 0.1f;
  efct0a_set(p);
  WORK* w = newest();
  names(6, 0);
  struct want_row {
    float r, g, b;
    uint32_t flags;
  };
  const want_row want[] = {{0.6f, 0.3f, 0.6f, 0x400}, {1.0f, 1.0f, 1.0f, 0}, {0.6f, 0.3f, 0.6f, 0x400}};
  for (const want_row& k : want) {
    run_lists();
    EXPECT_EQ(w->rgb[0], k.r);
    EXPECT_EQ(w->rgb[1], k.g);
    EXPECT_EQ(w->rgb[2], k.b);
    EXPECT_EQ(w->disp_flags, k.flags);
    EXPECT_EQ(w->scale_x, 1.5f);
  }
  unbind_models();
}

TEST(resident_effects, the_0x10_effect_puts_numbers_13_and_14_on_stack_0_and_the_others_on_top) {
  struct row {
    uint8_t n;
    int8_t stack, prio;
  };
  // Both kinds of priority come from an owner at stack 4 and priority 5. Numbers 13 and 14 keep 5
  // - 1 = 4 but move to stack 0; the others keep stack 4 and get the fixed priority -1.
  const row rows[] = {{13, 0, 4}, {14, 0, 4}, {3, 4, -1}, {17, 4, -1}};
  for (const row& k : rows) {
    CASE("number", k.n);
    PLW* p = fresh_owner(0x10);
    efct10_set(p);
    WORK* w = newest();
    names(k.n, 0);
    // Two runs, because the int frame and the later step must each place the object by its number.
    for (int f = 0; f < 2; f++) {
      run_lists();
      EXPECT_EQ(w->stack, k.stack);
      EXPECT_EQ(w->prio, k.prio);
      EXPECT_EQ(w->scale_x, 3.0f);
    }
    // No number: the owner's stack and priority less one as the entry copied them.
    names(0, 0);
    run_lists();
    EXPECT_EQ(w->stack, 4);
    EXPECT_EQ(w->prio, 4);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_0x13_effect_hides_its_int_frame_and_holds_the_first_frame_of_each_number) {
  PLW* p = fresh_owner(0x13);
  efct13_set(p);
  WORK* w = newest();
  names(3, 0);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->x_int, 20);
  EXPECT_EQ(w->trans_no, 1);
  // The cell stays at 300 while the number is unchanged. Unlike the object of 0x0d, this one does
  // take the owner's facing once its int frame is over.
  for (int f = 0; f < 3; f++) {
    run_lists();
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 300);
    EXPECT_EQ(w->facing, 1);
  }
  names(5, 0);
  run_lists();
  EXPECT_EQ(w->ss_char, 500);
  // No number: hidden, and neither place nor facing is taken.
  names(0, 0);
  p->wk.x_int = 90;
  // The owner moves and turns while the object is hidden. The object keeps 20 and facing 1 until a
  // number is named again, and then jumps to 90 in the same run that shows cell 500.
  p->wk.facing = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, 20);
  EXPECT_EQ(w->facing, 1);
  names(5, 0);
  run_lists();
  EXPECT_EQ(w->ss_char, 500);
  EXPECT_EQ(w->x_int, 90);
  unbind_models();
}

TEST(resident_effects, the_die_of_0x0b_and_0x13_hides_at_once_and_ers_releases_a_frame_later) {
  void (*const sets[])(PLW*) = {efct0b_set, efct13_set};
  const uint8_t chars[] = {0x0b, 0x13};
  for (int i = 0; i < 2; i++) {
    CASE("character", chars[i]);
    PLW* p = fresh_owner(chars[i]);
    sets[i](p);
    WORK* w = newest();
    names(3, 0);
    run_frames(2);
    ASSERT_EQ(w->shown, 1);
    // Ending takes two runs for these objects: the first hides the object and moves it to the
    // erase phase with its work still on the list, the second gives the work back. Code that
    // counts works right after the die phase still finds this one.
    w->phase = work_phase_die;
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, work_phase_erase);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  // The others release in their die frame.
  PLW* p = fresh_owner(0x04);
  efct04_set(p);
  // This run completes the int frame first, so the die phase is set on an object that is already
  // running.
  run_lists();
  newest()->phase = work_phase_die;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  CASE(nullptr, 0);
  unbind_models();
}

// ---- The follower of 0x0e's shells ----

namespace {

// A live shell of player 1 (character 0x0e) at x 70 facing +x, priority 3 on stack 2, palette 9;
// its current frame is shell_frame.
HITCK_WORK* fresh_shell(PLW* p) {
  // Starts with an empty hit-check chain, so this shell is the only one. Place, facing, priority,
  // stack, palette, scale, flags and alpha all differ from the owner's, and a follower that copied
  // from the player instead of the shell would show it.
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.char_id = 0x0e;
  s->wk.phase = 1;
  s->wk.x_int = 70;
  s->wk.facing = 0;
  s->wk.prio = 3;
  s->wk.stack = 2;
  s->wk.pal_base = 9;
  s->wk.scale_x = s->wk.scale_y = 1.0f;
  s->wk.disp_flags = 0x20;
  s->wk.alpha = 0.5f;
  // The record is shared between tests, so a number from an earlier one would carry over. Callers
  // have to write their number after this call, not before it.
  memset(&shell_frame, 0, sizeof shell_frame);
  s->wk.frame = port_addr(&shell_frame);
  return s;
}

}  // namespace

TEST(resident_effects, the_shell_follower_shows_its_shells_number_where_the_shell_is_without_a_hit_stop_wait) {
  PLW* p = fresh_owner(0x0e);
  HITCK_WORK* s = fresh_shell(p);
  names(5, 5);  // the owner's frame is not the follower's
  shell_frame.b15[3] = 3;
  efct0e_set(s);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* w = newest();
  EXPECT_EQ(w->move, port_slot_of(efct_move_001804D0));
  EXPECT_EQ(w->target, port_addr(s));
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->char_id, 0x0e);
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 300);
  EXPECT_EQ(w->x_int, 70);
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->pal_base, 9);
  // The animation data comes from the player, while place, facing, palette and the drawing
  // attributes come from the shell. The priority is the shell's 3 less one.
  EXPECT_EQ(w->char_data, p->wk.char_data);
  EXPECT_EQ(w->prio, 2);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->disp_flags, 0x20u);
  EXPECT_EQ(w->alpha, 0.5f);
  EXPECT_EQ(w->scale_x, 1.0f);
  // The player's hit-stop would hold a resident's animation; the follower goes on to 301 and moves
  // with its shell to 80.
  p->hit_stop_still = 3;
  s->wk.x_int = 80;
  run_lists();
  EXPECT_EQ(w->ss_char, 301);
  EXPECT_EQ(w->x_int, 80);
  // Under either player's freeze the copies still follow the shell; its step stands still.
  s->wk.prio = 6;
  s->wk.rgb[2] = 0.25f;
  s->wk.scale_z = 3.0f;
  s->wk.x_int = 90;
  player_work[1].super_freeze = 1;
  // The priority becomes 6 - 1 = 5 and colour and scale are copied, but x stays at 80 although the
  // shell is at 90. The run after the freeze catches up.
  run_lists();
  EXPECT_EQ(w->prio, 5);
  EXPECT_EQ(w->rgb[2], 0.25f);
  EXPECT_EQ(w->scale_z, 3.0f);
  EXPECT_EQ(w->x_int, 80);
  player_work[1].super_freeze = 0;
  run_lists();
  EXPECT_EQ(w->x_int, 90);
  shell_frame.b15[3] = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  unbind_models();
}

TEST(resident_effects, the_shell_follower_goes_when_its_shell_dies_changes_is_unnamed_or_is_given_back) {
  struct end_row {
    const char* name;
    // Takes the follower as well as the shell, because one row breaks the link from the follower's
    // side by clearing its target.
    void (*end)(HITCK_WORK*, WORK*);
  };
  const end_row rows[] = {
      {"die phase", [](HITCK_WORK* s, WORK*) { s->wk.phase = work_phase_die; }},
      {"erase phase", [](HITCK_WORK* s, WORK*) { s->wk.phase = work_phase_erase; }},
      {"other character", [](HITCK_WORK* s, WORK*) { s->wk.char_id = 0x0f; }},
      {"no shell", [](HITCK_WORK*, WORK* w) { w->target = 0; }},
      // Given back to the pool: its frame pointer is stale and must not be read.
      {"released", [](HITCK_WORK* s, WORK*) {
         Push_hitck(s);
         s->wk.frame = 0xFFFFFFF0u;
       }},
      {"released and taken again by another owner", [](HITCK_WORK* s, WORK*) {
         // The pulled record is live, in phase 1. If the pool hands out the same record again, the
         // phase cannot give it away, and the character 0x05 in place of 0x0e is what ends the
         // follower.
         Push_hitck(s);
         HITCK_WORK* again = Pull_hitck(nullptr, 0, pull_top);
         again->wk.char_id = 0x05;
         again->wk.phase = 1;
       }},
  };
  for (const end_row& r : rows) {
    CASE(r.name, 0);
    PLW* p = fresh_owner(0x0e);
    HITCK_WORK* s = fresh_shell(p);
    shell_frame.b15[3] = 3;
    efct0e_set(s);
    WORK* w = newest();
    run_lists();
    ASSERT_EQ(w->shown, 1);
    // Cleared after the normal run, so the zero expected below covers just the run in which the
    // follower finds its shell gone.
    port_holes_reset();
    r.end(s, w);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
    EXPECT_EQ(port_hole_count, 0);
  }
  // No work free: no follower, and the shell goes on.
  CASE("empty pool", 0);
  PLW* p = fresh_owner(0x0e);
  HITCK_WORK* s = fresh_shell(p);
  leave_free(0);
  efct0e_set(s);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  // A record the hit-check chain does not hold makes nothing.
  Work_init();
  // The work pool has been refilled by now, so a count of 0 can only come from the refusal of the
  // released shell, which also leaves one named hole behind.
  Push_hitck(s);
  port_holes_reset();
  efct0e_set(s);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(hole_calls("efct0e_set: not a live shell"), 1u);
  CASE(nullptr, 0);
  unbind_models();
}

// ---- Fighters 0x1e, 0x1f and 0x2e ----

TEST(resident_effects, the_0x1f_pair_draws_numbers_9_to_127_at_alpha_0_7_whatever_the_owners_flags) {
  struct row {
    uint8_t n;
    bool translucent;
  };
  // The rows sit on both edges of the range: 8 and 9 below, 127 and 128 above. Read as signed
  // bytes, 128 and 255 would be -128 and -1, both under 9. Inside the range the flags are exactly
  // 0x20, replacing the owner's 0x400, whereas 0x03 adds to it.
  const row rows[] = {{3, false}, {8, false}, {9, true}, {17, true}, {127, true}, {128, false}, {255, false}};
  for (const row& k : rows) {
    CASE("number", k.n);
    PLW* p = fresh_owner(0x1f);
    efct1f_set(p);
    names(3, 3);
    run_lists();
    // The number as the objects hold it: a held number only steps what runs.
    for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) work_at(a)->kind[2] = k.n;
    // The frame has to name the same number that was just put in kind[2]. Otherwise the objects
    // would see a new number and start its animation, and fresh_owner lays down no cell run for 8,
    // 9, 127, 128 or 255.
    names(k.n, k.n);
    for (int f = 0; f < 2; f++) {
      run_lists();
      for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) {
        const WORK* w = work_at(a);
        EXPECT_EQ(w->alpha, k.translucent ? 0.7f : 0.4f);
        EXPECT_EQ(w->disp_flags, k.translucent ? 0x20u : 0x400u);
      }
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_0x1f_first_object_doubles_on_unmarked_frames_the_second_always_and_0x2e_on_marked_ones) {
  // Animation 6: unmarked, marked, unmarked and held.
  const frame8 a6[] = {{1, 0, 0, 0, 600, -1}, {1, 0, 0, 1, 601, -1}, {1, flag_hold, 0, 0, 602, -1}};
  struct row {
    uint8_t c;
    void (*set)(PLW*);
    void (*move)(WORK*);
    // The scale after each of four runs. For free1f_move the first is the int frame at 3.0; the
    // second looks at unmarked cell 600 and gives 3.0, the third at marked 601 and gives 1.5, the
    // fourth at 602 and gives 3.0. The 0x2e object looks at the cell just reached, so its 3.0
    // falls on the second run.
    float want[4];
  };
  // free1f_move doubles by the marker of the frame shown before its step, 0x2e by the one after.
  const row rows[] = {
      {0x1f, efct1f_set, free1f_move, {3.0f, 3.0f, 1.5f, 3.0f}},
      {0x1f, efct1f_set, efct1f_move, {3.0f, 3.0f, 3.0f, 3.0f}},
      {0x2e, efct2e_set, efct2e_move, {1.5f, 3.0f, 1.5f, 1.5f}},
  };
  for (const row& r : rows) {
    CASE("character", r.c);
    PLW* p = fresh_owner(r.c);
    put_anim(6, a6, 3);
    r.set(p);
    WORK* w = object_of(r.move);
    names(6, 6);
    for (float want : r.want) {
      run_lists();
      EXPECT_EQ(w->scale_x, want);
      EXPECT_EQ(w->scale_y, want);
    }
  }
  // 0x2e frozen on a marked frame: twice the owner's scale each frame, never more.
  CASE("frozen", 0);
  const frame8 marked[] = {{1, flag_hold, 0, 1, 600, -1}};
  PLW* p = fresh_owner(0x2e);
  put_anim(7, marked, 1);
  efct2e_set(p);
  WORK* w = newest();
  names(7, 0);
  run_lists();
  player_work[1].super_freeze = 1;
  p->wk.scale_x = 1.25f;
  // Depth is copied but not doubled: scale_z has to stay at 0.5 while scale_x becomes 2 x 1.25 =
  // 2.5.
  p->wk.scale_z = 0.5f;
  run_frames(3);
  EXPECT_EQ(w->scale_x, 2.5f);
  EXPECT_EQ(w->scale_y, 3.0f);
  EXPECT_EQ(w->scale_z, 0.5f);
  player_work[1].super_freeze = 0;
  CASE(nullptr, 0);
  unbind_models();
}

TEST(resident_effects, the_0x1e_initialiser_makes_the_companion_before_the_pair) {
  PLW* p = fresh_owner(0x1e);
  p->side_no = 1;
  p->wk.rgb[2] = 0.5f;
  port_slot_call<int32_t(PLW*)>(pl_init_jmp[0x1e], "pl_init_jmp", p);
  // New works go to the head of the list, so the companion, made first, is the last of the three.
  // The lists have not run, so its stack, colours and scale were already copied from the owner
  // when it was made; its priority is the owner's 5 plus one.
  ASSERT_EQ(Work_chain_ctr[0], 3);
  WORK* head = newest();
  EXPECT_EQ(head->move, port_slot_of(efct_move));
  WORK* second = work_at(head->next);
  EXPECT_EQ(second->move, port_slot_of(free_move));
  WORK* pet = work_at(second->next);
  EXPECT_EQ(pet->move, port_slot_of(pet1e_move));
  EXPECT_EQ(pet->live, 255);
  EXPECT_EQ(pet->owner, port_addr(p));
  EXPECT_EQ(pet->char_id, 0x1e);
  EXPECT_EQ(pet->side, 1);
  EXPECT_EQ(p->wk.target, port_addr(pet));
  EXPECT_EQ(pet->stack, 4);
  EXPECT_EQ(pet->prio, 6);
  EXPECT_EQ(pet->disp_flags, 0x400u);
  EXPECT_EQ(pet->alpha, 0.4f);
  EXPECT_EQ(pet->rgb[2], 0.5f);
  EXPECT_EQ(pet->scale_x, 1.5f);
  // One work free: the companion alone.
  Work_init();
  leave_free(1);
  // The same order as in the initialiser: the companion takes the last free work and the pair gets
  // nothing. Swapping the two calls would leave a resident and no companion.
  pet1e_set(p);
  efct1e_set(p);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->move, port_slot_of(pet1e_move));
  unbind_models();
}
