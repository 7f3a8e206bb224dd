// What the save layer never keeps and a restore never touches, judged once for the keeper, the
// restore's plan and the journal's reader: the kept copies (before-packs), the installed gameplay
// packs, and the files the game and its launcher keep for themselves in the save folder (the
// launcher's lock, run log and the parts it writes plugins.json and game.ini through, the packs'
// verdicts the game writes anew at every boot, the reports of stops). None of them is a save: never
// listed as the player's, never kept while a pack is loaded, never restored (an old lock or verdict
// put back would tell of another start, and a pack's files are the packs' folder's own).
#pragma once
#include <stdint.h>

#include <string>

// rel, a plain name below the save folder, is one of the run's own files or lies in one of its
// folders.
bool host_save_run_file(const std::string& rel);

// The packs' folder as it lies below the resolved save folder: "plugins" always (the launcher
// installs there), and packs, the folder the game reads them from (PORT_PLUGIN_DIR), when it lies
// inside save too. Both resolved; a packs outside the save folder adds nothing.
void host_save_packs_folder(const std::string& save, const std::string& packs);
// The packs' folder of a save folder as the game finds it (PORT_PLUGIN_DIR, else SAVE/plugins),
// resolved against the current folder: set for save (resolved) as host_save_packs_folder does.
void host_save_packs_folder_from_environment(const std::string& save);

// What the save layer may do to a name below the save folder (a point's, a journal's, a file the
// module changes): keep and restore it, or never (a name that leaves the save folder, anything
// under before-packs, the packs' folder, one of the run's own files).
enum class host_restore_name : uint8_t { file, outside, kept, packs, run_file };
host_restore_name host_restore_name_of(const std::string& rel);
// Where a name so judged lies: "outside the save folder", "among the game's kept copies", ...
const char* host_restore_name_why(host_restore_name judged);
