// The clay executor: one handle clay lit, fogged, projected and clipped into triangles for the
// graphics layer's triangle drawer. Plain single precision throughout, in the order written here;
// the matrix products are the library's own.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_execute.h"
#include "game/graphics/fl_bind.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/triangle_lists.h"

port_clay_draw_fn* port_clay_draw = port_draw_triangles_x;

void clay_apply(float* out, const float* p, const float* m) {
  float r[4];
  for (int c = 0; c < 4; c++) r[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + p[3] * m[12 + c];
  memcpy(out, r, sizeof r);
}

uint8_t clay_clip_flags(float x, float y, float z, float w) {
  float a = __builtin_fabsf(w);
  uint8_t f = 0;
  if (x > a) f |= 0x1;
  if (x < -a) f |= 0x2;
  if (y > a) f |= 0x4;
  if (y < -a) f |= 0x8;
  if (z > a) f |= 0x10;
  if (z < -a) f |= 0x20;
  return f;
}

void clay_normalize(float* v) {
  float length = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0f) {
    v[0] = v[1] = v[2] = 0.0f;
    return;
  }
  v[0] = v[0] / length;
  v[1] = v[1] / length;
  v[2] = v[2] / length;
}

namespace {

float lesser(float a, float b) { return a < b ? a : b; }
float positive(float a) { return a > 0.0f ? a : 0.0f; }
float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Raises h to the material's specular power. A step that leaves the value as it was leaves it so
// for every later step, so the loop may end there.
template <class Terms>
float raise(const Terms* ctx, float h) {
  float base = h;
  for (int32_t i = 0; i < ctx->power_steps; i++) {
    float next = ctx->power_squaring ? h * h : h * base;
    if (next == h) break;
    h = next;
  }
  return h;
}

void material_setup(CLAY_CONTEXT* ctx, const CLAY_RECORD* r, uint32_t m, int32_t program, port_sampler* sampler,
                    const port_sampler** bound) {
  const void* source = &flMATERIAL[m];
  if (r->create_flags & 0x2) {
    int32_t used = r->used_materials < 32 ? r->used_materials : 32;
    for (int32_t k = 0; k < used; k++)
      if (r->used[k] == m) {
        source = r->materials[k];
        break;
      }
  }
  memcpy(&ctx->record, source, sizeof ctx->record);
  const FL_MATERIAL& R = ctx->record;
  float scale = ctx->colour_scale;
  ctx->material[0] = R.diffuse[0];
  ctx->material[1] = R.diffuse[1];
  ctx->material[2] = R.diffuse[2];
  ctx->material[3] = R.diffuse[3] * 128.0f;
  if (ctx->flags & clay_lit) {
    for (int i = 0; i < 3; i++)
      for (int c = 0; c < 4; c++) ctx->light_term[i][c] = lesser(ctx->diffuse[i][c] * R.diffuse[c] * scale, scale);
    for (int c = 0; c < 4; c++) ctx->ambient_term[c] = lesser(ctx->ambient[c] * R.ambient[c], scale);
  }
  if (ctx->flags & clay_specular) {
    for (int i = 0; i < 3; i++)
      for (int c = 0; c < 4; c++)
        ctx->specular_term[i][c] = lesser(ctx->specular[i][c] * R.specular[c] * 255.0f, 255.0f);
    int32_t n = R.power;
    ctx->power_squaring = 1;
    if (n >= 0 && n <= 2) {
      ctx->power_steps = 1;
    } else if (n >= 4 && n <= 256 && (n & (n - 1)) == 0) {
      ctx->power_steps = __builtin_ctz(static_cast<uint32_t>(n));
    } else {
      ctx->power_squaring = 0;
      ctx->power_steps = n - 1 > 0 ? n - 1 : 0;
    }
  }
  *bound = nullptr;
  if (r->format == clay_format_textured || program == 48) {
    memset(sampler, 0, sizeof *sampler);
    if (port_bind_texture(R.texture, sampler)) *bound = sampler;
  }
}

// The screen position, depth, fog and drawing colour of a lit vertex from its screen-space position
// S, its texture coordinates and its colour; fog is written only when the context fogs. Everything
// is worked out before the vertex is written: the module reads the context again after any write
// that may overlap it. Returns the clip flag a 1 / w that is not finite adds.
template <class Terms>
__attribute__((always_inline)) inline uint8_t project_values(const Terms* ctx, CLAY_SCREEN_VERTEX* v,
                                                             const float* S, float s0, float t0, const float* colour,
                                                             uint8_t* fog) {
  float q = 1.0f / S[3];
  uint8_t infinite = 0;
  if (!isfinite(q)) {
    infinite = clay_infinite_q;
    q = 0.0f;
  }
  float x = S[0] * q - ctx->centre_x - ctx->offset_x;
  float y = S[1] * q - ctx->centre_y;
  if (ctx->double_y) y = y * 2.0f;
  y = y - ctx->offset_y;
  float z = S[2] * q;
  if (ctx->flags & clay_fog) *fog = static_cast<uint8_t>(port_byte_of((ctx->fog_end - S[3]) * ctx->fog_scale * 255.0f));
  uint8_t rgba[4];
  for (int c = 0; c < 4; c++) rgba[c] = static_cast<uint8_t>(port_sat_i32(colour[c]) & 0xFF);
  v->x = x;
  v->y = y;
  v->z = z;
  v->q = q;
  v->s = s0;
  v->t = t0;
  memcpy(v->rgba, rgba, 4);
  return infinite;
}

// What the vertex path reads from the context, as the cached strips keep it in locals a material
// long: read through the context, every term is loaded again for every vertex, since the module
// cannot tell that the stores of the vertex before left it alone.
struct vertex_terms {
  uint32_t flags;
  float colour_scale;
  float mv[16], screen[16], clip[16];
  float light_dir[3][3];
  float diffuse[3][4];
  float fade[4];
  float fog_end, fog_scale;
  float tex[6];
  float light_term[3][4], ambient_term[4], material[4], specular_term[3][4];
  int32_t power_steps, power_squaring;
  float ambient_capped[4];
  float centre_x, offset_x, centre_y, offset_y;
  int32_t double_y;
  struct {
    float diffuse[4];
  } record;
};

__attribute__((always_inline)) inline void copy_terms(vertex_terms* t, const CLAY_CONTEXT* ctx) {
  auto copy = [](auto& to, const auto& from) { memcpy(&to, &from, sizeof to); };
  copy(t->flags, ctx->flags), copy(t->colour_scale, ctx->colour_scale), copy(t->mv, ctx->mv);
  copy(t->screen, ctx->screen), copy(t->clip, ctx->clip), copy(t->light_dir, ctx->light_dir);
  copy(t->diffuse, ctx->diffuse), copy(t->fade, ctx->fade), copy(t->fog_end, ctx->fog_end);
  copy(t->fog_scale, ctx->fog_scale), copy(t->tex, ctx->tex), copy(t->light_term, ctx->light_term);
  copy(t->ambient_term, ctx->ambient_term), copy(t->material, ctx->material);
  copy(t->specular_term, ctx->specular_term), copy(t->power_steps, ctx->power_steps);
  copy(t->power_squaring, ctx->power_squaring), copy(t->ambient_capped, ctx->ambient_capped);
  copy(t->centre_x, ctx->centre_x), copy(t->offset_x, ctx->offset_x), copy(t->centre_y, ctx->centre_y);
  copy(t->offset_y, ctx->offset_y), copy(t->double_y, ctx->double_y);
  copy(t->record.diffuse, ctx->record.diffuse);
}

// Made once with skinning and once without: without, the position and normal need no memory.
// The terms come from the context itself or from a vertex_terms copy of it. The record is written
// at the end, in one go (see project_values).
template <bool skinned, class Terms>
__attribute__((always_inline)) inline void vertex_of(CLAY_CONTEXT* context, const Terms* ctx, const clay_vertices& vs,
                                                     uint32_t v, CLAY_SCREEN_VERTEX* out) {
  uint32_t at = vs.array + vs.stride * v;
  // The fields are read at fixed offsets from one address (see queue_triangle).
  const char* in = port_at<const char>(at);
  __asm__("" : "+r"(in));
  float P[4], N[3];
  if (skinned) {
    flClaySkinVertex(context, at, context->matrix_numbers, P, N);
  } else {
    memcpy(P, in, 12);
    P[3] = 1.0f;
    memcpy(N, in + 12, 12);
  }
  uint32_t flags = ctx->flags;
  float S[4], C[4];
  clay_apply(S, P, ctx->screen);
  clay_apply(C, P, ctx->clip);
  float s0 = 0.0f, t0 = 0.0f;
  if (vs.format == clay_format_textured) {
    float st[2];
    memcpy(st, in + 28, 8);
    s0 = st[0];
    t0 = st[1];
    if (flags & clay_texture_matrix) {
      const float* m = ctx->tex;
      s0 = st[0] * m[0] + st[1] * m[2] + m[4];
      t0 = st[0] * m[1] + st[1] * m[3] + m[5];
    }
  }
  uint32_t word;
  memcpy(&word, in + 24, 4);
  float vc[4] = {static_cast<float>((word >> 16) & 0xFF), static_cast<float>((word >> 8) & 0xFF),
                 static_cast<float>(word & 0xFF), static_cast<float>(word >> 24) * 0.5f};
  if (vs.format == clay_format_textured)
    for (int c = 0; c < 3; c++) vc[c] = vc[c] * 0.5f;
  float scale = ctx->colour_scale;
  float colour[4];
  // fog, highlight and padding, as a zero-filled record would leave them
  uint8_t tail[8] = {};
  if (flags & clay_lit) {
    float n[3] = {N[0], N[1], N[2]};
    if (flags & clay_specular) {
      const float* mv = ctx->mv;
      for (int c = 0; c < 3; c++) n[c] = N[0] * mv[c] + N[1] * mv[4 + c] + N[2] * mv[8 + c];
      clay_normalize(n);
    }
    float d[3];
    for (int i = 0; i < 3; i++) d[i] = positive(dot3(n, ctx->light_dir[i]));
    if (flags & clay_material_colour) {
      for (int c = 0; c < 3; c++)
        colour[c] = lesser(ctx->ambient_term[c] + d[0] * ctx->light_term[0][c] + d[1] * ctx->light_term[1][c] +
                               d[2] * ctx->light_term[2][c],
                           scale);
      colour[3] = ctx->material[3];
    } else {
      for (int c = 0; c < 3; c++)
        colour[c] = lesser(ctx->ambient_capped[c] +
                               (d[0] * ctx->diffuse[0][c] + d[1] * ctx->diffuse[1][c] + d[2] * ctx->diffuse[2][c]) *
                                   vc[c],
                           scale);
      colour[3] = vc[3];
    }
    if (flags & clay_specular) {
      float E[4];
      clay_apply(E, P, ctx->mv);
      float V[3] = {-E[0], -E[1], -E[2]};
      clay_normalize(V);
      // Three named values, not an array a loop fills: that array would need the module stack,
      // and every vertex would pay for setting up its frame.
      auto highlight = [&](int i) {
        float H[3] = {V[0] + ctx->light_dir[i][0], V[1] + ctx->light_dir[i][1], V[2] + ctx->light_dir[i][2]};
        clay_normalize(H);
        return raise(ctx, positive(dot3(n, H)));
      };
      const float h[3] = {highlight(0), highlight(1), highlight(2)};
      for (int c = 0; c < 3; c++)
        tail[1 + c] = static_cast<uint8_t>(port_byte_of(lesser(
            h[0] * ctx->specular_term[0][c] + h[1] * ctx->specular_term[1][c] + h[2] * ctx->specular_term[2][c],
            255.0f)));
      tail[4] = 128;
    }
  } else if (flags & clay_material_colour) {
    for (int c = 0; c < 3; c++) colour[c] = lesser(ctx->record.diffuse[c] * scale, scale);
    colour[3] = ctx->material[3];
  } else {
    memcpy(colour, vc, sizeof vc);
  }
  if (flags & clay_fade)
    for (int c = 0; c < 4; c++) colour[c] = colour[c] * ctx->fade[c];
  uint8_t clip[4] = {clay_clip_flags(C[0], C[1], C[2], C[3]), 0, 0, 0};  // with its padding
  clip[0] |= project_values(ctx, out, S, s0, t0, colour, &tail[0]);
  memcpy(&out->clip, clip, 4);
  out->cx = C[0];
  out->cy = C[1];
  out->cz = C[2];
  out->cw = C[3];
  out->s0 = s0;
  out->t0 = t0;
  memcpy(out->colour, colour, sizeof colour);
  memcpy(&out->fog, tail, 8);
}

template <bool skinned>
void general_vertex(CLAY_CONTEXT* ctx, const clay_vertices& vs, uint32_t v, CLAY_SCREEN_VERTEX* out) {
  vertex_of<skinned>(ctx, ctx, vs, v, out);
}

// Distance of a clip position to plane p: w - x, w + x, w - y, w + y, w - z, w + z.
float plane_distance(const CLAY_SCREEN_VERTEX& v, int p) {
  float axis = p < 2 ? v.cx : p < 4 ? v.cy : v.cz;
  return (p & 1) ? v.cw + axis : v.cw - axis;
}

float lerp(float a, float b, float t) { return a + t * (b - a); }

void cut(CLAY_SCREEN_VERTEX* out, const CLAY_SCREEN_VERTEX& cur, const CLAY_SCREEN_VERTEX& next, float t) {
  CLAY_SCREEN_VERTEX& v = *out;
  v = cur;
  v.cx = lerp(cur.cx, next.cx, t);
  v.cy = lerp(cur.cy, next.cy, t);
  v.cz = lerp(cur.cz, next.cz, t);
  v.cw = lerp(cur.cw, next.cw, t);
  for (int c = 0; c < 4; c++) v.colour[c] = lerp(cur.colour[c], next.colour[c], t);
  v.s0 = lerp(cur.s0, next.s0, t);
  v.t0 = lerp(cur.t0, next.t0, t);
  v.fog = static_cast<uint8_t>(port_byte_of(lerp(cur.fog, next.fog, t) + 0.5f));
}

// Triangles waiting for the drawer, all of one sampler and fog: a material's strips are drawn
// as one list. Sent on before the sampler changes, before anything is drawn another way, when the
// list is full and when the clay ends, so the order of drawing stays the order of the strips.
constexpr uint32_t list_room = 256;
struct triangle_list {
  port_triangle_vertex vertex[3 * list_room];
  uint8_t fog[3 * list_room];
  uint32_t count;
  const port_sampler* sampler;
  bool fogged;
};
triangle_list pending;

void draw_pending() {
  uint32_t n = pending.count;
  if (!n) return;
  pending.count = 0;
  port_clay_draw(pending.vertex, n, pending.sampler, pending.fogged ? pending.fog : nullptr, nullptr);
}

// Sends what waits and starts a list of this sampler and fog. Out of line, see queue_triangle.
__attribute__((noinline)) void start_list(const port_sampler* sampler, bool fogged) {
  draw_pending();
  pending.sampler = sampler;
  pending.fogged = fogged;
}

// Out of line: its copies need a stack frame the listed path does without.
__attribute__((noinline)) void draw_highlighted(CLAY_CONTEXT* ctx, const CLAY_SCREEN_VERTEX& a,
                                                const CLAY_SCREEN_VERTEX& b, const CLAY_SCREEN_VERTEX& c,
                                                const port_sampler* sampler) {
  const CLAY_SCREEN_VERTEX tri[3] = {a, b, c};
  flClayDrawTriangle(ctx, tri, sampler);
}

// The drawing fields that lead a processed vertex, stored from byte at of to on. Word by word and
// each at an offset written out, so that every load and store takes its offset as it stands.
template <uint32_t at>
__attribute__((always_inline)) inline void put_corner(char* to, const CLAY_SCREEN_VERTEX& v) {
  static_assert(sizeof(port_triangle_vertex) == 28 && offsetof(CLAY_SCREEN_VERTEX, rgba) == 24);
  const char* from = reinterpret_cast<const char*>(&v);
  uint64_t xy, zq, st;
  uint32_t rgba;
  memcpy(&xy, from, 8);
  memcpy(&zq, from + 8, 8);
  memcpy(&st, from + 16, 8);
  memcpy(&rgba, from + 24, 4);
  memcpy(to + at, &xy, 8);
  memcpy(to + (at + 8), &zq, 8);
  memcpy(to + (at + 16), &st, 8);
  memcpy(to + (at + 24), &rgba, 4);
}

// flags: the context's, as the caller keeps them.
__attribute__((always_inline)) inline void queue_triangle(CLAY_CONTEXT* ctx, uint32_t flags,
                                                         const CLAY_SCREEN_VERTEX& a, const CLAY_SCREEN_VERTEX& b,
                                                         const CLAY_SCREEN_VERTEX& c, const port_sampler* sampler) {
  if (flags & clay_specular) {  // each triangle is followed by its highlight
    draw_highlighted(ctx, a, b, c, sampler);
    return;
  }
  bool fogged = (flags & clay_fog) != 0;
  uint32_t count = pending.count;
  if (!count || count == list_room || pending.sampler != sampler || pending.fogged != fogged) {
    start_list(sampler, fogged);
    // Read back, not taken as 0: with a count known on one road the translated module would work
    // out every corner address apart on each road.
    count = pending.count;
  }
  pending.count = count + 1;
  // Hidden from the compiler, the two addresses stay bases that every word of the corners is stored
  // at a fixed offset from, instead of an address worked out for each word.
  char* to = reinterpret_cast<char*>(&pending.vertex[3 * count]);
  uint8_t* fog = &pending.fog[3 * count];
  __asm__("" : "+r"(to), "+r"(fog));
  put_corner<0>(to, a);
  put_corner<28>(to, b);
  put_corner<56>(to, c);
  fog[0] = a.fog;
  fog[1] = b.fog;
  fog[2] = c.fog;
}

constexpr int clip_room = 9;

void clip_and_draw(CLAY_CONTEXT* ctx, const CLAY_SCREEN_VERTEX& a, const CLAY_SCREEN_VERTEX& b,
                   const CLAY_SCREEN_VERTEX& c, const port_sampler* sampler) {
  // Each record is written once, the corners and then every cut, and the passes hand on pointers.
  CLAY_SCREEN_VERTEX made[3 + 6 * clip_room];
  made[0] = a;
  made[1] = b;
  made[2] = c;
  int used = 3;
  CLAY_SCREEN_VERTEX* list[2][clip_room] = {{&made[0], &made[1], &made[2]}};
  int count = 3, from = 0;
  for (int p = 0; p < 6; p++) {
    CLAY_SCREEN_VERTEX* const* in = list[from];
    CLAY_SCREEN_VERTEX** out = list[from ^ 1];
    int n = 0;
    for (int i = 0; i < count; i++) {
      const CLAY_SCREEN_VERTEX& cur = *in[i];
      const CLAY_SCREEN_VERTEX& next = *in[(i + 1) % count];
      float dc = plane_distance(cur, p), dn = plane_distance(next, p);
      if (dc >= 0.0f && n < clip_room) out[n++] = in[i];
      if ((dc >= 0.0f) != (dn >= 0.0f) && n < clip_room) {
        cut(&made[used], cur, next, dc / (dc - dn));
        out[n++] = &made[used++];
      }
    }
    if (n <= 2) return;
    count = n;
    from ^= 1;
  }
  CLAY_SCREEN_VERTEX* const* final_list = list[from];
  for (int i = 0; i < count; i++) {
    CLAY_SCREEN_VERTEX& v = *final_list[i];
    float C[4] = {v.cx, v.cy, v.cz, v.cw}, S[4];
    clay_apply(S, C, flPS2VIEWPORT.e);
    flClayProjectVertex(ctx, &v, S);
  }
  for (int k = 1; k + 1 < count; k++)
    queue_triangle(ctx, ctx->flags, *final_list[0], *final_list[k], *final_list[k + 1], sampler);
}

// Processed vertices by vertex number, direct-mapped: the strips of a clay share most of their
// vertices with the strips beside them, and with one material and no skinning a vertex's result
// depends on its number alone, so each is lit and projected once.
constexpr uint32_t vertex_cache_size = 256;
struct vertex_cache {
  uint32_t tag[vertex_cache_size];  // vertex number + 1; 0 = empty
  CLAY_SCREEN_VERTEX vertex[vertex_cache_size];

  void clear() { memset(tag, 0, sizeof tag); }
};

// The slot of a strip's window that neither of the two vertices before the newest is in.
CLAY_SCREEN_VERTEX* unused_slot(CLAY_SCREEN_VERTEX* window, const CLAY_SCREEN_VERTEX* a, const CLAY_SCREEN_VERTEX* b) {
  for (int k = 0; k < 2; k++)
    if (&window[k] != a && &window[k] != b) return &window[k];
  return &window[2];
}

// A copy of a cache entry in a window slot other than the one the other vertex is in.
const CLAY_SCREEN_VERTEX* keep(CLAY_SCREEN_VERTEX* window, const CLAY_SCREEN_VERTEX* entry,
                               const CLAY_SCREEN_VERTEX* other) {
  CLAY_SCREEN_VERTEX* slot = unused_slot(window, other, nullptr);
  *slot = *entry;
  return slot;
}

}  // namespace

// Drops, draws or clips one strip triangle by the context's flags.
static void clay_strip_triangle(CLAY_CONTEXT* ctx, uint32_t flags, const CLAY_SCREEN_VERTEX& a,
                                const CLAY_SCREEN_VERTEX& b, const CLAY_SCREEN_VERTEX& c, const port_sampler* sampler) {
  if (!(flags & clay_clip)) {
    if (a.clip | b.clip | c.clip) return;
    queue_triangle(ctx, flags, a, b, c, sampler);
    return;
  }
  if (a.clip & b.clip & c.clip & clay_outside_planes) return;
  if (!((a.clip | b.clip | c.clip) & clay_outside_planes)) {
    queue_triangle(ctx, flags, a, b, c, sampler);
    return;
  }
  clip_and_draw(ctx, a, b, c, sampler);
}

extern "C" {

void flClaySetupContext(CLAY_CONTEXT* ctx, uint32_t flags) {
  ctx->flags = flags;
  ctx->skinning = 0;
  flmatMul(ctx->mv, flMATRIX[0].e, flMATRIX[fl_slot_view].e);
  flmatMul(ctx->screen, ctx->mv, flPS2VIEWPROJ.e);
  flmatMul(ctx->clip, ctx->mv, flPS2CLIPPROJ.e);
  float scale = ctx->colour_scale;
  for (int c = 0; c < 3; c++) ctx->ambient[c] = static_cast<float>((flAmbient >> (16 - 8 * c)) & 0xFF) / 255.0f * scale;
  ctx->ambient[3] = 0.0f;
  static const uint32_t place[4] = {16, 8, 0, 24};  // red, green, blue, alpha
  for (int c = 0; c < 4; c++) ctx->fade[c] = static_cast<float>((flFadeColor >> place[c]) & 0xFF) / 255.0f;
  ctx->centre_x = static_cast<float>(2048 - (flWidth >> 1));
  ctx->offset_x = static_cast<float>(flPs2State.screen_offset_x);
  ctx->centre_y = static_cast<float>(2048 - (flHeight >> 1));
  ctx->offset_y = static_cast<float>(flPs2State.screen_offset_y);
  ctx->double_y = flPs2State.frame_mode == 0 ? 1 : 0;
  ctx->fog_end = flFogEnd;
  ctx->fog_scale = 1.0f / (flFogEnd - flFogStart);
  const float* t = flMATRIX[1].e;
  const float tex[6] = {t[0], t[1], t[4], t[5], t[12], t[13]};
  memcpy(ctx->tex, tex, sizeof tex);
  if (!(flags & clay_lit)) return;
  for (int i = 0; i < fl_lights; i++) {
    const FL_LIGHT& light = flLIGHT[i];
    const float* d = light.direction;
    float* D = ctx->light_dir[i];
    for (int c = 0; c < 3; c++) {
      if (flags & clay_specular) {
        const float* V = flMATRIX[fl_slot_view].e;  // the direction carried into view space
        D[c] = -(d[0] * V[c] + d[1] * V[4 + c] + d[2] * V[8 + c]);
      } else {
        const float* M = flMATRIX[0].e;  // into the model's space, by the transpose
        D[c] = -(d[0] * M[4 * c] + d[1] * M[4 * c + 1] + d[2] * M[4 * c + 2]);
      }
    }
    clay_normalize(D);
    for (int c = 0; c < 3; c++) ctx->light_neg[i][c] = -D[c];
    memcpy(ctx->diffuse[i], light.diffuse, sizeof light.diffuse);
    memcpy(ctx->specular[i], light.specular, sizeof light.specular);
    for (int c = 0; c < 3; c++) ctx->ambient[c] = ctx->ambient[c] + light.ambient[c] * scale;
  }
  for (int c = 0; c < 4; c++) ctx->ambient_capped[c] = lesser(ctx->ambient[c], scale);
}

void flClayProjectVertex(CLAY_CONTEXT* ctx, CLAY_SCREEN_VERTEX* v, const float* S) {
  float colour[4];
  memcpy(colour, v->colour, sizeof colour);
  uint8_t fog = v->fog;
  v->clip |= project_values(ctx, v, S, v->s0, v->t0, colour, &fog);
  v->fog = fog;
}

void flClayDrawTriangle(CLAY_CONTEXT* ctx, const CLAY_SCREEN_VERTEX* tri, const port_sampler* sampler) {
  draw_pending();
  port_triangle_vertex v[3];
  uint8_t fog[3];
  for (int i = 0; i < 3; i++) {
    memcpy(&v[i], &tri[i], sizeof v[i]);
    fog[i] = tri[i].fog;
  }
  port_clay_draw(v, 1, sampler, (ctx->flags & clay_fog) ? fog : nullptr, nullptr);
  if (!(ctx->flags & clay_specular)) return;
  for (int i = 0; i < 3; i++) {
    memcpy(v[i].rgba, tri[i].specular, 4);
    v[i].q = 1.0f;
    v[i].s = 0.0f;
    v[i].t = 0.0f;
  }
  // Added on top of what is drawn, where the alpha is not 0 and the depth is not behind.
  port_ctx2.alpha = 0x8000000029ull;
  port_ctx2.test = 0x5000F;
  port_ctx2.tex1 = 0x60;
  port_clay_draw(v, 1, nullptr, nullptr, reinterpret_cast<const port_gs_context*>(&port_ctx2));
}

int32_t flExecuteClay(uint32_t handle) {
  CLAY_RECORD* r = port_clay(handle);
  if (!r) return 0;
  if (!(r->create_flags & 0x4) && flSystemRenderState != r->render_state) {
    r->render_state = flSystemRenderState;
    r->program = port_clay_program(r->render_state, r->kind, r->format);
    if (r->program < 0) return 0;
    flClayNextPrimitive(r);
    flClayCopyMaterials(r);
  } else {
    // A program refused for this state word stays refused until the word changes.
    if (r->program < 0) return 0;
    if (!(r->create_flags & 0x2)) flClayCopyMaterials(r);
  }
  if (r->reloads != 0) flReloadTexture(r->reloads < 32 ? r->reloads : 32, r->reload_textures);
  int32_t program = r->program;
  uint32_t kind = r->kind;
  clay_vertices vs;
  vs.array = r->source.vertex_array;
  vs.format = r->format;
  vs.stride = (kind & clay_kind_skinned) ? 40 : r->format == clay_format_textured ? 36 : 28;
  vs.count = clay_vertices_in_memory(vs.array, r->source.vertices, vs.stride);

  CLAY_CONTEXT ctx;
  memset(&ctx, 0, sizeof ctx);
  bool special = program == 48 || program == 49;
  ctx.flags = special ? 0 : r->render_state & 0xFFFFFF;
  ctx.colour_scale = (r->format == clay_format_textured || program == 48) ? 128.0f : 255.0f;
  flClaySetupContext(&ctx, ctx.flags);
  port_sampler ramp;
  const port_sampler* ramp_bound = nullptr;
  if (program == 1 || program == 6) clay_skinned_setup(&ctx);
  if (program == 49) {
    flClaySetupSkinMatrices(&ctx);
    memset(&ramp, 0, sizeof ramp);
    if (port_bind_texture(flTextureStage[1], &ramp)) ramp_bound = &ramp;
  }

  if (r->source.primitives > 0) {
    clay_stream_walk walk;
    bool walkable = clay_walk_begin(&walk, kind, r->source.stream, r->source.stream_bytes);
    uint32_t m = 0, base = 0;
    int64_t previous = -1;
    port_sampler sampler;
    const port_sampler* bound = nullptr;
    vertex_cache cache;
    // Only index lists name a vertex twice.
    bool cached = (kind & clay_kind_index_lists) && !(kind & clay_kind_skinned) && !ctx.skinning && program != 48;
    vertex_terms terms;
    for (int32_t i = 0; i < r->source.primitives; i++) {
      clay_primitive p;
      if (!walkable || !clay_walk_next(&walk, &p)) {
        fprintf(stderr, "clay: truncated draw primitive %d\n", i);
        break;
      }
      if (kind & clay_kind_materials) m = p.material;
      if (kind & clay_kind_skinned) {
        ctx.matrix_numbers[0] = (p.matrix[0] >> 8) & 31;
        ctx.matrix_numbers[1] = p.matrix[0] & 31;
        ctx.matrix_numbers[2] = (p.matrix[1] >> 8) & 31;
        ctx.matrix_numbers[3] = p.matrix[1] & 31;
      }
      if (m <= 31) {
        if (m != previous) {
          draw_pending();  // the sampler is rebound in place
          material_setup(&ctx, r, m, program, &sampler, &bound);
          if (cached) {
            cache.clear();
            copy_terms(&terms, &ctx);
          }
        }
        if (program == 49) {
          clay_toon_primitive(&ctx, kind, vs, p, base, bound, ramp_bound);
        } else {
          // The strip's last three vertices: a window slot each or, cached, the cache entry itself.
          CLAY_SCREEN_VERTEX window[3];
          const CLAY_SCREEN_VERTEX* older = nullptr;
          const CLAY_SCREEN_VERTEX* old = nullptr;
          // Copies no pointer reaches, read from locals at every vertex and not from memory.
          const clay_primitive strip = p;
          const clay_vertices array = vs;
          const uint32_t flags = ctx.flags;
          for (uint32_t l = 0; l < strip.count; l++) {
            uint32_t v = clay_vertex_number(kind, strip, base, l);
            if (v >= static_cast<uint32_t>(array.count)) break;
            const CLAY_SCREEN_VERTEX* newest;
            if (cached) {
              uint32_t e = v % vertex_cache_size;
              CLAY_SCREEN_VERTEX* entry = &cache.vertex[e];
              __asm__("" : "+r"(entry));  // a base for the record's fixed offsets (see queue_triangle)
              if (cache.tag[e] != v + 1) {
                // An entry the window still shows is kept in a window slot before it is reused.
                if (older == entry) older = keep(window, entry, old);
                if (old == entry) old = keep(window, entry, older);
                vertex_of<false>(&ctx, &terms, array, v, entry);
                cache.tag[e] = v + 1;
              }
              newest = entry;
            } else {
              CLAY_SCREEN_VERTEX* slot = unused_slot(window, older, old);
              if (program == 48)
                clay_envmap_vertex(&ctx, vs.array + vs.stride * v, slot);
              else if (ctx.skinning)
                general_vertex<true>(&ctx, vs, v, slot);
              else
                general_vertex<false>(&ctx, vs, v, slot);
              newest = slot;
            }
            if (l >= 2) clay_strip_triangle(&ctx, flags, *older, *old, *newest, bound);
            older = old;
            old = newest;
          }
        }
        previous = m;
      }
      if (!(kind & clay_kind_index_lists)) base += p.count;
    }
    draw_pending();
  }
  flMATRIXFLAG = 0;
  return 1;
}

}  // extern "C"
