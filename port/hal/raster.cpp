// The CPU path's drawing: the framebuffer and z buffer in module memory, the triangle rasteriser,
// and the console's pixel pipeline (texel fetch with palettes and wrapping, bilinear sampling, the
// alpha and depth tests, the GS blend). The texel fetch also decodes textures for the GPU cache.
#include "port/hal/raster.h"

#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/renderer.h"
#include "port/runtime/module_address.h"

extern "C" {
port_raster_buffers port_raster;
}

namespace {

// A zeroed block of n elements of size bytes from the module heap; 0 when the size does not fit
// the 32-bit address space or the heap refuses.
uint32_t alloc_zeroed(int32_t width, int32_t height, uint32_t size) {
  if (width <= 0 || height <= 0) return 0;
  uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * size;
  if (bytes > 0x7FFFFFFFull) return 0;
  return port_addr(calloc(static_cast<size_t>(bytes), 1));
}

uint32_t framebuffer_ensure() {
  int32_t w = flWidth + 2 * port_wide.margin;
  int32_t h = flHeight;
  if (w != port_raster.fb_width || h != port_raster.fb_height) {
    free(port_at<void>(port_raster.framebuffer));
    port_raster.framebuffer = alloc_zeroed(w, h, 4);
    port_raster.fb_width = w;
    port_raster.fb_height = h;
  }
  return port_raster.framebuffer;
}

uint32_t zbuffer_ensure() {
  int32_t w = flWidth, h = flHeight;
  if (w != port_raster.z_width || h != port_raster.z_height) {
    free(port_at<void>(port_raster.zbuffer));
    port_raster.zbuffer = alloc_zeroed(w, h, 4);
    port_raster.z_width = w;
    port_raster.z_height = h;
    port_raster.z_size = port_raster.zbuffer ? static_cast<uint32_t>(w * h) : 0;
  }
  return port_raster.zbuffer;
}

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// One colour in its storage format: 0 four bytes, 1 three (alpha 0x80), else 16-bit 5-5-5-1.
inline uint32_t colour_at(const uint8_t* p, int32_t format) {
  if (format == 0) return pack(p[0], p[1], p[2], p[3]);
  if (format == 1) return pack(p[0], p[1], p[2], 0x80);
  uint32_t v = p[0] | static_cast<uint32_t>(p[1]) << 8;
  return pack((v & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, ((v >> 10) & 0x1F) << 3, (v & 0x8000) ? 0x80 : 0);
}

inline int32_t clamp_i(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The texture column and row a texel coordinate reads: clamped to the region, wrapped, or clamped
// to the texture. Each axis on its own, so a primitive whose coordinate along an axis depends on
// the column (or row) only can work them out once for it.
inline int32_t wrap_u(const port_sampler& s, int32_t x) {
  if (s.region) return clamp_i(x, s.region_min_u, s.region_max_u);
  if (s.repeat) return x & (s.width - 1);
  return clamp_i(x, 0, s.width - 1);
}

inline int32_t wrap_v(const port_sampler& s, int32_t y) {
  if (s.region) return clamp_i(y, s.region_min_v, s.region_max_v);
  if (s.repeat) return y & (s.height - 1);
  return clamp_i(y, 0, s.height - 1);
}

// F is the pixel format the texel is read as (2 stands for every 2-byte format), fixed per
// primitive so the per-texel work has no format switch. x is a wrapped column, row the wrapped
// row times the width.
template <int F>
__attribute__((always_inline)) inline uint32_t texel_at(const port_sampler& s, int32_t x, uint32_t row) {
  uint32_t o = static_cast<uint32_t>(x) + row;
  const uint8_t* pixels = port_at<const uint8_t>(s.pixels);
  const uint8_t* palette = port_at<const uint8_t>(s.palette);
  int32_t bytes = s.palette_format == 0 ? 4 : s.palette_format == 1 ? 3 : 2;
  if constexpr (F == 19) {
    uint32_t i = pixels[o];
    i = (i & 0xE7) | (i & 0x08) << 1 | (i & 0x10) >> 1;  // the GS palette order swaps bits 3 and 4
    return colour_at(palette + i * bytes, s.palette_format);
  } else if constexpr (F == 20) {
    uint8_t b = pixels[o >> 1];
    uint32_t i = (x & 1) ? b >> 4 : b & 0xF;
    return colour_at(palette + i * bytes, s.palette_format);
  } else if constexpr (F == 0) {
    return colour_at(pixels + o * 4, 0);
  } else if constexpr (F == 1) {
    return colour_at(pixels + o * 3, 1);
  } else {
    return colour_at(pixels + o * 2, 2);
  }
}

template <int F>
__attribute__((always_inline)) inline uint32_t fetch_as(const port_sampler& s, int32_t x, int32_t y) {
  return texel_at<F>(s, wrap_u(s, x), static_cast<uint32_t>(wrap_v(s, y)) * static_cast<uint32_t>(s.width));
}

// Calls body.template operator()<F>() with the sampler's format class.
template <typename Body>
__attribute__((always_inline)) inline void by_format(int32_t format, Body&& body) {
  switch (format) {
    case 19: body.template operator()<19>(); return;
    case 20: body.template operator()<20>(); return;
    case 0: body.template operator()<0>(); return;
    case 1: body.template operator()<1>(); return;
  }
  body.template operator()<2>();
}

uint32_t fetch(const port_sampler& s, int32_t x, int32_t y) {
  uint32_t c = 0;
  by_format(s.pixel_format, [&]<int F>() { c = fetch_as<F>(s, x, y); });
  return c;
}

inline uint32_t channel(uint32_t c, int k) { return (c >> (8 * k)) & 0xFF; }

inline int32_t floor_i(float f) { return port_sat_i32(__builtin_floorf(f)); }

__attribute__((always_inline)) inline uint32_t bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11,
                                                       float fx, float fy) {
  uint32_t out = 0;
  for (int k = 0; k < 4; k++) {
    float a = static_cast<float>(channel(t00, k)), b = static_cast<float>(channel(t10, k));
    float c = static_cast<float>(channel(t01, k)), d = static_cast<float>(channel(t11, k));
    float top = a + (b - a) * fx;
    float bottom = c + (d - c) * fx;
    out |= port_byte_of((bottom - top) * fy + top + 0.5f) << (8 * k);
  }
  return out;
}

// nearest: bit 0x10000 of the render operation, read once per primitive by the callers.
template <int F>
__attribute__((always_inline)) inline uint32_t sample_as(const port_sampler& s, float u, float v, bool nearest) {
  float tu = u * static_cast<float>(s.width);
  float tv = v * static_cast<float>(s.height);
  if (nearest) return fetch_as<F>(s, floor_i(tu), floor_i(tv));
  float bx = tu - 0.5f, by = tv - 0.5f;
  int32_t x = floor_i(bx), y = floor_i(by);
  float fx = bx - static_cast<float>(x), fy = by - static_cast<float>(y);
  uint32_t t00 = fetch_as<F>(s, x, y), t10 = fetch_as<F>(s, x + 1, y);
  uint32_t t01 = fetch_as<F>(s, x, y + 1), t11 = fetch_as<F>(s, x + 1, y + 1);
  return bilinear(t00, t10, t01, t11, fx, fy);
}

// The sampling of sample_as with the per-axis work done beforehand: the wrapped columns x0, x1
// and rows (times the width) r0, r1 of the four texels, and the fractions.
template <int F>
__attribute__((always_inline)) inline uint32_t sample_prepared(const port_sampler& s, bool nearest, int32_t x0,
                                                               int32_t x1, float fx, uint32_t r0, uint32_t r1,
                                                               float fy) {
  if (nearest) return texel_at<F>(s, x0, r0);
  return bilinear(texel_at<F>(s, x0, r0), texel_at<F>(s, x1, r0), texel_at<F>(s, x0, r1), texel_at<F>(s, x1, r1),
                  fx, fy);
}

// Texel x vertex colour, 0x80 = 1.0, for all four channels.
inline uint32_t modulate(uint32_t texel, const uint32_t* colour) {
  uint32_t out = 0;
  for (int k = 0; k < 4; k++) {
    uint32_t v = channel(texel, k) * colour[k] >> 7;
    out |= (v > 255 ? 255 : v) << (8 * k);
  }
  return out;
}

bool pixel_test(uint32_t test, uint32_t index, uint32_t alpha, float depth) {
  if (test == 0) return true;
  if ((test & 0xF) == 0xF && alpha == ((test >> 4) & 0xFF)) return false;  // only not-equal is tested
  if (test & 0x10000) {
    if (zbuffer_ensure()) {
      float* z = port_at<float>(port_raster.zbuffer) + index;
      switch ((test >> 17) & 3) {
        case 0: return false;
        case 2: if (depth < *z) return false; break;
        case 3: if (depth <= *z) return false; break;
      }
      *z = depth;
    }
  }
  return true;
}

// An ALPHA value taken apart once per primitive: operand selectors and the factor's source.
struct blend_equation {
  uint32_t a, b, c, d;  // a, b, d: 0 source, 1 destination, else 0; c: 0 As, 1 Ad, else FIX
  int32_t fix;
  bool copy;  // (Cs - 0) x 0x80 >> 7 + 0: the source as it is
};

blend_equation blend_decode(uint64_t alpha) {
  blend_equation e = {static_cast<uint32_t>(alpha & 3), static_cast<uint32_t>((alpha >> 2) & 3),
                      static_cast<uint32_t>((alpha >> 4) & 3), static_cast<uint32_t>((alpha >> 6) & 3),
                      static_cast<int32_t>((alpha >> 32) & 0xFF), false};
  e.copy = e.a == 0 && e.b >= 2 && e.c >= 2 && e.fix == 0x80 && e.d >= 2;
  return e;
}

__attribute__((always_inline)) inline void blend(uint8_t* d, uint32_t source, const blend_equation& e) {
  if (e.copy) {
    memcpy(d, &source, 4);
    return;
  }
  int32_t factor = e.c == 0 ? static_cast<int32_t>(channel(source, 3)) : e.c == 1 ? static_cast<int32_t>(d[3]) : e.fix;
  for (int k = 0; k < 3; k++) {
    int32_t s = static_cast<int32_t>(channel(source, k)), dst = d[k];
    int32_t a = e.a == 0 ? s : e.a == 1 ? dst : 0;
    int32_t b = e.b == 0 ? s : e.b == 1 ? dst : 0;
    int32_t base = e.d == 0 ? s : e.d == 1 ? dst : 0;
    int32_t v = base + ((factor * (a - b)) >> 7);
    d[k] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  d[3] = static_cast<uint8_t>(channel(source, 3));
}

uint64_t bytes_of(int32_t width, int32_t height, int32_t format) {
  uint64_t n = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  switch (format) {
    case 19: return n;
    case 20: return (n + 1) / 2;
    case 0: return n * 4;
    case 1: return n * 3;
  }
  return n * 2;
}

}  // namespace

extern "C" {

uint32_t port_framebuffer_raw() { return framebuffer_ensure(); }

uint32_t port_framebuffer() {
  uint32_t fb = framebuffer_ensure();
  if (port_gpu_active()) {
    port_gpu_sync();
    fb = port_raster.framebuffer;
  }
  return fb;
}

void port_framebuffer_fill(uint32_t pixel) {
  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  uint32_t* p = port_at<uint32_t>(fb);
  uint32_t n = static_cast<uint32_t>(port_raster.fb_width) * static_cast<uint32_t>(port_raster.fb_height);
  for (uint32_t i = 0; i < n; i++) p[i] = pixel;
}

uint32_t port_zbuffer() { return zbuffer_ensure(); }

void port_zbuffer_clear() {
  if (zbuffer_ensure()) memset(port_at<void>(port_raster.zbuffer), 0, static_cast<size_t>(port_raster.z_size) * 4);
}

bool port_sampler_readable(const port_sampler* s) {
  if (s->width <= 0 || s->height <= 0) return false;
  if (s->region && (s->region_min_u < 0 || s->region_min_u > s->region_max_u || s->region_max_u >= s->width ||
                    s->region_min_v < 0 || s->region_min_v > s->region_max_v || s->region_max_v >= s->height))
    return false;
  if (s->pixels == 0 || !port_in_memory(s->pixels, bytes_of(s->width, s->height, s->pixel_format))) return false;
  if (s->pixel_format == 19 || s->pixel_format == 20) {
    uint64_t colours = s->pixel_format == 19 ? 256 : 16;
    uint64_t bytes = s->palette_format == 0 ? 4 : s->palette_format == 1 ? 3 : 2;
    if (s->palette == 0 || !port_in_memory(s->palette, colours * bytes)) return false;
  }
  return true;
}

void port_texel_fetch(const port_sampler* sampler, int32_t x, int32_t y, uint8_t* out) {
  uint32_t c = fetch(*sampler, x, y);
  memcpy(out, &c, 4);
}

void port_texture_sample(const port_sampler* sampler, float u, float v, uint8_t* out) {
  uint32_t c = 0;
  bool nearest = (flSystemRenderOperation & 0x10000) != 0;
  by_format(sampler->pixel_format, [&]<int F>() { c = sample_as<F>(*sampler, u, v, nearest); });
  memcpy(out, &c, 4);
}

int32_t port_pixel_test(uint32_t test, uint32_t index, uint32_t alpha, float depth) {
  return pixel_test(test, index, alpha, depth) ? 1 : 0;
}

void port_pixel_blend(uint8_t* destination, const uint8_t* source, uint64_t alpha) {
  uint32_t s;
  memcpy(&s, source, 4);
  blend(destination, s, blend_decode(alpha));
}

void port_draw_triangle(const void* vertices, const port_sampler* sampler) {
  port_draw_triangle_x(vertices, sampler, nullptr, nullptr);
}

}  // extern "C"

// The CPU path of port_draw_triangle_x (the emitters hand it the triangles that are not for the GPU).
void port_raster_triangle(const port_triangle_vertex* v, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context) {
  float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
  if (area == 0.0f) return;
  port_frame_clear();
  uint32_t test = context ? static_cast<uint32_t>(context->test) : port_gs_test;
  uint64_t alpha = port_triangle_alpha(context);
  if (sampler && !port_sampler_readable(sampler)) return;
  uint32_t fog_rgb[3] = {(flFogColor >> 16) & 0xFF, (flFogColor >> 8) & 0xFF, flFogColor & 0xFF};
  // Locals, so the per-pixel code keeps the sampler's fields out of memory.
  port_sampler texture;
  if (sampler) texture = *sampler;
  bool nearest = (flSystemRenderOperation & 0x10000) != 0;

  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  uint8_t* pixels = port_at<uint8_t>(fb);
  int32_t width = flWidth;

  float min_x = v[0].x, max_x = v[0].x, min_y = v[0].y, max_y = v[0].y;
  for (int i = 1; i < 3; i++) {
    min_x = v[i].x < min_x ? v[i].x : min_x;
    max_x = v[i].x > max_x ? v[i].x : max_x;
    min_y = v[i].y < min_y ? v[i].y : min_y;
    max_y = v[i].y > max_y ? v[i].y : max_y;
  }
  int32_t row0 = port_sat_i32(min_y > 0.0f ? min_y : 0.0f);
  int32_t row1 = floor_i(max_y < static_cast<float>(flHeight) ? max_y : static_cast<float>(flHeight));
  int32_t col0 = port_sat_i32(min_x > 0.0f ? min_x : 0.0f);
  int32_t col1 = floor_i(max_x < static_cast<float>(width) ? max_x : static_cast<float>(width));
  if (row1 > port_raster.fb_height) row1 = port_raster.fb_height;  // never past the buffer
  if (col1 > port_raster.fb_width) col1 = port_raster.fb_width;

  // Edge k runs from B = vertex k + 1 to C = vertex k + 2; on an exact zero it owns the pixel by the
  // top-left rule, whichever the winding.
  float bx[3], by[3], ex[3], ey[3];
  bool owns[3];
  for (int k = 0; k < 3; k++) {
    const port_triangle_vertex& b = v[(k + 1) % 3];
    const port_triangle_vertex& c = v[(k + 2) % 3];
    bx[k] = b.x;
    by[k] = b.y;
    ex[k] = c.x - b.x;
    ey[k] = c.y - b.y;
    owns[k] = b.y == c.y ? (c.x < b.x) == (area > 0.0f) : (c.y > b.y) == (area > 0.0f);
  }
  float c2[4], d0[4], d1[4];
  for (int k = 0; k < 4; k++) {
    c2[k] = v[2].rgba[k];
    d0[k] = static_cast<float>(v[0].rgba[k]) - c2[k];
    d1[k] = static_cast<float>(v[1].rgba[k]) - c2[k];
  }

  // F: the texture's format class, -1 untextured.
  blend_equation equation = blend_decode(alpha);
  auto rows = [&]<int F>() __attribute__((always_inline)) {
    for (int32_t row = row0; row < row1; row++) {
      float py = static_cast<float>(row) + 0.5f;
      for (int32_t col = col0; col < col1; col++) {
        float px = static_cast<float>(col) + 0.5f;
        float w[3];
        bool inside = true;
        for (int k = 0; k < 3; k++) {
          w[k] = ((py - by[k]) * ex[k] - (px - bx[k]) * ey[k]) / area;
          if (w[k] < 0.0f || (w[k] == 0.0f && !owns[k])) {
            inside = false;
            break;
          }
        }
        if (!inside) continue;
        w[2] = 1.0f - w[0] - w[1];
        uint32_t colour[4];
        for (int k = 0; k < 4; k++) colour[k] = port_byte_of(c2[k] + d0[k] * w[0] + d1[k] * w[1]);
        uint32_t out = pack(colour[0], colour[1], colour[2], colour[3]);
        if constexpr (F >= 0) {
          float q = w[0] * v[0].q + w[1] * v[1].q + w[2] * v[2].q;
          float u = w[0] * v[0].s * v[0].q + w[1] * v[1].s * v[1].q + w[2] * v[2].s * v[2].q;
          float t = w[0] * v[0].t * v[0].q + w[1] * v[1].t * v[1].q + w[2] * v[2].t * v[2].q;
          if (q != 0.0f) {
            u /= q;
            t /= q;
          }
          out = modulate(sample_as<F>(texture, u, t, nearest), colour);
        }
        if (fog) {
          float f2 = fog[2];
          uint32_t f = port_byte_of(f2 + (static_cast<float>(fog[0]) - f2) * w[0] + (static_cast<float>(fog[1]) - f2) * w[1]);
          uint32_t fogged = out & 0xFF000000u;
          for (int k = 0; k < 3; k++) fogged |= ((fog_rgb[k] * (255 - f) >> 8) + channel(out, k) * f / 256) << (8 * k);
          out = fogged;
        }
        float depth = __builtin_floorf(v[0].z * w[0] + v[1].z * w[1] + v[2].z * w[2] + 0.5f);
        uint32_t index = static_cast<uint32_t>(row) * static_cast<uint32_t>(width) + static_cast<uint32_t>(col);
        if (test == 0 || pixel_test(test, index, channel(out, 3), depth)) blend(pixels + index * 4, out, equation);
      }
    }
  };
  if (sampler)
    by_format(texture.pixel_format, rows);
  else
    rows.template operator()<-1>();
}

// The rectangle emitter's CPU path: one pixel after another over the rectangle's pixel range.
void port_raster_rectangle(float xmin, float ymin, float xmax, float ymax, float depth, float u_min, float v_min,
                           float u_max, float v_max, const uint8_t* rgba, const port_sampler* sampler) {
  if (sampler && !port_sampler_readable(sampler)) return;
  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  uint8_t* pixels = port_at<uint8_t>(fb);
  int32_t width = flWidth;
  int32_t row0 = floor_i(ymin), row1 = floor_i(ymax), col0 = floor_i(xmin), col1 = floor_i(xmax);
  if (row0 < 0) row0 = 0;
  if (col0 < 0) col0 = 0;
  if (row1 > flHeight) row1 = flHeight;
  if (col1 > width) col1 = width;
  if (row1 > port_raster.fb_height) row1 = port_raster.fb_height;
  if (col1 > port_raster.fb_width) col1 = port_raster.fb_width;
  uint32_t colour[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
  uint32_t flat = pack(colour[0], colour[1], colour[2], colour[3]);
  uint32_t test = port_gs_test;
  uint64_t alpha = port_gs_alpha;
  port_sampler texture;
  if (sampler) texture = *sampler;
  bool nearest = (flSystemRenderOperation & 0x10000) != 0;
  // u depends on the column only, v on the row: the texel columns, rows and fractions sampling
  // takes from them are worked out once a column and once a row (as sample_as does), not once a
  // pixel.
  static int32_t column_x0[4096], column_x1[4096];
  static float column_fx[4096];
  bool table = sampler && col1 - col0 <= 4096;
  if (table)
    for (int32_t px = col0; px < col1; px++) {
      float u = (static_cast<float>(px) + 0.5f - xmin) / (xmax - xmin) * (u_max - u_min) + u_min;
      float tu = u * static_cast<float>(texture.width);
      int32_t i = px - col0;
      if (nearest) {
        column_x0[i] = wrap_u(texture, floor_i(tu));
        continue;
      }
      float bx = tu - 0.5f;
      int32_t x = floor_i(bx);
      column_fx[i] = bx - static_cast<float>(x);
      column_x0[i] = wrap_u(texture, x);
      column_x1[i] = wrap_u(texture, x + 1);
    }
  blend_equation equation = blend_decode(alpha);
  auto rows = [&]<int F>() __attribute__((always_inline)) {
    for (int32_t py = row0; py < row1; py++) {
      float v = (static_cast<float>(py) + 0.5f - ymin) / (ymax - ymin) * (v_max - v_min) + v_min;
      uint32_t r0 = 0, r1 = 0;
      float fy = 0;
      if (F >= 0 && table) {
        float tv = v * static_cast<float>(texture.height);
        uint32_t w = static_cast<uint32_t>(texture.width);
        if (nearest) {
          r0 = static_cast<uint32_t>(wrap_v(texture, floor_i(tv))) * w;
        } else {
          float by = tv - 0.5f;
          int32_t y = floor_i(by);
          fy = by - static_cast<float>(y);
          r0 = static_cast<uint32_t>(wrap_v(texture, y)) * w;
          r1 = static_cast<uint32_t>(wrap_v(texture, y + 1)) * w;
        }
      }
      for (int32_t px = col0; px < col1; px++) {
        uint32_t out = flat;
        if constexpr (F >= 0) {
          uint32_t texel;
          if (table) {
            int32_t i = px - col0;
            texel = sample_prepared<F>(texture, nearest, column_x0[i], column_x1[i], column_fx[i], r0, r1, fy);
          } else {
            float u = (static_cast<float>(px) + 0.5f - xmin) / (xmax - xmin) * (u_max - u_min) + u_min;
            texel = sample_as<F>(texture, u, v, nearest);
          }
          out = modulate(texel, colour);
        }
        uint32_t index = static_cast<uint32_t>(py) * static_cast<uint32_t>(width) + static_cast<uint32_t>(px);
        if (test == 0 || pixel_test(test, index, channel(out, 3), depth)) blend(pixels + index * 4, out, equation);
      }
    }
  };
  if (sampler)
    by_format(texture.pixel_format, rows);
  else
    rows.template operator()<-1>();
}
