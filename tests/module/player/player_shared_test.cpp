// The small shared player operations: score points, the per-player set-up and entry, the team
// colour check, the afterimage ring reset, the CPU script cursor, the scrambled block and tests.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_check.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using player_test::fresh_pair;
using player_test::hole_calls;

namespace {

// Each test puts known values into the game's global records and tables, calls one small operation
// and compares the fields it leaves behind. Where players are involved the test starts from
// fresh_pair, which clears only the two player records and the system record, so other globals a
// case depends on are set by the test itself. The lookup tables, the script address and the block
// pointer outlive a test and are therefore zeroed or put back at its end. Out-of-range input is
// checked through named hole counts, read before the call and compared by their rise, because they
// keep counting across calls.
PLW* stepped;
// Bound to the call slot pl_main uses for its frame step; `stepped` then tells whether the step
// was reached and with which player.
int32_t record_step(PLW* p) {
  stepped = p;
  return 0;
}

}  // namespace

// The sum must not wrap: 0x7FFFFFF0 + 0x7FFFFFFF exceeds 32 bits, yet the score ends at the upper
// limit 9999999. The lower limit is -999999. A type of 0 or more also raises an effect request
// carrying that type, while -1 changes the score silently. A CPU player, the versus flag or mode 3
// blocks both the points and the request.
TEST(score_points, clamped_and_only_for_a_human_outside_training) {
  struct row {
    int32_t before, points, type;
    uint8_t cpu, versus, mode;
    int32_t after;
    uint8_t flag, kind;
  } rows[] = {
      {100, 50, -1, 0, 0, 0, 150, 0, 0},           {9999990, 100, 0, 0, 0, 0, 9999999, 1, 0},
      {-999990, -100, 2, 0, 0, 1, -999999, 1, 2},  {0x7FFFFFF0, 0x7FFFFFFF, -1, 0, 0, 0, 9999999, 0, 0},
      {100, 50, 1, 1, 0, 0, 100, 0, 0},            {100, 50, 1, 0, 1, 0, 100, 0, 0},
      {100, 50, 1, 0, 0, 3, 100, 0, 0},            {-5, 5, 1, 0, 0, 2, 0, 1, 1},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    PLW* p = fresh_pair();
    // fresh_pair does not clear these two, so a request from the row before would still be seen
    // here.
    efct_req_flag = 0;
    efct_req_type = 0;
    p->score = static_cast<uint32_t>(r.before);
    p->cpu = r.cpu;
    sys_work()->versus = r.versus;
    sys_work()->game_mode = r.mode;
    pl_gp_calc(p, r.points, r.type);
    EXPECT_EQ(static_cast<int32_t>(p->score), r.after);
    EXPECT_EQ(efct_req_flag, r.flag);
    EXPECT_EQ(efct_req_type, r.kind);
  }
}

TEST(player_setup, local_work_and_the_entry_of_a_player) {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("side", side);
    fresh_pair();
    PLW* p = &player_work[side];
    // fresh_pair has already linked the players; clearing the link shows that pl_local_work_init
    // makes it.
    p->opponent = 0;
    p->sel_char = 0x2A;
    p->sel_colour = 3;
    pl_local_work_init(p);
    EXPECT_EQ(p->wk.list, work_list_player);
    EXPECT_EQ(p->wk.char_id, 0x2A);
    EXPECT_EQ(p->wk.colour, 3);
    EXPECT_EQ(p->wk.pal_base, side == 1 ? 8 : 0);
    // The records lie 64 bytes apart, so side 1 starts at pl_table_bin + 64.
    EXPECT_EQ(p->wk.char_data, port_addr(pl_table_bin) + 64u * side);
    EXPECT_EQ(p->opponent, port_addr(&player_work[side ^ 1]));
  }
  CASE(nullptr, 0);
  // A side byte past the two records links nothing and is reported.
  PLW* p = fresh_pair();
  p->side_no = 2;
  // A value no real link would have, so that any write to the field shows.
  p->opponent = 0x1234;
  p->wk.list = 0;
  uint32_t holes = hole_calls("pl_local_work_init: side byte above 1");
  pl_local_work_init(p);
  EXPECT_EQ(p->opponent, 0x1234u);
  EXPECT_EQ(p->wk.char_data, 0u);
  EXPECT_EQ(p->wk.list, 0);
  EXPECT_EQ(hole_calls("pl_local_work_init: side byte above 1"), holes + 1);

  // An initialised player takes its frame step; a new one is set up, shown and turned.
  hud_test::bind(hit_check::calls.pl_move_00267DC0, &record_step);
  p = fresh_pair();
  // Only player 1 gets a phase other than 0; player 2 keeps 0 and so takes the set-up path below
  // instead of the step.
  p->wk.phase = 1;
  stepped = nullptr;
  pl_main(p);
  EXPECT_EQ(stepped, p);
  EXPECT_EQ(p->wk.shown, 0);
  PLW* q = &player_work[1];
  stepped = nullptr;
  pl_main(q);
  EXPECT_TRUE(stepped == nullptr);
  EXPECT_EQ(q->wk.shown, 1);
  EXPECT_EQ(q->wk.facing, 0);
  EXPECT_NE(q->wk.phase, 0);
  hud_test::unbind(hit_check::calls.pl_move_00267DC0);
}

// `count` limits how many of the side's own entries are compared, while all three of the other
// side are. Side 0 with count 2 misses its third entry 9/2 and gives 0; count 3 finds it and gives
// 255. Character and colour must both match: 4/0 is taken by side 1, 4/1 is free.
TEST(team_colours, a_taken_character_and_colour) {
  struct row {
    int32_t side, count, character, colour, taken;
  } rows[] = {
      {0, 0, 7, 1, 0},  {0, 1, 7, 1, 255}, {0, 3, 9, 2, 255}, {0, 2, 9, 2, 0},  {0, 0, 4, 0, 255},
      {0, 0, 4, 1, 0},  {1, 0, 7, 1, 255}, {1, 0, 4, 0, 0},   {1, 3, 6, 5, 255}, {0, 0, 6, 5, 255},
      {0, 9, 9, 2, 255},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    fresh_pair();
    const uint8_t chars[2][4] = {{7, 8, 9, 0x77}, {4, 5, 6, 0x66}};
    const uint8_t colours[2][4] = {{1, 1, 2, 0x77}, {0, 0, 5, 0x66}};
    for (int s = 0; s < 2; s++) {
      memcpy(player_work[s].team_char, chars[s], 4);
      memcpy(player_work[s].team_colour, colours[s], 4);
    }
    EXPECT_EQ(pl_color_ck(r.side, r.count, r.character, r.colour), r.taken);
    EXPECT_EQ(pl_color_ck_001B7FF0(r.side, r.count, r.character, r.colour), r.taken);
  }
  CASE(nullptr, 0);
  // The fourth entry is no team member: a count above 3 reads only three, and is reported.
  uint32_t holes = hole_calls("pl_color_ck: side above 1 or count above 3");
  EXPECT_EQ(pl_color_ck(0, 4, 0x77, 0x77), 0);
  EXPECT_EQ(pl_color_ck(2, 1, 7, 1), 0);
  EXPECT_EQ(hole_calls("pl_color_ck: side above 1 or count above 3"), holes + 2);
}

TEST(team_colours, groove_gauge_types_3_to_5) {
  fresh_pair();
  // Edited grooves 6 and 7 of side 0, then of side 1.
  const uint8_t kinds[4] = {3, 2, 6, 5};
  memcpy(sys_work()->edit_groove_kind, kinds, 4);
  // Grooves 3 to 5 count on both sides. Side 0 has kinds 3 and 2 for grooves 6 and 7, giving 1 and
  // 0; side 1 has 6 and 5, giving 0 and 1.
  const int32_t expect[2][8] = {{0, 0, 0, 1, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 1, 0, 1}};
  for (int32_t side = 0; side < 2; side++) {
    for (int32_t g = 0; g < 8; g++) {
      CASE("groove", side * 10 + g);
      EXPECT_EQ(player_face_type_check(side, g), expect[side][g]);
    }
  }
}

// A delay of d links the first 2 * d entries of 12 bytes into a ring, with the second cursor d
// entries past the first. For delay 5, entry 9 points back to entry 0 and the second cursor is at
// base + 60. A refused delay still clears all 24 entries but leaves both cursors as they were.
TEST(afterimages, the_ring_of_2d_entries_and_its_cursors) {
  for (uint32_t k = 0; k < 11; k++) dt_tbl[3 * k] = k;  // delay k; record 0 has none
  // One above the largest delay the ring can hold, so kind 10 must be refused.
  dt_tbl[3 * 10] = 13;
  for (int32_t side = 0; side < 2; side++) {
    const int32_t kinds[] = {1, 5, 9, 0, 10, 11, -1};
    for (int32_t kind : kinds) {
      CASE("kind", side * 100 + kind);
      memset(pl_bak_tbl, 0xAB, sizeof pl_bak_tbl);
      pl_bak_ptr[0] = pl_bak_ptr[1] = pl_bak_ptr[2] = pl_bak_ptr[3] = 0x55;
      uint32_t holes = hole_calls("init_pl_bak_data: dt_tbl delay outside 1-12");
      init_pl_bak_data(side, kind);
      uint8_t* ring = pl_bak_tbl + 288 * side;
      uint32_t d = kind >= 1 && kind <= 9 ? static_cast<uint32_t>(kind) : 0;
      uint32_t base = port_addr(ring);
      for (uint32_t i = 0; i < 24; i++) {
        uint32_t next, first, second;
        memcpy(&first, ring + 12 * i, 4);
        memcpy(&second, ring + 12 * i + 4, 4);
        memcpy(&next, ring + 12 * i + 8, 4);
        EXPECT_EQ(first | second, 0u);
        EXPECT_EQ(next, i < 2 * d ? base + 12 * ((i + 1) % (2 * d)) : 0u);
      }
      EXPECT_EQ(pl_bak_tbl[288 * (side ^ 1)], 0xAB);  // the other side is not touched
      EXPECT_EQ(pl_bak_ptr[2 * side], d ? base : 0x55u);
      EXPECT_EQ(pl_bak_ptr[2 * side + 1], d ? base + 12 * d : 0x55u);
      EXPECT_EQ(pl_bak_ptr[2 * (side ^ 1)], 0x55u);
      EXPECT_EQ(hole_calls("init_pl_bak_data: dt_tbl delay outside 1-12"), holes + (d ? 0 : 1));
    }
  }
  // Twelve is the largest delay: 24 entries fill the 288 bytes exactly.
  dt_tbl[3] = 12;
  memset(pl_bak_tbl, 0xAB, sizeof pl_bak_tbl);
  init_pl_bak_data(0, 1);
  uint32_t last;
  memcpy(&last, pl_bak_tbl + 12 * 23 + 8, 4);
  EXPECT_EQ(last, port_addr(pl_bak_tbl));
  EXPECT_EQ(pl_bak_tbl[288], 0xAB);
  memset(dt_tbl, 0, sizeof dt_tbl);
}

// With sub_step[0] at 0 the work's rtn[2] is measured against body_step, and with 1 against
// sub_step[1]: body step 9 with sub-steps 1 and 2 leaves a work of step 3 alone. 0x80 does not
// reach step 1, as fits a signed byte of -128.
TEST(work_tests, taken_off_at_the_scene_step_and_near_a_point) {
  struct row {
    uint8_t step4, step5, step6, work_step;
    int32_t dead;
  } rows[] = {
      {2, 0, 9, 3, 0}, {3, 0, 0, 3, 1}, {4, 0, 0, 3, 1}, {9, 1, 2, 3, 0}, {0, 1, 3, 3, 1}, {0x80, 0, 0, 1, 0},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    fresh_pair();
    SYSTEM_WORK* s = sys_work();
    s->body_step = r.step4;
    s->sub_step[0] = r.step5;
    s->sub_step[1] = r.step6;
    WORK w = {};
    w.shown = 1;
    w.phase = 1;
    w.rtn[2] = r.work_step;
    EXPECT_EQ(comn_dead_ck(&w), r.dead);
    EXPECT_EQ(w.shown, r.dead ? 0 : 1);
    EXPECT_EQ(w.phase, r.dead ? 99 : 1);
  }
  CASE(nullptr, 0);
  WORK w = {};
  w.x_int = 100;
  w.y_int = -50;
  // The point may differ by up to 2 on each axis, limits included; a difference of 3 on either one
  // fails.
  EXPECT_EQ(basho_ck2(&w, 102, -48), 1);
  EXPECT_EQ(basho_ck2(&w, 98, -52), 1);
  EXPECT_EQ(basho_ck2(&w, 103, -50), 0);
  EXPECT_EQ(basho_ck2(&w, 100, -47), 0);
  EXPECT_EQ(joke_ck(), 0);
  EXPECT_EQ(pl_type_changer(), 0);
}

// a0_cnt counts bytes, a0_cnt2 is the halfword they fall in and a0_rem the byte within it: 5 bytes
// give 2 and 1, the low byte of 0x7F80. Halfwords are read signed, single bytes unsigned, so -2
// reads as 0xFF by its high byte. Sizes other than 1 and 2 read as 0.
TEST(script_cursor, halfwords_and_their_bytes_high_first) {
  alignas(2) static const int16_t script[4] = {0x1234, -2, 0x7F80, 0};
  script_a0 = port_addr(script);
  a0_work_clear();
  EXPECT_EQ(a0_adrs_ret(), script_a0);
  EXPECT_EQ(a0_read(2), 0x1234);
  EXPECT_EQ(a0_read(1), 0x12);
  a0_work_calc(1);
  EXPECT_EQ(a0_rem, 1);
  EXPECT_EQ(a0_cnt2, 0);
  EXPECT_EQ(a0_read(1), 0x34);
  a0_work_calc(1);
  EXPECT_EQ(a0_cnt, 2);
  EXPECT_EQ(a0_adrs_ret(), script_a0 + 2);
  EXPECT_EQ(a0_read(2), -2);
  EXPECT_EQ(a0_read(1), 0xFF);
  a0_work_calc(3);
  EXPECT_EQ(a0_cnt, 5);
  EXPECT_EQ(a0_cnt2, 2);
  EXPECT_EQ(a0_rem, 1);
  EXPECT_EQ(a0_read(1), 0x80);
  EXPECT_EQ(a0_read(0), 0);
  EXPECT_EQ(a0_read(3), 0);
  a0_work_clear();
  EXPECT_EQ(a0_cnt + a0_cnt2 + a0_rem, 0);
  script_a0 = 0xFFFFFFF0u;  // past module memory
  EXPECT_EQ(a0_read(2), 0);
  script_a0 = 0;
}

// Bytes 5020 and 5021 pick one entry from each table, and the bytes before them are XORed with
// both. The two picking bytes must stay unchanged, or scramble_reset could not find the same
// entries and undo the XOR.
TEST(scramble, set_then_reset_gives_the_block_back) {
  static uint8_t block[5022 + 16];
  for (uint32_t i = 0; i < sizeof block; i++) block[i] = static_cast<uint8_t>(i * 7 + 3);
  block[5020] = 10;
  block[5021] = 200;
  for (uint32_t i = 0; i < 256; i++) {
    // Entry 10 would otherwise equal its own index, and using the index instead of the table value
    // would go unnoticed.
    xor_tbl00[i] = static_cast<uint8_t>(i == 10 ? 0x5A : i);
    xor_tbl01[i] = static_cast<uint8_t>(i == 200 ? 0x0F : 255 - i);
  }
  static uint8_t original[sizeof block];
  memcpy(original, block, sizeof block);
  uint32_t saved = RAM_FREE_WORK_START;
  RAM_FREE_WORK_START = port_addr(block);
  scramble_set();
  EXPECT_EQ(block[0], original[0] ^ 0x5A ^ 0x0F);
  // 0x5A ^ 0x0F is 0x55, so the last scrambled byte gets the same key as the first.
  EXPECT_EQ(block[5019], original[5019] ^ 0x55);
  EXPECT_EQ(block[5020], 10);
  EXPECT_EQ(block[5021], 200);
  // The 16 spare bytes after the block show a write past its end.
  EXPECT_EQ(block[5022], original[5022]);
  scramble_reset();
  EXPECT_EQ(memcmp(block, original, sizeof block), 0);
  RAM_FREE_WORK_START = saved;
  memset(xor_tbl00, 0, 256);
  memset(xor_tbl01, 0, 256);
}
