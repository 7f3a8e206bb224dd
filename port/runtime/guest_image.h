// The game data block: loaded from the disc executable into the game data region at boot,
// proven by its digest, then patched with the slots of the rebuilt functions.
#pragma once
#include <stdint.h>

struct port_fixup_pair;

extern "C" {
// Expected digest of the block (64 lower-case hex characters), given to the build.
extern const char port_data_block_sha256[];

// Loads and checks the block, then applies both fix-up lists. Ends the run with exit code 2
// when the disc's executable cannot be read or its block is not the expected one.
void port_guest_image_init();
// Reads size bytes at the executable's address into destination and compares their digest
// with the expected text; returns 0, or ends the run with exit code 2.
int32_t port_guest_image_load(uint32_t destination, uint32_t executable_address, uint32_t size,
                              const char* expected_sha256);
// Stores each pair's slot at its cell, up to the pair whose cell is 0.
void port_apply_fixups(const port_fixup_pair* list);
}
