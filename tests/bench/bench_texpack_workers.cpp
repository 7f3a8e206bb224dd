// Pictures a second that the texture-pack workers read, verify and decode: a pack of 1,000
// pictures (128 x 128 RGBA, zlib level 6, each its own pattern) written to a temporary folder,
// loaded with 1, 2 and 4 workers, every picture queued at once and waited for. The folder is
// read once before timing so that every count starts from the page cache.
//   bench_texpack_workers [ROUNDS]   (each count's best of ROUNDS loads, 3 by default)
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/sha256.h"
#include "host/video/texpack.h"
#include "host/video/texpack_state.h"
#include "tests/bench/bench_png.h"

namespace {

namespace fs = std::filesystem;

constexpr int pictures = 1000;
constexpr int side = 128;  // 64 x 64 textures at scale 2

// Smooth gradients with a little noise, different for every picture, rows with the Sub filter.
std::vector<uint8_t> picture(int n) {
  std::vector<uint8_t> raw;
  uint32_t seed = 0x9E3779B9u * (n + 1);
  for (int y = 0; y < side; ++y) {
    raw.push_back(1);
    uint8_t last[4] = {0, 0, 0, 0};
    for (int x = 0; x < side; ++x) {
      seed = seed * 1664525u + 1013904223u;
      uint8_t px[4] = {static_cast<uint8_t>(x * 2 + n), static_cast<uint8_t>(y * 2 + (n >> 3)),
                       static_cast<uint8_t>((x + y + (seed >> 29)) & 0xFF), static_cast<uint8_t>(x < 8 ? 128 : 255)};
      for (int c = 0; c < 4; ++c) {
        raw.push_back(static_cast<uint8_t>(px[c] - last[c]));
        last[c] = px[c];
      }
    }
  }
  return bench_png::rgba_png(side, side, bench_png::deflate(raw, 6));
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The settings folder with the pack; the bytes of all pictures together.
size_t make_pack(const fs::path& root) {
  fs::path pack = root / "plugins" / "bench";
  fs::create_directories(pack);
  write(root / "plugins.json", "{\"format\":1,\"enabled\":[\"bench\"]}");
  write(pack / "plugin.json",
        "{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"bench\",\"name\":\"Bench\","
        "\"version\":\"1.0\",\"texture_pack\":{\"scale\":2}}");
  std::string manifest = "{\"schema\":1,\"entries\":{", index = "{\"schema\":1,\"hash\":\"fnv1a64\",\"entries\":{";
  size_t bytes = 0;
  for (int n = 0; n < pictures; ++n) {
    std::vector<uint8_t> png = picture(n);
    bytes += png.size();
    char name[16], hex[65], hash[24];
    snprintf(name, sizeof name, "p%04d", n);
    snprintf(hash, sizeof hash, "%x", n + 1);
    write(pack / (std::string(name) + ".png"), std::string(png.begin(), png.end()));
    host_sha256_buffer(png.data(), png.size(), hex);
    const char* comma = n ? "," : "";
    manifest += std::string(comma) + "\"" + name + "\":{\"post_sha256\":\"" + hex + "\"}";
    index += std::string(comma) + "\"" + name + "\":{\"w\":64,\"h\":64,\"tiles\":[[0,0,64,64,\"" + hash + "\"]]}";
  }
  write(pack / "manifest.json", manifest + "}}");
  write(pack / "index.json", index + "}}");
  return bytes;
}

// Pictures a second with this many workers; negative when a picture failed or none loaded.
double run(const fs::path& root, int workers) {
  if (host_texpack_load_with_workers(root.c_str(), "", workers) != 2) return -1;
  host_texpack_pack& p = host_texpack;
  if (p.worker_count != workers || p.picture_count != pictures) return -1;
  double start = bench_png::now();
  host_lock_exclusive(&host_texpack_lock);
  for (int i = 0; i < p.picture_count; ++i) host_texpack_queue(&p.pictures[i]);
  while (p.decoded + p.errors < p.picture_count) host_texpack_wait_done();
  int failed = p.errors;
  host_unlock_exclusive(&host_texpack_lock);
  double seconds = bench_png::now() - start;
  host_texpack_shutdown();
  return failed ? -1 : pictures / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? atoi(argv[1]) : 3;  // each count's best of this many
  fs::path root = fs::temp_directory_path() / ("bench_texpack_workers_" + std::to_string(getpid()));
  size_t bytes = make_pack(root);
  double best[3] = {0, 0, 0};
  const int counts[3] = {1, 2, 4};
  bool ok = run(root, 4) > 0;  // warms the page cache
  for (int round = 0; round < rounds && ok; ++round)
    for (int i = 0; i < 3 && ok; ++i) {
      double r = run(root, counts[i]);
      ok = r > 0;
      if (r > best[i]) best[i] = r;
    }
  fs::remove_all(root);
  if (!ok) {
    fprintf(stderr, "a picture failed to load or decode\n");
    return 1;
  }
  printf("%d pictures %dx%d RGBA (%.1f MB of PNG), %ld processors: 1 worker %.0f/s, 2 workers %.0f/s, "
         "4 workers %.0f/s; 4 against 1 %.2fx (target >= 3x on 8 cores)\n",
         pictures, side, side, bytes / 1e6, sysconf(_SC_NPROCESSORS_ONLN), best[0], best[1], best[2],
         best[2] / best[0]);
  return 0;
}
