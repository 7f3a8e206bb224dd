// Thin triangles with one corner far off a 640 x 448 screen (near +-1e23 and +-2^31, on each
// side), as a model projected past the camera plane gives them, and the same triangles clipped to
// the screen beforehand: what the batch code must draw and track in a screen's worth of work.
#pragma once
#include <math.h>
#include <stdint.h>

#include <vector>

namespace far_triangles {

constexpr int width = 640, height = 448;

struct triangle {
  float c[6];  // x0, y0, x1, y1, x2, y2
};

// The mode-5 edge rule: edge k runs from corner k + 1 to corner k + 2; a negative weight, or a
// zero one on an edge that does not own it, puts the point outside; not a number does not.
inline bool drawn_at(const triangle& t, float px, float py) {
  const float* c = t.c;
  float area = (c[2] - c[0]) * (c[5] - c[1]) - (c[3] - c[1]) * (c[4] - c[0]);
  for (int k = 0; k < 3; k++) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    float ax = c[2 * i], ay = c[2 * i + 1], bx = c[2 * j], by = c[2 * j + 1];
    float e = ((py - ay) * (bx - ax) - (px - ax) * (by - ay)) / area;
    bool owned = ay == by ? ((area > 0.0f) == (bx < ax)) : ((area > 0.0f) == (by > ay));
    if (e < 0.0f || (e == 0.0f && !owned)) return false;
  }
  return true;
}

// The part of t inside [-1, width + 1] x [-1, height + 1] (a pixel wider than the screen, so
// that no new edge runs through pixel centres), as a fan of triangles wound as t is. The cuts are
// worked out in double; a fan triangle without area is left out.
inline std::vector<triangle> clipped(const triangle& t) {
  struct point {
    double x, y;
  };
  std::vector<point> poly = {{t.c[0], t.c[1]}, {t.c[2], t.c[3]}, {t.c[4], t.c[5]}};
  auto cut = [&](int axis, double bound, double side) {
    std::vector<point> out;
    for (size_t i = 0; i < poly.size(); i++) {
      point p = poly[i], q = poly[(i + 1) % poly.size()];
      double dp = side * ((axis ? p.y : p.x) - bound), dq = side * ((axis ? q.y : q.x) - bound);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        double s = dp / (dp - dq);
        point m = {p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s};
        (axis ? m.y : m.x) = bound;
        out.push_back(m);
      }
    }
    poly = out;
  };
  cut(0, -1, 1);
  cut(0, width + 1, -1);
  cut(1, -1, 1);
  cut(1, height + 1, -1);
  std::vector<triangle> fan;
  for (size_t i = 1; i + 1 < poly.size(); i++) {
    triangle f = {{static_cast<float>(poly[0].x), static_cast<float>(poly[0].y), static_cast<float>(poly[i].x),
                   static_cast<float>(poly[i].y), static_cast<float>(poly[i + 1].x),
                   static_cast<float>(poly[i + 1].y)}};
    const float* c = f.c;
    if ((c[2] - c[0]) * (c[5] - c[1]) - (c[3] - c[1]) * (c[4] - c[0]) != 0.0f) fan.push_back(f);
  }
  return fan;
}

// The pixels of the screen the triangles draw (1) and leave (0), row after row.
inline std::vector<uint8_t> coverage(const std::vector<triangle>& ts) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      for (const triangle& t : ts)
        if (drawn_at(t, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
          out[static_cast<size_t>(y) * width + x] = 1;
  return out;
}

// The most inside tests the layer tracking may make for t with clip columns that many wide: a
// pass from each end of every row from one above the triangle to one below it.
inline uint64_t walk_bound(const triangle& t, int columns) {
  const float* c = t.c;
  double y0 = fmin(fmin(c[1], c[3]), c[5]), y1 = fmax(fmax(c[1], c[3]), c[5]);
  double r0 = fmax(floor(y0) - 1, 0), r1 = fmin(ceil(y1) + 1, height);
  return r1 > r0 ? static_cast<uint64_t>(r1 - r0) * static_cast<uint64_t>(columns + 2) : 0;
}

// pictured: whether every pixel the triangle draws on the screen has weights that are numbers (the
// colour of one that has not is the GPU's to choose, so only its layer map can be compared).
struct member {
  triangle t;
  bool pictured;
};

inline std::vector<member> family() {
  std::vector<member> out;
  const float huge[4] = {5.4e23f, 1.0e23f, 2147483648.0f, 2147483520.0f};
  // The stall found: a corner near -5.4e23 on the diagonal, the other two on the screen's left
  // side, which the triangle leaves empty; mirrored to the other sides, and near 2^31.
  for (int m = 0; m < 4; m += 2)
    for (int mirror = 0; mirror < 4; mirror++) {
      float sx = mirror & 1 ? -1.0f : 1.0f, sy = mirror & 2 ? -1.0f : 1.0f;
      auto x = [&](float v) { return mirror & 1 ? width - v : v; };
      auto y = [&](float v) { return mirror & 2 ? height - v : v; };
      out.push_back({{{x(0), y(2.1e6f), -sx * huge[m], -sy * huge[m], x(0), y(0)}}, true});
    }
  // A sliver along a row whose top edge runs through the row's pixel centres (an edge that does
  // not own them) to a corner far left or right: every pixel of that row is tested.
  for (int m = 0; m < 4; m++)
    for (int side = -1; side <= 1; side += 2) {
      float row = 96.5f + 61.0f * m + (side > 0 ? 17.0f : 0.0f);
      float near_x = side < 0 ? 600.25f : 40.25f;
      float slant = 3.0f + m;  // the near edge leans, a different amount each time
      // The sliver lies below the row, so the edge along it is a top edge, which owns no pixel.
      out.push_back({{{near_x, row, side * huge[m], row, near_x + side * slant, row + 3.8f + 0.3f * m}}, true});
    }
  // Slivers down a column to a corner far above or below.
  for (int m = 0; m < 4; m++)
    for (int side = -1; side <= 1; side += 2) {
      float column = 100.3f + 113.0f * m + (side > 0 ? 29.0f : 0.0f);
      float near_y = side < 0 ? 400.2f : 30.2f;
      out.push_back({{{column, near_y, column + 2.9f + 0.5f * m, near_y + side * 2.0f, column + 1.1f, side * huge[m]}}, true});
    }
  // A corner far down the diagonal, its edge to the far right off the screen: the pixels between
  // the other two are drawn. Near 2^31 the weights are numbers; near 5.4e23 that edge's products
  // overflow, and its weights are not.
  for (int m = 0; m < 4; m += 2) {
    out.push_back({{{0, 0, huge[2 - m], huge[2 - m], 2.1e6f, 0}}, m == 0});
    out.push_back({{{width, 0, -huge[2 - m], huge[2 - m], width - 2.1e6f, 0}}, m == 0});
  }
  return out;
}

}  // namespace far_triangles
