// Texture binding for the software sampler, the textured triangle built on it, the sprite
// system's texture-page cache and the select screen's step dispatcher.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_bind.h"
#include "game/graphics/flps0600.h"
#include "port/hal/renderer.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace texture_test;

namespace {

uint8_t pixels[64 * 64 * 4];
uint8_t colours[256 * 4];

uint32_t direct_texture() {
  PL_CONTEXT ctx = direct_context(64, 32, 4, pixels);
  return flCreateTextureHandle(&ctx, 0);
}

// An 8-bit indexed texture and, when asked, its palette: the pair.
uint32_t indexed_pair(bool with_palette) {
  PL_CONTEXT ctx = direct_context(32, 64, 1, pixels);
  ctx.flags = 4;
  uint32_t t = flCreateTextureHandle(&ctx, 0);
  if (!with_palette) return t;
  PL_CONTEXT pc = palette_context(256, 4, colours);
  return t | flCreatePaletteHandle(&pc, 0) << 16;
}

port_sampler filled_sampler() {
  port_sampler s;
  memset(&s, 0xEE, sizeof s);
  return s;
}

struct drawn {
  uint32_t calls;
  FL_TRIANGLE_VERTEX v[3];
  port_sampler sampler;
  const uint8_t* fog;
  const port_gs_context* context;
} record;

void record_triangle(const void* vertices, const port_sampler* sampler, const uint8_t* fog,
                     const port_gs_context* context) {
  record.calls++;
  memcpy(record.v, vertices, sizeof record.v);
  record.sampler = *sampler;
  record.fog = fog;
  record.context = context;
}

struct recording_scope {
  port_flps0600_draw_fn* saved = port_flps0600_draw;
  recording_scope() {
    memset(&record, 0, sizeof record);
    port_flps0600_draw = record_triangle;
  }
  ~recording_scope() { port_flps0600_draw = saved; }
};

FL_TRIANGLE triangle(uint32_t colour) {
  FL_TRIANGLE t;
  const float xyzq[3][4] = {{2048.0f, 1900.0f, 1.0f, 1.0f}, {2100.5f, 1950.0f, -1.0f, 0.5f}, {2000.0f, 2000.0f, 0.0f, 2.0f}};
  memcpy(t.vertex, xyzq, sizeof xyzq);
  t.colour = colour;
  const float uv[3][2] = {{0.0f, 0.0f}, {1.0f, 0.25f}, {0.5f, 1.0f}};
  memcpy(t.uv, uv, sizeof uv);
  return t;
}

}  // namespace

TEST(graphics_bind, sampler_from_a_texture_pair) {
  reset_slots();
  flSystemRenderOperation = 0;
  port_sampler s = filled_sampler();
  EXPECT_EQ(port_bind_texture(0, &s), 0);
  EXPECT_EQ(port_bind_texture(257, &s), 0);
  EXPECT_EQ(s.pixels, 0xEEEEEEEEu);  // refused: untouched
  uint32_t t = direct_texture();
  ASSERT_TRUE(t >= 1 && t <= 256);
  EXPECT_EQ(port_bind_texture(t | 0x50000, &s), 1);
  EXPECT_EQ(s.pixels, flPS2GetSystemBuffAdrs(static_cast<uint32_t>(flTexture[t - 1].mem_handle)));
  EXPECT_EQ(s.width, 64);
  EXPECT_EQ(s.height, 32);
  EXPECT_EQ(s.pixel_format, 0);
  EXPECT_EQ(s.palette, 0u);  // direct colour: the pair's palette half is not used
  EXPECT_EQ(s.palette_format, 0);
  EXPECT_EQ(s.repeat, 1);
  EXPECT_EQ(s.region, 0);
  EXPECT_EQ(s.region_min_u, static_cast<int32_t>(0xEEEEEEEE));
  flSystemRenderOperation = 0x20000;
  port_bind_texture(t, &s);
  EXPECT_EQ(s.repeat, 0);
  flSystemRenderOperation = 0x40000;
  port_bind_texture(t, &s);
  EXPECT_EQ(s.repeat, 0);
  flSystemRenderOperation = 0x10000;
  port_bind_texture(t, &s);
  EXPECT_EQ(s.repeat, 1);
  flSystemRenderOperation = 0;

  uint32_t lone = indexed_pair(false);
  s = filled_sampler();
  EXPECT_EQ(port_bind_texture(lone, &s), 0);
  EXPECT_EQ(s.pixel_format, 19);  // written before the palette was looked for
  EXPECT_EQ(port_bind_texture(lone | 0x1000000, &s), 0);  // palette number 256: not in use
  uint32_t pair = indexed_pair(true);
  EXPECT_EQ(port_bind_texture(pair, &s), 1);
  const FL_TEXTURE_REC& pal = flPalette[(pair >> 16) - 1];
  EXPECT_EQ(s.palette, flPS2GetSystemBuffAdrs(static_cast<uint32_t>(pal.mem_handle)));
  EXPECT_EQ(s.palette_format, pal.psm);
  flReleasePaletteHandle(pair >> 16);
  EXPECT_EQ(port_bind_texture(pair, &s), 0);
  // A slot without a pixel block cannot be sampled.
  int32_t saved = flTexture[t - 1].mem_handle;
  flTexture[t - 1].mem_handle = 0;
  EXPECT_EQ(port_bind_texture(t, &s), 0);
  flTexture[t - 1].mem_handle = saved;
  reset_slots();
}

TEST(graphics_bind, textured_triangle_vertices_and_sampler) {
  reset_slots();
  recording_scope scope;
  flSystemRenderOperation = 0;
  flPs2State.depth_max = 16777000.0f;
  flPs2State.screen_offset_x = 0;
  flPs2State.screen_offset_y = 0;
  FL_TRIANGLE tri = triangle(0xFFFFFFFF);
  flCTH = 0;
  EXPECT_EQ(flps0600(&tri), 0);
  EXPECT_EQ(record.calls, 0u);

  uint32_t t = direct_texture();
  flCTH = t;
  EXPECT_EQ(flps0600(&tri), 1);
  ASSERT_EQ(record.calls, 1u);
  for (int i = 0; i < 3; i++) {
    CASE("vertex", i);
    EXPECT_EQ(record.v[i].x, tri.vertex[i].x);
    EXPECT_EQ(record.v[i].y, tri.vertex[i].y);
    EXPECT_EQ(record.v[i].q, tri.vertex[i].q);
    EXPECT_EQ(record.v[i].u, tri.uv[i].u);
    EXPECT_EQ(record.v[i].v, tri.uv[i].v);
    const uint8_t white[4] = {128, 128, 128, 128};
    EXPECT_EQ(memcmp(record.v[i].rgba, white, 4), 0);
  }
  EXPECT_EQ(record.v[0].z, 0.0f);            // z = 1: depth 0
  EXPECT_EQ(record.v[1].z, 16777000.0f);     // z = -1: the depth maximum
  EXPECT_EQ(record.v[2].z, 8388500.0f);
  EXPECT_EQ(record.sampler.width, 64);
  EXPECT_EQ(record.sampler.repeat, 1);
  EXPECT_TRUE(record.fog == nullptr);
  EXPECT_TRUE(record.context == nullptr);

  // Channels halve into the console range, bytes in memory order red, green, blue, alpha; the
  // screen offsets are taken off and the depth is plain single precision.
  flPs2State.screen_offset_x = 3;
  flPs2State.screen_offset_y = -4;
  flPs2State.depth_max = 1000.0f;
  flSystemRenderOperation = 0x20000;
  tri = triangle(0x01C800FF);  // alpha 1, red 200, green 0, blue 255
  tri.vertex[2].z = 0.3f;
  EXPECT_EQ(flps0600(&tri), 1);
  const uint8_t rgba[4] = {100, 0, 128, 1};
  EXPECT_EQ(memcmp(record.v[0].rgba, rgba, 4), 0);
  EXPECT_EQ(record.v[1].x, 2097.5f);
  EXPECT_EQ(record.v[1].y, 1954.0f);
  volatile float z = 0.3f;
  EXPECT_EQ(record.v[2].z, ((z - 1.0f) * -0.5f) * 1000.0f);
  EXPECT_EQ(record.sampler.repeat, 0);

  // An indexed texture draws only with its palette.
  uint32_t calls = record.calls;
  flCTH = indexed_pair(false);
  EXPECT_EQ(flps0600(&tri), 0);
  EXPECT_EQ(record.calls, calls);
  flCTH = indexed_pair(true);
  EXPECT_EQ(flps0600(&tri), 1);
  EXPECT_NE(record.sampler.palette, 0u);
  // The software renderer's triangle-list operation reaches the same drawer.
  calls = record.calls;
  EXPECT_EQ(port_slot_call<port_renderer_record_op>(port_renderer_software.triangle_list, "triangle_list", &tri), 1);
  EXPECT_EQ(record.calls, calls + 1);
  flPs2State.screen_offset_x = 0;
  flPs2State.screen_offset_y = 0;
  flPs2State.depth_max = 16777000.0f;
  flSystemRenderOperation = 0;
  flCTH = 0;
  reset_slots();
}

TEST(graphics_bind, texture_page_cache) {
  uint32_t table[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(check_cache(table, 1, 7), 0x80000000u);
  EXPECT_EQ(check_cache(table, 6, 7), 1u);  // new entry
  EXPECT_EQ(table[1], 8u | 24u << 16);
  table[1] = 8u | 3u << 16;  // aged by the sprite system
  EXPECT_EQ(check_cache(table, 6, 7), 0x80000001u);
  EXPECT_EQ(table[1], 8u | 24u << 16);
  EXPECT_EQ(check_cache(table, 6, 0x10000 + 7), 0x80000001u);  // the key is 16 bits wide
  table[2] = 50;
  EXPECT_EQ(check_cache(table, 6, 99), 3u);  // the first free entry after a used one
  EXPECT_EQ(check_cache(table, 6, 49), 0x80000002u);
  table[4] = 60;
  table[5] = 61;
  EXPECT_EQ(check_cache(table, 6, 1000), 0x80000000u);  // full
  EXPECT_EQ(table[0], 0u);  // entry 0 is never used
}

namespace {

PLW* stepped_work;
int32_t stepped_cell;

int32_t step_recorder(PLW* work) {
  stepped_work = work;
  stepped_cell = 1;
  return 7;
}

uint32_t hole_calls(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++)
    if (strcmp(port_holes[i].name, name) == 0) return port_holes[i].calls;
  return 0;
}

}  // namespace

TEST(graphics_bind, select_texture_step_dispatch) {
  static PLW work;
  memset(&work, 0, sizeof work);
  uint32_t saved = tex_sel_sub_jmp__960[11];
  tex_sel_sub_jmp__960[11] = port_slot_of(step_recorder);
  work.side_no = 1;
  SelectWork[5] = 11;
  stepped_work = nullptr;
  EXPECT_EQ(tex_select_sub(&work), 0);
  EXPECT_EQ(stepped_work, &work);
  // An empty cell, a step past the table and a side outside the work are holes.
  uint32_t holes = hole_calls("tex_sel_sub_jmp__960");
  uint32_t saved2 = tex_sel_sub_jmp__960[2];
  tex_sel_sub_jmp__960[2] = 0;
  SelectWork[5] = 2;
  EXPECT_EQ(tex_select_sub(&work), 0);
  tex_sel_sub_jmp__960[2] = saved2;
  SelectWork[5] = 16;
  EXPECT_EQ(tex_select_sub(&work), 0);
  work.side_no = 0x90;
  stepped_work = nullptr;
  EXPECT_EQ(tex_select_sub(&work), 0);
  EXPECT_TRUE(stepped_work == nullptr);
  EXPECT_EQ(hole_calls("tex_sel_sub_jmp__960"), holes + 3);
  tex_sel_sub_jmp__960[11] = saved;
  memset(SelectWork, 0, sizeof SelectWork);
}

// Releases count slots off flCTNum and free the pixel block; reload marks and unlocks flag the
// slots for upload and bump the texture epoch, skipping slots that are not in use.
TEST(graphics_bind, slot_release_reload_and_unlock) {
  reset_slots();
  uint32_t pair = indexed_pair(true);
  uint32_t t = pair & 0xFFFF, p = pair >> 16;
  FL_TEXTURE_REC& tex = flTexture[t - 1];
  FL_TEXTURE_REC& pal = flPalette[p - 1];
  tex.changed = 0;
  pal.changed = 0;

  uint32_t epoch = port_tex_epoch;
  EXPECT_EQ(flReloadTexture(0, &pair), 1);
  EXPECT_EQ(flReloadTexture(-3, &pair), 1);
  const uint32_t none[2] = {0xFFFFFFFFu, 0u};
  EXPECT_EQ(flReloadTexture(2, none), 1);
  EXPECT_EQ(port_tex_epoch, epoch);
  EXPECT_EQ(tex.changed, 0);
  EXPECT_EQ(flReloadTexture(1, &pair), 1);
  EXPECT_EQ(tex.changed, 1);
  EXPECT_EQ(pal.changed, 1);
  EXPECT_EQ(port_tex_epoch, epoch + 2);

  tex.changed = 0;
  tex.lock_addr = 0x1234;
  epoch = port_tex_epoch;
  EXPECT_EQ(flUnlockTexture(t), 1);  // no lock needed before it
  EXPECT_EQ(tex.changed, 1);
  EXPECT_EQ(tex.lock_addr, 0u);
  EXPECT_EQ(port_tex_epoch, epoch + 1);
  EXPECT_EQ(flUnlockTexture(0), 0);
  EXPECT_EQ(flUnlockTexture(257), 0);

  uint32_t pixels_handle = static_cast<uint32_t>(tex.mem_handle);
  ASSERT_TRUE(flPS2GetSystemBuffAdrs(pixels_handle) != 0);
  int32_t in_use = flCTNum;
  epoch = port_tex_epoch;
  EXPECT_EQ(flReleaseTextureHandle(t), 1);
  EXPECT_EQ(flReleaseTextureHandle(t), 0);
  EXPECT_EQ(flCTNum, in_use - 1);
  EXPECT_EQ(port_tex_epoch, epoch + 1);
  EXPECT_EQ(flPS2GetSystemBuffAdrs(pixels_handle), 0u);
  static const uint8_t zero[64] = {};
  EXPECT_EQ(memcmp(&tex, zero, sizeof zero), 0);
  EXPECT_EQ(flUnlockTexture(t), 0);
  EXPECT_EQ(flReloadTexture(1, &pair), 1);  // the released texture is skipped, the palette marked
  EXPECT_EQ(tex.changed, 0);
  EXPECT_EQ(port_tex_epoch, epoch + 2);

  EXPECT_EQ(flReleasePaletteHandle(p), 1);
  EXPECT_EQ(flReleasePaletteHandle(p), 0);
  EXPECT_EQ(flReleasePaletteHandle(0), 0);
  EXPECT_EQ(flReleasePaletteHandle(257), 0);
  EXPECT_EQ(flCTNum, in_use - 2);
  reset_slots();
}
