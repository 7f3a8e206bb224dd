// The game's verdict on prepared save folders, for the launcher's tests to hold its own against:
// DIR/0, DIR/1, ... each hold plugins.json and plugins/case-pack. One line per folder, "N taken"
// when the loader made case-pack the active gameplay pack, else "N refused", then "done N".
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "port/plugins/plugin_list.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

SCENARIO(manifest_verdicts) {
  if (port_test::scenario_usage("usage: manifest_verdicts DIR\n")) return;
  const char* dir = port_test::scenario_argv[0];
  char base[512], lines[600];
  snprintf(lines, sizeof lines, "%s/loader.lines", dir);
  int32_t n = 0;
  for (;; n++) {
    snprintf(base, sizeof base, "%s/%d", dir, n);
    struct stat st;
    if (stat(base, &st) != 0) break;
    port_plugin_lines = fopen(lines, "w");
    int32_t taken = port_gameplay_load(base, nullptr);
    if (port_plugin_lines) fclose(port_plugin_lines);
    port_plugin_lines = nullptr;
    bool ours = taken == 1 && strcmp(port_gameplay_id(), "case-pack") == 0;
    printf("%d %s\n", n, ours ? "taken" : "refused");
    port_gameplay_reset();
  }
  printf("done %d\n", n);
}
