// Shared set-up of the select screen tests: a clean system record, player records with pad
// records of their own, the screen's outside routines pointed at recorders, and a character grid
// with every cell reachable.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/named_binding.h"
#include "port/runtime/table_call.h"

namespace select_test {

// What the recorders saw, in order.
struct event {
  const char* what;
  int32_t a, b, c;
};
inline event events[1024];
inline uint32_t event_count;

inline void note(const char* what, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  if (event_count < 1024) events[event_count++] = {what, a, b, c};
}
// The index of the first event `what` with first argument a (any when a is -1), or -1.
inline int32_t find(const char* what, int32_t a = -1) {
  for (uint32_t i = 0; i < event_count; i++) {
    if (strcmp(events[i].what, what) == 0 && (a == -1 || events[i].a == a)) return static_cast<int32_t>(i);
  }
  return -1;
}
inline uint32_t count(const char* what) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < event_count; i++) n += strcmp(events[i].what, what) == 0;
  return n;
}

inline uint32_t rnd_value;

namespace rec {
inline void none() {}
inline uint32_t none_u() { return 0; }
inline int32_t none_i() { return 0; }
inline void none_i1(int32_t) {}
inline void none_u1(uint32_t) {}
inline int32_t load_set(int32_t n) { note("load_set", n); return 0; }
inline void load(int32_t n) { note("load", n); }
inline void load_req(int32_t n) { note("load_req", n); }
inline void load_req_player_face(uint32_t bits) { note("load_req_player_face", static_cast<int32_t>(bits)); }
inline void LoadBinReq(uint32_t file, uint32_t at) { note("LoadBinReq", static_cast<int32_t>(file), static_cast<int32_t>(at)); }
inline int32_t LoadBin(uint32_t file, uint32_t at) { note("LoadBin", static_cast<int32_t>(file), static_cast<int32_t>(at)); return 1; }
inline int32_t sdStreamStopN() { note("sdStreamStopN"); return 0; }
inline void Sound_Heart_SYSTEM(int32_t, int32_t id) { note("system_sound", id); }
inline void VorqSnd_stream_play(int32_t n) { note("music", n); }
inline void VorqSnd_sl_vo_Req(int32_t id, int32_t) { note("select_sound", id); }
inline void screen_fade_set(uint32_t colour, uint32_t frames, int32_t mode) {
  note("fade", static_cast<int32_t>(colour), static_cast<int32_t>(frames), mode);
}
inline uint32_t Rnd() { return rnd_value; }
inline void next_stage_set(PLW* p) { note("next_stage_set", p->side_no); }
inline int32_t Pl_color_set(int32_t side, int32_t member) { note("Pl_color_set", side, member); return 5 + member; }
inline void HereDemoMain(int32_t) { note("HereDemoMain"); }
}  // namespace rec

// The pad records the player records point at: held, newly pressed and repeat bits.
inline SEL_PSW pads[2];

inline void set_pad(uint32_t side, uint16_t held, uint16_t press = 0, uint16_t repeat = 0) {
  pads[side] = SEL_PSW{};
  pads[side].held = held;
  pads[side].press = press;
  pads[side].repeat = repeat;
}

inline void bind_recorders() {
  using port_test::bind;
  bind(sel_call::Work_init_all, rec::none);
  bind(sel_call::Palette_Init, rec::none);
  bind(sel_call::Texture_Init, rec::none_i);
  bind(sel_call::camera_init, rec::none_i1);
  bind(sel_call::Work_chain_init, rec::none_u1);
  bind(sel_call::load, rec::load);
  bind(sel_call::load_set, rec::load_set);
  bind(sel_call::load_req, rec::load_req);
  bind(sel_call::LoadReqKill, rec::none);
  bind(sel_call::load_req_player_face, rec::load_req_player_face);
  bind(sel_call::LoadBinReq, rec::LoadBinReq);
  bind(sel_call::LoadBin, rec::LoadBin);
  bind(sel_call::sdStreamStopN, rec::sdStreamStopN);
  bind(sel_call::sdSelVoiceLoadN, rec::none_i);
  bind(sel_call::Sound_Heart_SYSTEM, rec::Sound_Heart_SYSTEM);
  bind(sel_call::VorqSnd_stream_play, rec::VorqSnd_stream_play);
  bind(sel_call::VorqSnd_sl_vo_Req, rec::VorqSnd_sl_vo_Req);
  bind(sel_call::screen_fade_set, rec::screen_fade_set);
  bind(sel_call::Rnd, rec::Rnd);
  bind(sel_call::sel_item00_set, rec::none_u);
  bind(sel_call::next_stage_set, rec::next_stage_set);
  bind(sel_call::Pl_color_set, rec::Pl_color_set);
  bind(sel_call::HereDemoMain, rec::HereDemoMain);
}

// Every character unlocked, no edit colours, style 0, side 0 choosing alone.
inline SYSTEM_WORK* fresh_select() {
  flow_test::fresh_pools();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  SYSTEM_WORK* s = sys_work();
  s->unlock_bits[0] = 0xFFFFFFFFu;
  s->unlock_bits[1] = 0xFFFFu;
  s->challenger = 1;
  memset(SelectWork, 0, sizeof SelectWork);
  memset(old_sw_data, 0, sizeof old_sw_data);
  memset(&load_w, 0, sizeof load_w);
  memset(LoadQArea, 0, sizeof LoadQArea);
  memset(ScreenWork, 0, sizeof ScreenWork);
  for (uint32_t side = 0; side < 2; side++) {
    set_pad(side, 0);
    player_work[side].side_no = static_cast<uint8_t>(side);
    player_work[side].side_bit = static_cast<uint8_t>(1 + side);
    player_work[side].psw = port_addr(&pads[side]);
  }
  reload_flag = 0;
  event_count = 0;
  rnd_value = 0;
  GameTransReset();
  bind_recorders();
  return s;
}

// A grid of the 48 characters in rows 0-2 (id = row x 16 + column), the random cells 48 and 50
// at (0, 3) and (15, 3), the end cells 49 and 51 at (1, 3) and (14, 3); a map whose every cell
// is a kind-9 half cell of the entry of the grid cell (column, row) = (cx mod 16, cy mod 4).
inline void plain_grid() {
  memset(cursor_id_tbl, sel_id_empty, sizeof cursor_id_tbl);
  memset(id_cursor, 0, sizeof id_cursor);
  for (uint32_t id = 0; id < 48; id++) {
    cursor_id_tbl[id] = static_cast<uint8_t>(id);
    id_cursor[2 * id] = static_cast<uint8_t>(id % 16);
    id_cursor[2 * id + 1] = static_cast<uint8_t>(id / 16);
  }
  const uint8_t special[4][3] = {{48, 0, 3}, {49, 1, 3}, {50, 15, 3}, {51, 14, 3}};
  for (const auto& sp : special) {
    cursor_id_tbl[sp[2] * 16 + sp[1]] = sp[0];
    id_cursor[2 * sp[0]] = sp[1];
    id_cursor[2 * sp[0] + 1] = sp[2];
  }
  for (uint32_t k = 0; k < 360; k++) {
    cursor_map_tbl[k] = 9;
    uint32_t cx = k % 20, cy = k / 20;
    map_id_tbl[k] = cursor_id_tbl[(cy % 4) * 16 + cx % 16];
  }
  for (uint32_t i = 0; i < 48; i++) pl_rand_tbl[i] = static_cast<uint8_t>(i);
  memset(cursor_ck_tbl, 8, sizeof cursor_ck_tbl);
}

// The grid cell id under the side's grid cursor.
inline uint32_t grid_cell(uint32_t side) {
  const uint8_t* c = sel_work()->cursor_cell[side];
  return cursor_id[c[1] * 16 + c[0]];
}

}  // namespace select_test
