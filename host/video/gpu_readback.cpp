// Reading the GPU's frame back: the render target as it stands, a blocking download of a
// texture, the readback size the frame end writes, and the last-frame copy for the picture
// writer, which each frame end refreshes from an asynchronous read without waiting.
#include <stdlib.h>
#include <string.h>

#include <mutex>

#include "host/video/gpu_state.h"

namespace {

// Hands out frame pixels either by a download that waits for the GPU or as a copy of a recent
// frame that doesn't. Two asynchronous reads alternate: a frame end tries to take the one started
// before it, then starts the other, so the kept picture trails the screen by at least a frame. The
// lock covers the pixels and their size only; the reads and next are used without it, so
// port_hal_sdl3_last_frame_start and port_hal_sdl3_readback_release must not overlap.
struct port_hal_last_frame {
  gpu_async_read* reads[2] = {nullptr, nullptr};
  int next = 0;
  int width = 0, height = 0;
  std::mutex lock;      // the picture writer's thread takes copies
  uint8_t* pixels = nullptr;
  int pixel_width = 0, pixel_height = 0;
} port_hal_last;

gpu_texture* port_hal_texture_of(host_gpu_texture* t) { return reinterpret_cast<gpu_texture*>(t); }

}  // namespace

host_gpu_texture* host_render_target_current(int* width, int* height) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  // Null until a frame has been drawn, with the sizes left unset. The result is the live target,
  // not a copy.
  if (!g.device || !g.render_target || !g.drawn) return nullptr;
  *width = g.render_width;
  *height = g.render_height;
  return reinterpret_cast<host_gpu_texture*>(g.render_target);
}

// Uses its own command buffer, apart from the frame's. A size smaller than the texture reads its
// top left part, and out must hold width x height x 4 bytes.
bool host_gpu_download(host_gpu_texture* texture, int width, int height, uint8_t* out) {
  gpu_device* d = port_hal_sdl3.device;
  gpu_texture* t = port_hal_texture_of(texture);
  if (!t || !out || !d || width <= 0 || height <= 0) return false;
  if (width > gpu_texture_width(t) || height > gpu_texture_height(t)) return false;
  // Computed in 64 bits so the limit check works: 65536 x 65536 x 4 would wrap to 0 in 32 bits.
  uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  if (bytes > 0xFFFFFFFFu) return false;
  gpu_transfer_buffer* buffer = gpu_create_transfer_buffer(d, static_cast<uint32_t>(bytes));
  if (!buffer) return false;
  gpu_command_buffer* cmd = gpu_acquire_command_buffer(d);
  gpu_copy_pass* copy = gpu_begin_copy_pass(cmd);
  gpu_download_from_texture(copy, t, {0, 0, width, height}, buffer, 0);
  gpu_end_copy_pass(copy);
  gpu_fence* fence = gpu_submit_command_buffer_and_acquire_fence(cmd);
  bool ok = gpu_wait_for_fence(d, fence);
  gpu_release_fence(d, fence);
  const void* mapped = gpu_map_transfer_buffer(d, buffer);
  if (ok && mapped) memcpy(out, mapped, bytes);
  gpu_unmap_transfer_buffer(d, buffer);
  gpu_release_transfer_buffer(d, buffer);
  return ok && mapped;
}

// Makes the same choice as port_hal_sdl3_end_frame, so a caller can size its destination
// beforehand.
bool host_gpu_readback_size(int* width, int* height) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (!g.device) return false;
  *width = g.downscaled_readback ? g.frame_width : g.render_width;
  *height = g.downscaled_readback ? g.frame_height : g.render_height;
  return true;
}

uint8_t* host_gpu_last_frame_copy(int* width, int* height) {
  // Held through the copy so a frame end can't free the pixels meanwhile. The caller owns the
  // malloc'd result.
  std::lock_guard<std::mutex> hold(port_hal_last.lock);
  if (!port_hal_last.pixels) return nullptr;
  size_t bytes = static_cast<size_t>(port_hal_last.pixel_width) * port_hal_last.pixel_height * 4;
  uint8_t* copy = static_cast<uint8_t*>(malloc(bytes));
  if (!copy) return nullptr;
  memcpy(copy, port_hal_last.pixels, bytes);
  *width = port_hal_last.pixel_width;
  *height = port_hal_last.pixel_height;
  return copy;
}

void port_hal_sdl3_last_frame_start() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  port_hal_last_frame& l = port_hal_last;
  int w = g.frame_width, h = g.frame_height;
  // Reads are made for one size. The release zeroes width and height, so the new values are stored
  // after it.
  if (l.width != w || l.height != h) {
    port_hal_sdl3_readback_release();
    l.width = w;
    l.height = h;
  }
  for (gpu_async_read*& r : l.reads)
    if (!r) r = gpu_async_read_create(g.device, w, h);
  // Take last frame's read when it is done; a read still running is left for the next frame.
  gpu_async_read* previous = l.reads[l.next ^ 1];
  size_t bytes = static_cast<size_t>(w) * h * 4;
  uint8_t* pixels = static_cast<uint8_t*>(malloc(bytes));
  if (pixels && gpu_async_read_take(previous, pixels)) {
    // Allocation and the read happen outside the lock, which covers just the swap.
    std::lock_guard<std::mutex> hold(l.lock);
    free(l.pixels);
    l.pixels = pixels;
    l.pixel_width = w;
    l.pixel_height = h;
  } else {
    free(pixels);
  }
  gpu_texture* source = g.render_target;
  // The reads expect frame size, so a larger target is first scaled into base_texture. Without one
  // no read starts and next stays put.
  if (g.render_width != w || g.render_height != h) {
    source = g.base_texture;
    if (!source) return;
    gpu_blit_texture(g.frame_cmd, g.render_target, source, {0, 0, w, h}, true, false, {0, 0, 0, 0});
  }
  gpu_async_read_start(l.reads[l.next], source);
  l.next ^= 1;
}

// Keeps the last finished picture, which has its own size fields and can still be copied.
void port_hal_sdl3_readback_release() {
  port_hal_last_frame& l = port_hal_last;
  for (gpu_async_read*& r : l.reads) {
    gpu_async_read_release(port_hal_sdl3.device, r);
    r = nullptr;
  }
  l.next = 0;
  l.width = l.height = 0;
}
