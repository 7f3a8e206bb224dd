// The clay executor's own records: the per-call context, the processed vertex, the bounded walk of
// a primitive stream shared by the scan and the drawing, and the triangle drawer it feeds.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/hal_records.h"
#include "port/hal/raster_jobs.h"
#include "port/hal/render_state.h"
#include "port/records/module_range.h"

// Render-state bits the executor reads.
constexpr uint32_t clay_material_colour = 0x2;
constexpr uint32_t clay_specular = 0x4;
constexpr uint32_t clay_clip = 0x40;
constexpr uint32_t clay_lit = 0x100;
constexpr uint32_t clay_texture_matrix = 0x4000;
constexpr uint32_t clay_fog = 0x8000;
constexpr uint32_t clay_fade = 0x20000;

// Built at every call on the module stack, zero-filled first.
struct CLAY_CONTEXT {
  uint32_t flags;
  float colour_scale;  // the ceiling of every lit colour: 128 or 255
  float mv[16];
  float screen[16];
  float clip[16];
  float light_dir[3][3];  // unit vectors toward the lights
  float light_neg[3][3];
  float diffuse[3][4];
  float specular[3][4];
  float ambient[4];
  float fade[4];
  float fog_end, fog_scale;
  float tex[6];  // m00, m01, m10, m11, m20, m21
  float light_term[3][4];
  float ambient_term[4];
  float material[4];  // r, g, b, a x 128
  float specular_term[3][4];
  int32_t power_steps;
  int32_t power_squaring;
  int32_t skinning;
  int32_t matrix_numbers[4];
  float skin[32][16];
  float light0_neg[3];
  // Per call, not per vertex: the ambient colour under the ceiling, and what projection takes from
  // the frame (the centre and offset subtracted from x and y, and whether y is doubled).
  float ambient_capped[4];
  float centre_x, offset_x, centre_y, offset_y;
  int32_t double_y;
  // The current material record, as the vertex path reads its diffuse colour.
  FL_MATERIAL record;
};

struct CLAY_SCREEN_VERTEX {
  float x, y, z, q;
  float s, t;  // copy for drawing
  uint8_t rgba[4];
  uint8_t clip;
  uint8_t pad33[3];
  float cx, cy, cz, cw;
  float s0, t0;  // as the vertex gave them
  float colour[4];
  uint8_t fog;
  uint8_t specular[4];
  uint8_t pad77[3];
};
static_assert(sizeof(CLAY_SCREEN_VERTEX) == 80);
static_assert(offsetof(CLAY_SCREEN_VERTEX, rgba) == 24);
static_assert(offsetof(CLAY_SCREEN_VERTEX, clip) == 28);
static_assert(offsetof(CLAY_SCREEN_VERTEX, cx) == 32);
static_assert(offsetof(CLAY_SCREEN_VERTEX, s0) == 48);
static_assert(offsetof(CLAY_SCREEN_VERTEX, colour) == 56);
static_assert(offsetof(CLAY_SCREEN_VERTEX, fog) == 72);

// Clip flags of a processed vertex.
constexpr uint8_t clay_outside_planes = 0x3F;
constexpr uint8_t clay_infinite_q = 0x40;

// One primitive record as the walk read it.
struct clay_primitive {
  uint32_t count;      // vertices n
  uint32_t material;   // valid with the material kind bit
  uint16_t matrix[2];  // valid with the skinned kind bit
  uint32_t indices;    // module address of the n indices, with the index-list kind bit
};

// The bounded walk: the stream is read only inside its size and inside module memory.
struct clay_stream_walk {
  uint32_t kind;
  uint32_t at;      // next record
  uint32_t words;   // 16-bit words the stream holds
  uint32_t read;    // words already read
};

// Starts a walk; false when there is nothing to walk (no stream, a negative size, or a stream
// outside module memory).
bool clay_walk_begin(clay_stream_walk* walk, uint32_t kind, uint32_t stream, int32_t bytes);
// Reads the next primitive; false when it does not fit what is left.
bool clay_walk_next(clay_stream_walk* walk, clay_primitive* out);

// Vertex array entries that lie inside module memory, at most the clay's count.
int32_t clay_vertices_in_memory(uint32_t array, int32_t count, uint32_t stride);
// Index l of an index-list primitive. Inline: the executor reads one for every vertex.
inline uint16_t clay_index(const clay_primitive& p, uint32_t l) { return port_read16(p.indices + 2 * l); }

// Triangles in drawing order under one sampler and context: 3 x triangles vertices and, when fog
// is given, as many fog factors.
using port_clay_draw_fn = void(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                               const uint8_t* fog, const port_gs_context* context);

extern "C" {

// The triangle drawer: the graphics layer's, unless a test records it instead. A clay's triangles
// reach it as lists: those of a material that share its sampler together.
extern port_clay_draw_fn* port_clay_draw;

void flClaySetupContext(CLAY_CONTEXT* context, uint32_t flags);
void flClayProjectVertex(CLAY_CONTEXT* context, CLAY_SCREEN_VERTEX* vertex, const float* position);
void flClayDrawTriangle(CLAY_CONTEXT* context, const CLAY_SCREEN_VERTEX* vertices, const port_sampler* sampler);
void flClaySetupSkinMatrices(CLAY_CONTEXT* context);
void flClaySkinVertex(CLAY_CONTEXT* context, uint32_t vertex, const int32_t* matrix_numbers, float* position,
                      float* normal);

}  // extern "C"

// p x M for a row vector of four (plain single precision, sums left to right).
void clay_apply(float* out, const float* p, const float* m);
// The clip flags of a clip position.
uint8_t clay_clip_flags(float x, float y, float z, float w);
// Divides v by its length; a zero length gives 0.
void clay_normalize(float* v);

// Where a clay's vertices lie: vertex v is at array + stride x v, for v below count.
struct clay_vertices {
  uint32_t array;
  uint32_t stride;
  int32_t count;  // only those inside module memory
  uint32_t format;
};

// Vertex number l of a primitive, base being the running count of clays without index lists.
inline uint32_t clay_vertex_number(uint32_t kind, const clay_primitive& p, uint32_t base, uint32_t l) {
  return (kind & clay_kind_index_lists) ? clay_index(p, l) : base + l;
}

// The skinned and special programs' pieces the walk calls.
void clay_toon_primitive(CLAY_CONTEXT* context, uint32_t kind, const clay_vertices& vertices, const clay_primitive& p,
                         uint32_t base, const port_sampler* material_sampler, const port_sampler* ramp);
void clay_envmap_vertex(CLAY_CONTEXT* context, uint32_t vertex, CLAY_SCREEN_VERTEX* out);
// Rebuilds the context for programs 1 and 6 (skinned, lit by the general path).
void clay_skinned_setup(CLAY_CONTEXT* context);
