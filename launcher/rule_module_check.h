// A gameplay pack's rule module looked at when the pack is imported, the way the game reads it
// when it boots with the pack: read whole by the game's own reader (built natively; see
// launcher/rule_module_host.h), so its header, "dylink.0" section, sections, types, imports (by
// the game's own rule over its guest symbol table's names), exports, function bodies, data and
// element segments are judged in the game's words, then its exports as the game binds them to
// the rule hooks. A file that fails here would only be refused at boot, long after the player was
// told the pack installed; one that passes can still be refused by its start code, which only
// the game can run.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "launcher/operations.h"
#include "launcher/plugin_manifest.h"
#include "port/plugins/rule_binding.h"

// The game reads no larger rule module.
constexpr size_t rule_module_file_max = port_rules_file_max;

// None when the game's reader and binding take the bytes (at most rule_module_file_max of them),
// else the game's own reason.
op_error check_rule_module_bytes(const uint8_t* bytes, size_t size);
// For a gameplay manifest: the files its "gameplay" names in the folder, as the game reads them once
// the pack is installed in `installed` (the folder's path as the game will name it): the names by
// the game's rules, every path within the game's lengths, each replaced archive entry's file
// there, the data patches file by the game's reader with its patches inside the game data, and
// the rule module taken by the check above. The refusal ("its rules.wasm is ...", of the pack)
// names the file and says what is wrong; of the rule module, in the words of the game's refusal
// line for it.
op_error check_gameplay_files(const json_tree& manifest, const std::string& folder, const std::string& installed);
