// What every list the save layer keeps (a point's point.txt, player.txt, a restore's journal) is
// written in and read with: the bounds of a list, the reversible form of a name, the digest words,
// and the words for why a list is not whole. Below the points and the journal, which both use it.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

// The folder under the save folder that holds the kept copies and every kept list. The module
// never reaches it.
inline constexpr const char host_keep_folder_name[] = "before-packs";

// A point, the player's list or a restore's journal naming more files than this (far more than
// any save folder holds) is refused whole, in bounded time and memory; and no line of theirs is
// longer than this.
inline constexpr size_t host_point_entries_max = 100000;
inline constexpr size_t host_keep_line_max = 32768;

// The words for an errno met reading a kept file ("it is a link", "it is not where it was").
std::string host_keep_why(int error);

// Why a kept list read line by line (host_at_read_lines) is not whole, in its kind's words: first
// for a first line of another kind, entry for a line that is none of its lines ("its line 7 " +
// entry), verb for too many ("it " + verb + " more than 100000 files"); a line over
// host_keep_line_max is "its line 7 is longer than 32768 bytes" (bad_line being the reader's
// *stopped; "a line of it ..." for 0). "" for error 0.
std::string host_kept_lines_why(int error, size_t bad_line, const char* first, const char* entry, const char* verb);
// Why a kept list of `entries` entries, text being all it would hold, would not be read back whole:
// "it would name 100011 files, more than the 100000 a list may" (verb "name"), "its line 7 would be
// longer than the 32768 bytes a line of it may hold"; "" when its reader takes it. No list is
// written that its own reader refuses.
std::string host_kept_list_unwritable(size_t entries, const std::string& text, const char* verb);

// The manifests' reversible form of a name (backslash, tab and control bytes as \xNN).
std::string host_point_escape(const std::string& name);
std::string host_point_unescape(const std::string& text);
bool host_is_digest(const std::string& s);
std::vector<std::string> host_split_tabs(const std::string& line);
