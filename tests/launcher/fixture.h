// Small file-system fixtures for the launcher tests: a fresh folder per test, files in it, and ISO
// images made by xorriso from a folder.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>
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
