// Shared by the boss demo scenes' tests: a fresh scene whose demo message file holds one line
// "M<number>" for each message, so a drawn line tells its number, window (dm_mespos_tbl entry k
// is at x = 100 + k) and colour; the works of a list; and points for the value tables.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/demos/scenes/demo_message.h"
#include "game/demos/scenes/scene_values.h"
#include "game/graphics/camera.h"
#include "game/menus/menu_calls.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

namespace boss_scene_test {

using namespace scene_test;

struct drawn_line {
  int32_t number, place, colour;
};
inline drawn_line lines[8];
inline int32_t line_count;
inline int32_t colour_now;

inline void rec_colour(int32_t c) { colour_now = c; }
inline void rec_text(uint32_t, float x, float, float, uint32_t text) {
  const char* t = port_at<char>(text);
  int32_t n = 0;
  for (const char* d = t + 1; *d >= '0' && *d <= '9'; d++) n = 10 * n + (*d - '0');
  if (line_count < 8) lines[line_count] = {t[0] == 'M' ? n : -1, static_cast<int32_t>(x) - 100, colour_now};
  line_count++;
}

alignas(16) inline uint8_t message_file[8192];

inline void put32(uint32_t at, uint32_t v) { memcpy(&message_file[at], &v, 4); }

inline SYSTEM_WORK* fresh_boss_scene() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(menu_call::nfSetColor, &rec_colour);
  stand_in(menu_call::nfDisp_Sprite, &rec_text);
  line_count = 0;
  colour_now = -1;
  // +0 the line lists' offsets, +4 the line counts; message m's one line at `texts` + 8 m.
  memset(message_file, 0, sizeof message_file);
  const uint32_t index = 16, counts = index + 4 * 256, lists = counts + 256, texts = lists + 4 * 256;
  put32(0, index);
  put32(4, counts);
  for (uint32_t m = 0; m < 256; m++) {
    put32(index + 4 * m, lists + 4 * m);
    message_file[counts + m] = 1;
    put32(lists + 4 * m, texts + 8 * m);
    char* line = reinterpret_cast<char*>(&message_file[texts + 8 * m]);
    line[0] = 'M';
    uint32_t v = m, at = 1;
    char digits[4];
    uint32_t nd = 0;
    do {
      digits[nd++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    while (nd) line[at++] = digits[--nd];
  }
  RAM_FREE_WORK_START = port_addr(message_file) - dm_mes_file_offset;
  dm_mes_file_bytes = sizeof message_file;
  memset(anon_1088, 0, sizeof anon_1088);
  memset(anon_1089, 0, sizeof anon_1089);
  memset(anon_1090, 0, sizeof anon_1090);
  for (uint32_t k = 0; k < 8; k++) {
    dm_mespos_tbl[2 * k] = static_cast<int16_t>(100 + k);
    dm_mespos_tbl[2 * k + 1] = static_cast<int16_t>(200);
  }
  memset(cam_w, 0, sizeof cam_w);
  return s;
}

inline void release_boss_scene() {
  release(menu_call::nfSetColor);
  release(menu_call::nfDisp_Sprite);
  release_after_match();
}

// The one line a message step drew this frame, or {-1} when it drew none.
inline drawn_line message_frame(void (*step)()) {
  line_count = 0;
  step();
  return line_count == 1 ? lines[0] : drawn_line{-1, 0, 0};
}

// The lines a message step draws frame after frame, against `want` ({-1} where none).
template <size_t N>
inline void expect_lines(void (*step)(), const drawn_line (&want)[N], const char* label) {
  for (size_t i = 0; i < N; i++) {
    CASE(label, static_cast<int32_t>(i));
    drawn_line d = message_frame(step);
    EXPECT_EQ(d.number, want[i].number);
    if (want[i].number < 0) continue;
    EXPECT_EQ(d.place, want[i].place);
    EXPECT_EQ(d.colour, want[i].colour);
  }
}

inline int32_t works(uint32_t list, WORK** out, int32_t max) { return flow_test::list_works(list, out, max); }

inline void point(float* table, uint32_t i, float x, float y, float z) {
  table[3 * i] = x;
  table[3 * i + 1] = y;
  table[3 * i + 2] = z;
}

inline void colour(float* table, uint32_t i, float a, float r, float g, float b) {
  table[4 * i] = a;
  table[4 * i + 1] = r;
  table[4 * i + 2] = g;
  table[4 * i + 3] = b;
}

inline bool same_bits(const float* a, const float* b, uint32_t n) {
  for (uint32_t i = 0; i < n; i++)
    if (ps2_float_bits(a[i]) != ps2_float_bits(b[i])) return false;
  return true;
}

inline CAMERA_REC* cam(uint32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

}  // namespace boss_scene_test
