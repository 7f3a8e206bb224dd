// The invitation screen's page counter, arrows and button cursor, and the modem settings' value
// pictures and cursors.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The screen's record, read by the pieces through their link. Byte 7 is the page or the modem
// item, 8 the button or value under the cursor, and 12 is set while a choice stands. On the modem
// screen 13 opens the sub-menu and 14 marks its value as chosen.
uint8_t record[16];

void fresh_screens() {
  fresh();
  memset(record, 0, sizeof record);
  for (int i = 0; i < 8; i++) invitation_pos[i] = 10.0f * (i + 1);
  for (int i = 0; i < 6; i++) inv_button_pos[i] = 100.0f + i;
  // Five button rows going down from -50 to -90; the two entries after them are the cursor's x and
  // y scale.
  for (int i = 0; i < 5; i++) gcursor_pos[i] = -50.0f - 10.0f * i;
  gcursor_pos[5] = 1.5f;
  gcursor_pos[6] = 0.75f;
  for (int i = 0; i < 6; i++) main_cursor_pos_tbl__175[i] = 7.0f * (i + 1);
  for (int i = 0; i < 7; i++) sub_cursor_pos_tbl__176[i] = -3.0f * (i + 1);
  strcpy(reinterpret_cast<char*>(anon_152_003E2078), "%d/%d");
  strcpy(reinterpret_cast<char*>(anon_153_003E2088), "LEFT");
  strcpy(reinterpret_cast<char*>(anon_154_003E2090), "RIGHT");
  // One page and no buttons to start with, so a test that needs more has to set the counts after
  // this call.
  invitation_button_suu = 0;
  invitation_page_suu = 1;
}

bool drawn_text(const char* text) {
  for (int32_t i = 0; i < text_count && i < 64; i++) {
    if (strcmp(texts[i].text, text) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(net_invitation_modem, the_page_counter_and_arrows_follow_the_page) {
  const struct {
    // The page counts from 0 and the counter from 1, so page 2 of 3 reads 3/3. The left arrow
    // needs a page before this one, the right arrow a page after it.
    uint8_t page, pages;
    const char* counter;
    bool left, right;
  } cases[] = {{0, 1, "1/1", false, false}, {0, 3, "1/3", false, true}, {1, 3, "2/3", true, true},
               {2, 3, "3/3", true, false}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("page", k++);
    fresh_screens();
    record[7] = c.page;
    invitation_page_suu = c.pages;
    invitation_button_suu = 2;
    make(&tk_eff_mv_003423B0, port_addr(record));
    frames(1);
    EXPECT_TRUE(drawn_text(c.counter));
    EXPECT_EQ(texts[0].x, invitation_pos[2]);
    EXPECT_EQ(texts[0].y, invitation_pos[3]);
    EXPECT_EQ(drawn_text("LEFT"), c.left);
    EXPECT_EQ(drawn_text("RIGHT"), c.right);
    EXPECT_EQ(html_calls, 3);  // the text and both buttons go to the absent formatter
  }
}

TEST(net_invitation_modem, the_button_cursor_counts_rows_upwards_and_hides_without_buttons) {
  const struct {
    uint8_t buttons, cursor, state;
    bool shown;
    // Worked out as buttons - 1 - cursor: three buttons with the cursor at 0 give row 2. Cursor 3
    // would fall below row 0 and keeps the place, and nine buttons stop at row 4, the last in the
    // table. State 2 hides the cursor but still places it.
    int32_t row;  // -1: the place is kept
  } cases[] = {{3, 0, 0, true, 2}, {3, 2, 0, true, 0}, {3, 3, 0, true, -1}, {0, 0, 0, false, -1},
               {3, 1, 2, false, 1}, {9, 0, 0, true, 4}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("buttons", k++);
    fresh_screens();
    invitation_button_suu = c.buttons;
    record[8] = c.cursor;
    record[2] = c.state;
    NET_EFF* e = make(&tk_eff_mv3_00342560, port_addr(record));
    // No row has this y, so finding it again proves that the place was not written.
    e->y = 999.0f;
    frames(1);
    EXPECT_EQ(e->shown, c.shown ? 1 : 0);
    EXPECT_EQ(e->y, c.row >= 0 ? gcursor_pos[c.row] : 999.0f);
    if (c.row >= 0) {
      EXPECT_EQ(e->x, 224.0f);
      EXPECT_EQ(e->sx, 1.5f);
      EXPECT_EQ(e->sy, 0.75f);
      EXPECT_TRUE(e->flags & eff_scaled);
    }
  }

  // Chosen: blinks; the choice undone restarts the pulse from sub-step 0.
  fresh_screens();
  invitation_button_suu = 2;
  NET_EFF* e = make(&tk_eff_mv3_00342560, port_addr(record));
  frames(1);
  record[12] = 1;
  frames(1);
  EXPECT_EQ(e->sub_step, 2);
  // Further frames with the flag still set must stay in the blink and not start the choice again.
  frames(3);
  EXPECT_EQ(e->sub_step, 2);
  record[12] = 0;
  frames(1);
  EXPECT_EQ(e->sub_step, 0);
  frames(1);
  EXPECT_EQ(e->sub_step, 1);
}

TEST(net_invitation_modem, value_pictures_change_part_on_the_first_frame_that_sees_a_value) {
  fresh_screens();
  NET_EFF* dial = make(&tk_eff_mv1_00343340, port_addr(record), 0, 0, 30);
  NET_EFF* line = make(&tk_eff_mv1_00343340, port_addr(record), 1, 0, 32);
  // Cleared so that the shown flag seen after one frame can only come from the piece itself.
  dial->timer = line->timer = 0;
  dial->shown = line->shown = 0;
  frames(1);
  EXPECT_EQ(dial->shown, 1);
  EXPECT_EQ(dial->part, 30);
  EXPECT_EQ(line->part, 32);
  // Byte 9 is the value of the first picture and byte 10 that of the second. The part is the
  // picture's base plus the value: 30 + 1 = 31 and 32 + 1 = 33, and each byte moves only its own
  // picture.
  record[9] = 1;
  frames(1);
  EXPECT_EQ(dial->part, 31);
  EXPECT_EQ(line->part, 32);
  record[10] = 1;
  frames(1);
  EXPECT_EQ(line->part, 33);
  record[9] = 0;
  frames(1);
  EXPECT_EQ(dial->part, 30);
}

TEST(net_invitation_modem, modem_cursors_follow_item_and_value_and_blink_while_chosen) {
  fresh_screens();
  NET_EFF* main = make(&tk_eff_cursor, port_addr(record), 0, 0, 26);
  NET_EFF* sub = make(&tk_eff_cursor, port_addr(record), 1, 0, 28);
  frames(1);
  EXPECT_EQ(main->shown, 1);
  EXPECT_EQ(sub->shown, 0);
  EXPECT_EQ(main->x, main_cursor_pos_tbl__175[0]);
  EXPECT_EQ(main->y, main_cursor_pos_tbl__175[1]);

  // Item 1 chosen, its sub-menu opened on value 1.
  record[7] = 1;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(main->step, 2);
  // Items take x and y in pairs, so item 1 reads entries 2 and 3.
  EXPECT_EQ(main->y, main_cursor_pos_tbl__175[3]);
  record[13] = 1;
  record[8] = 1;
  frames(1);
  EXPECT_EQ(sub->shown, 1);
  // The value also picks the part, 28 + 1. The place comes from two separate entries, 3 for x
  // (-12) and 5 for y (-18).
  EXPECT_EQ(sub->part, 29);
  EXPECT_EQ(sub->x, sub_cursor_pos_tbl__176[3]);
  EXPECT_EQ(sub->y, sub_cursor_pos_tbl__176[5]);
  // Byte 14 makes the sub-menu cursor blink by itself, just as byte 12 does for the main one.
  record[14] = 1;
  frames(1);
  EXPECT_EQ(sub->step, 2);
  record[14] = 0;
  frames(1);
  EXPECT_EQ(sub->step, 1);
  record[12] = 0;
  record[13] = 0;
  frames(2);
  EXPECT_EQ(main->step, 1);
  EXPECT_EQ(sub->shown, 0);

  // The done item (2) has a row of its own in both tables; its sub-menu x falls on the y row.
  record[7] = 2;
  record[8] = 1;
  frames(1);
  EXPECT_EQ(main->x, main_cursor_pos_tbl__175[4]);
  EXPECT_EQ(main->y, main_cursor_pos_tbl__175[5]);
  EXPECT_EQ(sub->x, sub_cursor_pos_tbl__176[5]);
  EXPECT_EQ(sub->y, sub_cursor_pos_tbl__176[6]);
  EXPECT_EQ(flow_test::hole_calls("main_cursor_pos_tbl__175[2]"), 0);
  EXPECT_EQ(flow_test::hole_calls("sub_cursor_pos_tbl__176[2]"), 0);

  // A value byte past the table keeps the sub-menu cursor where it was.
  record[7] = 1;
  record[13] = 1;
  frames(1);
  // Kept from a frame with a valid value, to compare with after the value byte leaves the table.
  float x = sub->x;
  record[8] = 7;
  frames(1);
  EXPECT_EQ(sub->x, x);
  EXPECT_TRUE(flow_test::hole_calls("sub_cursor_pos_tbl__176[7]") >= 1);
}
