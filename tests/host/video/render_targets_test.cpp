// Render targets at render scale on the OpenGL back end: refusals, the picture kept across a
// scale change, black after a base width change, the published scale flags and the window that
// follows the aspect. They need a display and run under Xvfb (the gl_backend ctest entry).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "host/video/gpu_state.h"
#include "host/video/video_state.h"
#include "tests/host/video/child.h"

namespace {

bool have_display() { return getenv("DISPLAY") && *getenv("DISPLAY"); }

void open_back_end(bool headless) {
  unsetenv("SDL_GPU_DRIVER");
  host_gpu_backend_config c = {};
  c.width = 640;
  c.height = 448;
  c.scale_x = 1;
  c.headless = headless ? 1 : 0;
  CHECK_OR_DIE(port_hal_sdl3_init(&c));
}

// One frame that only clears the target to an opaque colour (0xBBGGRR).
void cleared_frame(uint32_t bgr) {
  port_hal_sdl3_begin_frame(1, 0x80000000u | bgr);
  port_hal_sdl3_end_frame(nullptr, nullptr, nullptr);
}

// Paints a white size x size square at the target's top-left corner (a white texel stretched).
void white_corner(int size) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  gpu_texture* texel = gpu_create_texture(g.device, GPU_TEXTURE_COLOUR_SAMPLER, 1, 1);
  gpu_transfer_buffer* b = gpu_create_transfer_buffer(g.device, 4);
  memset(gpu_map_transfer_buffer(g.device, b), 0xFF, 4);
  gpu_unmap_transfer_buffer(g.device, b);
  gpu_command_buffer* cmd = gpu_acquire_command_buffer(g.device);
  gpu_upload_to_texture(gpu_begin_copy_pass(cmd), b, 0, texel, {0, 0, 1, 1});
  gpu_blit_texture(cmd, texel, g.render_target, {0, 0, size, size}, false, false, {0, 0, 0, 0});
  gpu_submit_command_buffer(cmd);
  gpu_release_transfer_buffer(g.device, b);
  gpu_release_texture(g.device, texel);
}

// The render target's pixels as RGBA bytes.
std::vector<uint8_t> target_pixels() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  std::vector<uint8_t> px(static_cast<size_t>(g.render_width) * g.render_height * 4);
  CHECK_OR_DIE(host_gpu_download(reinterpret_cast<host_gpu_texture*>(g.render_target), g.render_width,
                                 g.render_height, px.data()));
  return px;
}

uint32_t pixel(const std::vector<uint8_t>& px, int x, int y) {
  uint32_t v;
  memcpy(&v, &px[(static_cast<size_t>(y) * port_hal_sdl3.render_width + x) * 4], 4);
  return v;
}

}  // namespace

TEST(GlBackendTargets, RefusalsAndNoChange) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    // No device yet.
    CHECK_OR_DIE(!host_render_targets_set(640, 2) && !host_render_scale_apply(2, 0, 0));
    open_back_end(true);
    port_hal_sdl3_state& g = port_hal_sdl3;
    gpu_texture* target = g.render_target;
    for (int scale : {0, 6, -1}) {
      CHECK_OR_DIE(!host_render_targets_set(640, scale));
      CHECK_OR_DIE(!host_render_scale_apply(scale, 0, 0));
    }
    // The same base width and scale again: true, the same textures.
    CHECK_OR_DIE(host_render_targets_set(640, 1) && host_render_scale_apply(1, 0, 0));
    CHECK_OR_DIE(g.render_target == target && g.render_width == 640 && !g.downscaled_readback && !g.plain_upscale);
    // Nothing changes while a frame is open.
    port_hal_sdl3_begin_frame(1, 0x80000000);
    CHECK_OR_DIE(!host_render_targets_set(854, 1) && !host_render_scale_apply(2, 0, 0));
    port_hal_sdl3_end_frame(nullptr, nullptr, nullptr);
    CHECK_OR_DIE(g.render_target == target && g.frame_width == 640 && g.scale_x == 1.0f);
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendTargets, ScaleChangeKeepsThePictureWidthChangeShowsBlack) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    open_back_end(true);
    port_hal_sdl3_state& g = port_hal_sdl3;
    CHECK_OR_DIE(host_render_scale_apply(2, 0, 0));
    CHECK_OR_DIE(g.render_width == 1280 && g.render_height == 896 && g.scale_x == 2.0f && g.scale_y == 2.0f);
    CHECK_OR_DIE(host_video_state.render_scale_x == 2.0f && host_video_state.render_scale_y == 2.0f);
    CHECK_OR_DIE(g.downscaled_readback && g.plain_upscale && !g.depth_holds_data);

    // A drawn frame: blue with a white 20 x 20 corner. At scale 3 it is there stretched to 30 x 30.
    cleared_frame(0xFF0000);
    white_corner(20);
    CHECK_OR_DIE(host_render_scale_apply(3, 0, 0));
    CHECK_OR_DIE(g.render_width == 1920 && g.render_height == 1344);
    int w = 0, h = 0;
    CHECK_OR_DIE(host_render_target_current(&w, &h) == nullptr);  // not drawn since the change
    std::vector<uint8_t> px = target_pixels();
    CHECK_OR_DIE(pixel(px, 0, 0) == 0xFFFFFFFFu && pixel(px, 27, 27) == 0xFFFFFFFFu);
    CHECK_OR_DIE(pixel(px, 33, 33) == 0xFFFF0000u && pixel(px, 1900, 1300) == 0xFFFF0000u);

    // The next frame reads back at frame size, downscaled.
    std::vector<uint32_t> out(640 * 448);
    uint32_t rw = 0, rh = 0;
    port_hal_sdl3_begin_frame(1, 0x800000FF);
    port_hal_sdl3_end_frame(out.data(), &rw, &rh);
    CHECK_OR_DIE(rw == 640 && rh == 448 && out[300 * 640 + 300] == 0x800000FFu);

    // Widescreen: 854 wide, black until the next frame, whatever was drawn.
    CHECK_OR_DIE(host_render_targets_set(854, 3));
    CHECK_OR_DIE(g.frame_width == 854 && g.render_width == 2562 && g.render_height == 1344);
    px = target_pixels();
    CHECK_OR_DIE(pixel(px, 0, 0) == 0xFF000000u && pixel(px, 1281, 672) == 0xFF000000u &&
                 pixel(px, 2561, 1343) == 0xFF000000u);
    out.assign(854 * 448, 0);
    port_hal_sdl3_begin_frame(1, 0x8000FF00);
    port_hal_sdl3_end_frame(out.data(), &rw, &rh);
    CHECK_OR_DIE(rw == 854 && rh == 448 && out[447 * 854 + 853] == 0x8000FF00u);

    // Back to scale 1: nothing is stretched any more and the readback is the target itself.
    CHECK_OR_DIE(host_render_scale_apply(1, 0, 0) && !g.downscaled_readback && !g.plain_upscale);
    CHECK_OR_DIE(g.render_width == 854 && g.render_height == 448 && g.scale_x == 1.0f);
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendTargets, ExactRoundingAskedStaysExactWhenScaled) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    setenv("VEXA_GS_EXACT", "1", 1);
    open_back_end(true);
    CHECK_OR_DIE(host_render_scale_apply(2, 0, 0));
    CHECK_OR_DIE(port_hal_sdl3.downscaled_readback && !port_hal_sdl3.plain_upscale);
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendTargets, WindowFollowsTheAspectUnlessThePlayerResizedIt) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    unsetenv("PORT_WINDOW_SIZE");
    open_back_end(false);
    SDL_Window* window = host_video_state.window;
    CHECK_OR_DIE(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    CHECK_OR_DIE(w == 960 && h == 720);
    // (4 x 720 x 854 + 960) / 1920 = 1281, and back to 640: 960.
    CHECK_OR_DIE(host_render_targets_set(854, 1));
    SDL_GetWindowSize(window, &w, &h);
    CHECK_OR_DIE(w == 1281 && h == 720);
    CHECK_OR_DIE(host_render_targets_set(640, 1));
    SDL_GetWindowSize(window, &w, &h);
    CHECK_OR_DIE(w == 960 && h == 720);
    // A size the player chose keeps.
    SDL_SetWindowSize(window, 1000, 700);
    CHECK_OR_DIE(host_render_targets_set(854, 2));
    SDL_GetWindowSize(window, &w, &h);
    CHECK_OR_DIE(w == 1000 && h == 700);
    port_hal_sdl3_shutdown();
  });
}
