// Lists one replaced archive entry in the active gameplay plugin's records, as the plugin loader
// would, and clears them again.
#pragma once
#include <stdio.h>
#include <string.h>

#include "port/plugins/gameplay_state.h"
#include "port/runtime/module_address.h"

namespace gameplay_fixture {

inline void list_entry(int32_t archive, int32_t entry, const char* folder) {
  static int32_t entries[1];
  entries[0] = entry;
  memset(&gameplay_state, 0, sizeof gameplay_state);
  GAMEPLAY_AFS& a = gameplay_state.afs[0];
  a.archive = archive;
  snprintf(a.folder, sizeof a.folder, "%s", folder);
  a.entries = port_addr(entries);
  a.entry_count = 1;
  gameplay_state.afs_used = 1;
}

inline void clear() { memset(&gameplay_state, 0, sizeof gameplay_state); }

}  // namespace gameplay_fixture
