// The OpenGL back end: pipeline keys from the console's blend fields, driver selection, and
// hand-made draws read back from the render target. The drawing cases need a display and run
// under Xvfb (the gl_backend ctest entry); without one they are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "host/video/gpu_state.h"
#include "tests/host/video/child.h"

namespace {

port_hal_state blend_state(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  port_hal_state s = {};
  s.blend_enable = 1;
  s.alpha_a = a;
  s.alpha_b = b;
  s.alpha_c = c;
  s.alpha_d = d;
  s.atst = 1;  // always passes
  s.ztst = 1;
  s.zwrite = 1;
  s.scissor_x1 = 639;
  s.scissor_y1 = 447;
  return s;
}

uint32_t key_blend(uint64_t key) { return static_cast<uint32_t>(key & 0xFFFFFF); }
uint32_t blend3(uint8_t src, uint8_t dst, uint8_t op) { return src | dst << 8 | op << 16; }

bool have_display() { return getenv("DISPLAY") && *getenv("DISPLAY"); }

host_gpu_backend_config config(float scale) {
  host_gpu_backend_config c = {};
  c.width = 640;
  c.height = 448;
  c.scale_x = scale;
  c.headless = 1;
  return c;
}

// A rectangle as two triangles of one colour, written into the frame's upload buffer.
uint32_t put_rect(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  port_hal_sdl3_state& st = port_hal_sdl3;
  const float corners[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}};
  uint32_t first = st.vertices_written;
  for (auto& c : corners) {
    port_hal_gpu_vertex v = {};
    v.pos[0] = c[0];
    v.pos[1] = c[1];
    v.pos[2] = 0.5f;
    v.uvq[2] = 1;
    v.col[0] = r;
    v.col[1] = g;
    v.col[2] = b;
    v.col[3] = a;
    v.fog[0] = 255;
    st.vertices[st.vertices_written++] = v;
  }
  return first;
}

std::vector<uint32_t> frame(uint32_t clear_colour, const std::function<void()>& draws, uint32_t* w, uint32_t* h) {
  std::vector<uint32_t> out(960 * 672);
  port_hal_sdl3_begin_frame(1, clear_colour);
  draws();
  port_hal_sdl3_end_frame(out.data(), w, h);
  return out;
}

}  // namespace

TEST(GlBackendKeys, BlendFormsMaskAndDepth) {
  struct row {
    const char* name;
    uint8_t a, b, c, d;
    uint32_t blend;
  } rows[] = {
      {"standard alpha", 0, 1, 0, 1, blend3(GPU_BLEND_SRC_ALPHA, GPU_BLEND_ONE_MINUS_SRC_ALPHA, GPU_BLEND_OP_ADD)},
      {"additive", 0, 2, 0, 1, blend3(GPU_BLEND_SRC_ALPHA, GPU_BLEND_ONE, GPU_BLEND_OP_ADD)},
      {"subtractive", 2, 0, 0, 1, blend3(GPU_BLEND_SRC_ALPHA, GPU_BLEND_ONE, GPU_BLEND_OP_REVERSE_SUBTRACT)},
      // Selector 3 reads as zero for A, B and D and as FIX for C.
      {"selector 3", 0, 3, 3, 1, blend3(GPU_BLEND_CONSTANT_COLOR, GPU_BLEND_ONE, GPU_BLEND_OP_ADD)},
      {"destination minus source", 1, 0, 1, 2,
       blend3(GPU_BLEND_DST_ALPHA, GPU_BLEND_DST_ALPHA, GPU_BLEND_OP_REVERSE_SUBTRACT)},
  };
  for (const row& r : rows) {
    port_hal_state s = blend_state(r.a, r.b, r.c, r.d);
    uint64_t key = port_hal_sdl3_pipeline_key(&s, 0);
    EXPECT_EQ(key_blend(key), r.blend) << r.name;
    EXPECT_EQ((key >> 48) & 1, 1u) << r.name;
    // Shader blending and blending off both leave the fixed blender at ONE, ZERO, ADD.
    EXPECT_EQ(key_blend(port_hal_sdl3_pipeline_key(&s, 1)), blend3(GPU_BLEND_ONE, GPU_BLEND_ZERO, GPU_BLEND_OP_ADD));
    EXPECT_EQ(port_hal_sdl3_pipeline_key(&s, 1) >> 56, 1u);
  }
  port_hal_state s = blend_state(0, 1, 0, 1);
  s.frame_mask = 0xFF000000;
  EXPECT_EQ((port_hal_sdl3_pipeline_key(&s, 0) >> 24) & 0xFF, unsigned(GPU_WRITE_R | GPU_WRITE_G | GPU_WRITE_B));
  s.frame_mask = 0;
  s.afail = 3;
  EXPECT_EQ((port_hal_sdl3_pipeline_key(&s, 0) >> 24) & 0xFF, unsigned(GPU_WRITE_R | GPU_WRITE_G | GPU_WRITE_B));
  s.afail = 0;
  s.ztst = 6;  // a two-bit field: 6 is GREATER_OR_EQUAL's 2
  s.zwrite = 9;
  EXPECT_EQ((port_hal_sdl3_pipeline_key(&s, 0) >> 32) & 0xFFFF, 0x0102u);
}

TEST(GlBackendSelection, DriverHints) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  struct row {
    const char* hint;
    const char* pattern;
  } rows[] = {
      {"DIRECT3D11", "^$"},
      {"vulkan", "^\\[hal-sdl3\\] device: [^\n]+\n$"},
  };
  for (const row& r : rows) {
    in_child(r.pattern, [&] {
      setenv("SDL_GPU_DRIVER", r.hint, 1);
      CHECK_OR_DIE(strcmp(port_hal_sdl3_driver(), "none") == 0);
      host_gpu_backend_config c = config(1);
      CHECK_OR_DIE(!port_hal_gpu_sdl3()->init(&c));
      port_hal_sdl3_shutdown();
      port_hal_sdl3_shutdown();
      CHECK_OR_DIE(strcmp(port_hal_sdl3_driver(), "none") == 0);
    });
  }
}

TEST(GlBackendDraw, ReadBackOrientationAlphaScissorAndPipelineLimit) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    unsetenv("SDL_GPU_DRIVER");
    host_gpu_backend_config c = config(1);
    CHECK_OR_DIE(port_hal_sdl3_init(&c));
    CHECK_OR_DIE(strcmp(port_hal_sdl3_driver(), "opengl") == 0);
    uint32_t w = 0, h = 0;
    // A red band over the top ten rows, on blue: row 0 is the top.
    std::vector<uint32_t> px = frame(0x80FF0000, [] {
      port_hal_state s = blend_state(0, 1, 0, 1);
      s.blend_enable = 0;
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 640, 10, 255, 0, 0, 0x80), 6, 0, 0, 0);
    }, &w, &h);
    CHECK_OR_DIE(w == 640 && h == 448);
    CHECK_OR_DIE(px[5 * 640 + 100] == 0x800000FFu);
    CHECK_OR_DIE(px[100 * 640 + 100] == 0x80FF0000u);

    // Vertex alpha 0x40 comes back as 0x40; a scissor of (10,20)-(19,29) keeps the draw in its box.
    px = frame(0, [] {
      port_hal_state s = blend_state(0, 1, 0, 1);
      s.blend_enable = 0;
      s.scissor_x0 = 10;
      s.scissor_y0 = 20;
      s.scissor_x1 = 19;
      s.scissor_y1 = 29;
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 640, 448, 0, 255, 0, 0x40), 6, 0, 0, 0);
    }, &w, &h);
    long inside = 0, outside = 0;
    for (int y = 0; y < 448; y++)
      for (int x = 0; x < 640; x++) {
        bool in = x >= 10 && x <= 19 && y >= 20 && y <= 29;
        uint32_t p = px[y * 640 + x];
        if (in && p == 0x4000FF00u) inside++;
        if (!in && p != 0) outside++;
      }
    CHECK_OR_DIE(inside == 100 && outside == 0);

    // Layers run in order: layer 1 drawn first in creation order still lands on top of layer 0.
    px = frame(0, [] {
      port_hal_state s = blend_state(0, 1, 0, 1);
      s.blend_enable = 0;
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 64, 64, 0, 0, 255, 0x80), 6, 0, 0, 1);
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 64, 64, 255, 0, 0, 0x80), 6, 0, 0, 0);
    }, &w, &h);
    CHECK_OR_DIE(px[32 * 640 + 32] == 0x80FF0000u);

    // 64 distinct keys (write masks by depth tests, blending off) fill the cache; a 65th, standard
    // alpha blending, draws with the first pipeline: unblended red over white.
    port_hal_sdl3_begin_frame(1, 0x80FFFFFF);
    for (uint32_t i = 0; i < 64; i++) {
      port_hal_state s = blend_state(0, 1, 0, 1);
      s.blend_enable = 0;
      s.frame_mask = (i & 1 ? 0xFFu : 0) | (i & 2 ? 0xFF00u : 0) | (i & 4 ? 0xFF0000u : 0) | (i & 8 ? 0xFF000000u : 0);
      s.ztst = static_cast<uint8_t>(((i >> 4) + 1) & 3);
      s.scissor_x1 = -1;  // nothing of these is drawn
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 1, 1, 0, 0, 0, 0), 6, 0, 0, 0);
    }
    CHECK_OR_DIE(port_hal_sdl3.pipeline_count == 64);
    port_hal_state s = blend_state(0, 1, 0, 1);
    port_hal_sdl3_add_draw(&s, 0, 0, 0, 0, 0);  // a count of 0 appends nothing
    CHECK_OR_DIE(port_hal_sdl3.draw_count == 64);
    port_hal_sdl3_add_draw(&s, put_rect(0, 0, 640, 448, 255, 0, 0, 0x40), 6, 0, 0, 0);
    CHECK_OR_DIE(port_hal_sdl3.pipeline_count == 64);
    CHECK_OR_DIE(port_hal_sdl3.draws[64].pipeline == port_hal_sdl3.pipelines[0]);
    std::vector<uint32_t> out(640 * 448);
    port_hal_sdl3_end_frame(out.data(), &w, &h);
    CHECK_OR_DIE(out[200 * 640 + 200] == 0x400000FFu);
    port_hal_sdl3_shutdown();
    CHECK_OR_DIE(strcmp(port_hal_sdl3_driver(), "none") == 0);
  });
}

TEST(GlBackendDraw, ScaledTargetAndShots) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    unsetenv("SDL_GPU_DRIVER");
    host_gpu_backend_config c = config(1.5f);
    CHECK_OR_DIE(port_hal_sdl3_init(&c));
    int rw = 0, rh = 0;
    CHECK_OR_DIE(host_gpu_readback_size(&rw, &rh) && rw == 960 && rh == 672);
    CHECK_OR_DIE(host_render_target_current(&rw, &rh) == nullptr);  // nothing drawn yet
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> px = frame(0x80000000, [] {
      port_hal_state s = blend_state(0, 1, 0, 1);
      s.blend_enable = 0;
      port_hal_sdl3_add_draw(&s, put_rect(0, 0, 10, 10, 255, 255, 255, 0x80), 6, 0, 0, 0);
    }, &w, &h);
    CHECK_OR_DIE(w == 960 && h == 672);
    CHECK_OR_DIE(px[14 * 960 + 14] == 0x80FFFFFFu && px[15 * 960 + 15] == 0x80000000u);
    host_gpu_texture* target = host_render_target_current(&rw, &rh);
    CHECK_OR_DIE(target && rw == 960 && rh == 672);
    std::vector<uint8_t> rgba(960 * 672 * 4);
    CHECK_OR_DIE(host_gpu_download(target, 960, 672, rgba.data()));
    CHECK_OR_DIE(memcmp(&rgba[0], "\xff\xff\xff\xff", 4) == 0 && rgba[(20 * 960 + 20) * 4] == 0);
    CHECK_OR_DIE(!host_gpu_download(target, 961, 672, rgba.data()) && !host_gpu_download(target, 0, 1, rgba.data()));
    // The picture writer's copy is frame size, taken from an earlier frame's read, never waited for.
    for (int i = 0; i < 3; i++) frame(0x80000000, [] {}, &w, &h);
    int pw = 0, ph = 0;
    uint8_t* copy = host_gpu_last_frame_copy(&pw, &ph);
    CHECK_OR_DIE(copy && pw == 640 && ph == 448);
    free(copy);
    port_hal_sdl3_shutdown();
  });
}
