// Benchmark of the font system as translated module code (tools/bench.sh): a frame that fills all
// 320 glyph slots with new glyphs (each expanded, copied into its font texture and drawn) on the
// software path, 16 strings of 20 full-width characters. Prints milliseconds a frame (the median
// and 99th percentile of the rounds); target: a median under 4 ms of the 16.68 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/font.h"
#include "tests/module/framework/frame_stats.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/font_fixture.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The Shift JIS code of glyph index i (row 0x21 + i / 94, cell 0x21 + i % 94).
uint16_t code_of(int32_t i) {
  int32_t row = 0x21 + i / 94, cell = 0x21 + i % 94;
  int32_t lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
  int32_t trail = (row & 1) ? cell + (cell >= 0x60 ? 0x20 : 0x1F) : cell + 0x7E;
  return static_cast<uint16_t>(lead << 8 | trail);
}

}  // namespace

SCENARIO(font_bench) {
  int rounds = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 100;
  if (rounds < 4) rounds = 4;
  font_test::font_scope f(0, false);
  // Four sets of 320 glyphs in turn: a buffer never holds the glyphs its frame asks for.
  static char lines[4][16][41];
  for (int32_t set = 0; set < 4; set++)
    for (int32_t l = 0; l < 16; l++) {
      for (int32_t c = 0; c < 20; c++) {
        int32_t index = set * 320 + l * 20 + c;
        uint16_t code = code_of(index);
        if (nf_glyph_index(code) != index) {
          printf("font-frame: code of glyph %d is wrong\n", index);
          return;
        }
        lines[set][l][2 * c] = static_cast<char>(code >> 8);
        lines[set][l][2 * c + 1] = static_cast<char>(code);
      }
      lines[set][l][40] = 0;
    }
  double* times = static_cast<double*>(malloc(sizeof(double) * static_cast<size_t>(rounds)));
  if (!times) return;
  int32_t drawn_slots = 0;
  for (int r = 0; r < rounds; r++) {
    double start = now_ms();
    for (int32_t l = 0; l < 16; l++)
      nfDisp_Sprite(np, 40.0f, static_cast<float>(40 + 24 * l), 1.0f, port_addr(lines[r % 4][l]));
    port_hal_submit_end();
    double spent = now_ms() - start;
    drawn_slots = 0;
    NF_STATE* s = font_test::font_scope::state();
    for (int32_t i = 0; i < nf_max_slots; i++) drawn_slots += (s->flags[s->buffer & 1][i] & nf_flag_drawn) != 0;
    nfReload();
    if (drawn_slots != nf_max_slots) {
      printf("font-frame: round %d drew %d of 320 slots\n", r, drawn_slots);
      free(times);
      return;
    }
    times[r] = spent;
  }
  port_test::frame_stats s = port_test::frame_stats_of(times, rounds);
  free(times);
  printf("font-frame: 320 new glyphs a frame on the software path: median %.3f ms, p99 %.3f ms over %d frames "
         "(target median under 4 ms)\n", s.median, s.p99, rounds);
}
