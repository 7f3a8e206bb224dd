// "plugins.json" in the save folder: which installed plugins are enabled. The launcher is its only
// writer; the game reads it once at start.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/operations.h"

// The enabled ids in file order. A missing, unreadable or non-UTF-8 file enables nothing; the one
// error is "{} is not valid JSON".
op_error read_plugins_json(const std::string& save_folder, std::vector<std::string>* ids);
// The string elements of a JSON array, in order; other elements are skipped, duplicates stay.
std::vector<std::string> json_strings(const nlohmann::json& array);
// The file's written form for ids already in byte order.
std::string plugins_json_text(const std::vector<std::string>& ids);
std::string plugins_json_path(const std::string& save_folder);
// Turns the installed plugin id on or off, rewriting the whole file.
op_error set_plugin_enabled(const std::string& save_folder, const std::string& id, bool on);
