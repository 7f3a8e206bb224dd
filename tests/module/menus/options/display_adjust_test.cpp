// The display adjust page: whole steps up to ten either way, cancel back to the page's start,
// DEFAULT at once, rows that ignore directions, confirm during the wait, the row cycle, the
// display offset after the page, and the arrows that do not slide at the limit.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

void page_frame() { display_adjust_move(0); }

// The two offsets are floats inside a byte array, x at byte 16 and y at byte 20, so they are
// copied out rather than read through a cast.
float option_f(uint32_t offset) {
  float v;
  memcpy(&v, CS_Option_Work + offset, 4);
  return v;
}
void set_option_f(uint32_t offset, float v) { memcpy(CS_Option_Work + offset, &v, 4); }

void page_ready(float x, float y) {
  // Written before the page starts, because cancel returns to the values the page began with.
  set_option_f(16, x);
  set_option_f(20, y);
  page_step() = 0;
  page_frame();
  page_frame();
  // Waits for the input step, but for 30 frames at most, so a page that never gets there cannot
  // hang the test.
  for (int32_t i = 0; i < 30 && page_step() != 3; i++) page_frame();
}

}  // namespace

TEST(display_adjust, steps_stop_at_ten_and_cancel_restores_the_start) {
  ot::fresh_options();
  // Given a known value so that the last check can show that stepping and cancelling leave the
  // live offset alone.
  CS_Adjust_X = 0.0f;
  page_ready(9.0f, -3.0f);
  ot::press(page_frame, menu_ok);
  // Item 1 is the adjusting state, entered by confirming row 0; the directions change the offset
  // there.
  EXPECT_EQ(item_cursor(), 1);
  ot::press(page_frame, menu_right);
  EXPECT_EQ(option_f(16), 10.0f);
  ot::press(page_frame, menu_right);
  EXPECT_EQ(option_f(16), 10.0f);
  // Both axes move in the same frame: left takes x from 10 to 9, up takes y from -3 to -4.
  ot::press(page_frame, menu_up | menu_left);
  EXPECT_EQ(option_f(16), 9.0f);
  EXPECT_EQ(option_f(20), -4.0f);
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(option_f(16), 9.0f);
  EXPECT_EQ(option_f(20), -3.0f);
  // Cancel brings the values back but stays in the adjusting state.
  EXPECT_EQ(item_cursor(), 1);
  EXPECT_EQ(CS_Adjust_X, 0.0f);
  ot::release();
}

TEST(display_adjust, rows_default_and_the_offset_after_the_page) {
  ot::fresh_options();
  float defaults[2] = {2.0f, -1.0f};
  uint8_t saved[8];
  memcpy(saved, option_init_tbl + 16, 8);
  memcpy(option_init_tbl + 16, defaults, 8);
  page_ready(5.0f, 5.0f);
  CASE("directions in rows 0, 2, 3 change nothing", 0);
  const int16_t rows[3] = {0, 2, 3};
  for (int16_t r : rows) {
    item_cursor() = r;
    // A running timer holds input back, so it is cleared before each try; otherwise the wait and
    // not the row could be why nothing changed.
    option_timer() = 0;
    ot::press(page_frame, menu_left);
    ot::press(page_frame, menu_right);
    EXPECT_EQ(option_f(16), 5.0f);
  }
  CASE("the row cycle", 1);
  const struct {
    int16_t from;
    uint16_t press;
    int16_t to;
  } moves[] = {{0, menu_down, 2}, {2, menu_down, 3}, {3, menu_down, 0}, {0, menu_up, 3}, {3, menu_up, 2}, {2, menu_up, 0}};
  for (const auto& m : moves) {
    item_cursor() = m.from;
    option_timer() = 0;
    ot::press(page_frame, m.press);
    EXPECT_EQ(item_cursor(), m.to);
  }
  CASE("confirm during the wait, cancel not", 2);
  item_cursor() = 2;
  // A wait of 8 is left running: cancel has no effect on row 2, while confirm still carries out
  // DEFAULT.
  option_timer() = 8;
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(item_cursor(), 2);
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(option_f(16), 2.0f);
  EXPECT_EQ(option_f(20), -1.0f);
  CASE("exit applies the offset", 3);
  item_cursor() = 3;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 4);
  // The live offset is read only after the page has closed, and it then holds the values DEFAULT
  // put in the record.
  for (int32_t i = 0; i < 30 && option_step() != 1; i++) page_frame();
  EXPECT_EQ(list_step(), 0);
  EXPECT_EQ(CS_Adjust_X, 2.0f);
  EXPECT_EQ(CS_Adjust_Y, -1.0f);
  memcpy(option_init_tbl + 16, saved, 8);
  ot::release();
}

TEST(display_adjust, arrows_slide_only_short_of_the_limit) {
  ot::fresh_options();
  // Starting at 8 leaves two steps: the one to 9 is short of the limit, the one to 10 reaches it.
  page_ready(8.0f, 0.0f);
  adj_model_012_sp[3] = 30.0f;
  WORK* arrow = op_object(port_slot_of(&adj_mode_move), 5, 2, false);
  arrow->kind[0] = 3;  // right
  WORK* preview = op_object(port_slot_of(&adj_mode_move), 24, 6, false);
  ot::press(page_frame, menu_ok);
  Work_move(3);
  // Taken once the page is in its adjusting state and the objects have moved, as the place each
  // slide is measured against and must return to.
  float rest = arrow->pos[0];
  struct step {
    const char* what;
    bool slides;
  };
  const step steps[] = {{"8 to 9 slides", true}, {"9 to 10 does not", false}, {"at 10 does not", false}};
  int32_t n = 0;
  for (const step& s : steps) {
    CASE(s.what, n++);
    WORK* before[300];
    int32_t objects = flow_test::list_works(3, before, 300);
    // Set by hand so that the objects also move while the press is still on, before it is cleared
    // for a second frame.
    Psw[0].sw_new = menu_right;
    page_frame();
    Work_move(3);
    Psw[0].sw_new = 0;
    page_frame();
    Work_move(3);
    EXPECT_EQ(arrow->pos[0] != rest, s.slides);
    // A slide brings two more objects onto list 3; a press at or onto the limit brings none.
    EXPECT_EQ(flow_test::list_works(3, before, 300), objects + (s.slides ? 2 : 0));
    // Enough frames for a slide to end, so the next step starts from rest with a fresh object
    // count.
    for (int32_t i = 0; i < 40; i++) Work_move(3);
    EXPECT_EQ(arrow->pos[0], rest);
  }
  EXPECT_EQ(preview->pos[0], op_p3_tbl[0] + 4.0f);
  ot::release();
}
