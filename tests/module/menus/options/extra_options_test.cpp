// The extra rules page: stored values back to choices, the wrap of a choice, DEFAULT, cancel, the
// arrows past the rule rows, and the ranking's test of the rules in force.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

void page_frame() { extra_option_move(0); }

// The restore tables list the stored value of each choice, so choice 2 of the gg tables stands for
// 3 and choice 4 of the ex table for 13. Both gg tables get the same values.
void tables() {
  static const uint8_t max[10] = {3, 3, 5, 5, 2, 2, 3, 3, 2, 2};
  memcpy(extra_option_max, max, 10);
  static const uint8_t gg[4] = {0, 2, 3, 0};
  static const uint8_t ex[8] = {0, 1, 4, 6, 13, 0, 0, 0};
  memcpy(restore_gg_tbl, gg, 4);
  memcpy(restore_gg_tbl2, gg, 4);
  memcpy(restore_ex_tbl, ex, 8);
}

// Record bytes a test wants to see have to be written before this call, because the two frames
// fill extra_option_buff from them by way of the tables. Step 3 is then forced, so the next frame
// takes input.
void page_at(int16_t row) {
  tables();
  page_step() = 0;
  page_frame();
  page_frame();
  page_step() = 3;
  item_cursor() = row;
  sys_s16(8) = 0;
}

}  // namespace

// A stored value opens as its index in the restore table: 13 is entry 4 of {0, 1, 4, 6, 13}. A
// value the table lacks, such as 5, opens as choice 0. Byte 72 uses no table, so its value is the
// choice.
TEST(extra_options, stored_values_open_as_choices) {
  struct row {
    const char* what;
    uint32_t byte;
    uint8_t stored, choice;
  };
  const row rows[] = {{"guard 13", 70, 13, 4}, {"guard 6", 71, 6, 3},   {"guard 5 unknown", 70, 5, 0},
                      {"gauge 3", 68, 3, 2},   {"gauge 1 unknown", 69, 1, 0}, {"crush 2", 75, 2, 1},
                      {"super gauge as is", 72, 1, 1}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    CS_Option_Work[r.byte] = r.stored;
    page_at(0);
    EXPECT_EQ(extra_option_buff[r.byte - 68], r.choice);
  }
  ot::release();
}

TEST(extra_options, choices_wrap_and_write_the_record) {
  ot::fresh_options();
  page_at(2);
  // Choice 4 is the last of five, so right wraps to 0 and stores 0, and left wraps back to 4 and
  // stores 13.
  extra_option_buff[2] = 4;
  ot::press(page_frame, menu_right);
  EXPECT_EQ(extra_option_buff[2], 0);
  EXPECT_EQ(CS_Option_Work[70], 0);
  ot::press(page_frame, menu_left);
  EXPECT_EQ(extra_option_buff[2], 4);
  EXPECT_EQ(CS_Option_Work[70], 13);
  EXPECT_EQ(sys_s16(10), 1);
  CASE("a count of 0 keeps choice 0", 1);
  // The next page_at() copies the counts again, so this 0 stays within the test.
  extra_option_max[4] = 0;
  item_cursor() = 4;
  ot::press(page_frame, menu_right);
  EXPECT_EQ(extra_option_buff[4], 0);
  CASE("a held right steps once", 2);
  item_cursor() = 0;
  // press() sets only sw_new, so a held button has to be imitated through the repeat bits by hand.
  Psw[0].repeat = menu_right;
  page_frame();
  Psw[0].repeat = 0;
  EXPECT_EQ(extra_option_buff[0], 0);
  EXPECT_EQ(sys_s16(10), 0);
  ot::release();
}

TEST(extra_options, default_and_cancel) {
  ot::fresh_options();
  uint8_t defaults[128];
  memcpy(defaults, option_init_tbl, 128);
  // The default table holds choices while the record holds stored values, so DEFAULT has to
  // convert: the 2 for byte 68 arrives as 3, and the 3 for byte 70 as 6.
  static const uint8_t rules[10] = {2, 1, 3, 0, 1, 0, 1, 2, 1, 0};
  memcpy(option_init_tbl + 68, rules, 10);
  page_at(10);
  ot::press(page_frame, menu_ok);
  static const uint8_t stored[10] = {3, 2, 6, 0, 1, 0, 2, 3, 1, 0};
  EXPECT_EQ(memcmp(CS_Option_Work + 68, stored, 10), 0);
  // Cancel on a rule row only moves the cursor to EXIT, row 11. Left has no value to change there,
  // and confirm leaves through step 4.
  item_cursor() = 3;
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(item_cursor(), 11);
  EXPECT_EQ(memcmp(CS_Option_Work + 68, stored, 10), 0);
  sys_s16(8) = 0;
  ot::press(page_frame, menu_left);
  EXPECT_EQ(memcmp(CS_Option_Work + 68, stored, 10), 0);
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 4);
  memcpy(option_init_tbl, defaults, 128);
  ot::release();
}

TEST(extra_options, rules_in_force_against_the_defaults) {
  ot::fresh_options();
  uint8_t defaults[128];
  memcpy(defaults, option_init_tbl, 128);
  // Field i is compared with default byte 68 + i. The values 1 to 8 all differ, so a wrong pairing
  // would already fail the first check, which expects 0.
  static const uint16_t fields[8] = {306, 307, 302, 303, 304, 305, 344, 345};
  for (uint32_t i = 0; i < 8; i++) {
    option_init_tbl[68 + i] = static_cast<uint8_t>(i + 1);
    sys_u8(fields[i]) = static_cast<uint8_t>(i + 1);
  }
  PLW& p = player_work[0];
  uint32_t mark = 0;
  memcpy(reinterpret_cast<uint8_t*>(&p) + 1404, &mark, 4);
  EXPECT_EQ(ex_option_ck(&p), 0);
  for (uint32_t i = 0; i < 8; i++) {
    CASE("field", fields[i]);
    sys_u8(fields[i]) = 0;
    EXPECT_EQ(ex_option_ck(&p), 1);
    memcpy(&mark, reinterpret_cast<uint8_t*>(&p) + 1404, 4);
    EXPECT_EQ(mark, 1u);
    // Putting the value back makes each pass differ from the defaults in one field alone.
    sys_u8(fields[i]) = static_cast<uint8_t>(i + 1);
  }
  memcpy(option_init_tbl, defaults, 128);
  ot::release();
}

TEST(extra_options, arrows_hide_past_the_rule_rows) {
  ot::fresh_options();
  WORK* owner = op_object(port_slot_of(&ex_mode_move), 1, 1, false);
  WORK* arrow = op_object(port_slot_of(&ex_mode_move), 25, 5, false);
  arrow->owner = port_addr(owner);
  struct row {
    int16_t row;
    uint8_t shown;
    float y;
  };
  const row rows[] = {{0, 1, 0.0f}, {3, 1, -240.0f}, {9, 1, -720.0f}, {10, 0, -800.0f}, {11, 0, -880.0f}};
  for (const row& r : rows) {
    CASE("row", r.row);
    item_cursor() = r.row;
    // Eight frames give the arrow time to settle on the new row. It sits 80 units lower per row,
    // and keeps following on rows 10 and 11 although it is hidden there.
    for (int32_t i = 0; i < 8; i++) Work_move(3);
    EXPECT_EQ(arrow->shown, r.shown);
    EXPECT_EQ(arrow->pos[1], r.y);
  }
  ot::release();
}
