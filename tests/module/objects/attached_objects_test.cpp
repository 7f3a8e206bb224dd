// The attached objects of fighters 0x00, 0x01, 0x04 and 0x07 on hand-made owners: what the
// creators store and refuse, the move entry's owner check, copies and pause, the start, the run
// rules of each object and the end forms, with the animation service played by its model.
#include <stdlib.h>

#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

using creator = void (*)(PLW*, int32_t);

// One row for a creator and argument: whether a work is made, and the kind and stack it must then
// hold.
struct creator_case {
  const char* label;
  creator set;
  uint8_t c;
  int32_t arg;
  bool creates;
  uint8_t kind;
  int8_t stack;  // -1: the creator leaves +36 alone
  uint32_t move;
};

// The arguments 256 and 257 would read as 0 and 1 if cut to a byte, so their refusal shows that
// the creators compare the whole number.
const creator_case creators[] = {
    {"pls00 0", pls00_set, 0x00, 0, true, 0, 2, 0},
    {"pls00 1", pls00_set, 0x00, 1, false, 0, 0, 0},
    {"pls04 0", pls04_set, 0x04, 0, true, 7, 2, 0},
    {"pls04 1", pls04_set, 0x04, 1, false, 0, 0, 0},
    {"pls01 0", pls01_set, 0x01, 0, true, 0, -1, 0},
    {"pls01 1", pls01_set, 0x01, 1, true, 2, -1, 0},
    {"pls01 2", pls01_set, 0x01, 2, false, 0, 0, 0},
    {"pls01 256", pls01_set, 0x01, 256, false, 0, 0, 0},
    {"pls01 257", pls01_set, 0x01, 257, false, 0, 0, 0},
    {"pls01 -1", pls01_set, 0x01, -1, false, 0, 0, 0},
    {"pls07 0", pls07_set, 0x07, 0, true, 78, -1, 0},
    {"pls07 1", pls07_set, 0x07, 1, true, 72, -1, 0},
    {"pls07 2", pls07_set, 0x07, 2, true, 73, -1, 0},
    {"pls07 3", pls07_set, 0x07, 3, true, 74, -1, 0},
    {"pls07 4", pls07_set, 0x07, 4, false, 0, 0, 0},
    {"pls07 -1", pls07_set, 0x07, -1, false, 0, 0, 0},
    {"pls07 256", pls07_set, 0x07, 256, false, 0, 0, 0},
};

// A work holds the slot value of its move function, not a host pointer, so the expected value is
// looked up the same way.
uint32_t move_of(creator set) {
  if (set == pls00_set) return port_slot_of(pls00_move);
  if (set == pls04_set) return port_slot_of(pls04_move);
  if (set == pls01_set) return port_slot_of(pls01_move);
  return port_slot_of(pls07_move);
}

// The object's frame after `frames` fight frames.
void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

}  // namespace

TEST(attached_objects, creators_store_the_owner_and_kind_at_the_head_of_list_0) {
  for (const creator_case& k : creators) {
    CASE(k.label, k.arg);
    PLW* p = fresh_owners(k.c);
    p->side_no = 1;
    // An older work on the list makes the place of the new one visible: a creator that refuses
    // leaves this one newest, and one that accepts must link to it.
    WORK* older = Pull_work(nullptr, 0, pull_top);
    older->stack = 5;
    k.set(p, k.arg);
    WORK* w = newest();
    if (!k.creates) {
      EXPECT_TRUE(w == older);
      EXPECT_EQ(Work_chain_ctr[0], 1);
      continue;
    }
    ASSERT_TRUE(w != older && w != nullptr);
    EXPECT_EQ(w->next, port_addr(older));
    EXPECT_EQ(Work_chain_ctr[0], 2);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, move_of(k.set));
    EXPECT_EQ(w->char_id, k.c);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->kind[0], k.kind);
    EXPECT_EQ(w->phase, 0);
    // Creators marked -1 do not write the stack, so it reads 0 as in a new work, not the 5 of the
    // older one.
    EXPECT_EQ(w->stack, k.stack < 0 ? 0 : k.stack);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, an_empty_pool_or_a_foreign_owner_creates_nothing) {
  struct call {
    creator set;
    int32_t arg;
  };
  // Accepted and refused arguments are mixed, since neither may touch the lists when no work is
  // free.
  const call calls[] = {{pls00_set, 0}, {pls01_set, 1}, {pls04_set, 0}, {pls07_set, 3},
                        {pls07_set, 4}, {pls01_set, 2}, {pls00_set, 1}};
  PLW* p = fresh_owners(0x07);
  int32_t taken = 0;
  while (Pull_work(nullptr, 3, pull_end) != nullptr) taken++;
  // The pool holds 300 works. They all go to list 3, so list 0 stays empty and any object made by
  // mistake would show there.
  EXPECT_EQ(taken, 300);
  uint32_t top = Work_chain_top[0];
  for (const call& c : calls) c.set(p, c.arg);
  EXPECT_EQ(Work_chain_top[0], top);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_chain_ctr[3], 300);
  EXPECT_EQ(Work_free_ctr, 0);

  // A record that is not one of the two players: one hole, no work taken.
  Work_init();
  // The record has the right type but lies outside player_work, which is what the creator goes by.
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  uint32_t before = flow_test::hole_calls("pls07_set: owner is not a player record");
  pls07_set(&stray, 0);
  EXPECT_EQ(flow_test::hole_calls("pls07_set: owner is not a player record"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  // All 300 works are still free, so the owner is checked before a work is pulled.
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(attached_objects, the_start_stands_the_object_at_its_owner) {
  struct start_case {
    const char* label;
    creator set;
    uint8_t c;
    int32_t arg;
    bool floor;
    int16_t cell;
  };
  const start_case starts[] = {{"pls00", pls00_set, 0x00, 0, true, 100},
                               {"pls04", pls04_set, 0x04, 0, true, 170},
                               {"pls01", pls01_set, 0x01, 1, false, 120},
                               {"pls07", pls07_set, 0x07, 1, false, 720}};
  for (const start_case& k : starts) {
    CASE(k.label, 0);
    PLW* p = fresh_owners(k.c);
    // The owner must be in a state that the object accepts: mode 8 with special 5 for pls00, and
    // mode 7 with special 3 for the others here.
    owner_in(p, 0, k.c == 0 ? 8 : 7, 2, k.c == 0 ? 5 : 3);
    // Positions keep the whole part in the upper 16 bits and the fraction in the lower: 0x00280008
    // is 40 and 8/65536. The small fractions show whether a value is copied whole or rebuilt from
    // its integer.
    p->wk.x = 0x00280008;
    p->wk.y = 0x00300009;
    p->wk.z = 7;
    p->floor_y = -4;
    p->wk.facing = 1;
    p->wk.pal_base = 8;
    k.set(p, k.arg);
    WORK* w = newest();
    frames(1);  // the move entry runs phase 0, the start, alone
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->char_data, port_addr(image));
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->x, 0x00280008);
    EXPECT_EQ(w->z, 7);
    // Floor objects take floor_y as their whole part: -4 * 65536 is 0xFFFC0000, without the
    // owner's fraction. The others copy y unchanged, pls07 included, since its rise is added only
    // when it runs.
    EXPECT_EQ(w->y, k.floor ? static_cast<int32_t>(0xFFFC0000u) : 0x00300009);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->set_up, 1);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->pal_base, 8);
    const uint8_t* m = work_margins(w);
    EXPECT_TRUE(m[0] == 16 && m[1] == 16 && m[2] == 32 && m[3] == 32);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->kind[2], 0);
  }
  CASE(nullptr, 0);

  // The start enters the first frame of its animation (kind 0: animation 0, cell 100).
  PLW* p = fresh_owners(0x01);
  owner_in(p, 0, 7, 0, 0);
  pls01_set(p, 0);
  WORK* w = newest();
  pls01_move(w);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->ss_char, 100);
  // The frame is an address: the start of the animation data plus the first offset in the object's
  // animation table.
  EXPECT_EQ(w->frame, port_at<const CHAR_DATA>(w->char_data)->anim + *port_at<const uint32_t>(obj_anim_table(w)));
}

TEST(attached_objects, the_move_entry_copies_the_owners_display_even_while_paused) {
  struct entry_case {
    const char* label;
    creator set;
    uint8_t c;
    int32_t arg;
    uint32_t flag_or;
  };
  const entry_case entries[] = {{"pls00", pls00_set, 0x00, 0, 0x40},
                                {"pls04", pls04_set, 0x04, 0, 0x40},
                                {"pls01", pls01_set, 0x01, 0, 0},
                                {"pls07", pls07_set, 0x07, 1, 0}};
  for (const entry_case& k : entries) {
    CASE(k.label, 0);
    PLW* p = fresh_owners(k.c);
    owner_in(p, 0, k.c == 0 ? 8 : 7, 2, k.c == 0 ? 5 : 3);
    k.set(p, k.arg);
    WORK* w = newest();
    // The start has to run before the pause is set, so that the frames below show the running
    // object held still.
    frames(1);
    pl_opponent(p)->super_freeze = 1;
    p->wk.stack = 6;
    // -128 is the lowest value of a signed byte, and the object comes out at 127, the highest.
    // Limiting the result at -128 would change the drawing order.
    p->wk.prio = -128;
    p->wk.disp_flags = 0x420;
    p->wk.scale_x = 1.25f;
    p->wk.scale_y = 0.5f;
    p->wk.scale_z = 3.0f;
    p->wk.alpha = 0.25f;
    p->wk.rgb[2] = 0.75f;
    // The owner moves too, but position belongs to the part that the pause skips, so the object
    // must stay where it was.
    p->wk.x_int = 90;
    int32_t x = w->x, y = w->y;
    uint32_t frame = w->frame;
    uint8_t timer = w->frame_timer;
    frames(3);
    EXPECT_EQ(w->stack, 6);
    EXPECT_EQ(w->prio, 127);
    // The floor objects add 0x40 to the copied flags, 0x420 | 0x40 = 0x460; the others take them
    // unchanged.
    EXPECT_EQ(w->disp_flags, 0x420u | k.flag_or);
    EXPECT_TRUE(w->scale_z == 3.0f && w->alpha == 0.25f && w->rgb[2] == 0.75f);
    // A pls07 object on a marked frame shows twice the owner's scale, so the plain copy is asked
    // for only when its marker is 0.
    EXPECT_TRUE(w->scale_x == 1.25f || w->frame_b3 != 0);
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->y, y);
    EXPECT_EQ(w->frame, frame);
    EXPECT_EQ(w->frame_timer, timer);
    // The opponent's flag, not the owner's, pauses.
    pl_opponent(p)->super_freeze = 0;
    p->super_freeze = 1;
    frames(1);
    // A step of the animation either counts the timer or enters a new frame, so a change in one of
    // them proves that it ran.
    EXPECT_TRUE(w->frame != frame || w->frame_timer != timer);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, a_changed_owner_releases_the_object_at_once_in_every_phase) {
  for (uint8_t phase = 0; phase < 4; phase++) {
    CASE("phase", phase);
    PLW* p = fresh_owners(0x00);
    owner_in(p, 0, 8, 2, 5);
    pls00_set(p, 0);
    WORK* w = newest();
    // For phase 0 the frame is left out, so the owner changes before the start has run.
    if (phase > 0) frames(1);
    w->phase = phase;
    // A cell value that the test's animations do not use, so any animation started on the way out
    // would overwrite it.
    w->ss_char = 55;
    p->wk.char_id = 0x03;
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
    EXPECT_EQ(w->ss_char, 55);  // no end animation was started
    // The owner check comes before the phase is acted on, so release leaves the phase as it was.
    // The work can still be read here because release only returns it to the pool.
    EXPECT_EQ(w->phase, phase);
  }
  CASE(nullptr, 0);

  // Of three objects, the middle one releasing itself does not stop the third.
  PLW* p = fresh_owners(0x01);
  owner_in(p, 0, 7, 0, 0);
  pls01_set(p, 1);
  // New works go to the head of the list, so the one made first runs last.
  WORK* third = newest();
  pls01_set(p, 1);
  WORK* middle = newest();
  pls01_set(p, 1);
  WORK* first = newest();
  frames(1);
  middle->phase = 2;  // erases itself on its next run
  frames(1);
  // The list walk has to reach the next work although the current one has just been unlinked.
  EXPECT_EQ(Work_chain_ctr[0], 2);
  EXPECT_FALSE(work_linked(middle));
  EXPECT_EQ(first->ss_char, 121);  // both stepped to the animation's second frame
  EXPECT_EQ(third->ss_char, 121);
  unbind_models();
}

TEST(attached_objects, a_phase_past_the_table_is_a_hole_and_runs_nothing) {
  struct bad_case {
    creator set;
    uint8_t c;
    int32_t arg;
    uint8_t phase;
    const char* hole;
  };
  // Phases 0 to 3 are the valid ones. The table index is read as a signed byte, so 0x80 becomes
  // -128 and 255 becomes -1, and a check against the upper end alone would let both through.
  const bad_case bad[] = {{pls00_set, 0x00, 0, 4, "pls00_jmp_tbl__50[4]"},
                          {pls04_set, 0x04, 0, 0x80, "pls04_jmp_tbl__50[-128]"},
                          {pls01_set, 0x01, 0, 9, "pls01_jmp_tbl__51[9]"},
                          {pls07_set, 0x07, 0, 255, "pls07_jmp_tbl__53[-1]"}};
  for (const bad_case& k : bad) {
    CASE(k.hole, 0);
    PLW* p = fresh_owners(k.c);
    k.set(p, k.arg);
    WORK* w = newest();
    w->phase = k.phase;
    uint32_t before = flow_test::hole_calls(k.hole);
    frames(2);
    // One hole for each of the two frames: the object is neither released nor moved to another
    // phase, so it reports again every time it runs.
    EXPECT_EQ(flow_test::hole_calls(k.hole), before + 2);
    EXPECT_EQ(w->phase, k.phase);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, pls00_follows_the_owners_x_on_the_floor_until_step_5) {
  PLW* p = fresh_owners(0x00);
  owner_in(p, 0, 8, 0, 5);
  // The owner is in the air, so a y of 0 below shows that the object keeps to the floor and takes
  // only x from its owner.
  p->wk.y_int = 80;
  pls00_set(p, 0);
  WORK* w = newest();
  frames(1);
  for (uint8_t step = 0; step <= 4; step++) {
    p->wk.rtn[2] = step;
    p->wk.x_int = static_cast<int16_t>(10 * step);
    frames(1);
    CASE("step", step);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, 10 * step);
    EXPECT_EQ(w->y_int, 0);
  }
  CASE(nullptr, 0);
  // Step 4 is the last one it follows. Step 5 starts the end animation in the same frame and
  // leaves the object visible while it plays.
  p->wk.rtn[2] = 5;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 110);  // end animation 1
  frames(2);                    // 110 two frames, then the hold frame sets the end bit
  EXPECT_EQ(w->ss_char, 111);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  // The end bit is acted on one frame after it is set, so the last cell is still shown before the
  // work is released.
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Any other special or mode ends it the same way.
  struct leave_case {
    uint8_t mode;
    uint16_t special;
  };
  // Each case changes only one value of the accepted pair, mode 8 and special 5. The step stays at
  // 1, so it cannot be the cause.
  const leave_case leaves[] = {{7, 5}, {8, 4}};
  for (leave_case l : leaves) {
    CASE("leave", l.mode * 100 + l.special);
    p = fresh_owners(0x00);
    owner_in(p, 0, 8, 1, 5);
    pls00_set(p, 0);
    w = newest();
    frames(1);
    owner_in(p, 0, l.mode, 1, l.special);
    frames(1);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->ss_char, 110);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, a_floor_object_whose_owner_is_hit_hides_and_waits_for_its_end_bit) {
  struct hit_case {
    const char* label;
    creator set;
    uint8_t c, mode;
    uint16_t special;
  };
  const hit_case hits[] = {{"pls00", pls00_set, 0x00, 8, 5}, {"pls04", pls04_set, 0x04, 7, 3}};
  for (hit_case k : hits) {
    CASE(k.label, 0);
    PLW* p = fresh_owners(k.c);
    owner_in(p, 0, k.mode, 2, k.special);
    k.set(p, 0);
    WORK* w = newest();
    frames(1);
    // The cell is kept for comparison because a hit owner ends the object differently: it is
    // hidden at once and its current animation simply goes on.
    int16_t cell = w->ss_char;
    p->reaction_402[0] = 1;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->ss_char, cell);  // no end animation
    // The start animation loops on a linked frame: its end bit comes with that frame.
    int32_t n = 0;
    // The limit of 10 frames keeps the test from hanging if the end bit does not come.
    while (Work_chain_ctr[0] == 1 && n < 10) {
      // The bit is read before the frame runs, since the object reacts to the one left by the
      // frame before.
      bool end_before = obj_end(w);
      frames(1);
      n++;
      if (end_before) EXPECT_EQ(Work_chain_ctr[0], 0);
    }
    EXPECT_EQ(Work_chain_ctr[0], 0);
    // The phase is read from the released work: it went on from 2 to 3 on its way out.
    EXPECT_EQ(w->phase, 3);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, pls04_stays_through_steps_2_and_3_of_specials_3_and_4) {
  struct stay_case {
    uint8_t mode, step;
    uint16_t special;
    bool stays;
  };
  // Staying needs all three together: mode 7, step 2 or 3, and special 3 or 4. Each refused case
  // breaks just one of them.
  const stay_case cases[] = {{7, 2, 3, true},  {7, 3, 3, true},  {7, 2, 4, true}, {7, 3, 4, true},
                             {7, 1, 3, false}, {7, 4, 4, false}, {7, 2, 5, false}, {8, 2, 3, false}};
  for (const stay_case& k : cases) {
    CASE("mode/step/special", k.mode * 10000 + k.step * 100 + k.special);
    PLW* p = fresh_owners(0x04);
    owner_in(p, 0, 7, 2, 3);
    pls04_set(p, 0);
    WORK* w = newest();
    frames(1);
    // The object is first started under an owner that it accepts, so the change of state is what
    // ends it, not the start.
    owner_in(p, 0, k.mode, k.step, k.special);
    frames(1);
    EXPECT_EQ(w->phase, k.stays ? 1 : 2);
    // 170 is the cell of the running object and 180 that of its end animation, which plays visibly
    // here, unlike after a hit.
    EXPECT_EQ(w->ss_char, k.stays ? 170 : 180);
    EXPECT_EQ(w->shown, 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, pls04_of_the_type_2_intro_lives_while_the_owners_marker_reads_2) {
  PLW* p = fresh_owners(0x04);
  owner_in(p, 7, 0, 0, 0);
  p->wk.kind[0] = 2;
  p->wk.frame_b3 = 2;
  // This value would normally hide the object and end it. It is set so that the test fails if the
  // hit is looked at before the intro.
  p->reaction_402[0] = 1;  // the intro's rule comes first
  pls04_set(p, 0);
  WORK* w = newest();
  for (int32_t f = 0; f < 5; f++) {
    frames(1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
  }
  // Losing the marker hides the object at once, with no end animation, so the cell stays at 170.
  p->wk.frame_b3 = 0;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->ss_char, 170);  // no end animation

  // Another intro type follows the moves' rules: out of the steered moves, end animation 8.
  p = fresh_owners(0x04);
  owner_in(p, 7, 0, 0, 0);
  p->wk.kind[0] = 1;
  p->wk.frame_b3 = 2;
  pls04_set(p, 0);
  w = newest();
  // The first frame runs the start and the second applies the rule. The marker still reads 2, so
  // it counts only for intro type 2.
  frames(2);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->ss_char, 180);
  unbind_models();
}

TEST(attached_objects, pls01_shows_its_end_frame_then_hides_then_is_released) {
  PLW* p = fresh_owners(0x01);
  owner_in(p, 0, 7, 1, 0);
  p->wk.x = 0x00100000;
  pls01_set(p, 1);
  WORK* w = newest();
  frames(1);  // start: cell 120
  // The owner moves away after the start, which shows that the object took its position once and
  // does not follow.
  p->wk.x = 0x00500000;
  frames(1);
  EXPECT_EQ(w->ss_char, 121);
  frames(1);  // the hold frame: end bit
  EXPECT_EQ(w->ss_char, 122);
  EXPECT_TRUE(obj_end(w));
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x, 0x00100000);  // stays where it was made
  // The frame after the end bit hides the object and sets phase 2, and the one after that releases
  // it. The last cell is therefore shown for its full frame.
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Leaving the special hides it on the next frame, the animation unfinished.
  p = fresh_owners(0x01);
  owner_in(p, 0, 7, 1, 0);
  pls01_set(p, 0);
  w = newest();
  frames(1);
  owner_in(p, 0, 0, 0, 0);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  // The cell is still the first of the animation, so leaving the special does not wait for the end
  // bit.
  EXPECT_EQ(w->ss_char, 100);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(attached_objects, pls07_stands_above_its_owner_by_the_owners_scale) {
  struct height_case {
    int32_t arg;
    int16_t rise;
  };
  // The rises are fixed heights times the owner's scale_y of 1.5: 16 gives 24, 56 gives 84 and 32
  // gives 48. With the owner at 30, argument 0 puts the object at 54.
  const height_case heights[] = {{0, 24}, {1, 84}, {2, 48}, {3, 84}};
  for (const height_case& k : heights) {
    CASE("arg", k.arg);
    PLW* p = fresh_owners(0x07);
    owner_in(p, 0, 8, 1, 6);
    p->wk.scale_y = 1.5f;
    p->wk.x_int = 20;
    p->wk.y_int = 10;
    pls07_set(p, k.arg);
    WORK* w = newest();
    frames(1);
    // The owner moves between the start and the run, so the values below tell what is followed
    // from what was only copied at the start.
    p->wk.x_int = 50;
    p->wk.y_int = 30;
    frames(1);
    EXPECT_EQ(w->y_int, 30 + k.rise);
    EXPECT_EQ(w->x_int, k.arg == 0 ? 50 : 20);  // only kind 78 follows x
  }
  CASE(nullptr, 0);
  // A scale whose product passes 16 bits keeps the low 16 bits of the truncated product.
  EXPECT_EQ(obj_scaled(56, 2048.0f), static_cast<int16_t>(56 * 2048));
  // 16 * -1.99 is -31.84. The fraction is dropped toward zero; rounding down would give -32.
  EXPECT_EQ(obj_scaled(16, -1.99f), -31);
  unbind_models();
}

TEST(attached_objects, pls07_doubles_its_scale_on_marked_frames_also_while_paused) {
  PLW* p = fresh_owners(0x07);
  owner_in(p, 0, 8, 1, 6);
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 0.75f;
  pls07_set(p, 1);
  WORK* w = newest();
  frames(1);  // start: cell 720 with marker 1
  EXPECT_EQ(w->frame_b3, 1);
  // The marker belongs to the object's own frame. It doubles both scales of the owner, 1.5 to 3.0
  // and 0.75 to 1.5.
  EXPECT_TRUE(w->scale_x == 3.0f && w->scale_y == 1.5f);
  pl_opponent(p)->super_freeze = 1;
  p->wk.prio = -128;
  p->wk.stack = 3;
  for (int32_t f = 0; f < 3; f++) {
    frames(1);
    EXPECT_EQ(w->ss_char, 720);
    // Each paused frame copies the owner's scale again and then doubles it. Without the second
    // step the object would shrink to 1.5, and doubling its own value would make it grow every
    // frame.
    EXPECT_TRUE(w->scale_x == 3.0f && w->scale_y == 1.5f);
    EXPECT_EQ(w->prio, 127);
    EXPECT_EQ(w->stack, 3);
  }
  pl_opponent(p)->super_freeze = 0;
  frames(1);  // marker 0: the owner's scale
  EXPECT_EQ(w->ss_char, 721);
  EXPECT_TRUE(w->scale_x == 1.5f && w->scale_y == 0.75f);

  // Kind 78 ends when its owner passes step 4 or leaves play.
  for (uint8_t leave = 0; leave < 2; leave++) {
    CASE("leave", leave);
    p = fresh_owners(0x07);
    // Step 4 is the last one kind 78 accepts, so the object survives two frames here before the
    // owner leaves.
    owner_in(p, 0, 8, 4, 6);
    pls07_set(p, 0);
    w = newest();
    frames(2);
    EXPECT_EQ(w->phase, 1);
    if (leave == 0) {
      p->wk.rtn[2] = 5;
    } else {
      p->wk.rtn[0] = 1;
    }
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_objects, random_owners_and_creator_arguments_never_trap_or_lose_a_work) {
  PLW* p = fresh_owners(0x00);
  // The fixed seed makes a run repeat the same sequence with the same C library.
  srand(165);
  const creator sets[] = {pls00_set, pls01_set, pls04_set, pls07_set};
  const uint8_t ids[] = {0x00, 0x01, 0x04, 0x07};
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() & 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 12);
      q.wk.frame_b3 = static_cast<uint8_t>(rand());
      q.reaction_402[0] = static_cast<uint8_t>(rand() % 8 == 0);
      q.special_no = static_cast<uint16_t>(rand() % 8);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      // The identity changes rarely, so objects live for a while before some are released for a
      // changed owner.
      if (rand() % 50 == 0) q.wk.char_id = ids[rand() % 4];
      // The arguments run from -1 to 4 and the creator is picked without regard to the owner's
      // identity, so refused and accepted calls are mixed. Once the pool is empty, the creators
      // have to leave it alone.
      if (rand() % 2 == 0) sets[rand() % 4](&q, rand() % 6 - 1);
    }
    run_lists();
    // The count must come to 300 after each frame: a work lost from the lists lowers it. The flag
    // stays false after the first failure, so the test reports it once at the end.
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  (void)p;
  unbind_models();
  // The last frame leaves objects on the lists, and this puts their works back into the pool for
  // the next test.
  Work_init();
}
