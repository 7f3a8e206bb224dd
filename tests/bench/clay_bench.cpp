// Benchmark of the clay executor as translated module code (tools/bench.sh): a lit, fogged,
// clipped clay of 20,000 triangles (100 strips of 200 over a 100 x 100 grid that reaches past the
// sides of the view) drawn a frame at a time on the GPU path into the recording back end, and on
// the software path into the framebuffer. Prints milliseconds a frame; target: under 4 ms on each
// path on a 2 GHz server core.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/clay_execute.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/triangle_lists.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/clay_fixture.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

constexpr int columns = 100, rows = 100;
constexpr uint32_t stride = 36;

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A grid at z = 10 to 14, 24 units wide (the view is 20 wide there) and 18 high.
uint32_t grid_clay() {
  uint32_t vertices = (columns + 1) * (rows + 1);
  uint8_t* array = static_cast<uint8_t*>(malloc(vertices * stride));
  uint16_t* stream = static_cast<uint16_t*>(malloc(rows * (1 + 2 * (columns + 1)) * 2));
  for (int r = 0; r <= rows; r++)
    for (int c = 0; c <= columns; c++) {
      float f[8] = {-12.0f + 24.0f * c / columns, -9.0f + 18.0f * r / rows, 10.0f + 4.0f * c / columns,
                    0.0f, 0.3f, -0.95f, 0.0f, 0.0f};
      uint8_t* v = array + stride * static_cast<uint32_t>(r * (columns + 1) + c);
      memcpy(v, f, 24);
      uint32_t colour = 0xFF000000u | static_cast<uint32_t>(c * 2) << 16 | static_cast<uint32_t>(r * 2) << 8 | 0x80;
      memcpy(v + 24, &colour, 4);
      float st[2] = {static_cast<float>(c) / columns, static_cast<float>(r) / rows};
      memcpy(v + 28, st, 8);
    }
  uint32_t w = 0;
  for (int r = 0; r < rows; r++) {
    stream[w++] = static_cast<uint16_t>(2 * (columns + 1));
    for (int c = 0; c <= columns; c++) {
      stream[w++] = static_cast<uint16_t>(r * (columns + 1) + c);
      stream[w++] = static_cast<uint16_t>((r + 1) * (columns + 1) + c);
    }
  }
  CLAY_SOURCE s;
  memset(&s, 0, sizeof s);
  s.kind = 0x21000;
  s.primitives = rows;
  s.stream = port_addr(stream);
  s.format = clay_format_textured;
  s.vertex_array = port_addr(array);
  s.vertices = static_cast<int32_t>(vertices);
  s.vertex_bytes = static_cast<int32_t>(vertices * stride);
  s.stream_bytes = static_cast<int32_t>(2 * w);
  flSystemRenderState = 0x2C140;  // lit, fogged, clipped, faded, texture matrix
  uint32_t h = flCreateClayHandle(&s, 0);
  free(array);
  free(stream);
  return h;
}

int counted;
void count_triangles(const port_triangle_vertex* v, uint32_t triangles, const port_sampler* s, const uint8_t* fog,
                     const port_gs_context* c) {
  counted += static_cast<int>(triangles);
  port_draw_triangles_x(v, triangles, s, fog, c);
}

double frame_ms(uint32_t h, bool gpu, int frames) {
  double t0 = now_ms();
  for (int i = 0; i < frames; i++) {
    if (!gpu) port_zbuffer_clear();
    flExecuteClay(h);
    if (gpu) port_gpu_flip();
  }
  return (now_ms() - t0) / frames;
}

}  // namespace

SCENARIO(clay_bench) {
  int frames = port_test::scenario_argc > 0 ? atoi(port_test::scenario_argv[0]) : 30;
  if (frames < 1) frames = 1;
  clay_test::scene_scope scene;
  clay_test::scene_scope::light(0.2f, -0.3f, 0.9f);
  flAmbient = 0x202020;
  flFadeColor = 0xFFE0E0E0;
  flFogStart = 9.0f;
  flFogEnd = 16.0f;
  clay_test::scene_scope::material(0, 1, 1, 1, 1);
  uint32_t h = grid_clay();
  if (!h) {
    port_test::write("no clay\n");
    return;
  }
  port_clay_draw = count_triangles;
  double gpu, cpu;
  int per_frame;
  {
    hal_test::frame_scope frame(640, 448, true);
    counted = 0;
    flExecuteClay(h);
    per_frame = counted;
    port_gpu_flip();
    gpu = frame_ms(h, true, frames);
  }
  {
    hal_test::frame_scope frame(640, 448, false);
    cpu = frame_ms(h, false, frames);
  }
  char line[200];
  snprintf(line, sizeof line,
           "GPU path %.2f ms a frame, software path %.2f ms (target under 4 ms each); %d strip triangles, %d drawn "
           "after clipping\n",
           gpu, cpu, port_clay(h)->triangles, per_frame);
  port_test::write(line);
}
