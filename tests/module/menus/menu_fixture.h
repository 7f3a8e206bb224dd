// Shared set-up of the menu tests: a clean system record and pads, the sound catcher, recorders in
// the slots of the routines the menus call, a small mode-list data set and a scratch area for
// texts inside the game data.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/mode_select.h"
#include "game/flow/match_calls.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/named_binding.h"

namespace menu_test {

// One recorded text draw. The text is copied rather than kept as an address, so a test can still
// compare it after the scratch area has been rewritten.
struct text_draw {
  float x, y, depth;
  char text[64];
};
inline text_draw texts[16];
// Counts each recorded draw, including those past the 16 slots that are stored, so a reader must
// bound its index by both numbers, as drawn does. A count of 20 means 20 draws with the last 4 not
// kept.
inline int32_t text_count;
inline int32_t colour;

struct rect {
  float x0, y0, x1, y1, depth;
  uint32_t colour;
};
inline rect rects[8];
inline int32_t rect_count;

// Stands in for a drawing routine whose text arrives as a game-data address, which port_at turns
// into a pointer. The first argument is dropped.
inline void rec_sprite(uint32_t, float x, float y, float depth, uint32_t string) {
  if (text_count < 16) {
    text_draw& t = texts[text_count];
    // The braces zero the whole text array, so copying at most 63 characters leaves a terminator
    // in the last byte even when the source is longer.
    t = {x, y, depth, {}};
    strncpy(t.text, port_at<const char>(string), sizeof t.text - 1);
  }
  text_count++;
}
// Shares the list with rec_sprite, so texts drawn through either routine are kept in one drawing
// order.
inline int32_t rec_disp(uint32_t string, float x, float y, float depth) {
  rec_sprite(0, x, y, depth, string);
  return 0;
}
inline void rec_colour(int32_t c) { colour = c; }
// Depth and colour are taken from the first corner alone; a difference in the second corner would
// not show up in a test.
inline void rec_beta(const SPRITE_REC* r) {
  if (rect_count < 8) {
    rects[rect_count] = {r->corner[0].x, r->corner[0].y, r->corner[1].x, r->corner[1].y, r->corner[0].z,
                         r->corner[0].colour};
  }
  rect_count++;
}

// The first drawn text equal to `text`, or nullptr.
inline const text_draw* drawn(const char* text) {
  for (int32_t i = 0; i < text_count && i < 16; i++) {
    if (strcmp(texts[i].text, text) == 0) return &texts[i];
  }
  return nullptr;
}

// Calls of the named and pointed-at routines: names in order and the last argument.
inline int32_t last_arg;
// Set to -1 by fresh_menu, which tells "not called" apart from a call for player 0.
inline int32_t entrance_player;
// The value rec_card returns. Since fresh_menu puts it back to 0, a test has to choose its answer
// after that call.
inline int32_t card_answer;
inline uint32_t quit_operation;
inline int32_t quit_calls;
inline int32_t faded_music;

// Appends the name to the shared call list and overwrites last_arg, so last_arg belongs to the
// latest logged call and not to earlier names in the list.
inline void log_call(const char* name, int32_t arg) {
  scene_test::calls.add(name);
  last_arg = arg;
}
// Answers 0 and logs nothing, so this check leaves no entry in the list of calls.
inline int32_t rec_reset(int32_t) { return 0; }
inline void rec_config(int32_t a) { log_call("CS_ConfigSet", a); }
inline uint32_t rec_item(void) {
  log_call("sel_item00_set", 0);
  return 0;
}
inline void rec_model00(void) { log_call("menu_model_set00", 0); }
inline void rec_cover(void) { log_call("mode_cover_set", 0); }
inline void rec_model01(void) { log_call("menu_model_set01", 0); }
inline void rec_draw(void) {}
inline void rec_entrance(int32_t p) {
  log_call("GameEntrance", p);
  entrance_player = p;
}
inline void rec_training(void) { log_call("TrainingInit", 0); }
// Logs 0 in place of the argument it receives, so last_arg says nothing about what was passed.
inline void rec_game_config(int32_t) { log_call("CS_GameConfigSet", 0); }
inline int32_t rec_player_init(int32_t s) {
  log_call("Player_work_init", s);
  return 0;
}
inline void rec_to_game(PLW*) { log_call("to_game_init", 0); }
inline void rec_groove(int32_t) { log_call("GrooveEditMain", 0); }
inline void rec_network(int32_t) { log_call("NetworkModeMain", 0); }
inline void rec_colour_edit(void) { log_call("ColorEditModeMain", 0); }
inline void rec_replay(int32_t) { log_call("ReplayModeMain", 0); }
inline void rec_option(int32_t) { log_call("OptionModeMain", 0); }
inline void rec_card_init(void) { log_call("memory_card_move_init", 0); }
inline int32_t rec_card(int32_t mode) {
  log_call("memory_card_move", mode);
  return card_answer;
}
inline void rec_load(int32_t n) { log_call("load", n); }
inline int32_t rec_load_set(int32_t n) {
  log_call("load_set", n);
  return 0;
}
inline void rec_kill(void) { log_call("LoadReqKill", 0); }
inline void rec_camera(int32_t n) { log_call("camera_init", n); }
inline int32_t rec_stop(void) {
  log_call("sdStreamStopN", 0);
  return 0;
}
inline int32_t rec_fade_music(int32_t frames) {
  log_call("sdStreamFadeOutN", frames);
  faded_music = frames;
  return 0;
}
inline void rec_stream(int32_t n) { log_call("VorqSnd_stream_play", n); }
// Bypasses log_call: the operation and a count are kept apart, and the order list and last_arg
// stay as they were.
inline uint32_t rec_video(uint32_t operation, uint32_t) {
  quit_operation = operation;
  quit_calls++;
  return 0;
}
inline void rec_void(void) {}
inline void rec_void_i(int32_t) {}

// Scratch texts inside the game data: the top of the storage, which nothing is placed at.
inline uint32_t text_area = port_game_data_end - 1024;
// Copies the text with its terminator and returns its game-data address. Nothing checks for
// overlap or for the end of the 1024-byte area, so callers must space their offsets: "YES" at 0
// takes bytes 0 to 3.
inline uint32_t put_text(uint32_t offset, const char* text) {
  strcpy(port_at<char>(text_area + offset), text);
  return text_area + offset;
}
// Stores a table of n 4-byte words, usually addresses from put_text. Two words at offset 80 take
// bytes 80 to 87, so the next free offset is 88.
inline uint32_t put_words(uint32_t offset, const uint32_t* words, uint32_t n) {
  memcpy(port_at<void>(text_area + offset), words, 4 * n);
  return text_area + offset;
}

// Lists: normal {0,1,2,3,7,8,4}, extended {0,1,2,3,4,6,7,8}; 5 is skipped; up and down step
// through the entries, left and right likewise.
inline void mode_data() {
  static const uint8_t nml[8] = {0, 1, 2, 3, 7, 8, 4, 0};
  static const uint8_t sec[8] = {0, 1, 2, 3, 4, 6, 7, 8};
  memcpy(mode_nml_tbl, nml, 8);
  memcpy(mode_sec_tbl, sec, 8);
  // The value 0xFF matches none of the listed entries, so the 5 stored next is the one entry this
  // table names.
  memset(enable_mode_tbl, 0xFF, 8);
  enable_mode_tbl[0] = 5;
  // Entries 0 to 8 form a ring: up from 0 gives 8 and down from 8 gives 0. Slots 9 to 15 are
  // filled too, so an index there still leads back: up from 9 gives 8, down from 12 gives 0.
  for (int32_t e = 0; e < 16; e++) {
    menu_up_tbl[e] = menu_left_tbl[e] = static_cast<uint8_t>(e == 0 ? 8 : e - 1);
    menu_down_tbl[e] = menu_right_tbl[e] = static_cast<uint8_t>(e >= 8 ? 0 : e + 1);
  }
  // The four step tables are stored as data addresses, in the order up, down, left, right.
  mode_udlr_tbl[0] = port_data_addr_menu_up_tbl;
  mode_udlr_tbl[1] = port_data_addr_menu_down_tbl;
  mode_udlr_tbl[2] = port_data_addr_menu_left_tbl;
  mode_udlr_tbl[3] = port_data_addr_menu_right_tbl;
  modemax = 8;
  // Starts on the extended list, whose eight entries agree with modemax. A test that switches to
  // the seven-entry list has to keep the two in step.
  modetbl = port_data_addr_mode_sec_tbl;
}

// Puts a recorder in each slot the menus call through. A slot added here needs its unbind in
// release, or the recorder stays in place for later tests. Calling it again without a release is
// expected, since tests run fresh_menu once per row.
inline void bind_all() {
  using port_test::bind;
  namespace mc = menu_call;
  bind(scene_call::CS_SoftResetCheck, rec_reset);
  bind(scene_call::CS_PauseInit, rec_void);
  bind(match_call::Replay_stop, rec_void);
  bind(match_call::fog_init, rec_void_i);
  bind(match_call::light_set, rec_void_i);
  bind(match_call::mes_window_ini, rec_void_i);
  bind(mc::CS_ConfigSet, rec_config);
  bind(mc::sel_item00_set, rec_item);
  bind(mc::menu_model_set00, rec_model00);
  bind(mc::mode_cover_set, rec_cover);
  bind(mc::menu_model_set01, rec_model01);
  bind(mc::draw_dm23, rec_draw);
  bind(mc::GameEntrance, rec_entrance);
  bind(mc::TrainingInit, rec_training);
  bind(mc::CS_GameConfigSet, rec_game_config);
  bind(mc::Player_work_init, rec_player_init);
  bind(mc::to_game_init, rec_to_game);
  bind(mc::GrooveEditMain, rec_groove);
  bind(mc::NetworkModeMain, rec_network);
  bind(mc::ColorEditModeMain, rec_colour_edit);
  bind(mc::ReplayModeMain, rec_replay);
  bind(mc::OptionModeMain, rec_option);
  bind(mc::memory_card_move_init, rec_card_init);
  bind(mc::memory_card_move, rec_card);
  bind(mc::load, rec_load);
  bind(mc::load_set, rec_load_set);
  bind(mc::LoadReqKill, rec_kill);
  bind(mc::camera_init, rec_camera);
  bind(mc::sdStreamStopN, rec_stop);
  bind(mc::sdStreamFadeOutN, rec_fade_music);
  bind(mc::VorqSnd_stream_play, rec_stream);
  bind(mc::video_settings, rec_video);
  bind(mc::nfSetColor, rec_colour);
  bind(mc::nfDisp_Sprite, rec_sprite);
  bind(mc::nfDisp, rec_disp);
  bind(mc::vorqBeta, rec_beta);
}

// Undoes bind_all slot by slot and stops the sound catcher. Recorded draws, message tables and
// scratch texts keep their contents, so the next test must start from fresh_menu.
inline void release() {
  using port_test::unbind;
  namespace mc = menu_call;
  unbind(scene_call::CS_SoftResetCheck);
  unbind(scene_call::CS_PauseInit);
  unbind(match_call::Replay_stop);
  unbind(match_call::fog_init);
  unbind(match_call::light_set);
  unbind(match_call::mes_window_ini);
  unbind(mc::CS_ConfigSet);
  unbind(mc::sel_item00_set);
  unbind(mc::menu_model_set00);
  unbind(mc::mode_cover_set);
  unbind(mc::menu_model_set01);
  unbind(mc::draw_dm23);
  unbind(mc::GameEntrance);
  unbind(mc::TrainingInit);
  unbind(mc::CS_GameConfigSet);
  unbind(mc::Player_work_init);
  unbind(mc::to_game_init);
  unbind(mc::GrooveEditMain);
  unbind(mc::NetworkModeMain);
  unbind(mc::ColorEditModeMain);
  unbind(mc::ReplayModeMain);
  unbind(mc::OptionModeMain);
  unbind(mc::memory_card_move_init);
  unbind(mc::memory_card_move);
  unbind(mc::load);
  unbind(mc::load_set);
  unbind(mc::LoadReqKill);
  unbind(mc::camera_init);
  unbind(mc::sdStreamStopN);
  unbind(mc::sdStreamFadeOutN);
  unbind(mc::VorqSnd_stream_play);
  unbind(mc::video_settings);
  unbind(mc::nfSetColor);
  unbind(mc::nfDisp_Sprite);
  unbind(mc::nfDisp);
  unbind(mc::vorqBeta);
  flow_test::unwatch_sounds();
  port_exit_confirm = port_exit_choice = port_exit_delay = port_exit_quit_timer = 0;
}

// Starts a frame's drawing records.
inline void new_frame() {
  // Resets the counts and not the stored records; entries at or past the count are leftovers of an
  // earlier frame.
  text_count = rect_count = 0;
  game_tr_print_num = 0;
  game_trans_num = 0;
}

// A clean menu: both pads connected, nothing pressed, sounds caught, every callee recorded.
inline SYSTEM_WORK* fresh_menu() {
  // Comes first, so that the menu values set below are laid over whatever this set-up leaves.
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(Psw, 0, sizeof Psw);
  memset(CS_PadInfo, 0, sizeof CS_PadInfo);
  memset(ScreenWork, 0, sizeof ScreenWork);
  CS_Option_Work[13] = 0;
  CS_PadInfo[0].connected = CS_PadInfo[1].connected = 1;
  memset(menu_mes_tbl, 0, sizeof menu_mes_tbl);
  // Address 0 means there is no answer text; a test that wants the answers drawn has to store
  // addresses after this point.
  mes_yn_tbl0 = mes_yn_tbl1 = 0;
  scene_test::calls.clear();
  entrance_player = -1;
  card_answer = 0;
  quit_operation = 0;
  quit_calls = 0;
  faded_music = 0;
  port_exit_confirm = port_exit_choice = port_exit_delay = port_exit_quit_timer = 0;
  bind_all();
  flow_test::watch_sounds();
  mode_data();
  new_frame();
  return s;
}

// One frame of MainMenu with these new presses (held too) of players 1 and 2.
inline void frame(uint16_t p1 = 0, uint16_t p2 = 0, uint16_t held1 = 0, uint16_t held2 = 0) {
  Psw[0].sw_new = p1;
  Psw[1].sw_new = p2;
  // New presses count as held as well: frame(0x10, 0, 0x2) gives player 1 a new word of 0x10 and a
  // held word of 0x12.
  Psw[0].sw = p1 | held1;
  Psw[1].sw = p2 | held2;
  // Auto-repeat is switched off here, so a held direction reaches the menu through sw_new alone.
  Psw[0].repeat = Psw[1].repeat = 0;
  // Clearing the records before MainMenu means that, after the call, they describe this one frame.
  new_frame();
  MainMenu();
  // A press lasts one frame. The held words stay until the next call replaces them.
  Psw[0].sw_new = Psw[1].sw_new = 0;
}

// Frames without a press until the step leaves `step`; the count, or -1 past `limit`.
inline int32_t frames_until_step_leaves(uint8_t step, int32_t limit) {
  // Counting starts at 1, so a step that changes in the first frame gives 1. A limit of 0 runs no
  // frame and gives -1.
  for (int32_t n = 1; n <= limit; n++) {
    frame();
    if (sys_work()->main_step != step) return n;
  }
  return -1;
}

// Fills at most max ids but returns the full number of sounds: with 5 sounds and a max of 3, three
// ids are written and 5 is returned.
inline int32_t sound_ids(int32_t* out, int32_t max) {
  int32_t n = flow_test::sound_count < max ? flow_test::sound_count : max;
  for (int32_t i = 0; i < n; i++) out[i] = flow_test::sounds[i].id;
  return flow_test::sound_count;
}

}  // namespace menu_test
