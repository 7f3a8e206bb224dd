// libFuzzer target for the module's readers of disc input: the ISO 9660 lookup, the executable's
// headers and the AFS archive header, built natively over the same sources. The input becomes
// the image from sector 16 on (sectors 0-15 are the system area, zero here).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "port/disc/disc.h"
#include "tests/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string image = fuzz_scratch_folder("module_disc_fuzz") + "/image.iso";
  const char* path = image.c_str();
  static const uint8_t system_area[16 * 2048] = {};
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  fwrite(system_area, 1, sizeof system_area, f);
  fwrite(data, 1, size, f);
  fclose(f);

  static const char* const names[] = {"QXPT_904.17", "PS2/AFS00.AFS", "cdrom0:\\A\\B\\C.BIN;1", "a/../b/./c", "X;1"};
  for (const char* name : names) {
    uint32_t sector, length;
    port_iso_find(path, name, &sector, &length);
  }
  // The same bytes as an executable inside the image, and as a plain one.
  setenv("PORT_DISC_IMAGE", path, 1);
  static uint8_t out[4096];
  port_elf_read(3655552, out, sizeof out);
  setenv("PORT_ELF", path, 1);
  port_elf_read(3655552, out, 64);
  unsetenv("PORT_ELF");
  // And as an archive starting after the system area.
  f = fopen(path, "rb");
  if (f) {
    int64_t offset, length;
    port_afs_entry_find(f, sizeof system_area, static_cast<int64_t>(size), static_cast<int32_t>(size % 5), &offset,
                        &length);
    fclose(f);
  }
  return 0;
}
