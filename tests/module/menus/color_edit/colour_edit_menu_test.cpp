// The colour edit's menu cursor and its items: the questions, the base colour, and the port's
// rule that the file flow saves unsaved edits before a change of character or the way out.
#include <string.h>

#include "game/saves/save_files.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;

// Expected items come from the fixture's grid, three cells a row. Going down from row 3 keeps
// column 1 although row 0 is one cell wide, so the cursor lands on an empty cell and the item is
// 0.
TEST(colour_edit_menu, the_cursor_wraps_rows_keeps_columns_and_cancel_goes_to_the_way_out) {
  struct {
    const char* label;
    int8_t row, column;
    uint16_t press, repeat;
    int8_t to_row, to_column;
    uint8_t item;
    const char* sounds;
  } const cases[] = {
      {"up from row 0", 0, 0, 0, menu_up, 3, 0, 7, "144"},
      {"down from row 3", 3, 1, 0, menu_down, 0, 1, 0, "144"},
      {"right wraps in a row of two", 1, 1, 0, menu_right, 1, 0, 2, "144"},
      {"left wraps to the row's end", 2, 0, 0, menu_left, 2, 2, 3, "144"},
      {"cancel from row 1", 1, 1, menu_cancel, 0, 3, 0, 7, "147"},
      {"cancel already there is silent", 3, 0, menu_cancel, 0, 3, 0, 7, ""},
      {"no key", 1, 0, 0, 0, 1, 0, 0, ""},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = fresh();
    w->row = c.row;
    w->column = c.column;
    // Zero shows whether the frame wrote the item. With no key it stays 0 although the cursor's
    // cell holds 2, while cancel writes 7 even when the cursor is already there.
    w->item = 0;
    keys(c.press, c.repeat);
    ce_menu__matched();
    EXPECT_EQ(w->row, c.to_row);
    EXPECT_EQ(w->column, c.to_column);
    EXPECT_EQ(w->item, c.item);
    // w->item is the item under the cursor and ce_item() the one that runs; moving must not start
    // anything.
    EXPECT_EQ(ce_item(), 0);
    EXPECT_STREQ(sound_ids(), c.sounds);
    done();
  }
}

TEST(colour_edit_menu, a_row_without_columns_keeps_its_column_and_confirm_starts_the_item) {
  COLOR_EDIT_WORK* w = fresh();
  // A width of 0 leaves no column to wrap to, so the key must not change the column. The next
  // fresh() puts the width back.
  emanu_xn__136[2] = 0;
  w->row = 2;
  w->column = 1;
  keys(0, menu_right);
  ce_menu__matched();
  EXPECT_EQ(w->column, 1);
  keys(0, menu_up);
  ce_menu__matched();
  EXPECT_EQ(w->row, 1);
  EXPECT_EQ(w->item, 3);
  // An answer left over from an earlier question; starting an item must reset it, or the next
  // question would open with it already chosen.
  w->answer = 1;
  keys(menu_ok);
  ce_menu__matched();
  EXPECT_EQ(ce_item(), 3);
  EXPECT_EQ(w->answer, 0);
  EXPECT_STREQ(sound_ids(), "146");
  done();
}

TEST(colour_edit_menu, questions_act_at_once_without_unsaved_edits_and_toggle_only_on_left_or_right) {
  COLOR_EDIT_WORK* w = fresh();
  ce_step() = 4;
  ce_item() = 6;
  // fresh() left nothing unsaved, so the item acts without a key: the change of character goes to
  // step 7 and the exit below to step 5.
  ce_ccng__matched();
  EXPECT_EQ(ce_step(), 7);
  ce_step() = 4;
  ce_item() = 7;
  ce_exit__matched();
  EXPECT_EQ(ce_step(), 5);
  EXPECT_EQ(ce_item(), 0);
  // With unsaved edits: left with confirm only toggles; the confirm counts on a later frame.
  w->unsaved = unsaved_colours;
  ce_step() = 4;
  ce_item() = 6;
  w->answer = 0;
  // The toggle takes the frame and the confirm is ignored, so an answer cannot be changed and
  // accepted at once.
  keys(menu_left | menu_ok);
  ce_ccng__matched();
  EXPECT_EQ(w->answer, 1);
  EXPECT_EQ(ce_step(), 4);
  EXPECT_STREQ(sound_ids(), "145");
  keys(menu_ok);
  ce_ccng__matched();
  EXPECT_EQ(ce_step(), 7);
  // The leave question: a frame with both buttons cancels.
  ce_step() = 4;
  ce_item() = 7;
  w->answer = 1;
  // The answer is already 1, so a confirm would leave. Cancel is taken first: the step stays 4 and
  // the item ends.
  keys(menu_ok | menu_cancel);
  ce_exit__matched();
  EXPECT_EQ(ce_step(), 4);
  EXPECT_EQ(ce_item(), 0);
  EXPECT_STREQ(sound_ids(), "147");
  done();
}

TEST(colour_edit_menu, a_base_colour_applies_at_once_or_asks_with_unsaved_colours) {
  for (int32_t unsaved = 0; unsaved < 2; unsaved++) {
    CASE(unsaved ? "unsaved colours" : "nothing unsaved", unsaved);
    COLOR_EDIT_WORK* w = fresh();
    w->unsaved = unsaved ? unsaved_colours : 0;
    ce_item() = 3;
    w->base_colour = 2;
    keys(0, menu_right);
    ce_dcol();
    EXPECT_EQ(w->base_colour, 3);
    // The colours change with the cursor, before any confirm. Set 3, palette 0, colour 5 is 14 <<
    // 10 | 3 << 5 | 5 = 0x3865, and 0xB865 with the top bit set.
    EXPECT_EQ(ColorRam[plt_edit].colour[5], file_colour(3, 0, 5) | 0x8000);
    keys(menu_ok);
    ce_dcol();
    if (unsaved) {
      EXPECT_EQ(ce_sub(), 2);
      // The question opens on the answer that declines, so one press to the side must come before
      // the confirm, in a frame of its own.
      keys(menu_right);
      ce_dcol();
      keys(menu_ok);
      ce_dcol();
    }
    EXPECT_EQ(ce_item(), 0);
    EXPECT_EQ(player_work[0].wk.colour, 3);
    // Taking a base colour neither raises nor clears the unsaved mark.
    EXPECT_EQ(w->unsaved, unsaved ? unsaved_colours : 0);
    EXPECT_EQ(ColorRam[plt_backup_a].colour[5], file_colour(3, 0, 5) | 0x8000);
    done();
  }
}

TEST(colour_edit_menu, cancelling_the_base_colour_restores_the_palette) {
  COLOR_EDIT_WORK* w = fresh();
  // Values unlike those of the colour file. The test fills plt_edit alone, so ce_dcol itself must
  // keep a copy before its first preview overwrites the palette.
  for (int32_t i = 0; i < 16; i++) ColorRam[plt_edit].colour[i] = static_cast<uint16_t>(0x8000 + 3 * i);
  ce_item() = 3;
  keys(0, menu_left);
  ce_dcol();
  // From 0 the choice wraps to 7, the last of the eight sets.
  EXPECT_EQ(w->base_colour, 7);
  keys(menu_cancel);
  ce_dcol();
  EXPECT_EQ(ce_item(), 0);
  for (int32_t i = 0; i < 16; i++) EXPECT_EQ(ColorRam[plt_edit].colour[i], 0x8000 + 3 * i);
  done();
}

namespace {

// Stands in for the card's move and records mode 33 as a save and other modes as a load. Success
// or failure does not come from the returned 1 but from mc_w[3], which the tests set beforehand.
int32_t rec_card(int32_t mode) {
  scene_test::calls.add(mode == 33 ? "save" : "load");
  return 1;
}

// Runs the menu's item steps until the item is back at the menu (at most `limit` frames).
void run_until_menu(int32_t limit) {
  // The step runs before the item is looked at, so at least one frame passes. Reaching the limit
  // is not reported here; the caller's expectations have to show it.
  for (int32_t n = 0; n < limit; n++) {
    no_keys();
    cs_c_edit_03(0);
    if (ce_item() == 0) return;
  }
}

}  // namespace

TEST(colour_edit_menu, the_file_flow_saves_first_then_leaves_or_drops_the_exit_when_the_save_fails) {
  struct {
    const char* label;
    uint8_t item;
    int8_t result;  // mc_w +3 after the write
    uint8_t step, unsaved;
  } const cases[] = {
      {"leave after a save", 7, 1, 5, 0},
      {"change of character after a save", 6, 1, 7, 0},
      {"a failed save keeps the edit unsaved", 7, -1, 4, unsaved_colours},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = fresh();
    port_test::bind(menu_call::memory_card_move, rec_card);
    port_test::bind(menu_call::memory_card_move_init, menu_test::rec_void);
    port_save_flow = 0;  // the file flow
    mc_w[3] = static_cast<uint8_t>(c.result);
    w->unsaved = unsaved_colours;
    // Character 0's sixteen colours of two bytes. The pattern tells the old stored edit from the
    // one on screen.
    memset(EditColor, 0x33, 32);  // the edit stored before
    for (int32_t i = 0; i < 16; i++) ColorRam[plt_edit].colour[i] = static_cast<uint16_t>(0x8000 + i);
    ce_step() = 4;
    ce_item() = c.item;
    no_keys();
    cs_c_edit_03(0);
    // One frame swaps the chosen item for the save, item 4, and notes the 6 or 7 to return to.
    EXPECT_EQ(ce_item(), 4);
    EXPECT_EQ(port_ce_resume_step, c.item);
    run_until_menu(200);
    EXPECT_TRUE(strstr(scene_test::calls.text, "save") != nullptr);
    // A first save marks the character; a failed one takes the mark and the stored edit back.
    const bool saved = c.result > 0;
    EXPECT_EQ(ColPlayer[0] & 1, saved ? 1 : 0);
    EXPECT_EQ(sys_work()->edit_colour_bits[0] & 1, saved ? 1u : 0u);
    // Byte 2 is the low byte of colour 1: 0x8001 gives 0x01 once stored, and 0x33 means the former
    // edit is back.
    EXPECT_EQ(EditColor[2], saved ? 0x01 : 0x33);
    EXPECT_EQ(w->saved_note, saved ? 1 : 0);
    no_keys();
    cs_c_edit_03(0);  // the menu resumes the item, which goes on without a question
    cs_c_edit_03(0);
    EXPECT_EQ(ce_step(), c.step);
    EXPECT_EQ(w->unsaved, c.unsaved);
    // Cleared after a failure too, so the menu does not take up the same exit again by itself.
    EXPECT_EQ(port_ce_resume_step, 0);
    // fresh() does not reset this setting, so the test must put it back for those that follow.
    port_save_flow = -1;
    done();
  }
}

TEST(colour_edit_menu, the_card_flow_asks_before_changing_the_character) {
  COLOR_EDIT_WORK* w = fresh();
  port_save_flow = 1;
  // An unsaved name is enough to ask, even with no colours changed.
  w->unsaved = unsaved_name;
  ce_step() = 4;
  ce_item() = 6;
  no_keys();
  cs_c_edit_03(0);
  EXPECT_EQ(ce_item(), 6);
  EXPECT_EQ(ce_step(), 4);
  EXPECT_EQ(port_ce_resume_step, 0);
  EXPECT_EQ(menu_test::rect_count, 2);  // the question's window
  port_save_flow = -1;
  done();
}

TEST(colour_edit_menu, a_load_stores_the_edit_first_and_rebuilds_the_screen_from_the_stored_one) {
  for (int32_t ok = 0; ok < 2; ok++) {
    CASE(ok ? "loaded" : "failed", ok);
    COLOR_EDIT_WORK* w = fresh();
    port_test::bind(menu_call::memory_card_move, rec_card);
    port_test::bind(menu_call::memory_card_move_init, menu_test::rec_void);
    // 0xFF is -1 as a signed byte, the failed result.
    mc_w[3] = ok ? 1 : 0xFF;
    // The scene reset takes the player records back to the chosen character.
    player_work[0].wk.char_id = player_work[0].sel_char = 9;
    w->char_id = 9;
    set_name(w->name, "ONSCREEN");
    for (int32_t i = 0; i < 16; i++) ColorRam[plt_edit].colour[i] = static_cast<uint16_t>(0x8000 + 5 * i);
    w->unsaved = unsaved_colours | unsaved_name;
    ce_step() = 4;
    ce_item() = 5;
    run_until_menu(200);
    EXPECT_EQ(ce_item(), 0);
    EXPECT_TRUE(strstr(scene_test::calls.text, "load") != nullptr);
    // A failed load keeps both marks although the edit was stored in memory, so a later exit still
    // treats it as unsaved.
    EXPECT_EQ(w->unsaved, ok ? 0 : unsaved_colours | unsaved_name);
    EXPECT_EQ(w->card_screen, 0);
    // The screen shows the stored edit, which the load began by storing.
    EXPECT_EQ(ColorRam[plt_edit].colour[4], 0x8000 + 20);
    // Names take eight bytes a character, so character 9's starts at 72. The check of the first
    // letter below rules out two blank names that merely match.
    EXPECT_EQ(memcmp(PlayerName + 72, w->name, 8), 0);
    EXPECT_EQ(w->name[0], 'O' - 32);
    bool character = false;
    // Walks object list 5 by module address, where 0 ends it, looking for the character that the
    // rebuild must have created.
    for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) character |= work_at(a)->move == port_slot_of(&edit_player);
    EXPECT_TRUE(character);
    port_test::unbind(menu_call::memory_card_move);
    done();
  }
}
