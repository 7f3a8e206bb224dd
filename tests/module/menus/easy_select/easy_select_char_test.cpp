// The easy select's character step: the gliding cursor, the roulette, time up, the end of a team
// of one, colours by button and the network colour slots.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/easy_select/easy_select_fixture.h"

using namespace easy_test;

namespace {

// Stands the side's cursor on a cell with the in-cell point at 24, the centre of both axes. The
// current character is not written, so a test that needs it copies it from the cell itself.
void put(uint32_t side, int32_t x, int32_t y) {
  esel_work()->cursor[side][0] = static_cast<int8_t>(x);
  esel_work()->cursor[side][1] = static_cast<int8_t>(y);
  esel_work()->cell[side] = cursor_id_003D71D0[cell_index(x, y)];
  cursor_point[2 * side] = 24;
  cursor_point[2 * side + 1] = 24;
}

}  // namespace

// The grid stands as a diamond, so up with left (0x5) runs along one grid axis: the column part
// stays at 24 while the row part drops by 4 a call.
TEST(easy_select_char, up_and_left_glide_a_cell_in_twelve_frames) {
  fresh_easy(0);
  put(0, 5, 5);
  set_pad(0, 0x5);
  esel_sel_crs(&player_work[0]);
  EXPECT_EQ(cursor_point[0], 24);
  EXPECT_EQ(cursor_point[1], 20);
  // Starts at 1 because the call above already moved the point. From 24, six calls reach 0 and the
  // seventh crosses into the next cell, entering at 48 - 4 = 44.
  int32_t frames = 1;
  while (esel_work()->cursor[0][1] == 5 && frames < 40) {
    esel_sel_crs(&player_work[0]);
    frames++;
  }
  // From the centre 24 the first cell change comes after 7 frames, then one each 12.
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(esel_work()->cursor[0][1], 4);
  EXPECT_EQ(cursor_point[1], 44);
  // From 44 eleven calls reach 0 and the twelfth crosses, so a whole cell of 48 takes 12 frames.
  for (int32_t f = 0; f < 12; f++) esel_sel_crs(&player_work[0]);
  EXPECT_EQ(esel_work()->cursor[0][1], 3);
  EXPECT_EQ(esel_work()->cursor[0][0], 5);
  EXPECT_EQ(esel_cur_char(&player_work[0]), cursor_id_003D71D0[cell_index(5, 3)]);
}

// Six calls bring the point from 24 to 0. The other fourteen push against the wall and must leave
// both the row and the point as they are.
TEST(easy_select_char, a_wall_stops_the_glide_at_the_cell_edge) {
  fresh_easy(0);
  put(0, 5, 2);  // row 1 above is wall
  set_pad(0, 0x5);
  for (int32_t f = 0; f < 20; f++) esel_sel_crs(&player_work[0]);
  EXPECT_EQ(esel_work()->cursor[0][1], 2);
  EXPECT_EQ(cursor_point[1], 0);
}

TEST(easy_select_char, roulette_draws_every_four_frames_never_twice_the_same) {
  fresh_easy(0);
  PLW* p = &player_work[0];
  put(0, 2, 2);  // the random cell 49
  // A counter of 1 makes the first call draw. With a draw each four frames, 24 calls give six.
  esel_work()->rnd_ctr[0] = 1;
  select_test::rnd_value = 10;  // every draw starts at 10
  uint8_t draws[6];
  int32_t n = 0;
  for (int32_t f = 0; f < 24; f++) {
    uint8_t before = esel_work()->roulette[0];
    esel_char_rnd(p);
    // The first draw counts even if it happens to equal the byte held before it, and the index is
    // held at 5 so that a write stays inside the array.
    if (esel_work()->roulette[0] != before || f == 0) draws[n < 6 ? n++ : 5] = esel_work()->roulette[0];
  }
  EXPECT_EQ(n, 6);
  for (int32_t i = 1; i < n; i++) EXPECT_NE(draws[i], draws[i - 1]);
  EXPECT_EQ(esel_cur_char(p), esel_work()->roulette[0]);
  // Leaving the random cell onto a locked cell keeps it running.
  sys_work()->unlock_bits[0] &= ~(1u << cursor_id_003D71D0[cell_index(3, 3)]);
  put(0, 2, 2);
  // Right (0x8) steps column and row together on the diamond, so both parts stand one step of 4
  // short of the edge and a single call lands on the locked cell (3, 3).
  cursor_point[0] = 44;
  cursor_point[1] = 44;
  set_pad(0, 0x8);
  esel_sel_crs(p);
  EXPECT_EQ(esel_work()->cursor[0][0], 3);
  // The roulette remembers which random cell it was left from, here id 49 at (2, 2).
  EXPECT_EQ(esel_rnd_left(p), 49);
}

// With the timer at 0 and one member chosen, one call does the work of picking the end cell: the
// cursor jumps to (5, 6), the empty slots become 255 and the phase goes from 1 to 3.
TEST(easy_select_char, time_up_with_a_member_picks_the_end) {
  SYSTEM_WORK* s = fresh_easy(5);
  PLW* p = &player_work[0];
  s->game_mode = 2;
  esel_work()->timer = 0;
  put(0, 3, 4);
  p->team_count = 1;
  p->team_char[0] = 9;
  esel_phase(p) = 1;
  esel_char(p, 1, 0);
  EXPECT_EQ(esel_work()->cursor[0][0], 5);
  EXPECT_EQ(esel_work()->cursor[0][1], 6);
  EXPECT_EQ(p->team_char[1], 255);
  EXPECT_EQ(p->team_char[2], 255);
  EXPECT_EQ(p->team_order[0], 0);
  EXPECT_EQ(p->team_order[1], 1);
  EXPECT_EQ(p->team_order[2], 255);
  EXPECT_EQ(esel_phase(p), 3);
  EXPECT_EQ(esel_cur_char(p), 255);
  int32_t frames = 0;
  while (esel_phase(p) != 4 && frames < 40) {
    esel_char(p, 1, 0);
    frames++;
  }
  // Phase 3 lasts 32 calls. The step index moves on one call after phase 4 is reached, which is
  // why it is read just before that call.
  EXPECT_EQ(frames, 32);
  uint8_t step = esel_work()->step[0];
  esel_char(p, 1, 0);
  EXPECT_EQ(esel_work()->step[0], step + 1);
}

TEST(easy_select_char, a_pick_moves_the_cursor_off_the_taken_cell) {
  fresh_easy(0);
  PLW* p = &player_work[0];
  put(0, 3, 4);
  esel_cur_char(p) = esel_work()->cell[0];
  uint8_t picked = esel_cur_char(p);
  esel_phase(p) = 1;
  set_pad(0, 0, 0x100);
  esel_char(p, 1, 0);
  EXPECT_EQ(p->team_char[0], picked);
  EXPECT_EQ(p->team_count, 1);
  EXPECT_EQ(esel_phase(p), 2);
  // The cursor has to land on another real character: ids from 48 up are the end cell, the random
  // cells and the walls.
  EXPECT_NE(esel_cur_char(p), picked);
  EXPECT_TRUE(esel_cur_char(p) < 48);
}

TEST(easy_select_char, colour_by_buttons) {
  struct row {
    const char* what;
    uint16_t bits;
    uint8_t opponent_colour;  // 255: the opponent has no member
    int32_t colour;
  };
  const row rows[] = {
      {"three punches", 0x700, 255, 6}, {"three kicks", 0x70, 255, 7}, {"weak punch", 0x100, 255, 0},
      {"a mix", 0x110, 255, 0}, {"edited without an edit", 0x8000, 255, 0},
      {"taken by the other human", 0x200, 1, 0}, {"taken colour 0 as well", 0x100, 0, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(1);
    PLW* p = &player_work[0];
    PLW* o = &player_work[1];
    // Both sides are human, so a colour the other side holds on the same character is refused.
    // Button 0x200 asks for colour 1 and falls back to 0 when that is taken; 0x100 asks for 0 and
    // moves on to 1.
    esel_work()->sides = 3;
    put(0, 3, 4);
    esel_cur_char(p) = esel_work()->cell[0];
    p->team_char[0] = esel_cur_char(p);
    if (r.opponent_colour != 255) {
      o->team_count = 1;
      o->team_char[0] = p->team_char[0];
      o->team_colour[0] = r.opponent_colour;
    }
    (void)s;
    esel_sel_col(p, r.bits);
    EXPECT_EQ(p->team_colour[0], r.colour);
  }
}

TEST(easy_select_char, network_colour_slots) {
  SYSTEM_WORK* s = fresh_easy(5);
  PLW* p = &player_work[1];
  // Each character has 32 bytes of edited colour. Writing 1 to 32 for character 3 lets the first
  // and last byte show that the whole block was copied.
  for (uint32_t i = 0; i < 32; i++) EditColor[32 * 3 + i] = static_cast<uint8_t>(i + 1);
  p->wk.char_id = 3;
  send_col_setbuffer(1, 2, 8);
  // A side owns three slots of 32 bytes, 96 in all, so slot 2 of side 1 starts at 96 + 64.
  EXPECT_EQ(NET_EDITCOL_WORK[96 + 64], 1);
  EXPECT_EQ(NET_EDITCOL_WORK[96 + 64 + 31], 32);
  // Above 47 there is no edited colour: the slot holds 0x8000 halfwords.
  p->wk.char_id = 60;
  send_col_setbuffer(1, 0, 8);
  EXPECT_EQ(NET_EDITCOL_WORK[96], 0x00);
  EXPECT_EQ(NET_EDITCOL_WORK[97], 0x80);
  EXPECT_EQ(NET_EDITCOL_WORK[96 + 31], 0x80);
  s->match_format = 1;
  // Slot 0 is spread over slots 1 and 2. Slot 2 held 1 to 32 until now, so 0x80 in its second byte
  // proves that it was overwritten.
  copy_col_setbuffer(1);
  EXPECT_EQ(NET_EDITCOL_WORK[96 + 32 + 1], 0x80);
  EXPECT_EQ(NET_EDITCOL_WORK[96 + 64 + 1], 0x80);
  EXPECT_EQ(NET_EDITCOL_WORK[1], 0);  // side 0's half untouched
}

TEST(easy_select_char, start_cell_walks_when_locked) {
  SYSTEM_WORK* s = fresh_easy(0);
  uint8_t start = cursor_id_003D71D0[cell_index(3, 4)];
  // Byte 86 holds side 0's remembered character, and -1 means none, so the search begins at the
  // start cell (3, 4), which the next line locks.
  reinterpret_cast<int8_t*>(s)[86] = -1;
  s->unlock_bits[0] &= ~(1u << start);
  esel_crsini_set(0);
  // The diagonal walk (column and row + 1) finds the next cell.
  EXPECT_EQ(esel_work()->cursor[0][0], 4);
  EXPECT_EQ(esel_work()->cursor[0][1], 5);
  // A remembered character is found where the grid holds it.
  reinterpret_cast<int8_t*>(s)[86] = 9;
  esel_crsini_set(0);
  EXPECT_EQ(esel_work()->cell[0], 9);
}
