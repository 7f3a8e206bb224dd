// The game options page: the item cursor with and without the grooves item, the value wrap that
// writes the record at once, DEFAULT, cancel on EXIT, and the objects made for each unlock state.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

void page_frame() { game_option_move(0); }

// The page in its input step on `item`, the working copy from the record.
void page_at(int16_t item) {
  page_step() = 0;
  // This frame takes the working copy, so a test writes its record bytes before calling page_at().
  page_frame();
  page_step() = 3;
  item_cursor() = item;
  // A wait left over here would hold back the first press.
  option_timer() = 0;
}

}  // namespace

// Byte 13 decides whether item 10 can be reached. Without it the cursor steps between 9 and 11
// directly, in both directions. Item 12 is EXIT and the end of the list, so 0 and 12 are
// neighbours.
TEST(game_options, item_cursor) {
  struct row {
    const char* what;
    uint8_t grooves;  // byte 13
    int16_t from;
    uint16_t press;
    int16_t to;
  };
  const row rows[] = {
      {"down 9 skips 10", 0, 9, menu_down, 11}, {"up 11 skips 10", 0, 11, menu_up, 9},
      {"down 9 -> 10", 1, 9, menu_down, 10},    {"up 11 -> 10", 1, 11, menu_up, 10},
      {"up 0 -> exit", 0, 0, menu_up, 12},      {"down exit -> 0", 0, 12, menu_down, 0},
      {"up wins", 0, 5, menu_up | menu_down, 4},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    CS_Option_Work[13] = r.grooves;
    page_at(r.from);
    ot::press(page_frame, r.press);
    EXPECT_EQ(item_cursor(), r.to);
    // Each move starts a wait of 8 frames before the next one.
    EXPECT_EQ(option_timer(), 8);
  }
  ot::release();
}

// Item and record byte are different numbers: item 2 is byte 64 and item 9 is byte 67. The wrap
// follows game_option_max, so with four values left turns 0 into 3. Left and right together leave
// the value as it was but still sound once.
TEST(game_options, values_wrap_and_reach_the_record_at_once) {
  struct row {
    const char* what;
    int16_t item;
    uint32_t byte;
    uint8_t from;
    uint16_t press;
    uint8_t to;
  };
  const row rows[] = {
      {"left 0 of four", 2, 64, 0, menu_left, 3},  {"right 3 of four", 2, 64, 3, menu_right, 0},
      {"right difficulty", 0, 0, 6, menu_right, 7}, {"left select kind", 6, 8, 0, menu_left, 1},
      {"both cancel out", 4, 2, 2, menu_left | menu_right, 2},
      {"cpu side 2", 9, 67, 1, menu_right, 0},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    CS_Option_Work[r.byte] = r.from;
    page_at(r.item);
    ot::press(page_frame, r.press);
    EXPECT_EQ(CS_Option_Work[r.byte], r.to);
    EXPECT_EQ(flow_test::sound_count, 1);
    EXPECT_EQ(flow_test::sounds[0].id, snd_value);
  }
  CASE("a count of 0 keeps value 0", n++);
  ot::fresh_options();
  // This has to follow fresh_options(), which refills the counts, and the next fresh_options()
  // undoes it.
  game_option_max[1] = 0;
  CS_Option_Work[1] = 0;
  page_at(1);
  ot::press(page_frame, menu_right);
  EXPECT_EQ(CS_Option_Work[1], 0);
  EXPECT_EQ(game_option_max[1], 0);
  CASE("left on DEFAULT changes nothing", n++);
  ot::fresh_options();
  page_at(11);
  uint8_t before[128];
  // The copy is taken after page_at(), so only what the press does can make a difference.
  memcpy(before, CS_Option_Work, 128);
  ot::press(page_frame, menu_left);
  EXPECT_EQ(memcmp(before, CS_Option_Work, 128), 0);
  EXPECT_EQ(flow_test::sound_count, 0);
  ot::release();
}

TEST(game_options, default_exit_and_cancel) {
  ot::fresh_options();
  // Record bytes in item order, items 0 to 10. DEFAULT may touch these and no others.
  static const uint8_t bytes[11] = {0, 1, 64, 65, 2, 3, 8, 9, 66, 67, 10};
  uint8_t defaults[128];
  memcpy(defaults, option_init_tbl, 128);
  // Every byte gets a value of its own, so a copy from the wrong place shows. From byte 64 on the
  // values pass 127: byte 64 holds 0x80, which the signed working copy reads as -128, hence the
  // cast below.
  for (uint32_t i = 0; i < 128; i++) option_init_tbl[i] = static_cast<uint8_t>(0x40 + i);
  page_at(11);
  ot::press(page_frame, menu_ok);
  for (uint32_t i = 0; i < 11; i++) {
    CASE("byte", bytes[i]);
    EXPECT_EQ(CS_Option_Work[bytes[i]], option_init_tbl[bytes[i]]);
    EXPECT_EQ(game_option_buff[i], static_cast<int8_t>(option_init_tbl[bytes[i]]));
  }
  CASE("others untouched", 0);
  // The default table holds 0x45 and 0x4D for these two, so a copy of the whole table would be
  // noticed.
  EXPECT_EQ(CS_Option_Work[5], 0);
  EXPECT_EQ(CS_Option_Work[13], 0);
  EXPECT_EQ(page_step(), 3);
  // The record now differs from the copy that fresh_options() put in op_buff, which is what asks
  // for a save on leaving.
  EXPECT_EQ(op_change_ck(), true);
  CASE("cancel on exit", 1);
  item_cursor() = 12;
  flow_test::sound_count = 0;
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(item_cursor(), 12);
  EXPECT_EQ(page_step(), 3);
  EXPECT_EQ(flow_test::sound_count, 0);
  CASE("cancel elsewhere", 2);
  item_cursor() = 3;
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(item_cursor(), 12);
  EXPECT_EQ(flow_test::sounds[0].id, snd_cancel);
  CASE("exit leaves", 3);
  option_timer() = 0;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 4);
  int32_t frames = 0;
  // Leaving is complete once the list is due to be rebuilt, with option step 1 and list step 0. If
  // that does not happen the loop ends at 41 frames and the count below fails.
  while (list_step() != 0 || option_step() != 1) {
    if (++frames > 40) break;
    page_frame();
  }
  EXPECT_EQ(frames, 22);
  EXPECT_EQ(close_flag(), 1);
  // The default table is shared with other tests, so its old contents go back.
  memcpy(option_init_tbl, defaults, 128);
  ot::release();
}

TEST(game_options, objects_by_grooves_item) {
  for (uint8_t grooves = 0; grooves < 2; grooves++) {
    CASE("byte 13", grooves);
    ot::fresh_options();
    CS_Option_Work[13] = grooves;
    for (uint32_t k = 0; k < 19; k++) option_set00_tbl2[8 * k + 4] = static_cast<uint8_t>(k % 13);
    for (uint32_t k = 0; k < 37; k++) {
      option_set00_tbl3[8 * k + 4] = static_cast<uint8_t>(k % 2);
      option_set00_tbl3[8 * k + 5] = static_cast<uint8_t>(k % 11);
    }
    option_set00_tbl[4] = 2;
    option_set00_tbl[12] = 3;
    option_set00();
    // Room for 40 is more than the 37 values expected. works_of_kind() stops at the given size, so
    // a smaller array would cut the count.
    WORK* w[40];
    EXPECT_EQ(ot::works_of_kind(4, w, 40), grooves ? 19 : 18);
    int32_t values = ot::works_of_kind(5, w, 40);
    EXPECT_EQ(values, grooves ? 37 : 35);
    // Entry 7 marks the objects whose kind[2] is 0, entry 5 the rest.
    for (int32_t i = 0; i < values; i++) EXPECT_EQ(ot::colour_entry(w[i]), w[i]->kind[2] == 0 ? 7u : 5u);
    EXPECT_EQ(ot::works_of_kind(2, w, 40), 1);
    EXPECT_EQ(ot::works_of_kind(3, w, 40), 1);
  }
  ot::release();
}

TEST(game_options, values_show_the_current_setting) {
  ot::fresh_options();
  // Set before page_at(), so that the working copy opens item 1 on value 2.
  CS_Option_Work[1] = 2;
  page_at(0);
  for (uint8_t v = 0; v < 4; v++) {
    WORK* w = op_object(port_slot_of(&op_mode_move), 40 + v, 5, false);
    w->kind[0] = v;
    w->kind[2] = 1;
  }
  for (int32_t i = 0; i < 3; i++) Work_move(3);
  WORK* w[4];
  // The loop below reads four pointers, and works_of_kind() fills only as many as it finds.
  ASSERT_EQ(ot::works_of_kind(5, w, 4), 4);
  for (int32_t i = 0; i < 4; i++) {
    CASE("value", w[i]->kind[0]);
    // The object whose kind[0] equals the setting takes entry 8, the other three keep entry 5.
    EXPECT_EQ(ot::colour_entry(w[i]), w[i]->kind[0] == 2 ? 8u : 5u);
    EXPECT_EQ(w[i]->scale_x, 1.0f);
  }
  ot::release();
}
