// The training pages: which values a character cannot use, greying and falling back to the
// default once the cursor leaves the row, the defaults and leave rows, the locked gauge row and
// the pages' layout.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_pages_fixture.h"

using namespace pages_test;

namespace {

uint8_t* pl_byte(int32_t side, uint32_t offset) { return reinterpret_cast<uint8_t*>(&player_work[side]) + offset; }

}  // namespace

TEST(training_pages, values_a_character_cannot_use) {
  struct row {
    const char* what;
    int32_t item, value;
    uint32_t offset;  // player byte set to `set` (0: none)
    uint8_t set;
    uint8_t control, recorded, pad;
    int32_t unusable;
  };
  const row rows[] = {
      {"vitality switch without gauge kind 3", 0, 1, 489, 2, 3, 0, 1, 1},
      {"vitality switch with kind 3", 0, 1, 489, 3, 3, 0, 1, 0},
      {"vitality off", 0, 0, 489, 2, 3, 0, 1, 0},
      {"gauge row of a locked kind", 1, 0, 489, 0x81, 3, 0, 1, 1},
      {"playback without a recording", 2, 6, 0, 0, 3, 0, 1, 1},
      {"playback with one", 2, 6, 0, 0, 3, 1, 1, 0},
      {"own pad unplugged", 2, 4, 0, 0, 3, 0, 0, 1},
      {"own pad plugged", 2, 4, 0, 0, 3, 0, 1, 0},
      {"guard 4 without +491", 3, 5, 0, 0, 3, 0, 1, 1},
      {"guard 6 with +492", 3, 7, 492, 1, 3, 0, 1, 0},
      {"guard 8 with +497 but a CPU dummy", 3, 8, 497, 1, 3, 0, 1, 1},
      {"guard 8 with +497, dummy by pad", 3, 8, 497, 1, 4, 0, 1, 0},
      {"guard 12 with +498, a CPU dummy", 3, 12, 498, 1, 3, 0, 1, 1},
      {"guard 3 always", 3, 3, 0, 0, 3, 0, 1, 0},
      {"recovery 2 without +486", 6, 2, 0, 0, 3, 0, 1, 1},
      {"recovery 4 with +487", 6, 4, 487, 1, 3, 0, 1, 0},
      {"recovery 5 with +486", 6, 5, 486, 1, 3, 0, 1, 0},
      {"recovery 5 with neither", 6, 5, 0, 0, 3, 0, 1, 1},
      {"item 4", 4, 9, 0, 0, 3, 0, 1, 0},
      {"item 9", 9, 9, 0, 0, 3, 0, 1, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    on_page(0);
    if (r.offset != 0) *pl_byte(1, r.offset) = r.set;
    CS_Train_Work[2] = r.control;
    CS_Train_Work[48] = r.recorded;
    CS_PadInfo[1].connected = r.pad;
    EXPECT_EQ(tr_item_ck(port_data_addr_CS_Train_Work, r.item, r.value, 1), r.unusable);
    done();
  }
  // The character of the side asked about.
  on_page(0);
  *pl_byte(1, 492) = 1;
  EXPECT_EQ(tr_item_ck(port_data_addr_CS_Train_Work, 3, 6, 1), 0);
  EXPECT_EQ(tr_item_ck(port_data_addr_CS_Train_Work, 3, 6, 0), 1);
  player_work[0].groove_kind = 0x80;
  EXPECT_EQ(tr_item_ck2(port_data_addr_CS_Train_Work, 1, 0), 1);
  EXPECT_EQ(tr_item_ck2(port_data_addr_CS_Train_Work, 2, 0), 0);
  EXPECT_EQ(tr_item_ck2(port_data_addr_CS_Train_Work, 1, 1), 0);
  done();
}

TEST(training_pages, unusable_dummy_value_greys_then_falls_back) {
  struct row {
    const char* what;
    uint8_t from;
    int32_t rights;
    uint8_t pad;
  };
  // Dummy control row 2 from the CPU: right once gives pad control, three times playback.
  const row rows[] = {{"playback without a recording", 3, 3, 1}, {"pad control with its pad out", 3, 1, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = on_page(7);
    sys_work()->reset_off = 1;
    CS_PadInfo[1].connected = r.pad;
    p->page_row = 2;
    CS_Train_Work[2] = r.from;
    for (int32_t n = 0; n < r.rights; n++) press(0x0008);
    uint8_t chosen = static_cast<uint8_t>(r.from + r.rights);
    EXPECT_EQ(CS_Train_Work[2], chosen);
    // Drawn greyed while the cursor stays.
    pause_test::new_frame();
    CS_PauseDraw07();
    char label[8];
    snprintf(label, sizeof label, "T%u", 9u + chosen);
    const pause_test::line* value = pause_test::printed(label);
    ASSERT_TRUE(value != nullptr);
    EXPECT_EQ(value->attribute, 19);
    EXPECT_EQ(value->x, 580 - 14 * static_cast<int32_t>(strlen(label)));
    EXPECT_EQ(value->y, 166 + 40);
    // Leaving the row sets the default back.
    press(0x0002);
    EXPECT_EQ(p->page_row, 3);
    EXPECT_EQ(CS_Train_Work[2], train_def_tbl[2]);
    done();
  }
}

TEST(training_pages, confirm_only_on_defaults_and_leave) {
  struct row {
    const char* what;
    uint8_t page, row;
    uint32_t first;
    int32_t step, sound;
    bool restored;
  };
  const row rows[] = {{"dummy setting row", 7, 0, 0, 1, -1, false},   {"dummy defaults", 7, 7, 0, 1, 146, true},
                      {"dummy leave", 7, 8, 0, 2, 146, false},       {"player defaults", 8, 4, 8, 1, 146, true},
                      {"player setting row", 8, 3, 8, 1, -1, false}, {"system defaults", 9, 5, 16, 1, 146, true},
                      {"system leave", 9, 6, 16, 2, 146, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = on_page(r.page);
    // Characters that can use every value, so that nothing falls back.
    for (int32_t side = 0; side < 2; side++) {
      player_work[side].groove_kind = 3;
      const uint32_t abilities[] = {486, 487, 491, 492, 497, 498};
      for (uint32_t offset : abilities) *pl_byte(side, offset) = 1;
    }
    p->page_row = r.row;
    for (uint32_t b = 0; b < 24; b++) CS_Train_Work[b] = 7;
    pause_test::last_id = -1;
    press(0x0010);
    EXPECT_EQ(p->pause_step, r.step);
    EXPECT_EQ(pause_test::last_id, r.sound);
    // The page's eight bytes, with the unnamed ones (7; 14 and 15; 23).
    for (uint32_t b = r.first; b < r.first + 8; b++) EXPECT_EQ(CS_Train_Work[b], r.restored ? train_def_tbl[b] : 7);
    for (uint32_t b = 0; b < 24; b++)
      if (b < r.first || b >= r.first + 8) EXPECT_EQ(CS_Train_Work[b], 7);
    done();
  }
}

TEST(training_pages, cancel_leaves_and_normalises) {
  const uint8_t pages[] = {7, 8, 9};
  int32_t i = 0;
  for (uint8_t page : pages) {
    CASE("page", i++);
    CS_PAUSE* p = on_page(page);
    // Page 7 checks side 1 (player 1 paused), page 8 side 0.
    player_work[0].groove_kind = player_work[1].groove_kind = 2;
    p->page_row = 0;
    CS_Train_Work[0] = 1;
    CS_Train_Work[8] = 1;
    press(0x0020);
    EXPECT_EQ(p->pause_step, 2);
    EXPECT_EQ(pause_test::last_id, 147);
    press();
    EXPECT_EQ(p->pause_page, 0);
    EXPECT_EQ(p->pause_step, 0);
    EXPECT_EQ(p->item_chosen, 0);
    // The value under the cursor stays until the page is left; then it falls back.
    EXPECT_EQ(CS_Train_Work[0], page == 7 ? train_def_tbl[0] : 1);
    EXPECT_EQ(CS_Train_Work[8], page == 8 ? train_def_tbl[8] : 1);
    done();
  }
}

TEST(training_pages, values_wrap_and_gauge_row_locks) {
  CS_PAUSE* p = on_page(9);
  p->page_row = 2;
  CS_Train_Work[18] = 7;
  press(0x0008);
  EXPECT_EQ(CS_Train_Work[18], 0);
  EXPECT_EQ(pause_test::last_id, 145);
  press(0x0004);
  EXPECT_EQ(CS_Train_Work[18], 7);
  // The rows without a value change nothing (the leave row's byte is the next page's or nobody's).
  p->page_row = 6;
  CS_Train_Work[22] = 5;
  press(0x0008);
  EXPECT_EQ(CS_Train_Work[22], 5);
  done();

  p = on_page(7);
  player_work[1].groove_kind = 0x82;
  p->page_row = 1;
  CS_Train_Work[1] = 2;
  pause_test::sound_total = 0;
  press(0x0008);
  press(0x0004);
  EXPECT_EQ(CS_Train_Work[1], 2);
  EXPECT_EQ(pause_test::sound_total, 0);
  // Kind bit 7 makes every value of the row unusable: it falls back once the cursor leaves.
  press(0x0002);
  EXPECT_EQ(CS_Train_Work[1], train_def_tbl[1]);
  // The dummy page's leave row does not touch the player's first setting (byte 8).
  p->page_row = 8;
  CS_Train_Work[8] = 1;
  press(0x0008);
  EXPECT_EQ(CS_Train_Work[8], 1);
  done();
}

TEST(training_pages, cursor_moves_and_layout) {
  struct row {
    uint8_t page;
    int32_t rows;
    int32_t title_y, base, mark_x, label_x, window_x, window_w;
  };
  const row rows[] = {{7, 9, 118, 166, 46, 60, 32, 576}, {8, 6, 148, 196, 46, 60, 32, 576}, {9, 7, 138, 186, 110, 124, 96, 448}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("page", i++);
    CS_PAUSE* p = on_page(r.page);
    press(0x0001);
    EXPECT_EQ(p->page_row, r.rows - 1);
    EXPECT_EQ(pause_test::last_id, 144);
    press(0x0002);
    EXPECT_EQ(p->page_row, 0);
    p->page_row = 1;
    pause_test::new_frame();
    void (*draws[])() = {CS_PauseDraw07, CS_PauseDraw08, CS_PauseDraw09};
    draws[r.page - 7]();
    EXPECT_EQ(pause_test::lines[0].y, r.title_y);
    EXPECT_EQ(pause_test::lines[1].x, r.mark_x);  // the cursor mark on row 1
    EXPECT_EQ(pause_test::lines[1].y, r.base + 20);
    EXPECT_EQ(pause_test::lines[2].x, r.label_x);
    EXPECT_EQ(pause_test::lines[2].y, r.base);
    EXPECT_STREQ(pause_test::lines[2].text, "T0");
    EXPECT_EQ(pause_test::rects[10].x0, static_cast<float>(r.window_x + 4));
    EXPECT_EQ(pause_test::rects[10].x1, static_cast<float>(r.window_x + r.window_w - 4));
    // Labels of every row, values on the setting rows.
    EXPECT_EQ(pause_test::line_count, 2 + r.rows + (r.rows - 2));
    done();
  }
}
