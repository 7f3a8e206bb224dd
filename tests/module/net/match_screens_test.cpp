// The versus, result and status screens' pieces: the plates' records, the win or lose mark, the
// side marker, the rematch cursors and the status texts.
#include "port/records/sys.h"
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// Copies without a limit, so the value and its end mark must fit the symbol. Bytes behind the end
// mark keep what they held.
void text(uint8_t* symbol, const char* value) { strcpy(reinterpret_cast<char*>(symbol), value); }

// The tables below fill this by position, and all nine members share one type, so a changed order
// would compile and silently mix up the records.
struct counts {
  uint16_t win, lose, draw, vs_win, vs_lose, vs_draw, series_win, series_lose, series_draw;
};

// Full-width characters as the code table has them for digits: 0x82, 0x4F + the digit.
uint8_t wide[512];

// Sets up a match with the user on side 0 and short formats in place of the screens' texts. Tests
// change single values after this call, since it writes all of these again.
void fresh_records(const counts& c) {
  fresh();
  for (uint32_t b = 0; b < 256; b++) {
    wide[2 * b] = 0x82;
    // The digit 0 is 0x30, and 0x30 + 0x1F is 0x4F; 6 becomes 0x55 in the same way. Sums above 255
    // wrap in the byte.
    wide[2 * b + 1] = static_cast<uint8_t>(b + 0x1F);
  }
  // zen_tbl keeps just an address, so the table has to outlive the call; that is why it is not a
  // local.
  zen_tbl = port_addr(wide);
  USER_PL_ID = 0;
  Play_Junle = 0;
  text(USER_ID, "ME01");
  text(VS_USER_ID, "YOU02");
  text(USER_HANDLE, "MINE");
  text(VS_USER_HANDLE, "THEIRS");
  USER_WIN = c.win, USER_LOSE = c.lose, USER_DRAW = c.draw;
  VS_USER_WIN = c.vs_win, VS_USER_LOSE = c.vs_lose, VS_USER_DRAW = c.vs_draw;
  WIN_CNT = c.series_win, LOSE_CNT = c.series_lose, DRAW_CNT = c.series_draw;
  text(anon_240_003E0130, "%d/%d/%d");
  text(anon_241_003E0140, "LABEL");
  text(anon_76_003E00E0, "%d");
  text(anon_81_003E00F0, "PROMPT");
  // Twenty values make five x and y pairs for each of two sides, the layout that place() computes.
  for (int i = 0; i < 20; i++) re_xy_tbl[i] = 10.0f * (i + 1);
  for (int i = 0; i < 8; i++) vs_plate_pos_tbl[i] = -100.0f + 25.0f * i;
  for (int i = 0; i < 4; i++) re_WinLose_pos_tbl[i] = 5.0f * (i + 1);
  for (int i = 0; i < 4; i++) re_cursor_pos_x_tbl[i] = -90.0f + 60.0f * i;
  sys_work()->winner = 0;
  net_cursor[0] = net_cursor[1] = 0;
  net_push_on[0] = net_push_on[1] = 0;
  rebattle_timer = 600;
}

// Compares exactly and returns the first match, so a text from an earlier frame wins unless
// text_count was cleared. The limit of 64 keeps the search inside the recorder when more was
// counted. The result points into the recorder, and later draws can overwrite it.
const drawn* find_at(float x, float y) {
  for (int32_t i = 0; i < text_count && i < 64; i++) {
    if (texts[i].x == x && texts[i].y == y) return &texts[i];
  }
  return nullptr;
}

// A side's five text places: handle base, series record, label, overall record, id.
float place(int side, int k, int axis) { return 10.0f * (side * 10 + 2 * k + axis + 1); }

const counts plain = {5, 3, 1, 7, 2, 0, 2, 1, 1};

// The works of list 3 (at most 16).
int32_t list3_works(NET_EFF** out) {
  // Follows the next addresses from the top of the chain until 0. The array passed in needs room
  // for 16; works beyond that are left out.
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0 && n < 16; a = work_at(a)->next) out[n++] = net_eff(work_at(a));
  return n;
}

// Takes works until none is left, so that a piece which tries to make another one fails.
void drain_pool() {
  while (Pull_work(nullptr, 7, pull_end) != nullptr) {
  }
}

}  // namespace

TEST(net_match_screens, plates_show_each_sides_records_clamped_and_by_genre) {
  // The three numbers are games, wins, and losses plus draws together. From the plain counts, 5, 3
  // and 1 give 9/5/4, and the series 2, 1 and 1 gives 4/2/2.
  const struct {
    const char* name;
    counts c;
    uint8_t user_side, junle;
    int8_t kind, side;
    const char* id;
    const char* series;  // nullptr: no series line
    const char* overall;
  } cases[] = {
      {"own plate on the result screen", plain, 0, 0, 1, 0, "ME01", "4/2/2", "9/5/4"},
      {"the opponent's series wins are the user's losses", plain, 0, 0, 1, 1, "YOU02", "4/1/3", "9/7/2"},
      {"any other user id plays side 1", plain, 7, 0, 1, 1, "ME01", "4/2/2", "9/5/4"},
      {"the versus screen shows no series", plain, 0, 0, 0, 0, "ME01", nullptr, "9/5/4"},
      {"losses and draws stop at 9999", {500, 9000, 2000, 0, 0, 0, 0, 0, 0}, 0, 0, 1, 0, "ME01", "0/0/0",
       "9999/500/9999"},
      {"a genre match shows the record before the series", plain, 0, 2, 1, 0, "ME01", nullptr, "5/3/2"},
      {"inconsistent records go negative", {1, 0, 0, 0, 0, 0, 4, 0, 0}, 0, 1, 1, 0, "ME01", nullptr, "-3/-3/0"},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.name, k++);
    fresh_records(c.c);
    USER_PL_ID = c.user_side;
    Play_Junle = c.junle;
    NET_EFF* e = make(&tk_plate_re, 0, c.kind, c.side);
    frames(1);
    // The id's place is looked up by the plate's side, not by the user's, so this also shows whose
    // data landed on which side.
    const drawn* id = find_at(place(c.side, 4, 0), place(c.side, 4, 1));
    ASSERT_TRUE(id != nullptr);
    EXPECT_STREQ(id->text, c.id);
    EXPECT_EQ(id->colour, 3);
    EXPECT_EQ(id->depth, 1245.0f);
    const drawn* overall = find_at(place(c.side, 3, 0), place(c.side, 3, 1));
    ASSERT_TRUE(overall != nullptr);
    EXPECT_STREQ(overall->text, c.overall);
    const drawn* series = find_at(place(c.side, 1, 0), place(c.side, 1, 1));
    if (c.series == nullptr) {
      // The place must stay empty; a series text drawn there would be found.
      EXPECT_TRUE(series == nullptr);
    } else {
      ASSERT_TRUE(series != nullptr);
      EXPECT_STREQ(series->text, c.series);
    }
    EXPECT_EQ(e->x, vs_plate_pos_tbl[2 * c.side]);
    EXPECT_EQ(e->y, vs_plate_pos_tbl[2 * c.side + 1]);
  }
}

TEST(net_match_screens, the_handle_is_centred_by_its_length_and_a_bad_side_draws_nothing) {
  fresh_records(plain);
  text(USER_HANDLE, "ABCDEFG");  // 7 bytes: 96 - 12 * 3
  make(&tk_plate_re, 0, 0, 0);
  frames(1);
  const drawn* handle = find_at(place(0, 0, 0) + 60.0f, place(0, 0, 1));
  ASSERT_TRUE(handle != nullptr);
  EXPECT_STREQ(handle->text, "ABCDEFG");
  EXPECT_EQ(handle->colour, 4);

  fresh_records(plain);
  memset(USER_HANDLE, 'H', sizeof USER_HANDLE);  // no end inside the record: measured within it
  make(&tk_plate_re, 0, 0, 0);
  frames(1);
  // A length of 18 gives 96 - 12 * 9 = -12, so the text starts left of its base.
  EXPECT_TRUE(find_at(place(0, 0, 0) - 12.0f, place(0, 0, 1)) != nullptr);

  fresh_records(plain);
  // Side 2 has neither a user nor places in the table, so three frames leave no text.
  make(&tk_plate_re, 0, 1, 2);
  frames(3);
  EXPECT_EQ(text_count, 0);
  EXPECT_EQ(list3(), 2);  // the result plate still made its mark
}

TEST(net_match_screens, a_result_plate_marks_the_winner_and_goes_on_without_a_free_work) {
  for (int8_t winner = 0; winner < 2; winner++) {
    CASE("winner", winner);
    fresh_records(plain);
    sys_work()->winner = winner;
    make(&tk_plate_re, 0, 1, 0);
    make(&tk_plate_re, 0, 1, 1);
    frames(2);
    // Two plates and the one mark that each has made.
    ASSERT_EQ(list3(), 4);
    int found = 0;
    NET_EFF* works[16];
    int32_t n = list3_works(works);
    for (int32_t i = 0; i < n; i++) {
      NET_EFF* m = works[i];
      // Marks and plates share the list, so a mark is recognised by its move function. Its item is
      // the side it belongs to: part 13 goes to the winner's side and 14 to the other.
      if (m->move != port_slot_of(&tk_WinLose_re)) continue;
      found++;
      EXPECT_EQ(m->part, m->item == winner ? 13 : 14);
      EXPECT_EQ(m->kind, m->part);
      EXPECT_EQ(m->x, re_WinLose_pos_tbl[2 * m->item]);
      EXPECT_EQ(m->y, re_WinLose_pos_tbl[2 * m->item + 1]);
      EXPECT_EQ(m->step, 1);
    }
    // Without this count the checks inside the loop could pass by not running at all.
    EXPECT_EQ(found, 2);
  }
  fresh_records(plain);
  // The plate is made before the pool is emptied, as it needs a work itself. Its mark then cannot
  // be made, yet the plate reaches step 1 and draws its texts.
  NET_EFF* e = make(&tk_plate_re, 0, 1, 0);
  drain_pool();
  frames(1);
  EXPECT_EQ(e->step, 1);
  EXPECT_TRUE(text_count >= 3);
}

TEST(net_match_screens, the_side_marker_stands_on_the_users_side_and_pulses_every_32_frames) {
  const struct {
    uint8_t user;
    float x;
  } cases[] = {{0, -160.0f}, {1, 160.0f}, {9, 160.0f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("user side", k++);
    fresh_records(plain);
    USER_PL_ID = c.user;
    NET_EFF* e = make(&tk_side_vs);
    // The alpha swings around 0.5: 1 after 8 frames, 0 after 24 and back at 0.5 after 32.
    frames(8);  // a quarter turn
    EXPECT_EQ(e->x, c.x);
    EXPECT_TRUE(e->flags & eff_alpha);
    EXPECT_TRUE(near(e->alpha, 1.0f));
    frames(16);
    EXPECT_TRUE(near(e->alpha, 0.0f));
    frames(8);
    EXPECT_TRUE(near(e->alpha, 0.5f));
  }
}

TEST(net_match_screens, rematch_cursors_show_the_seconds_to_the_user_only_while_choosing) {
  const struct {
    int16_t frames;
    const char* shown;  // full-width digits
  } seconds[] = {{-5, "\x82\x4f"}, {119, "\x82\x50"}, {600, "\x82\x50\x82\x4f"}};
  int k = 0;
  for (const auto& s : seconds) {
    CASE("seconds", k++);
    fresh_records(plain);
    text(anon_76_003E00E0, "%d");
    rebattle_timer = s.frames;
    make(&tk_cursor_re, 0, 0, 0);
    make(&tk_cursor_re, 0, 1, 1);
    frames(1);
    ASSERT_EQ(text_count, 1);  // the other player's cursor shows none
    EXPECT_EQ(texts[0].x, 554.0f);
    EXPECT_EQ(texts[0].y, 402.0f);
    EXPECT_EQ(texts[0].colour, 4);
    EXPECT_STREQ(texts[0].text, s.shown);
  }

  // Decided: the seconds go, the blink runs its 16 frames and the cursor stays decided.
  fresh_records(plain);
  net_cursor[0] = 1;
  NET_EFF* e = make(&tk_cursor_re, 0, 0, 1);
  frames(1);
  // Entry 3 is 2 * 1 + 1, from item 1 and choice 1.
  EXPECT_EQ(e->x, re_cursor_pos_x_tbl[3]);
  EXPECT_EQ(e->y, -121.0f);
  net_push_on[0] = 1;
  frames(1);
  EXPECT_EQ(e->sub_step, 1);
  // Cleared after the deciding frame, so that the next check sees just what is drawn while
  // blinking.
  text_count = 0;
  frames(1);
  EXPECT_EQ(text_count, 0);
  int32_t decided_after = 0;
  // The bound of 40 ends the loop if the step never comes; the range check below then fails. Two
  // frames of the blink have already run here, hence fewer than 16 may remain.
  while (e->step != 2 && decided_after < 40) {
    frames(1);
    decided_after++;
  }
  EXPECT_EQ(e->step, 2);
  EXPECT_TRUE(decided_after >= 14 && decided_after <= 17);
  // Letting go of the button does not bring the choice or its seconds back.
  net_push_on[0] = 0;
  frames(5);
  EXPECT_EQ(e->step, 2);
  EXPECT_EQ(text_count, 0);
}

TEST(net_match_screens, a_cursor_of_no_player_or_a_bad_choice_byte_moves_nowhere) {
  fresh_records(plain);
  NET_EFF* nobody = make(&tk_cursor_re, 0, 2, 0);
  // A marker value: with player 2 the piece stays in step 0 and x is not written.
  nobody->x = 7.0f;
  frames(3);
  EXPECT_EQ(nobody->step, 0);
  EXPECT_EQ(nobody->x, 7.0f);
  EXPECT_EQ(text_count, 0);

  fresh_records(plain);
  USER_PL_ID = 1;
  NET_EFF* e = make(&tk_cursor_re, 0, 1, 1);
  frames(1);
  float x = e->x;
  // The choice 5 has no position of its own, so the cursor keeps the x of the frame before.
  net_cursor[1] = 5;
  frames(2);
  EXPECT_EQ(e->x, x);
  EXPECT_TRUE(flow_test::hole_calls("net_cursor[5]") >= 1);
}

TEST(net_match_screens, the_status_screen_draws_counts_full_width_and_caps_them_with_texts) {
  // The counts fit 16 bits one by one, but their sum of 110,000 does not. Cut to 16 bits it would
  // be 44,464 and show as a number instead of MANY.
  fresh_records({60000, 30000, 20000, 0, 0, 0, 0, 0, 0});
  text(USER_HANDLE, "ABCDE");
  text(USER_ID, "ID7");
  text(anon_106_003E0148, "#%d");
  text(anon_109_003E0160, "%d");
  text(anon_110_003E0168, "MANY");
  text(anon_114_003E0190, "RICH");
  text(anon_115_003E01A0, "%llu");
  // Today's games are the sum 3 + 2 + 1 = 6.
  Today_Win = 3, Today_Lose = 2, Today_Draw = 1;
  USER_RANKING = 12;
  USER_RANKING_TOTAL = 3400;
  // The largest sum that is still drawn as a number; one more changes it to the text.
  USER_MONEY = 99999999;
  make(&tk_status_mv);
  frames(1);
  const drawn* handle = find_at(165.0f, 115.0f);
  ASSERT_TRUE(handle != nullptr);
  EXPECT_STREQ(handle->text, "ABCDE");
  EXPECT_EQ(handle->colour, 17);
  const drawn* id = find_at(405.0f, 115.0f);
  ASSERT_TRUE(id != nullptr);
  EXPECT_EQ(static_cast<uint8_t>(id->text[0]), 0x82);  // full-width
  const drawn* rank = find_at(55.0f, 198.0f);
  ASSERT_TRUE(rank != nullptr);
  EXPECT_STREQ(rank->text, "#12");  // rankings stay half-width
  EXPECT_EQ(rank->colour, 16);
  const drawn* total = find_at(223.0f, 198.0f);
  ASSERT_TRUE(total != nullptr);
  EXPECT_STREQ(total->text, "#3400");
  EXPECT_EQ(total->colour, 1);
  const drawn* all = find_at(135.0f, 238.0f);  // 110,000 games
  ASSERT_TRUE(all != nullptr);
  EXPECT_STREQ(all->text, "MANY");
  const drawn* wins = find_at(288.0f, 238.0f);  // 60,000: still a number
  ASSERT_TRUE(wins != nullptr);
  EXPECT_EQ(static_cast<uint8_t>(wins->text[0]), 0x82);
  EXPECT_EQ(static_cast<uint8_t>(wins->text[1]), 0x55);  // 6
  const drawn* today = find_at(135.0f, 278.0f);
  ASSERT_TRUE(today != nullptr);
  EXPECT_EQ(static_cast<uint8_t>(today->text[1]), 0x55);  // 6 today
  const drawn* money = find_at(463.0f, 358.0f);
  ASSERT_TRUE(money != nullptr);
  EXPECT_STREQ(money->text, "99999999");

  USER_MONEY = 100000000;
  // Without this, find_at would return the money text of the frame before, which stands at the
  // same place.
  text_count = 0;
  frames(1);
  money = find_at(463.0f, 358.0f);
  ASSERT_TRUE(money != nullptr);
  EXPECT_STREQ(money->text, "RICH");
}

TEST(net_match_screens, the_status_cursor_blinks_from_the_second_frame_a_shot_is_free) {
  fresh_records(plain);
  NET_EFF* e = make(&tk_st_cur_mv);
  frames(1);
  EXPECT_EQ(e->x, 140.0f);
  EXPECT_EQ(e->y, -190.0f);
  // The shot waits as long as either TASK_ACT_FLAG or dialog_act is set. With both at 0, one frame
  // leads to step 2 and the next to step 3.
  Shot_ptr = 1;
  TASK_ACT_FLAG = 1;
  frames(3);
  EXPECT_EQ(e->step, 1);
  TASK_ACT_FLAG = 0;
  dialog_act = 1;
  frames(1);
  EXPECT_EQ(e->step, 1);
  dialog_act = 0;
  frames(1);
  EXPECT_EQ(e->step, 2);
  frames(1);
  EXPECT_EQ(e->step, 3);
  // Dropping the shot does not end the blinking; step 3 stays.
  Shot_ptr = 0;
  frames(20);
  EXPECT_EQ(e->step, 3);
}

TEST(net_match_screens, the_prompt_line_stands_at_its_place) {
  fresh_records(plain);
  make(&tk_disp_user03);
  frames(2);
  // One text for each of the two frames, so index 1 is what the second frame drew.
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[1].text, "PROMPT");
  EXPECT_EQ(texts[1].x, 30.0f);
  EXPECT_EQ(texts[1].y, 402.0f);
  EXPECT_EQ(texts[1].depth, 2.0f);
  EXPECT_EQ(texts[1].colour, 0);
}
