// Benchmark: host_sha256_file over a 700 MB file against sha256sum and `openssl dgst -sha256` on
// the same file, best of three wall times each. Prints one line; fails when a digest differs.
//   bench_sha256 [file]   (without a file, 700 MB of random bytes are written to a temporary file)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host/sha256.h"

namespace {

constexpr size_t bench_size = size_t(700) << 20;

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
  bool ok = true;
  for (size_t written = 0; written < size && ok;) {
    for (auto& w : block) w = random();
    size_t n = std::min(size - written, block.size() * sizeof(uint64_t));
    ok = fwrite(block.data(), 1, n, f) == n;
    written += n;
  }
  return fclose(f) == 0 && ok;
}

// Runs a digest tool on the file; its digest is the first 64 characters it prints.
bool run_tool(const std::string& command, std::string* digest, double* seconds) {
  double t0 = now();
  FILE* p = popen(command.c_str(), "r");
  char line[512] = "";
  bool ok = p && fgets(line, sizeof line, p);
  if (p && pclose(p) != 0) ok = false;
  *seconds = now() - t0;
  if (!ok) return false;
  // sha256sum prints "<digest>  <path>", openssl "SHA2-256(<path>)= <digest>".
  const char* at = strstr(line, "= ");
  digest->assign(at ? at + 2 : line, 64);
  return true;
}

bool has_sha_instructions() {
  FILE* f = fopen("/proc/cpuinfo", "r");
  if (!f) return false;
  char line[4096];
  bool found = false;
  while (!found && fgets(line, sizeof line, f))
    if (strncmp(line, "flags", 5) == 0) found = strstr(line, " sha_ni") != nullptr;
  fclose(f);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool made = argc <= 1;
  if (made) {
    const char* dir = getenv("TMPDIR");
    path = std::string(dir && *dir ? dir : "/tmp") + "/vexa_bench_sha256_" + std::to_string(getpid()) + ".bin";
    if (!make_file(path.c_str(), bench_size)) {
      fprintf(stderr, "bench_sha256: cannot write %s\n", path.c_str());
      remove(path.c_str());
      return 1;
    }
  } else {
    path = argv[1];
  }
  // One pass first, so that every reader finds the file in the page cache alike.
  char hex[65];
  if (host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex) != 0) {
    fprintf(stderr, "bench_sha256: cannot read %s\n", path.c_str());
    return 1;
  }
  double best[3] = {1e9, 1e9, 1e9};
  std::string digests[3];
  const std::string commands[2] = {"sha256sum '" + path + "'", "openssl dgst -sha256 '" + path + "'"};
  bool ok = true;
  for (int round = 0; round < 3 && ok; round++) {
    double t0 = now();
    ok = host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex) == 0;
    best[0] = std::min(best[0], now() - t0);
    digests[0] = hex;
    for (int tool = 0; tool < 2 && ok; tool++) {
      double seconds = 0;
      ok = run_tool(commands[tool], &digests[tool + 1], &seconds);
      best[tool + 1] = std::min(best[tool + 1], seconds);
    }
  }
  FILE* size_probe = fopen(path.c_str(), "rb");
  double megabytes = 0;  // MiB
  if (size_probe) {
    fseeko(size_probe, 0, SEEK_END);
    megabytes = double(ftello(size_probe)) / 1048576.0;
    fclose(size_probe);
  }
  if (made) remove(path.c_str());
  if (!ok) {
    fprintf(stderr, "bench_sha256: a hash of %s failed\n", path.c_str());
    return 1;
  }
  if (digests[1] != digests[0] || digests[2] != digests[0]) {
    fprintf(stderr, "bench_sha256: digests differ: ours %s, sha256sum %s, openssl %s\n", digests[0].c_str(),
            digests[1].c_str(), digests[2].c_str());
    return 1;
  }
  printf("%.0f MiB: ours %.0f MiB/s, sha256sum %.0f MiB/s, openssl %.0f MiB/s; %.2fx sha256sum, %.2fx openssl; "
         "target >= 3x sha256sum and >= 0.9x openssl%s\n",
         megabytes, megabytes / best[0], megabytes / best[1], megabytes / best[2], best[1] / best[0],
         best[2] / best[0], has_sha_instructions() ? "" : " (this processor has no SHA instructions)");
  return 0;
}
