#include "host/saves/run_files.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/resolve_path.h"
#include "host/saves/files_at.h"
#include "host/saves/kept_lists.h"

namespace {

constexpr const char* host_run_file_names[] = {
    "game-running.lock",       // held by the launcher that started the game
    "last-run.log",            // the launcher's copy of the game's lines
    "plugin-status.json",      // the packs' verdicts, written at every boot
    "plugin-status.json.tmp",  // ... through this part
    "plugins.tmp",             // the part an older launcher wrote plugins.json through
    "game.tmp",                // ... and game.ini, where the settings lie in the save folder
};
constexpr const char* host_run_folder_names[] = {"reports"};
// The files written whole through a part ".NAME.part-PID" beside them whose parts are the run's
// own: the launcher's plugins.json and game.ini (the files themselves are kept like any save).
constexpr const char* host_run_parted_names[] = {"plugins.json", "game.ini"};

// name is the part of a file written whole as ".FILE.part-PID" (or ".FILE.part.N-PID").
bool host_part_of(const std::string& name, const char* file) {
  const std::string stem = std::string(".") + file + ".part";
  return name.compare(0, stem.size(), stem) == 0 &&
         (name.size() == stem.size() || name[stem.size()] == '-' || name[stem.size()] == '.');
}

constexpr const char host_packs_folder_name[] = "plugins";
std::string host_packs_inside;  // the game's packs' folder below the save folder, "" for none

}  // namespace

bool host_save_run_file(const std::string& rel) {
  for (const char* name : host_run_file_names)
    if (rel == name || host_part_of(rel, name)) return true;
  for (const char* folder : host_run_folder_names)
    if (host_path_within(rel, folder)) return true;
  for (const char* name : host_run_parted_names)
    if (host_part_of(rel, name)) return true;
  return false;
}

void host_save_packs_folder(const std::string& save, const std::string& packs) {
  host_packs_inside.clear();
  if (!packs.empty() && packs.size() > save.size() && host_path_within(packs, save))
    host_packs_inside = packs.substr(save.size() + 1);
}

void host_save_packs_folder_from_environment(const std::string& save) {
  const char* env = getenv("PORT_PLUGIN_DIR");
  const std::string packs = env && *env ? std::string(env) : save + "/" + host_packs_folder_name;
  char cwd[PATH_MAX], real[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) && host_resolve_path(packs.c_str(), cwd, real, sizeof real) == 0)
    host_save_packs_folder(save, real);
  else
    host_save_packs_folder(save, "");
}

host_restore_name host_restore_name_of(const std::string& rel) {
  if (!host_rel_plain(rel)) return host_restore_name::outside;
  if (host_path_within(rel, host_keep_folder_name)) return host_restore_name::kept;
  if (host_path_within(rel, host_packs_folder_name) ||
      (!host_packs_inside.empty() && host_path_within(rel, host_packs_inside)))
    return host_restore_name::packs;
  if (host_save_run_file(rel)) return host_restore_name::run_file;
  return host_restore_name::file;
}

const char* host_restore_name_why(host_restore_name judged) {
  switch (judged) {
    case host_restore_name::file:
      return "in the save folder";
    case host_restore_name::outside:
      return "outside the save folder";
    case host_restore_name::kept:
      return "among the game's kept copies";
    case host_restore_name::packs:
      return "among the installed gameplay packs";
    case host_restore_name::run_file:
      return "one of the files the game keeps for itself";
  }
  return "";
}
