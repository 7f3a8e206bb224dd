// The tournament board's set-up, the texture scroll, the status screen and the versus rooms.
#include "tests/module/net/lobby_boards_fixture.h"

using namespace net_test;
using namespace lobby_boards_test;

namespace {

// The screen lists below expect this routine for the background and for pieces 129, 160, 161 and
// 163.
void (*const dummy)(WORK*) = &tk_eff_dummy;
const made background = {10, dummy, 0, 1};

// The level is the second byte of the work's kind, read as signed; the first byte, seen as
// e->kind, holds the selector.
int8_t level_of(NET_EFF* e) { return reinterpret_cast<int8_t&>(net_work(e)->kind[1]); }

// The six numbers are where each run of board pieces starts: 141 to 148, 149 alone, 150 to 153,
// 154 alone, 155 and 156, then 157. The side list's rows run from -140 to 70 in steps of 30.
void board_fresh() {
  lobby_boards_test::fresh();
  const uint8_t numbers[6] = {141, 149, 150, 154, 155, 157};
  memcpy(tournament_char_tbl, numbers, sizeof numbers);
  for (int s = 0; s < 8; s++) tk_tor_ent_tbl[s] = -140.0f + 30.0f * s;
}

// The board's 62 pieces as they must come: number, routine, selector, level, x (NaN: the row's).
struct board_piece {
  int16_t number;
  void (*move)(WORK*);
  int8_t selector, level;
  float x;
};

// Fills out in creation order and returns the count, so the caller must give room for 62: eight
// rows of six make 48, then 1 + 4 + 1 + 2 + 1 for the rest of the bracket and five single pieces.
// The order is part of what is tested, because a pool that runs short must cut this list at its
// end.
int32_t expected_board(board_piece* out) {
  const float row = __builtin_nanf("");
  int32_t n = 0;
  for (int8_t s = 0; s < 8; s++) {
    out[n++] = {static_cast<int16_t>(141 + s), &tk_tournament_mv, s, 0, row};
    out[n++] = {117, &tk_block_mv, s, 0, -272.0f};
    out[n++] = {108, &tk_number_mv, s, 0, -242.0f};
    out[n++] = {117, &tk_block_mv, s, 1, 60.0f};
    out[n++] = {108, &tk_number_mv, s, 1, 80.0f};
    out[n++] = {66, &tk_lose_mv, s, 0, -255.0f};
  }
  out[n++] = {149, &tk_dummy_mv, 0, 0, row};
  for (int8_t s = 0; s < 4; s++) out[n++] = {static_cast<int16_t>(150 + s), &tk_tournament_mv, s, 1, row};
  out[n++] = {154, &tk_dummy_mv, 0, 1, row};
  for (int8_t s = 0; s < 2; s++) out[n++] = {static_cast<int16_t>(155 + s), &tk_tournament_mv, s, 2, row};
  out[n++] = {157, &tk_dummy_mv, 0, 2, row};
  out[n++] = {133, &tk_medal_mv, 0, 0, row};
  out[n++] = {116, &tk_tor_plate_mv, 0, 0, -80.0f};
  out[n++] = {137, &tk_tor_honsen_mv, 0, 0, -80.0f};
  out[n++] = {138, &tk_tor_number_mv, 0, 0, -80.0f};
  out[n++] = {58, &tk_tor_waku_mv, 0, 0, 0.0f};
  return n;
}

// Compares the pieces made with the first count entries of the full list. The count must not pass
// 62, the length of want.
void expect_board(int32_t count) {
  board_piece want[62];
  EXPECT_EQ(expected_board(want), 62);
  NET_EFF* got[80];
  int32_t n = pieces(got);
  ASSERT_EQ(n, count);
  for (int32_t i = 0; i < n; i++) {
    CASE("piece", i);
    const board_piece& w = want[i];
    NET_EFF* e = got[i];
    EXPECT_EQ(e->part, w.number);
    // A piece holds its routine as a slot number and not as a pointer, so the expected routine is
    // turned into its slot first.
    EXPECT_EQ(e->move, port_slot_of(w.move));
    EXPECT_EQ(e->kind, w.selector);
    EXPECT_EQ(level_of(e), w.level);
    EXPECT_EQ(e->shown, 0);
    // NaN is the only value that differs from itself, so w.x == w.x is false just for pieces
    // marked with row. Those must stand at an x equal to their number, for example piece 141 at
    // 141.
    EXPECT_EQ(e->x, w.x == w.x ? w.x : static_cast<float>(w.number));
    // Level 1 alone does not pick out the side list, since the bracket pieces 150 to 154 have it
    // too; the number must also be 117 or 108. Only these pieces are scaled and carry flag 0x10.
    bool side = w.level == 1 && (w.number == 117 || w.number == 108);
    if (side) {
      EXPECT_EQ(e->y, tk_tor_ent_tbl[w.selector]);
      EXPECT_EQ(e->sx, 0.55f);
      EXPECT_EQ(e->sy, 0.55f);
      EXPECT_EQ(e->sz, 1.0f);
      EXPECT_TRUE(e->flags & 0x10);
    } else {
      EXPECT_FALSE(e->flags & 0x10);
    }
    if (w.number == 116 || w.number == 137 || w.number == 138) EXPECT_EQ(e->y, 120.0f);
    if (w.number == 58) EXPECT_EQ(e->z, 0.5f);
  }
}

}  // namespace

TEST(net_tournament_setup, the_board_makes_62_hidden_pieces_in_order_and_skips_what_the_pool_lacks) {
  board_fresh();
  EXPECT_EQ(set_tournament(), 0);
  expect_board(62);
  // The cuts fall at nothing, the first piece, inside the first row (141, 117, 108, 117), just
  // after the single piece 149, and one short of the whole. set_tournament returns 0 in each case,
  // so its result does not tell a caller that pieces are lacking.
  const int32_t lefts[] = {0, 1, 4, 49, 61};
  for (int32_t left : lefts) {
    CASE("left", left);
    board_fresh();
    leave_free(left);
    EXPECT_EQ(set_tournament(), 0);
    expect_board(left);
  }
}

TEST(net_tournament_setup, the_texture_scroll_keeps_the_offset_below_one) {
  const struct {
    // The stored values follow from dropping the sign and then taking 1.0 off once if the result
    // is at least 1.0: -1.5 becomes 1.5 and then 0.5, while 2.5 becomes 1.5 and stays there.
    float u, stored;
  } cases[] = {{-1.5f, 0.5f}, {0.75f, 0.75f}, {2.5f, 1.5f}, {1.0f, 0.0f}, {-0.25f, 0.25f},
               {33554432.0f, 33554432.0f}, {0.0f, 0.0f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("u", k++);  // 2^25: the 1.0 loses all its bits in the alignment
    lobby_boards_test::fresh();
    NET_EFF* e = make(&tk_eff_dummy);
    // The second offset starts away from zero so that the check below can tell it was cleared.
    net_work(e)->tex_scroll[1] = 3.0f;
    EXPECT_EQ(tournament_uv(net_work(e), c.u), 0);
    EXPECT_EQ(net_work(e)->tex_scroll[0], c.stored);
    EXPECT_EQ(net_work(e)->tex_scroll[1], 0.0f);
  }
}

TEST(net_tournament_setup, status_and_room_screens_make_their_pieces) {
  lobby_boards_test::fresh();
  USER_RANK = 33;
  EXPECT_EQ(Set_DispPrivateStatus(), 0);
  const made status[] = {background, {19, &tk_status_mv, 0, 1}, {163, dummy, 0, 1}, {26, &tk_st_cur_mv, 0, 1},
                         {129, dummy, 0, 1}};
  expect_pieces(status, 5);
  // The end of chain 3 is the piece made last, here number 129, so its place is checked without
  // collecting the whole list.
  EXPECT_EQ(net_eff(work_at(Work_chain_end[3]))->x, 200.0f);
  EXPECT_EQ(net_eff(work_at(Work_chain_end[3]))->y, 45.0f);
  EXPECT_EQ(timer_calls, 1);

  lobby_boards_test::fresh();
  EXPECT_EQ(Set_disp_tour_info(), 0);
  const made info[] = {{0, &tk_string_mv, 0, 1}};
  expect_pieces(info, 1);

  lobby_boards_test::fresh();
  EXPECT_EQ(net_vs_room_obj(), 0);
  made list[11] = {background, {16, &net_vs_room_obj03_mv, 0, 1}, {160, dummy, 0, 1},
                   {26, &net_vs_room_obj01_mv, 0, 1}, {56, &net_vs_room_obj02_mv, 0, 1},
                   {61, &net_vs_room_obj04_mv, 0, 1}};
  // The five pieces share number and routine; only item, checked below as 0 to 4, tells them
  // apart.
  for (int b = 0; b < 5; b++) list[6 + b] = {60, &net_vs_room_obj05_mv, 0, 1};
  expect_pieces(list, 11);
  NET_EFF* got[80];
  pieces(got);
  for (int b = 0; b < 5; b++) EXPECT_EQ(got[6 + b]->item, b);
  EXPECT_EQ(timer_calls, 1);

  // A log view of zero picks pieces 68 and 176, and the nonzero values, negative included, pick 67
  // and 175. The item keeps only the low byte, so 0x0105 gives 5.
  const struct {
    int16_t log_view;
    int16_t first, second;
  } views[] = {{0, 68, 176}, {1, 67, 175}, {0x0105, 67, 175}, {-1, 67, 175}};
  for (const auto& v : views) {
    CASE("log view", v.log_view);
    lobby_boards_test::fresh();
    CHAT_LOG_VIEW = v.log_view;
    // Raised beforehand so that the zero expected after the set-up proves it was cleared.
    boad_set_ok = 1;
    EXPECT_EQ(net_vs_room_set(), 0);
    const made room[] = {background, {17, &tk_eff_mv_0032B0B0, 0, 1}, {161, dummy, 0, 1},
                         {26, &net_vs_room01_mv, 0, 1}, {54, &net_vs_room02_mv, 0, 1}, {169, &net_vs_room02_mv, 0, 1},
                         {184, &net_vs_room03_mv, 0, 1}, {142, &net_vs_room05_mv, 0, 0},
                         {v.first, &net_vs_room04_mv, 0, 1}, {v.second, &net_vs_room04_mv, 0, 1},
                         {177, &tk_eff_mv7, 0, 0}};
    expect_pieces(room, 11);
    pieces(got);
    for (int p = 0; p < 2; p++) {
      EXPECT_EQ(got[8 + p]->key, p);
      EXPECT_EQ(got[8 + p]->item, static_cast<int8_t>(v.log_view));
    }
    EXPECT_EQ(got[10]->item, 0);
    EXPECT_EQ(boad_set_ok, 0);
    EXPECT_EQ(timer_calls, 1);
    EXPECT_EQ(banner_calls, 1);
    EXPECT_EQ(banner_arg, 0);
  }
  // Short of works: what is made comes in order, and the board flag is still cleared.
  lobby_boards_test::fresh();
  // Ten works are left free but eight pieces are expected on list 3, so two of the ten do not end
  // up there.
  leave_free(2 + 8);
  net_vs_room_set();
  EXPECT_EQ(list3(), 8);
  EXPECT_EQ(boad_set_ok, 0);

  // Leaving a room screen ends its pieces.
  lobby_boards_test::fresh();
  net_vs_room_set();
  // Without this check a set-up that made nothing would also pass the zero counts below.
  EXPECT_TRUE(list3() > 0);
  EXPECT_EQ(net_vs_room_obj_init(), 0);
  EXPECT_EQ(list3(), 0);
  EXPECT_EQ(Work_chain_ctr[5], 0);
}
