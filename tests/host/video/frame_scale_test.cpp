// The software path's scale: each vector level against a plain per-pixel reference of the same
// bilinear and nearest fits, byte for byte, over odd sizes and channel orders, writing nothing
// outside its rectangle; the fit itself on a ramp; and the surface masks it takes.
#include "host/video/frame_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/video/scale_reference.h"

namespace {

using scale_reference::O;
using scale_reference::noise;
using scale_reference::reference;

std::vector<host_scale_level> levels() {
  std::vector<host_scale_level> l = {host_scale_level::sse42};
  if (host_scale_level_supported(host_scale_level::avx2)) l.push_back(host_scale_level::avx2);
  return l;
}

// Scales into a destination with a border of guard bytes on every side, checks the border, and
// returns the rectangle. Aligned, every row starts on a 32-byte line, as in a window's image, and
// is streamed.
std::vector<uint8_t> scaled(host_frame_scale_state& state, const std::vector<uint8_t>& src, int sw, int sh, int dw,
                            int dh, bool linear, const uint8_t order[4], host_scale_level level, bool aligned = false) {
  const int border = 3, left = aligned ? 8 : border;
  int pitch = (left + dw + border) * 4;
  if (aligned) pitch = (pitch + 31) & ~31;
  std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * (dh + 2 * border) + 32, 0xA5);
  uint8_t* base = buffer.data() + (aligned ? (32 - reinterpret_cast<uintptr_t>(buffer.data()) % 32) % 32 : 0);
  host_scale_job job = {src.data(), sw, sh, static_cast<ptrdiff_t>(sw) * 4,
                        base + border * pitch + left * 4, dw, dh, pitch, linear,
                        {order[0], order[1], order[2], order[3]}, aligned};
  host_frame_scale(state, job, level);
  std::vector<uint8_t> out;
  for (int y = 0; y < dh + 2 * border; y++)
    for (int x = 0; x < pitch; x++) {
      bool inside = y >= border && y < border + dh && x >= left * 4 && x < (left + dw) * 4;
      uint8_t b = base[static_cast<size_t>(y) * pitch + x];
      if (inside)
        out.push_back(b);
      else if (b != 0xA5)
        ADD_FAILURE() << "byte " << x << " of row " << y << " written outside the rectangle";
    }
  return out;
}

TEST(FrameScale, EveryLevelMatchesThePerPixelReference) {
  struct scale_case {
    int sw, sh, dw, dh;
    bool linear;
  };
  static const scale_case cases[] = {
      {7, 5, 13, 11, true},          // odd up, a part group at the end of every row
      {640, 448, 1440, 1080, true},  // the window's 4:3 fit
      {640, 448, 1195, 896, true},   // the integer fit
      {40, 6, 57, 9, true},          // groups read from one 16-byte window, and one group not
      {40, 6, 50, 9, false},
      {9, 7, 4, 3, true},            // down
      {640, 448, 317, 241, true},    // down to the smallest window's picture
      {3, 2, 3, 2, true},            // one to one
      {1, 1, 5, 3, true},            // a single pixel
      {1, 6, 9, 1, true},            // one column into one row
      {5, 3, 17, 9, false},
      {640, 448, 1195, 896, false},
      {11, 9, 6, 5, false},
  };
  static const uint8_t orders[][4] = {{2, 1, 0, O}, {0, 1, 2, O}, {O, 2, 1, 0}};
  for (const scale_case& c : cases) {
    std::vector<uint8_t> src = noise(c.sw, c.sh, static_cast<uint32_t>(c.sw * 31 + c.dw));
    for (const uint8_t* order : orders) {
      std::vector<uint8_t> want = reference(src, c.sw, c.sh, c.dw, c.dh, c.linear, order);
      for (host_scale_level level : levels())
        for (bool aligned : {false, true}) {
          SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " -> " + std::to_string(c.dw) + "x" +
                       std::to_string(c.dh) + (c.linear ? " linear " : " nearest ") + host_scale_level_name(level) +
                       " order " + std::to_string(order[0]) + "," + std::to_string(order[1]) +
                       (aligned ? " aligned" : ""));
          host_frame_scale_state state;
          std::vector<uint8_t> got = scaled(state, src, c.sw, c.sh, c.dw, c.dh, c.linear, order, level, aligned);
          ASSERT_EQ(got.size(), want.size());
          size_t diff = 0;
          while (diff < got.size() && got[diff] == want[diff]) diff++;
          ASSERT_EQ(diff, got.size()) << "first difference at pixel " << diff / 4 << " channel " << diff % 4 << ": "
                                      << int(got[diff]) << " against " << int(want[diff]);
        }
    }
  }
}

// Kept tables and scaled rows serve the next frame of the same sizes with new pixels, and are
// rebuilt when the sizes or the filter change.
TEST(FrameScale, StateFollowsNewFramesAndSizes) {
  const uint8_t order[4] = {2, 1, 0, O};
  for (host_scale_level level : levels()) {
    SCOPED_TRACE(host_scale_level_name(level));
    host_frame_scale_state state;
    const struct {
      int sw, sh, dw, dh;
      bool linear;
    } frames[] = {{20, 10, 45, 23, true}, {20, 10, 45, 23, true}, {20, 10, 45, 23, false}, {12, 10, 45, 23, true},
                  {12, 10, 30, 40, true}};
    uint32_t seed = 1;
    for (const auto& f : frames) {
      std::vector<uint8_t> src = noise(f.sw, f.sh, seed++);
      EXPECT_EQ(scaled(state, src, f.sw, f.sh, f.dw, f.dh, f.linear, order, level),
                reference(src, f.sw, f.sh, f.dw, f.dh, f.linear, order));
    }
  }
}

// The fit is a bilinear one at pixel centres: a black-to-white pair doubled is the ramp 0, 63.75,
// 191.25, 255 (rounded), across and down; each edge pixel clamps.
TEST(FrameScale, TwoPixelsDoubledAreTheBilinearRamp) {
  const uint8_t order[4] = {0, 1, 2, O};
  std::vector<uint8_t> across = {0, 0, 0, 255, 255, 255, 255, 255};
  const uint8_t ramp[4] = {0, 64, 191, 255};
  for (host_scale_level level : levels()) {
    SCOPED_TRACE(host_scale_level_name(level));
    host_frame_scale_state state;
    std::vector<uint8_t> wide = scaled(state, across, 2, 1, 4, 1, true, order, level);
    std::vector<uint8_t> tall = scaled(state, across, 1, 2, 1, 4, true, order, level);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(wide[i * 4], ramp[i]) << "column " << i;
      EXPECT_EQ(tall[i * 4 + 1], ramp[i]) << "row " << i;
      EXPECT_EQ(wide[i * 4 + 3], 255);
    }
  }
}

TEST(FrameScale, OrderFromSurfaceMasks) {
  struct mask_case {
    uint32_t r, g, b;
    bool ok;
    uint8_t order[4];
  };
  static const mask_case cases[] = {
      {0x00FF0000, 0x0000FF00, 0x000000FF, true, {2, 1, 0, O}},  // XRGB8888, as X servers keep it
      {0x000000FF, 0x0000FF00, 0x00FF0000, true, {0, 1, 2, O}},  // XBGR8888, the frame's own order
      {0xFF000000, 0x00FF0000, 0x0000FF00, true, {O, 2, 1, 0}},  // RGBX8888
      {0xF800, 0x07E0, 0x001F, false, {}},                       // RGB565
      {0x00FF0000, 0x00FF0000, 0x000000FF, false, {}},           // two channels in one byte
  };
  for (const mask_case& c : cases) {
    uint8_t order[4];
    ASSERT_EQ(host_scale_order_for_masks(c.r, c.g, c.b, order), c.ok) << std::hex << c.r;
    if (c.ok) {
      EXPECT_EQ(std::vector<uint8_t>(order, order + 4), std::vector<uint8_t>(c.order, c.order + 4));
    }
  }
}

}  // namespace
