// Clay display lists and their executor: the scan, material copies and reloads, release and the
// size functions; the triangles handle clays become (strips, lighting, fog, clipping, the
// specular pass, program re-choice), the skinned, environment-map and toon programs, baked clays,
// and damaged clays that must end without a trap.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/clay_execute.h"
#include "game/graphics/fl_bind.h"
#include "game/graphics/flps0600.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/fl_system_memory.h"
#include "port/runtime/port_pool.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/clay_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace clay_test;

namespace {

// Screen position of a point of the scene's camera.
float screen_x(float x, float z) { return 320.0f * x / z + 320.0f; }

// Draws handle h under a render-state word: the triangles drawn, -1 when the call fails.
int drawn_under(uint32_t h, uint32_t state) {
  flSystemRenderState = state;
  drawn_count = 0;
  return flExecuteClay(h) == 1 ? drawn_count : -1;
}

uint32_t direct_texture(uint8_t* pixels) {
  PL_CONTEXT ctx = texture_test::direct_context(32, 32, 4, pixels);
  return flCreateTextureHandle(&ctx, 0);
}

}  // namespace

TEST(clay_list, scan_counts_materials_and_stops_at_a_short_stream) {
  scene_scope scene;
  clay_builder b(0x421000, clay_format_lit);
  for (int i = 0; i < 4; i++) b.vertex(0, 0, 10);
  const uint16_t idx[4] = {0, 1, 2, 3};
  const uint16_t materials[4] = {3, 3, 5, 3};
  for (uint16_t m : materials) b.strip(4, idx, m);
  uint32_t h = b.create(0x102);
  CLAY_RECORD* r = port_clay(h);
  ASSERT_TRUE(r != nullptr);
  EXPECT_EQ(r->material_changes, 3);
  EXPECT_EQ(r->used_materials, 2);
  EXPECT_EQ(r->used[0], 3);
  EXPECT_EQ(r->used[1], 5);
  EXPECT_EQ(r->triangles, 8);
  EXPECT_EQ(r->vertex_references, 16);

  // A material past the table is counted as a change but not listed.
  clay_builder big(0x421000, clay_format_lit);
  for (int i = 0; i < 3; i++) big.vertex(0, 0, 10);
  big.strip(3, idx, 40);
  big.strip(3, idx, 7);
  r = port_clay(big.create(0x102));
  ASSERT_TRUE(r != nullptr);
  EXPECT_EQ(r->material_changes, 2);
  EXPECT_EQ(r->used_materials, 1);
  EXPECT_EQ(r->used[0], 7);

  // Ten indices announced with six bytes left: only the first primitive counts.
  clay_builder cut(0x21000, clay_format_lit);
  for (int i = 0; i < 3; i++) cut.vertex(0, 0, 10);
  cut.strip(3, idx);
  cut.stream[cut.words++] = 10;
  cut.words += 2;  // six bytes left with the head word
  cut.primitives++;
  r = port_clay(cut.create(0x102));
  ASSERT_TRUE(r != nullptr);
  EXPECT_EQ(r->triangles, 1);
  EXPECT_EQ(r->vertex_references, 3);
}

TEST(clay_list, sizes_of_streams_and_vertex_arrays) {
  uint16_t stream[] = {3, 0, 0, 0, 0, 1, 2, 4, 0, 0, 0, 0, 1, 2, 3};
  CLAY_SOURCE s;
  memset(&s, 0, sizeof s);
  s.kind = 0x521000;
  s.primitives = 2;
  s.stream = port_addr(stream);
  EXPECT_EQ(plClayGetPrimitiveSize(port_addr(&s)), 30);
  s.primitives = 0;
  EXPECT_EQ(plClayGetPrimitiveSize(port_addr(&s)), 0);
  const struct {
    uint32_t format;
    int32_t bytes;
  } rows[] = {{0x25, 28 * 5}, {0x35, 36 * 5}, {0x235, 40 * 5}, {0x135, 40 * 5}, {0x335, 36 * 5}, {0x2D, 0},
              {0xB5, 52 * 5}};
  int i = 0;
  for (auto& row : rows) {
    CASE("format", i++);
    s.format = row.format;
    s.vertices = 5;
    EXPECT_EQ(plVertexGetSize(port_addr(&s.format)), row.bytes);
  }
}

TEST(clay_list, material_copies_reload_list_and_release) {
  scene_scope scene;
  texture_test::reset_slots();
  static uint8_t pixels[4][32 * 32 * 4];
  uint32_t plain = direct_texture(pixels[0]);
  uint32_t resident = direct_texture(pixels[1]);
  uint32_t with_palette = direct_texture(pixels[2]);
  flTexture[resident - 1].flags = 3;
  flTexture[with_palette - 1].flags = 3;
  PL_CONTEXT pc = texture_test::palette_context(16, 4, pixels[3]);
  uint32_t palette = flCreatePaletteHandle(&pc, 0);
  ASSERT_TRUE(plain && resident && with_palette && palette);
  // Materials 0 and 1 share a texture; 2 lives in console memory; 3 has a palette that does not.
  scene_scope::material(0, 1, 0, 0, 1).texture = plain;
  scene_scope::material(1, 0, 1, 0, 1).texture = plain;
  scene_scope::material(2, 0, 0, 1, 1).texture = resident;
  scene_scope::material(3, 1, 1, 1, 1).texture = with_palette | palette << 16;
  clay_builder b(0x421000, clay_format_lit);
  for (int i = 0; i < 3; i++) b.vertex(0, 0, 10);
  const uint16_t idx[3] = {0, 1, 2};
  for (uint16_t m = 0; m < 4; m++) b.strip(3, idx, m);
  uint32_t h = b.create(0x102);
  CLAY_RECORD* r = port_clay(h);
  ASSERT_TRUE(r != nullptr);
  EXPECT_EQ(r->used_materials, 4);
  EXPECT_EQ(memcmp(r->materials[2], &flMATERIAL[2], sizeof(FL_MATERIAL)), 0);
  EXPECT_EQ(r->used_textures[1], plain);
  EXPECT_EQ(r->reloads, 2);
  EXPECT_EQ(r->reload_textures[0], plain);
  EXPECT_EQ(r->reload_textures[1], with_palette | palette << 16);
  // Once the palette is resident too, nothing of material 3 is reloaded.
  flPalette[(palette & 0xFFFF) - 1].flags = 3;
  flClayCopyMaterials(r);
  EXPECT_EQ(r->reloads, 1);

  uint32_t block = r->block;
  EXPECT_NE(flPS2GetSystemBuffAdrs(block), 0u);
  EXPECT_EQ(flReleaseClayHandle(h), 1);
  EXPECT_EQ(flPS2GetSystemBuffAdrs(block), 0u);
  EXPECT_EQ(flReleaseClayHandle(h), 0);
  EXPECT_EQ(flReleaseClayHandle(0), 0);
  EXPECT_EQ(flReleaseClayHandle(1025), 0);
  EXPECT_EQ(flCompactClay(), 1);
  texture_test::reset_slots();
}

TEST(clay_execute, strips_in_order_short_primitives_and_truncated_streams) {
  scene_scope scene;
  clay_builder b(0x21000, clay_format_lit);
  for (int i = 0; i < 5; i++) b.vertex(static_cast<float>(i), static_cast<float>(i % 2), 10);
  const uint16_t five[5] = {0, 1, 2, 3, 4};
  b.strip(5, five);
  b.strip(2, five);  // two vertices: no triangle
  uint32_t h = b.create(0x0);
  flMATRIXFLAG = 0x5;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(flMATRIXFLAG, 0u);
  ASSERT_EQ(drawn_count, 3);
  for (int t = 0; t < 3; t++)
    for (int k = 0; k < 3; k++) {
      CASE("triangle vertex", t * 3 + k);
      EXPECT_EQ(drawn[t].v[k].x, screen_x(static_cast<float>(t + k), 10));
    }
  // Unlit vertex colours: red, green, blue as they are, alpha halved.
  EXPECT_EQ(drawn[0].v[0].rgba[0], 255);
  EXPECT_EQ(drawn[0].v[0].rgba[3], 127);
  EXPECT_EQ(drawn[0].v[0].q, 0.1f);
  EXPECT_FALSE(drawn[0].fogged);
  EXPECT_FALSE(drawn[0].textured);
  EXPECT_FALSE(drawn[0].has_context);

  // A stream that ends inside its second primitive: the first is drawn, the call still succeeds.
  CLAY_RECORD* r = port_clay(h);
  r->source.stream_bytes = 2 * 6 + 4;
  drawn_count = 0;
  flMATRIXFLAG = 0x3;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(drawn_count, 3);
  EXPECT_EQ(flMATRIXFLAG, 0u);
  r->source.stream_bytes = 4;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(drawn_count, 0);

  // Without index lists the strips take the clay's vertices one after another.
  clay_builder run(0x20000, clay_format_lit);
  for (int i = 0; i < 7; i++) run.vertex(static_cast<float>(i), static_cast<float>(i % 2), 10);
  run.strip(3);
  run.strip(4);
  run.strip(3);  // runs past the seven vertices: nothing
  CLAY_SOURCE* s = run.source();
  s->kind = 0x21000;  // the key needs 0x21000; the stream is read as written, without indices
  flSystemRenderState = 0;
  uint32_t plain = flCreateClayHandle(s, 0);
  port_clay(plain)->kind = 0x20000;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(plain), 1);
  ASSERT_EQ(drawn_count, 3);
  EXPECT_EQ(drawn[1].v[0].x, screen_x(3, 10));
  EXPECT_EQ(drawn[2].v[2].x, screen_x(6, 10));

  // Handles that name nothing: nothing drawn, matrix flags kept.
  flMATRIXFLAG = 0x9;
  EXPECT_EQ(flExecuteClay(0), 0);
  EXPECT_EQ(flExecuteClay(1025), 0);
  EXPECT_EQ(flExecuteClay(clay_handle_count), 0);
  EXPECT_EQ(flMATRIXFLAG, 0x9u);
}

TEST(clay_execute, lit_material_colour_fog_and_fade) {
  scene_scope scene;
  scene_scope::light(0, 0, 1);  // toward the scene, along -normal
  scene_scope::material(0, 1.0f, 0.5f, 0.0f, 1.0f);
  clay_builder b(0x21000, clay_format_lit);
  for (int i = 0; i < 3; i++) b.vertex(static_cast<float>(i), static_cast<float>(i), 10);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx);
  uint32_t h = b.create(0x102);
  flSystemRenderState = 0x102;
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 1);
  const uint8_t lit[4] = {255, 127, 0, 128};
  EXPECT_EQ(memcmp(drawn[0].v[0].rgba, lit, 4), 0);

  // Vertex colours lit by the light and an ambient of 0x40 in each channel.
  flAmbient = 0x404040;
  b.vertices[24] = 0x80;  // blue byte of vertex 0
  drawn_count = 0;
  uint32_t vertex_lit = b.create(0x100);
  flSystemRenderState = 0x100;
  EXPECT_EQ(flExecuteClay(vertex_lit), 1);
  ASSERT_EQ(drawn_count, 1);
  // min(ambient 64, 255) + 1 x vertex channel, capped at 255; alpha 255 halved.
  EXPECT_EQ(drawn[0].v[0].rgba[0], 255);
  EXPECT_EQ(drawn[0].v[0].rgba[2], 192);
  EXPECT_EQ(drawn[0].v[0].rgba[3], 127);
  flAmbient = 0;

  // Fog 100..200 at w = 150, 250 and 50 (format 0x35: state 0x8000 is program 23), with the fade
  // colour halving red.
  clay_builder f(0x21000, clay_format_textured);
  f.vertex(0, 0, 150);
  f.vertex(10, 0, 250);
  f.vertex(0, 10, 50);
  f.strip(3, idx);
  uint32_t fogged = f.create(0x28000);
  flSystemRenderState = 0x28000;
  flFadeColor = 0xFF80FFFF;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(fogged), 1);
  ASSERT_EQ(drawn_count, 1);
  EXPECT_TRUE(drawn[0].fogged);
  const uint8_t fog[3] = {127, 0, 255};
  EXPECT_EQ(memcmp(drawn[0].fog, fog, 3), 0);
  // Format 0x35 halves the vertex colour: 127.5, then the fade's 128/255.
  EXPECT_EQ(drawn[0].v[0].rgba[0], 64);
  EXPECT_EQ(drawn[0].v[0].rgba[1], 127);
}

// What a vertex takes from the call's set-up besides the matrices and lights: the texture matrix,
// the frame's offsets and field mode, and the material's ambient share.
TEST(clay_execute, texture_matrix_frame_offsets_and_material_ambient) {
  scene_scope scene;
  const uint16_t idx[3] = {0, 1, 2};
  clay_builder t(0x21000, clay_format_textured);
  t.vertex(0, 0, 10, 0, 0, -1, 0xFFFFFFFF, 0.25f, 0.5f);
  t.vertex(1, 0, 10, 0, 0, -1, 0xFFFFFFFF, 1.0f, 0.0f);
  t.vertex(0, 1, 10, 0, 0, -1, 0xFFFFFFFF, 0.0f, 1.0f);
  t.strip(3, idx);
  float* m = flMATRIX[1].e;
  m[0] = 2.0f, m[1] = 0.5f, m[4] = 1.0f, m[5] = 4.0f, m[12] = 0.125f, m[13] = 0.25f;
  struct {
    uint32_t state;
    float s[3], t[3];
  } const cases[] = {
      {0x4000, {1.125f, 2.125f, 1.125f}, {2.375f, 0.75f, 4.25f}},  // s m00 + t m10 + m20, s m01 + t m11 + m21
      {0x0, {0.25f, 1.0f, 0.0f}, {0.5f, 0.0f, 1.0f}},             // as the vertices give them
  };
  for (const auto& c : cases) {
    CASE("state", c.state);
    ASSERT_EQ(drawn_under(t.create(c.state), c.state), 1);
    for (int k = 0; k < 3; k++) {
      CASE("vertex", k);
      EXPECT_EQ(drawn[0].v[k].s, c.s[k]);
      EXPECT_EQ(drawn[0].v[k].t, c.t[k]);
    }
  }

  // Offsets move the frame; in field mode y is doubled before its offset.
  clay_builder b(0x21000, clay_format_lit);
  for (int i = 0; i < 3; i++) b.vertex(static_cast<float>(i), static_cast<float>(i) - 1.0f, 10);
  b.strip(3, idx);
  uint32_t h = b.create(0x0);
  ASSERT_EQ(drawn_under(h, 0x0), 1);
  const drawn_triangle plain = drawn[0];
  flPs2State.screen_offset_x = 8;
  flPs2State.screen_offset_y = 4;
  flPs2State.frame_mode = 0;
  ASSERT_EQ(drawn_under(h, 0x0), 1);
  for (int k = 0; k < 3; k++) {
    CASE("vertex", k);
    EXPECT_EQ(drawn[0].v[k].x, plain.v[k].x - 8.0f);
    EXPECT_EQ(drawn[0].v[k].y, plain.v[k].y * 2.0f - 4.0f);
  }
  flPs2State.screen_offset_x = 0;
  flPs2State.screen_offset_y = 0;
  flPs2State.frame_mode = 1;

  // The material's share of the ambient light under the material colour: 64 x 0.5 on each channel.
  scene_scope::light(0, 0, 1);
  scene_scope::material(0, 1.0f, 0.5f, 0.0f, 1.0f);
  for (int c = 0; c < 3; c++) flMATERIAL[0].ambient[c] = 0.5f;
  flAmbient = 0x404040;
  ASSERT_EQ(drawn_under(b.create(0x102), 0x102), 1);
  const uint8_t want[4] = {255, 159, 32, 128};
  EXPECT_EQ(memcmp(drawn[0].v[0].rgba, want, 4), 0);
  flAmbient = 0;
}

// Index lists name a vertex in more than one strip: each strip's vertices are lit with its own
// material, whether the vertex was lit before under another one or not.
TEST(clay_execute, shared_vertices_take_each_strips_material) {
  scene_scope scene;
  scene_scope::light(0, 0, 1);
  scene_scope::material(0, 1.0f, 0.0f, 0.0f, 1.0f);
  scene_scope::material(1, 0.0f, 1.0f, 0.0f, 1.0f);
  clay_builder b(0x421000, clay_format_lit);
  for (int i = 0; i < 4; i++) b.vertex(static_cast<float>(i % 2), static_cast<float>(i / 2), 10);
  const uint16_t first[3] = {0, 1, 2}, second[3] = {2, 1, 3};  // one winding
  b.strip(3, first, 0);
  b.strip(3, second, 1);
  b.strip(3, first, 0);
  b.strip(3, second, 0);
  uint32_t h = b.create(0x102);
  flSystemRenderState = 0x102;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 4);
  const uint8_t red[4] = {255, 0, 0, 128}, green[4] = {0, 255, 0, 128};
  const uint8_t* want[4] = {red, green, red, red};
  for (int t = 0; t < 4; t++) {
    for (int k = 0; k < 3; k++) {
      CASE("triangle", t);
      CASE("vertex", k);
      EXPECT_EQ(memcmp(drawn[t].v[k].rgba, want[t], 4), 0);
    }
  }
  // The same vertex drawn twice under one material lands at the same place.
  EXPECT_EQ(drawn[3].v[0].x, drawn[1].v[0].x);
  EXPECT_EQ(drawn[3].v[0].y, drawn[1].v[0].y);
  // The drawer takes a list at each change of material and one for the run that follows.
  EXPECT_EQ(drawn[1].list, drawn[0].list + 1);
  EXPECT_EQ(drawn[2].list, drawn[1].list + 1);
  EXPECT_EQ(drawn[3].list, drawn[2].list);
}

TEST(clay_execute, long_strips_and_highlights_reach_the_drawer_in_order) {
  scene_scope scene;
  scene_scope::material(0, 1, 1, 1, 1);
  // A strip longer than a list: every triangle still arrives, in order.
  clay_builder longer(0x21000, clay_format_lit);
  for (int i = 0; i < 4; i++) longer.vertex(static_cast<float>(i % 2), static_cast<float>(i / 2), 10);
  uint16_t cycle[302];
  for (int i = 0; i < 302; i++) cycle[i] = static_cast<uint16_t>(i % 4);
  longer.strip(302, cycle);
  uint32_t l = longer.create(0x0);
  flSystemRenderState = 0x0;
  drawn_count = 0;
  int lists = drawn_lists;
  EXPECT_EQ(flExecuteClay(l), 1);
  EXPECT_EQ(drawn_count, 300);
  EXPECT_EQ(drawn_lists - lists, 2);
  EXPECT_EQ(drawn[255].list, drawn[0].list);
  // Triangle t ends at vertex (t + 2) % 4.
  EXPECT_EQ(drawn[255].v[2].x, drawn[3].v[2].x);
  EXPECT_EQ(drawn[255].v[2].y, drawn[3].v[2].y);
  EXPECT_NE(drawn[255].v[2].y, drawn[1].v[2].y);

  // With highlights each triangle is drawn alone, its highlight right after it.
  scene_scope::light(-0.6f, 0, 0.8f);
  for (int c = 0; c < 4; c++) flLIGHT[0].specular[c] = 1.0f;
  for (int c = 0; c < 4; c++) flMATERIAL[0].specular[c] = 0.5f;
  clay_builder shiny(0x21000, clay_format_textured);  // the specular programs are for textured clays
  for (int i = 0; i < 4; i++) shiny.vertex(static_cast<float>(i % 2), static_cast<float>(i / 2), 10);
  const uint16_t pair[4] = {0, 1, 2, 3};
  shiny.strip(4, pair);
  uint32_t s2 = shiny.create(0x106);
  flSystemRenderState = 0x106;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(s2), 1);
  ASSERT_EQ(drawn_count, 4);
  for (int t = 0; t < 4; t++) {
    CASE("draw", t);
    EXPECT_EQ(drawn[t].has_context, t % 2 == 1);
    if (t) EXPECT_EQ(drawn[t].list, drawn[t - 1].list + 1);
  }
  EXPECT_EQ(drawn[2].v[2].x, screen_x(1, 10));
}

TEST(clay_execute, vertices_sharing_a_cache_entry_keep_their_place_in_the_strip) {
  // Vertex numbers 256 apart share an entry of the executor's vertex cache; a strip that names
  // them one after another still draws each where it is.
  scene_scope scene;
  constexpr int count = 260;
  static uint8_t array[28 * count];
  for (int v = 0; v < count; v++) {
    const float f[6] = {static_cast<float>(v) / 64.0f, static_cast<float>(v % 2), 10, 0, 0, -1};
    memcpy(array + 28 * v, f, sizeof f);
    const uint32_t white = 0xFFFFFFFF;
    memcpy(array + 28 * v + 24, &white, 4);
  }
  static const uint16_t stream[8] = {7, 0, 256, 1, 257, 1, 2, 258};
  CLAY_SOURCE s;
  memset(&s, 0, sizeof s);
  s.kind = 0x21000;
  s.primitives = 1;
  s.stream = port_addr(stream);
  s.format = clay_format_lit;
  s.vertex_array = port_addr(array);
  s.vertices = count;
  s.vertex_bytes = 28 * count;
  s.stream_bytes = sizeof stream;
  flSystemRenderState = 0;
  uint32_t h = flCreateClayHandle(&s, 0);
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 5);
  for (int t = 0; t < 5; t++)
    for (int k = 0; k < 3; k++) {
      CASE("triangle vertex", t * 3 + k);
      EXPECT_EQ(drawn[t].v[k].x, screen_x(static_cast<float>(stream[1 + t + k]) / 64.0f, 10));
    }
}

TEST(clay_execute, clipping_at_the_view_volume) {
  scene_scope scene;
  clay_builder b(0x21000, clay_format_textured);
  b.vertex(-1, -1, 10, 0, 0, -1, 0xFF204060);
  b.vertex(1, -1, 10, 0, 0, -1, 0xFF204060);
  b.vertex(0, 1, -5, 0, 0, -1, 0xFF204060);  // behind the eye
  b.vertex(50, 0, 10);
  b.vertex(60, 0, 10);
  b.vertex(70, 1, 10);  // wholly right of the view
  const uint16_t behind[3] = {0, 1, 2}, right[3] = {3, 4, 5};
  b.strip(3, behind);
  b.strip(3, right);
  uint32_t dropping = b.create(0x28000);
  flSystemRenderState = 0x28000;
  EXPECT_EQ(flExecuteClay(dropping), 1);
  EXPECT_EQ(drawn_count, 0);

  uint32_t clipping = b.create(0x28040);
  flSystemRenderState = 0x28040;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(clipping), 1);
  EXPECT_TRUE(drawn_count >= 1 && drawn_count <= 7);
  for (int t = 0; t < drawn_count && t < max_drawn; t++)
    for (int k = 0; k < 3; k++) {
      CASE("fan vertex", t * 3 + k);
      const port_triangle_vertex& v = drawn[t].v[k];
      EXPECT_TRUE(v.x >= -0.01f && v.x <= 640.01f && v.y >= -0.01f && v.y <= 448.01f);
      EXPECT_TRUE(v.q > 0.0f);
      // All three vertices have the same colour, so every cut vertex keeps it.
      EXPECT_EQ(v.rgba[0], 16);
    }
  // The fan starts at the first vertex, which lay inside.
  EXPECT_EQ(drawn[0].v[0].x, screen_x(-1, 10));
}

TEST(clay_execute, specular_pass_and_powers) {
  scene_scope scene;
  scene_scope::light(-0.6f, 0, 0.8f);
  for (int c = 0; c < 4; c++) flLIGHT[0].specular[c] = 1.0f;
  FL_MATERIAL& m = scene_scope::material(0, 1, 1, 1, 1);
  for (int c = 0; c < 4; c++) m.specular[c] = 0.5f;
  clay_builder b(0x21000, clay_format_textured);
  b.vertex(0, 0, 10);
  b.vertex(0.001f, 0, 10);
  b.vertex(0, 0.001f, 10);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx);
  // 127.5 x h^k with h = 1.8 / sqrt(3.6), truncated.
  const struct {
    int32_t power;
    uint8_t byte;
  } rows[] = {{0, 114}, {1, 114}, {2, 114}, {3, 108}, {4, 103}, {5, 97}, {8, 83}};
  uint32_t h = b.create(0x106);
  flSystemRenderState = 0x106;
  int i = 0;
  for (auto& row : rows) {
    CASE("power", i++);
    m.power = row.power;
    drawn_count = 0;
    port_ctx2 = {0, 0, 0};
    EXPECT_EQ(flExecuteClay(h), 1);
    ASSERT_EQ(drawn_count, 2);
    EXPECT_EQ(drawn[1].v[0].rgba[0], row.byte);
    EXPECT_EQ(drawn[1].v[0].rgba[3], 128);
    EXPECT_EQ(drawn[1].v[0].q, 1.0f);
    EXPECT_TRUE(drawn[1].has_context && !drawn[1].textured);
    EXPECT_EQ(drawn[1].alpha, 0x8000000029ull);
    EXPECT_EQ(drawn[1].test, 0x5000Full);
    EXPECT_EQ(port_ctx2.tex1, 0x60ull);
    // The first pass is lit by the same light: 0.8 x 128, capped at the format's 128.
    EXPECT_EQ(drawn[0].v[0].rgba[0], 102);
    EXPECT_FALSE(drawn[0].has_context);
  }
}

TEST(clay_execute, program_rechoice_creation_flags_and_textures) {
  scene_scope scene;
  texture_test::reset_slots();
  static uint8_t pixels[32 * 32 * 4];
  uint32_t texture = direct_texture(pixels);
  scene_scope::material(0, 1, 0, 0, 1).texture = texture;
  scene_scope::material(1, 0, 1, 0, 1).texture = 0x77;  // nothing to bind
  clay_builder b(0x421000, clay_format_textured);
  for (int i = 0; i < 3; i++) b.vertex(static_cast<float>(i), static_cast<float>(i), 150);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx, 0);
  b.strip(3, idx, 0);
  b.strip(3, idx, 1);
  uint32_t h = b.create(0x2);
  CLAY_RECORD* r = port_clay(h);
  flSystemRenderState = 0x2;
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 3);
  EXPECT_TRUE(drawn[0].textured && drawn[1].textured && !drawn[2].textured);
  EXPECT_EQ(drawn[1].sampler.pixels, drawn[0].sampler.pixels);
  EXPECT_EQ(drawn[0].sampler.width, 32);

  // A refused state word: 0 now and on every call while it stays; a drawable one draws again.
  flSystemRenderState = 0x108;
  EXPECT_EQ(flExecuteClay(h), 0);
  EXPECT_EQ(r->program, -1);
  EXPECT_EQ(r->render_state, 0x108u);
  EXPECT_EQ(flExecuteClay(h), 0);
  flSystemRenderState = 0x8000;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(r->program, 23);
  EXPECT_EQ(drawn_count, 3);
  EXPECT_TRUE(drawn[0].fogged);

  // Create flag 0x4 keeps the creation program and bits; 0x2 draws from the copies.
  uint32_t kept = b.create(0x8002, 0x6);
  flSystemRenderState = 0x0;
  flMATERIAL[1].diffuse[1] = 0.5f;
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(kept), 1);
  ASSERT_EQ(drawn_count, 3);
  EXPECT_TRUE(drawn[2].fogged);
  EXPECT_EQ(port_clay(kept)->render_state, 0x8002u);
  EXPECT_EQ(drawn[2].v[0].rgba[1], 128);  // the copy made at creation: green 1.0
  drawn_count = 0;
  uint32_t follows = b.create(0x2);
  flSystemRenderState = 0x2;
  EXPECT_EQ(flExecuteClay(follows), 1);
  ASSERT_EQ(drawn_count, 3);
  EXPECT_EQ(drawn[2].v[0].rgba[1], 64);  // the table as it is now
  texture_test::reset_slots();
}

TEST(clay_programs, skinned_blend_matrix_numbers_and_view_slots) {
  scene_scope scene;
  // Slot k moves by (k, 0, 0); the view matrix moves by (0, 0, 10).
  for (int k = 1; k <= 4; k++) flMATRIX[k].e[12] = static_cast<float>(k);
  flMATRIX[fl_slot_view].e[14] = 10.0f;
  clay_builder b(0x121000, clay_format_weighted);
  b.vertex(0, 0, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0, 0xFF000000);
  b.vertex(0, 0, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0, 0x00FF0000);
  b.vertex(0, 0, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0, 0x0000FF00);
  b.vertex(0, 0, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0, 0x000000FF);
  b.vertex(0, 0, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0, 0x80800000);
  const uint16_t four[4] = {0, 1, 2, 3}, blend[3] = {4, 0, 1};
  b.strip(4, four, 0, 0x0102, 0x0304);
  b.strip(3, blend, 0, 0x2122, 0xE0E0);  // bits 5-7 of each byte are not part of the number
  uint32_t h = b.create(0x102);
  flSystemRenderState = 0x102;
  flMATRIXFLAG = 0x1E;  // slots 1-4 set since the last clay: carried into view space once
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 3);
  for (int k = 0; k < 3; k++) {
    CASE("matrix number", k);
    EXPECT_EQ(drawn[0].v[k].x, screen_x(static_cast<float>(k + 1), 10));
  }
  EXPECT_EQ(drawn[1].v[2].x, screen_x(4, 10));
  // 128/255 of slots 1 and 2: x = 3 x 128/255, and w = 2 x 10 x 128/255.
  float w = 128.0f / 255.0f;
  float wz = w * 10.0f + w * 10.0f;
  EXPECT_TRUE(drawn[2].v[0].x > screen_x(w * 1 + w * 2, wz) - 0.01f &&
              drawn[2].v[0].x < screen_x(w * 1 + w * 2, wz) + 0.01f);
  EXPECT_EQ(flMATRIXFLAG, 0u);
  EXPECT_EQ(flMATRIX[1].e[14], 10.0f);
  // Unflagged slots keep their view-space product at the next call.
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(flMATRIX[1].e[14], 10.0f);
  EXPECT_EQ(drawn[0].v[0].x, screen_x(1, 10));
  flMATRIXFLAG = 0x2;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(flMATRIX[1].e[14], 20.0f);
}

TEST(clay_programs, environment_map_coordinates) {
  scene_scope scene;
  scene_scope::material(0, 2.0f, 0.5f, 0.25f, 1.0f);
  clay_builder b(0x21000, clay_format_lit);
  b.vertex(0, 0, 10, 0, 0, 1);
  b.vertex(1, 0, 10, 1, 0, 0);
  b.vertex(0, 1, 10, 0, 1, 0);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx);
  uint32_t h = b.create(0x1000102);
  ASSERT_EQ(port_clay(h)->program, 48);
  flSystemRenderState = 0x1000102;
  EXPECT_EQ(flExecuteClay(h), 1);
  ASSERT_EQ(drawn_count, 1);
  const float st[3][2] = {{0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f}};
  for (int k = 0; k < 3; k++) {
    CASE("vertex", k);
    EXPECT_EQ(drawn[0].v[k].s, st[k][0]);
    EXPECT_EQ(drawn[0].v[k].t, st[k][1]);
  }
  const uint8_t colour[4] = {128, 64, 32, 128};
  EXPECT_EQ(memcmp(drawn[0].v[0].rgba, colour, 4), 0);
  EXPECT_FALSE(drawn[0].fogged || drawn[0].has_context);
}

TEST(clay_programs, toon_passes_outline_and_ramp) {
  scene_scope scene;
  texture_test::reset_slots();
  static uint8_t pixels[32 * 32 * 4];
  flMATRIX[fl_slot_view].e[14] = 10.0f;
  flMATRIXFLAG = 1;
  flLIGHT[0].direction[2] = 1.0f;  // L = (0, 0, -1)
  uint32_t test = port_gs_test;
  port_gs_test = 0x3000D;
  clay_builder b(0x121000, clay_format_weighted);
  // A strip of four whose normals face L, away from it and across it.
  b.vertex(0, 0, 0, 0, 0, -1, 0xFF204060);
  b.vertex(1, 0, 0, 0, 0, 1, 0xFF204060);
  b.vertex(0, 1, 0, 1, 0, 0, 0xFF204060);
  b.vertex(1, 1, 0, 0, 0, -1, 0xFF204060);
  const uint16_t four[4] = {0, 1, 2, 3};
  b.strip(4, four);
  uint32_t h = b.create(0x6000102);
  ASSERT_EQ(port_clay(h)->program, 49);
  flSystemRenderState = 0x6000102;
  EXPECT_EQ(flExecuteClay(h), 1);
  int flat = 0, outline = 0;
  for (int t = 0; t < drawn_count; t++) {
    if (!drawn[t].has_context) {
      flat++;
      EXPECT_EQ(drawn[t].v[0].rgba[0], 16);  // vertex colour halved
      EXPECT_EQ(drawn[t].v[0].rgba[3], 128);
    } else {
      outline++;
      EXPECT_EQ(drawn[t].alpha, 0x2Aull);
      EXPECT_EQ(drawn[t].test, 0x3000Dull);
      EXPECT_EQ(drawn[t].v[0].rgba[0], 0);
    }
  }
  EXPECT_EQ(flat, 2);
  // Only the first shell triangle faces away: its normal, turned toward the third vertex's, has z < 0.
  EXPECT_EQ(outline, 1);
  EXPECT_EQ(drawn_count, 3);
  EXPECT_TRUE(drawn[2].v[1].x > screen_x(1, 11) - 0.01f && drawn[2].v[1].x < screen_x(1, 11) + 0.01f);

  // With a ramp texture on stage 1 a third pass follows, t from N . L.
  flTextureStage[1] = direct_texture(pixels);
  port_ctx2 = {0x44, 0x1, 0x60};
  drawn_count = 0;
  EXPECT_EQ(flExecuteClay(h), 1);
  EXPECT_EQ(drawn_count, 5);
  const float ramp_t[4] = {1.0f, 0.0f, 0.5f, 1.0f};  // N = L, -L, across, L
  int ramp = 0;
  for (int t = 0; t < drawn_count; t++) {
    if (!drawn[t].textured) continue;
    EXPECT_EQ(drawn[t].alpha, 0x44ull);
    for (int k = 0; k < 3; k++) {
      CASE("ramp vertex", ramp * 3 + k);
      EXPECT_EQ(drawn[t].v[k].t, ramp_t[ramp + k]);
      EXPECT_EQ(drawn[t].v[k].s, 0.0f);
      EXPECT_EQ(drawn[t].v[k].q, 1.0f);
    }
    ramp++;
  }
  EXPECT_EQ(ramp, 2);
  port_gs_test = test;
  texture_test::reset_slots();
}

namespace {

FL_TRIANGLE_VERTEX baked_drawn[16][3];
int baked_count;

void record_baked(const void* vertices, const port_sampler*, const uint8_t*, const port_gs_context*) {
  if (baked_count < 16) memcpy(baked_drawn[baked_count], vertices, sizeof baked_drawn[0]);
  baked_count++;
}

// A baked clay: the source, then its stream and its vertices, each in one block.
struct baked_clay {
  uint8_t bytes[36 + 64 + 36 * 8];
  CLAY_SOURCE* source() { return reinterpret_cast<CLAY_SOURCE*>(bytes); }
  baked_clay(uint32_t kind, const uint16_t* stream, int words, int primitives, const float (*xy)[2], int n) {
    memset(bytes, 0, sizeof bytes);
    CLAY_SOURCE* s = source();
    s->kind = kind;
    s->primitives = primitives;
    s->stream = port_addr(bytes + 36);
    s->format = clay_format_textured;
    s->vertex_array = port_addr(bytes + 100);
    s->vertices = n;
    s->stream_bytes = 2 * words;
    memcpy(bytes + 36, stream, 2 * static_cast<uint32_t>(words));
    for (int i = 0; i < n; i++) {
      float v[3] = {xy[i][0], -xy[i][1], 3.0f};
      memcpy(bytes + 100 + 36 * i, v, 12);
    }
  }
};

}  // namespace

TEST(clay_baked, screen_window_depth_colour_and_bad_input) {
  scene_scope scene;
  texture_test::reset_slots();
  static uint8_t pixels[32 * 32 * 4];
  uint32_t texture = direct_texture(pixels);
  scene_scope::material(0, 1.0f, 0.5f, 0.25f, 1.0f).texture = texture;
  scene_scope::material(2, 0.0f, 1.0f, 0.0f, 0.5f).texture = texture;
  flFadeColor = 0xFFFF80FF;
  port_flps0600_draw_fn* saved = port_flps0600_draw;
  port_flps0600_draw = record_baked;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.25f, 1};
  MEM_FRAME start;
  flGetFrame(&start);
  uint32_t low = port_mem_arena.low;

  // The first triangle reaches (839, 679); the second lies at x = 840; the third has an index
  // past the vertices.
  const float xy[6][2] = {{839, 679}, {5000, 5000}, {6000, 5000}, {840, 0}, {840, 10}, {840, 20}};
  const uint16_t stream[] = {3, 0, 1, 2, 3, 3, 4, 5, 3, 0, 1, 9};
  baked_clay plain(0x21000, stream, 12, 3, xy, 6);
  baked_count = 0;
  vorqExecuteClay(plain.source(), matrix);
  EXPECT_EQ(baked_count, 1);
  EXPECT_EQ(port_mem_arena.low, low);
  // One depth for the whole clay: element 14 of the matrix; y turned over.
  EXPECT_EQ(baked_drawn[0][0].y, 679.0f - static_cast<float>(flPs2State.screen_offset_y));
  // red 1 x 255/255 x 255, green 0.5 x 128/255 x 255 under the console rules, halved for drawing.
  EXPECT_EQ(baked_drawn[0][0].rgba[0], 128);
  EXPECT_EQ(baked_drawn[0][0].rgba[1], 32);

  // Per-primitive materials: 40 is past the table and skipped; 2 is drawn in its colour.
  const uint16_t with_materials[] = {3, 40, 0, 1, 2, 3, 2, 0, 1, 2};
  baked_clay coloured(0x421000, with_materials, 10, 2, xy, 3);
  baked_count = 0;
  vorqExecuteClay(coloured.source(), matrix);
  ASSERT_EQ(baked_count, 1);
  EXPECT_EQ(baked_drawn[0][0].rgba[1], 64);
  EXPECT_EQ(baked_drawn[0][0].rgba[0], 0);

  // Arrays outside module memory draw nothing; no room for the vertex records draws nothing.
  coloured.source()->vertex_array = 0xFFFFFF00u;
  baked_count = 0;
  vorqExecuteClay(coloured.source(), matrix);
  EXPECT_EQ(baked_count, 0);
  coloured.source()->vertex_array = port_addr(coloured.bytes + 100);
  coloured.source()->stream_bytes = 0x7FFFFFF0;
  vorqExecuteClay(coloured.source(), matrix);
  EXPECT_EQ(baked_count, 0);
  coloured.source()->stream_bytes = 20;
  uint32_t high = port_mem_arena.high;
  port_mem_arena.high = port_mem_arena.low + 16;
  vorqExecuteClay(coloured.source(), matrix);
  port_mem_arena.high = high;
  EXPECT_EQ(baked_count, 0);
  EXPECT_EQ(port_mem_arena.low, low);
  port_flps0600_draw = saved;
  texture_test::reset_slots();
}

TEST(clay_damage, mutated_streams_and_source_words_end_without_a_trap) {
  scene_scope scene;
  port_flps0600_draw_fn* saved = port_flps0600_draw;
  port_flps0600_draw = record_baked;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1};
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  const uint32_t states[4] = {0x142, 0x106, 0x1000000, 0x6000102};
  const uint32_t kinds[4] = {0x421000, 0x21000, 0x21000, 0x121000};
  const uint32_t formats[4] = {clay_format_textured, clay_format_textured, clay_format_lit, clay_format_weighted};
  MEM_FRAME start;
  flGetFrame(&start);
  uint32_t low = port_mem_arena.low;
  for (int round = 0; round < 200; round++) {
    int kind = round % 4;
    clay_builder b(kinds[kind], formats[kind]);
    for (int i = 0; i < 8; i++)
      b.vertex(static_cast<float>(i % 3) - 1, static_cast<float>(i % 2), static_cast<float>(i) - 2);
    const uint16_t idx[6] = {0, 1, 2, 3, 4, 5};
    for (int p = 0; p < 4; p++) b.strip(6, idx, static_cast<uint16_t>(p), 0x0102, 0x0304);
    uint32_t h = b.create(states[kind]);
    CLAY_RECORD* r = port_clay(h);
    ASSERT_TRUE(r != nullptr);
    uint8_t* stream = port_at<uint8_t>(r->source.stream);
    for (int k = 0; k < 6; k++) stream[next() % static_cast<uint32_t>(r->source.stream_bytes)] = static_cast<uint8_t>(next());
    int32_t* words = reinterpret_cast<int32_t*>(&r->source);
    const int fields[5] = {1, 2, 4, 5, 7};  // primitives, stream, vertex array, vertices, stream bytes
    int field = fields[next() % 5];
    switch (next() % 4) {
      case 0: words[field] ^= static_cast<int32_t>(1u << (next() % 16)); break;
      case 1: words[field] = static_cast<int32_t>(next() << 8); break;
      case 2: words[field] = -1; break;
      default: words[field] = 0; break;
    }
    flSystemRenderState = states[kind];
    flExecuteClay(h);
    flReleaseClayHandle(h);
    // The same damage on a baked copy.
    baked_clay copy(0x421000, b.stream, static_cast<int>(b.words), b.primitives, nullptr, 0);
    memcpy(copy.bytes + 100, b.vertices, 36 * 8);
    copy.source()->vertices = 8;
    int32_t* baked_words = reinterpret_cast<int32_t*>(copy.source());
    baked_words[field] = words[field] == 0 ? 0 : baked_words[field] ^ static_cast<int32_t>(next() & 0xFFF);
    vorqExecuteClay(copy.source(), matrix);
    EXPECT_EQ(port_mem_arena.low, low);
  }
  port_flps0600_draw = saved;
}
