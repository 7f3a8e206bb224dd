// Small file-system fixtures for the launcher tests: a fresh folder per test, files in it, and ISO
// images made by xorriso from a folder.
#pragma once
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fixture {

// Every folder made here is removed when the test program ends.
struct temp_folders {
  std::vector<std::string> made;
  ~temp_folders() {
    std::error_code ignored;
    for (const std::string& f : made) std::filesystem::remove_all(f, ignored);
  }
};
inline temp_folders made_folders;

inline std::string temp_folder() {
  char pattern[] = "/tmp/launcher-test-XXXXXX";
  std::string folder = mkdtemp(pattern);
  made_folders.made.push_back(folder);
  return folder;
}

inline void write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

// What is no plain file, made at path in place of anything there: "fifo" a named pipe, "socket" a
// bound UNIX socket (bound by its name in its own folder, since a socket's path is short); false
// when it cannot be made.
inline bool plant_not_plain(const std::string& path, const std::string& kind) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (kind == "fifo") return mkfifo(path.c_str(), 0644) == 0;
  std::string here = std::filesystem::current_path().string();
  if (chdir(std::filesystem::path(path).parent_path().c_str()) != 0) return false;
  std::string name = std::filesystem::path(path).filename().string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool made = name.size() < sizeof address.sun_path;
  if (made) {
    name.copy(address.sun_path, name.size());
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    made = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0) close(s);
  }
  return chdir(here.c_str()) == 0 && made;
}

// xorriso -as mkisofs of a folder; lower-case names are kept as they are.
inline std::string make_iso(const std::string& folder, const std::string& iso) {
  std::string command = "xorriso -as mkisofs -quiet -allow-lowercase -o '" + iso + "' '" + folder + "' 2>/dev/null";
  if (system(command.c_str()) != 0) return "";
  return iso;
}

inline std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

}  // namespace fixture
