// Render targets at render scale: the offscreen target the game's frame is drawn into is the
// base frame size (640 or 854 wide) times the render scale. Scale and widescreen changes replace
// the targets between frames, keep the last picture on screen, resize a window that was at the
// old aspect and publish the scale to the drawing code.
#include <stdio.h>
#include <stdlib.h>

#include "host/video/gpu_state.h"
#include "host/video/video_state.h"

namespace {

bool exact_asked() {
  const char* v = getenv("VEXA_GS_EXACT");
  return v && v[0] == '1';
}

// The three textures at target size; all or none.
struct target_set {
  gpu_texture* colour = nullptr;
  gpu_texture* second = nullptr;
  gpu_texture* depth = nullptr;
  void release(gpu_device* d) {
    gpu_release_texture(d, colour);
    gpu_release_texture(d, second);
    gpu_release_texture(d, depth);
    colour = second = depth = nullptr;
  }
};

// A window the player left at the old aspect (old base width : 480) follows the new one; any
// other size was chosen by the player and stays.
void follow_aspect(SDL_Window* window, int old_base, int base) {
  if (!window || host_video_state.fullscreen) return;
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  int64_t off = 1920ll * ww - 4ll * wh * old_base;
  if (off <= -5120 || off >= 5120) return;
  SDL_SetWindowSize(window, static_cast<int>((4ll * wh * base + 960) / 1920), wh);
}

}  // namespace

bool host_render_targets_set(int base_width, int scale) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  gpu_device* d = g.device;
  if (scale < 1 || scale > 5 || !d || g.frame_cmd || base_width < 1) return false;
  const int base_height = g.frame_height;
  const int width = base_width * scale, height = base_height * scale;
  const bool base_changes = base_width != g.frame_width;
  if (!base_changes && g.render_width == width && g.render_height == height) return true;

  // Everything new is made before anything old goes, so a failure leaves the old set whole.
  gpu_transfer_buffer* download = nullptr;
  gpu_texture* base = nullptr;
  if (base_changes || !g.base_texture) {
    base = gpu_create_texture(d, GPU_TEXTURE_COLOUR_TARGET, base_width, base_height);
    if (base_changes) {
      uint64_t bytes = static_cast<uint64_t>(base_width) * base_height * 4;
      download = bytes <= 0xFFFFFFFFu ? gpu_create_transfer_buffer(d, static_cast<uint32_t>(bytes)) : nullptr;
    }
    if (!base || (base_changes && !download)) {
      gpu_release_texture(d, base);
      gpu_release_transfer_buffer(d, download);
      return false;
    }
  }
  target_set made;
  made.colour = gpu_create_texture(d, GPU_TEXTURE_COLOUR_TARGET, width, height);
  if (made.colour) made.second = gpu_create_texture(d, GPU_TEXTURE_COLOUR_SAMPLER, width, height);
  if (made.second) made.depth = gpu_create_texture(d, GPU_TEXTURE_DEPTH, width, height);
  if (!made.depth) {
    fprintf(stderr, "[video] render scale %dx: %s\n", scale, SDL_GetError());
    made.release(d);
    gpu_release_texture(d, base);
    gpu_release_transfer_buffer(d, download);
    return false;
  }

  // A new base width shows black until the next frame; a new scale shows the last frame stretched.
  gpu_command_buffer* cmd = gpu_acquire_command_buffer(d);
  if (base_changes) {
    gpu_target_info clear = {};
    clear.colour = made.colour;
    clear.clear_colour = true;
    clear.clear = {0, 0, 0, 1};
    gpu_end_render_pass(gpu_begin_render_pass(cmd, &clear));
  } else if (g.drawn && g.render_target) {
    gpu_blit_texture(cmd, g.render_target, made.colour, {0, 0, width, height}, true, false, {0, 0, 0, 0});
  }
  gpu_submit_command_buffer(cmd);

  if (base) {
    gpu_release_texture(d, g.base_texture);
    g.base_texture = base;
  }
  if (download) {
    gpu_release_transfer_buffer(d, g.readback);
    g.readback = download;
  }
  gpu_release_texture(d, g.render_target);
  gpu_release_texture(d, g.destination_copy);
  gpu_release_texture(d, g.depth);
  g.render_target = made.colour;
  g.destination_copy = made.second;
  g.depth = made.depth;
  g.depth_holds_data = false;
  g.drawn = false;
  const int old_base = g.frame_width;
  g.frame_width = base_width;
  g.render_width = width;
  g.render_height = height;

  if (base_changes) follow_aspect(g.window, old_base, base_width);

  g.scale_x = g.scale_y = static_cast<float>(scale);
  host_video_state.render_scale_x = host_video_state.render_scale_y = static_cast<float>(scale);
  g.downscaled_readback = scale >= 2;                  // the scaled flag
  g.plain_upscale = scale >= 2 && !exact_asked();     // the inexact flag
  return true;
}

bool host_render_scale_apply(int scale, uint32_t sprite_filter, uint32_t poly_filter) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (scale < 1 || scale > 5 || !g.device || g.frame_cmd) return false;
  // The pair is also what the texture table reads; pack replacements are composed for one pair,
  // the enlarged copies do not depend on it.
  if (static_cast<uint8_t>(sprite_filter) != g.sprite_filter || static_cast<uint8_t>(poly_filter) != g.poly_filter) {
    port_hal_sdl3_drop_replacements();
    g.sprite_filter = static_cast<uint8_t>(sprite_filter);
    g.poly_filter = static_cast<uint8_t>(poly_filter);
  }
  return host_render_targets_set(g.frame_width, scale);
}
