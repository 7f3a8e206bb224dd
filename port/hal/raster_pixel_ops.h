// The pixel pipeline's per-pixel operations on plain bytes: colour formats, texel reads with
// wrapping, bilinear sampling, the modulation by the vertex colour, the pixel test, the GS blend
// and a triangle's pixel loop. One definition, used by the module's rasteriser and by the host's
// native loops, so both give the same bytes.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/hal/hal_records.h"
#include "port/hal/raster_jobs.h"

// Float to i32 with saturation, NaN 0 (the conversion the bounds of a primitive take).
// In the module the saturating conversion instruction is exactly this, and one instruction.
inline int32_t port_sat_i32(float f) {
#if defined(__wasm__)
  return __builtin_wasm_trunc_saturate_s_i32_f32(f);
#else
  if (!(f == f)) return 0;
  if (f >= 2147483648.0f) return 0x7FFFFFFF;
  if (f <= -2147483648.0f) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(f);
#endif
}

// Truncated and clamped to 0..255 (NaN 0).
inline uint32_t port_byte_of(float f) {
#if defined(__wasm__)
  uint32_t v = __builtin_wasm_trunc_saturate_u_i32_f32(f);  // NaN and below 1 give 0
  return v < 255u ? v : 255u;
#else
  if (!(f > 0.0f)) return 0;
  if (f >= 255.0f) return 255;
  return static_cast<uint32_t>(f);
#endif
}

namespace raster_ops {

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

inline uint32_t channel(uint32_t c, int k) { return (c >> (8 * k)) & 0xFF; }

inline int32_t floor_i(float f) { return port_sat_i32(__builtin_floorf(f)); }

inline int32_t ceil_i(float f) { return port_sat_i32(__builtin_ceilf(f)); }

inline int32_t clamp_i(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// One colour in its storage format: 0 four bytes, 1 three (alpha 0x80), else 16-bit 5-5-5-1.
inline uint32_t colour_at(const uint8_t* p, int32_t format) {
  if (format == 0) return pack(p[0], p[1], p[2], p[3]);
  if (format == 1) return pack(p[0], p[1], p[2], 0x80);
  uint32_t v = p[0] | static_cast<uint32_t>(p[1]) << 8;
  return pack((v & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, ((v >> 10) & 0x1F) << 3, (v & 0x8000) ? 0x80 : 0);
}

inline int32_t palette_bytes(int32_t palette_format) { return palette_format == 0 ? 4 : palette_format == 1 ? 3 : 2; }

// A sampler with its pixels and palette where the running code reads them.
struct texture_ref {
  port_sampler s;
  const uint8_t* pixels;
  const uint8_t* palette;
};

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
__attribute__((always_inline)) inline uint32_t texel_at(const texture_ref& t, int32_t x, uint32_t row) {
  uint32_t o = static_cast<uint32_t>(x) + row;
  if constexpr (F == 19) {
    uint32_t i = t.pixels[o];
    i = (i & 0xE7) | (i & 0x08) << 1 | (i & 0x10) >> 1;  // the GS palette order swaps bits 3 and 4
    return colour_at(t.palette + i * palette_bytes(t.s.palette_format), t.s.palette_format);
  } else if constexpr (F == 20) {
    uint8_t b = t.pixels[o >> 1];
    uint32_t i = (x & 1) ? b >> 4 : b & 0xF;
    return colour_at(t.palette + i * palette_bytes(t.s.palette_format), t.s.palette_format);
  } else if constexpr (F == 0) {
    return colour_at(t.pixels + o * 4, 0);
  } else if constexpr (F == 1) {
    return colour_at(t.pixels + o * 3, 1);
  } else {
    return colour_at(t.pixels + o * 2, 2);
  }
}

template <int F>
__attribute__((always_inline)) inline uint32_t fetch_as(const texture_ref& t, int32_t x, int32_t y) {
  return texel_at<F>(t, wrap_u(t.s, x), static_cast<uint32_t>(wrap_v(t.s, y)) * static_cast<uint32_t>(t.s.width));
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
__attribute__((always_inline)) inline uint32_t sample_as(const texture_ref& t, float u, float v, bool nearest) {
  float tu = u * static_cast<float>(t.s.width);
  float tv = v * static_cast<float>(t.s.height);
  if (nearest) return fetch_as<F>(t, floor_i(tu), floor_i(tv));
  float bx = tu - 0.5f, by = tv - 0.5f;
  int32_t x = floor_i(bx), y = floor_i(by);
  float fx = bx - static_cast<float>(x), fy = by - static_cast<float>(y);
  uint32_t t00 = fetch_as<F>(t, x, y), t10 = fetch_as<F>(t, x + 1, y);
  uint32_t t01 = fetch_as<F>(t, x, y + 1), t11 = fetch_as<F>(t, x + 1, y + 1);
  return bilinear(t00, t10, t01, t11, fx, fy);
}

// Bytes of a texture's pixels in its format.
inline uint64_t texture_bytes(int32_t width, int32_t height, int32_t format) {
  uint64_t n = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  switch (format) {
    case 19: return n;
    case 20: return (n + 1) / 2;
    case 0: return n * 4;
    case 1: return n * 3;
  }
  return n * 2;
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

// The test word's alpha and depth parts; z_of() gives the pixel's z entry, or null when there is
// no z buffer, and is asked only once the alpha part has passed.
template <typename Z>
__attribute__((always_inline)) inline bool pixel_test_with(uint32_t test, uint32_t alpha, float depth, Z&& z_of) {
  if (test == 0) return true;
  if ((test & 0xF) == 0xF && alpha == ((test >> 4) & 0xFF)) return false;  // only not-equal is tested
  if (test & 0x10000) {
    if (float* z = z_of()) {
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

inline blend_equation blend_decode(uint64_t alpha) {
  blend_equation e = {static_cast<uint32_t>(alpha & 3), static_cast<uint32_t>((alpha >> 2) & 3),
                      static_cast<uint32_t>((alpha >> 4) & 3), static_cast<uint32_t>((alpha >> 6) & 3),
                      static_cast<int32_t>((alpha >> 32) & 0xFF), 0};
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

// The part of a triangle's job that is the request's, the same for every triangle of it (fogged:
// the vertices have fog factors).
inline void triangle_state_of(const triangle_request& r, bool fogged, triangle_job& j) {
  j.framebuffer = r.framebuffer;
  j.width = r.frame_width;
  j.zbuffer = r.zbuffer;
  j.z_size = r.z_size;
  j.test = r.test;
  for (int k = 0; k < 3; k++) j.fog_rgb[k] = (r.fog_colour >> (16 - 8 * k)) & 0xFF;
  j.fogged = fogged ? 1 : 0;
  j.blend = r.blend;
  j.textured = r.textured;
  j.nearest = r.nearest;
  j.sampler = r.sampler;
}

// The part of a triangle's job that is its vertices' (fog: their fog factors, or null); false,
// with nothing written, when no pixel is left to draw (no area, or nothing inside the frame). A
// pixel's row and column range is the bounding box clipped to the frame and the framebuffer.
inline bool triangle_shape_of(const port_triangle_vertex* v, const uint8_t* fog, const triangle_request& r,
                              triangle_job& j) {
  float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
  if (area == 0.0f) return false;
  float min_x = v[0].x, max_x = v[0].x, min_y = v[0].y, max_y = v[0].y;
  for (int i = 1; i < 3; i++) {
    min_x = v[i].x < min_x ? v[i].x : min_x;
    max_x = v[i].x > max_x ? v[i].x : max_x;
    min_y = v[i].y < min_y ? v[i].y : min_y;
    max_y = v[i].y > max_y ? v[i].y : max_y;
  }
  // The last row (column) is the one whose centre, half a pixel in, lies at or before the far
  // bound: a triangle ending on a half row owns that row's centres on its bottom edge.
  float height = static_cast<float>(r.frame_height), width = static_cast<float>(r.frame_width);
  max_y += 0.5f, max_x += 0.5f;
  int32_t row0 = port_sat_i32(min_y > 0.0f ? min_y : 0.0f);
  int32_t row1 = floor_i(max_y < height ? max_y : height);
  int32_t col0 = port_sat_i32(min_x > 0.0f ? min_x : 0.0f);
  int32_t col1 = floor_i(max_x < width ? max_x : width);
  if (row1 > r.fb_height) row1 = r.fb_height;  // never past the buffer
  if (col1 > r.fb_width) col1 = r.fb_width;
  if (row1 <= row0 || col1 <= col0) return false;
  j.row0 = row0, j.row1 = row1, j.col0 = col0, j.col1 = col1;
  j.area = area;
  // Edge k runs from B = vertex k + 1 to C = vertex k + 2; on an exact zero it owns the pixel by
  // the top-left rule, whichever the winding.
  for (int k = 0; k < 3; k++) {
    const port_triangle_vertex& b = v[(k + 1) % 3];
    const port_triangle_vertex& c = v[(k + 2) % 3];
    j.bx[k] = b.x, j.by[k] = b.y, j.ex[k] = c.x - b.x, j.ey[k] = c.y - b.y;
    j.owns[k] = (b.y == c.y ? (c.x < b.x) == (area > 0.0f) : (c.y > b.y) == (area > 0.0f)) ? 1 : 0;
    j.q[k] = v[k].q, j.s[k] = v[k].s, j.t[k] = v[k].t, j.z[k] = v[k].z;
    j.fog[k] = fog ? fog[k] : 0;
  }
  for (int k = 0; k < 4; k++) {
    float c2 = v[2].rgba[k];
    j.c2[k] = c2;
    j.d0[k] = static_cast<float>(v[0].rgba[k]) - c2;
    j.d1[k] = static_cast<float>(v[1].rgba[k]) - c2;
  }
  return true;
}

// A triangle's job from its vertices and the module's request; false when no pixel is left to draw.
inline bool triangle_job_of(const port_triangle_vertex* v, const uint8_t* fog, const triangle_request& r,
                            triangle_job& j) {
  if (!triangle_shape_of(v, fog, r, j)) return false;
  triangle_state_of(r, fog != nullptr, j);
  return true;
}

// The triangle's pixels in row order; F is the texture's format class, -1 untextured. z_of(index)
// gives a pixel's z entry or null.
template <int F, typename Z>
__attribute__((always_inline)) inline void triangle_rows(const triangle_job& j, uint8_t* pixels, const texture_ref& texture,
                                                         Z&& z_of) {
  for (int32_t row = j.row0; row < j.row1; row++) {
    float py = static_cast<float>(row) + 0.5f;
    for (int32_t col = j.col0; col < j.col1; col++) {
      float px = static_cast<float>(col) + 0.5f;
      float w[3];
      bool inside = true;
      for (int k = 0; k < 3; k++) {
        w[k] = ((py - j.by[k]) * j.ex[k] - (px - j.bx[k]) * j.ey[k]) / j.area;
        if (w[k] < 0.0f || (w[k] == 0.0f && !j.owns[k])) {
          inside = false;
          break;
        }
      }
      if (!inside) continue;
      w[2] = 1.0f - w[0] - w[1];
      uint32_t colour[4];
      for (int k = 0; k < 4; k++) colour[k] = port_byte_of(j.c2[k] + j.d0[k] * w[0] + j.d1[k] * w[1]);
      uint32_t out = pack(colour[0], colour[1], colour[2], colour[3]);
      if constexpr (F >= 0) {
        float q = w[0] * j.q[0] + w[1] * j.q[1] + w[2] * j.q[2];
        float u = w[0] * j.s[0] * j.q[0] + w[1] * j.s[1] * j.q[1] + w[2] * j.s[2] * j.q[2];
        float t = w[0] * j.t[0] * j.q[0] + w[1] * j.t[1] * j.q[1] + w[2] * j.t[2] * j.q[2];
        if (q != 0.0f) {
          u /= q;
          t /= q;
        }
        out = modulate(sample_as<F>(texture, u, t, j.nearest != 0), colour);
      }
      if (j.fogged) {
        float f2 = static_cast<float>(j.fog[2]);
        uint32_t f = port_byte_of(f2 + (static_cast<float>(j.fog[0]) - f2) * w[0] +
                                  (static_cast<float>(j.fog[1]) - f2) * w[1]);
        uint32_t fogged = out & 0xFF000000u;
        for (int k = 0; k < 3; k++) fogged |= ((j.fog_rgb[k] * (255 - f) >> 8) + channel(out, k) * f / 256) << (8 * k);
        out = fogged;
      }
      float depth = __builtin_floorf(j.z[0] * w[0] + j.z[1] * w[1] + j.z[2] * w[2] + 0.5f);
      uint32_t index = static_cast<uint32_t>(row) * static_cast<uint32_t>(j.width) + static_cast<uint32_t>(col);
      if (pixel_test_with(j.test, channel(out, 3), depth, [&] { return z_of(index); }))
        blend(pixels + index * 4, out, j.blend);
    }
  }
}

// True when every texel and palette colour the sampler can fetch lies inside memory, as
// in_memory(address, length) tells; the wraps keep every column and row inside the texture.
template <typename M>
bool sampler_readable_with(const port_sampler& s, M&& in_memory) {
  if (s.width <= 0 || s.height <= 0) return false;
  if (s.region && (s.region_min_u < 0 || s.region_min_u > s.region_max_u || s.region_max_u >= s.width ||
                   s.region_min_v < 0 || s.region_min_v > s.region_max_v || s.region_max_v >= s.height))
    return false;
  if (s.pixels == 0 || !in_memory(s.pixels, texture_bytes(s.width, s.height, s.pixel_format))) return false;
  if (s.pixel_format == 19 || s.pixel_format == 20) {
    uint64_t colours = s.pixel_format == 19 ? 256 : 16;
    uint64_t bytes = static_cast<uint64_t>(palette_bytes(s.palette_format));
    if (s.palette == 0 || !in_memory(s.palette, colours * bytes)) return false;
  }
  return true;
}

// A rectangle's texel columns and rows, as rect_job names them, where the running code reads them.
struct rect_tables {
  const int32_t *x0, *x1;
  const float* fx;
  const uint32_t *r0, *r1;
  const float* fy;
};

// The rectangle's pixels in row order; F is the texture's format class, -1 untextured. filter is
// the bilinear filter (the module's own, or one that gives the same bytes), z_of(index) a pixel's
// z entry or null.
template <int F, typename Filter, typename Z>
__attribute__((always_inline)) inline void rect_rows(const rect_job& j, uint8_t* pixels, const texture_ref& texture,
                                                     const rect_tables& tables, Filter&& filter, Z&& z_of) {
  uint32_t colour[4] = {channel(j.colour, 0), channel(j.colour, 1), channel(j.colour, 2), channel(j.colour, 3)};
  for (int32_t py = j.row0; py < j.row1; py++) {
    uint32_t r0 = 0, r1 = 0;
    float fy = 0;
    if constexpr (F >= 0) {
      int32_t r = py - j.row0;
      r0 = tables.r0[r];
      if (!j.nearest) {
        r1 = tables.r1[r];
        fy = tables.fy[r];
      }
    }
    for (int32_t px = j.col0; px < j.col1; px++) {
      uint32_t out = j.colour;
      if constexpr (F >= 0) {
        int32_t i = px - j.col0;
        uint32_t texel;
        if (j.nearest)
          texel = texel_at<F>(texture, tables.x0[i], r0);
        else
          texel = filter(texel_at<F>(texture, tables.x0[i], r0), texel_at<F>(texture, tables.x1[i], r0),
                         texel_at<F>(texture, tables.x0[i], r1), texel_at<F>(texture, tables.x1[i], r1),
                         tables.fx[i], fy);
        out = modulate(texel, colour);
      }
      uint32_t index = static_cast<uint32_t>(py) * static_cast<uint32_t>(j.width) + static_cast<uint32_t>(px);
      if (pixel_test_with(j.test, channel(out, 3), j.depth, [&] { return z_of(index); }))
        blend(pixels + index * 4, out, j.blend);
    }
  }
}

}  // namespace raster_ops
