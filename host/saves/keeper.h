// The player's save files outlive any gameplay pack. A pack's data patches and archive entries
// change what the game does, rule code writes the game's memory, and the game's own code calls
// whatever routine's slot it finds in a pointer there, so no list of routines can say which ones a
// pack reaches; every removal, rename and write of the module ends in the host's file imports, and
// those ask here first, and tell here once a change is done. While a gameplay pack is loaded, before the module replaces, truncates,
// writes, renames or removes any file of the save folder (one the boot found or one it made), the
// bytes the file holds are stored in SAVE/before-packs/ and listed in the boot's restore point
// (host/saves/points.h); when they cannot be kept the change is refused. What the boot leaves in
// each file is recorded (host/saves/pack_left.h), so the next boot with a pack tells the player's
// bytes from a pack's by the bytes themselves. `vexa-game
// --restore-saves [N|NAME]` puts a point back (host/saves/restore.h).
#pragma once
#include <stdint.h>

#include "host/saves/points.h"

// Takes the save folder and the packs' folder (which hold no saves) and the boot's time, which
// names its point. Called once at start, before the module runs; save may be relative to the
// current folder. bytes_max bounds before-packs (tests give a small one). False when save cannot
// be resolved.
bool host_save_keeper_setup(const char* save, const char* plugins, uint64_t bytes_max = host_points_bytes_max);
// Forgets the boot's point and pack: nothing is kept afterwards (the state before setup).
void host_save_keeper_reset();
// SAVE/before-packs resolved, "" before setup.
const char* host_save_keeper_folder();

// The saves follow the pack the game took. The module names each pack it tries, before any of the
// pack's rule code runs (one refused before then leaves no trace here: the next one tried is the
// boot's), and "" once its packs are read with none taken; ran then names the pack whose rule code
// ran in the boot and was refused since ("" when none ran). A boot in which no pack was taken, no
// pack's rule code ran and nothing was kept is a boot without a pack; any other is a boot with one,
// whatever becomes of the pack afterwards. At its first kept change, a boot with a pack records the
// player's versions of the saves (player.txt: the bytes no boot with a pack wrote), what it finds
// (pack-left.txt) and the mark that it had a pack, so a boot that could keep no change leaves them
// as it found them; a boot that ends its load without a pack takes
// the mark away and writes nothing else. A mark that is no plain file is said and set aside by
// either, so only the boot that finds it is in doubt.
void host_save_keeper_pack(const char* id, const char* ran = "");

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

// After the module's import changed path (a descriptor opened for writing closed, a rename onto or
// from it, a removal; the host's own game.ini written): what the boot now leaves there, recorded in
// pack-left.txt while a pack is loaded. A path that is a folder stands for every file below it.
void host_save_changed(const char* path);
// A descriptor the module opened for writing on path, and its close, which is when what was written
// there is done (host_save_changed).
void host_save_opened(int fd, const char* path);
void host_save_closed(int fd);
