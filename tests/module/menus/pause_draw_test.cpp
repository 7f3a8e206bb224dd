// The pause's drawing: the framed window, the text line, the cursor bar, the name copy, the main
// menu's layout, the reset question and the screen saver.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_fixture.h"

using pause_test::fresh_pause;
using pause_test::rects;

// The rectangles must come in the order body, left, right, top, bottom, as other tests find a
// window's parts by index. An empty window still issues all five.
TEST(pause_draw, window_edges) {
  struct row {
    const char* what;
    int32_t x, y, w, h;
  };
  const row rows[] = {{"a window", 160, 100, 320, 32}, {"empty", 50, 60, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_pause();
    draw_mado(r.x, r.y, r.w, r.h);
    ASSERT_EQ(pause_test::rect_count, 5);
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
    // The edges are 2 thick and lie outside the body. The top and bottom ones reach 1 past each
    // side, halfway over the side edges: for the first row the body spans x 160 to 480, and the
    // top edge 159 to 481.
    const float expect[5][5] = {{x, y, x1, y1, 1.1f},
                                {x - 2, y, x, y1, 1.0f},
                                {x1, y, x1 + 2, y1, 1.0f},
                                {x - 1, y - 2, x1 + 1, y, 1.0f},
                                {x - 1, y1, x1 + 1, y1 + 2, 1.0f}};
    for (int32_t k = 0; k < 5; k++) {
      EXPECT_EQ(rects[k].x0, expect[k][0]);
      EXPECT_EQ(rects[k].y0, expect[k][1]);
      EXPECT_EQ(rects[k].x1, expect[k][2]);
      EXPECT_EQ(rects[k].y1, expect[k][3]);
      EXPECT_EQ(rects[k].depth, expect[k][4]);
      EXPECT_EQ(rects[k].colour, k == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  pause_test::release();
}

TEST(pause_draw, text_line_is_cut_at_55) {
  fresh_pause();
  // The byte 64 past the start of pause_print is remembered, so that a write running that far on
  // the 79-character text would show up below.
  uint8_t after = *port_at<uint8_t>(port_data_addr_pause_print + 64);
  char long_text[80];
  memset(long_text, 'x', 79);
  long_text[79] = 0;
  pause_pr(-4, 300, 19, "%s", long_text);
  ASSERT_EQ(pause_test::line_count, 1);
  // A negative x is passed on unchanged, not clamped to the screen.
  EXPECT_EQ(pause_test::lines[0].x, -4);
  EXPECT_EQ(pause_test::lines[0].y, 300);
  EXPECT_EQ(pause_test::lines[0].attribute, 19);
  EXPECT_EQ(strlen(pause_test::lines[0].text), 55u);
  EXPECT_EQ(*port_at<uint8_t>(port_data_addr_pause_print + 64), after);
  pause_pr(1, 2, 16, "P%c %d", '2', 7);
  EXPECT_STREQ(pause_test::lines[1].text, "P2 7");
  pause_test::release();
}

TEST(pause_draw, cursor_bar_pulses) {
  struct row {
    int16_t phase;
    uint32_t colour;
  };
  // The blue byte swings by 127 around 0x80: the middle at phase 0, the peak 0xFF at phase 4 and
  // the low 0x01 at phase 12, which fits a cycle of 16 steps.
  const row rows[] = {{0, 0xFFFF0080u}, {4, 0xFFFF00FFu}, {12, 0xFFFF0001u}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("phase", i++);
    CS_PAUSE* p = fresh_pause();
    p->pause_count[1] = r.phase;
    // The other side's counter gets a different value, so reading the wrong one would change the
    // colour.
    p->pause_count[0] = 3;
    draw_cursor(port_data_addr_CS_Pause_Work, 100, 200, 50, 1);
    ASSERT_EQ(pause_test::rect_count, 1);
    EXPECT_EQ(rects[0].colour, r.colour);
    // The bar is inset by 4 at both ends, from 100 + 4 to 100 + 200 - 4, and is 4 high, starting 6
    // below the given y of 50.
    EXPECT_EQ(rects[0].x0, 104.0f);
    EXPECT_EQ(rects[0].y0, 56.0f);
    EXPECT_EQ(rects[0].x1, 296.0f);
    EXPECT_EQ(rects[0].y1, 60.0f);
    EXPECT_EQ(rects[0].depth, 1.0f);
  }
  pause_test::release();
}

TEST(pause_draw, name_copy_is_bounded) {
  fresh_pause();
  char source[120];
  memset(source, 'n', 119);
  source[119] = 0;
  memset(mydicname, 0x55, sizeof mydicname);
  set_dicname(port_data_addr_mydicname, port_addr(source));
  // The buffer was filled with 0x55, so a length of 79 proves that the copy wrote the terminator
  // itself in byte 79 after cutting the 119 characters.
  EXPECT_EQ(strlen(reinterpret_cast<char*>(mydicname)), 79u);
  char out[16];
  memset(out, 0x55, sizeof out);
  set_dicname(port_addr(out), port_addr("1.02"));
  EXPECT_STREQ(out, "1.02");
  // The terminator of "1.02" is at index 4, and the byte behind it keeps its fill. The copy must
  // not pad to its limit, since this destination has just 16 bytes.
  EXPECT_EQ(static_cast<uint8_t>(out[5]), 0x55);
  pause_test::release();
}

TEST(pause_draw, main_menu_layout) {
  struct row {
    const char* what;
    uint8_t count, state, replay_end, cursor;
    const char* title;
  };
  const row rows[] = {{"five items, player 1", 5, 1, 0, 2, "P1 PAUSE"},
                      {"ten items, player 2", 10, 2, 0, 9, "P2 PAUSE"},
                      {"a count past ten", 14, 1, 0, 0, "P1 PAUSE"},
                      {"replay end", 4, 1, 1, 0, "REPLAY END"}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = fresh_pause(r.replay_end ? 7 : 0);
    uint8_t menu = r.replay_end ? 3 : 0;
    // Each menu takes 11 bytes of pause_tbl, a count and then ten item codes, so menu 3 starts at
    // byte 33. A count of 14 would read into the next menu's bytes if it were not limited to ten.
    pause_tbl[11 * menu] = r.count;
    for (int32_t k = 0; k < 10; k++) pause_tbl[11 * menu + 1 + k] = static_cast<uint8_t>(k);
    pause_tbl[11 * menu + 2] = 12;  // a code with no label
    p->pause_state = r.state;
    p->replay_end = r.replay_end;
    p->menu_cursor = r.cursor;
    CS_PauseDraw00();
    const int32_t n = r.count > 10 ? 10 : r.count;
    // Both windows grow around a fixed middle, 10 up and 10 down for each item. Five items put the
    // title at 168 and the item window from 216 to 328.
    const float top = static_cast<float>(218 - 10 * n);
    // Title window, item window (five rectangles each), then the cursor bar.
    ASSERT_EQ(pause_test::rect_count, 11);
    EXPECT_EQ(rects[0].y0, top);
    EXPECT_EQ(rects[3].y0, top - 2);  // the title's top edge
    EXPECT_EQ(rects[5].y0, static_cast<float>(266 - 10 * n));
    EXPECT_EQ(rects[5].y1, static_cast<float>(278 + 10 * n));
    // Rows are 20 apart and the bar sits 6 below its row's top: five items with the cursor on row
    // 2 give 274 - 50 + 40 + 6 = 270.
    EXPECT_EQ(rects[10].y0, static_cast<float>(274 - 10 * n + 20 * r.cursor + 6));
    const pause_test::line* t = pause_test::printed(r.title);
    ASSERT_TRUE(t != nullptr);
    // Centring takes 7 for each character, so the eight of "P1 PAUSE" start at 320 - 56 = 264.
    EXPECT_EQ(t->x, 320 - 7 * static_cast<int32_t>(strlen(r.title)));
    EXPECT_EQ(t->y, 218 - 10 * n + 8);
    const pause_test::line* mark = pause_test::printed(">");
    ASSERT_TRUE(mark != nullptr);
    EXPECT_EQ(mark->x, 173);
    EXPECT_EQ(mark->attribute, 8);
    // Labels of codes 0 and 2...; code 12 draws none.
    EXPECT_EQ(pause_test::line_count, 2 + n - 1);
    const pause_test::line* first = pause_test::printed("L0");
    ASSERT_TRUE(first != nullptr);
    EXPECT_EQ(first->x, 187);
    EXPECT_EQ(first->y, 274 - 10 * n);
    if (n > 2) {
      const pause_test::line* third = pause_test::printed("L2");
      ASSERT_TRUE(third != nullptr);
      // The item without a label still takes up its row, so the third label stays two rows below
      // the first.
      EXPECT_EQ(third->y, 274 - 10 * n + 40);
    }
    if (n == 10) {
      EXPECT_EQ(rects[0].y0, 118.0f);
      EXPECT_EQ(rects[5].y1, 378.0f);
    }
  }
  pause_test::release();
}

TEST(pause_draw, reset_question) {
  struct row {
    uint8_t choice;
    int32_t yes, no;
  };
  // Choice 0 selects YES. The selected answer is drawn with attribute 17 and the other with 20.
  const row rows[] = {{0, 17, 20}, {1, 20, 17}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("choice", i++);
    CS_PAUSE* p = fresh_pause();
    p->page_row = r.choice;
    CS_PauseDraw02();
    ASSERT_EQ(pause_test::rect_count, 5);
    EXPECT_EQ(rects[0].x0, 112.0f);
    EXPECT_EQ(rects[0].y0, 188.0f);
    EXPECT_EQ(rects[0].x1, 528.0f);
    EXPECT_EQ(rects[0].y1, 289.0f);
    struct want {
      const char* text;
      int16_t x, y;
      int32_t attribute;
    };
    const want wants[] = {{"FIRST LINE", 128, 202, 16}, {"SECOND", 256, 224, 16}, {"YES", 264, 258, r.yes},
                          {"NO", 348, 258, r.no},        {"/", 320, 258, 16}};
    for (const want& w : wants) {
      const pause_test::line* l = pause_test::printed(w.text);
      ASSERT_TRUE(l != nullptr);
      EXPECT_EQ(l->x, w.x);
      EXPECT_EQ(l->y, w.y);
      EXPECT_EQ(l->attribute, w.attribute);
    }
  }
  pause_test::release();
}

TEST(pause_draw, texts_from_bad_addresses) {
  fresh_pause();
  // A message past memory is empty; a long one is cut to 63 characters before the format.
  nuke_msg = 0xFFFFFFF0u;
  CS_PauseDraw();
  EXPECT_TRUE(pause_test::printed("[]") != nullptr);
  char long_text[100];
  memset(long_text, 'm', 99);
  long_text[99] = 0;
  nuke_msg = pause_test::put_text(400, long_text);
  pause_test::new_frame();
  CS_PauseDraw();
  ASSERT_EQ(pause_test::line_count, 1);
  // The position comes from the 63 characters kept, 316 - 315 = 1. The brackets then make 65, and
  // the line's own limit cuts that to 55, so the closing bracket is lost.
  EXPECT_EQ(pause_test::lines[0].x, 316 - 5 * 63);
  EXPECT_EQ(strlen(pause_test::lines[0].text), 55u);
  pause_test::release();
}

TEST(pause_draw, screen_saver) {
  CS_PAUSE* p = fresh_pause();
  p->saver_timer = 18000;
  p->check_hold = 10;
  // 18,000 idle frames, then ten frames darkening by 0x10 a frame.
  for (int32_t n = 0; n < 18000; n++) CS_PauseDrawSaver();
  EXPECT_EQ(p->saver_timer, 0);
  // Nothing but CS_PauseDrawSaver ran in this loop, so that function also uses up check_hold. If
  // it stopped being called, the pause check could stay held off.
  EXPECT_EQ(p->check_hold, 0);
  EXPECT_EQ(pause_test::rect_count, 0);
  for (int32_t n = 1; n <= 10; n++) {
    CASE("darkening", n);
    pause_test::new_frame();
    CS_PauseDrawSaver();
    ASSERT_EQ(pause_test::rect_count, 1);
    // Only the alpha byte rises, over black: 0x10 in the first dark frame and 0xA0 in the tenth.
    EXPECT_EQ(rects[0].colour, static_cast<uint32_t>(n) * 0x10000000u);
  }
  pause_test::new_frame();
  CS_PauseDrawSaver();
  // The eleventh frame is no darker, so the picture behind stays faintly visible.
  EXPECT_EQ(rects[0].colour, 0xA0000000u);
  EXPECT_EQ(rects[0].x1, 640.0f);
  EXPECT_EQ(rects[0].y1, 480.0f);
  EXPECT_EQ(rects[0].depth, 0.5f);
  // A button held on the other pad brings the screen back at once.
  Psw[1].sw = 0x0100;
  pause_test::new_frame();
  CS_PauseDrawSaver();
  EXPECT_EQ(pause_test::rect_count, 0);
  // The timer is reloaded with 18000 and counted down once in the same call.
  EXPECT_EQ(p->saver_timer, 17999);
  EXPECT_EQ(p->check_hold, 10);  // the check now waits ten frames
  pause_test::release();
}
