// libFuzzer target: a zip import of any bytes into a fresh save folder. Whatever the archive holds,
// the import answers, and nothing appears outside the plugins folder; a failed import leaves no
// staging folder behind.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "launcher/plugin_import.h"
#include "tests/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string root = fuzz_scratch_folder("plugin_import_fuzz");
  namespace fs = std::filesystem;
  fs::remove_all(root + "/save");
  std::string zip = root + "/in.zip";
  if (FILE* f = fopen(zip.c_str(), "wb")) {
    fwrite(data, 1, size, f);
    fclose(f);
  }
  import_limits limits;
  limits.entries = 512;
  limits.bytes = 8u << 20;
  StagedPlugin staged;
  op_error e = import_plugin(root + "/save", zip, nullptr, &staged, limits);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string p = entry.path().string();
    bool inside = p == zip || p == root + "/save" || p.rfind(root + "/save/plugins", 0) == 0;
    if (!inside) {
      fprintf(stderr, "written outside the plugins folder: %s\n", p.c_str());
      abort();
    }
  }
  if (e && fs::exists(root + "/save/plugins/.staging-0")) {
    fprintf(stderr, "a failed import left its staging folder: %s\n", e->c_str());
    abort();
  }
  return 0;
}
