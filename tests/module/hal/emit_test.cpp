// What the emitters hand the GPU back end (recording back end) and what the texture cache uploads.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/sampler.h"
#include "port/hal/texture_cache.h"
#include "port/hal/triangle_lists.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace hal_test;

namespace {

// Shared by the tests below, 64 x 32 texels of 4 bytes. It is all zero except while the triangle
// list test fills it with a pattern; that test zeroes it again at its end.
uint8_t texels[64 * 32 * 4];

// The emitters take this record by address, so field order and sizes matter: eight floats come
// first, which puts the colour at byte 32 and u0 at byte 36.
struct sprite {
  float x0, y0, unused2, unused3, x1, y1, z, unused7;
  uint32_t colour;
  float u0, v0, u1, v1;
};

// The depth is fixed at 1.0, which the emitters turn into 0.0; a test that wants another depth
// sets z afterwards. The texture coordinates default to the whole texture.
sprite make_sprite(float x0, float y0, float x1, float y1, uint32_t colour, float u0 = 0, float v0 = 0,
                   float u1 = 1, float v1 = 1) {
  return {x0, y0, 0, 0, x1, y1, 1.0f, 0, colour, u0, v0, u1, v1};
}

// A 64 x 32 32-bit texture as the current texture pair.
void bind_direct_texture() {
  texture_test::reset_slots();
  PL_CONTEXT ctx = texture_test::direct_context(64, 32, 4, texels);
  flCTH = flCreateTextureHandle(&ctx, 0);
}

// Clears the entries together with the hit and miss counters, so a test can check exact counts
// from here on.
void reset_cache() { memset(&port_tex_cache, 0, sizeof port_tex_cache); }

// Writes a single texel, so it suits only 1 x 1 requests that reach decoding. The source is
// ignored: entries made with it can differ by their source bytes but not by their decoded picture.
void decode_grey(const void*, uint8_t* rgba) { memset(rgba, 0x40, 4); }

// Asks for the 4 bytes at the address as a 1 x 1 texture without a palette. Different bytes give a
// different cache entry; a result of 0 means no texture was made.
uint32_t one_texel(uint32_t address) {
  return port_gpu_texture(address, 4, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, port_slot_of(decode_grey), nullptr);
}

}  // namespace

TEST(emit, sprites_mirror_and_halve_their_colour) {
  frame_scope frame(640, 448, true);
  reset_cache();
  bind_direct_texture();
  // x0 is right of x1, so the corners must be exchanged along with their u values: the left edge
  // becomes 50 with u 0.75, the right edge 100 with u 0.25.
  sprite s = make_sprite(100, 10, 50, 30, 0xFFFFFFFFu, 0.25f, 0, 0.75f, 1);
  EXPECT_EQ(flps0F00(&s), 1);
  sprite t = make_sprite(200, 10, 220, 30, 0x01010101u);
  EXPECT_EQ(flps0F00(&t), 1);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);  // same state: one batch
  const recorded_batch& b = batches[0];
  EXPECT_EQ(b.kind, PORT_HAL_RECTANGLES);
  EXPECT_EQ(b.count, 4u);
  EXPECT_EQ(b.state.coord_mode, 2);
  EXPECT_EQ(b.state.texture, 1u);
  const port_hal_vertex* v = batch_vertices(0);
  EXPECT_EQ(v[0].x, 50.0f);  // no region: exact corners
  EXPECT_EQ(v[0].u, 0.75f);  // u1 at the left edge
  EXPECT_EQ(v[1].x, 100.0f);
  EXPECT_EQ(v[1].u, 0.25f);
  EXPECT_EQ(v[0].half_pixel, 0);
  EXPECT_EQ(v[1].z, 0.0f);  // z 1 is the far end
  // Reads r, g, b and a as four bytes in a row. Halving rounds up: 0xFF gives 0x80, and 1 stays 1
  // instead of vanishing.
  for (int k = 0; k < 4; k++) {
    CASE("channel", k);
    EXPECT_EQ((&v[1].r)[k], 0x80);
    EXPECT_EQ((&v[2].r)[k], 1);
  }
  // The second sprite samples the same texture: one upload.
  EXPECT_EQ(port_tex_cache.misses, 1u);
  EXPECT_EQ(port_tex_cache.hits, 1u);
  // Nothing usable bound: nothing drawn.
  flCTH = 0;
  EXPECT_EQ(flps0F00(&s), 0);
  texture_test::reset_slots();
}

TEST(emit, rectangles_carry_raw_colour_and_pixel_centres) {
  frame_scope frame(640, 448, true);
  sprite r = make_sprite(10, 20, 30, 40, 0x80FF0000u);
  r.z = -1.0f;  // the near end: the whole depth range
  flps0D00(&r);
  // Both x are 50, so the rectangle has no width and must add no vertices: the count stays 2, not
  // 4.
  sprite flat = make_sprite(50, 20, 50, 40, 0x80FF0000u);
  flps0D00(&flat);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(batches[0].count, 2u);
  const port_hal_vertex* v = batch_vertices(0);
  EXPECT_EQ(v[0].x, 10.5f);
  EXPECT_EQ(v[0].y, 20.5f);
  EXPECT_EQ(v[1].x, 30.5f);
  // Only the first corner of the pair carries the half-pixel mark, although both positions are
  // moved by 0.5.
  EXPECT_EQ(v[0].half_pixel, 1);
  EXPECT_EQ(v[1].half_pixel, 0);
  EXPECT_EQ(v[1].r, 255);
  EXPECT_EQ(v[1].g, 0);
  // Alpha alone is halved here, 0x80 to 0x40, while red keeps its full 255.
  EXPECT_EQ(v[1].a, 0x40);
  EXPECT_EQ(v[1].z, 1.0f);
  EXPECT_EQ(v[1].fog, 255);
  EXPECT_EQ(batches[0].state.texture, 0u);
  EXPECT_EQ(batches[0].state.scissor_x1, 639);
}

TEST(emit, triangles_on_the_gpu_path) {
  frame_scope frame(640, 448, true);
  uint32_t fog_colour = flFogColor;
  flFogColor = 0x112233;
  port_triangle_vertex t[3] = {tv(0, 0, 1), tv(64, 0, 2), tv(0, 64, 3)};
  t[1].z = 500.0f;
  uint8_t fog[3] = {10, 20, 30};
  port_gs_context ctx = {0x44, 0x5000F};
  port_draw_triangle_x(t, nullptr, fog, &ctx);
  // All three points lie on y = 0, so the triangle has no area and is dropped. It also passes null
  // for the fog and the context.
  port_triangle_vertex flat[3] = {tv(0, 0, 1), tv(64, 0, 2), tv(128, 0, 3)};
  port_draw_triangle_x(flat, nullptr, nullptr, nullptr);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  const recorded_batch& b = batches[0];
  EXPECT_EQ(b.kind, PORT_HAL_TRIANGLES);
  EXPECT_EQ(b.count, 3u);
  EXPECT_EQ(b.state.stq, 1);
  EXPECT_EQ(b.state.coord_mode, 3);
  EXPECT_EQ(b.state.depth_scale, 16777000.0f);
  EXPECT_EQ(b.state.fog_enable, 1);
  EXPECT_EQ(b.state.fog_r, 0x11);
  EXPECT_EQ(b.state.fog_b, 0x33);
  // In 0x5000F, bits 1 to 3 give the alpha test 7, and bits 17 and 18 give the depth test 2.
  EXPECT_EQ(b.state.atst, 7);  // from the context's TEST
  EXPECT_EQ(b.state.ztst, 2);
  EXPECT_EQ(b.state.zwrite, 1);
  const port_hal_vertex* v = batch_vertices(0);
  EXPECT_EQ(v[1].z, 500.0f);  // undivided in coordinate mode 3
  EXPECT_EQ(v[2].fog, 30);
  EXPECT_EQ(v[2].r, 3);
  flFogColor = fog_colour;
}

TEST(emit, triangle_lists_draw_as_their_triangles_one_by_one) {
  // Flat triangles first and third; the second and fourth overlap, blended and depth-tested, so
  // their order shows; each triangle has fog factors of its own.
  port_triangle_vertex list[12] = {tv(0, 0, 1),         tv(64, 0, 2),          tv(128, 0, 3),
                                   tv(10, 10, 200, 10), tv(90, 12, 10, 200),   tv(20, 80, 10, 10, 200),
                                   tv(5, 5, 7),         tv(5, 5, 8),           tv(50, 50, 9),
                                   tv(30, 5, 50, 50),   tv(100, 60, 90, 0, 0), tv(15, 70, 0, 90, 0, 0x30)};
  // The second triangle lies at depth 200 and the fourth at 109 to 111. Drawn in list order, the
  // fourth fails the depth test where they overlap; in the other order both would blend there.
  for (int i = 3; i < 6; i++) list[i].z = 200.0f;
  for (int i = 9; i < 12; i++) list[i].z = 100.0f + static_cast<float>(i);
  for (port_triangle_vertex& v : list) {
    v.s = v.x / 128.0f;
    v.t = v.y / 64.0f;
  }
  const uint8_t fog[12] = {1, 2, 3, 40, 50, 60, 7, 8, 9, 100, 110, 120};
  for (uint32_t i = 0; i < sizeof texels; i++) texels[i] = static_cast<uint8_t>(i * 7);
  port_gs_context ctx = {0x44, 0x5000F};
  // Static because each buffer takes 640 * 448 * 4 = 1,146,880 bytes, too much for a stack.
  static uint8_t pixels[640 * 448 * 4], depths[640 * 448 * 4];
  for (int c = 0; c < 4; c++) {
    // Bit 0 of c picks the path and bit 1 the texture, so the four rounds cover each pairing: 0 is
    // software with fog, 3 is GPU with texture.
    const bool gpu = c & 1, textured = c & 2;
    CASE(gpu ? "GPU path" : "software path", c);
    CASE(textured ? "textured" : "fogged", c);
    frame_scope frame(640, 448, gpu);
    reset_cache();
    bind_direct_texture();
    port_sampler sampler;
    memset(&sampler, 0, sizeof sampler);
    ASSERT_TRUE(port_bind_texture(flCTH, &sampler));
    const port_sampler* used = textured ? &sampler : nullptr;
    const uint8_t* f = textured ? nullptr : fog;
    for (int t = 0; t < 4; t++) port_draw_triangle_x(list + 3 * t, used, f ? f + 3 * t : nullptr, &ctx);
    uint64_t one_by_one = 0;
    if (gpu) {
      port_hal_submit_end();
      ASSERT_EQ(batch_count, 1u);
      // Two of the four triangles are flat, which leaves 2 * 3 vertices.
      EXPECT_EQ(batches[0].count, 6u);
      one_by_one = recording_digest();
      // The digest is kept and the recording started afresh, so the list call is recorded alone
      // and its digest can be compared.
      recording_reset();
      port_hal_submit_begin(&recording_backend);
    } else {
      memcpy(pixels, port_at<uint8_t>(port_framebuffer_raw()), sizeof pixels);
      memcpy(depths, port_at<uint8_t>(port_zbuffer()), sizeof depths);
      // Two blank frames would also compare equal, so a pixel inside both visible triangles must
      // be lit.
      EXPECT_NE(frame_scope::pixel(40, 30)[0] | frame_scope::pixel(40, 30)[1] | frame_scope::pixel(40, 30)[2], 0);
      // Colour and depth both have to go: the second pass would otherwise blend over the first and
      // be tested against its depths.
      port_framebuffer_fill(0);
      port_zbuffer_clear();
    }
    port_draw_triangles_x(list, 4, used, f, &ctx);
    if (gpu) {
      port_hal_submit_end();
      EXPECT_EQ(recording_digest(), one_by_one);
      // Vertex 4 is the second corner of the fourth triangle, list entry 10, whose fog is 110.
      // Dropping flat triangles must not shift the fog factors.
      if (!textured) EXPECT_EQ(batch_vertices(0)[4].fog, 110);
    } else {
      EXPECT_EQ(memcmp(pixels, port_at<uint8_t>(port_framebuffer_raw()), sizeof pixels), 0);
      EXPECT_EQ(memcmp(depths, port_at<uint8_t>(port_zbuffer()), sizeof depths), 0);
    }
  }
  memset(texels, 0, sizeof texels);
  texture_test::reset_slots();
}

TEST(texture_cache, content_identity_epoch_and_ring) {
  frame_scope frame(640, 448, true);
  reset_cache();
  static uint8_t indices[16 * 16];
  static uint8_t palette[256 * 4];
  for (int i = 0; i < 256; i++) indices[i] = static_cast<uint8_t>(i);
  port_sampler s;
  memset(&s, 0, sizeof s);
  s.pixels = port_addr(indices);
  s.palette = port_addr(palette);
  s.width = 16;
  s.height = 16;
  s.pixel_format = 19;
  s.repeat = 1;
  int32_t x, y, w, h;
  uint32_t first = port_texture_resolve(&s, &x, &y, &w, &h);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(w, 16);
  // Changed in place without an epoch change: the ring still answers with the old texture.
  palette[4] = 0x77;
  EXPECT_EQ(port_texture_resolve(&s, &x, &y, &w, &h), first);
  EXPECT_EQ(port_tex_cache.misses, 1u);
  // With the epoch bumped the content is hashed again: a new texture, the old one kept.
  port_tex_epoch++;
  uint32_t second = port_texture_resolve(&s, &x, &y, &w, &h);
  EXPECT_EQ(second, 2u);
  EXPECT_EQ(port_tex_cache.count, 2);
  // The indices went to the host too, from row y of the region.
  bool indexed = false;
  for (uint32_t i = 0; i < event_count; i++) indexed = indexed || (events[i].kind == ev_texture_indexed && events[i].a == 2);
  EXPECT_TRUE(indexed);
  // The arguments are first and last x, then first and last y, both ends included: 2 to 5 is 4
  // wide, 3 to 4 is 2 high.
  port_sampler_region(&s, 2, 5, 3, 4);
  EXPECT_EQ(port_texture_resolve(&s, &x, &y, &w, &h), 3u);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  // The address moves by whole rows only, 3 * 16 bytes; the x of 2 is not added.
  EXPECT_EQ(events[event_count - 1].b, port_addr(indices) + 3 * 16);
  // Same content at another address: the same host texture.
  static uint8_t copy[16 * 16];
  memcpy(copy, indices, sizeof copy);
  s.pixels = port_addr(copy);
  EXPECT_EQ(port_texture_resolve(&s, &x, &y, &w, &h), 3u);
  // A failed host texture is not drawn.
  refuse_textures = true;
  // New content and a new epoch are both needed to force an upload; otherwise the ring would
  // answer with texture 3 and the refusal would go unseen.
  palette[0] = 0x99;
  port_tex_epoch++;
  EXPECT_EQ(port_texture_resolve(&s, &x, &y, &w, &h), 0u);
}

TEST(texture_cache, full_table_evicts_only_textures_of_earlier_frames) {
  frame_scope frame(640, 448, true);
  reset_cache();
  static uint8_t distinct[1100 * 4];
  // Each 4-byte source holds its own index, so no two share content and each takes an entry of its
  // own.
  for (uint32_t i = 0; i < 1100; i++) memcpy(&distinct[i * 4], &i, 4);
  for (uint32_t i = 0; i < 1024; i++) one_texel(port_addr(&distinct[i * 4]));
  EXPECT_EQ(port_tex_cache.count, 1024);
  EXPECT_EQ(one_texel(port_addr(&distinct[1024 * 4])), 0u);  // every entry was used this frame
  EXPECT_EQ(port_tex_cache.count, 1024);
  // Moving the counter by hand stands for a flip: the 1024 entries now belong to an earlier frame
  // and may be evicted.
  port_gpu_frame.frame_counter = 1;
  one_texel(port_addr(&distinct[5 * 4]));  // used again: not the one to go
  uint32_t before = event_count;
  uint32_t id = one_texel(port_addr(&distinct[1025 * 4]));
  EXPECT_NE(id, 0u);
  // Making room takes at least two events, the old texture's destruction first and then the new
  // one's creation.
  ASSERT_TRUE(event_count >= before + 2);
  EXPECT_EQ(events[before].kind, ev_texture_destroy);
  EXPECT_EQ(events[before].a, 1u);  // the first of the oldest
  EXPECT_EQ(port_tex_cache.count, 1024);
}

TEST(texture_cache, sources_outside_memory_are_refused) {
  frame_scope frame(640, 448, true);
  reset_cache();
  uint32_t end = static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u;
  uint32_t decode = port_slot_of(decode_grey);
  // Four bytes starting 2 before the end of memory run 2 bytes past it.
  EXPECT_EQ(port_gpu_texture(end - 2, 4, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, decode, nullptr), 0u);
  // The address plus 0x20 wraps to 0x10 in 32 bits, so a plain sum would look in range.
  EXPECT_EQ(port_gpu_texture(0xFFFFFFF0u, 0x20, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, decode, nullptr), 0u);
  static uint8_t ok[4];
  // Here the pixels are fine and the palette is not: 64 bytes starting 8 before the end.
  EXPECT_EQ(port_gpu_texture(port_addr(ok), 4, end - 8, 64, 1, 1, 19, 0, 0, 0, 1, 1, decode, nullptr), 0u);
  // 40000 * 40000 texels of 4 bytes make 6,400,000,000 bytes, more than 32 bits can hold.
  EXPECT_EQ(port_gpu_texture(port_addr(ok), 4, 0, 0, 1, 1, 0, 0, 0, 0, 40000, 40000, decode, nullptr), 0u);
  // Refusal comes before the lookup is counted, so no miss is recorded.
  EXPECT_EQ(port_tex_cache.misses, 0u);
  // The same decoder with good arguments gets texture 1, which shows that the arguments caused the
  // refusals and that none of them used up a texture number.
  EXPECT_EQ(port_gpu_texture(port_addr(ok), 4, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, decode, nullptr), 1u);
}
