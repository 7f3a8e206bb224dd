// The lobby and tournament screen builders: each screen's pieces in order (numbers, routines,
// selectors, shown flags, owners, places), with the pool full and short.
#include "tests/module/net/lobby_boards_fixture.h"

using namespace net_test;
using namespace lobby_boards_test;

namespace {

void (*const dummy)(WORK*) = &tk_eff_dummy;
// Fields are number, routine, selector and shown flag. The tournament and genre screens below all
// start with this row.
const made background = {10, dummy, 0, 1};

void builder_fresh() {
  lobby_boards_test::fresh();
  USER_WIN = USER_LOSE = 0;
  memset(lobby_cursor, 0, sizeof lobby_cursor);
  // A step's mask is step % 8, so the expected items can be read off the step: 31 gives 7, all
  // three items.
  for (uint32_t s = 0; s < sizeof mask_type_tbl; s++) mask_type_tbl[s] = static_cast<uint8_t>(s % 8);
}

}  // namespace

// Each table is the full list in order and also serves the short pool, where just its first rows
// are compared. Rows ending in 0, such as 33 and 68 in the lobby, are made but start hidden.
TEST(net_lobby_builders, tournament_screens_make_their_pieces_in_order) {
  const made entrance[] = {background, {31, dummy, 0, 1}, {165, dummy, 0, 1}, {0, &tk_eff_mv_003300D0, 3, 1},
                           {0, &tk_string_mv, 1, 1}, {27, &tk_cursor_mv, 0, 1}};
  const made gallery[] = {background, {32, &tk_eff_mv_003300D0, 1, 1}, {166, &tk_eff_mv_003300D0, 1, 1},
                          {0, &tk_string_mv, 2, 1}, {34, &tk_eff_mv_003300D0, 4, 1}, {27, &tk_cursor_mv, 1, 1},
                          {57, &tk_mask_mv_00, 0, 1}, {57, &tk_mask_mv_00, 1, 1}};
  const made lobby[] = {background, {32, &tk_eff_mv_003300D0, 1, 1}, {166, &tk_eff_mv_003300D0, 1, 1},
                        {33, &tk_eff_mv_003300D0, 2, 0}, {167, &tk_eff_mv_003300D0, 2, 0},
                        {68, &net_vs_room04_mv, 1, 0}, {176, &net_vs_room04_mv, 1, 0},
                        {0, &tk_eff_mv_003300D0, 3, 1}, {0, &tk_string_mv, 2, 1}, {34, &tk_eff_mv_003300D0, 4, 1},
                        {27, &tk_cursor_mv, 1, 1}};
  const struct {
    const char* name;
    void (*build)();
    const made* rows;
    int32_t count, rest_calls;
  } screens[] = {{"entrance", &tk_tournament_entrance, entrance, 6, 1},
                 {"gallery", &tk_tournament_gallery, gallery, 8, 0},
                 {"lobby", &tk_tournament_lobby, lobby, 11, 1}};
  for (const auto& s : screens) {
    CASE(s.name, 0);
    builder_fresh();
    s.build();
    expect_pieces(s.rows, s.count);
    EXPECT_EQ(timer_calls, 1);
    EXPECT_EQ(lobby_boards_test::rest_calls, s.rest_calls);
    NET_EFF* got[80];
    pieces(got);
    // Row r of the position table is (r, -r, r / 4), so x = 31 shows that the entrance's piece 31
    // took its own row.
    EXPECT_EQ(got[1]->x, static_cast<float>(s.rows[1].number));  // placed by its row
    // A short pool (the background's two items take two works first): the first pieces only,
    // nothing written past them.
    const int32_t lefts[] = {0, 3};
    for (int32_t left : lefts) {
      CASE(s.name, left);
      builder_fresh();
      // With left 3, five works are free: two go to the background's items and the entrance makes
      // just 10, 31 and 165. With left 0, list 3 stays empty.
      leave_free(left + 2);
      s.build();
      expect_pieces(s.rows, left);
    }
  }
}

// The record appears from 50 games on: 49 + 0 and 25 + 24 show the message, 20 + 30 the record.
// The rank is taken as a signed byte and held to 0..19, then looked up as 110 + rank: 3 gives 113,
// 25 gives 129, and 0xFE, which is -2, gives 110.
TEST(net_lobby_builders, genre_screens_show_the_record_after_fifty_games_and_the_rank_mark) {
  const struct {
    uint16_t wins, losses;
    uint8_t rank;
    bool record;
    int16_t rank_piece;
  } cases[] = {{49, 0, 3, false, 113}, {20, 30, 3, true, 113}, {0x1FFFF & 0xFFFF, 0, 25, true, 129},
               {25, 24, 0xFE, false, 110}};  // a negative rank shows rank 0's piece
  int k = 0;
  for (const auto& c : cases) {
    CASE("record", k++);
    builder_fresh();
    USER_WIN = c.wins;
    USER_LOSE = c.losses;
    USER_RANK = c.rank;
    tk_dcon_in_junle();
    const made with_record[] = {background, {12, &tk_eff_mv_00329FF0, 0, 1}, {14, dummy, 0, 1}, {159, dummy, 0, 1},
                                {15, &tk_eff_mv1, 0, 1}, {26, &tk_eff_mv3_0032A210, 2, 1}, {21, dummy, 0, 1},
                                {177, &tk_eff_mv7, 0, 0}, {c.rank_piece, dummy, 0, 1}};
    // Differs from the list above in one place: piece 6 is a second 177 instead of 21, told from
    // the other 177 by item 2 against 1.
    const made with_message[] = {background, {12, &tk_eff_mv_00329FF0, 0, 1}, {14, dummy, 0, 1}, {159, dummy, 0, 1},
                                 {15, &tk_eff_mv1, 0, 1}, {26, &tk_eff_mv3_0032A210, 2, 1}, {177, &tk_eff_mv7, 0, 0},
                                 {177, &tk_eff_mv7, 0, 0}, {c.rank_piece, dummy, 0, 1}};
    expect_pieces(c.record ? with_record : with_message, 9);
    NET_EFF* got[80];
    pieces(got);
    // Piece 26 links to the byte of lobby_cursor that matches its selector, 2 here and 1 on the
    // selection screen.
    EXPECT_EQ(got[5]->link, port_addr(lobby_cursor) + 2);
    if (!c.record) EXPECT_EQ(got[6]->item, 2);
    EXPECT_EQ(got[7]->item, 1);
    EXPECT_EQ(got[8]->x, 232.0f);
    EXPECT_EQ(got[8]->y, 192.0f);
    // The builder sets x and y itself, but z is still that of the table row: 113 / 4 = 28.25 for
    // rank 3.
    EXPECT_EQ(got[8]->z, static_cast<float>(c.rank_piece) / 4);
    EXPECT_EQ(timer_calls, 1);
  }

  builder_fresh();
  USER_RANK = 7;
  tk_dcon_junle_sel();
  const made selection[] = {background, {12, &tk_eff_mv_00329FF0, 0, 1}, {13, dummy, 0, 1}, {158, dummy, 0, 1},
                            {15, &tk_eff_mv1, 0, 1}, {26, &tk_eff_mv3_0032A210, 1, 1}, {117, dummy, 0, 1},
                            {0, &tk_string_mv, 0, 1}};
  expect_pieces(selection, 8);
  NET_EFF* got[80];
  pieces(got);
  EXPECT_EQ(got[5]->link, port_addr(lobby_cursor) + 1);
  EXPECT_EQ(timer_calls, 1);
}

TEST(net_lobby_builders, waiting_marks_and_the_rank_mark) {
  const struct {
    int32_t type, number;
  } marks[] = {{1, 29}, {2, 30}, {0, -1}, {3, -1}, {-1, -1}};
  for (const auto& m : marks) {
    CASE("type", m.type);
    builder_fresh();
    tk_machiai_set(m.type);
    // For types without a mark the row holds -1 and is not compared, as the count is 0.
    const made mark[] = {{static_cast<int16_t>(m.number), dummy, 0, 1}};
    expect_pieces(mark, m.number < 0 ? 0 : 1);
  }
  const struct {
    int32_t rank;
    int16_t piece;
  } ranks[] = {{0, 110}, {19, 129}, {25, 129}, {-3, 110}, {0x7FFFFFFF, 129}};
  for (const auto& r : ranks) {
    CASE("rank", r.rank);
    builder_fresh();
    WORK* w = tk_rank_set(r.rank, 12.5f, -7.0f);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(net_eff(w)->part, r.piece);
    EXPECT_EQ(net_eff(w)->x, 12.5f);
    EXPECT_EQ(net_eff(w)->y, -7.0f);
    EXPECT_EQ(net_eff(w)->z, static_cast<float>(r.piece) / 4);
    EXPECT_EQ(net_eff(w)->move, port_slot_of(dummy));
  }
  builder_fresh();
  leave_free(0);
  EXPECT_TRUE(tk_rank_set(3, 1.0f, 1.0f) == nullptr);
}

// Mask bits 0, 1 and 2 bring items 0, 1 and 2: mask 5 is binary 101 and gives items 0 and 2. Step
// 32 takes mask 0 rather than wrapping round.
TEST(net_lobby_builders, the_task_bar_makes_its_menu_frame_cursor_and_the_masks_items) {
  const struct {
    uint8_t step, mask;
    int8_t items[3];
    int32_t item_count;
  } cases[] = {{0, 0, {}, 0}, {7, 7, {0, 1, 2}, 3}, {5, 5, {0, 2}, 2}, {2, 2, {1}, 1},
               {31, 7, {0, 1, 2}, 3}, {32, 0, {}, 0}, {255, 0, {}, 0}};  // steps past the table: no items
  for (const auto& c : cases) {
    CASE("step", c.step);
    builder_fresh();
    COM_R_No_1 = c.step;
    // Start values that differ from the expected 255 and 0, so the checks prove that the builder
    // wrote both flags.
    TASK_ACT_FLAG = 2;
    ROOM_EXIT_FLAG = 3;
    tk_taskbar_disp();
    EXPECT_EQ(TASK_ACT_FLAG, 255);
    EXPECT_EQ(ROOM_EXIT_FLAG, 0);
    EXPECT_EQ(sound_count, 1);
    EXPECT_EQ(sounds[0], 146);
    // The first piece carries the mask as its selector. The array has room for these three and at
    // most three items.
    made rows[6] = {{11, &tk_mmenu_mv00, static_cast<int8_t>(c.mask), 1}, {157, &tk_mmenu_mv02, 0, 1},
                    {27, &tk_mmenu_mv01, 0, 1}};
    for (int32_t i = 0; i < c.item_count; i++) rows[3 + i] = {28, &tk_mmenu_mv01, 1, 1};
    expect_pieces(rows, 3 + c.item_count);
    NET_EFF* got[80];
    int32_t n = pieces(got);
    for (int32_t i = 1; i < n; i++) EXPECT_EQ(got[i]->link, port_addr(got[0]));
    // The second bound keeps the loop off entries of got that stay unset when a piece is missing.
    for (int32_t i = 0; i < c.item_count && 3 + i < n; i++) EXPECT_EQ(got[3 + i]->item, c.items[i]);
  }
  // Short of works: what is made is in order, and the sound and flags still come.
  builder_fresh();
  COM_R_No_1 = 7;
  // Enough for the three fixed pieces and one of mask 7's three items.
  leave_free(4);
  tk_taskbar_disp();
  EXPECT_EQ(list3(), 4);
  EXPECT_EQ(TASK_ACT_FLAG, 255);
}

TEST(net_lobby_builders, the_black_list_is_the_absent_lobbys) {
  port_holes_reset();
  EXPECT_EQ(tk_blacklist_init(), 0);
  // Called twice to show that the hole counts repeated calls, not just the first.
  EXPECT_EQ(tk_blacklist_init(), 0);
  EXPECT_EQ(flow_test::hole_calls("tk_blacklist_init"), 2u);
}
