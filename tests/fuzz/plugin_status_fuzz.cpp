// libFuzzer target: plugin-status.json, the game's report of its last start, as the launcher's
// Plugins tab reads it. The save folder holds two enabled packs ("alpha", "beta") and one that is
// off ("gamma"), all older than the report; each input is the report.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <string>

#include "launcher/installed_plugins.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

void write_file(const std::string& path, const std::string& bytes) {
  if (FILE* f = fopen(path.c_str(), "wb")) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
}

// The packs, dated a day back so that the report written at each run is the newer.
std::string make_save_folder() {
  std::string save = fuzz_scratch_folder("plugin_status_fuzz");
  mkdir((save + "/plugins").c_str(), 0755);
  struct timeval day_ago[2];
  gettimeofday(&day_ago[0], nullptr);
  day_ago[0].tv_sec -= 86400;
  day_ago[1] = day_ago[0];
  for (const char* id : {"alpha", "beta", "gamma"}) {
    std::string pack = save + "/plugins/" + id;
    mkdir(pack.c_str(), 0755);
    write_file(pack + "/plugin.json", std::string(R"({"format": 1, "game": "QXPT-90417", "id": ")") + id +
                                          R"(", "name": "N", "version": "1", "kind": "gameplay", "gameplay": {}})");
    utimes((pack + "/plugin.json").c_str(), day_ago);
    utimes(pack.c_str(), day_ago);
  }
  write_file(save + "/plugins.json", R"({"format": 1, "enabled": ["alpha", "beta"]})");
  return save;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string save = make_save_folder();
  write_file(save + "/" + plugin_status_file, std::string(reinterpret_cast<const char*>(data), size));
  std::vector<PluginInfo> plugins;
  if (list_plugins(save, &plugins) || plugins.size() != 3) abort();
  for (const PluginInfo& p : plugins) {
    const std::string& state = p.last_run;
    if (state != "" && state != "loaded" && state != "refused" && state != "not used") abort();
    if (!p.enabled && !state.empty()) abort();  // a pack that is off has no report of its own
    if (state == "refused" && p.refused.empty()) abort();
  }
  return 0;
}
