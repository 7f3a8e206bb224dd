// Installs a gameplay pack as the launcher does and writes down how the launcher would start the
// game: imports ZIP into SAVE's plugins folder, installs and enables it with the launcher's own
// functions, then writes into OUT the program, arguments, folder and environment of
// game_command for a player run on that save folder ("program", "arg", "cwd" and "env" lines).
// With --placed, the pack folder SAVE/plugins/ID was put there by hand, as a player may do with a
// pack the import refuses: it is only enabled. With --list, SAVE's installed packs are written one
// JSON line each, as the launcher's Plugins tab has them.
//
// usage: plugin-pack-setup SAVE ZIP GAME OUT
//        plugin-pack-setup --placed SAVE ID GAME OUT
//        plugin-pack-setup --list SAVE
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "launcher/game_process.h"
#include "launcher/installed_plugins.h"
#include "launcher/plugin_import.h"
#include "launcher/plugin_install.h"
#include "launcher/plugins_json.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--list") {
    std::vector<PluginInfo> plugins;
    if (op_error e = list_plugins(argv[2], &plugins)) {
      fprintf(stderr, "list: %s\n", e->c_str());
      return 1;
    }
    for (const PluginInfo& p : plugins) printf("%s\n", nlohmann::ordered_json(p).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
  }
  bool placed = argc == 6 && std::string(argv[1]) == "--placed";
  if (placed) {
    argc--;
    argv++;
  }
  if (argc != 5) {
    fprintf(stderr, "usage: plugin-pack-setup SAVE ZIP GAME OUT\n       plugin-pack-setup --placed SAVE ID GAME OUT\n"
                    "       plugin-pack-setup --list SAVE\n");
    return 2;
  }
  std::string save = argv[1];
  mkdir(save.c_str(), 0755);
  std::string id = argv[2];
  if (!placed) {
    StagedPlugin staged;
    if (op_error e = import_plugin(save, argv[2], [](uint64_t, uint64_t) {}, &staged)) {
      fprintf(stderr, "import: %s\n", e->c_str());
      return 1;
    }
    if (op_error e = install_staged(save, staged.staging, &id)) {
      fprintf(stderr, "install: %s\n", e->c_str());
      return 1;
    }
  }
  if (op_error e = set_plugin_enabled(save, id, true)) {
    fprintf(stderr, "enable: %s\n", e->c_str());
    return 1;
  }
  // In a player run the host hands the game its save folder so.
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  child_command c = game_command(argv[3], save, "--play");
  FILE* out = fopen(argv[4], "w");
  if (!out) return 1;
  fprintf(out, "program %s\n", c.program.c_str());
  for (const std::string& a : c.args) fprintf(out, "arg %s\n", a.c_str());
  fprintf(out, "cwd %s\n", c.working_folder.c_str());
  for (const std::string& e : c.environment) fprintf(out, "env %s\n", e.c_str());
  fclose(out);
  printf("%s\n", id.c_str());
  return 0;
}
