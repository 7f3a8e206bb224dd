// The software path's own scale: an RGBA frame straight into a rectangle of a 32-bit window
// surface, bilinear or nearest, with the channels put where the surface keeps them and the fourth
// byte opaque. Vectorised for SSE4.2, and for AVX2 where the processor has it.
//
// The bilinear fit samples at pixel centres, clamped at the edges, with 7-bit weights: across a
// row h = p0 + (((p1 - p0) * fx + 64) >> 7), then down the column the same step between two such
// rows with fy (>> rounding toward minus infinity). Nearest takes the source pixel whose centre
// is nearest the destination pixel's.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

// An order entry that makes the destination byte 255 instead of copying a source byte.
constexpr uint8_t host_scale_opaque = 0xFF;

struct host_scale_job {
  const uint8_t* src;  // src_width x src_height pixels, bytes R, G, B, A
  int src_width, src_height;
  ptrdiff_t src_pitch;
  uint8_t* dst;  // the rectangle's first pixel; nothing outside the rectangle is written
  int dst_width, dst_height;
  ptrdiff_t dst_pitch;
  bool linear;
  uint8_t order[4];  // destination byte k of a pixel takes source byte order[k] (0-3) or is opaque
  bool stream;       // rows that start on a vector's line are written past the caches
};

enum class host_scale_level { sse42, avx2 };

// The widest level the processor takes, chosen once.
host_scale_level host_scale_best_level();
bool host_scale_level_supported(host_scale_level level);
const char* host_scale_level_name(host_scale_level level);

// Where each destination column and row samples, kept while the sizes stay, and the two source
// rows already scaled across. Column tables are padded to whole groups of 8 with the last column.
//
// Across, each group of 4 destination columns is worked as two halves of 2 columns, each channel
// a byte pair (first source byte, second) taken 128 down (so signed) and weighted by the byte
// pair (128 - fx, fx) in one multiply-add: p0 * (128 - fx) + p1 * fx = p0 * 128 + (p1 - p0) * fx.
struct host_frame_scale_state {
  int src_width = 0, src_height = 0, dst_width = 0, dst_height = 0;
  bool linear = false;
  uint8_t order[4] = {};
  std::vector<int32_t> x0, x1;  // source columns of each destination column
  // The weight pairs of each group's first and second halves, 16 bytes a group.
  std::vector<uint8_t> weight_lo, weight_hi;
  // Each group of 4 destination columns whose source pixels lie within 4 pixels (an upscale of
  // 1.5 or more): the first of those 4 (or -1), and the byte shuffles of that 16-byte window
  // that give the group's first source pixels in the surface's order (nearest), and its halves'
  // byte pairs in that order (bilinear).
  std::vector<int32_t> window;
  std::vector<uint8_t> window_first, window_lo, window_hi;
  std::vector<int32_t> y0, y1;  // source rows of each destination row
  std::vector<int16_t> fy;      // fy << 8
  std::vector<uint16_t> across[2];  // bilinear: two source rows scaled across, 16 bits a channel
  std::vector<uint32_t> nearest_row;
};

// Scales job.src into job.dst; sizes of 0 draw nothing. Sizes up to 8192 a side.
void host_frame_scale(host_frame_scale_state& state, const host_scale_job& job, host_scale_level level);

// The channel order for a 32-bit surface whose red, green and blue masks are these: false when a
// channel is not a whole byte.
bool host_scale_order_for_masks(uint32_t r_mask, uint32_t g_mask, uint32_t b_mask, uint8_t order[4]);
