// The per-frame player driver: opponent sides, the step order, the frozen frame, the player step's
// bookkeeping, the KO sequence and the draw order.
#include "tests/module/player/play_fixture.h"
#include "tests/module/player/player_fixture.h"

using namespace play_test;

namespace {

// Routine handler of the tests: logs the step; the named side turns its +350 negative once.
int32_t turn_side = -1;
void rec_routine(PLW* p) {
  note("step", p);
  if (turn_side == (p->side_no & 1)) {
    p->move_priority = -1;
    turn_side = -1;
  }
}

PLW* fresh_driver() {
  PLW* p = fresh_play();
  poke(&pl_move_tbl[0], rec_routine);
  turn_side = -1;
  return p;
}

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

const char* p1_then_p2 = "special_ck1 step1 special_ck2 step2";
const char* p2_then_p1 = "special_ck2 step2 special_ck1 step1";

}  // namespace

TEST(player_driver, random_order_from_the_generator_and_the_second_step) {
  fresh_driver();
  RndInit();
  uint32_t draws[6];
  for (uint32_t& d : draws) d = Rnd();
  EXPECT_EQ(draws[0], 200u);
  EXPECT_EQ(draws[1], 217u);
  RndInit();
  for (uint32_t i = 0; i < 6; i++) {
    CASE("frame", i);
    seen.clear();
    player_move_main();
    EXPECT_STREQ(seen.text, (draws[i] & 1) ? p2_then_p1 : p1_then_p2);
  }

  // The player stepped first turns its +350 negative: it is stepped again after the opponent.
  struct turn_case {
    uint32_t skip;  // draws skipped after RndInit: 0 draws 200, 1 draws 217
    int32_t side;
    const char* expected;
  } turns[] = {
      {0, 0, "special_ck1 step1 special_ck2 step2 special_ck1 step1"},
      {1, 1, "special_ck2 step2 special_ck1 step1 special_ck2 step2"},
      {1, 0, "special_ck2 step2 special_ck1 step1"},  // player 1 went second: no repeat
      {0, 1, "special_ck1 step1 special_ck2 step2"},
  };
  for (const turn_case& c : turns) {
    CASE("turning side", c.side);
    p1()->move_priority = p2()->move_priority = 0;
    RndInit();
    for (uint32_t k = 0; k < c.skip; k++) Rnd();
    turn_side = c.side;
    seen.clear();
    player_move_main();
    EXPECT_STREQ(seen.text, c.expected);
  }
  unbind_all();
}

TEST(player_driver, priority_order_reads_only_player_1) {
  struct order_case {
    int8_t a, b;
    bool p1_first;
  } cases[] = {{1, -1, true}, {0, -1, false}, {-1, 1, false}, {-1, 0, false}, {2, 0, true}, {0, 5, false}};
  for (const order_case& c : cases) {
    CASE("+350 of player 1", c.a);
    fresh_driver();
    p1()->move_priority = c.a;
    p2()->move_priority = c.b;
    uint8_t k0 = Krnd0, k1 = Krnd1;
    player_move_main();
    EXPECT_STREQ(seen.text, c.p1_first ? p1_then_p2 : p2_then_p1);
    EXPECT_TRUE(Krnd0 == k0 && Krnd1 == k1);  // no draw when a priority is set
  }
  unbind_all();
}

TEST(player_driver, opponent_sides_and_the_frozen_frame) {
  struct side_case {
    int16_t x1, x2;
    uint8_t side1, side2;
  } cases[] = {
      {0, 8, 0, 1},         // 8 apart: kept as they were
      {0, -8, 1, 0},        // kept
      {0, 9, 1, 0},         // player 2 at larger x
      {9, 0, 0, 1},         // player 1 at larger x
      {30000, -30000, 1, 0},  // the 16-bit difference wraps
  };
  for (const side_case& c : cases) {
    CASE("x1", c.x1);
    fresh_driver();
    sys_work()->frozen = 1;
    p1()->wk.x_int = c.x1;
    p2()->wk.x_int = c.x2;
    p1()->opponent_side = 0;
    p2()->opponent_side = 1;
    if (c.x1 == 0 && c.x2 == -8) {
      p1()->opponent_side = 1;
      p2()->opponent_side = 0;
    }
    p1()->reaction_end = p2()->reaction_end = 7;
    p1()->airborne = -1;
    p2()->airborne_prev = -1;
    p1()->wk.stack = p2()->wk.stack = 0;
    player_move();
    EXPECT_EQ(p1()->opponent_side, c.side1);
    EXPECT_EQ(p2()->opponent_side, c.side2);
    // Frozen: nobody reads input or steps, but the per-frame flags and the stacks are done.
    EXPECT_STREQ(seen.text, "");
    EXPECT_EQ(p1()->reaction_end + p2()->reaction_end, 0);
    EXPECT_EQ(p1()->airborne_prev, -1);
    EXPECT_EQ(p2()->airborne_prev, 0);
    EXPECT_EQ(p1()->wk.stack + p2()->wk.stack, 7);
  }
  fresh_driver();
  RndInit();
  player_move();
  EXPECT_STREQ(seen.text, p1_then_p2);  // the first draw after RndInit is even
  unbind_all();
}

TEST(player_driver, player_step_distance_gauges_and_freeze) {
  fresh_driver();
  PLW* p = p1();
  PLW* o = p2();
  // Opponent at x 50 with push box 2 of its table: d 10, e 4.
  static uint8_t box_set[8];
  static int16_t push[3 * 4];
  box_set[3] = 2;
  push[2 * 4] = 10;
  push[2 * 4 + 2] = 4;
  o->box_set = port_addr(box_set);
  o->box_tables[3] = port_addr(push);
  p->wk.live = 1;
  p->wk.x_int = -50;
  p->opponent_side = 1;
  pl_move_00267DC0(p);
  EXPECT_EQ(p->distance, 50 + 10 - 4 + 50);
  p->opponent_side = 0;
  pl_move_00267DC0(p);
  EXPECT_EQ(p->distance, 50 - 10 + 4 + 50);
  box_set[3] = 0;
  pl_move_00267DC0(p);
  EXPECT_EQ(p->distance, 100);

  // Guard-crush setting: held at 0, then refilled when the hold ends.
  p->groove_props490[1] = 1;  // parry groove: 38-point gauge, interval 31
  p->guard_value = 20;
  p->guard_size = 38;
  sys_work()->guard_hold[0] = 1;
  pl_move_00267DC0(p);
  EXPECT_EQ(p->guard_value, 0);
  EXPECT_EQ(p->guard_crush_setting, 1);
  EXPECT_EQ(p->guard_refill, 31);
  p->guard_refill = 5;
  sys_work()->guard_hold[0] = 0;
  pl_move_00267DC0(p);
  EXPECT_EQ(p->guard_value, 38);
  EXPECT_EQ(p->guard_crush_setting, 0);
  EXPECT_EQ(p->guard_refill, 30);  // 31, then the first refill count of this frame's timers

  // The opponent's custom-combo flash: no input, timers or routine for this player.
  seen.clear();
  o->cc_flash = 1;
  pl_move_2(p);
  EXPECT_STREQ(seen.text, "");
  p->cc_flash = 1;
  pl_move_2(p);
  EXPECT_STREQ(seen.text, "special_ck1 step1");
  // A CPU player's eyes instead of command recognition.
  o->cc_flash = p->cc_flash = 0;
  p->cpu = 1;
  seen.clear();
  pl_move_2(p);
  eye_answer = 1;
  pl_move_2(p);
  EXPECT_STREQ(seen.text, "eye_ck1 step1 eye_ck1 eye_set1 step1");

  // A routine byte past the table is one hole, not a call.
  p->wk.rtn[0] = 8;
  uint32_t before = player_test::hole_calls("pl_move_tbl[8]");
  seen.clear();
  pl_move_2(p);
  EXPECT_EQ(player_test::hole_calls("pl_move_tbl[8]"), before + 1);
  EXPECT_STREQ(seen.text, "eye_ck1 eye_set1");
  unbind_all();
}

TEST(player_driver, ko_sequence_and_the_hit_type_clear) {
  struct ko_case {
    int8_t hit_kind;
    uint8_t opp_char, opp_961;
    int32_t voice;  // -1: none
  } cases[] = {{34, 0, 0, 23}, {5, 0, 0, 0}, {5, 0x2d, 1, -1}, {5, 0x2d, 0, 0}, {34, 0x2d, 1, 23}};
  for (const ko_case& c : cases) {
    CASE("hit kind", c.hit_kind);
    PLW* p = fresh_driver();
    PLW* o = p2();
    p->hit_kind = c.hit_kind;
    o->wk.char_id = c.opp_char;
    o->char_work[1] = c.opp_961;
    p->ko_sequence = 2;
    player_test::watch_sounds(true);
    pl_move_2(p);
    EXPECT_EQ(p->ko_sequence, 3);
    EXPECT_EQ(p->ko_voice_frames, 2);  // 3, and the first count in the same frame
    EXPECT_EQ(sys_work()->slow_cycles, 30);
    EXPECT_EQ(sys_work()->slow_frames, 60);
    EXPECT_EQ(sys_work()->slow_len, 5);
    pl_move_2(p);
    EXPECT_EQ(p->ko_sequence, 3);
    EXPECT_EQ(player_test::request_count, 0);
    pl_move_2(p);
    EXPECT_EQ(p->ko_sequence, 4);
    if (c.voice < 0) {
      EXPECT_EQ(player_test::request_count, 0);
    } else {
      EXPECT_EQ(player_test::request_count, 1);
      EXPECT_EQ(player_test::requests[0].id, c.voice);
    }
    pl_move_2(p);
    EXPECT_EQ(p->ko_voice_frames, 0);
    player_test::unwatch_sounds();
  }

  // Frame byte 9 of 0 clears the opponent's +413, also during the opponent's flash.
  PLW* p = fresh_driver();
  p->wk.live = 1;
  p2()->hit_type = 3;
  anims[0].frames[0].opp_clear = 1;
  pl_move_2(p);
  EXPECT_EQ(p2()->hit_type, 3);
  anims[0].frames[0].opp_clear = 0;
  p2()->cc_flash = 1;
  pl_move_2(p);
  EXPECT_EQ(p2()->hit_type, 0);
  unbind_all();
}

TEST(player_driver, draw_priority_values) {
  struct prio_case {
    uint8_t routine, mode, step;
    int8_t air;
    uint8_t crouch, chr, side;
    uint16_t before, expected;
  } cases[] = {
      {0, 0x00, 0, 0, 0, 0x00, 0, 0, 0xD000 + 352},
      {0, 0x05, 0, 0, 1, 0x04, 1, 0, 0x9000 + 720 + 8},
      {0, 0x03, 0, -1, 0, 0x1e, 0, 0, 0xB000},
      {0, 0x0E, 4, 0, 0, 0x1c, 0, 0, 0xA000 + 16},
      {0, 0x0E, 1, 0, 0, 0x1c, 0, 0, 0xF000 + 16},
      {0, 0x0D, 0, -1, 1, 0x1e, 0, 0, 0x1000},
      {0, 0x0A, 0, 0, 0, 0x1e, 1, 0, 8},
      {0, 0x08, 0, -1, 0, 0x1e, 0, 0, 0x2000},
      {0, 0x07, 0, 0, 0, 0x1e, 0, 0, 0x7000},
      {0, 0x12, 0, 0, 0, 0x1e, 0, 0, 0xE000},
      {0, 0x14, 0, 0, 0, 0x27, 0, 5, 5 + 752},
      {1, 0x00, 0, -1, 0, 0x1e, 0, 0, 0xE000},
      {4, 0x00, 0, 0, 1, 0x1e, 0, 0, 0xC000},
      {2, 0x00, 0, 0, 0, 0x27, 1, 100, 100 + 760},
      {3, 0x00, 0, 0, 0, 0x2f, 0, 0xFFF0, static_cast<uint16_t>(0xFFF0 + 192)},
      {9, 0x00, 0, 0, 0, 0x30, 0, 40, 40},  // an id past the table adds nothing
  };
  for (const prio_case& c : cases) {
    CASE("routine/mode", c.routine * 256 + c.mode);
    PLW* p = fresh_driver();
    p->wk.rtn[0] = c.routine;
    p->wk.rtn[1] = c.mode;
    p->wk.rtn[2] = c.step;
    p->airborne = c.air;
    p->crouching = c.crouch;
    p->wk.char_id = c.chr;
    p->side_no = c.side;
    p->draw_priority = c.before;
    pl_yusen_set(p);
    EXPECT_EQ(p->draw_priority, c.expected);
  }
  // Kept values gain the character's value again every frame; +460 keeps everything.
  PLW* p = fresh_driver();
  p->wk.rtn[0] = 2;
  p->wk.char_id = 0x01;
  pl_yusen_set(p);
  pl_yusen_set(p);
  EXPECT_EQ(p->draw_priority, 2 * 336);
  p->draw_lock = 1;
  pl_yusen_set(p);
  EXPECT_EQ(p->draw_priority, 2 * 336);
  unbind_all();
}

TEST(player_driver, draw_stacks) {
  // Player 1 standing in mode 0 against player 2 crouching in mode 5 (character 0x04).
  fresh_driver();
  sys_work()->frozen = 1;
  p2()->wk.rtn[1] = 5;
  p2()->crouching = 1;
  p2()->wk.char_id = 0x04;
  player_move();
  EXPECT_EQ(p1()->draw_priority, 53600);
  EXPECT_EQ(p2()->draw_priority, 37592);
  EXPECT_EQ(p1()->wk.stack, 4);
  EXPECT_EQ(p2()->wk.stack, 3);
  // Equal values: player 1 behind.
  p2()->wk.rtn[1] = 0;
  p2()->crouching = 0;
  p1()->draw_lock = 1;
  p1()->draw_priority = static_cast<uint16_t>(0xD000 + 720 + 8);
  player_move();
  EXPECT_EQ(p2()->draw_priority, p1()->draw_priority);
  EXPECT_EQ(p1()->wk.stack, 4);
  p1()->draw_priority--;
  player_move();
  EXPECT_EQ(p1()->wk.stack, 3);
  EXPECT_EQ(p2()->wk.stack, 4);

  // Move priority and the throw relation.
  struct throw_case {
    int8_t mp1, mp2;
    uint8_t rel1, rel2;
    int8_t stack1;
  } throws[] = {{1, -1, 0, 0, 4}, {1, -1, 0, 1, 3}, {-1, 1, 1, 0, 4}, {-1, 1, 0, 0, 3}, {0, 1, 0, 1, 3}};
  for (const throw_case& c : throws) {
    CASE("+350 of player 1", c.mp1);
    fresh_driver();
    sys_work()->frozen = 1;
    p1()->move_priority = c.mp1;
    p2()->move_priority = c.mp2;
    p1()->throw_relation = c.rel1;
    p2()->throw_relation = c.rel2;
    player_move();
    EXPECT_EQ(p1()->wk.stack, c.stack1);
    EXPECT_EQ(p2()->wk.stack, 7 - c.stack1);
  }

  // A throw's draw request: 8 for the one behind, 0 for the other.
  struct request_case {
    int8_t a, b;
    bool p1_behind;
  } requests[] = {{0, 1, true}, {-1, 0, true}, {-1, 1, true}, {1, 0, false}, {0, -1, false}, {1, 1, false}};
  for (const request_case& c : requests) {
    CASE("+501 of player 1", c.a);
    fresh_driver();
    sys_work()->frozen = 1;
    p1()->throw_draw = c.a;
    p2()->throw_draw = c.b;
    p1()->draw_priority = p2()->draw_priority = 999;
    player_move();
    EXPECT_EQ(p1()->wk.stack, c.p1_behind ? 4 : 3);
    EXPECT_EQ(p2()->wk.stack, c.p1_behind ? 3 : 4);
    EXPECT_EQ(p1()->draw_priority, c.p1_behind ? 8 : 0);
    EXPECT_EQ(p2()->draw_priority, c.p1_behind ? 0 : 8);
  }
  unbind_all();
}
