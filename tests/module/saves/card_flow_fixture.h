// Set-up of the boot-load and autosave tests: recorders for the text, rectangle and option calls,
// doubles of the card operations answering what the test sets, and message tables of the test's
// own inside the game data.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/saves/backup.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/menus/menu_fixture.h"
#include "tests/module/saves/saves_fixture.h"

namespace card_test {

// In units and files bit 0 stands for port 0 and bit 1 for port 1. The room mask keeps the ports
// holding a card in its high nibble and those with enough space in its low one: 0x32 is a card in
// both ports, room on port 1 alone.
inline int32_t units, files, room, save_answer, load_answer, exist_answer, format_answer;
inline int32_t saves, loads, formats, config_sets, windows;

inline int32_t rec_units() { return units; }
inline int32_t rec_files(int32_t) { return files; }
inline int32_t rec_room(int32_t) { return room; }
// Answers on the first call, with no -1 for a busy card unless the test sets one, so a flow that
// polls until done counts one save per operation.
inline int32_t rec_save(int32_t, int32_t) {
  saves++;
  return save_answer;
}
inline int32_t rec_load(int32_t, int32_t) {
  loads++;
  return load_answer;
}
inline int32_t rec_exist(int32_t, int32_t) { return exist_answer; }
inline int32_t rec_format(int32_t) {
  formats++;
  return format_answer;
}
inline void rec_config(int32_t) { config_sets++; }
inline void rec_window(int32_t) { windows++; }

struct queued_line {
  int16_t x, y;
  uint32_t colour;
  char text[56];
};
// queued() steps through the print buffer in 64-byte strides, so the layout must fill exactly
// that: 2 + 2 + 4 + 56.
static_assert(sizeof(queued_line) == 64);
// Check game_tr_print_num first: entries at or past that count are leftovers of earlier draws.
inline const queued_line& queued(uint32_t i) {
  return *reinterpret_cast<const queued_line*>(game_tr_print_buff + 64 * i);
}

// Message n of both tables: `lines` lines "M<n> L<k>" (short texts, so a line's left edge is
// 320 - 5 x 5), the formats and the highlighted words.
inline void message_tables(uint32_t n, int8_t lines) {
  // Takes at most six lines: the texts sit 8 bytes apart from 64, so the sixth ends at 112, below
  // the pointer list at 128.
  static uint32_t list[6];
  for (int8_t k = 0; k < lines; k++) {
    char text[8];
    snprintf(text, sizeof text, "M%02u L%d", n % 100, k);
    list[k] = menu_test::put_text(64 + 8 * k, text);
  }
  uint32_t at = menu_test::put_words(128, list, 6);
  memset(auto_msg_tbl, 0, sizeof auto_msg_tbl);
  memset(auto_mes_tbl, 0, sizeof auto_mes_tbl);
  memset(auto_msg_cnt, 0, sizeof auto_msg_cnt);
  memset(auto_mes_cnt, 0, sizeof auto_mes_cnt);
  // The tables differ in length: message 10 goes into both, 20 only into auto_msg_tbl, and 30 or
  // above into neither.
  if (n < 30) {
    auto_msg_tbl[n] = at;
    auto_msg_cnt[n] = lines;
  }
  if (n < 19) {
    auto_mes_tbl[n] = at;
    auto_mes_cnt[n] = lines;
  }
  // The copied sizes include the terminating zero.
  memcpy(anon_201_003E2F20, "%d", 3);
  memcpy(anon_202_003E2F28, "%c", 3);
  memcpy(anon_205_003E2F40, "YES", 4);
  memcpy(anon_206_003E2F48, "NO", 3);
  memcpy(anon_207_003E2F50, "/", 2);
  memcpy(anon_1818, "%d", 3);
  memcpy(anon_1819, "%c", 3);
  memcpy(anon_1820, "NEW", 4);
  memcpy(anon_1821, "MODE", 5);
}

inline void clear_draws() {
  // Only the counts are reset; the recorded entries stay until overwritten.
  menu_test::text_count = 0;
  menu_test::rect_count = 0;
  game_tr_print_num = 0;
}

// The card flow with every card operation answered by the doubles above.
inline SYSTEM_WORK* fresh_card_flow(const char* name) {
  SYSTEM_WORK* s = save_test::fresh_saves(name);
  port_save_flow = 1;
  // These globals outlive a test, so they start over here: no cards, no files, no room, and every
  // operation answering 0, which is success.
  units = files = room = save_answer = load_answer = exist_answer = format_answer = 0;
  saves = loads = formats = config_sets = windows = 0;
  port_test::bind(card_op::Vms_check_unit__matched, rec_units);
  port_test::bind(card_op::vms_file_exist_ck, rec_files);
  port_test::bind(card_op::Vms_check_block, rec_room);
  port_test::bind(card_op::Vms_save_data, rec_save);
  port_test::bind(card_op::Vms_load_data, rec_load);
  port_test::bind(card_op::Vms_exist_check__matched, rec_exist);
  port_test::bind(card_op::Vms_format__matched, rec_format);
  port_test::bind(menu_call::CS_ConfigSet, rec_config);
  port_test::bind(match_call::mes_window_ini, rec_window);
  port_test::bind(menu_call::nfDisp_Sprite, menu_test::rec_sprite);
  port_test::bind(menu_call::vorqBeta, menu_test::rec_beta);
  port_test::bind(menu_call::nfSetColor, menu_test::rec_colour);
  clear_draws();
  return s;
}

// Each bind in fresh_card_flow needs its unbind here, or the double would go on answering in later
// tests.
inline void release_card_flow() {
  port_test::unbind(card_op::Vms_check_unit__matched);
  port_test::unbind(card_op::vms_file_exist_ck);
  port_test::unbind(card_op::Vms_check_block);
  port_test::unbind(card_op::Vms_save_data);
  port_test::unbind(card_op::Vms_load_data);
  port_test::unbind(card_op::Vms_exist_check__matched);
  port_test::unbind(card_op::Vms_format__matched);
  port_test::unbind(menu_call::CS_ConfigSet);
  port_test::unbind(match_call::mes_window_ini);
  port_test::unbind(menu_call::nfDisp_Sprite);
  port_test::unbind(menu_call::vorqBeta);
  port_test::unbind(menu_call::nfSetColor);
  save_test::release_saves();
}

}  // namespace card_test
