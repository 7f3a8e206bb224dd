// The system record's fields as the mode select and its windows use them, and the checked reads
// of the texts that the game data's tables point at.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"

inline int16_t& sys_s16(uint32_t offset) {
  return *reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(sys_work()) + offset);
}
inline uint8_t& sys_u8(uint32_t offset) { return reinterpret_cast<uint8_t*>(sys_work())[offset]; }

inline int16_t& menu_timer() { return sys_s16(8); }
inline int16_t& submenu_open() { return sys_s16(10); }
inline int16_t& input_delay() { return sys_s16(14); }
inline int16_t& submenu_text() { return sys_s16(16); }
inline int16_t& submenu_choice() { return sys_s16(18); }  // the entry-5 window's answer
inline int16_t& music_start() { return sys_s16(22); }
inline uint8_t& menu_players() { return sys_work()->input_disp; }  // +45
inline int8_t& menu_entry() { return reinterpret_cast<int8_t&>(sys_work()->game_mode); }  // +70
inline int8_t& play_style() { return reinterpret_cast<int8_t&>(sys_work()->match_format); }  // +78

// A text of the game data: 0, an address outside the game data or a text without an end before
// the data's end gives nullptr.
inline const char* game_text(uint32_t address) {
  if (address < port_game_data_start || address >= port_game_data_end) return nullptr;
  const char* t = port_at<const char>(address);
  if (memchr(t, 0, port_game_data_end - address) == nullptr) return nullptr;
  return t;
}

// Word i of a table of module addresses in the game data, 0 past its end.
inline uint32_t table_word(const uint32_t* table, uint32_t words, int32_t i) {
  return i >= 0 && static_cast<uint32_t>(i) < words ? table[i] : 0;
}
// Word i of a list of module addresses that a table word names, 0 when it lies outside the data.
inline uint32_t list_word(uint32_t list, int32_t i) {
  if (i < 0 || list < port_game_data_start || list + 4u * (i + 1) > port_game_data_end) return 0;
  uint32_t v;
  memcpy(&v, port_at<const void>(list + 4u * i), 4);
  return v;
}
