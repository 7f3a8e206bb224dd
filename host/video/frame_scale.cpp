// The software path's scale (see frame_scale.h). Bilinear works in two passes: each source row the
// destination needs is scaled across once into 16-bit channels (gathered by the column table),
// then every destination row is one vector step between its two rows, packed to bytes and stored
// straight into the surface. Upscaling 448 rows to 1080 so scales each source row across once.
// Asked to stream, destination rows that start on a vector's line are written past the caches:
// an image that the X server reads on another core would otherwise have each line fetched back
// from that core's cache before it is written.
#include "host/video/frame_scale.h"

#include <immintrin.h>
#include <string.h>

namespace {

constexpr int max_side = 16384;

uint32_t load32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

// The pshufb mask that puts a pixel's source bytes in the surface's order (16 bytes), the bytes
// to set for the opaque channel (16 bytes), and what turns a half's byte pairs signed (16 bytes):
// 128 down, and the opaque channel's zeros into 255 down.
constexpr int mask_bytes = 48;
void order_masks(const uint8_t order[4], uint8_t masks[mask_bytes]) {
  for (int p = 0; p < 4; p++)
    for (int k = 0; k < 4; k++) {
      bool opaque = order[k] > 3;
      masks[p * 4 + k] = opaque ? 0x80 : static_cast<uint8_t>(p * 4 + order[k]);
      masks[16 + p * 4 + k] = opaque ? 0xFF : 0;
    }
  for (int b = 0; b < 16; b++) masks[32 + b] = order[b / 2 % 4] > 3 ? 0x7F : 0x80;
}

// The byte of pair (column c of a half, channel k, source pixel n): 8c + 2k + n.
constexpr int pair_byte(int c, int k, int n) { return 8 * c + 2 * k + n; }

// Where destination position d of n samples a source of m: at the centre of d, in 1/128 pixel,
// clamped to the first and last pixels.
void sample_of(int64_t d, int64_t n, int64_t m, int32_t* first, int32_t* second, int32_t* weight) {
  int64_t p = (2 * d + 1) * m * 128 / (2 * n) - 64;
  int64_t i = p < 0 ? 0 : p >> 7;
  int64_t f = p < 0 ? 0 : p & 127;
  if (i >= m - 1) {
    i = m - 1;
    f = 0;
  }
  *first = static_cast<int32_t>(i);
  *second = static_cast<int32_t>(i + 1 < m ? i + 1 : i);
  *weight = static_cast<int32_t>(f);
}

// The 16-byte source windows of the groups of 4 columns that have one.
void prepare_windows(host_frame_scale_state& s, const host_scale_job& j) {
  size_t groups = s.x0.size() / 4;
  s.window.assign(groups, -1);
  s.window_first.assign(groups * 16, 0);
  s.window_lo.assign(groups * 16, 0);
  s.window_hi.assign(groups * 16, 0);
  if (j.src_width < 4) return;
  for (size_t g = 0; g < groups; g++) {
    const int32_t* x0 = &s.x0[4 * g];
    const int32_t* x1 = &s.x1[4 * g];
    int32_t base = x0[0] < j.src_width - 4 ? x0[0] : j.src_width - 4;  // the window stays in the row
    if (x1[3] - base > 3) continue;
    s.window[g] = base;
    for (int p = 0; p < 4; p++)
      for (int k = 0; k < 4; k++) {
        bool opaque = j.order[k] > 3;
        auto byte = [&](const int32_t* x) {
          return opaque ? uint8_t{0x80} : static_cast<uint8_t>(4 * (x[p] - base) + j.order[k]);
        };
        s.window_first[16 * g + 4 * p + k] = byte(x0);
        uint8_t* half = &(p < 2 ? s.window_lo : s.window_hi)[16 * g];
        half[pair_byte(p % 2, k, 0)] = byte(x0);
        half[pair_byte(p % 2, k, 1)] = byte(x1);
      }
  }
}

void prepare(host_frame_scale_state& s, const host_scale_job& j) {
  if (s.src_width == j.src_width && s.src_height == j.src_height && s.dst_width == j.dst_width &&
      s.dst_height == j.dst_height && s.linear == j.linear && memcmp(s.order, j.order, 4) == 0 && !s.x0.empty())
    return;
  s.src_width = j.src_width;
  s.src_height = j.src_height;
  s.dst_width = j.dst_width;
  s.dst_height = j.dst_height;
  s.linear = j.linear;
  memcpy(s.order, j.order, 4);
  size_t padded = (static_cast<size_t>(j.dst_width) + 7) & ~size_t{7};
  s.x0.resize(padded);
  s.x1.resize(padded);
  s.weight_lo.resize(padded * 4);
  s.weight_hi.resize(padded * 4);
  for (size_t dx = 0; dx < padded; dx++) {
    int64_t d = dx < static_cast<size_t>(j.dst_width) ? static_cast<int64_t>(dx) : j.dst_width - 1;
    int32_t f;
    if (j.linear) {
      sample_of(d, j.dst_width, j.src_width, &s.x0[dx], &s.x1[dx], &f);
    } else {
      s.x0[dx] = s.x1[dx] = static_cast<int32_t>((2 * d + 1) * j.src_width / (2 * static_cast<int64_t>(j.dst_width)));
      f = 0;
    }
    uint8_t* half = &(dx % 4 < 2 ? s.weight_lo : s.weight_hi)[16 * (dx / 4)];
    for (int k = 0; k < 4; k++) {
      half[pair_byte(dx % 2, k, 0)] = static_cast<uint8_t>(128 - f);
      half[pair_byte(dx % 2, k, 1)] = static_cast<uint8_t>(f);
    }
  }
  prepare_windows(s, j);
  s.y0.resize(j.dst_height);
  s.y1.resize(j.dst_height);
  s.fy.resize(j.dst_height);
  for (int dy = 0; dy < j.dst_height; dy++) {
    int32_t f = 0;
    if (j.linear)
      sample_of(dy, j.dst_height, j.src_height, &s.y0[dy], &s.y1[dy], &f);
    else
      s.y0[dy] = s.y1[dy] = static_cast<int32_t>((2 * int64_t{dy} + 1) * j.src_height / (2 * int64_t{j.dst_height}));
    s.fy[dy] = static_cast<int16_t>(f << 8);
  }
  if (j.linear) {
    s.across[0].assign(padded * 4, 0);
    s.across[1].assign(padded * 4, 0);
    s.nearest_row.clear();
  } else {
    s.nearest_row.assign(padded, 0);
    s.across[0].clear();
    s.across[1].clear();
  }
}

// One level's row kernels. across: a source row scaled across into 16-bit channels, in the
// level's group order (each 128-bit part of a group its first half, then its second); down: the
// step between two such rows, width pixels into dst; nearest: a source row picked across into
// surface pixels; copy: such a row into the destination.
struct scale_kernels {
  void (*across)(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[mask_bytes], uint16_t* out);
  void (*down)(const uint16_t* a, const uint16_t* b, int16_t f, int width, uint8_t* dst, bool stream);
  void (*down2)(const uint16_t* a, const uint16_t* b, int16_t f0, int16_t f1, int width, uint8_t* dst0, uint8_t* dst1,
                bool stream);
  void (*nearest)(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[mask_bytes],
                  uint32_t* out);
  void (*copy)(const uint32_t* row, int width, uint8_t* dst, bool stream);
};

// The column tables a row kernel reads, as locals: stores through the row pointers could
// otherwise alias the vectors' own pointers and reload them every group.
struct column_tables {
  const int32_t *x0, *x1, *window;
  const uint8_t *weight_lo, *weight_hi, *first, *lo, *hi;
  size_t count;
};

column_tables tables_of(const host_frame_scale_state& s) {
  return {s.x0.data(),        s.x1.data(),        s.window.data(), s.weight_lo.data(), s.weight_hi.data(),
          s.window_first.data(), s.window_lo.data(), s.window_hi.data(), s.x0.size()};
}

__attribute__((always_inline)) inline __m128i gather4(const uint8_t* row, const int32_t* x) {
  __m128i v = _mm_cvtsi32_si128(static_cast<int>(load32(row + 4 * x[0])));
  v = _mm_insert_epi32(v, static_cast<int>(load32(row + 4 * x[1])), 1);
  v = _mm_insert_epi32(v, static_cast<int>(load32(row + 4 * x[2])), 2);
  return _mm_insert_epi32(v, static_cast<int>(load32(row + 4 * x[3])), 3);
}

// ---- SSE4.2: groups of 4 pixels, each 8 channels of its first two pixels then 8 of the others.
namespace scale_sse {

using vec = __m128i;
constexpr int lanes = 4;
#define SCALE_PREFIX _mm_
#define SCALE_INT si128
__attribute__((always_inline)) inline vec mask(const void* m) { return _mm_loadu_si128(static_cast<const vec*>(m)); }

// A group's first source pixels, in the surface's order: from its window where it has one, else
// one by one.
__attribute__((always_inline)) inline vec fetch(const uint8_t* row, const column_tables& t, size_t i, vec order) {
  if (int32_t base = t.window[i / 4]; base >= 0) return _mm_shuffle_epi8(mask(row + 4 * base), mask(t.first + 4 * i));
  return _mm_shuffle_epi8(gather4(row, t.x0 + i), order);
}

// A group's halves as byte pairs, in the surface's order: from its window where it has one, else
// one by one.
__attribute__((always_inline)) inline void fetch_pairs(const uint8_t* row, const column_tables& t, size_t i, vec order,
                                                       vec* lo, vec* hi) {
  if (int32_t base = t.window[i / 4]; base >= 0) {
    vec w = mask(row + 4 * base);
    *lo = _mm_shuffle_epi8(w, mask(t.lo + 4 * i));
    *hi = _mm_shuffle_epi8(w, mask(t.hi + 4 * i));
    return;
  }
  vec first = _mm_shuffle_epi8(gather4(row, t.x0 + i), order), second = _mm_shuffle_epi8(gather4(row, t.x1 + i), order);
  *lo = _mm_unpacklo_epi8(first, second);
  *hi = _mm_unpackhi_epi8(first, second);
}

#include "host/video/frame_scale_kernels.h"

}  // namespace scale_sse

}  // namespace

// ---- AVX2: groups of 8 pixels; each 128-bit half as the SSE4.2 group, so a group holds the
// channels of pixels 0, 1, 4, 5 and then of 2, 3, 6, 7, which the pack puts back in order.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace {
namespace scale_avx2 {

using vec = __m256i;
constexpr int lanes = 8;
#define SCALE_PREFIX _mm256_
#define SCALE_INT si256
__attribute__((always_inline)) inline vec mask(const uint8_t* m) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m)));
}

__attribute__((always_inline)) inline vec table(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const vec*>(p));
}

// Two groups' source pixels at columns x, one by one (single loads measured a third faster than
// vpgatherdd on a 2 GHz Skylake server core).
__attribute__((always_inline)) inline vec gather8(const uint8_t* row, const int32_t* x) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(gather4(row, x)), gather4(row, x + 4), 1);
}

// The two groups' 16-byte windows, where both have one.
__attribute__((always_inline)) inline bool windows(const uint8_t* row, const column_tables& t, size_t i, vec* w) {
  int32_t b0 = t.window[i / 4], b1 = t.window[i / 4 + 1];
  if ((b0 | b1) < 0) return false;
  *w = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row + 4 * b1),
                           reinterpret_cast<const __m128i*>(row + 4 * b0));
  return true;
}

// Two groups' first source pixels: from their windows where both have one, else one by one.
__attribute__((always_inline)) inline vec fetch(const uint8_t* row, const column_tables& t, size_t i, vec order) {
  vec w;
  if (windows(row, t, i, &w)) return _mm256_shuffle_epi8(w, table(t.first + 4 * i));
  return _mm256_shuffle_epi8(gather8(row, t.x0 + i), order);
}

// Two groups' halves as byte pairs: from their windows where both have one, else one by one.
__attribute__((always_inline)) inline void fetch_pairs(const uint8_t* row, const column_tables& t, size_t i, vec order,
                                                       vec* lo, vec* hi) {
  vec w;
  if (windows(row, t, i, &w)) {
    *lo = _mm256_shuffle_epi8(w, table(t.lo + 4 * i));
    *hi = _mm256_shuffle_epi8(w, table(t.hi + 4 * i));
    return;
  }
  vec first = _mm256_shuffle_epi8(gather8(row, t.x0 + i), order);
  vec second = _mm256_shuffle_epi8(gather8(row, t.x1 + i), order);
  *lo = _mm256_unpacklo_epi8(first, second);
  *hi = _mm256_unpackhi_epi8(first, second);
}

#include "host/video/frame_scale_kernels.h"

}  // namespace scale_avx2
}  // namespace
#pragma GCC pop_options

host_scale_level host_scale_best_level() {
  static const host_scale_level best =
      host_scale_level_supported(host_scale_level::avx2) ? host_scale_level::avx2 : host_scale_level::sse42;
  return best;
}

bool host_scale_level_supported(host_scale_level level) {
  __builtin_cpu_init();
  return level == host_scale_level::sse42 || __builtin_cpu_supports("avx2");
}

const char* host_scale_level_name(host_scale_level level) {
  return level == host_scale_level::avx2 ? "avx2" : "sse4.2";
}

void host_frame_scale(host_frame_scale_state& s, const host_scale_job& j, host_scale_level level) {
  if (j.src_width <= 0 || j.src_height <= 0 || j.dst_width <= 0 || j.dst_height <= 0) return;
  if (j.src_width > max_side || j.src_height > max_side || j.dst_width > max_side || j.dst_height > max_side) return;
  prepare(s, j);
  uint8_t masks[mask_bytes];
  order_masks(j.order, masks);
  const scale_kernels& k =
      level == host_scale_level::avx2 && host_scale_level_supported(level) ? scale_avx2::kernels : scale_sse::kernels;
  if (!j.linear) {
    int32_t held = -1;
    for (int dy = 0; dy < j.dst_height; dy++) {
      if (s.y0[dy] != held) {
        held = s.y0[dy];
        k.nearest(j.src + held * j.src_pitch, s, masks, s.nearest_row.data());
      }
      k.copy(s.nearest_row.data(), j.dst_width, j.dst + dy * j.dst_pitch, j.stream);
    }
    if (j.stream) _mm_sfence();
    return;
  }
  // Which source row each of the two scaled rows holds, for this frame.
  int32_t held[2] = {-1, -1};
  for (int dy = 0; dy < j.dst_height; dy++) {
    int32_t ya = s.y0[dy], yb = s.fy[dy] ? s.y1[dy] : ya;
    int a = held[0] == ya ? 0 : held[1] == ya ? 1 : -1;
    if (a < 0) {
      a = held[0] == yb ? 1 : 0;  // keep the row the step needs next
      k.across(j.src + ya * j.src_pitch, s, masks, s.across[a].data());
      held[a] = ya;
    }
    int b = a;
    if (yb != ya) {
      b = 1 - a;
      if (held[b] != yb) {
        k.across(j.src + yb * j.src_pitch, s, masks, s.across[b].data());
        held[b] = yb;
      }
    }
    uint8_t* dst = j.dst + dy * j.dst_pitch;
    if (dy + 1 < j.dst_height && s.y0[dy + 1] == ya && (s.fy[dy + 1] ? s.y1[dy + 1] : ya) == yb) {
      k.down2(s.across[a].data(), s.across[b].data(), s.fy[dy], s.fy[dy + 1], j.dst_width, dst, dst + j.dst_pitch,
              j.stream);
      dy++;
    } else {
      k.down(s.across[a].data(), s.across[b].data(), s.fy[dy], j.dst_width, dst, j.stream);
    }
  }
  if (j.stream) _mm_sfence();  // the streamed stores land before the output is handed on
}

bool host_scale_order_for_masks(uint32_t r_mask, uint32_t g_mask, uint32_t b_mask, uint8_t order[4]) {
  const uint32_t masks[3] = {r_mask, g_mask, b_mask};
  for (int k = 0; k < 4; k++) order[k] = host_scale_opaque;
  for (int c = 0; c < 3; c++) {
    int byte = -1;
    for (int k = 0; k < 4; k++)
      if (masks[c] == 0xFFu << (8 * k)) byte = k;
    if (byte < 0 || order[byte] != host_scale_opaque) return false;
    order[byte] = static_cast<uint8_t>(c);
  }
  return true;
}
