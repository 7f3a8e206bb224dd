// Pad scripts: which buttons a script holds at a frame, the text written from button runs, and
// scripts that end at the very end of module memory.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/pads/pad_script.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/pads/pad_fixture.h"

namespace {

struct held_words {
  uint32_t p1, p2;
};

held_words held(const char* script, uint32_t frame) {
  uint32_t out[2] = {0xDEAD, 0xBEEF};
  port_pad_script_held(port_addr(script), frame, port_addr(out));
  return {out[0], out[1]};
}

// Writes the runs to a file of its own and reads the text back; returns the entry count.
int32_t written(const port_pad_run* runs, uint32_t count, uint32_t end, char* text, uint32_t size) {
  uint64_t ns = 0;
  port_host_clock_time_get(1, 0, &ns);
  char path[96];
  snprintf(path, sizeof path, "/tmp/vexa-pad-script-%llu.txt", static_cast<unsigned long long>(ns));
  FILE* f = fopen(path, "w+");
  if (!f) return -1;
  int32_t n = port_pad_script_write(f, port_addr(runs), count, end);
  rewind(f);
  size_t got = fread(text, 1, size - 1, f);
  text[got] = 0;
  fclose(f);
  remove(path);
  return n;
}

}  // namespace

TEST(pad_script, held_by_frame) {
  struct row {
    const char* script;
    uint32_t frame, p1, p2;
  };
  const row rows[] = {
      {"100:8:1", 99, 0, 0},
      {"100:8:1", 100, 8, 8},
      {"100:8:1", 101, 0, 0},
      {"100:4000:10:1,105:10:2", 100, 0, 0x4000},
      {"100:4000:10:1,105:10:2", 105, 0x10, 0x4010},
      {"100:4000:10:1,105:10:2", 106, 0x10, 0x4010},
      {"100:4000:10:1,105:10:2", 107, 0, 0x4000},
      {"100:4000:10:1,105:10:2", 109, 0, 0x4000},
      {"100:4000:10:1,105:10:2", 110, 0, 0},
      {"5:8:2 9:8:2", 6, 8, 8},
      {"5:8:2 9:8:2", 8, 0, 0},
      {"5:8:2 9:8:2", 10, 8, 8},
      {"5:8:2;9:8:2", 5, 8, 8},
      {"5:8:2;9:8:2", 9, 0, 0},
      {"5:8:2:7", 5, 8, 8},
      {"5:8:2:0", 5, 8, 0},
      {"5:8:0", 5, 0, 0},
      {"0x5:8:1", 0, 0, 0},  // frame is decimal: "0" is read, then "x" ends the script
      {"5:0x8:1", 5, 8, 8},
      {"1:1:1,1:2:1:0,1:4:1:1", 1, 3, 5},
      {"  7 : 8:1", 7, 0, 0},  // blanks before a number, never before a colon
      {"  7:  8:  1: 1", 7, 0, 8},
      // Numbers keep their low 32 bits: 4294967303 is frame 7, 100000000 hex is no button.
      {"4294967303:8:1", 7, 8, 8},
      {"3:100000004:1", 3, 4, 4},
      // The end is start + length in 32 bits: an entry that wraps never holds.
      {"4294967295:8:1", 4294967295u, 0, 0},
      {"4294967294:8:1", 4294967294u, 8, 8},
      {"", 0, 0, 0},
      {"garbage", 0, 0, 0},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE(rows[i].script, i);
    held_words w = held(rows[i].script, rows[i].frame);
    EXPECT_EQ(w.p1, rows[i].p1);
    EXPECT_EQ(w.p2, rows[i].p2);
  }
  CASE(nullptr, 0);
  uint32_t out[2] = {5, 5};
  port_pad_script_held(0, 100, port_addr(out));
  EXPECT_EQ(out[0] | out[1], 0u);
}

TEST(pad_script, write_runs) {
  const port_pad_run runs[] = {{0, {8, 8}}, {10, {0, 0x4000}}};
  char text[64];
  EXPECT_EQ(written(runs, 2, 20, text, sizeof text), 2);
  EXPECT_STREQ(text, "0:8:10,10:4000:10:1");

  // Both players with different words, a run of no length, the last run past the end frame.
  const port_pad_run mixed[] = {{2, {0x10, 0x20}}, {5, {1, 1}}, {5, {0xABCD, 0}}, {9, {0, 0}}, {30, {8, 8}}};
  EXPECT_EQ(written(mixed, 5, 12, text, sizeof text), 3);
  EXPECT_STREQ(text, "2:10:3:0,2:20:3:1,5:abcd:4:0");

  // Read back, the written text holds what the runs held.
  uint32_t out[2];
  port_pad_script_held(port_addr("2:10:3:0,2:20:3:1,5:abcd:4:0"), 8, port_addr(out));
  EXPECT_EQ(out[0], 0xABCDu);
  EXPECT_EQ(out[1], 0u);
}

// Scripts placed at the very end of module memory, random and damaged, some without their
// terminator: none may read or write past the end.
TEST(pad_script, end_of_memory) {
  uint32_t end = pad_test::memory_end();
  char* last = port_at<char>(end - 16);
  uint32_t out[2] = {1, 1};
  memcpy(last, "5:8:2,9:8:2:1", 14);  // ends with its terminator at end - 3
  memset(last + 14, 0, 2);
  port_pad_script_held(end - 16, 9, port_addr(out));
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 8u);
  // No terminator before the end: the script is not read and nothing changes.
  memcpy(last, "5:8:2,9:8:2:1:111", 16);
  out[0] = out[1] = 7;
  port_pad_script_held(end - 16, 5, port_addr(out));
  EXPECT_EQ(out[0], 7u);
  port_pad_script_held(end, 5, port_addr(out));
  port_pad_script_held(0xFFFFFFFFu, 5, port_addr(out));
  EXPECT_EQ(out[1], 7u);
  // The two output words must fit too.
  last[15] = 0;
  port_pad_script_held(end - 16, 5, end - 7);
  EXPECT_EQ(last[12], '1');
  EXPECT_EQ(port_pad_script_write(stdout, end - 11, 1, 100), 0);
  EXPECT_EQ(port_pad_script_write(stdout, end - 24, 0x40000000u, 100), 0);

  const char alphabet[] = "0123456789abcdefxX:,; -+\t:::,,,0000";
  srand(21);
  uint32_t agreed = 0;
  for (int round = 0; round < 4000; round++) {
    uint32_t len = 1 + static_cast<uint32_t>(rand()) % 48;
    char* s = port_at<char>(end - len);
    for (uint32_t i = 0; i < len; i++) s[i] = alphabet[rand() % (sizeof alphabet - 1)];
    bool terminated = rand() % 2;
    if (terminated) s[len - 1] = 0;
    uint32_t frame = static_cast<uint32_t>(rand()) % 64;
    uint32_t words[2] = {0xA5A5A5A5u, 0xA5A5A5A5u};
    port_pad_script_held(end - len, frame, port_addr(words));
    if (!terminated) {
      agreed += words[0] == 0xA5A5A5A5u && words[1] == 0xA5A5A5A5u;
      continue;
    }
    // Terminated, the script reads at the end of memory as it does anywhere else.
    char copy[64];
    memcpy(copy, s, len);
    held_words w = held(copy, frame);
    agreed += w.p1 == words[0] && w.p2 == words[1];
  }
  EXPECT_EQ(agreed, 4000u);
  memset(port_at<char>(end - 64), 0, 64);
}
