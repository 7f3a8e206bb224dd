// The options' model objects: the six-frame follow of a cursor, the icons' fly-in and spin, the
// list's entries with and without the extra page, the port's rows of the cursor bar and icon,
// and the removal by the close flag.
#include <stdint.h>
#include <string.h>

#include "port/hal/model_draw.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

WORK* object(uint8_t kind) {
  WORK* w = op_object(port_slot_of(&op_mode_move), 20, kind, false);
  return w;
}

// Work_move(3) runs the objects of list 3 for one frame.
void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) Work_move(3);
}

}  // namespace

TEST(options_objects, a_cursor_shows_its_last_value_six_frames_late) {
  ot::fresh_options();
  // In card flow the page number is also the row, so the bar stands at -122 times the cursor.
  ot::card_flow = 1;
  page_cursor() = 1;
  WORK* bar = object(7);
  // The first frame places the bar at once, without the delay.
  frames(1);
  EXPECT_EQ(bar->pos[1], -122.0f);
  page_cursor() = 2;
  // Two frames are shorter than the delay of six, so the cursor has gone on to 4 before 2 could be
  // shown. The bar follows the latest value and does not replay those in between.
  frames(2);
  page_cursor() = 4;
  float seen[8];
  for (int32_t i = 0; i < 8; i++) {
    frames(1);
    seen[i] = bar->pos[1];
  }
  // No frame shows the cursor 2 that was left within the delay.
  for (int32_t i = 0; i < 8; i++) {
    CASE("frame", i);
    EXPECT_NE(seen[i], -244.0f);
  }
  frames(6);
  EXPECT_EQ(bar->pos[1], -488.0f);
  ot::release();
}

// One turn takes 91 frames because the end angle has a frame of its own before the return to 0.
// Steps of 4 fit this: 90 frames reach 360 and the next one starts over, so 182 frames hold two
// turns.
TEST(options_objects, icon_flies_in_then_spins_in_91_frames) {
  ot::fresh_options();
  ot::card_flow = 1;
  page_cursor() = 2;
  WORK* icon = object(8);
  frames(1);
  EXPECT_EQ(icon->angle[0], 360.0f);
  EXPECT_EQ(icon->disp_flags & 6, 6u);
  frames(10);
  EXPECT_EQ(icon->phase, 2);
  EXPECT_EQ(icon->pos[2], -880.0f);
  EXPECT_EQ(icon->timer1, 0);
  int32_t first = -1, wraps = 0;
  for (int32_t i = 1; i <= 182; i++) {
    frames(1);
    // The first angle runs at twice the speed of the second, which equals the timer.
    EXPECT_EQ(icon->angle[0], 2.0f * icon->angle[1]);
    EXPECT_EQ(static_cast<float>(icon->timer1), icon->angle[1]);
    if (icon->timer1 == 0) {
      if (first < 0) first = i;
      wraps++;
    }
    if (icon->timer1 == 360) EXPECT_EQ(icon->angle[0], 720.0f);
  }
  EXPECT_EQ(first, 91);
  EXPECT_EQ(wraps, 2);
  EXPECT_EQ(icon->pos[0], -600.0f);
  // Page 2 takes its height from the fixture's table: 200 - 60 * 2 = 80.
  EXPECT_EQ(icon->pos[1], 80.0f);
  ot::release();
}

TEST(options_objects, list_entries_by_extra_page) {
  for (uint8_t extra = 0; extra < 2; extra++) {
    CASE("byte 78", extra);
    ot::fresh_options();
    CS_Option_Work[78] = extra;
    page_cursor() = 0;
    op_menu_set00();
    WORK* w[10];
    int32_t n = ot::works_of_kind(6, w, 10);
    // Page 6 is the last record of the fixture's table, after EXIT, so it has to be left out by
    // its page number and not by its place.
    EXPECT_EQ(n, extra ? 8 : 7);
    bool has6 = false;
    for (int32_t i = 0; i < n; i++) has6 = has6 || w[i]->kind[2] == 6;
    EXPECT_EQ(has6, extra != 0);
    EXPECT_EQ(ot::works_of_kind(7, w, 10), 1);
    EXPECT_EQ(ot::works_of_kind(8, w, 10), 1);
  }
  ot::release();
}

// File flow puts page 8 between 3 and 4, so video takes row 4 and the memory card row 5. With the
// extra page there are nine entries for eight rows, and each place shrinks by 7/8: video is 4 *
// 7/8 = 3.5, the extra page 7 * 7/8 = 6.125, and EXIT stays on 7.
TEST(options_objects, port_rows_of_the_cursor_bar_and_icon) {
  struct row {
    const char* what;
    uint8_t extra, page;
    float y;
  };
  const row rows[] = {
      {"video", 0, 8, 4 * -122.0f},  {"memory card", 0, 4, 5 * -122.0f},  {"exit keeps 7", 0, 7, 7 * -122.0f},
      {"page 3", 0, 3, 3 * -122.0f}, {"video 7/8", 1, 8, 3.5f * -122.0f}, {"exit 7/8", 1, 7, 7 * -122.0f},
      {"extra 7/8", 1, 6, 7.0f * 7.0f * 0.125f * -122.0f},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    CS_Option_Work[78] = r.extra;
    page_cursor() = r.page;
    WORK* bar = object(7);
    WORK* icon = object(8);
    // Twelve frames cover the icon's fly-in, which ends after 11.
    frames(12);
    EXPECT_EQ(port_option_row, static_cast<int32_t>(r.page));
    EXPECT_EQ(bar->pos[1], r.y);
    // The icon has to match the bar's row, so its height runs evenly from 200 at row 0 to -220 at
    // row 7. Row 3.5 gives -10.
    float slot = -r.y / 122.0f;
    EXPECT_EQ(icon->pos[1], 200.0f + (200.0f - 60.0f * 7.0f - 200.0f) * slot / 7.0f);
    // The rows are shifted for display only: the position table and the cursor keep their values.
    EXPECT_EQ(op_model_008_pos[1], 200.0f);
    EXPECT_EQ(page_cursor(), r.page);
  }
  CASE("card flow keeps the game's rows", n++);
  ot::fresh_options();
  ot::card_flow = 1;
  page_cursor() = 4;
  WORK* bar = object(7);
  frames(1);
  EXPECT_EQ(bar->pos[1], 4 * -122.0f);
  ot::release();
}

TEST(options_objects, close_flag_removes_every_kind) {
  ot::fresh_options();
  for (uint8_t k = 0; k < 9; k++) object(k);
  frames(1);
  WORK* w[12];
  EXPECT_EQ(flow_test::list_works(3, w, 12), 9);
  // Removal takes two frames. The first hides each object and sets phase 99, the second takes it
  // off the list, so the pointers in w are read between the two.
  close_flag() = 1;
  frames(1);
  for (int32_t i = 0; i < 9; i++) {
    CASE("object", i);
    EXPECT_EQ(w[i]->shown, 0);
    EXPECT_EQ(w[i]->phase, 99);
  }
  frames(1);
  EXPECT_EQ(flow_test::list_works(3, w, 12), 0);
  ot::release();
}
