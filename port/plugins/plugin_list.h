// The gameplay pack the player enabled, read at start-up: the enabled list, each pack's manifest
// and its checks, the one active pack's archive entries, data patches and rule module.
#pragma once
#include <stdint.h>
#include <stdio.h>

#include "data_symbols.h"
#include "port/runtime/direct_routine.h"

namespace plugin_list {
// The rule modules' binding: the path and id give 0 or the module address of a refusal text.
extern port_direct<uint32_t(const char*, const char*), ::port_rules_load> port_rules_load;
extern port_direct<void(), ::port_rules_reset> port_rules_reset;
extern port_direct<int32_t(), ::port_rules_hooks> port_rules_hooks;
}  // namespace plugin_list

// Where the loader's lines go; 0 is standard error (tests point it at a file).
extern FILE* port_plugin_lines;

extern "C" {
int32_t port_gameplay_load(const char* base, const char* plugins);
// The run stops because of the active pack after all, of a kind of port/plugins/plugin_status.h
// (port_pack_stop_patches at the boot: its data patches do not fit; port_pack_stop_entry: an entry
// of it the game cannot use): the host says the stop's line, naming the pack it recorded ("plugins:
// ID refused: REASON", "plugins: ID stopped the game: REASON") and keeps it in the pack's status and
// the report. 1 once said; 0 when the host knows no pack, for a second stop or inside a pack's load,
// the caller then saying its own line. The caller ends the run.
int32_t port_gameplay_stopped(int32_t kind, const char* reason);
const char* port_gameplay_id();
const char* port_gameplay_rules();
uint32_t port_gameplay_patch(int32_t index);
int32_t port_gameplay_patch_count();
void port_gameplay_reset();
}
