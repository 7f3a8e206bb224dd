// The library's sprites, rectangles and triangles as HAL primitives: vertices and a state for the
// GPU path (through the widescreen step to the submitter), or pixels of the framebuffer on the CPU
// path.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/renderer.h"
#include "port/hal/texture_cache.h"
#include "port/hal/texture_records.h"
#include "port/hal/triangle_lists.h"
#include "port/runtime/absent_services.h"

namespace {

// The sprite record: 13 words.
struct sprite_record {
  float x0, y0;
  // Not read here, but the words keep the later fields at their offsets.
  uint32_t unused2, unused3;
  float x1, y1;
  float z;  // the library's -1..1
  uint32_t unused7;
  uint32_t colour;  // 0xAARRGGBB
  float u0, v0, u1, v1;
};
// Callers pass records as untyped pointers that are cast to this layout, so padding or a changed
// field would shift every later value.
static_assert(sizeof(sprite_record) == 52);

// v & (v - 1) drops the lowest set bit: 64 leaves 0, 96 leaves 64. Zero would pass that test,
// hence v > 0.
bool power_of_two(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Keeps the divisions by depth_max away from zero while no depth range is set.
float depth_divisor() { return flPs2State.depth_max > 0.0f ? flPs2State.depth_max : 1.0f; }

float depth_of(float z) { return (1.0f - z) * 0.5f * flPs2State.depth_max; }

void set_vertex(port_hal_vertex& v, float x, float y, float z, float u, float t, float q, const uint8_t* rgba,
                uint8_t fog) {
  v.x = x;
  v.y = y;
  v.z = z;
  v.u = u;
  v.v = t;
  v.q = q;
  // Writes r, g, b and a in one go, so the four must stay adjacent and in this order in
  // port_hal_vertex.
  memcpy(&v.r, rgba, 4);
  const uint32_t tail = fog;  // fog, then half_pixel and reserved at 0
  memcpy(&v.fog, &tail, 4);
}

// Limits sampling to the sampler's region. It is used where the vertices carry texel coordinates
// of the whole texture and the region's sides are powers of two.
void set_region(port_hal_state& state, const port_sampler* s) {
  state.wrap_u = 2;
  state.wrap_v = 2;
  state.min_u = static_cast<uint16_t>(s->region_min_u);
  state.max_u = static_cast<uint16_t>(s->region_max_u);
  state.min_v = static_cast<uint16_t>(s->region_min_v);
  state.max_v = static_cast<uint16_t>(s->region_max_v);
}

// Corners in any order; the texture coordinates follow their corners.
void emit_rectangle(float x0, float y0, float x1, float y1, float depth, float u0, float v0, float u1, float v1,
                    const uint8_t* rgba, const port_sampler* sampler) {
  float xmin = x0 < x1 ? x0 : x1, xmax = x0 < x1 ? x1 : x0;
  float ymin = y0 < y1 ? y0 : y1, ymax = y0 < y1 ? y1 : y0;
  // With x0 = 50, x1 = 10, u0 = 0 and u1 = 1 the left edge, 10, gets u 1 and the right edge gets
  // 0, so the picture comes out mirrored.
  float ua = x1 < x0 ? u1 : u0, ub = x0 > x1 ? u0 : u1;
  float va = y0 > y1 ? v1 : v0, vb = y0 > y1 ? v0 : v1;
  // Written as negated comparisons so that NaN corners are dropped along with empty rectangles.
  // Nothing has been touched yet, so a pending clear stays pending.
  if (!(xmin < xmax) || !(ymin < ymax)) return;
  port_gs_alpha_update();
  // The clear left by the last flip has to go out before the first primitive; carried out later,
  // it would wipe what was drawn.
  port_frame_clear();

  if (!port_gpu_active()) {
    port_raster_rectangle(xmin, ymin, xmax, ymax, depth, ua, va, ub, vb, rgba, sampler);
    return;
  }
  int32_t rx = 0, ry = 0, rw = 0, rh = 0;
  uint32_t texture = 0;
  if (sampler) {
    texture = port_texture_resolve(sampler, &rx, &ry, &rw, &rh);
    // Without a host texture the rectangle is dropped, and the divisions by rw and rh below are
    // not reached.
    if (!texture) return;
  }
  port_hal_state state;
  port_hal_build_state(&state, port_gs_alpha, port_gs_test, sampler, texture);
  float z = depth / depth_divisor();
  // Half a pixel's step in texture coordinates, to match corners moved by 0.5. For x from 10 to 20
  // and u from 0 to 1 it is 0.05, the value the unmoved rectangle has at x 10.5.
  float du = (ub - ua) * 0.5f / (xmax - xmin);
  float dv = (vb - va) * 0.5f / (ymax - ymin);
  port_hal_vertex v[2];
  set_vertex(v[0], xmin + 0.5f, ymin + 0.5f, z, ua + du, va + dv, 1.0f, rgba, 255);
  set_vertex(v[1], xmax + 0.5f, ymax + 0.5f, z, ub + du, vb + dv, 1.0f, rgba, 255);
  if (sampler) {
    float tw = static_cast<float>(sampler->width), th = static_cast<float>(sampler->height);
    for (port_hal_vertex& c : v) {
      // From coordinates of the whole texture to those of the resolved part: u 0.375 of a width of
      // 256 is texel 96, and with rx 64 and rw 128 that gives 0.25.
      c.u = (c.u * tw - static_cast<float>(rx)) / static_cast<float>(rw);
      c.v = (c.v * th - static_cast<float>(ry)) / static_cast<float>(rh);
    }
    // Of the three sampler cases, only a region with a side that is not a power of two keeps the
    // moved corners and remapped coordinates from above. The other two start again from the plain
    // corners: this one with texel coordinates, the one without a region with the coordinates as
    // given.
    if (sampler->region && power_of_two(rw) && power_of_two(rh)) {
      set_vertex(v[0], xmin, ymin, z, ua * tw, va * th, 1.0f, rgba, 255);
      set_vertex(v[1], xmax, ymax, z, ub * tw, vb * th, 1.0f, rgba, 255);
      state.coord_mode = 2;
      set_region(state, sampler);
    } else if (sampler->region) {
      state.coord_mode = 0;
    } else {
      set_vertex(v[0], xmin, ymin, z, ua, va, 1.0f, rgba, 255);
      set_vertex(v[1], xmax, ymax, z, ub, vb, 1.0f, rgba, 255);
      state.coord_mode = 2;
    }
  }
  // Has to follow the last set_vertex, which zeroes half_pixel. For textured rectangles, 1 marks
  // the corners moved by 0.5 and 0 the unmoved ones.
  v[0].half_pixel = state.coord_mode == 2 ? 0 : 1;
  port_wide_submit(PORT_HAL_RECTANGLES, &state, v, 2);
}

// Twice the signed area: (0,0), (4,0), (0,3) gives 12, and the other winding -12. Callers only
// compare it with 0.
float area_of(const port_triangle_vertex* t) {
  return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
}

// Triangles a submission holds at most.
constexpr uint32_t gpu_list_room = 256;

// Triangles of one sampler, fog and context: the state and the texture are worked out once, at
// the first triangle with an area, and the triangles go to the submitter together. Kept out of
// line: inlined, its frame would be set up on the CPU path's calls too.
__attribute__((noinline)) void emit_triangles_gpu(const port_triangle_vertex* list, uint32_t triangles, const port_sampler* sampler,
                        const uint8_t* fog, const port_gs_context* context) {
  uint32_t first = 0;
  while (first < triangles && area_of(list + 3 * first) == 0.0f) first++;
  // A list without any area returns before the clear, the texture lookup and the state are
  // touched.
  if (first == triangles) return;
  uint32_t test = context ? static_cast<uint32_t>(context->test) : port_gs_test;
  port_frame_clear();
  int32_t rx = 0, ry = 0, rw = 0, rh = 0;
  uint32_t texture = 0;
  if (sampler) {
    texture = port_texture_resolve(sampler, &rx, &ry, &rw, &rh);
    if (!texture) return;
  }
  uint64_t alpha = port_triangle_alpha(context);
  port_hal_state state;
  port_hal_build_state(&state, alpha, test, sampler, texture);
  state.stq = 1;
  if (fog) {
    state.fog_enable = 1;
    // flFogColor holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte.
    state.fog_r = static_cast<uint8_t>(flFogColor >> 16);
    state.fog_g = static_cast<uint8_t>(flFogColor >> 8);
    state.fog_b = static_cast<uint8_t>(flFogColor);
  }
  float divisor = depth_divisor();
  // A region of a size other than a power of two is sampled by final coordinates.
  bool remapped = sampler && sampler->region && !(power_of_two(rw) && power_of_two(rh));
  // Scales s and t to texels for a sampler with a region; otherwise they pass through unscaled.
  float tw = 1.0f, th = 1.0f;
  if (sampler && sampler->region) {
    tw = static_cast<float>(sampler->width);
    th = static_cast<float>(sampler->height);
  }
  if (remapped) {
    state.coord_mode = 0;
    // Here each vertex's z is already divided by the depth range, so the scale is 0. The other
    // branch sends z undivided and puts the divisor into the state.
    state.depth_scale = 0.0f;
  } else {
    if (sampler && sampler->region) set_region(state, sampler);
    state.coord_mode = 3;
    state.depth_scale = divisor;
  }
  // Static and refilled from the start after each full submission, so the submitter must be done
  // with the vertices when it returns, and this function must not be entered again while it runs.
  static port_hal_vertex v[3 * gpu_list_room];
  uint32_t n = 0;
  for (uint32_t k = first; k < triangles; k++) {
    const port_triangle_vertex* t = list + 3 * k;
    if (area_of(t) == 0.0f) continue;
    // Fog has three bytes for each triangle of the list, skipped ones included, so it is indexed
    // by k while the output is packed by n.
    const uint8_t* f = fog ? fog + 3 * k : nullptr;
    port_hal_vertex* out = v + 3 * n;
    for (int i = 0; i < 3; i++) {
      if (remapped) {
        // Moves s into the resolved part as emit_rectangle does, then multiplies by q: a result of
        // 0.25 with q 2 is sent as 0.5.
        float u = (t[i].s * tw - static_cast<float>(rx)) / static_cast<float>(rw) * t[i].q;
        float w = (t[i].t * th - static_cast<float>(ry)) / static_cast<float>(rh) * t[i].q;
        set_vertex(out[i], t[i].x, t[i].y, t[i].z / divisor, u, w, t[i].q, t[i].rgba, f ? f[i] : 255);
      } else {
        set_vertex(out[i], t[i].x, t[i].y, t[i].z, t[i].s * tw, t[i].t * th, t[i].q, t[i].rgba, f ? f[i] : 255);
      }
    }
    // 600 triangles with an area go out as 256, 256 and, after the loop, 88.
    if (++n == gpu_list_room) {
      port_wide_submit_each(PORT_HAL_TRIANGLES, &state, v, 3 * n);
      n = 0;
    }
  }
  if (n) port_wide_submit_each(PORT_HAL_TRIANGLES, &state, v, 3 * n);
}

}  // namespace

extern "C" {

void port_emit_rectangle(float x0, float y0, float x1, float y1, float depth, float u0, float v0, float u1, float v1,
                         const uint8_t* rgba, const port_sampler* sampler) {
  emit_rectangle(x0, y0, x1, y1, depth, u0, v0, u1, v1, rgba, sampler);
}

// Draws a sprite with the texture in flCTH; returns 0 with nothing drawn if that cannot be bound.
int32_t flps0F00(const void* record) {
  const sprite_record* r = static_cast<const sprite_record*>(record);
  port_sampler sampler;
  memset(&sampler, 0, sizeof sampler);
  if (!port_bind_texture(flCTH, &sampler)) return 0;
  uint32_t c = r->colour;
  // Splits 0xAARRGGBB into bytes in the order r, g, b, a, each passed through port_console_scale.
  // flps0D00 scales only the alpha.
  uint8_t rgba[4] = {port_console_scale(static_cast<uint8_t>(c >> 16)), port_console_scale(static_cast<uint8_t>(c >> 8)),
                     port_console_scale(static_cast<uint8_t>(c)), port_console_scale(static_cast<uint8_t>(c >> 24))};
  float ox = static_cast<float>(flPs2State.screen_offset_x);
  float oy = static_cast<float>(flPs2State.screen_offset_y);
  emit_rectangle(r->x0 - ox, r->y0 - oy, r->x1 - ox, r->y1 - oy, depth_of(r->z), r->u0, r->v0, r->u1, r->v1, rgba,
                 &sampler);
  return 1;
}

void flps0D00(const void* record) {
  const sprite_record* r = static_cast<const sprite_record*>(record);
  float x0 = r->x0 - static_cast<float>(flPs2State.screen_offset_x);
  float x1 = r->x1 - static_cast<float>(flPs2State.screen_offset_x);
  // May move both x edges, so it runs after the screen offset is taken off and before the corners
  // are sorted.
  port_wide_full(&x0, &x1);
  uint32_t c = r->colour;
  uint8_t rgba[4] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                     port_console_scale(static_cast<uint8_t>(c >> 24))};
  float oy = static_cast<float>(flPs2State.screen_offset_y);
  emit_rectangle(x0, r->y0 - oy, x1, r->y1 - oy, depth_of(r->z), 0.0f, 0.0f, 0.0f, 0.0f, rgba, nullptr);
}

}  // extern "C"

namespace {

// Both entries' body, inlined into each: the figures hand over one triangle a call, and every
// call the module makes has its own prologue. Once the CPU path is chosen the call that chooses
// it is skipped.
__attribute__((always_inline)) inline void draw_triangles(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                           const uint8_t* fog, const port_gs_context* context) {
  if (port_gpu_path.state != 0 && port_gpu_active())
    emit_triangles_gpu(vertices, triangles, sampler, fog, context);
  else
    port_raster_triangles(vertices, triangles, sampler, fog, context);
}

}  // namespace

extern "C" {

// Takes three port_triangle_vertex records and, unless fog is null, three fog bytes.
void port_draw_triangle_x(const void* vertices, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context) {
  draw_triangles(static_cast<const port_triangle_vertex*>(vertices), 1, sampler, fog, context);
}

void port_draw_triangles_x(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                           const uint8_t* fog, const port_gs_context* context) {
  draw_triangles(vertices, triangles, sampler, fog, context);
}

}  // extern "C"
