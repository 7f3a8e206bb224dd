// The host's native pixel loops against the module's own: the same rectangles and triangles over
// the same framebuffer and z buffer, drawn once each way, must leave the same bytes. Cases are
// drawn from a fixed generator over every texel format, filter, wrap mode, blend selector, pixel
// test and fog, with texel-aligned rectangles among them.
#include <string.h>

#include "port/hal/raster.h"
#include "port/hal/raster_jobs.h"
#include "port/hal/triangle_lists.h"
#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

using hal_test::frame_scope;
using hal_test::sampler_of;

namespace {

constexpr int32_t frame_w = 48, frame_h = 40;

uint32_t lcg = 12345;
uint32_t next() {
  lcg = lcg * 1103515245u + 12345u;
  return lcg >> 8;
}
float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xFFFF) / 65535.0f; }

uint8_t texels[16 * 8 * 4];
uint8_t palette[256 * 4];
uint8_t fb_start[frame_w * frame_h * 4], fb_module[frame_w * frame_h * 4];
float z_start[frame_w * frame_h], z_module[frame_w * frame_h];

void fill_random(uint8_t* p, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) p[i] = static_cast<uint8_t>(next());
}

uint8_t* framebuffer() { return port_at<uint8_t>(port_raster.framebuffer); }
float* zbuffer() { return port_at<float>(port_zbuffer()); }

void restore() {
  memcpy(framebuffer(), fb_start, sizeof fb_start);
  memcpy(zbuffer(), z_start, sizeof z_start);
}

struct random_case {
  port_sampler sampler;
  bool textured;
  float x0, y0, x1, y1, u0, v0, u1, v1, depth;
  uint8_t rgba[4];
  port_triangle_vertex tri[3];
  uint8_t fog[3];
  bool fogged;
};

random_case make_case() {
  static const int32_t formats[] = {0, 1, 2, 19, 20};
  static const uint32_t tests[] = {0, 0xF, 0x80F, 0x10000, 0x30000, 0x5000F, 0x70000, 0x7040F};
  random_case c;
  fill_random(texels, sizeof texels);
  fill_random(palette, sizeof palette);
  c.sampler = sampler_of(texels, 16, 8, formats[next() % 5], palette, static_cast<int32_t>(next() % 3));
  c.sampler.repeat = static_cast<int32_t>(next() & 1);
  if (next() % 4 == 0) {
    c.sampler.region = 1;
    c.sampler.region_min_u = 2, c.sampler.region_max_u = 11, c.sampler.region_min_v = 1, c.sampler.region_max_v = 6;
  }
  c.textured = next() % 6 != 0;
  flSystemRenderOperation = (next() & 1) ? 0x1000F : 0xF;  // nearest or bilinear
  uint64_t fix = next() % 3 == 0 ? 0x80 : next() & 0xFF;
  // Besides random equations, the standard alpha blend and the plain copy, which the host draws
  // with loops of their own.
  static const uint64_t selectors[] = {0x44, 0xA8};
  uint32_t form = next() % 4;
  port_gs_alpha = (form < 2 ? selectors[form] : next() & 0xFF) | (form == 1 ? 0x80 : fix) << 32;
  port_gs_test = tests[next() % 8];
  c.x0 = uniform(-8, 40), c.y0 = uniform(-8, 34);
  c.x1 = c.x0 + uniform(0, 30), c.y1 = c.y0 + uniform(0, 24);
  c.u0 = uniform(-1, 1), c.v0 = uniform(-1, 1), c.u1 = uniform(-2, 2), c.v1 = uniform(-2, 2);
  if (next() % 3 == 0) {
    // On the texels' own rows (and columns, unless stretched twice as wide): zero fractions, as a
    // sprite drawn at its size has. Some columns' coordinates overflow to a fraction that is not
    // finite.
    c.x0 = static_cast<float>(static_cast<int32_t>(next() % 48) - 8);
    c.y0 = static_cast<float>(static_cast<int32_t>(next() % 42) - 8);
    c.x1 = c.x0 + (next() & 1 ? 32.0f : 16.0f), c.y1 = c.y0 + 8.0f;
    c.u0 = static_cast<float>(static_cast<int32_t>(next() % 9) - 4) / 16.0f, c.u1 = c.u0 + 1.0f;
    c.v0 = static_cast<float>(static_cast<int32_t>(next() % 9) - 4) / 8.0f, c.v1 = c.v0 + 1.0f;
    if (next() % 5 == 0) c.u1 = 3e38f;
  }
  c.depth = static_cast<float>(next() % 8);
  fill_random(c.rgba, 4);
  if (next() % 3 == 0) memset(c.rgba, 0x80, 4);  // texels as they are
  for (int k = 0; k < 3; k++) {
    c.tri[k] = hal_test::tv(uniform(-10, 58), uniform(-10, 50), static_cast<uint8_t>(next()),
                            static_cast<uint8_t>(next()), static_cast<uint8_t>(next()), static_cast<uint8_t>(next()));
    c.tri[k].z = static_cast<float>(next() % 8) + uniform(0, 1);
    c.tri[k].q = next() % 3 == 0 ? uniform(0.5f, 2) : 1.0f;
    c.tri[k].s = uniform(-1, 2), c.tri[k].t = uniform(-1, 2);
    if (next() % 10 == 0) c.tri[k].s = 5e9f;  // a texel column past the 32-bit range
    c.fog[k] = static_cast<uint8_t>(next());
  }
  if (next() % 3 == 0) {
    // One colour at every vertex (the texels' own, now and then), and a vertex so far out that
    // the weights overflow.
    if (next() & 1) memset(c.tri[0].rgba, 0x80, 4);
    memcpy(c.tri[1].rgba, c.tri[0].rgba, 4);
    memcpy(c.tri[2].rgba, c.tri[0].rgba, 4);
    if (next() % 4 == 0) c.tri[2].y = 3e38f;
  }
  c.fogged = next() % 3 == 0;
  fill_random(fb_start, sizeof fb_start);
  for (int k = 0; k < frame_w * frame_h; k++) z_start[k] = static_cast<float>(next() % 8);
  return c;
}

// Draws the case with the module's loop, then with the host's, from the same buffers.
template <typename Draw>
void compare_both_ways(Draw&& draw) {
  restore();
  port_raster_native = false;
  draw();
  memcpy(fb_module, framebuffer(), sizeof fb_module);
  memcpy(z_module, zbuffer(), sizeof z_module);
  restore();
  port_raster_native = true;
  draw();
  EXPECT_EQ(memcmp(fb_module, framebuffer(), sizeof fb_module), 0);
  EXPECT_EQ(memcmp(z_module, zbuffer(), sizeof z_module), 0);
}

// Random texels, palette, framebuffer and z buffer, the texels' alpha of a few values, so the
// not-equal test rejects whole runs of pixels.
void fill_with_few_alphas() {
  fill_random(texels, sizeof texels);
  for (size_t k = 3; k < sizeof texels; k += 4) texels[k] = static_cast<uint8_t>((next() % 3) * 0x40);
  fill_random(palette, sizeof palette);
  fill_random(fb_start, sizeof fb_start);
  for (int k = 0; k < frame_w * frame_h; k++) z_start[k] = static_cast<float>(next() % 8);
}

// Runs draw_all once for each width of the host's triangle loops the processor has (4 pixels a
// vector always; 8 and 16 with AVX2 and AVX-512), each compared with the module's loops, and
// leaves the widest in use.
template <typename Draw>
void at_every_width(Draw&& draw_all) {
  static const int32_t widths[] = {4, 8, 16};
  for (int32_t lanes : widths) {
    if (port_host_raster_lanes(lanes) != lanes) continue;  // not on this processor
    CASE("pixels a vector", lanes);
    draw_all();
  }
  port_host_raster_lanes(0);
}

}  // namespace

TEST(raster_native, primitives_match_the_module_loops_byte_for_byte) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();  // depth-tested primitives go native only once the z buffer exists
  at_every_width([] {
    lcg = 12345;  // the same cases at every width
    uint32_t before = port_raster_native_count;
    for (int i = 0; i < 300; i++) {
      random_case c = make_case();
      const port_sampler* s = c.textured ? &c.sampler : nullptr;
      CASE("random rectangle", i);
      compare_both_ways([&] { port_raster_rectangle(c.x0, c.y0, c.x1, c.y1, c.depth, c.u0, c.v0, c.u1, c.v1, c.rgba, s); });
      CASE("random triangle", i);
      compare_both_ways([&] { port_raster_triangle(c.tri, s, c.fogged ? c.fog : nullptr, nullptr); });
    }
    // Most primitives are not empty after clipping: the native loops must have drawn them.
    EXPECT_TRUE(port_raster_native_count - before > 300);
  });
}

// A small texture drawn far larger than it is: many rows read the same two texel rows, and the
// host keeps their filter sums from one row to the next, whichever way the rows run through the
// texture (down, up, wrapped round it, clamped at its edge). Odd widths leave columns past the
// last group. Textures at their own size read their texels side by side when the columns are in
// order, and one by one when they wrap.
TEST(raster_native, magnified_rectangles_match_the_module_row_by_row) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  flSystemRenderOperation = 0xF;  // bilinear
  struct magnified {
    const char* name;
    int32_t format, texture_w, texture_h;
    uint64_t alpha;
    uint32_t test;
    uint8_t colour;
    float x0, y0, x1, y1, u0, v0, u1, v1;
    int32_t repeat;  // 0: clamped at the edges
  };
  static const magnified cases[] = {
      {"copied", 0, 2, 2, 0xA8 | 0x80ull << 32, 0, 0x80, 0.5f, 1.25f, 47.0f, 39.5f, 0, 0, 1, 1, 1},
      {"alpha-blended, modulated", 0, 4, 2, 0x44, 0, 0x60, 3.0f, 0.0f, 44.0f, 37.0f, 0, 0, 1, 1, 1},
      {"depth and alpha tested", 19, 2, 4, 0x44, 0x5000F, 0x80, 1.0f, 2.0f, 42.0f, 38.0f, 0, 0, 1, 1, 1},
      {"another equation", 2, 4, 4, 0x29 | 0x40ull << 32, 0, 0x80, 0.0f, 0.0f, 47.0f, 40.0f, 0, 0, 1, 1, 1},
      {"upside down", 0, 16, 4, 0x44, 0, 0x60, 0.0f, 0.0f, 47.0f, 40.0f, 0.1f, 1.0f, 0.9f, 0.0f, 1},
      {"wrapped round the bottom", 0, 8, 4, 0xA8 | 0x80ull << 32, 0, 0x80, 2.0f, 0.0f, 45.0f, 39.0f, 0, 0.6f, 1, 2.4f, 1},
      {"clamped at the edges", 1, 16, 8, 0x44, 0x5000F, 0x70, 0.0f, 0.0f, 47.0f, 40.0f, -0.3f, -0.5f, 1.2f, 1.5f, 0},
      {"columns minified, rows magnified", 20, 16, 4, 0x44, 0, 0x80, 0.0f, 0.0f, 13.0f, 40.0f, 0, 0, 2.5f, 1, 1},
      {"at its size, clipped at the left", 0, 16, 8, 0x44, 0, 0x60, -5.0f, 3.0f, 11.0f, 11.0f, 0, 0, 1, 1, 1},
      {"at its size, two-byte texels", 2, 16, 8, 0x44, 0, 0x60, 30.0f, 20.0f, 46.0f, 28.0f, 0, 0, 1, 1, 1},
      {"at its size, wrapped across the edge", 0, 16, 8, 0x44, 0, 0x60, 20.0f, 30.0f, 36.0f, 38.0f, 0.25f, 0, 1.25f, 1, 1},
  };
  at_every_width([&] {
    for (const magnified& m : cases) {
      CASE(m.name, m.format);
      fill_random(texels, sizeof texels);
      fill_random(palette, sizeof palette);
      fill_random(fb_start, sizeof fb_start);
      for (int k = 0; k < frame_w * frame_h; k++) z_start[k] = static_cast<float>(next() % 8);
      port_sampler s = sampler_of(texels, m.texture_w, m.texture_h, m.format, palette);
      s.repeat = m.repeat;
      port_gs_alpha = m.alpha;
      port_gs_test = m.test;
      uint8_t rgba[4] = {m.colour, m.colour, m.colour, m.colour};
      compare_both_ways([&] { port_raster_rectangle(m.x0, m.y0, m.x1, m.y1, 4, m.u0, m.v0, m.u1, m.v1, rgba, &s); });
    }
  });
}

// Triangles larger than the frame, whose spans are mostly whole groups of 4, 8 or 16 pixels drawn
// side by side, with edges that cut groups at every column and spans that end in part of a group:
// each mode (filter, texel class, blend kind, depth rule, alpha test, one colour or shaded), also
// fogged, against the module's, at every width the processor has.
TEST(raster_native, large_triangles_match_the_module_in_every_grouped_mode) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  struct grouped {
    const char* name;
    int32_t format;  // -1: untextured
    bool nearest, shaded, perspective;
    uint64_t alpha;
    uint32_t test;
    uint8_t colour[4];
  };
  static const grouped cases[] = {
      {"blended bilinear quad", 0, false, false, false, 0x44, 0, {0x80, 0x80, 0x80, 0x60}},
      {"texels as they are, copied", 0, false, false, false, 0xA8 | 0x80ull << 32, 0, {0x80, 0x80, 0x80, 0x80}},
      {"shaded, depth not less", 19, false, true, true, 0x44, 0x50000, {0x70, 0x90, 0x20, 0x80}},
      {"palette of two-byte colours, greater", 20, false, true, false, 0xA8 | 0x80ull << 32, 0x70000, {0x30, 0x80, 0xF0, 0x50}},
      {"nearest, alpha not 0x40, depth", 0, true, false, false, 0x44, 0x5040F, {0x80, 0x80, 0x80, 0x80}},
      {"nearest 16-bit, depth always", 2, true, true, true, 0x44, 0x30000, {0x10, 0xFF, 0x80, 0x40}},
      {"three-byte texels, depth never", 1, false, false, false, 0x44, 0x10000, {0x80, 0x40, 0x80, 0x80}},
      {"another equation, depth", 0, false, true, false, 0x29 | 0x40ull << 32, 0x5000F, {0x80, 0x20, 0x60, 0x90}},
      {"untextured shaded, depth", -1, true, true, false, 0x44, 0x50000, {0x20, 0xC0, 0x60, 0x70}},
      {"untextured one colour, copied", -1, true, false, false, 0xA8 | 0x80ull << 32, 0, {0x11, 0x22, 0x33, 0x44}},
  };
  const uint32_t fog_colour = flFogColor;
  flFogColor = 0xE7903A;
  static const uint8_t fog[3] = {0xF0, 0x22, 0x9C};
  EXPECT_EQ(port_host_raster_lanes(4), 4);  // the four-pixel loop runs everywhere
  at_every_width([&] {
    for (const grouped& g : cases) {
      CASE(g.name, g.format);
      fill_with_few_alphas();
      port_sampler s = sampler_of(texels, 16, 8, g.format < 0 ? 0 : g.format, palette, g.format == 20 ? 2 : 0);
      s.repeat = g.format == 19;
      flSystemRenderOperation = g.nearest ? 0x1000F : 0xF;
      port_gs_alpha = g.alpha;
      port_gs_test = g.test;
      static const float corners[2][3][4] = {{{-3.3f, 1.7f, -0.4f, -0.2f}, {51.2f, 6.4f, 1.3f, 0.1f}, {9.9f, 43.1f, 0.2f, 1.4f}},
                                             {{51.2f, 6.4f, 1.3f, 0.1f}, {47.5f, 41.3f, 1.1f, 1.2f}, {9.9f, 43.1f, 0.2f, 1.4f}}};
      for (int tri = 0; tri < 2; tri++) {
        port_triangle_vertex v[3];
        for (int k = 0; k < 3; k++) {
          const float* c = corners[tri][k];
          uint8_t shade = g.shaded ? static_cast<uint8_t>(40 * k) : 0;
          v[k] = hal_test::tv(c[0], c[1], static_cast<uint8_t>(g.colour[0] - shade), static_cast<uint8_t>(g.colour[1] + shade),
                              g.colour[2], static_cast<uint8_t>(g.colour[3] - shade / 2));
          v[k].z = 1.0f + 2.5f * static_cast<float>(k) + 0.3f * static_cast<float>(tri);  // about half the z buffer in front
          v[k].q = g.perspective ? 0.6f + 0.5f * static_cast<float>(k) : 1.0f;
          v[k].s = c[2], v[k].t = c[3];
        }
        CASE("triangle", tri);
        compare_both_ways([&] { port_raster_triangle(v, g.format < 0 ? nullptr : &s, nullptr, nullptr); });
        CASE("fogged triangle", tri);
        compare_both_ways([&] { port_raster_triangle(v, g.format < 0 ? nullptr : &s, fog, nullptr); });
      }
    }
  });
  flFogColor = fog_colour;
}

// The wide groups find each row's span column by column and draw its ends as masked groups: edges
// of every slope, through pixel centres (where the edge's owner decides), slivers shorter than a
// group, vertices far outside the frame, terms too large for the span search (which then tests
// each lane), and textures read through whole lines (drawn larger than they are) or not (drawn
// smaller, wrapped past the edge, or near the texture's end). Each against the module's loops.
TEST(raster_native, wide_spans_match_the_module_at_every_edge) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  struct spanned {
    const char* name;
    float corners[3][4];  // x, y, s, t
    bool repeat;
    bool wide = false;  // the texels as 64 x 2, a row's groups reading more than one window
  };
  static const spanned cases[] = {
      {"edges through pixel centres", {{2.5f, 0.5f, 0, 0}, {45.5f, 0.5f, 1, 0}, {2.5f, 39.5f, 0, 1}}, false},
      {"the other side of that edge", {{45.5f, 0.5f, 1, 0}, {45.5f, 39.5f, 1, 1}, {2.5f, 39.5f, 0, 1}}, false},
      {"nearly level sliver", {{0.5f, 10.2f, 0, 0}, {47.7f, 11.1f, 1, 0.2f}, {0.3f, 11.9f, 0, 1}}, false},
      {"steep edges", {{20.2f, -5.0f, 0, 0}, {21.1f, 45.0f, 0.3f, 1}, {40.6f, 44.0f, 1, 1}}, false},
      {"narrower than a group", {{30.1f, 2.0f, 0.1f, 0}, {39.8f, 3.0f, 0.9f, 0.1f}, {33.0f, 37.0f, 0.5f, 1}}, false},
      {"vertex far outside", {{-1.0e6f, 20.3f, -9, 0.5f}, {47.2f, -3.1f, 1, 0}, {47.9f, 43.3f, 1, 1}}, false},
      {"terms past the float range", {{-3.0e38f, 0.2f, 0, 0}, {3.0e38f, 1.7f, 1, 0}, {10.4f, 40.6f, 0.5f, 1}}, false},
      {"texture drawn smaller", {{-1.0f, -1.0f, -2, -1}, {49.0f, 0.0f, 5, -1}, {0.0f, 41.0f, -2, 4}}, false},
      {"wrapped past the edge", {{-1.0f, -1.0f, 0.6f, 0.3f}, {49.0f, 0.0f, 1.9f, 0.3f}, {0.0f, 41.0f, 0.6f, 1.8f}}, true},
      {"the texture's last texels", {{0.0f, 0.0f, 0.5f, 0.8f}, {48.0f, 0.0f, 1, 0.8f}, {0.0f, 40.0f, 0.5f, 1}}, false},
      {"a row past one window", {{0.0f, 0.0f, 0, 0}, {48.0f, 0.0f, 0.6f, 0}, {0.0f, 40.0f, 0, 1}}, false, true},
      {"a row past one window, wrapping", {{0.0f, 0.0f, 0, 0}, {48.0f, 0.0f, 1, 0}, {0.0f, 40.0f, 0, 1}}, true, true},
  };
  static const struct {
    bool nearest;
    uint64_t alpha;
    uint32_t test;
  } modes[] = {{false, 0x44, 0}, {false, 0x44, 0x5000F}, {true, 0xA8 | 0x80ull << 32, 0x50000}};
  at_every_width([&] {
    for (const spanned& c : cases) {
      for (const auto& m : modes) {
        CASE(c.name, m.test);
        fill_random(texels, sizeof texels);
        for (size_t k = 3; k < sizeof texels; k += 4) texels[k] = static_cast<uint8_t>((next() % 3) * 0x40);
        fill_random(fb_start, sizeof fb_start);
        for (int k = 0; k < frame_w * frame_h; k++) z_start[k] = static_cast<float>(next() % 8);
        port_sampler s = c.wide ? sampler_of(texels, 64, 2, 0, nullptr) : sampler_of(texels, 16, 8, 0, nullptr);
        s.repeat = c.repeat;
        flSystemRenderOperation = m.nearest ? 0x1000F : 0xF;
        port_gs_alpha = m.alpha;
        port_gs_test = m.test;
        port_triangle_vertex v[3];
        for (int k = 0; k < 3; k++) {
          v[k] = hal_test::tv(c.corners[k][0], c.corners[k][1], 0x80, 0x80, 0x80, 0x60);
          v[k].z = 1.0f + 3.0f * static_cast<float>(k);
          v[k].s = c.corners[k][2], v[k].t = c.corners[k][3];
        }
        compare_both_ways([&] { port_raster_triangle(v, &s, nullptr, nullptr); });
        compare_both_ways([&] { port_raster_triangle(v, nullptr, nullptr, nullptr); });
      }
    }
  });
}

// A texture drawn larger than it is keeps its texels from group to group, unless it lies in the
// pixels or z entries the row writes: then each group reads what the groups before it wrote. The
// texture here is the frame's row 1 (or its z entries), and the triangle draws that row only,
// magnified 4 times, each pixel reading texels at or right of its own column until the row's
// later groups read the texel its first group wrote last.
TEST(raster_native, a_texture_in_the_row_being_drawn_is_read_as_drawn) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  static const struct {
    const char* name;
    bool in_z;
    uint32_t test;
  } cases[] = {{"texels in the frame", false, 0}, {"texels in the z buffer", true, 0x5000F}};
  at_every_width([&] {
    for (const auto& c : cases) {
      CASE(c.name, c.test);
      fill_with_few_alphas();
      for (int k = 0; k < frame_w * frame_h; k++) z_start[k] = static_cast<float>(next() % 8);
      const uint8_t* row1 = c.in_z ? reinterpret_cast<const uint8_t*>(zbuffer() + frame_w) : framebuffer() + frame_w * 4;
      port_sampler s = sampler_of(row1, 16, 8, 0, nullptr);
      s.repeat = 0;
      flSystemRenderOperation = 0xF;
      port_gs_alpha = 0xA8 | 0x80ull << 32;
      port_gs_test = c.test;
      static const float corners[3][3] = {{0.0f, 1.0f, 0.7265625f}, {100.0f, 1.0f, 2.2890625f}, {0.0f, 2.0f, 0.7265625f}};
      port_triangle_vertex v[3];
      for (int k = 0; k < 3; k++) {
        v[k] = hal_test::tv(corners[k][0], corners[k][1], 0x80, 0x80, 0x80, 0x80);
        v[k].z = 9.0f;
        v[k].s = corners[k][2], v[k].t = 0.09375f;
      }
      compare_both_ways([&] { port_raster_triangle(v, &s, nullptr, nullptr); });
    }
  });
}

// Rectangles of one colour are filled by whole groups with masked ends: runs from one column to
// the whole row, starting anywhere in a group, copied and blended.
TEST(raster_native, one_colour_rectangles_match_the_module_at_every_width) {
  frame_scope frame(frame_w, frame_h);
  static const float spans[][4] = {{3, 2, 4, 9}, {5, 0, 12, 40}, {0, 7, 48, 11}, {17, 3, 34, 5}, {9.5f, 20.5f, 47.5f, 39.5f}};
  static const uint64_t blends[] = {0xA8 | 0x80ull << 32, 0x44};
  at_every_width([&] {
    for (uint64_t alpha : blends) {
      for (const auto& r : spans) {
        CASE("rectangle from column", static_cast<int>(r[0]));
        fill_random(fb_start, sizeof fb_start);
        port_gs_alpha = alpha;
        port_gs_test = 0;
        uint8_t rgba[4] = {0xC3, 0x18, 0x7E, static_cast<uint8_t>(0x30 + 0x20 * static_cast<int>(r[1]))};
        compare_both_ways([&] { port_raster_rectangle(r[0], r[1], r[2], r[3], 0, 0, 0, 1, 1, rgba, nullptr); });
      }
    }
  });
}

// Textured rectangles are drawn by whole groups with a masked end a row: every texel class and
// filter, copied and blended, depth and alpha tested, runs of odd columns and rows, rectangles
// drawn larger and smaller than their texture, at the texels' own size and past the frame's edges.
TEST(raster_native, textured_rectangles_match_the_module_at_every_width) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  struct textured {
    const char* name;
    int32_t format, palette_format;
    bool nearest;
    uint64_t alpha;
    uint32_t test;
    uint8_t colour;
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  static const uint64_t copy = 0xA8 | 0x80ull << 32, standard = 0x44;
  static const textured cases[] = {
      {"magnified, blended and modulated", 0, 0, false, standard, 0, 0x60, 1.5f, 2.25f, 46.5f, 30.75f, 0.1f, 0.2f, 0.6f, 0.9f},
      {"minified and repeated, copied", 0, 0, false, copy, 0, 0x80, 3.0f, 1.0f, 16.0f, 38.0f, 0.3f, -0.4f, 2.7f, 3.1f},
      {"nearest, three-byte texels", 1, 0, true, copy, 0, 0x80, 0.5f, 0.5f, 47.5f, 9.5f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"two-byte texels, depth at least and alpha tested", 2, 0, false, standard, 0x5000F, 0x80, 5.0f, 3.0f, 40.0f, 35.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"indexed, depth above", 19, 0, false, standard, 0x70000, 0x70, 2.2f, 4.7f, 37.9f, 21.3f, 0.05f, 0.1f, 0.95f, 0.8f},
      {"indexed, two-byte palette, nearest, alpha tested", 19, 2, true, standard, 0x80F, 0x80, 9.0f, 0.0f, 48.0f, 40.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"four-bit indices, depth never", 20, 0, false, copy, 0x1000F, 0x80, 0.0f, 0.0f, 33.0f, 17.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"four-bit indices, three-byte palette, depth always", 20, 1, false, standard, 0x3000F, 0x50, 6.5f, 6.5f, 29.5f, 27.5f, 0.2f, 0.3f, 0.7f, 0.6f},
      {"at the texels' own size (fractions 0)", 0, 0, false, standard, 0, 0x80, 7.0f, 9.0f, 23.0f, 17.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"two-byte texels at their own size, tinted and alpha tested", 2, 0, false, standard, 0x5000F, 0x60, 7.0f, 9.0f, 23.0f, 17.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"nearest four-bit indices, magnified and tinted", 20, 0, true, copy, 0, 0xC8, 1.0f, 2.0f, 34.0f, 19.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"past the frame's edges", 0, 0, false, standard, 0x5000F, 0x80, -3.0f, -2.0f, 51.0f, 43.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"one column", 0, 0, false, standard, 0, 0x80, 17.5f, 3.5f, 18.5f, 30.5f, 0.2f, 0.2f, 0.4f, 0.9f},
      {"one row, 17 columns", 19, 0, true, copy, 0, 0x80, 30.0f, 39.0f, 47.0f, 40.0f, 0.0f, 0.0f, 1.0f, 1.0f},
  };
  at_every_width([&] {
    for (const textured& c : cases) {
      CASE(c.name, c.format);
      fill_with_few_alphas();
      port_sampler s = sampler_of(texels, 16, 8, c.format, palette, c.palette_format);
      flSystemRenderOperation = c.nearest ? 0x1000F : 0xF;
      port_gs_alpha = c.alpha;
      port_gs_test = c.test;
      uint8_t rgba[4] = {c.colour, static_cast<uint8_t>(c.colour == 0x80 ? 0x80 : c.colour ^ 0x18), c.colour, c.colour};
      compare_both_ways([&] { port_raster_rectangle(c.x0, c.y0, c.x1, c.y1, 4, c.u0, c.v0, c.u1, c.v1, rgba, &s); });
    }
  });
}

// Rectangles with edges on whole pixels share the texel columns and rows worked out for the one
// before when they sample alike: a rectangle after one that differs from it in a single respect
// (coordinates, length, clipping, texture size, wrap, filter) must draw as it does after a
// rectangle with fractional edges (whose tables are never kept).
TEST(raster_native, rectangles_after_one_of_their_size_draw_as_on_their_own) {
  frame_scope frame(frame_w, frame_h);
  port_gs_alpha = 0xA8 | 0x80ull << 32;  // copied
  port_gs_test = 0;
  struct rect {
    float x0, y0, x1, y1, u0, v0, u1, v1;
    int32_t texture_w, texture_h, repeat, region;
    bool nearest;
  };
  // Off the texels' own columns and rows, past the texture's far edges (repeated, or clamped).
  const rect usual = {20, 20, 36, 28, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, false};
  struct variation {
    const char* name;
    rect second;
    rect first;  // usual when its texture width is 0
  };
  static const variation cases[] = {
      {"the same", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, false}, {}},
      {"other coordinates at the near edges", {2, 2, 18, 10, 0.3f, 0.35f, 1.05f, 1.1f, 16, 8, 1, 0, false}, {}},
      {"other coordinates at the far edges", {2, 2, 18, 10, 0.05f, 0.1f, 0.8f, 0.7f, 16, 8, 1, 0, false}, {}},
      {"a fraction longer", {2, 2, 18.5f, 10.5f, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, false}, {}},
      {"clipped at the frame's near edges", {-4, -2, 16, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, false},
       {32, 30, 52, 42, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, false}},
      {"a texture half as wide", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 8, 8, 1, 0, false}, {}},
      {"a texture half as tall", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 4, 1, 0, false}, {}},
      {"clamped", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 0, 0, false}, {}},
      {"in a region", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 1, false}, {}},
      {"nearest", {2, 2, 18, 10, 0.05f, 0.1f, 1.05f, 1.1f, 16, 8, 1, 0, true}, {}},
  };
  auto draw = [](const rect& r) {
    port_sampler s = sampler_of(texels, r.texture_w, r.texture_h, 0, nullptr);
    s.repeat = r.repeat;
    if (r.region) s.region = 1, s.region_min_u = 3, s.region_max_u = 9, s.region_min_v = 2, s.region_max_v = 5;
    flSystemRenderOperation = r.nearest ? 0x1000F : 0xF;
    uint8_t rgba[4] = {0x80, 0x80, 0x80, 0x80};
    port_raster_rectangle(r.x0, r.y0, r.x1, r.y1, 0, r.u0, r.v0, r.u1, r.v1, rgba, &s);
  };
  const rect fractional = {20.5f, 33.5f, 27.5f, 39.5f, 0, 0, 1, 1, 16, 8, 1, 0, false};  // clear of the others
  static uint8_t after_first[frame_w * frame_h * 4];
  for (const variation& c : cases) {
    CASE(c.name, 0);
    const rect first = c.first.texture_w ? c.first : usual;  // the same count of pixels, not clipped
    fill_random(texels, sizeof texels);
    port_framebuffer_fill(0);
    draw(fractional);
    draw(first);
    draw(c.second);
    memcpy(after_first, framebuffer(), sizeof after_first);
    port_framebuffer_fill(0);
    draw(fractional);
    draw(first);
    draw(fractional);
    draw(c.second);
    EXPECT_EQ(memcmp(after_first, framebuffer(), sizeof after_first), 0);
  }
}

// Triangles narrower than a wide group are drawn in tiles of 4 columns by 2 or 4 rows: tiles cut
// by the triangle's right and bottom ends and by the frame's own edges, single rows and columns,
// indexed texels from every alignment of the texture's start, texel columns either side of the
// 32-bit range's end, each also fogged, against the module's at every width.
TEST(raster_native, narrow_triangles_match_the_module_tile_by_tile) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  const uint32_t fog_colour = flFogColor;
  flFogColor = 0x3A90E7;
  static const uint8_t fog[3] = {0x10, 0xF0, 0x87};
  struct narrow {
    const char* name;
    int32_t format;   // -1: untextured
    uint32_t offset;  // of the texels' start from a word's
    bool nearest, shaded;
    uint64_t alpha;
    uint32_t test;
    float x, y, w, h;
    float s = 0.1f, ds = 0.3f;  // the texel coordinate s at the left and its rise to the right
  };
  static const narrow cases[] = {
      {"a figure's cell: indexed, alpha and depth tested", 19, 0, false, false, 0x44, 0x5000F, 10.3f, 5.2f, 4, 12},
      {"indexed from a word's second byte", 19, 1, false, true, 0x44, 0x5000F, 3.0f, 2.0f, 6.5f, 9},
      {"indexed from a word's third byte, greater", 19, 2, false, false, 0x44, 0x7000F, 20.7f, 11.1f, 11, 5},
      {"indexed from a word's last byte, nearest", 19, 3, true, true, 0xA8 | 0x80ull << 32, 0x50000, 7.5f, 30.5f, 3, 3},
      {"past the frame's right and bottom edges", 0, 0, false, true, 0x44, 0x5000F, 41.6f, 31.4f, 9.4f, 10.6f},
      {"one row", 2, 0, true, false, 0xA8 | 0x80ull << 32, 0x30000, 5.0f, 17.2f, 13, 1.1f},
      {"one column", 1, 0, false, true, 0x44, 0x50000, 30.2f, 4.0f, 1.1f, 19},
      {"four-bit indices, depth never", 20, 1, false, false, 0x44, 0x1000F, 12.0f, 20.0f, 7, 7},
      {"untextured shaded", -1, 0, true, true, 0x44, 0x70000, 1.0f, 1.0f, 15, 14},
      {"widest without a row group", 0, 0, false, false, 0x44, 0x5000F, 16.5f, 24.5f, 15.9f, 9},
      // 2^27 texture widths is column 2^31: the lanes from there on are not ones the tiles take.
      {"columns at the 32-bit range's end", 19, 0, false, false, 0x44, 0x5000F, 9.0f, 3.0f, 4, 8, 134217696.0f, 64},
      {"columns at the range's end, nearest", 0, 0, true, true, 0x44, 0, 21.0f, 13.0f, 3.5f, 8, 134217696.0f, 64},
  };
  at_every_width([&] {
    for (const narrow& n : cases) {
      CASE(n.name, n.format);
      fill_with_few_alphas();
      port_sampler s = sampler_of(texels + n.offset, 16, 8, n.format < 0 ? 0 : n.format, palette);
      flSystemRenderOperation = n.nearest ? 0x1000F : 0xF;
      port_gs_alpha = n.alpha;
      port_gs_test = n.test;
      // Two triangles of a quad, with s and t over part of the texture and the depth across it.
      const float corners[4][4] = {{n.x, n.y, n.s, 0.2f}, {n.x + n.w, n.y, n.s + n.ds, 0.2f},
                                   {n.x, n.y + n.h, n.s, 0.7f}, {n.x + n.w, n.y + n.h, n.s + n.ds, 0.7f}};
      static const int quad[2][3] = {{0, 1, 2}, {1, 3, 2}};
      for (int tri = 0; tri < 2; tri++) {
        port_triangle_vertex v[3];
        for (int k = 0; k < 3; k++) {
          const float* c = corners[quad[tri][k]];
          uint8_t shade = n.shaded ? static_cast<uint8_t>(50 * k) : 0;
          v[k] = hal_test::tv(c[0], c[1], static_cast<uint8_t>(0x80 - shade), 0x80, static_cast<uint8_t>(0x80 + shade), 0x80);
          v[k].z = 2.0f + 1.5f * static_cast<float>(quad[tri][k]);
          v[k].s = c[2], v[k].t = c[3];
        }
        CASE("triangle", tri);
        compare_both_ways([&] { port_raster_triangle(v, n.format < 0 ? nullptr : &s, nullptr, nullptr); });
        CASE("fogged triangle", tri);
        compare_both_ways([&] { port_raster_triangle(v, n.format < 0 ? nullptr : &s, fog, nullptr); });
      }
    }
  });
  flFogColor = fog_colour;
}

// The module keeps a request, and the host what its triangles share, for the next request with the
// same state: each change of state between two requests must reach the second one's pixels, both
// ways alike and as after a request that shares nothing with it.
TEST(raster_native, triangles_after_a_change_of_state_draw_as_on_their_own) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  const uint32_t fog_colour = flFogColor;
  static const uint8_t fog[3] = {0x20, 0xE0, 0x77};
  struct state {
    port_sampler sampler;
    bool textured, nearest, fogged;
    uint64_t alpha;
    uint32_t test, fog_colour;
  };
  static const struct {
    const char* name;
    void (*change)(state&);
  } changes[] = {
      {"nothing", [](state&) {}},
      {"texels moved by a row", [](state& s) { s.sampler.pixels += 16; }},
      {"palette moved", [](state& s) { s.sampler.palette += 64; }},
      {"palette of three-byte colours", [](state& s) { s.sampler.palette_format = 1; }},
      {"four-byte texels", [](state& s) { s.sampler.pixel_format = 0; }},
      {"half as wide", [](state& s) { s.sampler.width = 8; }},
      {"clamped", [](state& s) { s.sampler.repeat = 0; }},
      {"a region",
       [](state& s) {
         s.sampler.region = 1;
         s.sampler.region_min_u = 3, s.sampler.region_max_u = 9, s.sampler.region_min_v = 2, s.sampler.region_max_v = 5;
       }},
      {"untextured", [](state& s) { s.textured = false; }},
      {"nearest", [](state& s) { s.nearest = true; }},
      {"depth greater", [](state& s) { s.test = 0x7000F; }},
      {"untested", [](state& s) { s.test = 0; }},
      {"copied", [](state& s) { s.alpha = 0xA8 | 0x80ull << 32; }},
      {"another equation", [](state& s) { s.alpha = 0x49 | 0x30ull << 32; }},
      {"fogged", [](state& s) { s.fogged = true; }},
      {"another fog colour", [](state& s) { s.fogged = true, s.fog_colour = 0x1F2E3D; }},
  };
  // Triangles of a figure's cell and a wider one, each its own request.
  static const float cells[2][4] = {{10.3f, 5.2f, 4, 12}, {4.6f, 20.1f, 30, 14}};
  auto draw = [&](const state& st) {
    flSystemRenderOperation = st.nearest ? 0x1000F : 0xF;
    port_gs_alpha = st.alpha;
    port_gs_test = st.test;
    flFogColor = st.fog_colour;
    for (const auto& c : cells) {
      const float corners[4][4] = {{c[0], c[1], 0.1f, 0.2f}, {c[0] + c[2], c[1], 0.6f, 0.3f},
                                   {c[0], c[1] + c[3], 0.2f, 0.9f}, {c[0] + c[2], c[1] + c[3], 0.7f, 0.8f}};
      static const int quad[2][3] = {{0, 1, 2}, {1, 3, 2}};
      for (const auto& tri : quad) {
        port_triangle_vertex v[3];
        for (int k = 0; k < 3; k++) {
          const float* p = corners[tri[k]];
          v[k] = hal_test::tv(p[0], p[1], 0x80, static_cast<uint8_t>(0x60 + 20 * k), 0x80, 0x80);
          v[k].z = 2.0f + static_cast<float>(tri[k]);
          v[k].s = p[2], v[k].t = p[3];
        }
        port_raster_triangle(v, st.textured ? &st.sampler : nullptr, st.fogged ? fog : nullptr, nullptr);
      }
    }
  };
  static uint8_t after_change[frame_w * frame_h * 4];
  at_every_width([&] {
    for (const auto& c : changes) {
      CASE(c.name, 0);
      fill_with_few_alphas();
      state st = {sampler_of(texels, 16, 8, 19, palette), true, false, false, 0x44, 0x5000F, 0x3A90E7};
      compare_both_ways([&] { draw(st); });
      c.change(st);
      compare_both_ways([&] { draw(st); });
      memcpy(after_change, framebuffer(), sizeof after_change);
      const state unrelated = {sampler_of(texels, 8, 8, 0, nullptr), false, !st.nearest, false, 0x42 | 0x20ull << 32,
                               0x30000, 0x010203};
      restore();
      draw(unrelated);
      restore();
      draw(st);
      EXPECT_EQ(memcmp(after_change, framebuffer(), sizeof after_change), 0);
    }
  });
  flFogColor = fog_colour;
}

TEST(raster_native, the_host_refuses_ranges_outside_the_texture_or_memory) {
  frame_scope frame(frame_w, frame_h);
  static int32_t columns[4] = {0, 1, 2, 16};  // 16 is past the 16-texel row
  static uint32_t rows[4] = {0, 16, 32, 48};
  static float fractions[4] = {};
  raster_ops::rect_job job = {};
  job.framebuffer = port_raster.framebuffer;
  job.width = frame_w;
  job.col0 = 0, job.col1 = 4, job.row0 = 0, job.row1 = 4;
  job.colour = 0x80808080u;
  job.blend.copy = 1;
  job.textured = 1;
  job.nearest = 1;
  job.sampler = sampler_of(texels, 16, 8, 0);
  job.column_x0 = job.column_x1 = port_addr(columns);
  job.column_fx = job.row_fy = port_addr(fractions);
  job.row_r0 = job.row_r1 = port_addr(rows);
  memset(framebuffer(), 0x11, frame_w * frame_h * 4);

  EXPECT_EQ(port_host_raster_rect(&job), 0);  // the column past the row
  columns[3] = 3;
  rows[3] = 8 * 16;  // a row past the last
  EXPECT_EQ(port_host_raster_rect(&job), 0);
  rows[3] = 7 * 16;
  columns[1] = -1;  // a column before the row's start
  EXPECT_EQ(port_host_raster_rect(&job), 0);
  columns[1] = 1;
  // Bilinear reads a second column and row: each is checked on its own.
  static int32_t second_columns[4] = {1, 2, 3, 16};
  static uint32_t second_rows[4] = {16, 32, 48, 8 * 16};
  raster_ops::rect_job bilinear = job;
  bilinear.nearest = 0;
  bilinear.column_x1 = port_addr(second_columns);
  EXPECT_EQ(port_host_raster_rect(&bilinear), 0);
  second_columns[3] = 4;
  bilinear.row_r1 = port_addr(second_rows);
  EXPECT_EQ(port_host_raster_rect(&bilinear), 0);
  raster_ops::rect_job off_memory = job;
  off_memory.framebuffer = 0xFFFFFF00u;
  EXPECT_EQ(port_host_raster_rect(&off_memory), 0);
  raster_ops::rect_job past_row = job;
  past_row.col1 = frame_w + 1;
  EXPECT_EQ(port_host_raster_rect(&past_row), 0);
  raster_ops::rect_job small_texture = job;
  small_texture.sampler.pixels = 0xFFFFFFF0u;  // the texels would run past memory
  EXPECT_EQ(port_host_raster_rect(&small_texture), 0);
  port_triangle_vertex corners[3] = {hal_test::tv(0, 0, 0x80), hal_test::tv(8, 0, 0x80), hal_test::tv(0, 8, 0x80)};
  raster_ops::triangle_request tri = {};
  tri.vertices = port_addr(corners);
  tri.frame_width = tri.fb_width = frame_w, tri.frame_height = tri.fb_height = frame_h;
  tri.framebuffer = 0xFFFFFF00u;
  EXPECT_EQ(port_host_raster_triangles(&tri, 1), 0u);  // the framebuffer past memory
  tri.framebuffer = port_raster.framebuffer;
  raster_ops::triangle_request off_vertices = tri;
  off_vertices.vertices = 0xFFFFFFF0u;
  EXPECT_EQ(port_host_raster_triangles(&off_vertices, 1), 0u);
  raster_ops::triangle_request off_fog = tri;
  off_fog.fog = 0xFFFFFFFEu;
  EXPECT_EQ(port_host_raster_triangles(&off_fog, 1), 0u);
  for (int k = 0; k < frame_w * frame_h * 4; k++)
    if (framebuffer()[k] != 0x11) {
      EXPECT_EQ(k, -1);  // a refused primitive wrote a byte
      break;
    }
  EXPECT_EQ(port_host_raster_rect(&job), 1);  // every range inside now
  EXPECT_NE(framebuffer()[0], 0x11);
  EXPECT_EQ(port_host_raster_triangles(&tri, 1), 1u);

  // In a list the host stops before the triangle it refuses (one reaching past the z entries
  // given), having taken those before it: one with no area among them, taken but not drawn.
  port_triangle_vertex list[4][3] = {
      {hal_test::tv(1, 1, 0x80), hal_test::tv(5, 1, 0x80), hal_test::tv(9, 1, 0x80)},
      {hal_test::tv(1, 1, 0x80), hal_test::tv(8, 1, 0x80), hal_test::tv(1, 6, 0x80)},
      {hal_test::tv(1, 20, 0x80), hal_test::tv(8, 20, 0x80), hal_test::tv(1, 30, 0x80)},
      {hal_test::tv(20, 1, 0x80), hal_test::tv(28, 1, 0x80), hal_test::tv(20, 6, 0x80)}};
  raster_ops::triangle_request listed = tri;
  listed.vertices = port_addr(list);
  listed.test = 0x30000;  // depth always: the z entries are written
  listed.zbuffer = port_zbuffer();
  listed.z_size = frame_w * 10;
  listed.drawn = 7;
  EXPECT_EQ(port_host_raster_triangles(&listed, 4), 2u);
  EXPECT_EQ(listed.drawn, 1u);
  listed.vertices = port_addr(list[3]);
  EXPECT_EQ(port_host_raster_triangles(&listed, 1), 1u);
  EXPECT_EQ(listed.drawn, 1u);
}

// A list of triangles drawn by one call: some without an area, some outside the frame, shaded,
// textured and fogged, against the module's own loops drawing them one by one.
TEST(raster_native, triangle_lists_match_the_module_triangle_by_triangle) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  const uint32_t fog_colour = flFogColor;
  flFogColor = 0x5CA013;
  static const struct {
    const char* name;
    int32_t format;  // -1: untextured
    uint64_t alpha;
    uint32_t test;
    bool fogged;
  } modes[] = {{"untextured, fogged", -1, 0x44, 0, true},
               {"indexed, depth tested", 19, 0x44, 0x5000F, false},
               {"four-byte texels, fogged and depth tested", 0, 0xA8 | 0x80ull << 32, 0x50000, true}};
  constexpr int count = 40;
  static port_triangle_vertex list[count][3];
  static uint8_t fog[count][3];
  at_every_width([&] {
    for (const auto& m : modes) {
      CASE(m.name, m.format);
      fill_with_few_alphas();
      for (int i = 0; i < count; i++) {
        float x = uniform(-8, 44), y = uniform(-8, 36), w = uniform(1, 14), h = uniform(1, 14);
        const float corners[3][2] = {{x, y}, {x + w, y + uniform(-3, 3)}, {x + uniform(-3, 3), y + h}};
        for (int k = 0; k < 3; k++) {
          list[i][k] = hal_test::tv(corners[k][0], corners[k][1], static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                                    static_cast<uint8_t>(next()), static_cast<uint8_t>(next()));
          list[i][k].z = static_cast<float>(next() % 8) + uniform(0, 1);
          list[i][k].s = uniform(-0.5f, 1.5f), list[i][k].t = uniform(-0.5f, 1.5f);
          fog[i][k] = static_cast<uint8_t>(next());
        }
        if (i % 7 == 3) list[i][2] = list[i][1];  // no area
      }
      port_sampler s = sampler_of(texels, 16, 8, m.format < 0 ? 0 : m.format, palette);
      flSystemRenderOperation = 0xF;
      port_gs_alpha = m.alpha;
      port_gs_test = m.test;
      uint32_t before = port_raster_native_count;
      compare_both_ways([&] {
        port_raster_triangles(&list[0][0], count, m.format < 0 ? nullptr : &s, m.fogged ? &fog[0][0] : nullptr, nullptr);
      });
      // The host drew every triangle left with pixels to draw (it refused none).
      raster_ops::triangle_request frame_only = {};
      frame_only.frame_width = frame_only.fb_width = frame_w, frame_only.frame_height = frame_only.fb_height = frame_h;
      uint32_t with_pixels = 0;
      for (int i = 0; i < count; i++) {
        raster_ops::triangle_job j;
        with_pixels += raster_ops::triangle_job_of(list[i], nullptr, frame_only, j) ? 1 : 0;
      }
      EXPECT_TRUE(with_pixels > count / 2);
      EXPECT_EQ(port_raster_native_count - before, with_pixels);
    }
  });
  flFogColor = fog_colour;
}

// The host decodes a sprite's texture once and keeps it (and its texels modulated by the tint)
// while its bytes stay the same: a texel, a palette colour or the tint changed between two draws
// must reach the second.
TEST(raster_native, a_sprite_changed_between_draws_is_drawn_changed) {
  frame_scope frame(frame_w, frame_h);
  port_zbuffer();
  flSystemRenderOperation = 0x1000F;  // nearest
  port_gs_alpha = 0xA8 | 0x80ull << 32;
  port_gs_test = 0;
  memset(fb_start, 0, sizeof fb_start);
  static const int32_t formats[] = {2, 19, 20};
  for (int32_t format : formats) {
    CASE("format", format);
    uint8_t rgba[4] = {0x60, 0x90, 0x80, 0x50};
    fill_random(texels, sizeof texels);
    fill_random(palette, sizeof palette);
    port_sampler s = sampler_of(texels, 16, 8, format, palette);
    auto draw = [&] { port_raster_rectangle(0, 0, 32, 16, 0, 0, 0, 1, 1, rgba, &s); };
    compare_both_ways(draw);
    for (uint8_t& b : texels) b = static_cast<uint8_t>(~b);
    compare_both_ways(draw);
    rgba[0] = 0xC0, rgba[3] = 0x30;
    compare_both_ways(draw);
    for (uint8_t& b : rgba) b = 0x80;
    compare_both_ways(draw);
    if (format == 2) continue;
    for (uint8_t& b : palette) b = static_cast<uint8_t>(b + 77);
    compare_both_ways(draw);
  }
}
