/*
 * Turns bytes chosen by a pack into text that can be printed on one line, using caller-owned
 * buffers and no shared mutable state. The decoder measures one UTF-8 character at a time; the
 * writer copies it, spells out its code point or escapes a single byte, then moves on. The name
 * builder runs the writer on the id first, so it knows how much room the name may take.
 */
#include "port/plugins/pack_text.h"

namespace {

// The characters shown as \u{...}: the C1 controls, which terminals act on, the line and
// paragraph separators, which some viewers break lines at, and the bidirectional controls, which
// reorder the text around them.
bool shown_as_code(uint32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

constexpr char hex[] = "0123456789abcdef";

}  // namespace

uint32_t port_utf8_character(const uint8_t* p, uint32_t left, uint32_t* code, uint32_t* bad) {
  uint8_t b = p[0];
  *code = b;
  *bad = 1;
  if (b < 0x80) return 1;
  uint32_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (n == 0 || b > 0xF4) return 0;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  uint8_t low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80, high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
  // The mask keeps the lead byte's payload bits: E2 80 AE starts as 2, becomes 0x80, then 0x202E.
  uint32_t c = b & (0x7F >> n);
  for (uint32_t i = 1; i < n; i++) {
    // The length test must come first, so that a cut sequence is never read past its end.
    if (i >= left || p[i] < (i == 1 ? low : 0x80) || p[i] > (i == 1 ? high : 0xBF)) {
      *bad = i;
      return 0;
    }
    c = c << 6 | (p[i] & 0x3F);
  }
  *code = c;
  return n;
}

uint32_t port_pack_text_bytes(const uint8_t* bytes, uint32_t length, char* out, uint32_t size) {
  if (size == 0) return 0;
  uint32_t n = 0;
  for (uint32_t i = 0; i < length;) {
    uint8_t b = bytes[i];
    uint32_t code = b, bad;
    uint32_t whole = b >= 0x20 && b < 0x7F ? 1 : b >= 0x80 ? port_utf8_character(bytes + i, length - i, &code, &bad) : 0;
    uint32_t digits = 1;
    while (code >> (4 * digits)) digits++;
    bool as_code = whole && shown_as_code(code);
    // An escaped U+202E takes 4 + 4 = 8 bytes for 3 read, within the four per byte that callers
    // size buffers by.
    uint32_t width = as_code ? 4 + digits : whole ? whole : 4;
    // Equality also stops, which leaves a byte for the terminator.
    if (n + width >= size) break;
    if (as_code) {
      out[n++] = '\\';
      out[n++] = 'u';
      out[n++] = '{';
      for (uint32_t d = digits; d-- > 0;) out[n++] = hex[code >> (4 * d) & 15];
      out[n++] = '}';
      i += whole;
    } else if (whole) {
      for (uint32_t k = 0; k < whole; k++) out[n++] = static_cast<char>(bytes[i + k]);
      i += whole;
    } else {
      out[n++] = '\\';
      out[n++] = 'x';
      out[n++] = hex[b >> 4];
      out[n++] = hex[b & 15];
      // Only one byte is consumed after a failed decode, so the next byte is tried as a fresh
      // start.
      i++;
    }
  }
  out[n] = 0;
  return n;
}

uint32_t port_pack_text(const char* text, char* out, uint32_t size) {
  uint32_t length = 0;
  if (text)
    while (text[length]) length++;
  return port_pack_text_bytes(reinterpret_cast<const uint8_t*>(text ? text : ""), length, out, size);
}

uint32_t port_pack_name_words(const uint8_t* name, uint32_t name_length, const uint8_t* id, uint32_t id_length,
                              char* out, uint32_t size) {
  bool same = name_length == id_length;
  for (uint32_t i = 0; same && i < name_length; i++) same = name[i] == id[i];
  if (name_length == 0 || same) return port_pack_text_bytes(id, id_length, out, size);
  // " (ID)" at the end first, its room kept from the name's.
  char shown_id[port_pack_text_max(64) + 4];
  uint32_t k = port_pack_text_bytes(id, id_length, shown_id, sizeof shown_id);
  if (size < k + 4) return port_pack_text_bytes(name, name_length, out, size);
  // With size 20 and k 5 the name gets 12 bytes, terminator included: 11 + 8 + 1 = 20.
  uint32_t n = port_pack_text_bytes(name, name_length, out, size - (k + 3));
  out[n++] = ' ';
  out[n++] = '(';
  for (uint32_t i = 0; i < k; i++) out[n++] = shown_id[i];
  out[n++] = ')';
  out[n] = 0;
  return n;
}
