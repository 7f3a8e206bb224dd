// Benchmark of the CPU path, run as translated module code on one core (tools/bench.sh):
// triangles a second, textured pixels a second (a full-screen rectangle, and large quads of two
// triangles), and frames of a fight-like 640 x 448 scene (a bilinear full-screen background, two
// figures of 1,500 textured depth-tested triangles and 150 blended sprites), median and 99th
// percentile. Targets: a frame median under 4 ms, quads filled at 200 million pixels a second, also
// depth-tested.
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "tests/module/framework/frame_stats.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

uint8_t background_texels[256 * 256 * 4];
uint8_t figure_indices[128 * 128];
uint8_t figure_palette[256 * 4];
uint8_t sprite_texels[32 * 32 * 2];
uint8_t small_texels[32 * 32 * 4];

double now_s() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void fill(uint8_t* p, uint32_t n, uint32_t seed) {
  for (uint32_t i = 0; i < n; i++) {
    seed = seed * 1103515245u + 12345u;
    p[i] = static_cast<uint8_t>(seed >> 24);
  }
}

port_triangle_vertex vertex(float x, float y, float z, float s, float t) {
  port_triangle_vertex v = hal_test::tv(x, y, 0x80, 0x80, 0x80, 0x80);
  v.z = z;
  v.s = s;
  v.t = t;
  return v;
}

// Pixels a second of 20 large quads (600 x 400, two bilinear blended triangles each) drawn with
// ctx; each quad 1 nearer than the last.
double quad_fill_rate(const port_sampler* texture, const port_gs_context& ctx) {
  constexpr int quads = 20;
  double t0 = now_s();
  for (int i = 0; i < quads; i++) {
    float z = 100.0f + static_cast<float>(i);
    port_triangle_vertex a[3] = {vertex(20, 24, z, 0, 0), vertex(620, 24, z, 1, 0), vertex(20, 424, z, 0, 1)};
    port_triangle_vertex b[3] = {vertex(620, 24, z, 1, 0), vertex(620, 424, z, 1, 1), vertex(20, 424, z, 0, 1)};
    for (int k = 0; k < 3; k++) a[k].rgba[3] = b[k].rgba[3] = 0x60;
    port_draw_triangle_x(a, texture, nullptr, &ctx);
    port_draw_triangle_x(b, texture, nullptr, &ctx);
  }
  return quads * 600.0 * 400.0 / (now_s() - t0);
}

// A figure: a 30 x 25 grid of cells, two triangles each, about 120 x 300 pixels, nearer than the
// background.
void draw_figure(float left, float top, const port_sampler* s, const port_gs_context* ctx) {
  constexpr int cols = 30, rows = 25;
  constexpr float cw = 4.0f, ch = 12.0f;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      float x = left + c * cw, y = top + r * ch;
      float u = c / float{cols}, v = r / float{rows}, du = 1.0f / cols, dv = 1.0f / rows;
      float z = 1000.0f + r + c;
      port_triangle_vertex a[3] = {vertex(x, y, z, u, v), vertex(x + cw, y, z, u + du, v),
                                   vertex(x, y + ch, z, u, v + dv)};
      port_triangle_vertex b[3] = {vertex(x + cw, y, z, u + du, v), vertex(x + cw, y + ch, z, u + du, v + dv),
                                   vertex(x, y + ch, z, u, v + dv)};
      port_draw_triangle_x(a, s, nullptr, ctx);
      port_draw_triangle_x(b, s, nullptr, ctx);
    }
}

// The frame's three parts; part_ms gets the milliseconds of each.
void draw_frame(const port_sampler* background, const port_sampler* figure, const port_sampler* sprite,
                double* part_ms) {
  double t0 = now_s();
  port_gs_alpha = 0x80000000A8ull;  // opaque
  port_gs_test = 0;
  port_raster_rectangle(0, 0, 640, 448, 0, 0, 0, 1, 1, hal_test::tv(0, 0, 0x80, 0x80, 0x80, 0x80).rgba, background);
  double t1 = now_s();
  port_gs_context figures = {0x44, 0x5000F};
  port_zbuffer_clear();
  draw_figure(120, 60, figure, &figures);
  draw_figure(400, 60, figure, &figures);
  double t2 = now_s();
  port_gs_alpha = 0x44;
  uint8_t tint[4] = {0x80, 0x80, 0x80, 0x60};
  for (int i = 0; i < 150; i++) {
    float x = static_cast<float>((i * 37) % 600), y = static_cast<float>((i * 53) % 410);
    port_raster_rectangle(x, y, x + 32, y + 32, 0, 0, 0, 1, 1, tint, sprite);
  }
  double t3 = now_s();
  part_ms[0] = (t1 - t0) * 1000.0;
  part_ms[1] = (t2 - t1) * 1000.0;
  part_ms[2] = (t3 - t2) * 1000.0;
}

}  // namespace

SCENARIO(raster_bench) {
  hal_test::frame_scope frame(640, 448);
  flSystemRenderOperation = 0xF;
  fill(background_texels, sizeof background_texels, 1);
  fill(figure_indices, sizeof figure_indices, 2);
  fill(figure_palette, sizeof figure_palette, 3);
  fill(sprite_texels, sizeof sprite_texels, 4);
  fill(small_texels, sizeof small_texels, 5);
  port_sampler background = hal_test::sampler_of(background_texels, 256, 256, 0, nullptr);
  port_sampler figure = hal_test::sampler_of(figure_indices, 128, 128, 19, figure_palette);
  port_sampler sprite = hal_test::sampler_of(sprite_texels, 32, 32, 2, nullptr);
  char line[160];

  // Small Gouraud triangles (about 50 pixels each).
  int triangles = 200000;
  port_gs_context ctx = {0x44, 0};
  double t0 = now_s();
  for (int i = 0; i < triangles; i++) {
    float x = static_cast<float>((i * 13) % 620), y = static_cast<float>((i * 7) % 430);
    port_triangle_vertex v[3] = {hal_test::tv(x, y, 200, 10, 10), hal_test::tv(x + 10, y, 10, 200, 10),
                                 hal_test::tv(x, y + 10, 10, 10, 200)};
    port_draw_triangle_x(v, nullptr, nullptr, &ctx);
  }
  double t1 = now_s();
  snprintf(line, sizeof line, "triangles/s %.0f (10 x 10 pixel Gouraud triangles)\n", triangles / (t1 - t0));
  port_test::write(line);

  // Textured bilinear pixels through a full-screen rectangle.
  int screens = 20;
  t0 = now_s();
  for (int i = 0; i < screens; i++)
    port_raster_rectangle(0, 0, 640, 448, 0, 0, 0, 1, 1, hal_test::tv(0, 0, 0x80, 0x80, 0x80, 0x80).rgba,
                          &background);
  t1 = now_s();
  snprintf(line, sizeof line, "textured pixels/s %.0f (bilinear, 32-bit texels, blended)\n",
           screens * 640.0 * 448.0 / (t1 - t0));
  port_test::write(line);

  // Large bilinear blended quads: two textured triangles of 600 x 400 pixels each quad, blended
  // over what is there (each pixel drawn once a quad); then the same quads depth-tested (the game's
  // usual test: alpha not 0, depth at least), each nearer than the last so that every pixel passes,
  // as the advertisement demo's layers do.
  port_gs_alpha = 0x44;
  double rate = quad_fill_rate(&background, port_gs_context{0x44, 0});
  snprintf(line, sizeof line,
           "quad fill pixels/s %.0f (600 x 400 quads of two bilinear blended triangles, 32-bit texels; target 200 "
           "million)\n",
           rate);
  port_test::write(line);
  port_zbuffer_clear();
  rate = quad_fill_rate(&background, port_gs_context{0x44, 0x5000F});
  snprintf(line, sizeof line,
           "tested quad fill pixels/s %.0f (the same quads depth-tested, every pixel passing; target 200 million)\n",
           rate);
  port_test::write(line);
  // The advertisement's own layers: a 32 x 32 texture magnified about 19 times, tested.
  port_zbuffer_clear();
  port_sampler small = hal_test::sampler_of(small_texels, 32, 32, 0, nullptr);
  rate = quad_fill_rate(&small, port_gs_context{0x44, 0x5000F});
  snprintf(line, sizeof line,
           "magnified quad fill pixels/s %.0f (the tested quads over a 32 x 32 texture, 19 times its size)\n", rate);
  port_test::write(line);

  constexpr int frames = 40;
  double ms[frames], parts[3][frames];
  for (int i = 0; i < frames; i++) {
    double part_ms[3];
    t0 = now_s();
    draw_frame(&background, &figure, &sprite, part_ms);
    ms[i] = (now_s() - t0) * 1000.0;
    for (int k = 0; k < 3; k++) parts[k][i] = part_ms[k];
  }
  double part_median[3];
  for (int k = 0; k < 3; k++) part_median[k] = port_test::frame_stats_of(parts[k], frames).median;
  snprintf(line, sizeof line, "fight frame parts: background %.2f ms, figures %.2f ms, sprites %.2f ms (medians)\n",
           part_median[0], part_median[1], part_median[2]);
  port_test::write(line);
  port_test::frame_stats f = port_test::frame_stats_of(ms, frames);
  snprintf(line, sizeof line, "fight frame median %.2f ms, p99 %.2f ms (%.0f frames/s; target median under 4 ms)\n",
           f.median, f.p99, 1000.0 / f.median);
  port_test::write(line);
}
