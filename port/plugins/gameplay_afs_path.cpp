// Which archive entries the active gameplay plugin replaces, from its records in gameplay_state, and
// the words that name it in a stop on one of them.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "port/disc/disc.h"
#include "port/plugins/gameplay_state.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/module_address.h"

extern "C" {

GAMEPLAY_STATE gameplay_state;

int32_t port_gameplay_afs_path(int32_t archive, int32_t entry, char* destination, uint32_t size) {
  int32_t used = gameplay_state.afs_used;
  if (used > static_cast<int32_t>(gameplay_afs_records)) used = gameplay_afs_records;
  for (int32_t r = 0; r < used; r++) {
    const GAMEPLAY_AFS& a = gameplay_state.afs[r];
    if (a.archive != archive || a.entry_count <= 0) continue;
    uint64_t bytes = 4ull * static_cast<uint32_t>(a.entry_count);
    if (a.entries == 0 || !port_in_memory(a.entries, bytes)) continue;
    const int32_t* listed = port_at<const int32_t>(a.entries);
    for (int32_t i = 0; i < a.entry_count; i++) {
      if (listed[i] != entry) continue;
      // The first hit wins. A path that does not fit is not cut into another file's name.
      int n = size ? snprintf(destination, size, "%.*s/%d.bin", static_cast<int>(strnlen(a.folder, sizeof a.folder)),
                              a.folder, entry)
                   : -1;
      return n > 0 && static_cast<uint32_t>(n) < size ? 1 : 0;
    }
  }
  return 0;
}

int32_t port_gameplay_entry_note(int32_t archive, int32_t entry, char* out, uint32_t size) {
  if (size == 0) return 0;
  out[0] = 0;
  char path[port_disc_path_size];
  if (!gameplay_state.id[0] || !port_gameplay_afs_path(archive, entry, path, sizeof path)) return 0;
  int n = snprintf(out, size, "; entry %d of AFS%02d is gameplay pack %s's %s: starting the game without it tells "
                   "whether it is the cause", entry, archive, gameplay_state.id, path);
  return n < 0 ? 0 : static_cast<int32_t>(strnlen(out, size));
}

}  // extern "C"
