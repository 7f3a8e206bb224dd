// Shared by the tests of a match's steps: test versions in every slot the steps call through,
// each writing its name (and arguments) to one trace, and the answers the asking ones give.
#pragma once
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"

namespace match_test {

// The calls in order, joined by blanks; arguments in brackets, player records as p1 and p2.
struct trace_log {
  char text[4096];
  // Ending the string at its first byte is enough, as every reader here stops at the terminator.
  void clear() { text[0] = 0; }
  void add(const char* entry) {
    size_t n = strlen(text);
    // The 2 covers the joining blank and the terminator. An entry that does not fit is left out
    // whole, without a sign, so the text never ends in half a name: with 4090 characters held, a
    // 5-character entry gives 4097 and is dropped.
    if (n + strlen(entry) + 2 >= sizeof text) return;
    // The first entry gets no blank before it, so the text always starts with a name. The blank
    // overwrites the terminator, which strcpy then writes anew.
    if (n != 0) text[n++] = ' ';
    strcpy(text + n, entry);
  }
  // Matches whole entries, arguments included: "load(1)" is found only as written, and "load"
  // alone does not match it. Several entries joined by single blanks also match, which checks that
  // the calls came directly after one another.
  bool has(const char* entry) const {
    size_t len = strlen(entry);
    // The search goes on one character after a failed hit, since a name may first turn up inside a
    // longer one.
    for (const char* p = strstr(text, entry); p != nullptr; p = strstr(p + 1, entry)) {
      // The test for the start of the text comes first, so p[-1] is never read before the buffer.
      bool starts = p == text || p[-1] == ' ';
      bool ends = p[len] == 0 || p[len] == ' ';
      if (starts && ends) return true;
    }
    return false;
  }
  // Entries of this name (with any arguments).
  uint32_t count(const char* name) const {
    // Unlike has, an opening bracket also ends a name: "load" counts "load(1)" and "load(2)" but
    // not "load_player(p1)", where an underscore follows.
    uint32_t n = 0;
    size_t len = strlen(name);
    for (const char* p = strstr(text, name); p != nullptr; p = strstr(p + 1, name)) {
      bool starts = p == text || p[-1] == ' ';
      bool ends = p[len] == 0 || p[len] == ' ' || p[len] == '(';
      if (starts && ends) n++;
    }
    return n;
  }
};
inline trace_log trace;

// What the asking routines answer.
struct answers {
  // Set by a test after fresh_match, which zeroes them all; until then every routine that answers
  // from here returns 0.
  int32_t rimtaso, score_ck, demo_cut, replay_cut, recover, rnd;
  uint32_t score_sub;
  // The index is the one given to MATCH_FAKE_CUT below, not the order of the names: Dm20_01 is 0
  // and Dm20 is 5.
  int32_t cut_scene_done[6];  // Dm20_01, Dm22, Dm23, Dm24, Dm25, Dm20
};
inline answers answer;

// Any other pointer, null included, reads "p?", so a wrong record shows up in the trace.
inline const char* who(const PLW* p) { return p == &player_work[0] ? "p1" : p == &player_work[1] ? "p2" : "p?"; }

// Declared apart from its body because GCC takes this attribute only on a declaration; it makes
// the compiler check each call's arguments against the format.
inline void add_f(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void add_f(const char* format, ...) {
  // vsnprintf cuts a longer entry at 95 characters, so it is still terminated when it reaches the
  // trace.
  char entry[96];
  va_list args;
  va_start(args, format);
  vsnprintf(entry, sizeof entry, format, args);
  va_end(args);
  trace.add(entry);
}

namespace fake {
// #name turns the macro argument into text, so the entry is always spelled exactly like the
// function.
#define MATCH_FAKE0(name) \
  inline void name() { trace.add(#name); }
// The name and "(%d)" are joined into one format string: load called with 3 is traced as load(3).
#define MATCH_FAKE1(name) \
  inline void name(int32_t a) { add_f(#name "(%d)", a); }
#define MATCH_FAKE_P(name) \
  inline void name(PLW* p) { add_f(#name "(%s)", who(p)); }
MATCH_FAKE1(load)
MATCH_FAKE_P(load_player)
MATCH_FAKE_P(load_tex_player)
MATCH_FAKE_P(load_cpy_player)
MATCH_FAKE1(mes_window_ini)
MATCH_FAKE0(light_set_stage)
MATCH_FAKE0(fog_set_stage)
MATCH_FAKE1(light_set)
MATCH_FAKE1(fog_init)
MATCH_FAKE0(stage_set_init)
MATCH_FAKE0(ScrollInit)
inline int32_t Player_work_init(int32_t side) {
  // Written out because the slot's function returns a value, which the void macros cannot give.
  add_f("Player_work_init(%d)", side);
  return 0;
}
MATCH_FAKE1(VorqSnd_stream_play)
MATCH_FAKE1(VorqSnd_st_vo_Req)
MATCH_FAKE0(round_work_init)
MATCH_FAKE0(next_demo_ck)
MATCH_FAKE_P(Pit01_set)
MATCH_FAKE0(Pit00_set)
MATCH_FAKE0(Pit02_set)
MATCH_FAKE0(PullSign)
MATCH_FAKE1(ClearBonusCalc)
MATCH_FAKE1(SignBoardErase)
MATCH_FAKE0(round_nando)
MATCH_FAKE0(round_end_nando)
MATCH_FAKE0(stage_nando)
MATCH_FAKE0(em_init_yu)
MATCH_FAKE1(com_load_set)
MATCH_FAKE0(TrainingWorkSet)
MATCH_FAKE0(patch_version_disp)
MATCH_FAKE0(Replay_record)
MATCH_FAKE0(Replay_play_start)
MATCH_FAKE0(Replay_record_pause)
MATCH_FAKE0(Replay_play_pause)
MATCH_FAKE0(Replay_record_continue)
MATCH_FAKE0(Replay_play_continue)
MATCH_FAKE0(Replay_record_stop)
MATCH_FAKE0(Replay_stop)
inline int32_t dm09_round_set() { trace.add("dm09_round_set"); return 0; }
inline int32_t dm09_fight_set() { trace.add("dm09_fight_set"); return 0; }
MATCH_FAKE0(Dm03_set)
MATCH_FAKE0(SurvivalDemoMain)
MATCH_FAKE0(SurvivalClearDemo)
MATCH_FAKE1(WinDemo)
MATCH_FAKE_P(oder_sel_sub)
MATCH_FAKE0(start_demo_work_clear)
MATCH_FAKE0(ending_set)
MATCH_FAKE_P(next_stage_set)
MATCH_FAKE0(VersusResult)
MATCH_FAKE0(ReplayResult)
MATCH_FAKE0(game_move_sub)
MATCH_FAKE0(training_check)
MATCH_FAKE0(CS_PauseInit)
MATCH_FAKE0(nando_init)
inline int32_t Replay_play_main() { trace.add("Replay_play_main"); return 1; }
MATCH_FAKE1(load_player_face)
MATCH_FAKE0(game_sort_sub)
#undef MATCH_FAKE0
#undef MATCH_FAKE1
#undef MATCH_FAKE_P
inline int32_t load_set(int32_t a) {
  add_f("load_set(%d)", a);
  return 0;
}
// The record arrives as a 32-bit port address, so it is compared in that form and traced as mt1 or
// mt2; the trace then does not depend on where pl_mt lies.
inline int32_t flMeltTransInitialize(uint32_t record) {
  add_f("flMeltTransInitialize(%s)", record == port_addr(&pl_mt[0]) ? "mt1" : record == port_addr(&pl_mt[1]) ? "mt2" : "?");
  return 0;
}
// The colour is traced in hex without a prefix, the frames and kind in decimal: colour 255 over 30
// frames with kind 1 reads fade(ff,30,1).
inline void screen_fade_set(uint32_t colour, uint32_t frames, int32_t kind) {
  add_f("fade(%x,%u,%d)", colour, frames, kind);
}
inline int32_t sdStreamFadeOutN(int32_t frames) {
  add_f("sdStreamFadeOutN(%d)", frames);
  return 0;
}
// For routines without arguments whose answer is always 0; these are traced but cannot be steered
// through answer.
#define MATCH_FAKE_R0(name)    \
  inline int32_t name() {      \
    trace.add(#name);          \
    return 0;                  \
  }
MATCH_FAKE_R0(sdPlVoiceLoadN)
MATCH_FAKE_R0(sdStVoiceLoadN)
MATCH_FAKE_R0(sdRequestEnableN)
MATCH_FAKE_R0(sdStreamStopN)
MATCH_FAKE_R0(sdAllSeOffN)
#undef MATCH_FAKE_R0
inline void Sound_Heart_SYSTEM(int32_t, int32_t id) { add_f("sound(%#x)", id); }
// This one, next_score_ck, Rnd_copy and the two demo-cut checks answer without leaving a trace
// entry, so a test cannot look for them with has or count.
inline int32_t rimtaso_move() { return answer.rimtaso; }
inline int32_t next_score_ck() { return answer.score_ck; }
// Both traced and steerable, so a test can check the call and choose what follows from it.
inline uint32_t body_score_sub() {
  trace.add("body_score_sub");
  return answer.score_sub;
}
inline int32_t recover_hp_calc_s(PLW* p) {
  add_f("recover_hp_calc_s(%s)", who(p));
  return answer.recover;
}
inline uint32_t Rnd_copy() { return static_cast<uint32_t>(answer.rnd); }
inline void SignBoardSet(int32_t side, int32_t flag) { add_f("SignBoardSet(%d,%d)", side, flag); }
inline int32_t Game_demo_cut() { return answer.demo_cut; }
inline int32_t Replay_demo_cut() { return answer.replay_cut; }
// Traces the call, then answers from the given place in cut_scene_done: with element 5 set to 1,
// Dm20_set(2) adds "Dm20_set(2)" and returns 1.
#define MATCH_FAKE_CUT(name, i)  \
  inline int32_t name(int32_t a) { \
    add_f(#name "(%d)", a);      \
    return answer.cut_scene_done[i]; \
  }
MATCH_FAKE_CUT(Dm20_01_set, 0)
MATCH_FAKE_CUT(Dm22_set, 1)
MATCH_FAKE_CUT(Dm23_set, 2)
MATCH_FAKE_CUT(Dm24_set, 3)
MATCH_FAKE_CUT(Dm25_set, 4)
MATCH_FAKE_CUT(Dm20_set, 5)
#undef MATCH_FAKE_CUT
}  // namespace fake

// Every slot the match steps call through, in both directions.
template <bool put>
inline void slots() {
  namespace mc = match_call;
  namespace sc = scene_call;
  // Binding and releasing go through the same list, chosen at compile time by put. A slot added
  // below is therefore handled both ways, and none can stay bound after slots<false>.
  auto one = [](auto& slot, auto* fn) {
    if constexpr (put) scene_test::stand_in(slot, fn);
    else scene_test::release(slot);
  };
  one(mc::load_set, fake::load_set);
  one(mc::load, fake::load);
  one(mc::load_player, fake::load_player);
  one(mc::load_tex_player, fake::load_tex_player);
  one(mc::load_cpy_player, fake::load_cpy_player);
  one(mc::flMeltTransInitialize, fake::flMeltTransInitialize);
  one(mc::mes_window_ini, fake::mes_window_ini);
  one(mc::light_set_stage, fake::light_set_stage);
  one(mc::screen_fade_set, fake::screen_fade_set);
  one(mc::fog_set_stage, fake::fog_set_stage);
  one(mc::light_set, fake::light_set);
  one(mc::fog_init, fake::fog_init);
  one(mc::stage_set_init, fake::stage_set_init);
  one(mc::ScrollInit, fake::ScrollInit);
  one(mc::Player_work_init, fake::Player_work_init);
  one(mc::sdPlVoiceLoadN, fake::sdPlVoiceLoadN);
  one(mc::sdStVoiceLoadN, fake::sdStVoiceLoadN);
  one(mc::sdRequestEnableN, fake::sdRequestEnableN);
  one(mc::sdStreamFadeOutN, fake::sdStreamFadeOutN);
  one(mc::sdStreamStopN, fake::sdStreamStopN);
  one(mc::sdAllSeOffN, fake::sdAllSeOffN);
  one(mc::VorqSnd_stream_play, fake::VorqSnd_stream_play);
  one(mc::VorqSnd_st_vo_Req, fake::VorqSnd_st_vo_Req);
  one(mc::Sound_Heart_SYSTEM, fake::Sound_Heart_SYSTEM);
  one(mc::round_work_init, fake::round_work_init);
  one(mc::rimtaso_move, fake::rimtaso_move);
  one(mc::next_score_ck, fake::next_score_ck);
  one(mc::next_demo_ck, fake::next_demo_ck);
  one(mc::body_score_sub, fake::body_score_sub);
  one(mc::recover_hp_calc_s, fake::recover_hp_calc_s);
  one(mc::Rnd_copy, fake::Rnd_copy);
  one(mc::Pit01_set, fake::Pit01_set);
  one(mc::Pit00_set, fake::Pit00_set);
  one(mc::Pit02_set, fake::Pit02_set);
  one(mc::PullSign, fake::PullSign);
  one(mc::ClearBonusCalc, fake::ClearBonusCalc);
  one(mc::SignBoardSet, fake::SignBoardSet);
  one(mc::SignBoardErase, fake::SignBoardErase);
  one(mc::round_nando, fake::round_nando);
  one(mc::round_end_nando, fake::round_end_nando);
  one(mc::stage_nando, fake::stage_nando);
  one(mc::em_init_yu, fake::em_init_yu);
  one(mc::com_load_set, fake::com_load_set);
  one(mc::TrainingWorkSet, fake::TrainingWorkSet);
  one(mc::patch_version_disp, fake::patch_version_disp);
  one(mc::Replay_record, fake::Replay_record);
  one(mc::Replay_play_start, fake::Replay_play_start);
  one(mc::Replay_record_pause, fake::Replay_record_pause);
  one(mc::Replay_play_pause, fake::Replay_play_pause);
  one(mc::Replay_record_continue, fake::Replay_record_continue);
  one(mc::Replay_play_continue, fake::Replay_play_continue);
  one(mc::Replay_record_stop, fake::Replay_record_stop);
  one(mc::Replay_stop, fake::Replay_stop);
  one(mc::Game_demo_cut, fake::Game_demo_cut);
  one(mc::Replay_demo_cut, fake::Replay_demo_cut);
  one(mc::dm09_round_set, fake::dm09_round_set);
  one(mc::dm09_fight_set, fake::dm09_fight_set);
  one(mc::Dm03_set, fake::Dm03_set);
  one(mc::Dm20_set, fake::Dm20_set);
  one(mc::Dm20_01_set, fake::Dm20_01_set);
  one(mc::Dm22_set, fake::Dm22_set);
  one(mc::Dm23_set, fake::Dm23_set);
  one(mc::Dm24_set, fake::Dm24_set);
  one(mc::Dm25_set, fake::Dm25_set);
  one(mc::SurvivalDemoMain, fake::SurvivalDemoMain);
  one(mc::SurvivalClearDemo, fake::SurvivalClearDemo);
  one(mc::WinDemo, fake::WinDemo);
  one(mc::oder_sel_sub, fake::oder_sel_sub);
  one(mc::start_demo_work_clear, fake::start_demo_work_clear);
  one(mc::ending_set, fake::ending_set);
  one(mc::next_stage_set, fake::next_stage_set);
  one(mc::VersusResult, fake::VersusResult);
  one(mc::ReplayResult, fake::ReplayResult);
  // From here on the slots belong to scene_call, the scene steps' own table, not to match_call.
  one(sc::game_move_sub, fake::game_move_sub);
  one(sc::training_check, fake::training_check);
  one(sc::CS_PauseInit, fake::CS_PauseInit);
  one(sc::nando_init, fake::nando_init);
  one(sc::Replay_play_main, fake::Replay_play_main);
  one(sc::load_player_face, fake::load_player_face);
  one(sc::game_sort_sub, fake::game_sort_sub);
}

// A match with every slot stood in: a clean system record through Sys, fresh pools and
// player records, an idle load area, empty trace and answers.
inline SYSTEM_WORK* fresh_match() {
  // Call this before each match test and end_match after it. Pools and system record are renewed
  // first, then the slots are bound, and the trace is emptied last of these, so a test sees only
  // calls it caused itself.
  flow_test::fresh_pools();
  SYSTEM_WORK* s = scene_test::fresh_system(0);
  slots<true>();
  trace.clear();
  // Value-initialised: each number and all six cut-scene answers become 0.
  answer = answers{};
  memset(&load_w, 0, sizeof load_w);
  // Clears the first 16 bytes only; anything behind them keeps its content.
  memset(ReplayWork, 0, 16);
  ScreenWork[3] = 0;
  stage_type = 0;
  for (uint32_t side = 0; side < 2; side++) {
    player_work[side].side_no = static_cast<uint8_t>(side);
    // Both players start at full vitality, 10000 of 10000; a test that needs a loser or a draw
    // changes vitality afterwards.
    player_work[side].vitality_max = 10000;
    player_work[side].vitality = 10000;
  }
  return s;
}

inline void end_match() { slots<false>(); }

// One frame of the fight body as the main loop runs it: the draw queue starts empty.
inline void body_frame() {
  // The reset has to come before the body: without it the callbacks of earlier frames would still
  // count, and drew_only_the_fight and queued would report on more than this frame.
  GameTransReset();
  game_body();
}

// The count is tested first, so an empty queue gives false without looking at entry 0, and a
// second callback beside draw_game fails as well.
inline bool drew_only_the_fight() { return game_trans_num == 1 && game_trans_func[0] == port_slot_of(draw_game); }

// The draw callback slots queued this frame.
inline bool queued(uint32_t slot) {
  // Takes a slot number as port_slot_of returns it, not a function pointer. Only entries below
  // game_trans_num are looked at, as those past it are not part of this frame's queue.
  for (uint32_t i = 0; i < game_trans_num; i++) {
    if (game_trans_func[i] == slot) return true;
  }
  return false;
}

}  // namespace match_test
