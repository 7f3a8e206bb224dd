// Reading, checking and applying a gameplay pack's data patches.
#include "port/plugins/data_patches.h"

#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/plugins/json_reader.h"
#include "port/runtime/module_address.h"

namespace {

// Until the load succeeds it owns both buffers, so a refusal frees them and gameplay_state keeps
// what it had. Freeing a null table does nothing.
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
  uint32_t count = 0;
  if (const char* reason = port_data_patches_count(bytes, size, &count)) return refuse(bytes, nullptr, reason);
  // A count of 0 still asks for one record, since calloc may give null for zero elements and that
  // would read as a failure.
  gameplay_patch* table = static_cast<gameplay_patch*>(calloc(count ? count : 1, sizeof(gameplay_patch)));
  if (!table) return refuse(bytes, nullptr, "data_patches: bad count");
  if (const char* reason = port_data_patches_records(bytes, size, count, table)) return refuse(bytes, table, reason);

  // Reached only once the whole file has passed. The table's bytes pointers lead into the file
  // buffer, so the two are replaced together and the buffer stays allocated.
  free(gameplay_state.patch_buffer);
  free(gameplay_state.patches);
  gameplay_state.patch_buffer = bytes;
  gameplay_state.patches = table;
  gameplay_state.patch_count = static_cast<int32_t>(count);
  port_host_gameplay_patches(static_cast<int32_t>(count));
  return nullptr;
}

int32_t port_gameplay_apply_patches(uint32_t destination, uint32_t base, uint32_t size) {
  // The host's count: the pack's start code may have written over the module's.
  int32_t count = port_host_gameplay_patch_count();
  const gameplay_patch* patches = gameplay_state.patches;
  if (count <= 0 || !patches) return 0;
  // The whole table is tested before the first write, which is what makes it all or none. With
  // base 1000, address 1010 lands at destination + 10.
  if (!port_data_patches_fit(patches, static_cast<uint32_t>(count), base, size)) return -1;
  // In file order, so where two patches overlap the later one's bytes stay.
  for (int32_t i = 0; i < count; i++) {
    const gameplay_patch& p = patches[i];
    if (p.length) memcpy(port_at<uint8_t>(destination + (p.address - base)), p.bytes, p.length);
  }
  return count;
}

}  // extern "C"
