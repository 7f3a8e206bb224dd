#include "launcher/path_text.h"

#include <stdint.h>

// Length of the valid UTF-8 sequence at p (1-4), or 0 when none starts there; on 0, *bad is the
// number of bytes to replace by one U+FFFD (the maximal subpart of a valid sequence, at least 1).
static size_t utf8_sequence(const unsigned char* p, size_t n, size_t* bad) {
  unsigned char c = p[0];
  *bad = 1;
  if (c < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c == 0xE0) len = 3, lo = 0xA0;
  else if (c >= 0xE1 && c <= 0xEC) len = 3;
  else if (c == 0xED) len = 3, hi = 0x9F;
  else if (c >= 0xEE && c <= 0xEF) len = 3;
  else if (c == 0xF0) len = 4, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) len = 4;
  else if (c == 0xF4) len = 4, hi = 0x8F;
  else return 0;
  for (size_t i = 1; i < len; i++) {
    unsigned char b = i < n ? p[i] : 0;
    if (i >= n || b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) {
      *bad = i;
      return 0;
    }
  }
  return len;
}

std::string path_text(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    size_t bad;
    size_t len = utf8_sequence(p + i, n - i, &bad);
    if (len) {
      out.append(bytes, i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      i += bad;
    }
  }
  return out;
}
