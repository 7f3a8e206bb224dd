// Dispatch of port events to plugins: file opens (registered subscribers name a path first, else
// the file overlays decide) and pad words.
#include "port/plugins/plugin_dispatch.h"

#include "port/disc/disc.h"

extern "C" const char* port_plugin_dispatch_file_open(const char* path) {
  // No file-open subscriber can register before the plugin interface exists, so the overlays
  // alone answer.
  return port_vfs_resolve(path);
}

extern "C" uint32_t port_plugin_dispatch_input(uint32_t, uint32_t word) {
  // No input subscriber can register before the plugin interface exists: the word stays as it is.
  return word;
}
