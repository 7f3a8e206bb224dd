// The batch code's layer map for triangles with a corner far off the screen: the pixels it records
// are those of the triangle clipped to the screen beforehand, found with at most a clip width of
// inside tests a row whatever the corners (the layer tracking once walked every pixel out to the
// far corner, minutes for one triangle). The GPU's pictures of the same triangles are compared in
// gl_batch_test.cpp.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "host/video/gpu_state.h"
#include "tests/host/video/child.h"
#include "tests/host/video/far_triangles.h"

TEST(GpuBatchLayer, FarCornersTrackTheirClippedPixelsInAScreensWork) {
  in_child("", [] {
    using namespace far_triangles;
    port_hal_sdl3_state& g = port_hal_sdl3;
    g.layer_map = static_cast<uint32_t*>(malloc(sizeof(uint32_t) * width * height));
    g.layer_map_width = width;
    g.layer_map_height = height;
    int with_pixels = 0;
    // The whole screen, then a scissor's columns.
    const int clips[2][2] = {{0, width}, {100, 500}};
    for (const member& m : family()) {
      std::vector<uint8_t> expected = coverage(clipped(m.t));
      for (const auto& clip : clips) {
        memset(g.layer_map, 0, sizeof(uint32_t) * width * height);
        g.clip_x0 = clip[0];
        g.clip_x1 = clip[1];
        g.inside_tests = 0;
        const float* c = m.t.c;
        float x0 = fminf(fminf(c[0], c[2]), c[4]), x1 = fmaxf(fmaxf(c[0], c[2]), c[4]);
        float y0 = fminf(fminf(c[1], c[3]), c[5]), y1 = fmaxf(fmaxf(c[1], c[3]), c[5]);
        // As a blended native triangle asks it: the corners and the widened box.
        uint32_t layer = port_hal_sdl3_layer(1, c, floorf(x0) - 1, floorf(y0) - 1, ceilf(x1) + 2, ceilf(y1) + 2);
        CHECK_OR_DIE(layer == 1);
        CHECK_OR_DIE(g.inside_tests <= walk_bound(m.t, clip[1] - clip[0]));
        int drawn = 0;
        for (int y = 0; y < height; y++)
          for (int x = 0; x < width; x++) {
            size_t i = static_cast<size_t>(y) * width + x;
            bool want = expected[i] && x >= clip[0] && x < clip[1];
            if ((g.layer_map[i] != 0) != want) {
              fprintf(stderr, "triangle (%g, %g) (%g, %g) (%g, %g), clip %d-%d: pixel (%d, %d) %s\n", c[0], c[1], c[2],
                      c[3], c[4], c[5], clip[0], clip[1], x, y, want ? "left out" : "taken in");
              _exit(1);
            }
            drawn += want;
          }
        with_pixels += drawn > 0;
      }
    }
    // All but the stalls found (which draw nothing on the screen) have pixels in both clips.
    CHECK_OR_DIE(with_pixels == 2 * (static_cast<int>(family().size()) - 8));
  });
}
