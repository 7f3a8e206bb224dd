// The clay programs with a road of their own: skinned clays (1 and 6) blended from four of 32
// view-space matrices, the environment map (48) and the three-pass toon program (49).
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_execute.h"
#include "game/graphics/fl_math.h"

namespace {

void read_floats(uint32_t address, float* out, uint32_t n) { memcpy(out, port_at<const void>(address), 4 * n); }

void set_identity(float* m) {
  memset(m, 0, 64);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Keeps the clip position beside its flags, since the toon passes later decide from the flags
// alone whether a triangle is drawn.
void clip_into(CLAY_SCREEN_VERTEX* v, const float* C) {
  v->cx = C[0];
  v->cy = C[1];
  v->cz = C[2];
  v->cw = C[3];
  v->clip = clay_clip_flags(C[0], C[1], C[2], C[3]);
}

// One vertex of a toon primitive: the flat pass (a), the outline shell (b), the ramp pass (c).
struct toon_vertex {
  // Three full vertices of 80 bytes, 8 spare bytes and two 12-byte vectors make the 272 asserted
  // below.
  CLAY_SCREEN_VERTEX a, b, c;
  uint8_t unused[8];
  float f[3];  // the shell point P + N
  float n[3];  // view-space normal
};
static_assert(sizeof(toon_vertex) == 272);

// Skins the vertex once and derives all three passes from that view-space point and normal.
void toon_vertex_of(CLAY_CONTEXT* ctx, uint32_t at, toon_vertex* out) {
  memset(out, 0, sizeof *out);
  float P[4], N[3];
  flClaySkinVertex(ctx, at, ctx->matrix_numbers, P, N);
  memcpy(out->n, N, sizeof N);
  CLAY_SCREEN_VERTEX& A = out->a;
  uint32_t word;
  memcpy(&word, port_at<const void>(at + 24), 4);
  // Halving puts a colour byte on the scale where 128 is full: 255 becomes 127.5. Red sits in bits
  // 16 to 23.
  A.colour[0] = static_cast<float>((word >> 16) & 0xFF) * 0.5f;
  A.colour[1] = static_cast<float>((word >> 8) & 0xFF) * 0.5f;
  A.colour[2] = static_cast<float>(word & 0xFF) * 0.5f;
  A.colour[3] = 128.0f;
  float S[4], C[4];
  clay_apply(S, P, ctx->screen);
  clay_apply(C, P, ctx->clip);
  clip_into(&A, C);
  float st[2];
  read_floats(at + 28, st, 2);
  A.s0 = st[0];
  A.t0 = st[1];
  flClayProjectVertex(ctx, &A, S);

  CLAY_SCREEN_VERTEX& R = out->c;
  // Copied only after projection, so the ramp pass lands on exactly the same screen position and
  // depth as the flat pass and carries the same clip flags.
  R = A;
  const float* L = ctx->light0_neg;
  R.s = 0.0f;
  R.q = 1.0f;
  // Maps the cosine between normal and light vector from -1..1 to 0..1; a cosine of 0.5 gives
  // 0.75.
  R.t = (N[0] * L[0] + N[1] * L[1] + N[2] * L[2] + 1.0f) * 0.5f;

  // The normal has length 1, so the shell lies one view-space unit outside the skin. A zero normal
  // leaves the point on the surface.
  float F[4] = {P[0] + N[0], P[1] + N[1], P[2] + N[2], 1.0f};
  memcpy(out->f, F, 12);
  CLAY_SCREEN_VERTEX& B = out->b;
  clay_apply(S, F, ctx->screen);
  clay_apply(C, F, ctx->clip);
  clip_into(&B, C);
  flClayProjectVertex(ctx, &B, S);
  // Set after projection so that the outline colour stays black whatever projection stored there.
  B.rgba[0] = B.rgba[1] = B.rgba[2] = 0;
  B.rgba[3] = 128;
}

// One flagged corner drops the whole triangle; nothing is cut at the planes here.
bool unflagged(const CLAY_SCREEN_VERTEX& a, const CLAY_SCREEN_VERTEX& b, const CLAY_SCREEN_VERTEX& c) {
  return !(a.clip | b.clip | c.clip);
}

void draw3(const CLAY_SCREEN_VERTEX& a, const CLAY_SCREEN_VERTEX& b, const CLAY_SCREEN_VERTEX& c,
           const port_sampler* sampler, const port_gs_context* context) {
  port_triangle_vertex v[3];
  // Takes just the leading bytes, so the start of CLAY_SCREEN_VERTEX must keep the layout of
  // port_triangle_vertex.
  memcpy(&v[0], &a, sizeof v[0]);
  memcpy(&v[1], &b, sizeof v[1]);
  memcpy(&v[2], &c, sizeof v[2]);
  port_clay_draw(v, 1, sampler, nullptr, context);
}

// The outline is drawn from the back faces of the shell.
bool back_facing(const toon_vertex& v0, const toon_vertex& v1, const toon_vertex& v2) {
  float e1[3] = {v1.f[0] - v0.f[0], v1.f[1] - v0.f[1], v1.f[2] - v0.f[2]};
  float e2[3] = {v2.f[0] - v0.f[0], v2.f[1] - v0.f[1], v2.f[2] - v0.f[2]};
  float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  clay_normalize(n);
  float z = n[2];
  // Strip triangles alternate in winding, so the face normal is first turned to agree with the
  // last corner's normal. With a vertex normal of (0, 0, -1), face normals of z 1 and z -1 both
  // end as -1 and count as back facing. A degenerate triangle gives 0 and is not drawn.
  if (n[0] * v2.n[0] + n[1] * v2.n[1] + n[2] * v2.n[2] < 0.0f) z = -z;
  return z < 0.0f;
}

}  // namespace

extern "C" {

void flClaySetupSkinMatrices(CLAY_CONTEXT* ctx) {
  // The skinned positions are in view space already.
  memcpy(ctx->screen, flPS2VIEWPROJ.e, 64);
  memcpy(ctx->clip, flPS2CLIPPROJ.e, 64);
  // A slot set since the last drawn clay is carried into view space once, in place.
  for (int i = 0; i < 32; i++) {
    if ((flMATRIXFLAG >> i) & 1) flmatMul(flMATRIX[i].e, flMATRIX[i].e, flMATRIX[fl_slot_view].e);
    memcpy(ctx->skin[i], flMATRIX[i].e, 64);
  }
  for (int c = 0; c < 3; c++) ctx->light0_neg[c] = -flLIGHT[0].direction[c];
}

void flClaySkinVertex(CLAY_CONTEXT* ctx, uint32_t at, const int32_t* numbers, float* P, float* N) {
  uint32_t word;
  memcpy(&word, port_at<const void>(at + 36), 4);
  float w[4];
  // The first weight is the top byte: 0xFF000000 gives 1, 0, 0, 0. Weights are not rescaled, so
  // the four bytes should add up to 255.
  for (int k = 0; k < 4; k++) w[k] = static_cast<float>((word >> (24 - 8 * k)) & 0xFF) / 255.0f;
  const float* K[4];
  // The mask keeps any matrix number inside the 32 slots.
  for (int k = 0; k < 4; k++) K[k] = ctx->skin[numbers[k] & 31];
  float B[16];
  for (int e = 0; e < 16; e++) B[e] = w[0] * K[0][e] + w[1] * K[1][e] + w[2] * K[2][e] + w[3] * K[3][e];
  float p[4];
  read_floats(at, p, 3);
  p[3] = 1.0f;
  clay_apply(P, p, B);
  // Resets w, which strays from 1 when the weights do not sum to 1.
  P[3] = 1.0f;
  float n[3];
  read_floats(at + 12, n, 3);
  // Uses the 3x3 part only, as translation must not move a direction; blending can change the
  // length, hence the normalizing.
  for (int c = 0; c < 3; c++) N[c] = n[0] * B[c] + n[1] * B[4 + c] + n[2] * B[8 + c];
  clay_normalize(N);
}

}  // extern "C"

void clay_skinned_setup(CLAY_CONTEXT* ctx) {
  uint32_t flags = ctx->flags;
  // Lit in view space: the light directions go there too.
  flClaySetupContext(ctx, flags | clay_specular);
  // The specular bit was only for the setup call; later code must see the caller's flags.
  ctx->flags = flags;
  ctx->skinning = 1;
  // Must follow the general setup, because it replaces the screen and clip matrices with ones that
  // start from view space.
  flClaySetupSkinMatrices(ctx);
  set_identity(ctx->mv);
}

void clay_envmap_vertex(CLAY_CONTEXT* ctx, uint32_t at, CLAY_SCREEN_VERTEX* out) {
  memset(out, 0, sizeof *out);
  float P[4], N[3];
  read_floats(at, P, 3);
  P[3] = 1.0f;
  read_floats(at + 12, N, 3);
  float S[4], C[4];
  clay_apply(S, P, ctx->screen);
  clay_apply(C, P, ctx->clip);
  clip_into(out, C);
  const float* mv = ctx->mv;
  // Turns the view-space normal into a texture position: x of -1, 0 and 1 gives 0, 0.5 and 1.
  out->s0 = (N[0] * mv[0] + N[1] * mv[4] + N[2] * mv[8]) * 0.5f + 0.5f;
  out->t0 = (N[0] * mv[1] + N[1] * mv[5] + N[2] * mv[9]) * 0.5f + 0.5f;
  for (int c = 0; c < 3; c++) {
    float v = ctx->material[c] * 128.0f;
    out->colour[c] = v < 128.0f ? v : 128.0f;
  }
  // Alpha is already held times 128, unlike the three colours above.
  out->colour[3] = ctx->material[3];
  flClayProjectVertex(ctx, out, S);
}

void clay_toon_primitive(CLAY_CONTEXT* ctx, uint32_t kind, const clay_vertices& vs, const clay_primitive& p,
                         uint32_t base, const port_sampler* material_sampler, const port_sampler* ramp) {
  if (p.count == 0) return;
  toon_vertex* block = static_cast<toon_vertex*>(malloc(sizeof(toon_vertex) * p.count));
  if (!block) return;
  uint32_t m = 0;
  for (; m < p.count; m++) {
    uint32_t v = clay_vertex_number(kind, p, base, m);
    // A vertex number out of range ends the primitive; m then counts the finished vertices, and
    // the passes below use m, not p.count.
    if (v >= static_cast<uint32_t>(vs.count)) break;
    toon_vertex_of(ctx, vs.array + vs.stride * v, &block[m]);
  }
  port_gs_context outline = {0x2A, port_gs_test};
  const port_gs_context* ctx2 = reinterpret_cast<const port_gs_context*>(&port_ctx2);
  // Each vertex from the third on closes a triangle: 5 vertices give 3, fewer than 3 give none.
  // Each pass covers the whole strip before the next begins.
  for (uint32_t k = 0; k + 2 < m; k++) {
    const toon_vertex &v0 = block[k], &v1 = block[k + 1], &v2 = block[k + 2];
    if (unflagged(v0.a, v1.a, v2.a)) draw3(v0.a, v1.a, v2.a, material_sampler, nullptr);
  }
  for (uint32_t k = 0; k + 2 < m; k++) {
    const toon_vertex &v0 = block[k], &v1 = block[k + 1], &v2 = block[k + 2];
    // The shell has its own flags, since it can cross a plane where the surface does not.
    if (unflagged(v0.b, v1.b, v2.b) && back_facing(v0, v1, v2)) draw3(v0.b, v1.b, v2.b, nullptr, &outline);
  }
  if (ramp)
    for (uint32_t k = 0; k + 2 < m; k++) {
      const toon_vertex &v0 = block[k], &v1 = block[k + 1], &v2 = block[k + 2];
      if (unflagged(v0.a, v1.a, v2.a)) draw3(v0.c, v1.c, v2.c, ramp, ctx2);
    }
  free(block);
}
