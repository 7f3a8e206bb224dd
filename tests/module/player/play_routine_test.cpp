// Routine 0: hit-stop frames, the CPU script gate, the mode handlers and their step tables, and
// the round-end check of the play steps.
#include "game/player/play_routine.h"

#include "tests/module/player/play_fixture.h"
#include "tests/module/player/player_fixture.h"

using namespace play_test;

namespace {

int32_t rec_mode(PLW* p) {
  note("mode", p);
  return 0;
}
int32_t rec_cell(PLW* p) {
  note("cell", p);
  return 7;
}
void rec_throw_routine(PLW* p) { note("throw", p); }

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

}  // namespace

TEST(play_routine, hit_stop_frames_and_stored_presses) {
  PLW* p = fresh_play();
  for (uint32_t m = 0; m < 20; m++) poke(&pl_move0_tbl[m], rec_mode);
  // Only the long stop's bit: the frames of hs_char_move2 advance, those of hs_char_move freeze.
  anims[0].attrs[1] = 0x02;
  p->hit_stop_still = 3;
  p->hit_stop = 5;
  const uint16_t presses[6] = {0x10, 0x200, 0x10, 0x4, 0x1000, 0x40};
  const uint8_t still[6] = {2, 1, 0, 0, 0, 0};
  const uint8_t stop[6] = {4, 3, 2, 1, 0, 0};
  const uint8_t timer[6] = {99, 98, 97, 97, 97, 97};
  const uint16_t stored[6] = {0x10, 0x210, 0x210, 0x214, 0x1214, 0x1214};
  for (uint32_t f = 0; f < 6; f++) {
    CASE("frame", f);
    p->lever_face[2] = presses[f];
    seen.clear();
    pl_move0(p);
    EXPECT_EQ(p->hit_stop_still, still[f]);
    EXPECT_EQ(p->hit_stop, stop[f]);
    EXPECT_EQ(p->wk.frame_timer, timer[f]);
    EXPECT_EQ(p->stored_presses, stored[f]);
    EXPECT_STREQ(seen.text, f < 5 ? "range_ck1" : "mode1 range_ck1");
  }
  // The short stop's bit alone.
  anims[0].attrs[1] = 0x01;
  p->hit_stop = 1;
  pl_move0(p);
  EXPECT_EQ(p->wk.frame_timer, 96);
  EXPECT_EQ(hs_char_move2(p), 0);
  EXPECT_EQ(p->wk.frame_timer, 96);
  p->wk.frame_flags = 0x80;
  EXPECT_EQ(hs_char_move2(p), 0x80);
  unbind_all();
}

TEST(play_routine, cpu_script_gate_and_the_throw_in_the_same_frame) {
  struct gate_case {
    uint8_t mode;
    bool reads;
  } modes[] = {{0x00, true}, {0x02, true}, {0x05, true}, {0x06, true}, {0x08, true},  {0x0B, true},
               {0x10, true}, {0x09, false}, {0x0A, false}, {0x0C, false}, {0x0D, false}, {0x0E, false},
               {0x0F, false}, {0x11, false}, {0x12, false}, {0x13, false}};
  for (const gate_case& c : modes) {
    CASE("mode", c.mode);
    PLW* p = fresh_play();
    for (uint32_t m = 0; m < 20; m++) poke(&pl_move0_tbl[m], rec_mode);
    p->cpu = 1;
    p->wk.rtn[1] = c.mode;
    pl_move0(p);
    EXPECT_STREQ(seen.text, c.reads ? "enemy_read1 mode1 range_ck1" : "mode1 range_ck1");
  }
  // The script is read unless KO, time over and the challenger hold are all set.
  const uint8_t flags[4][3] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("flags", i);
    PLW* p = fresh_play();
    for (uint32_t m = 0; m < 20; m++) poke(&pl_move0_tbl[m], rec_mode);
    p->cpu = 1;
    sys_work()->ko = flags[i][0];
    sys_work()->time_over = flags[i][1];
    sys_work()->join_hold = flags[i][2];
    pl_move0(p);
    EXPECT_STREQ(seen.text, i < 3 ? "enemy_read1 mode1 range_ck1" : "mode1 range_ck1");
  }
  // A script that starts a throw runs the player step again, without the range check.
  PLW* p = fresh_play();
  poke(&pl_move_tbl[2], rec_throw_routine);
  p->cpu = 1;
  script_throws = true;
  pl_move0(p);
  EXPECT_STREQ(seen.text, "enemy_read1 eye_ck1 throw1");
  unbind_all();
}

TEST(play_routine, mode_handlers_call_their_step_cells) {
  struct mode_case {
    uint8_t mode, chr, step;
    uint32_t* table;
    uint32_t cells;
    uint8_t escape_block;
  } cases[] = {
      {0x00, 0, 3, pl_mv00_tbl__896, 4, 0},      {0x01, 0, 2, pl_mv01_tbl__1006, 4, 0},
      {0x02, 0, 1, pl_mv02_tbl__1133, 4, 0},     {0x03, 0, 10, pl_mv03_tbl__1275, 12, 0},
      {0x04, 0, 1, pl_mv04_tbl__1528, 2, 0},     {0x06, 0, 4, pl_mv06_jmp__1687, 6, 0},
      {0x09, 0, 3, rate_dash_tbl__1263, 4, 1},   {0x0A, 0, 1, rate_escape_tbl__1380, 2, 1},
      {0x0B, 0, 2, pl_mv0B_tbl__1877, 3, 1},     {0x0C, 0, 2, pl_mv0C_tbl__1908, 6, 1},
      {0x0D, 0, 0, &pl_mv0D_tbl__1940, 1, 0},     {0x0E, 0, 4, pl_mv0E_tbl__2023, 5, 1},
      {0x0F, 0, 2, pl_mv0F_tbl__2120, 3, 1},     {0x10, 0, 2, rate_run_tbl__1309, 3, 1},
      {0x10, 0x0e, 5, rate_run_tbl__1171, 6, 1}, {0x11, 0, 2, pl_mv11_tbl__2154, 6, 1},
      {0x12, 0, 0, &pl_mv12_tbl__2175, 1, 0},     {0x13, 0, 3, pl_mv13_tbl__2238, 4, 1},
  };
  for (const mode_case& c : cases) {
    CASE("mode", c.mode);
    PLW* p = fresh_play();
    poke(&c.table[c.step], rec_cell);
    p->wk.rtn[1] = c.mode;
    p->wk.rtn[2] = c.step;
    p->wk.char_id = c.chr;
    p->escape_block = static_cast<uint8_t>(1 - c.escape_block);
    pl_move0(p);
    EXPECT_STREQ(seen.text, "cell1 range_ck1");
    EXPECT_EQ(p->escape_block, c.escape_block);
    // The step byte one past the table, and a negative one, are holes of the table.
    seen.clear();
    p->wk.rtn[2] = static_cast<uint8_t>(c.cells);
    pl_move0(p);
    p->wk.rtn[2] = 0xFF;
    pl_move0(p);
    EXPECT_STREQ(seen.text, "range_ck1 range_ck1");
  }
  // Just defend sets +400; the roll marks the opponent and counts its two counters down.
  PLW* p = fresh_play();
  p->wk.rtn[1] = 0x12;
  pl_move0(p);
  EXPECT_EQ(p->step_countdown, 6);
  p->wk.rtn[1] = 0x0A;
  p->wk.rtn[2] = 0;
  p->rolls = 2;
  p->rolls2 = 0;
  pl_move0(p);
  EXPECT_EQ(p2()->roll_mark, 1);
  EXPECT_EQ(p->rolls, 1);
  EXPECT_EQ(p->rolls2, 0);
  // The step drivers return their step's result.
  poke(&rate_dash_tbl__1263[0], rec_cell);
  p->wk.rtn[2] = 0;
  EXPECT_EQ(rate_dash(p), 7);
  unbind_all();
}

TEST(play_routine, bad_mode_bytes_and_empty_cells_are_holes) {
  PLW* p = fresh_play();
  struct hole_case {
    uint8_t mode, step;
    const char* hole;
  } cases[] = {
      {0x14, 0, "pl_move0_tbl[20]"},
      {0xFF, 0, "pl_move0_tbl[-1]"},
      {0x03, 11, "pl_mv03_tbl__1275[11]"},  // the cell meant to stay empty
  };
  for (const hole_case& c : cases) {
    CASE("mode", c.mode);
    p->wk.rtn[1] = c.mode;
    p->wk.rtn[2] = c.step;
    uint32_t before = player_test::hole_calls(c.hole);
    seen.clear();
    pl_move0(p);
    EXPECT_EQ(player_test::hole_calls(c.hole), before + 1);
    EXPECT_STREQ(seen.text, "range_ck1");
  }
  unbind_all();
}

TEST(play_routine, special_and_super_modes_by_controller) {
  for (uint8_t mode = 7; mode <= 8; mode++) {
    for (uint8_t cpu = 0; cpu < 2; cpu++) {
      CASE("mode", mode * 2 + cpu);
      PLW* p = fresh_play();
      p->wk.char_id = 0x2f;
      poke(&(cpu ? em_mv8_jmp : pl_mv08_jmp)[0x2f], rec_cell);
      p->cpu = cpu;
      p->wk.rtn[1] = mode;
      p->clear_437 = p->reaction_402[0] = 1;
      pl_move0(p);
      // The CPU script reads first for a CPU player in these modes.
      EXPECT_STREQ(seen.text, cpu ? "enemy_read1 cell1 range_ck1" : "cell1 oricom1 range_ck1");
      EXPECT_EQ(p->clear_437 + p->reaction_402[0], 0);
      EXPECT_EQ(p->escape_block, 1);
      // An id past the table is a hole of the table.
      p->wk.char_id = 48;
      const char* hole = cpu ? "em_mv8_jmp[48]" : "pl_mv08_jmp[48]";
      uint32_t before = player_test::hole_calls(hole);
      pl_move0(p);
      EXPECT_EQ(player_test::hole_calls(hole), before + 1);
    }
  }
  unbind_all();
}

TEST(play_routine, round_end_check) {
  // Time over: routine 4 for the winner's side, 5 for the other and at a draw.
  struct time_case {
    int8_t winner;
    uint8_t side, cpu, routine;
  } times[] = {{0, 0, 0, 4}, {1, 0, 0, 5}, {1, 1, 1, 4}, {-1, 1, 0, 5}};
  for (const time_case& c : times) {
    CASE("winner", c.winner);
    fresh_play();
    PLW* p = &player_work[c.side];
    sys_work()->time_over = 1;
    sys_work()->winner = c.winner;
    p->cpu = c.cpu;
    p->wk.rtn[1] = 2;
    p->wk.rtn[2] = 1;
    p->opponent_side = 1;
    p->wk.facing = 0;
    pl_char_set(p, 0, 7);
    EXPECT_EQ(pl_round_end_ck(p, 1), 1);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.rtn[0], c.routine);
    EXPECT_EQ(p->wk.rtn[1] + p->wk.rtn[2], 0);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->arcade_state[2] & 1, c.cpu ? 0 : 1);
    EXPECT_EQ(shown_anim(p), 0);
  }

  // The opponent lying knocked out (routine 6 mode 1).
  struct ko_case {
    uint8_t result, step;
    uint8_t routine;
    int32_t anim;  // 7: kept from before
  } kos[] = {{1, 0, 4, 0}, {2, 0, 5, 0}, {1, 1, 4, 7}, {255, 1, 5, 7}};
  for (const ko_case& c : kos) {
    CASE("+384", c.result);
    PLW* p = fresh_play();
    p2()->wk.rtn[0] = 6;
    p2()->wk.rtn[1] = 1;
    p->round_result = c.result;
    p->wk.rtn[2] = c.step;
    p->cc_timer = 40;
    p->groove_gauge = 90;
    p->opponent_side = 1;
    pl_char_set(p, 0, 7);
    RndInit();
    EXPECT_EQ(pl_round_end_ck(p, 0), 1);
    EXPECT_EQ(p->wk.rtn[0], c.routine);
    EXPECT_EQ(p->wk.rtn[1] + p->wk.rtn[2], 0);
    EXPECT_EQ(p->cc_timer + p->groove_gauge, 0);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(shown_anim(p), c.anim);
    if (c.result == 1) EXPECT_EQ(p->win_random, 200 % 6);
  }
  // The opponent in routine 6 but not yet lying: no end.
  PLW* p = fresh_play();
  p2()->wk.rtn[0] = 6;
  EXPECT_EQ(pl_round_end_ck(p, 1), 0);
  EXPECT_EQ(p->wk.rtn[0], 0);

  // The challenger pose: only when asked for, animation 42 one frame on.
  sys_work()->join_hold = 0x100;  // an s16: a byte read would miss it
  EXPECT_EQ(pl_round_end_ck(p, 0), 0);
  EXPECT_EQ(shown_anim(p), 0);
  EXPECT_EQ(pl_round_end_ck(p, 1), 1);
  EXPECT_EQ(p->wk.rtn[1], 0);
  EXPECT_EQ(p->wk.rtn[2], 3);
  EXPECT_EQ(p->round_flag, 1);
  EXPECT_EQ(shown_anim(p), 42);
  EXPECT_EQ(p->wk.frame_timer, still_time - 1);
  unbind_all();
}
