// Set-up shared by the save tests: a clean system record, a work buffer of our own, the stored
// sizes and scramble tables the disc would give, the save switches settled for the test, and a
// save folder of the test's own under /tmp that starts empty.
#pragma once
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/saves/save_files.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/folder_tree.h"
#include "tests/module/framework/module_test.h"

namespace save_test {

inline constexpr uint32_t sizes[28] = {5024, 3540, 14720, 14720, 14720, 14720, 14720, 14720, 14720, 14720,
                                       14720, 14720, 20, 20, 20, 20, 20, 20, 20, 20,
                                       20, 20, 5024, 5024, 5024, 5024, 1024, 1024};
alignas(16) inline uint8_t work[16384];
inline uint32_t saved_work_start;
inline uint32_t saved_sizes[28];
inline uint8_t saved_xor[2][256];
inline char dir[256];

// A small random generator of the tests' own, so records differ from run to run of a test only
// by its seed.
inline uint32_t rnd_state = 1;
inline uint32_t rnd() {
  rnd_state = rnd_state * 1664525u + 1013904223u;
  return rnd_state >> 8;
}
inline void fill_random(uint8_t* p, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) p[i] = static_cast<uint8_t>(rnd());
}

// A text of the game data as the disc would give it, cut to its symbol and zero after it.
inline void set_text(uint8_t* symbol, uint32_t size, const char* text) {
  memset(symbol, 0, size);
  memcpy(symbol, text, strlen(text) < size ? strlen(text) : size);
}

// Removes everything inside a folder.
using port_test::clear_folder;

inline const char* path_in(const char* name) {
  static char p[512];
  snprintf(p, sizeof p, "%s/%s", dir, name);
  return p;
}
inline bool exists(const char* name) {
  struct stat st;
  return stat(path_in(name), &st) == 0;
}
inline long file_size(const char* name) {
  struct stat st;
  return stat(path_in(name), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
inline uint32_t read_file(const char* name, uint8_t* into, uint32_t cap) {
  FILE* f = fopen(path_in(name), "rb");
  if (f == nullptr) return 0;
  uint32_t n = static_cast<uint32_t>(fread(into, 1, cap, f));
  fclose(f);
  return n;
}
inline void write_file(const char* name, const uint8_t* data, uint32_t n) {
  mkdir(dir, 0755);
  FILE* f = fopen(path_in(name), "wb");
  if (f == nullptr) return;
  fwrite(data, 1, n, f);
  fclose(f);
}

// Starts a save test in folder /tmp/vexa-saves-<run>-<name>, emptied, with saves in host files.
// <run> is this run's start time, so runs of other builds at the same moment keep their folders.
inline SYSTEM_WORK* fresh_saves(const char* name) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  static long long run = 0;
  if (run == 0) {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    run = static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  }
  snprintf(dir, sizeof dir, "/tmp/vexa-saves-%llx-%s", static_cast<unsigned long long>(run), name);
  clear_folder(dir);
  rmdir(dir);
  setenv("PORT_SAVE_DIR", dir, 1);
  port_save_flow = 0;
  port_save_log_on = 0;
  port_default_system_kept = 0;
  saved_work_start = RAM_FREE_WORK_START;
  RAM_FREE_WORK_START = port_addr(work);
  memset(work, 0, sizeof work);
  memcpy(saved_sizes, mc_data_size, sizeof saved_sizes);
  memcpy(mc_data_size, sizes, sizeof sizes);
  memcpy(saved_xor[0], xor_tbl00, 256);
  memcpy(saved_xor[1], xor_tbl01, 256);
  fill_random(xor_tbl00, 256);
  fill_random(xor_tbl01, 256);
  memset(Psw, 0, sizeof Psw);
  return s;
}

// Puts back what the test changed, so later tests meet the module as it is.
inline void release_saves() {
  RAM_FREE_WORK_START = saved_work_start;
  memcpy(mc_data_size, saved_sizes, sizeof saved_sizes);
  memcpy(xor_tbl00, saved_xor[0], 256);
  memcpy(xor_tbl01, saved_xor[1], 256);
  unsetenv("PORT_SAVE_DIR");
  port_save_flow = -1;
  port_save_log_on = -1;
  port_default_system_kept = 0;
}

// Every record the system image holds, filled at random.
inline void random_system_records() {
  fill_random(CS_Option_Work, sizeof CS_Option_Work);
  fill_random(RankingWork, sizeof RankingWork);
  fill_random(CS_Groove_Work, sizeof CS_Groove_Work);
  fill_random(UsePlayer, sizeof UsePlayer);
  fill_random(ColPlayer, sizeof ColPlayer);
  fill_random(EditColor, sizeof EditColor);
  fill_random(PlayerName, sizeof PlayerName);
  fill_random(SerifuWork, sizeof SerifuWork);
}

}  // namespace save_test
