// The save keeper's tests in one frame: a save folder of the player's files, the module's file
// imports to change them through, boots, restores (in this process or in a child killed at a
// step) and lists, and what the folder and its kept copies hold. Shared by the keeper's and the
// restore's tests.
#pragma once
#include "host/saves/keeper.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/rules_record.h"
#include "host/saves/lock.h"
#include "host/saves/restore.h"
#include "host/sha256.h"
#include "port/plugins/pack_text.h"

HOST_IMPORT(port_host_rules_begin)(Z_env_instance_t*, uint32_t pack, uint32_t data_end) -> void;
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void;
HOST_IMPORT(port_host_gameplay_pack)(Z_env_instance_t*, uint32_t pack) -> void;
HOST_IMPORT(port_host_openat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags, uint32_t mode)
    -> uint32_t;
HOST_IMPORT(port_host_fd_close)(Z_env_instance_t*, uint32_t fd) -> uint32_t;
HOST_IMPORT(port_host_unlinkat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags) -> uint32_t;
HOST_IMPORT(port_host_renameat)(Z_env_instance_t*, uint32_t old_dirfd, uint32_t old_path, uint32_t new_dirfd,
                                uint32_t new_path) -> uint32_t;
HOST_IMPORT(port_host_rmdir)(Z_env_instance_t*, uint32_t path) -> uint32_t;

namespace keeper_test {

namespace fs = std::filesystem;

// The step a restore in a child process is killed at (SIGKILL), to show that whatever is cut off
// is undone.
inline int restore_kill_step = 0;

constexpr uint32_t at_cwd = static_cast<uint32_t>(-100);
// The module's open flags.
constexpr uint32_t write_only = 1, read_write = 2, create = 0x40, truncate = 0x200;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Contents no two files share, with bytes a text copy would change (a NUL, a CR, 0xFF).
inline std::string contents(const std::string& name, size_t size) {
  std::string s = name + '\0' + "\r\n\xff";
  for (size_t i = 0; s.size() < size; i++) s += static_cast<char>((i * 37 + name.size() * 11) & 0xFF);
  return s;
}

// The player's save folder: system data, a replay, the network file, a card's edit file, and a
// pack that is no save.
inline const std::map<std::string, std::string> player_files = {
    {"system.sav", contents("system", 4096)},
    {"replay3.sav", contents("replay", 70000)},
    {"network.sav", contents("network", 512)},
    {"mc0/BASLUS-21234EDIT/EDIT00", contents("edit", 1300)},
};

class SaveKeeper : public ::testing::Test {
 protected:
  fs::path save;
  std::string cwd_before;
  uint32_t next_text = 0;

  void SetUp() override {
    char pattern[] = "/tmp/vexa-keeper-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    ASSERT_NE(realpath(pattern, real), nullptr);
    save = fs::path(real) / "save";
    for (const auto& [name, bytes] : player_files) write_file(save / name, bytes);
    write_file(save / "plugins/pack/plugin.json", "{}");
    host_sandbox_reset();
    ASSERT_TRUE(host_sandbox_add(save.c_str(), host_place_kind::folder, true));
    ASSERT_TRUE(host_sandbox_add((save / "plugins").c_str(), host_place_kind::folder, false));
    ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
    host_rules_reset();
    host_instantiate_module();
  }
  void TearDown() override {
    host_save_lock_boot_release();
    host_rules_reset();
    host_sandbox_reset();
    fs::remove_all(save.parent_path());
  }

  // A text in the module's memory, as the module hands paths to its imports.
  uint32_t text(const std::string& s) {
    uint32_t at = static_cast<uint32_t>(host_guest_size() - 16384) + next_text;
    next_text = (next_text + 2048) % 8192;
    memcpy(host_guest_ptr(at, s.size() + 1), s.c_str(), s.size() + 1);
    return at;
  }
  // The module names the pack it takes before its rule code runs.
  std::string pack;  // the pack each boot takes, once one was loaded
  void load_pack(const char* id) {
    pack = id;
    // A boot's load: no kept pack's rule module is loaded before it (one would ignore the naming).
    Z_envZ_port_host_rules_refused(nullptr);
    Z_envZ_port_host_gameplay_pack(nullptr, text(id));
    Z_envZ_port_host_rules_begin(nullptr, text(id), 0);
  }

  // The import's result: a descriptor, or the negated WASI error. What is written goes through
  // the host's own descriptor, as the module's write import does.
  int32_t open_and_write(const std::string& name, uint32_t flags, const std::string& bytes, off_t at = 0) {
    int32_t fd = static_cast<int32_t>(Z_envZ_port_host_openat(nullptr, at_cwd, text((save / name).string()), flags, 0));
    if (fd < 0) return fd;
    EXPECT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    Z_envZ_port_host_fd_close(nullptr, static_cast<uint32_t>(fd));
    return 0;
  }
  int32_t unlink_file(const std::string& name) {
    return static_cast<int32_t>(Z_envZ_port_host_unlinkat(nullptr, at_cwd, text((save / name).string()), 0));
  }
  int32_t rename_file(const std::string& from, const std::string& to) {
    return static_cast<int32_t>(Z_envZ_port_host_renameat(nullptr, at_cwd, text((save / from).string()), at_cwd,
                                                          text((save / to).string())));
  }

  // The one point folder under before-packs, "" when there is none.
  fs::path boot_folder() const {
    std::vector<fs::path> all = point_folders();
    EXPECT_LE(all.size(), 1u);
    return all.empty() ? fs::path() : all[0];
  }
  std::vector<fs::path> point_folders() const {
    std::vector<fs::path> found;
    fs::path keep = save / host_keep_folder_name;
    if (fs::exists(keep))
      for (const auto& e : fs::directory_iterator(keep))
        if (host_point_sequence(e.path().filename().string())) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
  }
  // The names of the point folders, oldest first (a "-N" point after the one of its second).
  std::vector<std::string> points_by_age() const {
    std::vector<std::string> names;
    for (const fs::path& p : point_folders()) names.push_back(p.filename());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return std::make_pair(a.substr(0, 17), host_point_sequence(a)) < std::make_pair(b.substr(0, 17), host_point_sequence(b));
    });
    return names;
  }
  // The bytes a point's manifest lists for rel as the folder held them at the point (its file
  // entry), or every version after it; read from the store by digest.
  std::vector<std::string> kept_all(const fs::path& point, const std::string& rel, const char* word) const {
    std::vector<std::string> out;
    std::istringstream lines(read_file(point / host_point_manifest_name));
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> p;
      std::stringstream parts(line);
      for (std::string part; std::getline(parts, part, '\t');) p.push_back(part);
      if (p.size() == 5 && p[0] == word && host_point_unescape(p[2]) == rel)
        out.push_back(p[1] == "absent" ? "(absent)" : read_file(save / host_keep_folder_name / "store" / p[1]));
    }
    return out;
  }
  static std::string digest(const std::string& bytes) {
    char hex[65];
    host_sha256_buffer(bytes.data(), bytes.size(), hex);
    return hex;
  }
  std::string kept(const fs::path& point, const std::string& rel) const {
    std::vector<std::string> all = kept_all(point, rel, "file");
    return all.empty() ? "" : all[0];
  }
  // Every file of the save folder but the packs and the kept copies, with its bytes.
  std::map<std::string, std::string> folder_now() const { return files_of(save); }
  static std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
      std::string rel = fs::relative(it->path(), folder).string();
      if (rel == host_keep_folder_name || rel == "plugins") {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) out[rel] = read_file(it->path());
    }
    return out;
  }
  // The names of the points --restore-points lists, newest first.
  std::vector<std::string> listed_points() {
    std::vector<std::string> names;
    std::istringstream lines(points());
    for (std::string line; std::getline(lines, line);) {
      size_t open = line.find(" ("), close = line.find("): ");
      if (line.rfind("[saves] point ", 0) == 0 && open != std::string::npos && close > open)
        names.push_back(line.substr(open + 2, close - open - 2));
    }
    return names;
  }
  // The save folder as restoring point leaves it, restored in a copy of the whole folder (its kept
  // copies too), so that this one stays as it is.
  std::map<std::string, std::string> restored_in_copy(const std::string& point) {
    const fs::path copy = save.parent_path() / "restored-copy";
    fs::remove_all(copy);
    fs::copy(save, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    testing::internal::CaptureStdout();
    host_saves_restore(copy.c_str(), point.c_str());
    testing::internal::GetCapturedStdout();
    std::map<std::string, std::string> out = files_of(copy);
    fs::remove_all(copy);
    return out;
  }
  // The bytes rel holds once a point --restore-points lists is restored, for each point ("" when
  // the restore leaves it absent).
  std::set<std::string> restorable(const std::string& rel) {
    std::set<std::string> out;
    for (const std::string& point : listed_points()) {
      std::map<std::string, std::string> after = restored_in_copy(point);
      out.insert(after.count(rel) ? after[rel] : "");
    }
    return out;
  }
  // A new boot of the game with the pack, in this process.
  void boot_again(uint64_t bytes_max = host_points_bytes_max) {
    ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str(), bytes_max));
    host_rules_reset();  // a new process: no rule code ran yet
    if (!pack.empty()) Z_envZ_port_host_gameplay_pack(nullptr, text(pack));
  }
  // A boot with a pack under a bound of 128 KiB, standard error captured from its start, in which
  // the pack wrote system.sav `writes` times: "pack save 0", "pack save 1", ... of `size` bytes.
  static constexpr uint64_t small_bound = 128 << 10;
  void small_bound_pack_boot(int writes, size_t size) {
    boot_again(small_bound);
    load_pack("planting-pack");
    testing::internal::CaptureStderr();
    for (int n = 0; n < writes; n++)
      ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("pack save " + std::to_string(n), size)), 0);
  }
  int restore(const std::string& point, std::string* out, bool preview = false) {
    testing::internal::CaptureStdout();
    int r = preview ? host_saves_preview(save.c_str(), point.c_str()) : host_saves_restore(save.c_str(), point.c_str());
    *out = testing::internal::GetCapturedStdout();
    return r;
  }
  // A boot with a pack writes over system.sav, removes replay3.sav and makes replay5.sav: its point's name.
  std::string damage_three_files() {
    load_pack("planting-pack");
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "damaged"), 0);
    EXPECT_EQ(unlink_file("replay3.sav"), 0);
    EXPECT_EQ(open_and_write("replay5.sav", write_only | create, "made since"), 0);
    testing::internal::GetCapturedStderr();
    return boot_folder().filename();
  }
  // A restore of point in a child process, killed (SIGKILL) at the restore's step: the child's
  // wait status, -1 when it could not be run.
  int restore_killed_at(const std::string& point, int step) {
    pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stdout);
      restore_kill_step = step;
      host_restore_step_reached = [](int reached) {
        if (reached == restore_kill_step) raise(SIGKILL);
      };
      _exit(host_saves_restore(save.c_str(), point.c_str()));
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
  }
  std::string points() {
    testing::internal::CaptureStdout();
    EXPECT_EQ(host_restore_points_list(save.c_str()), 0);
    return testing::internal::GetCapturedStdout();
  }
  // Every name a part of stem may take in dir (stem-PID, stem.2-PID ... stem.100-PID) taken by a
  // folder: no file can be made there by process maker.
  static void block_parts(const fs::path& dir, const std::string& stem, pid_t maker = getpid()) {
    const std::string pid = "-" + std::to_string(maker);
    for (int n = 1; n <= 100; n++) fs::create_directories(dir / (stem + (n == 1 ? "" : "." + std::to_string(n)) + pid));
  }
  static void unblock_parts(const fs::path& dir, const std::string& stem, pid_t maker = getpid()) {
    const std::string pid = "-" + std::to_string(maker);
    for (int n = 1; n <= 100; n++) fs::remove(dir / (stem + (n == 1 ? "" : "." + std::to_string(n)) + pid));
  }
};

}  // namespace keeper_test
