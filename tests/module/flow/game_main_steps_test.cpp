// The game scene's steps around the fight: the stage start's settings and sides, the pre-fight
// presentation's frames, voices, fades and music, the boss presentation's cut-scenes, and the
// steps that only hand over to their screens.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "tests/module/flow/match_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using match_test::answer;
using match_test::end_match;
using match_test::fresh_match;
using match_test::queued;
using match_test::trace;

namespace {

void frame() {
  GameTransReset();
  scene_dispatch(game_main_jmp__41, sys_work()->scene_step, "game_main_jmp__41");
}

bool drew_dm00() { return game_trans_num == 1 && game_trans_func[0] == port_slot_of(&draw_dm00); }

// The stage start with the real round-field reset, which takes its period from the level.
SYSTEM_WORK* stage_start() {
  SYSTEM_WORK* s = fresh_match();
  scene_test::release(match_call::round_work_init);
  s->sides_in = 1;
  // The winner, round and match values differ from the -1, 0 and 0 expected later, so the checks
  // prove that the step wrote them.
  s->winner = 1;
  s->round_no = 2;
  s->match_won = 3;
  return s;
}

}  // namespace

TEST(match_stage, stage_start_speed_levels_and_resets) {
  // Indexed by the setting: 1 to 4 give a faster level, while 0 and 5 both mean normal speed.
  const uint8_t levels[6] = {0, 3, 5, 6, 7, 0};
  for (uint8_t setting = 0; setting < 6; setting++) {
    CASE("Sys+61", setting);
    SYSTEM_WORK* s = stage_start();
    s->speed_set = setting;
    s->body_step = 4;
    s->sub_step[2] = 9;
    frame();
    EXPECT_STREQ(trace.text, "Replay_stop stage_nando em_init_yu");
    EXPECT_EQ(s->speed, levels[setting]);
    // Setting 4 gives level 7 and a period of 9 - 7 = 2, setting 1 gives level 3 and a period of
    // 6. Level 0 has a period of 0, not 9.
    uint8_t period = levels[setting] != 0 ? 9 - levels[setting] : 0;
    EXPECT_EQ(s->extra_reload, period);
    EXPECT_EQ(s->extra_wait, period);
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->sub_step[2], 0);
    EXPECT_EQ(s->winner, -1);
    EXPECT_EQ(s->round_no, 0);
    EXPECT_EQ(s->match_won, 0);
    EXPECT_EQ(s->sides_at_stage, 1);
  }
  end_match();
}

TEST(match_stage, stage_start_score_a_continue_restores) {
  struct row {
    int32_t score, restored;
  };
  // The restored score is 50000 lower and stops at -999999: 10000 gives -40000, -949999 lands
  // exactly on the limit, and -960000 would give -1010000 and is held there.
  const row rows[] = {{100000, 50000}, {10000, -40000}, {-949999, -999999}, {-960000, -999999}};
  for (const row& r : rows) {
    CASE("score", r.score);
    stage_start();
    for (PLW& p : player_work) {
      // The field is unsigned but carries negative scores, so the value is cast on the way in and
      // back again before the comparison.
      p.score = static_cast<uint32_t>(r.score);
      p.clear_bonus = 77;
    }
    frame();
    for (const PLW& p : player_work) {
      EXPECT_EQ(static_cast<int32_t>(p.saved_score), r.restored);
      EXPECT_EQ(p.clear_bonus, 0);
    }
  }
  end_match();
}

TEST(match_stage, stage_start_sides_and_presentations) {
  struct row {
    const char* what;
    uint8_t mode, sides, joined, no_part, dummy, cpu_opt1, rival, extra;
    uint8_t versus, sides_after, cpu1, cpu2, scene, no_boss, stage_no, rival_after;
  };
  // With one human outside versus, the stage number comes from that side's stages_cleared, 4 for
  // player 1 and 6 for player 2. The versus rows keep the 9 set beforehand, and they leave a due
  // rival pending. A due rival sends the scene to step 7 instead of 1, and survival ignores both
  // rival and extra stage.
  const row rows[] = {
      {"player 1 alone", 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 4, 0},
      {"rival due", 0, 2, 2, 0, 0, 0, 1, 0, 0, 2, 1, 0, 7, 0, 6, 0},
      {"extra stage", 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 4, 0},
      {"survival: no rival", 1, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 4, 1},
      {"two humans", 0, 3, 3, 0, 0, 0, 1, 1, 1, 3, 0, 0, 1, 0, 9, 1},
      {"Sys+54", 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 9, 0},
      {"training, joined only", 3, 0, 1, 1, 3, 0, 0, 0, 1, 1, 0, 1, 1, 0, 9, 0},
      {"training, both human", 3, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 9, 0},
      {"versus", 2, 0, 3, 1, 0, 0, 0, 0, 1, 3, 0, 0, 1, 0, 9, 0},
      {"versus, player 1 computer", 2, 0, 3, 1, 0, 1, 0, 0, 1, 3, 1, 0, 1, 0, 9, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    SYSTEM_WORK* s = stage_start();
    s->game_mode = r.mode;
    s->sides_in = r.sides;
    s->joined = r.joined;
    s->no_part = r.no_part;
    s->rival_pending = r.rival;
    s->stage_no = 9;
    CS_Train_Work[2] = r.dummy;
    // Read in the versus mode, where 1 hands player 1 to the computer; the next cell stays 0, so
    // player 2 remains human there.
    CS_Option_Work[66] = r.cpu_opt1;
    CS_Option_Work[67] = 0;
    player_work[0].stages_cleared = 4;
    player_work[1].stages_cleared = 6;
    // Set on both sides, so a row does not depend on which of them is the human one.
    player_work[0].extra_stage = r.extra;
    player_work[1].extra_stage = r.extra;
    player_work[0].vitality_restore = 5;
    frame();
    EXPECT_EQ(s->versus, r.versus);
    EXPECT_EQ(s->sides_in, r.sides_after);
    EXPECT_EQ(player_work[0].cpu, r.cpu1);
    EXPECT_EQ(player_work[1].cpu, r.cpu2);
    EXPECT_EQ(s->scene_step, r.scene);
    EXPECT_EQ(s->no_boss, r.no_boss);
    EXPECT_EQ(s->stage_no, r.stage_no);
    EXPECT_EQ(s->rival_pending, r.rival_after);
    EXPECT_EQ(player_work[0].vitality_restore, 0);
    // The extra stage is the boss's: its difficulty is set anew.
    EXPECT_EQ(s->boss_set, r.no_boss ? 7 : 0);
    EXPECT_EQ(trace.has("nando_init"), r.no_boss != 0);
  }
  end_match();
}

TEST(match_stage, stage_start_rounds_to_win_under_rule_1) {
  struct row {
    uint8_t mode, format, sides;
    int8_t rounds;
  };
  // The rounds are the option plus one: cell 64 holds 2 and gives 3 for a lone human, cell 65
  // holds 4 and gives 5 when two sides play. Survival and format 0 leave the field alone.
  const row rows[] = {{0, 1, 1, 3}, {0, 1, 3, 5}, {2, 1, 0, 5}, {1, 1, 1, 9}, {0, 0, 1, 9}};
  for (const row& r : rows) {
    CASE("mode", r.mode * 10 + r.format);
    SYSTEM_WORK* s = stage_start();
    s->game_mode = r.mode;
    s->match_format = r.format;
    s->sides_in = r.sides;
    // No option used here can produce 9, so a 9 afterwards means the field was not written.
    s->rounds_to_win = 9;
    CS_Option_Work[64] = 2;
    CS_Option_Work[65] = 4;
    CS_Option_Work[66] = 0;
    frame();
    EXPECT_EQ(s->rounds_to_win, r.rounds);
  }
  // An extra stage still pending from the last stage gives back the normal difficulty.
  SYSTEM_WORK* s = stage_start();
  // Needs extra_stage to be clear on the players, as it is after fresh_match; otherwise the step
  // would set no_boss again and boss_set to 7.
  s->no_boss = 1;
  s->base_level = 4;
  frame();
  EXPECT_EQ(s->boss_set, 4);
  EXPECT_EQ(s->no_boss, 0);
  end_match();
}

namespace {

// Starts from a fresh record with player 1 as the lone human; a test that needs another mode or
// side changes it before the first frame.
SYSTEM_WORK* presentation(uint8_t step) {
  SYSTEM_WORK* s = fresh_match();
  s->scene_step = 1;
  s->body_step = step;
  s->sides_in = 1;
  return s;
}

}  // namespace

TEST(match_stage, presentation_set_up_waits_for_the_disc_and_picks_fade_and_music) {
  SYSTEM_WORK* s = presentation(0);
  // While the disc is busy the step makes no calls, queues no draw and stays where it is, so the
  // whole set-up is tried again on the next frame.
  load_w.busy = 1;
  frame();
  EXPECT_STREQ(trace.text, "");
  EXPECT_EQ(game_trans_num, 0u);
  load_w.busy = 0;
  s->seq_clock = 40;
  frame();
  EXPECT_STREQ(trace.text,
               "fade(ffffffff,16,5) light_set(0) fog_init(0) sdStVoiceLoadN load(6) load_set(7) Dm03_set "
               "sound(0x7b) VorqSnd_stream_play(17)");
  EXPECT_EQ(s->body_step, 1);
  EXPECT_EQ(s->seq_clock, 0);
  EXPECT_TRUE(drew_dm00());

  struct row {
    const char* what;
    uint8_t mode, sides, boss, boss_no, voice, stages;
    const char* calls;
    uint8_t boss_after;
  };
  // The boss rows show that boss_kind is used up by one presentation, except between two humans,
  // where it stays 1 and the normal fade and music are used. Music 31 needs five stages won by the
  // human side; four give 17, and in versus or network play even nine do.
  const row rows[] = {
      {"boss 1", 0, 1, 1, 1, 0, 0, "fade(ffff0000,16,0) VorqSnd_stream_play(31)", 0},
      {"boss 2, its voice", 0, 1, 1, 2, 1, 0, "fade(ff000000,16,0)", 0},
      {"boss between humans", 0, 3, 1, 1, 0, 0, "fade(ffffffff,16,5) VorqSnd_stream_play(17)", 1},
      {"five stages won", 0, 1, 0, 0, 0, 5, "fade(ffffffff,16,5) VorqSnd_stream_play(31)", 0},
      {"player 2, four won", 0, 2, 0, 0, 0, 4, "fade(ffffffff,16,5) VorqSnd_stream_play(17)", 0},
      {"versus", 2, 1, 0, 0, 0, 9, "fade(ffffffff,16,5) VorqSnd_stream_play(17)", 0},
      {"network", 5, 1, 0, 0, 0, 9, "fade(ffffffff,16,5) VorqSnd_stream_play(17) com_load_set(0)", 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    s = presentation(0);
    s->game_mode = r.mode;
    s->sides_in = r.sides;
    s->boss_kind = r.boss;
    s->boss_no = r.boss_no;
    s->boss_voice = r.voice;
    player_work[0].stages_cleared = r.stages;
    player_work[1].stages_cleared = r.stages;
    frame();
    char expected[256];
    // A row's text is cut at its first space: the fade goes ahead of the calls common to all rows
    // and the rest behind them. fade_end points at the space itself, so no separator is added;
    // boss 2 has no space and its whole text is the fade.
    const char* fade_end = strchr(r.calls, ' ');
    size_t fade_len = fade_end ? static_cast<size_t>(fade_end - r.calls) : strlen(r.calls);
    snprintf(expected, sizeof expected, "%.*s light_set(0) fog_init(0) sdStVoiceLoadN load(6) load_set(7) Dm03_set sound(0x7b)%s",
             static_cast<int>(fade_len), r.calls, fade_end ? fade_end : "");
    EXPECT_STREQ(trace.text, expected);
    EXPECT_EQ(s->boss_kind, r.boss_after);
  }

  // Survival has a presentation of its own.
  s = presentation(0);
  s->game_mode = 1;
  frame();
  EXPECT_STREQ(trace.text, "SurvivalDemoMain");
  EXPECT_EQ(game_trans_num, 0u);
  end_match();
}

TEST(match_stage, title_lasts_174_frames_and_a_skip_ends_it_a_frame_later) {
  struct row {
    uint8_t mode;
    uint32_t skip_frame;  // 0 none
    bool replay_skip;
    uint32_t ends;
  };
  const row rows[] = {{0, 0, false, 174}, {0, 50, false, 51}, {7, 10, true, 11}, {7, 10, false, 174}};
  for (const row& r : rows) {
    CASE("skip", r.skip_frame);
    SYSTEM_WORK* s = presentation(1);
    s->game_mode = r.mode;
    uint32_t f = 0;
    // The limit lies well above 174, so a step that never ends fails the frame count instead of
    // hanging the test.
    while (s->body_step == 1 && f < 400) {
      f++;
      bool skip = f == r.skip_frame;
      // Playback asks the replay's skip check only; the other check must not count.
      answer.replay_cut = skip && r.replay_skip ? 1 : 0;
      // In the last row this is the check that answers during playback, and the title must still
      // run its full 174 frames.
      answer.demo_cut = skip && !r.replay_skip ? 1 : 0;
      frame();
      EXPECT_TRUE(drew_dm00());
    }
    EXPECT_EQ(f, r.ends);
    // A skip brings the clock to the same 175 as a full run, and that is where the introduction's
    // timing starts.
    EXPECT_EQ(s->seq_clock, 175);
  }

  // A side joining holds the presentation: no step and no draw.
  SYSTEM_WORK* s = presentation(1);
  s->join_hold = 1;
  frame();
  EXPECT_EQ(s->seq_clock, 0);
  EXPECT_EQ(game_trans_num, 0u);

  // Network play has no match input: the hole, the draw, nothing else.
  s = presentation(1);
  s->game_mode = 5;
  // The counter may hold calls from earlier tests, so the check looks for one more.
  uint32_t before = hole_calls("match_IO_read");
  frame();
  EXPECT_EQ(hole_calls("match_IO_read"), before + 1);
  EXPECT_EQ(s->seq_clock, 0);
  EXPECT_TRUE(drew_dm00());
  end_match();
}

TEST(match_stage, team_order_then_a_second_of_wait) {
  SYSTEM_WORK* s = presentation(2);
  s->screen_sub2 = 5;
  frame();
  EXPECT_STREQ(trace.text, "oder_sel_sub(p1) oder_sel_sub(p2)");
  EXPECT_EQ(s->screen_sub2, 0);
  EXPECT_EQ(s->sub_step[0], 0);
  s->sub_step[1] = 3;  // both sides have chosen
  frame();
  EXPECT_EQ(s->sub_step[0], 1);
  EXPECT_EQ(s->wait_long, 60);
  uint32_t f = 0;
  while (s->body_step == 2 && f < 200) {
    // Cleared per frame, so the empty text proves that the order selection is not called again
    // during the wait.
    trace.clear();
    frame();
    f++;
    EXPECT_STREQ(trace.text, "");
  }
  // A wait of 60 takes 61 frames, counted from the one after the wait was set to the one that
  // leaves the step.
  EXPECT_EQ(f, 61u);
  end_match();
}

TEST(match_stage, introduction_voices_and_its_end) {
  struct row {
    int16_t skip_at;  // Sys+14 of the frame with a skip request, 0 none
    const char* voices;
    int16_t ends_at;
  };
  const row rows[] = {
      {0, "VorqSnd_st_vo_Req(0)@240 VorqSnd_st_vo_Req(1)@336 VorqSnd_st_vo_Req(2)@650", 730},
      {336, "VorqSnd_st_vo_Req(0)@240", 336},  // the skipped frame's voice is not played
      {500, "VorqSnd_st_vo_Req(0)@240 VorqSnd_st_vo_Req(1)@336", 500},
  };
  for (const row& r : rows) {
    CASE("skip at", r.skip_at);
    SYSTEM_WORK* s = presentation(3);
    s->seq_clock = 175;
    char voices[160] = "";
    while (s->body_step == 3 && s->seq_clock < 1000) {
      trace.clear();
      // The clock advances before the skip is looked at, so the answer is prepared for clock + 1.
      // With skip_at 0 this is never true, as the clock starts at 175.
      answer.demo_cut = s->seq_clock + 1 == r.skip_at ? 1 : 0;
      frame();
      if (strstr(trace.text, "VorqSnd_st_vo_Req")) {
        size_t n = strlen(voices);
        // The whole text of the frame is stored with the clock, so another call made in a voice's
        // frame would show up in the comparison too.
        snprintf(voices + n, sizeof voices - n, "%s%s@%d", n ? " " : "", trace.text, s->seq_clock);
      }
    }
    EXPECT_STREQ(voices, r.voices);
    EXPECT_EQ(s->seq_clock, r.ends_at);
    EXPECT_EQ(s->body_step, 4);
  }
  end_match();
}

TEST(match_stage, presentation_fades_then_hands_over_to_the_fight) {
  SYSTEM_WORK* s = presentation(4);
  frame();
  EXPECT_STREQ(trace.text, "fade(0,32,6) sdStreamFadeOutN(60)");
  EXPECT_EQ(s->body_step, 5);
  // Step 5 waits on this byte; until it is 0 the step makes no calls and changes nothing but still
  // queues its draw.
  ScreenWork[3] = 1;  // the fade still runs
  trace.clear();
  frame();
  EXPECT_STREQ(trace.text, "");
  EXPECT_EQ(s->body_step, 5);
  EXPECT_TRUE(drew_dm00());
  ScreenWork[3] = 0;
  for (PLW& p : player_work) {
    // The first fighter is looked up through the order: entry 0 names member 1, so the character,
    // colour and extra must come from index 1 of their tables. Adding side_no makes the characters
    // differ, 0x12 and 0x13, which would reveal mixed-up sides.
    p.team_order[0] = 1;
    p.team_char[1] = static_cast<uint8_t>(0x12 + p.side_no);
    p.team_colour[1] = 3;
    p.team_extra[1] = 2;
  }
  s->flag46 = 0;
  frame();
  EXPECT_STREQ(trace.text, "start_demo_work_clear sdStreamStopN");
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->flag46, 1);
  for (const PLW& p : player_work) {
    EXPECT_EQ(p.sel_char, 0x12 + p.side_no);
    EXPECT_EQ(p.sel_colour, 3);
    EXPECT_EQ(p.side_vitality_level, 2);
  }
  ScreenWork[3] = 0;
  end_match();
}

TEST(match_stage, boss_presentation_cut_scenes_by_boss) {
  struct row {
    uint8_t boss_no;
    const char* scenes;
    uint32_t frames;
  };
  // Each row takes 4 frames although bosses below 2 have two cut-scenes: a step with nothing to
  // show still uses up its frame. Bosses 2 and 3 share the third scene and differ in the fourth.
  const row rows[] = {
      {0, "Dm20_01_set(99) Dm22_set(99)", 4},
      {1, "Dm20_01_set(99) Dm22_set(99)", 4},
      {255, "Dm20_01_set(99) Dm22_set(99)", 4},  // a signed id: below 2
      {2, "Dm20_01_set(99) Dm22_set(99) Dm23_set(99) Dm24_set(99)", 4},
      {3, "Dm20_01_set(99) Dm22_set(99) Dm23_set(99) Dm25_set(99)", 4},
  };
  for (const row& r : rows) {
    CASE("Sys+287", r.boss_no);
    SYSTEM_WORK* s = fresh_match();
    s->scene_step = 4;
    s->boss_no = r.boss_no;
    s->winner = 1;
    s->seq_clock = 9;
    s->wait_long = 9;
    // With each scene reporting itself done at once, a step lasts one frame and the total can be
    // counted.
    for (int i = 0; i < 6; i++) answer.cut_scene_done[i] = 1;
    // Put out of order on purpose, to show that leaving the scene restores 0, 1, 2.
    player_work[1].team_order[0] = 2;
    player_work[1].team_order[2] = 0;
    uint32_t f = 0;
    while (s->scene_step == 4 && f < 20) {
      frame();
      f++;
    }
    EXPECT_STREQ(trace.text, r.scenes);
    EXPECT_EQ(f, r.frames);
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(s->seq_clock, 0);
    EXPECT_EQ(s->wait_long, 0);
    EXPECT_EQ(player_work[1].team_order[0], 0);
    EXPECT_EQ(player_work[1].team_order[1], 1);
    EXPECT_EQ(player_work[1].team_order[2], 2);
  }

  // A cut-scene that has not finished keeps its step.
  SYSTEM_WORK* s = fresh_match();
  s->scene_step = 4;
  s->body_step = 1;
  for (int i = 0; i < 5; i++) frame();
  EXPECT_EQ(s->body_step, 1);
  // An unfinished scene is called again on each frame, so five frames leave five entries in the
  // trace.
  EXPECT_EQ(trace.count("Dm22_set"), 5u);
  end_match();
}

TEST(match_stage, steps_that_hand_over_to_their_screens) {
  struct row {
    uint8_t scene, mode;
    const char* calls;
    uint8_t scene_after;
  };
  const row rows[] = {
      {3, 0, "WinDemo(0)", 3}, {3, 1, "SurvivalClearDemo", 3}, {5, 2, "VersusResult", 5},
      {8, 7, "ReplayResult", 8}, {7, 0, "Dm20_set(0)", 1},
  };
  for (const row& r : rows) {
    CASE(r.calls, r.scene);
    SYSTEM_WORK* s = fresh_match();
    s->scene_step = r.scene;
    s->game_mode = r.mode;
    // Belongs to the rival cut-scene of step 7, which goes back to step 1 when it is done; the
    // other rows do not depend on it.
    answer.cut_scene_done[5] = 1;
    frame();
    EXPECT_STREQ(trace.text, r.calls);
    EXPECT_EQ(s->scene_step, r.scene_after);
  }
  // The rival cut-scene still running keeps the step.
  SYSTEM_WORK* s = fresh_match();
  s->scene_step = 7;
  frame();
  EXPECT_EQ(s->scene_step, 7);

  // The network wait never advances: the absent re-battle check every frame and its screen.
  s = fresh_match();
  s->scene_step = 6;
  uint32_t before = hole_calls("rebattle_check");
  frame();
  frame();
  EXPECT_EQ(hole_calls("rebattle_check"), before + 2);
  EXPECT_EQ(s->scene_step, 6);
  // One, not two, after two frames, because frame() empties the queue each time.
  EXPECT_EQ(game_trans_num, 1u);
  EXPECT_TRUE(queued(port_slot_of(draw_net_mode)));
  end_match();
}
