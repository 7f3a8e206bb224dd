// A triangle's whole groups of WIDE_LANES pixels (8 or 16) side by side, for processors with wider
// vectors: included by raster_native_loops.h once a width, inside a region compiled for that
// width's instructions, into the namespace WIDE_NAMESPACE. Each lane takes the four-pixel loop's
// single-precision steps in the same order, so the bytes are the same; a group it cannot take
// whole (a texel coordinate past the 32-bit range) is left untouched for the four-pixel loop.
// No include guard: the file is meant to be read once a width.

namespace WIDE_NAMESPACE {

constexpr int lanes = WIDE_LANES;
typedef float vf __attribute__((vector_size(4 * lanes)));
typedef int32_t vi __attribute__((vector_size(4 * lanes)));
typedef uint32_t vu __attribute__((vector_size(4 * lanes)));
constexpr uint32_t all_lanes = lanes == 32 ? ~0u : (1u << lanes) - 1;

__attribute__((always_inline)) inline vf floor_of(vf x) {
#if WIDE_LANES == 8
  return (vf)_mm256_floor_ps((__m256)x);
#else
  return (vf)_mm512_mask_roundscale_ps((__m512)x, 0xFFFF, (__m512)x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
#endif
}

// One bit a lane (bit 0 the first pixel) of a comparison's all-ones lanes.
__attribute__((always_inline)) inline uint32_t bits_of(vi mask) {
#if WIDE_LANES == 8
  return static_cast<uint32_t>(_mm256_movemask_ps((__m256)mask));
#else
  return static_cast<uint32_t>(_mm512_movepi32_mask((__m512i)mask));
#endif
}

__attribute__((always_inline)) inline vi iota() {
  vi v = {};
  for (int i = 0; i < lanes; i++) v[i] = i;
  return v;
}

__attribute__((always_inline)) inline vi lanes_of(uint32_t bits) {
  vi b = {};
  for (int i = 0; i < lanes; i++) b[i] = 1 << i;
  return (b & static_cast<int32_t>(bits)) != 0;
}

// port_byte_of on every lane: truncated into 0..255, NaN 0.
__attribute__((always_inline)) inline vi bytes_of_v(vf v) {
  v = v > 0.0f ? v : 0.0f;
  v = v < 255.0f ? v : 255.0f;
  return __builtin_convertvector(v, vi);
}

// The texels at offsets o (columns x) of every lane as packed colours; the other classes fetch
// only the lanes in used, one at a time (the others are 0).
template <int F, int P>
__attribute__((always_inline)) inline vi fetch_v(const texture_ref& t, vi o, vi x, uint32_t used) {
  if constexpr (F == 0) {
#if WIDE_LANES == 8
    return (vi)_mm256_i32gather_epi32(reinterpret_cast<const int*>(t.pixels), (__m256i)o, 4);
#else
    return (vi)_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, (__m512i)o, t.pixels, 4);
#endif
  } else {
    vi r = {};
    for (; used; used &= used - 1) {
      int i = __builtin_ctz(used);
      r[i] = static_cast<int32_t>(texel_o<F, P>(t, static_cast<uint32_t>(o[i]), x[i]));
    }
    return r;
  }
}

// The bilinear filter's four texels of every lane (offsets o00, o10, o01, o11; columns x0, x1),
// in the classes fetched a lane at a time one lane's four together.
template <int F, int P>
__attribute__((always_inline)) inline void fetch_four_v(const texture_ref& t, vi o00, vi o10, vi o01, vi o11, vi x0,
                                                        vi x1, uint32_t used, vi (&texels)[4]) {
  if constexpr (F == 0) {
    texels[0] = fetch_v<F, P>(t, o00, x0, used), texels[1] = fetch_v<F, P>(t, o10, x1, used);
    texels[2] = fetch_v<F, P>(t, o01, x0, used), texels[3] = fetch_v<F, P>(t, o11, x1, used);
  } else {
    vi a = {}, b = {}, c = {}, d = {};
    for (; used; used &= used - 1) {
      int i = __builtin_ctz(used);
      a[i] = static_cast<int32_t>(texel_o<F, P>(t, static_cast<uint32_t>(o00[i]), x0[i]));
      b[i] = static_cast<int32_t>(texel_o<F, P>(t, static_cast<uint32_t>(o10[i]), x1[i]));
      c[i] = static_cast<int32_t>(texel_o<F, P>(t, static_cast<uint32_t>(o01[i]), x0[i]));
      d[i] = static_cast<int32_t>(texel_o<F, P>(t, static_cast<uint32_t>(o11[i]), x1[i]));
    }
    texels[0] = a, texels[1] = b, texels[2] = c, texels[3] = d;
  }
}

template <int C>
__attribute__((always_inline)) inline vi channel_v(vi packed) {
  return (packed >> (8 * C)) & 0xFF;
}

// The lanes' pixels or z entries at p: a row's WIDE_LANES, or in a tile 4 of each of its rows
// (stride bytes apart), of which only the lanes in box are read or written (a lane left out reads
// 0). A tile row's four lanes move as the whole vector does, masked to them, from the row's start
// less the lanes before them.
// Calls move(address, lanes) for each row of a tile with lanes in box: the address the whole
// vector would move from for that row's four lanes to land on the row, and those lanes' bits.
template <typename Move>
__attribute__((always_inline)) inline void tile_rows(const void* p, size_t stride, uint32_t box, Move&& move) {
  for (int r = 0; r < lanes / 4; r++) {
    uint32_t m = box & 0xFu << (4 * r);
    if (m) move(reinterpret_cast<uintptr_t>(p) + (stride - 16u) * static_cast<size_t>(r), m);
  }
}

template <bool Tile, typename V>
__attribute__((always_inline)) inline V load_lanes(const void* p, size_t stride, uint32_t box) {
  V v = {};
  if constexpr (!Tile) {
    memcpy(&v, p, sizeof v);
  } else {
    tile_rows(p, stride, box, [&](uintptr_t at, uint32_t m) __attribute__((always_inline)) {
#if WIDE_LANES == 8
      v = (V)((vi)v | (vi)_mm256_maskload_epi32(reinterpret_cast<const int*>(at), (__m256i)lanes_of(m)));
#else
      v = (V)_mm512_mask_loadu_epi32((__m512i)v, static_cast<__mmask16>(m), reinterpret_cast<const void*>(at));
#endif
    });
  }
  return v;
}

template <bool Tile, typename V>
__attribute__((always_inline)) inline void store_lanes(void* p, size_t stride, uint32_t box, const V& v) {
  if constexpr (!Tile) {
    memcpy(p, &v, sizeof v);
  } else {
    tile_rows(p, stride, box, [&](uintptr_t at, uint32_t m) __attribute__((always_inline)) {
#if WIDE_LANES == 8
      _mm256_maskstore_epi32(reinterpret_cast<int*>(at), (__m256i)lanes_of(m), (__m256i)v);
#else
      _mm512_mask_storeu_epi32(reinterpret_cast<void*>(at), static_cast<__mmask16>(m), (__m512i)v);
#endif
    });
  }
}

// Lanes in a row group are WIDE_LANES columns of one row; in a tile (for triangles too narrow for
// a row group), 4 columns of each of WIDE_LANES / 4 rows, lane i at column col + i % 4 of row
// row + i / 4, of which only those in box (the triangle's bounding box) are drawn. Returns false,
// having written nothing, when the lanes are not ones it takes whole.
template <int F, int P, bool Nearest, bool Tested, int K, bool Tile>
__attribute__((always_inline)) inline bool draw_lanes(const wide_terms& c, int32_t row, int32_t col,
                                                      const float across[3], uint32_t box) {
  const vf px = __builtin_convertvector(col + (Tile ? iota() & 3 : iota()), vf) + 0.5f;
  vf w[3];
  uint32_t inside = box;
  for (int k = 0; k < 3 && inside; k++) {
    vf a;
    if constexpr (Tile) a = (__builtin_convertvector(row + (iota() >> 2), vf) + 0.5f - c.by[k]) * c.ex[k];
    else a = vf{} + across[k];
    w[k] = (a - (px - c.bx[k]) * c.ey[k]) / c.area;
    inside &= bits_of(c.owns[k] ? ~(w[k] < 0.0f) : ~(w[k] <= 0.0f));
  }
  if (!inside) return true;
  const vf w0 = w[0], w1 = w[1], w2 = (1.0f - w0) - w1;
  const size_t first = static_cast<size_t>(row) * c.width + static_cast<size_t>(col);
  uint32_t pass = inside;
  vf depth = {}, entries = {};
  if constexpr (Tested) {
    depth = floor_of(((c.z[0] * w0 + c.z[1] * w1) + c.z[2] * w2) + 0.5f);
    if (c.depth_tested) {
      entries = load_lanes<Tile, vf>(c.zbuffer + first, c.width * 4, box);
      if (c.depth_rule == 0) return true;
      if (c.depth_rule == 2) pass &= bits_of(~(depth < entries));
      else if (c.depth_rule == 3) pass &= bits_of(~(depth <= entries));
      if (!pass) return true;
    }
  }
  const vi finite = ((vf)((vi)w0 & 0x7FFFFFFF) < __builtin_inff()) & ((vf)((vi)w1 & 0x7FFFFFFF) < __builtin_inff());
  const bool flat = c.one_colour && bits_of(finite) == all_lanes;
  vi colour[4];
  for (int k = 0; k < 4; k++) {
    if (flat) colour[k] = vi{} + c.vertex[k];
    else colour[k] = bytes_of_v((c.c2[k] + c.d0[k] * w0) + c.d1[k] * w1);
  }
  vi out[4] = {colour[0], colour[1], colour[2], colour[3]};
  if constexpr (F >= 0) {
    const vf qv = (w0 * c.q[0] + w1 * c.q[1]) + w2 * c.q[2];
    vf u = ((w0 * c.s[0]) * c.q[0] + (w1 * c.s[1]) * c.q[1]) + (w2 * c.s[2]) * c.q[2];
    vf v = ((w0 * c.t[0]) * c.q[0] + (w1 * c.t[1]) * c.q[1]) + (w2 * c.t[2]) * c.q[2];
    const vi divide = qv != 0.0f;
    u = divide ? u / qv : u;
    v = divide ? v / qv : v;
    vf bu = u * c.tex_w, bv = v * c.tex_h;
    if constexpr (!Nearest) {
      bu = bu - 0.5f;
      bv = bv - 0.5f;
    }
    vf fu = floor_of(bu), fv = floor_of(bv);
    const vi in_range = (fu < 2147483648.0f) & (fu >= -2147483648.0f) & (fv < 2147483648.0f) & (fv >= -2147483648.0f);
    if ((bits_of(in_range) & inside) != inside) return false;
    // Lanes outside the triangle may be out of range: they fetch a texel of column and row 0.
    fu = in_range ? fu : 0.0f;
    fv = in_range ? fv : 0.0f;
    const vi xi = __builtin_convertvector(fu, vi), yi = __builtin_convertvector(fv, vi);
    auto wrap = [&](vi x, int32_t lo, int32_t hi, int32_t mask) __attribute__((always_inline)) {
      if (c.repeat) return x & mask;
      x = x < hi ? x : hi;
      return x > lo ? x : lo;
    };
    const vi x0 = wrap(xi, c.u_lo, c.u_hi, c.u_mask), y0 = wrap(yi, c.v_lo, c.v_hi, c.v_mask);
    const vi r0 = y0 * c.texture_width;
    vi texels[4];
    if constexpr (Nearest) {
      const vi t00 = fetch_v<F, P>(c.texture, x0 + r0, x0, pass);
      texels[0] = channel_v<0>(t00), texels[1] = channel_v<1>(t00), texels[2] = channel_v<2>(t00),
      texels[3] = channel_v<3>(t00);
    } else {
      const vi x1 = wrap((vi)((vu)xi + 1u), c.u_lo, c.u_hi, c.u_mask);
      const vi y1 = wrap((vi)((vu)yi + 1u), c.v_lo, c.v_hi, c.v_mask);
      const vi r1 = y1 * c.texture_width;
      const vf fx = bu - __builtin_convertvector(xi, vf), fy = bv - __builtin_convertvector(yi, vf);
      vi taps[4];
      fetch_four_v<F, P>(c.texture, x0 + r0, x1 + r0, x0 + r1, x1 + r1, x0, x1, pass, taps);
      const vi t00 = taps[0], t10 = taps[1], t01 = taps[2], t11 = taps[3];
      auto filter = [&]<int C>() __attribute__((always_inline)) {
        const vf a = __builtin_convertvector(channel_v<C>(t00), vf), b = __builtin_convertvector(channel_v<C>(t10), vf);
        const vf cc = __builtin_convertvector(channel_v<C>(t01), vf), d = __builtin_convertvector(channel_v<C>(t11), vf);
        const vf top = a + (b - a) * fx, bottom = cc + (d - cc) * fx;
        return bytes_of_v(((bottom - top) * fy + top) + 0.5f);
      };
      texels[0] = filter.template operator()<0>(), texels[1] = filter.template operator()<1>();
      texels[2] = filter.template operator()<2>(), texels[3] = filter.template operator()<3>();
    }
    const bool as_they_are = flat && c.texels_as_they_are;
    for (int k = 0; k < 4; k++) {
      if (as_they_are) {
        out[k] = texels[k];
      } else {
        const vi m = (texels[k] * colour[k]) >> 7;
        out[k] = m < 255 ? m : 255;
      }
    }
  }
  if constexpr (Tested) {
    if (c.alpha_tested) pass &= bits_of(out[3] != static_cast<int32_t>(c.alpha_ref));
    if (!pass) return true;
    if (c.depth_tested) {
      entries = lanes_of(pass) ? depth : entries;
      store_lanes<Tile>(c.zbuffer + first, c.width * 4, box, entries);
    }
  }
  uint8_t* d = c.pixels + first * 4;
  const vi dst = load_lanes<Tile, vi>(d, c.width * 4, box);
  vi result;
  if constexpr (K == blend_copy) {
    result = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
  } else {
    // Cd + ((As x (Cs - Cd)) >> 7), clamped into 0..255; the alpha is As.
    result = out[3] << 24;
    for (int k = 0; k < 3; k++) {
      const vi dc = (dst >> (8 * k)) & 0xFF;
      vi v = dc + ((out[3] * (out[k] - dc)) >> 7);
      v = v < 255 ? v : 255;
      v = v > 0 ? v : 0;
      result |= v << (8 * k);
    }
  }
  if (pass != all_lanes) result = lanes_of(pass) ? result : dst;
  store_lanes<Tile>(d, c.width * 4, box, result);
  return true;
}

template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) bool group(const wide_terms& c, int32_t row, int32_t col, const float across[3]) {
  return draw_lanes<F, P, Nearest, Tested, K, false>(c, row, col, across, all_lanes);
}

template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) bool tile(const wide_terms& c, int32_t row, int32_t col, uint32_t box) {
  return draw_lanes<F, P, Nearest, Tested, K, true>(c, row, col, nullptr, box);
}

}  // namespace WIDE_NAMESPACE
