// Drawing a batch on the GPU: a merged batch becomes GPU vertices of the frame's upload buffer and
// draw records. The batch picks the shader mode (the console's own rasterisation rules on
// request), decides between the GPU's blender and blending in the shader, and, once a frame
// blends in the shader, orders every later primitive by a per-pixel layer map so that each
// shader-blended draw reads a destination copy holding everything under it.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "host/video/gpu_batch_exact.h"
#include "host/video/gpu_state.h"

// Turns each batch into vertices and draw records, entered through port_hal_sdl3_batch, which
// settles shader mode and blending for the whole batch before rectangles or triangles write
// through a batch_writer. Without layer tracking the vertices go straight to the upload buffer as
// one draw. With it they go to scratch, and each primitive takes a layer from port_hal_sdl3_layer,
// which both reads and updates the map, so primitives must be visited in submission order. A
// counting sort then groups the vertices by layer. The map and arrays live in the shared state and
// outlast a batch.
struct port_hal_primitive {
  uint32_t first, count, layer;
};

namespace {

// It fits an int32_t with room to spare, so adding or subtracting a pixel or two after the
// conversion cannot overflow.
constexpr float inf_box = 1.0e9f;  // boxes are clamped to this before they become integers

// The variable is read once and the answer kept in a static, so changing it after the first call
// has no effect. A value that starts with 0 turns shader blending of triangles off; unset or
// anything else leaves it on.
bool tri_xblend() {
  static int on = -1;
  if (on < 0) {
    const char* v = getenv("PORT_HAL_TRI_XBLEND");
    on = !(v && v[0] == '0');
  }
  return on != 0;
}

// Grows an array to twice the need when short; false when memory runs out.
template <typename T>
bool grow(T*& array, uint32_t& capacity, uint64_t need) {
  if (need <= capacity) return true;
  uint64_t n = need * 2;
  // Doubling is given up for very large arrays and the exact need is used, because the capacity
  // has to fit 32 bits. A need of 100 against a capacity of 64 allocates 200 elements.
  if (n > 0x7FFFFFFFu) n = need;
  if (n > 0xFFFFFFFFu) return false;
  void* p = realloc(array, n * sizeof(T));
  // A failed realloc leaves the old block valid, so the array and its capacity stay as they were.
  if (!p) return false;
  array = static_cast<T*>(p);
  capacity = static_cast<uint32_t>(n);
  return true;
}

// A float clamped to +-1e9 (not a number stays), safe to turn into an integer.
float bounded(float v) { return v > inf_box ? inf_box : v < -inf_box ? -inf_box : v; }
// Converting an out-of-range or not-a-number float to an integer is undefined in C++, so the value
// is clamped first and not a number becomes 0.
int32_t to_int(float v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(bounded(v));
}

// The minimums start at the largest integer and the maximums at the smallest, so the first box
// merged in replaces all four sides without a special case.
const port_hal_copy_rect empty_rect = {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};

// Makes copy_rects indexable by the layer. The size doubles from 64, so layer 200 gives 256
// entries, and the added entries start out empty because the merging in grow_copy_rect relies on
// that.
bool grow_copy_rects(uint32_t layer) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (layer < g.copy_rect_count) return true;
  uint64_t n = g.copy_rect_count ? g.copy_rect_count : 64;
  while (n <= layer) n *= 2;
  if (n > 0x40000000u) return false;
  void* p = realloc(g.copy_rects, n * sizeof(port_hal_copy_rect));
  if (!p) return false;
  g.copy_rects = static_cast<port_hal_copy_rect*>(p);
  for (uint64_t i = g.copy_rect_count; i < n; i++) g.copy_rects[i] = empty_rect;
  g.copy_rect_count = static_cast<uint32_t>(n);
  return true;
}

// Spans of one triangle's covered rows, kept across primitives.
struct span {
  // The columns are half open: x0 is covered, x1 is the first one that is not.
  int32_t row, x0, x1;
};
// Scratch for a single port_hal_sdl3_layer call. The storage is shared by all calls, so two of
// them must not overlap in time.
span* spans;
uint32_t span_capacity;

// Starts the layer map at zero for the whole target. That agrees with the draws already queued
// without tracking, which were all added at layer 0. The map is allocated anew only when the
// render size changed or there is none.
bool start_tracking() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  int w = g.render_width, h = g.render_height;
  if (w <= 0 || h <= 0) return false;
  if (w != g.layer_map_width || h != g.layer_map_height || !g.layer_map) {
    free(g.layer_map);
    g.layer_map = static_cast<uint32_t*>(malloc(static_cast<size_t>(w) * h * sizeof(uint32_t)));
    // With no map the stored size becomes 0, so a later call tries the allocation again.
    g.layer_map_width = g.layer_map ? w : 0;
    g.layer_map_height = g.layer_map ? h : 0;
    if (!g.layer_map) return false;
  }
  memset(g.layer_map, 0, static_cast<size_t>(w) * h * sizeof(uint32_t));
  for (uint32_t i = 0; i < g.copy_rect_count; i++) g.copy_rects[i] = empty_rect;
  g.layer_tracking = true;
  return true;
}

// The scissor's last column is inclusive, hence the + 1, and rounding outward keeps partly covered
// columns. Columns 10 to 19 at scale 1.5 give 15 to 30, with 30 excluded. Uses the map's width, so
// tracking must have started.
void set_clip_columns(const port_hal_state& s) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  double x0 = floor(s.scissor_x0 * static_cast<double>(g.scale_x));
  double x1 = ceil((s.scissor_x1 + 1) * static_cast<double>(g.scale_x));
  g.clip_x0 = x0 < 0 ? 0 : static_cast<int>(x0);
  g.clip_x1 = x1 > g.layer_map_width ? g.layer_map_width : static_cast<int>(x1);
}

// The edge terms the shader's mode 5 uses: edge k runs from corner k + 1 to corner k + 2.
float edge_weight(const float* c, int k, float area, float px, float py, bool* owned) {
  int i = (k + 1) % 3, j = (k + 2) % 3;
  float ax = c[2 * i], ay = c[2 * i + 1], bx = c[2 * j], by = c[2 * j + 1];
  float ex = bx - ax, ey = by - ay;
  *owned = ay == by ? ((area > 0.0f) == (bx < ax)) : ((area > 0.0f) == (by > ay));
  return ((py - ay) * ex - (px - ax) * ey) / area;
}

// The mode is passed on to the draw record. The two flags steer the vertex code here: sprite_rule
// selects the half-pixel shift, region_remap the division of coordinates by the texture region.
struct mode_flags {
  uint32_t mode;
  bool sprite_rule, region_remap;
};

mode_flags flags_of(const host_gpu_batch& b, const port_hal_state& s, bool native, bool textured) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  bool rect = b.kind == 0;
  // The console's exact triangle rules are for kind 1 only; other kinds take the ordinary path.
  bool tri = b.kind == 1;
  bool exact = s.exact == 1;
  bool plain_off = !g.plain_upscale;
  mode_flags f = {0, false, false};
  bool native_tri = tri && s.exact == 0 && s.coord_mode == 3 && native && plain_off;
  bool native_sprite = rect && s.exact == 0 && s.coord_mode == 2 && native && plain_off;
  if (tri && exact) f.mode = 3;
  else if (native_tri) f.mode = 5;
  else if (rect && exact && s.coord_mode != 0 && textured) f.mode = 2;
  else if (native_sprite) f.mode = 4;
  else if (rect && exact && s.coord_mode == 0) f.mode = 1;
  f.sprite_rule = rect && s.exact == 0 && s.coord_mode == 2;
  // Modes 4 and 5 are left out because their vertices carry the batch's coordinates unchanged.
  f.region_remap = (f.sprite_rule && !native_sprite) || (!rect && s.exact == 0 && s.coord_mode == 3 && !native_tri);
  return f;
}

// Tells whether the GPU's blender would not be exact for this batch. Doubtful cases answer true,
// which costs layers and destination copies but not accuracy. Shader blending is limited to native
// scale and exact mode 0.
bool shader_blend_of(const host_gpu_batch& b, const port_hal_state& s, bool native) {
  bool kind_ok = b.kind == 0 || (b.kind == 1 && tri_xblend());
  uint8_t a = s.alpha_a & 3, bb = s.alpha_b & 3, c = s.alpha_c & 3, d = s.alpha_d & 3;
  if (!kind_ok || s.exact != 0 || !s.blend_enable || !native) return false;
  if (c >= 2 && (s.alpha_fix & 0x7F) == 0) return false;  // factor 0 or 1: the GPU is exact
  if (a != 0) return true;
  // The one remaining form the GPU can do exactly is (source - destination) x source alpha +
  // destination, and just for the alphas tested below.
  if (!(bb == 1 && c == 0 && d == 1)) return true;
  // The standard form: the GPU is exact while every alpha reaching it is 0 or 0x80.
  if (b.count == 0 || !b.vertices) return false;
  // Alpha 0 is a factor of 0 and 0x80 a factor of 1, so neither needs rounding. One differing
  // vertex is enough to fail, since interpolation between 0 and 0x80 passes through values such as
  // 0x40.
  uint8_t alpha = b.vertices[0].a;
  if (alpha != 0 && alpha != 0x80) return true;
  for (uint32_t i = 1; i < b.count; i++)
    if (b.vertices[i].a != alpha) return true;
  // Here the texture cannot alter the alpha: there is none, its alpha is not used, or a vertex
  // alpha of 0 is multiplied by it and stays 0.
  if (s.texture == 0 || s.tcc == 0 || (alpha == 0 && s.tfx == 0)) return false;
  if (s.tfx == 2 || s.tfx == 3) return true;
  const port_hal_gpu_texture_slot* slot = port_hal_sdl3_slot(s.texture);
  if (!slot) return true;
  if (slot->alpha_classes & port_hal_alpha_other) return true;
  // Filtering mixes neighbouring texels, so a texture holding both harmless alphas can still
  // produce values between them. With one class alone the mix stays exact.
  return s.filter != 0 && (slot->alpha_classes & 3) == 3;
}

// Gives the size before upscaling: a slot 512 wide with host_reserved 2 counts as 256. A missing
// slot gives 1 x 1, and a factor of 0 is read as 1.
void texture_size(const port_hal_state& s, float* w, float* h) {
  const port_hal_gpu_texture_slot* slot = port_hal_sdl3_slot(s.texture);
  if (!slot) {
    *w = *h = 1;
    return;
  }
  int up = s.host_reserved >= 1 ? s.host_reserved : 1;
  *w = static_cast<float>(slot->width) / static_cast<float>(up);
  *h = static_cast<float>(slot->height) / static_cast<float>(up);
}

// The batch being turned into vertices.
struct batch_writer {
  port_hal_gpu_vertex* out;  // upload buffer or scratch
  // Counts vertices from out, not from the start of the upload buffer.
  uint32_t written;
  bool tracking;
  uint32_t primitives;

  // There is no bounds check. port_hal_sdl3_batch computes the largest possible vertex count and
  // makes room for it before the writer is used.
  port_hal_gpu_vertex* take(uint32_t n) {
    port_hal_gpu_vertex* v = out + written;
    written += n;
    return v;
  }
  // To be called with tracking on, since the primitives array is grown just for that case.
  void primitive(uint32_t first, uint32_t count, uint32_t layer) {
    port_hal_sdl3.primitives[primitives++] = {first, count, layer};
  }
};

void plain_vertex(port_hal_gpu_vertex& o, float x, float y, float z, float u, float v, float q, const uint8_t* rgba,
                  uint8_t fog) {
  // Clears the fields that the ordinary modes leave unset, so no stale bytes reach the upload
  // buffer.
  memset(&o, 0, sizeof o);
  o.pos[0] = x;
  o.pos[1] = y;
  o.pos[2] = z;
  o.uvq[0] = u;
  o.uvq[1] = v;
  o.uvq[2] = q;
  memcpy(o.col, rgba, 4);
  o.fog[0] = fog;
}

// Overstates the box on purpose: columns 10.2 to 20.5 become 9 to 23, end excluded. Too large a
// box can raise a layer needlessly, whereas too small a one could miss a pixel the draw writes.
uint32_t widened_layer(uint32_t r, float x0, float y0, float x1, float y1) {
  return port_hal_sdl3_layer(static_cast<int>(r), nullptr, floorf(x0) - 1, floorf(y0) - 1, ceilf(x1) + 2,
                             ceilf(y1) + 2);
}

// Each pair of vertices gives two opposite corners, and a lone last vertex is ignored. Colour and
// depth come from the second vertex, while q and fog follow the vertex whose x the corner has.
void rectangles(const host_gpu_batch& b, const port_hal_state& s, const mode_flags& f, bool blend, batch_writer& w) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  float tw = 1, th = 1;
  if (f.mode == 2) texture_size(s, &tw, &th);
  for (uint32_t i = 0; i + 1 < b.count; i += 2) {
    const port_hal_vertex& F = b.vertices[i];
    const port_hal_vertex& S = b.vertices[i + 1];
    uint32_t first = w.written;
    float fx = F.x, fy = F.y, sx = S.x, sy = S.y;
    float fu = F.u, fv = F.v, su = S.u, sv = S.v;
    uint32_t layer = 0;
    if (w.tracking) {
      float x0 = fminf(fx, sx), x1 = fmaxf(fx, sx), y0 = fminf(fy, sy), y1 = fmaxf(fy, sy);
      // fminf and fmaxf return the other operand when one is not a number, which would hide it.
      // Putting it back makes port_hal_sdl3_layer take every row.
      if (!(fx == fx) || !(sx == sx)) x0 = x1 = NAN;
      if (!(fy == fy) || !(sy == sy)) y0 = y1 = NAN;
      // A blended box is not widened, because overlap raises the layer. Sprites covering columns 0
      // to 16 and 16 to 32 can share layer 1; widened boxes would overlap and push the second to
      // layer 2.
      layer = blend ? port_hal_sdl3_layer(1, nullptr, floorf(x0), floorf(y0), ceilf(x1), ceilf(y1))
                    : widened_layer(0, x0, y0, x1, y1);
    }
    if (f.region_remap && s.wrap_u == 2) {
      // Maps region texels to the range 0 to 1. With min_u 32 and max_u 63 the width is 32, so a u
      // of 48 becomes 0.5.
      float du = static_cast<float>(s.max_u - s.min_u + 1), dv = static_cast<float>(s.max_v - s.min_v + 1);
      fu = (fu - s.min_u) / du;
      su = (su - s.min_u) / du;
      fv = (fv - s.min_v) / dv;
      sv = (sv - s.min_v) / dv;
    }
    float shift = 0;
    if (g.scale_x != 1.0f && s.exact == 0) {
      if (F.half_pixel) shift = -0.5f;
    } else if (f.sprite_rule) {
      shift = 0.5f;
    }
    if (shift != 0) {
      // Texture coordinates move along their own gradient with the corners, so every pixel keeps
      // its coordinate and just the coverage changes. A sprite with x and u both 0 to 16 becomes
      // 0.5 to 16.5 in both.
      float gu = (su - fu) / (sx - fx), gv = (sv - fv) / (sy - fy);
      fx += shift;
      sx += shift;
      fy += shift;
      sy += shift;
      fu += shift * gu;
      su += shift * gu;
      fv += shift * gv;
      sv += shift * gv;
    }
    const uint8_t rgba[4] = {S.r, S.g, S.b, S.a};
    port_hal_gpu_vertex tl, tr, bl, br;
    plain_vertex(tl, fx, fy, S.z, fu, fv, F.q, rgba, F.fog);
    plain_vertex(tr, sx, fy, S.z, su, fv, S.q, rgba, S.fog);
    plain_vertex(bl, fx, sy, S.z, fu, sv, F.q, rgba, F.fog);
    plain_vertex(br, sx, sy, S.z, su, sv, S.q, rgba, S.fog);
    float ax[4] = {0, 0, 0, 0}, ay[4] = {0, 0, 0, 0};
    if (f.mode == 4) {
      // These are the batch's own values, taken before the region division and the shift above.
      float a[4] = {F.x, S.x, F.u, S.u}, c[4] = {F.y, S.y, F.v, S.v};
      memcpy(ax, a, sizeof a);
      memcpy(ay, c, sizeof c);
    } else if (f.mode == 2) {
      port_hal_sdl3_sprite_axis(F.x, S.x, F.u, S.u, tw, ax);
      port_hal_sdl3_sprite_axis(F.y, S.y, F.v, S.v, th, ay);
    }
    port_hal_gpu_vertex* o = w.take(6);
    o[0] = tl;
    o[1] = tr;
    o[2] = bl;
    o[3] = tr;
    o[4] = br;
    o[5] = bl;
    // All six vertices get the same axis values, so interpolating them gives the same numbers at
    // every pixel.
    if (f.mode == 4 || f.mode == 2)
      for (int k = 0; k < 6; k++) {
        memcpy(o[k].sx, ax, sizeof ax);
        memcpy(o[k].sy, ay, sizeof ay);
      }
    if (w.tracking) w.primitive(first, 6, layer);
  }
}

void bounds3(const port_hal_vertex* v, float* x0, float* y0, float* x1, float* y1) {
  *x0 = fminf(fminf(v[0].x, v[1].x), v[2].x);
  *x1 = fmaxf(fmaxf(v[0].x, v[1].x), v[2].x);
  *y0 = fminf(fminf(v[0].y, v[1].y), v[2].y);
  *y1 = fmaxf(fmaxf(v[0].y, v[1].y), v[2].y);
  // Restores a not-a-number coordinate that fminf and fmaxf skipped, on its own axis alone.
  for (int i = 0; i < 3; i++) {
    if (!(v[i].x == v[i].x)) *x0 = *x1 = NAN;
    if (!(v[i].y == v[i].y)) *y0 = *y1 = NAN;
  }
}

// Six vertices over the pixels of [floor(min), ceil(max) + 1] on both axes, each with the
// primitive's data from proto.
void cover(batch_writer& w, const port_hal_vertex* v, const port_hal_gpu_vertex& proto) {
  // The quad only has to contain the triangle; the corner data in proto, equal on all six
  // vertices, carries the real shape. Clamping keeps corners at infinity out of the positions.
  float x0, y0, x1, y1;
  bounds3(v, &x0, &y0, &x1, &y1);
  x0 = floorf(bounded(x0));
  y0 = floorf(bounded(y0));
  x1 = ceilf(bounded(x1)) + 1;
  y1 = ceilf(bounded(y1)) + 1;
  const float corners[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}};
  port_hal_gpu_vertex* o = w.take(6);
  for (int k = 0; k < 6; k++) {
    o[k] = proto;
    o[k].pos[0] = corners[k][0];
    o[k].pos[1] = corners[k][1];
    o[k].pos[2] = 0.5f;
    o[k].uvq[2] = 1;
  }
}

// Modes 3 and 5 turn each triangle into a six-vertex covering quad that carries all three corners.
// The other modes pass vertices through one for one.
void triangles(const host_gpu_batch& b, const port_hal_state& s, const mode_flags& f, bool blend, batch_writer& w) {
  uint32_t n = b.count;
  if (f.mode == 3 || f.mode == 5) {
    float tw = 1, th = 1;
    texture_size(s, &tw, &th);
    // Brings a normalised depth back to integer units of the format: 2 to the power 32, 24 or 16.
    float zscale = s.depth_format == 0 ? 4294967296.0f : s.depth_format == 1 ? 16777216.0f : 65536.0f;
    for (uint32_t i = 0; i + 2 < n; i += 3) {
      const port_hal_vertex* v = b.vertices + i;
      port_hal_gpu_vertex p;
      memset(&p, 0, sizeof p);
      for (int k = 0; k < 4; k++) {
        const uint8_t* col[3] = {&v[0].r, &v[1].r, &v[2].r};
        p.c0[k] = col[0][k];
        p.c1[k] = col[1][k];
        p.c2[k] = col[2][k];
      }
      p.ta[3] = v[0].fog;
      p.tb[3] = v[1].fog;
      p.tq[3] = v[2].fog;
      if (f.mode == 3) {
        const float x[3] = {v[0].x, v[1].x, v[2].x}, y[3] = {v[0].y, v[1].y, v[2].y};
        port_hal_exact_setup e;
        // A degenerate triangle is dropped before any vertex is taken or primitive recorded, so a
        // batch may write fewer vertices than were reserved, or none.
        if (!port_hal_exact_triangle_setup(x, y, &e)) continue;
        for (int k = 0; k < 3; k++) {
          if (s.stq) {
            p.ta[k] = v[k].u;
            p.tb[k] = v[k].v;
            p.tq[k] = v[k].q;
          } else {
            // Converts to sixteenths of a texel, rounding toward zero at both steps: u 0.5 on a
            // texture 256 wide gives 128, then 2048.
            p.ta[k] = port_hal_tz_mul(port_hal_tz_mul(v[k].u, tw), 16.0f);
            p.tb[k] = port_hal_tz_mul(port_hal_tz_mul(v[k].v, th), 16.0f);
          }
          p.zz[k] = port_hal_tz_mul(v[k].z, zscale);
        }
        const float a[4] = {v[2].x, v[2].y, e.a, e.b}, c[4] = {e.c, e.d, e.sign, e.inv};
        memcpy(p.sx, a, sizeof a);
        memcpy(p.sy, c, sizeof c);
      } else {
        for (int k = 0; k < 3; k++) {
          p.ta[k] = v[k].u;
          p.tb[k] = v[k].v;
          p.tq[k] = v[k].q;
          p.zz[k] = v[k].z;
        }
        const float a[4] = {v[0].x, v[0].y, v[1].x, v[1].y}, c[4] = {v[2].x, v[2].y, 0, 0};
        memcpy(p.sx, a, sizeof a);
        memcpy(p.sy, c, sizeof c);
      }
      uint32_t first = w.written;
      uint32_t layer = 0;
      if (w.tracking) {
        float x0, y0, x1, y1;
        bounds3(v, &x0, &y0, &x1, &y1);
        // Passing the corners marks just the covered pixels. Two triangles forming a quad then
        // share a layer, although their bounding boxes overlap. The box still serves the copy
        // rectangle.
        if (f.mode == 5 && blend) {
          const float corners[6] = {v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y};
          layer = port_hal_sdl3_layer(1, corners, floorf(x0) - 1, floorf(y0) - 1, ceilf(x1) + 2, ceilf(y1) + 2);
        } else {
          layer = widened_layer(0, x0, y0, x1, y1);
        }
      }
      cover(w, v, p);
      if (w.tracking) w.primitive(first, 6, layer);
    }
    return;
  }
  bool console_coords = s.exact == 0 && s.coord_mode == 3;
  bool remap = f.region_remap && s.wrap_u == 2;
  float du = static_cast<float>(s.max_u - s.min_u + 1), dv = static_cast<float>(s.max_v - s.min_v + 1);
  // With tracking an incomplete last triangle is left out: it forms no triangle, and in the
  // middle of a layer's draw it would shift the triangles after it.
  uint32_t usable = w.tracking ? n / 3 * 3 : n;
  for (uint32_t i = 0; i < usable; i++) {
    const port_hal_vertex& v = b.vertices[i];
    float u = v.u, t = v.v, z = v.z;
    if (console_coords) {
      if (remap) {
        u = (u - s.min_u) / du;
        t = (t - s.min_v) / dv;
      }
      // u and v are carried multiplied by q, which travels in the same vertex, so that the
      // division can be made per pixel.
      u *= v.q;
      t *= v.q;
      if (s.depth_scale > 0) z /= s.depth_scale;
    }
    const uint8_t rgba[4] = {v.r, v.g, v.b, v.a};
    if (w.tracking && i % 3 == 0) {
      float x0, y0, x1, y1;
      // Reads this vertex and the next two, which the rounding of usable to a multiple of three
      // guarantees.
      bounds3(&v, &x0, &y0, &x1, &y1);
      // Recorded before any of the three vertices is taken, so written is still the index of the
      // first.
      w.primitive(w.written, 3, widened_layer(blend ? 1 : 0, x0, y0, x1, y1));
    }
    plain_vertex(*w.take(1), v.x, v.y, z, u, t, v.q, rgba, v.fog);
  }
}

// With R set, the layer's copy rectangle grows by the primitive's box, clipped to the clip
// columns and the map's rows.
void grow_copy_rect(uint32_t layer, uint32_t r, float x0, float y0, float x1, float y1, int cx0, int cx1, int mh) {
  if (!r || !grow_copy_rects(layer)) return;
  // A side that is not a number becomes the widest allowed one, so the copy errs toward too much.
  int32_t bx0 = (x0 == x0) ? to_int(x0) : cx0, bx1 = (x1 == x1) ? to_int(x1) : cx1;
  int32_t by0 = (y0 == y0) ? to_int(y0) : 0, by1 = (y1 == y1) ? to_int(y1) : mh;
  if (bx0 < cx0) bx0 = cx0;
  if (bx1 > cx1) bx1 = cx1;
  if (by0 < 0) by0 = 0;
  if (by1 > mh) by1 = mh;
  // A box wholly outside the clip must not touch the rectangle, or its inverted sides would be
  // merged in.
  if (bx0 >= bx1 || by0 >= by1) return;
  port_hal_copy_rect& q = port_hal_sdl3.copy_rects[layer];
  if (bx0 < q.x0) q.x0 = bx0;
  if (by0 < q.y0) q.y0 = by0;
  if (bx1 > q.x1) q.x1 = bx1;
  if (by1 > q.y1) q.y1 = by1;
}

}  // namespace

// Tests a pixel centre against all three edges. area2 is twice the signed area and must not be 0,
// as every weight is divided by it.
bool port_hal_sdl3_inside(const float* corners, float area2, float px, float py) {
  port_hal_sdl3.inside_tests++;
  for (int k = 0; k < 3; k++) {
    bool owned;
    float e = edge_weight(corners, k, area2, px, py, &owned);
    // A weight that is not a number (a far corner's products overflow) passes, as in the shader:
    // the layer map must hold every pixel the draw writes.
    if (e < 0.0f || (e == 0.0f && !owned)) return false;
  }
  return true;
}

// Finds the highest layer among the pixels the primitive covers, adds 1 if it reads the
// destination, and writes the result back to those pixels. Over pixels holding 0 and 3, a
// shader-blended primitive gets 4 and any other gets 3, where it follows what it covers by
// submission order. The box is end-exclusive; corners, if given, narrow the coverage to the
// triangle.
uint32_t port_hal_sdl3_layer(int reads_destination, const float* corners, float x0, float y0, float x1, float y1) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  uint32_t* map = g.layer_map;
  int mw = g.layer_map_width, mh = g.layer_map_height;
  uint32_t r = reads_destination ? 1 : 0;
  if (!map) return r;
  int cx0 = g.clip_x0, cx1 = g.clip_x1;
  uint32_t count = 0;
  // Clips to the scissor columns and drops empty runs. Rows are not checked, so callers must keep
  // them within the map.
  auto add_span = [&](int32_t row, int32_t a, int32_t b) {
    if (a < cx0) a = cx0;
    if (b > cx1) b = cx1;
    if (a >= b) return;
    if (!grow(spans, span_capacity, count + 1)) return;
    spans[count++] = {row, a, b};
  };
  auto all_rows = [&] {
    for (int32_t row = 0; row < mh; row++) add_span(row, cx0, cx1);
  };

  if (!corners) {
    if (!(x0 == x0) || !(y0 == y0) || !(x1 == x1) || !(y1 == y1)) {
      all_rows();
    } else {
      // A box needs no spans: its rows all cover the same columns.
      int32_t r0 = to_int(y0), r1 = to_int(y1), c0 = to_int(x0), c1 = to_int(x1);
      if (r0 < 0) r0 = 0;
      if (r1 > mh) r1 = mh;
      if (c0 < cx0) c0 = cx0;
      if (c1 > cx1) c1 = cx1;
      if (r0 < r1 && c0 < c1) {
        uint32_t highest = 0;
        for (int32_t row = r0; row < r1; row++) {
          const uint32_t* p = map + static_cast<size_t>(row) * mw;
          for (int32_t x = c0; x < c1; x++) highest = p[x] > highest ? p[x] : highest;
        }
        // The whole box is scanned before any pixel is written; otherwise the primitive would
        // count its own marks.
        uint32_t layer = highest + r;
        for (int32_t row = r0; row < r1; row++) {
          uint32_t* p = map + static_cast<size_t>(row) * mw;
          for (int32_t x = c0; x < c1; x++) p[x] = layer;
        }
        grow_copy_rect(layer, r, x0, y0, x1, y1, cx0, cx1, mh);
        return layer;
      }
    }
  } else {
    const float* c = corners;
    // Twice the signed area, the same value edge_weight needs as its divisor.
    float area = (c[2] - c[0]) * (c[5] - c[1]) - (c[3] - c[1]) * (c[4] - c[0]);
    bool finite = isfinite(area);
    for (int i = 0; i < 6; i++) finite = finite && isfinite(c[i]);
    if (area == 0.0f) {
      // nothing covered
    } else if (!finite) {
      // Edges cannot be traced with such corners, so the whole clip area is marked instead.
      all_rows();
    } else {
      const float tol = 1.0f / 64.0f;
      float ymin = fminf(fminf(c[1], c[3]), c[5]), ymax = fmaxf(fmaxf(c[1], c[3]), c[5]);
      int32_t r0 = to_int(floorf(ymin)) - 1, r1 = to_int(ceilf(ymax)) + 1;
      if (r0 < 0) r0 = 0;
      if (r1 > mh) r1 = mh;
      for (int32_t row = r0; row < r1; row++) {
        // Coverage is decided at pixel centres, so the row is sampled at its middle.
        float yc = static_cast<float>(row) + 0.5f;
        float lo = INFINITY, hi = -INFINITY;
        bool touch = false, skip = false;
        for (int k = 0; k < 3; k++) {
          int i = k, j = (k + 1) % 3, o = (k + 2) % 3;
          float ax = c[2 * i], ay = c[2 * i + 1], bx = c[2 * j], by = c[2 * j + 1];
          if (ay == by) {
            if (fabsf(yc - ay) <= tol) {
              // The row runs along this edge, so the tie rule decides its pixels. The full edge is
              // taken in here and both ends are tested exactly below.
              touch = true;
              lo = fminf(lo, fminf(ax, bx));
              hi = fmaxf(hi, fmaxf(ax, bx));
            } else if ((yc < ay) != (c[2 * o + 1] < ay)) {
              skip = true;  // the row lies on the outer side of a horizontal edge
            }
            continue;
          }
          float ey0 = fminf(ay, by), ey1 = fmaxf(ay, by);
          if (yc < ey0 - tol || yc > ey1 + tol) continue;
          // From the end nearer the row: from a far corner the near end's x is lost in rounding.
          bool from_a = fabsf(yc - ay) <= fabsf(yc - by);
          float fx = from_a ? ax : bx, tx = from_a ? bx : ax, fy = from_a ? ay : by, ty = from_a ? by : ay;
          float t = (yc - fy) / (ty - fy);
          // The tolerance admits rows slightly beyond an edge's end, which would otherwise
          // extrapolate past the corner.
          t = t < 0 ? 0 : t > 1 ? 1 : t;
          float x = fx + (tx - fx) * t;
          lo = fminf(lo, x - tol);
          hi = fmaxf(hi, x + tol);
        }
        // With no edge reached, lo is still infinity and hi minus infinity, and the comparison
        // fails.
        if (skip || !(lo <= hi)) continue;
        // Picks the columns whose centres lie between lo and hi. For 2.3 and 6.8 this gives a = 2
        // and b = 7, that is centres 2.5 to 6.5.
        int32_t a = to_int(ceilf(lo - 0.5f)), b = to_int(floorf(hi - 0.5f)) + 1;
        const float near = 1.0f / 32.0f;
        float fa = static_cast<float>(a), fb = static_cast<float>(b);
        // The exact test is needed just where an end pixel's centre is so near an edge that
        // rounding or the tolerance could have decided it. Other ends are kept untested, which
        // keeps most rows cheap.
        bool walk_a = touch || fabsf(fa + 0.5f - lo) <= near || fabsf(fa + 0.5f - hi) <= near;
        bool walk_b = touch || fabsf(fb - 0.5f - hi) <= near || fabsf(fb - 0.5f - lo) <= near;
        // A far corner puts the span's ends up to 1e9 pixels away. The pixels a row's inside tests
        // pass form one run (each edge's weight is monotonic along the row), so walking from the
        // clip columns keeps the same pixels while a row costs at most the clip width.
        if (a < cx0) a = cx0;
        if (b > cx1) b = cx1;
        if (walk_a)
          while (a < b && !port_hal_sdl3_inside(c, area, static_cast<float>(a) + 0.5f, yc)) a++;
        if (walk_b)
          while (b > a && !port_hal_sdl3_inside(c, area, static_cast<float>(b) - 0.5f, yc)) b--;
        add_span(row, a, b);
      }
    }
  }

  // Also reached with no spans at all, when nothing is covered. The highest layer is then 0 and
  // the result is simply r.
  uint32_t highest = 0;
  for (uint32_t i = 0; i < count; i++) {
    const uint32_t* p = map + static_cast<size_t>(spans[i].row) * mw;
    for (int32_t x = spans[i].x0; x < spans[i].x1; x++)
      if (p[x] > highest) highest = p[x];
  }
  uint32_t layer = highest + r;
  for (uint32_t i = 0; i < count; i++) {
    uint32_t* p = map + static_cast<size_t>(spans[i].row) * mw;
    for (int32_t x = spans[i].x0; x < spans[i].x1; x++) p[x] = layer;
  }
  grow_copy_rect(layer, r, x0, y0, x1, y1, cx0, cx1, mh);
  return layer;
}

void port_hal_sdl3_batch(host_gpu_batch* batch) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (!g.device || !g.frame_cmd || !g.vertices || !batch) return;
  // Cleared for each batch because port_hal_sdl3_add_draw copies it into every record; a value
  // left over would leak into this batch's draws.
  g.texture_override = nullptr;
  port_hal_state& s = batch->state;
  if (s.exact == 0) port_hal_sdl3_texture_choice(batch);
  uint32_t count = batch->vertices ? batch->count : 0;
  batch->count = count;
  bool native = g.scale_x == 1.0f && g.scale_y == 1.0f;
  bool textured = port_hal_sdl3_slot(s.texture) != nullptr;
  mode_flags f = flags_of(*batch, s, native, textured);
  bool blend = shader_blend_of(*batch, s, native);

  // The largest vertex count the batch can produce. Five rectangle vertices make two pairs and so
  // 12 vertices; the odd one is not counted.
  uint64_t size = batch->kind == 0 ? count / 2 * 6ull : (f.mode == 3 || f.mode == 5) ? count / 3 * 6ull : count;
  if (size == 0) return;
  // A batch that does not fit is left out whole, before anything is written.
  if (g.vertices_written + size > port_hal_vertex_max) return;

  // Once on, tracking stays on for the batches that follow, blended or not, because their pixels
  // must be ordered against the blended ones too.
  if (blend && !g.layer_tracking) start_tracking();
  batch_writer w = {g.vertices + g.vertices_written, 0, g.layer_tracking, 0};
  if (w.tracking) {
    set_clip_columns(s);
    uint64_t primitives = batch->kind == 0 ? count / 2 : count / 3;
    // Both arrays get their full size up front, since the writer does not check. An early return
    // here leaves vertices_written unchanged.
    if (!grow(g.scratch, g.scratch_capacity, size) || !grow(g.primitives, g.primitive_capacity, primitives)) return;
    w.out = g.scratch;
  }
  if (batch->kind == 0)
    rectangles(*batch, s, f, blend, w);
  else
    triangles(*batch, s, f, blend, w);
  if (w.written == 0) return;
  uint8_t flag = blend ? 1 : 0;
  if (!w.tracking) {
    port_hal_sdl3_add_draw(&s, g.vertices_written, w.written, f.mode, flag, 0);
    g.vertices_written += w.written;
    return;
  }
  uint32_t lo = UINT32_MAX, hi = 0;
  for (uint32_t i = 0; i < w.primitives; i++) {
    uint32_t l = g.primitives[i].layer;
    if (l < lo) lo = l;
    if (l > hi) hi = l;
  }
  port_hal_gpu_vertex* dst = g.vertices + g.vertices_written;
  // With a single layer, submission order is already right and one draw is enough.
  if (lo == hi) {
    memcpy(dst, g.scratch, static_cast<size_t>(w.written) * sizeof(port_hal_gpu_vertex));
    port_hal_sdl3_add_draw(&s, g.vertices_written, w.written, f.mode, flag, lo);
    g.vertices_written += w.written;
    return;
  }
  // Spans the range of layers found, including gaps, so the counters can be indexed by layer - lo.
  uint64_t layers = static_cast<uint64_t>(hi - lo) + 1;
  if (!grow(g.layer_counts, g.layer_count_capacity, layers)) return;
  uint32_t* start = g.layer_counts;
  memset(start, 0, layers * sizeof(uint32_t));
  for (uint32_t i = 0; i < w.primitives; i++) start[g.primitives[i].layer - lo] += g.primitives[i].count;
  uint32_t offset = 0;
  // Turns the counts into start offsets and adds the draws in rising layer order. Primitives of 6
  // vertices on layers 2, 4, 2 give counts 12, 0, 6 and offsets 0, 12, 12; the empty layer 3 gets
  // no draw.
  for (uint64_t l = 0; l < layers; l++) {
    uint32_t n = start[l];
    start[l] = offset;
    if (n) port_hal_sdl3_add_draw(&s, g.vertices_written + offset, n, f.mode, flag, lo + static_cast<uint32_t>(l));
    offset += n;
  }
  for (uint32_t i = 0; i < w.primitives; i++) {
    const port_hal_primitive& p = g.primitives[i];
    // A reference, so each copy moves its layer's offset on. Walking the primitives in order keeps
    // submission order within a layer.
    uint32_t& at = start[p.layer - lo];
    memcpy(dst + at, g.scratch + p.first, static_cast<size_t>(p.count) * sizeof(port_hal_gpu_vertex));
    at += p.count;
  }
  g.vertices_written += offset;
}

// Frees the arrays kept between batches. Sizes and capacities must return to 0 together with the
// pointers, or grow would take a freed array for one that is large enough. Clearing layer_tracking
// makes the next shader-blended batch build a new map.
void port_hal_sdl3_batch_release() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  free(g.layer_map);
  free(g.scratch);
  free(g.primitives);
  free(g.layer_counts);
  free(g.copy_rects);
  free(spans);
  g.layer_map = nullptr;
  g.scratch = nullptr;
  g.primitives = nullptr;
  g.layer_counts = nullptr;
  g.copy_rects = nullptr;
  spans = nullptr;
  g.layer_map_width = g.layer_map_height = 0;
  g.scratch_capacity = g.primitive_capacity = g.layer_count_capacity = g.copy_rect_count = span_capacity = 0;
  g.layer_tracking = false;
}
