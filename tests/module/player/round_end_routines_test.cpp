// The round's end: the winner's wait and pose with the button skip, the knocked-out player's
// marking on the floor, the lose and draw poses marking their side after the end flag, the gauge
// clean-up, and the per-character dispatch of the win and lose steps.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/down_fixture.h"

using namespace down_test;

namespace {

int32_t win_steps;
int32_t rec_win_step(PLW* p) {
  win_steps++;
  calls.add("win_step", p->wk.rtn[2]);
  return 0;
}

// One frame of the player's routine, through its cell of the routine table.
void routine_frame(PLW* p) {
  port_table_call<void(PLW*)>(pl_move_tbl, p->wk.rtn[0], "pl_move_tbl", p);
}

// The frame (1-based) in which `name` first appears in the log, else 0.
int32_t first_frame(PLW* p, const char* name, int32_t frames) {
  for (int32_t n = 1; n <= frames; n++) {
    calls.clear();
    routine_frame(p);
    if (calls.has(name)) return n;
  }
  return 0;
}

}  // namespace

TEST(round_end, winner_waits_then_poses_and_may_skip) {
  session held;
  struct row {
    const char* what;
    uint8_t cpu, opponent_routine;
    uint16_t pressed;
    int32_t skip_frame;  // 0: never
  } rows[] = {
      {"human, opponent knocked out", 0, 6, 0x10, 22},
      {"human, opponent winning", 0, 4, 0x400, 22},
      {"human, opponent losing", 0, 5, 0x40, 22},
      {"human, opponent in play", 0, 0, 0x10, 0},
      {"human, start button only", 0, 6, 0x8000, 0},
      {"CPU", 1, 6, 0x10, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    poke(&pl05_win_tbl__42[0], rec_win_step);
    pl_routine_set(p, 4, 0, 0);
    pl_routine_set(p2(), r.opponent_routine, 1, 0);
    p->cpu = r.cpu;
    p->lever_face[lever_pressed] = r.pressed;
    win_steps = 0;
    // The animation of the round-end check runs on for eleven frames.
    uint32_t anim_frame = p->wk.frame;
    EXPECT_EQ(first_frame(p, "win_step:0", 11), 0);
    EXPECT_NE(p->wk.frame, anim_frame);
    EXPECT_EQ(routine(p), 0x040200u);
    routine_frame(p);
    EXPECT_EQ(win_steps, 1);
    EXPECT_EQ(first_frame(p, "score_wait_set:0", 20), r.skip_frame == 0 ? 0 : r.skip_frame - 12);
    EXPECT_EQ(routine(p), 0x040300u);
  }
  CASE(nullptr, 0);
}

TEST(round_end, knocked_out_player_marks_its_side_on_the_floor) {
  session held;
  struct row {
    const char* what;
    uint8_t cpu, opponent_routine;
    uint16_t pressed;
    bool finishes_opponent;
  } rows[] = {
      {"human pressing light punch, winner posing", 0, 4, 0x100, true},
      {"human pressing, opponent knocked out too", 0, 6, 0x20, true},
      {"human pressing, opponent still in play", 0, 0, 0x100, false},
      {"human not pressing", 0, 4, 0, false},
      {"CPU pressing", 1, 4, 0x100, false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    dm_knocked_out(p);
    pl_routine_set(p2(), r.opponent_routine, 3, 0);
    p->cpu = r.cpu;
    p->lever_face[lever_pressed] = r.pressed;
    uint8_t timer = p->wk.frame_timer;
    routine_frame(p);
    // Mode 0: the wait is set, the animation does not step and nothing is checked.
    EXPECT_EQ(routine(p), 0x060100u);
    EXPECT_EQ(p->wk.timer0, 10);
    EXPECT_EQ(p->wk.frame_timer, timer);
    EXPECT_FALSE(calls.has("pl_range_ck"));
    // Ten frames of mode 1 count down, the eleventh marks, and every later frame again.
    for (int32_t n = 1; n <= 13; n++) {
      calls.clear();
      routine_frame(p);
      EXPECT_TRUE(calls.has("pl_range_ck"));
      EXPECT_EQ(calls.has("score_wait_set:0"), n >= 11);
      EXPECT_EQ(calls.has("score_wait_set:1"), n >= 11 && r.finishes_opponent);
    }
  }
  CASE(nullptr, 0);
}

TEST(round_end, lose_and_draw_poses_mark_after_the_end_flag) {
  session held;
  struct row {
    const char* what;
    uint8_t result;
    uint32_t anim;
  } rows[] = {{"time-over draw", 255, 42}, {"lost at time over", 2, 43}};
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    fresh();
    PLW* players[] = {p1(), p2()};
    SYSTEM_WORK* s = sys_work();
    s->slow_cycles = 1;
    s->ko_hold = 1;
    for (PLW* p : players) {
      pl_routine_set(p, 5, 0, 0);
      p->round_result = r.result;
      p->wk.facing = p->opponent_side ^ 1;
    }
    auto both = [] {
      routine_frame(p1());
      routine_frame(p2());
    };
    both();
    for (PLW* p : players) {
      EXPECT_EQ(routine(p), 0x050001u);
      EXPECT_EQ(p->wk.facing, p->opponent_side);
    }
    // The pose waits for the slow motion to end.
    both();
    EXPECT_EQ(p1()->wk.rtn[2], 1);
    s->slow_cycles = 0;
    both();
    both();
    for (PLW* p : players) {
      EXPECT_EQ(routine(p), 0x050003u);
      EXPECT_EQ(p->anim_group, 0);
      EXPECT_EQ(p->anim_no, r.anim);
    }
    // Two steps reach the held end; the end flag is seen in the frame after, and not while
    // the KO presentation holds the round.
    both();
    both();
    EXPECT_EQ(p1()->wk.frame_flags, 0xFF);
    EXPECT_EQ(s->finished, 0);
    both();
    EXPECT_EQ(s->finished, 0);
    s->ko_hold = 0;
    routine_frame(p2());
    EXPECT_EQ(s->finished, 2);
    routine_frame(p1());
    EXPECT_EQ(s->finished, 3);
  }
  CASE(nullptr, 0);
}

TEST(round_end, gauge_clean_up) {
  session held;
  struct row {
    uint8_t kind;
    int16_t cc_timer, max_timer;
    int16_t gauge_after, cc_after, max_after, hold_after;
  } rows[] = {
      {1, 30, 9, 0, 0, 9, 5},     {1, 0, 9, 50, 0, 9, 5},     {3, 30, 9, 0, 30, 0, 0},
      {4, 30, 9, 50, 30, 0, 5},   {5, 30, 9, 0, 30, 0, 5},    {5, 30, 0, 50, 30, 0, 5},
      {0, 30, 9, 50, 30, 9, 5},   {2, 30, 9, 50, 30, 9, 5},   {255, 30, 9, 50, 30, 9, 5},
  };
  int32_t (*const steps[])(PLW*) = {pl_move40, pl_move60, plxx_lost0};
  for (const row& r : rows) {
    for (int32_t k = 0; k < 3; k++) {
      CASE("groove kind, caller", r.kind * 10 + k);
      PLW* p = fresh();
      p->groove_kind = r.kind;
      p->groove_gauge = 50;
      p->cc_timer = r.cc_timer;
      p->max_timer = r.max_timer;
      p->gauge_hold = 5;
      steps[k](p);
      EXPECT_EQ(p->groove_gauge, r.gauge_after);
      EXPECT_EQ(p->cc_timer, r.cc_after);
      EXPECT_EQ(p->max_timer, r.max_after);
      EXPECT_EQ(p->gauge_hold, r.hold_after);
    }
  }
  CASE(nullptr, 0);
}

TEST(round_end, win_and_lose_steps_by_character) {
  session held;
  struct row {
    const char* what;
    uint8_t routine_no, id, step;
    const char* hole;
  } rows[] = {
      {"an emptied win cell", 4, 0x29, 1, "pl29_win_tbl__42[1]"},
      {"past the win table", 4, 0x05, 3, "pl05_win_tbl__42[3]"},
      {"0x28's fifth win cell", 4, 0x28, 4, "pl28_win_tbl__42[4]"},
      {"past 0x22's copy", 4, 0x22, 4, "pl22_win[4]"},
      {"a win of an id past the table", 4, 0x30, 0, "pl_move4_jmp[48]"},
      {"0x2f's own lose steps", 5, 0x2f, 4, "pl2f_lose_jmp__155[4]"},
      {"a lose of an id past the table", 5, 0x30, 0, "pl_move5_jmp[48]"},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    // Built win cells are emptied, so the hole names the cell the step reached.
    pl28_win_tbl__42[4] = 0;
    pl29_win_tbl__42[1] = 0;
    p->wk.char_id = r.id;
    pl_routine_set(p, r.routine_no, r.routine_no == 4 ? 3 : 0, r.step);
    uint32_t before = flow_test::hole_calls(r.hole);
    routine_frame(p);
    EXPECT_EQ(flow_test::hole_calls(r.hole), before + 1);
  }
  CASE(nullptr, 0);
  // Every other character loses through the common steps.
  PLW* p = fresh();
  p->wk.char_id = 0x2e;
  pl_routine_set(p, 5, 0, 2);
  p->round_result = 2;
  routine_frame(p);
  EXPECT_EQ(routine(p), 0x050003u);
  EXPECT_EQ(p->anim_no, 43u);
}
