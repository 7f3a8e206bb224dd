// Dispatch of file opens to plugins: registered subscribers name a path first, else the file
// overlays decide.
#include "port/plugins/plugin_dispatch.h"

#include "port/disc/disc.h"

extern "C" const char* port_plugin_dispatch_file_open(const char* path) {
  // No file-open subscriber can register before the plugin interface exists, so the overlays
  // alone answer.
  return port_vfs_resolve(path);
}
