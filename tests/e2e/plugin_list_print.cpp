// Prints the launcher's list of the installed plugins of SAVE as the page gets it: one JSON array,
// the game's reports of its last start included.
//
// usage: plugin-list-print SAVE
#include <stdio.h>

#include "launcher/installed_plugins.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: plugin-list-print SAVE\n");
    return 2;
  }
  std::vector<PluginInfo> list;
  if (op_error e = list_plugins(argv[1], &list)) {
    fprintf(stderr, "%s\n", e->c_str());
    return 1;
  }
  printf("%s\n", nlohmann::ordered_json(list).dump().c_str());
  return 0;
}
