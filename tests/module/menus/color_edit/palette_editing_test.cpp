// The palette editing: the colour cursor, copy and paste, the component steps and the component
// edit's cancel and confirm.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;

namespace {

uint16_t rgb(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b); }

// Enters the palette item in the given sub-state with the cursor on colour 1. Colour i is rgb(i,
// 2i, 31 - i), so no two colours are equal and a copy can be told from its target.
COLOR_EDIT_WORK* editing(int32_t sub) {
  COLOR_EDIT_WORK* w = fresh();
  for (int32_t i = 1; i < 16; i++) ColorRam[plt_edit].colour[i] = rgb(i, 2 * i, 31 - i);
  ce_item() = 2;
  ce_sub() = static_cast<uint8_t>(sub);
  w->colour = 1;
  return w;
}

}  // namespace

TEST(palette_editing, the_colour_cursor_wraps_and_copy_then_paste_onto_itself_drops_the_mark) {
  COLOR_EDIT_WORK* w = editing(0);
  // Left from 1 must land on 15: the cursor passes over colour 0, which cannot be selected.
  keys(0, menu_left);
  ce_pcng_00();
  EXPECT_EQ(w->colour, 15);
  EXPECT_EQ(ColorRam[plt_select].colour[15], 0xFFFF);
  keys(0, menu_right);
  ce_pcng_00();
  EXPECT_EQ(w->colour, 1);
  keys(0, 0x100);
  ce_pcng_00();
  EXPECT_EQ(w->copy_source, 1);
  keys(0, 0x200);
  ce_pcng_00();
  // 0 means that no source is held, which works because colour 0 is never under the cursor.
  // Pasting onto the source drops it and leaves the palette unmarked.
  EXPECT_EQ(w->copy_source, 0);
  EXPECT_STREQ(sound_ids(), "147");
  EXPECT_EQ(w->unsaved, 0);
  // A paste without a source does nothing, silently.
  keys(0, 0x200);
  ce_pcng_00();
  EXPECT_STREQ(sound_ids(), "");
  // Copy 1, paste onto 2.
  keys(0, 0x100);
  ce_pcng_00();
  // Both keys come in one frame and the cursor moves first, so the paste lands on colour 2.
  // Handled the other way round, it would hit colour 1, the source, and drop it.
  keys(0, menu_right | 0x200);
  ce_pcng_00();
  EXPECT_EQ(ColorRam[plt_edit].colour[2], rgb(1, 2, 30));
  EXPECT_EQ(w->unsaved, unsaved_colours);
  EXPECT_STREQ(sound_ids(), "145 146");
  done();
}

TEST(palette_editing, component_steps_stop_at_the_channel_ends_silently) {
  struct {
    const char* label;
    uint16_t colour, key;
    int8_t component;
    uint16_t after;
    bool sound;
  } const cases[] = {
      {"up", rgb(4, 5, 6), menu_up, 0, rgb(5, 5, 6), true},
      {"up at 31", rgb(31, 5, 6), menu_up, 0, rgb(31, 5, 6), false},
      {"down at 0", rgb(4, 0, 6), menu_down, 1, rgb(4, 0, 6), false},
      {"down on the last component", rgb(4, 5, 6), menu_down, 2, rgb(4, 5, 5), true},
      {"all up on white", rgb(31, 31, 31), 0x200, 0, rgb(31, 31, 31), false},
      {"all up on white without bit 15", 0x7FFF, 0x200, 0, 0xFFFF, true},
      {"all down", rgb(0, 7, 31), 0x100, 0, rgb(0, 6, 30), true},
  };
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = editing(1);
    ColorRam[plt_edit].colour[1] = c.colour;
    // Cleared after the set-up so that a 1 found later comes from the step itself.
    ColorRam[plt_edit].changed = 0;
    w->component = c.component;
    keys(0, c.key);
    ce_pcng_01();
    EXPECT_EQ(ColorRam[plt_edit].colour[1], c.after);
    // Whether a step counts is judged on the whole 16-bit value. 0x7FFF has all channels at 31,
    // yet it becomes 0xFFFF through bit 15 alone, and that is uploaded and heard as a change.
    EXPECT_EQ(ColorRam[plt_edit].changed, c.sound ? 1 : 0);
    EXPECT_STREQ(sound_ids(), c.sound ? "145" : "");
    EXPECT_EQ(w->lit, 1);
    done();
  }
}

TEST(palette_editing, cancel_restores_the_colour_and_confirm_marks_even_unchanged) {
  COLOR_EDIT_WORK* w = editing(0);
  w->colour = 3;
  const uint16_t start = ColorRam[plt_edit].colour[3];
  keys(menu_ok);
  ce_pcng_00();
  EXPECT_EQ(ce_sub(), 1);
  // Each round raises one channel and moves to the next, so colour 3 goes from rgb(3, 6, 28) to
  // rgb(4, 7, 29). Cancel must bring back all three channels, not just the current one.
  for (int32_t i = 0; i < 3; i++) {
    keys(0, menu_up);
    ce_pcng_01();
    keys(0, menu_right);
    ce_pcng_01();
  }
  EXPECT_EQ(w->component, 0);  // three moves right wrap back
  EXPECT_NE(ColorRam[plt_edit].colour[3], start);
  keys(menu_cancel);
  ce_pcng_01();
  EXPECT_EQ(ColorRam[plt_edit].colour[3], start);
  EXPECT_EQ(ce_sub(), 0);
  EXPECT_EQ(w->lit, 0);
  EXPECT_EQ(w->unsaved, 0);
  keys(menu_ok);
  ce_pcng_00();
  // Confirmed without a step in between: the colour is the same, but the palette is still marked
  // as unsaved.
  keys(menu_ok);
  ce_pcng_01();
  EXPECT_EQ(w->unsaved, unsaved_colours);
  EXPECT_EQ(ColorRam[plt_edit].colour[3], start);
  keys(0, menu_left);
  ce_pcng_00();
  keys(menu_ok);
  ce_pcng_00();
  keys(0, menu_left);
  ce_pcng_01();
  EXPECT_EQ(w->component, 2);  // left from 0 wraps to 2
  done();
}

TEST(palette_editing, cancel_leaves_start_opens_the_extras) {
  COLOR_EDIT_WORK* w = editing(0);
  w->copy_source = 4;
  keys(menu_cancel);
  ce_pcng_00();
  EXPECT_EQ(ce_item(), 0);
  EXPECT_EQ(w->copy_source, 0);
  w = editing(0);
  w->unsaved = unsaved_name;
  keys(menu_start);
  ce_pcng_00();
  EXPECT_EQ(ce_sub(), 2);
  // The marks from before the extras are remembered on opening; here that is the name's mark, set
  // beforehand.
  EXPECT_EQ(w->unsaved_at_open, unsaved_name);
  // Opening fills both backups from the palette being edited, so each must match it before any
  // tool has run.
  EXPECT_EQ(memcmp(ColorRam[plt_backup_b].colour, ColorRam[plt_edit].colour, 32), 0);
  EXPECT_EQ(memcmp(ColorRam[plt_backup_a].colour, ColorRam[plt_edit].colour, 32), 0);
  done();
}
