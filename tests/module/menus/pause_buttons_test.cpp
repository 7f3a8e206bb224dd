// The pause's button configuration: both sides edit at once, values wrap, the vibration switch
// rumbles and locks only its side, the defaults row restores one side, either side leaves for
// both, and an unplugged side is drawn greyed without a cursor.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_pages_fixture.h"

using namespace pages_test;

namespace {

uint16_t option_word(uint32_t offset) {
  uint16_t v;
  memcpy(&v, CS_Option_Work + offset, 2);
  return v;
}

}  // namespace

TEST(pause_buttons, entering_loads_the_working_copy) {
  CS_PAUSE* p = on_page(3);
  EXPECT_EQ(p->pause_step, 1);
  EXPECT_EQ(btn_w[0], 3);
  EXPECT_EQ(btn_w[9], 5);
  EXPECT_EQ(btn_y[0], 0);
  EXPECT_EQ(btn_y[1], 0);
  EXPECT_TRUE(pause_test::was_queued(CS_PauseDraw03));
  done();
}

TEST(pause_buttons, both_sides_edit_at_once_and_the_options_follow) {
  CS_PAUSE* p = on_page(3);
  // Side 0 changes its first button, side 1 moves down in the same frame.
  press(0x0008, 0x0002);
  EXPECT_EQ(btn_w[0], 4);
  EXPECT_EQ(option_word(32), 4);
  EXPECT_EQ(btn_y[1], 1);
  EXPECT_EQ(btn_y[0], 0);
  EXPECT_EQ(pause_test::sound_total, 2);
  EXPECT_EQ(pause_test::last_id, 149);  // side 1's cursor sound
  EXPECT_EQ(pause_test::last_pan, 14);
  // Side 1 edits its row 1: option word 48 + 2.
  press(0, 0x0004);
  EXPECT_EQ(option_word(50), 4);
  EXPECT_EQ(pause_test::last_id, 150);
  // The option word of row r is at 32 + 2 * p03_key[r]: a table that reorders the rows.
  p03_key[0] = 5;
  press(0x0008);
  EXPECT_EQ(option_word(32 + 2 * 5), 4);
  EXPECT_EQ(p->pause_step, 1);
  done();
}

TEST(pause_buttons, values_and_rows_wrap) {
  struct row {
    const char* what;
    int8_t row;
    uint8_t value;
    uint16_t press;
    uint8_t value_after;
    int8_t row_after;
  };
  const row rows[] = {{"right at the last value", 2, 12, 0x0008, 0, 2},
                      {"left at the first", 2, 0, 0x0004, 12, 2},
                      {"vibration left from off", 8, 0, 0x0004, 1, 8},
                      {"down from leave", 10, 0, 0x0002, 0, 0},
                      {"up from the first", 0, 0, 0x0001, 0, 10},
                      {"right on a row without a value", 9, 0, 0x0008, 0, 9}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    on_page(3);
    btn_y[0] = r.row;
    uint8_t key = p03_key[r.row] <= 8 ? p03_key[r.row] : 0;
    btn_w[key] = r.value;
    press(r.press);
    EXPECT_EQ(btn_w[key], r.value_after);
    EXPECT_EQ(btn_y[0], r.row_after);
    done();
  }
}

TEST(pause_buttons, vibration_on_rumbles_and_locks_that_side) {
  on_page(3);
  btn_y[0] = 8;
  btn_w[8] = 0;
  btn_w[17] = 1;
  CS_Option_Work[7] = 2;
  // Side 0 switches it on, which writes byte 7 at once and rumbles pad 0.
  Psw[0].sw_new = 0x0008;
  Psw[1].sw_new = 0;
  pause_test::new_frame();
  CS_PauseMove031_sub(port_data_addr_CS_Pause_Work, 0);
  EXPECT_EQ(CS_Option_Work[7], 3);
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(rumble_pad, 0);
  EXPECT_EQ(rumble_pattern, 1);
  EXPECT_EQ(m_ctr[0], 60);
  EXPECT_EQ(m_ctr[1], 0);
  // Locked for 60 frames: side 0's presses do nothing, side 1 still moves.
  for (int32_t n = 0; n < 60; n++) press(0x0002, n == 0 ? 0x0002 : 0);
  EXPECT_EQ(btn_y[0], 8);
  EXPECT_EQ(btn_y[1], 1);
  EXPECT_EQ(m_ctr[0], 0);
  press(0x0002);
  EXPECT_EQ(btn_y[0], 9);
  // Switching it off neither rumbles nor locks.
  btn_y[0] = 8;
  press(0x0008);
  EXPECT_EQ(btn_w[8], 0);
  EXPECT_EQ(CS_Option_Work[7], 2);
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(m_ctr[0], 0);
  done();
}

TEST(pause_buttons, defaults_row_restores_one_side) {
  on_page(3);
  btn_y[1] = 9;
  btn_w[17] = 0;
  btn_w[8] = 0;
  press(0, 0x0010);
  for (uint32_t k = 0; k < 8; k++) {
    EXPECT_EQ(btn_w[9 + k], 7 - k);
    EXPECT_EQ(btn_w[k], 3);  // side 0 untouched
    EXPECT_EQ(option_word(48 + 2 * k), 7 - k);
  }
  EXPECT_EQ(btn_w[17], 1);
  EXPECT_EQ(btn_w[8], 0);
  EXPECT_EQ(CS_Option_Work[7], 2);
  EXPECT_EQ(pause_test::last_id, 151);
  done();
}

TEST(pause_buttons, either_side_leaves_for_both) {
  struct row {
    const char* what;
    int8_t row1;
    uint16_t p1, p2;
    int32_t sound;
  };
  const row rows[] = {{"side 1 confirms leave", 10, 0, 0x0010, 151},
                      {"side 0 cancels", 0, 0x0020, 0, 147},
                      {"confirm on a setting row stays", 3, 0, 0x0010, -1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = on_page(3);
    btn_y[1] = r.row1;
    pause_test::last_id = -1;
    press(r.p1, r.p2);
    EXPECT_EQ(pause_test::last_id, r.sound);
    if (r.sound < 0) {
      EXPECT_EQ(p->pause_step, 1);
    } else {
      EXPECT_EQ(p->pause_step, 2);
      press();
      EXPECT_EQ(p->pause_page, 0);
      EXPECT_EQ(p->pause_step, 0);
      EXPECT_EQ(p->item_chosen, 0);
    }
    done();
  }
}

TEST(pause_buttons, unplugged_side_is_greyed_without_a_cursor) {
  CS_PAUSE* p = on_page(3);
  sys_work()->reset_off = 1;  // a missing pad does not suspend the fight
  CS_PadInfo[1].connected = 0;
  press();
  EXPECT_EQ(p->pad_was_on[1], 0);
  btn_w[9] = 4;
  btn_y[0] = 2;
  pause_test::new_frame();
  CS_PauseDraw03();
  // Title, then per side a window, a cursor (side 0 only) and 11 labels with 9 values.
  EXPECT_EQ(pause_test::line_count, 1 + 2 * 20);
  EXPECT_EQ(pause_test::rect_count, 5 + 5 + 1 + 5);
  EXPECT_EQ(pause_test::lines[0].attribute, 16);
  EXPECT_EQ(pause_test::lines[0].y, 98);
  const pause_test::line* side0 = &pause_test::lines[1];
  const pause_test::line* side1 = &pause_test::lines[21];
  EXPECT_STREQ(side0[0].text, "B0");
  EXPECT_EQ(side0[0].attribute, 16);
  EXPECT_EQ(side0[0].x, 32 + 70 - 14);
  EXPECT_EQ(side0[0].y, 138 + 8);
  EXPECT_STREQ(side0[1].text, "V3");
  EXPECT_EQ(side0[1].x, 32 + 210 - 8 - 14);
  EXPECT_STREQ(side1[0].text, "B0");
  EXPECT_EQ(side1[0].attribute, 19);
  EXPECT_EQ(side1[0].x, 328 + 70 - 14);
  EXPECT_STREQ(side1[1].text, "V4");
  EXPECT_EQ(side1[1].attribute, 19);
  // The defaults row: centred on the middle, two lines further down.
  EXPECT_STREQ(side1[18].text, "B9");
  EXPECT_EQ(side1[18].x, 328 + 140 - 14);
  EXPECT_EQ(side1[18].y, 138 + 200 + 8);
  // The cursor bar of side 0 on its row 2.
  EXPECT_EQ(pause_test::rects[10].y0, 138.0f + 40 + 8 + 6);
  // The other side edits and leaves.
  press(0x0008);
  EXPECT_EQ(btn_w[2], 4);
  press(0x0020);
  EXPECT_EQ(p->pause_step, 2);
  done();
}

TEST(pause_buttons, pad_of_kind_one_has_its_own_labels) {
  on_page(3);
  CS_PadInfo[0].type = 1;
  pause_test::new_frame();
  CS_PauseDraw03_sub(port_data_addr_CS_Pause_Work, 0, 32, 138, 280);
  EXPECT_TRUE(pause_test::printed("B11") != nullptr);
  EXPECT_TRUE(pause_test::printed("B0") == nullptr);
  // A value label past the table draws no label.
  btn_w[0] = 40;
  pause_test::new_frame();
  CS_PauseDraw03_sub(port_data_addr_CS_Pause_Work, 0, 32, 138, 280);
  EXPECT_EQ(pause_test::line_count, 19);
  CS_PadInfo[0].type = 0;
  done();
}
