// Programs run whole by the disc and data-block tests: each prints what the test compares.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/disc/disc.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/sha256.h"
#include "tests/module/framework/module_test.h"

// The boot step, then the first cell of the scene table next to MainInit's slot and to what the
// disc holds there.
SCENARIO(guest_image_init) {
  port_guest_image_init();
  uint32_t disc = 0;
  if (port_elf_read(port_data_addr_main_loop_jmp__50, &disc, 4) != 0) printf("disc cell unreadable\n");
  printf("main_loop_jmp__50[0] loaded %u MainInit %u disc %u\n", main_loop_jmp__50[0],
         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&MainInit)), disc);
}

// sha256_file PATH OFFSET LENGTH
SCENARIO(sha256_file) {
  if (port_test::scenario_argc != 3) {
    printf("usage: sha256_file PATH OFFSET LENGTH\n");
    return;
  }
  char digest[port_sha256_text_size];
  int32_t r = port_sha256_file(port_test::scenario_argv[0], strtoull(port_test::scenario_argv[1], nullptr, 10),
                               strtoll(port_test::scenario_argv[2], nullptr, 10), digest);
  printf("sha256_file %d %s\n", r, r == 0 ? digest : "-");
}

// disc_check PATH: the module's own disc check and identification of a folder or an image.
SCENARIO(disc_check) {
  if (port_test::scenario_argc != 1) {
    printf("usage: disc_check PATH\n");
    return;
  }
  char message[512];
  int32_t r = port_disc_check(port_test::scenario_argv[0], message, sizeof message);
  printf("check %d %s\n", r, message);
  r = port_disc_identify(port_test::scenario_argv[0], message, sizeof message);
  printf("identify %d %s\n", r, message);
}
