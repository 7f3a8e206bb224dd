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
// The run stops because of the active pack after all: its line on standard error names the pack
// and the reason ("plugins: ID refused: REASON" at the boot, with port_pack_refused: its data
// patches do not fit; "plugins: ID stopped the game: REASON", with port_pack_stopped: an entry of
// it the game cannot use), and the status file of the last load says so too. The caller ends
// the run.
void port_gameplay_stopped(const char* state, const char* reason);
const char* port_gameplay_id();
const char* port_gameplay_rules();
uint32_t port_gameplay_patch(int32_t index);
int32_t port_gameplay_patch_count();
void port_gameplay_reset();
}
