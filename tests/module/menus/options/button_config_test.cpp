// The button configuration page: a pad plugged in or out, assignments with the auto-repeat and
// their wrap, the vibration switch with its rumble and wait, DEFAULT per player, EXIT for both,
// and what the page's objects show past the button rows.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

// Gives ot::press a function without arguments to run as one frame of the page.
void page_frame() { button_config_move(0); }

// Each player has eight 16-bit words, from byte 32 for player 1 and byte 48 for player 2; player
// 2's button 3 is at 32 + 16 + 6 = 54. The record is a byte array, so the words are copied with
// memcpy and not read through a cast pointer.
uint16_t word(int32_t p, int32_t n) {
  uint16_t v;
  memcpy(&v, CS_Option_Work + 32 + 16 * p + 2 * n, 2);
  return v;
}
void set_word(int32_t p, int32_t n, uint16_t v) { memcpy(CS_Option_Work + 32 + 16 * p + 2 * n, &v, 2); }

// The page in its input step, both pads present unless `pad2` is 0.
void page_ready(uint8_t pad2 = 1) {
  CS_PadInfo[1].connected = pad2;
  // Two frames from step 0 let the page set itself up; step 3, where it takes input, is then set
  // directly.
  page_step() = 0;
  page_frame();
  page_frame();
  page_step() = 3;
}

void frame(uint16_t p1, uint16_t p2 = 0, uint16_t repeat1 = 0) {
  Psw[0].repeat = repeat1;
  ot::press(page_frame, p1, p2);
  // Cleared so that a repeat lasts one frame and does not carry into the next call.
  Psw[0].repeat = 0;
}

}  // namespace

TEST(button_config, a_missing_pad_parks_its_cursor_on_exit) {
  ot::fresh_options();
  page_ready(0);
  // sys_s16(10) is player 2's cursor and sys_s16(8) player 1's; row 10 is EXIT.
  EXPECT_EQ(sys_s16(10), 10);
  frame(0, menu_up);
  // The parked cursor is on EXIT, but a confirm from the missing pad must not close the page.
  frame(0, menu_ok);
  EXPECT_EQ(sys_s16(10), 10);
  EXPECT_EQ(page_step(), 3);
  CS_PadInfo[1].connected = 1;
  frame(0);
  // A pad that comes back starts at the top row, not where it was parked.
  EXPECT_EQ(sys_s16(10), 0);
  frame(0, menu_down);
  EXPECT_EQ(sys_s16(10), 1);
  CS_PadInfo[1].connected = 0;
  frame(0);
  EXPECT_EQ(sys_s16(10), 10);
  ot::release();
}

TEST(button_config, assignments_repeat_and_wrap) {
  ot::fresh_options();
  set_word(0, 3, 1);
  // The same button of player 2 starts equal, so a change that reached the wrong player would
  // show.
  set_word(1, 3, 1);
  page_ready();
  sys_s16(8) = 3;
  frame(0, 0, menu_left);
  EXPECT_EQ(word(0, 3), 0);
  EXPECT_EQ(sys_s16(22) & 0xF, 1);
  frame(0, 0, menu_left);
  // The values run from 0 to 12, so one step left of 0 is 12 and one step right of 12 is 0.
  EXPECT_EQ(word(0, 3), 12);
  frame(menu_right);
  EXPECT_EQ(word(0, 3), 0);
  // The low four bits tell the direction of this frame's change, 1 for left and 3 for right, and
  // fall back to 0 in a frame without one.
  EXPECT_EQ(sys_s16(22) & 0xF, 3);
  frame(0);
  EXPECT_EQ(sys_s16(22) & 0xF, 0);
  EXPECT_EQ(word(1, 3), 1);
  int32_t ids[8];
  // One sound for each of the three changes, whether repeated or newly pressed; the idle frame
  // adds none.
  EXPECT_EQ(menu_test::sound_ids(ids, 8), 3);
  EXPECT_EQ(ids[0], snd_value);
  EXPECT_EQ(flow_test::sounds[0].pan, 1);
  ot::release();
}

TEST(button_config, vibration_rumbles_once_and_waits) {
  ot::fresh_options();
  // A bit per player: only player 2's is set, so player 1's switch takes the byte from 2 to 3 and
  // back to 2.
  CS_Option_Work[7] = 2;
  page_ready();
  sys_s16(8) = 8;
  frame(menu_left);
  EXPECT_EQ(CS_Option_Work[7], 3);
  EXPECT_EQ(ot::vib_calls, 1);
  EXPECT_EQ(ot::vib_pad, 0);
  EXPECT_EQ(ot::vib_pattern, 1);
  EXPECT_EQ(sys_s16(12), 59);  // player 2's check of the same frame ran it down once
  int32_t sounds = flow_test::sound_count;
  frame(menu_right);
  EXPECT_EQ(CS_Option_Work[7], 3);
  // A press during the wait is heard but leaves the switch as it was.
  EXPECT_EQ(flow_test::sound_count, sounds + 1);
  // Two pads run the wait down twice a frame: 30 frames after the toggle it is below 2.
  int32_t frames = 0;
  while (sys_s16(12) >= 2 && frames < 100) {
    frame(0);
    frames++;
  }
  // The toggle leaves 59 and the refused press 57; 28 frames at two each bring that to 1.
  EXPECT_EQ(frames, 28);
  frame(menu_right);
  EXPECT_EQ(CS_Option_Work[7], 2);
  // Switching off does not rumble, so the count stays at the one call from switching on.
  EXPECT_EQ(ot::vib_calls, 1);
  ot::release();
}

TEST(button_config, default_per_player_and_exit_for_both) {
  ot::fresh_options();
  uint8_t defaults[128];
  memcpy(defaults, option_init_tbl, 128);
  // A different default for each button, so a word copied from the wrong place cannot pass.
  for (int32_t n = 0; n < 8; n++) {
    uint16_t v = static_cast<uint16_t>(n + 4);
    memcpy(option_init_tbl + 32 + 2 * n, &v, 2);
    memcpy(option_init_tbl + 48 + 2 * n, &v, 2);
  }
  option_init_tbl[7] = 2;
  for (int32_t n = 0; n < 8; n++) set_word(0, n, 9), set_word(1, n, 9);
  CS_Option_Work[7] = 1;
  page_ready();
  sys_s16(10) = 9;
  frame(0, menu_ok);
  for (int32_t n = 0; n < 8; n++) {
    CASE("button", n);
    EXPECT_EQ(word(0, n), 9);
    EXPECT_EQ(word(1, n), n + 4);
  }
  // DEFAULT takes player 2's bit alone from the table: the 1 that player 1 had stays, although the
  // table's byte is 2, and 1 + 2 = 3.
  EXPECT_EQ(CS_Option_Work[7], 3);
  EXPECT_EQ(flow_test::sounds[0].id, snd_ok + 5);
  sys_s16(8) = 10;
  frame(menu_ok);
  EXPECT_EQ(page_step(), 4);
  // The table is shared by the tests, so its own bytes go back before this one ends.
  memcpy(option_init_tbl, defaults, 128);
  ot::release();
}

TEST(button_config, objects_past_the_button_rows) {
  ot::fresh_options();
  for (int32_t r = 0; r < 11; r++) {
    // Row r lies at 100 - 10 * r, which puts EXIT, row 10, at 0.
    bt_model_000_y[r] = 100.0f - 10.0f * static_cast<float>(r);
    bt_003_y[r] = 100.0f - 10.0f * static_cast<float>(r);
  }
  page_ready();
  uint32_t move = port_slot_of(&bt_mode_move);
  WORK* bar = op_object(move, 0, 0, false);
  WORK* label = op_object(move, 1, 1, false);
  WORK* icon = op_object(move, 2, 3, false);
  WORK* arrow = op_object(move, 3, 4, false);
  WORK* player2[4] = {bar, label, icon, arrow};
  // kind[0] picks the player whose cursor the object follows, 1 being player 2.
  for (WORK* w : player2) w->kind[0] = 1;
  icon->kind[1] = 2;
  arrow->kind[1] = 2;
  // Two bytes per row and 22 per player: this writes the low byte of player 2's row 2 and the next
  // line its high byte, making the value 11.
  memset(button_config_buff + 22 + 4, 11, 1);
  button_config_buff[22 + 5] = 0;
  sys_s16(10) = 2;
  Work_move(3);
  EXPECT_EQ(arrow->shown, 1);
  EXPECT_EQ(icon->frame_no, 45);
  sys_s16(10) = 10;
  Work_move(3);
  // On EXIT player 2's bar is moved 51 to the left, while player 1's, checked last, stays at 0.
  EXPECT_EQ(bar->pos[0], -51.0f);
  EXPECT_EQ(bar->pos[1], 0.0f);
  EXPECT_EQ(ot::colour_entry(label), 5u);
  EXPECT_EQ(arrow->shown, 0);
  EXPECT_EQ(ot::colour_entry(icon), 5u);
  bar->kind[0] = 0;
  Work_move(3);
  EXPECT_EQ(bar->pos[0], 0.0f);
  ot::release();
}
