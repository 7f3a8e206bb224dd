// Shared by the attract tests: a clean system record and pools, the cycle's calls into other
// areas replaced by recorders, and the fades and loads they asked for.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/flow/match_calls.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"

namespace attract_test {

struct fade_call {
  uint32_t colour, frames;
  int32_t kind;
  uint32_t frame;
};

inline uint32_t frame_now;
inline fade_call fades[32];
inline int32_t fade_count;
inline int32_t loads[16];
inline int32_t load_count;
inline int32_t demo_moves;
inline int32_t streams;
inline int32_t rankings;

inline void record_fade(uint32_t colour, uint32_t frames, int32_t kind) {
  if (fade_count < 32) fades[fade_count] = {colour, frames, kind, frame_now};
  fade_count++;
}
inline void record_load(int32_t n) {
  if (load_count < 16) loads[load_count] = n;
  load_count++;
}
inline int32_t record_load_set(int32_t n) {
  record_load(n);
  return 0;
}
inline int32_t quiet() { return 0; }
inline int32_t sheets_made;
inline int32_t make_sheet(uint32_t, int32_t mode) { return ++sheets_made + 100 * mode; }
inline void quiet_side(PLW*) {}
inline void quiet_void() {}
inline void count_demo_move() { demo_moves++; }
inline void record_stream(int32_t) { streams++; }
inline void record_ranking(int32_t) { rankings++; }

// The cycle with every disc read, sound load and fight step replaced; Sys on a zeroed record.
inline SYSTEM_WORK* fresh_cycle() {
  using scene_test::stand_in;
  SYSTEM_WORK* s = flow_test::fresh_game();
  frame_now = 0;
  fade_count = load_count = demo_moves = streams = rankings = 0;
  stand_in(match_call::screen_fade_set, &record_fade);
  stand_in(match_call::load_set, &record_load_set);
  stand_in(match_call::load, &record_load);
  stand_in(match_call::load_tex_player, &quiet_side);
  stand_in(match_call::sdStVoiceLoadN, &quiet);
  stand_in(match_call::sdPlVoiceLoadN, &quiet);
  stand_in(match_call::round_work_init, &quiet_void);
  stand_in(match_call::VorqSnd_stream_play, &record_stream);
  stand_in(attract_call::load_sub, &record_load);
  stand_in(attract_call::sdOpenVoiceLoadN, &quiet);
  stand_in(attract_call::PlDemoMove, &count_demo_move);
  // Every step of the ranking scene counts one ranking frame.
  for (uint32_t& cell : rank_demo_jmp__38) cell = port_slot_of(&record_ranking);
  stand_in(attract_call::flCreateSSHandle, &make_sheet);
  // The title's logo and the notices are the menus' and the presentation's own, tested there.
  stand_in(attract_call::TitleLogoDispInit, &quiet_void);
  stand_in(attract_call::TitleLogoCamMove, &quiet_void);
  stand_in(attract_call::copyright_disp, &quiet_void);
  sheets_made = 0;
  memset(Psw, 0, sizeof Psw);
  load_w.busy = 0;
  return s;
}

inline void release_cycle() {
  using scene_test::release;
  release(attract_call::TitleLogoDispInit);
  release(attract_call::TitleLogoCamMove);
  release(attract_call::copyright_disp);
  release(match_call::screen_fade_set);
  release(match_call::load_set);
  release(match_call::load);
  release(match_call::load_tex_player);
  release(match_call::sdStVoiceLoadN);
  release(match_call::sdPlVoiceLoadN);
  release(match_call::round_work_init);
  release(match_call::VorqSnd_stream_play);
  release(attract_call::load_sub);
  release(attract_call::sdOpenVoiceLoadN);
  release(attract_call::PlDemoMove);
  memset(rank_demo_jmp__38, 0, sizeof rank_demo_jmp__38);
  release(attract_call::flCreateSSHandle);
}

inline void press_start(uint32_t player) { Psw[player].sw_new = attract_start_button; }
inline void release_start() {
  Psw[0].sw_new = 0;
  Psw[1].sw_new = 0;
}

}  // namespace attract_test
