// Throughput of the host's inflate against zlib's, and of its PNG decoder against stb_image, on
// the same data (a 1024 x 1024 RGBA picture with smooth areas and noise). Figures, not verdicts.
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "host/video/inflate.h"
#include "host/video/png_decode.h"
#include "tests/bench/bench_png.h"

using bench_png::now;

int main(int argc, char** argv) {
  int rounds = argc > 1 ? atoi(argv[1]) : 20;
  const int w = 1024, h = 1024;
  std::vector<uint8_t> raw;
  uint32_t seed = 1;
  for (int y = 0; y < h; ++y) {
    // Only the filter byte varies; the pixel bytes after it are stored unfiltered. The decoded
    // picture therefore differs from these gradients, but both decoders have to undo the same five
    // filters.
    raw.push_back(static_cast<uint8_t>(y % 5));  // every filter type
    for (int x = 0; x < w; ++x) {
      // The fixed starting seed gives the same picture on every run.
      seed = seed * 1103515245 + 12345;
      // Noise fills the 64 x 64 tiles whose column and row add up to a multiple of 3, such as
      // (0,0) and (1,2). It takes the generator's top byte, as the low bits repeat quickly.
      uint8_t noise = (x / 64 + y / 64) % 3 == 0 ? static_cast<uint8_t>(seed >> 24) : 0;
      raw.push_back(static_cast<uint8_t>(x / 4 + noise));
      raw.push_back(static_cast<uint8_t>(y / 4));
      raw.push_back(static_cast<uint8_t>((x + y) / 8));
      raw.push_back(255);
    }
  }
  std::vector<uint8_t> z = bench_png::deflate(raw, 6);
  std::vector<uint8_t> out(raw.size());

  double t0 = now();
  for (int i = 0; i < rounds; ++i)
    if (!host_inflate(z.data(), z.size(), out.data(), out.size())) return 1;
  double ours = now() - t0;
  t0 = now();
  for (int i = 0; i < rounds; ++i) {
    // uncompress takes the buffer's capacity in n and overwrites it with the length written, so it
    // is set anew each round.
    uLongf n = out.size();
    if (uncompress(out.data(), &n, z.data(), z.size()) != Z_OK) return 1;
  }
  double theirs = now() - t0;
  // Counts inflated bytes, not compressed ones: 4,195,328 a round, or about 83.9 MB over 20
  // rounds.
  double mb = raw.size() * static_cast<double>(rounds) / 1e6;
  printf("inflate: host %.0f MB/s, zlib %.0f MB/s, ratio %.2f (target >= 0.7)\n", mb / ours, mb / theirs, theirs / ours);

  std::vector<uint8_t> png = bench_png::rgba_png(w, h, z);
  t0 = now();
  for (int i = 0; i < rounds; ++i) {
    host_png_picture pic;
    // A nonzero result means failure here, the reverse of host_inflate above.
    if (host_png_decode(png.data(), png.size(), &pic)) return 1;
    host_png_free(&pic);
  }
  ours = now() - t0;
  t0 = now();
  for (int i = 0; i < rounds; ++i) {
    int x, y, n;
    stbi_uc* p = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &x, &y, &n, 4);
    if (!p) return 1;
    stbi_image_free(p);
  }
  theirs = now() - t0;
  // The ratio is stb_image's time over the host's, so above 1 the host is faster.
  printf("png 1024x1024 RGBA: host %.1f ms, stb_image %.1f ms, ratio %.2f (target >= 0.8)\n", ours * 1e3 / rounds,
         theirs * 1e3 / rounds, theirs / ours);
  return 0;
}
