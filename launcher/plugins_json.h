// "plugins.json" in the save folder: which installed plugins are enabled. The launcher is its only
// writer; the game reads it once at start.
#pragma once
#include <string>
#include <vector>

#include "launcher/operations.h"

// The enabled ids as the game takes them, in file order: read with the game's JSON reader, only
// plugin ids, at most 32 (duplicates stay). A missing or unreadable file enables nothing; the
// errors are "{} is not valid JSON" and, for a list of a newer format, "{} is of a newer format".
op_error read_plugins_json(const std::string& save_folder, std::vector<std::string>* ids);
// The file's written form for ids already in byte order.
std::string plugins_json_text(const std::vector<std::string>& ids);
std::string plugins_json_path(const std::string& save_folder);
// A "plugins.json" made by hand inside the plugins folder turns nothing on, as the game says at
// boot: that said in the Plugins tab's words, or "" when there is none.
std::string stray_plugins_json_note(const std::string& save_folder);
// Turns the installed plugin id on or off, rewriting the whole file.
op_error set_plugin_enabled(const std::string& save_folder, const std::string& id, bool on);
// Turns the installed plugin id on as the player means it: a gameplay pack alone of its kind, the
// other gameplay packs turned off (the game uses one at a time, so none is left "not used").
op_error turn_plugin_on(const std::string& save_folder, const std::string& id);
