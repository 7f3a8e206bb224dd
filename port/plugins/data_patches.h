// A gameplay pack's data patches: byte ranges of a "VEXADP" file written over the game data once,
// all or none, before the game's first frame.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/plugins/data_patches_format.h"
#include "port/plugins/gameplay_state.h"

#if defined(__wasm32__)
static_assert(offsetof(gameplay_patch, address) == 0);
static_assert(offsetof(gameplay_patch, length) == 4);
static_assert(offsetof(gameplay_patch, bytes) == 8);
static_assert(sizeof(gameplay_patch) == 12);
#endif

extern "C" {
// Reads and checks the file and keeps it in gameplay_state: 0, else the reason it is refused.
const char* port_data_patches_load(const char* path);
// Writes every patch at destination + (address - base) when all lie in [base, base + size): the
// count written, 0 with none, -1 (nothing written) when any lies outside.
int32_t port_gameplay_apply_patches(uint32_t destination, uint32_t base, uint32_t size);
}
