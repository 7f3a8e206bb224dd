// The memory-card page in file flow: the reset box starts on no, no leaves the saves alone, and
// the result line's wait.
#include <stdint.h>
#include <string.h>

#include "game/saves/save_reset.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

void page_frame() { memorycard_option_move(0); }

// Runs the page from its entry until it takes input at step 3. The limit of 30 frames ends the
// loop if the step is not reached, so callers that depend on it check page_step() themselves.
void page_ready() {
  page_step() = 0;
  page_frame();
  page_frame();
  for (int32_t i = 0; i < 30 && page_step() != 3; i++) page_frame();
}

}  // namespace

TEST(memory_card_page, reset_box_starts_on_no) {
  ot::fresh_options();
  // Starts on yes, so the 0 checked below must come from entering the page.
  port_reset_choice = 1;
  page_ready();
  EXPECT_EQ(page_step(), 3);
  EXPECT_EQ(port_reset_choice, 0);
  // A marker in the record, which confirming no has to leave alone.
  CS_Option_Work[0] = 5;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 7);
  EXPECT_EQ(port_reset_done, 0);
  EXPECT_EQ(CS_Option_Work[0], 5);
  EXPECT_EQ(flow_test::sounds[0].id, snd_cancel);
  CASE("left flips the choice after the wait", 1);
  // Entering again puts the choice back on no, so the first left can flip it.
  page_ready();
  ot::press(page_frame, menu_left);
  EXPECT_EQ(port_reset_choice, 1);
  // This press comes on the very next frame, with no clearing of the wait, and is not taken.
  ot::press(page_frame, menu_left);
  EXPECT_EQ(port_reset_choice, 1);
  ot::release();
}

TEST(memory_card_page, result_line_waits_120_frames_or_a_press) {
  for (int32_t press = 0; press < 2; press++) {
    CASE("press", press);
    ot::fresh_options();
    page_step() = 4;
    sys_s16(10) = 120;
    int32_t frames = 0;
    while (page_step() == 4 && frames < 200) {
      // Ten idle frames pass first and the frame with the press is counted too, which gives 11.
      if (press && frames == 10) {
        ot::press(page_frame, menu_cancel);
      } else {
        page_frame();
      }
      frames++;
    }
    EXPECT_EQ(frames, press ? 11 : 120);
    EXPECT_EQ(page_step(), 7);
  }
  ot::release();
}

TEST(memory_card_page, card_page_rows_and_the_auto_save_switch) {
  ot::fresh_options();
  // This has to follow fresh_options(), which selects file flow again.
  ot::card_flow = 1;
  page_step() = 0;
  page_frame();
  for (int32_t i = 0; i < 30 && page_step() != 3; i++) page_frame();
  EXPECT_EQ(page_step(), 3);
  item_cursor() = 0;
  ot::press(page_frame, menu_up);
  EXPECT_EQ(item_cursor(), 3);
  option_timer() = 0;
  ot::press(page_frame, menu_down);
  EXPECT_EQ(item_cursor(), 0);
  CASE("switching off asks no card", 1);
  item_cursor() = 2;
  option_timer() = 0;
  CS_Option_Work[6] = 1;
  ot::press(page_frame, menu_right);
  EXPECT_EQ(CS_Option_Work[6], 0);
  EXPECT_EQ(mc_as_f, 0);
  EXPECT_EQ(page_step(), 3);
  CASE("switching on starts a save", 2);
  option_timer() = 0;
  // Cleared so that the 1 below can only come from this press.
  sys_u8(66) = 0;
  ot::press(page_frame, menu_left);
  EXPECT_EQ(CS_Option_Work[6], 1);
  EXPECT_EQ(sys_u8(66), 1);
  EXPECT_EQ(sys_s16(10), 60);
  EXPECT_EQ(page_step(), 4);
  EXPECT_EQ(as_mode_f, 1);
  ot::release();
}
