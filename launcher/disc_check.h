// Checking the player's disc (an ISO 9660 image or a copied folder) and storing it in game.ini.
#pragma once
#include <optional>
#include <string>

#include "launcher/operations.h"

// None for a good disc, else the first problem found, worded for the player.
std::optional<std::string> check_disc(const std::string& path);
// For a disc that passes the check: empty, or the whole-image digest of an image that is not the
// retail one (the game still plays it, unverified). Folder copies have no image to hash and get none.
std::string unrecognised_image_digest(const std::string& path);
// The game's own line at start for such an image, so the launcher's state and the log can be matched.
std::string unrecognised_image_line(const std::string& digest);
op_error set_disc(const std::string& ini_folder, const std::string& path);
// Paths here have no extended-length prefix to drop: the text is returned unchanged.
std::string display_path(const std::string& path);
// True when the game reads the text back from game.ini unchanged: UTF-8 without control
// characters, no white space at its ends, at most 1,023 bytes.
bool disc_path_storable(const std::string& path);
