// The host's triangle set-up against the module's: triangle_terms_of must leave a triangle's job
// exactly as raster_ops::triangle_shape_of does (the same bits, nothing written when no pixel is
// left), for corners at the edges of what the frame and a float hold, read from any address; and
// the wide terms the loops read must be that job's, with their neighbours untouched.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "host/video/raster_native_loops.h"

namespace {

using raster_ops::triangle_job;
using raster_ops::triangle_request;

struct corners {
  const char* name;
  float xy[6];
  bool one_colour;  // every vertex 0x80 in every channel, else shaded
};

const float nan_ = NAN, inf_ = INFINITY;

const corners cases[] = {
    {"clockwise", {1.5f, 2.25f, 30.5f, 4.0f, 10.0f, 20.75f}, false},
    {"counter-clockwise", {10.0f, 20.75f, 30.5f, 4.0f, 1.5f, 2.25f}, true},
    {"a level top edge", {0, 0, 10, 0, 0, 10}, false},
    {"a level top edge the other way round", {10, 0, 0, 0, 0, 10}, false},
    {"an upright edge", {5, 0, 5, 10, 0, 5}, false},
    {"past every side of the frame", {-20, -30, 100, -5, 20, 90}, true},
    {"left of the frame", {-30, 1, -10, 5, -20, 9}, false},
    {"below the frame", {4, 41, 9, 45, 6, 60}, false},
    {"a sliver narrower than a pixel", {3.2f, 1, 3.7f, 30, 3.4f, 2}, false},
    {"no area", {0, 0, 5, 5, 10, 10}, false},
    {"past 2^31", {3e9f, 3e9f, 3.1e9f, 3e9f, 3e9f, 3.1e9f}, false},
    {"below -2^31", {-3e9f, -3e9f, 10, -3e9f, -3e9f, 12}, false},
    {"from below -2^31 into the frame", {-3e9f, 2, 20, 30, 10, -3e9f}, false},
    {"a corner not a number", {nan_, 1, 10, 2, 3, 12}, false},
    {"a corner of infinite y", {2, inf_, 10, 2, 3, 12}, false},
    {"a corner at minus infinity", {-inf_, -inf_, 10, 2, 3, 12}, true},
    {"negative zeros", {-0.0f, -0.0f, 8, -0.0f, -0.0f, 8}, false},
};

void fill_vertices(const corners& c, port_triangle_vertex v[3]) {
  for (int k = 0; k < 3; k++) {
    v[k].x = c.xy[2 * k], v[k].y = c.xy[2 * k + 1];
    v[k].z = 3.0f + 1.25f * static_cast<float>(k);
    v[k].q = k == 1 ? 0.5f : 1.0f;
    v[k].s = 0.1f * static_cast<float>(k + 1), v[k].t = 1.0f - 0.3f * static_cast<float>(k);
    for (int ch = 0; ch < 4; ch++)
      v[k].rgba[ch] = c.one_colour ? 0x80 : static_cast<uint8_t>(40 * k + 60 * ch + 7);
  }
}

TEST(RasterSetup, TriangleTermsMatchTheModulesShapeBitForBit) {
  // A framebuffer wider than the frame, and one narrower and shorter.
  triangle_request requests[2] = {};
  requests[0].frame_width = 48, requests[0].frame_height = 40, requests[0].fb_width = 56, requests[0].fb_height = 40;
  requests[1].frame_width = 48, requests[1].frame_height = 40, requests[1].fb_width = 30, requests[1].fb_height = 25;
  static const uint8_t fog[3] = {0x10, 0xF0, 0x87};
  for (const corners& c : cases) {
    port_triangle_vertex v[3];
    fill_vertices(c, v);
    // Read from an odd address, as a module list may lie.
    alignas(16) uint8_t bytes[sizeof v + 1];
    memcpy(bytes + 1, v, sizeof v);
    for (const triangle_request& r : requests)
      for (const uint8_t* f : {static_cast<const uint8_t*>(nullptr), fog}) {
        SCOPED_TRACE(testing::Message() << c.name << ", framebuffer " << r.fb_width << " x " << r.fb_height
                                        << (f ? ", fogged" : ""));
        triangle_job module_job, host_job;
        memset(&module_job, 0xA5, sizeof module_job);
        memset(&host_job, 0xA5, sizeof host_job);
        raster_native::wide_terms terms;
        memset(&terms, 0x5A, sizeof terms);
        terms.area = 17.0f, terms.tex_w = 23.0f;  // the neighbours of the arrays stored in pieces
        bool drawn = raster_ops::triangle_shape_of(v, f, r, module_job);
        EXPECT_EQ(raster_native::triangle_terms_of(bytes + 1, f, r, host_job, terms), drawn);
        EXPECT_EQ(memcmp(&host_job, &module_job, sizeof host_job), 0);
        EXPECT_EQ(terms.tex_w, 23.0f);
        if (!drawn) {
          EXPECT_EQ(terms.area, 17.0f);
          continue;
        }
        EXPECT_EQ(memcmp(terms.bx, module_job.bx, 4 * 12), 0);      // bx, by, ex, ey
        EXPECT_EQ(memcmp(terms.c2, module_job.c2, 4 * 24), 0);      // c2, d0, d1, q, s, t, z
        EXPECT_EQ(memcmp(&terms.area, &module_job.area, 4), 0);
        for (int k = 0; k < 3; k++) EXPECT_EQ(terms.owns[k], module_job.owns[k] != 0);
        EXPECT_EQ(terms.col1, module_job.col1);
        EXPECT_EQ(terms.one_colour, c.one_colour);
        EXPECT_EQ(terms.texels_as_they_are, c.one_colour);
        for (int k = 0; k < 4; k++) EXPECT_EQ(terms.vertex[k], static_cast<int32_t>(v[2].rgba[k]));
        const float f2 = f ? static_cast<float>(f[2]) : 0.0f;
        EXPECT_EQ(terms.fog2, f2);
        EXPECT_EQ(terms.fog0d, (f ? static_cast<float>(f[0]) : 0.0f) - f2);
        EXPECT_EQ(terms.fog1d, (f ? static_cast<float>(f[1]) : 0.0f) - f2);
      }
  }
}

}  // namespace
