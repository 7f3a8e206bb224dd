// Which archive entries the active gameplay plugin replaces, from its records in gameplay_state, and
// the stop that names it when the game cannot use one of them.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "port/disc/disc.h"
#include "port/plugins/gameplay_state.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/plugins/plugin_list.h"
#include "port/plugins/plugin_status.h"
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

int32_t port_gameplay_entry_stop(int32_t archive, int32_t entry, const char* what) {
  char path[port_disc_path_size];
  // Whether a pack is active is the host's to say (port_gameplay_stopped): rule code can write the
  // module's copy of the id.
  if (!port_gameplay_afs_path(archive, entry, path, sizeof path)) return 0;
  // The file as the pack names it: its folder's own name and the entry's file.
  const char* file = path + strlen(path);
  for (int slashes = 0; file > path; file--) {
    if (file[-1] == '/' && ++slashes == 2) break;
  }
  char reason[port_disc_path_size + 256];
  snprintf(reason, sizeof reason, "its %s, entry %d of AFS%02d, %s", file, entry, archive, what);
  return port_gameplay_stopped(port_pack_stop_entry, reason);
}

}  // extern "C"
