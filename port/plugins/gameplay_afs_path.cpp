// Which archive entries the active gameplay plugin replaces. Until the plugin loader answers this,
// one entry can be listed by hand (the tests do): archive, entry and the plugin's folder for it.
#include <stdio.h>
#include <stdint.h>

#include "port/plugins/plugin_dispatch.h"

extern "C" {

port_gameplay_afs_listing port_gameplay_afs_listed = {-1, -1, {0}};

__attribute__((weak)) int32_t port_gameplay_afs_path(int32_t archive, int32_t entry, char* destination,
                                                     uint32_t size) {
  const port_gameplay_afs_listing& l = port_gameplay_afs_listed;
  if (l.folder[0] == 0 || l.archive != archive || l.entry != entry || size == 0) return 0;
  int n = snprintf(destination, size, "%s/%d.bin", l.folder, entry);
  return n > 0 && static_cast<uint32_t>(n) < size ? 1 : 0;
}

}  // extern "C"
