// The CPU path's pixel loops run natively: the module settles a rectangle (its texel columns and
// rows) or asks for a triangle (whose edges and vertex terms are worked out here by the module's
// own set-up) and hands it over; the loops here give the bytes of the module's own
// (port/hal/raster_pixel_ops.h) but are specialised once a primitive by what stays the same over
// its pixels (texel and palette format, filter, pixel test on or off, blend kind), with the
// bilinear filter in SSE over the four channels and a triangle's weights, colours and texel
// coordinates four pixels at a time. Every single-precision operation is the module's, in the
// module's order (compiled without contraction), so the results are the same bits. Every range is
// checked before a loop runs; a primitive that fails a check is refused and the module draws it
// itself.
#include <string.h>

#include <vector>

#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/video/raster_native_loops.h"

using namespace raster_native;

namespace {

// [address, address + length) inside module memory of size bytes (never at address 0).
bool inside_of(uint64_t size, uint32_t address, uint64_t length) {
  return address != 0 && static_cast<uint64_t>(address) + length <= size;
}

// The pixel range inside the framebuffer (and the z buffer when the test reads it); in(address,
// length) tells whether a range lies inside module memory.
template <typename Job, typename In>
bool target_range_readable(const Job& j, In&& in) {
  if (j.width <= 0 || j.col0 < 0 || j.row0 < 0 || j.col1 <= j.col0 || j.row1 <= j.row0 || j.col1 > j.width)
    return false;
  uint64_t end = static_cast<uint64_t>(j.row1 - 1) * static_cast<uint64_t>(j.width) + static_cast<uint64_t>(j.col1);
  if (!in(j.framebuffer, end * 4)) return false;
  return !((j.test & 0x10000) && j.zbuffer && (end > j.z_size || !in(j.zbuffer, end * 4)));
}

// That, and the texels the primitive samples.
template <typename Job, typename In>
bool target_readable(const Job& j, In&& in) {
  return target_range_readable(j, in) && (!j.textured || sampler_readable_with(j.sampler, in));
}

template <typename Job>
texture_ref texture_in_memory(const Job& j, uint8_t* base) {
  texture_ref t;
  t.s = j.sampler;  // all zero when untextured
  t.pixels = j.textured ? base + j.sampler.pixels : nullptr;
  t.palette = j.textured && j.sampler.palette ? base + j.sampler.palette : nullptr;
  return t;
}

// The tables' columns and rows must also lie inside the texture. Every entry is checked (no early
// way out), so the loops run on vectors: a sprite's checks are much of its cost.
bool tables_readable(const rect_job& j, const rect_tables& t) {
  uint32_t columns = static_cast<uint32_t>(j.col1 - j.col0), rows = static_cast<uint32_t>(j.row1 - j.row0);
  if (columns > 4096 || rows > 4096 || j.sampler.width <= 0) return false;
  bool bilinear = !j.nearest;
  const uint32_t width = static_cast<uint32_t>(j.sampler.width);
  uint32_t outside = 0;
  for (uint32_t i = 0; i < columns; i++) outside |= static_cast<uint32_t>(t.x0[i]) >= width;
  if (bilinear)
    for (uint32_t i = 0; i < columns; i++) outside |= static_cast<uint32_t>(t.x1[i]) >= width;
  uint64_t last_row = static_cast<uint64_t>(j.sampler.height - 1) * static_cast<uint64_t>(j.sampler.width);
  const uint32_t last = last_row > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(last_row);
  for (uint32_t i = 0; i < rows; i++) outside |= t.r0[i] > last;
  if (bilinear)
    for (uint32_t i = 0; i < rows; i++) outside |= t.r1[i] > last;
  return !outside;
}

// The colour that leaves a texel as it is (texel x 0x80 >> 7).
constexpr uint32_t untinted = 0x80808080u;

// Every pixel takes one texel as it is (nearest, or both fractions 0 throughout: the filter's
// steps add zeros), so its colour is that texel modulated.
bool takes_texels_as_they_are(const rect_job& j, const rect_tables& t) {
  if (j.nearest) return true;
  uint32_t off = 0;
  for (int32_t i = 0; i < j.col1 - j.col0; i++) off |= t.fx[i] != 0.0f;
  for (int32_t i = 0; i < j.row1 - j.row0; i++) off |= t.fy[i] != 0.0f;
  return !off;
}

// The widest groups the processor takes (16 with AVX-512, 8 with AVX2, else 4), or fewer when a
// test asks for a narrower loop to compare.
int32_t supported_lanes() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl"))
    return 16;
  return __builtin_cpu_supports("avx2") ? 8 : 4;
}

int32_t lanes_in_use = supported_lanes();

}  // namespace

int32_t raster_native::triangle_lanes() { return lanes_in_use; }

// 1 when drawn; 0 when a range check refused the rectangle (nothing was touched).
int32_t host_raster_rect(uint32_t job_address) {
  // The memory's base and size read once for the call's checks (a sprite's are much of its cost).
  const host_guest_view memory = host_guest_memory();
  const uint64_t size = memory.size;
  auto inside = [size](uint32_t address, uint64_t length) { return inside_of(size, address, length); };
  if (!inside(job_address, sizeof(rect_job))) return 0;
  rect_job j;
  uint8_t* base = memory.base;
  memcpy(&j, base + job_address, sizeof j);
  if (!target_readable(j, inside)) return 0;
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
  bool tested = j.test != 0;
  int kind = blend_kind(j.blend);
  if (!j.textured) {
    draw_rect_class<-1, 0>(j, pixels, t, tables, z, true, tested, kind);
    return 1;
  }
  auto draw = [&]<int F, int P>() { draw_rect_class<F, P>(j, pixels, t, tables, z, j.nearest != 0, tested, kind); };
  // A texture no larger than the rectangle (a sprite's) is decoded into four-byte texels once,
  // rather than up to four times a pixel.
  uint64_t texels = static_cast<uint64_t>(j.sampler.width) * static_cast<uint64_t>(j.sampler.height);
  uint64_t area = static_cast<uint64_t>(j.col1 - j.col0) * static_cast<uint64_t>(j.row1 - j.row0);
  if (j.sampler.pixel_format == 0 || texels > area || texels > (1u << 20)) {
    with_texels(j.sampler, draw);
    return 1;
  }
  // The last texture decoded, kept with the bytes it was decoded from: the same bytes at the same
  // place in the same formats decode to the same texels (sprites drawn from one sheet).
  struct decoded_texture {
    port_sampler key;
    std::vector<uint8_t> source;
    std::vector<uint32_t> texels;
    // The texels modulated by tint, when tinted: for rectangles whose pixels take their texels as
    // they are, modulated before the draw rather than a pixel at a time.
    bool tinted;
    uint32_t tint;
    std::vector<uint32_t> modulated;
  };
  static thread_local decoded_texture decoded;
  const port_sampler& s = j.sampler;
  size_t texel_bytes = static_cast<size_t>(texture_bytes(s.width, s.height, s.pixel_format));
  size_t palette_size = s.pixel_format == 19 || s.pixel_format == 20
                            ? static_cast<size_t>(s.pixel_format == 19 ? 256 : 16) * static_cast<size_t>(palette_bytes(s.palette_format))
                            : 0;
  const port_sampler& k = decoded.key;
  bool same = k.pixels == s.pixels && k.width == s.width && k.height == s.height && k.pixel_format == s.pixel_format &&
              (palette_size == 0 || (k.palette == s.palette && k.palette_format == s.palette_format)) &&
              decoded.source.size() == texel_bytes + palette_size &&
              memcmp(decoded.source.data(), t.pixels, texel_bytes) == 0 &&
              (palette_size == 0 || memcmp(decoded.source.data() + texel_bytes, t.palette, palette_size) == 0);
  if (!same) {
    decoded.tinted = false;
    decoded.key = s;
    decoded.source.assign(t.pixels, t.pixels + texel_bytes);
    if (palette_size) decoded.source.insert(decoded.source.end(), t.palette, t.palette + palette_size);
    decoded.texels.resize(texels);
    with_texels(s, [&]<int F, int P>() {
      uint32_t w = static_cast<uint32_t>(s.width), h = static_cast<uint32_t>(s.height);
      uint32_t* out = decoded.texels.data();
      for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) *out++ = texel<F, P>(t, static_cast<int32_t>(x), y * w);
    });
  }
  t.pixels = reinterpret_cast<const uint8_t*>(decoded.texels.data());
  if (j.colour != untinted && takes_texels_as_they_are(j, tables)) {
    if (!decoded.tinted || decoded.tint != j.colour) {
      const uint32_t tint[4] = {j.colour & 0xFF, j.colour >> 8 & 0xFF, j.colour >> 16 & 0xFF, j.colour >> 24};
      decoded.modulated.resize(texels);
      for (uint64_t i = 0; i < texels; i++) decoded.modulated[i] = modulate(decoded.texels[i], tint);
      decoded.tinted = true, decoded.tint = j.colour;
    }
    t.pixels = reinterpret_cast<const uint8_t*>(decoded.modulated.data());
    j.colour = untinted;
  }
  draw.template operator()<0, 0>();
  return 1;
}

namespace {

// What the triangles of a request share, kept from one request to the next while the request
// (all but its vertices, fog factors and drawn count) and the memory stay the same: the figures
// hand over one triangle a request, all with the same texture and state. The texture's range is
// checked when the plan is made; the bytes it reads are read afresh by every triangle.
struct triangle_plan {
  bool held, shared_held;
  bool frame_inside;  // every triangle's pixel range lies inside memory (frame_readable)
  triangle_request request;  // whose fog address tells whether its triangles are fogged
  uint8_t* base;
  uint64_t size;
  triangle_draw draw;
  triangle_job job;  // the request's part set with the plan, each triangle's own written over it
  wide_terms terms;  // the shared ones made at the first triangle with pixels to draw; each one's own over them
};

// The bytes of a request that decide a plan: from the fog colour to the drawn count.
constexpr size_t plan_key_from = offsetof(triangle_request, fog_colour);
constexpr size_t plan_key_to = offsetof(triangle_request, drawn);
static_assert(sizeof(triangle_request) % 16 == 0 && plan_key_from == 8 && plan_key_to == sizeof(triangle_request) - 4);

// The key compared in place, in the 16-byte pieces a request is copied in (a load across two of
// them waits for both stores), the bytes outside it masked off.
bool same_key(const triangle_request& a, const triangle_request& b) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&a);
  const uint8_t* q = reinterpret_cast<const uint8_t*>(&b);
  auto piece = [&](size_t at) {
    return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at)));
  };
  constexpr size_t last = sizeof(triangle_request) - 16;
  __m128i differ = _mm_or_si128(_mm_and_si128(piece(0), _mm_setr_epi32(0, 0, -1, -1)),
                                _mm_and_si128(piece(last), _mm_setr_epi32(-1, -1, -1, 0)));
  for (size_t at = 16; at < last; at += 16) differ = _mm_or_si128(differ, piece(at));
  return _mm_testz_si128(differ, differ) != 0;
}

// Whether the largest pixel range a triangle of the request can have (the frame's, within the
// framebuffer: triangle_terms_of clips to both) is inside memory, and so every triangle's.
template <typename In>
bool frame_readable(const triangle_request& r, In&& in) {
  // The frame's sides are whole floats, so no bound clipped to one passes it.
  if (r.frame_width > (1 << 24) || r.frame_height > (1 << 24)) return false;
  triangle_job whole = {};
  whole.framebuffer = r.framebuffer, whole.width = r.frame_width;
  whole.zbuffer = r.zbuffer, whole.z_size = r.z_size, whole.test = r.test;
  whole.row1 = r.frame_height < r.fb_height ? r.frame_height : r.fb_height;
  whole.col1 = r.frame_width < r.fb_width ? r.frame_width : r.fb_width;
  return target_range_readable(whole, in);
}

bool plan_holds(const triangle_plan& p, const triangle_request& r, uint8_t* base, uint64_t size) {
  return p.held && p.base == base && p.size == size && (p.request.fog != 0) == (r.fog != 0) && same_key(p.request, r);
}

}  // namespace

// The triangles of a request's list (count of them: their vertices, and fog factors when fogged,
// back to back from the request's addresses), each drawn as the module draws it. Returns how many
// were taken (drawn, or with no pixel to draw) before the first that a range check refused, which
// the module draws itself; the request's drawn counts those drawn here.
uint32_t host_raster_triangles(uint32_t request_address, uint32_t count) {
  // The memory's size read once for the list's range checks.
  const host_guest_view memory = host_guest_memory();
  const uint64_t size = memory.size;
  auto in = [size](uint32_t address, uint64_t length) { return inside_of(size, address, length); };
  if (!in(request_address, sizeof(triangle_request))) return 0;
  triangle_request r;
  uint8_t* base = memory.base;
  memcpy(&r, base + request_address, sizeof r);
  const uint64_t vertex_bytes = static_cast<uint64_t>(count) * 3 * sizeof(port_triangle_vertex);
  if (!in(r.vertices, vertex_bytes) || (r.fog && !in(r.fog, static_cast<uint64_t>(count) * 3))) return 0;
  static thread_local triangle_plan plan = {};
  if (!plan_holds(plan, r, base, size)) {
    // What the list shares: its texture (checked once) and the draw's class.
    plan.held = false;
    if (r.textured && !sampler_readable_with(r.sampler, in)) return 0;
    const bool tested = r.test != 0;
    const int kind = blend_kind(r.blend);
    if (!r.textured)
      plan.draw = triangle_draw_of<-1, 0>(true, tested, kind);
    else
      with_texels(r.sampler, [&]<int F, int P>() { plan.draw = triangle_draw_of<F, P>(r.nearest != 0, tested, kind); });
    triangle_state_of(r, r.fog != 0, plan.job);
    plan.frame_inside = frame_readable(r, in);
    plan.request = r, plan.base = base, plan.size = size;
    plan.held = true, plan.shared_held = false;
  }
  uint32_t k = 0, drawn = 0;
  for (; k < count; k++) {
    uint8_t fog[3];
    if (r.fog) memcpy(fog, base + r.fog + 3 * k, sizeof fog);
    triangle_job& j = plan.job;
    const uint8_t* v = base + r.vertices + k * 3 * sizeof(port_triangle_vertex);
    if (!triangle_terms_of(v, r.fog ? fog : nullptr, r, j, plan.terms)) continue;  // no pixel to draw
    if (!plan.frame_inside && !target_range_readable(j, in)) break;
    if (!plan.shared_held) {
      float* z = j.zbuffer ? reinterpret_cast<float*>(base + j.zbuffer) : nullptr;
      add_shared_terms(j, texture_in_memory(j, base), base + j.framebuffer, z, plan.terms);
      plan.shared_held = true;
    }
    plan.draw(j, plan.terms);
    drawn++;
  }
  memcpy(base + request_address + offsetof(triangle_request, drawn), &drawn, sizeof drawn);
  return k;
}

HOST_IMPORT(port_host_raster_rect)(Z_env_instance_t*, uint32_t job_address) -> uint32_t {
  return static_cast<uint32_t>(host_raster_rect(job_address));
}

HOST_IMPORT(port_host_raster_triangles)(Z_env_instance_t*, uint32_t request_address, uint32_t count) -> uint32_t {
  return host_raster_triangles(request_address, count);
}

// The triangle loops' pixels a vector: lanes 4, 8 or 16 is taken when the processor has it (0 the
// widest it has); returns the lanes in use.
HOST_IMPORT(port_host_raster_lanes)(Z_env_instance_t*, uint32_t lanes) -> uint32_t {
  int32_t widest = supported_lanes();
  if (lanes == 0) lanes_in_use = widest;
  else if ((lanes == 4 || lanes == 8 || lanes == 16) && static_cast<int32_t>(lanes) <= widest) lanes_in_use = static_cast<int32_t>(lanes);
  return static_cast<uint32_t>(lanes_in_use);
}
