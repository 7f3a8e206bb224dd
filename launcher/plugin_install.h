// Installing a staged plugin under its id (replacing an older version), discarding a staged one,
// and removing an installed one.
#pragma once
#include <string>

#include "launcher/operations.h"

// The path names a folder ".staging-…" directly inside the save folder's plugins folder.
bool is_staging_folder(const std::string& save_folder, const std::string& path);
// While plugins.json is one the game does not read (not JSON to it, or of a newer format), no
// plugin is installed or turned on, and the file is never rewritten: the refusal that says so.
op_error plugins_list_unusable(const std::string& save_folder);
// The installed plugin's id.
op_error install_staged(const std::string& save_folder, const std::string& staging, std::string* id);
void discard_staged(const std::string& save_folder, const std::string& staging);
op_error remove_installed(const std::string& save_folder, const std::string& id);
