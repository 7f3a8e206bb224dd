// The fight update: the slow-motion gate, the order of its steps and lists with and without a
// custom-combo freeze, rule hook 9, the round clock and KO test, and the draw-stack transfer.
#include "game/flow/fight_frame.h"

#include "port/plugins/rule_hook_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_fixture.h"

using namespace play_test;

namespace {

namespace fc = fight_call;

void rec_oshi() { seen.add("oshi"); }
void rec_check() { seen.add("check"); }
void rec_scroll() { seen.add("scroll"); }
int32_t camera_arg;
void rec_camera(int32_t kind) {
  camera_arg = kind;
  seen.add("camera");
}
void rec_stage() { seen.add("stage"); }
int32_t hook_seen;
int64_t rec_rules(int32_t hook, uint32_t) {
  hook_seen = hook;
  seen.add("rules");
  return 0;
}
void rec_player(PLW* p) { note("pl", p); }
void rec_work(WORK* w) {
  char text[4] = {'L', static_cast<char>('0' + w->list), 0, 0};
  if (w->list == work_list_hitck) text[1] = 'H';
  seen.add(text);
}

// Both players in play (player 1 moves first), one recording work on each of lists 0-7 and on
// the hit-check chain, and the fight update's named callees recording.
void fresh_fight() {
  Work_init_all_all();  // before the players: it resets their records
  fresh_play();
  poke(&pl_move_tbl[0], rec_player);
  player_work[0].move_priority = 1;
  for (uint32_t list = 0; list < 8; list++) Pull_work(nullptr, list, pull_end)->move = port_slot_of(rec_work);
  Pull_hitck(nullptr, work_list_hitck, pull_end)->wk.move = port_slot_of(rec_work);
  bind(fc::oshi_move_vanilla, rec_oshi);
  bind(fc::check, rec_check);
  bind(fc::ScrollMainMove, rec_scroll);
  bind(fc::camera_move, rec_camera);
  bind(fc::stage_set_move, rec_stage);
  bind(rule_hook::port_rules_call, rec_rules);
  seen.clear();
}

void unbind_fight() {
  unbind(fc::oshi_move_vanilla);
  unbind(fc::check);
  unbind(fc::ScrollMainMove);
  unbind(fc::camera_move);
  unbind(fc::stage_set_move);
  unbind(rule_hook::port_rules_call);
  port_rule_hook_on[9] = 0;
  unbind_all();
  Work_init_all_all();
}

const char* players = "special_ck1 pl1 special_ck2 pl2";
const char* full = "special_ck1 pl1 special_ck2 pl2 oshi check scroll camera stage LH L1 L4 L7 L0 L3 L2 L5 L6";
const char* frozen = "L2 L5 L6";

}  // namespace

TEST(fight_frame, slow_motion_gate) {
  fresh_fight();
  SYSTEM_WORK* s = sys_work();
  s->slow_cycles = 2;
  s->slow_frames = 3;
  s->slow_len = 3;
  const uint8_t was_frozen[8] = {1, 1, 0, 1, 1, 0, 0, 0};
  const uint8_t cycles[8] = {2, 2, 1, 1, 1, 0, 0, 0};
  for (uint32_t f = 0; f < 8; f++) {
    CASE("update", f);
    seen.clear();
    game_move_sub();
    EXPECT_EQ(s->frozen, was_frozen[f]);
    EXPECT_EQ(s->slow_cycles, cycles[f]);
    EXPECT_STREQ(seen.text, was_frozen[f] ? frozen : full);
  }
  EXPECT_EQ(camera_arg, 1);
  unbind_fight();
}

TEST(fight_frame, custom_combo_freeze_and_rule_hook_9) {
  for (uint32_t side = 0; side < 2; side++) {
    CASE("flash side", side);
    fresh_fight();
    player_work[side].cc_flash = 1;
    game_move_sub();
    // The flashing player still steps; the other waits (its routine does not run).
    const char* expected = side == 0 ? "special_ck1 pl1 oshi check scroll camera L0 L3 L2 L5 L6"
                                     : "special_ck2 pl2 oshi check scroll camera L0 L3 L2 L5 L6";
    EXPECT_STREQ(seen.text, expected);
    // The round clock does not count either.
    sys_work()->timer_frames = 5;
    sys_work()->round_timer = 10;
    game_round_end_ck();
    EXPECT_EQ(sys_work()->timer_frames, 5);
    unbind_fight();
  }
  fresh_fight();
  port_rule_hook_on[9] = 1;
  game_move_sub();
  EXPECT_EQ(hook_seen, 9);
  char expected[160];
  strcpy(expected, players);
  strcat(expected, " rules check scroll camera stage LH L1 L4 L7 L0 L3 L2 L5 L6");
  EXPECT_STREQ(seen.text, expected);
  unbind_fight();
}

TEST(fight_frame, round_clock_and_ko_test) {
  fresh_play();
  SYSTEM_WORK* s = sys_work();
  int16_t saved[4];
  memcpy(saved, round_timer_tbl, sizeof saved);
  round_timer_tbl[2] = 2;
  s->timer_speed = 2;
  s->round_timer = 1;
  s->timer_frames = 2;
  // The count drops every 3 frames; below 0 it is time over, both counters at 0.
  const int16_t counts[6] = {1, 1, 0, 0, 0, 0};
  const int16_t frames[6] = {1, 0, 2, 1, 0, 0};
  const uint8_t over[6] = {0, 0, 0, 0, 0, 1};
  for (uint32_t f = 0; f < 6; f++) {
    CASE("frame", f);
    game_round_end_ck();
    EXPECT_EQ(s->round_timer, counts[f]);
    EXPECT_EQ(s->timer_frames, frames[f]);
    EXPECT_EQ(s->time_over, over[f]);
    EXPECT_EQ(s->round_over, over[f]);
  }
  EXPECT_EQ(s->fight_frames, 6);
  EXPECT_EQ(s->ko, 0);

  // Timer type 3 and the round-end hold stop the clock; the KO test still runs.
  struct stop_case {
    int8_t type;
    int16_t hold;
  } stops[] = {{3, 0}, {0, 1}};
  for (const stop_case& c : stops) {
    CASE("type", c.type);
    fresh_play();
    s = sys_work();
    s->timer_type = c.type;
    s->ko_hold = c.hold;
    s->round_timer = 0;
    s->timer_frames = 0;
    player_work[1].vitality = -1;
    for (int i = 0; i < 5; i++) game_round_end_ck();
    EXPECT_EQ(s->time_over, 0);
    EXPECT_EQ(s->timer_frames, 0);
    EXPECT_EQ(s->ko, 1);
    EXPECT_EQ(s->round_over, 1);
  }
  // Double KO in the frame of time over: all three flags.
  fresh_play();
  s = sys_work();
  s->round_timer = 0;
  s->timer_frames = 0;
  player_work[0].vitality = player_work[1].vitality = -1;
  round_timer_tbl[0] = 9;
  game_round_end_ck();
  EXPECT_EQ(s->time_over + s->ko + s->round_over, 3);
  // The frame count saturates; a timer speed past the table is a hole.
  s->fight_frames = 2147483646;
  game_round_end_ck();
  game_round_end_ck();
  EXPECT_EQ(s->fight_frames, 2147483647);
  s->time_over = 0;
  s->round_timer = 3;
  s->timer_frames = 0;
  s->timer_speed = 4;
  uint32_t before = flow_test::hole_calls("round_timer_tbl[4]");
  game_round_end_ck();
  EXPECT_EQ(flow_test::hole_calls("round_timer_tbl[4]"), before + 1);
  EXPECT_EQ(s->round_timer, 2);
  memcpy(round_timer_tbl, saved, sizeof saved);
  unbind_all();
}

TEST(fight_frame, sort_puts_lists_0_to_4_on_the_stacks) {
  Work_init_all_all();
  fresh_play();
  WORK* works[8];
  for (uint32_t list = 0; list < 8; list++) {
    works[list] = Pull_work(nullptr, list, pull_end);
    works[list]->shown = 1;
    works[list]->stack = 2;
  }
  game_sort_sub();
  EXPECT_EQ(Trans_stk_ctr[2], 5);
  for (uint32_t i = 0; i < 5; i++) {
    bool found = false;
    for (int32_t k = 0; k < Trans_stk_ctr[2]; k++) found |= Trans_stk_ptr[2][k] == port_addr(works[i]);
    EXPECT_TRUE(found);
  }
  Work_init_all_all();
  unbind_all();
}
