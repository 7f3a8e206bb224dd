// Character codes of the text entry and the network texts: Shift-JIS and JIS X 0208 codes, the
// engine's reading codes and display codes, the single-byte classes, half-width to full-width
// and back, and the character lengths the cursor moves by.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/char_codes.h"
#include "game/text_input/kb_work.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

// A spec_key position past 7 reads on into u2han_tbl, as the game's own tables are laid out.
static_assert(port_data_addr_u2han_tbl == port_data_addr_spec_tran + port_data_size_spec_tran);

namespace text_codes {

// Wider than is_kanji: 0x80 and 0xFD..0xFF count as leads here too. check_code accepts exactly the
// bytes this one refuses.
bool lead_byte(uint8_t b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

// The two kana rows differ only in bit 8, so the mask turns 0x2522 into 0x2422. Bit 0x100 of the
// unit asks to keep katakana.
uint32_t katakana_to_hiragana(uint32_t code, uint32_t unit) {
  if ((code & 0xFF00) == 0x2500 && (unit & 0x100) == 0) return code & 0x24FF;
  return code;
}

// The address in kb is checked on each call, so callers must handle null when no entry is set up.
KB_WORK* entry(const char* who) {
  uint32_t a = kb;
  if (!port_in_module(a, sizeof(KB_WORK))) {
    port_asm_hole(who);
    return nullptr;
  }
  return port_at<KB_WORK>(a);
}

// The terminator must lie within cap bytes and module memory, so the longest length given is cap -
// 1. On null, *length is left unwritten.
const uint8_t* text_at(uint32_t address, uint32_t cap, uint32_t* length) {
  if (!port_in_module(address, 1)) return nullptr;
  uint64_t room = port_memory_end() - address;
  if (room > cap) room = cap;
  const uint8_t* s = port_at<const uint8_t>(address);
  for (uint32_t n = 0; n < room; n++) {
    if (s[n] == 0) {
      *length = n;
      return s;
    }
  }
  return nullptr;
}

}  // namespace text_codes

using namespace text_codes;

namespace {

constexpr uint32_t u2han_first = 0x98;
constexpr uint32_t u2han_last = 0xF6;

bool jis_byte(uint32_t b) { return b >= 0x21 && b <= 0x7E; }

uint8_t rmtype_of(uint32_t b) { return rmtype[b & 0xFF]; }

}  // namespace

extern "C" {

// Two JIS rows share one lead byte: the odd row takes the lower trails, the even row those from
// 0x9F. 0x2341 gives 0x8260 and 0x2422 gives 0x82A0. A code outside the 94 by 94 grid gives 0.
uint16_t ask_jis2sjis(uint32_t code) {
  uint32_t c = code & 0xFFFF;
  uint32_t row = c >> 8, cell = c & 0xFF;
  if (c < 0x2121 || c > 0x7E7E || !jis_byte(cell)) return 0;
  uint32_t lead = ((row + 1) >> 1) + 0x70;
  // Leads jump from 0x9F to 0xE0, leaving 0xA0..0xDF to the single-byte half-width characters.
  if (lead > 0x9F) lead += 0x40;
  uint32_t trail;
  if (row & 1) {
    trail = cell + 0x1F;
    // 0x7F is no valid trail byte, so the trails from there on move up by one; ask_sjis2jis takes
    // the one off again.
    if (trail >= 0x7F) trail++;
  } else {
    trail = cell + 0x7E;
  }
  return static_cast<uint16_t>(lead << 8 | trail);
}

uint16_t ask_sjis2jis(uint32_t code) {
  uint32_t trail = code & 0xFF;
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
  uint32_t lead = (code >> 8) & 0xFF;
  if (lead >= 0xE0) lead -= 0x40;
  // This is the even row of the pair; a trail below 0x9F steps back to the odd one. 0x82A0 gives
  // row 0x24 and cell 0x22.
  uint32_t row = (lead - 0x70) * 2;
  uint32_t cell;
  if (trail >= 0x9F) {
    cell = trail - 0x7E;
  } else {
    row -= 1;
    cell = trail - 0x1F;
    if (trail > 0x7F) cell--;
  }
  return static_cast<uint16_t>(row << 8 | (cell & 0xFF));
}

// Bit 0x100 of flags picks the katakana row: cell 0x22 gives 0x2522 with it and 0x2422 without.
uint32_t ext_jis(uint32_t cell, uint32_t flags) { return (cell & 0xFF) | (flags & 0x100) | 0x2400; }

int32_t is_jis(uint32_t code) {
  uint32_t c = code & 0xFFFF;
  return c >= 0x2100 && c <= 0x7EFF && jis_byte(c & 0xFF);
}

int32_t is_jiskig(uint32_t code) {
  uint32_t c = code & 0xFFFF;
  return c >= 0x2120 && c <= 0x301F && (c & 0xFF00) != 0x2500;
}

int32_t is_jisknj(uint32_t code) { return (code & 0xFFFF) >= 0x3020; }

// The long-vowel mark 0x213C sits in the symbol row, so it counts as katakana only when the caller
// asks.
int32_t is_kata(uint32_t code, int32_t long_mark) {
  uint32_t c = code & 0xFFFF;
  return (c & 0xFF00) == 0x2500 || (c == 0x213C && long_mark != 0);
}

int32_t is_kanji(uint32_t byte) {
  uint32_t b = byte & 0xFF;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The code is compared unmasked, unlike in the JIS tests above, so any bit above the low 16 makes
// it fail.
int32_t is_shift(uint32_t code) {
  uint32_t low = code & 0xFF;
  return code >= 0x8100 && code <= 0xFCFF && !(code >= 0xA000 && code <= 0xDFFF) && low >= 0x40 &&
         low <= 0xFC && low != 0x7F;
}

int32_t check_code(uint32_t byte) {
  uint32_t b = byte & 0xFF;
  return b <= 0x7F || (b >= 0xA0 && b <= 0xDF);
}

// These class tests return the masked table bits, so true is a nonzero value such as 0x40, not 1.
int32_t is_alpha(uint32_t b) { return rmtype_of(b) & 0x40; }
int32_t is_num(uint32_t b) { return rmtype_of(b) & 0x80; }
int32_t is_alphanum(uint32_t b) { return rmtype_of(b) & 0xC0; }
int32_t is_paren(uint32_t b) { return rmtype_of(b) & 0x20; }

// Each single byte becomes two, so dst needs up to twice the text's length plus the terminator,
// and must not overlap src.
void han2zen(const uint8_t* src, uint8_t* dst) {
  uint32_t table = zen_tbl;
  if (!port_in_module(table, 512)) {
    port_asm_hole("han2zen: zen_tbl outside module memory");
    dst[0] = 0;
    return;
  }
  const uint8_t* wide = port_at<const uint8_t>(table);
  uint32_t i = 0, o = 0;
  for (uint8_t b; (b = src[i]) != 0;) {
    if (lead_byte(b)) {
      dst[o++] = b;
      // A lead byte right before the terminator is the text's last character.
      if (src[i + 1] == 0) break;
      dst[o++] = src[i + 1];
      i += 2;
    } else {
      dst[o++] = wide[2u * b];
      dst[o++] = wide[2u * b + 1];
      i++;
    }
  }
  dst[o] = 0;
}

// The text is read in two-byte units. A letter in a unit's first byte replaces the whole unit,
// dropping its second byte: 'A' becomes 0x82 0x60, 'a' 0x82 0x81.
int32_t han2zen2(const uint8_t* src, uint8_t* dst) {
  uint32_t i = 0;
  for (uint8_t a; (a = src[i]) != 0; i += 2) {
    uint8_t b = src[i + 1];
    if (a >= 'A' && a <= 'Z') {
      dst[i] = 0x82;
      dst[i + 1] = static_cast<uint8_t>(a + 0x1F);
    } else if (a >= 'a' && a <= 'z') {
      dst[i] = 0x82;
      dst[i + 1] = static_cast<uint8_t>(a + 0x20);
    } else {
      dst[i] = a;
      dst[i + 1] = b;
    }
    // A unit cut short by the terminator is the last one.
    if (b == 0) {
      // Stopping here keeps the loop from reading past the terminator. A lone final letter still
      // grows to two bytes, so dst can need one byte more than src.
      i += 2;
      break;
    }
  }
  dst[i] = 0;
  return 0;
}

uint32_t to_zenkaku(uint32_t unit) { return katakana_to_hiragana(asc2jis[unit & 0xFF], unit); }

// A zero key ends the list, and the key's position picks the 16-bit code in spec_tran. A byte not
// listed gives 0.
uint32_t to_zenkaku_spec(uint32_t unit) {
  uint8_t b = static_cast<uint8_t>(unit);
  for (uint32_t k = 0; k < port_data_size_spec_key && spec_key[k] != 0; k++) {
    if (spec_key[k] == b) return katakana_to_hiragana(port_read16(port_data_addr_spec_tran + 2 * k), unit);
  }
  return 0;
}

uint32_t to_ucode(uint32_t code) {
  uint32_t c = code & 0xFFFF;
  if (c >= 0x21 && c <= 0x7E) return 0;
  uint32_t row = c & 0xFF00;
  if (row == 0x2500) return 0;
  if (row == 0x2400) return (c | 0x80) & 0xFF;
  if (row == 0x2300) return c & 0x7F;
  // The symbols' reading codes, the engine's own table scan.
  return srch_ucode(c);
}

// Writes one or two bytes without a terminator and returns how many. Rows with no half-width form
// become a space.
int32_t to_hankaku(uint8_t* dst, uint32_t code) {
  uint32_t c = code & 0xFFFF;
  uint32_t row = c & 0xFF00;
  if (row == 0x0000 || row == 0x2300) {
    dst[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (row != 0x2100 && row != 0x2400 && row != 0x2500) {
    dst[0] = 0x20;
    return 1;
  }
  // to_ucode gives 0 for katakana, so the code is moved to the hiragana row first: 0x2522 becomes
  // 0x2422, whose reading code is 0xA2.
  if (row == 0x2500) c &= 0x24FF;
  uint32_t u = to_ucode(c);
  if (u >= u2han_first && u <= u2han_last) {
    uint16_t e = u2han_tbl[u - u2han_first];
    dst[0] = static_cast<uint8_t>(e);
    // Bit 15 adds the voiced mark 0xDE. It must be tested first, since such an entry would also
    // pass the 0x4000 test for the semi-voiced mark 0xDF.
    if (e & 0x8000) {
      dst[1] = 0xDE;
      return 2;
    }
    if (e >= 0x4000) {
      dst[1] = 0xDF;
      return 2;
    }
    return 1;
  }
  dst[0] = static_cast<uint8_t>(u);
  return 1;
}

uint16_t check_ascii(uint32_t byte) {
  uint32_t b = byte & 0xFF;
  // The split at 0x60 steps over trail 0x7F: 0x5F gives 0x857E and 0x60 gives 0x8580.
  if (b < 0x60) return static_cast<uint16_t>(0x851F + b);
  if (b < 0x80) return static_cast<uint16_t>(0x8520 + b);
  return static_cast<uint16_t>(0x84FE + b);
}

// Maps 1..13 to 0x80..0x8C; any other low byte gives 0.
uint32_t g2jodo(uint32_t n) {
  uint32_t low = n & 0xFF;
  return low >= 1 && low <= 13 ? (n + 0x7F) & 0xFF : 0;
}

// Bits 8..11 tell a code's part: 0 is a single byte, an odd kind a first byte whose second has the
// next kind. 0x0124, 0x0222 join as JIS 0x2422 and come out as 0x82 0xA0. dst needs count + 1
// bytes.
int32_t meantosjis(const uint16_t* codes, uint8_t* dst, int32_t count) {
  int32_t o = 0;
  for (int32_t i = 0; i < count;) {
    uint32_t c = codes[i];
    uint32_t kind = (c >> 8) & 0xF;
    if (kind == 0) {
      dst[o++] = static_cast<uint8_t>(c);
      i++;
      continue;
    }
    // A second byte's code with no first before it comes only from damaged input: passed over.
    if ((kind & 1) == 0 || i + 1 >= count || ((codes[i + 1] >> 8) & 0xF) != kind + 1) {
      i++;
      continue;
    }
    uint32_t b1 = c & 0xFF, b2 = codes[i + 1] & 0xFFu;
    // Only a pair that is JIS in both bytes is converted; any other is copied as it stands.
    if (jis_byte(b1) && jis_byte(b2)) {
      uint16_t s = ask_jis2sjis(b1 << 8 | b2);
      b1 = s >> 8;
      b2 = s & 0xFF;
    }
    dst[o++] = static_cast<uint8_t>(b1);
    dst[o++] = static_cast<uint8_t>(b2);
    i += 2;
  }
  dst[o] = 0;
  return o;
}

int32_t zenkaku_chg() {
  if (KB_WORK* k = entry("zenkaku_chg: no text entry")) k->mode ^= 4;
  return 0;
}

// Returns 4 or 0, the bit zenkaku_chg flips; without an entry it is 0.
int32_t zenkaku_ck() {
  KB_WORK* k = entry("zenkaku_ck: no text entry");
  return k ? k->mode & 4 : 0;
}

// The size of the character holding the n-th byte, or of the last one in a shorter text. For 0x82
// 0xA0 0x41, n = 2 gives 2 and n = 3 gives 1.
int32_t letlenB(const uint8_t* s, int32_t n) {
  if (n <= 0) return 0;
  int32_t count = 0, last = 0;
  for (uint32_t i = 0; s[i] != 0;) {
    int32_t size = lead_byte(s[i]) ? 2 : 1;
    last = size;
    count += size;
    if (count >= n || (size == 2 && s[i + 1] == 0)) break;
    i += static_cast<uint32_t>(size);
  }
  return last;
}

// The size of the character starting at byte n, found by walking from the start because a trail
// byte can look like a lead. For 0x82 0xA0, n = 1 falls inside the character and gives -1.
int32_t letlenU(const uint8_t* s, int32_t n) {
  if (s[0] == 0 || n < 0) return 0;
  int32_t count = 0;
  bool ended = false;  // the text ended before byte n
  while (count < n) {
    uint8_t b = s[count];
    if (b == 0) {
      ended = true;
      break;
    }
    if (lead_byte(b)) {
      bool last = s[count + 1] == 0;
      count += 2;
      if (last) {
        ended = true;
        break;
      }
    } else {
      count += 1;
    }
  }
  if (count > n) return -1;
  if (ended) return 1;
  return lead_byte(s[n]) ? 2 : 1;
}

int32_t ask_strncmp(const uint8_t* a, const uint8_t* b, int32_t n) {
  for (int32_t i = 0; i < n; i++) {
    if (a[i] != b[i]) return a[i] - b[i];
    if (a[i] == 0) return 0;
  }
  return 0;
}

// Cuts the text to at most four bytes, so the buffer must hold five.
int32_t check_until(uint8_t* s) {
  s[4] = 0;
  return 0;
}

}  // extern "C"
