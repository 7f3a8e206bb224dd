// Crouching down and standing up, walking and the CPU crouch-walk, turning round: reversals from
// the matching pose, direction switches of a walk, the CPU's walk after a cross-over, the roll
// through rule hook 0 where these steps carry it inline, and the round-end tests each step runs.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

TEST(crouch_walk_steps, reversing_a_transition_starts_from_the_pose) {
  session held;
  struct row {
    const char* what;
    int32_t (*step)(PLW*);
    uint8_t mode, step_byte;
    uint16_t held;
    uint8_t dash_kind;
    uint8_t pose;
    uint32_t routine;
    uint32_t anim;
  } rows[] = {
      {"down released while crouching down", pl_mv011, 1, 1, 0, 0, 2, 0x000102, 6},
      {"down released, dash groove without a dash", pl_mv011, 1, 1, 0, 1, 3, 0x000102, 7},
      {"down pressed while standing up", pl_mv013, 1, 3, 0x02, 0, 1, 0x000100, 8},
      {"down while turning standing", pl_mv040, 4, 0, 0x02, 0, 2, 0x000401, 15},
      {"down released while turning crouched", pl_mv041, 4, 1, 0, 0, 1, 0x000400, 11},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    pl_routine_set(p, 0, r.mode, r.step_byte);
    p->groove_props[0] = r.dash_kind;
    p->wk.frame_b3 = r.pose;
    lever(p, r.held);
    r.step(p);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_TRUE(started(p, r.anim));
  }
}

TEST(crouch_walk_steps, crouch_transitions_end_in_neutral) {
  session held;
  // Animation ended: crouching down sits, standing up and the standing turn stand, the crouched
  // turn sits; a crossed-over player turns instead.
  struct row {
    int32_t (*step)(PLW*);
    uint16_t held;
    bool cpu, crossed;
    const char* neutral;
  } rows[] = {
      {pl_mv011, 0x02, false, false, "pl_to_sit"},   {pl_mv011, 0, true, false, "pl_to_sit"},
      {pl_mv013, 0, false, false, "pl_to_normal"},   {pl_mv013, 0, true, false, "pl_to_normal"},
      {pl_mv040, 0, false, false, "pl_to_normal"},   {pl_mv041, 0x02, false, false, "pl_to_sit"},
      {pl_mv011, 0x02, false, true, nullptr},        {pl_mv013, 0, true, true, nullptr},
  };
  for (const row& r : rows) {
    CASE("transition", &r - rows);
    PLW* p = fresh();
    p->cpu = r.cpu;
    if (r.crossed) p->wk.facing = 0;
    lever(p, r.held);
    p->wk.frame_flags = 0x80;
    r.step(p);
    if (r.neutral) {
      EXPECT_TRUE(calls.has(r.neutral));
    } else {
      EXPECT_EQ(routine(p), 0x000400u);
      EXPECT_TRUE(started(p, 10));
      EXPECT_FALSE(calls.has("pl_to_sit") || calls.has("pl_to_normal"));
    }
  }
  // The CPU's turn ends in neutral itself, crouched when it turned crouched.
  for (int crouched = 0; crouched < 2; crouched++) {
    CASE("cpu turn", crouched);
    PLW* p = fresh();
    p->cpu = 1;
    p->crouching = static_cast<uint8_t>(crouched);
    pl_routine_set(p, 0, 4, 0);
    p->wk.frame_flags = 0x80;
    pl_mv040(p);
    EXPECT_EQ(routine(p), crouched ? 0x000002u : 0x000000u);
    EXPECT_EQ(p->crouching, crouched);
    EXPECT_TRUE(started(p, static_cast<uint32_t>(crouched)));
    EXPECT_STREQ(calls.text, "land_pos_set");
  }
}

TEST(crouch_walk_steps, roll_through_hook_0_inline) {
  session held;
  // The crouch and turn steps decide rule hook 0 themselves; the walk calls pl_lplk_ck and
  // pl_escape_set by name.
  int32_t (*steps[])(PLW*) = {pl_mv011, pl_mv013, pl_mv040, pl_mv041};
  for (int hooked = 0; hooked < 2; hooked++) {
    for (auto step : steps) {
      CASE("hooked", hooked);
      PLW* p = fresh();
      p->groove_props[3] = 1;
      presses(p, 0x010, 0x100);
      port_rule_hook_on[0] = hooked;
      step(p);
      EXPECT_EQ(calls.has("pl_escape_set_vanilla"), hooked == 0);
      EXPECT_EQ(calls.has("port_rules_call:0"), hooked == 1);
      EXPECT_FALSE(calls.has("pl_escape_set"));
      if (hooked) EXPECT_EQ(rules_frame0, static_cast<uint64_t>(port_addr(p)));
      EXPECT_FALSE(calls.has("pl_nage_ck"));
      port_rule_hook_on[0] = 0;
    }
  }
  PLW* p = fresh();
  p->groove_props[3] = 255;
  answer(play_call::pl_lplk_ck, 1);
  lever(p, 0x04, 0x04);
  pl_mv021(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1 pl_lplk_ck pl_escape_set");
}

TEST(crouch_walk_steps, round_end_tests_by_step) {
  session held;
  // Which steps run the round-end check, with (1) or without (0) the pose test; a check that
  // fires ends the step before anything else.
  struct row {
    int32_t (*step)(PLW*);
    int32_t pose;  // -1: no check
  } rows[] = {
      {pl_mv011, 0}, {pl_mv013, 0}, {pl_mv021, 1}, {pl_mv023, 1}, {pl_mv040, -1}, {pl_mv041, -1},
  };
  for (const row& r : rows) {
    CASE("step", &r - rows);
    PLW* p = fresh();
    round_end_result = 1;
    answer(play_call::pl_nage_ck, 1);
    r.step(p);
    if (r.pose < 0) {
      EXPECT_FALSE(calls.has("pl_round_end_ck"));
      EXPECT_TRUE(calls.has("pl_nage_set"));
    } else {
      EXPECT_STREQ(calls.text, r.pose ? "pl_round_end_ck:1" : "pl_round_end_ck:0");
    }
  }
}

TEST(crouch_walk_steps, walk_direction_switches) {
  session held;
  struct row {
    uint8_t direction;
    uint16_t lever;
    uint8_t facing;
    uint8_t new_direction;
    bool switched;
  } rows[] = {
      {0, 0x08, 0, 1, true},   // toward, away pressed: walk away
      {0, 0x0C, 0, 0, true},   // toward and away together: the walk toward restarts
      {0, 0x04, 0, 0, false},  // keeps walking toward
      {1, 0x04, 0, 0, true},   // away, toward pressed
      {1, 0x08, 0, 1, false},
      {0, 0x08, 1, 1, true},   // facing larger x: the new speed is negated
  };
  for (const row& r : rows) {
    CASE("walk", &r - rows);
    PLW* p = fresh();
    p->wk.facing = r.facing;
    pl_direction(p) = r.direction;
    pl_routine_set(p, 0, 2, 1);
    pl_char_set(p, 0, 9);
    p->crouching = 1;
    p->wk.speed_x = 0x1234;
    p->wk.x = 0x100000;
    p->lever_opponent[lever_current] = r.lever;
    pl_walk_sub(p);
    EXPECT_EQ(pl_direction(p), r.new_direction);
    int32_t speed = r.new_direction ? walk_away : walk_toward;
    if (r.facing) speed = -speed;
    if (r.switched) {
      EXPECT_TRUE(started(p, r.new_direction ? 3 : 2));
      EXPECT_EQ(p->wk.speed_x, speed);
      EXPECT_EQ(p->crouching, 0);
    } else {
      EXPECT_TRUE(started(p, 9));
      EXPECT_EQ(p->wk.speed_x, 0x1234);
    }
    EXPECT_EQ(p->wk.x, 0x100000 + p->wk.speed_x);  // moved at the new speed in the same frame
  }
}

TEST(crouch_walk_steps, human_walk_frame) {
  session held;
  struct row {
    const char* what;
    uint16_t held;
    uint32_t routine;
    const char* log;
  } rows[] = {
      {"walking on", 0x04, 0x000201, "pl_round_end_ck:1 pl_nage_ck pl_atck_ck"},
      {"lever down crouches", 0x06, 0x000100, "pl_round_end_ck:1 pl_nage_ck pl_atck_ck"},
      {"released", 0, 0x000201, "pl_round_end_ck:1 pl_nage_ck pl_atck_ck pl_to_normal"},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    pl_routine_set(p, 0, 2, 0);
    pl_direction(p) = 0;
    lever(p, r.held, r.held & 0x0C);
    // The walk start faces the opponent first.
    p->wk.facing = 0;
    pl_mv020(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_STREQ(calls.text, r.log);
  }
  // Crossed over in the middle of the walk: the walk turns.
  PLW* p = fresh();
  pl_routine_set(p, 0, 2, 1);
  lever(p, 0x04, 0x04);
  p->opponent_side = 0;
  pl_mv021(p);
  EXPECT_EQ(routine(p), 0x000400u);
  EXPECT_TRUE(started(p, 10));
  // Walking on moves by the speed.
  p = fresh();
  pl_routine_set(p, 0, 2, 1);
  lever(p, 0x04, 0x04);
  p->wk.speed_x = 0x8000;
  pl_mv021(p);
  EXPECT_EQ(p->wk.x, 0x8000);
}

TEST(crouch_walk_steps, cpu_walk_after_crossing_over) {
  session held;
  // A CPU walker whose opponent crossed over is turned and the step runs again in the same frame.
  PLW* p = fresh();
  p->cpu = 1;
  pl_routine_set(p, 0, 2, 1);
  pl_direction(p) = 1;
  pl_cpu_direction(p) = 1;
  p->opponent_side = 0;
  pl_mv021(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1 pl_round_end_ck:1");
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->wk.speed_x, walk_away);
  EXPECT_EQ(p->wk.x, walk_away);
  EXPECT_TRUE(advanced(p, 3));
  // The script asks for the other direction: the walk restarts through em_mv20.
  pl_cpu_direction(p) = 0;
  calls.clear();
  pl_mv021(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1 em_mv20");
  EXPECT_EQ(pl_direction(p), 0);
  // The crouch-walk keeps its animation on a cross-over and restarts through em_mv22.
  p = fresh();
  p->cpu = 1;
  pl_direction(p) = 0;
  pl_cpu_direction(p) = 0;
  pl_routine_set(p, 0, 2, 2);
  pl_mv022(p);
  EXPECT_EQ(routine(p), 0x000203u);
  EXPECT_EQ(p->crouching, 1);
  EXPECT_EQ(p->wk.x, -walk_toward);
  EXPECT_TRUE(advanced(p, 0));
  p->opponent_side = 0;
  pl_cpu_direction(p) = 1;
  calls.clear();
  pl_mv023(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1 pl_round_end_ck:1 em_mv22");
  EXPECT_EQ(p->wk.speed_x, walk_toward);
  // A human crouch-walker sits down when nothing else starts.
  p = fresh();
  pl_mv023(p);
  EXPECT_TRUE(calls.has("pl_to_sit"));
}

TEST(crouch_walk_steps, walk_rate_outside_memory) {
  session held;
  PLW* p = fresh();
  p->rates[1] = 0xFFFFFFFCu;  // the away entry would wrap round to address 0
  uint32_t before = hole_calls("walk rate outside module memory");
  lever(p, 0x08, 0x08);
  p->wk.speed_x = 77;
  pl_walk_set(p);
  EXPECT_EQ(routine(p), 0x000201u);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(hole_calls("walk rate outside module memory"), before + 1);
}
