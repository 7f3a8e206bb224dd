// A gameplay pack's rule module looked at when the pack is imported, the way the game looks at it
// when it boots with the pack: its name, the header and the section directory with the side-module
// "dylink.0" section, the types, the imports by what the game offers (the game's own rule,
// port/plugins/rule_module_rules.h, over its guest symbol table's names), and the exports as the
// game binds them to the rule hooks. A file that fails here would only be refused at boot, long
// after the player was told the pack installed; one that passes can still be refused by the
// game's later checks (its code and its start code, which only the game can run).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "launcher/operations.h"
#include "launcher/plugin_manifest.h"

// The game reads no larger rule module.
constexpr size_t rule_module_file_max = 16u << 20;

// None when the bytes pass the game's first checks, else the game's own reason.
op_error check_rule_module_bytes(const uint8_t* bytes, size_t size);
// For a gameplay manifest: the files its "gameplay" names in the folder, as the game reads them once
// the pack is installed in `installed` (the folder's path as the game will name it): the names by
// the game's rules, every path within the game's lengths, each replaced archive entry's file
// there, the data patches file by the game's reader with its patches inside the game data, and
// the rule module passing the checks above. The refusal ("its rules.wasm is ...", of the pack)
// names the file and says in plain words what is wrong.
op_error check_gameplay_files(const json_tree& manifest, const std::string& folder, const std::string& installed);
