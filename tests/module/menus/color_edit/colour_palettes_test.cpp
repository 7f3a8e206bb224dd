// The colour edit's palette copies, the default sets from the colour file, the has-an-edit marks
// and the edited palette and name a side fights with.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;

TEST(colour_palettes, selection_palette_marks_the_selected_colour_only) {
  COLOR_EDIT_WORK* w = fresh();
  // A marker value in colour 0, so that a loop starting at 0 instead of 1 would be noticed.
  ColorRam[plt_select].colour[0] = 0x1234;
  w->colour = 1;
  cs_c_edit_plt_kage();
  EXPECT_EQ(ColorRam[plt_select].colour[0], 0x1234);  // colour 0 is not written
  EXPECT_EQ(ColorRam[plt_select].colour[1], 0xFFFF);
  // 0x8000 is black with bit 15 set, and 0xFFFF is white with the same bit. The selected colour
  // therefore differs in its channels and not in bit 15.
  for (int32_t i = 2; i < 16; i++) EXPECT_EQ(ColorRam[plt_select].colour[i], 0x8000);
  EXPECT_EQ(ColorRam[plt_select].changed, 1);
  cs_c_edit_plt_makage();
  for (int32_t i = 1; i < 16; i++) EXPECT_EQ(ColorRam[plt_shadow].colour[i], 0x8000);
  done();
}

TEST(colour_palettes, save_keeps_the_old_edit_and_undo_returns_to_the_saved_palette) {
  COLOR_EDIT_WORK* w = fresh();
  player_work[0].wk.char_id = 5;
  w->char_id = 5;
  for (int32_t i = 0; i < 16; i++) {
    // A stored edit is 16 colours of 2 bytes, so character 5 starts at byte 160. Just the low
    // bytes are written here; the check of plt_backup_b relies on the high bytes being zero.
    EditColor[32 * 5 + 2 * i] = static_cast<uint8_t>(0x40 + i);
    ColorRam[plt_edit].colour[i] = static_cast<uint16_t>(0x8100 + i);
  }
  cs_c_edit_plt_save();
  // Spoils one colour after the save, so the undo has something to bring back: colour 3 must
  // return from 0x7777 to 0x8103.
  ColorRam[plt_edit].colour[3] = 0x7777;
  cs_c_edit_plt_undo();
  for (int32_t i = 0; i < 16; i++) {
    EXPECT_EQ(ColorRam[plt_edit].colour[i], 0x8100 + i);
    EXPECT_EQ(ColorRam[plt_backup_b].colour[i], 0x40 + i);  // the edit stored before
  }
  EXPECT_EQ(memcmp(EditColor + 32 * 5, ColorRam[plt_edit].colour, 32), 0);
  EXPECT_EQ(ColorRam[plt_edit].changed, 1);
  done();
}

TEST(colour_palettes, the_palette_to_edit_comes_from_the_default_set_or_the_stored_edit) {
  struct {
    const char* label;
    int8_t colour_number;
  } const cases[] = {{"default set 3", 3}, {"default set 0", 0}, {"edited colour 9", 9}};
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = fresh();
    player_work[0].wk.char_id = 7;
    player_work[0].wk.colour = c.colour_number;
    w->colour = 4;
    for (int32_t i = 0; i < 16; i++) {
      // The stored colours lack bit 15 so that its addition shows: 0x0104 must arrive as 0x8104.
      // Colour 0 is the exception and keeps 0x0100.
      const uint16_t v = static_cast<uint16_t>(0x0100 + i);
      memcpy(EditColor + 32 * 7 + 2 * i, &v, 2);
    }
    cs_c_edit_plt_init();
    for (int32_t i = 1; i < 16; i++) {
      // Numbers below 8 pick a default set from the colour file, and 9 picks the stored edit.
      // Either way colours 1 to 15 come out with bit 15 set.
      const uint16_t expected = c.colour_number < 8 ? file_colour(c.colour_number, 0, i) | 0x8000 : 0x8100 + i;
      EXPECT_EQ(ColorRam[plt_edit].colour[i], expected);
      EXPECT_EQ(ColorRam[plt_backup_a].colour[i], expected);
      EXPECT_EQ(ColorRam[plt_select].colour[i], i == 4 ? 0xFFFF : 0x8000);
      // The second palette is taken from set 0 even when the colour number is 3.
      if (c.colour_number < 8) EXPECT_EQ(ColorRam[plt_second].colour[i], file_colour(0, 1, i) | 0x8000);
    }
    EXPECT_EQ(ColorRam[plt_edit].colour[0], c.colour_number < 8 ? 0 : 0x0100);
    EXPECT_EQ(ColorRam[plt_edit].changed, 1);
    done();
  }
}

TEST(colour_palettes, a_save_marks_a_new_edit_and_its_failure_takes_the_mark_back) {
  COLOR_EDIT_WORK* w = fresh();
  // Character 33 falls in the second 32-bit word: 33 - 32 = 1 gives bit 1, which is byte 4 of
  // ColPlayer with the value 2. An id below 32 would not show a wrong word index.
  player_work[0].wk.char_id = 33;
  w->char_id = 33;
  ColorRam[plt_backup_b].colour[2] = 0x4321;
  set_col_flag();
  EXPECT_EQ(w->new_mark, 1);
  EXPECT_EQ(ColPlayer[4], 0x02);  // bit 1 of word 1
  EXPECT_EQ(sys_work()->edit_colour_bits[1], 0x2u);
  ck_col_flag();
  EXPECT_EQ(w->new_mark, 0);
  EXPECT_EQ(ColPlayer[4], 0);
  EXPECT_EQ(sys_work()->edit_colour_bits[1], 0u);
  // Taking the mark back also copies plt_backup_b over the stored edit, so the failed save leaves
  // the earlier colours there. Colour 2 of character 33 is at byte 32 * 33 + 4 = 1060.
  uint16_t restored;
  memcpy(&restored, EditColor + 32 * 33 + 4, 2);
  EXPECT_EQ(restored, 0x4321);
  // A character already marked keeps its mark through a failed save.
  set_col_flag();
  // Clearing new_mark by hand leaves the bit in ColPlayer. The next set_col_flag then finds the
  // character marked already and keeps new_mark at 0, which is what tells ck_col_flag to leave the
  // bit alone.
  w->new_mark = 0;
  set_col_flag();
  EXPECT_EQ(w->new_mark, 0);
  ck_col_flag();
  EXPECT_EQ(ColPlayer[4], 0x02);
  done();
}

TEST(colour_palettes, a_fighter_with_an_edited_colour_gets_its_palette_and_name) {
  struct {
    const char* label;
    int8_t colour;
    uint8_t mode, side, order;
    int32_t source;  // 0 nothing, 1 the edit of the character, 2 the replay's
  } const cases[] = {
      {"colour 3 fights with its default set", 3, 0, 0, 0, 0},
      {"colour 8 in mode 0", 8, 0, 1, 1, 1},
      {"colour 9 in mode 2", 9, 2, 0, 0, 1},
      {"the colour edit mode", 8, 6, 0, 0, 0},
      {"a replay", 8, 7, 1, 2, 2},
      {"a member order past the team", 8, 0, 0, 4, 0},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    fresh();
    PLW& p = player_work[c.side];
    p.wk.colour = c.colour;
    p.side_no = c.side;
    p.team_member = 1;
    // The member in play is 1, so the order has to be looked up in team_order and cannot be taken
    // from the member number itself.
    p.team_order[1] = c.order;
    // The mask keeps this write inside the team. Order 4 lands in slot 0, so character 20 is there
    // to be found if the routine wrapped the order instead of refusing it.
    p.team_char[c.order & 3] = 20;
    sys_work()->game_mode = c.mode;
    memset(EditColor + 32 * 20, 0xA1, 32);
    memset(PlayerName + 8 * 20, 0xA2, 8);
    // The replay keeps three palettes for each side from byte 50 and the names from 242. Side 1
    // with order 2 is slot 5: its palette fills bytes 210 to 241 and its name starts at 282.
    memset(ReplayWork + 50 + 32 * (3 * c.side + c.order), 0xB1, 32);
    memset(ReplayWork + 242 + 8 * (3 * c.side + c.order), 0xB2, 8);
    memset(sys_work()->edit_palette, 0, sizeof sys_work()->edit_palette);
    memset(sys_work()->side_name, 0, sizeof sys_work()->side_name);
    EXPECT_EQ(edit_player_set(&p), &p);
    const uint8_t colour = c.source == 0 ? 0 : c.source == 1 ? 0xA1 : 0xB1;
    const uint8_t name = c.source == 0 ? 0 : c.source == 1 ? 0xA2 : 0xB2;
    // The last byte of the side's 32 is checked, so a copy that stops short fails.
    EXPECT_EQ(sys_work()->edit_palette[32 * c.side + 31], colour);
    EXPECT_EQ(sys_work()->side_name[c.side][7], name);
    EXPECT_EQ(sys_work()->edit_palette[32 * (1 - c.side)], 0);  // the other side's stays
    // Cleared by hand so that the fill does not stay in the replay record for what runs next.
    memset(ReplayWork, 0, sizeof ReplayWork);
    done();
  }
}
