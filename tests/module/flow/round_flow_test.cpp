// Round judging by vitality per cent, round and match counts in the two formats, team members,
// win counters, the KO presentation's hold and sounds, the timer digit and the round reset.
#include <stdint.h>
#include <string.h>

#include "port/runtime/load_queue.h"
#include "game/flow/match_calls.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

using flow_test::fresh_game;

namespace {

// Both pointers are fixed to the global player records, so the tests can go on using them after
// another fresh_game().
PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// Counts runs of the function bound to match_call::round_end_nando. The judgement test zeroes it
// before each judging, so a row sees its own calls only.
int32_t round_end_calls;
void count_round_end() { round_end_calls++; }

// Both numbers are set together because judging works on their ratio: 50 of 100 equals 60 of 120.
// A negative vitality stands for a knocked-out fighter.
void vitality(PLW* p, int16_t v, int16_t m) {
  p->vitality = v;
  p->vitality_max = m;
}

// Player `side` wins one round of a format-1 match.
void round_won_by(uint32_t side) {
  // The winner stands at 100 per cent and the other at 10, so the round is decided on per cent
  // with nobody knocked out.
  vitality(p1, side == 0 ? 100 : 10, 100);
  vitality(p2, side == 1 ? 100 : 10, 100);
  game_round_next();
  // The round number goes up after the judging, so the next call in the same test judges a later
  // round.
  sys_work()->round_no++;
}

// A first-to-two-rounds match with both sides in.
SYSTEM_WORK* best_of_three() {
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 1;
  s->rounds_to_win = 2;
  // A bit mask: 1 is player 1 and 2 is player 2. A side that loses the match drops its bit, so 3
  // becomes 1 when player 1 wins and 0 when both go out.
  s->sides_in = 3;
  return s;
}

}  // namespace

TEST(round_flow, judgement_by_vitality_per_cent) {
  struct row {
    const char* what;
    int16_t v1, m1, v2, m2;
    uint8_t time_over, result;
    int8_t winner;
    uint8_t r1, r2;
  };
  // Result 1 is a double KO, 2 equal per cents, 3 a decision in the time-over frame and 0 a win
  // outside it. The double KO goes before time over, and time over before a single KO. The winner
  // is -1 when nobody wins, and then both round_result bytes read 255; otherwise the winner gets 1
  // and the loser 2. Truncation example: 99 of 200 is 49.5 per cent, which becomes 49 and so
  // equals 49 of 100.
  const row rows[] = {
      {"equal per cent, different vitality", 50, 100, 60, 120, 0, 2, -1, 255, 255},
      {"double KO", -1, 100, -5, 120, 0, 1, -1, 255, 255},
      {"double KO in the time-over frame", -1, 100, -1, 100, 1, 1, -1, 255, 255},
      {"KO in the time-over frame", -1, 100, 50, 100, 1, 3, 1, 2, 1},
      {"KO win", 30, 100, -1, 100, 0, 0, 0, 1, 2},
      {"time-over decision", 40, 100, 39, 100, 1, 3, 0, 1, 2},
      {"a maximum of 0 judges as 0 %", 10, 0, 0, 100, 0, 2, -1, 255, 255},
      {"per cent truncates", 99, 200, 49, 100, 0, 2, -1, 255, 255},
  };
  int i = 0;
  // The counting function takes the place of the round-end call for the whole loop; the unbind at
  // the end keeps it from reaching later tests.
  port_test::bind(match_call::round_end_nando, &count_round_end);
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = best_of_three();
    // Starts at 1 so that the 0 expected below proves the judging clears it.
    s->straight_win = 1;
    s->time_over = r.time_over;
    vitality(p1, r.v1, r.m1);
    vitality(p2, r.v2, r.m2);
    round_end_calls = 0;
    game_round_next();
    EXPECT_EQ(s->result, r.result);
    EXPECT_EQ(s->winner, r.winner);
    EXPECT_EQ(p1->round_result, r.r1);
    EXPECT_EQ(p2->round_result, r.r2);
    EXPECT_EQ(s->straight_win, 0);
    // A decided round makes the round-end call once; a round without a winner must not make it.
    EXPECT_EQ(round_end_calls, r.winner == -1 ? 0 : 1);
  }
  port_test::unbind(match_call::round_end_nando);
}

TEST(round_flow, format_one_rounds_decide_the_match) {
  // Rounds 1 and 2: the match with a straight win.
  SYSTEM_WORK* s = best_of_three();
  // Player 1's second win reaches rounds_to_win. match_won then carries the winner's bit and
  // sides_in loses the loser's.
  round_won_by(0);
  EXPECT_EQ(p1->rounds_won, 1);
  EXPECT_EQ(s->match_won, 0);
  round_won_by(0);
  EXPECT_EQ(p1->rounds_won, 2);
  EXPECT_EQ(s->match_won, 1);
  EXPECT_EQ(s->sides_in, 1);
  EXPECT_EQ(s->straight_win, 1);
  EXPECT_EQ(s->straight_wins, 1);

  // Rounds 1 and 3: the match without it.
  s = best_of_three();
  round_won_by(0);
  // Player 2 takes the middle round, so player 1 still wins the match by 2 to 1 but no straight
  // win is flagged or counted.
  round_won_by(1);
  round_won_by(0);
  EXPECT_EQ(s->match_won, 1);
  EXPECT_EQ(s->straight_win, 0);
  EXPECT_EQ(s->straight_wins, 0);

  // A draw raises both counts and can end the match for both.
  s = best_of_three();
  // Each side is one round short of the two needed, so equal per cents bring both to 2: match_won
  // gets both bits and sides_in none.
  p1->rounds_won = 1;
  p2->rounds_won = 1;
  vitality(p1, 50, 100);
  vitality(p2, 50, 100);
  game_round_next();
  EXPECT_EQ(p1->rounds_won, 2);
  EXPECT_EQ(p2->rounds_won, 2);
  EXPECT_EQ(s->match_won, 3);
  EXPECT_EQ(s->sides_in, 0);

  // The count stops one past the rounds needed.
  p1->rounds_won = 3;
  round_win_cnt_up(p1);
  EXPECT_EQ(p1->rounds_won, 3);
}

TEST(round_flow, team_matches_advance_the_losers_member) {
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 0;
  s->sides_in = 3;
  // team_order holds indexes into the team arrays. After the first loss team_member goes from 0 to
  // 1, team_order[1] is 0, and entry 0 supplies character 0x21, colour 3 and level 2. Using
  // team_member directly as the index would miss these values.
  p2->team_count = 2;
  p2->team_member = 0;
  p2->team_order[0] = 1;
  p2->team_order[1] = 0;
  p2->team_char[0] = 0x21;
  p2->team_colour[0] = 3;
  p2->team_extra[0] = 2;
  // The loser is the first argument and the winner the second. With a member left, only the
  // loser's selection changes and the match goes on.
  stage_clr_check(p2, p1);
  EXPECT_EQ(p2->team_member, 1);
  EXPECT_EQ(p2->sel_char, 0x21);
  EXPECT_EQ(p2->sel_colour, 3);
  EXPECT_EQ(p2->side_vitality_level, 2);
  EXPECT_EQ(s->match_won, 0);
  // The last member out: the winner never lost one, a straight win.
  stage_clr_check(p2, p1);
  EXPECT_EQ(s->match_won, 1);
  EXPECT_EQ(s->sides_in, 1);
  EXPECT_EQ(s->straight_win, 1);
  EXPECT_EQ(s->straight_wins, 1);
}

TEST(round_flow, win_counters_stop_at_their_limits) {
  struct row {
    const char* what;
    uint8_t mode, versus;
    int8_t count355;
    int16_t survival_before, survival_after;
    uint8_t wins_before, wins_after;
  };
  // The rows also keep the two counters apart: survival wins leave `wins` at 5, and the other
  // modes leave survival_wins at 7. The limits are 999 for survival and 99 for network wins, and
  // mode 2 counts at a count355 of 98 but no longer at 99.
  const row rows[] = {
      {"survival", 1, 0, 0, 998, 999, 5, 5},
      {"survival at its limit", 1, 0, 0, 999, 999, 5, 5},
      {"network", 5, 0, 0, 7, 7, 98, 99},
      {"network at its limit", 5, 0, 0, 7, 7, 99, 99},
      {"arcade versus", 0, 1, 0, 7, 7, 10, 11},
      {"arcade against the CPU", 0, 0, 0, 7, 7, 10, 10},
      {"mode 2 while the counter is 98", 2, 0, 98, 7, 7, 10, 11},
      {"mode 2 past it", 2, 0, 99, 7, 7, 10, 10},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_game();
    s->game_mode = r.mode;
    s->versus = r.versus;
    s->count355 = r.count355;
    s->match_format = 0;
    s->sides_in = 3;
    p2->team_count = 1;  // a one-member team: its loss ends the match
    p1->survival_wins = r.survival_before;
    p1->wins = r.wins_before;
    vitality(p1, 100, 100);
    vitality(p2, -1, 100);
    game_round_next();
    // Confirms that the match ended for player 2 alone, the condition under which a win may be
    // counted.
    EXPECT_EQ(s->sides_in, 1);
    EXPECT_EQ(p1->survival_wins, r.survival_after);
    EXPECT_EQ(p1->wins, r.wins_after);
  }
  // Both sides still in counts nothing.
  SYSTEM_WORK* s = fresh_game();
  s->game_mode = 5;
  s->match_format = 1;
  // Three rounds are needed, so this first win leaves both sides in although mode 5 would count a
  // finished match.
  s->rounds_to_win = 3;
  s->sides_in = 3;
  vitality(p1, 100, 100);
  vitality(p2, -1, 100);
  game_round_next();
  EXPECT_EQ(p1->wins, 0);
  EXPECT_EQ(p2->wins, 0);
}

TEST(round_flow, next_data_are_requested_for_the_side_that_needs_them) {
  best_of_three();
  player_work[0].sel_char = 7;
  player_work[1].sel_char = 7;
  load_w.read_index = load_w.write_index;  // an empty ring
  load_w.busy = 0;
  uint32_t at = load_w.write_index;
  // Reads write_index anew at each call. Adding the queue size before subtracting keeps the
  // distance right after a wrap: in a ring of N, going from N - 1 to 3 gives (3 + N - (N - 1)) % N
  // = 4.
  auto queued = [&] { return (load_w.write_index + load_queue_size - at) % load_queue_size; };
  round_won_by(1);
  EXPECT_EQ(queued(), 4u);  // the four files of the member's character
  round_won_by(1);  // the match is won: no member load
  EXPECT_EQ(queued(), 4u);
}

TEST(round_flow, ko_presentation_hold_sounds_and_music) {
  struct row {
    uint8_t kind;
    int16_t hold;
    int32_t sounds[2];
    int32_t sound_count;
    bool music_off;
    int32_t pieces;  // presentation works made in list 5
  };
  // Unused sound places hold 0 and are not compared, since the check stops at sound_count. Kind 6
  // starts nothing: no hold, no sound, no pieces, and the music goes on.
  const row rows[] = {
      {1, 110, {106, 0}, 1, true, 23},
      {2, 110, {105, 104}, 2, false, 3},
      {3, 110, {104, 0}, 1, true, 1},
      {4, 110, {108, 157}, 2, true, 0},
      {5, 110, {108, 157}, 2, true, 0},
      {6, 0, {0, 0}, 0, false, 0},
  };
  for (const row& r : rows) {
    CASE("kind", r.kind);
    SYSTEM_WORK* s = fresh_game();
    s->round_over = 1;
    s->winner = 0;
    s->finish_kind = r.kind;
    // 99 is a marker: it must become 0 for the kinds that stop the music and stay as it is for the
    // others.
    port_sd_stream_fd.applied = 99;
    // Watching covers the start of the presentation alone, so sounds from the set-up cannot shift
    // the indexes.
    flow_test::watch_sounds();
    rimtaso_pull();
    flow_test::unwatch_sounds();
    EXPECT_EQ(s->ko_hold, r.hold);
    // The special KO's own voice comes first.
    int32_t first = r.kind == 1 ? 1 : 0;
    // The count is asserted before the log is read, so a missing sound ends the test instead of
    // comparing stale entries.
    ASSERT_EQ(flow_test::sound_count, r.sound_count + first);
    for (int32_t k = 0; k < r.sound_count; k++) {
      EXPECT_EQ(flow_test::sounds[k + first].code, 17);
      EXPECT_EQ(flow_test::sounds[k + first].id, r.sounds[k]);
      EXPECT_EQ(flow_test::sounds[k + first].pan, 8);
    }
    EXPECT_EQ(port_sd_stream_fd.applied, r.music_off ? 0u : 99u);
    EXPECT_EQ(Work_chain_ctr[5], r.pieces);
  }
  // No start while a draw, no kind, no round end or a running hold.
  const uint8_t blocked[][4] = {{1, 255, 2, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {1, 0, 2, 5}};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("blocked", i);
    SYSTEM_WORK* s = fresh_game();
    // The columns are round_over, winner, finish_kind and ko_hold. The cast turns 255 into -1, the
    // value for a round without a winner.
    s->round_over = blocked[i][0];
    s->winner = static_cast<int8_t>(blocked[i][1]);
    s->finish_kind = blocked[i][2];
    s->ko_hold = blocked[i][3];
    rimtaso_pull();
    // A blocked start leaves the hold alone: 0 stays 0, and a hold already at 5 neither restarts
    // at 110 nor counts down here.
    EXPECT_EQ(s->ko_hold, blocked[i][3]);
  }
}

TEST(round_flow, ko_hold_counts_down_to_the_music_fade_in) {
  SYSTEM_WORK* s = fresh_game();
  s->ko_hold = 2;
  port_sd_stream_fd.step = 0.0f;
  // The first call takes the hold from 2 to 1 and returns 1, still running. The second reaches 0,
  // returns 0 and sets the fade step. A call on a finished hold returns 0 again.
  EXPECT_EQ(rimtaso_move(), 1);
  EXPECT_EQ(port_sd_stream_fd.step, 0.0f);
  EXPECT_EQ(rimtaso_move(), 0);
  EXPECT_NE(port_sd_stream_fd.step, 0.0f);
  EXPECT_EQ(rimtaso_move(), 0);
}

TEST(round_flow, round_reset_and_timer_digit) {
  // round_timer_tbl is indexed by timer_speed and gives the frames in one count;
  // round_timer_type_tbl is indexed by timer_type and gives the starting count.
  round_timer_tbl[0] = 60;
  round_timer_tbl[1] = 0;
  round_timer_type_tbl[0] = 99;
  round_timer_type_tbl[2] = 60;
  SYSTEM_WORK* s = fresh_game();
  // Filling with 0xFF makes sure that the zeros expected afterwards come from the reset and not
  // from fresh_game().
  memset(SystemWork + 283, 0xFF, 13);  // +283 .. +295
  s->time_over = s->time_over2 = s->round_over = s->flag317 = 1;
  s->timer_speed = 0;
  s->timer_type = 2;
  s->speed = 3;
  p1->round_result = p2->round_result = 1;
  p1->wk.shown = p2->wk.shown = 1;
  round_work_init();
  EXPECT_EQ(s->finish_kind, 0);
  EXPECT_EQ(s->ko_hold, 0);
  EXPECT_EQ(s->round_frames, 0u);
  EXPECT_EQ(s->slow_cycles, 0);
  EXPECT_EQ(s->time_over2, 0);
  EXPECT_EQ(s->timer_frames, 60);
  EXPECT_EQ(s->round_timer, 60);
  EXPECT_EQ(s->extra_reload, 6);
  EXPECT_EQ(s->extra_wait, 6);
  EXPECT_EQ(s->step_now, 1);
  EXPECT_EQ(p1->round_result, 0);
  EXPECT_EQ(p2->wk.shown, 0);
  // The second reset runs on the same record, so the values left by the first, such as 60 frames
  // and a wait of 6, must be overwritten.
  s->timer_type = 0;
  s->speed = 0;
  round_work_init();
  EXPECT_EQ(s->timer_frames, 0);  // the first count drops on the first frame
  EXPECT_EQ(s->round_timer, 99);
  EXPECT_EQ(s->extra_wait, 0);

  // With 60 frames in a count, a digit lasts 6 frames: 1 to 6 give 0, 7 is the first to give 1,
  // and 60 gives 9. With 0 frames left the digit is 0 as well.
  const int16_t frames[] = {60, 6, 7, 1, 0};
  const int32_t digit[] = {9, 0, 1, 0, 0};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("frames", frames[i]);
    s->timer_frames = frames[i];
    EXPECT_EQ(round_timer_calc(), digit[i]);
  }
  s->timer_speed = 1;  // a 0 in the table gives 0
  s->timer_frames = 30;
  EXPECT_EQ(round_timer_calc(), 0);
}

TEST(round_flow, score_and_demo_checks) {
  SYSTEM_WORK* s = fresh_game();
  // Only player 2's routine is set, yet the check holds for player 1: pl_win_ck decides by the
  // opponent's state.
  p2->wk.phase = 1;
  p2->wk.rtn[0] = 6;
  p2->wk.rtn[1] = 1;
  EXPECT_EQ(pl_win_ck(p1), 1);
  EXPECT_EQ(pl_win_ck(p2), 0);
  EXPECT_EQ(next_score_ck(), 0);  // nobody in a win or lose routine yet
  p1->wk.phase = 1;
  p1->wk.rtn[0] = 4;
  EXPECT_EQ(next_score_ck(), 1);
  p1->wk.rtn[0] = 6;
  EXPECT_EQ(next_score_ck(), 1);  // both in routine 6
  p1->wk.rtn[0] = 0;
  p2->wk.rtn[1] = 0;
  EXPECT_EQ(next_score_ck(), 0);
  s->time_over = 1;
  // With time over, player 2 in routine 5 is enough, although player 1 is in routine 0.
  p2->wk.rtn[0] = 5;
  EXPECT_EQ(next_score_ck(), 1);

  // The run's end after a beaten boss names the boss.
  const uint8_t bosses[] = {0x0d, 0x19, 0x2d, 0x2e, 0x05};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("boss", i);
    s = fresh_game();
    s->match_won = 1;
    s->winner = 0;
    s->sides_in = 1;
    s->stage_no = 5;
    s->root_step = 1;  // no boss check
    p1->side_flags = 2;
    p2->team_char[0] = bosses[i];
    next_demo_ck();
    EXPECT_EQ(s->past_limit, 1);
    // The first four characters give 1 to 4 by their place in the list. The fifth is no listed
    // boss and gives 0, but the run still ends.
    EXPECT_EQ(s->boss_beaten, i < 4 ? i + 1 : 0);
    EXPECT_EQ(s->demo_winner, 0);
  }
  s = fresh_game();
  s->match_won = 1;
  s->sides_in = 1;
  s->stage_no = 3;
  next_demo_ck();
  EXPECT_EQ(s->past_limit, 0);
  // Survival: past stage 47 in the fixed line.
  s->game_mode = 1;
  s->stage_no = 47;
  next_demo_ck();
  EXPECT_EQ(s->past_limit, 1);
}

TEST(round_flow, round_call_works_from_the_table) {
  SYSTEM_WORK* s = fresh_game();
  for (uint32_t i = 0; i < 7; i++) {
    // A record is 36 bytes: the model word at 0, the kind at 4, two 16-bit timers at 6 and 8, then
    // three floats each for position at 12 and scale at 24. The values vary with i, so a wrong
    // stride or offset shows.
    uint8_t* r = dm09_round_common_tbl00 + 36 * i;
    uint32_t model = 0x00120030 + i;
    int16_t t0 = static_cast<int16_t>(10 * i), t1 = static_cast<int16_t>(-1 - static_cast<int32_t>(i));
    float pos[3] = {1.0f * i, 2.0f, 3.0f}, scale[3] = {0.5f, 0.25f, 4.0f * i};
    memcpy(r, &model, 4);
    r[4] = static_cast<uint8_t>(20 + i);
    memcpy(r + 6, &t0, 2);
    memcpy(r + 8, &t1, 2);
    memcpy(r + 12, pos, 12);
    memcpy(r + 24, scale, 12);
  }
  WORK* owner = Pull_work(nullptr, 3, pull_end);
  round_common_set(owner);
  WORK* w[8];
  // The array has room for one more than expected, so an extra work would be noticed.
  ASSERT_EQ(flow_test::list_works(6, w, 8), 7);
  for (uint32_t i = 0; i < 7; i++) {
    CASE("record", i);
    WORK* x = w[6 - i];  // each went to the top of the list
    EXPECT_EQ(x->kind[3], i);
    EXPECT_EQ(x->kind[0], 20 + i);
    EXPECT_EQ(x->speed_x, static_cast<int32_t>(0x00120030 + i));
    // The low half of the model word is also the frame number: 0x00120032 gives 0x32.
    EXPECT_EQ(x->frame_no, static_cast<int16_t>(0x30 + i));
    EXPECT_EQ(x->timer0, static_cast<int16_t>(10 * i));
    EXPECT_EQ(x->timer1, static_cast<int16_t>(-1 - static_cast<int32_t>(i)));
    EXPECT_EQ(x->pos[0], 1.0f * i);
    float scale_z;
    memcpy(&scale_z, reinterpret_cast<uint8_t*>(x) + 120, 4);
    EXPECT_EQ(scale_z, 4.0f * i);
    EXPECT_EQ(x->disp_flags, 1u);
    EXPECT_EQ(x->model, port_addr(&model_work[3]));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(x)[143], 120);
    EXPECT_EQ(x->owner, port_addr(owner));
    EXPECT_EQ(x->shown, 0);
  }
  // The pool running out ends the set at the first work it cannot take.
  fresh_game();
  while (Work_free_ctr > 4) Pull_work(nullptr, 0, pull_end);
  round_common_set(owner);
  EXPECT_EQ(Work_chain_ctr[6], 4);

  // The round number follows the picture only for picture 0: three lettering pieces a label.
  s = fresh_game();
  s->round_no = 2;
  round_etc_set(owner, 0);
  round_etc_set(owner, 3);
  WORK* label[10];
  ASSERT_EQ(flow_test::list_works(6, label, 10), 9);
  // The call for picture 3 came last and made the three 13s. Picture 0 made the 10s first and then
  // the 3s, which are the number for round_no 2.
  const int32_t parts[] = {13, 13, 13, 3, 3, 3, 10, 10, 10};  // newest first
  for (uint32_t i = 0; i < 9; i++) {
    CASE("label piece", i);
    EXPECT_EQ(label[i]->speed_x, parts[i]);
  }
}
