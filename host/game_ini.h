// game.ini, the player's settings file in the settings folder: a store of its text lines that is
// read once, looked up and changed by key, and written back whole through a part made new beside
// it and a rename, so the file on disk is always either the old one or the complete new one.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr int host_ini_max_lines = 256;
constexpr int host_ini_line_max = 2047;  // characters a key lookup or a set line looks at
constexpr const char host_ini_header[] = "# Vexa Clash game settings";

// Reads "<settings folder>/game.ini" into the store, replacing what it held (the first 256 lines);
// a missing file, or no settings folder, leaves the store empty.
void host_ini_read();
// The value of the uppermost line with this key, in a static 1024-byte buffer valid until the
// next call; nullptr when no line has the key.
const char* host_ini_get(const char* key);
// Replaces the first line with the key by "key=value", else appends it (after the header line
// when the store is empty). A full store takes no new line.
void host_ini_set(const char* key, const char* value);
// Writes the store to "<settings folder>/game.ini"; failures print a "[host]" line and leave the
// old file as it was. The save keeper is asked first (host/saves/keeper.h): in a save folder while a
// gameplay pack is loaded, the old bytes are kept, or the write is skipped with the keeper's line.
// A FIFO, a socket or a device at game.ini is never replaced: "[host] cannot save PATH: it is no
// plain file". True when the file was written.
bool host_ini_write();

// The store's lines, in file order (without their line feeds).
int host_ini_line_count();
const char* host_ini_line(int index);
// Empties the store.
void host_ini_clear();

// Splits a game.ini line into key and value, trimmed: false for empty lines, comments ("#") and
// lines without "=". Looks at the first 2047 characters of the line only.
bool host_ini_parse_line(const char* line, char* key, size_t key_size, char* value, size_t value_size);

// ---- VIDEO options --------------------------------------------------------------------------

enum host_texture_filter : uint32_t {
  host_filter_native = 0,
  host_filter_nearest = 1,
  host_filter_bilinear = 2,
  host_filter_scale2x = 3,
  host_filter_scale4x = 4,
};
constexpr uint32_t host_render_scale_fit = 6;  // the automatic scale of the display

struct host_video_options {
  uint32_t render_scale;  // 1 to 5, or host_render_scale_fit
  uint32_t sprite_filter;
  uint32_t poly_filter;
  uint32_t widescreen;  // 0 or 1
  const char* render_scale_source;  // "default", "--render-scale", "PORT_RENDER_SCALE", "game.ini", "Options"
  const char* filter_source;        // "default", "VEXA_GS_TEXFILTER", "game.ini", "Options"
  bool loaded;
};

// The process's VIDEO options, loaded on first use.
host_video_options& host_video_options_current();
// The word of a filter mode ("native" ... "scale4x").
const char* host_texture_filter_name(uint32_t mode);

// Fills the options from --render-scale, the environment and game.ini.
void host_video_settings_load(host_video_options* options);
// Stores render_scale, texture_filter and widescreen in game.ini (player runs only).
void host_video_settings_save(const host_video_options* options);

// ---- Window settings at exit ----------------------------------------------------------------

// The window's last windowed size and fullscreen flag: false when no window is shown or its size
// is unknown.
bool host_window_state(int* width, int* height, bool* fullscreen);
// The display state reports the window here as it changes.
void host_window_state_note(bool shown, int width, int height, bool fullscreen);
// Exit handler of player runs: stores window=WxH and fullscreen=on|off when they changed.
void host_window_settings_save();
