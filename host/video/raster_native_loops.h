// The CPU path's native pixel loops, specialised by texel class: the loops themselves and the
// per-class dispatch over filter, pixel test and blend kind. Each texel class is compiled in a
// file of its own (raster_native_*.cpp), so no single file holds every specialisation.
#pragma once
#include <immintrin.h>
#include <string.h>

#include <vector>

#include "port/hal/raster_jobs.h"
#include "port/hal/raster_pixel_ops.h"

namespace raster_native {
using namespace raster_ops;


inline uint32_t load32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

// A colour as four 32-bit lanes R, G, B, A, and back to bytes (saturated into 0..255).
inline __m128i widen(uint32_t c) { return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(c))); }

inline uint32_t narrow(__m128i v) {
  v = _mm_packs_epi32(v, v);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

// port_byte_of on four lanes: truncated into 0..255 with NaN 0 (max first: it gives its second
// operand, 0, for a NaN).
inline __m128i bytes_of(__m128 v) {
  return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f)));
}

// The module's bilinear filter, four channels at once: top = a + (b - a) fx, bottom = c + (d - c)
// fx, (bottom - top) fy + top + 0.5, in the same order of single-precision operations.
inline __m128i bilinear_lanes(__m128i t00, __m128i t10, __m128i t01, __m128i t11, float fx, float fy) {
  __m128 a = _mm_cvtepi32_ps(t00), b = _mm_cvtepi32_ps(t10), c = _mm_cvtepi32_ps(t01), d = _mm_cvtepi32_ps(t11);
  __m128 x = _mm_set1_ps(fx), y = _mm_set1_ps(fy);
  __m128 top = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), x));
  __m128 bottom = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(d, c), x));
  return bytes_of(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(bottom, top), y), top), _mm_set1_ps(0.5f)));
}

// The modulation: texel x colour >> 7 a channel (0x80 = 1.0), at most 255.
inline __m128i modulate_lanes(__m128i texel, __m128i colour) {
  return _mm_min_epi32(_mm_srli_epi32(_mm_mullo_epi32(texel, colour), 7), _mm_set1_epi32(255));
}

// The GS palette order of an 8-bit index: bits 3 and 4 swapped.
struct palette_order {
  uint8_t of[256];
  constexpr palette_order() : of() {
    for (int i = 0; i < 256; i++) of[i] = static_cast<uint8_t>((i & 0xE7) | (i & 0x08) << 1 | (i & 0x10) >> 1);
  }
};
inline constexpr palette_order gs_palette_order;

// Texel classes: F the pixel format class as in raster_ops (19 and 20 indexed), P for the indexed
// ones 0 with four-byte palette colours, 1 with colours of the palette's own format; fixed for a
// primitive. The texel at offset o (column x + row x width); x decides a 4-bit texel's half of
// its byte.
template <int F, int P>
__attribute__((always_inline)) inline uint32_t texel_o(const texture_ref& t, uint32_t o, int32_t x) {
  if constexpr (F == 19 || F == 20) {
    uint32_t i;
    if constexpr (F == 19) {
      i = gs_palette_order.of[t.pixels[o]];
    } else {
      uint8_t b = t.pixels[o >> 1];
      i = (x & 1) ? b >> 4 : b & 0xF;
    }
    if constexpr (P == 0) return load32(t.palette + i * 4);
    else return colour_at(t.palette + i * static_cast<uint32_t>(palette_bytes(t.s.palette_format)), t.s.palette_format);
  } else if constexpr (F == 0) {
    return load32(t.pixels + o * 4);
  } else {
    return colour_at(t.pixels + o * (F == 1 ? 3 : 2), F == 1 ? 1 : 2);
  }
}

template <int F, int P>
__attribute__((always_inline)) inline uint32_t texel(const texture_ref& t, int32_t x, uint32_t row) {
  return texel_o<F, P>(t, static_cast<uint32_t>(x) + row, x);
}

template <int F, int P>
__attribute__((always_inline)) inline __m128i texel_lanes(const texture_ref& t, int32_t x, uint32_t row) {
  return widen(texel<F, P>(t, x, row));
}

// The sampler's wrap of columns and rows (wrap_u, wrap_v) on lanes u, u + 1, v, v + 1: a clamp
// into lo..hi (the region, or the texture) or a mask (repeat).
struct wrap_rule {
  __m128i lo, hi, mask;
  bool repeat;
  __m128 size;  // width, height, width, height
  __m128i width;
};

inline wrap_rule wrap_rule_of(const port_sampler& s) {
  wrap_rule r;
  r.repeat = !s.region && s.repeat;
  if (s.region) {
    r.lo = _mm_setr_epi32(s.region_min_u, s.region_min_u, s.region_min_v, s.region_min_v);
    r.hi = _mm_setr_epi32(s.region_max_u, s.region_max_u, s.region_max_v, s.region_max_v);
  } else {
    r.lo = _mm_setzero_si128();
    r.hi = _mm_setr_epi32(s.width - 1, s.width - 1, s.height - 1, s.height - 1);
  }
  r.mask = _mm_setr_epi32(s.width - 1, s.width - 1, s.height - 1, s.height - 1);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  r.size = _mm_setr_ps(w, h, w, h);
  r.width = _mm_set1_epi32(s.width);
  return r;
}

template <int F, int P>
__attribute__((always_inline)) inline __m128i fetch(const texture_ref& t, int32_t x, int32_t y) {
  return texel_lanes<F, P>(t, wrap_u(t.s, x),
                           static_cast<uint32_t>(wrap_v(t.s, y)) * static_cast<uint32_t>(t.s.width));
}

// sample_as of the module: the texel coordinates tu = u x width and tv = v x height, floored
// (less 0.5 for the bilinear filter) and wrapped, two lanes at a time. A floor outside the 32-bit
// range (or not a number) takes the module's saturating conversion one coordinate at a time.
template <int F, int P, bool Nearest>
__attribute__((always_inline)) inline __m128i sample(const texture_ref& t, const wrap_rule& r, float u, float v) {
  __m128 tc = _mm_mul_ps(_mm_setr_ps(u, v, u, v), r.size);
  __m128 b = Nearest ? tc : _mm_sub_ps(tc, _mm_set1_ps(0.5f));
  __m128 f = _mm_floor_ps(b);
  __m128 ok = _mm_and_ps(_mm_cmplt_ps(f, _mm_set1_ps(2147483648.0f)), _mm_cmpge_ps(f, _mm_set1_ps(-2147483648.0f)));
  if ((_mm_movemask_ps(ok) & 3) != 3) {
    float tu = u * static_cast<float>(t.s.width), tv = v * static_cast<float>(t.s.height);
    if constexpr (Nearest) return fetch<F, P>(t, floor_i(tu), floor_i(tv));
    float bx = tu - 0.5f, by = tv - 0.5f;
    int32_t x = floor_i(bx), y = floor_i(by);
    float fx = bx - static_cast<float>(x), fy = by - static_cast<float>(y);
    // x + 1 wraps as the module's (compiled with wrapping arithmetic) does.
    int32_t x1 = static_cast<int32_t>(static_cast<uint32_t>(x) + 1u), y1 = static_cast<int32_t>(static_cast<uint32_t>(y) + 1u);
    return bilinear_lanes(fetch<F, P>(t, x, y), fetch<F, P>(t, x1, y), fetch<F, P>(t, x, y1), fetch<F, P>(t, x1, y1),
                          fx, fy);
  }
  __m128i xy = _mm_cvttps_epi32(f);  // x, y, x, y
  __m128i c = _mm_add_epi32(_mm_shuffle_epi32(xy, _MM_SHUFFLE(1, 1, 0, 0)), _mm_setr_epi32(0, 1, 0, 1));
  c = r.repeat ? _mm_and_si128(c, r.mask) : _mm_max_epi32(_mm_min_epi32(c, r.hi), r.lo);
  __m128i rows = _mm_mullo_epi32(c, r.width);
  __m128i o = _mm_add_epi32(_mm_shuffle_epi32(c, _MM_SHUFFLE(1, 0, 1, 0)), _mm_shuffle_epi32(rows, _MM_SHUFFLE(3, 3, 2, 2)));
  int32_t x0 = _mm_cvtsi128_si32(c), x1 = _mm_extract_epi32(c, 1);
  if constexpr (Nearest) return widen(texel_o<F, P>(t, static_cast<uint32_t>(_mm_cvtsi128_si32(o)), x0));
  __m128 fr = _mm_sub_ps(b, _mm_cvtepi32_ps(xy));
  float fx = _mm_cvtss_f32(fr), fy = _mm_cvtss_f32(_mm_shuffle_ps(fr, fr, _MM_SHUFFLE(1, 1, 1, 1)));
  return bilinear_lanes(widen(texel_o<F, P>(t, static_cast<uint32_t>(_mm_cvtsi128_si32(o)), x0)),
                        widen(texel_o<F, P>(t, static_cast<uint32_t>(_mm_extract_epi32(o, 1)), x1)),
                        widen(texel_o<F, P>(t, static_cast<uint32_t>(_mm_extract_epi32(o, 2)), x0)),
                        widen(texel_o<F, P>(t, static_cast<uint32_t>(_mm_extract_epi32(o, 3)), x1)), fx, fy);
}

// Blend kinds: the source as it is, the standard alpha blend (Cs - Cd) x As >> 7 + Cd, and any
// other equation through the module's own blend.
enum { blend_copy, blend_alpha, blend_any };

inline int blend_kind(const blend_equation& e) {
  if (e.copy) return blend_copy;
  if (e.a == 0 && e.b == 1 && e.c == 0 && e.d == 1) return blend_alpha;
  return blend_any;
}

// source: lanes in 0..255.
template <int K>
__attribute__((always_inline)) inline void blend_as(uint8_t* d, __m128i source, const blend_equation& e) {
  if constexpr (K == blend_copy) {
    uint32_t out = narrow(source);
    memcpy(d, &out, 4);
  } else if constexpr (K == blend_alpha) {
    // Cd + ((As x (Cs - Cd)) >> 7) with an arithmetic shift, clamped by narrow; alpha is As.
    __m128i dst = widen(load32(d));
    __m128i factor = _mm_shuffle_epi32(source, _MM_SHUFFLE(3, 3, 3, 3));
    __m128i v = _mm_add_epi32(dst, _mm_srai_epi32(_mm_mullo_epi32(factor, _mm_sub_epi32(source, dst)), 7));
    uint32_t out = narrow(_mm_blend_epi16(v, source, 0xC0));
    memcpy(d, &out, 4);
  } else {
    blend(d, narrow(source), e);
  }
}

// Four pixels side by side (bytes R, G, B, A each) as two vectors of eight 16-bit channels.
inline __m128i low_pixels(__m128i p) { return _mm_cvtepu8_epi16(p); }
inline __m128i high_pixels(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }

// modulate_lanes on 16-bit channels: a texel and a colour channel are at most 255, so their
// product fits 16 bits unsigned.
inline __m128i modulate_channels(__m128i texels, __m128i colours) {
  return _mm_min_epu16(_mm_srli_epi16(_mm_mullo_epi16(texels, colours), 7), _mm_set1_epi16(255));
}

// blend_as of the copy or the standard alpha blend for two pixels of 16-bit source channels over
// the destination's: the product As x (Cs - Cd) needs 17 bits, so it is taken as 32 bits from
// its low and high halves before the arithmetic shift.
template <int K>
__attribute__((always_inline)) inline __m128i blend_channels(__m128i source, __m128i dst) {
  if constexpr (K == blend_copy) {
    return source;
  } else {
    __m128i factor = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    __m128i difference = _mm_sub_epi16(source, dst);
    __m128i low = _mm_mullo_epi16(factor, difference), high = _mm_mulhi_epi16(factor, difference);
    __m128i shifted = _mm_packs_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(low, high), 7),
                                      _mm_srai_epi32(_mm_unpackhi_epi16(low, high), 7));
    return _mm_blend_epi16(_mm_add_epi16(dst, shifted), source, 0x88);  // alpha is As
  }
}

// Four pixels' texels (bytes R, G, B, A each), modulated when asked and blended over the four
// pixels at d side by side in 16-bit channels.
template <int K>
__attribute__((always_inline)) inline void blend_four(uint8_t* d, __m128i texels, bool modulated, __m128i colour16) {
  __m128i low = low_pixels(texels), high = high_pixels(texels);
  if (modulated) low = modulate_channels(low, colour16), high = modulate_channels(high, colour16);
  __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  __m128i out = _mm_packus_epi16(blend_channels<K>(low, low_pixels(dst)), blend_channels<K>(high, high_pixels(dst)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}

// Calls body.template operator()<B>() with the runtime flag as a constant.
template <typename Body>
__attribute__((always_inline)) inline void with_flag(bool on, Body&& body) {
  if (on)
    body.template operator()<true>();
  else
    body.template operator()<false>();
}

template <typename Body>
__attribute__((always_inline)) inline void with_blend(int kind, Body&& body) {
  if (kind == blend_copy)
    body.template operator()<blend_copy>();
  else if (kind == blend_alpha)
    body.template operator()<blend_alpha>();
  else
    body.template operator()<blend_any>();
}

// Calls body.template operator()<F, P>() with the sampler's texel class (P 1: a palette of
// three- or two-byte colours, read by its format).
template <typename Body>
__attribute__((always_inline)) inline void with_texels(const port_sampler& s, Body&& body) {
  bool p = s.palette_format != 0;
  switch (s.pixel_format) {
    case 19:
      if (p) body.template operator()<19, 1>();
      else body.template operator()<19, 0>();
      return;
    case 20:
      if (p) body.template operator()<20, 1>();
      else body.template operator()<20, 0>();
      return;
    case 0: body.template operator()<0, 0>(); return;
    case 1: body.template operator()<1, 0>(); return;
  }
  body.template operator()<2, 0>();
}

// A column's bilinear row sums over a pair of texel rows: top, and bottom - top.
struct column_sums {
  __m128 top, span;
};

// Room for a rectangle row's column sums (one thread's, kept for its next rectangle).
inline column_sums* rect_column_sums(int32_t columns) {
  static thread_local std::vector<column_sums> sums;
  if (sums.size() < static_cast<size_t>(columns)) sums.resize(static_cast<size_t>(columns));
  return sums.data();
}

// An untested rectangle of one colour (blend kind, copy or alpha) drawn by whole groups of 8 or 16
// pixels; false, having drawn nothing, when the processor has no wider vectors in use.
inline bool wide_fill_rect(int kind, uint8_t* pixels, size_t width, int32_t row0, int32_t row1, int32_t col0,
                           int32_t col1, uint32_t colour);

// The pixels a vector the triangle and textured rectangle loops take: 4, or 8 / 16 where the
// processor has the wider vectors (chosen once at start; raster_native.cpp).
int32_t triangle_lanes();

// A textured rectangle's rows drawn by whole groups of 8 or 16 pixels (lanes, the width in use), as
// rect_loop draws them.
template <int F, int P, bool Nearest, bool Tested, int K>
inline void wide_rect_rows(int32_t lanes, const rect_job& j, uint8_t* pixels, const texture_ref& t,
                           const rect_tables& tables, float* z);

// F -1: untextured. Tested: the pixel test word is not 0. Textured rows, copied or alpha-blended,
// go to the wide groups where the processor has them (every pixel of such a row is one they take).
template <int F, int P, bool Nearest, bool Tested, int K>
inline void rect_loop(const rect_job& job, uint8_t* pixels, const texture_ref& texture, const rect_tables& table_ref,
               float* z) {
  // Copies the stores through pixels cannot alias, so their fields stay in registers.
  const rect_job j = job;
  if constexpr (F < 0 && !Tested && K != blend_any) {
    if (wide_fill_rect(K, pixels, static_cast<size_t>(j.width), j.row0, j.row1, j.col0, j.col1, j.colour)) return;
  }
  const texture_ref t = texture;
  const rect_tables tables = table_ref;
  const __m128i colour = widen(j.colour);
  const bool modulated = j.colour != 0x80808080u;  // texel x 0x80 >> 7 is the texel
  const __m128i colour16 = low_pixels(_mm_set1_epi32(static_cast<int>(j.colour)));
  size_t width = static_cast<size_t>(j.width);
  int32_t n = j.col1 - j.col0;
  // The filter's row sums of each column, top = a + (b - a) fx and bottom = c + (d - c) fx, do not
  // depend on the row fraction: rows that read the same two texel rows (a texture drawn larger
  // than it is) share them, worked out once for the pair as top and bottom - top.
  column_sums* const pair_sums = rect_column_sums(n);
  uint32_t pair_r0 = 0, pair_r1 = 0;
  bool pair_kept = false;
  if constexpr (F >= 0 && K != blend_any) {
    const int32_t lanes = triangle_lanes();
    if (lanes > 4) return wide_rect_rows<F, P, Nearest, Tested, K>(lanes, j, pixels, t, tables, z);
  }
  for (int32_t py = j.row0; py < j.row1; py++) {
    uint32_t r0 = 0, r1 = 0;
    float fy = 0;
    if constexpr (F >= 0) {
      int32_t r = py - j.row0;
      r0 = tables.r0[r];
      if constexpr (!Nearest) {
        r1 = tables.r1[r];
        fy = tables.fy[r];
      }
    }
    size_t first = static_cast<size_t>(py) * width + static_cast<size_t>(j.col0);
    uint8_t* d = pixels + first * 4;
    int32_t run_x0 = -1, run_x1 = -1;  // no run yet (columns are never negative)
    __m128 a = _mm_setzero_ps(), ba = a, c = a, dc = a, y = _mm_set1_ps(fy);
    // Column i's filter sums over this row's two texel rows; the texels are read again only where
    // the columns change (several pixels share them when magnified).
    auto sums_at = [&](int32_t i) __attribute__((always_inline)) {
      int32_t x0 = tables.x0[i], x1 = tables.x1[i];
      if (x0 != run_x0 || x1 != run_x1) {
        run_x0 = x0, run_x1 = x1;
        a = _mm_cvtepi32_ps(texel_lanes<F, P>(t, x0, r0));
        c = _mm_cvtepi32_ps(texel_lanes<F, P>(t, x0, r1));
        ba = _mm_sub_ps(_mm_cvtepi32_ps(texel_lanes<F, P>(t, x1, r0)), a);
        dc = _mm_sub_ps(_mm_cvtepi32_ps(texel_lanes<F, P>(t, x1, r1)), c);
      }
      __m128 x = _mm_set1_ps(tables.fx[i]);
      __m128 top = _mm_add_ps(a, _mm_mul_ps(ba, x));
      return column_sums{top, _mm_sub_ps(_mm_add_ps(c, _mm_mul_ps(dc, x)), top)};
    };
    // A row fraction of zero (a row on the texels' own rows) gets a loop of its own.
    auto row_pixels = [&]<bool Flat>() __attribute__((always_inline)) {
      if constexpr (F >= 0 && !Nearest && !Flat) {
        if (!pair_kept || r0 != pair_r0 || r1 != pair_r1) {
          pair_kept = true, pair_r0 = r0, pair_r1 = r1;
          for (int32_t i = 0; i < n; i++) pair_sums[i] = sums_at(i);
        }
        const __m128 half = _mm_set1_ps(0.5f);
        auto filtered = [&](int32_t i) __attribute__((always_inline)) {
          return bytes_of(_mm_add_ps(_mm_add_ps(_mm_mul_ps(pair_sums[i].span, y), pair_sums[i].top), half));
        };
        int32_t i = 0;
        if constexpr (!Tested && K != blend_any) {
          // Four pixels at a time, modulated and blended side by side in 16-bit channels.
          for (; i + 4 <= n; i += 4, d += 16) {
            __m128i texels = _mm_packus_epi16(_mm_packs_epi32(filtered(i), filtered(i + 1)),
                                              _mm_packs_epi32(filtered(i + 2), filtered(i + 3)));
            blend_four<K>(d, texels, modulated, colour16);
          }
        }
        for (; i < n; i++, d += 4) {
          __m128i out = modulated ? modulate_lanes(filtered(i), colour) : filtered(i);
          if constexpr (Tested) {
            size_t index = first + static_cast<size_t>(i);
            uint32_t alpha = static_cast<uint32_t>(_mm_extract_epi32(out, 3));
            if (!pixel_test_with(j.test, alpha, j.depth, [&] { return z ? z + index : nullptr; })) continue;
          }
          blend_as<K>(d, out, j.blend);
        }
        return;
      }
      for (int32_t i = 0; i < n; i++, d += 4) {
        if constexpr (F >= 0 && !Tested && K != blend_any && (Nearest || Flat)) {
          // Four pixels that each take one texel as it is (nearest, or texel-aligned) are
          // modulated and blended side by side, in 16-bit channels.
          if (i + 4 <= n &&
              (Nearest || _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(tables.fx + i), _mm_setzero_ps())) == 0xF)) {
            __m128i texels = _mm_setr_epi32(static_cast<int>(texel<F, P>(t, tables.x0[i], r0)),
                                            static_cast<int>(texel<F, P>(t, tables.x0[i + 1], r0)),
                                            static_cast<int>(texel<F, P>(t, tables.x0[i + 2], r0)),
                                            static_cast<int>(texel<F, P>(t, tables.x0[i + 3], r0)));
            blend_four<K>(d, texels, modulated, colour16);
            i += 3, d += 12;
            continue;
          }
        }
        __m128i out = colour;
        if constexpr (F >= 0) {
          __m128i texel_colour;
          if constexpr (Nearest)
            texel_colour = texel_lanes<F, P>(t, tables.x0[i], r0);
          else {
            // A texel-aligned pixel (fractions both zero: a sprite drawn at its size) is its texel:
            // the filter's steps add zeros and the rounding half is truncated away. With only the
            // row fraction zero the lower texels drop out in the same way, as long as the column
            // fraction keeps both rows' sums finite (an infinite one gives 0 x infinity there).
            int32_t x0 = tables.x0[i], x1 = tables.x1[i];
            float fx = tables.fx[i];
            if (Flat && fx >= 0.0f && fx < 1.0f) {
              if (fx == 0.0f) {
                texel_colour = texel_lanes<F, P>(t, x0, r0);
              } else {
                __m128 a0 = _mm_cvtepi32_ps(texel_lanes<F, P>(t, x0, r0));
                __m128 b0 = _mm_cvtepi32_ps(texel_lanes<F, P>(t, x1, r0));
                texel_colour = bytes_of(_mm_add_ps(_mm_add_ps(a0, _mm_mul_ps(_mm_sub_ps(b0, a0), _mm_set1_ps(fx))), _mm_set1_ps(0.5f)));
              }
            } else {
              column_sums sums = sums_at(i);
              texel_colour = bytes_of(_mm_add_ps(_mm_add_ps(_mm_mul_ps(sums.span, y), sums.top), _mm_set1_ps(0.5f)));
            }
          }
          out = modulated ? modulate_lanes(texel_colour, colour) : texel_colour;
        }
        if constexpr (Tested) {
          size_t index = first + static_cast<size_t>(i);
          uint32_t alpha = static_cast<uint32_t>(_mm_extract_epi32(out, 3));
          if (!pixel_test_with(j.test, alpha, j.depth, [&] { return z ? z + index : nullptr; })) continue;
        }
        blend_as<K>(d, out, j.blend);
      }
    };
    with_flag(!Nearest && F >= 0 && fy == 0.0f, row_pixels);
  }
}

// What a triangle's wide groups read, worked out once a triangle.
struct wide_terms {
  float bx[3], by[3], ex[3], ey[3], area, c2[4], d0[4], d1[4], q[3], s[3], t[3], z[3], tex_w, tex_h;
  float fog2, fog0d, fog1d;  // the fog factor: vertex 2's, and vertices 0 and 1 less it
  bool owns[3], one_colour, texels_as_they_are, repeat, depth_tested, alpha_tested, fogged;
  int32_t vertex[4], u_lo, u_hi, v_lo, v_hi, u_mask, v_mask, texture_width, fog_rgb[3];
  uint32_t depth_rule, alpha_ref;
  texture_ref texture;
  uint8_t* pixels;
  float* zbuffer;
  size_t width;
  int32_t col1;  // past the triangle's last column: a tile's rows that end by it lie in range whole
};

}  // namespace raster_native

// The wide groups, each width compiled for its own instructions (the rest of the loops stay
// x86-64-v2 and call them only when the processor has them).
#pragma GCC push_options
#pragma GCC target("avx2")
#define WIDE_LANES 8
#define WIDE_NAMESPACE raster_native::wide8
#include "host/video/raster_native_wide.h"
#undef WIDE_NAMESPACE
#undef WIDE_LANES
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512dq,avx512bw,avx512vl")
#define WIDE_LANES 16
#define WIDE_NAMESPACE raster_native::wide16
#include "host/video/raster_native_wide.h"
#undef WIDE_NAMESPACE
#undef WIDE_LANES
#pragma GCC pop_options

namespace raster_native {

inline bool wide_fill_rect(int kind, uint8_t* pixels, size_t width, int32_t row0, int32_t row1, int32_t col0,
                           int32_t col1, uint32_t colour) {
  const int32_t lanes = triangle_lanes();
  if (lanes <= 4) return false;
  auto fill = [&]<int K>() {
    if (lanes == 16) wide16::fill_rect<K>(pixels, width, row0, row1, col0, col1, colour);
    else wide8::fill_rect<K>(pixels, width, row0, row1, col0, col1, colour);
  };
  if (kind == blend_copy) fill.template operator()<blend_copy>();
  else fill.template operator()<blend_alpha>();
  return true;
}

template <int F, int P, bool Nearest, bool Tested, int K>
inline void wide_rect_rows(int32_t lanes, const rect_job& j, uint8_t* pixels, const texture_ref& t,
                           const rect_tables& tables, float* z) {
  if (lanes == 16)
    wide16::rect_rows<F, P, Nearest, Tested, K>(j, pixels, t, tables, z);
  else
    wide8::rect_rows<F, P, Nearest, Tested, K>(j, pixels, t, tables, z);
}

// What a triangle's wide groups and tiles read that is the same for every triangle of a request
// (its texture, wrap, pixel test, fog colour and buffers), worked out once for them all; the
// triangle's own terms are left as they are.
inline void add_shared_terms(const triangle_job& j, const texture_ref& t, uint8_t* pixels, float* z, wide_terms& terms) {
  terms.fogged = j.fogged != 0;
  for (int k = 0; k < 3; k++) terms.fog_rgb[k] = static_cast<int32_t>(j.fog_rgb[k]);
  terms.tex_w = static_cast<float>(t.s.width), terms.tex_h = static_cast<float>(t.s.height);
  const wrap_rule wrap = wrap_rule_of(t.s);
  terms.repeat = wrap.repeat;
  terms.u_lo = _mm_cvtsi128_si32(wrap.lo), terms.u_hi = _mm_cvtsi128_si32(wrap.hi);
  terms.v_lo = _mm_extract_epi32(wrap.lo, 2), terms.v_hi = _mm_extract_epi32(wrap.hi, 2);
  terms.u_mask = _mm_cvtsi128_si32(wrap.mask), terms.v_mask = _mm_extract_epi32(wrap.mask, 2);
  terms.texture_width = t.s.width;
  // The pixel test taken apart once (what pixel_test_with decides from the word each pixel).
  terms.alpha_tested = (j.test & 0xF) == 0xF, terms.depth_tested = (j.test & 0x10000) && z;
  terms.alpha_ref = (j.test >> 4) & 0xFF, terms.depth_rule = (j.test >> 17) & 3;
  terms.texture = t, terms.pixels = pixels, terms.zbuffer = z, terms.width = static_cast<size_t>(j.width);
}

// The arrays triangle_terms_of stores four wide lie back to back, in this order, in both.
static_assert(offsetof(triangle_job, owns) == offsetof(triangle_job, bx) + 48 &&
              offsetof(triangle_job, c2) == offsetof(triangle_job, owns) + 12 &&
              offsetof(triangle_job, z) == offsetof(triangle_job, c2) + 84);
static_assert(offsetof(wide_terms, ey) == offsetof(wide_terms, bx) + 36 &&
              offsetof(wide_terms, z) == offsetof(wide_terms, c2) + 84);

// The triangle's own part of its job (triangle_shape_of's, to the bit: every value is the same
// single-precision operation on the same operands, min and max taken in the same order) and of
// its wide terms, worked out on vectors and written to both; false, with nothing written, when no
// pixel is left to draw. v: the bytes of three port_triangle_vertex where the host reads them (read
// where they lie: a copy's wide loads would wait on the narrower stores that made it), fog their
// fog factors or null.
__attribute__((always_inline)) inline bool triangle_terms_of(const uint8_t* v, const uint8_t* fog,
                                                             const triangle_request& r, triangle_job& j,
                                                             wide_terms& terms) {
  constexpr size_t vertex = sizeof(port_triangle_vertex);
  auto coordinate = [v](size_t at) {
    float f;
    memcpy(&f, v + at, 4);
    return f;
  };
  const float x0 = coordinate(0), y0 = coordinate(4), x1 = coordinate(vertex), y1 = coordinate(vertex + 4);
  const float x2 = coordinate(2 * vertex), y2 = coordinate(2 * vertex + 4);
  const float area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
  if (area == 0.0f) return false;
  const float* first = reinterpret_cast<const float*>(v);  // x, y, z, q of each vertex from here
  __m128 x = _mm_loadu_ps(first), y = _mm_loadu_ps(first + vertex / 4), z = _mm_loadu_ps(first + vertex / 2);
  __m128 q = _mm_setzero_ps();
  // A later vertex replaces the bound only when below (above) it, as minps (maxps) takes it.
  const __m128 lo = _mm_min_ps(z, _mm_min_ps(y, x)), hi = _mm_max_ps(z, _mm_max_ps(y, x));
  const __m128 size = _mm_setr_ps(static_cast<float>(r.frame_width), static_cast<float>(r.frame_height), 0, 0);
  // col0, row0 truncated from the bounds clamped at 0; col1, row1 floored from the far bounds half a
  // pixel on (the last centre at or before them) clamped at the frame; each saturated as
  // port_sat_i32 does (none is a NaN after its clamp).
  const __m128 far = _mm_add_ps(hi, _mm_set1_ps(0.5f));
  const __m128 bounds = _mm_movelh_ps(_mm_max_ps(lo, _mm_setzero_ps()), _mm_floor_ps(_mm_min_ps(far, size)));
  __m128i ends = _mm_castps_si128(_mm_blendv_ps(_mm_castsi128_ps(_mm_cvttps_epi32(bounds)),
                                                _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)),
                                                _mm_cmpge_ps(bounds, _mm_set1_ps(2147483648.0f))));
  ends = _mm_min_epi32(ends, _mm_setr_epi32(0x7FFFFFFF, 0x7FFFFFFF, r.fb_width, r.fb_height));  // never past the buffer
  // col1 > col0 and row1 > row0.
  if ((_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_unpackhi_epi64(ends, ends), ends))) & 3) != 3) return false;
  const __m128i rows_columns = _mm_shuffle_epi32(ends, _MM_SHUFFLE(2, 0, 3, 1));  // row0, row1, col0, col1
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&j.row0), rows_columns);
  j.area = area;
  terms.area = area;
  terms.col1 = _mm_extract_epi32(rows_columns, 3);
  _MM_TRANSPOSE4_PS(x, y, z, q);  // each a coordinate of the three vertices
  // Edge k from B = vertex k + 1 to C = vertex k + 2; on an exact zero it owns the pixel by the
  // top-left rule, whichever the winding.
  const __m128 bx = _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 0, 2, 1)), by = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 cx = _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 1, 0, 2)), cy = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 1, 0, 2));
  const __m128 ex = _mm_sub_ps(cx, bx), ey = _mm_sub_ps(cy, by);
  const __m128 leads = _mm_blendv_ps(_mm_cmpgt_ps(cy, by), _mm_cmplt_ps(cx, bx), _mm_cmpeq_ps(by, cy));
  const __m128i owns = _mm_cmpeq_epi32(_mm_castps_si128(leads), _mm_set1_epi32(area > 0.0f ? -1 : 0));
  // The s and t of each vertex, then of the three side by side.
  auto st_of = [v](size_t at) { return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + at + 16))); };
  const __m128 st01 = _mm_unpacklo_ps(st_of(0), st_of(vertex)), st2 = st_of(2 * vertex);
  const __m128 s = _mm_movelh_ps(st01, st2), t = _mm_shuffle_ps(st01, st2, _MM_SHUFFLE(0, 1, 3, 2));
  // The colour: vertex 2's, and vertices 0 and 1 less it.
  auto rgba_of = [v](size_t at) { return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(load32(v + at + 24)))); };
  const __m128i rgba2 = rgba_of(2 * vertex);
  const __m128 c2 = _mm_cvtepi32_ps(rgba2);
  const __m128 d0 = _mm_sub_ps(_mm_cvtepi32_ps(rgba_of(0)), c2), d1 = _mm_sub_ps(_mm_cvtepi32_ps(rgba_of(vertex)), c2);
  // The triangle's arrays of three lie back to back in both: each is stored four wide in order, its
  // fourth lane overwritten by the next array, and the last (z, whose neighbour is not the
  // triangle's) three wide.
  auto store = [](float* p, __m128 value) { _mm_storeu_ps(p, value); };
  auto store3 = [](float* p, __m128 value) {
    _mm_storel_pi(reinterpret_cast<__m64*>(p), value);
    _mm_store_ss(p + 2, _mm_movehl_ps(value, value));
  };
  store(j.bx, bx), store(j.by, by), store(j.ex, ex), store(j.ey, ey);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(j.owns), _mm_srli_epi32(owns, 31));
  store(j.c2, c2), store(j.d0, d0), store(j.d1, d1);
  store(j.q, q), store(j.s, s), store(j.t, t), store3(j.z, z);
  store(terms.bx, bx), store(terms.by, by), store(terms.ex, ex), store3(terms.ey, ey);
  store(terms.c2, c2), store(terms.d0, d0), store(terms.d1, d1);
  store(terms.q, q), store(terms.s, s), store(terms.t, t), store3(terms.z, z);
  const int owned = _mm_movemask_ps(_mm_castsi128_ps(owns));
  for (int k = 0; k < 3; k++) {
    terms.owns[k] = (owned >> k & 1) != 0;
    j.fog[k] = fog ? fog[k] : 0;
  }
  // One colour at every vertex: each pixel whose weights are finite has it as it is (the
  // interpolation adds zeros to it), and texels modulated by 0x80 stay as they are.
  terms.one_colour = _mm_movemask_ps(_mm_or_ps(_mm_cmpneq_ps(d0, _mm_setzero_ps()), _mm_cmpneq_ps(d1, _mm_setzero_ps()))) == 0;
  terms.texels_as_they_are = terms.one_colour && narrow(rgba2) == 0x80808080u;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(terms.vertex), rgba2);  // bytes_of(c2): c2 is whole and in 0..255
  terms.fog2 = static_cast<float>(j.fog[2]);
  terms.fog0d = static_cast<float>(j.fog[0]) - terms.fog2, terms.fog1d = static_cast<float>(j.fog[1]) - terms.fog2;
  return true;
}

// The triangle's pixels in rows row0..row1 and columns col0..col1 (all of its, or a tile's) four
// at a time: every per-pixel value the module works out from the weights (colour, texel
// coordinates, fog, depth) is worked out for the four pixels side by side with the module's
// operations in the module's order, then each pixel inside fetches its texels, is tested and
// blended in column order. With lanes 8 or 16, whole groups of that many columns are drawn side by
// side instead (raster_native_wide.h), with the same bytes.
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) void triangle_four(const triangle_job& job, const wide_terms& terms, int32_t row0,
                                             int32_t row1, int32_t col0, int32_t col1, int32_t lanes) {
  // Locals of the fields the loops read, so stores through pixels (which could alias the job)
  // leave them in registers; the job itself is not copied whole.
  const triangle_job& j = job;
  const texture_ref t = terms.texture;
  uint8_t* const pixels = terms.pixels;
  float* const z = terms.zbuffer;
  const float by[3] = {j.by[0], j.by[1], j.by[2]}, ex[3] = {j.ex[0], j.ex[1], j.ex[2]};
  const bool owns[3] = {j.owns[0] != 0, j.owns[1] != 0, j.owns[2] != 0};
  const uint32_t fog_rgb[3] = {j.fog_rgb[0], j.fog_rgb[1], j.fog_rgb[2]};
  const blend_equation equation = j.blend;
  const bool alpha_tested = terms.alpha_tested, depth_tested = terms.depth_tested;
  const uint32_t alpha_ref = terms.alpha_ref, depth_rule = terms.depth_rule;
  const bool fogged = j.fogged != 0;
  const __m128 zero = _mm_setzero_ps(), half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
  const __m128 area = _mm_set1_ps(j.area);
  __m128 bx[3], ey[3], c2[4], d0[4], d1[4], q[3], s[3], tt[3], zv[3];
  for (int k = 0; k < 3; k++) {
    bx[k] = _mm_set1_ps(j.bx[k]);
    ey[k] = _mm_set1_ps(j.ey[k]);
    q[k] = _mm_set1_ps(j.q[k]);
    s[k] = _mm_set1_ps(j.s[k]);
    tt[k] = _mm_set1_ps(j.t[k]);
    zv[k] = _mm_set1_ps(j.z[k]);
  }
  for (int k = 0; k < 4; k++) {
    c2[k] = _mm_set1_ps(j.c2[k]);
    d0[k] = _mm_set1_ps(j.d0[k]);
    d1[k] = _mm_set1_ps(j.d1[k]);
  }
  const bool one_colour = terms.one_colour, texels_as_they_are = terms.texels_as_they_are;
  const __m128i vertex_colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms.vertex));
  const __m128 infinity = _mm_set1_ps(__builtin_inff()), magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const float fog2 = static_cast<float>(j.fog[2]);
  const __m128 f2 = _mm_set1_ps(fog2), f0d = _mm_set1_ps(static_cast<float>(j.fog[0]) - fog2),
               f1d = _mm_set1_ps(static_cast<float>(j.fog[1]) - fog2);
  const wrap_rule wrap = wrap_rule_of(t.s);
  const __m128 tex_w = _mm_set1_ps(static_cast<float>(t.s.width)), tex_h = _mm_set1_ps(static_cast<float>(t.s.height));
  const __m128i u_lo = _mm_shuffle_epi32(wrap.lo, 0), u_hi = _mm_shuffle_epi32(wrap.hi, 0);
  const __m128i v_lo = _mm_shuffle_epi32(wrap.lo, 0xAA), v_hi = _mm_shuffle_epi32(wrap.hi, 0xAA);
  const __m128i u_mask = _mm_shuffle_epi32(wrap.mask, 0), v_mask = _mm_shuffle_epi32(wrap.mask, 0xAA);
  auto wrap_u4 = [&](__m128i c) { return wrap.repeat ? _mm_and_si128(c, u_mask) : _mm_max_epi32(_mm_min_epi32(c, u_hi), u_lo); };
  auto wrap_v4 = [&](__m128i c) { return wrap.repeat ? _mm_and_si128(c, v_mask) : _mm_max_epi32(_mm_min_epi32(c, v_hi), v_lo); };
  const __m128i one_i = _mm_set1_epi32(1);
  size_t width = static_cast<size_t>(j.width);
  // The column part of each weight, (px - bx) ey, is the same on every row: worked out once for
  // the first groups of four columns (all of them in a narrow triangle).
  constexpr int32_t kept_groups = 8;
  __m128 column_terms[kept_groups][3];
  for (int32_t g = 0; g < kept_groups && col0 + 4 * g < col1; g++) {
    __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(col0 + 4 * g), _mm_setr_epi32(0, 1, 2, 3))), half);
    for (int k = 0; k < 3; k++) column_terms[g][k] = _mm_mul_ps(_mm_sub_ps(px, bx[k]), ey[k]);
  }
  // Four columns of a row from col (group g of the row's), across its (py - by) ex terms.
  auto draw_four = [&](int32_t row, int32_t col, int32_t g, const __m128 across[3]) __attribute__((always_inline)) {
    // w_k = ((py - by) ex - (px - bx) ey) / area; a pixel is inside when no weight is negative
    // and a zero weight lies on an edge that owns it (a NaN weight passes both, as in the
    // module's test).
    __m128 w[3];
    int inside = col + 4 <= col1 ? 0xF : (1 << (col1 - col)) - 1;
    for (int k = 0; k < 3 && inside; k++) {
      __m128 term;
      if (g < kept_groups) {
        term = column_terms[g][k];
      } else {
        __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(col), _mm_setr_epi32(0, 1, 2, 3))), half);
        term = _mm_mul_ps(_mm_sub_ps(px, bx[k]), ey[k]);
      }
      w[k] = _mm_div_ps(_mm_sub_ps(across[k], term), area);
      inside &= _mm_movemask_ps(owns[k] ? _mm_cmpnlt_ps(w[k], zero) : _mm_cmpnle_ps(w[k], zero));
    }
    if (!inside) return;
    const __m128 w0 = w[0], w1 = w[1], w2 = _mm_sub_ps(_mm_sub_ps(one, w0), w1);
    // The colour, a channel a vector, then a pixel a vector.
    const bool flat = one_colour && _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(_mm_and_ps(w0, magnitude), infinity),
                                                               _mm_cmplt_ps(_mm_and_ps(w1, magnitude), infinity))) == 0xF;
    // The depth is worked out first: a pixel that fails the depth comparison draws nothing and
    // writes no z (the alpha test could only reject it sooner), so its texels are never fetched.
    __m128 depth = zero;
    if constexpr (Tested) {
      depth = _mm_floor_ps(_mm_add_ps(
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(zv[0], w0), _mm_mul_ps(zv[1], w1)), _mm_mul_ps(zv[2], w2)), half));
      if (depth_tested && col + 4 <= col1) {
        __m128 entries = _mm_loadu_ps(z + static_cast<size_t>(row) * width + static_cast<size_t>(col));
        if (depth_rule == 0) inside = 0;
        else if (depth_rule == 2) inside &= _mm_movemask_ps(_mm_cmpnlt_ps(depth, entries));
        else if (depth_rule == 3) inside &= _mm_movemask_ps(_mm_cmpnle_ps(depth, entries));
        if (!inside) return;
      }
    }
    alignas(16) int32_t o00[4], o10[4], o01[4], o11[4], xs0[4], xs1[4];
    alignas(16) float fxs[4], fys[4], us[4], vs[4];
    int in_range = 0xF;
    if constexpr (F >= 0) {
      __m128 qv = _mm_add_ps(_mm_add_ps(_mm_mul_ps(w0, q[0]), _mm_mul_ps(w1, q[1])), _mm_mul_ps(w2, q[2]));
      __m128 u = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(w0, s[0]), q[0]), _mm_mul_ps(_mm_mul_ps(w1, s[1]), q[1])),
                            _mm_mul_ps(_mm_mul_ps(w2, s[2]), q[2]));
      __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(w0, tt[0]), q[0]), _mm_mul_ps(_mm_mul_ps(w1, tt[1]), q[1])),
                            _mm_mul_ps(_mm_mul_ps(w2, tt[2]), q[2]));
      __m128 divide = _mm_cmpneq_ps(qv, zero);
      u = _mm_blendv_ps(u, _mm_div_ps(u, qv), divide);
      v = _mm_blendv_ps(v, _mm_div_ps(v, qv), divide);
      _mm_store_ps(us, u);
      _mm_store_ps(vs, v);
      __m128 bu = _mm_mul_ps(u, tex_w), bv = _mm_mul_ps(v, tex_h);
      if constexpr (!Nearest) {
        bu = _mm_sub_ps(bu, half);
        bv = _mm_sub_ps(bv, half);
      }
      __m128 fu = _mm_floor_ps(bu), fv = _mm_floor_ps(bv);
      const __m128 top = _mm_set1_ps(2147483648.0f), bottom = _mm_set1_ps(-2147483648.0f);
      in_range = _mm_movemask_ps(_mm_and_ps(_mm_and_ps(_mm_cmplt_ps(fu, top), _mm_cmpge_ps(fu, bottom)),
                                            _mm_and_ps(_mm_cmplt_ps(fv, top), _mm_cmpge_ps(fv, bottom))));
      __m128i xi = _mm_cvttps_epi32(fu), yi = _mm_cvttps_epi32(fv);
      __m128i x0 = wrap_u4(xi), y0 = wrap_v4(yi);
      __m128i r0 = _mm_mullo_epi32(y0, wrap.width);
      _mm_store_si128(reinterpret_cast<__m128i*>(xs0), x0);
      _mm_store_si128(reinterpret_cast<__m128i*>(o00), _mm_add_epi32(x0, r0));
      if constexpr (!Nearest) {
        __m128i x1 = wrap_u4(_mm_add_epi32(xi, one_i)), y1 = wrap_v4(_mm_add_epi32(yi, one_i));
        __m128i r1 = _mm_mullo_epi32(y1, wrap.width);
        _mm_store_si128(reinterpret_cast<__m128i*>(xs1), x1);
        _mm_store_si128(reinterpret_cast<__m128i*>(o10), _mm_add_epi32(x1, r0));
        _mm_store_si128(reinterpret_cast<__m128i*>(o01), _mm_add_epi32(x0, r1));
        _mm_store_si128(reinterpret_cast<__m128i*>(o11), _mm_add_epi32(x1, r1));
        _mm_store_ps(fxs, _mm_sub_ps(bu, _mm_cvtepi32_ps(xi)));
        _mm_store_ps(fys, _mm_sub_ps(bv, _mm_cvtepi32_ps(yi)));
      }
    }
    __m128 colour[4];
    if (flat) {
      colour[0] = colour[1] = colour[2] = colour[3] = _mm_castsi128_ps(vertex_colour);
    } else {
      __m128i channels[4];
      for (int k = 0; k < 4; k++)
        channels[k] = bytes_of(_mm_add_ps(_mm_add_ps(c2[k], _mm_mul_ps(d0[k], w0)), _mm_mul_ps(d1[k], w1)));
      for (int k = 0; k < 4; k++) colour[k] = _mm_castsi128_ps(channels[k]);
      _MM_TRANSPOSE4_PS(colour[0], colour[1], colour[2], colour[3]);
    }
    alignas(16) uint32_t fogs[4];
    if (fogged)
      _mm_store_si128(reinterpret_cast<__m128i*>(fogs),
                      bytes_of(_mm_add_ps(_mm_add_ps(f2, _mm_mul_ps(f0d, w0)), _mm_mul_ps(f1d, w1))));
    alignas(16) float depths[4];
    if constexpr (Tested) _mm_store_ps(depths, depth);
    for (; inside; inside &= inside - 1) {
      int lane = __builtin_ctz(static_cast<unsigned>(inside));
      __m128i out = _mm_castps_si128(colour[lane]);
      if constexpr (F >= 0) {
        __m128i texel_colour;
        if (!(in_range >> lane & 1))
          texel_colour = sample<F, P, Nearest>(t, wrap, us[lane], vs[lane]);
        else if constexpr (Nearest)
          texel_colour = widen(texel_o<F, P>(t, static_cast<uint32_t>(o00[lane]), xs0[lane]));
        else
          texel_colour = bilinear_lanes(widen(texel_o<F, P>(t, static_cast<uint32_t>(o00[lane]), xs0[lane])),
                                        widen(texel_o<F, P>(t, static_cast<uint32_t>(o10[lane]), xs1[lane])),
                                        widen(texel_o<F, P>(t, static_cast<uint32_t>(o01[lane]), xs0[lane])),
                                        widen(texel_o<F, P>(t, static_cast<uint32_t>(o11[lane]), xs1[lane])),
                                        fxs[lane], fys[lane]);
        out = flat && texels_as_they_are ? texel_colour : modulate_lanes(texel_colour, out);
      }
      if (fogged) {
        uint32_t packed = narrow(out), f = fogs[lane];
        uint32_t fogged = packed & 0xFF000000u;
        for (int k = 0; k < 3; k++) fogged |= ((fog_rgb[k] * (255 - f) >> 8) + channel(packed, k) * f / 256) << (8 * k);
        out = widen(fogged);
      }
      size_t index = static_cast<size_t>(row) * width + static_cast<size_t>(col + lane);
      if constexpr (Tested) {
        if (alpha_tested && static_cast<uint32_t>(_mm_extract_epi32(out, 3)) == alpha_ref) continue;
        if (depth_tested) {
          float* entry = z + index;
          float depth = depths[lane];
          if (depth_rule == 0 || (depth_rule == 2 && depth < *entry) || (depth_rule == 3 && depth <= *entry)) continue;
          *entry = depth;
        }
      }
      blend_as<K>(pixels + index * 4, out, equation);
    }
  };
  for (int32_t row = row0; row < row1; row++) {
    float py = static_cast<float>(row) + 0.5f;
    float across_row[3];
    __m128 across[3];
    for (int k = 0; k < 3; k++) across_row[k] = (py - by[k]) * ex[k], across[k] = _mm_set1_ps(across_row[k]);
    // The wide groups draw the row, or its columns up to one they cannot take; the rest are drawn
    // four at a time from there.
    int32_t start = col0;
    if constexpr (K != blend_any) {
      if (lanes > 4)
        start = lanes == 16 ? wide16::row<F, P, Nearest, Tested, K>(terms, row, col0, col1, across_row)
                            : wide8::row<F, P, Nearest, Tested, K>(terms, row, col0, col1, across_row);
    }
    for (int32_t col = start, g = start == col0 ? 0 : kept_groups; col < col1; col += 4, g++) draw_four(row, col, g, across);
  }
}

// The triangle's pixels; one with no whole wide group in a row (the figures' narrow ones) in tiles
// of 4 columns by lanes / 4 rows side by side where the processor has the wider vectors.
// terms: the request's shared ones with the triangle's own (triangle_terms_of).
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) void triangle_loop(const triangle_job& j, wide_terms& terms) {
  const int32_t lanes = K != blend_any ? triangle_lanes() : 4;
  const int32_t row0 = j.row0, row1 = j.row1, col0 = j.col0, col1 = j.col1;
  if constexpr (K != blend_any) {
    if (lanes > 4 && col1 - col0 < lanes) {
      const int32_t tile_rows = lanes / 4, across = (col1 - col0 + 3) / 4;
      for (int32_t from = 0;;) {
        int32_t n = lanes == 16 ? wide16::tiles<F, P, Nearest, Tested, K>(terms, row0, row1, col0, col1, from)
                                : wide8::tiles<F, P, Nearest, Tested, K>(terms, row0, row1, col0, col1, from);
        if (n < 0) return;
        // A tile the wide code cannot take whole is drawn four pixels at a time.
        int32_t row = row0 + n / across * tile_rows, col = col0 + n % across * 4;
        triangle_four<F, P, Nearest, Tested, K>(j, terms, row, row + tile_rows < row1 ? row + tile_rows : row1, col,
                                                col + 4 < col1 ? col + 4 : col1, 4);
        from = n + 1;
      }
    }
  }
  triangle_four<F, P, Nearest, Tested, K>(j, terms, row0, row1, col0, col1, lanes);
}

// A primitive of texel class F, P (F -1: untextured, always nearest) with its filter, pixel test
// and blend kind as constants.
template <int F, int P>
void draw_rect_class(const rect_job& j, uint8_t* pixels, const texture_ref& t, const rect_tables& tables, float* z,
                     bool nearest, bool tested, int kind) {
  with_flag(F < 0 || nearest, [&]<bool N>() {
    if constexpr (F >= 0 || N) {
      with_flag(tested, [&]<bool T>() {
        with_blend(kind, [&]<int K>() { rect_loop<F, P, N, T, K>(j, pixels, t, tables, z); });
      });
    }
  });
}

// A triangle's loop of texel class F, P with its filter, pixel test and blend kind, chosen once for
// the triangles of a request.
typedef void (*triangle_draw)(const triangle_job& j, wide_terms& terms);

template <int F, int P>
triangle_draw triangle_draw_of(bool nearest, bool tested, int kind) {
  triangle_draw draw = nullptr;
  with_flag(F < 0 || nearest, [&]<bool N>() {
    if constexpr (F >= 0 || N) {
      with_flag(tested, [&]<bool T>() {
        with_blend(kind, [&]<int K>() { draw = triangle_loop<F, P, N, T, K>; });
      });
    }
  });
  return draw;
}

extern template void draw_rect_class<-1, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<-1, 0>(bool, bool, int);
extern template void draw_rect_class<0, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<0, 0>(bool, bool, int);
extern template void draw_rect_class<1, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<1, 0>(bool, bool, int);
extern template void draw_rect_class<2, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<2, 0>(bool, bool, int);
extern template void draw_rect_class<19, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<19, 0>(bool, bool, int);
extern template void draw_rect_class<19, 1>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<19, 1>(bool, bool, int);
extern template void draw_rect_class<20, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<20, 0>(bool, bool, int);
extern template void draw_rect_class<20, 1>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&,
                                               float*, bool, bool, int);
extern template triangle_draw triangle_draw_of<20, 1>(bool, bool, int);

}  // namespace raster_native
