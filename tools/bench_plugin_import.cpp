// Times the launcher's import of a 200 MiB plugin zip of 2,000 files against unzip -q of the same
// archive into the same disk (median of 3 runs each). With "entries N": the refusal of a zip of N
// empty entries (ZIP64 records), its time and the process's peak resident memory.
//   bench-plugin-import [FILES]   (needs zip and unzip on PATH; FILES of 100 KiB, 2,000 by default)
//   bench-plugin-import entries N
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/plugin_import.h"
#include "tools/bench_timing.h"

static void le(FILE* f, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; i++) fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

// Stored empty files "e/0000000" ..., each with its own local header, then the directory, a ZIP64
// end record and its locator, and an end record whose counts defer to them. Written as it goes, so
// the writing adds nothing to the peak.
static void many_entries_zip(const std::string& path, uint64_t count) {
  FILE* f = fopen(path.c_str(), "wb");
  auto name = [](uint64_t i) {
    char n[16];
    snprintf(n, sizeof n, "e/%07llu", static_cast<unsigned long long>(i));
    return std::string(n);
  };
  auto header = [&](bool central, uint64_t i, uint64_t at) {
    std::string n = name(i);
    le(f, central ? 0x02014b50 : 0x04034b50, 4);
    if (central) le(f, 45, 2);
    le(f, 20, 2), le(f, 0, 2), le(f, 0, 2), le(f, 0, 4), le(f, 0, 4), le(f, 0, 4), le(f, 0, 4);
    le(f, n.size(), 2), le(f, 0, 2);
    if (central) le(f, 0, 6), le(f, 0, 4), le(f, at, 4);
    fwrite(n.data(), 1, n.size(), f);
  };
  const uint64_t local_size = 30 + 9;
  for (uint64_t i = 0; i < count; i++) header(false, i, 0);
  uint64_t directory_at = static_cast<uint64_t>(ftello(f));
  for (uint64_t i = 0; i < count; i++) header(true, i, i * local_size);
  uint64_t record_at = static_cast<uint64_t>(ftello(f));
  le(f, 0x06064b50, 4), le(f, 44, 8), le(f, 45, 2), le(f, 45, 2), le(f, 0, 8);
  le(f, count, 8), le(f, count, 8), le(f, record_at - directory_at, 8), le(f, directory_at, 8);
  le(f, 0x07064b50, 4), le(f, 0, 4), le(f, record_at, 8), le(f, 1, 4);
  le(f, 0x06054b50, 4), le(f, 0, 4), le(f, 0xFFFF, 2), le(f, 0xFFFF, 2), le(f, 0xFFFFFFFF, 4), le(f, 0xFFFFFFFF, 4);
  le(f, 0, 2);
  fclose(f);
}

static int refuse_many(const std::string& dir, uint64_t count) {
  std::string zip = dir + "/many.zip";
  many_entries_zip(zip, count);
  StagedPlugin staged;
  op_error e;
  double ms = time_ms([&] { e = import_plugin(dir + "/save", zip, nullptr, &staged); });
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::filesystem::remove_all(dir);
  if (!e || e->find("too large to import") == std::string::npos) {
    fprintf(stderr, "not refused for its size: %s\n", e ? e->c_str() : "imported");
    return 1;
  }
  printf("%llu entries refused in %.1f ms, peak resident %.1f MB (target: within 1000 ms, under 64 MB)\n",
         static_cast<unsigned long long>(count), ms, usage.ru_maxrss / 1024.0);
  return 0;
}

int main(int argc, char** argv) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-plugin-import-XXXXXX";
  std::string dir = mkdtemp(pattern.data());
  if (argc == 3 && strcmp(argv[1], "entries") == 0) return refuse_many(dir, strtoull(argv[2], nullptr, 10));
  int files = argc == 2 ? atoi(argv[1]) : 2000;
  std::string src = dir + "/MyPack";
  std::filesystem::create_directories(src + "/tex");
  std::ofstream(src + "/plugin.json")
      << R"({"format": 1, "game": "QXPT-90417", "id": "my-pack", "name": "My Pack", "version": "1", )"
      << R"("kind": "texture-pack", "texture_pack": {"scale": 2}})";
  // The empty manifest and index the game takes: the import judges a texture pack as the game does.
  std::ofstream(src + "/manifest.json") << R"({"schema": 1, "entries": {}})";
  std::ofstream(src + "/index.json") << R"({"schema": 1, "hash": "fnv1a64", "entries": {}})";
  // Half-compressible data, as texture PNGs and raw tables mixed.
  uint32_t x = 12345;
  std::string block(100 * 1024, '\0');
  for (int f = 0; f < files; f++) {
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
