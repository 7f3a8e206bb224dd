// The sprite-system cell decompressor against zlib's inflate on the same pixels:
//   bench-ss-unpack DIR    (DIR from "tools/make_ss.py bench DIR": bench.pixels, bench.stream)
// Prints the best time of each per megabyte of output, their ratio and the target (at most 1.5).
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <zlib.h>

#include <vector>

#include "game/graphics/ss_unpack.h"

namespace {

// A file that cannot be opened and an empty one both come back as an empty vector, which main
// takes as a failure.
std::vector<uint8_t> read_all(const char* dir, const char* name) {
  char path[1024];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  std::vector<uint8_t> out;
  FILE* f = fopen(path, "rb");
  if (!f) return out;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  fclose(f);
  return out;
}

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Times inner calls of f as one span and divides, so the clock's own cost is spread over them: a
// round of 0.1 s with inner = 200 counts as 0.0005 s a call. The lowest round mean is returned, in
// seconds.
template <typename F>
double best_of(int rounds, int inner, F f) {
  double best = 1e30;
  for (int r = 0; r < rounds; r++) {
    double t0 = now();
    for (int i = 0; i < inner; i++) f();
    double t = (now() - t0) / inner;
    if (t < best) best = t;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench-ss-unpack DIR\n");
    return 2;
  }
  std::vector<uint8_t> pixels = read_all(argv[1], "bench.pixels");
  std::vector<uint8_t> stream = read_all(argv[1], "bench.stream");
  if (pixels.empty() || stream.empty()) {
    fprintf(stderr, "bench-ss-unpack: no bench.pixels or bench.stream in %s\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> out(pixels.size());
  // Checked once here because the timed calls below ignore their results.
  if (ss_unpack(stream.data(), stream.data() + stream.size(), out.data(), static_cast<uint32_t>(out.size())) !=
          ss_unpack_ok ||
      out != pixels) {
    fprintf(stderr, "bench-ss-unpack: the stream does not expand to the pixels\n");
    return 1;
  }
  // Holds the buffer's capacity going in; compress2 replaces it with the compressed length, to
  // which z is then cut.
  uLongf zsize = compressBound(pixels.size());
  std::vector<uint8_t> z(zsize);
  if (compress2(z.data(), &zsize, pixels.data(), pixels.size(), 9) != Z_OK) return 1;
  z.resize(zsize);
  // Volatile, so that the reads of the output in both loops have to be carried out.
  volatile uint32_t sink = 0;
  double ours = best_of(15, 200, [&] {
    ss_unpack(stream.data(), stream.data() + stream.size(), out.data(), static_cast<uint32_t>(out.size()));
    sink = sink + out[out.size() - 1];
  });
  double theirs = best_of(15, 200, [&] {
    // Set again for each call, since uncompress overwrites it with the length it wrote.
    uLongf n = out.size();
    uncompress(out.data(), &n, z.data(), z.size());
    sink = sink + out[out.size() - 1];
  });
  double mb = static_cast<double>(pixels.size()) / (1024.0 * 1024.0);
  // Seconds a call become milliseconds per megabyte of pixels: 0.0005 s over 0.25 MB prints 2.000.
  printf("cell decompressor %.3f ms/MB (stream %zu bytes), zlib inflate %.3f ms/MB (%lu bytes), ratio %.2f, target <= 1.5\n",
         1000.0 * ours / mb, stream.size(), 1000.0 * theirs / mb, static_cast<unsigned long>(zsize), ours / theirs);
  return 0;
}
