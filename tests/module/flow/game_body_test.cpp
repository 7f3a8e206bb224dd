// The fight body: its step table, the fight step's passes under the game speed, the round end,
// the pause, challenger, replay and network frames, and the vitality fill step.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/game_body.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using scene_test::calls;
using scene_test::fresh_system;
using scene_test::release;
using scene_test::stand_in;

namespace {

namespace sc = scene_call;

struct counts {
  uint32_t moves, checks, clocks, nando, sorts, rimtaso, round_next, suv, replay, pause_check, pause_move;
  uint32_t first_pass_moves;  // moves seen with Sys+278 = 0
  // fight() presets this to -100, so a call that never came cannot pass for one with a result
  // kind, which is a byte from 0 to 255.
  int32_t result_arg;
};
counts n;

// What the pause menu and the round clock do in each test.
bool pause_closes, pause_resets, suv_closes;
uint8_t result_kind;

void fake_move() {
  n.moves++;
  // Sampled during the call, because step_now is back at 1 when the frame ends; 0 marks the first
  // pass of a doubled frame.
  if (sys_work()->step_now == 0) n.first_pass_moves++;
}
void fake_training() { n.checks++; }
// The KO half of the round clock.
void fake_clock() {
  n.clocks++;
  // A vitality of exactly 0 does not decide the round here; it has to be negative.
  if (player_work[0].vitality < 0 || player_work[1].vitality < 0) sys_work()->round_over = 1;
}
void fake_nando() { n.nando++; }
void fake_sort() { n.sorts++; }
void fake_rimtaso() { n.rimtaso++; }
void fake_round_next() {
  n.round_next++;
  sys_work()->result = result_kind;
}
int32_t fake_result(int32_t kind) {
  n.result_arg = kind;
  return 0;
}
void fake_suv() {
  n.suv++;
  if (suv_closes) CS_Pause_Work[0] = 0;
}
int32_t fake_replay() {
  n.replay++;
  return 1;
}
void fake_pause_check() { n.pause_check++; }
void fake_pause_move() {
  n.pause_move++;
  if (pause_closes) CS_Pause_Work[0] = 0;
  // Leaves the pause byte open, so in the reset row the missing draw comes from the sleep count
  // and not from a closed pause.
  if (pause_resets) SystemSleep = 30;
}

void stand_in_all() {
  stand_in(sc::game_move_sub, fake_move);
  stand_in(sc::training_check, fake_training);
  stand_in(sc::game_round_end_ck, fake_clock);
  stand_in(sc::nando_move, fake_nando);
  stand_in(sc::game_sort_sub, fake_sort);
  stand_in(sc::rimtaso_pull, fake_rimtaso);
  stand_in(sc::game_round_next, fake_round_next);
  stand_in(sc::dm09_result_set, fake_result);
  stand_in(sc::suv_disp_timer, fake_suv);
  stand_in(sc::Replay_play_main, fake_replay);
  stand_in(sc::CS_PauseCheck, fake_pause_check);
  stand_in(sc::CS_PauseMove, fake_pause_move);
}
void release_all() {
  release(sc::game_move_sub);
  release(sc::training_check);
  release(sc::game_round_end_ck);
  release(sc::nando_move);
  release(sc::game_sort_sub);
  release(sc::rimtaso_pull);
  release(sc::game_round_next);
  release(sc::dm09_result_set);
  release(sc::suv_disp_timer);
  release(sc::Replay_play_main);
  release(sc::CS_PauseCheck);
  release(sc::CS_PauseMove);
  // Both are globals that outlive the test, and a pause or sleep left set would reach the next
  // one.
  CS_Pause_Work[0] = 0;
  SystemSleep = 0;
}

// A fight in body step 4, nothing decided, and the stand-ins' counters at 0.
SYSTEM_WORK* fight() {
  SYSTEM_WORK* s = fresh_system(0);
  s->body_step = 4;
  player_work[0].vitality = 100;
  player_work[1].vitality = 100;
  n = counts{};
  n.result_arg = -100;
  pause_closes = pause_resets = suv_closes = false;
  CS_Pause_Work[0] = 0;
  SystemSleep = 0;
  ReplayWork[8] = 0;
  return s;
}

// Frames as the main loop runs them: the draw queue starts empty each frame.
void frames(uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    GameTransReset();
    game_body();
  }
}

bool drew_only_the_fight() { return game_trans_num == 1 && game_trans_func[0] == port_slot_of(draw_game); }

}  // namespace

TEST(fight_body, step_table_and_a_step_past_it) {
  port_apply_fixups(port_fixup_list1);
  EXPECT_EQ(game_main_jmp__41[2], port_slot_of(game_body));
  EXPECT_EQ(game_body_jmp__259[4], port_slot_of(body_main));
  stand_in_all();
  const uint8_t past[2] = {8, 255};
  for (uint8_t step : past) {
    CASE("Sys+4", step);
    SYSTEM_WORK* s = fight();
    s->body_step = step;
    // Hole counters keep running from case to case, so only the difference over one frame is
    // compared.
    uint32_t before = hole_calls("game_body_jmp__259");
    frames(1);
    EXPECT_EQ(hole_calls("game_body_jmp__259"), before + 1);
    EXPECT_EQ(n.moves + n.checks + n.clocks, 0u);
    EXPECT_EQ(game_trans_num, 0u);
  }
  release_all();
}

TEST(fight_body, game_speed_doubles_every_period_frames) {
  stand_in_all();
  struct row {
    uint8_t level, wait, period;
    uint32_t frames, moves, first_passes;
  };
  // extra_wait is the frame at which the first doubling falls and extra_reload the distance to the
  // next. With 2 and 2, frames 2, 4, 6, 8 and 10 run twice: 10 + 5 = 15 moves. With 6 and 6,
  // frames 6 and 12 do: 12 + 2 = 14. Level 0 ignores both values.
  const row rows[] = {
      {7, 2, 2, 10, 15, 5},  // every second frame twice
      {0, 2, 2, 10, 10, 0},  // normal speed never
      {3, 6, 6, 12, 14, 2},  // 7/6
  };
  for (const row& r : rows) {
    CASE("level", r.level);
    SYSTEM_WORK* s = fight();
    s->speed = r.level;
    s->extra_wait = r.wait;
    s->extra_reload = r.period;
    s->fight_frame = 0xFFFFFFFE;  // wraps
    s->round_frames = 40;
    frames(r.frames);
    EXPECT_EQ(n.moves, r.moves);
    EXPECT_EQ(n.first_pass_moves, r.first_passes);
    // The training check, clock and nando step run once per pass, while the sort and rimtaso calls
    // below run once per frame, doubled or not.
    EXPECT_EQ(n.checks, r.moves);
    EXPECT_EQ(n.clocks, r.moves);
    EXPECT_EQ(n.nando, r.moves);
    EXPECT_EQ(n.sorts, r.frames);
    EXPECT_EQ(n.rimtaso, r.frames);
    // From 0xFFFFFFFE two frames reach 0, so 10 frames end at 8; a doubled frame still counts as
    // one.
    EXPECT_EQ(s->fight_frame, r.frames - 2);
    EXPECT_EQ(s->round_frames, 40 + r.frames);
    EXPECT_EQ(s->step_now, 1);
    EXPECT_EQ(s->extra_due, 0);
    EXPECT_TRUE(drew_only_the_fight());
    EXPECT_EQ(s->body_step, 4);
  }
  // The frame counter +288 stops short of the top.
  SYSTEM_WORK* s = fight();
  // One below the limit: the first frame reaches 0xFFFFFFF0 and the other two leave it there,
  // unlike fight_frame, which wraps.
  s->round_frames = 0xFFFFFFEF;
  frames(3);
  EXPECT_EQ(s->round_frames, 0xFFFFFFF0u);
  release_all();
}

TEST(fight_body, a_decided_round_ends_once_and_names_the_winners_member) {
  stand_in_all();
  struct row {
    const char* what;
    uint8_t match_won;
    uint8_t winner_char;
  };
  // Player 2's member: order[1] = 0, char 0x21; player 1's: order[2] = 3, char 0x13.
  const row rows[] = {
      {"bit 0: player 2's member", 1, 0x21}, {"bit 1: player 1's member", 2, 0x13}, {"a drawn match", 3, 0xEE}};
  for (const row& r : rows) {
    CASE(r.what, r.match_won);
    SYSTEM_WORK* s = fight();
    s->speed = 7;
    s->extra_wait = 1;  // this frame is doubled
    s->extra_reload = 2;
    s->match_won = r.match_won;
    s->winner_char = 0xEE;
    s->screen_step = 5;
    s->end_sound = 1;
    memset(s->sub_step, 9, 3);
    // The member number goes through team_order before it picks a character. Player 1's member 2
    // gives order 3 and 0x13, player 2's member 1 gives order 0 and 0x21; indexing team_char
    // directly would give 0x12 and 0x22, so a skipped lookup shows.
    const uint8_t p1_chars[4] = {0x10, 0x11, 0x12, 0x13}, p1_order[4] = {1, 2, 3, 0};
    const uint8_t p2_chars[4] = {0x21, 0x22, 0x23, 0x24}, p2_order[4] = {2, 0, 1, 0xFF};
    memcpy(player_work[0].team_char, p1_chars, 4);
    memcpy(player_work[0].team_order, p1_order, 4);
    memcpy(player_work[1].team_char, p2_chars, 4);
    memcpy(player_work[1].team_order, p2_order, 4);
    player_work[0].team_member = 2;
    player_work[1].team_member = 1;
    // Already negative before the frame, so the clock of the first pass decides the round and the
    // second pass is dropped.
    player_work[1].vitality = -1;
    result_kind = 2;
    frames(1);
    EXPECT_EQ(n.moves, 1u);  // no second pass after the decision
    EXPECT_EQ(n.round_next, 1u);
    EXPECT_EQ(n.result_arg, 2);
    EXPECT_EQ(s->body_step, 5);
    EXPECT_EQ(s->screen_step, 300);
    EXPECT_EQ(s->wait_long, 1800);
    EXPECT_EQ(s->ko, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(s->end_sound, 0);
    EXPECT_EQ(s->sub_step[0] + s->sub_step[1] + s->sub_step[2], 0);
    EXPECT_EQ(s->winner_char, r.winner_char);
    EXPECT_EQ(n.rimtaso, 1u);
    EXPECT_TRUE(drew_only_the_fight());
  }
  // A round decided in the second pass of a doubled frame ends there.
  SYSTEM_WORK* s = fight();
  s->speed = 7;
  s->extra_wait = 1;
  s->extra_reload = 2;
  s->match_won = 3;
  // The vitality drops in the first pass, yet two moves are expected: the clock has its turn
  // before the move, so it is the second pass's clock that sees -5 and decides the round.
  stand_in(sc::game_move_sub, +[] {
    n.moves++;
    player_work[0].vitality = -5;
  });
  frames(1);
  EXPECT_EQ(n.moves, 2u);
  EXPECT_EQ(n.round_next, 1u);
  EXPECT_EQ(s->body_step, 5);
  release_all();
}

TEST(fight_body, challenger_pause_replay_and_network_frames) {
  stand_in_all();
  struct row {
    const char* what;
    uint8_t mode, pause, round_over;
    bool closes, resets, suv_closes;
    int16_t challenger;
    uint32_t moves, suv, pause_check, pause_move, draws;
  };
  // Where the pause is closed matters. Closed by CS_PauseMove, the frame ends with no fight step
  // and no draw; closed by the survival timer, the same frame goes on to move and draw.
  const row rows[] = {
      {"a challenger stops the fight", 0, 1, 0, false, false, false, 1, 0, 0, 0, 0, 1},
      {"an open pause only draws", 0, 1, 0, false, false, false, 0, 0, 0, 1, 1, 1},
      {"the pause closes: no draw", 0, 1, 0, true, false, false, 0, 0, 0, 1, 1, 0},
      {"a reset from the pause: no draw", 0, 1, 0, false, true, false, 0, 0, 0, 1, 1, 0},
      {"survival paused shows its timer", 1, 1, 0, false, false, false, 0, 0, 1, 1, 1, 1},
      {"survival timer closes the pause: the fight goes on", 1, 1, 0, false, false, true, 0, 1, 1, 1, 1, 1},
      {"a decided round asks for no pause", 0, 0, 1, false, false, false, 0, 1, 0, 0, 0, 1},
      {"no pause", 0, 0, 0, false, false, false, 0, 1, 0, 1, 0, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fight();
    s->game_mode = r.mode;
    s->join_hold = r.challenger;
    s->round_over = r.round_over;
    // Matters to the decided-round row: a drawn match needs no winner's member, so the team tables
    // can stay unset.
    s->match_won = 3;
    CS_Pause_Work[0] = r.pause;
    pause_closes = r.closes;
    pause_resets = r.resets;
    suv_closes = r.suv_closes;
    frames(1);
    EXPECT_EQ(n.moves, r.moves);
    EXPECT_EQ(n.suv, r.suv);
    EXPECT_EQ(n.pause_check, r.pause_check);
    EXPECT_EQ(n.pause_move, r.pause_move);
    EXPECT_EQ(game_trans_num, r.draws);
    if (r.draws == 1) EXPECT_TRUE(drew_only_the_fight());
    // Moves are 0 or 1 in these rows, so this says that a held frame does not advance the fight's
    // frame count.
    EXPECT_EQ(s->fight_frame, r.moves);
  }
  // Replay playback decodes the keys here only when the replay says so.
  const uint8_t replay_flags[2] = {0x10, 0xEF};
  for (uint8_t flags : replay_flags) {
    CASE("ReplayWork +8", flags);
    SYSTEM_WORK* s = fight();
    s->game_mode = 7;
    ReplayWork[8] = flags;
    frames(1);
    EXPECT_EQ(n.replay, flags == 0x10 ? 1u : 0u);
    EXPECT_EQ(n.moves, 1u);
  }
  // Network matches need the match input service, which is absent.
  SYSTEM_WORK* s = fight();
  s->game_mode = 5;
  uint32_t before = hole_calls("match_IO_read");
  frames(1);
  EXPECT_EQ(hole_calls("match_IO_read"), before + 1);
  EXPECT_EQ(n.moves, 0u);
  EXPECT_TRUE(drew_only_the_fight());
  EXPECT_EQ(s->fight_frame, 0u);
  release_all();
}

TEST(fight_body, vitality_fill_step) {
  struct row {
    int16_t v, target, amount, v_after, amount_after;
  };
  // A call adds up to 100 and takes 100 off the amount, which stops at 0: 800 with 300 left
  // becomes 900 with 200. With 50 left the gain is still the full 100. Reaching the target drops
  // the rest of the amount, and a vitality above the target is brought down to it.
  const row rows[] = {
      {800, 1000, 300, 900, 200},   {950, 1000, 300, 1000, 0},  // capped at the target
      {800, 1000, 50, 900, 0},      {800, 1000, 100, 900, 0},   // the amount runs out
      {1000, 1000, 300, 1000, 0},   {800, 1000, 0, 800, 0},     // nothing left to fill
      {1100, 1000, 300, 1000, 0},   {-50, 1000, 400, 50, 300},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    PLW p{};
    p.vitality = r.v;
    p.vitality_restore = r.amount;
    vitality_fill_step(&p, r.target);
    EXPECT_EQ(p.vitality, r.v_after);
    EXPECT_EQ(p.vitality_restore, r.amount_after);
  }
}
