// Expands a stream of tools/make_meltw.py and compares it with the data it was made from:
//   meltw-roundtrip STREAM RAW   (exit 0 when equal, with the output bounded by RAW's size)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "port/hal/meltw_decode.h"

static std::vector<uint8_t> slurp(const char* path) {
  std::vector<uint8_t> v;
  FILE* f = fopen(path, "rb");
  if (!f) return v;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) v.insert(v.end(), buf, buf + n);
  fclose(f);
  return v;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::vector<uint8_t> stream = slurp(argv[1]), raw = slurp(argv[2]);
  if (stream.empty() || raw.empty()) {
    fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  std::vector<uint8_t> out(raw.size());
  uint32_t damage = 0;
  int32_t r = port_meltw_decode(stream.data(), stream.data() + stream.size(), out.data(), out.data() + out.size(), &damage);
  if (r != 0) {
    fprintf(stderr, "%s: damaged at %u\n", argv[1], damage);
    return 1;
  }
  if (out != raw) {
    fprintf(stderr, "%s: expands to other data\n", argv[1]);
    return 1;
  }
  return 0;
}
