// Calls from the port into the plugins' registered hooks (the graphics and clock dispatchers are
// declared with their callers, port/hal/graphics_entries.h and port/runtime/clocks.h).
#pragma once
#include <stdint.h>

extern "C" {
// The path to open for a game file: a file-open subscriber's answer, else the overlays' choice
// (port_vfs_resolve).
const char* port_plugin_dispatch_file_open(const char* path);
// A pad port's button word after the input subscribers, each given the port as passed and the
// word so far.
uint32_t port_plugin_dispatch_input(uint32_t port, uint32_t word);
// Nonzero after writing into destination the active gameplay plugin's replacement file for an
// archive entry ("%s/%d.bin" in its folder for the archive); 0 when the plugin has none.
int32_t port_gameplay_afs_path(int32_t archive, int32_t entry, char* destination, uint32_t size);
// What a stop on an archive entry the game cannot use adds when the active gameplay plugin
// replaces it ("; entry E of AFSnn is gameplay pack ID's FILE: ..."), else ""; its length.
int32_t port_gameplay_entry_note(int32_t archive, int32_t entry, char* out, uint32_t size);
}
