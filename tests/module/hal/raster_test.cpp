// The CPU path's pixel pipeline: edge ownership, clipping to the frame, texel fetch, sampling,
// the pixel test, the blend, and buffers that cannot be allocated.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/raster.h"
#include "port/hal/raster_pixel_ops.h"
#include "port/hal/sampler.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

using namespace hal_test;

namespace {

constexpr uint64_t additive = 0x8000000068ull;  // A source, B zero, C FIX 0x80, D destination
constexpr uint64_t opaque = 0x80000000A8ull;    // the source alone

void draw(const port_triangle_vertex& a, const port_triangle_vertex& b, const port_triangle_vertex& c,
          uint64_t alpha = additive, uint32_t test = 0) {
  port_triangle_vertex v[3] = {a, b, c};
  port_gs_context ctx = {alpha, test};
  port_draw_triangle_x(v, nullptr, nullptr, &ctx);
}

// Twice the signed area of (a, b, p); > 0 on one side of a->b.
double side(const port_triangle_vertex& a, const port_triangle_vertex& b, double px, double py) {
  return (double{b.x} - a.x) * (py - a.y) - (double{b.y} - a.y) * (px - a.x);
}

uint32_t fetched(const port_sampler& s, int32_t x, int32_t y) {
  uint8_t out[4];
  port_texel_fetch(&s, x, y, out);
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

}  // namespace

TEST(raster, shared_edges_cover_each_pixel_once_in_both_windings) {
  frame_scope frame(32, 24);
  // An axis-aligned quad and a slanted one, each split along a diagonal.
  const port_triangle_vertex quads[2][4] = {
      {tv(2, 2, 0x10), tv(20, 2, 0x10), tv(20, 14, 0x10), tv(2, 14, 0x10)},
      {tv(3.5f, 1, 0x10), tv(25, 4.5f, 0x10), tv(18, 20, 0x10), tv(1, 15.5f, 0x10)},
  };
  for (int q = 0; q < 2; q++) {
    for (int winding = 0; winding < 4; winding++) {
      CASE(q == 0 ? "axis-aligned" : "slanted", winding);
      port_framebuffer_fill(0);
      const port_triangle_vertex* p = quads[q];
      if (winding & 1) draw(p[0], p[1], p[2]); else draw(p[2], p[1], p[0]);
      if (winding & 2) draw(p[0], p[2], p[3]); else draw(p[3], p[2], p[0]);
      int covered = 0, twice = 0, holes = 0;
      for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++) {
          uint8_t r = frame_scope::pixel(x, y)[0];
          covered += r == 0x10;
          twice += r > 0x10;
          // A centre strictly inside the quad (convex, listed clockwise on screen) must be drawn.
          double cx = x + 0.5, cy = y + 0.5;
          bool inside = true;
          for (int k = 0; k < 4; k++) inside = inside && side(p[k], p[(k + 1) % 4], cx, cy) > 0;
          holes += inside && r == 0;
        }
      EXPECT_EQ(twice, 0);
      EXPECT_EQ(holes, 0);
      if (q == 0) EXPECT_EQ(covered, 18 * 12);
    }
  }
}

TEST(raster, triangles_clip_to_the_frame) {
  frame_scope frame(640, 8);
  draw(tv(600, 0, 0x10), tv(1000, 0, 0x10), tv(600, 8, 0x10));
  EXPECT_EQ(frame_scope::pixel(639, 0)[0], 0x10);
  EXPECT_EQ(frame_scope::pixel(600, 7)[0], 0x10);
  EXPECT_EQ(frame_scope::pixel(0, 1)[0], 0);  // column 640 would be the next row's first
  draw(tv(-50, 0, 0x20), tv(10, 0, 0x20), tv(-50, 8, 0x20));
  EXPECT_EQ(frame_scope::pixel(0, 0)[0], 0x20);
  EXPECT_EQ(frame_scope::pixel(5, 0)[0], 0x20);
  EXPECT_EQ(frame_scope::pixel(7, 0)[0], 0);
  EXPECT_EQ(frame_scope::pixel(639, 7)[0], 0);  // nothing wrapped back from column -1
  // Zero area draws nothing.
  draw(tv(100, 1, 0x40), tv(110, 1, 0x40), tv(120, 1, 0x40));
  draw(tv(100, 0, 0x40), tv(100, 0, 0x40), tv(120, 8, 0x40));
  EXPECT_EQ(frame_scope::pixel(105, 1)[0], 0);
}

// A pixel is covered when its own coordinate lies in [min, max): the GPU path's sprite rule.
TEST(raster, rectangle_covers_the_pixels_from_its_edges_rounded_up) {
  frame_scope frame(32, 8);
  port_gs_alpha = opaque;
  float record[13] = {10.7f, 2.3f, 0, 0, 20.2f, 5.9f, 1.0f, 0};
  uint32_t colour = 0x80FF0000u;
  memcpy(&record[8], &colour, 4);
  flps0D00(record);
  for (int x = 8; x < 23; x++) {
    CASE("column", x);
    EXPECT_EQ(frame_scope::pixel(x, 3)[0], (x >= 11 && x <= 20) ? 255 : 0);
  }
  EXPECT_EQ(frame_scope::pixel(12, 3)[3], 0x40);  // alpha halved into the console range
  for (int y = 1; y < 8; y++) {
    CASE("row", y);
    EXPECT_EQ(frame_scope::pixel(12, y)[0], (y >= 3 && y <= 5) ? 255 : 0);
  }
  // Zero width: nothing.
  float flat[13] = {25.0f, 1.0f, 0, 0, 25.0f, 7.0f, 1.0f, 0};
  memcpy(&flat[8], &colour, 4);
  flps0D00(flat);
  EXPECT_EQ(frame_scope::pixel(25, 3)[0], 0);
}

TEST(raster, blend_equations) {
  struct row {
    const char* label;
    uint64_t alpha;
    uint8_t s, sa, d, da, out;
  };
  static const row rows[] = {
      {"0x44 half: 200 over 100", 0x44, 200, 0x40, 100, 0x80, 150},
      {"0x44 half: 100 over 200", 0x44, 100, 0x40, 200, 0x80, 150},
      {"0x44 shifts arithmetically", 0x44, 0, 0x40, 1, 0x80, 0},
      {"additive saturates", additive, 100, 0x80, 200, 0x80, 255},
      {"Cs - Cd stops at 0", 0x80000000A4ull, 50, 0x80, 100, 0x80, 0},
      {"Cd x Ad", 0x99, 10, 0x80, 200, 0x40, 100},
      {"reserved 3 reads as zero", 0x80000000BBull, 10, 0x80, 200, 0x40, 0},
  };
  for (int i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    uint8_t d[4] = {r.d, r.d, r.d, r.da};
    uint8_t s[4] = {r.s, r.s, r.s, r.sa};
    port_pixel_blend(d, s, r.alpha);
    EXPECT_EQ(d[0], r.out);
    EXPECT_EQ(d[2], r.out);
    EXPECT_EQ(d[3], r.sa);
  }
}

TEST(raster, texel_fetch_formats_and_wrapping) {
  static uint8_t p16[4] = {0xFF, 0x7F, 0x00, 0x80};
  static uint8_t p24[6] = {1, 2, 3, 4, 5, 6};
  static uint8_t p32[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  static uint8_t p4[2] = {0x21, 0x43};
  static uint8_t p8[4] = {0x08, 0x10, 0x18, 0x03};
  static uint8_t pal32[256 * 4];
  static uint8_t pal16[16 * 2];
  for (int i = 0; i < 256; i++) {
    pal32[i * 4] = static_cast<uint8_t>(i);
    pal32[i * 4 + 1] = 0x11;
    pal32[i * 4 + 2] = 0x22;
    pal32[i * 4 + 3] = 0x80;
  }
  pal16[2] = 0x1F;  // colour 1: red 31, alpha 0
  pal16[5] = 0x80;  // colour 2: black, alpha 0x80
  struct row {
    const char* label;
    port_sampler s;
    int32_t x, y;
    uint32_t rgba;
  };
  const row rows[] = {
      {"16-bit 0x7FFF", sampler_of(p16, 2, 1, 2), 0, 0, 0x00F8F8F8u},
      {"16-bit 0x8000", sampler_of(p16, 2, 1, 2), 1, 0, 0x80000000u},
      {"24-bit gets alpha 0x80", sampler_of(p24, 2, 1, 1), 1, 0, 0x80060504u},
      {"32-bit as stored", sampler_of(p32, 2, 1, 0), 1, 0, 0x08070605u},
      {"4-bit even x: low nibble", sampler_of(p4, 4, 1, 20, pal32), 0, 0, 0x80221101u},
      {"4-bit odd x: high nibble", sampler_of(p4, 4, 1, 20, pal32), 1, 0, 0x80221102u},
      {"4-bit x 3", sampler_of(p4, 4, 1, 20, pal32), 3, 0, 0x80221104u},
      {"4-bit, 16-bit palette", sampler_of(p4, 4, 1, 20, pal16, 2), 0, 0, 0x000000F8u},
      {"4-bit, 16-bit palette alpha", sampler_of(p4, 4, 1, 20, pal16, 2), 1, 0, 0x80000000u},
      {"8-bit 0x08 is colour 0x10", sampler_of(p8, 4, 1, 19, pal32), 0, 0, 0x80221110u},
      {"8-bit 0x10 is colour 0x08", sampler_of(p8, 4, 1, 19, pal32), 1, 0, 0x80221108u},
      {"8-bit 0x18 stays", sampler_of(p8, 4, 1, 19, pal32), 2, 0, 0x80221118u},
      {"repeat wraps right", sampler_of(p8, 4, 1, 19, pal32), 6, 0, 0x80221118u},
      {"repeat wraps left", sampler_of(p8, 4, 1, 19, pal32), -1, 0, 0x80221103u},
  };
  int n = sizeof rows / sizeof rows[0];
  for (int i = 0; i < n; i++) {
    CASE(rows[i].label, i);
    EXPECT_EQ(fetched(rows[i].s, rows[i].x, rows[i].y), rows[i].rgba);
  }
  port_sampler clamped = sampler_of(p8, 4, 1, 19, pal32);
  clamped.repeat = 0;
  EXPECT_EQ(fetched(clamped, 9, 3), 0x80221103u);
  EXPECT_EQ(fetched(clamped, -2, 0), 0x80221110u);
  port_sampler region = clamped;
  port_sampler_region(&region, 1, 2, 0, 0);
  EXPECT_EQ(fetched(region, 0, 0), 0x80221108u);
  EXPECT_EQ(fetched(region, 3, 0), 0x80221118u);
}

TEST(raster, bilinear_and_nearest_samples) {
  frame_scope frame(8, 8);
  static uint8_t texels[8] = {0, 0, 0, 0x80, 255, 200, 0, 0x80};
  port_sampler s = sampler_of(texels, 2, 1, 0);
  s.repeat = 0;
  uint8_t out[4];
  port_texture_sample(&s, 0.5f, 0.5f, out);  // halfway between the two texel centres
  EXPECT_EQ(out[0], 128);                     // 127.5 rounds up
  EXPECT_EQ(out[1], 100);
  EXPECT_EQ(out[3], 0x80);
  port_texture_sample(&s, 0.25f, 0.5f, out);  // on the first centre
  EXPECT_EQ(out[0], 0);
  flSystemRenderOperation = 0x1000F;
  port_texture_sample(&s, 0.5f, 0.5f, out);  // nearest: texel 1
  EXPECT_EQ(out[0], 255);
  port_texture_sample(&s, 0.49f, 0.5f, out);
  EXPECT_EQ(out[0], 0);
}

TEST(raster, pixel_tests) {
  frame_scope frame(4, 4);
  struct row {
    const char* label;
    uint32_t test, alpha;
    float stored, depth;
    int32_t pass;
    float after;
  };
  static const row rows[] = {
      {"no tests", 0, 0, 5, 1, 1, 5},
      {"not-equal 0 drops alpha 0", 0xF, 0, 5, 1, 0, 5},
      {"not-equal 0 keeps alpha 1", 0xF, 1, 5, 1, 1, 5},
      {"greater 0x40 passes everything", 0x40D, 0, 5, 1, 1, 5},
      {"depth never", 0x10000, 0x80, 5, 9, 0, 5},
      {"depth always writes", 0x30000, 0x80, 5, 1, 1, 1},
      {"gequal, equal depth", 0x50000, 0x80, 5, 5, 1, 5},
      {"gequal, farther", 0x50000, 0x80, 5, 4, 0, 5},
      {"greater, equal depth", 0x70000, 0x80, 5, 5, 0, 5},
      {"greater, nearer", 0x70000, 0x80, 5, 6, 1, 6},
      {"alpha fails before depth is written", 0x7000F, 0, 5, 6, 0, 5},
  };
  for (int i = 0; i < 11; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    float* z = reinterpret_cast<float*>(uintptr_t{port_zbuffer()});
    z[5] = r.stored;
    EXPECT_EQ(port_pixel_test(r.test, 5, r.alpha, r.depth), r.pass);
    EXPECT_EQ(z[5], r.after);
  }
}

// The float-to-integer conversions every bound and colour byte goes through, at NaN, the
// infinities, the ends of the range and either side of a whole number.
TEST(raster, saturating_conversions) {
  const struct {
    float f;
    int32_t whole;
    uint32_t byte;
  } cases[] = {
      {__builtin_nanf(""), 0, 0},
      {__builtin_inff(), 0x7FFFFFFF, 255},
      {-__builtin_inff(), static_cast<int32_t>(0x80000000u), 0},
      {2147483648.0f, 0x7FFFFFFF, 255},
      {2147483520.0f, 2147483520, 255},  // the largest float below 2^31
      {-2147483648.0f, static_cast<int32_t>(0x80000000u), 0},
      {4294967296.0f, 0x7FFFFFFF, 255},
      {-1.5f, -1, 0},
      {-0.5f, 0, 0},
      {0.99f, 0, 0},
      {1.0f, 1, 1},
      {254.99f, 254, 254},
      {255.0f, 255, 255},
      {255.5f, 255, 255},
  };
  for (const auto& c : cases) {
    volatile float f = c.f;  // converted at run time, not folded by the compiler
    EXPECT_EQ(port_sat_i32(f), c.whole);
    EXPECT_EQ(port_byte_of(f), c.byte);
  }
}

TEST(raster, buffers_follow_the_frame_size_and_fail_without_writes) {
  frame_scope frame(8, 8);
  frame_scope::pixel(1, 1)[0] = 7;
  uint32_t small = port_framebuffer();
  flWidth = 16;
  uint32_t wide = port_framebuffer();
  EXPECT_NE(wide, 0u);
  EXPECT_EQ(port_raster.fb_width, 16);
  EXPECT_EQ(frame_scope::pixel(1, 1)[0], 0);  // a new, zeroed buffer
  (void)small;
  // 100,000 x 100,000 pixels do not fit: address 0, and drawing writes nothing anywhere.
  flWidth = 100000;
  flHeight = 100000;
  EXPECT_EQ(port_framebuffer(), 0u);
  EXPECT_EQ(port_zbuffer(), 0u);
  EXPECT_EQ(port_raster.z_size, 0u);
  draw(tv(0, 0, 0x10), tv(50, 0, 0x10), tv(0, 50, 0x10), additive, 0x30000);
  float record[13] = {0.0f, 0.0f, 0, 0, 50.0f, 50.0f, 1.0f, 0};
  flps0D00(record);
  port_framebuffer_fill(0x12345678);
  port_zbuffer_clear();
  EXPECT_EQ(port_pixel_test(0x10000, 12345, 0x80, 1.0f), 1);  // no z buffer: depth is not tested
  flWidth = 8;
  flHeight = 8;
  EXPECT_NE(port_framebuffer(), 0u);
  EXPECT_EQ(port_raster.z_size, 0u);  // the z buffer follows on its next use
  EXPECT_NE(port_zbuffer(), 0u);
  EXPECT_EQ(port_raster.z_size, 64u);
}

TEST(raster, framebuffer_fill_reaches_every_pixel) {
  const uint32_t pixels[] = {0x12345678u, 0x7F7F7F7Fu, 0u};
  const int32_t widths[] = {1, 5, 33};
  for (uint32_t pixel : pixels) {
    for (int32_t w : widths) {
      CASE("pixel", pixel);
      CASE("width", w);
      frame_scope frame(w, 3);
      port_framebuffer_fill(0xA5A5A5A5u);
      port_framebuffer_fill(pixel);
      const uint32_t* p = port_at<uint32_t>(port_raster.framebuffer);
      uint32_t wrong = 0;
      for (int32_t i = 0; i < port_raster.fb_width * port_raster.fb_height; i++) wrong += p[i] != pixel;
      EXPECT_EQ(wrong, 0u);
    }
  }
}

// A clear zeroes only the rows written since the last one: every way depth reaches the buffer
// must count, on both pixel paths.
TEST(raster, depth_clears_reach_every_written_row) {
  const bool native = port_raster_native;
  const bool paths[] = {true, false};
  for (bool on : paths) {
    CASE("native loops", on);
    port_raster_native = on;
    frame_scope frame(32, 16);
    const float* z = port_at<float>(port_raster.zbuffer);
    auto written = [&] {
      uint32_t n = 0;
      for (uint32_t i = 0; i < port_raster.z_size; i++) n += z[i] != 0.0f;
      return n;
    };
    auto near = [](float x, float y) {
      port_triangle_vertex v = tv(x, y, 0x10);
      v.z = 9.0f;
      return v;
    };
    draw(near(0, 3.5f), near(31, 3.5f), near(0, 9.5f), opaque, 0x30000);
    port_gs_alpha = opaque;
    port_gs_test = 0x30000;
    float record[13] = {4.0f, 12.0f, 0, 0, 20.0f, 14.0f, 3.0f, 0};
    uint32_t colour = 0x80FF0000u;
    memcpy(&record[8], &colour, 4);
    flps0D00(record);
    port_gs_test = 0;
    EXPECT_EQ(port_pixel_test(0x30000, 15 * 32 + 31, 0x80, 2.0f), 1);
    EXPECT_TRUE(written() > 100u);
    EXPECT_EQ(z[15 * 32 + 31], 2.0f);
    port_zbuffer_clear();
    EXPECT_EQ(written(), 0u);
    // An untested primitive leaves the buffer alone; an address handed out may be written anywhere.
    draw(near(0, 0), near(31, 0), near(0, 15), opaque, 0);
    EXPECT_EQ(written(), 0u);
    port_at<float>(port_zbuffer())[0] = 1.0f;
    port_at<float>(port_zbuffer())[port_raster.z_size - 1] = 1.0f;
    port_zbuffer_clear();
    EXPECT_EQ(written(), 0u);
  }
  port_raster_native = native;
}

// A triangle mostly inside the rows marked before it, but writing one row past them (below, then
// above), must mark that row too.
TEST(raster, depth_clears_reach_rows_just_past_those_marked) {
  const bool native = port_raster_native;
  struct reach {
    float y0, y1;
    int32_t past;  // the row past those marked
  };
  const reach reaches[] = {{9.0f, 11.5f, 10}, {2.25f, 9.0f, 2}};
  const bool paths[] = {true, false};
  for (bool on : paths) {
    for (const reach& c : reaches) {
      CASE("row past (+100 on the native loops)", c.past + (on ? 100 : 0));
      port_raster_native = on;
      frame_scope frame(32, 16);
      auto near = [](float x, float y) {
        port_triangle_vertex v = tv(x, y, 0x10);
        v.z = 9.0f;
        return v;
      };
      draw(near(0, 3.5f), near(31, 3.5f), near(0, 9.5f), opaque, 0x30000);
      draw(near(0, c.y0), near(31, c.y0), near(0, c.y1), opaque, 0x30000);
      const float* z = port_at<float>(port_raster.zbuffer);
      EXPECT_NE(z[c.past * 32], 0.0f);  // the row is written
      port_zbuffer_clear();
      uint32_t written = 0;
      for (uint32_t i = 0; i < port_raster.z_size; i++) written += z[i] != 0.0f;
      EXPECT_EQ(written, 0u);
    }
  }
  port_raster_native = native;
}

TEST(raster, textures_outside_memory_are_not_drawn) {
  frame_scope frame(8, 8);
  uint32_t end = static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u;
  port_sampler s;
  memset(&s, 0, sizeof s);
  s.pixels = end - 16;  // 16 bytes left: a 4 x 4 32-bit texture needs 64
  s.width = 4;
  s.height = 4;
  s.repeat = 1;
  port_triangle_vertex v[3] = {tv(0, 0, 0x80), tv(8, 0, 0x80), tv(0, 8, 0x80)};
  port_gs_context ctx = {opaque, 0};
  port_draw_triangle_x(v, &s, nullptr, &ctx);
  EXPECT_EQ(frame_scope::pixel(1, 1)[3], 0);
  EXPECT_FALSE(port_sampler_readable(&s));
  s.pixels = end - 64;
  EXPECT_TRUE(port_sampler_readable(&s));
  s.pixel_format = 20;  // indexed: the palette must be there too
  s.pixels = end - 8;
  s.palette = end - 32;  // 16 colours of 4 bytes do not fit
  EXPECT_FALSE(port_sampler_readable(&s));
  s.palette = end - 64;
  EXPECT_TRUE(port_sampler_readable(&s));
  port_sampler_region(&s, 0, 4, 0, 3);  // a region past the texture's edge
  EXPECT_FALSE(port_sampler_readable(&s));
}
