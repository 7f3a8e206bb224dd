// The groove editor's pages: the gauge page's confirm and cancel, the cursor's cycle and buttons,
// switching abilities with the pair rule, the done check and the fade-in wait.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/groove_edit/groove_edit_fixture.h"

using ge_test::frame;

namespace {

// The editor on page `page`'s run step with its fade-in over.
void on_page(int32_t page, int8_t no) {
  ge_step() = 2;
  ge_menu_cursor() = 0;
  ge_sub_step() = static_cast<uint8_t>(2 * page + 1);
  ge_editor_timer() = 0;
  ge_timer() = 0;
  ge_no = no;
}

}  // namespace

TEST(groove_editor, page_one_confirm_and_cancel) {
  ge_test::fresh();
  // The held kind confirmed: given back.
  ge_gauge[0] = 3;
  ge_money[0] = 2000;
  on_page(0, 3);
  frame(menu_ok);
  EXPECT_EQ(ge_gauge[0], 6);
  EXPECT_EQ(ge_money[0], 2000 - ge_test::tbl0[3]);
  // Row 6 while kind 2 is held: replaced, row 6's cost added, sound 146 twice.
  ge_gauge[0] = 2;
  ge_money[0] = 2000;
  on_page(0, 6);
  frame(menu_ok);
  EXPECT_EQ(ge_gauge[0], 6);
  EXPECT_EQ(ge_money[0], 2000 + ge_test::costs0[6] - ge_test::tbl0[2]);
  EXPECT_EQ(flow_test::sound_count, 2);
  // Another row: held, the points clamped.
  ge_gauge[0] = 0;
  ge_money[0] = 100;
  on_page(0, 1);
  frame(menu_ok);
  EXPECT_EQ(ge_gauge[0], 1);
  EXPECT_EQ(ge_money[0], 100 + ge_test::costs0[1] - ge_test::tbl0[0]);
  // Cancel: on the held kind drops it; elsewhere jumps to done, with 147 only when it moves.
  ge_gauge[0] = 4;
  ge_money[0] = 3000;
  on_page(0, 4);
  frame(menu_cancel);
  EXPECT_EQ(ge_gauge[0], 6);
  EXPECT_EQ(ge_money[0], 3000 - ge_test::tbl0[4]);
  EXPECT_EQ(ge_no, 4);
  EXPECT_EQ(ge_test::last_sound(), 147);
  frame(menu_cancel);
  EXPECT_EQ(ge_no, 7);
  EXPECT_EQ(ge_test::last_sound(), 147);
  frame(menu_cancel);
  EXPECT_EQ(flow_test::sound_count, 0);
  ge_test::release();
}

TEST(groove_editor, cursor_cycles_and_buttons) {
  ge_test::fresh();
  const struct {
    const char* label;
    int32_t page;
    int8_t from;
    uint16_t press;
    int8_t to;
  } cases[] = {
      {"page one: down from done wraps to row 0", 0, 7, menu_down, 0},
      {"page one: up from done to row 6", 0, 7, menu_up, 6},
      {"page one: up from row 0 to done", 0, 0, menu_up, 7},
      {"page one: button 8 ignores down", 0, 8, menu_down, 8},
      {"page one: button 9 ignores up", 0, 9, menu_up, 9},
      {"page one: left on a row does nothing", 0, 3, menu_left, 3},
      {"page one: left from done", 0, 7, menu_left, 8},
      {"page one: right from done", 0, 7, menu_right, 9},
      {"page one: right from 9", 0, 9, menu_right, 8},
      {"page one: left from 9", 0, 9, menu_left, 7},
      {"page two: down from done", 1, 6, menu_down, 0},
      {"page three: up from row 0", 2, 0, menu_up, 10},
      {"page three: right from 10", 2, 10, menu_right, 12},
  };
  for (const auto& c : cases) {
    CASE(c.label, c.from);
    on_page(c.page, c.from);
    ge_money[0] = 500;
    frame(c.press);
    EXPECT_EQ(ge_no, c.to);
    EXPECT_EQ(ge_money[0], 500);
  }
  // The 8-frame delay after an up or down.
  on_page(1, 0);
  frame(menu_down);
  frame(menu_down);
  EXPECT_EQ(ge_no, 1);
  ge_test::release();
}

TEST(groove_editor, left_and_right_switch_abilities_with_the_pair_rule) {
  ge_test::fresh();
  // Page two: right chooses (its cost spent), left drops it again; no delay between them.
  on_page(1, 2);
  ge_money[0] = 1000;
  frame(menu_right);
  EXPECT_EQ(ge_page2_buffer(0)[2], 0);
  EXPECT_EQ(ge_money[0], 1000 + ge_test::costs1[2]);
  frame(menu_left);
  EXPECT_EQ(ge_page2_buffer(0)[2], 1);
  EXPECT_EQ(ge_money[0], 1000);
  // Page three: item 1 chosen while item 0 is: item 0 dropped with its pair cost.
  on_page(2, 1);
  ge_page3_buffer(0)[0] = 0;
  ge_money[0] = 5000;
  frame(menu_ok);
  EXPECT_EQ(ge_page3_buffer(0)[1], 0);
  EXPECT_EQ(ge_page3_buffer(0)[0], 1);
  EXPECT_EQ(ge_money[0], 5000 + ge_test::costs2[1] - ge_test::tbl2[0]);
  // Items 2 and 3 alike.
  on_page(2, 3);
  ge_page3_buffer(0)[2] = 0;
  ge_money[0] = 5000;
  frame(menu_right);
  EXPECT_EQ(ge_page3_buffer(0)[2], 1);
  EXPECT_EQ(ge_money[0], 5000 + ge_test::costs2[3] - ge_test::tbl2[2]);
  ge_test::release();
}

TEST(groove_editor, done_button_and_the_limit) {
  ge_test::fresh();
  const struct {
    int16_t points;
    uint8_t lifted;
    uint8_t step;
  } cases[] = {{4000, 0, 8}, {4001, 0, 7}, {4001, 1, 8}, {30000, 1, 8}};
  for (const auto& c : cases) {
    CASE("points", c.points);
    ge_money[0] = c.points;
    groove_record(0)->limit_lifted = c.lifted;
    on_page(1, 6);
    frame(menu_ok);
    EXPECT_EQ(ge_sub_step(), 6);
    EXPECT_EQ(old_ge_r_no, 3);
    frame();
    EXPECT_EQ(ge_sub_step(), c.step);
  }
  // The warning returns to the page it came from.
  ge_sub_step() = 7;
  frame(menu_cancel);
  EXPECT_EQ(ge_sub_step(), 3);
  ge_test::release();
}

TEST(groove_editor, pages_wait_for_their_fade_in) {
  ge_test::fresh();
  ge_step() = 2;
  ge_menu_cursor() = 0;
  ge_sub_step() = 0;
  ge_editor_timer() = 0;
  mc_id = 1;
  ge_gauge[1] = -3;
  frame();
  EXPECT_EQ(ge_sub_step(), 1);
  EXPECT_EQ(ge_edited_slot(), 1);
  EXPECT_EQ(ge_gauge[1], 6);
  EXPECT_EQ(ge_test::fades[0].frames, 21u);
  EXPECT_EQ(ge_test::fades[0].direction, 0);
  ge_no = 2;
  for (int32_t n = 0; n < 21; n++) {
    frame(menu_down);
    EXPECT_EQ(ge_no, 2);
  }
  frame(menu_down);
  EXPECT_EQ(ge_no, 3);
  // A page button leads to page two through its 21-frame wait.
  ge_timer() = 0;
  ge_no = 9;
  frame(menu_ok);
  EXPECT_EQ(ge_sub_step(), 2);
  int32_t frames = 1;
  while (ge_sub_step() == 2 && frames < 40) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 23);  // 21 frames of wait, then the build
  EXPECT_EQ(ge_sub_step(), 3);
  // The done fade back to the main menu.
  ge_sub_step() = 8;
  frame();
  frames = 0;
  while (ge_step() == 2 && frames < 40) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 21);
  EXPECT_EQ(ge_sub_step(), 0);
  EXPECT_EQ(ge_page_closing(), 1);
  ge_test::release();
}
