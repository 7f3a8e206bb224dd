// libFuzzer target for the module's plugin readers, built natively over the same sources: the
// JSON reader over any bytes (the tree it gives is walked and freed) and the data-patches reader
// over the same bytes as a file, its table checked against the buffer it points into and the count
// it tells the host against the table's.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/data_patches.h"
#include "port/plugins/json_reader.h"
#include "tests/fuzz/fuzz_scratch.h"

GAMEPLAY_STATE gameplay_state;

namespace {

// The count the reader told the host, -1 before it told one.
int32_t told_count = -1;

// Touches every node and text so that the sanitiser sees a read of any bad pointer.
uint64_t walk(const port_json_node* n) {
  uint64_t sum = 0;
  for (; n; n = n->next) {
    sum += n->type;
    if (n->string) sum += strlen(n->string);
    if (n->key) sum += strlen(n->key);
    sum += walk(n->first);
  }
  return sum;
}

}  // namespace

extern "C" void port_host_gameplay_patches(int32_t count) { told_count = count; }
extern "C" int32_t port_host_gameplay_patch_count() { return told_count; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  port_json_cursor c = {text, text + size, 0};
  port_json_node* root = port_json_parse(&c, 0);
  if (root && (c.position < text || c.position > text + size)) abort();
  volatile uint64_t seen = walk(root);
  (void)seen;
  port_json_int(root, "format", 0);
  port_json_str(root, "kind");
  port_json_free(root);
  port_json_free(port_json_parse_text(text, static_cast<uint32_t>(size)));

  static const std::string file = fuzz_scratch_folder("plugin_loader_fuzz") + "/patches.bin";
  const char* path = file.c_str();
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  told_count = -1;
  if (port_data_patches_load(path) == nullptr) {
    if (told_count != gameplay_state.patch_count) abort();
    const uint8_t* start = gameplay_state.patch_buffer;
    for (int32_t i = 0; i < gameplay_state.patch_count; i++) {
      const gameplay_patch& p = gameplay_state.patches[i];
      if (p.bytes < start + port_data_patches_head || p.bytes + p.length > start + size) abort();
    }
    free(gameplay_state.patch_buffer);
    free(gameplay_state.patches);
    gameplay_state = {};
  } else if (gameplay_state.patch_buffer || gameplay_state.patches || gameplay_state.patch_count || told_count != -1) {
    abort();  // a refused file keeps nothing, and tells the host nothing
  }
  return 0;
}
