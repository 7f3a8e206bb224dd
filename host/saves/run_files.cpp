#include "host/saves/run_files.h"

#include <string.h>

namespace {

constexpr const char* host_run_file_names[] = {
    "game-running.lock",       // held by the launcher that started the game
    "last-run.log",            // the launcher's copy of the game's lines
    "plugin-status.json",      // the packs' verdicts, written at every boot
    "plugin-status.json.tmp",  // ... through this part
};
constexpr const char* host_run_folder_names[] = {"reports"};

}  // namespace

bool host_save_run_file(const std::string& rel) {
  for (const char* name : host_run_file_names)
    if (rel == name) return true;
  for (const char* folder : host_run_folder_names) {
    size_t n = strlen(folder);
    if (rel.compare(0, n, folder) == 0 && (rel.size() == n || rel[n] == '/')) return true;
  }
  return false;
}
