// The super gauge: gains with their level and stock sounds, what freezes it, the MAX state of
// types 3 and 5, the hand charge, the super gates and levels, the cost of a super, the super
// flash, the provoke's gift, the training refill, the MAX start checks and the guard-cancel
// gauge tests.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/move_start.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"
#include "tests/module/player/player_fixture.h"

using namespace play_test;
using player_test::request_count;

namespace {

// Sound requests (code 17) and side 0's voices (code 51) of one id since the last watch_sounds.
int32_t sounds(int32_t id) { return player_test::requests_of(17, id); }
int32_t voices(int32_t id) { return player_test::requests_of(51, id); }

// The guard-cancel roll's two checks, answering what a case asks.
int32_t roll_command, roll_start;
int32_t rec_roll_command(PLW*) {
  calls.add("cmd_gc_r_check");
  return roll_command;
}
int32_t rec_roll_start(PLW*) {
  calls.add("pl_sp_ok_ck3");
  return roll_start;
}
void rec_rage(PLW*, int32_t dx, int32_t dy) { calls.add("ef_pewto_set", dx * 100 + dy); }
void rec_tame(PLW*) { calls.add("ef_tame_set"); }

struct effects_bound {
  effects_bound() {
    port_test::bind(start_call::ef_pewto_set, &rec_rage);
    port_test::bind(start_call::ef_tame_set, &rec_tame);
  }
  ~effects_bound() {
    port_test::unbind(start_call::ef_pewto_set);
    port_test::unbind(start_call::ef_tame_set);
  }
};

PLW* gauge_player(uint8_t type, int16_t gauge) {
  PLW* p = fresh();
  p->groove_kind = type;
  p->groove_gauge = gauge;
  p->vitality = p->vitality_max = 1000;
  p->vitality_threshold = 300;
  p2()->vitality = 1000;
  player_test::watch_sounds(true);
  return p;
}

}  // namespace

TEST(super_gauge, gains_level_and_stock_sounds) {
  session held;
  struct row {
    uint8_t type;
    int16_t from, amount, max_timer;
    int16_t after;
    int32_t level_sounds, stock_sounds;
  };
  const row rows[] = {
      {0, 50, 10, 0, 60, 1, 0},    {0, 100, 20, 0, 120, 1, 0}, {0, 160, 20, 0, 168, 1, 0},
      {0, 50, 120, 0, 168, 3, 0},  {0, 168, 5, 0, 168, 0, 0},  {0, 55, 1, 0, 56, 1, 0},
      {1, 70, 10, 0, 80, 1, 0},    {1, 140, 10, 0, 144, 1, 0}, {1, 144, 10, 0, 144, 0, 0},
      {2, 100, 50, 0, 150, 0, 0},  {2, 190, 5, 0, 192, 1, 0},  {4, 60, 100, 0, 160, 0, 2},
      {4, 210, 10, 0, 216, 1, 1},  {4, 60, 20, 5, 60, 0, 0},   {4, 216, 1, 0, 216, 0, 0},
      {9, 50, 10, 0, 50, 0, 0},
  };
  for (const row& r : rows) {
    for (int calc = 0; calc < 2; calc++) {
      CASE("row", static_cast<int32_t>(&r - rows) * 10 + calc);
      PLW* p = gauge_player(r.type, r.from);
      p->max_timer = r.max_timer;
      if (calc != 0) {
        super_calc(p, r.amount);
      } else {
        super_add(p, r.amount);
      }
      EXPECT_EQ(p->groove_gauge, r.after);
      EXPECT_EQ(sounds(112) + sounds(114), r.level_sounds);
      EXPECT_EQ(sounds(116), r.stock_sounds);
    }
  }
  CASE(nullptr, 0);
  // Player 2's sounds are its own.
  PLW* p = gauge_player(0, 50);
  super_add(p2(), 0);
  p2()->groove_kind = 0;
  p2()->groove_gauge = 50;
  super_add(p2(), 10);
  EXPECT_EQ(sounds(113), 1);
  EXPECT_EQ(sounds(112), 0);
  EXPECT_EQ(p->groove_gauge, 50);
  player_test::unwatch_sounds();
}

TEST(super_gauge, types_3_and_5_fill_only_through_super_calc) {
  session held;
  for (uint8_t type = 3; type <= 5; type += 2) {
    CASE("type", type);
    PLW* p = gauge_player(type, 50);
    super_add(p, 30);
    EXPECT_EQ(p->groove_gauge, 50);
    EXPECT_EQ(request_count, 0);
  }
  CASE(nullptr, 0);

  // Type 5 fills to 72 and turns it into rage: gauge 0, MAX for 1,080 frames, voice 71.
  effects_bound bound;
  PLW* p = gauge_player(5, 60);
  super_calc(p, 20);
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(p->max_timer, 1080);
  EXPECT_EQ(voices(71), 1);
  EXPECT_EQ(sounds(114), 2);  // the rage start and the full gauge
  EXPECT_STREQ(calls.text, "ef_pewto_set:64");
  // Knocked out, the gauge still empties but no rage starts.
  p = gauge_player(5, 60);
  p->vitality = -1;
  super_calc(p, 20);
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(p->max_timer, 0);
  EXPECT_EQ(voices(71), 0);
  EXPECT_STREQ(calls.text, "");

  // Type 3 stops at 100 and MAX starts at once.
  p = gauge_player(3, 90);
  super_calc(p, 20);
  EXPECT_EQ(p->groove_gauge, 100);
  EXPECT_EQ(p->max_timer, 1);
  EXPECT_EQ(p->gauge_counter, 10);
  // Already in MAX, a full gauge changes nothing.
  super_calc(p, 5);
  EXPECT_EQ(p->groove_gauge, 100);
  // The entry-code-64 mode starts MAX in silence.
  p = gauge_player(3, 90);
  sys_work()->entry_code = 64;
  super_calc(p, 20);
  EXPECT_EQ(p->max_timer, 1);
  EXPECT_EQ(request_count, 0);
  player_test::unwatch_sounds();
}

TEST(super_gauge, losses_and_what_freezes_the_gauge) {
  session held;
  // Losses stop at 0; with a training gauge setting they hold the refill for 120 frames.
  PLW* p = gauge_player(0, 20);
  super_calc(p, -30);
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(p->gauge_hold, 0);
  p->groove_gauge = 100;
  sys_work()->gauge_rule[0] = 2;
  super_add(p, -30);
  EXPECT_EQ(p->groove_gauge, 70);
  EXPECT_EQ(p->gauge_hold, 120);
  p->gauge_hold = 5;
  super_calc(p, 0);
  EXPECT_EQ(p->gauge_hold, 5);

  struct row {
    uint8_t time_over, join_hold, round_result, ko, opponent_ko;
    int16_t cc_timer;
  };
  const row rows[] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                      {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 40}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    p = gauge_player(0, 80);
    sys_work()->time_over = r.time_over;
    sys_work()->join_hold = r.join_hold;
    p->round_result = r.round_result;
    p->ko_sequence = r.ko;
    p2()->ko_sequence = r.opponent_ko;
    p->cc_timer = r.cc_timer;
    super_add(p, 20);
    super_calc(p, 20);
    super_calc(p, -20);
    EXPECT_EQ(p->groove_gauge, 80);
  }
  player_test::unwatch_sounds();
}

TEST(super_gauge, hand_charge_of_type_3) {
  session held;
  for (uint8_t i = 0; i < 16; i++) {
    sp_gauge_tbl[i] = static_cast<uint8_t>(10 + i);
    sp_gauge_tbl2[i] = static_cast<uint8_t>(40 + i);
  }
  PLW* p = gauge_player(3, 0);
  p->reaction_end2 = 1;
  p->wk.facing = 0;
  p->opponent_side = 1;
  p->crouching = 1;
  p->charge_484 = 7;
  effects_bound bound;
  sp_gauge_up_set(p);
  EXPECT_EQ(routine(p), 0x000B00u);
  EXPECT_EQ(p->reaction_end, 1);
  EXPECT_EQ(p->reaction_end2, 0);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->charge_484, 0);
  EXPECT_EQ(p->gauge_counter, 10);
  EXPECT_TRUE(started(p, 39));
  EXPECT_EQ(sounds(66), 1);
  EXPECT_EQ(voices(15), 1);
  EXPECT_STREQ(calls.text, "ef_tame_set");
  // At or below the low-vitality line the charge uses the faster table.
  p->vitality = 300;
  sp_gauge_up_set(p);
  EXPECT_EQ(p->gauge_counter, 40);

  // A point each time the interval runs out; the step advances and the interval reloads.
  p->vitality = 1000;
  p->gauge_counter = 2;
  EXPECT_EQ(sp_gauge_up(p), 0);
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(sp_gauge_up(p), 0);
  EXPECT_EQ(p->groove_gauge, 1);
  EXPECT_EQ(p->charge_484, 1);
  EXPECT_EQ(p->gauge_counter, 11);
  // The step stops at 15.
  p->charge_484 = 15;
  p->gauge_counter = 1;
  sp_gauge_up(p);
  EXPECT_EQ(p->charge_484, 15);
  EXPECT_EQ(p->gauge_counter, 25);
  // The last point starts MAX, and the charge answers 1 from then on.
  p->groove_gauge = 99;
  p->gauge_counter = 1;
  EXPECT_EQ(sp_gauge_up(p), 1);
  EXPECT_EQ(p->groove_gauge, 100);
  EXPECT_EQ(p->max_timer, 1);
  EXPECT_EQ(sp_gauge_up(p), 1);
  // Other types do not charge.
  for (uint8_t type = 0; type <= 5; type += 5) {
    p = gauge_player(type, 10);
    p->gauge_counter = 1;
    EXPECT_EQ(sp_gauge_up(p), 0);
    EXPECT_EQ(p->groove_gauge, 10);
  }
  player_test::unwatch_sounds();
}

TEST(super_gauge, super_gates_and_levels) {
  session held;
  struct row {
    uint8_t type;
    int16_t gauge, max_timer, vitality, cc_timer;
    int32_t super, super3;
    int32_t level_for1, level_for2;
  };
  const row rows[] = {
      {0, 55, 0, 1000, 0, 0, 0, 0, 0},   {0, 56, 0, 1000, 0, 1, 0, 0, 0},   {0, 112, 0, 1000, 0, 1, 0, 1, 1},
      {0, 167, 0, 1000, 0, 1, 0, 1, 1},  {0, 168, 0, 1000, 0, 1, 1, 1, 2},  {1, 71, 0, 1000, 0, 0, 0, 0, 0},
      {1, 72, 0, 1000, 0, 1, 0, 0, 0},   {1, 0, 0, 1000, 2, 1, 0, 0, 0},    {1, 0, 0, 1000, 1, 0, 0, 0, 0},
      {2, 191, 0, 1000, 0, 0, 0, 2, 2},  {2, 192, 0, 1000, 0, 1, 1, 2, 2},  {3, 0, 0, 1000, 0, 0, 0, 0, 0},
      {3, 0, 0, 300, 0, 1, 0, 0, 0},     {3, 0, 1, 1000, 0, 1, 0, 0, 0},    {3, 0, 1, 300, 0, 1, 1, 2, 2},
      {4, 71, 0, 1000, 0, 0, 0, 0, 0},   {4, 72, 0, 1000, 0, 1, 0, 0, 0},   {4, 72, 5, 1000, 0, 1, 1, 2, 2},
      {5, 72, 0, 1000, 0, 0, 0, 2, 2},   {5, 0, 9, 1000, 0, 1, 1, 2, 2},    {7, 200, 9, 1000, 0, 0, 0, 1, 2},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = gauge_player(r.type, r.gauge);
    p->max_timer = r.max_timer;
    p->vitality = r.vitality;
    p->cc_timer = r.cc_timer;
    EXPECT_EQ(super_ck(p), r.super);
    EXPECT_EQ(super3_ck(p), r.super3);
    combo_last_ck(p, 1);
    EXPECT_EQ(p->strength, r.level_for1);
    combo_last_ck(p, 2);
    EXPECT_EQ(p->strength, r.level_for2);
  }
  player_test::unwatch_sounds();
}

TEST(super_gauge, cost_of_a_super_and_the_flash) {
  session held;
  struct row {
    uint8_t type, level;
    int16_t gauge, max_timer, cc_timer;
    int16_t gauge_after, max_after, cc_after;
  };
  const row rows[] = {
      {0, 0, 168, 0, 0, 112, 0, 0}, {0, 1, 168, 0, 0, 56, 0, 0},  {0, 2, 168, 0, 0, 0, 0, 0},
      {1, 0, 100, 0, 0, 28, 0, 0},  {1, 0, 90, 0, 30, 0, 0, 1},   {2, 0, 192, 0, 0, 0, 0, 0},
      {4, 0, 150, 40, 0, 78, 0, 0}, {3, 0, 80, 1, 0, 0, 0, 0},    {3, 0, 80, 0, 0, 80, 0, 0},
      {5, 0, 0, 500, 0, 0, 0, 0},   {5, 0, 50, 0, 0, 50, 0, 0},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = gauge_player(r.type, r.gauge);
    p->strength = r.level;
    p->max_timer = r.max_timer;
    p->cc_timer = r.cc_timer;
    combo_calc(p);
    EXPECT_EQ(p->countdown_321, 2);
    EXPECT_EQ(p->groove_gauge, r.gauge_after);
    EXPECT_EQ(p->max_timer, r.max_after);
    EXPECT_EQ(p->cc_timer, r.cc_after);
  }
  CASE(nullptr, 0);
  // The training setting 3 keeps the gauge full.
  PLW* p = gauge_player(0, 168);
  p->strength = 1;
  sys_work()->gauge_rule[0] = 3;
  combo_calc(p);
  EXPECT_EQ(p->groove_gauge, 168);

  const uint8_t hit_stop[3] = {2, 4, 6};
  const uint8_t plain[3] = {4, 10, 18};
  const uint8_t shell[3] = {3, 8, 15};
  for (uint8_t level = 0; level < 4; level++) {
    CASE("level", level);
    p = gauge_player(0, 0);
    p->strength = level;
    p->countdown_321 = 99;
    p2()->hit_stop = 99;
    super_time_set(p);
    EXPECT_EQ(p2()->hit_stop, level < 3 ? hit_stop[level] : 99);
    EXPECT_EQ(p->countdown_321, level < 3 ? plain[level] : 99);
    p->countdown_321 = 99;
    shl_super_time_set(p);
    EXPECT_EQ(p->countdown_321, level < 3 ? shell[level] : 99);
  }
  player_test::unwatch_sounds();
}

TEST(super_gauge, provoke_gives_the_opponent_gauge) {
  session held;
  const int16_t gifts[6] = {21, 18, 24, 12, 27, 9};
  for (uint8_t type = 0; type < 6; type++) {
    for (int side = 0; side < 2; side++) {
      CASE("type", type * 10 + side);
      gauge_player(0, 0);
      PLW* p = side == 0 ? p1() : p2();
      PLW* o = side == 0 ? p2() : p1();
      p->groove_kind = o->groove_kind = type;
      p->groove_gauge = o->groove_gauge = 0;
      o->vitality = p->vitality = 1000;
      provoke_gauge_up(p);
      EXPECT_EQ(o->groove_gauge, gifts[type]);
      EXPECT_EQ(p->groove_gauge, 0);
      EXPECT_EQ(p->state_580, 1);
    }
  }
  CASE(nullptr, 0);
  // No gift during the opponent's custom combo (type 1) or MAX (types 3-5).
  PLW* p = gauge_player(0, 0);
  p2()->groove_kind = 4;
  p2()->groove_gauge = 10;
  p2()->max_timer = 30;
  provoke_gauge_up(p);
  EXPECT_EQ(p2()->groove_gauge, 10);

  // A human's provoke count stops at 99; the versus setting and a CPU player count nothing.
  int8_t& count = reinterpret_cast<int8_t&>(p->arcade_state[1]);
  count = 97;
  provoke_gauge_up(p);
  EXPECT_EQ(count, 98);
  provoke_gauge_up(p);
  EXPECT_EQ(count, 99);
  provoke_gauge_up(p);
  EXPECT_EQ(count, 99);
  count = 5;
  sys_work()->versus = 1;
  provoke_gauge_up(p);
  sys_work()->versus = 0;
  p->cpu = 1;
  provoke_gauge_up(p);
  EXPECT_EQ(count, 5);
  player_test::unwatch_sounds();
}

TEST(super_gauge, training_refill) {
  session held;
  PLW* p = gauge_player(0, 10);
  p->gauge_hold = 2;
  pl_gauge_recover(0);
  pl_gauge_recover(0);
  EXPECT_EQ(p->groove_gauge, 10);
  pl_gauge_recover(0);
  EXPECT_EQ(p->groove_gauge, 11);
  // Type 3 also charges in the same frame while MAX is off.
  p = gauge_player(3, 10);
  p->gauge_counter = 1;
  sp_gauge_tbl[1] = 30;
  pl_gauge_recover(0);
  EXPECT_EQ(p->groove_gauge, 12);
  // Player 2 refills by its side; a side past the pair is a hole.
  p2()->groove_kind = 0;
  p2()->groove_gauge = 0;
  pl_gauge_recover(1);
  EXPECT_EQ(p2()->groove_gauge, 1);
  uint32_t holes = hole_calls("pl_gauge_recover: side outside 0-1");
  pl_gauge_recover(2);
  EXPECT_EQ(hole_calls("pl_gauge_recover: side outside 0-1"), holes + 1);
  player_test::unwatch_sounds();
}

TEST(super_gauge, max_start_checks) {
  session held;
  struct row {
    uint8_t phase, routine, mode, step, dizzy, cancel;
    int32_t ok;
  };
  const row rows[] = {
      {1, 0, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 0, 4, 0, 0, 0, 1},  {1, 0, 16, 0, 0, 0, 1},
      {1, 0, 20, 0, 0, 0, 1}, {1, 0, 3, 1, 0, 0, 0}, {1, 0, 5, 0, 0, 0, 0}, {1, 0, 5, 0, 0, 1, 1},
      {1, 0, 6, 0, 0, 0, 0}, {1, 0, 15, 0, 0, 0, 0}, {1, 0, 17, 0, 0, 0, 0}, {1, 0, 19, 0, 0, 0, 0},
      {1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = fresh();
    p->wk.phase = r.phase;
    pl_routine_set(p, r.routine, r.mode, r.step);
    p->wk.phase = r.phase;
    p->dizzy_pending = r.dizzy;
    p->step_461 = r.cancel;
    EXPECT_EQ(pl_max_start_ok_ck(p), r.ok);
    p->air_reactions = p->reaction_388 = 3;
    EXPECT_EQ(max_start_ok_ck(p), r.ok);
    // The counts are cleared only once the state test has passed.
    EXPECT_EQ(p->air_reactions, r.ok ? 0 : 3);
  }
  CASE(nullptr, 0);

  // Out of a damage reaction the state test is skipped and the start carries the mark.
  PLW* p = fresh();
  pl_routine_set(p, 1, 0, 0);
  p->reaction_end2 = 1;
  p->round_flag = p->air_step = p->crouching = 1;
  EXPECT_EQ(max_start_ok_ck(p), 1);
  EXPECT_EQ(p->reaction_end, 1);
  EXPECT_EQ(p->reaction_end2, 0);
  EXPECT_EQ(p->round_flag + p->air_step + p->crouching, 0);
  // Refusals after the counts are cleared.
  struct refusal {
    uint8_t jump_kind, time_over, ko, join_hold, result;
  };
  const refusal refusals[] = {{255, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
  for (const refusal& r : refusals) {
    CASE("refusal", static_cast<int32_t>(&r - refusals));
    p = fresh();
    p->jump_kind = r.jump_kind;
    sys_work()->time_over = r.time_over;
    sys_work()->ko = r.ko;
    sys_work()->join_hold = r.join_hold;
    p->round_result = r.result;
    p->reaction_388 = 4;
    p->crouching = 1;
    EXPECT_EQ(max_start_ok_ck(p), 0);
    EXPECT_EQ(p->reaction_388, 0);
    EXPECT_EQ(p->crouching, 1);
  }
  CASE(nullptr, 0);
  // Running MAX or airborne: refused before anything is cleared.
  p = fresh();
  p->max_timer = 1;
  p->reaction_388 = 4;
  EXPECT_EQ(max_start_ok_ck(p), 0);
  p->max_timer = 0;
  p->airborne = -1;
  EXPECT_EQ(max_start_ok_ck(p), 0);
  EXPECT_EQ(p->reaction_388, 4);
}

TEST(guard_cancel_checks, gauge_and_roll) {
  session held;
  struct row {
    uint8_t type;
    int16_t gauge, max_timer;
    int32_t ok;
  };
  const row rows[] = {{0, 55, 0, 0},  {0, 56, 0, 1},  {1, 71, 0, 0},  {1, 72, 0, 1}, {4, 72, 0, 1},
                      {2, 191, 0, 0}, {2, 192, 0, 1}, {3, 100, 0, 0}, {3, 0, 1, 1}, {5, 35, 0, 0},
                      {5, 36, 0, 1},  {5, 0, 1, 1},   {6, 200, 1, 0}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = gauge_player(r.type, r.gauge);
    p->max_timer = r.max_timer;
    EXPECT_EQ(gc_ck(p), r.ok);
  }
  CASE(nullptr, 0);

  // The roll kind asks the command check first and the start check only after it.
  port_test::bind(start_call::cmd_gc_r_check, &rec_roll_command);
  port_test::bind(start_call::pl_sp_ok_ck3, &rec_roll_start);
  struct roll_row {
    uint8_t roll_kind;
    int32_t command, start, ok;
    const char* asked;
  };
  const roll_row rolls[] = {{0, 1, 1, 0, ""},
                            {1, 0, 1, 0, "cmd_gc_r_check"},
                            {1, 1, 0, 0, "cmd_gc_r_check pl_sp_ok_ck3"},
                            {1, 1, 1, 1, "cmd_gc_r_check pl_sp_ok_ck3"},
                            {2, 1, 1, 0, ""}};
  PLW* p = nullptr;
  for (const roll_row& r : rolls) {
    CASE("roll", static_cast<int32_t>(&r - rolls));
    p = fresh();
    p->groove_props490[8] = r.roll_kind;
    roll_command = r.command;
    roll_start = r.start;
    calls.clear();
    EXPECT_EQ(pl_gc_roll_ck(p), r.ok);
    EXPECT_STREQ(calls.text, r.asked);
  }
  CASE(nullptr, 0);
  port_test::unbind(start_call::cmd_gc_r_check);
  port_test::unbind(start_call::pl_sp_ok_ck3);

  // The crushed guard's bounce.
  pl_routine_set(p, 1, 2, 0);
  gc_bound_set(p);
  EXPECT_EQ(routine(p), 0x010204u);
  EXPECT_EQ(p->state_416, 1);
  EXPECT_EQ(p->wk.speed_x, -98304);
  EXPECT_EQ(p->wk.speed_y, 655360);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.accel_y, -32768);
}
