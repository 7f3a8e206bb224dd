// The CPU path's drawing: the framebuffer and z buffer in module memory, the triangle rasteriser,
// and the console's pixel pipeline (texel fetch with palettes and wrapping, bilinear sampling, the
// alpha and depth tests, the GS blend). The texel fetch also decodes textures for the GPU cache.
#include "port/hal/raster.h"

#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/raster_jobs.h"
#include "port/hal/raster_pixel_ops.h"
#include "port/hal/renderer.h"
#include "port/hal/triangle_lists.h"
#include "port/host_imports.h"
#include "port/runtime/module_address.h"

extern "C" {
port_raster_buffers port_raster;
}
bool port_raster_native = true;
uint32_t port_raster_native_count = 0;

using namespace raster_ops;

namespace {

// A zeroed block of n elements of size bytes from the module heap; 0 when the size does not fit
// the 32-bit address space or the heap refuses.
uint32_t alloc_zeroed(int32_t width, int32_t height, uint32_t size) {
  if (width <= 0 || height <= 0) return 0;
  uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * size;
  if (bytes > 0x7FFFFFFFull) return 0;
  return port_addr(calloc(static_cast<size_t>(bytes), 1));
}

uint32_t framebuffer_ensure() {
  int32_t w = flWidth + 2 * port_wide.margin;
  int32_t h = flHeight;
  if (w != port_raster.fb_width || h != port_raster.fb_height) {
    free(port_at<void>(port_raster.framebuffer));
    port_raster.framebuffer = alloc_zeroed(w, h, 4);
    port_raster.fb_width = w;
    port_raster.fb_height = h;
  }
  return port_raster.framebuffer;
}

// The z buffer's rows written since it was last cleared, [z_dirty_row0, z_dirty_row1): a clear
// zeroes only those (a frame clears it several times, mostly with no depth test drawn between).
int32_t z_dirty_row0 = 0, z_dirty_row1 = 0x7FFFFFFF;

void z_mark_rows(int32_t row0, int32_t row1) {
  if (row1 <= row0) return;
  if (z_dirty_row1 <= z_dirty_row0) {
    z_dirty_row0 = row0, z_dirty_row1 = row1;
    return;
  }
  if (row0 < z_dirty_row0) z_dirty_row0 = row0;
  if (row1 > z_dirty_row1) z_dirty_row1 = row1;
}

void z_mark_all() { z_mark_rows(0, 0x7FFFFFFF); }

uint32_t zbuffer_ensure() {
  int32_t w = flWidth, h = flHeight;
  if (w != port_raster.z_width || h != port_raster.z_height) {
    free(port_at<void>(port_raster.zbuffer));
    port_raster.zbuffer = alloc_zeroed(w, h, 4);
    port_raster.z_width = w;
    port_raster.z_height = h;
    port_raster.z_size = port_raster.zbuffer ? static_cast<uint32_t>(w * h) : 0;
    z_dirty_row0 = z_dirty_row1 = 0;  // freshly zeroed
  }
  return port_raster.zbuffer;
}

// The rows a depth-tested primitive spanning y0..y1 can write (the whole buffer when either
// is not a number).
void z_mark_span(uint32_t test, float y0, float y1) {
  if (!(test & 0x10000)) return;
  // Mostly the rows are marked already: two compares instead of the conversions. Row bounds in
  // 0..2^24 are exact floats, so y0 >= row0 and y1 < row1 put the converted rows inside (a NaN
  // fails them).
  if (0 <= z_dirty_row0 && z_dirty_row0 < z_dirty_row1 && z_dirty_row1 <= 1 << 24 &&
      y0 >= static_cast<float>(z_dirty_row0) && y1 < static_cast<float>(z_dirty_row1))
    return;
  if (!(y0 == y0) || !(y1 == y1)) return z_mark_all();
  int32_t last = y1 > 0.0f ? port_sat_i32(y1) : 0;
  z_mark_rows(y0 > 0.0f ? port_sat_i32(y0) : 0, last < 0x7FFFFFFF ? last + 1 : last);
}

// The sampler with its pixels and palette as module code reads them.
inline texture_ref texture_of(const port_sampler& s) {
  return {s, port_at<const uint8_t>(s.pixels), port_at<const uint8_t>(s.palette)};
}

uint32_t fetch(const port_sampler& s, int32_t x, int32_t y) {
  uint32_t c = 0;
  texture_ref t = texture_of(s);
  by_format(s.pixel_format, [&]<int F>() { c = fetch_as<F>(t, x, y); });
  return c;
}

float* z_entry(uint32_t index) {
  if (!zbuffer_ensure()) return nullptr;
  int32_t row = static_cast<int32_t>(index / static_cast<uint32_t>(port_raster.z_width));
  z_mark_rows(row, row + 1);
  return port_at<float>(port_raster.zbuffer) + index;
}

bool pixel_test(uint32_t test, uint32_t index, uint32_t alpha, float depth) {
  return pixel_test_with(test, alpha, depth, [&] { return z_entry(index); });
}

// What a rectangle's table of texel columns (or rows) is worked out from: the pixels' offsets
// from the rectangle's edge and their count, the edge-to-edge length, the coordinates at the
// edges, the texture's wrap along the axis and the filter. With the edge on a whole pixel (and
// every value well inside the range where whole and half pixels are exact) a pixel centre's
// distance from the edge is the same float for the same offset, so rectangles of one size and
// coordinates (a run of sprites) share the table. held 0: a key no table matches.
struct axis_key {
  uint32_t span, lo, hi;
  int32_t offset, count, size, width, region, region_min, region_max, repeat, nearest, held;
  bool operator==(const axis_key&) const = default;
};

axis_key axis_key_of(float edge, float far_edge, float lo, float hi, int32_t first, int32_t last,
                     const port_sampler& s, bool along_rows, bool nearest) {
  axis_key k = {};
  float span = far_edge - edge;
  memcpy(&k.span, &span, 4);
  memcpy(&k.lo, &lo, 4);
  memcpy(&k.hi, &hi, 4);
  k.offset = first - static_cast<int32_t>(edge);
  k.count = last - first;
  k.size = along_rows ? s.height : s.width;
  k.width = s.width;
  k.region = s.region;
  k.region_min = along_rows ? s.region_min_v : s.region_min_u;
  k.region_max = along_rows ? s.region_max_v : s.region_max_u;
  k.repeat = s.repeat;
  k.nearest = nearest ? 1 : 0;
  k.held = edge == __builtin_floorf(edge) && edge > -1048576.0f && edge < 1048576.0f && last < 1048576 ? 1 : 0;
  return k;
}

// Whether two samplers hold the same bytes, compared eight at a time (memcmp takes them one by one);
// inlined, as it is asked once a triangle.
__attribute__((always_inline)) inline bool same_sampler(const port_sampler& a, const port_sampler& b) {
  static_assert(sizeof(port_sampler) % 8 == 0);
  uint64_t differ = 0;
  for (size_t i = 0; i < sizeof(port_sampler); i += 8) {
    uint64_t x, y;
    memcpy(&x, reinterpret_cast<const uint8_t*>(&a) + i, 8);
    memcpy(&y, reinterpret_cast<const uint8_t*>(&b) + i, 8);
    differ |= x ^ y;
  }
  return differ == 0;
}

// The z buffer the native loops may use: the module's own tests make it on the first depth test
// that reaches it, so a depth-tested primitive goes native only once it exists at the frame's size.
bool z_ready_for(uint32_t test) {
  return !(test & 0x10000) || (port_raster.zbuffer && port_raster.z_width == flWidth && port_raster.z_height == flHeight);
}


}  // namespace

extern "C" {

uint32_t port_framebuffer_raw() { return framebuffer_ensure(); }

uint32_t port_framebuffer() {
  uint32_t fb = framebuffer_ensure();
  if (port_gpu_active()) {
    port_gpu_sync();
    fb = port_raster.framebuffer;
  }
  return fb;
}

void port_framebuffer_fill(uint32_t pixel) {
  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  uint8_t* p = port_at<uint8_t>(fb);
  size_t bytes = static_cast<size_t>(port_raster.fb_width) * static_cast<size_t>(port_raster.fb_height) * 4;
  if ((pixel & 0xFF) * 0x01010101u == pixel) {
    memset(p, static_cast<int>(pixel & 0xFF), bytes);
    return;
  }
  // The buffer's filled start copied over the rest, doubling: bulk copies instead of a word loop.
  memcpy(p, &pixel, 4);
  for (size_t done = 4; done < bytes; done *= 2) memcpy(p + done, p, done < bytes - done ? done : bytes - done);
}

// Whoever takes the address may write anywhere in it.
uint32_t port_zbuffer() {
  uint32_t z = zbuffer_ensure();
  z_mark_all();
  return z;
}

void port_zbuffer_clear() {
  if (!zbuffer_ensure()) return;
  int32_t row0 = z_dirty_row0 < 0 ? 0 : z_dirty_row0;
  int32_t row1 = z_dirty_row1 > port_raster.z_height ? port_raster.z_height : z_dirty_row1;
  if (row1 > row0) {
    size_t width = static_cast<size_t>(port_raster.z_width);
    memset(port_at<float>(port_raster.zbuffer) + static_cast<size_t>(row0) * width, 0,
           static_cast<size_t>(row1 - row0) * width * 4);
  }
  z_dirty_row0 = z_dirty_row1 = 0;
}

bool port_sampler_readable(const port_sampler* s) {
  return sampler_readable_with(*s, [](uint32_t address, uint64_t length) { return port_in_memory(address, length); });
}

void port_texel_fetch(const port_sampler* sampler, int32_t x, int32_t y, uint8_t* out) {
  uint32_t c = fetch(*sampler, x, y);
  memcpy(out, &c, 4);
}

void port_texture_sample(const port_sampler* sampler, float u, float v, uint8_t* out) {
  uint32_t c = 0;
  bool nearest = (flSystemRenderOperation & 0x10000) != 0;
  texture_ref t = texture_of(*sampler);
  by_format(sampler->pixel_format, [&]<int F>() { c = sample_as<F>(t, u, v, nearest); });
  memcpy(out, &c, 4);
}

int32_t port_pixel_test(uint32_t test, uint32_t index, uint32_t alpha, float depth) {
  return pixel_test(test, index, alpha, depth) ? 1 : 0;
}

void port_pixel_blend(uint8_t* destination, const uint8_t* source, uint64_t alpha) {
  uint32_t s;
  memcpy(&s, source, 4);
  blend(destination, s, blend_decode(alpha));
}

void port_draw_triangle(const void* vertices, const port_sampler* sampler) {
  port_draw_triangle_x(vertices, sampler, nullptr, nullptr);
}

}  // extern "C"

// The CPU path of port_draw_triangle_x (the emitters hand it the triangles that are not for the GPU).
// The host's loop works the triangle's job out itself from the request; the module only when the
// host refuses it.
void port_raster_triangle(const port_triangle_vertex* v, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context) {
  port_raster_triangles(v, 1, sampler, fog, context);
}

namespace {

// A triangle of a request drawn by the module's own loop (fog: its fog factors, or null); kept out
// of the list's loop, which mostly hands its triangles to the host.
__attribute__((noinline)) void raster_triangle_here(const port_triangle_vertex* v, const uint8_t* fog,
                                                    const triangle_request& r, uint8_t* pixels) {
  triangle_job j;
  if (!triangle_job_of(v, fog, r, j)) return;
  texture_ref t = {};
  if (r.textured) t = texture_of(j.sampler);
  auto z_of = [](uint32_t index) { return z_entry(index); };
  if (r.textured)
    by_format(j.sampler.pixel_format, [&]<int F>() { triangle_rows<F>(j, pixels, t, z_of); });
  else
    triangle_rows<-1>(j, pixels, t, z_of);
}

}  // namespace

// What the triangles of a list share is worked out at the first one with an area; the z buffer is
// looked at for each, since the module's own loop may make it on the way. A triangle's area is
// worked out once here (the first's while it is looked for): the figures hand over one a call.
void port_raster_triangles(const port_triangle_vertex* list, uint32_t triangles, const port_sampler* sampler,
                           const uint8_t* fog, const port_gs_context* context) {
  auto area_of = [](const port_triangle_vertex* v) {
    return (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
  };
  uint32_t first = 0;
  while (first < triangles && area_of(list + 3 * first) == 0.0f) first++;
  if (first == triangles) return;
  if (flPs2ZOpe.clear_pending) port_frame_clear();  // called only when a clear waits: most calls have none
  uint32_t test = context ? static_cast<uint32_t>(context->test) : port_gs_test;
  uint64_t alpha = port_triangle_alpha(context);
  uint32_t nearest = (flSystemRenderOperation & 0x10000) != 0 ? 1 : 0;
  // The request is kept from one list to the next while what it is made of stays the same (the
  // figures hand over one triangle a call, all in one state). Its sampler was found readable when
  // it was made, and memory only grows, so a sampler of the same bytes is readable still.
  static triangle_request r;
  static uint64_t request_alpha;
  static bool request_held = false;
  bool same = request_held && request_alpha == alpha && r.test == test && r.nearest == nearest &&
              r.fog_colour == flFogColor && r.frame_width == flWidth && r.frame_height == flHeight &&
              r.textured == (sampler ? 1u : 0u) && (!sampler || same_sampler(r.sampler, *sampler));
  if (!same && sampler && !port_sampler_readable(sampler)) return;
  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  if (!same || r.framebuffer != fb || r.fb_width != port_raster.fb_width || r.fb_height != port_raster.fb_height) {
    r.fog_colour = flFogColor;
    r.frame_width = flWidth, r.frame_height = flHeight;
    r.fb_width = port_raster.fb_width, r.fb_height = port_raster.fb_height;
    r.framebuffer = fb;
    r.test = test;
    r.blend = blend_decode(alpha);
    r.textured = sampler ? 1 : 0;
    r.nearest = nearest;
    if (sampler)
      r.sampler = *sampler;
    else
      r.sampler = {};
    request_alpha = alpha;
    request_held = true;
  }
  uint8_t* pixels = port_at<uint8_t>(fb);
  auto mark = [test](const port_triangle_vertex* v) {
    float y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 3; i++) {
      y0 = v[i].y < y0 ? v[i].y : y0;
      y1 = v[i].y > y1 ? v[i].y : y1;
    }
    z_mark_span(test, y0, y1);
  };
  uint32_t marked = first;  // the z rows of the triangles before this one are marked
  for (uint32_t k = first; k < triangles; k++) {
    const port_triangle_vertex* v = list + 3 * k;
    if (k != first && area_of(v) == 0.0f) continue;
    r.zbuffer = (test & 0x10000) ? port_raster.zbuffer : 0;
    r.z_size = port_raster.z_size;
    if (port_raster_native && z_ready_for(test)) {
      // The rest of the list goes to the host in one call, its z rows marked first; the host
      // stops before a triangle it refuses, which is drawn here.
      for (; r.zbuffer && marked < triangles; marked++)
        if (marked == k || area_of(list + 3 * marked) != 0.0f) mark(list + 3 * marked);
      r.vertices = port_addr(v);
      r.fog = fog ? port_addr(fog + 3 * k) : 0;
      r.drawn = 0;
      uint32_t taken = port_host_raster_triangles(&r, triangles - k);
      port_raster_native_count += r.drawn;
      k += taken;
      if (k == triangles) break;
      v = list + 3 * k;
    }
    if (r.zbuffer && marked <= k) {
      mark(v);
      marked = k + 1;
    }
    raster_triangle_here(v, fog ? fog + 3 * k : nullptr, r, pixels);
  }
}

// The rectangle emitter's CPU path: one pixel after another over the rectangle's pixel range.
void port_raster_rectangle(float xmin, float ymin, float xmax, float ymax, float depth, float u_min, float v_min,
                           float u_max, float v_max, const uint8_t* rgba, const port_sampler* sampler) {
  if (sampler && !port_sampler_readable(sampler)) return;
  uint32_t fb = framebuffer_ensure();
  if (!fb) return;
  uint8_t* pixels = port_at<uint8_t>(fb);
  int32_t width = flWidth;
  // The sprite rule of the console (and of the GPU path): a pixel is covered when its own
  // coordinate lies in [min, max), so an edge on a half or quarter pixel starts at the next whole one.
  int32_t row0 = ceil_i(ymin), row1 = ceil_i(ymax), col0 = ceil_i(xmin), col1 = ceil_i(xmax);
  if (row0 < 0) row0 = 0;
  if (col0 < 0) col0 = 0;
  if (row1 > flHeight) row1 = flHeight;
  if (col1 > width) col1 = width;
  if (row1 > port_raster.fb_height) row1 = port_raster.fb_height;
  if (col1 > port_raster.fb_width) col1 = port_raster.fb_width;
  if (row1 <= row0 || col1 <= col0) return;
  rect_job j = {};
  j.framebuffer = fb;
  j.width = width;
  j.test = port_gs_test;
  j.zbuffer = (j.test & 0x10000) ? port_raster.zbuffer : 0;
  j.z_size = port_raster.z_size;
  if (j.zbuffer) z_mark_rows(row0, row1);
  j.depth = depth;
  j.colour = pack(rgba[0], rgba[1], rgba[2], rgba[3]);
  j.blend = blend_decode(port_gs_alpha);
  j.textured = sampler ? 1 : 0;
  j.nearest = (flSystemRenderOperation & 0x10000) != 0 ? 1 : 0;
  if (sampler) j.sampler = *sampler;
  const port_sampler& texture = j.sampler;
  bool nearest = j.nearest != 0;
  bool native = port_raster_native && z_ready_for(j.test);
  // u depends on the column only, v on the row: the texel columns, rows and fractions sampling
  // takes from them are worked out once a column and once a row (as sample_as does), not once a
  // pixel, in blocks of up to 4096 x 4096 pixels (each pixel is drawn once, so the order of the
  // blocks changes nothing).
  static int32_t column_x0[4096], column_x1[4096];
  static float column_fx[4096];
  static uint32_t row_r0[4096], row_r1[4096];
  static float row_fy[4096];
  rect_tables tables = {column_x0, column_x1, column_fx, row_r0, row_r1, row_fy};
  j.column_x0 = port_addr(column_x0), j.column_x1 = port_addr(column_x1), j.column_fx = port_addr(column_fx);
  j.row_r0 = port_addr(row_r0), j.row_r1 = port_addr(row_r1), j.row_fy = port_addr(row_fy);
  // The tables last worked out, kept while the next rectangle's keys match theirs.
  static axis_key columns_held = {}, rows_held = {};
  texture_ref t = {};
  if (sampler) t = texture_of(texture);
  for (int32_t c = col0; c < col1; c += 4096) {
    j.col0 = c;
    j.col1 = col1 - c > 4096 ? c + 4096 : col1;
    axis_key columns = {};
    if (sampler) columns = axis_key_of(xmin, xmax, u_min, u_max, j.col0, j.col1, texture, false, nearest);
    if (sampler && !(columns.held && columns == columns_held))
      for (int32_t px = j.col0; px < j.col1; px++) {
        float u = (static_cast<float>(px) + 0.5f - xmin) / (xmax - xmin) * (u_max - u_min) + u_min;
        float tu = u * static_cast<float>(texture.width);
        int32_t i = px - j.col0;
        if (nearest) {
          column_x0[i] = wrap_u(texture, floor_i(tu));
          continue;
        }
        float bx = tu - 0.5f;
        int32_t x = floor_i(bx);
        column_fx[i] = bx - static_cast<float>(x);
        column_x0[i] = wrap_u(texture, x);
        column_x1[i] = wrap_u(texture, x + 1);
      }
    columns_held = columns;
    for (int32_t r = row0; r < row1; r += 4096) {
      j.row0 = r;
      j.row1 = row1 - r > 4096 ? r + 4096 : row1;
      axis_key rows = {};
      if (sampler) rows = axis_key_of(ymin, ymax, v_min, v_max, j.row0, j.row1, texture, true, nearest);
      if (sampler && !(rows.held && rows == rows_held))
        for (int32_t py = j.row0; py < j.row1; py++) {
          float v = (static_cast<float>(py) + 0.5f - ymin) / (ymax - ymin) * (v_max - v_min) + v_min;
          float tv = v * static_cast<float>(texture.height);
          uint32_t w = static_cast<uint32_t>(texture.width);
          int32_t i = py - j.row0;
          if (nearest) {
            row_r0[i] = static_cast<uint32_t>(wrap_v(texture, floor_i(tv))) * w;
            continue;
          }
          float by = tv - 0.5f;
          int32_t y = floor_i(by);
          row_fy[i] = by - static_cast<float>(y);
          row_r0[i] = static_cast<uint32_t>(wrap_v(texture, y)) * w;
          row_r1[i] = static_cast<uint32_t>(wrap_v(texture, y + 1)) * w;
        }
      rows_held = rows;
      if (native && port_host_raster_rect(&j)) {
        port_raster_native_count++;
        continue;
      }
      auto z_of = [](uint32_t index) { return z_entry(index); };
      if (sampler)
        by_format(texture.pixel_format,
                  [&]<int F>() { rect_rows<F>(j, pixels, t, tables, bilinear, z_of); });
      else
        rect_rows<-1>(j, pixels, t, tables, bilinear, z_of);
    }
  }
}
