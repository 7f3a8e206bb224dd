// The options scene: the change test that decides the save, the list's cursor in the game order
// and the port's, cancel, a double confirm, and leaving with and without a save.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

// The list in its input step with the cursor on `page` and no wait.
void list_at(uint8_t page) {
  // Steps 1 and 3 put the scene straight into the list's input, past the opening frames.
  option_step() = 1;
  list_step() = 3;
  page_cursor() = page;
  option_timer() = 0;
}

// Runs the list alone. Tests of the save and of leaving go through OptionModeMain() instead.
void list_frame() { cs_option_01(0); }

}  // namespace

// Each row changes one byte against the copy in op_buff. Unlocks, reserved bytes and the extra
// page do not count as a change, but byte 4 does although nothing uses it. The effects row writes
// 0 because fresh_options() starts that byte at 1.
TEST(options_scene, change_test_compares_the_saved_settings_only) {
  struct row {
    const char* what;
    uint32_t offset;
    uint8_t value;
    bool changed;
  };
  const row rows[] = {
      {"difficulty", 0, 1, true},        {"unused byte 4", 4, 1, true},     {"effects", 12, 0, true},
      {"float x", 17, 0x80, true},       {"float y", 23, 0x40, true},       {"last button word", 63, 1, true},
      {"first button word", 32, 5, true}, {"cockpit rule", 77, 1, true},    {"rounds", 64, 2, true},
      {"unlock 13", 13, 1, false},       {"reserved 24", 24, 1, false},     {"stage unlocks", 31, 3, false},
      {"extra page", 78, 1, false},      {"boss mode", 80, 1, false},       {"reserved 127", 127, 1, false},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    EXPECT_EQ(op_change_ck(), false);
    CS_Option_Work[r.offset] = r.value;
    EXPECT_EQ(op_change_ck(), r.changed);
  }
  CASE("records cleared", n++);
  ot::fresh_options();
  // Clearing the records asks for a save even though the settings are equal. op_buff_set() ends
  // that request as well as taking a new copy.
  op_his_clear = 1;
  EXPECT_EQ(op_change_ck(), true);
  op_buff_set();
  EXPECT_EQ(op_change_ck(), false);
  CASE("two damaged floats agree", n++);
  // NaN is unequal to itself, so a plain float comparison would report a change forever. Two NaNs
  // have to count as equal.
  float nan = NAN;
  memcpy(CS_Option_Work + 16, &nan, 4);
  op_buff_set();
  EXPECT_EQ(op_change_ck(), false);
  CASE("minus zero equals zero", n++);
  // The reverse case: the bytes of -0 and 0 differ but the values are equal, so comparing bytes
  // would report a change here.
  float minus_zero = -0.0f;
  memcpy(CS_Option_Work + 20, &minus_zero, 4);
  EXPECT_EQ(op_change_ck(), false);
  ot::release();
}

// The file order is 0, 1, 2, 3, 8, 4, 5, 6, 7 and the card order the same without 8. Page 6 is
// skipped in both while byte 78 is 0. Page 7 is the end of the list, so down from it gives 0.
TEST(options_scene, list_cursor_in_both_orders) {
  struct row {
    const char* what;
    int32_t flow;   // 0 file, 1 card
    uint8_t extra;  // byte 78
    uint8_t from;
    uint16_t press;
    uint8_t to;
  };
  const row rows[] = {
      {"file: down 3 -> video", 0, 0, 3, menu_down, 8},  {"file: down video -> 4", 0, 0, 8, menu_down, 4},
      {"file: up video -> 3", 0, 0, 8, menu_up, 3},      {"file: up 4 -> video", 0, 0, 4, menu_up, 8},
      {"file: down 5 skips 6", 0, 0, 5, menu_down, 7},   {"file: up 7 skips 6", 0, 0, 7, menu_up, 5},
      {"file: down 7 wraps", 0, 0, 7, menu_down, 0},     {"file: up 0 wraps", 0, 0, 0, menu_up, 7},
      {"file: down 5 -> 6 unlocked", 0, 1, 5, menu_down, 6},
      {"file: up 7 -> 6 unlocked", 0, 1, 7, menu_up, 6},
      {"card: down 3 -> 4", 1, 0, 3, menu_down, 4},      {"card: down 5 skips 6", 1, 0, 5, menu_down, 7},
      {"card: up 7 skips 6", 1, 0, 7, menu_up, 5},       {"card: down 7 wraps", 1, 0, 7, menu_down, 0},
      {"card: up 0 wraps", 1, 0, 0, menu_up, 7},         {"card: down 5 -> 6 unlocked", 1, 1, 5, menu_down, 6},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    ot::card_flow = r.flow;
    CS_Option_Work[78] = r.extra;
    list_at(r.from);
    ot::press(list_frame, r.press);
    EXPECT_EQ(page_cursor(), r.to);
    EXPECT_EQ(option_timer(), 8);
    EXPECT_EQ(flow_test::sound_count, 1);
    EXPECT_EQ(flow_test::sounds[0].id, snd_cursor);
  }
  CASE("card flow never reaches video", n++);
  ot::fresh_options();
  ot::card_flow = 1;
  list_at(0);
  // Seven entries can be reached here, so 16 presses go round more than twice.
  for (int32_t k = 0; k < 16; k++) {
    // Each move starts a wait of 8, which would swallow the next press.
    option_timer() = 0;
    ot::press(list_frame, menu_down);
    EXPECT_NE(page_cursor(), 8);
  }
  CASE("a wait holds the cursor", n++);
  list_at(2);
  // The frame takes one off the wait, 3 to 2, and drops the press.
  option_timer() = 3;
  ot::press(list_frame, menu_down);
  EXPECT_EQ(page_cursor(), 2);
  EXPECT_EQ(option_timer(), 2);
  ot::release();
}

TEST(options_scene, cancel_jumps_to_exit_once) {
  ot::fresh_options();
  list_at(3);
  ot::press(list_frame, menu_cancel);
  EXPECT_EQ(page_cursor(), 7);
  EXPECT_EQ(option_timer(), 8);
  EXPECT_EQ(flow_test::sound_count, 1);
  EXPECT_EQ(flow_test::sounds[0].id, snd_cancel);
  option_timer() = 0;
  // On EXIT cancel does nothing more, yet it still keeps the down pressed with it from moving the
  // cursor. The sound count stays at the one from the first cancel.
  ot::press(list_frame, menu_cancel | menu_down);
  EXPECT_EQ(page_cursor(), 7);
  EXPECT_EQ(option_timer(), 0);
  EXPECT_EQ(flow_test::sound_count, 1);
  ot::release();
}

TEST(options_scene, both_players_confirm_opens_the_page_once) {
  SYSTEM_WORK* s = ot::fresh_options();
  // fresh_options() gives control to player 1 only, while 3 lets both players confirm.
  s->input_disp = 3;
  list_at(1);
  ot::press(list_frame, menu_ok, menu_ok);
  EXPECT_EQ(flow_test::sound_count, 2);
  EXPECT_EQ(flow_test::sounds[0].id, snd_ok);
  EXPECT_EQ(flow_test::sounds[1].id, snd_ok);
  // Both confirms sound, but the step goes from 3 to 4 just once. A second advance would skip the
  // start of the closing.
  EXPECT_EQ(list_step(), 4);
  list_frame();
  EXPECT_EQ(list_step(), 5);
  // Counts the list_frame() call above, but not the frame of the press.
  int32_t frames = 1;
  while (option_step() == 1 && frames < 40) {
    list_frame();
    frames++;
  }
  EXPECT_EQ(option_step(), 2);
  EXPECT_EQ(page_step(), 0);
  EXPECT_EQ(page_cursor(), 1);
  EXPECT_EQ(frames, 22);
  ot::release();
}

TEST(options_scene, exit_saves_only_after_a_change) {
  for (int32_t changed = 0; changed < 2; changed++) {
    CASE("changed", changed);
    SYSTEM_WORK* s = ot::fresh_options();
    option_step() = 0;
    OptionModeMain(0);
    EXPECT_EQ(option_step(), 1);
    if (changed) CS_Option_Work[2] = 3;
    list_at(7);
    ot::press([] { OptionModeMain(0); }, menu_ok);
    // The change test picks the way out: step 3 saves first, step 4 leaves directly.
    EXPECT_EQ(option_step(), changed ? 3 : 4);
    // An answer of 1 keeps the save running for one more frame and 0 ends it, which makes the two
    // calls expected below. Without a change the save is not called at all.
    ot::save_answer = 1;
    OptionModeMain(0);
    ot::save_answer = 0;
    int32_t frames = 0;
    while (s->entry_code != 128) {
      // If the scene does not end, the loop stops at 201 and the frame count below fails.
      if (++frames > 200) break;
      OptionModeMain(0);
    }
    EXPECT_EQ(ot::save_calls, changed ? 2 : 0);
    EXPECT_EQ(s->main_step, 1);
    EXPECT_EQ(s->entry_code, 128);
    EXPECT_EQ(option_step(), 0);
    EXPECT_EQ(frames, changed ? 61 : 59);  // without a save the frame above is the first wait
  }
  ot::release();
}

TEST(options_scene, page_return_rebuilds_the_list_on_the_page) {
  ot::fresh_options();
  option_step() = 2;
  page_cursor() = 5;
  item_cursor() = 4;
  option_menu_return();
  EXPECT_EQ(option_step(), 1);
  EXPECT_EQ(list_step(), 0);
  // The flag has to stay up through the first list frame, so that the page's objects can go. The
  // second list frame lowers it, or the new entries would be removed as well.
  EXPECT_EQ(close_flag(), 1);
  EXPECT_EQ(item_cursor(), 0);
  cs_option_01(0);
  EXPECT_EQ(list_step(), 1);
  cs_option_01(0);
  EXPECT_EQ(close_flag(), 0);
  WORK* w[8];
  int32_t entries = ot::works_of_kind(6, w, 8);
  EXPECT_EQ(entries, 7);
  for (int32_t i = 0; i < entries; i++) {
    CASE("entry", i);
    // The list opens on the page just left: entry 5 is highlighted with colour 7.
    EXPECT_EQ(ot::colour_entry(w[i]), w[i]->kind[2] == 5 ? 7u : 5u);
  }
  ot::release();
}
