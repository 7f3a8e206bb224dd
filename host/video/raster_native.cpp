// The CPU path's pixel loops run natively: the module settles a rectangle or a triangle (its
// texel columns and rows, its edges and vertex terms) and hands it over; the loop here is the
// module's own (port/hal/raster_pixel_ops.h), compiled for this processor, with the rectangles'
// bilinear filter in SSE over the four channels. Every range is checked before a loop runs; a
// primitive that fails a check is refused and the module draws it itself.
#include <emmintrin.h>
#include <string.h>

#include "host/guest_memory.h"
#include "host/imports.h"
#include "port/hal/raster_jobs.h"
#include "port/hal/raster_pixel_ops.h"

using namespace raster_ops;

namespace {

inline __m128 channels_of(uint32_t c) {
  __m128i zero = _mm_setzero_si128();
  __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), zero), zero);
  return _mm_cvtepi32_ps(v);
}

// The module's bilinear filter, four channels at once: top = a + (b - a) fx, bottom = c + (d - c)
// fx, (bottom - top) fy + top + 0.5, in the same order of single-precision operations, truncated
// into 0..255 with NaN 0 (max first: it gives its second operand, 0, for a NaN).
inline uint32_t bilinear_sse(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, float fx, float fy) {
  __m128 a = channels_of(t00), b = channels_of(t10), c = channels_of(t01), d = channels_of(t11);
  __m128 x = _mm_set1_ps(fx), y = _mm_set1_ps(fy);
  __m128 top = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), x));
  __m128 bottom = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(d, c), x));
  __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(bottom, top), y), top), _mm_set1_ps(0.5f));
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  __m128i i = _mm_cvttps_epi32(v);
  i = _mm_packs_epi32(i, i);
  i = _mm_packus_epi16(i, i);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(i));
}

bool inside(uint32_t address, uint64_t length) {
  return address != 0 && static_cast<uint64_t>(address) + length <= host_guest_size();
}

// The pixel range inside the framebuffer (and the z buffer when the test reads it).
template <typename Job>
bool target_readable(const Job& j) {
  if (j.width <= 0 || j.col0 < 0 || j.row0 < 0 || j.col1 <= j.col0 || j.row1 <= j.row0 || j.col1 > j.width)
    return false;
  uint64_t end = static_cast<uint64_t>(j.row1 - 1) * static_cast<uint64_t>(j.width) + static_cast<uint64_t>(j.col1);
  if (!inside(j.framebuffer, end * 4)) return false;
  if ((j.test & 0x10000) && j.zbuffer && (end > j.z_size || !inside(j.zbuffer, end * 4))) return false;
  return !j.textured || sampler_readable_with(j.sampler, inside);
}

template <typename Job>
texture_ref texture_in_memory(const Job& j, uint8_t* base) {
  texture_ref t = {};
  if (!j.textured) return t;
  t.s = j.sampler;
  t.pixels = base + j.sampler.pixels;
  t.palette = j.sampler.palette ? base + j.sampler.palette : nullptr;
  return t;
}

// The tables' columns and rows must also lie inside the texture.
bool tables_readable(const rect_job& j, const rect_tables& t) {
  uint32_t columns = static_cast<uint32_t>(j.col1 - j.col0), rows = static_cast<uint32_t>(j.row1 - j.row0);
  if (columns > 4096 || rows > 4096) return false;
  bool bilinear = !j.nearest;
  for (uint32_t i = 0; i < columns; i++) {
    if (t.x0[i] < 0 || t.x0[i] >= j.sampler.width) return false;
    if (bilinear && (t.x1[i] < 0 || t.x1[i] >= j.sampler.width)) return false;
  }
  uint64_t last_row = static_cast<uint64_t>(j.sampler.height - 1) * static_cast<uint64_t>(j.sampler.width);
  for (uint32_t i = 0; i < rows; i++) {
    if (t.r0[i] > last_row) return false;
    if (bilinear && t.r1[i] > last_row) return false;
  }
  return true;
}

}  // namespace

// 1 when drawn; 0 when a range check refused the rectangle (nothing was touched).
int32_t host_raster_rect(uint32_t job_address) {
  if (!inside(job_address, sizeof(rect_job))) return 0;
  rect_job j;
  uint8_t* base = host_guest_base();
  memcpy(&j, base + job_address, sizeof j);
  if (!target_readable(j)) return 0;
  rect_tables tables = {};
  if (j.textured) {
    uint64_t columns = static_cast<uint64_t>(j.col1 - j.col0) * 4, rows = static_cast<uint64_t>(j.row1 - j.row0) * 4;
    if (!inside(j.column_x0, columns) || !inside(j.row_r0, rows)) return 0;
    if (!j.nearest && (!inside(j.column_x1, columns) || !inside(j.column_fx, columns) || !inside(j.row_r1, rows) ||
                       !inside(j.row_fy, rows)))
      return 0;
    tables.x0 = reinterpret_cast<const int32_t*>(base + j.column_x0);
    tables.r0 = reinterpret_cast<const uint32_t*>(base + j.row_r0);
    if (!j.nearest) {
      tables.x1 = reinterpret_cast<const int32_t*>(base + j.column_x1);
      tables.fx = reinterpret_cast<const float*>(base + j.column_fx);
      tables.r1 = reinterpret_cast<const uint32_t*>(base + j.row_r1);
      tables.fy = reinterpret_cast<const float*>(base + j.row_fy);
    }
    if (!tables_readable(j, tables)) return 0;
  }
  texture_ref t = texture_in_memory(j, base);
  uint8_t* pixels = base + j.framebuffer;
  float* z = j.zbuffer ? reinterpret_cast<float*>(base + j.zbuffer) : nullptr;
  auto z_of = [z](uint32_t index) { return z ? z + index : nullptr; };
  if (!j.textured)
    rect_rows<-1>(j, pixels, t, tables, bilinear_sse, z_of);
  else
    by_format(j.sampler.pixel_format, [&]<int F>() { rect_rows<F>(j, pixels, t, tables, bilinear_sse, z_of); });
  return 1;
}

int32_t host_raster_triangle(uint32_t job_address) {
  if (!inside(job_address, sizeof(triangle_job))) return 0;
  triangle_job j;
  uint8_t* base = host_guest_base();
  memcpy(&j, base + job_address, sizeof j);
  if (!target_readable(j)) return 0;
  texture_ref t = texture_in_memory(j, base);
  uint8_t* pixels = base + j.framebuffer;
  float* z = j.zbuffer ? reinterpret_cast<float*>(base + j.zbuffer) : nullptr;
  auto z_of = [z](uint32_t index) { return z ? z + index : nullptr; };
  if (!j.textured)
    triangle_rows<-1>(j, pixels, t, z_of);
  else
    by_format(j.sampler.pixel_format, [&]<int F>() { triangle_rows<F>(j, pixels, t, z_of); });
  return 1;
}

HOST_IMPORT(port_host_raster_rect)(Z_env_instance_t*, uint32_t job_address) -> uint32_t {
  return static_cast<uint32_t>(host_raster_rect(job_address));
}

HOST_IMPORT(port_host_raster_triangle)(Z_env_instance_t*, uint32_t job_address) -> uint32_t {
  return static_cast<uint32_t>(host_raster_triangle(job_address));
}
