// The colour edit's entry, set-up and ways out, and the screen's objects.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;

namespace {

void run_step(int32_t frames = 1) {
  for (int32_t i = 0; i < frames; i++) {
    no_keys();
    color_edit_mode_main(0);
  }
}

// Finds a colour edit object in list 5 by the last two bytes of its record: kind in kind[0], index
// in kind[3]. The index is compared as a signed byte. The result is null when there is no such
// object, so callers assert it first.
WORK* find_kind(uint8_t kind, int8_t index) {
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) {
    WORK* w = work_at(a);
    if (w->move == port_slot_of(&ce_work_move) && w->kind[0] == kind && static_cast<int8_t>(w->kind[3]) == index)
      return w;
  }
  return nullptr;
}

// Records are {sprite low, sprite high, index, kind}. Filling the table with 0xFF first keeps an
// earlier test's longer list from showing behind the new records.
void object_list(const uint8_t (*records)[4], uint32_t n) {
  memset(dc09_tbl_00, 0xFF, sizeof dc09_tbl_00);
  for (uint32_t i = 0; i < n; i++) memcpy(dc09_tbl_00 + 4 * i, records[i], 4);
}

}  // namespace

TEST(colour_edit_steps, set_up_starts_from_the_base_colour_or_the_stored_edit) {
  for (int32_t edited = 0; edited < 2; edited++) {
    CASE(edited ? "colour 9" : "colour 5", edited);
    COLOR_EDIT_WORK* w = fresh();
    // Character 6 has its name at 6 * 8 = 48 and its stored colours at 32 * 6. Colour 9 selects
    // that stored edit; colour 5 takes the default name and default set 5.
    player_work[0].wk.char_id = 6;
    player_work[0].wk.colour = edited ? 9 : 5;
    set_name(player_name_init_tbl + 48, "DEF");
    set_name(PlayerName + 48, "MINE");
    memset(EditColor + 32 * 6, 0x11, 32);
    ce_step() = 2;
    // A leftover mark, which the set-up must clear.
    w->unsaved = 3;
    run_step();
    EXPECT_EQ(ce_step(), 3);
    EXPECT_EQ(w->column, 0);
    EXPECT_EQ(w->row, 1);
    EXPECT_EQ(w->item, 2);
    EXPECT_EQ(w->name_cursor, 0);
    EXPECT_EQ(w->colour, 1);
    EXPECT_EQ(w->unsaved, 0);
    EXPECT_EQ(w->base_colour, edited ? 0 : 5);
    EXPECT_EQ(memcmp(w->name, edited ? PlayerName + 48 : player_name_init_tbl + 48, 8), 0);
    // Stored bytes of 0x11 make the colour 0x1111, and the set-up adds the top bit: 0x9111.
    EXPECT_EQ(ColorRam[plt_edit].colour[3], edited ? 0x9111 : file_colour(5, 0, 3) | 0x8000);
    // The fade-in runs 32 frames, then the menu.
    run_step(31);
    // The set-up frame and these 31 still belong to step 3; the next one moves on to the menu.
    EXPECT_EQ(ce_step(), 3);
    run_step();
    EXPECT_EQ(ce_step(), 4);
    done();
  }
}

TEST(colour_edit_steps, leaving_after_a_save_shows_the_note_until_a_button_or_120_frames) {
  for (int32_t pressed = 0; pressed < 2; pressed++) {
    CASE(pressed ? "a button" : "the time limit", pressed);
    COLOR_EDIT_WORK* w = fresh();
    const char* line = "SAVED";
    // Message 3 is built in the fixture's memory as a single line of text, so the note can be
    // recognised by what is drawn.
    uint32_t words[1] = {menu_test::put_text(0, line)};
    ce_mes_tbl[3] = menu_test::put_words(64, words, 1);
    ce_mes_num_tbl[3] = 1;
    w->saved_note = 1;
    ce_step() = 5;
    run_step();
    int32_t frames = 1;
    // The bound of 300 ends the loop if the step never changes.
    while (ce_step() == 5 && frames < 300) {
      keys(pressed && frames == 10 ? menu_cancel : 0);
      color_edit_mode_main(0);
      // Holds for the frame that ends the step too, since the step is looked at again only after
      // this check.
      EXPECT_TRUE(menu_test::drawn("SAVED") != nullptr);
      frames++;
    }
    // The count starts at 1 for the frame run before the loop. The button goes down when it is 10
    // and the step ends in that frame, giving 11; without a button 120 more frames give 121.
    EXPECT_EQ(frames, pressed ? 11 : 121);
    EXPECT_EQ(ce_step(), 6);
    // The way back: the fade, then the mode select's step and the visit flag cleared.
    ce_visit() = 1;
    // A value other than the expected 1, so the check proves that the way back wrote it.
    sys_work()->main_step = 9;
    run_step(32);
    EXPECT_EQ(ce_step(), 0);
    EXPECT_EQ(ce_visit(), 0);
    EXPECT_EQ(sys_work()->main_step, 1);  // the mode select from its set-up
    EXPECT_EQ(sys_work()->main_mode, 3);
    done();
  }
}

TEST(colour_edit_steps, a_change_of_character_returns_to_the_choice_keeping_the_edits) {
  COLOR_EDIT_WORK* w = fresh();
  memset(EditColor + 32 * 3, 0x5A, 32);
  // With nothing unsaved the item asks no question, and one frame is enough to reach step 7.
  w->unsaved = 0;
  ce_step() = 4;
  ce_item() = 6;
  run_step();
  EXPECT_EQ(ce_step(), 7);
  run_step(33);
  EXPECT_EQ(ce_step(), 0);
  EXPECT_EQ(ce_item(), 0);
  // The last byte of character 3's 32 stored bytes, which going back to the choice must not clear.
  EXPECT_EQ(EditColor[32 * 3 + 31], 0x5A);
  done();
}

TEST(colour_edit_steps, the_first_frame_of_a_visit_only_marks_it) {
  COLOR_EDIT_WORK* w = fresh();
  w->saved_note = 1;
  ce_step() = 3;
  // One frame is left of step 3. Had the first call run the step it would already be 4, so the
  // unchanged 3 shows that the call did nothing but begin the visit.
  ce_timer() = 1;
  ColorEditModeMain();
  EXPECT_EQ(ce_visit(), 1);
  EXPECT_EQ(w->saved_note, 0);
  EXPECT_EQ(ce_step(), 3);
  ColorEditModeMain();
  EXPECT_EQ(ce_step(), 4);
  done();
}

TEST(colour_edit_objects, digits_show_the_selected_colours_components) {
  struct {
    uint32_t value;
    int16_t tens, units;
  } const cases[] = {{7, 0, 7}, {31, 3, 1}, {0, 0, 0}};
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    CASE("value", k);
    COLOR_EDIT_WORK* w = fresh();
    // {sprite lo, sprite hi, index, kind}: component 0's tens (index 0) and units (index 1).
    const uint8_t records[][4] = {{100, 0, 0, 2}, {100, 0, 1, 2}};
    object_list(records, 2);
    w->colour = 2;
    // Component 0 is the five bits from bit 10 up. A value of 31 must show sprites 100 + 3 and 100
    // + 1.
    ColorRam[plt_edit].colour[2] = static_cast<uint16_t>(0x8000 | cases[k].value << 10);
    ce_item() = 2;
    ASSERT_TRUE(ce_work_set() != nullptr);
    Work_move(5);  // set-up: the digits, dim
    WORK* units = find_kind(2, 1);
    WORK* tens = find_kind(2, 0);
    ASSERT_TRUE(units != nullptr && tens != nullptr);
    EXPECT_EQ(tens->frame_no, 100 + cases[k].tens);
    EXPECT_EQ(units->frame_no, 100 + cases[k].units);
    // Dim although item 2 already runs: the set-up frame does not look at the item, and the next
    // frame lights the digit.
    EXPECT_EQ(units->rgb[0], 0.5f);
    // Later frames follow the colour, lit while the palette is edited.
    ColorRam[plt_edit].colour[2] = static_cast<uint16_t>(0x8000 | 12u << 10);
    Work_move(5);
    EXPECT_EQ(tens->frame_no, 101);
    EXPECT_EQ(units->frame_no, 102);
    EXPECT_EQ(units->rgb[0], 1.0f);
    done();
  }
}

TEST(colour_edit_objects, a_short_pool_stops_creation_without_the_character) {
  fresh();
  const uint8_t records[][4] = {{1, 0, 0, 0}, {2, 0, 1, 0}, {3, 0, 2, 0}};
  object_list(records, 3);
  WORK* taken[work_pool_size];
  int32_t n = 0;
  // Empties the pool. The fillers go into list 4, which keeps them out of the count of list 5
  // below.
  while (n < static_cast<int32_t>(work_pool_size)) {
    WORK* w = Pull_work(nullptr, 4, pull_end);
    if (w == nullptr) break;
    taken[n++] = w;
  }
  // Room for two objects only.
  Push_work(taken[--n]);
  Push_work(taken[--n]);
  // The third record finds no free object. The call returns null, the two objects already made
  // stay in the list, and the character is not created.
  EXPECT_TRUE(ce_work_set() == nullptr);
  int32_t in_list = 0;
  bool character = false;
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) {
    in_list++;
    character |= work_at(a)->move == port_slot_of(&edit_player);
  }
  EXPECT_EQ(in_list, 2);
  EXPECT_FALSE(character);
  done();
}

TEST(colour_edit_objects, name_cursor_blinks_and_shows_after_a_move_and_the_copy_mark_needs_a_source) {
  COLOR_EDIT_WORK* w = fresh();
  const uint8_t records[][4] = {{1, 0, 0, 8}, {2, 0, 1, 6}};
  object_list(records, 2);
  ASSERT_TRUE(ce_work_set() != nullptr);
  WORK* cursor = find_kind(8, 0);
  WORK* mark = find_kind(6, 1);
  ASSERT_TRUE(cursor != nullptr && mark != nullptr);
  ce_item() = 1;
  int32_t shown = 0;
  Work_move(5);  // set-up frame
  // Sixty frames cover one whole period, so the count is 30 wherever in the blink they begin.
  for (int32_t f = 0; f < 60; f++) {
    Work_move(5);
    shown += cursor->shown;
  }
  EXPECT_EQ(shown, 30);  // half of a 60-frame period
  // Half a period further the cursor is in its hidden half, so its showing after the move below
  // cannot come from the blink.
  for (int32_t f = 0; f < 30; f++) Work_move(5);
  EXPECT_EQ(cursor->shown, 0);
  w->name_cursor = 2;
  Work_move(5);
  EXPECT_EQ(cursor->shown, 1);
  // Positions are three values each, so cursor 2 starts at 2 * 3 = 6.
  EXPECT_EQ(cursor->pos[0], dc09_pos_03[6]);
  // The copy mark: hidden without a source and outside the palette editing.
  EXPECT_EQ(mark->shown, 0);
  ce_item() = 2;
  Work_move(5);
  EXPECT_EQ(mark->shown, 0);
  // fresh() left 0 here, which counts as no source.
  w->copy_source = 3;
  Work_move(5);
  EXPECT_EQ(mark->shown, 1);
  ce_item() = 0;
  Work_move(5);
  EXPECT_EQ(mark->shown, 0);
  done();
}

TEST(colour_edit_objects, arrows_mask_marks_and_the_running_items_marker) {
  COLOR_EDIT_WORK* w = fresh();
  // Palette arrows 0 (left) and 1 (right), the mask mark of colour 5, the marker of item 3.
  const uint8_t records[][4] = {{1, 0, 0, 11}, {1, 0, 1, 11}, {2, 0, 5, 13}, {3, 0, 16 + 3, 3}};
  object_list(records, 4);
  ASSERT_TRUE(ce_work_set() != nullptr);
  WORK* left = find_kind(11, 0);
  WORK* right = find_kind(11, 1);
  WORK* mark = find_kind(13, 5);
  WORK* marker = find_kind(3, 19);
  ASSERT_TRUE(left && right && mark && marker);
  // The arrows follow the held word, not new presses. Both directions together show neither arrow,
  // and outside item 2 a held key shows nothing.
  struct {
    uint8_t item;
    uint16_t held;
    uint8_t left, right;
  } const arrows[] = {{2, menu_left, 1, 0}, {2, menu_right, 0, 1}, {2, menu_left | menu_right, 0, 0}, {0, menu_left, 0, 0}};
  for (uint32_t k = 0; k < sizeof arrows / sizeof arrows[0]; k++) {
    CASE("arrows", k);
    ce_item() = arrows[k].item;
    keys(0, 0, arrows[k].held);
    Work_move(5);
    EXPECT_EQ(left->shown, arrows[k].left);
    EXPECT_EQ(right->shown, arrows[k].right);
  }
  CASE(nullptr, 0);
  // Bit n belongs to the mark of colour n, so bit 4 must leave mark 5 hidden.
  w->mask = 1 << 4;
  Work_move(5);
  EXPECT_EQ(mark->shown, 0);
  w->mask = 1 << 5;
  Work_move(5);
  EXPECT_EQ(mark->shown, 1);
  // The marker blinks for 16 frames once its item runs, then stays shown.
  ce_item() = 3;
  int32_t shown = 0;
  // Counts the shown frames instead of fixing their order: half of the 16 are shown, whichever
  // comes first.
  for (int32_t f = 0; f < 16; f++) {
    Work_move(5);
    shown += marker->shown;
  }
  EXPECT_EQ(shown, 8);
  EXPECT_EQ(marker->alpha, 1.0f);
  for (int32_t f = 0; f < 5; f++) {
    Work_move(5);
    EXPECT_EQ(marker->shown, 1);
  }
  // Back at the menu it shows only while the cursor is on its item.
  ce_item() = 0;
  // No item runs now, so the marker goes by the cursor's item: hidden on 2, shown on 3.
  w->item = 2;
  Work_move(5);
  EXPECT_EQ(marker->shown, 0);
  w->item = 3;
  Work_move(5);
  EXPECT_EQ(marker->shown, 1);
  done();
}
