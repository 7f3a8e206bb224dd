// Shared by the pause tests: a fight ready to pause (both pads in, a game started from a menu),
// small pause tables and texts, recorders in the slots of every routine the pause, its screens
// and the soft reset call, and a frame that runs the pause as the fight body does.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_work.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/named_binding.h"

namespace pause_test {

// ---- Drawing records ----
struct rect {
  // Both corners give the extent, but depth and colour are taken from corner 0 alone, so a shaded
  // rectangle is recorded by its first corner's colour.
  float x0, y0, x1, y1, depth;
  uint32_t colour;
};
constexpr int32_t rects_kept = 64;
constexpr int32_t lines_kept = 64;
inline rect rects[rects_kept];
inline int32_t rect_count;
// rec_font copies sizeof(line) raw bytes over this struct, so its layout has to stay that of the
// FontPut record: two 16-bit positions, a 32-bit attribute at byte 4 and the text at byte 8, 64
// bytes in all.
struct line {
  int16_t x, y;
  int32_t attribute;
  char text[56];
};
inline line lines[lines_kept];
inline int32_t line_count;
// Holds slot numbers rather than function pointers, which is why was_queued turns its argument
// into a slot before comparing.
inline uint32_t queued[8];
inline int32_t queued_count;

inline void rec_beta(const SPRITE_REC* r) {
  if (rect_count < rects_kept)
    rects[rect_count] = {r->corner[0].x, r->corner[0].y, r->corner[1].x, r->corner[1].y, r->corner[0].z, r->corner[0].colour};
  // The count goes on past the kept records, so a test sees how many were really drawn. Code that
  // walks the array must therefore stop at rects_kept too, as printed and was_queued do for
  // theirs.
  rect_count++;
}
inline void rec_font(float, uint32_t record) {
  if (line_count < lines_kept) memcpy(&lines[line_count], port_at<void>(record), sizeof(line));
  line_count++;
}
inline void rec_trans(uint32_t slot) {
  if (queued_count < 8) queued[queued_count] = slot;
  queued_count++;
}
inline bool was_queued(void (*draw)()) {
  for (int32_t i = 0; i < queued_count && i < 8; i++)
    if (queued[i] == port_slot_of(draw)) return true;
  return false;
}
inline const line* printed(const char* text) {
  for (int32_t i = 0; i < line_count && i < lines_kept; i++)
    if (strcmp(lines[i].text, text) == 0) return &lines[i];
  return nullptr;
}
// Clears only the counts. The old records stay in the arrays, so a pointer from printed() is good
// only until the next frame writes over it.
inline void new_frame() { rect_count = line_count = queued_count = 0; }

// ---- Calls of the other areas, logged by name ----
inline uint32_t fade_colour, fade_frames;
inline int32_t fade_kind, fades;
inline uint32_t chain_list;

inline void log(const char* name) { scene_test::calls.add(name); }
inline int32_t rec_vib() {
  log("Vib_stop");
  return 0;
}
inline void rec_pause_on() { log("pause_on"); }
inline void rec_pause_off() { log("pause_off"); }
inline int32_t last_id, last_pan, sound_total;
inline void rec_sound(int32_t id, int32_t pan) {
  last_id = id;
  last_pan = pan;
  sound_total++;
  log("sound");
}
// A fade is kept in its own variables and not logged by name, so it never shows up in the call
// strings the tests compare.
inline void rec_fade(uint32_t colour, uint32_t frames, int32_t kind) {
  fade_colour = colour;
  fade_frames = frames;
  fade_kind = kind;
  fades++;
}
inline void rec_training() { log("TrainingWorkSet"); }
inline void rec_to_select() { log("ToSelect"); }
inline void rec_work_init() { log("Work_init_all"); }
inline void rec_stage() { log("stage_set_init"); }
inline int32_t rec_all_off() {
  log("sdAllSoundOffN");
  return 0;
}
inline int32_t rec_stream_stop() {
  log("sdStreamStopN");
  return 0;
}
inline void rec_replay_stop() { log("Replay_stop"); }
inline void rec_kill() { log("LoadReqKill"); }
inline void rec_game_reset() { log("GameTransReset"); }
inline void rec_sys_reset() { log("SysTransReset"); }
inline void rec_chain(uint32_t list) {
  chain_list = list;
  log("Work_chain_init");
}
inline void rec_all_all() { log("Work_init_all_all"); }
inline uint32_t rec_render(uint32_t, uint32_t) {
  log("flSetRenderState");
  return 0;
}
inline void rec_config(int32_t) { log("CS_ConfigSet"); }
// Unlike the other recorders, this one logs the call and then runs the routine itself, so its
// effects on the work areas still happen during a soft reset.
inline void rec_net() {
  log("nwInit_WorkSoftReset");
  nwInit_WorkSoftReset();
}
inline int32_t rec_texture() {
  log("Texture_Init");
  return 0;
}
inline void rec_palette() { log("Palette_Init"); }
inline void rec_page(uint32_t) { log("other page"); }

// Every slot bound here has its unbind in release(). Add or remove the two together, or a recorder
// stays in its slot for the tests that run later.
inline void bind_all() {
  using port_test::bind;
  namespace pc = pause_call;
  namespace mc = match_call;
  bind(pc::Vib_stop, rec_vib);
  bind(pc::VorqSnd_pause_on, rec_pause_on);
  bind(pc::VorqSnd_pause_off, rec_pause_off);
  bind(pc::VorqSnd_cm_sd_Req, rec_sound);
  bind(pc::SysTransSet, rec_trans);
  bind(pc::ToSelect, rec_to_select);
  bind(pc::Work_init_all, rec_work_init);
  bind(pc::sdAllSoundOffN, rec_all_off);
  // Five pages share one recorder, which logs them all as "other page". The fixture of the page
  // tests unbinds these five again after fresh_pause to run the pages themselves.
  bind(pc::CS_PauseMove03, rec_page);
  bind(pc::CS_PauseMove04, rec_page);
  bind(pc::CS_PauseMove07, rec_page);
  bind(pc::CS_PauseMove08, rec_page);
  bind(pc::CS_PauseMove09, rec_page);
  bind(pc::FontPut, rec_font);
  bind(pc::GameTransReset, rec_game_reset);
  bind(pc::SysTransReset, rec_sys_reset);
  bind(pc::Work_chain_init, rec_chain);
  bind(pc::Work_init_all_all, rec_all_all);
  bind(pc::flSetRenderState, rec_render);
  bind(pc::nwInit_WorkSoftReset, rec_net);
  bind(pc::Texture_Init, rec_texture);
  bind(pc::Palette_Init, rec_palette);
  bind(mc::screen_fade_set, rec_fade);
  bind(mc::TrainingWorkSet, rec_training);
  bind(mc::stage_set_init, rec_stage);
  bind(mc::sdStreamStopN, rec_stream_stop);
  bind(mc::Replay_stop, rec_replay_stop);
  bind(menu_call::LoadReqKill, rec_kill);
  bind(menu_call::CS_ConfigSet, rec_config);
  bind(menu_call::vorqBeta, rec_beta);
}

inline void release() {
  using port_test::unbind;
  namespace pc = pause_call;
  namespace mc = match_call;
  unbind(pc::Vib_stop);
  unbind(pc::VorqSnd_pause_on);
  unbind(pc::VorqSnd_pause_off);
  unbind(pc::VorqSnd_cm_sd_Req);
  unbind(pc::SysTransSet);
  unbind(pc::ToSelect);
  unbind(pc::Work_init_all);
  unbind(pc::sdAllSoundOffN);
  unbind(pc::CS_PauseMove03);
  unbind(pc::CS_PauseMove04);
  unbind(pc::CS_PauseMove07);
  unbind(pc::CS_PauseMove08);
  unbind(pc::CS_PauseMove09);
  unbind(pc::FontPut);
  unbind(pc::GameTransReset);
  unbind(pc::SysTransReset);
  unbind(pc::Work_chain_init);
  unbind(pc::Work_init_all_all);
  unbind(pc::flSetRenderState);
  unbind(pc::nwInit_WorkSoftReset);
  unbind(pc::Texture_Init);
  unbind(pc::Palette_Init);
  unbind(mc::screen_fade_set);
  unbind(mc::TrainingWorkSet);
  unbind(mc::stage_set_init);
  unbind(mc::sdStreamStopN);
  unbind(mc::Replay_stop);
  unbind(menu_call::LoadReqKill);
  unbind(menu_call::CS_ConfigSet);
  unbind(menu_call::vorqBeta);
  // Clearing the work areas as well as the slots keeps a pause, a held button or a pending reset
  // from reaching the next test.
  memset(CS_Pause_Work, 0, sizeof CS_Pause_Work);
  memset(Psw, 0, sizeof Psw);
  SystemSleep = 0;
  reset_NG_flag = 0;
  CS_ResetReq = 0;
}

// ---- Tables and texts ----
// Menus: 0 {0, 1, 2, 3, 4}, 1 {0, 2, 3, 4, 5, 6, 7, 8}, 2 and 3 {0, 9, 10, 11}.
inline void pause_tables() {
  // Four rows of 11 bytes: the number of items, then their codes, padded with zeros. Confirming an
  // item opens page code + 1: in row 1, item 4 has code 5 and opens page 6.
  static const uint8_t menus[44] = {5, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0,  8, 0, 2, 3, 4, 5, 6, 7, 8, 0, 0,
                                    4, 0, 9, 10, 11, 0, 0, 0, 0, 0, 0, 4, 0, 9, 10, 11, 0, 0, 0, 0, 0, 0};
  memcpy(pause_tbl, menus, sizeof menus);
  pause_pan[0] = 8;
  pause_pan[1] = 1;
  pause_pan[2] = 14;
  // 5 and 48 have no common factor, so this is a shuffle in which each value from 0 to 47 comes up
  // once: index 0 gives 1, index 10 gives 51 % 48 = 3.
  for (uint32_t i = 0; i < 48; i++) cmd_order_tbl[i] = static_cast<uint8_t>((i * 5 + 1) % 48);
  memset(turbo_tbl__237, 0, sizeof turbo_tbl__237);
  // Speed choice 1 stands for speed 3 and every other choice for 0, so a test can make the chosen
  // speed match or differ from the running one.
  turbo_tbl__237[1] = 3;
}

// Scratch texts at the top of the game data, which nothing is placed at.
inline uint32_t text_area = port_game_data_end - 2048;
// Returns a 32-bit game address, the form the text tables hold. Callers pick the offsets and must
// space them so that texts do not overlap: the labels below use 0 to 191, the messages 200 and up,
// the page tests 512 and up.
inline uint32_t put_text(uint32_t offset, const char* text) {
  strcpy(port_at<char>(text_area + offset), text);
  return text_area + offset;
}
inline void put_symbol(uint8_t* symbol, size_t size, const char* text) {
  // The fill leaves zeros behind the text, and a text too long for the symbol is cut to size - 1,
  // so the last byte is always a terminator.
  memset(symbol, 0, size);
  memcpy(symbol, text, strlen(text) < size ? strlen(text) : size - 1);
}
inline void pause_texts() {
  static const char* labels[12] = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11"};
  for (uint32_t i = 0; i < 12; i++) pause_str[i] = put_text(16 * i, labels[i]);
  nuke_msg = put_text(200, "PAD OUT");
  exit_msg[0] = put_text(240, "FIRST LINE");
  exit_msg[1] = put_text(280, "SECOND");
  put_symbol(anon_881, sizeof anon_881, "[%s]");
  put_symbol(anon_985, sizeof anon_985, "P%c PAUSE");
  put_symbol(anon_986, sizeof anon_986, "REPLAY END");
  put_symbol(anon_987, sizeof anon_987, ">");
  put_symbol(anon_1077, sizeof anon_1077, "YES");
  put_symbol(anon_1078_003D6748, sizeof anon_1078_003D6748, "NO");
  put_symbol(anon_1079, sizeof anon_1079, "/");
}

// ---- A fight ready to pause ----
// A game of `mode` started from a menu by both sides: pads in, the pause set up, the check's
// hold-off over.
inline CS_PAUSE* fresh_pause(uint8_t mode = 0, uint8_t entry = 96) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  s->game_mode = mode;
  s->entry_code = entry;
  s->sides_in = 3;
  s->input_disp = 3;
  memset(Psw, 0, sizeof Psw);
  memset(CS_PadInfo, 0, sizeof CS_PadInfo);
  CS_PadInfo[0].connected = CS_PadInfo[1].connected = 1;
  memset(CS_Train_Work, 0, sizeof CS_Train_Work);
  memset(ReplayWork, 0, 64);
  replay_ply_ptr[0] = replay_ply_ptr[1] = replay_rec_ptr[0] = replay_rec_ptr[1] = 0;
  player_work[0].csw = player_work[1].csw = 0;
  SystemSleep = 0;
  reset_NG_flag = 0;
  CS_ResetReq = 0;
  pause_tables();
  pause_texts();
  scene_test::calls.clear();
  last_id = last_pan = -1;
  sound_total = 0;
  fades = 0;
  // The recorders go in before CS_PauseInit so that whatever it calls lands in them. The names it
  // logs are dropped by the second clear below.
  bind_all();
  new_frame();
  CS_PauseInit();
  // Without this the first frame(0x8000) of a test would fall into the hold-off and not open the
  // pause.
  pause_work()->check_hold = 0;
  scene_test::calls.clear();
  return pause_work();
}

// One fight frame with these new presses (held too): the check, then the menu while paused.
inline void frame(uint16_t p1 = 0, uint16_t p2 = 0, uint16_t held1 = 0, uint16_t held2 = 0) {
  Psw[0].sw_new = p1;
  Psw[1].sw_new = p2;
  // A press counts as held in the same frame, as on a real pad. held1 and held2 add buttons that
  // are down without being new.
  Psw[0].sw = p1 | held1;
  Psw[1].sw = p2 | held2;
  Psw[0].repeat = Psw[1].repeat = 0;
  // Emptied before the check and the menu run, so after frame() the records hold exactly what this
  // one frame drew and queued.
  new_frame();
  CS_PauseCheck();
  // Tested after the check, so the frame whose press opens the pause already runs the menu once.
  if (CS_Pause_Work[0] != 0) CS_PauseMove();
  // Presses last one frame. A test that calls CS_PauseMove itself afterwards starts without new
  // buttons unless it sets them.
  Psw[0].sw_new = Psw[1].sw_new = 0;
  Psw[0].sw = held1;
  Psw[1].sw = held2;
}

// Frames without a press until `done` holds; the count, or -1 past `limit`.
template <typename F>
inline int32_t frames_until(F done, int32_t limit) {
  // A frame runs before the first test of `done`, so the smallest result is 1, even if the
  // condition held from the start.
  for (int32_t n = 1; n <= limit; n++) {
    frame();
    if (done()) return n;
  }
  return -1;
}


}  // namespace pause_test
