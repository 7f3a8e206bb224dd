// Times the launcher's import of a 200 MiB plugin zip of 2,000 files against unzip -q of the same
// archive into the same disk (median of 3 runs each).
//   bench-plugin-import   (needs zip and unzip on PATH)
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/plugin_import.h"
#include "tools/bench_timing.h"

int main() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-plugin-import-XXXXXX";
  std::string dir = mkdtemp(pattern.data());
  std::string src = dir + "/MyPack";
  std::filesystem::create_directories(src + "/tex");
  std::ofstream(src + "/plugin.json")
      << R"({"format": 1, "game": "QXPT-90417", "id": "my-pack", "name": "My Pack", "version": "1", )"
      << R"("kind": "texture-pack", "texture_pack": {"scale": 2}})";
  // Half-compressible data, as texture PNGs and raw tables mixed.
  uint32_t x = 12345;
  std::string block(100 * 1024, '\0');
  for (int f = 0; f < 2000; f++) {
    for (size_t i = 0; i < block.size(); i++) {
      x = x * 1664525u + 1013904223u;
      block[i] = (i & 1) ? char(x >> 24) : char(i >> 6);
    }
    std::ofstream(src + "/tex/" + std::to_string(f) + ".bin", std::ios::binary) << block;
  }
  std::string zip = dir + "/pack.zip";
  if (system(("cd '" + dir + "' && zip -q -r pack.zip MyPack").c_str()) != 0) {
    fprintf(stderr, "zip failed\n");
    return 1;
  }
  std::filesystem::remove_all(src);
  std::vector<double> ours, tool;
  for (int i = 0; i < 3; i++) {
    std::string save = dir + "/save";
    StagedPlugin staged;
    op_error e;
    ours.push_back(time_ms([&] { e = import_plugin(save, zip, nullptr, &staged); }));
    if (e) {
      fprintf(stderr, "import failed: %s\n", e->c_str());
      return 1;
    }
    std::filesystem::remove_all(save);
    tool.push_back(time_ms([&] {
      if (system(("unzip -q '" + zip + "' -d '" + dir + "/out'").c_str()) != 0) exit(1);
    }));
    std::filesystem::remove_all(dir + "/out");
  }
  double o = median(ours), t = median(tool);
  printf("import %.0f ms, unzip -q %.0f ms, ratio %.2f (target: ratio <= 1.5)\n", o, t, o / t);
  std::filesystem::remove_all(dir);
  return 0;
}
