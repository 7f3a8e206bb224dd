// Shared set-up of the network mode's tests: fresh pools and records, recorders of the fades,
// loads, sounds and texts, and doubles of the building blocks, the text entry and the connection
// layer (a lever that moves on new presses, dialogs that are only noted, a scripted text entry).
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/graphics/screen_work.h"
#include "game/menus/menu_sys.h"
#include "game/net/network_mode.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace nm_test {

// One request as it reached the fade call, noted before the fade itself starts.
struct fade_rec {
  uint32_t colour, frames;
  int32_t kind;
};
inline fade_rec fades[32];
inline int32_t fade_count;
inline int32_t loads[16], load_count, binaries[8], binary_count;
inline int32_t menu_sounds[16], menu_sound_count, sounds[16], sound_count;
struct text_rec {
  float x, y, depth;
  char text[48];
};
inline text_rec texts[16];
inline int32_t text_count, sprite_count;
inline float sprite_x, sprite_y;
inline char sprite_text[8];
inline int32_t dialogs[8], dialog_count, erased[8], erased_count, bg_sets, exits, entrances;
// Two kinds of value stand side by side here: counters and arguments that the doubles write, and
// the answers (kb_answer, user_answer, rules_answer) that a test sets for the doubles to return.
inline int32_t kb_inits, kb_max, kb_kind, kb_answer, modem_connects, ppp_errors, user_answer, rules_answer;
inline int32_t load_answer, save_answer, save_calls;
inline uint32_t kb_text;

// Keeps the first N values but counts every call, so the count can be larger than the list. After
// nine dialogs dialog_count is 9 while dialogs holds the first eight; a reader of the list must
// stop at its length.
template <typename T, int N>
inline void note(T (&list)[N], int32_t& count, T v) {
  if (count < N) list[count] = v;
  count++;
}

// Notes the request and passes it on, so the fade's own record is really set up and fade_tick has
// something to count down.
inline void rec_fade(uint32_t colour, uint32_t frames, int32_t kind) {
  note(fades, fade_count, fade_rec{colour, frames, kind});
  screen_fade_set(colour, frames, kind);
}
inline void rec_load(int32_t n) { note(loads, load_count, n); }
inline int32_t rec_loadbin(uint32_t kind, uint32_t) {
  note(binaries, binary_count, static_cast<int32_t>(kind));
  return 0;
}
inline void rec_mes_window(int32_t) {}
inline void rec_colour(int32_t) {}
inline void rec_scale(float, float) {}
inline void rec_menu_sound(int32_t id, int32_t) { note(menu_sounds, menu_sound_count, id); }
inline void rec_sound(int32_t, int32_t id) { note(sounds, sound_count, id); }
// Texts past the sixteenth are only counted. The record is zeroed before the copy of at most 47
// characters, so a longer text is cut and still ends in a zero.
inline int32_t rec_disp(uint32_t s, float x, float y, float depth) {
  if (text_count < 16) {
    texts[text_count] = {x, y, depth, {}};
    strncpy(texts[text_count].text, port_at<char>(s), sizeof texts[0].text - 1);
  }
  text_count++;
  return 0;
}
// Only the last sprite's place and text are kept, the text cut to seven characters; sprite_count
// tells how many there were.
inline void rec_sprite(uint32_t, float x, float y, float, uint32_t s) {
  sprite_count++;
  sprite_x = x;
  sprite_y = y;
  strncpy(sprite_text, port_at<char>(s), sizeof sprite_text - 1);
}
inline int32_t rec_load_move() { return load_answer; }
inline void rec_save_init() {}
// Acts as a save that takes time: the first two calls after fresh() return 0 and the third and
// later ones return save_answer, so the caller has to go on polling.
inline int32_t rec_save(int32_t, int32_t) {
  save_calls++;
  return save_calls < 3 ? 0 : save_answer;
}
inline void rec_exit() { exits++; }
inline int32_t boxes, box_lines;
inline float box_line_y[4];
inline char box_text[2][48];
inline void rec_box(float, float, float, float, float, uint32_t) { boxes++; }
// The first two lines keep their text and the first four their height, while box_lines counts all
// of them.
inline void rec_box_text(float, int32_t, float y, const char* text) {
  if (box_lines < 2) strncpy(box_text[box_lines], text, sizeof box_text[0] - 1);
  if (box_lines < 4) box_line_y[box_lines] = y;
  box_lines++;
}
// Despite the names these are not counts: they hold the frames of the last music fade and the
// number of the last stream started, with 0 from fresh().
inline int32_t music_fades, music_starts;
inline void rec_music_fade(int32_t frames) { music_fades = frames; }
inline void rec_stream(int32_t number) { music_starts = number; }
inline void rec_entrance(int32_t) { entrances++; }

inline void nothing() {}
inline void rec_bg() { bg_sets++; }
inline uint32_t rec_dialog(int32_t m) {
  note(dialogs, dialog_count, m);
  return 0;
}
// The address for the answer is dropped and nothing is written there, so a test that needs a yes
// or no has to store it itself.
inline uint32_t rec_dialog2(int32_t m, uint32_t) { return rec_dialog(m); }
// Bound to both tk_erase_dialog and dialog_flag_set, so erased holds the arguments of the two
// calls mixed in the order they came.
inline void rec_erase(int32_t m) { note(erased, erased_count, m); }
// The low byte is at 4 and the high byte at 5, as pad() stores them: 0x0120 is kept as 0x20 and
// 0x01.
inline uint16_t presses() { return static_cast<uint16_t>(tk_dc_sw[4] | tk_dc_sw[5] << 8); }
// A lever on new presses only, stopping at the ends: mode 2 up and down, mode 3 left and right.
inline int32_t rec_lever(uint32_t cursor, int32_t max, int32_t mode) {
  // The lower bit wins if both directions are pressed, and any mode other than 3 is read as up and
  // down.
  uint16_t p = presses();
  int32_t dir = mode == 3 ? ((p & 0x4) ? -1 : (p & 0x8) ? 1 : 0) : ((p & 0x1) ? -1 : (p & 0x2) ? 1 : 0);
  uint8_t* c = port_at<uint8_t>(cursor);
  int32_t v = *c + dir;
  // The test is made on the wide value before it goes back into a byte: up from 0 gives -1 and is
  // refused, where a byte would wrap to 255. max itself is allowed, so with max 2 the cursor stops
  // at 2. A refused move returns 0 and leaves the cursor alone.
  if (dir == 0 || v < 0 || v > max) return 0;
  *c = static_cast<uint8_t>(v);
  return 1;
}
inline int32_t rec_pad_bit(int32_t bits) { return (presses() & bits) != 0 ? 1 : 0; }
inline void rec_kb_init(int32_t, int32_t, int32_t text, int32_t max, int32_t kind) {
  kb_inits++;
  kb_text = text;
  kb_max = max;
  kb_kind = kind;
  kbd_act_flag = 1;
}
// Returns 0 while the entry goes on; once a test sets kb_answer, the next poll ends the entry and
// hands the value back. The answer stays set, so it must be zeroed before a second entry that
// should last.
inline int32_t rec_kb_sub() {
  if (kb_answer != 0) kbd_act_flag = 0;
  return kb_answer;
}
inline int32_t zero() { return 0; }
inline int32_t rec_modem_connect() { return ++modem_connects, 0; }
// Writes into the live task record, not only a note: the next frame of the mode carries on from
// connect_step 4 with the code as its dialog. The code is cut to a byte, so 237 is kept whole.
inline int32_t rec_ppp_error(int32_t code) {
  ppp_errors++;
  DCON_TASK* t = dcon_task_rec();
  t->error_dialog = static_cast<uint8_t>(code);
  t->connect_step = 4;
  t->connect_sub = 0;
  return 0;
}
inline int32_t rec_user(uint32_t) { return user_answer; }
inline int32_t rec_rules(uint32_t) { return rules_answer; }

// fresh() runs this each time, so a test that wants a real building block has to unbind it after
// fresh(), not before.
inline void bind_all() {
  using port_test::bind;
  bind(nm_call::screen_fade_set, &rec_fade);
  bind(nm_call::load, &rec_load);
  bind(nm_call::LoadBin, &rec_loadbin);
  bind(nm_call::mes_window_ini, &rec_mes_window);
  bind(nm_call::VorqSnd_cm_sd_Req, &rec_menu_sound);
  bind(nm_call::Sound_Heart_SYSTEM, &rec_sound);
  bind(nm_call::nfSetColor, &rec_colour);
  bind(nm_call::nfSetScale, &rec_scale);
  bind(nm_call::nfDisp, &rec_disp);
  bind(nm_call::nfDisp_Sprite, &rec_sprite);
  bind(nm_call::netfile_load_move, &rec_load_move);
  bind(nm_call::netfile_save_sub_init, &rec_save_init);
  bind(nm_call::netfile_save_common, &rec_save);
  bind(nm_call::demo_exit_sub, &rec_exit);
  bind(nm_call::menu_flat_box, &rec_box);
  bind(nm_call::gfDisp_yu, &rec_box_text);
  bind(nm_call::VorqSnd_BGM_fade_out, &rec_music_fade);
  bind(nm_call::VorqSnd_stream_play, &rec_stream);
  bind(nm_call::GameEntrance, &rec_entrance);
  bind(nm_call::tk_sw_set, &nothing);
  bind(nm_call::tk_bg_set, &rec_bg);
  bind(nm_call::tk_disp_dialog, &rec_dialog);
  bind(nm_call::tk_disp_dialog2, &rec_dialog2);
  bind(nm_call::tk_erase_dialog, &rec_erase);
  bind(nm_call::dialog_flag_set, &rec_erase);
  bind(nm_call::tk_lever_ck, &rec_lever);
  bind(nm_call::tk_pad_bit_ck, &rec_pad_bit);
  bind(nm_call::kb_input_init, &rec_kb_init);
  bind(nm_call::kb_input_sub, &rec_kb_sub);
  bind(nm_call::kbdExecServer, &nothing);
  bind(nm_call::usbkbdm_init_0036ABF0, &zero);
  bind(nm_call::modem_connect_init, &zero);
  bind(nm_call::modem_connect, &rec_modem_connect);
  bind(nm_call::modem_IO_sync_init, &zero);
  bind(nm_call::match_IO_sync, &zero);
  bind(nm_call::modem_finish, &zero);
  bind(nm_call::tk_blacklist_init, &zero);
  bind(nm_call::Set_PPPModemError, &rec_ppp_error);
  bind(nm_call::netEnter_UserInfomarion, &rec_user);
  bind(nm_call::nwSetMenu_RulesAndRegulation, &rec_rules);
}

// Empty pools, the mode's records cleared, the doubles bound and their notes emptied.
inline void fresh() {
  flow_test::fresh_pools();
  bind_all();
  memset(sys_work(), 0, 96);
  sys_u8(45) = 1;  // player 1 steers the menu
  memset(dcon_tk_w, 0, sizeof dcon_tk_w);
  memset(dcon_free_w, 0, sizeof dcon_free_w);
  memset(network_work, 0, sizeof network_work);
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  memset(Psw, 0, sizeof Psw);
  memset(ScreenWork, 0, sizeof ScreenWork);
  memset(tmp_outside_number, 0, sizeof tmp_outside_number);
  kbd_act_flag = dialog_act = bg_set_flag = dialog_signal = 0;
  bg_type = 0;
  bgm_play_flag = 1;
  shutdown_flag = SYN_RET = NET_FLAG = 0;
  memory_card_use_flag = 0;
  // Only the counts go back to zero; the lists keep their old entries, so an entry is valid only
  // below its count.
  fade_count = load_count = binary_count = menu_sound_count = sound_count = text_count = sprite_count = 0;
  dialog_count = erased_count = bg_sets = exits = entrances = 0;
  kb_inits = kb_answer = modem_connects = ppp_errors = user_answer = rules_answer = save_calls = 0;
  // Load and save answer 1 unless a test says otherwise, while the text entry, user and rules
  // answers start at 0.
  load_answer = 1;
  save_answer = 1;
  music_fades = music_starts = 0;
  boxes = box_lines = 0;
  memset(box_text, 0, sizeof box_text);
}

// One frame: the pad's new presses for the network screens and the fade runner's count.
inline void pad(uint16_t bits) {
  tk_dc_sw[4] = static_cast<uint8_t>(bits);
  tk_dc_sw[5] = static_cast<uint8_t>(bits >> 8);
}
// Call it once after each frame of the mode. It stops at 0, so extra calls do no harm to the
// counter.
inline void fade_tick() {
  SCREEN_WORK* s = screen_work();
  if (s->counter > 0) s->counter--;
}

inline DCON_TASK* task() { return dcon_task_rec(); }

// The network menu's model objects on list 3.
inline int32_t menu_models() {
  // Links are guest addresses with 0 as the end, and a work's move is a slot number, so the
  // function is compared by its slot.
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) n += work_at(a)->move == port_slot_of(&net_menu_mv) ? 1 : 0;
  return n;
}

// A pair of description lines written past the screens' part of network_work; the pair's address.
inline uint32_t text_pair(const char* a, const char* b, uint32_t at = 600) {
  uint8_t* base = network_work + at;
  uint32_t first = port_addr(base + 8), second = first + static_cast<uint32_t>(strlen(a)) + 1;
  memcpy(base, &first, 4);
  memcpy(base + 4, &second, 4);
  memcpy(base + 8, a, strlen(a) + 1);
  memcpy(base + 8 + strlen(a) + 1, b, strlen(b) + 1);
  return port_addr(base);
}
inline int32_t count_of(const int32_t* list, int32_t n, int32_t v) {
  int32_t c = 0;
  // n is normally one of the counts above, which can run past the list; 16 is the length of loads,
  // menu_sounds and sounds.
  for (int32_t i = 0; i < n && i < 16; i++) c += list[i] == v ? 1 : 0;
  return c;
}

}  // namespace nm_test
