// libFuzzer target: the launcher's disc check on mutated images. Each input is written to a file
// and checked as an image; the check must answer, never crash or read past its buffers.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "launcher/disc_check.h"
#include "tests/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = fuzz_scratch_folder("check_disc_fuzz") + "/image.iso";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  check_disc(path);
  return 0;
}
