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
// A reader of archive entries refuses the entry (its size, its contents): when the active gameplay
// plugin replaces it, the plugin's stop is said ("plugins: ID stopped the game: its FOLDER/E.bin,
// entry E of AFSnn, WHAT", and in its status) and 1 returned, the caller then ending the run;
// else 0, nothing said. WHAT is the reader's words: "is a font entry of N bytes, more than ...".
int32_t port_gameplay_entry_stop(int32_t archive, int32_t entry, const char* what);
}
