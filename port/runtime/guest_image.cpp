// Boot step that fills the game data region from the disc.
#include "port/runtime/guest_image.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "disc_digests.h"
#include "port/disc/disc.h"
#include "port/host_imports.h"
#include "port/runtime/sha256.h"

extern "C" {

const char port_data_block_sha256[] = VEXA_DATA_BLOCK_SHA256;

// The list ends at a pair whose cell is 0, so address 0 can't be a target, and an empty list is
// just that pair. Each store is exactly four bytes, copied so that the cell needs no alignment.
void port_apply_fixups(const port_fixup_pair* list) {
  for (const port_fixup_pair* p = list; p->cell != 0; p++) {
    uint32_t slot = p->slot;
    memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(p->cell)), &slot, 4);
  }
}

int32_t port_guest_image_load(uint32_t destination, uint32_t executable_address, uint32_t size,
                              const char* expected_sha256) {
  // The name the player recognises: the executable given, else the disc (its image, not the
  // image's inner folder).
  const char* name = getenv("PORT_ELF");
  if (!name || !name[0]) name = port_disc_dir();
  // The prefix test also covers a name from PORT_ELF: one starting with "iso:" gives way to the
  // disc image whenever there is one.
  if (strncmp(name, "iso:", 4) == 0 && port_disc_image()) name = port_disc_image();

  void* block = reinterpret_cast<void*>(static_cast<uintptr_t>(destination));
  if (port_elf_read(executable_address, block, size) != 0) {
    fprintf(stderr,
            "[boot] %s: cannot read its QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported\n",
            name);
    fflush(stderr);
    port_host_exit(2);
  }
  char digest[port_sha256_text_size];
  // Hashes the bytes in memory after the read, so the check covers what the game will use.
  port_sha256_hex(block, size, digest);
  if (strcmp(digest, expected_sha256) != 0) {
    fprintf(stderr,
            "[boot] %s: its QXPT_904.17 is not the retail QXPT-90417 executable (data block SHA-256 %s). "
            "Patched or other-region discs are not supported\n",
            name, digest);
    fflush(stderr);
    port_host_exit(2);
  }
  return 0;
}

void port_guest_image_init() {
  // The block keeps its executable address in module memory, hence the same value twice. Fix-ups
  // must follow the load: applied earlier they would be overwritten by the read.
  port_guest_image_load(port_data_block_start, port_data_block_start, port_data_block_size, port_data_block_sha256);
  port_apply_fixups(port_fixup_list1);
  port_apply_fixups(port_fixup_list2);
}

}  // extern "C"
