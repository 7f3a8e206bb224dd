// The player's save files outlive any gameplay pack. Rule code writes the game's memory, and the
// game's own code calls whatever routine's slot it finds in a pointer there, so no list of
// routines can say which ones a pack reaches; every removal, rename and write of the module ends
// in the host's file imports, and those ask here first. While a gameplay pack is loaded, a file
// the save folder held when the boot began is copied, byte for byte, into
// SAVE/before-packs/BOOT-TIME/ before the module first replaces, truncates, writes, renames or
// removes it (one copy a boot: the boot's own); when the copy cannot be made the change is
// refused. `vexa-game --restore-saves` puts the newest boot's copies back in one step.
#pragma once
#include <stdint.h>

// The folder under the save folder that holds the kept copies. The module never reaches it.
inline constexpr const char host_keep_folder_name[] = "before-packs";

// Takes the boot's list of the save folder's files (below it, but for its plugins folder and the
// keep folder) and the boot's time, which names its copies' folder. Called once at start, before
// the module runs; save may be relative to the current folder. False when save cannot be resolved.
bool host_save_keeper_setup(const char* save, const char* plugins);
// Forgets the boot's files and copies: nothing is kept afterwards (the state before setup).
void host_save_keeper_reset();
// SAVE/before-packs resolved, "" before setup.
const char* host_save_keeper_folder();

enum class host_save_change : uint8_t {
  write,        // opened for writing, created over, truncated, appended to
  remove,       // unlink, rmdir
  rename_from,  // a rename's source leaves its place
  rename_onto,  // a rename's target is replaced
};

// Before the module's import changes path (as the module gave it, relative to the current
// folder): 0 to go on, else the errno the import fails with (the copy could not be made, said in
// one line naming the pack). A path that is a folder stands for every boot file below it.
int host_save_keep(const char* path, host_save_change change);

// The one recovery step: the newest boot's copies of the save folder go back into their places
// (over what is there now) and leave the keep folder; a second run goes one boot further back.
// Prints what it did. 0, or 1 after a line saying what failed (what went back stays back, the
// rest stays kept for another try).
int host_saves_restore(const char* save);
