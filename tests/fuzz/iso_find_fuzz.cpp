// libFuzzer target for the ISO 9660 lookup. Input: one byte n, n bytes of disc path, then the
// image from sector 16 on (the 16 system-area sectors before it are zeros and not part of the
// input, so the fuzzer spends its bytes on the descriptor and the directories).
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/iso9660.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t n = data[0];
  if (size < 1 + n) return 0;
  std::string path(reinterpret_cast<const char*>(data + 1), n);
  path = path.c_str();  // up to the first zero, as a C string would be
  std::vector<uint8_t> image(16 * host_iso_sector_size, 0);
  image.insert(image.end(), data + 1 + n, data + size);
  FILE* f = fmemopen(image.data(), image.size(), "rb");
  if (!f) return 0;
  uint32_t sector = 0, length = 0;
  int result = host_iso_find_in(f, path.c_str(), &sector, &length);
  fclose(f);
  if (result != 0 && result != -1 && result != -2) __builtin_trap();
  return 0;
}
