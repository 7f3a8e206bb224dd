// The boot steps, a new game's set-up and its draws, the game scene's frame with and without a
// challenger, the participation dispatcher and the join.
#include <stdint.h>
#include <string.h>

#include "game/flow/flow_named.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_game;
using flow_test::hole_calls;

namespace {

// Calls the root steps directly on a fresh record and reads back the fields they change. A step
// number past the end of a table, such as 200, makes the dispatcher record a hole, which shows
// that it was reached without running a real step. Works whose move is banner_move show whether a
// frame ran their list. This counter and the hole counts are not cleared by fresh_game, so tests
// zero the one and compare the others with an earlier reading.
int32_t banner_moves;
void banner_move(WORK*) { banner_moves++; }

// Made of bytes only, 80 in all and without padding, so two copies can be compared whole with
// memcmp.
struct side_rows {
  uint8_t enemy[2][15], special[2][15], grooves[2][5], grooves2[2][5];
};

side_rows orders() {
  side_rows r;
  memcpy(r.enemy, Enemy_seq_work, 30);
  memcpy(r.special, Enemy_seq_work2, 30);
  memcpy(r.grooves, Groove_seq_work, 10);
  memcpy(r.grooves2, Groove_seq_work2, 10);
  return r;
}

void pools() {
  // 0x28 is 40, so both branches give cell i the value i, from 0 to 47.
  for (uint32_t i = 0; i < 48; i++) em_id_tbl__128[i] = static_cast<uint8_t>(i < 40 ? i : 0x28 + (i - 40));
  for (uint32_t i = 0; i < 120; i++) enemy_seq_tbl[i] = (i % 3 == 0) ? 1 : 0xFF;
}

}  // namespace

TEST(game_root, boot_steps_seed_then_hand_over_to_the_attract_cycle) {
  SYSTEM_WORK* s = fresh_game();
  // Differs from the 195 and 1 expected below, so the check proves that init_system seeded both
  // halves.
  Krnd0 = 9;
  Krnd1 = 9;
  init_system();
  EXPECT_EQ(s->main_step, 1);
  EXPECT_EQ(Krnd1, 195);
  EXPECT_EQ(Krnd0, 1);
  s->root_step = 4;
  init_exit();
  EXPECT_EQ(s->main_mode, 1);
  EXPECT_EQ(s->entry_code, 64);
  EXPECT_EQ(s->main_step, 0);
  EXPECT_EQ(s->root_step, 0);
}

TEST(game_root, game_start_draws_six_values_before_the_enemy_orders) {
  pools();
  // The step of 3 gives two cases, nobody joined and both sides joined.
  for (uint32_t joined = 0; joined < 4; joined += 3) {
    CASE("joined", joined);
    SYSTEM_WORK* s = fresh_game();
    // Fills the upper half with a non-zero pattern to show that the start clears it. It comes
    // before the field writes, so it cannot overwrite one of them.
    memset(SystemWork + 256, 0xAB, 256);
    s->joined = static_cast<uint8_t>(joined);
    s->config_choice = 1;
    s->game_mode = 3;
    s->match_format = 1;
    RndInit();
    game_root_init();
    // Copied out now, because make_enemy_tbl below writes the same arrays again.
    side_rows got = orders();

    EXPECT_EQ(s->main_step, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(s->challenger, joined);
    EXPECT_EQ(s->config_set, 20);
    EXPECT_EQ(s->training, 1);
    EXPECT_EQ(s->not_arcade, 1);
    EXPECT_EQ(SystemWork[256 + 100], 0);

    // The same six draws, then the orders built from where they leave the generator.
    RndInit();
    uint8_t draws[6];
    for (uint32_t i = 0; i < 6; i++) draws[i] = static_cast<uint8_t>(Rnd() & 7);
    for (uint32_t side = 0; side < 2; side++) {
      EXPECT_EQ(player_work[side].draw_1336, draws[3 * side]);
      EXPECT_EQ(player_work[side].draw_1337, draws[3 * side + 1]);
      EXPECT_EQ(player_work[side].line_choice, draws[3 * side + 2]);
    }
    make_enemy_tbl();
    side_rows again = orders();
    EXPECT_EQ(memcmp(&got, &again, sizeof got), 0);
  }
  SYSTEM_WORK* s = fresh_game();
  s->config_choice = 0;
  game_root_init();
  EXPECT_EQ(s->config_set, 8);
  EXPECT_EQ(s->not_arcade, 0);
  EXPECT_EQ(s->training, 0);
}

TEST(game_root, game_scene_runs_the_arrival_only_with_a_challenger) {
  SYSTEM_WORK* s = fresh_game();
  WORK* w = Pull_work(nullptr, 8, pull_end);
  w->move = port_slot_of(&banner_move);
  s->scene_step = 200;  // past the table: the step itself is a hole either way
  // The arrival in its second countdown step, which only counts +72 down.
  s->here_step = 2;
  s->here_timer = 5;
  uint32_t step = hole_calls("game_main_jmp__41");
  banner_moves = 0;
  GameTransReset();
  GameMainMove();
  // The scene step is dispatched in both calls; the countdown, the banner list and the draw wait
  // for a challenger.
  EXPECT_EQ(hole_calls("game_main_jmp__41"), step + 1);
  EXPECT_EQ(s->here_timer, 5);
  EXPECT_EQ(banner_moves, 0);
  EXPECT_EQ(game_trans_num, 0);

  s->challenger = 2;
  GameMainMove();
  EXPECT_EQ(hole_calls("game_main_jmp__41"), step + 2);
  EXPECT_EQ(s->here_timer, 4);
  EXPECT_EQ(banner_moves, 1);
  EXPECT_EQ(game_trans_num, 1);
  EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_here));
}

TEST(game_root, participation_runs_unless_the_entries_turn_it_off) {
  SYSTEM_WORK* s = fresh_game();
  // Both numbers lie past the table, so each player dispatched adds one hole, two per call.
  player_work[0].participation = 200;
  player_work[1].participation = 201;
  uint32_t before = hole_calls("pl_over_jmp__102");
  s->cont_side = 3;
  s->no_part = 1;
  PlOverMove();
  // The continue side is cleared even when participation is off.
  EXPECT_EQ(s->cont_side, 0);
  EXPECT_EQ(hole_calls("pl_over_jmp__102"), before);
  s->no_part = 0;
  PlOverMove();
  EXPECT_EQ(hole_calls("pl_over_jmp__102"), before + 2);
}

TEST(game_root, join_transition_and_regulation_exit) {
  SYSTEM_WORK* s = fresh_game();
  s->joined = 1;
  s->challenger = 0;
  to_attend_sub(&player_work[1]);
  // Player 2's side bit is 2, so joined goes from 1 to 3 while challenger holds the newcomer's bit
  // alone.
  EXPECT_EQ(s->joined, 3);
  EXPECT_EQ(s->challenger, 2);
  EXPECT_EQ(s->challenger_in, 1);
  EXPECT_EQ(s->join_hold, 1);
  EXPECT_EQ(player_work[1].participation, 1);

  // 256 must act like 0, as only the low byte of the choice counts; 2 is no known choice and
  // leaves the 9 in place.
  const uint32_t choices[] = {0, 1, 2, 256};
  const uint8_t step[] = {3, 4, 9, 3};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("choice", choices[i]);
    uint8_t r[4] = {0, 0, 9, 0};
    To_Regulation_Exit(r, choices[i]);
    EXPECT_EQ(r[2], step[i]);
  }
}

TEST(game_root, logic_step_without_frame_skip_obeys_the_sleep) {
  SYSTEM_WORK* s = fresh_game();
  s->main_mode = 200;
  uint32_t before = hole_calls("main_loop_jmp__50");
  SystemSleep = 2;
  main_loop_sub();
  EXPECT_EQ(hole_calls("main_loop_jmp__50"), before);
  SystemSleep = 0;
  main_loop_sub();
  EXPECT_EQ(hole_calls("main_loop_jmp__50"), before + 1);
}

TEST(game_root, tables_of_other_parts_are_found_by_name_and_bounded) {
  // Applies the fix-up list, without which the table cells would not hold their slots yet.
  fresh_game();
  flow_named_table loop{"main_loop_jmp__50", 4, 0, false};
  EXPECT_EQ(loop.cell(0), main_loop_jmp__50[0]);
  // Without this the comparison above would also pass with both sides at 0, the value that stands
  // for no cell.
  EXPECT_NE(loop.cell(0), 0u);
  EXPECT_EQ(loop.cell(4), 0u);
  flow_named_table missing{"no_such_table__1", 4, 0, false};
  EXPECT_EQ(missing.cell(0), 0u);
  flow_named_table function{"Rnd", 4, 0, false};  // a function is no table
  EXPECT_EQ(function.cell(0), 0u);
}

TEST(game_root, continue_and_game_over_frames_run_list_five_and_queue_their_draw) {
  struct row {
    void (*frame)();
    const char* table;
  };
  const row rows[] = {{ContinueMainMove, "continue_main_jmp__38"}, {GameoverMainMove, "gameover_main_jmp__38"}};
  for (const row& r : rows) {
    CASE(r.table, 0);
    SYSTEM_WORK* s = fresh_game();
    // Placed in list 5, so one banner move shows that the frame ran that list.
    WORK* w = Pull_work(nullptr, 5, pull_end);
    w->move = port_slot_of(&banner_move);
    s->scene_step = 200;
    uint32_t step = hole_calls(r.table);
    banner_moves = 0;
    GameTransReset();
    r.frame();
    EXPECT_EQ(hole_calls(r.table), step + 1);
    EXPECT_EQ(banner_moves, 1);
    EXPECT_EQ(game_trans_num, 1);
    EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_dm00));
  }
}

TEST(game_root, play_demo_frame_rebuilds_the_draw_stacks) {
  fresh_game();
  WORK* w = Pull_work(nullptr, 4, pull_end);
  w->shown = 1;
  w->stack = 3;
  // Shares stack 3 with the first work, so a transfer of list 6 would raise the count below to 2.
  WORK* hidden = Pull_work(nullptr, 6, pull_end);  // lists past 4 are not transferred
  hidden->shown = 1;
  hidden->stack = 3;
  // A slow-motion frame of the fight update: its gate counts down and the lists stay put.
  sys_work()->slow_cycles = 1;
  sys_work()->slow_frames = 2;
  PlDemoMove();
  EXPECT_EQ(sys_work()->slow_frames, 1);
  EXPECT_EQ(sys_work()->frozen, 1);
  EXPECT_EQ(Trans_stk_ctr[3], 1);
  EXPECT_EQ(Trans_stk_ptr[3][0], port_addr(w));
}
