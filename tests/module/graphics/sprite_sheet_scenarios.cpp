// Sprite-system data written by tools/make_ss.py: every cell unpacks into its slot as the generator
// laid it out, a back reference past the size writes nothing past it, damaged cells and cells
// that do not fit their slot are refused, and a bounded mutation run over the sheet traps nowhere
// and writes nothing outside the pages.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/sprite_system.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/frame_stats.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/ss_fixture.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace ss_test;

namespace {

uint8_t sheet_file[64 * 1024];
uint8_t expect_file[64 * 1024];
uint8_t mutated[64 * 1024];

// The numbers sheet.txt gives after a key.
bool sheet_numbers(const char* dir, const char* key, int32_t* a, int32_t* b) {
  static char text[512];
  uint32_t n = port_test::read_fixture(dir, "sheet.txt", reinterpret_cast<uint8_t*>(text), sizeof text - 1);
  text[n] = 0;
  const char* at = strstr(text, key);
  return at && sscanf(at + strlen(key), "%d %d", a, b) >= 1;
}

float identity[16];

int32_t draw(uint32_t h, int32_t character) {
  flmatInit(identity);
  return flTransSS(h, character, port_addr(identity), 0xFFFFFFFFu, 0);
}

uint32_t rng_state = 29;
uint32_t next_random() {
  rng_state = rng_state * 1103515245u + 12345u;
  return rng_state >> 8;
}

}  // namespace

SCENARIO(ss_sheet) {
  if (port_test::scenario_argc < 1) {
    port_test::write("usage: ss_sheet DIR\n");
    port_test::current_failed = true;
    return;
  }
  const char* dir = port_test::scenario_argv[0];
  scope s;
  texture_test::reset_slots();
  if (!port_test::read_fixture(dir, "sheet.ss", sheet_file, sizeof sheet_file)) return;
  uint32_t expect_size = port_test::read_fixture(dir, "slots.expect", expect_file, sizeof expect_file);
  int32_t overrun = -1, damaged = -1, short_cell = -1, many = -1, tall = -1, last = -1;
  ASSERT_TRUE(sheet_numbers(dir, "cells ", &last, &overrun));
  ASSERT_TRUE(sheet_numbers(dir, "damaged ", &damaged, &short_cell));
  ASSERT_TRUE(sheet_numbers(dir, "misfit ", &many, &tall));
  uint32_t h = make_handle(sheet_file);
  ASSERT_EQ(h, 1u);
  uint32_t* cache = cache_of(h);

  // Each cell is drawn alone into a cleared cache: it takes slot 1 of its class.
  uint32_t at = 0, cells = 0;
  while (at + 12 <= expect_size) {
    uint32_t cell = rd32(expect_file + at), cls = rd32(expect_file + at + 4), side = rd32(expect_file + at + 8);
    const uint8_t* img = expect_file + at + 12;
    at += 12 + side * side / 2;
    CASE("cell", cell);
    memset(cache, 0, ss_work_size);
    memset(SeqSpUnpack, 0xA5, sizeof SeqSpUnpack);
    const SS_CACHE_CLASS& c = SeqSpCacheClass[cls];
    int32_t page = c.first_page + ((1 >> c.page_shift) & 0xFF);
    int32_t sx = c.slot_size * (1 & c.x_mask), sy = c.slot_size * ((1 >> c.y_shift) & c.y_mask);
    uint8_t* pixels = page_pixels(h, page);
    for (uint32_t r = 0; r < side; r++) memset(pixels + (sy + r) * 64 + sx / 2, 0, side / 2);
    triangle_count = 0;
    EXPECT_EQ(draw(h, static_cast<int32_t>(cell)), 1);
    EXPECT_TRUE(triangle_count > 0);
    uint32_t wrong = 0;
    for (uint32_t r = 0; r < side; r++)
      if (memcmp(pixels + (sy + r) * 64 + sx / 2, img + r * side / 2, side / 2)) wrong++;
    EXPECT_EQ(wrong, 0u);
    if (static_cast<int32_t>(cell) == overrun) {
      // Its last reference asks for 16 bytes past the 2,048 of the cell.
      uint32_t touched = 0;
      for (uint32_t i = 2048; i < 2048 + 32; i++) touched += SeqSpUnpack[i] != 0xA5;
      EXPECT_EQ(touched, 0u);
    }
    cells++;
  }
  EXPECT_EQ(static_cast<int32_t>(cells), last + 1);

  // Refused cells draw nothing and leave no cache entry behind.
  const int32_t refused[] = {damaged, short_cell, many, tall};
  for (int32_t cell : refused) {
    CASE("refused cell", cell);
    memset(cache, 0, ss_work_size);
    triangle_count = 0;
    EXPECT_EQ(draw(h, cell), 1);
    EXPECT_EQ(triangle_count, 0u);
    uint32_t used = 0;
    for (int32_t i = 0; i < ss_cache_entries; i++) used += cache[i] != 0;
    EXPECT_EQ(used, 0u);
  }
  port_test::write("ss sheet ok\n");
}

SCENARIO(ss_mutate) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: ss_mutate DIR ROUNDS\n");
    port_test::current_failed = true;
    return;
  }
  const char* dir = port_test::scenario_argv[0];
  int32_t rounds = atoi(port_test::scenario_argv[1]);
  scope s;
  texture_test::reset_slots();
  uint32_t n = port_test::read_fixture(dir, "sheet.ss", sheet_file, sizeof sheet_file);
  if (!n) return;
  uint32_t size = rd32(sheet_file + 20);
  uint32_t h = make_handle(sheet_file);
  ASSERT_EQ(h, 1u);
  uint8_t* copy = port_at<uint8_t>(flPS2GetSystemBuffAdrs(SeqSpHandle[0].data));
  SEQ_SP_HANDLE record = SeqSpHandle[0];
  int32_t characters = (static_cast<int32_t>(rd32(sheet_file + 20)) - static_cast<int32_t>(rd32(sheet_file + 12))) / 4;
  for (int32_t round = 0; round < rounds; round++) {
    memcpy(mutated, sheet_file, size);
    // A few bytes anywhere, header words included, sometimes with extreme values.
    int32_t flips = 1 + static_cast<int32_t>(next_random() % 8);
    for (int32_t f = 0; f < flips; f++) {
      uint32_t at = next_random() % size;
      uint32_t kind = next_random() % 4;
      mutated[at] = kind == 0 ? 0xFF : kind == 1 ? 0x00 : kind == 2 ? static_cast<uint8_t>(mutated[at] ^ (1u << (next_random() % 8)))
                                                              : static_cast<uint8_t>(next_random());
    }
    // The size word itself stays: it is the length of the copy the creator made.
    memcpy(mutated + 20, sheet_file + 20, 4);
    memcpy(copy, mutated, size);
    memset(cache_of(h), 0, ss_work_size);
    for (int32_t c = -2; c < characters + 2; c++) draw(h, c);
    if (memcmp(copy, mutated, size) != 0 || memcmp(&SeqSpHandle[0], &record, sizeof record) != 0) {
      port_test::write("round ");
      port_test::write_dec(round);
      port_test::write(": the sheet or its record changed\n");
      port_test::current_failed = true;
      return;
    }
  }
  port_test::write("ss mutate ok\n");
}

// Two 64-part characters drawn with every cell missed (the cache cleared before each frame):
// "ss_bench DIR [frames] [cpu|gpu]", DIR from "tools/make_ss.py bench DIR".
SCENARIO(ss_bench) {
  if (port_test::scenario_argc < 1) {
    port_test::write("usage: ss_bench DIR [frames]\n");
    port_test::current_failed = true;
    return;
  }
  static uint8_t bench_file[256 * 1024];
  if (!port_test::read_fixture(port_test::scenario_argv[0], "bench.ss", bench_file, sizeof bench_file)) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 200;
  // The GPU path with the recording back end: the sprite system's own work and the emission,
  // without the CPU rasteriser, which has a benchmark of its own.
  bool gpu = port_test::scenario_argc >= 3 && strcmp(port_test::scenario_argv[2], "gpu") == 0;
  hal_test::frame_scope frame(640, 448, gpu);
  texture_test::reset_slots();
  uint32_t h = make_handle(bench_file);
  ASSERT_EQ(h, 1u);
  float m[16];
  flmatMakeTrans(m, 120.0f, 200.0f, 0.0f);
  if (frames < 1) frames = 1;
  double* times = static_cast<double*>(malloc(sizeof(double) * static_cast<size_t>(frames)));
  ASSERT_TRUE(times != nullptr);
  for (int32_t f = 0; f < frames; f++) {
    memset(cache_of(h), 0, ss_work_size);
    clock_t start = clock();
    flTransSS(h, 0, port_addr(m), 0xFFFFFFFFu, 0);
    flTransSS(h, 1, port_addr(m), 0xFFFFFFFFu, 3);
    if (gpu) port_hal_submit_end();
    times[f] = 1000.0 * static_cast<double>(clock() - start) / CLOCKS_PER_SEC;
  }
  flReleaseSSHandle(h);
  texture_test::reset_slots();
  port_test::frame_stats s = port_test::frame_stats_of(times, frames);
  free(times);
  printf("two 64-part characters, every cell missed, %s path: median %.3f ms, p99 %.3f ms a frame "
         "(target median < 3 ms)\n", gpu ? "GPU" : "CPU", s.median, s.p99);
}

// The sheet's two-part character drawn on the CPU path (nearest texels, placed at (100, 100) on a
// black frame) and written as a frame shot: "ss_picture DIR OUT.ppm".
SCENARIO(ss_picture) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: ss_picture DIR OUT.ppm\n");
    port_test::current_failed = true;
    return;
  }
  const char* dir = port_test::scenario_argv[0];
  if (!port_test::read_fixture(dir, "sheet.ss", sheet_file, sizeof sheet_file)) return;
  int32_t character = -1, unused = 0;
  ASSERT_TRUE(sheet_numbers(dir, "character ", &character, &unused));
  hal_test::frame_scope frame(640, 448);
  texture_test::reset_slots();
  uint32_t h = make_handle(sheet_file);
  ASSERT_EQ(h, 1u);
  flSetRenderState(93, 50);
  flSetRenderState(97, 0x10000);
  float m[16];
  flmatMakeTrans(m, 100.0f, 100.0f, 0.0f);
  EXPECT_EQ(flTransSS(h, character, port_addr(m), 0xFFFFFFFFu, 0), 1);
  flSetRenderState(97, 0);
  ASSERT_TRUE(hal_test::write_frame_ppm(port_test::scenario_argv[1]));
  flReleaseSSHandle(h);
  texture_test::reset_slots();
  port_test::write("ss picture written\n");
}
