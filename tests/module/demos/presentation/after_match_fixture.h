// Shared by the win demo, challenger and ranking demo tests: a fresh game whose loads, music,
// fades, skips and object creators are recorded instead of run, with the frame each came on.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/flow/match_calls.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/flow/scene_fixture.h"

namespace after_match_test {

namespace am = after_match_call;
namespace mc = match_call;

struct event {
  const char* what;
  int32_t a, b, c;
  int32_t frame;
};

constexpr int32_t event_room = 4096;
inline event events[event_room];
inline int32_t event_count;
inline int32_t frame_now;
inline int32_t skip_pressed;

// Keeps the pointer in `what`, not a copy, so the name must outlive the log; the recorders pass
// string literals. Once 4096 events are stored the count goes on rising while later events are
// dropped, which is why both readers stop at event_room as well as at event_count.
inline void note(const char* what, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  if (event_count < event_room) events[event_count] = {what, a, b, c, frame_now};
  event_count++;
}

// The frames on which `what` came (up to max), and how many times it came.
inline int32_t frames_of(const char* what, int32_t* out = nullptr, int32_t max = 0) {
  int32_t n = 0;
  for (int32_t i = 0; i < event_count && i < event_room; i++) {
    if (strcmp(events[i].what, what) != 0) continue;
    // With max 0 nothing is written, so out may stay null for a plain count. n goes on past max,
    // so the result can exceed the number of frames written.
    if (n < max) out[n] = events[i].frame;
    n++;
  }
  return n;
}

// The earliest stored event of that name, or null if there is none; a caller that reads ->a at
// once needs the event to exist.
inline const event* first(const char* what) {
  for (int32_t i = 0; i < event_count && i < event_room; i++)
    if (strcmp(events[i].what, what) == 0) return &events[i];
  return nullptr;
}

inline void rec_load(int32_t n) { note("load", n); }
inline int32_t rec_load_set(int32_t n) {
  note("load_set", n);
  return 0;
}
inline void rec_load_req(int32_t n) { note("load_req", n); }
inline void rec_face(uint32_t bits) { note("face", static_cast<int32_t>(bits)); }
// Records the side as a number: player_work[0] is 0, any other pointer 1.
inline void rec_player(PLW* p, int32_t c, int32_t mode) { note("player", p == &player_work[0] ? 0 : 1, c, mode); }
inline int32_t rec_bin(uint32_t file, uint32_t to) {
  note("LoadBin", static_cast<int32_t>(file), static_cast<int32_t>(to));
  return 0;
}
inline void rec_fade(uint32_t colour, uint32_t frames, int32_t mode) {
  note("fade", static_cast<int32_t>(colour), static_cast<int32_t>(frames), mode);
}
inline void rec_stream(int32_t n) { note("stream", n); }
inline int32_t rec_fade_out(int32_t n) {
  note("fade_out", n);
  return 0;
}
inline int32_t rec_stop() {
  note("stop");
  return 0;
}
inline int32_t rec_cont_voice() {
  note("cont_voice");
  return 0;
}
inline int32_t rec_sound_off() {
  note("sound_off");
  return 0;
}
inline void rec_message(int32_t flag) { note("win_message", flag); }
inline void rec_cpu_here(int32_t a) { note("CpuHereMain", a); }
inline void rec_dm06() { note("Dm06_set"); }
inline void rec_banner() { note("banner"); }
inline void rec_col_chg(WORK* w) { note("col_chg", w->kind[0]); }
inline void rec_com_load(int32_t n) { note("com_load_set", n); }
inline void rec_rank_name(int32_t row) { note("rank_name", row); }
inline void rec_groove(uint32_t row10, int32_t first) { note("groove", static_cast<int32_t>(row10), first); }
inline int32_t rec_player_init(int32_t side) {
  note("player_init", side);
  return 0;
}
inline int32_t skip() { return skip_pressed; }
inline void quiet(int32_t) {}
inline void quiet_void() {}
inline int32_t quiet_ret() { return 0; }

inline SYSTEM_WORK* fresh_after_match() {
  using scene_test::stand_in;
  SYSTEM_WORK* s = flow_test::fresh_game();
  // A fresh game also starts a fresh log, so a test may call this once for each case and release
  // once at the end.
  event_count = frame_now = skip_pressed = 0;
  load_w.busy = 0;
  memset(ScreenWork, 0, sizeof ScreenWork);
  stand_in(mc::load, &rec_load);
  stand_in(mc::load_set, &rec_load_set);
  stand_in(mc::screen_fade_set, &rec_fade);
  stand_in(mc::VorqSnd_stream_play, &rec_stream);
  stand_in(mc::sdStreamFadeOutN, &rec_fade_out);
  stand_in(mc::sdStreamStopN, &rec_stop);
  stand_in(mc::light_set, &quiet);
  stand_in(mc::fog_init, &quiet);
  stand_in(mc::mes_window_ini, &quiet);
  stand_in(mc::com_load_set, &rec_com_load);
  stand_in(mc::Player_work_init, &rec_player_init);
  stand_in(am::load_req, &rec_load_req);
  stand_in(am::load_req_player_face, &rec_face);
  stand_in(am::load_req_player, &rec_player);
  stand_in(am::LoadBin, &rec_bin);
  stand_in(am::load_tex_dm05, &quiet_ret);
  stand_in(am::sdContVoiceLoadN, &rec_cont_voice);
  stand_in(am::sdAllSoundOffN, &rec_sound_off);
  // skip reads skip_pressed at each call, so the answer can change in the middle of a scene.
  stand_in(am::Clear_demo_cut, &skip);
  stand_in(am::win_message, &rec_message);
  stand_in(am::CpuHereMain, &rec_cpu_here);
  stand_in(am::Dm06_set, &rec_dm06);
  stand_in(am::here_display_control_set, &rec_banner);
  stand_in(am::here_col_chg, &rec_col_chg);
  stand_in(am::play_demo_work_set, &quiet_void);
  stand_in(am::Dm08_set, &quiet_void);
  stand_in(am::Set_rank_name, &rec_rank_name);
  stand_in(am::SetGroove, &rec_groove);
  return s;
}

// Mirrors the stand_in list above, name for name; a slot added there needs its release here, or
// its recorder stays in place for later tests.
inline void release_after_match() {
  using scene_test::release;
  release(mc::load);
  release(mc::load_set);
  release(mc::screen_fade_set);
  release(mc::VorqSnd_stream_play);
  release(mc::sdStreamFadeOutN);
  release(mc::sdStreamStopN);
  release(mc::light_set);
  release(mc::fog_init);
  release(mc::mes_window_ini);
  release(mc::com_load_set);
  release(mc::Player_work_init);
  release(am::load_req);
  release(am::load_req_player_face);
  release(am::load_req_player);
  release(am::LoadBin);
  release(am::load_tex_dm05);
  release(am::sdContVoiceLoadN);
  release(am::sdAllSoundOffN);
  release(am::Clear_demo_cut);
  release(am::win_message);
  release(am::CpuHereMain);
  release(am::Dm06_set);
  release(am::here_display_control_set);
  release(am::here_col_chg);
  release(am::play_demo_work_set);
  release(am::Dm08_set);
  release(am::Set_rank_name);
  release(am::SetGroove);
}

}  // namespace after_match_test
