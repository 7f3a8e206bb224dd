// libFuzzer target: plugin.json and plugins.json of any bytes. Each input is written as both
// files of one folder; reading and checking must answer, never crash or run away.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "launcher/plugin_manifest.h"
#include "launcher/plugins_json.h"
#include "tests/fuzz/fuzz_scratch.h"

static void write_file(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = fopen(path.c_str(), "wb")) {
    fwrite(data, 1, size, f);
    fclose(f);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder = fuzz_scratch_folder("plugin_json_fuzz");
  write_file(folder + "/plugin.json", data, size);
  write_file(folder + "/plugins.json", data, size);
  json_tree manifest;
  if (!read_plugin_json(folder, &manifest)) {
    validate_plugin_json(manifest, std::nullopt);
    validate_plugin_json(manifest, std::string("my-pack"));
  }
  std::vector<std::string> ids;
  read_plugins_json(folder, &ids);
  return 0;
}
