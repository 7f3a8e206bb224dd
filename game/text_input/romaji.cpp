// Romaji to kana: the text entry's converter that rewrites the composition as letters spell a
// syllable, the engine's converter of input units into JIS kana codes, and the voicing marks.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/char_codes.h"
#include "game/text_input/kb_work.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

using namespace text_codes;

namespace {

// Holds two converters that share no data. roma_ck works in place on inbuf at the KB_WORK cursor:
// it offers the last three, two and one units to roma_ck_sub, which swaps a spelling found in
// roma_tbl for its kana and moves in_pos. to_roman changes no entry state: it sorts 16-bit units
// by rmtype class, finds a cell pair through getrda2, then getrda1, and returns how many units it
// used. dakuten_ck replaces the character before the cursor from a table the caller passes.
constexpr uint32_t roma_records = 232;
constexpr uint32_t rmtab_row = 11;
constexpr uint32_t key_letters_most = 16;
// Longest table text looked at: keys and results are a few letters or kana.
constexpr uint32_t table_text_cap = 64;

constexpr uint32_t class_n = 12;

uint32_t class_of(uint32_t unit) { return rmtype[unit & 0xFF] & 0x0F; }
uint32_t flag_of(uint32_t unit) { return unit & 0x100; }
bool vowel(uint32_t c) { return c >= 1 && c <= 5; }
bool consonant(uint32_t c) { return c >= 13 && c <= 15; }
bool stopper(uint32_t c) { return c >= 6 && c <= 12; }

uint8_t upper(uint8_t b) { return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : b; }
uint8_t lower(uint8_t b) { return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b + 0x20) : b; }

bool in_table(uint32_t address, uint32_t n, uint32_t table, uint32_t size) {
  return address >= table && address - table <= size && size - (address - table) >= n;
}

uint32_t inbuf_length() {
  uint32_t n = 0;
  while (n < port_data_size_inbuf && inbuf[n] != 0) n++;
  return n;
}

// The first roma_tbl record whose key is these letters: its result for the page, or nullptr.
const uint8_t* roma_result(const uint8_t* key, uint32_t letters, int32_t page, uint32_t* length) {
  for (uint32_t r = 0; r < roma_records; r++) {
    uint32_t key_length;
    const uint8_t* k = text_at(roma_tbl[3 * r], table_text_cap, &key_length);
    if (!k || key_length != letters || memcmp(k, key, letters) != 0) continue;
    const uint8_t* result = text_at(roma_tbl[3 * r + (page == 0 ? 1 : 2)], table_text_cap, length);
    if (result) return result;
  }
  return nullptr;
}

// Writes the kana pair at g (first cell, second cell or 0) as JIS codes; false when the pair
// lies outside rmtab and rmspec.
bool write_pair(uint32_t g, uint32_t unit, uint16_t* out, uint32_t* out_count) {
  if (!in_table(g, 2, port_data_addr_rmtab, port_data_size_rmtab) &&
      !in_table(g, 2, port_data_addr_rmspec, port_data_size_rmspec)) {
    return false;
  }
  const uint8_t* pair = port_at<const uint8_t>(g);
  // Cells are offsets into JIS row 0x24, hiragana; the 0x100 flag lifts the code to row 0x25,
  // katakana: cell 0x2B gives 0x242B or 0x252B.
  out[0] = static_cast<uint16_t>(0x2400 + pair[0] + flag_of(unit));
  if (pair[1] != 0) {
    out[1] = static_cast<uint16_t>(0x2400 + pair[1] + flag_of(unit));
    *out_count = 2;
  }
  return true;
}

}  // namespace

extern "C" {

// seq is a zero-terminated run of two-byte units ending at the cursor; the two bytes before it
// must be readable too, for the doubled-letter test. Returns 1 only when inbuf was rewritten.
int32_t roma_ck_sub(int32_t page, const uint8_t* seq) {
  KB_WORK* k = entry("roma_ck_sub: no text entry");
  if (!k) return 0;
  uint32_t d = 0;
  while (seq[d] != 0 && d < 2 * key_letters_most) d++;
  if (d == 0 || seq[d] != 0) return 0;
  uint8_t key[key_letters_most];
  uint32_t letters = 0;
  for (uint32_t i = 0; i < d; i += 2) {
    if (lead_byte(seq[i])) return 0;
    key[letters++] = lower(seq[i]);
  }
  uint32_t cursor = k->in_pos;
  uint32_t length = inbuf_length();
  if (d > cursor || cursor > length || length >= port_data_size_inbuf) return 0;
  uint32_t result_length;
  const uint8_t* result = roma_result(key, letters, page, &result_length);
  if (!result) return 0;
  // The composition holds 38 bytes: a longer result is cut to the whole units that fit.
  uint32_t kept = length - d;
  if (result_length > d && kept + result_length > kb_inbuf_limit) {
    // With 36 bytes kept and a 4-byte result, 2 bytes fit, so one unit goes in.
    result_length = kept < kb_inbuf_limit ? (kb_inbuf_limit - kept) & ~1u : 0;
  }
  uint32_t at = cursor - d;
  // The tail moves first, since a longer result would overwrite it; the extra byte carries the
  // terminator along.
  memmove(&inbuf[at + result_length], &inbuf[cursor], length - cursor + 1);
  memcpy(&inbuf[at], result, result_length);
  k->in_pos = static_cast<uint8_t>(at + result_length);
  // The same unit standing before the spelling becomes a small tsu: in k, k, a with ka matched,
  // the first k is replaced. Both bytes must agree, so K before k does not count.
  if (at >= 2 && seq[-2] == seq[0] && seq[-1] == seq[1]) {
    const uint8_t* tsu = page == 0 ? small_tsu_hira : small_tsu_kata;
    inbuf[at - 2] = tsu[0];
    inbuf[at - 1] = tsu[1];
  }
  return 1;
}

// The last 8 bytes before the cursor are set against the right end of the window, with zeros
// behind as terminator. Shorter text leaves zeros in front, and roma_ck_sub refuses a start that
// falls on one.
void roma_ck(int32_t page) {
  KB_WORK* k = entry("roma_ck: no text entry");
  if (!k) return;
  uint32_t cursor = k->in_pos;
  if (cursor > inbuf_length()) return;
  uint8_t window[10] = {};
  uint32_t n = cursor < 8 ? cursor : 8;
  memcpy(&window[8 - n], &inbuf[cursor - n], n);
  // Longest spelling first; starting at 2 keeps one unit in front for the doubled-letter test.
  for (uint32_t at = 2; at <= 6; at += 2) {
    if (roma_ck_sub(page, &window[at])) return;
  }
  // No spelling matched, so an n followed by anything but y is settled now. A nonzero window[4]
  // proves that 4 bytes precede the cursor, and two bytes replace two, so in_pos stands.
  bool n_unit = window[4] == 'n' || window[4] == 'N';
  if (n_unit && window[6] != 'y' && window[6] != 'Y') {
    uint32_t nn = nn_tbl[page == 0 ? 0 : 1];
    if (!port_in_module(nn, 2)) {
      port_asm_hole("roma_ck: nn_tbl outside module memory");
      return;
    }
    memcpy(&inbuf[cursor - 4], port_at<const uint8_t>(nn), 2);
  }
}

// Finds the row for the consonants before the vowel, as an address in rmtab or 0. A row is a key
// byte and five cell pairs, hence the + 1. Two bytes are one letter and four are two; six fail
// here, so only getrda2 can match three consonants.
uint32_t getrda1(const uint8_t* start, const uint8_t* end) {
  if (end < start) return 0;
  uint32_t n = static_cast<uint32_t>(end - start);
  if (n <= 1) return port_data_addr_rmtab + 1;
  if (n > 5) return 0;
  uint8_t first = lower(start[0]);
  if (first < 'a' || first > 'z') return 0;
  uint32_t index = first - 'a';
  uint32_t group = prmtab[index];
  if (group == 0 || !in_table(group, rmtab_row, port_data_addr_rmtab, port_data_size_rmtab)) return 0;
  if (n <= 3) return group + 1;
  uint32_t group_end = port_data_addr_rmtab + port_data_size_rmtab;
  for (uint32_t i = index + 1; i < port_data_size_prmtab / 4; i++) {
    if (prmtab[i] != 0) {
      group_end = prmtab[i];
      break;
    }
  }
  uint8_t second = upper(start[2]);
  for (uint32_t row = group + rmtab_row; row < group_end; row += rmtab_row) {
    if (!in_table(row, rmtab_row, port_data_addr_rmtab, port_data_size_rmtab)) return 0;
    if (*port_at<const uint8_t>(row) == second) return row + 1;
  }
  return 0;
}

// Matches the whole spelling, vowel included. A record is a letter count, the letters in capitals,
// then two cells, whose address is returned.
uint32_t getrda2(const uint8_t* start, const uint8_t* end) {
  if (end < start) return 0;
  uint32_t units = static_cast<uint32_t>(end - start) / 2;
  const uint8_t* specials = rmspec;
  uint32_t size = port_data_size_rmspec;
  for (uint32_t p = 0; p < size && specials[p] != 0;) {
    uint32_t count = specials[p];
    uint32_t cells = p + 1 + count;
    if (cells + 2 > size) return 0;
    bool same = count == units;
    for (uint32_t i = 0; same && i < count; i++) same = upper(start[2 * i]) == specials[p + 1 + i];
    if (same) return port_data_addr_rmspec + cells;
    // A record ends at the first zero from its cells on: the empty second cell of a single kana,
    // or a terminator after two filled cells.
    p = cells;
    while (p < size && specials[p] != 0) p++;
    p++;
  }
  return 0;
}

// Returns the number of units used, 0 when more units are needed, -1 when the lone unit's code in
// out[0] could still change with the next one, and -2 when no kana can be made.
int32_t to_roman(const uint16_t* units, int32_t available, uint16_t* out, uint32_t* out_count) {
  *out_count = 1;
  uint32_t u0 = units[0];
  uint32_t d = class_of(u0);
  // Class 0 spells nothing.
  if (d == 0) return -2;
  if (vowel(d)) {
    return write_pair(port_data_addr_rmtab + 1 + 2 * (d - 1), u0, out, out_count) ? 1 : -2;
  }
  if (d >= 6 && d <= 9) {
    out[0] = static_cast<uint16_t>(d == 9 && roman_japan != 0 ? to_zenkaku_spec(u0) : to_zenkaku(u0));
    return 1;
  }
  if (d == 10 || d == 11) out[0] = static_cast<uint16_t>(to_zenkaku(u0));
  if (d == class_n) out[0] = static_cast<uint16_t>(0x2473 | flag_of(u0));
  if (available <= 1) return consonant(d) ? 0 : -1;

  uint32_t u1 = units[1];
  uint32_t l = class_of(u1);
  if ((u1 & 0xFF) == (u0 & 0xFF)) {
    if (d == class_n) return 2;
    if (consonant(d)) {
      // A doubled consonant gives a small tsu and uses one unit, so the second is left to start
      // the next syllable.
      out[0] = static_cast<uint16_t>(0x2443 | flag_of(u1));
      return 1;
    }
  }
  if (d == class_n && (u1 & 0xFF) == 0x27) return 2;
  if (d == 11 && l == 7) {
    out[0] = static_cast<uint16_t>(out[0] + 2);
    return 2;
  }
  if ((d == 10 || d == 11) && l == 6) {
    // The voiced kana is normally the next JIS code, but for unit 0xB3 it lies apart, at 0x2474.
    out[0] = static_cast<uint16_t>((u0 & 0xFF) == 0xB3 ? 0x2474 | flag_of(u1) : out[0] + 1);
    return 2;
  }
  if (d == 10 || d == 11) return 1;
  if (d == class_n && l >= 6 && l <= 14) return 1;

  uint32_t k;
  if (vowel(l)) {
    k = 2;
  } else {
    if (available < 3) return 0;
    uint32_t l3 = class_of(units[2]);
    if (vowel(l3)) {
      k = 3;
    } else if (!consonant(l3)) {
      return -2;
    } else {
      if (available == 3) return 0;
      uint32_t l4 = class_of(units[3]);
      if (vowel(l4)) {
        k = 4;
      } else if (consonant(l4)) {
        return available == 4 ? 0 : -2;
      } else {
        return -2;
      }
    }
  }
  const uint8_t* start = reinterpret_cast<const uint8_t*>(units);
  uint32_t v = units[k - 1];
  // Spellings in rmspec override the regular rows. For three units ending in vowel class 3,
  // getrda1 sees 4 bytes and g lands 4 bytes into the row.
  uint32_t g = getrda2(start, start + 2 * k);
  if (g == 0) {
    uint32_t r = getrda1(start, start + 2 * (k - 1));
    if (r == 0) return -2;
    g = r + 2 * (class_of(v) - 1);
  }
  return write_pair(g, v, out, out_count) ? static_cast<int32_t>(k) : -2;
}

// The table is a zero-terminated run of four-byte records, old character then new. The count keeps
// 8 bits, so at most 255 records are searched.
int32_t dakuten_ck(const uint8_t* table) {
  KB_WORK* k = entry("dakuten_ck: no text entry");
  if (!k) return 0;
  uint32_t cursor = k->in_pos;
  if (cursor < 2 || cursor > port_data_size_inbuf) return 0;
  uint32_t records = (strlen(reinterpret_cast<const char*>(table)) / 4) & 0xFF;
  for (uint32_t r = 0; r < records; r++) {
    const uint8_t* rec = table + 4 * r;
    if (rec[0] == inbuf[cursor - 2] && rec[1] == inbuf[cursor - 1]) {
      inbuf[cursor - 2] = rec[2];
      inbuf[cursor - 1] = rec[3];
      k->blink = 0;
      return 1;
    }
  }
  return 0;
}

// True only when the code becomes a single half-width byte of exactly the given class.
static int32_t takes_mark(uint32_t code, uint32_t mark_class) {
  if (is_shift(code)) code = ask_sjis2jis(code);
  uint8_t half[2];
  return to_hankaku(half, code) == 1 && (rmtype[half[0]] & 0x0F) == mark_class;
}

int32_t can_daku(uint32_t code) { return takes_mark(code, 10); }
int32_t can_handaku(uint32_t code) { return takes_mark(code, 11); }

}  // extern "C"
