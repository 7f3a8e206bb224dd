// Reading, checking and applying a gameplay pack's data patches.
#include "port/plugins/data_patches.h"

#include <stdlib.h>
#include <string.h>

#include "port/plugins/json_reader.h"
#include "port/runtime/module_address.h"

namespace {

uint32_t u32_at(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

const char* refuse(uint8_t* buffer, gameplay_patch* table, const char* reason) {
  free(buffer);
  free(table);
  return reason;
}

}  // namespace

extern "C" {

const char* port_data_patches_load(const char* path) {
  uint32_t size = 0;
  int32_t status = port_read_ok;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(port_read_file_bounded(path, port_plugin_file_max, &size, &status));
  if (!bytes) return status == port_read_too_large ? "data_patches file too large" : "data_patches file missing";
  if (size < port_data_patches_head || memcmp(bytes, "VEXADP\x01\x00", 8) != 0) {
    return refuse(bytes, nullptr, "data_patches: bad header");
  }
  uint32_t count = u32_at(bytes + 8);
  if (count > size / 8) return refuse(bytes, nullptr, "data_patches: bad count");
  gameplay_patch* table = static_cast<gameplay_patch*>(calloc(count ? count : 1, sizeof(gameplay_patch)));
  if (!table) return refuse(bytes, nullptr, "data_patches: bad count");

  const char* truncated = "data_patches: truncated or trailing bytes";
  uint64_t at = port_data_patches_head;
  for (uint32_t i = 0; i < count; i++) {
    if (size - at < 8) return refuse(bytes, table, truncated);
    uint32_t length = u32_at(bytes + at + 4);
    if (length > size - at - 8) return refuse(bytes, table, truncated);
    table[i] = {u32_at(bytes + at), length, bytes + at + 8};
    at += 8 + static_cast<uint64_t>(length) + ((0u - length) & 3u);
    if (at > size) return refuse(bytes, table, truncated);
  }
  if (at != size) return refuse(bytes, table, truncated);

  free(gameplay_state.patch_buffer);
  free(gameplay_state.patches);
  gameplay_state.patch_buffer = bytes;
  gameplay_state.patches = table;
  gameplay_state.patch_count = static_cast<int32_t>(count);
  return nullptr;
}

int32_t port_gameplay_apply_patches(uint32_t destination, uint32_t base, uint32_t size) {
  int32_t count = gameplay_state.patch_count;
  const gameplay_patch* patches = gameplay_state.patches;
  if (count <= 0 || !patches) return 0;
  for (int32_t i = 0; i < count; i++) {
    const gameplay_patch& p = patches[i];
    if (p.address < base || p.address - base > size || p.length > size - (p.address - base)) return -1;
  }
  for (int32_t i = 0; i < count; i++) {
    const gameplay_patch& p = patches[i];
    if (p.length) memcpy(port_at<uint8_t>(destination + (p.address - base)), p.bytes, p.length);
  }
  return count;
}

}  // extern "C"
