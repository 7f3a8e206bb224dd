// The match load, the round set-up, the join release and the round call: their calls in order,
// the edited colours, the final-round flag, and the round call's frames, fill and music.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/match_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using match_test::answer;
using match_test::drew_only_the_fight;
using match_test::end_match;
using match_test::fresh_match;
using match_test::trace;

namespace {

void frame() { match_test::body_frame(); }

}  // namespace

// The fixup list is applied here so the cells can be compared whichever test ran before. The
// position in each array is the step number: body_load is 0 and body_round is 3, the values the
// tests below write to body_step.
TEST(match_round, step_cells_are_the_match_steps) {
  port_apply_fixups(port_fixup_list1);
  const uint32_t body[8] = {port_slot_of(body_load),  port_slot_of(body_init),  port_slot_of(body_sync),
                            port_slot_of(body_round), port_slot_of(body_main),  port_slot_of(body_wait),
                            port_slot_of(body_score), port_slot_of(body_exit)};
  for (uint32_t i = 0; i < 8; i++) {
    CASE("game_body_jmp__259", i);
    EXPECT_EQ(game_body_jmp__259[i], body[i]);
  }
  const uint32_t main_steps[9] = {port_slot_of(stage_init),  port_slot_of(start_demo), port_slot_of(game_body),
                                  port_slot_of(clear_demo),  port_slot_of(boss_demo),  port_slot_of(replay_save),
                                  port_slot_of(net_wait),    port_slot_of(rival_demo), port_slot_of(replay_resave)};
  for (uint32_t i = 0; i < 9; i++) {
    CASE("game_main_jmp__41", i);
    EXPECT_EQ(game_main_jmp__41[i], main_steps[i]);
  }
}

TEST(match_round, load_waits_for_the_disc_then_loads_the_match_in_one_frame) {
  struct row {
    uint8_t mode, from_memory;
    const char* loads;  // from the first load to the first player record
    const char* replay;
  };
  // The last column is either empty or a call name with its own trailing space, so the expected
  // text can take it in place without leaving a double space.
  const row rows[] = {
      {0, 0, "load(1) load(2) load(11) fog_set_stage light_set_stage load(0) mes_window_ini(1)", ""},
      {0, 1, "load_set(1) load_set(2) load_set(11) fog_set_stage light_set_stage load_set(0) mes_window_ini(1)", ""},
      {3, 1, "load_set(1) load_set(2) load_set(11) fog_set_stage light_set_stage load_set(0) load(65) mes_window_ini(1)", ""},
      {2, 0, "load(1) load(2) load(11) fog_set_stage light_set_stage load(0) mes_window_ini(1)", "Replay_record "},
      {7, 0, "load(1) load(2) load(11) fog_set_stage light_set_stage load(0) mes_window_ini(1)", "Replay_play_start "},
  };
  for (const row& r : rows) {
    // Mode and load flag are folded into one number that differs for each row, for example 3 * 2 +
    // 1 = 7 for mode 3 loaded from memory.
    CASE(r.loads, r.mode * 2 + r.from_memory);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    s->load_flag = r.from_memory;
    // These start nonzero so that the zeros expected after the load can only come from the load
    // itself.
    player_work[0].rounds_won = 2;
    player_work[1].team_member = 1;
    player_work[0].groove_carried = 300;
    MeltTnum = 0;
    // While the loader is busy the step must do nothing at all: no call is traced and body_step
    // stays 0. Once busy clears, a single frame makes all the calls and moves on to step 1.
    load_w.busy = 1;
    frame();
    EXPECT_EQ(s->body_step, 0);
    EXPECT_STREQ(trace.text, "");
    load_w.busy = 0;
    frame();
    // The load flag picks the player loader as well as the load or load_set calls in the row, so a
    // row with the flag set expects load_tex_player for both sides.
    const char* player = r.from_memory ? "load_tex_player" : "load_player";
    char expected[1024];
    snprintf(expected, sizeof expected,
             "%s Player_work_init(0) %s(p1) flMeltTransInitialize(mt1) Player_work_init(1) %s(p2) "
             "flMeltTransInitialize(mt2) sdPlVoiceLoadN %sfade(ffffffff,16,5) stage_set_init",
             r.loads, player, player, r.replay);
    EXPECT_STREQ(trace.text, expected);
    EXPECT_EQ(s->body_step, 1);
    EXPECT_EQ(s->ko, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(MeltTnum, 16u);
    EXPECT_EQ(player_work[0].rounds_won, 0);
    EXPECT_EQ(player_work[1].team_member, 0);
    EXPECT_EQ(player_work[0].groove_carried, 0);
  }
  // Survival carries the gauge from fight to fight.
  SYSTEM_WORK* s = fresh_match();
  // The loop above expects groove_carried to be cleared in modes 0, 2, 3 and 7; mode 1 is the one
  // that keeps it.
  s->game_mode = 1;
  player_work[0].groove_carried = 300;
  frame();
  EXPECT_EQ(player_work[0].groove_carried, 300);
  end_match();
}

TEST(match_round, edited_colours_come_from_the_saved_sets_or_the_replay) {
  struct row {
    uint8_t mode;
    int source;  // 0 none, 1 the saved set of character 5, 2 the replay's side 0 member 2
  };
  // Modes 5, 7 and 9 read the replay, modes 4, 6 and 8 copy nothing and leave the old palette and
  // name, and 34 (32 + 2) shows that a mode with a higher bit set still takes the saved set.
  const row rows[] = {{0, 1}, {3, 1}, {4, 0}, {6, 0}, {8, 0}, {5, 2}, {7, 2}, {9, 2}, {32 + 2, 1}};
  for (const row& r : rows) {
    CASE("mode", r.mode);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    // Each place gets its own fill byte, so the byte that arrives names its source. Colour sets
    // are 32 bytes and names 8: character 5 starts at 160 and 40, while replay member 2 starts at
    // 50 + 64 = 114 for colours and 242 + 16 = 258 for names.
    memset(EditColor, 0x11, 48 * 32);
    memset(EditColor + 5 * 32, 0x55, 32);
    memset(PlayerName + 5 * 8, 'e', 8);
    memset(ReplayWork + 50 + 2 * 32, 0x77, 32);
    memset(ReplayWork + 242 + 2 * 8, 'r', 8);
    memset(s->edit_palette, 0xEE, sizeof s->edit_palette);
    memset(s->side_name, 'x', sizeof s->side_name);
    PLW& p1 = player_work[0];
    // Colour 8 marks the edited palette. The character is found through the team order:
    // team_member 1 gives team_order[1] = 2, and team_char[2] = 5. The replay is indexed by that
    // same member 2, not by the position 1.
    p1.wk.colour = 8;
    p1.team_member = 1;
    p1.team_order[1] = 2;
    p1.team_char[2] = 5;
    PLW& p2 = player_work[1];  // a normal colour: its side keeps what it had
    p2.wk.colour = 7;
    p2.team_char[0] = 5;
    edit_color_copy();
    uint8_t colour = r.source == 1 ? 0x55 : r.source == 2 ? 0x77 : 0xEE;
    char name = r.source == 1 ? 'e' : r.source == 2 ? 'r' : 'x';
    // The first and last bytes of the block show that all 32 were copied; byte 32 belongs to the
    // other side and must still hold its fill.
    EXPECT_EQ(s->edit_palette[0], colour);
    EXPECT_EQ(s->edit_palette[31], colour);
    EXPECT_EQ(s->side_name[0][0], name);
    EXPECT_EQ(s->side_name[0][7], name);
    EXPECT_EQ(s->edit_palette[32], 0xEE);
    EXPECT_EQ(s->side_name[1][0], 'x');
  }
  end_match();
}

TEST(match_round, final_round_is_known_at_load_only_for_the_first_round) {
  struct row {
    uint8_t format;
    int8_t rounds_to_win;
    uint8_t count1, count2, round;
    uint8_t final_round;
  };
  // Format 1 goes by rounds_to_win: the second row has one-member teams and still gets 0. Formats
  // 0 and 2 go by the team counts, so 1 against 1 is final even with two rounds to win, and 3
  // against 1 is not.
  const row rows[] = {
      {1, 1, 3, 3, 0, 1},  // one round to win
      {1, 2, 1, 1, 0, 0},
      {0, 2, 1, 1, 0, 1},  // two one-member teams
      {2, 2, 3, 1, 0, 0},
      {0, 2, 1, 1, 1, 0},  // past the first round the load leaves the flag alone
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->match_format = r.format;
    s->rounds_to_win = r.rounds_to_win;
    s->round_no = r.round;
    player_work[0].team_count = r.count1;
    player_work[1].team_count = r.count2;
    frame();
    EXPECT_EQ(s->final_round, r.final_round);
  }
  end_match();
}

TEST(match_round, round_set_up_resets_the_lists_timer_and_cockpit) {
  const int8_t kinds[2] = {1, 2};
  for (int8_t kind : kinds) {
    CASE("Sys+57", kind);
    SYSTEM_WORK* s = fresh_match();
    s->body_step = 1;
    s->timer_speed = 2;
    s->timer_type = kind;
    // Three different values tell the sources apart: the round timer comes from the table indexed
    // by timer_type (1 gives 45, 2 gives 99), and the 59 in timer_frames comes from the one
    // indexed by timer_speed. Type 1 expects timer_frames at 0 instead.
    round_timer_tbl[2] = 59;
    round_timer_type_tbl[1] = 45;
    round_timer_type_tbl[2] = 99;
    stage_type = 3;
    s->finished = 3;
    // One work on each of lists 0, 7 and 8, so that the counts after the set-up show which lists
    // it empties and which it keeps.
    Pull_work(nullptr, 0, pull_end);
    Pull_work(nullptr, 7, pull_end);
    Pull_work(nullptr, 8, pull_end);
    player_work[1].speech_timer = 5;
    player_work[1].speech_no = 4;
    frame();
    EXPECT_STREQ(trace.text,
                 "round_work_init CS_PauseInit Player_work_init(0) Player_work_init(1) mes_window_ini(1) "
                 "fog_set_stage light_set_stage ScrollInit Pit01_set(p1) Pit01_set(p2) Pit00_set Pit02_set "
                 "PullSign round_nando");
    EXPECT_EQ(s->body_step, 2);
    EXPECT_EQ(s->finished, 0);
    EXPECT_EQ(s->round_timer, kind == 2 ? 99 : 45);
    EXPECT_EQ(s->timer_frames, kind == 2 ? 59 : 0);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_chain_ctr[7], 1);  // the stage objects stay
    EXPECT_EQ(Work_chain_ctr[8], 0);
    EXPECT_EQ(player_work[1].speech_timer, 180);
    EXPECT_EQ(player_work[1].speech_no, 0);
    EXPECT_EQ(bg_type, 11u);
  }
  end_match();
}

TEST(match_round, join_release_by_mode) {
  struct row {
    uint8_t mode;
    const char* calls;
    uint8_t training_flag;
  };
  const row rows[] = {{0, "", 0}, {5, "com_load_set(0)", 0}, {3, "TrainingWorkSet", 1}};
  for (const row& r : rows) {
    CASE("mode", r.mode);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    // Everything the step has to clear is made nonzero first, so a skipped reset fails in every
    // mode, including mode 0, which makes no traced call.
    s->body_step = 2;
    s->flag46 = 1;
    s->sub_step[0] = 9;
    s->recover_level = 2;
    s->fight_frame = 77;
    frame();
    EXPECT_STREQ(trace.text, r.calls);
    EXPECT_EQ(s->body_step, 3);
    EXPECT_EQ(s->flag46, 0);
    EXPECT_EQ(s->sub_step[0], 0);
    EXPECT_EQ(s->recover_level, 0);
    EXPECT_EQ(s->fight_frame, 0u);
    EXPECT_EQ(s->flag317, r.training_flag);
  }
  end_match();
}

namespace {

// The first three fields are frame numbers counted from 1, so 0 means the event never happened.
// moves is the total of game_move_sub calls over the run.
struct round_seen {
  uint32_t round_call, fight_call, fight_start, moves;
  // Music starts are joined with no separator, so a second start would lengthen the text and fail
  // the comparison with a single call.
  char music[96];
};

// Runs the round call from sub-step 0 until the fight starts (at most `limit` frames), noting
// the frame of each call and the music started.
round_seen run_round_call(SYSTEM_WORK* s, uint32_t limit) {
  round_seen seen{};
  s->body_step = 3;
  for (uint32_t f = 1; f <= limit && seen.fight_start == 0; f++) {
    // Cleared before each frame, so that a call found in the trace belongs to frame f; the totals
    // over the whole run are kept in seen.
    trace.clear();
    frame();
    if (trace.has("dm09_round_set") && seen.round_call == 0) seen.round_call = f;
    if (trace.has("dm09_fight_set") && seen.fight_call == 0) seen.fight_call = f;
    if (s->body_step == 4) seen.fight_start = f;
    seen.moves += trace.count("game_move_sub");
    // One frame may hold several starts; searching again from p + 1 moves past the match just
    // handled.
    for (const char* p = strstr(trace.text, "VorqSnd_stream_play("); p != nullptr; p = strstr(p + 1, "VorqSnd_stream_play(")) {
      size_t n = strlen(seen.music);
      const char* end = strchr(p, ')');
      size_t len = static_cast<size_t>(end - p + 1);
      // A call is copied whole, with its closing bracket, or dropped. The margin keeps room for
      // the terminator: a 22-character call fits at offset 66 (90 < 96) but not at 88.
      if (n + len + 2 < sizeof seen.music) {
        memcpy(seen.music + n, p, len);
        seen.music[n + len] = 0;
      }
    }
  }
  return seen;
}

}  // namespace

TEST(match_round, round_call_frames_and_the_vitality_fill) {
  struct row {
    uint8_t mode, round, p2_cpu, p2_char;
    uint32_t round_call, fight_call, fight_start;
    int16_t vitality1, vitality2;
  };
  // The fight starts 29 frames after the fight call: 123 + 29 = 152, or 4 + 29 = 33 when the wait
  // is skipped. That skip needs character 0x2D, computer-played, in round 0 outside survival; the
  // 0x2E row and the survival row lose the round call but keep the full wait.
  const row rows[] = {
      {0, 0, 1, 0x10, 3, 123, 152, 10000, 10000},
      {0, 0, 1, 0x2D, 0, 4, 33, 3100, 3100},  // no round call, the fight call at once: 31 fills
      {0, 1, 1, 0x2E, 0, 123, 152, 10000, 10000},
      {1, 0, 1, 0x2D, 0, 123, 152, 10000, 0},  // survival: the computer side is not filled
      {0, 0, 0, 0x2D, 3, 123, 152, 10000, 10000},  // a human plays that character: the round call stays
      {2, 0, 0, 0x10, 3, 123, 152, 6000, 6000},   // versus fills to the stored vitality
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    SYSTEM_WORK* s = fresh_match();
    s->game_mode = r.mode;
    s->round_no = r.round;
    s->ko = 1;
    player_work[1].cpu = r.p2_cpu;
    player_work[1].wk.char_id = r.p2_char;
    for (PLW& p : player_work) {
      p.vitality = 0;
      // The restore value lies above every expected result, so it is not what stops the fill. The
      // fill adds 100 a time: 31 fills give 3100 in the short row, and the long rows stop at
      // 10000, or at vitality_max_27 in versus.
      p.vitality_restore = 20000;
      p.vitality_max_27 = 6000;
    }
    round_seen seen = run_round_call(s, 400);
    EXPECT_EQ(seen.round_call, r.round_call);
    EXPECT_EQ(seen.fight_call, r.fight_call);
    EXPECT_EQ(seen.fight_start, r.fight_start);
    // As many fight updates as frames: the fighters keep moving through the whole round call, up
    // to and including the frame that starts the fight.
    EXPECT_EQ(seen.moves, r.fight_start);
    EXPECT_EQ(s->ko, 0);
    EXPECT_EQ(s->sub_step[0], 0);
    EXPECT_EQ(player_work[0].vitality, r.vitality1);
    EXPECT_EQ(player_work[1].vitality, r.vitality2);
    EXPECT_EQ(player_work[0].wk.shown, 1);
  }
  end_match();
}

TEST(match_round, round_call_waits_for_the_intro_poses) {
  SYSTEM_WORK* s = fresh_match();
  s->body_step = 3;
  // One player still posing is enough to hold the call. Without the hold it would come on frame 3,
  // so after 12 frames the step must still be 2.
  player_work[1].state_436 = 1;
  for (int i = 0; i < 12; i++) frame();
  EXPECT_EQ(s->sub_step[0], 2);
  trace.clear();
  player_work[1].state_436 = 0;
  frame();
  EXPECT_STREQ(trace.text, "patch_version_disp dm09_round_set training_check game_move_sub game_sort_sub");
  EXPECT_EQ(s->sub_step[0], 3);
  // The clock loaded with the round call is the wait before the fight call: in the frame table
  // above, 3 + 120 = 123.
  EXPECT_EQ(s->seq_clock, 120);
  EXPECT_TRUE(drew_only_the_fight());
  end_match();
}

TEST(match_round, stage_music_starts_only_in_the_first_round) {
  struct row {
    uint32_t stage;
    uint8_t round, p1_char;
    int32_t rnd;
    const char* music;
  };
  // Stage 9 chooses between two tracks. Character 0x2D gives 9 and 0x2E gives 10, each paired with
  // the random answer that would give another character the opposite track or does not matter; for
  // character 0 an answer of 1 gives 10 and 2 gives 9. Stage 10 plays 11, while 5 and 8 play their
  // own number.
  const row rows[] = {
      {8, 0, 0, 0, "VorqSnd_stream_play(8)"},  // already with the players shown
      {8, 1, 0, 0, ""},
      {9, 0, 0x2D, 1, "VorqSnd_stream_play(9)"},
      {9, 0, 0x2E, 0, "VorqSnd_stream_play(10)"},
      {9, 0, 0, 1, "VorqSnd_stream_play(10)"},
      {9, 0, 0, 2, "VorqSnd_stream_play(9)"},
      {10, 0, 0, 0, "VorqSnd_stream_play(11)"},
      {5, 0, 0, 0, "VorqSnd_stream_play(5)"},
      {5, 1, 0, 0, ""},
  };
  for (const row& r : rows) {
    CASE(r.music, r.stage * 10 + r.round);
    SYSTEM_WORK* s = fresh_match();
    stage_type = r.stage;
    s->round_no = r.round;
    player_work[0].wk.char_id = r.p1_char;
    answer.rnd = r.rnd;
    round_seen seen = run_round_call(s, 400);
    EXPECT_EQ(seen.fight_start, 152u);
    EXPECT_STREQ(seen.music, r.music);
  }
  end_match();
}

TEST(match_round, network_challenger_and_replay_frames) {
  SYSTEM_WORK* s = fresh_match();
  s->body_step = 3;
  s->game_mode = 5;
  // The hole counter keeps running between tests, so only its increase over this one frame is
  // compared.
  uint32_t before = hole_calls("match_IO_read");
  frame();
  EXPECT_EQ(hole_calls("match_IO_read"), before + 1);
  EXPECT_STREQ(trace.text, "patch_version_disp");
  EXPECT_EQ(s->sub_step[0], 0);
  EXPECT_TRUE(drew_only_the_fight());

  s = fresh_match();
  s->body_step = 3;
  // The hold works like the network wait above: the sub-step stays at 0 and the players do not
  // move, but the frame is still drawn.
  s->join_hold = 1;
  frame();
  EXPECT_STREQ(trace.text, "patch_version_disp");
  EXPECT_EQ(s->sub_step[0], 0);
  EXPECT_TRUE(drew_only_the_fight());

  s = fresh_match();
  s->body_step = 3;
  s->game_mode = 7;
  // In mode 7 the replay step runs first in the frame, and the round call then goes on to the
  // fight update instead of waiting.
  ReplayWork[8] = 0x10;
  frame();
  EXPECT_STREQ(trace.text, "Replay_play_main patch_version_disp sdRequestEnableN training_check game_move_sub game_sort_sub");
  end_match();
}
