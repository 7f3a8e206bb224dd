/*
 * Splits a patch file into records and tests where they would write, without allocating or
 * copying. The count is read first so that the caller can size the table, which the record walk
 * then fills. Each entry points into the file's bytes, so those must outlive the table.
 */
#include "port/plugins/data_patches_format.h"

#include <string.h>

namespace {

uint32_t u32_at(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

const char* port_data_patches_count(const uint8_t* bytes, uint32_t size, uint32_t* count) {
  if (size < port_data_patches_head || memcmp(bytes, "VEXADP\x01\x00", 8) != 0) return "data_patches: bad header";
  *count = u32_at(bytes + 8);
  // Each record takes at least 8 bytes.
  return *count > size / 8 ? "data_patches: bad count" : nullptr;
}

const char* port_data_patches_records(const uint8_t* bytes, uint32_t size, uint32_t count, gameplay_patch* table) {
  const char* truncated = "data_patches: truncated or trailing bytes";
  uint64_t at = port_data_patches_head;
  for (uint32_t i = 0; i < count; i++) {
    if (size - at < 8) return truncated;
    uint32_t length = u32_at(bytes + at + 4);
    // at never exceeds size here and 8 bytes are known to be left, so neither subtraction wraps.
    if (length > size - at - 8) return truncated;
    table[i] = {u32_at(bytes + at), length, bytes + at + 8};
    // The bytes are padded to a multiple of 4: length 5 gives 3 more, a step of 16. The last
    // record needs its padding too.
    at += 8 + static_cast<uint64_t>(length) + ((0u - length) & 3u);
    if (at > size) return truncated;
  }
  return at == size ? nullptr : truncated;
}

bool port_data_patches_fit(const gameplay_patch* table, uint32_t count, uint32_t base, uint32_t size) {
  for (uint32_t i = 0; i < count; i++) {
    const gameplay_patch& p = table[i];
    // Subtracting instead of adding base and size avoids a wrap. With base 100 and size 50,
    // address 140 leaves room for 10 bytes, not 11.
    if (p.address < base || p.address - base > size || p.length > size - (p.address - base)) return false;
  }
  return true;
}
