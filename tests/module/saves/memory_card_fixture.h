// Set-up of the memory-card tests: the card flow on a save folder of the test's own (emptied,
// cards and all), the card library idle with no file open, card tables of the test's own, a disc
// loader double that fills the destination with a pattern of the file id, and a card double that
// the tests of new, unformatted and missing cards point the get-information service at.
#pragma once
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/saves/memory_card.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/menus/menu_fixture.h"
#include "tests/module/saves/saves_fixture.h"

namespace mc_test {

// Icon file sizes of the test's sets: set 0 and 1 with four files, set 3 with three.
inline constexpr uint16_t icon_sizes[16] = {600, 300, 200, 100, 600, 250, 150, 50, 0, 0, 0, 0, 600, 120, 80, 0};
inline constexpr uint32_t pattern_bytes = 1024;

inline int32_t loads;
inline uint32_t last_file;
inline int32_t busy_frames;

inline uint8_t pattern_byte(uint32_t file, uint32_t i) { return static_cast<uint8_t>(file * 7 + i * 3); }

inline void rec_load(uint32_t file, uint32_t destination) {
  loads++;
  last_file = file;
  for (uint32_t i = 0; i < pattern_bytes; i++) port_at<uint8_t>(destination)[i] = pattern_byte(file, i);
}
inline int32_t rec_busy() { return busy_frames > 0 ? busy_frames-- : 0; }

// Removes a folder and everything in it.
inline void remove_tree(const char* path) {
  save_test::clear_folder(path);
  rmdir(path);
}

// A path in the test's save folder.
inline const char* host(const char* rest) {
  static char p[2][600];
  static int which;
  which ^= 1;
  snprintf(p[which], sizeof p[which], "%s/%s", save_test::dir, rest);
  return p[which];
}
inline void make_dirs(const char* rest) {
  char p[600];
  snprintf(p, sizeof p, "%s", host(rest));
  for (char* c = p + 1; *c != 0; c++) {
    if (*c != '/') continue;
    *c = 0;
    mkdir(p, 0755);
    *c = '/';
  }
  mkdir(p, 0755);
}
inline void put_file(const char* rest, const void* data, uint32_t n) {
  FILE* f = fopen(host(rest), "wb");
  if (f == nullptr) return;
  fwrite(data, 1, n, f);
  fclose(f);
}
inline long size_of(const char* rest) {
  struct stat st;
  return stat(host(rest), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
inline bool is_dir(const char* rest) {
  struct stat st;
  return stat(host(rest), &st) == 0 && S_ISDIR(st.st_mode);
}
inline uint32_t get_file(const char* rest, uint8_t* into, uint32_t cap) {
  FILE* f = fopen(host(rest), "rb");
  if (f == nullptr) return 0;
  uint32_t n = static_cast<uint32_t>(fread(into, 1, cap, f));
  fclose(f);
  return n;
}

// Module memory for names and results the services read and write.
alignas(16) inline char text_buffer[600];
inline uint32_t text(const char* t) {
  snprintf(text_buffer, sizeof text_buffer, "%s", t);
  return port_addr(text_buffer);
}
alignas(16) inline uint8_t entries[8 * 64];
alignas(16) inline int32_t words[4];

// The test's card tables: prefix "TP", kind names "SYS", "NET", "K2" ... "K27", formats as
// the disc gives them, icon sets 0 (kinds 0 and 22-27), 1 (kinds 1-21); free-unit needs 100 + kind.
inline void card_tables() {
  static const char* const kind_texts[3] = {"SYS", "NET", nullptr};
  uint32_t at = 0;
  for (int32_t k = 0; k < 28; k++) {
    char name[8];
    snprintf(name, sizeof name, "%s", k < 2 ? kind_texts[k] : "K");
    if (k >= 2) snprintf(name, sizeof name, "K%d", k);
    mc_data_name[k] = menu_test::put_text(at, name);
    at += 8;
    mc_icon_idx[k] = k >= 1 && k <= 21 ? 1 : 0;
    mc_block_size[k] = static_cast<uint16_t>(100 + k);
  }
  for (int32_t i = 0; i < 16; i++) {
    char name[8];
    snprintf(name, sizeof name, "i%d", i);
    mc_icon_name[i] = menu_test::put_text(at, name);
    at += 8;
    mc_icon_size[i] = icon_sizes[i];
  }
  for (int32_t r = 0; r < 10; r++) {
    char name[8];
    snprintf(name, sizeof name, "R%d", r);
    rep_ttl[r] = menu_test::put_text(at, name);
    at += 8;
  }
  memset(mc_name_prefix, 0, sizeof mc_name_prefix);
  memcpy(mc_name_prefix, "TP", 3);
  memset(mc_dir_format, 0, sizeof mc_dir_format);
  memcpy(mc_dir_format, "/%s%s", 6);
  memset(mc_file_format, 0, sizeof mc_file_format);
  memcpy(mc_file_format, "/%s%s/%s%s", 11);
  memset(mc_icon_format, 0, sizeof mc_icon_format);
  memcpy(mc_icon_format, "/%s%s/%s", 9);
  memset(mc_title_format, 0, sizeof mc_title_format);
  memcpy(mc_title_format, "<%s>", 5);
  memset(mc_title_line1, 0, sizeof mc_title_line1);
  memcpy(mc_title_line1, "LINE ONE", 9);
  memset(mc_title_line2, 0, sizeof mc_title_line2);
  memcpy(mc_title_line2, "LINE TWO", 9);
  for (uint32_t i = 0; i < 64; i++) bgcolor[i] = static_cast<uint8_t>(i + 1);
  for (uint32_t i = 0; i < 48; i++) lightdir[i] = static_cast<uint8_t>(i + 101);
  for (uint32_t i = 0; i < 48; i++) lightcol[i] = static_cast<uint8_t>(i + 151);
  for (uint32_t i = 0; i < 16; i++) mc_ambient[i] = static_cast<uint8_t>(i + 201);
}

// The card library idle, no descriptor open, both current directories "/".
inline void idle_library() {
  for (uint32_t i = 0; i < mc_files; i++) {
    if (port_mc_files.used[i] != 0) sceMcClose(static_cast<int32_t>(i));
  }
  port_mc_pending = {};
  ps2McInit();
  memset(&Ps2_card_work, 0, sizeof Ps2_card_work);
  snprintf(port_mc_cwd[0], mc_cwd_size, "/");
  snprintf(port_mc_cwd[1], mc_cwd_size, "/");
  vms_routine[0] = 0;
}

// Starts a card test in the save test's folder for <name>, emptied, with the card flow on.
inline SYSTEM_WORK* fresh_card(const char* name) {
  SYSTEM_WORK* s = save_test::fresh_saves(name);
  remove_tree(save_test::dir);
  port_save_flow = 1;
  idle_library();
  card_tables();
  loads = 0;
  last_file = 0;
  busy_frames = 0;
  port_test::bind(mc_load_request, rec_load);
  port_test::bind(mc_load_busy, rec_busy);
  CS_Option_Work[option_auto_save] = 0;
  return s;
}

inline void release_card() {
  idle_library();
  port_test::unbind(mc_load_request);
  port_test::unbind(mc_load_busy);
  port_test::unbind(mc_service_get_info);
  save_test::release_saves();
}

// One poll of the library, the service called before it.
inline int32_t sync_now() { return ps2McSync(0); }

// Calls an operation until it answers something other than -1; `calls` counts the calls.
template <typename F>
int32_t run(F op, int32_t& calls, int32_t limit = 200) {
  calls = 0;
  int32_t r = -1;
  while (r == -1 && calls < limit) {
    r = op();
    calls++;
  }
  return r;
}

// A card of the test's own in each port: what get information reports (type, free units,
// formatted flag) and the result it posts.
struct fake_card {
  int32_t type, free, formatted, result;
};
inline fake_card cards[2];
inline int32_t fake_get_info(int32_t port, int32_t, uint32_t type, uint32_t free, uint32_t format) {
  const fake_card& c = cards[port & 1];
  memcpy(port_at<void>(type), &c.type, 4);
  memcpy(port_at<void>(free), &c.free, 4);
  memcpy(port_at<void>(format), &c.formatted, 4);
  mc_post(mc_cmd_get_info, c.result);
  return 0;
}
inline void fake_cards(fake_card port0, fake_card port1) {
  cards[0] = port0;
  cards[1] = port1;
  port_test::bind(mc_service_get_info, fake_get_info);
}
inline constexpr fake_card no_card = {0, 0, 0, -10};
inline constexpr fake_card good_card = {2, 8000, 1, 0};

}  // namespace mc_test
