// The attract objects: what the creators make from their records and where they put them, an
// exhausted pool, the move entries' checked dispatch, the draw callbacks' lists and the insert
// message's blink.
#include <stdint.h>
#include <string.h>

#include "game/graphics/draw_steps.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using flow_test::list_works;

namespace {

// Records whose byte 0 (the model) counts up from `first`, routine 0.
void fill_records(uint8_t* table, uint32_t count, uint8_t first) {
  // Each record is eight bytes, so record i starts at 8 * i. Clearing the table first leaves byte
  // 1, the routine number, at 0 in every record.
  memset(table, 0, count * 8);
  for (uint32_t i = 0; i < count; i++) table[8 * i] = static_cast<uint8_t>(first + i);
}

// Counts by collecting the list into an array of 300, twice the 150 works that the longest list in
// these tests holds.
int32_t list_count(uint32_t list) {
  WORK* w[300];
  return list_works(list, w, 300);
}

uint32_t drawn_lists[16];
int32_t drawn_count;
// The count goes on past the 16 stored entries, so extra draws still show up as a wrong count
// instead of overrunning the array.
void record_draw(uint32_t list) {
  if (drawn_count < 16) drawn_lists[drawn_count] = list;
  drawn_count++;
}

int32_t routine_calls;
int32_t count_routine(WORK*) {
  routine_calls++;
  return 0;
}

}  // namespace

TEST(attract_objects, scene_0_creators_fill_lists_0_4_3_1_and_read_their_fixed_counts) {
  attract_test::fresh_cycle();
  fill_records(ad_item00_data, 2, 0);
  // One record more than the 43 works expected in list 4, so a creator that read the whole table
  // would be caught.
  fill_records(ad_item01_data, 44, 10);
  fill_records(ad_item02_data, 28, 60);
  fill_records(ad_item03_data, 27, 90);
  ad_demo_set00();
  ad_demo_set01();
  ad_demo_set02();
  ad_demo_set03();
  EXPECT_EQ(list_count(0), 2);
  EXPECT_EQ(list_count(4), 43);
  EXPECT_EQ(list_count(3), 27);
  EXPECT_EQ(list_count(1), 27);
  // The table's last record is never read by its creator.
  WORK* w[64];
  ASSERT_EQ(list_works(4, w, 64), 43);
  // Index 42 holds 10 + 42 = 52. A work made from the 44th record would show 53.
  EXPECT_EQ(w[42]->frame_no, 52);
  attract_test::release_cycle();
}

TEST(attract_objects, creation_record_bytes_go_to_their_fields) {
  attract_test::fresh_cycle();
  // Bytes with the top bit set show how each field widens: 0x80 becomes -128 in frame_no but stays
  // 0x80 in kind[2], while 200 and 255 reach the speed and acceleration fields as positive
  // numbers.
  static const uint8_t rec[8] = {0x80, 3, 0xC1, 0xFE, 0x77, 200, 1, 255};
  memcpy(ad_item50_data, rec, 8);
  ad_demo_set50();
  WORK* w = work_at(Work_chain_top[0]);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->frame_no, -128);
  EXPECT_EQ(w->kind[2], 0x80);
  EXPECT_EQ(w->kind[0], 3);
  EXPECT_EQ(w->kind[1], 0xC1);
  EXPECT_EQ(w->kind[3], 0xFE);
  EXPECT_EQ(w->char_id, 0x77);
  EXPECT_EQ(w->speed_x, 200);
  EXPECT_EQ(w->speed_y, 1);
  EXPECT_EQ(w->accel_x, 255);
  EXPECT_EQ(w->move, port_slot_of(&ad_item50));
  EXPECT_EQ(w->model, port_data_addr_model_work + 64u);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->disp_flags, 0u);
  attract_test::release_cycle();
}

TEST(attract_objects, scene_1_makes_185_objects_and_a_short_pool_drops_only_the_last_records) {
  struct row {
    uint32_t taken, list0, list1;
  };
  // The rows rest on a pool of 300 works: with 120 taken, 180 remain, 150 for list 0 and 30 for
  // list 1; with 200 taken, list 0 gets 100 and list 1 none.
  static const row rows[] = {{0, 150, 35}, {120, 150, 30}, {200, 100, 0}};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("works taken first", rows[i].taken);
    attract_test::fresh_cycle();
    fill_records(ad_item10_data, 150, 0);
    fill_records(ad_item11_data, 35, 150);
    // The works taken beforehand go to list 9, so they use up the pool without entering the two
    // lists being counted.
    for (uint32_t n = 0; n < rows[i].taken; n++) Pull_work(nullptr, 9, pull_end);
    ad_demo_set10();
    ad_demo_set11();
    EXPECT_EQ(list_count(0), static_cast<int32_t>(rows[i].list0));
    EXPECT_EQ(list_count(1), static_cast<int32_t>(rows[i].list1));
    if (rows[i].list1 != 0) {
      WORK* w[40];
      int32_t n = list_works(1, w, 40);
      // Models in list 1 start at 150, so 30 works end at 179. frame_no is signed and would read
      // that as -77, hence the cast back to a byte.
      EXPECT_EQ(static_cast<uint8_t>(w[n - 1]->frame_no), 150 + rows[i].list1 - 1);
    }
  }
  attract_test::release_cycle();
}

TEST(attract_objects, last_scene_second_creator_puts_its_records_at_the_top) {
  attract_test::fresh_cycle();
  fill_records(ad_item51_data, 16, 0);
  ad_demo_set51();
  WORK* w[16];
  ASSERT_EQ(list_works(1, w, 16), 16);
  // Each new work goes in ahead of the earlier ones, so record 15 is first in the list and record
  // 0 last.
  for (int32_t i = 0; i < 16; i++) {
    CASE("position", i);
    EXPECT_EQ(w[i]->frame_no, 15 - i);
  }
  attract_test::release_cycle();
}

TEST(attract_objects, move_entry_calls_its_routine_and_reports_a_number_off_the_table) {
  attract_test::fresh_cycle();
  // release_cycle does not restore this table, so the test keeps the cell and puts it back itself.
  uint32_t saved = ad_item00_jmp__90[2];
  ad_item00_jmp__90[2] = port_slot_of(&count_routine);
  routine_calls = 0;
  WORK* w = Pull_work(nullptr, 0, pull_end);
  w->kind[0] = 2;
  ad_item00(w);
  EXPECT_EQ(routine_calls, 1);
  struct row {
    void (*entry)(WORK*);
    int8_t routine;
    const char* table;
  };
  // The routine number is read as signed: -1 is stored in kind[0] as 0xFF, yet is reported as
  // [-1], not [255].
  static const row rows[] = {
      {&ad_item00, 7, "ad_item00_jmp__90[7]"},
      {&ad_item00, -1, "ad_item00_jmp__90[-1]"},
      {&ad_item20, 5, "ad_item20_jmp__64[5]"},  // a cell meant to stay empty
      {&ad_item50, 12, "ad_item50_jmp__64[12]"},
      {&ad_item50, 10, "ad_item50_jmp__64[10]"},  // the last scene's empty cells
  };
  for (uint32_t i = 0; i < 5; i++) {
    CASE("row", i);
    // Reports add up under each table name, so the check compares against the count just before
    // the call.
    uint32_t before = hole_calls(rows[i].table);
    w->kind[0] = static_cast<uint8_t>(rows[i].routine);
    rows[i].entry(w);
    EXPECT_EQ(hole_calls(rows[i].table), before + 1);
  }
  // Still 1 from the valid call, so no bad number reached the counting routine in cell 2.
  EXPECT_EQ(routine_calls, 1);
  ad_item00_jmp__90[2] = saved;
  attract_test::release_cycle();
}

TEST(attract_objects, draw_callbacks_draw_their_lists_then_the_sprite_list) {
  struct row {
    void (*callback)();
    uint32_t lists[5];
    int32_t count;
  };
  // Lists drawn with draw_work_model (the second-form lists of scenes 3 and 4 are not among them).
  static const row rows[] = {
      {&draw_AdDemo, {0, 1, 3, 4, 5}, 5}, {&draw_AdDemo01, {3, 4, 5}, 3}, {&draw_AdDemo00, {0, 1, 5}, 3},
      {&draw_AdDemo3, {0, 3, 5}, 3},      {&draw_AdDemo2, {0, 5}, 2},
  };
  void (*real)(uint32_t) = draw_steps::draw_work_model;
  draw_steps::draw_work_model = &record_draw;
  for (uint32_t i = 0; i < 5; i++) {
    CASE("callback", i);
    drawn_count = 0;
    rows[i].callback();
    ASSERT_EQ(drawn_count, rows[i].count);
    // The order matters as well as the set: list 5 has to come last in each callback.
    for (int32_t k = 0; k < rows[i].count; k++) EXPECT_EQ(drawn_lists[k], rows[i].lists[k]);
  }
  draw_steps::draw_work_model = real;
}

TEST(attract_objects, insert_message_shows_19_frames_hides_15_then_shows_again) {
  dm_insert_timer = 20;
  dm_insert_flag = 1;
  for (uint32_t frame = 1; frame <= 60; frame++) {
    CASE("frame", frame);
    demo_insert_disp();
    // The flag is read after the call, so a timer of 20 gives 19 shown frames, and the 20th call
    // hides the message. Frames 20 to 34 are hidden, 35 to 54 shown, and the loop ends in the next
    // hidden stretch.
    bool shown = frame < 20 || (frame >= 35 && frame < 55);
    EXPECT_EQ(dm_insert_flag, shown ? 1 : 0);
  }
}
