/*
 * Keeps the run's settings in static storage: setters copy strings into fixed buffers, so the
 * pointers that getters return outlive the caller's string, but a later set changes the text
 * behind them.
 */
#include "host/run_kind.h"

#include <stdlib.h>
#include <string.h>

host_save_snapshot_record host_save_snapshot;

namespace {
bool host_player_run;
char host_settings_path[1024];
bool host_render_scale_given;
char host_render_scale_value[16];

// Needs size of at least 1, or size - 1 wraps; longer input is cut silently, so 16 bytes hold 15
// characters.
void host_copy_bounded(char* out, size_t size, const char* in) {
  size_t n = strnlen(in, size - 1);
  memcpy(out, in, n);
  out[n] = 0;
}
}  // namespace

bool host_is_player_run() { return host_player_run; }
void host_set_player_run(bool player) { host_player_run = player; }

const char* host_settings_folder() { return host_settings_path; }
void host_set_settings_folder(const char* path) {
  host_copy_bounded(host_settings_path, sizeof host_settings_path, path ? path : "");
}

const char* host_save_dir() {
  const char* dir = getenv("PORT_SAVE_DIR");
  return dir && *dir ? dir : "save";
}

const char* host_render_scale_option() { return host_render_scale_given ? host_render_scale_value : nullptr; }
void host_set_render_scale_option(const char* value) {
  // Kept apart from the text because an empty value and nullptr both leave the buffer empty.
  host_render_scale_given = value != nullptr;
  host_copy_bounded(host_render_scale_value, sizeof host_render_scale_value, value ? value : "");
}

bool host_env_flag(const char* name) {
  const char* v = getenv(name);
  // Compares the whole text, so "00" and "false" count as on.
  return v && *v && strcmp(v, "0") != 0;
}
