#include "launcher/settings_store.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/plain_file.h"
#include "host/saves/files_at.h"
#include "launcher/path_text.h"

bool is_utf8(const std::string& bytes) { return path_text(bytes) == bytes; }

std::string open_error_text(int e) { return e == ENXIO ? not_plain_words : strerror(e); }

std::string join_path(const std::string& a, const std::string& b) {
  if (!b.empty() && b[0] == '/') return b;
  if (a.empty()) return b;
  return a.back() == '/' ? a + b : a + "/" + b;
}

// Length of the white-space character at p (UTF-8), or 0.
static size_t white_space_at(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) return 1;
  auto is = [&](const char* seq) { return s.compare(i, strlen(seq), seq) == 0 ? strlen(seq) : 0; };
  static const char* const wide[] = {"\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                     "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  for (const char* w : wide)
    if (size_t n = is(w)) return n;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      static_cast<unsigned char>(s[i + 2]) >= 0x80 && static_cast<unsigned char>(s[i + 2]) <= 0x8A)
    return 3;  // U+2000 to U+200A
  return 0;
}

std::string trim_unicode(const std::string& text) {
  size_t start = 0;
  while (start < text.size())
    if (size_t n = white_space_at(text, start)) start += n;
    else break;
  size_t end = text.size();
  while (end > start) {
    // Step back over one character and test it.
    size_t at = end - 1;
    while (at > start && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) at--;
    if (white_space_at(text, at) != end - at) break;
    end = at;
  }
  return text.substr(start, end - start);
}

static const char* env_text(const char* name) {
  const char* v = getenv(name);
  return v && is_utf8(v) ? v : nullptr;
}

// As the game finds its folder: an empty variable counts as unset.
std::string user_data_dir() {
  const char* appdata = env_text("APPDATA");
  const char* xdg = env_text("XDG_DATA_HOME");
  const char* home = env_text("HOME");
  if (appdata && *appdata) {
    std::string folder = join_path(appdata, "vexa");
    for (char& c : folder)
      if (c == '\\') c = '/';
    return folder;
  }
  if (xdg && *xdg) return join_path(xdg, "vexa");
  return join_path(home && *home ? home : ".", ".local/share/vexa");
}

std::string ini_dir() {
  const char* dir = env_text("PORT_SAVE_DIR");
  if (dir && *dir) return dir;
  return user_data_dir();
}

// The game keeps its saves in PORT_SAVE_DIR when that is set, whatever game.ini says, and runs
// inside the per-user folder, so a relative "save" is taken against that folder.
std::string save_dir(const std::string& ini_folder) {
  const char* dir = env_text("PORT_SAVE_DIR");
  if (dir && *dir) return ini_folder;
  std::optional<std::string> save = ini_get(ini_read(ini_folder), "save");
  if (save && !save->empty()) return join_path(ini_folder, *save);
  return ini_folder;
}

std::string plugins_dir(const std::string& save_folder) { return join_path(save_folder, "plugins"); }

IniFile ini_read(const std::string& folder) {
  IniFile ini;
  ini.path = join_path(folder, "game.ini");
  int fd = host_open_plain_file(ini.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A folder in the file's place reads as empty; writing then fails with the rename's error. A
    // FIFO, a device or a socket, which the game refuses, is never waited on nor written over.
    if (errno != ENOENT && errno != ENOTDIR && errno != EISDIR)
      ini.refuse_write = "cannot change " + path_text(ini.path) + ": " + open_error_text(errno);
    return ini;
  }
  std::string text;
  bool ok = true;
  char buffer[65536];
  for (ssize_t n; ok && (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  int read_errno = errno;
  close(fd);
  if (!ok) {
    ini.refuse_write = "cannot change " + path_text(ini.path) + ": " + strerror(read_errno);
    return ini;
  }
  if (!is_utf8(text)) {
    ini.refuse_write = "cannot change " + path_text(ini.path) + ": it is not UTF-8 text";
    return ini;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      ini.lines.push_back(text.substr(start));
      break;
    }
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    ini.lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return ini;
}

// The key of a setting line, or none for blank, comment and other lines.
static std::optional<std::string> setting_key(const std::string& line, std::string* value = nullptr) {
  std::string trimmed = trim_unicode(line);
  if (trimmed.empty() || trimmed[0] == '#') return std::nullopt;
  size_t eq = trimmed.find('=');
  if (eq == std::string::npos) return std::nullopt;
  if (value) *value = trim_unicode(trimmed.substr(eq + 1));
  return trim_unicode(trimmed.substr(0, eq));
}

std::optional<std::string> ini_get(const IniFile& ini, const std::string& key) {
  for (const std::string& line : ini.lines) {
    std::string value;
    if (setting_key(line, &value) == key) return value;
  }
  return std::nullopt;
}

void ini_set(IniFile& ini, const std::string& key, const std::string& value) {
  std::string line = key + "=" + value;
  for (std::string& l : ini.lines)
    if (setting_key(l) == key) {
      l = line;
      return;
    }
  if (ini.lines.empty()) ini.lines.push_back(ini_header);
  ini.lines.push_back(line);
}

void ini_remove(IniFile& ini, const std::string& key) {
  std::erase_if(ini.lines, [&](const std::string& l) { return setting_key(l) == key; });
}

// Creates the folder and its missing parents; 0 or an errno.
int make_folder_tree(const std::string& folder) {
  struct stat st;
  if (folder.empty() || stat(folder.c_str(), &st) == 0) return 0;
  size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0)
    if (int e = make_folder_tree(folder.substr(0, slash))) return e;
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
  return 0;
}

op_error ini_write(const IniFile& ini) {
  if (ini.refuse_write) return ini.refuse_write;
  size_t slash = ini.path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : ini.path.substr(0, slash);
  if (int e = make_folder_tree(folder)) return "cannot make " + path_text(folder) + ": " + strerror(e);
  std::string content;
  for (const std::string& l : ini.lines) content += l + "\n";
  if (ini.lines.empty()) content = "\n";
  return write_file_atomic(ini.path, content);
}

// The folder of target (the save or settings folder itself, so a link the player chose for it
// is taken) and target's name in it, with the parts of that name a writer now gone left taken
// away: a descriptor, or -errno.
static int target_folder(const std::string& target, std::string* name) {
  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  *name = slash == std::string::npos ? target : target.substr(slash + 1);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -errno;
  const std::string stem = "." + *name + ".part";
  for (const std::string& n : host_at_names(dir))
    if (n.compare(0, stem.size(), stem) == 0 && !host_at_part_maker_alive(n))
      unlinkat(dir, n.c_str(), 0);
  return dir;
}

op_error write_file_atomic(const std::string& target, const std::string& bytes) {
  std::string name;
  int dir = target_folder(target, &name);
  int e = dir < 0 ? -dir : host_at_write_whole(dir, name, bytes);
  if (dir >= 0) close(dir);
  if (e) return "cannot write " + path_text(target) + ": " + strerror(e);
  return std::nullopt;
}

int create_file_anew(const std::string& target) {
  std::string name, part;
  int dir = target_folder(target, &name);
  if (dir < 0) return dir;
  int fd = host_at_make_part(dir, "." + name + ".part", 0666, &part);
  int e = fd < 0 ? -fd : renameat(dir, part.c_str(), dir, name.c_str()) != 0 ? errno : 0;
  if (e && fd >= 0) {
    unlinkat(dir, part.c_str(), 0);
    close(fd);
  }
  // The file is in place either way: a folder that cannot be synced costs only its name after a crash.
  if (!e) host_at_sync(dir);
  close(dir);
  return e ? -e : fd;
}

std::optional<std::string> disc_setting(const std::string& ini_folder) {
  std::optional<std::string> disc = ini_get(ini_read(ini_folder), "disc");
  if (disc && disc->empty()) return std::nullopt;
  return disc;
}
