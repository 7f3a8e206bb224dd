// The scene tree above the fight: the start-up frames, the game mode's order of steps, the root
// modes' set-up and exit, their table, and the fight's draw callback.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/flow/system_start.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/widescreen.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/load/load_fixture.h"

using flow_test::hole_calls;
using scene_test::calls;
using scene_test::fresh_system;
using scene_test::release;
using scene_test::stand_in;

namespace scene_test {
// The single definition of the log declared in the fixture header. The fake routines append their
// names to it and fresh_system() empties it, so its text is the order of the calls since then.
call_log calls;
}

namespace {

namespace sc = scene_call;

// Start-up callees as their owner describes them: the first advances the step, the second hands
// the loop to the attract cycle.
void fake_init_system() {
  calls.add("init_system");
  // Moves MainInit on to the second entry of its table for the next frame.
  sys_work()->main_step++;
}
void fake_init_exit() {
  calls.add("init_exit");
  // From the next frame on, Main_Loop takes entry 1 of its own table, where the test puts
  // fake_main_demo.
  sys_work()->main_mode = 1;
}
void fake_main_demo() { calls.add("MainDemo"); }

// fresh_system() clears the player records, so a nonzero psw means that the frame under test has
// already filled it.
bool pads_read() { return player_work[0].psw != 0; }
int32_t reset_answer, reset_mode;
// The name itself records the order: pads read too early would log "PlOverMove(after-pads)" and
// fail the text comparison.
void fake_pl_over() { calls.add(pads_read() ? "PlOverMove(after-pads)" : "PlOverMove"); }
// Keeps the mode it was given for a later check and returns the answer chosen by the row, so the
// test decides whether a reset happens.
int32_t fake_reset(int32_t mode) {
  reset_mode = mode;
  calls.add(pads_read() ? "pads CS_SoftResetCheck" : "CS_SoftResetCheck");
  return reset_answer;
}
void fake_root_init() { calls.add("game_root_init"); }
void fake_root_main() { calls.add("game_root_main"); }

void fake_pause_init() { calls.add("CS_PauseInit"); }
void fake_nando_init() { calls.add("nando_init"); }
void fake_replay_set() { calls.add("Replay_play_set"); }
int32_t face_mask;
void fake_face(int32_t mask) {
  face_mask = mask;
  calls.add("load_player_face");
}
int32_t fake_easy() {
  calls.add("EasySelectMainMove");
  return 0;
}
void fake_select() { calls.add("SelectMainMove"); }
void fake_game_main() { calls.add("GameMainMove"); }
void fake_continue() { calls.add("ContinueMainMove"); }
int32_t fake_ending(int32_t) {
  calls.add("EndingMainMove");
  return 0;
}
void fake_gameover() { calls.add("GameoverMainMove"); }
uint8_t fill_flag_seen;
void fake_draw() {
  // The flag has to be copied during the call, because draw_game() has cleared it again by the
  // time the test can look.
  fill_flag_seen = port_wide_probe.stage_flags;
  calls.add("draw_game__matched");
}

// These routines are replaced by loggers while initialize() runs. A test that uses this must end
// with release_root_calls(), or later tests would still reach the loggers.
void stand_in_root_calls() {
  stand_in(sc::CS_PauseInit, fake_pause_init);
  stand_in(sc::nando_init, fake_nando_init);
  stand_in(sc::Replay_play_set, fake_replay_set);
  stand_in(sc::load_player_face, fake_face);
}
void release_root_calls() {
  release(sc::CS_PauseInit);
  release(sc::nando_init);
  release(sc::Replay_play_set);
  release(sc::load_player_face);
}

}  // namespace

TEST(scene_tree, start_up_takes_two_frames_then_the_attract_cycle_runs) {
  // Applying the fixups first gives the tables their normal entries, which the test then
  // overwrites in part. The same call at the end puts them back for later tests.
  port_apply_fixups(port_fixup_list1);
  MainInitJmpTbl__38[0] = port_slot_of(fake_init_system);
  MainInitJmpTbl__38[1] = port_slot_of(fake_init_exit);
  main_loop_jmp__50[1] = port_slot_of(fake_main_demo);
  fresh_system(0);
  SystemSleep = 0;
  // The log is not cleared between frames, so each text repeats the earlier calls. Frame 1 runs
  // step 0, frame 2 runs step 1 and switches main_mode, and frame 3 takes the other branch of the
  // loop.
  const char* want[] = {"init_system", "init_system init_exit", "init_system init_exit MainDemo"};
  for (int32_t frame = 0; frame < 3; frame++) {
    CASE("frame", frame + 1);
    Main_Loop();
    EXPECT_STREQ(calls.text, want[frame]);
  }
  // A step byte past the table calls nothing and reports the table.
  fresh_system(0);
  sys_work()->main_step = 2;
  // The reports add up over the whole run, so the test compares against the count from before the
  // call.
  uint32_t before = hole_calls("MainInitJmpTbl__38");
  MainInit();
  EXPECT_STREQ(calls.text, "");
  EXPECT_EQ(hole_calls("MainInitJmpTbl__38"), before + 1);
  port_apply_fixups(port_fixup_list1);
}

TEST(scene_tree, game_mode_steps_in_order_and_stops_after_a_reset) {
  port_apply_fixups(port_fixup_list1);
  main_game_jmp__38[0] = port_slot_of(fake_root_init);
  main_game_jmp__38[1] = port_slot_of(fake_root_main);
  stand_in(sc::PlOverMove, fake_pl_over);
  stand_in(sc::CS_SoftResetCheck, fake_reset);
  struct row {
    const char* what;
    uint8_t pause, step;
    int32_t reset;
    const char* log;
  };
  // A pause leaves out only the pad reading; the reset check and the step still run. A reset
  // answer of 1 leaves out the step.
  const row rows[] = {
      {"step 0", 0, 0, 0, "PlOverMove pads CS_SoftResetCheck game_root_init"},
      {"step 1", 0, 1, 0, "PlOverMove pads CS_SoftResetCheck game_root_main"},
      {"paused: the pads are not read", 1, 1, 0, "PlOverMove CS_SoftResetCheck game_root_main"},
      {"a reset ends the frame", 0, 1, 1, "PlOverMove pads CS_SoftResetCheck"},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_system(0);
    CS_Pause_Work[0] = r.pause;
    sys_work()->main_step = r.step;
    reset_answer = r.reset;
    // -1 is a value the check is not expected to receive, so the 1 below proves that this frame
    // passed it.
    reset_mode = -1;
    MainGame();
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(reset_mode, 1);
  }
  // The pause byte lies outside what fresh_system() clears, so the test has to put it back itself.
  CS_Pause_Work[0] = 0;
  release(sc::PlOverMove);
  release(sc::CS_SoftResetCheck);
  port_apply_fixups(port_fixup_list1);
}

TEST(root_modes, initialize_sets_up_a_game_by_its_mode) {
  flow_test::fresh_pools();
  stand_in_root_calls();
  struct row {
    uint8_t mode;
    uint8_t root_step;
    uint32_t stage;
    uint8_t network, level;
  };
  // Sys+55 = 4 and Sys+84 = 9 before: only the single-player course takes the base level.
  const row rows[] = {{0, 1, 0, 0, 4}, {1, 1, 0, 0, 9}, {3, 1, 10, 0, 9}, {5, 1, 0, 1, 9}};
  // The record starts as 0xFF and the stage and background hold other values, so the results must
  // have been written by initialize(). Mode 3 sets the stage to 10 and mode 5 turns the network
  // flag on.
  for (const row& r : rows) {
    CASE("mode", r.mode);
    SYSTEM_WORK* s = fresh_system(0xFF);
    s->game_mode = r.mode;
    s->base_level = 4;
    s->boss_set = 9;
    stage_type = 7;
    bg_type = 5;
    bg_color_tbl[0] = 0x00123456;
    initialize();
    EXPECT_EQ(s->root_step, r.root_step);
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(stage_type, r.stage);
    EXPECT_EQ(s->network, r.network);
    EXPECT_EQ(s->boss_set, r.level);
    EXPECT_STREQ(calls.text, "CS_PauseInit nando_init");
    const uint8_t* b = SystemWork;
    // One sum checks the whole group: a field still holding its 0xFF fill makes it nonzero.
    EXPECT_EQ(s->frozen + s->rank_hold + b[4] + b[5] + b[6] + b[7] + s->no_boss + s->cpu_challenger, 0);
    EXPECT_EQ(s->ko_hold + s->join_hold + s->fight_frames, 0);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(b[8], 0xFF);  // past the cleared bytes
    // In these modes the challenger keeps its old value; replay playback is the mode that clears
    // it.
    EXPECT_EQ(s->challenger, 0xFF);
    for (uint32_t side = 0; side < 2; side++) {
      // The player records were zeroed before, so the closing 0xFF also comes from initialize().
      const uint8_t order[4] = {0, 1, 2, 0xFF};
      EXPECT_EQ(memcmp(player_work[side].team_order, order, 4), 0);
    }
    EXPECT_EQ(bg_type, 0u);
    // Choosing background 0 must also pass its colour from the table to the renderer.
    EXPECT_EQ(flGetRenderState(20), 0x00123456u);
  }
  release_root_calls();
}

TEST(root_modes, replay_playback_skips_the_select_and_loads_its_scene) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  flow_test::fresh_pools();
  stand_in_root_calls();
  // The five scenes put their files into a small free area from offset 0x500000 on, each file
  // to a place of its own.
  static uint8_t area[0x180000];
  // The start is moved back by 0x500000 so that start plus offset lands in the array. Offset
  // 0x670000 becomes area + 0x170000, inside its 0x180000 bytes.
  RAM_FREE_WORK_START = port_addr(area) - 0x500000;
  auto at = [](uint32_t offset) { return area + (offset - 0x500000); };
  stg_bin_eng[0] = 20;  // stage 0: its files at 0x500000 and 0x670000
  stg_bin_eng[1] = 21;
  // A scene owns two entries in each table, at twice its number and one after. Scene 2 gets files
  // 30 and 31 at 0x501000 and 0x501800, scene 11 gets 32 and 33, and scene 6 gets 34 and 35.
  const uint32_t scenes[3] = {2, 11, 6};
  for (uint32_t i = 0; i < 3; i++) {
    load_file_eng[scenes[i] * 2] = static_cast<int16_t>(30 + 2 * i);
    load_file_eng[scenes[i] * 2 + 1] = static_cast<int16_t>(31 + 2 * i);
    load_adrs_tbl[scenes[i] * 2] = 0x500000 + 0x1000 * (i + 1);
    load_adrs_tbl[scenes[i] * 2 + 1] = 0x500000 + 0x800 + 0x1000 * (i + 1);
  }
  load_adrs_tbl[2] = 0x504000;  // scene 1: its fixed files 238 and 240
  load_adrs_tbl[3] = 0x504800;
  // Scene 6's second file and scene 1's first share a place: the later load keeps it.
  load_adrs_tbl[13] = 0x504000;
  SYSTEM_WORK* s = fresh_system(0);
  s->game_mode = 7;
  s->challenger = 3;
  initialize();
  // Step 2 is the fight's entry in the root table, while the other modes above start at 1, the
  // select.
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(s->challenger, 0);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(player_work[0].side_no, 0);
  EXPECT_EQ(player_work[0].side_bit, 1);
  EXPECT_EQ(player_work[1].side_no, 1);
  EXPECT_EQ(player_work[1].side_bit, 2);
  EXPECT_STREQ(calls.text, "CS_PauseInit Replay_play_set load_player_face nando_init");
  // The mask has both side bits, 1 and 2, so the faces of both players are asked for.
  EXPECT_EQ(face_mask, 3);
  EXPECT_TRUE(load_fixture::holds_entry(at(0x500000), 2, 20));  // scene 0: the stage
  EXPECT_TRUE(load_fixture::holds_entry(at(0x670000), 2, 21));
  EXPECT_TRUE(load_fixture::holds_entry(at(0x501000), 2, 30));  // scene 2
  EXPECT_TRUE(load_fixture::holds_entry(at(0x501800), 2, 31));
  EXPECT_TRUE(load_fixture::holds_entry(at(0x504800), 2, 240));  // scene 1
  EXPECT_TRUE(load_fixture::holds_entry(at(0x502000), 2, 32));  // scene 11
  EXPECT_TRUE(load_fixture::holds_entry(at(0x503000), 2, 34));  // scene 6
  // File 35 here, and not 238, shows that scene 6 was loaded after scene 1; with the order
  // reversed the place would hold 238.
  EXPECT_TRUE(load_fixture::holds_entry(at(0x504000), 2, 35));  // scene 6 after scene 1
  release_root_calls();
}

TEST(root_modes, game_exit_returns_to_the_attract_cycle) {
  flow_test::fresh_pools();
  SYSTEM_WORK* s = fresh_system(0x5A);
  bg_type = 3;
  bg_color_tbl[0] = 0x00ABCDEF;
  game_exit();
  const uint8_t* b = SystemWork;
  EXPECT_EQ(s->main_mode, 1);
  EXPECT_EQ(s->entry_code, 64);
  // The clearing covers bytes 1 to 15. Bytes 16 and 49, checked further down, must keep the 0x5A
  // fill, which shows that it does not run on into the rest of the record.
  for (uint32_t i = 1; i < 16; i++) {
    CASE("byte", i);
    EXPECT_EQ(b[i], 0);
  }
  EXPECT_EQ(s->flag85, 0);
  EXPECT_EQ(b[16], 0x5A);
  EXPECT_EQ(b[49], 0x5A);
  EXPECT_EQ(bg_type, 0u);
  EXPECT_EQ(flGetRenderState(20), 0x00ABCDEFu);
}

TEST(root_modes, the_root_table_runs_each_mode_and_its_scene_machine) {
  port_apply_fixups(port_fixup_list1);
  stand_in(sc::EasySelectMainMove, fake_easy);
  stand_in(sc::SelectMainMove, fake_select);
  stand_in(sc::GameMainMove, fake_game_main);
  stand_in(sc::ContinueMainMove, fake_continue);
  stand_in(sc::EndingMainMove, fake_ending);
  stand_in(sc::GameoverMainMove, fake_gameover);
  struct row {
    uint32_t mode;
    uint8_t easy;
    const char* log;
  };
  // Mode 1 appears twice because not_arcade chooses between its two select screens; the other
  // modes have one machine each.
  const row rows[] = {{1, 1, "EasySelectMainMove"}, {1, 0, "SelectMainMove"}, {2, 0, "GameMainMove"},
                      {3, 0, "ContinueMainMove"},   {4, 0, "EndingMainMove"}, {5, 0, "GameoverMainMove"}};
  for (const row& r : rows) {
    CASE("mode", r.mode);
    fresh_system(0)->not_arcade = r.easy;
    port_slot_call<void()>(gm_root_m_jmp__76[r.mode], "test");
    EXPECT_STREQ(calls.text, r.log);
  }
  // The entries for set-up and exit are only compared, not run, as the tests above call both
  // functions directly.
  EXPECT_EQ(gm_root_m_jmp__76[0], port_slot_of(initialize));
  EXPECT_EQ(gm_root_m_jmp__76[6], port_slot_of(game_exit));
  EXPECT_EQ(main_loop_jmp__50[2], port_slot_of(MainGame));
  release(sc::EasySelectMainMove);
  release(sc::SelectMainMove);
  release(sc::GameMainMove);
  release(sc::ContinueMainMove);
  release(sc::EndingMainMove);
  release(sc::GameoverMainMove);
}

TEST(root_modes, the_fight_is_drawn_with_the_edge_fill_on) {
  stand_in(sc::draw_game__matched, fake_draw);
  // No fresh_system() here, so the log is emptied by hand.
  calls.clear();
  // The pass starts at 2 to show that draw_game() returns it to 0. The stage flag starts at 0, so
  // the 1 seen inside the call was set for the drawing alone.
  port_wide_probe.draw_pass = 2;
  port_wide_probe.stage_flags = 0;
  fill_flag_seen = 0;
  draw_game();
  EXPECT_STREQ(calls.text, "draw_game__matched");
  EXPECT_EQ(fill_flag_seen, 1);
  EXPECT_EQ(port_wide_probe.stage_flags, 0);
  EXPECT_EQ(port_wide_probe.draw_pass, 0);
  release(sc::draw_game__matched);
}
