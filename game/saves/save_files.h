// The save files: the flow switch, the save folder and paths, whole-file reads and crash-safe
// writes of one save kind, the save log; the port state the boot load keeps for the save reset.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/saves/saves.h"

extern "C" {
// -1 until first asked, then 0 (saves in host files) or 1 (the memory-card screens).
extern int32_t port_save_flow;
extern int32_t port_save_log_on;
extern char port_save_default_dir[1024];
// The system image of the game's defaults, kept by the file-flow boot load for the save reset.
extern uint8_t port_default_system_image[system_image_size];
extern uint8_t port_default_system_kept;
}

constexpr uint32_t save_path_size = 1024;

// The folder and each of its parents; failures (the folder exists) are ignored.
void port_save_make_folders(const char* dir);
// Syncs the folder that holds path, so a rename in it is on the disc.
void port_save_sync_folder(const char* path);
// Removes the temporary file of the kind's file ("<file>.tmp") that a run killed while writing it
// left behind; a folder of that name stays.
void port_save_remove_stale_temporary(int32_t kind);
// Keeps the kind's file, read whole but refused for what it holds, as a damaged file is kept
// ("<file>.bad", ...), with its line naming why.
void port_save_keep_refused(int32_t kind, const char* why);
// Says on standard error that writing path failed and why ("[save] cannot write PATH: CAUSE");
// failed_at is the file the failing call named, path or the temporary file it is written through.
void port_save_report_write_failure(const char* path, const char* failed_at, int error);
