// Small character tables for the text entry's tests: a few classes, the syllables a i u e o,
// ka ki ku ke ko, kya.., na.., nya.. and nn in the front end's and the engine's tables, a text
// entry record over the composition, and a composition typed unit by unit.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kb_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "tests/module/flow/flow_fixture.h"

namespace text_test {

using flow_test::hole_calls;

struct roma_record {
  const char* key;
  const char* hira;
  const char* kata;
};
// "xq" stands for a result longer than its letters.
inline const roma_record syllables[] = {
    {"a", "\x82\xa0", "\x83\x41"},          {"i", "\x82\xa2", "\x83\x43"},
    {"u", "\x82\xa4", "\x83\x45"},          {"e", "\x82\xa6", "\x83\x47"},
    {"o", "\x82\xa8", "\x83\x49"},          {"ka", "\x82\xa9", "\x83\x4a"},
    {"ki", "\x82\xab", "\x83\x4c"},         {"kya", "\x82\xab\x82\xe1", "\x83\x4c\x83\x83"},
    {"na", "\x82\xc8", "\x83\x69"},         {"nn", "\x82\xf1", "\x83\x93"},
    {"xq", "\x82\xad\x82\xad\x82\xad", "\x83\x4e\x83\x4e\x83\x4e"},
    {"kkkk", "\x81\x48", "\x81\x48"},
};
inline const char nn_hira[] = "\x82\xf1";
inline const char nn_kata[] = "\x83\x93";

constexpr uint8_t cls_n = 12, cls_k = 13, cls_y = 15;

inline void tables() {
  memset(rmtype, 0, sizeof rmtype);
  const char* vowels = "aiueo";
  for (int32_t v = 0; v < 5; v++) {
    rmtype[static_cast<uint8_t>(vowels[v])] = static_cast<uint8_t>(0x40 | (v + 1));
    rmtype[static_cast<uint8_t>(vowels[v] - 0x20)] = static_cast<uint8_t>(0x40 | (v + 1));
  }
  for (const char* c = "ktsxqKTSXQ"; *c; c++) rmtype[static_cast<uint8_t>(*c)] = 0x40 | cls_k;
  rmtype[uint8_t{'v'}] = 0x40 | 14;
  rmtype[uint8_t{'n'}] = rmtype[uint8_t{'N'}] = 0x40 | cls_n;
  rmtype[uint8_t{'y'}] = 0x40 | cls_y;
  rmtype[uint8_t{'1'}] = 0x80 | 8;
  rmtype[uint8_t{'('}] = 0x20 | 8;
  rmtype[uint8_t{'-'}] = 9;
  rmtype[uint8_t{'\''}] = 8;
  rmtype[0xDE] = 6;
  rmtype[0xDF] = 7;
  rmtype[0xB3] = 10;
  rmtype[0xB6] = 10;
  rmtype[0xCA] = 11;
  memset(asc2jis, 0, sizeof asc2jis);
  asc2jis[uint8_t{'1'}] = 0x2331;
  asc2jis[uint8_t{'-'}] = 0x215D;
  asc2jis[uint8_t{'\''}] = 0x2147;
  asc2jis[0xB3] = 0x2526;
  asc2jis[0xB6] = 0x252B;
  asc2jis[0xCA] = 0x254F;
  asc2jis[0xDE] = 0x212B;
  memset(spec_key, 0, sizeof spec_key);
  spec_key[0] = '-';
  spec_tran[0] = 0x213C;
  roman_japan = 0;

  memset(roma_tbl, 0, sizeof roma_tbl);
  uint32_t r = 0;
  for (const roma_record& s : syllables) {
    roma_tbl[r++] = port_addr(s.key);
    roma_tbl[r++] = port_addr(s.hira);
    roma_tbl[r++] = port_addr(s.kata);
  }
  // The rest of the 232 records: an empty key, which no run of letters is.
  static const char empty[] = "";
  for (; r < 3 * 232; r++) roma_tbl[r] = port_addr(empty);
  nn_tbl[0] = port_addr(nn_hira);
  nn_tbl[1] = port_addr(nn_kata);
  memcpy(small_tsu_hira, "\x82\xc1\0\0\0\0\0", 8);
  memcpy(small_tsu_kata, "\x83\x62\0\0\0\0\0", 8);

  // rmtab: the vowel row, the k group (base row, Y row) and the n group (base row, Y row).
  static const uint8_t rows[5][11] = {
      {0, 0x22, 0, 0x24, 0, 0x26, 0, 0x28, 0, 0x2A, 0},
      {0, 0x2B, 0, 0x2D, 0, 0x2F, 0, 0x31, 0, 0x33, 0},
      {'Y', 0x2D, 0x63, 0x2D, 0x23, 0x2D, 0x65, 0x2D, 0x27, 0x2D, 0x67},
      {0, 0x4A, 0, 0x4B, 0, 0x4C, 0, 0x4D, 0, 0x4E, 0},
      {'Y', 0x4B, 0x63, 0x4B, 0x23, 0x4B, 0x65, 0x4B, 0x27, 0x4B, 0x67},
  };
  memset(rmtab, 0, sizeof rmtab);
  memcpy(rmtab, rows, sizeof rows);
  memset(prmtab, 0, sizeof prmtab);
  prmtab['k' - 'a'] = port_data_addr_rmtab + 11;
  prmtab['n' - 'a'] = port_data_addr_rmtab + 33;
  // rmspec: TSU -> tsu, then the end.
  static const uint8_t specials[] = {3, 'T', 'S', 'U', 0x44, 0, 0};
  memset(rmspec, 0, sizeof rmspec);
  memcpy(rmspec, specials, sizeof specials);
}

// The text entry record under kb over an empty composition.
inline KB_WORK* entry() {
  memset(&kb_work, 0, sizeof kb_work);
  kb = port_addr(&kb_work);
  memset(inbuf, 0, sizeof inbuf);
  return &kb_work;
}

// Types one romaji letter at the cursor on a page, as the keyboard input does, then converts.
inline void type(char letter, int32_t page) {
  KB_WORK* k = &kb_work;
  uint32_t at = k->in_pos;
  uint32_t n = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(inbuf)));
  memmove(&inbuf[at + 2], &inbuf[at], n - at + 1);
  inbuf[at] = static_cast<uint8_t>(letter);
  inbuf[at + 1] = static_cast<uint8_t>(page + 1);
  k->in_pos = static_cast<uint8_t>(at + 2);
  roma_ck(page);
}

inline bool composition_is(const char* expected) { return strcmp(reinterpret_cast<const char*>(inbuf), expected) == 0; }

}  // namespace text_test
