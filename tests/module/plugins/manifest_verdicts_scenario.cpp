// The game's verdict on prepared save folders, for the launcher's tests to hold its own against:
// DIR/0, DIR/1, ... each hold plugins.json and plugins/case-pack. One line per folder, "N taken"
// when the loader made case-pack the active gameplay pack, "N stopped" when it did but its patches
// leave the game data (the boot then stops), else "N refused" with the loader's reason after it
// when it gave one; then "done N".
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "port/plugins/data_patches.h"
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
    if (ours) {
      bool fit = port_data_patches_fit(gameplay_state.patches, static_cast<uint32_t>(gameplay_state.patch_count),
                                       port_data_patches_base, port_data_patches_size);
      printf("%d %s\n", n, fit ? "taken" : "stopped");
    } else {
      char text[600] = "";
      if (FILE* f = fopen(lines, "rb")) {
        text[fread(text, 1, sizeof text - 1, f)] = 0;
        fclose(f);
      }
      const char* reason = strstr(text, "case-pack refused: ");
      printf("%d refused%s%.*s\n", n, reason ? " " : "", reason ? static_cast<int>(strcspn(reason + 19, "\n")) : 0,
             reason ? reason + 19 : "");
    }
    port_gameplay_reset();
  }
  printf("done %d\n", n);
}
