#include "launcher/path_text.h"

#include <stdint.h>

#include <algorithm>

#include "port/plugins/pack_text.h"  // the one UTF-8 reader of the game and the launcher

std::string path_text(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    uint32_t code, bad;
    // A character is at most 4 bytes: no more of the rest is looked at.
    uint32_t len = port_utf8_character(p + i, static_cast<uint32_t>(std::min<size_t>(n - i, 4)), &code, &bad);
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
