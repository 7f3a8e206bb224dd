// Jumps: the pre-jump timer, take-off and the short hop, landings and their lag, the super jump's
// speeds, the CPU starters, the triangle jump off a screen edge, the fall and the recovery after
// an air attack, and a jump record outside module memory.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

// A player in mode 3 at `step` with `timer` frames left before take-off.
PLW* jumper(uint8_t step, int16_t timer) {
  // pl_routine_set comes after fresh() and puts the player in routine 0, mode 3. The tests read
  // this back packed as one number, 0x000301 being mode 3, step 1.
  PLW* p = fresh();
  pl_routine_set(p, 0, 3, step);
  p->step_timer = timer;
  return p;
}

// In the air at y (integer units above a floor at 0), moving by the given vertical speed.
void in_air(PLW* p, int16_t y, int32_t speed_y) {
  p->airborne = 1;
  // Goes through unsigned types because shifting a negative number left was undefined before
  // C++20. For y = -5 the low 16 bits are 0xFFFB, which gives 0xFFFB0000, or -5 whole units with
  // no fraction.
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
  p->wk.speed_y = speed_y;
  // Without acceleration one frame moves the player by exactly the given speed, so the expected
  // heights can be worked out by hand.
  p->wk.accel_y = 0;
}

}  // namespace

TEST(jump_steps, pre_jump_timer_of_the_cpu_start) {
  session held;
  struct row {
    uint8_t c, hop;
    // The hop permission comes before the character: 0x05 gets 6 with it and 2 without, 0x04 gets
    // 6 and 5. Without it, 0x04, 0x06 and 0x18 have the longer timer of 5.
    int16_t timer;
  } rows[] = {{0x05, 1, 6}, {0x04, 1, 6}, {0x04, 0, 5}, {0x06, 0, 5}, {0x18, 0, 5}, {0x05, 0, 2}, {0x19, 0, 2}};
  for (const row& r : rows) {
    CASE("character", r.c);
    PLW* p = fresh();
    p->wk.char_id = r.c;
    p->groove_props490[4] = r.hop;
    p->cpu = 1;
    pl_mv037(p);
    EXPECT_EQ(p->step_timer, r.timer);
  }
}

TEST(jump_steps, cpu_starters_take_the_record_entry_of_the_direction) {
  session held;
  struct row {
    int32_t (*step)(PLW*);
    uint8_t direction, facing;
    // Facing 1 negates the x speed and x acceleration of the same entry and leaves the y values
    // alone: 0x20000 and 0x100 become -0x20000 and -0x100.
    int32_t speed_x, speed_y, accel_x, accel_y;
    uint8_t step_byte, kind;
  } rows[] = {
      {pl_mv037, 0, 0, 0, 0x70000, 0, -0x8000, 0, 0},
      {pl_mv037, 1, 0, 0x20000, 0x68000, 0x100, -0x8000, 0, 0},
      {pl_mv037, 255, 0, -0x18000, 0x60000, -0x100, -0x7000, 0, 0},
      {pl_mv037, 1, 1, -0x20000, 0x68000, -0x100, -0x8000, 0, 0},
      {pl_mv037, 7, 1, -5, 6, -7, 8, 0, 0},  // any other direction keeps the speeds, mirrored
      {pl_mv03a, 1, 0, 0x20000, 0x68000, 0x100, -0x8000, 9, 1},
  };
  for (const row& r : rows) {
    // The loop variable is a reference into the array, so this difference is the row's index. With
    // a copy it would be meaningless.
    CASE("start", &r - rows);
    PLW* p = fresh();
    p->cpu = 1;
    p->opponent_side = r.facing;
    // Starts the player turned the wrong way, so the facing check passes only if the starter turns
    // it to opponent_side.
    p->wk.facing = r.facing ^ 1;
    pl_cpu_direction(p) = r.direction;
    pl_cpu_1190(p) = 3;
    p->crouching = 1;
    // These four values are what direction 7 must keep, and since they match no record entry, the
    // other rows show that their entry was really read.
    p->wk.speed_x = 5;
    p->wk.speed_y = 6;
    p->wk.accel_x = 7;
    p->wk.accel_y = 8;
    r.step(p);
    EXPECT_EQ(p->wk.facing, r.facing);
    EXPECT_EQ(pl_direction(p), r.direction);
    EXPECT_EQ(p->wk.speed_x, r.speed_x);
    EXPECT_EQ(p->wk.speed_y, r.speed_y);
    EXPECT_EQ(p->wk.accel_x, r.accel_x);
    EXPECT_EQ(p->wk.accel_y, r.accel_y);
    // The two starters differ here: pl_mv03a goes to step 9, the super jump's own pre-jump step,
    // with jump_kind 1, and pl_mv037 to step 0 with kind 0.
    EXPECT_EQ(p->wk.rtn[2], r.step_byte);
    EXPECT_EQ(p->jump_kind, r.kind);
    EXPECT_EQ(p->step_countdown, 8);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_EQ(pl_cpu_1190(p), 0);
    EXPECT_TRUE(started(p, 16));
  }
}

TEST(jump_steps, take_off_and_the_short_hop) {
  session held;
  struct row {
    const char* what;
    uint8_t hop, cpu;
    uint16_t held;
    uint8_t direction;
    int32_t speed_y;
    // 255 marks a short hop. The landing and the fall read it later to choose their lag, so the
    // take-off must set it exactly when it cuts the speed.
    uint8_t kind;
    uint32_t anim;
  } rows[] = {
      {"up released, hop allowed", 1, 0, 0, 1, -0x10001 * 75 / 100 + 0, 255, 19},
      {"up held", 1, 0, 0x01, 1, -0x10001, 0, 19},
      {"hop not allowed", 0, 0, 0, 255, -0x10001, 0, 20},
      {"a CPU player never hops", 1, 1, 0, 0, -0x10001, 0, 18},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    // With timer 1 this frame's count reaches zero, so a single call makes the take-off.
    PLW* p = jumper(0, 1);
    p->groove_props490[4] = r.hop;
    p->cpu = r.cpu;
    lever(p, r.held);
    pl_direction(p) = r.direction;
    p->wk.speed_y = -0x10001;
    // All three fields start at 1 so that their zero sum after the call shows the take-off cleared
    // them.
    p->crouching = p->step_countdown = p->countdown_419 = 1;
    pl_mv030(p);
    EXPECT_EQ(routine(p), 0x000301u);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->crouching + p->step_countdown + p->countdown_419, 0);
    EXPECT_EQ(p->wk.speed_y, r.speed_y);
    EXPECT_EQ(p->jump_kind, r.kind);
    EXPECT_TRUE(advanced(p, r.anim));  // the take-off frame advances too
    EXPECT_STREQ(calls.text, "pl_jump_sd ef_jmp_set");
  }
  // -65537 * 75 / 100 is -49152.75. Rounding down would give -49153, so this pins the rounding the
  // first row depends on.
  EXPECT_EQ(-0x10001 * 75 / 100, -49152);  // truncated toward zero
  // Before take-off only the animation runs.
  PLW* p = jumper(0, 3);
  pl_char_set(p, 0, 16);
  pl_mv030(p);
  EXPECT_EQ(p->step_timer, 2);
  EXPECT_EQ(p->wk.rtn[2], 0);
  EXPECT_TRUE(advanced(p, 16));
}

TEST(jump_steps, landing_after_a_short_hop_waits_six_frames) {
  session held;
  // The short hop lands without acting, then five more frames pass before a button counts.
  PLW* p = jumper(1, 0);
  p->jump_kind = 255;
  in_air(p, 0, -0x10000);
  // The attack check says yes during the whole test, so the empty logs below come from the lag and
  // not from a missing button.
  answer(play_call::pl_atck_ck, 1);
  pl_mv031(p);
  EXPECT_EQ(routine(p), 0x000302u);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->jump_kind, 0);
  EXPECT_TRUE(started(p, 17));
  // The throw and attack checks are absent from this log, unlike a normal landing, which makes
  // them right after placing the player.
  EXPECT_STREQ(calls.text, "land_pos_set pl_land_sd ef_gr_set:0");
  // With the landing frame itself these five make the six frames without action. The call after
  // the loop is the first in which the waiting attack is taken.
  for (int frame = 1; frame <= 5; frame++) {
    CASE("lag frame", frame);
    calls.clear();
    pl_mv032(p);
    // The log is cleared before each frame, so a check made in a single lag frame would show up
    // here.
    EXPECT_STREQ(calls.text, "");
  }
  calls.clear();
  pl_mv032(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:0 pl_nage_ck pl_atck_ck pl_atck_set");
}

TEST(jump_steps, normal_landing_acts_at_once) {
  session held;
  struct row {
    const char* what;
    // Runs after the common setup, so a row states just its difference from a plain human landing.
    void (*set)(PLW*);
    const char* log;
    uint32_t routine;
  } rows[] = {
      {"a button starts a ground attack", [](PLW*) { answer(play_call::pl_atck_ck, 1); },
       "land_pos_set pl_nage_ck pl_atck_ck pl_atck_set pl_land_sd ef_gr_set:0", 0x000301},
      {"plain landing", [](PLW*) {}, "land_pos_set pl_nage_ck pl_atck_ck pl_land_sd ef_gr_set:0", 0x000302},
      {"crossed over: turn", [](PLW* p) { p->opponent_side = 0; },
       "land_pos_set pl_nage_ck pl_atck_ck pl_land_sd ef_gr_set:0", 0x000400},
      {"a CPU player lands", [](PLW* p) { p->cpu = 1; }, "land_pos_set pl_land_sd ef_gr_set:0", 0x000302},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    // The leftover 9 shows that a normal landing writes its own timer of 0, so the next step can
    // act at once.
    PLW* p = jumper(1, 9);
    in_air(p, 0, -0x10000);
    // The attack flag, a stored press and a half-read command are leftovers of the flight. They
    // must be gone whichever way the landing ends, or they could act again on the ground.
    p->attacking = 1;
    p->stored_presses = 0x10;
    p->common_cmd[2].state = 2;
    r.set(p);
    pl_mv031(p);
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_EQ(p->attacking + p->stored_presses + p->common_cmd[2].state, 0);
    if (r.routine == 0x000302) EXPECT_EQ(p->step_timer, 0);
  }
  // Still above the floor: the flight goes on.
  PLW* p = jumper(1, 0);
  // One frame at -0x10000 takes the height from 10 to 9, still above the floor at 0, so the step
  // must stay 1.
  in_air(p, 10, -0x10000);
  pl_mv031(p);
  EXPECT_EQ(routine(p), 0x000301u);
  EXPECT_EQ(p->wk.y_int, 9);
  EXPECT_STREQ(calls.text, "pl_nage_ck pl_atck_ck");
}

TEST(jump_steps, landing_step_returns_to_neutral) {
  session held;
  struct row {
    uint8_t cpu;
    uint16_t held;
    const char* log;
    uint32_t routine;
  } rows[] = {
      {0, 0x02, "pl_round_end_ck:0 pl_nage_ck pl_atck_ck pl_to_sit", 0x000302},
      {0, 0, "pl_round_end_ck:0 pl_nage_ck pl_atck_ck pl_to_normal", 0x000302},
      {1, 0, "enemy_reset land_pos_set", 0x000000},
  };
  for (const row& r : rows) {
    CASE("landing", &r - rows);
    PLW* p = jumper(2, 0);
    p->cpu = r.cpu;
    lever(p, r.held);
    // Flag 0x80 is the animation's end mark, the same one the triangle kick-off waits for. With it
    // the step may leave for neutral, or for sitting when down is held.
    p->wk.frame_flags = 0x80;
    pl_mv032(p);
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
  }
}

TEST(jump_steps, super_jump_speeds) {
  session held;
  struct row {
    uint8_t direction;
    int32_t speed_y;
    uint32_t anim;
  } rows[] = {{1, 0x60000, 19}, {255, 0x60000, 20}, {0, 0x6E666, 18}, {3, 0x60000, 18}};
  for (const row& r : rows) {
    CASE("direction", r.direction);
    PLW* p = jumper(9, 1);
    pl_direction(p) = r.direction;
    p->wk.speed_x = -0x10001;
    p->wk.accel_x = 0x333;
    p->wk.speed_y = 0x60000;
    pl_mv039(p);
    // One and a half times the speed, cut toward zero: -65537 becomes -98305.5 and then -0x18001.
    // The acceleration likewise goes from 0x333 (819) to 1228.5 and then 0x4CC.
    EXPECT_EQ(p->wk.speed_x, -0x18001);
    EXPECT_EQ(p->wk.accel_x, 0x4CC);
    // Only direction 0 gains height: 0x60000 * 1.15 is 452198.4, stored as 0x6E666. Direction 3
    // shares the straight-up animation 18 but keeps its vertical speed.
    EXPECT_EQ(p->wk.speed_y, r.speed_y);
    EXPECT_EQ(routine(p), 0x000301u);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_TRUE(started(p, r.anim));  // no advance in the take-off frame
    EXPECT_STREQ(calls.text, "ef_zanzo_set:1 pl_jump_sd ef_jmp_set");
  }
  // With two frames left the jump does not start: the step stays 9 and just the animation moves
  // on.
  PLW* p = jumper(9, 2);
  pl_mv039(p);
  EXPECT_EQ(p->wk.rtn[2], 9);
  EXPECT_TRUE(advanced(p, 0));
}

TEST(jump_steps, triangle_jump_test) {
  session held;
  struct row {
    const char* what;
    uint8_t allowed;
    int16_t height;
    uint8_t direction;
    // Up is read from the held word but the sideways push from the raw one. Edge 1 needs raw 0x08
    // and a negative speed, edge 2 needs raw 0x04 and a positive one, and speed 0 fits neither.
    uint16_t held, raw;
    uint8_t edge;
    int32_t speed;
    int32_t result;
  } rows[] = {
      {"33 above the floor", 1, 33, 1, 0x01, 0x08, 1, -1, 1},
      {"32 above the floor", 1, 32, 1, 0x01, 0x08, 1, -1, 0},
      {"high edge, moving up the x axis", 1, 40, 255, 0x01, 0x04, 2, 1, 1},
      {"not allowed for the character", 0, 40, 1, 0x01, 0x08, 1, -1, 0},
      {"vertical jump", 1, 40, 0, 0x01, 0x08, 1, -1, 0},
      {"up not held", 1, 40, 1, 0x00, 0x08, 1, -1, 0},
      {"no edge", 1, 40, 1, 0x01, 0x08, 0, -1, 0},
      {"raw lever away from the edge", 1, 40, 1, 0x01, 0x04, 1, -1, 0},
      {"moving away from the edge", 1, 40, 1, 0x01, 0x08, 1, 1, 0},
      {"edge 2 with the low edge's lever", 1, 40, 1, 0x01, 0x08, 2, 1, 0},
      {"zero speed", 1, 40, 1, 0x01, 0x08, 1, 0, 0},
      {"zero speed at the high edge", 1, 40, 1, 0x01, 0x04, 2, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = jumper(1, 0);
    pl_delta_tbl[test_char] = r.allowed;
    // The floor is at 10, so the limit has to be measured from it: 33 above means y 43 and passes,
    // 32 above means y 42 and does not.
    p->floor_y = 10;
    in_air(p, static_cast<int16_t>(10 + r.height), 0);
    pl_direction(p) = r.direction;
    lever(p, r.held);
    p->lever_raw[lever_current] = r.raw;
    p->edge_pushed = r.edge;
    p->wk.speed_x = r.speed;
    EXPECT_EQ(pl_delta_ck(p), r.result);
  }
  for (uint8_t edge = 1; edge <= 2; edge++) {
    CASE("edge", edge);
    PLW* p = jumper(1, 0);
    p->edge_pushed = edge;
    // Each edge starts with the facing opposite to the one expected, so the turn is visible for
    // both.
    p->wk.facing = edge == 1 ? 1 : 0;
    pl_delta_set(p);
    EXPECT_EQ(routine(p), 0x000305u);
    EXPECT_EQ(p->wk.facing, edge == 1 ? 0 : 1);
    EXPECT_EQ(pl_direction(p), 1);
    EXPECT_TRUE(started(p, 60));
  }
}

TEST(jump_steps, triangle_kick_off_and_flight_starts) {
  session held;
  // The kick-off waits for its animation, then jumps forward away from the edge.
  PLW* p = jumper(5, 0);
  p->jump_kind = 1;
  // Without the end flag the step must remain 5 and keep its animation running. A jump started
  // here would cut the kick-off short.
  pl_mv035(p);
  EXPECT_EQ(p->wk.rtn[2], 5);
  EXPECT_TRUE(advanced(p, 0));
  p->wk.frame_flags = 0x80;
  p->wk.facing = 0;
  pl_mv035(p);
  EXPECT_EQ(p->wk.rtn[2], 1);
  EXPECT_EQ(p->jump_kind, 0);
  EXPECT_EQ(p->wk.facing, 1);
  // The forward entry of the jump record mirrored for facing 1, as in the starters' table: 0x20000
  // and 0x100 change sign, 0x68000 does not.
  EXPECT_EQ(p->wk.speed_x, -0x20000);
  EXPECT_EQ(p->wk.accel_x, -0x100);
  EXPECT_EQ(p->wk.speed_y, 0x68000);
  EXPECT_TRUE(started(p, 19));
  EXPECT_STREQ(calls.text, "pl_trijump_sd");
  // In the flight a human takes the triangle jump after the throw, attack and guard tests.
  p = jumper(1, 0);
  pl_delta_tbl[test_char] = 1;
  in_air(p, 50, 0x10000);
  pl_direction(p) = 1;
  lever(p, 0x01);
  p->lever_raw[lever_current] = 0x08;
  p->edge_pushed = 1;
  p->wk.speed_x = -1;
  pl_mv031(p);
  EXPECT_EQ(routine(p), 0x000305u);
  // The triangle jump was open in each of its conditions, yet both checks are logged first: a
  // throw or an attack would have had priority.
  EXPECT_STREQ(calls.text, "pl_nage_ck pl_atck_ck");
  // The CPU flight: an air attack first, then the script's triangle jump.
  p = jumper(1, 0);
  p->cpu = 1;
  in_air(p, 50, 0x10000);
  answer(play_call::em_delta_ck, 1);
  pl_mv031(p);
  EXPECT_EQ(routine(p), 0x000305u);
  p = jumper(1, 0);
  p->cpu = 1;
  in_air(p, 50, 0x10000);
  answer(play_call::em_jatck_ck, 1);
  answer(play_call::em_delta_ck, 1);
  pl_mv031(p);
  // Both script answers are yes, but just the attack is asked for. Taking it ends the choice, so
  // the triangle jump is not considered and the step stays 1.
  EXPECT_STREQ(calls.text, "em_jatck_ck");
  EXPECT_EQ(routine(p), 0x000301u);
}

TEST(jump_steps, fall_and_recovery) {
  session held;
  // The fall lands only while falling, with a lag of 1 (7 after a short hop).
  for (int hop = 0; hop < 2; hop++) {
    CASE("hop", hop);
    PLW* p = jumper(3, 0);
    p->jump_kind = hop ? 255 : 0;
    // One counter can go down and the other is already empty: rolls goes from 2 to 1, and rolls2
    // must stay at 0 instead of wrapping below it.
    p->rolls = 2;
    p->rolls2 = 0;
    in_air(p, 0, -0x10000);
    pl_mv033(p);
    EXPECT_EQ(routine(p), 0x000302u);
    EXPECT_EQ(p->step_timer, hop ? 7 : 1);
    EXPECT_EQ(p->jump_kind, 0);
    EXPECT_EQ(p->rolls, 1);
    EXPECT_EQ(p->rolls2, 0);
    EXPECT_STREQ(calls.text, "land_pos_set pl_land_sd ef_gr_set:0");
  }
  PLW* p = jumper(3, 0);
  in_air(p, -5, 0x20000);  // below the floor but rising: no landing
  answer(play_call::pl_touroku, 1);
  pl_mv033(p);
  // The order matters: the input is looked up, the air attack is started and the use is counted
  // afterwards. No landing call appears, although the player is below the floor.
  EXPECT_STREQ(calls.text, "pl_touroku pl_jatck_set touroku_nando__as_i32_i32");
  EXPECT_EQ(p->fall_attack + p->fall_attack2, 2);
  // The recovery after an air attack goes back to the flight when its timer runs out.
  for (int16_t t = 0; t <= 2; t++) {
    CASE("timer", t);
    p = jumper(6, 0);
    in_air(p, 40, 0x10000);
    p->attacking = 1;
    p->wk.timer0 = t;
    pl_mv036(p);
    EXPECT_EQ(p->wk.rtn[2], t <= 1 ? 1 : 6);
    EXPECT_EQ(p->attacking, t <= 1 ? 0 : 1);
    // The timer is lowered before it is tested, so 1 leaves at 0 and 0 leaves at -1, while 2
    // becomes 1 and waits. An equality test against 0 would miss the row that starts at 0.
    EXPECT_EQ(p->wk.timer0, t - 1);
  }
  // Air-guard and recovery steps land on the frame's foot while falling.
  int32_t (*foot_steps[])(PLW*) = {pl_mv034, pl_mv036};
  for (auto step : foot_steps) {
    p = jumper(4, 0);
    in_air(p, 40, -0x10000);
    // The player is 40 units up, so it is the answer of land_pos_ck and not the player's own
    // height that brings the landing.
    answer(play_call::land_pos_ck, 1);
    // The step is called directly, so the step byte 4 that jumper() sets does not choose the
    // function, and the same setup serves both.
    step(p);
    EXPECT_EQ(routine(p), 0x000302u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(calls.has("pl_land_sd"));
  }
}

TEST(jump_steps, custom_combo_air_chain) {
  session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    bool chains;
  } rows[] = {
      {"chain", [](PLW*) {}, true},
      {"timer below 2", [](PLW* p) { p->cc_timer = 1; }, false},
      {"+581 set", [](PLW* p) { p->cc_jump_check = 1; }, false},
      {"no attack step", [](PLW* p) { p->step_339 = 0; }, false},
      {"opponent flashing", [](PLW*) { p2()->cc_flash = 1; }, false},
      {"colour factor not 1", [](PLW* p) { p->wk.alpha = 0.5f; }, false},
      {"opponent moves first", [](PLW*) { p2()->move_priority = 1; }, false},
      {"CPU player", [](PLW* p) { p->cpu = 1; }, false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    // This baseline meets each condition, and 2 is the lowest timer that passes. Every failing row
    // then breaks a single condition, so its refusal has just one possible cause.
    p->cc_timer = 2;
    p->step_339 = 1;
    p->wk.alpha = 1.0f;
    // The attack check agrees in all rows, so a missing chain comes from the conditions and not
    // from the input.
    answer(play_call::pl_atck_ck, 1);
    r.set(p);
    oricom_jatck_ck(p);
    EXPECT_EQ(calls.has("pl_jatck_set"), r.chains);
  }
  // With +404 set the presses of this frame go to the attack.
  PLW* p = fresh();
  p->cc_timer = 2;
  p->wk.alpha = 1.0f;
  pl_step_404(p) = 1;
  presses(p, 0x20, 0);
  answer(play_call::pl_atck_ck, 1);
  oricom_jatck_ck(p);
  // The press must be copied to stored_presses, where the attack looks for it, and not merely let
  // the chain through.
  EXPECT_EQ(p->stored_presses, 0x20);
  EXPECT_TRUE(calls.has("pl_jatck_set"));
}

TEST(jump_steps, jump_record_outside_memory) {
  session held;
  PLW* p = fresh();
  p->cpu = 1;
  // An entry is four 32-bit values, 16 bytes, and 0xFFFFFFF8 + 16 wraps to 8 in 32 bits. A bounds
  // check made on the wrapped sum has to refuse that low address too.
  p->rates[0] = 0xFFFFFFF8u;  // the forward entry would wrap round to address 8
  pl_cpu_direction(p) = 1;
  p->wk.speed_x = 5;
  // The counter may already hold earlier reports, so the test compares with its value before the
  // call and expects exactly one more.
  uint32_t before = hole_calls("jump rate outside module memory");
  pl_mv037(p);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(p->wk.speed_y, 0);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.accel_y, 0);
  EXPECT_EQ(hole_calls("jump rate outside module memory"), before + 1);
  // A bad record gives zero speeds but does not stop the start: the pre-jump animation 16 still
  // begins.
  EXPECT_TRUE(started(p, 16));
}
