// What the settings step settles for the later host parts: the run kind, the per-user settings
// folder, the saves snapshot and the --render-scale value. The settings step sets them before
// the crash handlers and the module start; everything else only reads them.
#pragma once
#include <stddef.h>
#include <stdint.h>

// True in a player run (the game as the player starts it), false in a harness run. Until the
// settings step decides, a run is a harness run.
bool host_is_player_run();
void host_set_player_run(bool player);

// The per-user settings folder that holds game.ini; "" until chosen (always so in harness runs).
const char* host_settings_folder();
// Copies at most 1023 bytes of path.
void host_set_settings_folder(const char* path);

// The saves folder of reports: PORT_SAVE_DIR, or "save" when that is unset or empty.
const char* host_save_dir();

// The saves taken at start, written into each report. Entries are filled by the settings step
// and never change afterwards, so a dying process can still write them without allocating.
constexpr int host_save_snapshot_max = 64;
constexpr int host_save_name_max = 63;
struct host_save_entry {
  char name[host_save_name_max + 1];
  uint8_t* bytes;  // malloc'd, owned by the snapshot for the process's life
  size_t size;
};
struct host_save_snapshot_record {
  host_save_entry entries[host_save_snapshot_max];
  int count;
};
extern host_save_snapshot_record host_save_snapshot;

// The --render-scale value of the command line, or nullptr when none was given.
const char* host_render_scale_option();
// Copies at most 15 bytes of value; nullptr clears it.
void host_set_render_scale_option(const char* value);

// True when the variable is set to something other than an empty value and "0".
bool host_env_flag(const char* name);
