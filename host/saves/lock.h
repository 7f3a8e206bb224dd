// A boot of the game and a restore of its saves never run on one save folder at once: every boot
// holds a shared lock on the folder itself (flock on the folder, so no lock file lies among the
// saves) from before the module starts until it exits, and a restore or its preview takes it
// exclusively. Boots share it with one another: two games on one folder run as they always did.
#pragma once
#include <string>

// The boot's hold, kept until the process ends. A restore that holds the folder is waited for a
// few seconds; after that a line says why and the process exits 1. A folder that cannot be opened
// is said in a line, and the boot goes on without the hold; one that does not exist yet is held
// once it does, before the keeper makes a point in it.
void host_save_lock_boot(const char* save);
void host_save_lock_boot_late();
// Lets the boot's hold go (for tests that play several boots in one process).
void host_save_lock_boot_release();
