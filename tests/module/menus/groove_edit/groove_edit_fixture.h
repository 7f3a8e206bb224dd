// Set-up shared by the groove edit tests: the menu fixture, small cost and text tables in the game
// data, recorders for the fades, the card calls and the file write, and stand-ins that give the
// pad tests and removal tests not built yet their plain meaning.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/menus/menu_fixture.h"

namespace ge_test {

inline const int16_t costs0[7] = {800, 1000, 1200, 900, 700, 1100, 50};
inline const int16_t costs1[6] = {300, 400, 500, 350, 450, 250};
inline const int16_t costs2[10] = {600, 500, 550, 450, 300, 400, 200, 350, 500, 600};
// The give-back costs differ from the buying ones, so a test sees which table was read.
inline const int16_t tbl0[7] = {810, 1010, 1210, 910, 710, 1110, 60};
inline const int16_t tbl2[4] = {601, 502, 553, 454};

struct fade_call {
  uint32_t colour, frames;
  int32_t direction;
};
inline fade_call fades[8];
inline int32_t fade_count;
inline int32_t item00_calls;
// The first three record what the scene did; card_done and card_result are inputs that decide when
// the card call ends and with what result.
inline int32_t card_inits, card_calls, card_mode, card_done, card_result;
inline int32_t writes, write_result, card_flow;

inline void rec_fade(uint32_t colour, uint32_t frames, int32_t direction) {
  // Calls past the eighth are counted but not stored, so fade_count may exceed the array and must
  // be checked before it is used as an index.
  if (fade_count < 8) fades[fade_count] = {colour, frames, direction};
  fade_count++;
}
inline uint32_t rec_item00() {
  item00_calls++;
  return 0;
}
inline void rec_card_init() { card_inits++; }
inline int32_t rec_card(int32_t mode) {
  card_calls++;
  card_mode = mode;
  // The result reaches mc_w[3] only on the call that reports completion; until then the byte keeps
  // its old value.
  if (card_done) mc_w[3] = static_cast<uint8_t>(card_result);
  return card_done;
}
inline int32_t rec_write(int32_t) {
  writes++;
  return write_result;
}
inline int32_t rec_flow() { return card_flow; }

// A pad counts only if its bit in input_disp is set: with the value 1 that fresh() stores, presses
// on pad 1 are ignored.
inline int32_t pressed(uint16_t bit) {
  uint8_t players = sys_work()->input_disp;
  return ((players & 1) && (Psw[0].sw_new & bit)) || ((players & 2) && (Psw[1].sw_new & bit)) ? 1 : 0;
}
inline int32_t ok_no_snd() { return pressed(menu_ok); }
inline int32_t ng_no_snd() { return pressed(menu_cancel); }
// While the page-closing flag is 0 the object is left alone. Otherwise it is hidden and sent to
// phase 99, and the 1 returned tells the caller that it is going.
inline int32_t dead_check(WORK* w) {
  if (sys_s16(14) == 0) return 0;
  w->shown = 0;
  w->phase = 99;
  return 1;
}
// Adds the object's own two die steps to the closing flag. With die steps 3 and 5, an object lives
// through step 1 and goes when the step reads 3 or 5.
inline int32_t page_dead_check(WORK* w) {
  GE_WORK* g = ge_work(w);
  uint8_t step = sys_u8(4);
  if (dead_check(w) == 0 && step != static_cast<uint8_t>(g->die_step) && step != static_cast<uint8_t>(g->die_step2)) return 0;
  w->shown = 0;
  w->phase = 99;
  return 1;
}
inline int32_t flashes;
inline void rec_flash(WORK*) { flashes++; }
// Splits length into count equal parts and returns the table entry for the part that time falls
// in, wrapping at the end. With length 48 and count 6 a part lasts 8 frames, so time 47 gives
// entry 5 and time 48 gives entry 0 again. The length must be at least count, or the inner
// division yields 0 and the outer one divides by it.
inline int32_t stepped(uint32_t table, int32_t length, int32_t time, int32_t count) {
  int16_t v;
  memcpy(&v, port_at<const void>(table + 2u * static_cast<uint32_t>(time / (length / count) % count)), 2);
  return v;
}

// The help cell of page p, item e holds the text "HELP p e".
inline void tables() {
  using menu_test::put_text;
  using menu_test::put_words;
  uint32_t lists[3] = {put_words(0, reinterpret_cast<const uint32_t*>(costs0), 4),
                       put_words(16, reinterpret_cast<const uint32_t*>(costs1), 3),
                       put_words(32, reinterpret_cast<const uint32_t*>(costs2), 5)};
  memcpy(ge_money_adrs, lists, sizeof lists);
  // Cleared first so that entries after the seven copied ones read 0 and not something left by an
  // earlier test.
  memset(ge_money_tbl0, 0, sizeof ge_money_tbl0);
  memcpy(ge_money_tbl0, tbl0, sizeof tbl0);
  memcpy(ge_money_tbl2, tbl2, sizeof tbl2);
  uint32_t help = put_text(64, "HELP");
  // The cell is a one-line list of text addresses, and the 39 table entries, 13 for each of three
  // pages, share it.
  uint32_t cell = put_words(72, &help, 1);
  for (uint32_t i = 0; i < 39; i++) ge_mes_tbl[i] = cell;
  // The lengths here include the terminating zero, which the text calls need.
  memcpy(anon_1309, "%d", 3);
  memcpy(anon_1333, "PT", 3);
  memcpy(ge_points_separator, "/", 2);
  // Both lists are indexed by page: the row where its buttons begin, and the sub step in which the
  // marker pulses slowly.
  const uint8_t first_button[3] = {7, 6, 10}, slow[3] = {1, 3, 5};
  memcpy(ge_018_ge, first_button, 3);
  memcpy(dec09_tbl, slow, 3);
  // Colour e is {1, e, e, e} (entry 0 half opaque), so a colour reads back as its number.
  for (int32_t e = 0; e < 14; e++) {
    op_argb_tbl[4 * e] = e == 0 ? 0.5f : 1.0f;
    for (int32_t c = 1; c < 4; c++) op_argb_tbl[4 * e + c] = static_cast<float>(e);
  }
  for (int32_t i = 0; i < 6; i++) ge_017_chr[i] = static_cast<int16_t>(10 * i);
}

inline void clear_buffers() {
  memset(ge_gauge, 0, sizeof ge_gauge);
  memset(ge_money, 0, sizeof ge_money);
  // These two buffers are filled with 1 where the others get 0, because in the page buffers a 0
  // means chosen and a 1 means off.
  memset(ge_sys0_buff, 1, sizeof ge_sys0_buff);
  memset(ge_sys1_buff, 1, sizeof ge_sys1_buff);
  memset(CS_Groove_Work, 0, sizeof CS_Groove_Work);
  memset(gr_diff_w, 0, sizeof gr_diff_w);
  ge_no = 0;
  mc_id = 0;
  ge_yn_f = ge_fire = 0;
  CS_Option_Work[ge_option_limit_lifted] = 0;
}

inline int32_t rec_textures() { return 0; }

inline void bind_all() {
  using port_test::bind;
  bind(sel_call::Palette_Init, menu_test::rec_void);
  bind(sel_call::Texture_Init, rec_textures);
  bind(sel_call::LoadReqKill, menu_test::rec_kill);
  bind(sel_call::camera_init, menu_test::rec_camera);
  bind(sel_call::load, menu_test::rec_load);
  bind(side_call::fog_init, menu_test::rec_void_i);
  bind(side_call::light_set, menu_test::rec_void_i);
  bind(ge_call::screen_fade_set, rec_fade);
  bind(ge_call::sel_item00_set, rec_item00);
  bind(ge_call::memory_card_move_init, rec_card_init);
  bind(ge_call::memory_card_move, rec_card);
  bind(ge_call::port_save_file_write, rec_write);
  bind(ge_call::port_save_card_flow, rec_flow);
  bind(ge_call::shot_ok_ck_no_snd, ok_no_snd);
  bind(ge_call::shot_ng_ck_no_snd, ng_no_snd);
  bind(ge_call::op_dead_check, dead_check);
  bind(ge_call::edit_dead_check, page_dead_check);
  bind(ge_call::op_item_flash_sub, rec_flash);
  bind(ge_call::stg_mdlmove_calc, stepped);
}

// The font state the text sizes are set in.
alignas(16) inline uint8_t font_state[5328];
// Holds a single value, so release() has to run before the next fresh().
inline uint32_t saved_np;

inline SYSTEM_WORK* fresh() {
  SYSTEM_WORK* s = menu_test::fresh_menu();
  saved_np = np;
  np = port_addr(font_state);
  // Only player 1's pad drives the screen, which is the one frame() presses.
  s->input_disp = 1;
  bind_all();
  tables();
  clear_buffers();
  fade_count = item00_calls = 0;
  card_inits = card_calls = card_mode = card_done = card_result = 0;
  writes = write_result = card_flow = 0;
  flashes = 0;
  mc_w[3] = 0;
  return s;
}

inline void release() {
  using port_test::unbind;
  unbind(sel_call::Palette_Init);
  unbind(sel_call::Texture_Init);
  unbind(sel_call::LoadReqKill);
  unbind(sel_call::camera_init);
  unbind(sel_call::load);
  unbind(side_call::fog_init);
  unbind(side_call::light_set);
  unbind(ge_call::screen_fade_set);
  unbind(ge_call::sel_item00_set);
  unbind(ge_call::memory_card_move_init);
  unbind(ge_call::memory_card_move);
  unbind(ge_call::port_save_file_write);
  unbind(ge_call::port_save_card_flow);
  unbind(ge_call::shot_ok_ck_no_snd);
  unbind(ge_call::shot_ng_ck_no_snd);
  unbind(ge_call::op_dead_check);
  unbind(ge_call::edit_dead_check);
  unbind(ge_call::op_item_flash_sub);
  unbind(ge_call::stg_mdlmove_calc);
  // Cleared again on the way out, since these are game globals that tests of other screens can
  // see.
  clear_buffers();
  np = saved_np;
  menu_test::release();
}

// One frame of the scene with these new presses of player 1.
inline void frame(uint16_t p1 = 0) {
  // A press is given as both new and held; the auto-repeat is kept at 0 so it cannot move the
  // cursor by itself.
  Psw[0].sw_new = p1;
  Psw[0].sw = p1;
  Psw[0].repeat = 0;
  menu_test::new_frame();
  // Reset for the frame, so last_sound() afterwards tells of this frame alone and gives -1 if it
  // was silent.
  flow_test::sound_count = 0;
  GrooveEditMain(0);
  // The pad is released afterwards, so an object run directly after the frame does not see the
  // same press again.
  Psw[0].sw_new = Psw[0].sw = 0;
}

inline int32_t last_sound() { return flow_test::sound_count > 0 ? flow_test::sounds[flow_test::sound_count - 1].id : -1; }

}  // namespace ge_test
