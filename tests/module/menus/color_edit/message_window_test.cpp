// The colour edit's message windows: lines, the answer row, the boxes and window 3's overlay line.
#include <string.h>

#include "game/menus/message_window.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/color_edit/colour_edit_fixture.h"

using namespace colour_edit_test;
using menu_test::rects;
using menu_test::texts;

namespace {

// Holds the first eight colours; the counter runs on past them, so extra calls show up in the
// count without writing outside the array.
int32_t colours_seen[8];
int32_t colour_calls;
void note_colour(int32_t c) {
  if (colour_calls < 8) colours_seen[colour_calls] = c;
  colour_calls++;
}

// Window w with the given lines (and, for window 3, its overlay line after them).
void window_lines(int32_t w, int8_t count, const char* const* lines, uint32_t n) {
  uint32_t words[6];
  for (uint32_t i = 0; i < n; i++) words[i] = menu_test::put_text(64 * i, lines[i]);
  ce_mes_tbl[w] = menu_test::put_words(512, words, n);
  ce_mes_num_tbl[w] = count;
}

}  // namespace

// The expected sizes follow one rule: the box is 20 for each line plus 12, and the answer row adds
// 40. Three lines give 72, or 112 with the row. The row itself is at 220 plus 20 for each line, so
// 280 for three.
TEST(message_window, lines_answer_row_and_boxes_follow_the_line_count) {
  struct {
    const char* label;
    int8_t lines;
    int32_t answer;
    float row_y, box_h;
  } const cases[] = {
      {"three lines with the answer row", 3, 1, 280.0f, 112.0f},
      {"three lines without it", 3, 0, 0.0f, 72.0f},
      {"no line, with the answer row", 0, 1, 220.0f, 52.0f},
      {"no line at all", 0, 0, 0.0f, 12.0f},
  };
  const char* lines[] = {"ONE", "TWO", "THREE"};
  for (uint32_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
    const auto& c = cases[k];
    CASE(c.label, k);
    COLOR_EDIT_WORK* w = fresh();
    window_lines(1, c.lines, lines, 3);
    ce_yesno_tbl[0] = menu_test::put_text(256, "YES");
    ce_yesno_tbl[1] = menu_test::put_text(320, "NO");
    w->answer = 0;
    mes_window(1, c.answer);
    EXPECT_EQ(menu_test::text_count, c.lines);
    for (int32_t i = 0; i < c.lines && i < 3; i++) {
      EXPECT_STREQ(texts[i].text, lines[i]);
      EXPECT_EQ(texts[i].x, 120.0f);
      EXPECT_EQ(texts[i].y, 200.0f + 20.0f * i);
      EXPECT_EQ(texts[i].depth, 2.0f);
    }
    // The answer row queues three entries. The choices are the second and third, so the checks
    // below start at index 1.
    EXPECT_EQ(game_tr_print_num, c.answer ? 3u : 0u);
    if (c.answer) {
      EXPECT_EQ(queued(1).x, 270);
      EXPECT_EQ(queued(1).y, static_cast<int32_t>(c.row_y));
      EXPECT_EQ(queued(1).colour, 20);  // choice 0 selected
      EXPECT_STREQ(queued(1).text, "YES");
      EXPECT_EQ(queued(2).x, 330);
      EXPECT_EQ(queued(2).colour, 17);
    }
    ASSERT_EQ(menu_test::rect_count, 2);
    EXPECT_EQ(rects[0].x0, 114.0f);
    EXPECT_EQ(rects[0].y0, 194.0f);
    EXPECT_EQ(rects[0].x1, 526.0f);
    EXPECT_EQ(rects[0].y1, 194.0f + c.box_h);
    EXPECT_EQ(rects[0].depth, 11.0f);
    EXPECT_EQ(rects[0].colour, 0xFF000000u);
    EXPECT_EQ(rects[1].x0, 112.0f);
    // The white frame starts 2 above the box and is 4 taller, which leaves a border of 2 at the
    // top and the bottom.
    EXPECT_EQ(rects[1].y1, 192.0f + c.box_h + 4.0f);
    EXPECT_EQ(rects[1].colour, 0xFFFFFFFFu);
    done();
  }
}

TEST(message_window, window_3_draws_its_overlay_line_in_colour_5_at_the_third_line) {
  fresh();
  port_test::bind(menu_call::nfSetColor, note_colour);
  const char* lines[] = {"A", "B", "C", "OVER"};
  // The count is 3 but four entries are stored: window 3 takes the entry after its last counted
  // line as the overlay.
  window_lines(3, 3, lines, 4);
  colour_calls = 0;
  mes_window(3, 0);
  ASSERT_EQ(menu_test::text_count, 4);
  EXPECT_STREQ(texts[3].text, "OVER");
  // 240 is the height of the third line, 200 + 2 * 20, so the overlay is drawn over "C" and not
  // below it.
  EXPECT_EQ(texts[3].y, 240.0f);
  ASSERT_EQ(colour_calls, 3);
  EXPECT_EQ(colours_seen[0], 0);
  EXPECT_EQ(colours_seen[1], 5);
  // The colour has to go back to 0 after the overlay, or what is drawn next would keep colour 5.
  EXPECT_EQ(colours_seen[2], 0);
  // Another window with the same list never leaves colour 0.
  window_lines(2, 3, lines, 4);
  colour_calls = 0;
  menu_test::new_frame();
  mes_window(2, 0);
  EXPECT_EQ(menu_test::text_count, 3);
  EXPECT_EQ(colour_calls, 1);
  done();
}

TEST(message_window, bad_numbers_and_addresses_draw_nothing_of_theirs) {
  COLOR_EDIT_WORK* w = fresh();
  // The two calls lie just outside the window numbers at either end, 8 and -1, and ask for the
  // answer row, so neither a box nor a queued text may appear.
  mes_window(8, 1);
  mes_window(-1, 1);
  EXPECT_EQ(menu_test::rect_count, 0);
  EXPECT_EQ(game_tr_print_num, 0u);
  // Lines past the list's data, a line outside memory: skipped, the box still drawn.
  ce_mes_num_tbl[0] = 5;
  const uint32_t words[2] = {menu_test::put_text(0, "FIRST"), 0xFFFFFF00u};
  // The list takes the last 8 bytes of the game data, room for exactly two addresses. With a count
  // of 5, entries 2 to 4 would be read past the end, and entry 1 points outside memory, so a
  // single text remains.
  ce_mes_tbl[0] = port_game_data_end - 8;
  memcpy(port_at<uint8_t>(port_game_data_end - 8), words, 8);
  w->answer = 1;
  mes_window(0, 0);
  EXPECT_EQ(menu_test::text_count, 1);
  EXPECT_EQ(menu_test::rect_count, 2);
  done();
}
