// The extras: the colour transforms, the list window, the dispatch and the tools' key routines.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;
using menu_test::rects;

namespace {

// Packs three 5-bit channels with red on top and always sets bit 15: rgb(1, 2, 30) is 0x845E.
// Nothing is masked, so a channel above 31 would spill into the one above it.
uint16_t rgb(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b); }

// Opens the extras on one row. The order matters: the palette is filled before the set-up that
// takes the snapshot, and the row is written before omake_menu_ini, which prepares the entry of
// the current row.
COLOR_EDIT_WORK* extras(int8_t row) {
  COLOR_EDIT_WORK* w = fresh();
  const uint8_t grey[4] = {10, 5, 0, 0}, negative[4] = {0, 5, 10, 0};
  memcpy(anon_950, grey, 4);
  memcpy(anon_973, negative, 4);
  // A different value in each colour, with all channels within 0 to 31: green ends at 30 and blue
  // at 16.
  for (int32_t i = 1; i < 16; i++) ColorRam[plt_edit].colour[i] = rgb(i, 2 * i, 31 - i);
  ce_item() = 2;
  ce_sub() = 2;
  omake_init();
  w->extras_row = row;
  omake_menu_ini(0);
  return w;
}

// One frame of the list menu with these keys.
void frame(uint16_t press, uint16_t repeat = 0) {
  keys(press, repeat);
  omake_select();
}

}  // namespace

TEST(extras, colour_transforms) {
  fresh();
  const uint8_t grey[4] = {10, 5, 0, 0}, negative[4] = {0, 5, 10, 0};
  memcpy(anon_950, grey, 4);
  memcpy(anon_973, negative, 4);
  // The result fits the whole-number mean of the channels: (31 + 0 + 0) / 3 gives 10 for each.
  EXPECT_EQ(edit_sp_set_00(rgb(31, 0, 0)), rgb(10, 10, 10));
  EXPECT_EQ(edit_sp_set_00(0x7C00), rgb(10, 10, 10));  // bit 15 comes with the result
  // Each channel becomes 31 less itself while bit 15 is set in both results, so white turns into
  // 0x8000 and not 0.
  EXPECT_EQ(edit_sp_set_01(0x0000), 0xFFFF);
  EXPECT_EQ(edit_sp_set_01(0xFFFF), 0x8000);
  struct {
    int8_t offset;
    uint16_t from, to;
  } const tints[] = {{-31, rgb(31, 7, 0), rgb(0, 0, 0)}, {31, rgb(0, 7, 31), rgb(31, 31, 31)},
                     {0, rgb(3, 7, 9), rgb(3, 7, 9)}, {5, rgb(30, 1, 0), rgb(31, 6, 5)}};
  for (uint32_t k = 0; k < sizeof tints / sizeof tints[0]; k++) {
    CASE("tint", k);
    // One signed byte goes into all three channel offsets. Each channel is then clamped by itself:
    // with 5, rgb(30, 1, 0) would be 35, 6, 5 and becomes 31, 6, 5.
    memset(cew()->offset, tints[k].offset, 3);
    EXPECT_EQ(omake_set04_sub(tints[k].from), tints[k].to);
  }
  // A shift with no room for a 5-bit channel is refused: the colour comes back unchanged.
  anon_950[1] = 12;
  EXPECT_EQ(edit_sp_set_00(0x1234), 0x1234);
  done();
}

TEST(extras, list_window_marks_the_cursor_entry_and_frames_the_list) {
  COLOR_EDIT_WORK* w = extras(2);
  strcpy(reinterpret_cast<char*>(anon_1541), ">");
  for (int32_t i = 0; i < 9; i++) omake_menu_tbl[i] = menu_test::put_text(16 * i, i == 2 ? "MONO" : "X");
  strcpy(reinterpret_cast<char*>(anon_1561), "ON");
  strcpy(reinterpret_cast<char*>(anon_1562), "OFF");
  menu_test::new_frame();
  omake_window();
  ASSERT_EQ(menu_test::text_count, 11);  // nine labels, the marker and the entry's value
  const menu_test::text_draw* marker = menu_test::drawn(">");
  ASSERT_TRUE(marker != nullptr);
  EXPECT_EQ(marker->y, 120.0f);
  EXPECT_TRUE(menu_test::drawn("OFF") != nullptr);
  const int32_t n = menu_test::rect_count;
  ASSERT_EQ(n, 4);
  // The list's black box and its white frame are the third and fourth rectangles. The frame
  // reaches 2 further out, 24 against 26 on the left and 160 against 158 on the right.
  EXPECT_EQ(rects[2].x0, 26.0f);
  EXPECT_EQ(rects[2].y0, 74.0f);
  EXPECT_EQ(rects[2].x1, 158.0f);
  EXPECT_EQ(rects[2].y1, 266.0f);
  EXPECT_EQ(rects[2].colour, 0xFF000000u);
  EXPECT_EQ(rects[3].x0, 24.0f);
  EXPECT_EQ(rects[3].x1, 160.0f);
  EXPECT_EQ(rects[3].y1, 268.0f);
  EXPECT_EQ(rects[3].colour, 0xFFFFFFFFu);
  // While a channel is being edited the marker is not drawn.
  ce_extras_flag() = 1;
  menu_test::new_frame();
  omake_window();
  EXPECT_TRUE(menu_test::drawn(">") == nullptr);
  w->extras_row = 8;
  menu_test::new_frame();
  omake_window();
  EXPECT_EQ(menu_test::text_count, 9);  // the exit entry has no value
  done();
}

TEST(extras, the_exit_entry_runs_no_routine_and_another_number_draws_nothing) {
  COLOR_EDIT_WORK* w = extras(4);
  // Marker values that a set-up or a tool routine would overwrite. The exit row must leave both
  // alone.
  w->answer = 9;
  w->offset[0] = 3;
  w->extras_row = 8;
  // Changed before the set-up call, so the snapshot can match only if it is taken again on the
  // exit row too.
  ColorRam[plt_edit].colour[1] = 0x1111;
  omake_menu_ini(0);
  omake_set(0);
  EXPECT_EQ(w->answer, 9);
  EXPECT_EQ(w->offset[0], 3);
  EXPECT_EQ(ColorRam[plt_backup_b].colour[1], 0x1111);  // the snapshot still follows the palette
  w->extras_row = 2;
  menu_test::new_frame();
  // The current row is 2, so asking for 3 draws nothing, while asking for 2 draws its window.
  omake_sub_mess(3);
  EXPECT_EQ(menu_test::text_count + menu_test::rect_count, 0);
  omake_sub_mess(2);
  EXPECT_EQ(menu_test::rect_count, 2);
  done();
}

TEST(extras, moving_onto_the_exit_and_cancel_there_and_start_while_a_channel_is_edited) {
  COLOR_EDIT_WORK* w = extras(0);
  w->answer = 5;
  frame(0, menu_up);
  EXPECT_EQ(w->extras_row, 8);
  EXPECT_EQ(w->answer, 5);  // no set-up for the exit
  EXPECT_STREQ(sound_ids(), "144");
  // On the exit row cancel is silent and stays in the extras. From another row, as below, it jumps
  // to the exit with sound 147.
  frame(menu_cancel);
  EXPECT_STREQ(sound_ids(), "");
  EXPECT_EQ(ce_sub(), 2);
  frame(0, menu_down);
  EXPECT_EQ(w->extras_row, 0);
  frame(menu_cancel);
  EXPECT_EQ(w->extras_row, 8);
  EXPECT_STREQ(sound_ids(), "147");
  // Row 5: start while its channel is edited does not leave.
  w->extras_row = 5;
  omake_menu_ini(0);
  frame(0, menu_right);
  EXPECT_EQ(ce_extras_flag(), 1);
  // Start is ignored while the flag is set. Confirm has to end the channel edit first, and then
  // the same key leaves with ce_sub at 0.
  frame(menu_start);
  EXPECT_EQ(ce_sub(), 2);
  frame(menu_ok);
  EXPECT_EQ(ce_extras_flag(), 0);
  frame(menu_start);
  EXPECT_EQ(ce_sub(), 0);
  EXPECT_EQ(memcmp(ColorRam[plt_backup_a].colour, ColorRam[plt_edit].colour, 32), 0);
  done();
}

TEST(extras, brightness_stops_at_31_and_black_stays_opaque) {
  COLOR_EDIT_WORK* w = extras(4);
  w->answer = -31;
  frame(0, menu_left);
  EXPECT_EQ(w->answer, -31);
  EXPECT_STREQ(sound_ids(), "");
  // The refused step still applies the tint: the answer was set to -31 by hand, and this frame is
  // what turns the palette black. Black is 0x8000, so bit 15 survives the clamping.
  for (int32_t i = 1; i < 16; i++) EXPECT_EQ(ColorRam[plt_edit].colour[i], 0x8000);
  w->answer = 31;
  frame(0, menu_right);
  EXPECT_EQ(w->answer, 31);
  w->answer = 0;
  frame(0, menu_right);
  EXPECT_EQ(w->answer, 1);
  // The tint starts from the snapshot and not from the palette on show. Colour 1 was rgb(1, 2,
  // 30), and one step up gives 2, 3, 31 although the frame before had pushed all channels to 31.
  EXPECT_EQ(ColorRam[plt_edit].colour[1], rgb(2, 3, 31));
  EXPECT_EQ(w->unsaved, unsaved_colours);
  done();
}

TEST(extras, the_mask_limits_the_tools_to_its_colours) {
  COLOR_EDIT_WORK* w = extras(3);
  // Bit i of the mask stands for colour i, so colours 3 and 5 are converted and the rest must keep
  // their exact values.
  w->mask = (1 << 3) | (1 << 5);
  uint16_t before[16];
  memcpy(before, ColorRam[plt_edit].colour, 32);
  frame(0, menu_right);
  for (int32_t i = 1; i < 16; i++) {
    const bool masked = i == 3 || i == 5;
    EXPECT_EQ(ColorRam[plt_edit].colour[i], masked ? edit_sp_set_01(before[i]) : before[i]);
  }
  // Row 7 toggles mask bits on confirm and clears the mask with 0x100.
  w->extras_row = 7;
  w->colour = 4;
  frame(menu_ok);
  // Confirm flips the bit of the colour under the cursor and keeps the others: 0x28 becomes 0x38.
  EXPECT_EQ(w->mask, (1 << 3) | (1 << 4) | (1 << 5));
  frame(0, 0x100);
  EXPECT_EQ(w->mask, 0);
  frame(0, menu_left);
  EXPECT_EQ(w->colour, 3);
  done();
}

TEST(extras, grey_on_off_on_converts_the_snapshot_each_time) {
  COLOR_EDIT_WORK* w = extras(2);
  uint16_t snapshot[16];
  memcpy(snapshot, ColorRam[plt_edit].colour, 32);
  for (int32_t turn = 0; turn < 3; turn++) {
    CASE("turn", turn);
    frame(0, menu_right);
    for (int32_t i = 1; i < 16; i++) {
      // Turns 0 and 2 are grey and turn 1 is off. Grey loses the channel differences, so the
      // colours can return on turn 1 only because they are read from the snapshot.
      EXPECT_EQ(ColorRam[plt_edit].colour[i], turn == 1 ? snapshot[i] : edit_sp_set_00(snapshot[i]));
    }
  }
  EXPECT_EQ(w->answer, 1);
  done();
}

TEST(extras, choosing_a_character_skips_at_most_two_unusable_ids) {
  COLOR_EDIT_WORK* w = extras(1);
  w->char_id = 10;
  // Ids 11, 12 and 13 are marked unusable. Going right from 10 skips 11 and 12, then takes 13
  // without looking at its bit.
  sys_work()->unlock_bits[0] = ~((1u << 11) | (1u << 12) | (1u << 13));
  sys_work()->unlock_bits[1] = 0xFFFF;
  w->answer = 10;
  memset(EditColor + 32 * 13, 0x44, 32);
  uint16_t own[16];
  memcpy(own, ColorRam[plt_edit].colour, 32);
  frame(0, menu_right);
  EXPECT_EQ(w->answer, 13);  // the third id, not tested
  // The stored edit is copied as it is: 0x4444 has no bit 15 and does not gain it here.
  EXPECT_EQ(ColorRam[plt_edit].colour[1], 0x4444);
  EXPECT_EQ(w->unsaved, unsaved_colours);
  // Back on the own character: the snapshot, and no new mark.
  w->unsaved = 0;
  frame(0, menu_left);
  EXPECT_EQ(w->answer, 10);
  EXPECT_EQ(memcmp(ColorRam[plt_edit].colour, own, 32), 0);
  EXPECT_EQ(w->unsaved, 0);
  // Left from 0 wraps to 47.
  w->answer = 0;
  frame(0, menu_left);
  EXPECT_EQ(w->answer, 47);
  done();
}
