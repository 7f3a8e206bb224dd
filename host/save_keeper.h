// The player's save files outlive any gameplay pack. Rule code writes the game's memory, and the
// game's own code calls whatever routine's slot it finds in a pointer there, so no list of
// routines can say which ones a pack reaches; every removal, rename and write of the module ends
// in the host's file imports, and those ask here first. While a gameplay pack is loaded, before
// the module replaces, truncates, writes, renames or removes any file of the save folder (one the
// boot found or one it made), the bytes the file holds are kept in the boot's restore point under
// SAVE/before-packs/ (host/save_points.h) unless exactly those bytes are kept there already; when
// the copy cannot be made the change is refused. `vexa-game --restore-saves [N]` puts a point back
// (host/save_restore.h).
#pragma once
#include <stdint.h>

#include "host/save_points.h"

// Takes the save folder and the packs' folder (which hold no saves) and the boot's time, which
// names its point. Called once at start, before the module runs; save may be relative to the
// current folder. False when save cannot be resolved.
bool host_save_keeper_setup(const char* save, const char* plugins);
// Forgets the boot's point: nothing is kept afterwards (the state before setup).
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
// one line naming the pack). A path that is a folder stands for every file below it.
int host_save_keep(const char* path, host_save_change change);
