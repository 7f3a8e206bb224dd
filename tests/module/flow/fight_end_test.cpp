// The end steps of a round: the wait for the poses and its sound, the result boards' timing,
// fade and survival recovery, the time bonus, the next round's carries and reloads, and where
// a decided match leaves to.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "tests/module/flow/match_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using match_test::answer;
using match_test::drew_only_the_fight;
using match_test::end_match;
using match_test::fresh_match;
using match_test::queued;
using match_test::trace;

namespace {

// Sets match state by hand, runs frames of body steps 5, 6 and 7, and checks the fields and calls
// they leave behind. Step 5 waits, step 6 walks the result boards through its sub-steps, and step
// 7 starts the next round at body step 1 or, for a decided match, picks new root and scene steps.
// The trace lists calls in order and grows over frames until cleared, while answer supplies what
// calls such as recover_hp_calc_s give back.
void frame() { match_test::body_frame(); }

// Step 5 with its whole wait ahead: wait_long loses one per frame from 1800. Tests that want an
// earlier exit change fields or answers afterwards.
SYSTEM_WORK* waiting() {
  SYSTEM_WORK* s = fresh_match();
  s->body_step = 5;
  s->screen_step = 300;
  s->wait_long = 1800;
  return s;
}

}  // namespace

TEST(match_end, wait_leaves_after_1800_frames_without_poses) {
  SYSTEM_WORK* s = waiting();
  s->winner = 1;
  uint32_t frames = 0, moves = 0;
  // The bound of 5000 ends the loop should the step never leave. Clearing the trace before each
  // frame means it ends up holding the leaving frame's calls alone, so the checks below place
  // ClearBonusCalc and next_demo_ck on frame 1800.
  while (s->body_step == 5 && frames < 5000) {
    trace.clear();
    frame();
    frames++;
    moves += trace.count("game_move_sub");
  }
  EXPECT_EQ(frames, 1800u);
  EXPECT_EQ(moves, 1800u);
  EXPECT_EQ(s->body_step, 6);
  EXPECT_EQ(s->screen_step, 176);
  EXPECT_EQ(s->screen_sub, 16);
  EXPECT_EQ(s->screen_sub2, 1);
  EXPECT_TRUE(trace.has("ClearBonusCalc(1)"));
  EXPECT_TRUE(trace.has("next_demo_ck"));
  EXPECT_TRUE(drew_only_the_fight());

  // The poses are reached: the boards follow at once, longer when the match is decided.
  s = waiting();
  s->match_won = 1;
  // This answer ends the wait on the first frame, with wait_long still far from 0. The decided
  // match gets a screen_step of 316 instead of 176, 140 more.
  answer.score_ck = 1;
  frame();
  EXPECT_EQ(s->body_step, 6);
  EXPECT_EQ(s->screen_step, 316);

  // Never while the round-end presentation runs: the timers stand, the fight goes on.
  s = waiting();
  // One frame from running out and with score_ck answering 1, so both ways out are open. The
  // rimtaso answer must block both and also hold back the sound that finish_kind 1 would play. The
  // trace is not cleared in the loop, so the five updates add up.
  s->wait_long = 1;
  s->finish_kind = 1;
  answer.rimtaso = 1;
  answer.score_ck = 1;
  for (int i = 0; i < 5; i++) frame();
  EXPECT_EQ(s->body_step, 5);
  EXPECT_EQ(s->wait_long, 1);
  EXPECT_EQ(trace.count("sound"), 0u);
  EXPECT_EQ(trace.count("game_move_sub"), 5u);
  end_match();
}

TEST(match_end, round_end_sound_once_and_only_without_slow_motion) {
  struct row {
    uint8_t finish, frozen, slow;
    const char* sound;
  };
  // Kind 1 plays 0x8b, kinds 2 and 5 play 0x8a, and 0 plays nothing. The last two rows repeat kind
  // 1 with frozen or slow_cycles set; either one alone silences it.
  const row rows[] = {{1, 0, 0, "sound(0x8b)"}, {2, 0, 0, "sound(0x8a)"}, {5, 0, 0, "sound(0x8a)"},
                      {0, 0, 0, ""},           {1, 1, 0, ""},           {1, 0, 1, ""}};
  for (const row& r : rows) {
    CASE("Sys+283", r.finish);
    SYSTEM_WORK* s = waiting();
    s->finish_kind = r.finish;
    s->frozen = r.frozen;
    s->slow_cycles = r.slow;
    frame();
    if (r.sound[0] != 0) EXPECT_TRUE(trace.has(r.sound));
    uint32_t sounds = trace.count("sound");
    // Four more frames must add no second sound, so the total stays at 1, or at 0 for the silent
    // rows.
    for (int i = 0; i < 4; i++) {
      trace.clear();
      frame();
      sounds += trace.count("sound");
    }
    EXPECT_EQ(sounds, r.sound[0] != 0 ? 1u : 0u);
    // Slow motion holds both timers as well.
    EXPECT_EQ(s->wait_long, r.frozen ? 1800 : 1795);
  }
  end_match();
}

TEST(match_end, network_frames_only_draw) {
  SYSTEM_WORK* s = waiting();
  s->game_mode = 5;
  uint32_t before = hole_calls("match_IO_read");
  frame();
  EXPECT_EQ(hole_calls("match_IO_read"), before + 1);
  EXPECT_STREQ(trace.text, "");
  EXPECT_EQ(game_trans_num, 2u);
  EXPECT_TRUE(queued(port_slot_of(&draw_here)));
  EXPECT_TRUE(queued(port_slot_of(draw_game)));
  // A network frame does not use up the wait; in step 6 below, sub_step likewise stays at 0.
  EXPECT_EQ(s->wait_long, 1800);

  s->body_step = 6;
  frame();
  EXPECT_STREQ(trace.text, "");
  EXPECT_TRUE(drew_only_the_fight());
  EXPECT_EQ(s->sub_step[0], 0);
  end_match();
}

namespace {

// Frame numbers count from 1, so 0 means the event was not seen. moves totals the fight updates of
// the whole run.
struct score_seen {
  uint32_t board_2nd, last_sub, leave, moves;
  bool quiet_end;  // sub-step 7 and the leaving frame: no fight update, only the fight drawn
  char leave_calls[64];
};

// Runs step 6 until it leaves or 2000 frames have passed. The caller must set winner to 0, because
// the second board is recognised by the text SignBoardSet(0,1), whose first number is the winner.
score_seen run_scores(SYSTEM_WORK* s) {
  score_seen seen{};
  seen.quiet_end = true;
  for (uint32_t f = 1; f <= 2000 && s->body_step == 6; f++) {
    // Read before the frame runs, because the frame itself may enter sub-step 7. The entering
    // frame still updates the fight, so the quiet check must start one frame later.
    bool in_last = s->sub_step[0] == 7;
    trace.clear();
    frame();
    seen.moves += trace.count("game_move_sub");
    if (trace.count("SignBoardSet(0,1)") != 0) seen.board_2nd = f;
    if (!in_last && s->sub_step[0] == 7) seen.last_sub = f;
    if (in_last) {
      bool left = s->body_step == 7;
      if (trace.count("game_move_sub") != 0) seen.quiet_end = false;
      // The leaving frame must queue nothing to draw; the frames of sub-step 7 before it must
      // queue the fight and nothing else.
      if (left ? game_trans_num != 0 : !drew_only_the_fight()) seen.quiet_end = false;
      if (left) {
        seen.leave = f;
        // seen starts zeroed and its last byte is never written, so a text that is cut stays
        // terminated.
        strncpy(seen.leave_calls, trace.text, sizeof seen.leave_calls - 1);
      }
    }
  }
  return seen;
}

}  // namespace

TEST(match_end, result_boards_run_their_timers_then_leave_without_a_fight_update) {
  struct row {
    uint8_t mode;
    uint32_t skip, finished;
    uint32_t board_2nd, last_sub, leave;
    const char* leave_calls;
  };
  // From entering sub-step 7 to leaving takes 43 frames in all rows: 402 - 359, 314 - 271, 222 -
  // 179. The skip brings the second board 9 frames forward and sub-step 7 88 frames forward. With
  // finished at 3, sub-step 7 comes 180 frames sooner while the second board stays at frame 27.
  const row rows[] = {
      {0, 0, 0, 27, 359, 402, ""},
      {0, 1, 0, 18, 271, 314, ""},  // a skip jumps sub-steps 2 and 4 to their ends
      {0, 0, 3, 27, 179, 222, ""},  // both sides done: the long wait is cut
      {2, 0, 0, 27, 359, 402, "Replay_record_pause"},
      {7, 0, 0, 27, 359, 402, "Replay_play_pause"},
      {1, 0, 0, 27, 359, 402, "body_score_sub"},  // survival keeps filling, never skips
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    s->body_step = 6;
    s->screen_step = 176;
    s->screen_sub = 16;
    s->winner = 0;
    s->finished = static_cast<uint8_t>(r.finished);
    answer.score_sub = r.skip;
    score_seen seen = run_scores(s);
    EXPECT_EQ(seen.board_2nd, r.board_2nd);
    EXPECT_EQ(seen.last_sub, r.last_sub);
    EXPECT_EQ(seen.leave, r.leave);
    // One fight update per frame, up to and including the frame that enters sub-step 7, then none.
    EXPECT_EQ(seen.moves, r.last_sub);
    EXPECT_TRUE(seen.quiet_end);
    EXPECT_STREQ(seen.leave_calls, r.leave_calls);
    EXPECT_EQ(s->body_step, 7);
  }
  end_match();
}

TEST(match_end, fade_out_by_outcome) {
  struct row {
    uint8_t mode, sides, match_won;
    int8_t winner;
    uint8_t past_limit, boss_beaten, boss;
    const char* fade;
  };
  // With past_limit set, boss_beaten chooses the colour: 4 gives ffff0000, 3 gives ff000000 and 1
  // gives ffffffff. A boss_kind of 1 gives ffffffff without it. The first two rows differ in mode
  // alone. In the last row match_won is 0, and the stream is not faded.
  const row rows[] = {
      {0, 0, 3, -1, 0, 0, 0, "sdStreamFadeOutN(32) sdAllSeOffN"},  // nobody left, drawn: no fade
      {2, 0, 3, -1, 0, 0, 0, "fade(0,32,6) sdStreamFadeOutN(32) sdAllSeOffN"},
      {1, 0, 3, -1, 1, 4, 0, "fade(ffff0000,16,1) sdStreamFadeOutN(32) sdAllSeOffN"},  // survival: the ending's fade
      {0, 1, 1, 0, 1, 4, 0, "fade(ffff0000,16,1) sdStreamFadeOutN(32) sdAllSeOffN"},
      {0, 1, 1, 0, 1, 3, 0, "fade(ff000000,16,1) sdStreamFadeOutN(32) sdAllSeOffN"},
      {0, 1, 1, 0, 1, 1, 0, "fade(ffffffff,16,1) sdStreamFadeOutN(32) sdAllSeOffN"},
      {0, 1, 1, 0, 0, 0, 1, "fade(ffffffff,16,1) sdStreamFadeOutN(32) sdAllSeOffN"},
      {0, 1, 0, 0, 0, 0, 0, "fade(0,32,6) sdAllSeOffN"},  // a round of a match still running
  };
  for (const row& r : rows) {
    CASE(r.fade, &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    s->sides_in = r.sides;
    s->match_won = r.match_won;
    s->winner = r.winner;
    s->past_limit = r.past_limit;
    s->boss_beaten = r.boss_beaten;
    s->boss_kind = r.boss;
    s->body_step = 6;
    s->sub_step[0] = 6;
    s->screen_step = 0;
    frame();
    char expected[160];
    // The whole trace is compared, so order matters and an extra call fails too. The fight update
    // and sort come after the fade and sound calls; survival puts body_score_sub in front.
    snprintf(expected, sizeof expected, "%s%s game_move_sub game_sort_sub", r.mode == 1 ? "body_score_sub " : "", r.fade);
    EXPECT_STREQ(trace.text, expected);
    EXPECT_EQ(s->sub_step[0], 7);
    EXPECT_EQ(s->screen_step, 42);
  }
  end_match();
}

TEST(match_end, survival_recovery_up_to_the_maximum) {
  struct row {
    int8_t winner;
    int16_t vitality;
    int32_t recover;
    int16_t restore[2], carried[2], groove[2];
    uint8_t flags[2];
  };
  // A winner at 5000 regains 3000 and carries 8000; an answer of 7000 is cut to 5000, so the carry
  // stops at 10000. A loser, and both sides after a draw, restore 0, carry 10000 and no groove,
  // and lose flag bit 0x10. The winner keeps that bit and its gauge.
  const row rows[] = {
      {0, 5000, 3000, {3000, 0}, {8000, 10000}, {77, 0}, {0x11, 0x01}},
      {0, 5000, 7000, {5000, 0}, {10000, 10000}, {77, 0}, {0x11, 0x01}},
      {1, 5000, 1000, {0, 1000}, {10000, 6000}, {0, 88}, {0x01, 0x11}},
      {-1, 5000, 1000, {0, 0}, {10000, 10000}, {0, 0}, {0x01, 0x01}},
  };
  for (const row& r : rows) {
    CASE("Sys+273", r.winner);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = 1;
    s->body_step = 6;
    s->winner = r.winner;
    answer.recover = r.recover;
    for (PLW& p : player_work) {
      p.vitality = r.vitality;
      // A leftover that is not zero, as with groove_carried below, so the zeros expected of a
      // loser prove that the step writes these fields.
      p.vitality_restore = 99;
      p.side_flags = 0x11;
      p.groove_carried = 5;
    }
    player_work[0].groove_gauge = 77;
    player_work[1].groove_gauge = 88;
    frame();
    for (int side = 0; side < 2; side++) {
      CASE("Sys+273 side", r.winner * 10 + side);
      EXPECT_EQ(player_work[side].vitality_restore, r.restore[side]);
      EXPECT_EQ(player_work[side].vitality_carried, r.carried[side]);
      EXPECT_EQ(player_work[side].groove_carried, r.groove[side]);
      EXPECT_EQ(player_work[side].side_flags, r.flags[side]);
    }
    char board[32];
    snprintf(board, sizeof board, "SignBoardSet(%d,0)", r.winner);
    EXPECT_TRUE(trace.has(board));
    EXPECT_EQ(trace.count("recover_hp_calc_s"), r.winner >= 0 ? 1u : 0u);
    EXPECT_EQ(s->wait_long, 180);
  }
  end_match();
}

TEST(match_end, time_bonus_by_the_time_left) {
  struct row {
    int8_t kind;
    int16_t start, left;
    int32_t bonus;
  };
  // The clock pays in steps, not in exact proportion: of 99, 49 gives 1500, 50 gives 1600, 3 gives
  // 100 and 2 gives nothing. A negative time left or a negative start gives 0, while 0 of 0 counts
  // as a full clock and gives 3000.
  const row rows[] = {
      {2, 99, 99, 3000}, {2, 99, 49, 1500}, {2, 99, 3, 100}, {2, 99, 2, 0}, {3, 99, 50, 1600},
      {2, 99, -1, 0},    {2, -1, 40, 0},    {2, -5, 40, 0},  {2, 0, 0, 3000},
  };
  for (const row& r : rows) {
    CASE("left", r.left);
    SYSTEM_WORK* s = fresh_match();
    s->timer_type = r.kind;
    round_timer_type_tbl[r.kind] = r.start;
    s->round_timer = r.left;
    EXPECT_EQ(time_bonus(), r.bonus);
  }
  end_match();
}

TEST(match_end, next_round_carries_the_winner_and_reloads_the_loser) {
  struct row {
    int8_t winner;
    const char* reloads;
    int16_t restore[2], carried[2];
  };
  // With 49 of 99 left the bonus is 1500 and goes to the winner's vitality_restore;
  // vitality_carried keeps the winner's own 4000 or 3000 without it. The loser begins at 10000 and
  // is reloaded. After a draw both begin at 10000 with no bonus and both are reloaded, player 2
  // through load_player.
  const row rows[] = {
      {0, "load_cpy_player(p2) load_tex_player(p2)", {1500, 0}, {4000, 10000}},
      {1, "load_cpy_player(p1) load_tex_player(p1)", {0, 1500}, {10000, 3000}},
      {-1, "load_cpy_player(p1) load_tex_player(p1) load_player(p2)", {0, 0}, {10000, 10000}},
  };
  for (const row& r : rows) {
    CASE(r.reloads, r.winner);
    SYSTEM_WORK* s = fresh_match();
    s->body_step = 7;
    s->round_no = 1;
    s->winner = r.winner;
    s->timer_type = 2;
    round_timer_type_tbl[2] = 99;
    s->round_timer = 49;
    s->match_format = 1;
    s->rounds_to_win = 2;
    s->finished = 3;
    s->sub_step[0] = 7;
    player_work[0].rounds_won = 1;
    player_work[1].rounds_won = 1;
    player_work[0].vitality = 4000;
    player_work[1].vitality = 3000;
    player_work[0].groove_gauge = 40;
    reload_flag = 0;
    // While a load is busy the step makes no recorded call and stays at 7; the whole changeover
    // happens on the first frame after busy drops.
    load_w.busy = 1;
    frame();
    EXPECT_STREQ(trace.text, "");
    EXPECT_EQ(s->body_step, 7);
    load_w.busy = 0;
    frame();
    char expected[256];
    snprintf(expected, sizeof expected,
             "Player_work_init(0) Player_work_init(1) %s sdPlVoiceLoadN round_end_nando fade(0,32,5)", r.reloads);
    EXPECT_STREQ(trace.text, expected);
    EXPECT_EQ(s->body_step, 1);
    EXPECT_EQ(s->round_no, 2);
    EXPECT_EQ(s->final_round, 1);  // one round each of two to win
    EXPECT_EQ(s->finished, 0);
    EXPECT_EQ(s->sub_step[0], 0);
    // 8 is the deferred request that Reload_set answers by reloading the cockpit faces.
    EXPECT_EQ(reload_flag, 8u);
    // Player 1's gauge is carried in all three rows, even when that side loses; in survival a
    // loser carries 0.
    EXPECT_EQ(player_work[0].groove_carried, 40);
    for (int side = 0; side < 2; side++) {
      EXPECT_EQ(player_work[side].vitality_restore, r.restore[side]);
      EXPECT_EQ(player_work[side].vitality_carried, r.carried[side]);
    }
  }
  end_match();
}

TEST(match_end, a_decided_match_leaves_by_mode_and_outcome) {
  struct row {
    const char* what;
    uint8_t mode, match_won, past_limit, no_part, no_boss, boss, challenger, sides;
    uint8_t root, scene;
    int8_t winner;
    const char* calls;
    int8_t straight_wins;
  };
  // The winner mostly follows match_won: 1 gives side 0, 2 gives side 1, 3 gives -1. Two rows
  // differ: the survival draw names side 0, the side still in, and no_part gives -1 although
  // match_won is 1. straight_wins falls to 0 in the mode 0 draws, the no_part row and the
  // challenger row.
  const row rows[] = {
      {"player 1 won", 0, 1, 0, 0, 0, 0, 0, 1, 2, 3, 0, "next_stage_set(p1) load_player_face(2)", 5},
      {"player 2 won", 0, 2, 0, 0, 0, 0, 0, 2, 2, 3, 1, "next_stage_set(p2) load_player_face(1)", 5},
      {"boss next", 0, 1, 0, 0, 0, 1, 0, 1, 2, 4, 0, "next_stage_set(p1) load_player_face(2)", 5},
      {"ending", 0, 1, 1, 0, 0, 0, 0, 1, 4, 0, 0, "ending_set", 5},
      {"drawn: continue", 0, 3, 0, 0, 0, 0, 0, 1, 3, 4, -1, "", 0},
      {"drawn: game over", 0, 3, 0, 0, 1, 0, 0, 1, 5, 0, -1, "", 0},
      {"Sys+54: continue", 0, 1, 0, 1, 0, 0, 0, 1, 3, 4, -1, "", 0},
      {"survival drawn", 1, 3, 0, 0, 0, 0, 0, 1, 2, 3, 0, "", 5},
      {"survival ending", 1, 2, 1, 0, 0, 0, 0, 2, 2, 3, 1, "", 5},
      {"survival won", 1, 2, 0, 0, 0, 0, 0, 2, 2, 3, 1, "next_stage_set(p2) load_player_face(1)", 5},
      {"versus", 2, 2, 0, 0, 0, 0, 0, 3, 2, 5, 1, "Replay_record_continue Replay_record_stop", 5},
      {"versus drawn", 2, 3, 0, 0, 0, 0, 0, 3, 2, 5, -1, "Replay_record_continue Replay_record_stop", 5},
      {"replay", 7, 1, 0, 0, 0, 0, 0, 0, 2, 8, 0, "Replay_play_continue Replay_stop", 5},
      {"network draw", 5, 3, 0, 0, 0, 0, 0, 1, 2, 6, -1, "Replay_record_continue Replay_record_stop", 5},
      {"network won", 5, 1, 0, 0, 0, 0, 0, 1, 2, 3, 0, "Replay_record_continue Replay_record_stop", 5},
      {"training", 3, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, "next_stage_set(p1)", 5},
      {"challenger beaten", 0, 1, 0, 0, 0, 0, 1, 2, 2, 3, 0, "next_stage_set(p1) load_player_face(2)", 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->root_step = 2;
    s->scene_step = 2;
    s->body_step = 7;
    s->game_mode = r.mode;
    s->match_won = r.match_won;
    s->winner = -1;
    s->past_limit = r.past_limit;
    s->no_part = r.no_part;
    s->no_boss = r.no_boss;
    s->boss_kind = r.boss;
    s->cpu_challenger = r.challenger;
    s->sides_in = r.sides;
    s->rebattle = 1;
    s->count355 = 98;
    s->straight_wins = 5;
    s->straight_win = 1;
    // Bit 0 of sides stands for player 1 and bit 1 for player 2; a side that is not in becomes a
    // CPU, so the replay row has two.
    player_work[0].cpu = (r.sides & 1) ? 0 : 1;
    player_work[1].cpu = (r.sides & 2) ? 0 : 1;
    uint32_t rebattle_holes = hole_calls("ReBattle_Rule_Check");
    frame();
    EXPECT_EQ(s->root_step, r.root);
    EXPECT_EQ(s->scene_step, r.scene);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->winner, r.winner);
    EXPECT_STREQ(trace.text, r.calls);
    EXPECT_EQ(s->straight_wins, r.straight_wins);
    EXPECT_EQ(s->cpu_challenger, 0);
    EXPECT_EQ(hole_calls("ReBattle_Rule_Check"), rebattle_holes + (r.mode == 5 ? 1 : 0));
    if (r.mode == 5) EXPECT_EQ(s->rebattle, 0);
    if (r.mode == 2) EXPECT_EQ(s->count355, 99);
    if (r.mode == 3) {
      EXPECT_EQ(s->joined, 3);
      EXPECT_EQ(s->challenger, 3);
      EXPECT_EQ(s->sides_in, 0);
    }
  }
  end_match();
}

TEST(match_end, stage_wins_and_challenger_marks_of_a_won_match) {
  struct row {
    uint8_t challenger, versus, sides;
    uint8_t stages[2], flags[2];
  };
  // match_won is 1 in all rows, and the stage counts start at 2 and 1. The first row lifts player
  // 1 to 3. With cpu_challenger set and versus clear the counts stand, and the sides get flags
  // 0x20 and 0x40 instead. With versus set, neither counts nor flags change.
  const row rows[] = {
      {0, 0, 1, {3, 1}, {0, 0}},        // the winner counts a stage
      {1, 0, 2, {2, 1}, {0x20, 0x40}},  // a challenger beaten: marks instead of a stage
      {1, 1, 2, {2, 1}, {0, 0}},        // two humans: neither
      {0, 1, 3, {2, 1}, {0, 0}},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->body_step = 7;
    s->scene_step = 2;
    s->match_won = 1;
    s->cpu_challenger = r.challenger;
    s->versus = r.versus;
    s->sides_in = r.sides;
    s->count355 = 99;
    player_work[0].stages_cleared = 2;
    player_work[1].stages_cleared = 1;
    frame();
    for (int side = 0; side < 2; side++) {
      EXPECT_EQ(player_work[side].stages_cleared, r.stages[side]);
      EXPECT_EQ(player_work[side].side_flags, r.flags[side]);
    }
  }
  // The versus count stops at 99.
  SYSTEM_WORK* s = fresh_match();
  s->body_step = 7;
  s->game_mode = 2;
  s->match_won = 1;
  s->count355 = 99;
  frame();
  EXPECT_EQ(s->count355, 99);
  end_match();
}
