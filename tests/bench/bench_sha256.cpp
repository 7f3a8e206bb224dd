// Benchmark: host_sha256_file over a large file against sha256sum on the same file, as a ratio of
// wall times. Not a test; run by hand:
//   bench_sha256 [file]   (without a file, a 700 MB file of random bytes is made in /tmp)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <random>
#include <string>
#include <vector>

#include "host/sha256.h"

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool make_file(const char* path, size_t size) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  std::mt19937_64 random(1);
  std::vector<uint64_t> block(1 << 17);
  for (size_t written = 0; written < size;) {
    for (auto& w : block) w = random();
    size_t n = std::min(size - written, block.size() * sizeof(uint64_t));
    fwrite(block.data(), 1, n, f);
    written += n;
  }
  return fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "/tmp/vexa_bench_sha256.bin";
  bool made = argc <= 1;
  if (made && !make_file(path.c_str(), size_t(700) << 20)) {
    fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  // Warm the page cache for both readers alike.
  char hex[65];
  host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex);

  double best_host = 1e9, best_tool = 1e9;
  std::string tool_digest;
  for (int round = 0; round < 3; round++) {
    double t0 = now();
    if (host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex) != 0) return 1;
    best_host = std::min(best_host, now() - t0);
    std::string command = "sha256sum '" + path + "'";
    t0 = now();
    FILE* p = popen(command.c_str(), "r");
    char line[256] = "";
    if (!p || !fgets(line, sizeof line, p)) return 1;
    pclose(p);
    best_tool = std::min(best_tool, now() - t0);
    tool_digest.assign(line, 64);
  }
  printf("file %s\nhost_sha256_file %.3f s\nsha256sum        %.3f s\nratio (host / sha256sum) %.2f\ndigests %s\n",
         path.c_str(), best_host, best_tool, best_host / best_tool, tool_digest == hex ? "agree" : "DIFFER");
  if (made) remove(path.c_str());
  return tool_digest == hex ? 0 : 1;
}
