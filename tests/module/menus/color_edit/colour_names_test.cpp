// The colour names: the character step, the group jump, the reset question, the name entry's
// cancel and the banned-name check.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;

// The codes are ASCII less 32, so 'A' is 33 and 60 is the backslash. The step treats 0 to 90 as a
// ring with 60 cut out: 61 goes up to 59, and 0 goes up to 90. A cursor move in the same frame
// wins over the step, so up with right leaves the code at 40.
TEST(colour_names, the_character_step_never_makes_code_60_and_wraps) {
  struct {
    const char* label;
    uint16_t keys;
    uint8_t from, to;
    int8_t cursor;
    const char* sounds;
  } const cases[] = {
      {"up from 61", menu_up, 61, 59, 0, "145"},
      {"down from 59", menu_down, 59, 61, 0, "145"},
      {"up from 0", menu_up, 0, 90, 0, "145"},
      {"down from 90", menu_down, 90, 0, 0, "145"},
      {"up with right moves the cursor only", menu_up | menu_right, 40, 40, 1, "144"},
      {"left from 0 wraps to 7", menu_left, 40, 40, 7, "144"},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = fresh();
    w->name[0] = c.from;
    // The start code also goes into both neighbours of cursor 0, which are 1 and 7. The code is
    // read back through the moved cursor, so a cursor-only case finds 40 wherever it lands.
    w->name[1] = w->name[7] = c.from;
    keys(0, c.keys);
    ce_name_00();
    EXPECT_EQ(w->name_cursor, c.cursor);
    EXPECT_EQ(w->name[w->name_cursor], c.to);
    EXPECT_STREQ(sound_ids(), c.sounds);
    done();
  }
}

TEST(colour_names, the_group_jump_goes_to_the_next_group) {
  // Both ends of each group are tried. 0 and 15 go to 16, 16 and 32 to 33, 33 and 64 to 65, and 65
  // and 90 back to 0.
  const uint8_t cases[][2] = {{64, 65}, {90, 0}, {15, 16}, {32, 33}, {33, 65}, {65, 0}, {0, 16}, {16, 33}};
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    CASE("jump", k);
    COLOR_EDIT_WORK* w = fresh();
    w->name_cursor = 3;
    w->name[3] = cases[k][0];
    ce_name_02();
    EXPECT_EQ(w->name[3], cases[k][1]);
    done();
  }
}

TEST(colour_names, cancelling_the_entry_restores_the_name_it_began_with) {
  COLOR_EDIT_WORK* w = fresh();
  set_name(w->name, "ALPHA");
  ce_item() = 1;
  // A frame without keys comes first: it brings ce_sub to 1, the entry state in which the later
  // keys edit the name.
  keys(0);
  ce_name();
  EXPECT_EQ(ce_sub(), 1);
  // Each round changes one character and moves on, so three positions differ by the end. A cancel
  // that put back just the character under the cursor would fail the comparison.
  for (int32_t i = 0; i < 3; i++) {
    keys(0, menu_up);
    ce_name();
    keys(0, menu_right);
    ce_name();
  }
  EXPECT_NE(w->name[0], 'A' - 32);
  keys(menu_cancel);
  ce_name();
  uint8_t expected[8];
  set_name(expected, "ALPHA");
  EXPECT_EQ(memcmp(w->name, expected, 8), 0);
  EXPECT_EQ(ce_item(), 0);
  EXPECT_EQ(w->unsaved, 0);
  // The steps and moves before made sounds too. The record starts again with each keys call, so it
  // holds the cancel's sound alone.
  EXPECT_STREQ(sound_ids(), "147");
  done();
}

TEST(colour_names, reset_question_toggles_then_confirms_in_one_frame) {
  COLOR_EDIT_WORK* w = fresh();
  player_work[0].wk.char_id = 2;
  // Default names take 8 bytes for each character, so character 2 starts at byte 16.
  set_name(player_name_init_tbl + 16, "DEFAULT");
  set_name(w->name, "TYPED");
  ce_sub() = 2;
  w->answer = 0;
  // Both keys arrive in one frame and the toggle must be handled first: left turns the answer from
  // 0 to 1, and confirm then acts on 1, which resets the name. In the other order the confirm
  // would see 0.
  keys(menu_left | menu_ok);
  ce_name_01();
  EXPECT_EQ(ce_sub(), 1);
  EXPECT_EQ(w->answer, 1);
  EXPECT_EQ(memcmp(w->name, player_name_init_tbl + 16, 8), 0);
  EXPECT_EQ(memcmp(PlayerName + 16, player_name_init_tbl + 16, 8), 0);
  EXPECT_EQ(w->unsaved, unsaved_name);
  EXPECT_STREQ(sound_ids(), "145 146");
  // Cancel goes back to the entry and changes nothing.
  set_name(w->name, "TYPED");
  ce_sub() = 2;
  // The answer is still 1 from the confirm above, so this also shows that cancel does not act on
  // it.
  keys(menu_cancel);
  ce_name_01();
  EXPECT_EQ(ce_sub(), 1);
  EXPECT_EQ(w->name[0], 'T' - 32);
  done();
}

TEST(colour_names, banned_and_blank_names_become_the_default_name) {
  struct {
    const char* label;
    const char* typed;
    bool replaced;
  } const cases[] = {
      {"eight spaces", "", true},
      {"a banned word", "BADW", true},
      {"lower case with spaces", "b a d w", true},
      {"with removed characters", "B.A-DW", true},
      {"one extra letter", "BADWX", false},
      {"another word", "GOOD", false},
      {"removed characters only", ".-.-", false},
      {"the second word", "EVIL", true},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    fresh();
    memset(editname_slang_tbl, 0, sizeof editname_slang_tbl);
    editname_slang_tbl[0] = menu_test::put_text(0, "BADW");
    editname_slang_tbl[1] = 0xFFFFFFF0u;  // outside memory: skipped
    // The slots from 2 to 52 are zero, so the search has to pass empty slots, as well as the bad
    // address in slot 1, to reach this word.
    editname_slang_tbl[53] = menu_test::put_text(16, "EVIL");
    strcpy(reinterpret_cast<char*>(anon_201_003E2040), ".-");
    set_name(player_name_init_tbl + 8 * 4, "HERO");
    uint8_t name[8];
    set_name(name, c.typed);
    uint8_t typed[8];
    memcpy(typed, name, 8);
    // The check works in place, hence the copy taken before it. It compares whole words after
    // folding case and dropping spaces and the listed characters: "B.A-DW" matches BADW, "BADWX"
    // does not. A name of removed characters alone is kept, although eight spaces are replaced.
    EditNameSlangCheck(name, 4);
    EXPECT_EQ(memcmp(name, c.replaced ? player_name_init_tbl + 32 : typed, 8), 0);
    done();
  }
}

TEST(colour_names, the_name_draws_eight_characters_in_the_entry_colour) {
  COLOR_EDIT_WORK* w = fresh();
  strcpy(reinterpret_cast<char*>(anon_1018), "%s");
  set_name(w->name, "A^");
  ce_item() = 1;
  cs_c_edit_draw_name();
  // Blank positions are queued as well, so a two-character name still gives eight entries, 16
  // apart in x. The last is at 276 + 112 = 388.
  ASSERT_EQ(game_tr_print_num, 8u);
  EXPECT_EQ(queued(0).x, 276);
  EXPECT_EQ(queued(0).y, 345);
  EXPECT_EQ(queued(0).colour, 16);
  EXPECT_STREQ(queued(0).text, "A");
  // The caret is queued as the two characters "^Y", not as a single one.
  EXPECT_STREQ(queued(1).text, "^Y");
  EXPECT_EQ(queued(7).x, 276 + 16 * 7);
  menu_test::new_frame();
  ce_item() = 0;
  // A format that would read more than the text is not used.
  strcpy(reinterpret_cast<char*>(anon_1018), "%s%d");
  cs_c_edit_draw_name();
  EXPECT_EQ(queued(0).colour, 19);
  EXPECT_STREQ(queued(0).text, "A");
  done();
}
