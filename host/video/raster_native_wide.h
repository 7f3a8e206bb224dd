// A triangle's pixels WIDE_LANES (8 or 16) side by side, in whole rows of groups or, for a triangle
// too narrow for a group, in tiles of 4 columns by WIDE_LANES / 4 rows, for processors with wider
// vectors: included by raster_native_loops.h once a width, inside a region compiled for that
// width's instructions, into the namespace WIDE_NAMESPACE. Each lane takes the four-pixel loop's
// single-precision steps in the same order, so the bytes are the same; lanes it cannot take whole
// (a texel coordinate past the 32-bit range) are left untouched, and the four-pixel loop draws the
// rest of the row, or the tile, from there. Textured rectangles' rows are drawn in groups too
// (rect_rows), each lane as the rectangle loop draws its pixel. No include guard: the file is meant
// to be read once a width.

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

// One bit a lane of the lanes whose x is finite.
__attribute__((always_inline)) inline uint32_t finite_bits(vf x) {
  const vf magnitude = (vf)((vi)x & 0x7FFFFFFF);
#if WIDE_LANES == 8
  const __m256 below = _mm256_cmp_ps((__m256)magnitude, _mm256_set1_ps(__builtin_inff()), _CMP_LT_OQ);
  return static_cast<uint32_t>(_mm256_movemask_ps(below));
#else
  return _mm512_cmp_ps_mask((__m512)magnitude, _mm512_set1_ps(__builtin_inff()), _CMP_LT_OQ);
#endif
}

// One bit a lane of the lanes whose whole texel coordinates u and v both lie in the 32-bit range.
__attribute__((always_inline)) inline uint32_t in_range_bits(vf u, vf v) {
#if WIDE_LANES == 8
  return bits_of((u < 2147483648.0f) & (u >= -2147483648.0f) & (v < 2147483648.0f) & (v >= -2147483648.0f));
#else
  const __m512 top = _mm512_set1_ps(2147483648.0f), bottom = _mm512_set1_ps(-2147483648.0f);
  __mmask16 m = _mm512_cmp_ps_mask((__m512)u, top, _CMP_LT_OQ);
  m = _mm512_mask_cmp_ps_mask(m, (__m512)u, bottom, _CMP_GE_OQ);
  m = _mm512_mask_cmp_ps_mask(m, (__m512)v, top, _CMP_LT_OQ);
  return _mm512_mask_cmp_ps_mask(m, (__m512)v, bottom, _CMP_GE_OQ);
#endif
}

// One bit a lane of the lanes where a is not b.
__attribute__((always_inline)) inline uint32_t differ_bits(vi a, int32_t b) {
#if WIDE_LANES == 8
  return bits_of(a != b);
#else
  return _mm512_cmpneq_epi32_mask((__m512i)a, _mm512_set1_epi32(b));
#endif
}

// One bit a lane of the lanes where a is not below b (not at most b when strictly): a NaN lane
// passes. Compared straight into a mask, not through all-ones lanes.
__attribute__((always_inline)) inline uint32_t not_below(vf a, vf b, bool strictly) {
#if WIDE_LANES == 8
  return static_cast<uint32_t>(_mm256_movemask_ps(strictly ? _mm256_cmp_ps((__m256)a, (__m256)b, _CMP_NLE_UQ)
                                                            : _mm256_cmp_ps((__m256)a, (__m256)b, _CMP_NLT_UQ)));
#else
  return strictly ? _mm512_cmp_ps_mask((__m512)a, (__m512)b, _CMP_NLE_UQ)
                  : _mm512_cmp_ps_mask((__m512)a, (__m512)b, _CMP_NLT_UQ);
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

// x in the lanes of bits, 0 in the others.
__attribute__((always_inline)) inline vf zero_outside(vf x, uint32_t bits) {
#if WIDE_LANES == 8
  return (vf)((vi)x & lanes_of(bits));
#else
  return (vf)_mm512_maskz_mov_ps(static_cast<__mmask16>(bits), (__m512)x);
#endif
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

#if WIDE_LANES == 16
// The 32 texels from base, the least of two sets of offsets of the lanes in pass (low and high,
// 16 each), with the offsets less it (da, db), when all lie among them (a texture drawn about as
// large as it is, or larger); false, having read nothing, when they do not.
__attribute__((always_inline)) inline bool window_of(const texture_ref& t, vi oa, vi ob, uint32_t pass, uint32_t& base,
                                                     __m512i& low, __m512i& high, vi& da, vi& db) {
  // The least offset of the first and last lanes, kept in vector lanes (a lane read through
  // memory waits for the whole vector's store to be passed on to it).
  const int first = __builtin_ctz(pass), last = 31 - __builtin_clz(pass);
  const vi least = oa < ob ? oa : ob;
  const vi at_first = __builtin_shuffle(least, vi{} + first), at_last = __builtin_shuffle(least, vi{} + last);
  const vi bases = at_first < at_last ? at_first : at_last;
  const int32_t least_base = bases[0];
  const uint64_t texels = static_cast<uint64_t>(t.s.width) * static_cast<uint64_t>(t.s.height);
  if (least_base < 0 || static_cast<uint64_t>(least_base) + 32 > texels) return false;
  da = oa - bases, db = ob - bases;
  const __m512i limit = _mm512_set1_epi32(32);
  const __mmask16 lanes_in = static_cast<__mmask16>(pass);
  if ((_mm512_mask_cmplt_epu32_mask(lanes_in, (__m512i)da, limit) &
       _mm512_mask_cmplt_epu32_mask(lanes_in, (__m512i)db, limit)) != lanes_in)
    return false;
  base = static_cast<uint32_t>(least_base);
  const uint8_t* p = t.pixels + static_cast<size_t>(base) * 4;
  low = _mm512_loadu_si512(p), high = _mm512_loadu_si512(p + 64);
  return true;
}

// The 32-bit texels at two sets of offsets of the lanes in pass from their window (window_of):
// two loads and two permutes rather than two gathers. False, having fetched nothing, when they do
// not fit one.
__attribute__((always_inline)) inline bool fetch_window(const texture_ref& t, vi oa, vi ob, uint32_t pass, vi& ta,
                                                        vi& tb) {
  uint32_t base;
  __m512i low, high;
  vi da, db;
  if (!window_of(t, oa, ob, pass, base, low, high, da, db)) return false;
  ta = (vi)_mm512_permutex2var_epi32(low, (__m512i)da, high);
  tb = (vi)_mm512_permutex2var_epi32(low, (__m512i)db, high);
  return true;
}

// A row's windows (window_of) of its groups' two texel rows, kept from group to group while the
// lanes' texels still lie among them: a texture drawn larger than it is reads the same 32 texels
// for several groups (a whole row of a small texture magnified), and the group waits on no load.
struct kept_windows {
  uint32_t base[2] = {0x80000000u, 0x80000000u};  // none yet: no offset lies within 32 of it
  __m512i low[2], high[2];
};

// fetch_window through window s of kept, read anew (and kept) when the lanes do not fit it.
__attribute__((always_inline)) inline bool fetch_kept(const texture_ref& t, vi oa, vi ob, uint32_t pass,
                                                      kept_windows& kept, int s, vi& ta, vi& tb) {
  vi da = (vi)((vu)oa - kept.base[s]), db = (vi)((vu)ob - kept.base[s]);
  const __m512i limit = _mm512_set1_epi32(32);
  const __mmask16 lanes_in = static_cast<__mmask16>(pass);
  if ((_mm512_mask_cmplt_epu32_mask(lanes_in, (__m512i)da, limit) &
       _mm512_mask_cmplt_epu32_mask(lanes_in, (__m512i)db, limit)) != lanes_in &&
      !window_of(t, oa, ob, pass, kept.base[s], kept.low[s], kept.high[s], da, db))
    return false;
  ta = (vi)_mm512_permutex2var_epi32(kept.low[s], (__m512i)da, kept.high[s]);
  tb = (vi)_mm512_permutex2var_epi32(kept.low[s], (__m512i)db, kept.high[s]);
  return true;
}
#else
struct kept_windows {};
#endif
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

// Channel k of the bilinear filter over the four texels of every lane (t00, t10, t01, t11),
// before its conversion: top = a + (b - a) fx, bottom = c + (d - c) fx, (bottom - top) fy + top
// + 0.5, in the four-pixel loops' order of single-precision steps.
__attribute__((always_inline)) inline vf filtered_v(const vi (&taps)[4], int k, vf fx, vf fy) {
  // Each byte goes into the low bits of 2^23 (a float whose unit is 1) rather than through a
  // conversion: the differences of two such are the bytes' differences exactly, and taking 2^23
  // away gives the byte itself.
  auto biased = [&](int i) __attribute__((always_inline)) {
#if WIDE_LANES == 16
    // One byte shuffle: byte k of each lane into its low byte, the rest of 2^23 kept.
    return (vf)_mm512_mask_shuffle_epi8(_mm512_set1_epi32(0x4B000000), 0x1111111111111111ull, (__m512i)taps[i],
                                        _mm512_set4_epi32(12 + k, 8 + k, 4 + k, k));
#else
    return (vf)((((vu)taps[i] >> (8 * k)) & 0xFFu) | 0x4B000000u);
#endif
  };
  const vf a2 = biased(0), b2 = biased(1), c2 = biased(2), d2 = biased(3);
  const vf a = a2 - 8388608.0f, cc = c2 - 8388608.0f;
  const vf top = a + (b2 - a2) * fx, bottom = cc + (d2 - c2) * fx;
  return ((bottom - top) * fy + top) + 0.5f;
}

// The modulation of a channel: texel x colour >> 7 (0x80 = 1.0), at most 255.
__attribute__((always_inline)) inline vi modulated_v(vi texel, vi colour) {
  const vi m = (texel * colour) >> 7;
  return m < 255 ? m : 255;
}

// The source channels out (0..255) copied, or blended over the packed pixels dst as
// Cd + ((As x (Cs - Cd)) >> 7), clamped into 0..255 with the alpha As; packed.
template <int K>
__attribute__((always_inline)) inline vi blended_v(const vi (&out)[4], vi dst) {
  if constexpr (K == blend_copy) {
    return out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
  } else {
    vi result = out[3] << 24;
    for (int k = 0; k < 3; k++) {
      const vi dc = (dst >> (8 * k)) & 0xFF;
      vi v = dc + ((out[3] * (out[k] - dc)) >> 7);
      v = v < 255 ? v : 255;
      v = v > 0 ? v : 0;
      result |= v << (8 * k);
    }
    return result;
  }
}

// The lanes of pass whose depth passes rule (1 always, 2 at least, 3 above) against their z
// entries; rule 0 passes none.
__attribute__((always_inline)) inline uint32_t depth_passes(uint32_t rule, vf depth, vf entries, uint32_t pass) {
  if (rule == 0) return 0;
  if (rule == 2) return pass & not_below(depth, entries, false);
  if (rule == 3) return pass & not_below(depth, entries, true);
  return pass;
}

// Lanes of memory at p, only those of mask read (the others 0) or written: a group at a span's
// end may reach past the buffer.
__attribute__((always_inline)) inline vi load_v(const void* p, uint32_t mask) {
#if WIDE_LANES == 8
  return (vi)_mm256_maskload_epi32(static_cast<const int*>(p), (__m256i)lanes_of(mask));
#else
  return (vi)_mm512_maskz_loadu_epi32(static_cast<__mmask16>(mask), p);
#endif
}

__attribute__((always_inline)) inline void store_v(void* p, uint32_t mask, vi v) {
#if WIDE_LANES == 8
  _mm256_maskstore_epi32(static_cast<int*>(p), (__m256i)lanes_of(mask), (__m256i)v);
#else
  _mm512_mask_storeu_epi32(p, static_cast<__mmask16>(mask), (__m512i)v);
#endif
}

#if WIDE_LANES == 8
// The all-ones lanes of a tile row's bits.
__attribute__((always_inline)) inline __m128i row_lanes(uint32_t rm) {
  const __m128i bits = _mm_and_si128(_mm_set1_epi32(static_cast<int>(rm)), _mm_setr_epi32(1, 2, 4, 8));
  return _mm_cmpgt_epi32(bits, _mm_setzero_si128());
}
#endif

// A tile's row of four lanes (their bits rm of the mask, shifted down to 0 .. 15) read from or
// written to p exactly: a 16-byte access never overlaps the rows of the tiles beside it, which
// were often just written (a wider masked access waits for their stores to land).
__attribute__((always_inline)) inline __m128i load_row(const void* p, uint32_t rm) {
#if WIDE_LANES == 8
  return _mm_maskload_epi32(static_cast<const int*>(p), row_lanes(rm));
#else
  return _mm_maskz_loadu_epi32(static_cast<__mmask8>(rm), p);
#endif
}

__attribute__((always_inline)) inline void store_row(void* p, uint32_t rm, __m128i v) {
#if WIDE_LANES == 8
  _mm_maskstore_epi32(static_cast<int*>(p), row_lanes(rm), v);
#else
  _mm_mask_storeu_epi32(p, static_cast<__mmask8>(rm), v);
#endif
}

// Lanes 4r .. 4r + 3 of v, and v with them replaced.
template <int R>
__attribute__((always_inline)) inline __m128i row_of(vi v) {
#if WIDE_LANES == 8
  return _mm256_extracti128_si256((__m256i)v, R);
#else
  return _mm512_maskz_extracti32x4_epi32(0xF, (__m512i)v, R);
#endif
}

template <int R>
__attribute__((always_inline)) inline vi with_row(vi v, __m128i row) {
#if WIDE_LANES == 8
  return (vi)_mm256_inserti128_si256((__m256i)v, row, R);
#else
  return (vi)_mm512_inserti32x4((__m512i)v, row, R);
#endif
}

// Calls each.template operator()<R>() for the rows R of a tile (lanes / 4 of them).
template <typename Each>
__attribute__((always_inline)) inline void for_tile_rows(Each&& each) {
  each.template operator()<0>();
  each.template operator()<1>();
  if constexpr (lanes == 16) {
    each.template operator()<2>();
    each.template operator()<3>();
  }
}

// The lanes' pixels or z entries at p, only those of mask read (the others 0) or written: a row
// group's lanes side by side, or in a tile 4 of each of its rows (stride bytes apart).
template <bool Tile>
__attribute__((always_inline)) inline vi load_lanes(const void* p, size_t stride, uint32_t mask) {
  if constexpr (!Tile) {
    return load_v(p, mask);
  } else {
    vi v = {};
    for_tile_rows([&]<int R>() __attribute__((always_inline)) {
      const uint32_t rm = mask >> (4 * R) & 0xF;
      if (rm) v = with_row<R>(v, load_row(static_cast<const uint8_t*>(p) + stride * R, rm));
    });
    return v;
  }
}

template <bool Tile>
__attribute__((always_inline)) inline void store_lanes(void* p, size_t stride, uint32_t mask, vi v) {
  if constexpr (!Tile) {
    store_v(p, mask, v);
  } else {
    for_tile_rows([&]<int R>() __attribute__((always_inline)) {
      const uint32_t rm = mask >> (4 * R) & 0xF;
      if (rm) store_row(static_cast<uint8_t*>(p) + stride * R, rm, row_of<R>(v));
    });
  }
}

// A tile's rows of mask (all 4 columns of each in range) read or written whole: a row written by
// masked stores is read by the next primitive over it (the other triangle of a quad, most often)
// only once those stores have landed, where a whole row's store is passed on to the load at once.
// Lanes outside mask hold what is there; written, the rows take v in the lanes of mask and old
// (the rows as read) in the others.
__attribute__((always_inline)) inline vi load_rows(const void* p, size_t stride, uint32_t mask) {
  vi v = {};
  for_tile_rows([&]<int R>() __attribute__((always_inline)) {
    if (mask >> (4 * R) & 0xF)
      v = with_row<R>(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(static_cast<const uint8_t*>(p) + stride * R)));
  });
  return v;
}

__attribute__((always_inline)) inline void store_rows(void* p, size_t stride, uint32_t mask, vi v, vi old) {
  for_tile_rows([&]<int R>() __attribute__((always_inline)) {
    const uint32_t rm = mask >> (4 * R) & 0xF;
    if (!rm) return;
#if WIDE_LANES == 8
    const __m128i row = _mm_blendv_epi8(row_of<R>(old), row_of<R>(v), row_lanes(rm));
#else
    const __m128i row = _mm_mask_blend_epi32(static_cast<__mmask8>(rm), row_of<R>(old), row_of<R>(v));
#endif
    _mm_storeu_si128(reinterpret_cast<__m128i*>(static_cast<uint8_t*>(p) + stride * R), row);
  });
}

// A weight of the triangle's pixels at columns px, as the four-pixel loop works it out.
template <typename Across>
__attribute__((always_inline)) inline vf weight_v(const wide_terms& c, int k, Across across, vf px) {
  return (across - (px - c.bx[k]) * c.ey[k]) / c.area;
}

__attribute__((always_inline)) inline vf columns_at(int32_t col) {
  return __builtin_convertvector(col + iota(), vf) + 0.5f;
}

// The texture coordinates u and v of the lanes, divided by q where q is not 0.
__attribute__((always_inline)) inline void texture_uv(const wide_terms& c, vf w0, vf w1, vf& u, vf& v) {
  const vf w2 = (1.0f - w0) - w1;
  const vf qv = (w0 * c.q[0] + w1 * c.q[1]) + w2 * c.q[2];
  u = ((w0 * c.s[0]) * c.q[0] + (w1 * c.s[1]) * c.q[1]) + (w2 * c.s[2]) * c.q[2];
  v = ((w0 * c.t[0]) * c.q[0] + (w1 * c.t[1]) * c.q[1]) + (w2 * c.t[2]) * c.q[2];
  const vi divide = qv != 0.0f;
  u = divide ? u / qv : u;
  v = divide ? v / qv : v;
}

// The lanes of mask: in a row group, the columns col .. col + lanes - 1 of a row (bit 0 the
// first); in a tile (for triangles too narrow for a row group), 4 columns of each of lanes / 4
// rows, lane i at column col + i % 4 of row row + i / 4. Unless staged (a row group only), each
// lane takes the inside test too; staged, the weights and texture coordinates were worked out
// ahead (wuv: w0, w1, u, v) and mask holds just the pixels inside. Returns false, having written
// nothing, when the lanes are not ones it takes whole.
template <int F, int P, bool Nearest, bool Tested, int K, bool Staged, bool Tile>
__attribute__((always_inline)) inline bool draw_lanes(const wide_terms& c, int32_t row, int32_t col, uint32_t mask,
                                                      const float across[3], const vf* wuv,
                                                      kept_windows* kept = nullptr) {
  static_assert(Staged || !Tile, "a tile's weights are worked out with its run's (tiles)");
  (void)kept;  // only the wide row groups of 32-bit texels keep windows
  vf w[3];
  uint32_t inside = mask;
  if constexpr (Staged) {
    w[0] = wuv[0], w[1] = wuv[1];
  } else {
    const vf px = __builtin_convertvector(col + iota(), vf) + 0.5f;
    for (int k = 0; k < 3 && inside; k++) {
      w[k] = weight_v(c, k, across[k], px);
      inside &= not_below(w[k], vf{}, !c.owns[k]);
    }
    if (!inside) return true;
  }
  const vf w0 = w[0], w1 = w[1], w2 = (1.0f - w0) - w1;
  const size_t first = static_cast<size_t>(row) * c.width + static_cast<size_t>(col);
  uint32_t pass = inside;
  const bool whole = Tile && col + 4 <= c.col1;
  vf depth = {}, entries = {};
  if constexpr (Tested) {
    depth = floor_of(((c.z[0] * w0 + c.z[1] * w1) + c.z[2] * w2) + 0.5f);
    if (c.depth_tested) {
      if (c.depth_rule == 0) return true;
      // A row group wholly inside the span reads and writes its entries and pixels unmasked.
      if (!Tile && inside == all_lanes) memcpy(&entries, c.zbuffer + first, sizeof entries);
      else
        entries = (vf)(whole ? load_rows(c.zbuffer + first, c.width * 4, inside)
                             : load_lanes<Tile>(c.zbuffer + first, c.width * 4, inside));
      pass = depth_passes(c.depth_rule, depth, entries, pass);
      if (!pass) return true;
    }
  }
  const bool flat = c.one_colour && (finite_bits(w0) & finite_bits(w1) & pass) == pass;
  vi colour[4];
  for (int k = 0; k < 4; k++) {
    if (flat) colour[k] = vi{} + c.vertex[k];
    else colour[k] = bytes_of_v((c.c2[k] + c.d0[k] * w0) + c.d1[k] * w1);
  }
  vi out[4] = {colour[0], colour[1], colour[2], colour[3]};
  if constexpr (F >= 0) {
    vf u, v;
    if constexpr (Staged) u = wuv[2], v = wuv[3];
    else texture_uv(c, w0, w1, u, v);
    vf bu = u * c.tex_w, bv = v * c.tex_h;
    if constexpr (!Nearest) {
      bu = bu - 0.5f;
      bv = bv - 0.5f;
    }
    vf fu = floor_of(bu), fv = floor_of(bv);
    const uint32_t in_range = in_range_bits(fu, fv);
    if ((in_range & pass) != pass) return false;
    // Lanes that draw nothing may be out of range: they fetch a texel of column and row 0.
    fu = zero_outside(fu, in_range);
    fv = zero_outside(fv, in_range);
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
      vi t00, t10, t01, t11;
      bool fetched = false;
#if WIDE_LANES == 16
      if constexpr (F == 0) {
        if (!Tile && kept)
          fetched = fetch_kept(c.texture, x0 + r0, x1 + r0, pass, *kept, 0, t00, t10) &&
                    fetch_kept(c.texture, x0 + r1, x1 + r1, pass, *kept, 1, t01, t11);
        else
          fetched = fetch_window(c.texture, x0 + r0, x1 + r0, pass, t00, t10) &&
                    fetch_window(c.texture, x0 + r1, x1 + r1, pass, t01, t11);
      }
#endif
      if (!fetched) {
        vi taps[4];
        fetch_four_v<F, P>(c.texture, x0 + r0, x1 + r0, x0 + r1, x1 + r1, x0, x1, pass, taps);
        t00 = taps[0], t10 = taps[1], t01 = taps[2], t11 = taps[3];
      }
      // The texels are bytes and the fractions lie in 0 .. 1 (the lanes that draw are in range), so
      // each sum lies between its texels and the result in -0.5 .. 255.5 truncates into 0..255
      // without the clamp of port_byte_of.
      const vi taps[4] = {t00, t10, t01, t11};
      for (int k = 0; k < 4; k++) texels[k] = __builtin_convertvector(filtered_v(taps, k, fx, fy), vi);
    }
    // A texel channel (at most 255) modulated by 0x80 stays as it is: texel x 0x80 >> 7.
    for (int k = 0; k < 4; k++) out[k] = flat && c.vertex[k] == 0x80 ? texels[k] : modulated_v(texels[k], colour[k]);
  }
  if (c.fogged) {
    // The fog colour (fog_rgb[k] x (255 - f)) >> 8 plus the pixel's channel x f / 256; the alpha
    // stays.
    const vi f = bytes_of_v((c.fog2 + c.fog0d * w0) + c.fog1d * w1);
    for (int k = 0; k < 3; k++) out[k] = ((c.fog_rgb[k] * (255 - f)) >> 8) + ((out[k] * f) >> 8);
  }
  if constexpr (Tested) {
    if (c.alpha_tested) pass &= differ_bits(out[3], static_cast<int32_t>(c.alpha_ref));
    if (!pass) return true;
    if (c.depth_tested) {
      if (!Tile && pass == all_lanes) memcpy(c.zbuffer + first, &depth, sizeof depth);
      else if (whole) store_rows(c.zbuffer + first, c.width * 4, pass, (vi)depth, (vi)entries);
      else store_lanes<Tile>(c.zbuffer + first, c.width * 4, pass, (vi)depth);
    }
  }
  uint8_t* d = c.pixels + first * 4;
  if (whole) {
    const vi old = load_rows(d, c.width * 4, pass);
    store_rows(d, c.width * 4, pass, blended_v<K>(out, K == blend_copy ? vi{} : old), old);
    return true;
  }
  if (!Tile && pass == all_lanes) {
    vi dst = {};
    if (K != blend_copy) memcpy(&dst, d, sizeof dst);
    const vi result = blended_v<K>(out, dst);
    memcpy(d, &result, sizeof result);
    return true;
  }
  const vi dst = K == blend_copy ? vi{} : load_lanes<Tile>(d, c.width * 4, pass);
  store_lanes<Tile>(d, c.width * 4, pass, blended_v<K>(out, dst));
  return true;
}

// The tiles of a triangle narrower than a group over rows row0 .. row1 - 1 and columns col0 ..
// col1 - 1, row of tiles after row of tiles, from tile number from (numbered in that order). A run
// of tiles at a time: first the weights, inside tests and texture coordinates of all of them
// (which do not wait on one another), then the rest of each, so the long waits of one overlap the
// work of others. Returns the number of the first tile not taken whole (nothing of it drawn), or
// -1 when all are drawn.
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) int32_t tiles(const wide_terms& c, int32_t row0, int32_t row1, int32_t col0, int32_t col1,
                                        int32_t from) {
  constexpr int32_t tile_rows = lanes / 4, run = 8, values = F >= 0 ? 4 : 2;
  const int32_t across_count = (col1 - col0 + 3) / 4, count = (row1 - row0 + tile_rows - 1) / tile_rows * across_count;
  const vi lane_col = iota() & 3, lane_row = iota() >> 2;
  vf wuv[run][values];
  uint32_t inside[run];
  for (int32_t start = from; start < count; start += run) {
    const int32_t end = count < start + run ? count : start + run;
    for (int32_t n = start; n < end; n++) {
      const int32_t row = row0 + n / across_count * tile_rows, col = col0 + n % across_count * 4;
      // The tile's lanes inside the bounding box, then those inside the triangle.
      const uint32_t columns = col + 4 <= col1 ? 0xFu : (1u << (col1 - col)) - 1u;
      uint32_t mask = 0;
      for (int32_t r = 0; r < tile_rows && row + r < row1; r++) mask |= columns << (4 * r);
      const vf px = __builtin_convertvector(col + lane_col, vf) + 0.5f;
      const vf py = __builtin_convertvector(row + lane_row, vf) + 0.5f;
      vf* w = wuv[n - start];
      for (int k = 0; k < 3; k++) {
        const vf weight = weight_v(c, k, (py - c.by[k]) * c.ex[k], px);
        if (k < 2) w[k] = weight;
        mask &= not_below(weight, vf{}, !c.owns[k]);
      }
      inside[n - start] = mask;
      if constexpr (F >= 0) texture_uv(c, w[0], w[1], w[2], w[values - 1]);
    }
    for (int32_t n = start; n < end; n++) {
      if (!inside[n - start]) continue;
      const int32_t row = row0 + n / across_count * tile_rows, col = col0 + n % across_count * 4;
      if (!draw_lanes<F, P, Nearest, Tested, K, true, true>(c, row, col, inside[n - start], nullptr, wuv[n - start]))
        return n;
    }
  }
  return -1;
}

// Whether the inside test of edge k passes at column col, as a lane of draw_lanes decides it.
__attribute__((always_inline)) inline bool edge_passes(const wide_terms& c, int k, float across, int32_t col) {
  const float w = (across - (static_cast<float>(col) + 0.5f - c.bx[k]) * c.ey[k]) / c.area;
  return c.owns[k] ? !(w < 0.0f) : !(w <= 0.0f);
}

// The first column in (a, b] whose edge test differs from column a's (b's does), searched from
// the column where the edge crosses the row.
inline int32_t edge_change(const wide_terms& c, int k, float across, int32_t a, int32_t b) {
  const bool at_a = edge_passes(c, k, across, a);
  const double crossing = static_cast<double>(c.bx[k]) + static_cast<double>(across) / c.ey[k] - 0.5;
  int32_t guess = a + (b - a) / 2;
  if (crossing > a && crossing < b) guess = static_cast<int32_t>(crossing) + 1;
  guess = guess < a ? a : guess > b ? b : guess;
  if (edge_passes(c, k, across, guess) == at_a) {
    a = guess;
    for (int32_t step = 1; a + step < b; step *= 2) {
      if (edge_passes(c, k, across, a + step) != at_a) {
        b = a + step;
        break;
      }
      a += step;
    }
  } else {
    b = guess;
    for (int32_t step = 1; b - step > a; step *= 2) {
      if (edge_passes(c, k, across, b - step) == at_a) {
        a = b - step;
        break;
      }
      b -= step;
    }
  }
  while (b - a > 1) {
    const int32_t m = a + (b - a) / 2;
    if (edge_passes(c, k, across, m) == at_a) a = m;
    else b = m;
  }
  return b;
}

// A row's columns col0 .. col1 - 1 in groups (the first and last masked to the span). With finite
// terms each weight is a chain of rounded steps that never decrease or never increase along the
// row, so each edge passes on a run of columns from one end: the span inside is found column by
// column first, exactly. Returns the column from which the four-pixel loop is to draw the rest
// of the row (col1 when the groups drew it all).
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) int32_t row(const wide_terms& c, int32_t row, int32_t col0, int32_t col1,
                                      const float across[3]) {
  int32_t lo = col0, hi = col1;
  // A row of a few groups tests each lane instead: the search would cost more than it saves.
  bool exact = col1 - col0 > 2 * lanes && __builtin_isfinite(c.area) && c.area != 0.0f;
  for (int k = 0; k < 3; k++)
    exact = exact && __builtin_isfinite(across[k]) && __builtin_isfinite(c.bx[k]) && __builtin_isfinite(c.ey[k]);
  if (exact) {
    for (int k = 0; k < 3 && lo < hi; k++) {
      const bool at_lo = edge_passes(c, k, across[k], lo), at_hi = edge_passes(c, k, across[k], hi - 1);
      if (at_lo && at_hi) continue;
      if (!at_lo && !at_hi) return col1;
      const int32_t change = edge_change(c, k, across[k], lo, hi - 1);
      if (at_lo) hi = change;
      else lo = change;
    }
    if (lo >= hi) return col1;
  }
  // A searched span's groups start at multiples of the width, so whole groups meet whole lines of
  // the buffer; a row tested lane by lane starts at its first column.
  auto mask_at = [&](int32_t col) __attribute__((always_inline)) {
    uint32_t mask = all_lanes;
    if (col < lo) mask &= all_lanes << (lo - col);
    if (col + lanes > hi) mask &= all_lanes >> (col + lanes - hi);
    return mask;
  };
  if (!exact) {
    for (int32_t col = lo; col < hi; col += lanes)
      if (!draw_lanes<F, P, Nearest, Tested, K, false, false>(c, row, col, mask_at(col), across, nullptr)) return col > lo ? col : lo;
    return col1;
  }
  // A run of groups at a time: first the divisions of all of them (which do not wait on one
  // another), then the rest of each group, so the long waits of one overlap the work of others.
  constexpr int32_t run = 16, values = F >= 0 ? 4 : 2;
  vf wuv[run][values];
  // Texels are kept across groups only while the row's writes cannot reach them.
  kept_windows windows;
  bool keep = false;
  if constexpr (F == 0 && !Nearest) {
    const uintptr_t texture = reinterpret_cast<uintptr_t>(c.texture.pixels),
                    texture_end = texture + static_cast<uintptr_t>(c.texture.s.width) * c.texture.s.height * 4;
    auto apart = [&](const void* line) __attribute__((always_inline)) {
      const uintptr_t from = reinterpret_cast<uintptr_t>(line) + static_cast<uintptr_t>(lo & -lanes) * 4;
      return from + static_cast<uintptr_t>(hi - (lo & -lanes)) * 4 <= texture || texture_end <= from;
    };
    const size_t first = static_cast<size_t>(row) * c.width;
    keep = apart(c.pixels + first * 4) && (!Tested || !c.depth_tested || apart(c.zbuffer + first));
  }
  for (int32_t start = lo & -lanes; start < hi; start += run * lanes) {
    const int32_t end = hi < start + run * lanes ? hi : start + run * lanes;
    for (int32_t col = start, i = 0; col < end; col += lanes, i++) {
      const vf px = columns_at(col);
      wuv[i][0] = weight_v(c, 0, across[0], px), wuv[i][1] = weight_v(c, 1, across[1], px);
      if constexpr (F >= 0) texture_uv(c, wuv[i][0], wuv[i][1], wuv[i][2], wuv[i][values - 1]);
    }
    for (int32_t col = start, i = 0; col < end; col += lanes, i++)
      if (!draw_lanes<F, P, Nearest, Tested, K, true, false>(c, row, col, mask_at(col), across, wuv[i],
                                                             keep ? &windows : nullptr))
        return col > lo ? col : lo;
  }
  return col1;
}

// An untested, untextured rectangle of one colour (bytes R, G, B, A), rows row0 .. row1 - 1 and
// columns col0 .. col1 - 1 of a buffer width pixels wide: copied, or blended as the four-pixel
// loops blend it.
template <int K>
__attribute__((noinline)) void fill_rect(uint8_t* pixels, size_t width, int32_t row0, int32_t row1, int32_t col0,
                                         int32_t col1, uint32_t colour) {
  const vi source = vi{} + static_cast<int32_t>(colour);
  const vi channels[4] = {channel_v<0>(source), channel_v<1>(source), channel_v<2>(source), channel_v<3>(source)};
  for (int32_t row = row0; row < row1; row++) {
    uint8_t* line = pixels + (static_cast<size_t>(row) * width + static_cast<size_t>(col0)) * 4;
    for (int32_t i = 0; i < col1 - col0; i += lanes) {
      const int32_t left = col1 - col0 - i;
      const uint32_t mask = left >= lanes ? all_lanes : all_lanes >> (lanes - left);
      uint8_t* d = line + static_cast<size_t>(i) * 4;
      if constexpr (K == blend_copy) store_v(d, mask, source);
      else store_v(d, mask, blended_v<K>(channels, load_v(d, mask)));
    }
  }
}

// Packed pixels (bytes R, G, B, A each) in 16-bit channels, as blend_four does four of them: the
// blend's product As x (Cs - Cd) needs 17 bits, taken as 32 from its low and high halves before
// the arithmetic shift. Half the instructions of the channel-a-vector steps, the same bytes.
#if WIDE_LANES == 8
typedef __m256i vw;
#define WIDE_OP(op) _mm256_##op
__attribute__((always_inline)) inline vw alpha_words(vw dst, vw source) { return _mm256_blend_epi16(dst, source, 0x88); }
#else
typedef __m512i vw;
#define WIDE_OP(op) _mm512_##op
__attribute__((always_inline)) inline vw alpha_words(vw dst, vw source) {
  return _mm512_mask_blend_epi16(0x88888888u, dst, source);
}
#endif

// The channels of each 128 bits' first two pixels (low) and last two (high); packus puts them back.
__attribute__((always_inline)) inline void words_of(vi packed, vw& low, vw& high) {
  const vw zero = WIDE_OP(set1_epi32)(0);
  low = WIDE_OP(unpacklo_epi8)((vw)packed, zero);
  high = WIDE_OP(unpackhi_epi8)((vw)packed, zero);
}

__attribute__((always_inline)) inline vw modulated_w(vw texels, vw colours) {
  return WIDE_OP(min_epu16)(WIDE_OP(srli_epi16)(WIDE_OP(mullo_epi16)(texels, colours), 7), WIDE_OP(set1_epi16)(255));
}

template <int K>
__attribute__((always_inline)) inline vw blended_w(vw source, vw dst) {
  if constexpr (K == blend_copy) {
    return source;
  } else {
    const vw factor = WIDE_OP(shufflehi_epi16)(WIDE_OP(shufflelo_epi16)(source, 0xFF), 0xFF);
    const vw difference = WIDE_OP(sub_epi16)(source, dst);
    const vw low = WIDE_OP(mullo_epi16)(factor, difference), high = WIDE_OP(mulhi_epi16)(factor, difference);
    const vi products_low = (vi)WIDE_OP(unpacklo_epi16)(low, high), products_high = (vi)WIDE_OP(unpackhi_epi16)(low, high);
    const vw shifted = WIDE_OP(packs_epi32)((vw)(products_low >> 7), (vw)(products_high >> 7));
    return alpha_words(WIDE_OP(add_epi16)(dst, shifted), source);  // alpha is As
  }
}

// The packed texels modulated by colour16 (the colour's channels in each pixel's four words) when
// asked, copied or blended over the packed pixels dst; packed.
template <int K>
__attribute__((always_inline)) inline vi blended_packed(vi texels, vi dst, bool modulated, vw colour16) {
  vw low, high;
  words_of(texels, low, high);
  if (modulated) low = modulated_w(low, colour16), high = modulated_w(high, colour16);
  if constexpr (K == blend_copy) {
    if (!modulated) return texels;
  } else {
    vw dst_low, dst_high;
    words_of(dst, dst_low, dst_high);
    low = blended_w<K>(low, dst_low), high = blended_w<K>(high, dst_high);
  }
  return (vi)WIDE_OP(packus_epi16)(low, high);
}
#undef WIDE_OP

// What a textured rectangle's rows share, worked out once a rectangle: its columns' texels in order
// (one each, side by side in the texture), and its texel rows' filter sums (rect_row_sums) when rows
// read the same texel rows.
struct rect_plan {
  bool in_order;
  // Every fraction in 0 .. 1: each sum lies between its texels, so the filter's result lies in
  // -0.5 .. 255.5 (a rounding away) and truncates into 0..255 without the clamp of port_byte_of.
  bool unit_fractions;
  bool aligned;  // every fraction 0: each pixel takes its texel as it is
  const float *top, *bottom;  // this row's two texel rows' sums (rect_row_sums), or null
};

// Where a group's texels lie in a texel row, the same on every row: from base, the columns x0 and
// x1 of its lanes less base, whole when they all lie among 32 texels from base (read as two
// vectors rather than gathered).
struct group_window {
  int32_t base, whole;
  int32_t a[lanes], b[lanes];
};

// A texel row's filter sums over the rectangle's n columns: a + (b - a) fx of each channel, the
// filter's top (and bottom) sum, from the texel row at offset r: group g's channel k at lanes floats
// from sums + (4 g + k) x lanes (not aligned to a vector: read and written as bytes).
// A texture drawn larger than it is reads each texel row for several rows: its sums are worked out
// once for them all.

template <int F, int P>
__attribute__((noinline)) void rect_row_sums(const texture_ref& t, const rect_tables& tables, int32_t n, uint32_t r,
                                             const group_window* windows, float* sums) {
#if WIDE_LANES == 16
  const uint64_t texels = static_cast<uint64_t>(t.s.width) * static_cast<uint64_t>(t.s.height);
#else
  (void)windows;  // gathered
#endif
  for (int32_t i = 0; i < n; i += lanes, sums += 4 * lanes) {
    const int32_t left = n - i;
    const uint32_t mask = left >= lanes ? all_lanes : all_lanes >> (lanes - left);
    // Lanes past the row's end take column 0 at fraction 0: summed, never drawn.
    const vf fx = (vf)load_v(tables.fx + i, mask);
    vi ta, tb;
    bool fetched = false;
#if WIDE_LANES == 16
    if constexpr (F == 0) {
      const group_window& w = windows[i / lanes];
      const uint64_t first = static_cast<uint64_t>(r) + static_cast<uint64_t>(w.base);
      if (w.whole && first + 32 <= texels) {
        const uint8_t* p = t.pixels + first * 4;
        const __m512i low = _mm512_loadu_si512(p), high = _mm512_loadu_si512(p + 64);
        ta = (vi)_mm512_permutex2var_epi32(low, _mm512_loadu_si512(w.a), high);
        tb = (vi)_mm512_permutex2var_epi32(low, _mm512_loadu_si512(w.b), high);
        fetched = true;
      }
    }
#endif
    if (!fetched) {
      const vi x0 = load_v(tables.x0 + i, mask), x1 = load_v(tables.x1 + i, mask);
      const vi o0 = (vi)((vu)x0 + r), o1 = (vi)((vu)x1 + r);
#if WIDE_LANES == 16
      if constexpr (F == 0) fetched = fetch_window(t, o0, o1, mask, ta, tb);
#endif
      if (!fetched) ta = fetch_v<F, P>(t, o0, x0, mask), tb = fetch_v<F, P>(t, o1, x1, mask);
    }
    for (int k = 0; k < 4; k++) {
      const vf a = __builtin_convertvector((ta >> (8 * k)) & 0xFF, vf);
      const vf b = __builtin_convertvector((tb >> (8 * k)) & 0xFF, vf);
      const vf top = a + (b - a) * fx;
      memcpy(sums + k * lanes, &top, sizeof top);
    }
  }
}

// A row of a textured rectangle in groups, the last masked to the row's end: the n pixels at d,
// lane by lane as the four-pixel loop draws pixel i of the row (texel columns x0[i] and x1[i] at
// fraction fx[i] of tables, over the texel rows at offsets r0 and r1 at fraction fy), modulated
// when asked by the colour (colour16 its channels as words, tint_alpha its alpha), tested by the
// test word (depth against the z entries from z, or none when z is null) and copied or blended.
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((always_inline)) inline void rect_row(const texture_ref& t, const rect_tables& tables,
                                                    const rect_plan& plan, uint8_t* d, float* z, int32_t n,
                                                    uint32_t r0, uint32_t r1, float fy, vw colour16, int32_t tint_alpha,
                                                    bool modulated, uint32_t test, float depth) {
  const bool alpha_tested = (test & 0xF) == 0xF, depth_tested = (test & 0x10000) && z;
  const int32_t alpha_ref = static_cast<int32_t>((test >> 4) & 0xFF);
  const uint32_t depth_rule = (test >> 17) & 3;
  const vf depths = vf{} + depth;
  for (int32_t i = 0; i < n; i += lanes) {
    const int32_t left = n - i;
    const uint32_t mask = left >= lanes ? all_lanes : all_lanes >> (lanes - left);
    vi texels = {};  // packed
    auto pack = [&](const vi (&channels)[4]) __attribute__((always_inline)) {
      texels = channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
    };
    if (!Nearest && plan.top) {
      // The filter over the texel rows' sums: (bottom - top) fy + top + 0.5, as filtered_v.
      vi channels[4];
      for (int k = 0; k < 4; k++) {
        vf top, bottom;
        memcpy(&top, plan.top + (4 * i + k * lanes), sizeof top);
        memcpy(&bottom, plan.bottom + (4 * i + k * lanes), sizeof bottom);
        const vf filtered = ((bottom - top) * fy + top) + 0.5f;
        channels[k] = plan.unit_fractions ? __builtin_convertvector(filtered, vi) : bytes_of_v(filtered);
      }
      pack(channels);
    } else {
      // Lanes past the row's end take column 0 (of the table's 0s): fetched, never drawn.
      const vi x0 = load_v(tables.x0 + i, mask);
      const vi o00 = (vi)((vu)x0 + r0);
      auto one_texel = [&]() __attribute__((always_inline)) {
        // Columns in order read the row's texels side by side, only those of the lanes drawn.
        const int32_t first = static_cast<int32_t>(static_cast<uint32_t>(tables.x0[i]) + r0);
        texels = F == 0 && plan.in_order ? load_v(t.pixels + (static_cast<size_t>(first) * 4), mask)
                                         : fetch_v<F, P>(t, o00, x0, mask);
      };
      const vf fx = Nearest || plan.aligned ? vf{} : (vf)load_v(tables.fx + i, mask);
      if (Nearest || plan.aligned || (fy == 0.0f && (bits_of(fx == 0.0f) & mask) == mask)) {
        // Bilinear with both fractions 0 (a sprite drawn at its size) is the texel itself: the
        // filter's steps add zeros and the rounding half is truncated away.
        one_texel();
      } else {
        const vi x1 = load_v(tables.x1 + i, mask);
        const vi o10 = (vi)((vu)x1 + r0), o01 = (vi)((vu)x0 + r1), o11 = (vi)((vu)x1 + r1);
        vi taps[4];
        bool fetched = false;
#if WIDE_LANES == 16
        if constexpr (F == 0)
          fetched = fetch_window(t, o00, o10, mask, taps[0], taps[1]) && fetch_window(t, o01, o11, mask, taps[2], taps[3]);
#endif
        if (!fetched) fetch_four_v<F, P>(t, o00, o10, o01, o11, x0, x1, mask, taps);
        // port_byte_of's clamp is kept: the tables' fractions are not known to lie in 0 .. 1.
        vi channels[4];
        for (int k = 0; k < 4; k++) channels[k] = bytes_of_v(filtered_v(taps, k, fx, vf{} + fy));
        pack(channels);
      }
    }
    uint32_t pass = mask;
    if constexpr (Tested) {
      if (alpha_tested) {
        const vi alpha = (vi)((vu)texels >> 24);
        pass &= bits_of((modulated ? modulated_v(alpha, vi{} + tint_alpha) : alpha) != alpha_ref);
      }
      if (depth_tested && pass) {
        pass = depth_passes(depth_rule, depths, (vf)load_v(z + i, pass), pass);
        store_v(z + i, pass, (vi)depths);
      }
      if (!pass) continue;
    }
    uint8_t* p = d + static_cast<size_t>(i) * 4;
    const vi dst = K == blend_copy ? vi{} : load_v(p, pass);
    store_v(p, pass, blended_packed<K>(texels, dst, modulated, colour16));
  }
}

// A textured rectangle's rows in groups (rect_row), pixels the framebuffer and z its z buffer (or
// null).
template <int F, int P, bool Nearest, bool Tested, int K>
__attribute__((noinline)) void rect_rows(const rect_job& j, uint8_t* pixels, const texture_ref& t,
                                         const rect_tables& tables, float* z) {
  const int32_t n = j.col1 - j.col0, rows = j.row1 - j.row0;
  const size_t width = static_cast<size_t>(j.width);
  // A short row blended over the framebuffer waits on its pixels: the lines of the rows ahead are
  // asked for early (a sprite's rows lie a whole frame row apart, which the processor's own
  // prefetch does not foresee).
  constexpr int32_t rows_ahead = 2;
  const bool prefetched = K != blend_copy && n <= 128;
  auto prefetch_row = [&](int32_t py) __attribute__((always_inline)) {
    if (!prefetched || py >= j.row1) return;
    const uint8_t* line = pixels + (static_cast<size_t>(py) * width + static_cast<size_t>(j.col0)) * 4;
    for (int32_t b = 0; b < n * 4; b += 64) __builtin_prefetch(line + b, 1);
    __builtin_prefetch(line + (n * 4 - 1), 1);
  };
  for (int32_t py = j.row0; py < j.row0 + rows_ahead; py++) prefetch_row(py);
  const bool modulated = j.colour != 0x80808080u;  // texel x 0x80 >> 7 is the texel
  vw colour16;
  words_of(vi{} + static_cast<int32_t>(j.colour), colour16, colour16);
  rect_plan plan = {};
  // The loops over the tables look at every entry (no early way out), so they run on vectors: they
  // are much of a sprite's cost.
  uint32_t out_of_order = 0;
  for (int32_t i = 1; i < n; i++) out_of_order |= tables.x0[i] != tables.x0[0] + i;
  plan.in_order = !out_of_order;
  // Rows share texel rows when the texture is drawn taller than it is; a texture drawn at its size
  // (every fraction 0) takes its texels as they are instead.
  bool shared = false;
  if constexpr (!Nearest) {
    int32_t sharing = 0;
    uint32_t fractional = 0;
    for (int32_t r = 0; r < rows; r++) fractional |= tables.fy[r] != 0.0f;
    for (int32_t r = 1; r < rows; r++) sharing += (tables.r0[r] == tables.r0[r - 1]) | (tables.r0[r] == tables.r1[r - 1]);
    for (int32_t i = 0; i < n; i++) fractional |= tables.fx[i] != 0.0f;
    const bool aligned = !fractional;
    shared = !aligned && 2 * sharing >= rows && rows > 1;
    plan.aligned = aligned;
    plan.unit_fractions = shared;
    for (int32_t i = 0; i < n && plan.unit_fractions; i++) plan.unit_fractions = tables.fx[i] >= 0.0f && tables.fx[i] <= 1.0f;
    for (int32_t r = 0; r < rows && plan.unit_fractions; r++) plan.unit_fractions = tables.fy[r] >= 0.0f && tables.fy[r] <= 1.0f;
  }
  // Two texel rows' sums, kept from row to row, and the groups' windows (one thread's, kept for
  // its next rectangle).
  static thread_local std::vector<float> sums;
  static thread_local std::vector<group_window> windows;
  const size_t groups = static_cast<size_t>((n + lanes - 1) / lanes), slot = groups * 4 * lanes;
  if (shared && sums.size() < 2 * slot) sums.resize(2 * slot);
  if (shared && lanes == 16 && F == 0) {
    if (windows.size() < groups) windows.resize(groups);
    for (size_t g = 0; g < groups; g++) {
      const int32_t from = static_cast<int32_t>(g) * lanes, count = n - from < lanes ? n - from : lanes;
      group_window& w = windows[g];
      w.base = tables.x0[from];
      for (int32_t l = 0; l < count; l++) {
        w.base = tables.x0[from + l] < w.base ? tables.x0[from + l] : w.base;
        w.base = tables.x1[from + l] < w.base ? tables.x1[from + l] : w.base;
      }
      w.whole = 1;
      for (int32_t l = 0; l < lanes; l++) {
        // Lanes past the row's end read a texel of the window, never drawn.
        w.a[l] = l < count ? tables.x0[from + l] - w.base : 0;
        w.b[l] = l < count ? tables.x1[from + l] - w.base : 0;
        w.whole = w.whole && w.a[l] >= 0 && w.a[l] < 32 && w.b[l] >= 0 && w.b[l] < 32;
      }
    }
  }
  uint32_t held[2] = {};
  bool holds[2] = {false, false};
  auto sums_of = [&](uint32_t r, int32_t other) __attribute__((always_inline)) {
    for (int s = 0; s < 2; s++)
      if (holds[s] && held[s] == r) return sums.data() + slot * s;
    const int s = other == 0 ? 1 : 0;  // the slot the row's other texel row is not in
    rect_row_sums<F, P>(t, tables, n, r, windows.data(), sums.data() + slot * s);
    holds[s] = true, held[s] = r;
    return sums.data() + slot * s;
  };
  for (int32_t py = j.row0; py < j.row1; py++) {
    const int32_t r = py - j.row0;
    const uint32_t r0 = tables.r0[r], r1 = Nearest ? 0 : tables.r1[r];
    const float fy = Nearest ? 0.0f : tables.fy[r];
    if (shared) {
      int32_t other = -1;
      for (int s = 0; s < 2; s++)
        if (holds[s] && held[s] == r1) other = s;
      plan.top = sums_of(r0, other);
      plan.bottom = sums_of(r1, plan.top == sums.data() ? 0 : 1);
    }
    prefetch_row(py + rows_ahead);
    const size_t first = static_cast<size_t>(py) * width + static_cast<size_t>(j.col0);
    rect_row<F, P, Nearest, Tested, K>(t, tables, plan, pixels + first * 4, z ? z + first : nullptr, n, r0, r1, fy,
                                       colour16, static_cast<int32_t>(j.colour >> 24), modulated, j.test, j.depth);
  }
}

}  // namespace WIDE_NAMESPACE
