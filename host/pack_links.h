// A symbolic link inside a pack, judged alike by the launcher's import, its list of plugins and
// the game's boot: the game would follow it to whatever it names outside the pack, and a copy that
// dropped it would leave the pack's checks missing the file it stood for. Each refuses the pack,
// naming the link by its path, in the same words; and a pack that cannot be looked through for
// links whole is refused as well, since the link the walk could not see may be there. A FIFO, a
// socket or a device inside is refused alike by its path ("its a/pipe is refused: it is no plain
// file"), as the import refuses to copy one: a reader of the pack would wait on it or read no file.
#pragma once
#include <optional>
#include <string>

// Folder levels looked into: the launcher imports no pack nested deeper, and the game reads no
// file below a pack's first level of folders.
constexpr int host_pack_depth_max = 64;

// The refusal of a link, after the name it is shown by: "NAME is a symbolic link: ...".
std::string host_pack_link_refusal(const std::string& shown);
// Why the pack folder is refused before any of its files is read, paths shown as a pack's text:
// the first place the walk cannot go on from ("its folder a/b cannot be read (...)", "its a/.../z
// is nested more than 64 folders deep"), else its first link or thing that is no plain file in
// byte order of the paths below it ("its folder is a symbolic link: ..." when the folder itself is
// one). None when it holds neither, or is no folder at all (nothing of it can be read then).
std::optional<std::string> host_pack_refusal(const std::string& folder);
