// Display codes: texts and character codes turned into the 16-bit codes the candidate window
// shows (type, kind, byte), the display of a candidate with the rest of its segment's reading,
// and the three-character number field. Codes go into meanbuf and stop at its end.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/runtime/module_address.h"

using namespace kanji;

namespace {

constexpr uint32_t kind_single = 0;
constexpr uint32_t kind_narrow = 3;  // one-column two-byte codes
constexpr uint32_t kind_jis = 5;
constexpr uint32_t kind_pair = 7;
constexpr int32_t word_type = 6;

// How many codes fit from out to the end of meanbuf; 0 for a place outside it.
int32_t room(const uint16_t* out) {
  uint32_t start = port_data_addr_meanbuf, end = start + port_data_size_meanbuf;
  uint32_t at = port_addr(out);
  if (at < start || at >= end || (at - start) % 2 != 0) return 0;
  return static_cast<int32_t>((end - at) / 2);
}

uint16_t code(int32_t type, uint32_t kind, uint32_t byte) {
  return static_cast<uint16_t>((static_cast<uint32_t>(type) & 0xF) << 12 | kind << 8 | (byte & 0xFF));
}

bool bad_trail(uint32_t c) { return c < 0x40 || c > 0xFC || c == 0x7F; }
bool narrow_pair(uint32_t b, uint32_t c) { return b == 0x85 || (b == 0x86 && c < 0x9E); }

// Writes a two-code pair when both fit.
int32_t put_pair(uint16_t* out, int32_t n, int32_t space, int32_t type, uint32_t kind, uint32_t b, uint32_t c) {
  if (n + 2 > space) return n;
  out[n] = code(type, kind, b);
  out[n + 1] = code(type, kind + 1, c);
  return n + 2;
}

}  // namespace

namespace kanji {

int32_t word_part_text(uint32_t c, uint8_t* dst) {
  int32_t n = jiritu_makedisp(c, meanbuf);
  return meantosjis(meanbuf, dst, n);
}

}  // namespace kanji

extern "C" {

int32_t sstrtom(uint16_t* out, const uint8_t* text, int32_t type) {
  int32_t space = room(out), n = 0;
  for (uint32_t i = 0; text[i] != 0 && n < space;) {
    uint32_t b = text[i];
    if (b < 0x80 || (b >= 0xA0 && b <= 0xDF)) {
      out[n++] = code(type, kind_single, b);
      i++;
      continue;
    }
    uint32_t c = text[i + 1];
    // A lead byte at the end of the text ends it.
    if (c == 0) break;
    if (b == 0x80 || bad_trail(c)) {
      out[n++] = code(type, kind_single, c);
    } else {
      int32_t before = n;
      n = put_pair(out, n, space, type, narrow_pair(b, c) ? kind_narrow : kind_pair, b, c);
      if (n == before) break;
    }
    i += 2;
  }
  return n;
}

int32_t setmean(uint16_t* out, uint32_t value, int32_t type) {
  int32_t space = room(out);
  uint32_t b = value >> 8 & 0xFF, c = value & 0xFF;
  bool sjis = value >= 0x8100 && value <= 0xFCFF && !(value >= 0xA000 && value <= 0xDFFF) && !bad_trail(c);
  if (sjis) return put_pair(out, 0, space, type, narrow_pair(b, c) ? kind_narrow : kind_pair, b, c);
  if (value >= 0x2100 && value <= 0x7DFF && c >= 0x21 && c <= 0x7E) {
    // Hiragana vu has no JIS code of its own: it shows as katakana vu.
    if (value == 0x2474) b = 0x25;
    return put_pair(out, 0, space, type, kind_jis, b, c);
  }
  if (space < 1) return 0;
  out[0] = code(type, kind_single, c);
  return 1;
}

int32_t kouho_set_num(int32_t n, uint16_t* out) {
  int32_t space = room(out);
  if (n < 0) n = 0;
  // From 1,000 on the first character is no digit any more, as the field has always shown it.
  uint32_t digits[3] = {n >= 100 ? static_cast<uint32_t>('0' + n / 100) : ' ', n >= 10 ? static_cast<uint32_t>('0' + n / 10 % 10) : ' ',
                        static_cast<uint32_t>('0' + n % 10)};
  int32_t written = 0;
  for (; written < 3 && written < space; written++) out[written] = code(0, kind_single, digits[written]);
  return written;
}

int32_t jiritu_makedisp(uint32_t c, uint16_t* out) {
  int32_t space = room(out), n = 0;
  uint32_t budget = pool_blocks;
  for (KOUHO* k = kouho_at(c); k && budget > 0 && n < space; budget--) {
    uint8_t piece[kouho_piece_size + 1];
    memcpy(piece, k->text, kouho_piece_size);
    piece[kouho_piece_size] = 0;
    n += sstrtom(out + n, piece, word_type);
    if ((k->flags & kouho_continues) == 0) break;
    k = kouho_at(k->next);
  }
  return n;
}

int32_t kouho_makedisp(int32_t start, int32_t length, uint32_t c, uint16_t* out) {
  KOUHO* k = kouho_at(c);
  if (!k || (k->flags & kouho_raw)) {
    render_reading(start, length, port_addr(out));
    return 0;
  }
  int32_t n = jiritu_makedisp(c, out);
  render_reading(start + k->consumed, length - k->consumed, port_addr(out + n));
  return n;
}

int32_t first_makedisp(int32_t start, int32_t length, uint16_t* out) {
  HCHAR* h = position_record(start);
  return kouho_makedisp(start, length, h ? h->chain : 0, out);
}

int32_t current_makedisp(int32_t start, int32_t length, uint16_t* out) {
  if (sel_job != 1 && func_mode < 3) return first_makedisp(start, length, out);
  return kouho_makedisp(start, length, take_kouho(top_kh, gun_nkh), out);
}

}  // extern "C"
