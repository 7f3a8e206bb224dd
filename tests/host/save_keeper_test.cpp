// The player's save files while a gameplay pack is loaded: through the module's real file imports,
// every file the boot found is copied byte for byte before it is first replaced, written,
// renamed or removed; a change whose copy cannot be made is refused; the module cannot reach the
// copies; and the restore step puts them back.
#include "host/save_keeper.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"

HOST_IMPORT(port_host_rules_begin)(Z_env_instance_t*, uint32_t pack, uint32_t data_end) -> void;
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void;
HOST_IMPORT(port_host_openat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags, uint32_t mode)
    -> uint32_t;
HOST_IMPORT(port_host_fd_close)(Z_env_instance_t*, uint32_t fd) -> uint32_t;
HOST_IMPORT(port_host_unlinkat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags) -> uint32_t;
HOST_IMPORT(port_host_renameat)(Z_env_instance_t*, uint32_t old_dirfd, uint32_t old_path, uint32_t new_dirfd,
                                uint32_t new_path) -> uint32_t;
HOST_IMPORT(port_host_rmdir)(Z_env_instance_t*, uint32_t path) -> uint32_t;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t at_cwd = static_cast<uint32_t>(-100);
// The module's open flags.
constexpr uint32_t write_only = 1, read_write = 2, create = 0x40, truncate = 0x200;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Contents no two files share, with bytes a text copy would change (a NUL, a CR, 0xFF).
std::string contents(const std::string& name, size_t size) {
  std::string s = name + '\0' + "\r\n\xff";
  for (size_t i = 0; s.size() < size; i++) s += static_cast<char>((i * 37 + name.size() * 11) & 0xFF);
  return s;
}

// The player's save folder: system data, a replay, the network file, a card's edit file, and a
// pack that is no save.
const std::map<std::string, std::string> player_files = {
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
    host_instantiate_module();
  }
  void TearDown() override {
    Z_envZ_port_host_rules_refused(nullptr);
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
  void load_pack(const char* id) { Z_envZ_port_host_rules_begin(nullptr, text(id), 0); }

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

  // The one boot folder under before-packs, "" when there is none.
  fs::path boot_folder() const {
    fs::path keep = save / host_keep_folder_name;
    if (!fs::exists(keep)) return {};
    fs::path found;
    for (const auto& e : fs::directory_iterator(keep)) {
      EXPECT_TRUE(found.empty()) << "a second boot folder " << e.path();
      found = e.path();
    }
    return found;
  }
};

// Every way a file can be changed or removed, each on a file of the boot: the change happens (the
// player's saves are still saved) and the boot's bytes are kept.
TEST_F(SaveKeeper, EveryChangeOfABootFileKeepsItsBootCopyFirst) {
  load_pack("planting-pack");
  write_file(save / "system.sav.tmp", "fresh system");  // made during the boot: no copy of its own
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("network.sav", read_write, "NET", 100), 0);                // written at an offset
  EXPECT_EQ(rename_file("system.sav.tmp", "system.sav"), 0);                          // renamed over
  EXPECT_EQ(unlink_file("replay3.sav"), 0);                                           // removed
  EXPECT_EQ(rename_file("mc0", "mc9"), 0);                                            // a folder moved away
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(read_file(save / "system.sav"), "fresh system");
  EXPECT_FALSE(fs::exists(save / "replay3.sav"));
  EXPECT_EQ(read_file(save / "network.sav").substr(100, 3), "NET");
  fs::path boot = boot_folder();
  ASSERT_FALSE(boot.empty());
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(read_file(boot / name), bytes) << name;
  EXPECT_FALSE(fs::exists(boot / "system.sav.tmp"));
  EXPECT_FALSE(fs::exists(boot / "plugins"));
  const std::string kept = "while gameplay pack planting-pack is loaded: the boot's copy is kept in before-packs/" +
                           boot.filename().string() + "/";
  for (const char* line : {"network.sav written ", "system.sav replaced ", "replay3.sav removed ",
                           "mc0/BASLUS-21234EDIT/EDIT00 renamed "})
    EXPECT_NE(err.find(std::string("[saves] ") + line + kept), std::string::npos) << line << "\n" << err;
}

// A file changed again and again in one boot keeps the boot's copy, never a later one; a file
// made during the boot, opens that only read, and the game's own verdicts on the packs (written
// anew at every boot) make no copy.
TEST_F(SaveKeeper, OnlyTheBootsFirstCopyIsKept) {
  write_file(save / "plugin-status.json", "{\"format\":1,\"packs\":[]}\n");
  ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
  load_pack("planting-pack");
  EXPECT_EQ(open_and_write("plugin-status.json", write_only | truncate, "{}"), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "second"), 0);
  EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "third"), 0);
  EXPECT_EQ(unlink_file("system.sav"), 0);
  EXPECT_EQ(open_and_write("system.sav", write_only | create, "fourth"), 0);
  EXPECT_EQ(unlink_file("system.sav"), 0);
  EXPECT_EQ(open_and_write("replay7.sav", write_only | create, "new replay"), 0);
  EXPECT_EQ(open_and_write("replay7.sav", write_only | truncate, "newer replay"), 0);
  int32_t fd = static_cast<int32_t>(Z_envZ_port_host_openat(nullptr, at_cwd, text((save / "network.sav").string()), 0, 0));
  ASSERT_GE(fd, 0);
  Z_envZ_port_host_fd_close(nullptr, static_cast<uint32_t>(fd));
  std::string err = testing::internal::GetCapturedStderr();
  fs::path boot = boot_folder();
  ASSERT_FALSE(boot.empty());
  EXPECT_EQ(read_file(boot / "system.sav"), player_files.at("system.sav"));
  EXPECT_FALSE(fs::exists(boot / "replay7.sav"));
  EXPECT_FALSE(fs::exists(boot / "network.sav"));
  EXPECT_FALSE(fs::exists(boot / "plugin-status.json"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Without a loaded pack, and after a pack's refusal (which puts the game's memory back), the save
// folder is the game's own: nothing is copied.
TEST_F(SaveKeeper, NothingIsKeptWithoutALoadedPack) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(unlink_file("replay3.sav"), 0);
  load_pack("refused-pack");
  Z_envZ_port_host_rules_refused(nullptr);
  EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "x"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name));
}

// When the copy cannot be made, the file stays as it is: the removal or the write is refused, in
// one line that names the pack, and the import fails.
TEST_F(SaveKeeper, AChangeWhoseCopyCannotBeMadeIsRefused) {
  write_file(save / host_keep_folder_name, "a file where the copies' folder belongs");
  ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  EXPECT_LT(unlink_file("replay3.sav"), 0);
  EXPECT_LT(open_and_write("system.sav", write_only | truncate, "lost"), 0);
  EXPECT_LT(rename_file("network.sav", "gone.sav"), 0);
  EXPECT_LT(static_cast<int32_t>(Z_envZ_port_host_rmdir(nullptr, text((save / "mc0/BASLUS-21234EDIT").string()))), 0);
  std::string err = testing::internal::GetCapturedStderr();
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(read_file(save / name), bytes) << name;
  const std::string why = ": gameplay pack planting-pack is loaded, and the save folder's copy of the file as the boot "
                          "found it could not be kept in " + (save / host_keep_folder_name).string() +
                          " (Not a directory)\n";
  for (const char* line : {"replay3.sav was not removed", "system.sav was not written", "network.sav was not renamed",
                           "mc0/BASLUS-21234EDIT/EDIT00 was not removed"})
    EXPECT_NE(err.find(std::string("[saves] ") + line + why), std::string::npos) << line << "\n" << err;
}

// The copies are out of the module's reach: it may not list, read, change or remove them, nor
// move or remove the folders that hold them.
TEST_F(SaveKeeper, TheModuleCannotReachTheCopies) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  testing::internal::GetCapturedStderr();
  fs::path copy = boot_folder() / "replay3.sav";
  using op = host_file_operation;
  struct row {
    fs::path path;
    op operation;
  };
  const row rows[] = {{copy, op::read},          {copy, op::write},         {copy, op::remove},
                      {boot_folder(), op::read}, {copy.parent_path().parent_path(), op::rename_from},
                      {save, op::remove},        {save, op::rename_from},   {save / host_keep_folder_name / "x", op::mkdir}};
  for (const row& r : rows)
    EXPECT_EQ(host_sandbox_decide(r.path.c_str(), r.operation), EACCES) << r.path << " " << host_file_operation_name(r.operation);
  EXPECT_EQ(host_sandbox_decide((save / "replay3.sav").c_str(), op::write), 0);
  EXPECT_EQ(host_sandbox_decide(save.c_str(), op::read), 0);
  EXPECT_EQ(read_file(copy), player_files.at("replay3.sav"));
}

// The one step puts back every kept file over what is there, byte for byte, and empties the keep
// folder; with copies of two boots it goes back one boot a run.
TEST_F(SaveKeeper, TheRestoreStepPutsBackTheNewestBootsCopies) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot one's save"), 0);
  ASSERT_EQ(rename_file("mc0", "mc0-moved"), 0);
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  // A second boot with the pack, whose first copies are what the first left.
  ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot two's save"), 0);
  ASSERT_EQ(unlink_file("network.sav"), 0);
  testing::internal::GetCapturedStderr();
  std::vector<fs::path> boots;
  for (const auto& e : fs::directory_iterator(save / host_keep_folder_name)) boots.push_back(e.path());
  ASSERT_EQ(boots.size(), 2u);

  testing::internal::CaptureStdout();
  EXPECT_EQ(host_saves_restore(save.c_str()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(read_file(save / "system.sav"), "boot one's save");  // as the second boot found it
  EXPECT_EQ(read_file(save / "network.sav"), player_files.at("network.sav"));
  EXPECT_FALSE(fs::exists(save / "replay3.sav"));
  EXPECT_NE(out.find("[saves] 2 files put back in " + save.string()), std::string::npos) << out;

  testing::internal::CaptureStdout();
  EXPECT_EQ(host_saves_restore(save.c_str()), 0);
  out = testing::internal::GetCapturedStdout();
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(read_file(save / name), bytes) << name;
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name));
  EXPECT_NE(out.find("[saves] restored mc0/BASLUS-21234EDIT/EDIT00\n"), std::string::npos) << out;

  testing::internal::CaptureStdout();
  EXPECT_EQ(host_saves_restore(save.c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[saves] nothing to restore"), std::string::npos);
}

}  // namespace
