// The text and window routines: the text-line queue, the yes/no lines and question, the mode
// select's descriptions, the replay message, the framed window and the name code.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/menu_fixture.h"

using menu_test::fresh_menu;
using menu_test::put_text;

namespace {

// Mirrors one queue entry as the tests read it: two 16-bit coordinates, a 32-bit colour and 56
// bytes of text.
struct line {
  int16_t x, y;
  uint32_t colour;
  char text[56];
};
// queued steps through the buffer in 64-byte strides, so a change in this size would make it read
// across entries.
static_assert(sizeof(line) == 64);

// Gives a view into the live queue, not a copy, and checks no bound. An index at or past
// game_tr_print_num shows leftovers of earlier lines.
const line& queued(uint32_t i) { return *reinterpret_cast<const line*>(game_tr_print_buff + 64 * i); }

// Has to run after fresh_menu, which sets both answer addresses to 0.
void yes_no_texts() {
  mes_yn_tbl0 = put_text(0, "YES");
  mes_yn_tbl1 = put_text(8, "NO");
  // Two bytes: the slash and its terminator.
  memcpy(anon_750_003CCA98, "/", 2);
}

}  // namespace

TEST(menu_text, print_queue) {
  fresh_menu();
  GTrPrint(-3, 400, 9, "%d-%s", 12, "ab");
  ASSERT_EQ(game_tr_print_num, 1u);
  EXPECT_EQ(queued(0).x, -3);
  EXPECT_EQ(queued(0).y, 400);
  EXPECT_EQ(queued(0).colour, 9u);
  EXPECT_STREQ(queued(0).text, "12-ab");
  // A 200-character line is cut to 55.
  char long_text[201];
  memset(long_text, 'x', 200);
  long_text[200] = 0;
  // The text has no percent sign, so it can serve as its own format. The 55 characters kept and a
  // terminator fill the 56-byte field.
  GTrPrint(0, 0, 0, long_text);
  EXPECT_EQ(strlen(queued(1).text), 55u);
  // The 129th line of a frame is dropped; the next frame starts over.
  for (uint32_t i = 2; i < 130; i++) GTrPrint(static_cast<int32_t>(i), 0, 0, "n");
  // Two lines were queued before the loop, so of its 128 calls the first 126 fit. The x of each is
  // its own index, which shows that entry 127 was not overwritten by a later call.
  EXPECT_EQ(game_tr_print_num, 128u);
  EXPECT_EQ(queued(127).x, 127);
  GameTransReset();
  GTrPrint(5, 6, 7, "again");
  EXPECT_EQ(game_tr_print_num, 1u);
  EXPECT_STREQ(queued(0).text, "again");
  menu_test::release();
}

TEST(menu_text, yes_no_lines) {
  struct row {
    const char* what;
    int32_t flag;
    bool second_form;
    int16_t x_sep, x_first, x_second;
    uint32_t c_first, c_second;
  };
  // Colour 17 marks the chosen answer and 20 the other one, while the slash keeps 16. The first
  // form has fixed places; the second counts from x, so 100 puts the answers at 100 and 160 and
  // the slash at 140.
  const row rows[] = {{"first marked", 0, false, 315, 270, 330, 17, 20},
                      {"second marked", 1, false, 315, 270, 330, 20, 17},
                      {"placed at x", 0, true, 140, 100, 160, 17, 20}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_menu();
    yes_no_texts();
    if (r.second_form) {
      yes_no_disp_yu2(r.flag, 100, 50);
    } else {
      yes_no_disp_yu(r.flag, 50);
    }
    // The slash is queued first, then the two answers, which is why the checks below use entries
    // 0, 1 and 2 in that order.
    ASSERT_EQ(game_tr_print_num, 3u);
    EXPECT_STREQ(queued(0).text, "/");
    EXPECT_EQ(queued(0).x, r.x_sep);
    EXPECT_EQ(queued(0).colour, 16u);
    EXPECT_STREQ(queued(1).text, "YES");
    EXPECT_EQ(queued(1).x, r.x_first);
    EXPECT_EQ(queued(1).colour, r.c_first);
    EXPECT_STREQ(queued(2).text, "NO");
    EXPECT_EQ(queued(2).x, r.x_second);
    EXPECT_EQ(queued(2).colour, r.c_second);
    EXPECT_EQ(queued(2).y, 50);
  }
  // Answer texts at 0, outside the game data or holding a format are never formatted.
  fresh_menu();
  yes_no_texts();
  mes_yn_tbl0 = 0;
  mes_yn_tbl1 = port_addr(&menu_test::text_count);  // port data, above the game data
  gr_yn_f = 1;
  yn_disp();
  // Both answers are left out and just the slash is queued, at the height yn_disp uses.
  EXPECT_EQ(game_tr_print_num, 1u);
  EXPECT_EQ(queued(0).y, 394);
  fresh_menu();
  // Used as a format, this text would make the call read arguments that were not passed, and %n
  // would write through one. It has to be queued character for character.
  mes_yn_tbl0 = put_text(0, "%s%s%n");
  yes_no_disp_yu(0, 9);
  EXPECT_STREQ(queued(1).text, "%s%s%n");
  menu_test::release();
}

// Each row is one call of yn_sub. submenu_open serves as the delay: while it is above 0 it counts
// down and presses are ignored. The result is 1 for yes, -1 for no and 0 while undecided.
TEST(menu_text, yes_no_question) {
  struct row {
    const char* what;
    int16_t delay;
    uint16_t press;
    uint8_t answer;
    int32_t result;
    uint8_t answer_after;
    int16_t delay_after;
    int32_t sound;
  };
  // A move sets the delay to 8. Left and right together start from answer 1 and end on it, yet
  // still set the delay and sound once. Confirming returns 1 or -1 by the marked answer;
  // cancelling returns -1 without moving the mark.
  const row rows[] = {
      {"delay", 3, 0x10, 0, 0, 0, 2, -1},
      {"right", 0, 0x8, 0, 0, 1, 8, 145},
      {"left", 0, 0x4, 1, 0, 0, 8, 145},
      {"left and right", 0, 0xC, 1, 0, 1, 8, 145},
      {"confirm the first", 0, 0x10, 0, 1, 0, 0, 146},
      {"confirm the second", 0, 0x10, 1, -1, 1, 0, 146},
      {"cancel", 0, 0x20, 0, -1, 0, 0, 147},
      {"nothing", 0, 0, 0, 0, 0, 0, -1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_menu();
    s->input_disp = 1;
    submenu_open() = r.delay;
    gr_yn_f = r.answer;
    Psw[0].sw_new = r.press;
    EXPECT_EQ(yn_sub(), r.result);
    EXPECT_EQ(gr_yn_f, r.answer_after);
    EXPECT_EQ(submenu_open(), r.delay_after);
    // A sound of -1 in the row means that no request is expected.
    EXPECT_EQ(flow_test::sound_count, r.sound < 0 ? 0 : 1);
    if (r.sound >= 0) EXPECT_EQ(flow_test::sounds[0].id, r.sound);
  }
  menu_test::release();
}

TEST(menu_text, descriptions) {
  // Pairs: entry e's at 64 + 16 e; the styles' and the windows' after them.
  auto pair = [](uint32_t at, const char* a, const char* b) {
    // The pairs below sit 64 bytes apart, and 200 is 3 x 64 + 8, so texts land just behind the two
    // words of the third pair further on. The first text may take 32 bytes and the second 24,
    // terminators included, before they run into the next item.
    uint32_t words[2] = {put_text(at + 200, a), put_text(at + 232, b)};
    return menu_test::put_words(at, words, 2);
  };
  struct row {
    const char* what;
    int8_t entry, style;
    int16_t open, text, choice;
    const char* first;
    const char* window;  // first window line, or nullptr
    float window_y;
    uint32_t prints;
  };
  // Both flags are needed for a style text; with the open flag alone the entry's own text stays.
  // Entries 0 and 2 take their style texts from slot 9 on and entry 1 from slot 12 on, so entry 2
  // with style 2 reads slot 11. Entries 4 and 5 keep their text and add a window, and entry 5 also
  // queues the three yes/no lines. Style 9 has no slot and draws nothing.
  const row rows[] = {
      {"list", 1, 0, 0, 0, 0, "E1", nullptr, 0, 0},
      {"open flag only", 0, 1, 1, 0, 0, "E0", nullptr, 0, 0},
      {"entry 0 style 1", 0, 1, 1, 1, 0, "S1", nullptr, 0, 0},
      {"entry 2 style 2", 2, 2, 1, 1, 0, "S2", nullptr, 0, 0},
      {"entry 1 style 1", 1, 1, 1, 1, 0, "T1", nullptr, 0, 0},
      {"entry 4 window", 4, 0, 1, 1, 0, "E4", "W46", 180, 0},
      {"entry 5 window", 5, 0, 1, 1, 1, "E5", "W5", 150, 3},
      {"style out of range", 0, 9, 1, 1, 0, nullptr, nullptr, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_menu();
    yes_no_texts();
    static const char* const entries[] = {"E0", "E1", "E2", "E3", "E4", "E5"};
    for (uint32_t e = 0; e < 6; e++) menu_mes_tbl[e] = pair(64 * e + 16, entries[e], "second line");
    menu_mes_tbl[9] = pair(400, "S0", "second line");
    menu_mes_tbl[10] = pair(464, "S1", "second line");
    menu_mes_tbl[11] = pair(528, "S2", "second line");
    menu_mes_tbl[12] = pair(592, "T0", "second line");
    menu_mes_tbl[13] = pair(656, "T1", "second line");
    // A window takes three lines, so its table has three words where a description has two.
    uint32_t w46[3] = {put_text(900, "W46"), put_text(908, "w"), put_text(912, "w")};
    uint32_t w5[3] = {put_text(920, "W5"), put_text(928, "w"), put_text(932, "w")};
    menu_mes_tbl[14] = menu_test::put_words(940, w46, 3);
    menu_mes_tbl[15] = menu_test::put_words(960, w5, 3);
    menu_entry() = r.entry;
    play_style() = r.style;
    submenu_open() = r.open;
    submenu_text() = r.text;
    submenu_choice() = r.choice;
    dc00_mes_disp();
    EXPECT_EQ(menu_test::colour, 0);
    EXPECT_EQ(game_tr_print_num, r.prints);
    // Entry 1 of the queue is the first answer: it is unmarked, colour 20, when the choice is 1.
    if (r.prints) EXPECT_EQ(queued(1).colour, r.choice ? 20u : 17u);
    if (r.window != nullptr) {
      const menu_test::text_draw* w = menu_test::drawn(r.window);
      ASSERT_TRUE(w != nullptr);
      EXPECT_EQ(w->y, r.window_y);
      EXPECT_EQ(w->depth, 9.7f);
    }
    if (r.first == nullptr) {
      // With no description there are no positions to check, so the row ends here.
      EXPECT_EQ(menu_test::text_count, 0);
      continue;
    }
    const menu_test::text_draw* t = menu_test::drawn(r.first);
    ASSERT_TRUE(t != nullptr);
    EXPECT_EQ(t->x, 310.0f);  // two characters: 320 - 5 x 2
    EXPECT_EQ(t->y, 378.0f);
    EXPECT_EQ(t->depth, 11.91f);
    // Relies on the second line being recorded straight after the first.
    const menu_test::text_draw* second = &t[1];
    EXPECT_EQ(second->y, 406.0f);
    EXPECT_EQ(second->x, static_cast<float>(320 - 5 * 10));  // "second line": 11 characters, 10 counted
  }
  // A line longer than the buffer is cut to 63 characters; a pair outside the data draws nothing.
  fresh_menu();
  char long_text[100];
  memset(long_text, 'y', 99);
  long_text[99] = 0;
  // The second address is 0, so that line is left out and a single draw is expected.
  uint32_t words[2] = {put_text(300, long_text), 0};
  menu_mes_tbl[0] = menu_test::put_words(0, words, 2);
  // An address of 12 lies outside the game data, so the pair must not be read.
  menu_mes_tbl[1] = 12;
  dc00_mes_disp();
  ASSERT_EQ(menu_test::text_count, 1);
  EXPECT_EQ(strlen(menu_test::texts[0].text), 63u);
  // The recorder also cuts at 63 characters, so this position is what shows the routine's own cut:
  // 320 - 5 x 62 = 10, where 99 characters would start far left of the screen.
  EXPECT_EQ(menu_test::texts[0].x, static_cast<float>(320 - 5 * 62));
  menu_entry() = 1;
  // Clears the draw counted above; without it the zero below could not be met.
  menu_test::new_frame();
  dc00_mes_disp();
  EXPECT_EQ(menu_test::text_count, 0);
  menu_test::release();
}

TEST(menu_text, replay_message) {
  fresh_menu();
  uint32_t words[2] = {put_text(100, "ABCD"), put_text(120, "XYZ")};
  menu_mes_tbl_003BB980[2] = menu_test::put_words(80, words, 2);
  gr_mes_no = 2;
  // The message is ready but switched off, so the first call must draw nothing.
  gr_mes_on = 0;
  gr_mes_disp();
  EXPECT_EQ(menu_test::text_count, 0);
  gr_mes_on = 1;
  gr_mes_disp();
  ASSERT_EQ(menu_test::text_count, 2);
  EXPECT_STREQ(menu_test::texts[0].text, "ABCD");
  EXPECT_EQ(menu_test::texts[0].x, 300.0f);
  EXPECT_EQ(menu_test::texts[0].y, 366.0f);
  // Every character counts here: 320 - 5 x 3 = 305. The descriptions round down to an even number,
  // which would give 310.
  EXPECT_EQ(menu_test::texts[1].x, 305.0f);
  EXPECT_EQ(menu_test::texts[1].y, 394.0f);
  EXPECT_EQ(menu_test::texts[1].depth, 11.91f);
  EXPECT_EQ(menu_test::colour, 0);
  // A message number past the table draws nothing.
  menu_test::new_frame();
  gr_mes_no = 200;
  gr_mes_disp();
  EXPECT_EQ(menu_test::text_count, 0);
  menu_test::release();
}

TEST(menu_text, framed_window) {
  fresh_menu();
  // The window is given by one corner and its centre, and the far corner mirrors the first: 315 +
  // (315 - 95) = 535 and 210 + (210 - 105) = 315.
  const float corner[3] = {95.0f, 105.0f, 9.7f};
  const float centre[2] = {315.0f, 210.0f};
  spr_window_set(corner, centre);
  ASSERT_EQ(menu_test::rect_count, 2);
  const menu_test::rect& black = menu_test::rects[0];
  const menu_test::rect& white = menu_test::rects[1];
  EXPECT_EQ(black.colour, 0xFF000000u);
  EXPECT_EQ(black.x0, 95.0f);
  EXPECT_EQ(black.y0, 105.0f);
  EXPECT_EQ(black.x1, 535.0f);
  EXPECT_EQ(black.y1, 315.0f);
  EXPECT_EQ(black.depth, ps2_float_add(9.7f, 0.01f));
  EXPECT_EQ(white.colour, 0xFFFFFFFFu);
  // The white rectangle reaches 2 units further on each side, which forms the frame, and lies 0.01
  // deeper than the black one.
  EXPECT_EQ(white.x0, 93.0f);
  EXPECT_EQ(white.y0, 103.0f);
  EXPECT_EQ(white.x1, 537.0f);
  EXPECT_EQ(white.y1, 317.0f);
  EXPECT_EQ(white.depth, ps2_float_add(9.7f, 0.02f));
  // A plain range check that does not depend on ps2_float_add, which the exact comparison above
  // shares with the expected value.
  EXPECT_TRUE(black.depth > 9.70999f && black.depth < 9.71001f);
  menu_test::release();
}

TEST(menu_text, name_code) {
  uint8_t out[4];
  // The 0xAA filling shows how far the routine writes: bytes after the terminator must keep it.
  memset(out, 0xAA, 4);
  no2codeOne(62, out);
  // 62 + 32 = 94. This number needs a second byte, so with the terminator the caller's buffer must
  // have room for three.
  EXPECT_EQ(out[0], 94);
  EXPECT_EQ(out[1], 89);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 0xAA);
  memset(out, 0xAA, 4);
  no2codeOne(33, out);
  // 33 + 32 = 65, a single byte and its terminator; the third byte stays untouched.
  EXPECT_EQ(out[0], 65);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0xAA);
}
