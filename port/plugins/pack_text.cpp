#include "port/plugins/pack_text.h"

namespace {

// The length of the valid UTF-8 character at p (at most `left` bytes there), 0 when the bytes
// there are no valid character or a C1 control.
uint32_t utf8_length(const uint8_t* p, uint32_t left) {
  uint8_t b = p[0];
  uint32_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (n == 0 || b > 0xF4 || n > left) return 0;
  for (uint32_t i = 1; i < n; i++)
    if ((p[i] & 0xC0) != 0x80) return 0;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  if (b == 0xE0 && p[1] < 0xA0) return 0;
  if (b == 0xED && p[1] > 0x9F) return 0;
  if (b == 0xF0 && p[1] < 0x90) return 0;
  if (b == 0xF4 && p[1] > 0x8F) return 0;
  // U+0080-U+009F: C2 80 to C2 9F.
  if (b == 0xC2 && p[1] < 0xA0) return 0;
  return n;
}

}  // namespace

uint32_t port_pack_text_bytes(const uint8_t* bytes, uint32_t length, char* out, uint32_t size) {
  if (size == 0) return 0;
  static constexpr char hex[] = "0123456789abcdef";
  uint32_t n = 0;
  for (uint32_t i = 0; i < length;) {
    uint8_t b = bytes[i];
    uint32_t whole = b >= 0x20 && b < 0x7F ? 1 : b >= 0x80 ? utf8_length(bytes + i, length - i) : 0;
    uint32_t width = whole ? whole : 4;
    if (n + width >= size) break;
    if (whole) {
      for (uint32_t k = 0; k < whole; k++) out[n++] = static_cast<char>(bytes[i + k]);
      i += whole;
    } else {
      out[n++] = '\\';
      out[n++] = 'x';
      out[n++] = hex[b >> 4];
      out[n++] = hex[b & 15];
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
