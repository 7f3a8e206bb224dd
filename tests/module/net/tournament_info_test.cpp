// The tournament information pieces: the flag pictures, the entry list, the tournament texts and
// the tournament cursor, run through their dispatchers over tournament states.
#include "tests/module/net/lobby_boards_fixture.h"

using namespace net_test;
using namespace lobby_boards_test;

namespace {

char none_texts[4][16] = {"", "NONE ONE", "NONE TWO", "NONE THREE"};
uint8_t board[8 * 32];

// No tournament: every record zero; the game data's texts and formats as the disc has them.
void fresh_tournament() {
  lobby_boards_test::fresh();
  Tr_matching_chat = Tour_start_flag = Tour_exit_flag = Tournament_status = 0;
  ENTRY_MAX = ENTRY_SUU = 0;
  PLAZA_JOIN = 0;
  memset(EntryInfo, 0, sizeof EntryInfo);
  DispEntryPtr = 0;
  Cursor_ptr = 0;
  Shot_ptr = 0;
  for (int c = 0; c < 4; c++) string_tbl[c] = port_addr(none_texts[c]);
  const struct {
    uint8_t* at;
    uint32_t size;
    const char* text;
  } formats[] = {
      {anon_206_003E01F8, sizeof anon_206_003E01F8, "PLACES %d"}, {anon_207_003E0208, sizeof anon_207_003E0208, "IN %d"},
      {anon_208_003E0210, sizeof anon_208_003E0210, "%d %s"},     {anon_298_003E0280, sizeof anon_298_003E0280, "%s%d%s"},
      {anon_299_003E0290, sizeof anon_299_003E0290, "PLAZA "},    {anon_300_003E02C0, sizeof anon_300_003E02C0, " P"},
      {anon_301_003E02C8, sizeof anon_301_003E02C8, "%s%d%s%d%s"}, {anon_302_003E02E0, sizeof anon_302_003E02E0, "ENTRIES "},
      {anon_303_003E0308, sizeof anon_303_003E0308, "/"},          {anon_338_003E0310, sizeof anon_338_003E0310, "<%s>"},
  };
  for (const auto& f : formats) {
    memset(f.at, 0, f.size);
    memcpy(f.at, f.text, strlen(f.text));
  }
  for (int r = 0; r < 8; r++) {
    const float a[3] = {-100.0f + r, 50.0f - 10.0f * r, 1.0f + 0.5f * r}, b[3] = {200.0f + r, 20.0f * r, 2.0f};
    memcpy(cur00_pos + 3 * r, a, sizeof a);
    memcpy(cursor_pos__tour + 3 * r, b, sizeof b);
  }
}

NET_EFF* member(void (*dispatcher)(WORK*), int8_t selector) { return make(dispatcher, 0, selector); }

void entry(uint8_t* list, int k, uint8_t number, const char* handle, uint8_t lost = 0) {
  uint8_t* r = list + 32 * k;
  r[2] = number;
  r[5] = lost;
  memcpy(r + 14, handle, strlen(handle));
}

int32_t texts_with(const char* text) {
  int32_t n = 0;
  for (int32_t i = 0; i < text_count && i < 64; i++) n += strcmp(texts[i].text, text) == 0;
  return n;
}

}  // namespace

TEST(net_tournament_info, with_no_tournament_the_pieces_show_the_texts_for_none) {
  fresh_tournament();
  NET_EFF* still = member(&tk_eff_mv_003300D0, 0);
  NET_EFF* open = member(&tk_eff_mv_003300D0, 1);
  NET_EFF* chat = member(&tk_eff_mv_003300D0, 2);
  NET_EFF* exit = member(&tk_eff_mv_003300D0, 4);
  still->x = 7.0f;
  exit->x = 9.0f;
  exit->z = 3.0f;
  member(&tk_eff_mv_003300D0, 3);
  frames(1);
  EXPECT_EQ(still->x, 7.0f);  // a still picture is left as made
  EXPECT_EQ(open->shown, 1);
  EXPECT_EQ(chat->shown, 0);
  EXPECT_EQ(exit->shown, 0);
  EXPECT_EQ(exit->x, 0.0f);
  EXPECT_EQ(exit->z, 3.0f);
  EXPECT_EQ(exit->sx, 1.0f);
  EXPECT_TRUE(exit->flags & 0x10);
  ASSERT_EQ(text_count, 3);
  const struct {
    const char* text;
    float x, y;
  } none[] = {{"NONE ONE", 428.0f, 135.0f}, {"NONE TWO", 440.0f, 165.0f}, {"NONE THREE", 405.0f, 195.0f}};
  for (int i = 0; i < 3; i++) {
    CASE("text", i);
    EXPECT_STREQ(texts[i].text, none[i].text);
    EXPECT_EQ(texts[i].x, none[i].x);
    EXPECT_EQ(texts[i].y, none[i].y);
    EXPECT_EQ(texts[i].colour, 1);
    EXPECT_EQ(texts[i].depth, 1245.0f);
    EXPECT_EQ(texts[i].size, 0.95f);
  }

  // The texts: the information's two lines with zero counts; title and rules draw nothing.
  fresh_tournament();
  member(&tk_string_mv, 0);
  frames(1);
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[0].text, "PLAZA 0 P");
  EXPECT_EQ(texts[0].y, 327.0f);
  EXPECT_STREQ(texts[1].text, "ENTRIES 0/0 P");
  EXPECT_EQ(texts[1].x, 44.0f);
  EXPECT_EQ(texts[1].y, 355.0f);
  EXPECT_EQ(html_calls, 1);
  fresh_tournament();
  NET_EFF* title = member(&tk_string_mv, 1);
  title->shown = 1;
  member(&tk_string_mv, 2);
  frames(2);
  EXPECT_EQ(text_count, 0);
  EXPECT_EQ(title->shown, 0);
  EXPECT_EQ(html_calls, 6);

  // The flags turn the pictures over on the next frame.
  fresh_tournament();
  open = member(&tk_eff_mv_003300D0, 1);
  chat = member(&tk_eff_mv_003300D0, 2);
  exit = member(&tk_eff_mv_003300D0, 4);
  frames(1);
  Tr_matching_chat = Tour_exit_flag = 1;
  frames(1);
  EXPECT_EQ(open->shown, 0);
  EXPECT_EQ(chat->shown, 1);
  EXPECT_EQ(exit->shown, 1);
}

TEST(net_tournament_info, a_running_tournament_shows_places_entries_and_the_entry_lines) {
  const struct {
    uint8_t places, entries, chat;
    int32_t entries_colour;
    float y;
    int32_t lines;
  } cases[] = {
      {8, 5, 0, 17, 287.5f, 3},  // more than half the places taken
      {8, 4, 0, 16, 287.5f, 3},
      {9, 4, 0, 16, 287.5f, 3},  // half of 9 is 4
      {8, 5, 1, 17, 38.0f, 0},   // the matching chat hides the entry list
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("state", k++);
    fresh_tournament();
    Tournament_status = 1;
    ENTRY_MAX = c.places;
    ENTRY_SUU = c.entries;
    Tr_matching_chat = c.chat;
    entry(EntryInfo, 0, 3, "ALPHA");
    entry(EntryInfo, 2, 7, "GAMMAGAMMAGAMMAGA+");  // a handle filling its 18 bytes without an end
    entry(EntryInfo, 7, 1, "OMEGA");
    entry(EntryInfo, 5, 0, "HIDDEN");  // number byte 0: no line
    member(&tk_eff_mv_003300D0, 3);
    frames(1);
    ASSERT_EQ(text_count, 2 + c.lines);
    EXPECT_STREQ(texts[0].text, c.places == 9 ? "PLACES 9" : "PLACES 8");
    EXPECT_EQ(texts[0].colour, 17);
    EXPECT_EQ(texts[0].x, 500.0f);
    EXPECT_EQ(texts[0].y, c.y);
    EXPECT_EQ(texts[1].colour, c.entries_colour);
    EXPECT_EQ(texts[1].y, c.y);
    if (c.lines == 0) continue;
    EXPECT_STREQ(texts[2].text, "3 ALPHA");
    EXPECT_EQ(texts[2].y, 84.0f);
    EXPECT_STREQ(texts[3].text, "7 GAMMAGAMMAGAMMAGA+");
    EXPECT_EQ(texts[3].y, 135.0f);
    EXPECT_STREQ(texts[4].text, "1 OMEGA");
    EXPECT_EQ(texts[4].x, 370.0f);
    EXPECT_EQ(texts[4].y, 262.5f);
    EXPECT_EQ(texts[4].colour, 1);
    EXPECT_EQ(texts_with("0 HIDDEN"), 0);
  }
}

TEST(net_tournament_info, the_entry_list_goes_for_good_when_the_tournament_starts) {
  fresh_tournament();
  NET_EFF* list = member(&tk_eff_mv_003300D0, 3);
  frames(2);
  EXPECT_EQ(text_count, 6);
  Tour_start_flag = 1;
  frames(1);
  EXPECT_FALSE(live(list));
  EXPECT_EQ(text_count, 6);
  Tour_start_flag = 0;
  frames(1);
  EXPECT_EQ(list3(), 0);
  EXPECT_EQ(text_count, 6);
}

TEST(net_tournament_info, the_entry_board_lists_the_shown_entries_once_started_losers_in_their_colour) {
  const struct {
    uint8_t start, chat;
    bool list_set;
    int32_t lines;
  } cases[] = {{1, 0, true, 8}, {0, 0, true, 0}, {1, 1, true, 0}, {1, 0, false, 0}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("state", k++);
    fresh_tournament();
    memset(board, 0, sizeof board);
    entry(board, 0, 1, "FIRST");
    entry(board, 6, 2, "LOSER", 1);
    DispEntryPtr = c.list_set ? port_addr(board) : 0;
    Tour_start_flag = c.start;
    Tr_matching_chat = c.chat;
    member(&tk_string_mv, 2);
    frames(1);
    ASSERT_EQ(text_count, c.lines);
    EXPECT_EQ(html_calls, 1);
    if (c.lines == 0) continue;
    EXPECT_STREQ(texts[0].text, "<FIRST>");
    EXPECT_EQ(texts[0].colour, 1);
    EXPECT_EQ(texts[0].x, 414.0f);
    EXPECT_STREQ(texts[1].text, "<>");  // an empty record keeps its line
    EXPECT_STREQ(texts[6].text, "<LOSER>");
    EXPECT_EQ(texts[6].colour, 16);
    EXPECT_EQ(texts[6].y, 237.0f);
  }
  // A list ending past module memory draws the records inside it only.
  fresh_tournament();
  Tour_start_flag = 1;
  DispEntryPtr = port_memory_end() - 3 * 32;
  member(&tk_string_mv, 2);
  frames(1);
  EXPECT_EQ(text_count, 3);
}

TEST(net_tournament_info, the_cursor_pulses_blinks_while_a_shot_is_decided_and_pulses_again) {
  fresh_tournament();
  Cursor_ptr = 2;
  COM_R_No_1 = 1;
  NET_EFF* c = member(&tk_cursor_mv, 0);
  frames(3);
  EXPECT_EQ(c->step, 1);
  EXPECT_EQ(c->state, 1);
  EXPECT_EQ(c->counter, 3);  // three pulses, none of them a blink
  EXPECT_TRUE((c->flags & 0x410) == 0x410);
  EXPECT_EQ(c->x, -98.0f);
  EXPECT_EQ(c->y, 30.0f);
  EXPECT_EQ(c->sx, 2.0f);
  Shot_ptr = 1;
  frames(1);
  EXPECT_EQ(c->step, 2);
  EXPECT_EQ(c->state, 0);
  frames(20);  // the blink runs past its 16 frames and keeps going while the shot stays
  EXPECT_EQ(c->step, 2);
  EXPECT_EQ(c->state, 2);
  Shot_ptr = 0;
  frames(1);
  EXPECT_EQ(c->step, 1);
  EXPECT_EQ(c->state, 0);
  Cursor_ptr = 5;
  frames(2);
  EXPECT_EQ(c->state, 1);
  EXPECT_EQ(c->y, 0.0f);

  // Shown unless the lobby's step is the cursor's own (17 or 18) at a sub-step up to 3.
  const struct {
    int8_t selector;
    uint8_t step, sub_step, shown;
  } shown[] = {{0, 17, 0, 0}, {0, 17, 3, 0}, {0, 17, 4, 1}, {0, 18, 0, 1},
               {1, 18, 2, 0}, {1, 17, 0, 1}, {1, 18, 9, 1}};
  int k = 0;
  for (const auto& s : shown) {
    CASE("step", k++);
    fresh_tournament();
    COM_R_No_1 = s.step;
    COM_R_No_2 = s.sub_step;
    NET_EFF* e = member(&tk_cursor_mv, s.selector);
    frames(1);
    EXPECT_EQ(e->shown, s.shown);
    EXPECT_EQ(e->x, s.selector == 0 ? -100.0f : 200.0f);
  }

  // A row past the table leaves the cursor where it was, with one hole naming the table.
  fresh_tournament();
  port_holes_reset();
  NET_EFF* e = member(&tk_cursor_mv, 1);
  frames(1);
  Cursor_ptr = 8;
  frames(1);
  EXPECT_EQ(e->x, 200.0f);
  EXPECT_TRUE(flow_test::hole_calls("cursor_pos__tour[8]") >= 1);
  Cursor_ptr = -1;
  frames(1);
  EXPECT_EQ(e->x, 200.0f);
}
