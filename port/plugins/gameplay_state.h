// The active gameplay plugin as the game keeps it: all zero when none is active. The plugin
// loader fills it at start-up; the archive opener and the data patches read it.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t gameplay_afs_records = 4;

struct gameplay_patch;

// One replaced archive: its number, the replacement folder and the replaced entry numbers.
struct GAMEPLAY_AFS {
  int32_t archive;      // 0-3
  char folder[512];     // the pack folder, "/", the "dir" member: at most 511 characters
  uint32_t entries;     // module address of the s32 entry numbers
  int32_t entry_count;
};
static_assert(sizeof(GAMEPLAY_AFS) == 524);

struct GAMEPLAY_STATE {
  char id[64];     // the active plugin's id; empty: none
  char rules[64];  // the rule module's file name; empty: the pack has none
  GAMEPLAY_AFS afs[gameplay_afs_records];
  int32_t afs_used;       // 0-4
  uint8_t* patch_buffer;    // the data-patches file, kept while the patches are in use
  gameplay_patch* patches;  // the patch table
  int32_t patch_count;
};
static_assert(offsetof(GAMEPLAY_STATE, afs) == 128);
static_assert(offsetof(GAMEPLAY_STATE, afs_used) == 128 + 4 * 524);
// The module's layout (32-bit pointers); the data-patches reader also builds natively for fuzzing.
#if defined(__wasm32__)
static_assert(offsetof(GAMEPLAY_STATE, patch_buffer) == 128 + 4 * 524 + 4);
static_assert(offsetof(GAMEPLAY_STATE, patches) == 128 + 4 * 524 + 8);
static_assert(offsetof(GAMEPLAY_STATE, patch_count) == 128 + 4 * 524 + 12);
static_assert(sizeof(GAMEPLAY_STATE) == 128 + 4 * 524 + 16);
#endif

extern "C" {
extern GAMEPLAY_STATE gameplay_state;
}
