// The CPU's operations of families 0-3 read one instruction at a time: which start an action (and
// with what in the player record) and which go on to the next instruction, with its operands
// consumed.
#include <string.h>

#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;

// One player record goes through the whole test, so each block begins in the state that the runs
// and settings before it left. Moving a block changes what it starts from.
TEST(cpu_operations, waits_and_timers) {
  PLW* p = setup();
  p->wk.rtn[1] = 4;  // not neutral: the waits put the player back
  run(p, 0x0000, 17);
  EXPECT_EQ(action(p), 0x0000);
  EXPECT_EQ(p->cpu_timer, 17);
  EXPECT_EQ(routine_bytes(p), 0x01000000u);
  EXPECT_FALSE(went_on(p));
  // Words 0x000C and 0x000D share action 0x0008. The first is given no operand and ends up with
  // the timer at 1, the second loads the timer from its operand, here 9.
  run(p, 0x000C);
  EXPECT_EQ(action(p), 0x0008);
  EXPECT_EQ(p->cpu_timer, 1);
  run(p, 0x000D, 9);
  EXPECT_EQ(action(p), 0x0008);
  EXPECT_EQ(p->cpu_timer, 9);
  EXPECT_FALSE(went_on(p));
  // Set beforehand so that the 0 expected after word 0x0012 shows a clearing and not a leftover.
  p->step_339 = 1;
  run(p, 0x0012);
  EXPECT_EQ(action(p), 0x0005);
  EXPECT_EQ(p->step_339, 0);
  // Crouch and stand: each starts only when the player is not yet so.
  run(p, 0x0001);
  EXPECT_EQ(action(p), 0x0001);
  EXPECT_EQ(routine_bytes(p), 0x01000100u);
  // The flag is set by hand between two runs of the same word, so the flag alone decides whether
  // 0x0001 starts or goes on. Word 0x0002 is the mirror case and goes on with the flag at 0.
  p->crouching = 1;
  run(p, 0x0001);
  EXPECT_TRUE(went_on(p));
  run(p, 0x0002);
  EXPECT_EQ(action(p), 0x0002);
  EXPECT_EQ(routine_bytes(p), 0x01000102u);
  p->crouching = 0;
  run(p, 0x0002);
  EXPECT_TRUE(went_on(p));
  // Own shell and the airborne opponent.
  run(p, 0x0009);
  EXPECT_TRUE(went_on(p));
  // The count and a registered address are set together, as put_shell does for the opponent's
  // shell. Here the script buffer merely lends its address.
  p->live_shells = 1;
  p->registered_work = port_addr(script);
  run(p, 0x0009);
  EXPECT_EQ(action(p), 0x0009);
  run(p, 0x0003);
  EXPECT_TRUE(went_on(p));
  opp()->airborne = 1;
  run(p, 0x0003);
  EXPECT_EQ(action(p), 0x0003);
  teardown();
}

// The delay is the base of the skill's row plus an adjustment: 10 + -3 gives a timer of 7. A sum
// of 0 or less waits for nothing: 2 + -6 is -4, the timer is held at 0 and the next instruction is
// read.
TEST(cpu_operations, reaction_delay) {
  struct row {
    uint8_t stance, skill;
    int16_t base, adj;
    uint16_t action;
    int16_t timer;
    bool on;
  };
  const row rows[] = {
      {0, 5, 10, -3, 0x0000, 7, false},  // read08 in the wait stance is read0b
      {1, 5, 10, -3, 0x0008, 7, false},
      {2, 5, 10, -3, 0x0008, 7, false},
      {1, 5, 3, -3, 0x0000, 0, true},    // a sum of 0 continues with the timer at 0
      {0, 5, 2, -6, 0x0000, 0, true},
      {1, 200, 4, 1, 0x0008, 5, false},  // above 31 reads the last row
  };
  for (const row& r : rows) {
    CASE("stance", r.stance * 1000 + r.skill);
    PLW* p = setup();
    // Every row but the expected one holds 999, so a read from a wrong row shows up in the timer.
    // Skill 200 must land on row 31, giving 4 + 1 = 5. The adjustments are all equal, so the
    // result does not depend on which of them is used.
    for (uint32_t i = 0; i < 32; i++) {
      em_hansya__2098[i] = i == (r.skill > 31 ? 31 : r.skill) ? static_cast<uint16_t>(r.base) : 999;
      em_nando_adj__2097[i] = r.adj;
    }
    p->cpu_stance = r.stance;
    p->cpu_difficulty = r.skill;
    p->cpu_action_kind = 9;
    run(p, 0x0008);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(p->cpu_timer, r.timer);
    EXPECT_EQ(went_on(p), r.on);
    if (!r.on) EXPECT_EQ(action(p), r.action);
    // Cleared so that the count below belongs to word 0x000B alone.
    draws = 0;
    run(p, 0x000B);
    EXPECT_EQ(draws, 1);
    // Word 0x000B waits with action 0x0000 whatever the stance, while 0x0008 does so only in
    // stance 0. The rows of stance 1 and 2 show the difference.
    if (!r.on) EXPECT_EQ(action(p), 0x0000);
  }
  CASE(nullptr, 0);
  teardown();
}

// The reflex words differ in what they do when no attack is called for: 0x0006 waits with its
// operand in the timer, while 0x0005 and 0x0011 go on at once. When one is called for, all three
// end in the normal attack action 0x0300.
TEST(cpu_operations, attack_reflexes) {
  PLW* p = setup();
  p->opponent_side = 0;
  run(p, 0x0006, 12);
  EXPECT_EQ(action(p), 0x0006);
  EXPECT_EQ(p->cpu_timer, 12);
  EXPECT_FALSE(went_on(p));
  answers.auto_atck = 1;
  // Raised first so that the clearing by the reflex attack is visible. The plain attack 0x0300
  // leaves this flag alone and 0x0301 sets it to 1, see normal_attacks.
  p->cpu_attack_flag = 1;
  run(p, 0x0006, 12);
  EXPECT_EQ(action(p), 0x0300);
  EXPECT_EQ(routine_bytes(p), 0x01000500u);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->cpu_attack_flag, 0);
  EXPECT_TRUE(logged("cancel_time_set"));
  EXPECT_FALSE(went_on(p));
  answers.auto_atck = 0;
  run(p, 0x0005);
  EXPECT_TRUE(went_on(p));
  answers.auto_atck = 1;
  p->cpu_action = 0;
  run(p, 0x0005);
  EXPECT_EQ(action(p), 0x0300);
  // The auto_atck answer is still 1 here, yet the word goes on: 0x0011 starts its attack on the
  // pl0f answer instead.
  run(p, 0x0011);
  EXPECT_TRUE(went_on(p));
  answers.pl0f = 1;
  p->cpu_action = 0;
  run(p, 0x0011);
  EXPECT_EQ(action(p), 0x0300);
  teardown();
}

// The rows sit on both sides of each limit. 0x000E waits while the distance is above the target,
// 0x000F while it is at or below it. 0x0100 walks in direction 0 from above the target, 0x0101 in
// direction 1 from the target or below. 0x0102 accepts 2 either way: with target 100, 98 and 102
// go on, 97 walks in direction 1 and 103 in direction 0. 0x0105 to 0x0107 are the timed forms of
// these three walks.
TEST(cpu_operations, distance_guards) {
  struct row {
    uint16_t word, target;
    int16_t distance;
    uint16_t action;  // 0xFFFF: goes on
    uint8_t dir;
  };
  const row rows[] = {
      {0x000E, 100, 100, 0xFFFF, 0}, {0x000E, 99, 100, 0x000B, 0}, {0x000F, 100, 100, 0x000C, 0},
      {0x000F, 100, 101, 0xFFFF, 0}, {0x0100, 80, 81, 0x0100, 0},  {0x0100, 80, 80, 0xFFFF, 0},
      {0x0101, 80, 80, 0x0101, 1},   {0x0101, 80, 81, 0xFFFF, 0},  {0x0102, 100, 98, 0xFFFF, 0},
      {0x0102, 100, 102, 0xFFFF, 0}, {0x0102, 100, 97, 0x0102, 1}, {0x0102, 100, 103, 0x0102, 0},
      {0x0105, 80, 81, 0x0105, 0},   {0x0106, 80, 80, 0x0106, 1},  {0x0107, 100, 97, 0x0107, 1},
      {0x0107, 100, 101, 0xFFFF, 0},
  };
  for (const row& r : rows) {
    CASE("word", r.word * 100000 + r.target * 1000 + r.distance);
    PLW* p = setup();
    p->distance = r.distance;
    // A value that is neither direction, so an expected 0 has to be written by the instruction.
    p->cpu_direction = 7;
    // These words carry a second operand, the time. It has to be supplied for them only, since
    // went_on also checks that the operands were consumed.
    bool timed = r.word == 0x000E || r.word == 0x000F || r.word >= 0x0105;
    if (timed) {
      run(p, r.word, r.target, 33);
      // Checked before the rows that go on are left: the timer is loaded even when the distance
      // already satisfies the guard.
      EXPECT_EQ(p->cpu_timer, 33);
    } else {
      run(p, r.word, r.target);
    }
    EXPECT_EQ(p->cpu_operand, r.target);
    EXPECT_EQ(went_on(p), r.action == 0xFFFF);
    if (r.action == 0xFFFF) continue;
    EXPECT_EQ(action(p), r.action);
    if (r.word >= 0x0100) {
      EXPECT_EQ(routine_bytes(p), 0x01000200u);
      EXPECT_EQ(p->cpu_direction, r.dir);
      EXPECT_EQ(p->wk.kind[2], r.dir);
    }
  }
  CASE(nullptr, 0);
  teardown();
}

// These walks take a time and no distance. 0x0103 uses direction 0 and 0x0104 direction 1, and
// each writes it to both kind[2] and cpu_direction, so the second run must replace the values of
// the first.
TEST(cpu_operations, timed_walks) {
  PLW* p = setup();
  run(p, 0x0103, 15);
  EXPECT_EQ(action(p), 0x0103);
  EXPECT_EQ(p->cpu_timer, 15);
  EXPECT_EQ(p->wk.kind[2], 0);
  EXPECT_EQ(p->cpu_direction, 0);
  EXPECT_EQ(routine_bytes(p), 0x01000200u);
  run(p, 0x0104, 20);
  EXPECT_EQ(action(p), 0x0104);
  EXPECT_EQ(p->cpu_timer, 20);
  EXPECT_EQ(p->wk.kind[2], 1);
  EXPECT_EQ(p->cpu_direction, 1);
  teardown();
}

// With groove_props[0] at 1 both dashes start and the run is passed over. At 0xFF the run takes
// the place of the dash of direction 1, while the dash of direction 0xFF stays. At 0 none of the
// four words starts. Action numbers do not follow the words: 0x010B starts action 0x0109 and
// 0x010C starts 0x010A.
TEST(cpu_operations, dashes_runs_and_roll_by_groove) {
  struct row {
    uint8_t groove;
    uint16_t word;
    uint16_t action;  // 0xFFFF: goes on
    uint32_t routine;
    uint8_t dir;
    const char* calls;
  };
  const row rows[] = {
      {1, 0x0109, 0x0108, 0x01000900u, 1, "ef_smoke_dash_set:1 pl_char_set:32"},
      {1, 0x010A, 0x0108, 0x01000900u, 0xFF, "ef_smoke_dash_set:1 pl_char_set:33"},
      {1, 0x010B, 0xFFFF, 0, 0, ""},
      {0xFF, 0x0109, 0xFFFF, 0, 0, ""},
      {0xFF, 0x010A, 0x0108, 0x01000900u, 0xFF, "ef_smoke_dash_set:1 pl_char_set:33"},
      {0xFF, 0x010B, 0x0109, 0x01001000u, 1, "ef_smoke_dash_set:1 pl_char_set:37"},
      {0xFF, 0x010C, 0x010A, 0x01001000u, 1, "ef_smoke_dash_set:1 pl_char_set:37"},
      {0, 0x0109, 0xFFFF, 0, 0, ""},
      {0, 0x010A, 0xFFFF, 0, 0, ""},
      {0, 0x010B, 0xFFFF, 0, 0, ""},
      {0, 0x010C, 0xFFFF, 0, 0, ""},
  };
  for (const row& r : rows) {
    CASE("groove/word", r.groove * 0x10000 + r.word);
    PLW* p = setup();
    p->groove_props[0] = r.groove;
    // Crouching at the start, so the rows can tell the words that stand the player up from 0x010C,
    // which leaves the flag at 1.
    p->crouching = 1;
    // Well beyond the operand 30 used below, so the run to a distance has a reason to start.
    p->distance = 200;
    if (r.word >= 0x010B) {
      run(p, r.word, 30);  // a count or a distance: skipped when the groove has no run
    } else {
      run(p, r.word);
    }
    EXPECT_EQ(went_on(p), r.action == 0xFFFF);
    EXPECT_STREQ(log, r.calls);
    if (r.action == 0xFFFF) continue;
    EXPECT_EQ(action(p), r.action);
    EXPECT_EQ(routine_bytes(p), r.routine);
    EXPECT_EQ(p->wk.kind[2], r.dir);
    EXPECT_EQ(p->cpu_direction, r.dir);
    // Only the dashes and the timed run stand the player up.
    EXPECT_EQ(p->crouching, r.word == 0x010C ? 1 : 0);
    if (r.word == 0x010B) EXPECT_EQ(p->cpu_timer, 30);
    if (r.word >= 0x010B) EXPECT_EQ(p->input_copy, 4);
  }
  CASE(nullptr, 0);
  // The run to a distance goes on when already within it.
  PLW* p = setup();
  p->groove_props[0] = 0xFF;
  // Exactly the operand: a distance equal to the target already counts as within it.
  p->distance = 30;
  run(p, 0x010C, 30);
  EXPECT_TRUE(went_on(p));
  // The escape roll needs an evasive groove.
  run(p, 0x0108);
  EXPECT_TRUE(went_on(p));
  p->groove_props[3] = 0xFF;
  run(p, 0x0108);
  // The roll shares action number 0x0108 with the dashes, so the logged call is what tells them
  // apart here.
  EXPECT_EQ(action(p), 0x0108);
  EXPECT_STREQ(log, "pl_escape_set");
  teardown();
}

// The control word holds the direction in its high byte and the mode in its low seven bits: 0x0083
// gives direction 0 and mode 3, bit 7 being dropped. Mode 2 loads the timer from the last operand,
// modes 0 and 3 leave it, and modes 4 and 0x7F raise error 5.
TEST(cpu_operations, drawn_jump) {
  struct row {
    uint16_t control;
    int16_t timer;
    uint8_t error;
  };
  const row rows[] = {{0x0103, 50, 0}, {0x0202, 40, 0}, {0x0000, 50, 0}, {0x0004, 50, 5}, {0x007F, 50, 5}, {0x0083, 50, 0}};
  for (const row& r : rows) {
    // Generator states whose next draw & 3 is 0 (step 10) and 1, 2, 3 (step 7).
    const uint8_t seeds[4][2] = {{0, 4}, {0, 5}, {2, 159}, {3, 236}};
    for (uint32_t seed = 0; seed < 4; seed++) {
      CASE("control/seed", r.control * 10 + seed);
      PLW* p = setup();
      Krnd0 = seeds[seed][0];
      Krnd1 = seeds[seed][1];
      // Drawing moves the generator on, so its state is kept and put back. The value seen here is
      // then the one the instruction draws, and d & 3 confirms that the seed table still gives the
      // four cases.
      uint8_t k0 = Krnd0, k1 = Krnd1;
      uint32_t d = ::Rnd();
      Krnd0 = k0;
      Krnd1 = k1;
      // Differs from the operand 40, so the timer shows whether the mode loaded it.
      p->cpu_timer = 50;
      // A marker in the neighbouring error word: the error code must go to em_err_w and leave this
      // one as it was, in the rows with and without an error.
      em_err_w2[1] = 0x1234;
      run(p, 0x0200, 0xA6AB, r.control, 40);
      EXPECT_EQ(p->cpu_operand, 0xA6AB);
      EXPECT_EQ(p->cpu_jump_control, r.control);
      // The last operand is stored in every mode, also in those that leave the timer at 50.
      EXPECT_EQ(p->cpu_jump_param, 40);
      EXPECT_EQ(p->cpu_jump_mode, r.control & 0x7F);
      EXPECT_EQ(p->cpu_direction, r.control >> 8);
      EXPECT_EQ(p->strength, 5);  // the attack word decoded
      EXPECT_EQ(em_err_w[1], r.error);
      EXPECT_EQ(em_err_w2[1], 0x1234);
      if (r.error != 0) {
        // The level script read again from its start, the first instruction read.
        EXPECT_EQ(p->cpu_reset_kind, level_header);
        EXPECT_EQ(p->cpu_word, nothing);
        continue;
      }
      EXPECT_EQ(draws, 1);
      EXPECT_EQ(action(p), 0x0200);
      EXPECT_EQ(d & 3, seed);
      // A draw whose low two bits are 0 gives step 10, the other three give step 7: 0x0100030A
      // against 0x01000307.
      EXPECT_EQ(routine_bytes(p), 0x01000300u | (seed != 0 ? 7 : 10));
      EXPECT_EQ(p->cpu_timer, r.timer);
      EXPECT_FALSE(went_on(p));
    }
  }
  CASE(nullptr, 0);
  teardown();
}

// The fixed jump shares action 0x0200 with the drawn one but draws nothing and takes step 7 each
// time. Modes 0x72 and 2 load the timer with 12, mode 0x13 leaves it at 50, and modes 5 and 0x0F
// raise error 6.
TEST(cpu_operations, fixed_jump_and_skipped_jump) {
  struct row {
    uint16_t control;
    uint8_t error;
    int16_t timer;
  };
  const row rows[] = {{0x0172, 0, 12}, {0x0002, 0, 12}, {0x0013, 0, 50}, {0x0005, 6, 50}, {0x000F, 6, 50}};
  for (const row& r : rows) {
    CASE("control", r.control);
    PLW* p = setup();
    p->cpu_timer = 50;
    em_err_w2[1] = 0x1234;
    run(p, 0x0203, 0x0A0B, r.control, 12);
    EXPECT_EQ(draws, 0);
    // An operand that is no attack word is split into its bytes: 0x0A0B gives 0x0A here and 0x0B
    // to attack_stance.
    EXPECT_EQ(p->throw_kind, 0x0A);
    EXPECT_EQ(p->attack_stance, 0x0B);
    EXPECT_EQ(p->strength, 0);  // not an attack word
    EXPECT_EQ(p->cpu_jump_mode, r.control & 0x7F);
    EXPECT_EQ(p->cpu_direction, r.control >> 8);
    EXPECT_EQ(p->cpu_attack_bits, 1);
    EXPECT_EQ(em_err_w[1], r.error);
    EXPECT_EQ(em_err_w2[1], 0x1234);
    if (r.error != 0) continue;
    EXPECT_EQ(action(p), 0x0200);
    EXPECT_EQ(routine_bytes(p), 0x01000307u);
    EXPECT_EQ(p->cpu_timer, r.timer);
  }
  CASE(nullptr, 0);
  PLW* p = setup();
  // A skipped jump consumes its three operands and clears only the low byte of the control word,
  // so 0x5A is kept.
  p->cpu_jump_control = 0x5A73;
  run(p, 0x0202, 1, 2, 3);
  EXPECT_TRUE(went_on(p));
  EXPECT_EQ(p->cpu_jump_control, 0x5A00);
  teardown();
}

TEST(cpu_operations, normal_attacks) {
  PLW* p = setup();
  p->opponent_side = 0;
  p->step_339 = 1;
  // A value neither attack writes: 0x0300 must leave the 9 in place, and 0x0301 further down must
  // turn it into 1.
  p->cpu_attack_flag = 9;
  run(p, 0x0300, 0x2401);
  EXPECT_EQ(action(p), 0x0300);
  EXPECT_EQ(routine_bytes(p), 0x01000500u);
  EXPECT_EQ(p->cpu_operand, 0x2401);
  EXPECT_EQ(p->strength, 1);
  EXPECT_EQ(p->attack_kind, 1);
  EXPECT_EQ(p->input_copy, 1);
  EXPECT_EQ(p->step_339, 0);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->cpu_attack_flag, 9);  // untouched by the plain attack
  EXPECT_STREQ(log, "cancel_time_set");
  EXPECT_FALSE(went_on(p));
  run(p, 0x0301, 0x0002);
  EXPECT_EQ(action(p), 0x0301);
  EXPECT_EQ(p->cpu_attack_flag, 1);
  teardown();
}

// Each row that goes on breaks one condition. 0x0302 needs groove kind 3 and max_timer 0. 0x0303
// needs groove kind 4, max_timer 0, a gauge of at least 72 and a yes from max_ok, so 71 is just
// too little.
TEST(cpu_operations, gauge_charge_and_max) {
  struct row {
    uint16_t word;
    uint8_t groove;
    int16_t max_timer, gauge;
    int32_t ok;
    bool starts;
  };
  const row rows[] = {
      {0x0302, 3, 0, 0, 0, true},    {0x0302, 3, 5, 0, 0, false},  {0x0302, 4, 0, 0, 0, false},
      {0x0303, 4, 0, 72, 1, true},   {0x0303, 4, 0, 71, 1, false}, {0x0303, 4, 1, 72, 1, false},
      {0x0303, 4, 0, 72, 0, false},  {0x0303, 3, 0, 72, 1, false},
  };
  for (const row& r : rows) {
    CASE("word/groove", r.word * 100 + r.groove);
    PLW* p = setup();
    p->groove_kind = r.groove;
    p->max_timer = r.max_timer;
    p->groove_gauge = r.gauge;
    p->step_339 = 1;
    answers.max_ok = r.ok;
    run(p, r.word, 25);
    EXPECT_EQ(went_on(p), !r.starts);  // the operand is consumed either way
    if (!r.starts) continue;
    EXPECT_EQ(action(p), r.word);
    EXPECT_EQ(p->step_339, 0);
    if (r.word == 0x0302) {
      EXPECT_STREQ(log, "sp_gauge_up_set");
      EXPECT_EQ(p->cpu_timer, 25);
    } else {
      EXPECT_STREQ(log, "max_start_set");
    }
  }
  CASE(nullptr, 0);
  teardown();
}

// The wait ends when the opponent is on the ground, or is falling and at most the given height
// above its own floor. At y -40 over floor -50 the height is 10 and the word goes on; at -39 it is
// 11 and waits. A speed of 0 or more waits however low the opponent is.
TEST(cpu_operations, falling_opponent_and_catch) {
  struct row {
    int8_t airborne;
    int16_t y, floor;
    int32_t speed;
    uint16_t height;
    bool on;
  };
  const row rows[] = {
      {0, 500, 0, -1, 10, true},     {1, 10, 0, 65536, 10, false},  {1, 1, 0, 1, 60000, false},
      {1, 10, 0, -1, 10, true},      {1, 11, 0, -1, 10, false},     {1, -40, -50, -1, 10, true},
      {1, -39, -50, -1, 10, false},  {1, 0, 0, 0, 0, false},
  };
  for (const row& r : rows) {
    CASE("y/height", r.y * 1000 + r.height);
    PLW* p = setup();
    opp()->airborne = r.airborne;
    opp()->wk.y_int = r.y;
    opp()->floor_y = r.floor;
    opp()->wk.speed_y = r.speed;
    run(p, 0x0004, r.height);
    EXPECT_EQ(p->cpu_operand, r.height);
    EXPECT_EQ(went_on(p), r.on);
    if (!r.on) EXPECT_EQ(action(p), 0x0004);
  }
  CASE(nullptr, 0);
  PLW* p = setup();
  run(p, 0x000A);
  EXPECT_EQ(action(p), 0x000A);
  answers.catch1 = 1;
  run(p, 0x000A);
  EXPECT_TRUE(went_on(p));
  // The catch1 answer is still 1, yet this word waits: it depends on catch2 alone, and its action
  // is 0x000D.
  run(p, 0x0010);
  EXPECT_EQ(action(p), 0x000D);
  answers.catch2 = 1;
  run(p, 0x0010);
  EXPECT_TRUE(went_on(p));
  teardown();
}

namespace {

// The opponent's shell at x with an attack box of offset dx and half-width w.
HITCK_WORK shell;
// The shell refers to these buffers by address after put_shell has returned, so they have to be
// static.
uint8_t frame_rec[20];
uint8_t boxes[64];

// Builds the whole chain the instruction follows: opponent record, shell, then frame record and
// attack boxes. Everything is cleared and linked anew, so a call also repairs a link that a test
// has broken. Call it after setup, since it writes into the opponent's record.
void put_shell(int16_t x, uint8_t facing, int16_t dx, int16_t w, uint8_t phase) {
  memset(&shell, 0, sizeof shell);
  memset(frame_rec, 0, sizeof frame_rec);
  memset(boxes, 0, sizeof boxes);
  frame_rec[9] = 1;  // box 1
  // Box 1 begins at byte 32, the second half of the buffer, with dx at its start and w four bytes
  // on. Box 0 stays zero.
  put16(boxes, 32, static_cast<uint16_t>(dx));
  put16(boxes, 36, static_cast<uint16_t>(w));
  shell.wk.phase = phase;
  shell.wk.x_int = x;
  shell.wk.facing = facing;
  shell.wk.frame = port_addr(frame_rec);
  shell.atck_boxes = port_addr(boxes);
  opp()->live_shells = 1;
  opp()->registered_work = port_addr(&shell);
}

}  // namespace

// Facing right, the edge is 200 + (30 - 10) = 220, which is 80 from the player at 300; facing left
// it is 400 + (10 - 30) = 380, again 80. A target of 80 therefore goes on and 79 waits. In phases
// 0 and 2 the shell does not count, so even target 0 goes on.
TEST(cpu_operations, shell_approach) {
  struct row {
    int16_t x;
    uint8_t facing, phase;
    int16_t dx, w;
    uint16_t target;
    bool on;
  };
  // The player stands at x 300; the edge is x + (w - dx) facing right, x + (dx - w) facing left.
  const row rows[] = {
      {200, 1, 1, 10, 30, 80, true},   {200, 1, 1, 10, 30, 79, false}, {400, 0, 1, 10, 30, 80, true},
      {400, 0, 1, 10, 30, 79, false},  {200, 1, 2, 10, 30, 0, true},   {200, 1, 0, 10, 30, 0, true},
  };
  for (const row& r : rows) {
    CASE("x/target", r.x * 1000 + r.target);
    PLW* p = setup();
    p->wk.x_int = 300;
    put_shell(r.x, r.facing, r.dx, r.w, r.phase);
    run(p, 0x0007, r.target);
    EXPECT_EQ(went_on(p), r.on);
    if (!r.on) EXPECT_EQ(action(p), 0x0007);
  }
  CASE(nullptr, 0);
  // No shell, or a shell whose records lie outside module memory, counts as none.
  PLW* p = setup();
  // Target 0 is the telling choice: a counted shell 80 away would make the word wait, so going on
  // shows that none was counted.
  run(p, 0x0007, 0);
  EXPECT_TRUE(went_on(p));
  put_shell(200, 1, 10, 30, 1);
  shell.atck_boxes = 0xFFFFFFF0u;
  run(p, 0x0007, 0);
  EXPECT_TRUE(went_on(p));
  // Restores the box address broken above, so that the frame address is the only bad link in the
  // next case.
  put_shell(200, 1, 10, 30, 1);
  shell.wk.frame = 0;
  run(p, 0x0007, 0);
  EXPECT_TRUE(went_on(p));
  opp()->registered_work = 0xFFFFFF00u;
  run(p, 0x0007, 0);
  EXPECT_TRUE(went_on(p));
  teardown();
}
