// The records page: the view's scroll limits, the clear question, the printed values with their
// limits and signs, the marks of the score tables and the no-continue mark's flash.
#include <stdint.h>
#include <string.h>

#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/ranking.h"
#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// The symbol is zeroed over its whole size first, because memcpy leaves out the terminator; the
// zeros behind the text end the string. The text must therefore be shorter than the symbol.
void put_text(uint8_t* symbol, uint32_t size, const char* text) {
  memset(symbol, 0, size);
  memcpy(symbol, text, strlen(text));
}
// The size comes from sizeof at the place of use, so sym must be a real array; a pointer would
// give the pointer's size.
#define TEXT(sym, t) put_text(sym, sizeof sym, t)

// A clean page with player 1 in control, the view's formats and a keyed table 0.
SYSTEM_WORK* fresh_page() {
  SYSTEM_WORK* s = side_test::fresh_side();
  s->input_disp = 1;
  TEXT(anon_173_003CC9D0, "%c");
  TEXT(anon_194_003CC9E8, "%d,%03d");
  TEXT(anon_193_003CC9D8, "-%d");
  TEXT(anon_195_003CC9F8, "P ");
  TEXT(anon_243_003CCA00, "ALL");
  TEXT(anon_244_003CCA10, "%3d");
  TEXT(anon_245_003CCA18, "%2d");
  TEXT(anon_246_003CCA20, "W");
  TEXT(anon_247_003CCA28, "WS");
  TEXT(anon_255_003CCA30, "T");
  TEXT(anon_256_003CCA38, "%02d:");
  TEXT(anon_257_003CCA40, "%02d.");
  TEXT(anon_258_003CCA48, "%02d");
  TEXT(anon_152_003CC9B0, "/");
  port_apply_fixups(port_fixup_list1);
  return s;
}

// The characters printed one at a time, joined.
void joined(char* out, int32_t from, int32_t to) {
  int32_t n = 0;
  // strcpy returns the place just written, so strlen gives the length appended and n stays on the
  // terminator. The limit of 8 bounds the reads of side_test::lines whatever range is asked for.
  for (int32_t i = from; i < to && i < 8; i++) n += static_cast<int32_t>(strlen(strcpy(out + n, side_test::lines[i].text)));
  // Needed for an empty range, where no strcpy has ended the string.
  out[n] = 0;
}

}  // namespace

TEST(records_page, scroll_stops_at_the_first_and_last_five) {
  SYSTEM_WORK* s = fresh_page();
  flow_test::watch_sounds();
  sys_s16(12) = 1;  // the wins view: no marks
  sys_s16(22) = 3;
  struct step {
    uint16_t press;
    int16_t scroll;
    int32_t sounds;
  };
  // Each row gives the scroll and the running sound total after one press. Up at 0 neither moves
  // nor sounds, five downs reach 5, the sixth down is silent, and the last up gives scroll 4 with
  // the sixth sound.
  const step steps[] = {{menu_up, 0, 0},   {menu_down, 1, 1}, {menu_down, 2, 2}, {menu_down, 3, 3},
                        {menu_down, 4, 4}, {menu_down, 5, 5}, {menu_down, 5, 5}, {menu_up, 4, 6}};
  int32_t n = 0;
  for (const step& t : steps) {
    CASE("press", n++);
    Psw[0].sw_new = t.press;
    his_rank_move();
    EXPECT_EQ(sys_s16(20), t.scroll);
    EXPECT_EQ(flow_test::sound_count, t.sounds);
    // Argument 0 asks about scrolling up and 1 about scrolling down: at scroll 0 the answers are 0
    // and 1, at 5 they are 1 and 0, and in between both are 1.
    EXPECT_EQ(hr_scr_ok_check(0), t.scroll != 0 ? 1 : 0);
    EXPECT_EQ(hr_scr_ok_check(1), t.scroll != 5 ? 1 : 0);
  }
  WORK* w[4];
  EXPECT_EQ(flow_test::list_works(3, w, 4), 0);
  (void)s;
  flow_test::unwatch_sounds();
  side_test::release_side();
}

TEST(records_page, clear_question) {
  // The pattern has to differ from the 0x5A fill of RankingWork: byte 100 is 301 modulo 256, which
  // is 45, while 0x5A is 90. A kept table and a reset one can then be told apart.
  for (uint32_t i = 0; i < sizeof ranking_init_tbl; i++) ranking_init_tbl[i] = static_cast<uint8_t>(i * 3 + 1);
  struct row {
    const char* what;
    uint16_t first, second;  // presses of two frames after the question opens
    bool cleared;
  };
  const row rows[] = {{"keep", menu_ok, 0, false},
                      {"cancel", menu_cancel, 0, false},
                      {"right then confirm", menu_right, menu_ok, true},
                      {"left twice wraps to keep", menu_left, menu_left, false}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    fresh_page();
    memset(RankingWork, 0x5A, sizeof RankingWork);
    // Step 4 is where the options row takes presses. Confirming on row 3 opens the question as
    // step 8, and any answer must lead back to 4.
    sys_u8(6) = 4;
    sys_s16(12) = 3;
    Psw[0].sw_new = menu_ok;
    history_option_move(0);
    EXPECT_EQ(sys_u8(6), 8);
    EXPECT_EQ(sys_s16(18), 1);  // starts on keep
    WORK* w[4];
    ASSERT_EQ(flow_test::list_works(3, w, 4), 1);
    // The open question has exactly one work on list 3, told by kind[3] 6.
    EXPECT_EQ(w[0]->kind[3], 6);
    // The hole count runs on from row to row, so only its growth after this point says something
    // about this answer.
    uint32_t holes = flow_test::hole_calls("op_his_clear");
    Psw[0].sw_new = r.first;
    history_option_move(0);
    Psw[0].sw_new = r.second;
    // A second press of 0 means that the first one already answered; another call would run the
    // options step again instead of the question.
    if (r.second != 0) history_option_move(0);
    // Two lefts only bring the choice back to keep, with the question still open. The confirm
    // closes it, so that the step check below holds for this row too.
    if (r.first == menu_left) {
      Psw[0].sw_new = menu_ok;
      history_option_move(0);
    }
    EXPECT_EQ(sys_u8(6), 4);
    EXPECT_EQ(memcmp(RankingWork, ranking_init_tbl, 2816) == 0, r.cleared);
    if (!r.cleared) EXPECT_EQ(RankingWork[100], 0x5A);
    // The options scene's own flag is reported until that scene is built.
    if (port_data_symbol_address("op_his_clear") == 0) {
      EXPECT_EQ(flow_test::hole_calls("op_his_clear"), holes + (r.cleared ? 1 : 0));
    }
  }
  side_test::release_side();
}

TEST(records_page, printed_values) {
  struct row {
    const char* what;
    uint8_t table;
    int32_t score, time;
    int16_t count;
    const char* wins;  // the count's characters, or the complete text
    const char* points;
    const char* clock;
  };
  // Times are frames at 60 a second: 3661 is 61 seconds and 1 frame, so 01:01.01, and 59 frames
  // are 0.983 seconds, cut to .98. 360000 frames would be 100 minutes and stop at 99:59.99. Points
  // stop at 9999 thousands but keep the last three digits, so 12345678 prints 9999,678. -500 has
  // no thousands to carry its sign, yet must still show it.
  const row rows[] = {
      {"complete survival", 6, -1500, 360000, 48, "ALL", "P -1,500", "T99:59.99"},
      {"survival table 7 counts on", 7, -500, 3661, 1200, "999", "P -500", "T01:01.01"},
      {"negative thousands", 6, -2000, 59, 47, "47", "P -2,000", "T00:00.98"},
      {"large score", 7, 12345678, 0, 1, "  1", "P 9999,678", "T00:00.00"},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    fresh_page();
    sys_s16(22) = r.table;
    RANK_ENTRY& e = rank_table(r.table)[2];
    e.score = r.score;
    e.clear_time = r.time;
    e.survived = r.count;
    side_test::line_count = 0;
    hr_put_wins(252, 100, 2);
    char text[64];
    // Only table 6 turns a count of 48 or more into the word ALL; table 7 goes on counting up to
    // 999.
    bool complete = r.table == 6 && r.count >= 48;
    // Padding counts as printed characters: "  1" takes three lines, so its suffix is the fourth.
    int32_t chars = static_cast<int32_t>(strlen(r.wins));
    joined(text, 0, chars);
    EXPECT_STREQ(text, r.wins);
    EXPECT_EQ(side_test::lines[0].x, complete ? 212 : 252);
    // The letters of ALL stand 22 apart and the digits 24 apart.
    EXPECT_EQ(side_test::lines[1].x, complete ? 234 : 276);
    EXPECT_EQ(side_test::lines[0].colour, 13);
    if (complete) {
      EXPECT_EQ(side_test::line_count, chars);  // no suffix
    } else {
      ASSERT_EQ(side_test::line_count, chars + 1);
      EXPECT_STREQ(side_test::lines[chars].text, r.count < 2 ? "W" : "WS");
      // Table 7 prints three digits and table 6 two, so the suffix moves by one digit's width: 340
      // - 316 = 24.
      EXPECT_EQ(side_test::lines[chars].x, r.table == 7 ? 340 : 316);
      EXPECT_EQ(side_test::lines[chars].y, 108);
    }
    side_test::line_count = 0;
    hr_put_gp01(416, 90, 2);
    hr_put_time(416, 120, 2);
    ASSERT_EQ(side_test::line_count, 2);
    EXPECT_STREQ(side_test::lines[0].text, r.points);
    EXPECT_STREQ(side_test::lines[1].text, r.clock);
    EXPECT_EQ(side_test::lines[1].colour, 8);
  }
  // Win tables cap the count at 99; a groove past the tables prints only the suffix, in colour 0.
  fresh_page();
  sys_s16(22) = 4;
  rank_table(4)[0].wins = 120;
  rank_table(4)[0].groove = 200;
  side_test::line_count = 0;
  hr_put_wins(268, 100, 0);
  char text[64];
  // Only the two digits are joined; the suffix printed after them is left out.
  joined(text, 0, 2);
  EXPECT_STREQ(text, "99");
  side_test::line_count = 0;
  hr_put_groove(268, 150, 0);
  ASSERT_EQ(side_test::line_count, 1);
  EXPECT_STREQ(side_test::lines[0].text, "/");
  EXPECT_EQ(side_test::lines[0].colour, 0);
  EXPECT_EQ(side_test::lines[0].x, 312);
  side_test::release_side();
}

TEST(records_page, marks_only_with_score_tables_and_the_no_continue_flash) {
  for (int16_t row = 0; row < 3; row++) {
    CASE("row", row);
    fresh_page();
    sys_s16(12) = row;
    // Rows 0, 1 and 2 show tables 0, 3 and 6. Only the first makes marks, 20 works on list 3; the
    // array has room for 24 so that surplus ones would be counted.
    sys_s16(22) = static_cast<int16_t>(3 * row);
    his_rank_move();
    WORK* w[24];
    EXPECT_EQ(flow_test::list_works(3, w, 24), row == 0 ? 20 : 0);
    his_rank_move();
    EXPECT_EQ(flow_test::list_works(3, w, 24), row == 0 ? 20 : 0);  // made once
  }
  // The flash: shown two frames of every 68 while the entry has the mark.
  fresh_page();
  sys_u8(6) = 8;
  rank_table(0)[1].boss_mark = 0x80;
  // The mark is made by hand instead of through his_rank_move, so that it is the only work on the
  // list. Its accel_x is 1, the index of the entry given the mark above.
  WORK* m = Pull_work(nullptr, 3, pull_end);
  m->kind[3] = 3;
  m->accel_x = 1;
  int32_t shown = 0, first = 0;
  // 136 frames are two full rounds of 68, hence four shown frames, the first of them frame 2.
  for (int32_t f = 1; f <= 136; f++) {
    hr_work_move(m);
    if (m->shown != 0) {
      shown++;
      if (first == 0) first = f;
    }
  }
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(first, 2);
  // Without the mark it stays hidden; back below the view's steps the marks go.
  rank_table(0)[1].boss_mark = 0x01;
  for (int32_t f = 0; f < 136; f++) {
    hr_work_move(m);
    EXPECT_EQ(m->shown, 0);
  }
  // In step 5 a single move takes the work off the list, so m must not be used after it.
  sys_u8(6) = 5;
  hr_work_move(m);
  WORK* w[2];
  EXPECT_EQ(flow_test::list_works(3, w, 2), 0);
  side_test::release_side();
}
