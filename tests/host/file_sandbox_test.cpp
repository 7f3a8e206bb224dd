// The places the module's file imports may reach: path resolution through "..", links and the
// current folder, and the decisions for each kind of place.
#include "host/file_sandbox.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/run_kind.h"
#include "tests/host/rule_call_record.h"
#include "tests/launcher/fixture.h"

HOST_IMPORT(port_host_openat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags, uint32_t mode)
    -> uint32_t;

namespace {

using op = host_file_operation;
using kind = host_place_kind;

struct decision_row {
  const char* path;
  op operation;
  int expected;
};

class FileSandbox : public ::testing::Test {
 protected:
  std::string root;  // resolved, so expected paths compare as strings
  std::string cwd_before;

  void SetUp() override {
    char pattern[] = "/tmp/vexa-sandbox-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    ASSERT_NE(realpath(pattern, real), nullptr);
    root = real;
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    cwd_before = here;
    namespace fs = std::filesystem;
    for (const char* folder : {"save/plugins/pack", "save/sub", "save2", "outside", "disc/PS2"})
      fs::create_directories(at(folder));
    std::ofstream(at("disc/PS2/AFS00.AFS")) << "afs";
    std::ofstream(at("outside/secret")) << "secret";
    fs::create_directory_symlink("../outside", at("save/out"));
    fs::create_directory_symlink("save", at("to_save"));
    fs::create_symlink("../outside/new.txt", at("save/dangling"));
    fs::create_symlink("loop", at("save/loop"));
    fs::create_symlink(at("outside/secret"), at("save/secret_link"));
  }
  void TearDown() override {
    ASSERT_EQ(chdir(cwd_before.c_str()), 0);
    host_sandbox_reset();
    std::filesystem::remove_all(root);
  }
  std::string at(const std::string& name) const { return root + "/" + name; }

  // The places a run of the game has, rooted in the test's folder.
  void add_places() {
    host_sandbox_reset();
    ASSERT_TRUE(host_sandbox_add(at("save").c_str(), kind::folder, true));
    ASSERT_TRUE(host_sandbox_add(at("save/plugins").c_str(), kind::folder, false));
    ASSERT_TRUE(host_sandbox_add(at("disc/PS2").c_str(), kind::folder, false));
    ASSERT_TRUE(host_sandbox_add(at("fd.json").c_str(), kind::file, true));
    ASSERT_TRUE(host_sandbox_add(at("dump_").c_str(), kind::name_prefix, true));
  }
};

TEST_F(FileSandbox, ResolvesDotsLinksAndTheMissingTail) {
  struct row {
    const char* path;  // under root unless it starts with "/"
    const char* real;  // under root, or "/..." as given
    int error;
  };
  const row rows[] = {
      {"save/./sub//x", "save/sub/x", 0},
      {"save/sub/../../outside/secret", "outside/secret", 0},
      {"save/out/secret", "outside/secret", 0},           // a link to a folder
      {"to_save/sub", "save/sub", 0},                      // a link into the save folder
      {"save/dangling", "outside/new.txt", 0},             // a link to what does not exist yet
      {"save/missing/../../outside", "outside", 0},        // ".." after a missing folder
      {"save/secret_link", "outside/secret", 0},           // an absolute link target
      {"save/loop", "", ELOOP},
      {"", "", ENOENT},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    std::string path = r.path[0] ? at(r.path) : "";
    char out[PATH_MAX] = "";
    ASSERT_EQ(host_resolve_path(path.c_str(), "/", out, sizeof out), r.error);
    if (r.error == 0) EXPECT_EQ(std::string(out), at(r.real));
  }
  char out[PATH_MAX];
  ASSERT_EQ(host_resolve_path("sub/../x", at("save").c_str(), out, sizeof out), 0);
  EXPECT_EQ(std::string(out), at("save/x"));
  ASSERT_EQ(host_resolve_path("/../..", "/", out, sizeof out), 0);
  EXPECT_EQ(std::string(out), "/");
  EXPECT_EQ(host_resolve_path(at("save/sub").c_str(), "/", out, 8), ENAMETOOLONG);
}

TEST_F(FileSandbox, DecidesByThePlaceThePathLandsIn) {
  add_places();
  const decision_row rows[] = {
      {"save/system.sav", op::write, 0},
      {"save/system.sav.tmp", op::remove, 0},
      {"save/system.sav", op::rename, 0},
      {"save/mc0", op::mkdir, 0},
      {"save", op::read, 0},
      {"save/../outside/secret", op::read, EACCES},   // climbs out
      {"save/out/secret", op::read, EACCES},          // a link inside that leads out
      {"save/out/new", op::write, EACCES},
      {"save/dangling", op::write, EACCES},           // creating through it would land outside
      {"save/secret_link", op::stat, EACCES},
      {"save/secret_link", op::remove, 0},            // the link itself, not what it leads to
      {"save/secret_link", op::rename, 0},
      {"save/out", op::rename_from, 0},
      {"save/out/secret", op::remove, EACCES},
      {"to_save/system.sav", op::write, 0},           // a link outside that leads in
      {"save2/system.sav", op::write, EACCES},        // a name that only begins like the folder
      {"save2", op::stat, EACCES},
      {"savex", op::mkdir, EACCES},
      {"disc/PS2/AFS00.AFS", op::read, 0},            // read only places
      {"disc/PS2/AFS00.AFS", op::stat, 0},
      {"disc/PS2/AFS00.AFS", op::write, EACCES},
      {"disc/PS2/new", op::mkdir, EACCES},
      {"save/plugins/pack/rules.wasm", op::read, 0},  // read only inside a writable folder
      {"save/plugins/pack/rules.wasm", op::write, EACCES},
      {"save/plugins/pack", op::remove, EACCES},
      {"save/plugins/pack/rules.wasm", op::rename_from, EACCES},
      {"save/system.sav.tmp", op::rename_from, 0},
      {"outside/secret", op::rename_from, EACCES},
      {"save/plugins", op::rename, EACCES},
      {"save/plugins", op::remove, EACCES},
      {"save", op::remove, EACCES},                   // it holds a read-only place
      {"fd.json", op::write, 0},                      // a single file
      {"fd.json.tmp", op::write, EACCES},
      {"fd", op::write, EACCES},
      {"dump_init.ram", op::write, 0},                // names that begin with the prefix
      {"dump_", op::write, 0},
      {"dump", op::write, EACCES},
      {"dump_x/y", op::write, EACCES},
      {"", op::stat, 0},                              // the folders on the way: stat and mkdir
      {"", op::mkdir, 0},
      {"", op::read, EACCES},
      {"", op::write, EACCES},
      {"save/loop", op::read, ELOOP},
  };
  for (const decision_row& r : rows) {
    std::string path = r.path[0] ? at(r.path) : root;
    SCOPED_TRACE(path + " " + host_file_operation_name(r.operation));
    EXPECT_EQ(host_sandbox_decide(path.c_str(), r.operation), r.expected);
  }
  EXPECT_EQ(host_sandbox_decide("/", op::stat), 0);
  EXPECT_EQ(host_sandbox_decide("/", op::write), EACCES);
  EXPECT_EQ(host_sandbox_decide("/etc/passwd", op::read), EACCES);
  EXPECT_EQ(host_sandbox_decide("", op::read), ENOENT);
}

TEST_F(FileSandbox, RelativePathsAreTakenFromTheCurrentFolder) {
  ASSERT_EQ(chdir(root.c_str()), 0);
  host_sandbox_reset();
  ASSERT_TRUE(host_sandbox_add("save", kind::folder, true));
  ASSERT_TRUE(host_sandbox_add("shot_", kind::name_prefix, true));
  EXPECT_EQ(host_sandbox_decide("save/system.sav", op::write), 0);
  EXPECT_EQ(host_sandbox_decide("./save/../save/system.sav", op::write), 0);
  EXPECT_EQ(host_sandbox_decide(at("save/system.sav").c_str(), op::write), 0);
  EXPECT_EQ(host_sandbox_decide("shot_0001.ppm", op::write), 0);
  EXPECT_EQ(host_sandbox_decide("../system.sav", op::write), EACCES);
  EXPECT_EQ(host_sandbox_decide("system.sav", op::write), EACCES);
}

TEST_F(FileSandbox, NothingIsAllowedUntilSetUpAndEverythingOnlyWhenAsked) {
  host_sandbox_reset();
  EXPECT_EQ(host_sandbox_decide(at("save/system.sav").c_str(), op::read), EACCES);
  EXPECT_EQ(host_sandbox_decide("/", op::stat), EACCES);
  host_sandbox_allow_everything();
  EXPECT_EQ(host_sandbox_decide(at("outside/secret").c_str(), op::write), 0);
  host_sandbox_reset();
  EXPECT_EQ(host_sandbox_decide(at("outside/secret").c_str(), op::write), EACCES);
}

TEST_F(FileSandbox, ARefusalPrintsOneLineNamingTheOperationAndThePath) {
  add_places();
  std::string path = at("outside/x\x07y");
  testing::internal::CaptureStderr();
  EXPECT_EQ(host_sandbox_check(path.c_str(), op::write), EACCES);
  EXPECT_EQ(host_sandbox_check(at("save/system.sav").c_str(), op::write), 0);
  EXPECT_EQ(host_sandbox_check("", op::stat), ENOENT);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[host] file access refused: open for writing " + at("outside/x\\x07y") +
                     " (outside the game's folders or read only)\n");
}

// What is no plain file at a name in the game's own folders is refused as no plain file, whatever
// stands there and wherever a link there leads: the module's open gets ENXIO and one line, as for
// a FIFO, so that every reader goes on as it does for one. A link that leads out to anything else
// is still outside, and a write where the place is read only is still refused as one.
TEST_F(FileSandbox, WhatIsNoPlainFileIsSaidSoWhereverALinkThereLeads) {
  ASSERT_TRUE(fixture::plant_not_plain(at("outside/pipe"), "fifo"));
  ASSERT_TRUE(fixture::plant_not_plain(at("outside/sock"), "socket"));
  ASSERT_TRUE(fixture::plant_not_plain(at("save/fifo"), "fifo"));
  ASSERT_TRUE(fixture::plant_not_plain(at("save/socket"), "socket"));
  namespace fs = std::filesystem;
  fs::create_symlink("/dev/null", at("save/null_link"));
  fs::create_symlink("/dev/zero", at("save/zero_link"));
  fs::create_symlink("../outside/sock", at("save/socket_link"));
  fs::create_symlink(at("outside/pipe"), at("save/pipe_link"));
  fs::create_symlink("null_link", at("save/link_to_link"));
  fs::create_symlink("/dev/zero", at("save/plugins/pack/zero_link"));
  host_sandbox_reset();
  ASSERT_TRUE(host_sandbox_add(at("save").c_str(), kind::folder, true, true));
  ASSERT_TRUE(host_sandbox_add(at("save/plugins").c_str(), kind::folder, false, true));
  ASSERT_TRUE(host_sandbox_add(at("fd.json").c_str(), kind::file, true));  // the driver's output, any kind
  fs::create_symlink("/dev/zero", at("fd.json"));  // once its place is set: a link put there since
  host_instantiate_module();
  constexpr uint32_t read = 0, write_create_truncate = 1 | 0x40 | 0x200;
  constexpr int32_t module_eacces = 2, module_enxio = 60;
  const std::string no_plain = " (it is no plain file)\n", outside = " (outside the game's folders or read only)\n";
  const struct {
    const char* name;
    uint32_t flags;
    int32_t result;
    std::string line;  // after "[host] file access refused: open for reading/writing PATH"
  } rows[] = {
      {"save/fifo", read, -module_enxio, no_plain},
      {"save/socket", read, -module_enxio, no_plain},
      {"save/null_link", read, -module_enxio, no_plain},
      {"save/zero_link", read, -module_enxio, no_plain},
      {"save/socket_link", read, -module_enxio, no_plain},  // a socket outside the folders
      {"save/pipe_link", read, -module_enxio, no_plain},
      {"save/link_to_link", read, -module_enxio, no_plain},
      {"save/fifo", write_create_truncate, -module_enxio, no_plain},
      {"save/zero_link", write_create_truncate, -module_enxio, no_plain},
      {"save/pipe_link", write_create_truncate, -module_enxio, no_plain},
      {"save/plugins/pack/zero_link", read, -module_enxio, no_plain},
      {"save/secret_link", read, -module_eacces, outside},            // a plain file outside
      {"save/out/secret", read, -module_eacces, outside},             // a folder link leading out
      {"save/plugins/pack/zero_link", write_create_truncate, -module_eacces, outside},
      {"fd.json", read, -module_eacces, outside},                     // no place of the game's own
  };
  for (const auto& r : rows) {
    const std::string path = at(r.name), writing = r.flags == read ? "reading " : "writing ";
    SCOPED_TRACE(writing + r.name);
    uint32_t text = static_cast<uint32_t>(host_guest_size() - 8192);
    memcpy(host_guest_ptr(text, path.size() + 1), path.c_str(), path.size() + 1);
    testing::internal::CaptureStderr();
    int32_t result = static_cast<int32_t>(Z_envZ_port_host_openat(nullptr, static_cast<uint32_t>(-100), text, r.flags, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[host] file access refused: open for " + writing + path + r.line);
    EXPECT_EQ(result, r.result);
  }
  // Nothing that stood there was replaced.
  EXPECT_TRUE(fs::is_fifo(at("save/fifo")));
  EXPECT_EQ(fs::read_symlink(at("save/zero_link")), "/dev/zero");
  EXPECT_TRUE(fs::is_fifo(at("outside/pipe")));
}

// While rule code runs nothing reaches a file, inside the game's folders or not, and the line
// names the pack (from the host's record, whatever the module's memory holds).
TEST_F(FileSandbox, RuleCodeReachesNoFileAndTheRefusalNamesThePack) {
  add_places();
  std::string save = at("save/system.sav"), outside = at("outside/x");
  EXPECT_EXIT(
      {
        host_instantiate_module();
        rule_call_record_enter("file-pack", "pl_special_set", "sceOpen");
        bool refused = host_sandbox_check(save.c_str(), op::read) == EACCES &&
                       host_sandbox_check(outside.c_str(), op::write) == EACCES &&
                       host_sandbox_fd_check(9, "write") == EBADF && host_sandbox_fd_check(2, "write") == 0;
        Z_envZ_port_host_rules_leave(nullptr, 0);
        _exit(refused && host_sandbox_check(save.c_str(), op::read) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^\\[host\\] file access refused: open for reading " + save +
          " \\(rule code of gameplay pack file-pack is running\\)\n"
          "\\[host\\] file access refused: open for writing " + outside +
          " \\(rule code of gameplay pack file-pack is running\\)\n"
          "\\[host\\] file access refused: write descriptor 9, which the module did not open \\(rule code of gameplay "
          "pack file-pack is running\\)\n$");
}

TEST_F(FileSandbox, TheModuleUsesOnlyItsOwnDescriptorsAndTheStandardStreams) {
  host_sandbox_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(host_sandbox_fd_check(2, "write"), 0);
  EXPECT_EQ(host_sandbox_fd_check(7, "write"), EBADF);  // one the host opened for itself
  host_sandbox_fd_opened(7);
  EXPECT_EQ(host_sandbox_fd_check(7, "write"), 0);
  host_sandbox_fd_closed(7);
  EXPECT_EQ(host_sandbox_fd_check(7, "read"), EBADF);   // closed, its number may be the host's again
  EXPECT_EQ(host_sandbox_fd_check(-1, "close"), EBADF);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "[host] file access refused: write descriptor 7, which the module did not open\n"
            "[host] file access refused: read descriptor 7, which the module did not open\n");
  host_sandbox_allow_everything();
  EXPECT_EQ(host_sandbox_fd_check(9, "write"), 0);
}

// The places of a harness run come from the host's PORT_ variables, each as narrow as the module
// uses it.
TEST_F(FileSandbox, SetUpFromTheHostsVariables) {
  ASSERT_EQ(chdir(root.c_str()), 0);
  const std::pair<const char*, std::string> variables[] = {
      {"PORT_SAVE_DIR", at("save")},
      {"PORT_DISC_DIR", at("disc/PS2")},
      {"PORT_FD", at("fd.json")},
      {"PORT_BOOT_RAMDUMP", at("outside/dump")},
      {"PORT_PAD_PIPE", at("save2/pipe")},
      {"PORT_BOOT_SHOTS", "5"},
  };
  const char* cleared[] = {"PORT_DISC_IMAGE", "PORT_ELF", "PORT_PLUGIN_DIR", "PORT_FD_PAD", "PORT_BOOT_ADAPTERS",
                           "PORT_BOOT_STATE_HASH", "PORT_BOOT_TIMING_SERIES", "PORT_BOOT_DUMP", "PORT_TEX_DUMP"};
  for (const char* name : cleared) unsetenv(name);
  for (const auto& [name, value] : variables) setenv(name, value.c_str(), 1);
  char capture[] = "capture.txt";
  char* argv[] = {nullptr, capture, nullptr};
  host_set_settings_folder(at("cfg").c_str());
  host_sandbox_setup(2, argv);
  host_set_settings_folder("");
  for (const auto& [name, value] : variables) unsetenv(name);
  const decision_row rows[] = {
      {"save/system.sav", op::write, 0},
      {"save/plugins/pack/plugin.json", op::read, 0},  // the packs beside the saves, read only
      {"save/plugins/pack/plugin.json", op::write, EACCES},
      {"disc/PS2/AFS00.AFS", op::read, 0},
      {"disc/PS2/AFS00.AFS", op::write, EACCES},
      {"disc/QXPT_904.17", op::read, 0},               // the executable beside the PS2 folder
      {"disc/SYSTEM.CNF", op::read, EACCES},
      {"fd.json", op::write, 0},
      {"outside/dump_init.ram", op::write, 0},
      {"outside/dump_shadows.txt", op::write, 0},
      {"outside/secret", op::read, EACCES},
      {"save2/pipe.out", op::write, 0},                // the pad pipe's folder, for its shots
      {"save2/held_20.ppm", op::write, 0},
      {"shot_0005.ppm", op::write, 0},
      {"capture.txt", op::read, 0},                    // the module's argument, read only
      {"capture.txt", op::write, EACCES},
      {"cfg/game.ini", op::write, 0},                  // the settings file, nothing beside it
      {"cfg/other.ini", op::write, EACCES},
  };
  for (const decision_row& r : rows) {
    SCOPED_TRACE(std::string(r.path) + " " + host_file_operation_name(r.operation));
    EXPECT_EQ(host_sandbox_decide(r.path, r.operation), r.expected);
  }
}


// Only the pad pipe's two ends wait for the driving program, however the module names them, and
// in a run whose module may reach everything too.
TEST_F(FileSandbox, OnlyThePadPipesEndsWait) {
  ASSERT_EQ(chdir(root.c_str()), 0);
  host_sandbox_allow_everything();
  unsetenv("PORT_PAD_PIPE");
  EXPECT_FALSE(host_sandbox_waits_at("save2/pipe.out")) << "no pad pipe";
  setenv("PORT_PAD_PIPE", "save2/pipe", 1);
  const std::pair<std::string, bool> rows[] = {
      {"save2/pipe.out", true},
      {at("save2/pipe.in"), true},
      {"save/../save2/pipe.in", true},
      {"to_save/../save2/pipe.out", true},  // the link followed before its "..", as the system does
      {"save2/pipe", false},
      {"save2/pipe.out.ppm", false},
      {"save2/pipe.err", false},
      {"save/pipe.out", false},
      {"", false},
  };
  for (const auto& [path, waits] : rows) EXPECT_EQ(host_sandbox_waits_at(path.c_str()), waits) << path;
  unsetenv("PORT_PAD_PIPE");
}

}  // namespace
