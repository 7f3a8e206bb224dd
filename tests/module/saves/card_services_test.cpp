// The memory card on host folders: card paths and their confinement, the services' host work and
// posted codes, the crash-safe writes, the listings, and the card library's requests and tries.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/memory_card_fixture.h"

namespace {

using namespace mc_test;

// Posts of a service: the command and result the next sync hands over.
struct posted {
  int32_t command, result;
};
posted take() {
  int32_t c = -99, r = -99;
  int32_t s = sceMcSync(0, port_addr(&c), port_addr(&r));
  return {s == 1 ? c : -1, s == 1 ? r : -99};
}

int32_t open_now(const char* name, int32_t mode) {
  sceMcOpen(0, 0, text(name), mode);
  return take().result;
}

int32_t list_now(const char* pattern, int32_t max = 8) {
  memset(entries, 0xEE, sizeof entries);
  sceMcGetDir(0, 0, text(pattern), 0, max, port_addr(entries));
  return take().result;
}

const char* entry_name(int32_t i) { return reinterpret_cast<const char*>(entries + 64 * i + 32); }
uint16_t entry_u16(int32_t i, uint32_t at) {
  uint16_t v;
  memcpy(&v, entries + 64 * i + at, 2);
  return v;
}

}  // namespace

TEST(card_paths, card_paths_stay_inside_the_card_folder) {
  fresh_card("mc_paths");
  snprintf(port_mc_cwd[0], mc_cwd_size, "/X");
  char long_name[700];
  memset(long_name, 'a', sizeof long_name);
  long_name[0] = '/';
  long_name[sizeof long_name - 1] = 0;
  struct row {
    int32_t port;
    const char* name;
    const char* rest;  // after the save folder
  } rows[] = {
      {0, "/DIR/FILE", "/mc0/DIR/FILE"}, {0, "A", "/mc0/X/A"},         {0, "/DIR/../OTHER", "/mc0/OTHER"},
      {0, "/../..", "/mc0"},             {3, "/A", "/mc1/A"},          {0, "./B/./C//D", "/mc0/X/B/C/D"},
      {0, "/A/B/../../../../C", "/mc0/C"}, {0, "/", "/mc0"},           {1, "..", "/mc1"},
      {0, "/A*?/x", "/mc0/A*?/x"},
  };
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].name, i);
    char out[mc_path_size], want[mc_path_size];
    port_mc_path(rows[i].port, rows[i].name, out);
    snprintf(want, sizeof want, "%s%s", save_test::dir, rows[i].rest);
    EXPECT_STREQ(out, want);
  }
  CASE(nullptr, 0);
  char out[mc_path_size];
  EXPECT_EQ(port_mc_path(0, long_name, out), 511);
  char dir[mc_path_size];
  port_mc_dir(0, dir);
  EXPECT_EQ(strncmp(out, dir, strlen(dir)), 0);
  release_card();
}

TEST(card_paths, wildcards_match_whole_names_case_sensitively) {
  struct row {
    const char* pattern;
    const char* name;
    int32_t match;
  } rows[] = {
      {"A?C", "ABC", 1}, {"A?C", "ABCD", 0}, {"A?C", "abc", 0},    {"*", "", 1},        {"*", "x.y", 1},
      {"*.ico", "s0.ico", 1}, {"a*b*c", "axxbyyc", 1}, {"a*b", "ab", 1}, {"a*b", "abc", 0}, {"?", "", 0},
      {"", "", 1},       {"", "a", 0},
  };
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].pattern, i);
    EXPECT_EQ(port_mc_wildcard(rows[i].pattern, rows[i].name), rows[i].match);
  }
  CASE(nullptr, 0);
}

TEST(card_services, information_creates_the_card_folder_and_sync_hands_over_once) {
  fresh_card("mc_info");
  words[0] = words[1] = words[2] = -1;
  sceMcGetInfo(1, 0, port_addr(&words[0]), port_addr(&words[1]), port_addr(&words[2]));
  EXPECT_TRUE(is_dir("mc1"));
  EXPECT_FALSE(is_dir("mc0"));
  EXPECT_EQ(words[0], 2);
  EXPECT_EQ(words[1], 8000);
  EXPECT_EQ(words[2], 1);
  posted p = take();
  EXPECT_EQ(p.command, 1);
  EXPECT_EQ(p.result, 0);
  int32_t command = 77;
  EXPECT_EQ(sceMcSync(0, port_addr(&command), 0), -1);
  EXPECT_EQ(command, 0);
  sceMcGetEntSpace(0, 0, 0);
  EXPECT_EQ(take().result, 500);
  release_card();
}

TEST(card_services, opens_closes_and_the_eight_descriptors) {
  fresh_card("mc_open");
  make_dirs("mc0");
  EXPECT_EQ(open_now("/F", 1), -4);
  EXPECT_EQ(size_of("mc0/F"), -1);
  int32_t fd[8];
  for (int32_t i = 0; i < 8; i++) {
    char name[8];
    snprintf(name, sizeof name, "/F%d", i);
    fd[i] = open_now(name, 0x203);
    EXPECT_EQ(fd[i], i);
  }
  EXPECT_EQ(open_now("/F9", 0x203), -7);
  EXPECT_EQ(size_of("mc0/.F9.tmp"), -1);  // opened and closed again
  for (int32_t i = 0; i < 8; i++) EXPECT_EQ(port_mc_files.used[i], 1u);
  for (int32_t i = 0; i < 8; i++) {
    sceMcClose(fd[i]);
    EXPECT_EQ(take().result, 0);
  }
  EXPECT_EQ(size_of("mc0/F0"), 0);  // created by the close of its write
  EXPECT_EQ(open_now("/F0", 1), 0);
  const int32_t bad_descriptors[] = {8, -1, 1};
  for (int32_t bad : bad_descriptors) {
    CASE("bad descriptor", bad);
    sceMcClose(bad);
    EXPECT_EQ(take().result, -4);
    sceMcRead(bad, port_addr(entries), 4);
    EXPECT_EQ(take().result, -4);
    sceMcFlush(bad);
    EXPECT_EQ(take().result, -4);
  }
  CASE(nullptr, 0);
  sceMcFlush(0);
  EXPECT_EQ(take().result, 0);
  // A folder named like a file opens neither way.
  make_dirs("mc0/D");
  EXPECT_EQ(open_now("/D", 1), -4);
  EXPECT_EQ(open_now("/D", 0x203), -4);
  release_card();
}

TEST(card_services, a_write_works_on_a_hidden_sibling_and_the_close_replaces_the_file) {
  fresh_card("mc_write");
  make_dirs("mc0/S");
  put_file("mc0/S/F", "OLD-CONTENT-LONG", 16);
  int32_t fd = open_now("/S/F", 0x203);
  ASSERT_EQ(fd, 0);
  EXPECT_EQ(size_of("mc0/S/.F.tmp"), 16);
  EXPECT_EQ(list_now("/S/*"), 1);  // the sibling never shows
  EXPECT_STREQ(entry_name(0), "F");
  sceMcRead(fd, port_addr(entries), 64);
  EXPECT_EQ(take().result, 16);
  EXPECT_EQ(memcmp(entries, "OLD-CONTENT-LONG", 16), 0);
  sceMcSeek(fd, 0, 0);
  EXPECT_EQ(take().result, 0);
  memcpy(entries, "NEW", 3);
  sceMcWrite(fd, port_addr(entries), 3);
  EXPECT_EQ(take().result, 3);
  uint8_t now[32];
  EXPECT_EQ(get_file("mc0/S/F", now, sizeof now), 16u);
  EXPECT_EQ(memcmp(now, "OLD-CONTENT-LONG", 16), 0);  // untouched until the close
  sceMcSeek(fd, -2, 2);
  EXPECT_EQ(take().result, 14);
  sceMcSeek(fd, 0, 5);
  EXPECT_EQ(take().result, -4);
  sceMcClose(fd);
  EXPECT_EQ(take().result, 0);
  EXPECT_EQ(get_file("mc0/S/F", now, sizeof now), 16u);
  EXPECT_EQ(memcmp(now, "NEW-CONTENT-LONG", 16), 0);  // the old tail stays, as in place
  EXPECT_EQ(size_of("mc0/S/.F.tmp"), -1);

  // The file turned into a folder while open: the rename fails, the close posts -4, the sibling
  // goes and the folder stays; the library tries the close five times and reports it.
  fd = open_now("/S/F", 0x203);
  ASSERT_EQ(fd, 0);
  unlink(host("mc0/S/F"));
  make_dirs("mc0/S/F/inner");
  EXPECT_EQ(ps2McClose(fd), 0);
  int32_t answers[5];
  for (int32_t& a : answers) a = sync_now();
  EXPECT_EQ(answers[0], -1);
  EXPECT_EQ(answers[3], -1);
  EXPECT_EQ(answers[4], 1);
  EXPECT_EQ(Ps2_card_work.result, -4);
  EXPECT_EQ(size_of("mc0/S/.F.tmp"), -1);
  EXPECT_TRUE(is_dir("mc0/S/F/inner"));
  // Without the create bit a missing file is not opened for writing; truncation starts empty.
  EXPECT_EQ(open_now("/S/G", 3), -4);
  put_file("mc0/S/G", "1234", 4);
  fd = open_now("/S/G", 0x403);
  sceMcClose(fd);
  EXPECT_EQ(take().result, 0);
  EXPECT_EQ(size_of("mc0/S/G"), 0);
  release_card();
}

TEST(card_services, listings_folders_and_deletes) {
  fresh_card("mc_dirs");
  make_dirs("mc0/DIR/SUB");
  const char* const files[] = {"mc0/DIR/ABC", "mc0/DIR/ABCD", "mc0/DIR/abc", "mc0/DIR/.ABC"};
  for (const char* f : files) put_file(f, "xyz", 3);
  EXPECT_EQ(list_now("/NONE/*"), -4);
  EXPECT_EQ(list_now("/DIR/A?C"), 1);
  EXPECT_STREQ(entry_name(0), "ABC");
  EXPECT_EQ(entries[0], 0);
  EXPECT_EQ(entry_u16(0, 20), 0x8497);
  uint32_t size;
  memcpy(&size, entries + 16, 4);
  EXPECT_EQ(size, 3u);
  EXPECT_TRUE(entry_u16(0, 14) >= 2024);
  EXPECT_EQ(entries[64], 0xEE);  // nothing past the entries written
  EXPECT_EQ(list_now("/DIR/S*"), 1);
  EXPECT_EQ(entry_u16(0, 20), 0x8427);
  EXPECT_EQ(list_now("/DIR/*", 2), 2);
  EXPECT_EQ(list_now("/DIR/*"), 4);
  EXPECT_EQ(list_now("/"), 0);  // nothing above the card is listed
  // Library: a missing folder is tried five times, then reported with its -4.
  EXPECT_EQ(ps2McGetDir(0, 0, text("/NONE/*"), 1, port_addr(entries)), 0);
  for (int32_t i = 0; i < 4; i++) EXPECT_EQ(sync_now(), -1);
  EXPECT_EQ(sync_now(), 1);
  EXPECT_EQ(Ps2_card_work.result, -4);
  EXPECT_EQ(sync_now(), 0);

  struct row {
    const char* name;
    int32_t result;
  } mkdirs[] = {{"/NEW", 0}, {"/NEW", -4}, {"/NO/NEW", -2}}, deletes[] = {{"/DIR", -6}, {"/NEW", 0}, {"/NEW", -4},
                                                                          {"/DIR/ABC", 0}, {"/", -4}, {"/..", -4}};
  for (const row& r : mkdirs) {
    CASE(r.name, r.result);
    sceMcMkdir(0, 0, text(r.name));
    EXPECT_EQ(take().result, r.result);
  }
  for (const row& r : deletes) {
    CASE(r.name, r.result);
    sceMcDelete(0, 0, text(r.name));
    EXPECT_EQ(take().result, r.result);
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(is_dir("mc0"));
  EXPECT_EQ(size_of("mc0/DIR/ABC"), -1);
  release_card();
}

TEST(card_services, changing_directory) {
  fresh_card("mc_chdir");
  make_dirs("mc0/DIR");
  make_dirs("mc0/OTHER");
  put_file("mc0/FILE", "x", 1);
  char previous[56];
  memset(previous, 0x55, sizeof previous);
  sceMcChdir(0, 0, text("/DIR/../OTHER"), port_addr(previous));
  EXPECT_EQ(take().result, 0);
  EXPECT_STREQ(previous, "/");
  EXPECT_STREQ(port_mc_cwd[0], "/OTHER");
  EXPECT_STREQ(port_mc_cwd[1], "/");
  sceMcChdir(0, 0, text("/FILE"), 0);
  EXPECT_EQ(take().result, -4);
  EXPECT_STREQ(port_mc_cwd[0], "/OTHER");
  EXPECT_EQ(open_now("A", 0x203), 0);
  sceMcClose(0);
  take();
  EXPECT_EQ(size_of("mc0/OTHER/A"), 0);
  sceMcChdir(0, 0, text(".."), 0);
  EXPECT_EQ(take().result, 0);
  EXPECT_STREQ(port_mc_cwd[0], "/");
  // The library keeps the previous directory, cut to 55 characters.
  char deep[80];
  snprintf(deep, sizeof deep, "/%s", "0123456789012345678901234567890123456789012345678901234567890");
  make_dirs("mc0/0123456789012345678901234567890123456789012345678901234567890");
  sceMcChdir(0, 0, text(deep), 0);
  take();
  EXPECT_EQ(ps2McChdir(0, 0, text("/DIR")), 0);
  EXPECT_EQ(sync_now(), 0);
  EXPECT_EQ(strlen(Ps2_card_work.previous_dir), 55u);
  EXPECT_EQ(strncmp(Ps2_card_work.previous_dir, deep, 55), 0);
  EXPECT_STREQ(port_mc_cwd[0], "/DIR");
  release_card();
}

TEST(card_library, requests_one_at_a_time_on_ports_0_and_1) {
  fresh_card("mc_library");
  EXPECT_EQ(ps2McModuleInit(), 1);
  const int32_t bad_ports[] = {2, -1, 0x7FFFFFFF};
  for (int32_t port : bad_ports) {
    CASE("port", port);
    EXPECT_EQ(ps2McGetInfo(port, 0), -1);
    EXPECT_EQ(ps2McOpen(port, 0, text("/X"), 1), -1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(ps2McGetInfo(0, 1), -1);
  EXPECT_EQ(Ps2_card_work.command, 0);
  EXPECT_EQ(ps2McGetInfo(1, 0), 0);
  EXPECT_EQ(ps2McMkdir(1, 0, text("/A")), -1);  // one in flight
  EXPECT_EQ(sync_now(), 0);
  const PS2_SLOT_WORK* slots = reinterpret_cast<const PS2_SLOT_WORK*>(Ps2_slot_work);
  EXPECT_EQ(slots[1].type, 2);
  EXPECT_EQ(slots[1].free, 8000);
  EXPECT_EQ(slots[1].formatted, 1);
  EXPECT_EQ(slots[0].type, 0);
  EXPECT_EQ(ps2McFormat(1, 0), -1);  // already formatted
  EXPECT_EQ(ps2McFormat(0, 0), 0);
  EXPECT_EQ(ps2McSync(1), 0);
  EXPECT_EQ(ps2McGetEntSpace(0, 0, 0), 0);
  EXPECT_EQ(sync_now(), 0);
  EXPECT_EQ(Ps2_card_work.result, 500);
  // A read of a descriptor nobody holds fails five times; the retry counter is fresh afterwards.
  EXPECT_EQ(ps2McRead(5, port_addr(entries), 4), 0);
  EXPECT_EQ(ps2McSync(1), 1);
  EXPECT_EQ(Ps2_card_work.result, -4);
  EXPECT_EQ(Ps2_card_work.retry, 0);
  // The init clears the record's first 100 bytes and the card information.
  memset(&Ps2_card_work, 0x55, sizeof Ps2_card_work);
  EXPECT_EQ(ps2McInit(), 1);
  const uint8_t* w = reinterpret_cast<const uint8_t*>(&Ps2_card_work);
  EXPECT_EQ(w[99], 0);
  EXPECT_EQ(w[100], 0x55);
  EXPECT_EQ(w[111], 0x55);
  EXPECT_EQ(slots[1].type, 0);
  release_card();
}

// The directory entry of a file the whole-program test touched to a known time (run with TZ=UTC):
// prints its creation and modification bytes and its attributes.
SCENARIO(card_entry_date) {
  if (port_test::scenario_argc < 1) {
    printf("usage: card_entry_date SAVE_FOLDER\n");
    return;
  }
  setenv("PORT_SAVE_DIR", port_test::scenario_argv[0], 1);
  const char* const patterns[] = {"/DIR/FILE", "/DIR"};
  for (const char* pattern : patterns) {
    memset(entries, 0, sizeof entries);
    sceMcGetDir(0, 0, text(pattern), 0, 1, port_addr(entries));
    int32_t n = take().result;
    printf("%s: %d entry, changed %u %u %u %u %u %u, attributes %#x\n", pattern, n, entries[9], entries[10],
           entries[11], entries[12], entries[13], entry_u16(0, 14), entry_u16(0, 20));
  }
  unsetenv("PORT_SAVE_DIR");
}

// A card file write that fails says why on standard error, for the whole-program test to read: a
// folder in the file's place at the open, one in the hidden sibling's place, and one that takes
// the file's place while it is open (the rename at the close). The card names come from module
// memory, which rule code can write: one holding ESC, a C1 CSI and U+202E is printed escaped.
SCENARIO(card_write_causes) {
  fresh_card("mc_causes");
  static const char hostile[] = "N\x1b[2J\xc2\x9b" "31m\xe2\x80\xae" "evil override";
  char hostile_dir[64];
  snprintf(hostile_dir, sizeof hostile_dir, "mc0/S/%s/inner", hostile);
  make_dirs(hostile_dir);
  snprintf(hostile_dir, sizeof hostile_dir, "/S/%s", hostile);
  EXPECT_EQ(open_now(hostile_dir, 0x203), -4);
  make_dirs("mc0/S/F/inner");
  make_dirs("mc0/S/.G.tmp");
  put_file("mc0/S/G", "G", 1);
  put_file("mc0/S/H", "H", 1);
  EXPECT_EQ(open_now("/S/F", 0x203), -4);
  EXPECT_EQ(open_now("/S/G", 0x203), -4);
  int32_t fd = open_now("/S/H", 0x203);
  EXPECT_EQ(fd, 0);
  unlink(host("mc0/S/H"));
  make_dirs("mc0/S/H/inner");
  sceMcClose(fd);
  EXPECT_EQ(take().result, -4);
  release_card();
  port_test::scenario_finish("card write causes");
}
