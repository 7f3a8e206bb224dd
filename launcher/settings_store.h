// The per-user folder, the save folder and game.ini, which the launcher shares with the game.
// Nothing is cached: every operation reads the file again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/plain_file.h"
#include "launcher/operations.h"

// The words of a refused open of what is no plain file (a FIFO, a device, a socket): the game's.
constexpr const char* not_plain_words = host_not_plain_words;
// Why an open failed, as the end of a sentence: the words above for ENXIO, which the system would
// call "No such device or address", else the system's own.
std::string open_error_text(int e);

struct IniFile {
  std::string path;                // the folder joined with "game.ini"
  std::vector<std::string> lines;  // without their terminators, untrimmed
  // Set when the file exists but its lines could not be taken (not UTF-8, unreadable, no plain
  // file): it reads as empty, and writing it back is refused so that its lines are not lost.
  std::optional<std::string> refuse_write;
};

std::string ini_dir();
std::string user_data_dir();
std::string save_dir(const std::string& ini_folder);
// The save folder's "plugins" folder, where plugins are installed and staged.
std::string plugins_dir(const std::string& save_folder);

IniFile ini_read(const std::string& folder);
std::optional<std::string> ini_get(const IniFile& ini, const std::string& key);
void ini_set(IniFile& ini, const std::string& key, const std::string& value);
void ini_remove(IniFile& ini, const std::string& key);
op_error ini_write(const IniFile& ini);
// bytes as the whole of target: a part made new beside it (O_CREAT|O_EXCL|O_NOFOLLOW in the
// folder's descriptor, so nothing another put at a name is written through), synced, renamed over
// target, the folder synced.
op_error write_file_atomic(const std::string& target, const std::string& bytes);
// target made anew and empty, for bytes that come later: a part made new beside it is renamed over
// it at once, so what stood at the name (a link, a file) is replaced, never written through. The
// descriptor, or -errno (a folder standing at the name is not replaced).
int create_file_anew(const std::string& target);
std::optional<std::string> disc_setting(const std::string& ini_folder);

// White space in the Unicode sense trimmed from both ends of UTF-8 text.
std::string trim_unicode(const std::string& text);
// Valid UTF-8 text (no replacement needed).
bool is_utf8(const std::string& bytes);
// Creates the folder with its missing parents; 0 or an errno.
int make_folder_tree(const std::string& folder);
// a joined with b by one "/" (b kept when it is absolute).
std::string join_path(const std::string& a, const std::string& b);

constexpr const char* ini_header = "# Vexa Clash game settings";
