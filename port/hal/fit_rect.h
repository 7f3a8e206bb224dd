// The letterbox rule shared by the module's port_gfx_fit_rect and the host's presentation: where a
// source of w x h lands in an output of W x H. Plain code over fixed-width types, usable on both
// sides.
//
// mode 0 stretches, 1 keeps 4:3, 2 keeps w:480 (wide bases); any other mode counts as 1.
// With integer set, the largest whole multiple of the source height that fits is taken first.
#pragma once
#include <stdint.h>

struct port_fit_rect_result {
  int32_t x, y, width, height;
};

inline port_fit_rect_result port_fit_rect_compute(int32_t W, int32_t H, int32_t w, int32_t h, int32_t mode,
                                                  int32_t integer) {
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return {0, 0, W > 0 ? W : 0, H > 0 ? H : 0};
  // 64-bit products: 4w x H and the like overflow 32 bits for large outputs.
  int64_t num = 4, den = 3, r = 1;
  if (mode == 2) {
    num = 4 * static_cast<int64_t>(w);
    den = 1920;
    r = 960;
  }
  int64_t width = -1, height = -1;
  if (integer && H >= h) {
    for (int64_t n = H / h; n >= 1; n--) {
      int64_t cand = mode == 0 ? static_cast<int64_t>(w) * n : (n * h * num + r) / den;
      if (cand <= W) {
        width = cand;
        height = static_cast<int64_t>(h) * n;
        break;
      }
    }
  }
  if (width < 0) {
    if (mode == 0) {
      width = W;
      height = H;
    } else if (num * H < den * W) {  // the output is wider than the picture
      height = H;
      width = (num * H + r) / den;
      if (width > W) width = W;
    } else {
      width = W;
      height = (static_cast<int64_t>(W) * den + num / 2) / num;
      if (height > H) height = H;
    }
  }
  return {static_cast<int32_t>((W - width) / 2), static_cast<int32_t>((H - height) / 2), static_cast<int32_t>(width),
          static_cast<int32_t>(height)};
}
