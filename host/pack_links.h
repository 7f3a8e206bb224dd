// A symbolic link inside a pack, judged alike by the launcher's import and the game's boot: the
// game would follow it to whatever it names outside the pack, and a copy that dropped it would
// leave the pack's checks missing the file it stood for. Either refuses the pack, naming the link
// by its path, in the same words.
#pragma once
#include <optional>
#include <string>

// Folder levels looked into: the launcher imports no pack nested deeper, and the game reads no
// file below a pack's first level of folders.
constexpr int host_pack_depth_max = 64;

// The refusal of a link, after the name it is shown by: "NAME is a symbolic link: ...".
std::string host_pack_link_refusal(const std::string& shown);
// The pack folder's first link in byte order of their paths below it, "" when the folder itself is
// one; none when it holds no link (or cannot be read: its files then cannot be either).
std::optional<std::string> host_pack_first_link(const std::string& folder);
