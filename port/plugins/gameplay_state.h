// The active gameplay plugin as the game keeps it: all zero when none is active. The plugin
// loader fills it at start-up; the archive opener and the data patches read it.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t gameplay_afs_records = 4;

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
  uint32_t patch_buffer;  // the data-patches file, kept while the patches are in use
  uint32_t patches;       // the patch table
  int32_t patch_count;
};
static_assert(offsetof(GAMEPLAY_STATE, afs) == 128);
static_assert(offsetof(GAMEPLAY_STATE, afs_used) == 128 + 4 * 524);

extern "C" {
extern GAMEPLAY_STATE gameplay_state;
}
