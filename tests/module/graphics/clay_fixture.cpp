/*
 * Builds small clays in memory, draws them in a known scene and records the triangles that come
 * out. A scene_scope saves the library's globals, sets up a simple camera and points
 * port_clay_draw at the recorder. A clay_builder packs vertices and strips and makes a handle;
 * executing that handle fills the drawn array, which tests then read. All of this state is global,
 * so the scope is opened before a clay is executed, and its destructor puts the old values back.
 */
#include "tests/module/graphics/clay_fixture.h"

#include <stdlib.h>

#include "game/graphics/fl_render_state.h"

namespace clay_test {

drawn_triangle drawn[max_drawn];
int drawn_count;
int drawn_lists;

void record_triangles(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                      const uint8_t* fog, const port_gs_context* context) {
  // List numbers run on across scenes, since scene_scope resets drawn_count alone; compare them by
  // difference.
  int list = drawn_lists++;
  for (uint32_t k = 0; k < triangles; k++) {
    int n = drawn_count++;
    // Counting goes on when the array is full: a strip of 302 gives a count of 300 with entries 0
    // to 255 kept.
    if (n >= max_drawn) continue;
    drawn_triangle& d = drawn[n];
    memset(&d, 0, sizeof d);
    memcpy(d.v, vertices + 3 * k, sizeof d.v);
    d.list = list;
    d.textured = sampler != nullptr;
    if (sampler) d.sampler = *sampler;
    d.fogged = fog != nullptr;
    if (fog) memcpy(d.fog, fog + 3 * k, 3);
    d.has_context = context != nullptr;
    if (context) {
      d.alpha = context->alpha;
      d.test = context->test;
    }
  }
}

clay_builder::clay_builder(uint32_t kind_word, uint32_t format_word) : kind(kind_word), format(format_word) {
  // Position, normal and colour take 28 bytes, s and t make 36, weights make 40. Skinned is tested
  // first, so it gets 40 whatever the format.
  stride = (kind & clay_kind_skinned) ? 40 : format == clay_format_textured ? 36 : 28;
  memset(stream, 0, sizeof stream);
  memset(vertices, 0, sizeof vertices);
  memset(&src, 0, sizeof src);
}

int32_t clay_builder::vertex(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float s,
                             float t, uint32_t weights) {
  // Vertex 2 of a textured clay starts at byte 72. The array has room for 128 vertices at the
  // widest stride.
  uint8_t* v = vertices + stride * static_cast<uint32_t>(vertex_count);
  const float f[6] = {x, y, z, nx, ny, nz};
  memcpy(v, f, sizeof f);
  memcpy(v + 24, &colour, 4);
  if (stride >= 36) {
    memcpy(v + 28, &s, 4);
    memcpy(v + 32, &t, 4);
  }
  if (stride == 40) memcpy(v + 36, &weights, 4);
  return vertex_count++;
}

void clay_builder::strip(int n, const uint16_t* indices, uint16_t material, uint16_t matrix0, uint16_t matrix1) {
  // Order matters: count, material, two matrix words, indices, each optional part present by its
  // kind bit. A strip of 5 with just an index list takes 6 words.
  stream[words++] = static_cast<uint16_t>(n);
  if (kind & clay_kind_materials) stream[words++] = material;
  if (kind & clay_kind_skinned) {
    stream[words++] = matrix0;
    stream[words++] = matrix1;
  }
  // Null indices give 0 to n - 1 for every strip, so a second such strip names the same vertices
  // again.
  if (kind & clay_kind_index_lists)
    for (int i = 0; i < n; i++) stream[words++] = indices ? indices[i] : static_cast<uint16_t>(i);
  primitives++;
}

// Refills src from the counters on each call, so call it after the last strip; hand edits to src
// are lost at the next call or create(). The addresses point into this builder, which must outlive
// their use.
CLAY_SOURCE* clay_builder::source() {
  src.kind = kind;
  src.primitives = primitives;
  src.stream = port_addr(stream);
  src.format = format;
  src.vertex_array = port_addr(vertices);
  src.vertices = vertex_count;
  src.vertex_bytes = static_cast<int32_t>(stride) * vertex_count;
  src.stream_bytes = static_cast<int32_t>(2 * words);
  return &src;
}

uint32_t clay_builder::create(uint32_t state, int32_t flags) {
  // The state word is swapped just for the creation. A test sets flSystemRenderState itself before
  // executing the handle.
  uint32_t saved = flSystemRenderState;
  flSystemRenderState = state;
  uint32_t h = flCreateClayHandle(source(), flags);
  flSystemRenderState = saved;
  return h;
}

struct scene_scope::saved_state {
  FL_MATRIX matrix[fl_matrix_slots];
  FL_MATRIX viewproj, clipproj, viewport;
  FL_LIGHT lights[fl_lights];
  FL_MATERIAL materials[fl_materials];
  uint32_t ambient, fade, fog_colour, state, matrix_flag, stage[4];
  float fog_start, fog_end;
  int32_t width, height, frame_mode, offset_x, offset_y;
  port_clay_draw_fn* draw;
  port_gs_context2 ctx2;
};

namespace {

void identity(float* m) {
  memset(m, 0, 64);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

}  // namespace

// Raw memory is enough because each member is filled by plain copies below.
scene_scope::scene_scope() : saved_(static_cast<saved_state*>(malloc(sizeof(saved_state)))) {
  saved_state& s = *saved_;
  memcpy(s.matrix, flMATRIX, sizeof s.matrix);
  s.viewproj = flPS2VIEWPROJ;
  s.clipproj = flPS2CLIPPROJ;
  s.viewport = flPS2VIEWPORT;
  memcpy(s.lights, flLIGHT, sizeof s.lights);
  memcpy(s.materials, flMATERIAL, sizeof s.materials);
  s.ambient = flAmbient;
  s.fade = flFadeColor;
  s.fog_colour = flFogColor;
  s.state = flSystemRenderState;
  s.matrix_flag = flMATRIXFLAG;
  memcpy(s.stage, flTextureStage, sizeof s.stage);
  s.fog_start = flFogStart;
  s.fog_end = flFogEnd;
  s.width = flWidth;
  s.height = flHeight;
  s.frame_mode = flPs2State.frame_mode;
  s.offset_x = flPs2State.screen_offset_x;
  s.offset_y = flPs2State.screen_offset_y;
  s.draw = port_clay_draw;
  s.ctx2 = port_ctx2;

  for (int i = 0; i < fl_matrix_slots; i++) identity(flMATRIX[i].e);
  // Clip space: x, y as they are, z' = z - 2, w = z; so the near plane is z = 1.
  float* c = flPS2CLIPPROJ.e;
  memset(c, 0, 64);
  c[0] = 1.0f;
  c[5] = 1.0f;
  c[10] = 1.0f;
  c[11] = 1.0f;
  c[14] = -2.0f;
  // Clip space onto the console's drawing coordinates, 2048 at the frame's centre.
  float* p = flPS2VIEWPORT.e;
  memset(p, 0, 64);
  p[0] = 320.0f;
  p[5] = 224.0f;
  p[10] = 1.0f;
  p[12] = 2048.0f;
  p[13] = 2048.0f;
  p[15] = 1.0f;
  // The two above, multiplied out.
  float* v = flPS2VIEWPROJ.e;
  // Must stay the product of the two matrices above. Point (1, 0, 10) gives x = 320 + 20480 =
  // 20800 and w = 10, so 2080, which is 32 right of centre.
  memset(v, 0, 64);
  v[0] = 320.0f;
  v[5] = 224.0f;
  v[8] = 2048.0f;
  v[9] = 2048.0f;
  v[10] = 1.0f;
  v[11] = 1.0f;
  v[14] = -2.0f;
  memset(flLIGHT, 0, sizeof(FL_LIGHT) * fl_lights);
  memset(flMATERIAL, 0, sizeof(FL_MATERIAL) * fl_materials);
  flAmbient = 0;
  flFadeColor = 0xFFFFFFFF;
  flFogStart = 100.0f;
  flFogEnd = 200.0f;
  // No slot is marked as newly set, so none is carried into view space at the next clay.
  flMATRIXFLAG = 0;
  flWidth = 640;
  flHeight = 448;
  flPs2State.frame_mode = 1;
  flPs2State.screen_offset_x = 0;
  flPs2State.screen_offset_y = 0;
  drawn_count = 0;
  port_clay_draw = record_triangles;
}

scene_scope::~scene_scope() {
  // Tests may leave handles open; releasing one already released just returns 0.
  for (uint32_t h = 1; h <= clay_handle_count; h++) flReleaseClayHandle(h);
  saved_state& s = *saved_;
  memcpy(flMATRIX, s.matrix, sizeof s.matrix);
  flPS2VIEWPROJ = s.viewproj;
  flPS2CLIPPROJ = s.clipproj;
  flPS2VIEWPORT = s.viewport;
  memcpy(flLIGHT, s.lights, sizeof s.lights);
  memcpy(flMATERIAL, s.materials, sizeof s.materials);
  flAmbient = s.ambient;
  flFadeColor = s.fade;
  flFogColor = s.fog_colour;
  flSystemRenderState = s.state;
  flMATRIXFLAG = s.matrix_flag;
  memcpy(flTextureStage, s.stage, sizeof s.stage);
  flFogStart = s.fog_start;
  flFogEnd = s.fog_end;
  flWidth = s.width;
  flHeight = s.height;
  flPs2State.frame_mode = s.frame_mode;
  flPs2State.screen_offset_x = s.offset_x;
  flPs2State.screen_offset_y = s.offset_y;
  port_clay_draw = s.draw;
  port_ctx2 = s.ctx2;
  free(saved_);
}

void scene_scope::light(float dx, float dy, float dz) {
  // Clears specular too, so set highlights after this call.
  memset(flLIGHT, 0, sizeof(FL_LIGHT) * fl_lights);
  for (int c = 0; c < 4; c++) flLIGHT[0].diffuse[c] = 1.0f;
  flLIGHT[0].direction[0] = dx;
  flLIGHT[0].direction[1] = dy;
  flLIGHT[0].direction[2] = dz;
}

// Writes diffuse alone; the returned reference lets the caller set texture, specular or power.
FL_MATERIAL& scene_scope::material(int m, float r, float g, float b, float a) {
  FL_MATERIAL& mat = flMATERIAL[m];
  mat.diffuse[0] = r;
  mat.diffuse[1] = g;
  mat.diffuse[2] = b;
  mat.diffuse[3] = a;
  return mat;
}

}  // namespace clay_test
