// The save files: the flow switch, paths, whole-file reads with their refusals, damaged files kept
// aside, crash-safe writes and their failures, and the guards on the kind and its stored size.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "port/fileio/whole_file_write.h"
#include "tests/module/saves/saves_fixture.h"

namespace {

using namespace save_test;

void set_or_unset(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

bool same_file(const char* a, const char* b) {
  static uint8_t x[20000], y[20000];
  uint32_t n = read_file(a, x, sizeof x), m = read_file(b, y, sizeof y);
  return n == m && memcmp(x, y, n) == 0;
}

// A fresh save folder holding a system.sav of random records written by the game (seeded), its
// bytes read into image.
void written_system_file(const char* name, uint32_t seed, uint8_t* image, uint32_t cap) {
  fresh_saves(name);
  rnd_state = seed;
  random_system_records();
  EXPECT_EQ(port_save_file_write(0), 0);
  EXPECT_EQ(read_file("system.sav", image, cap), 5024u);
}

}  // namespace

TEST(save_files, flow_switch_and_its_cache) {
  struct row {
    const char* flow;
    const char* pad;
    int32_t card;
  };
  static const row rows[] = {
      {"card", nullptr, 1}, {"CARD", nullptr, 0}, {"file", "30:8:1", 0}, {"", "30:8:1", 1},
      {nullptr, "30:8:1", 1}, {"", "", 0}, {nullptr, nullptr, 0},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE("row", i);
    set_or_unset("PORT_SAVE_FLOW", rows[i].flow);
    set_or_unset("PORT_BOOT_PAD", rows[i].pad);
    port_save_flow = -1;
    EXPECT_EQ(port_save_card_flow(), rows[i].card);
    // Settled for the run: the environment is not read again.
    setenv("PORT_SAVE_FLOW", rows[i].card ? "file" : "card", 1);
    EXPECT_EQ(port_save_card_flow(), rows[i].card);
  }
  unsetenv("PORT_SAVE_FLOW");
  unsetenv("PORT_BOOT_PAD");
  port_save_flow = -1;
}

TEST(save_files, paths_by_kind_and_the_default_folder) {
  fresh_saves("paths");
  struct row {
    int32_t kind;
    const char* file;
  };
  static const row rows[] = {{0, "system.sav"}, {1, "network.sav"}, {5, "replay3.sav"}, {15, "replay3.sav"},
                             {2, "replay0.sav"}, {21, "replay9.sav"}, {23, "system.sav"}, {-1, "system.sav"},
                             {26, "data26.sav"}, {27, "data27.sav"}};
  char buffer[1024];
  for (const row& r : rows) {
    CASE("kind", r.kind);
    int32_t n = port_save_path(r.kind, buffer);
    EXPECT_STREQ(buffer, path_in(r.file));
    EXPECT_EQ(n, static_cast<int32_t>(strlen(buffer)));
  }
  unsetenv("PORT_SAVE_DIR");
  port_save_path(0, buffer);
  EXPECT_STREQ(buffer, "save/system.sav");
  setenv("PORT_SAVE_DIR", "", 1);
  port_save_path(1, buffer);
  EXPECT_STREQ(buffer, "save/network.sav");
  // A folder longer than the buffer is cut at 1,023 characters.
  static char longer[1500];
  memset(longer, 'a', sizeof longer - 1);
  setenv("PORT_SAVE_DIR", longer, 1);
  EXPECT_EQ(port_save_path(0, buffer), static_cast<int32_t>(sizeof longer - 1 + strlen("/system.sav")));
  EXPECT_EQ(strlen(buffer), 1023u);
  release_saves();
}

TEST(save_files, system_file_write_and_read_back) {
  fresh_saves("files");
  rnd_state = 21;
  random_system_records();
  uint8_t options[128];
  memcpy(options, CS_Option_Work, 128);
  // The folder and its missing parents come with the first write.
  char nested[300];
  snprintf(nested, sizeof nested, "%s/a/b", dir);
  setenv("PORT_SAVE_DIR", nested, 1);
  EXPECT_EQ(port_save_file_write(0), 0);
  EXPECT_EQ(file_size("a/b/system.sav"), 5024);
  EXPECT_FALSE(exists("a/b/system.sav.tmp"));
  fill_random(CS_Option_Work, 128);
  options[5] = CS_Option_Work[5];
  EXPECT_EQ(port_save_file_read(0), 0);
  EXPECT_EQ(memcmp(CS_Option_Work, options, 128), 0);
  release_saves();
}

TEST(save_files, read_refusals_and_what_they_leave) {
  static uint8_t image[5200];
  written_system_file("refusals", 22, image, sizeof image);

  // Missing: -251, nothing kept. A stale temporary file is never read.
  unlink(path_in("system.sav"));
  write_file("system.sav.tmp", image, 5024);
  EXPECT_EQ(port_save_file_read(0), -251);
  EXPECT_FALSE(exists("system.sav.bad"));
  unlink(path_in("system.sav.tmp"));

  // 100 bytes too long: the tail is not read.
  memset(image + 5024, 0xEE, 100);
  write_file("system.sav", image, 5124);
  EXPECT_EQ(port_save_file_read(0), 0);

  // One byte short: refused, kept aside as it was, and a second read adds no copy.
  write_file("system.sav", image, 5023);
  uint8_t options[128];
  memcpy(options, CS_Option_Work, 128);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_EQ(memcmp(options, CS_Option_Work, 128), 0);
  EXPECT_EQ(file_size("system.sav.bad"), 5023);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_FALSE(exists("system.sav.bad2"));
  EXPECT_TRUE(same_file("system.sav", "system.sav.bad"));

  // Other damaged bytes: the next free name.
  image[100] ^= 0x40;
  write_file("system.sav", image, 5024);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_TRUE(same_file("system.sav", "system.sav.bad2"));
  EXPECT_EQ(file_size("system.sav.bad"), 5023);
  EXPECT_FALSE(exists("system.sav.bad3"));

  // A replay head that is missing clears its list entry first.
  memset(ReplayInfo, 0x33, sizeof ReplayInfo);
  EXPECT_EQ(port_save_file_read(12 + 4), -251);
  uint8_t zero[20] = {}, others[20];
  memset(others, 0x33, 20);
  EXPECT_EQ(memcmp(ReplayInfo + 20 * 4, zero, 20), 0);
  EXPECT_EQ(memcmp(ReplayInfo + 20 * 3, others, 20), 0);
  release_saves();
}

TEST(save_files, a_folder_in_the_files_place_fails_the_write_and_leaves_no_temporary) {
  fresh_saves("folder");
  char inner[300];
  snprintf(inner, sizeof inner, "%s/system.sav", dir);
  mkdir(dir, 0755);
  mkdir(inner, 0755);
  write_file("system.sav/keep", reinterpret_cast<const uint8_t*>("x"), 1);
  EXPECT_EQ(port_save_file_write(0), -0x10000);
  EXPECT_FALSE(exists("system.sav.tmp"));
  EXPECT_TRUE(exists("system.sav/keep"));
  EXPECT_EQ(port_save_file_read(0), -251);
  release_saves();
}

// With the numbered copies up to .bad99 taken, a damaged file still gets a copy of its own; with
// every name up to .bad999 taken, the oldest copy is given up for it. The damaged file is never
// the one lost, and no name past the last is made.
TEST(save_files, damaged_files_are_kept_when_the_numbered_copies_run_out) {
  static uint8_t image[5024], other[5024];
  written_system_file("many_copies", 31, image, sizeof image);
  char name[64];
  auto copy_name = [&](int32_t i) -> const char* {
    if (i == 1) return "system.sav.bad";
    snprintf(name, sizeof name, "system.sav.bad%d", i);
    return name;
  };
  auto fill_copies = [&](int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; i++) {
      memcpy(other, image, sizeof other);
      memcpy(other + 200, &i, sizeof i);  // each its own damage
      write_file(copy_name(i), other, 5000);
    }
  };
  fill_copies(1, 99);
  image[300] ^= 0x08;
  write_file("system.sav", image, 5024);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_TRUE(same_file("system.sav", "system.sav.bad100"));
  EXPECT_EQ(file_size("system.sav.bad"), 5000);

  fill_copies(101, 999);
  image[301] ^= 0x08;
  write_file("system.sav", image, 5024);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  // The first copy was made first: the oldest, or as old as the oldest and lowest in number.
  EXPECT_TRUE(same_file("system.sav", "system.sav.bad"));
  EXPECT_EQ(file_size("system.sav.bad100"), 5024);
  EXPECT_EQ(file_size("system.sav.bad2"), 5000);
  EXPECT_FALSE(exists("system.sav.bad1000"));
  // The same damaged bytes again: already kept, nothing more given up.
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_EQ(file_size("system.sav.bad2"), 5000);
  EXPECT_FALSE(exists("system.sav.bad1000"));
  release_saves();
}

// A damaged file that cannot be copied aside is not written over for the rest of the run; once
// the file reads fine (or is gone), it is written again.
TEST(save_files, a_damaged_file_that_cannot_be_copied_is_left_as_it_is) {
  static uint8_t image[5024], now[5024];
  written_system_file("uncopied", 41, image, sizeof image);
  // The first free copy name's temporary file is a folder: the copy cannot be written.
  char blocker[300];
  snprintf(blocker, sizeof blocker, "%s/system.sav.bad.tmp", dir);
  mkdir(blocker, 0755);
  write_file("system.sav", image, 4000);
  EXPECT_EQ(port_save_file_read(0), -0x10000);
  EXPECT_FALSE(exists("system.sav.bad"));
  EXPECT_EQ(port_save_file_write(0), -0x10000);
  EXPECT_EQ(read_file("system.sav", now, sizeof now), 4000u);
  EXPECT_EQ(memcmp(now, image, 4000), 0);
  // Gone: the next write makes it anew.
  unlink(path_in("system.sav"));
  EXPECT_EQ(port_save_file_read(0), -251);
  EXPECT_EQ(port_save_file_write(0), 0);
  EXPECT_EQ(file_size("system.sav"), 5024);
  rmdir(blocker);
  release_saves();
}

// The words a failed write gives for its cause, by the C library's number and the file the failing
// call named; a folder the cause names is the right one.
TEST(save_files, a_failed_write_says_its_cause) {
  struct row {
    int error;
    const char* path;
    const char* failed_at;
    const char* words;
  };
  static const row rows[] = {
      {EISDIR, "save/system.sav", "save/system.sav", "it is a folder"},
      {EISDIR, "save/system.sav", "save/system.sav.tmp", "its temporary file save/system.sav.tmp is a folder"},
      {ENOSPC, "save/system.sav", "save/system.sav", "no space left on the disk"},
      {EDQUOT, "save/system.sav", "save/system.sav.tmp", "no space left in the disk quota"},
      {EROFS, "save/system.sav", "save/system.sav.tmp", "the disk is read-only"},
      {EACCES, "/proc/system.sav", "/proc/system.sav.tmp", "its folder is read-only"},
      {EACCES, "/tmp/system.sav", "/tmp/system.sav.tmp", "permission denied"},
      {ENOTDIR, "save/system.sav", "save/system.sav.tmp", "a part of its path is not a folder"},
      {EFBIG, "save/system.sav", "save/system.sav", "the file would be larger than allowed"},
      {ENAMETOOLONG, "save/system.sav", "save/system.sav.tmp", "Filename too long"},
      {0, "save/system.sav", "save/system.sav", "short write"},
  };
  for (const row& r : rows) {
    CASE(r.words, r.error);
    char words[256];
    port_write_failure_cause(r.path, r.failed_at, r.error, words, sizeof words);
    EXPECT_STREQ(words, r.words);
  }
}

TEST(save_files, kind_and_stored_size_guards) {
  fresh_saves("guards");
  // A kind outside 0-27 touches no file.
  static const int32_t kind_list[] = {-1, 28, 1000};
  for (int32_t kind : kind_list) {
    CASE("kind", kind);
    EXPECT_EQ(port_save_file_write(kind), -0x10000);
    EXPECT_EQ(port_save_file_read(kind), -0x10000);
  }
  CASE(nullptr, 0);
  EXPECT_FALSE(exists(""));  // not even the folder
  // A stored size below the image counts as the image's size, reported once by name.
  uint32_t holes = flow_test::hole_calls("mc_data_size");
  mc_data_size[0] = 100;
  EXPECT_EQ(port_save_file_write(0), 0);
  EXPECT_EQ(file_size("system.sav"), 5024);
  EXPECT_EQ(port_save_file_read(0), 0);
  EXPECT_TRUE(flow_test::hole_calls("mc_data_size") > holes);
  // One running the buffer out of module memory likewise; a data file has no image to fall back on.
  mc_data_size[1] = 0xFFFFFF00u;
  EXPECT_EQ(port_save_file_write(1), 0);
  EXPECT_EQ(file_size("network.sav"), 3540);
  mc_data_size[26] = 0xFFFFFF00u;
  EXPECT_EQ(port_save_file_write(26), -0x10000);
  EXPECT_EQ(port_save_file_read(26), -0x10000);
  EXPECT_FALSE(exists("data26.sav"));
  // The numbered data files store the buffer as it stands.
  mc_data_size[26] = 1024;
  fill_random(work, 1024);
  uint8_t before[1024];
  memcpy(before, work, 1024);
  EXPECT_EQ(port_save_file_write(26), 0);
  memset(work, 0, 1024);
  EXPECT_EQ(port_save_file_read(26), 0);
  EXPECT_EQ(memcmp(work, before, 1024), 0);
  release_saves();
}

// The save log's line on standard error, for the whole-program test to read: one write of kind 0
// with PORT_SAVE_LOG as the run gives it, options 0, 1, ..., 127.
SCENARIO(save_log_line) {
  fresh_saves("log");
  port_save_log_on = -1;
  for (uint32_t i = 0; i < 128; i++) CS_Option_Work[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(port_save_file_write(0), 0);
  mc_data_size[0] = 5024;
  write_file("system.sav", work, 5023);
  EXPECT_EQ(port_save_file_read(0), -0x10000);  // short: the damage line, no log line
  release_saves();
  port_test::scenario_finish("save log");
}
