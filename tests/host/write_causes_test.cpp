// Why a write fails reaches the module as the system said it, through the real file imports: a
// folder in the file's place, a full disk; and the host's causes in the module's numbering.
#include <errno.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "tests/host/temp_folder.h"

HOST_IMPORT(port_host_openat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags, uint32_t mode)
    -> uint32_t;
HOST_IMPORT(port_host_fd_write)(Z_env_instance_t*, uint32_t fd, uint32_t list, uint32_t count, uint32_t total)
    -> uint32_t;
HOST_IMPORT(port_host_fd_close)(Z_env_instance_t*, uint32_t fd) -> uint32_t;
HOST_IMPORT(port_host_renameat)(Z_env_instance_t*, uint32_t old_dirfd, uint32_t old_path, uint32_t new_dirfd,
                                uint32_t new_path) -> uint32_t;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t at_cwd = static_cast<uint32_t>(-100);
constexpr uint32_t write_create_truncate = 1 | 0x40 | 0x200;
// The module's numbers (its errno.h).
constexpr int32_t module_eacces = 2, module_edquot = 19, module_efbig = 22, module_eio = 29, module_eisdir = 31,
                  module_enospc = 51, module_erofs = 69;

class WriteCauses : public ::testing::Test {
 protected:
  temp_folder folder{"vexa-write-causes"};
  fs::path save = fs::canonical(folder.path);

  void SetUp() override {
    host_sandbox_reset();
    ASSERT_TRUE(host_sandbox_add(save.c_str(), host_place_kind::folder, true));
    ASSERT_TRUE(host_sandbox_add("/dev/full", host_place_kind::file, true));
    host_instantiate_module();
  }
  void TearDown() override { host_sandbox_reset(); }

  // A text in the module's memory, as the module hands paths to its imports.
  uint32_t text(const std::string& s, uint32_t slot) {
    uint32_t at = static_cast<uint32_t>(host_guest_size() - 16384) + 2048 * slot;
    memcpy(host_guest_ptr(at, s.size() + 1), s.c_str(), s.size() + 1);
    return at;
  }
  int32_t open_for_write(const std::string& path) {
    return static_cast<int32_t>(Z_envZ_port_host_openat(nullptr, at_cwd, text(path, 0), write_create_truncate, 0));
  }
  int32_t rename_onto(const std::string& from, const std::string& to) {
    return static_cast<int32_t>(Z_envZ_port_host_renameat(nullptr, at_cwd, text(from, 0), at_cwd, text(to, 1)));
  }
};

TEST_F(WriteCauses, AFolderInTheFilesPlaceIsSaidToBeOne) {
  fs::create_directories(save / "system.sav");
  fs::create_directories(save / "replay3.sav/inside");
  std::ofstream(save / "system.sav.tmp") << "new";
  std::ofstream(save / "replay3.sav.tmp") << "new";
  EXPECT_EQ(open_for_write((save / "system.sav").string()), -module_eisdir);
  // A rename over an empty folder and over one with something in it.
  EXPECT_EQ(rename_onto((save / "system.sav.tmp").string(), (save / "system.sav").string()), -module_eisdir);
  EXPECT_EQ(rename_onto((save / "replay3.sav.tmp").string(), (save / "replay3.sav").string()), -module_eisdir);
  EXPECT_TRUE(fs::is_directory(save / "replay3.sav/inside"));
  EXPECT_TRUE(fs::is_regular_file(save / "system.sav.tmp"));
}

TEST_F(WriteCauses, AFullDiskIsSaidToBeFull) {
  int32_t fd = open_for_write("/dev/full");
  ASSERT_GE(fd, 0);
  uint32_t base = static_cast<uint32_t>(host_guest_size() - 4096);
  uint32_t list = base, bytes = base + 64, total = base + 128;
  memcpy(host_guest_ptr(bytes, 4), "save", 4);
  host_guest_store32(list, bytes);
  host_guest_store32(list + 4, 4);
  EXPECT_EQ(static_cast<int32_t>(Z_envZ_port_host_fd_write(nullptr, static_cast<uint32_t>(fd), list, 1, total)),
            module_enospc);
  Z_envZ_port_host_fd_close(nullptr, static_cast<uint32_t>(fd));
}

// The causes a save write can meet that cannot all be made here (a read-only disk, a spent quota)
// keep their own numbers; one the module has no number for reads as an I/O error.
TEST(WriteCauseNumbers, EachCauseKeepsItsOwnNumber) {
  struct row { int host; int32_t module; };
  const row rows[] = {{EISDIR, module_eisdir}, {ENOSPC, module_enospc}, {EROFS, module_erofs},
                      {EDQUOT, module_edquot}, {EACCES, module_eacces}, {EFBIG, module_efbig},
                      {EIO, module_eio},       {ENOLINK, module_eio}};
  for (const row& r : rows) EXPECT_EQ(host_wasi_errno(r.host), r.module) << strerror(r.host);
}

}  // namespace
