// The frame on the module side: the render phase, the clear the flip leaves pending, the lazily
// opened GPU frame with the CPU layer in front, readback, and the flip that paces the game.
#include "port/hal/gpu_frame.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/raster.h"
#include "port/hal/renderer.h"
#include "port/hal/submit.h"
#include "port/hal/texture_cache.h"
#include "port/hal/texture_records.h"
#include "port/plugins/rule_denied_imports.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "port/runtime/slot_call.h"

extern "C" {
// Outlives the single frame: port_gpu_begin_frame opens a frame here, port_gpu_sync and
// port_gpu_flip close it, and the layer fields carry CPU pixels from one frame to the next.
port_gpu_frame_state port_gpu_frame;
}

namespace {

// The margin counts on both sides: a width of 640 with margin 107 makes 854.
int32_t frame_width() { return flWidth + 2 * port_wide.margin; }

void full_frame_state(port_hal_state& s) {
  memset(&s, 0, sizeof s);
  s.atst = 1;
  s.ztst = 1;
  // The scissor's last column and row are inclusive, hence the - 1.
  s.scissor_x1 = static_cast<int16_t>(frame_width() - 1);
  s.scissor_y1 = static_cast<int16_t>(flHeight - 1);
}

void corner(port_hal_vertex& v, float x, float y, float u, float t, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  memset(&v, 0, sizeof v);
  v.x = x;
  v.y = y;
  v.u = u;
  v.v = t;
  v.q = 1.0f;
  v.r = r;
  v.g = g;
  v.b = b;
  v.a = a;
  v.fog = 255;
}

uint64_t framebuffer_hash(uint32_t fb) {
  uint64_t bytes = static_cast<uint64_t>(port_raster.fb_width) * static_cast<uint32_t>(port_raster.fb_height) * 4;
  return port_content_hash(port_content_hash_basis, port_at<const void>(fb), static_cast<uint32_t>(bytes));
}

// Read back into the framebuffer: what the next frame begin compares the framebuffer with.
void after_readback() {
  uint32_t fb = port_framebuffer_raw();
  if (!fb) return;
  // port_gpu_clear writes alpha 0x80 while the CPU path's clear fills with 0xFF, so after a bare
  // clear the alpha read back is set to 255. This comes before the hash, or the frame begin would
  // take the change for new CPU drawing.
  if (port_gpu_frame.cleared) {
    uint8_t* p = port_at<uint8_t>(fb);
    uint32_t n = static_cast<uint32_t>(port_raster.fb_width) * static_cast<uint32_t>(port_raster.fb_height);
    for (uint32_t i = 0; i < n; i++) p[i * 4 + 3] = 255;
  }
  port_gpu_frame.layer_hash = framebuffer_hash(fb);
  port_gpu_frame.layer_hash_valid = 1;
  port_gpu_frame.layer_in_use = 1;
}

// Ends the host's frame; readback is the module address that receives the pixels, 0 for none. The
// size the host reports is not used.
void end_frame(const port_gpu_import* backend, uint32_t readback) {
  uint32_t width = 0, height = 0;
  if (backend && backend->end_frame)
    port_slot_call<port_gpu_end_frame_op>(backend->end_frame, "port_gpu_import.end_frame", port_at<void>(readback),
                                          &width, &height);
}

void draw_cpu_layer(const port_gpu_import* backend, uint32_t fb) {
  int32_t w = frame_width(), h = flHeight;
  // A reference, so a texture created below stays in port_gpu_frame and is only updated on later
  // frames.
  uint32_t& id = port_gpu_frame.layer_texture;
  if (id) {
    if (backend->texture_update)
      port_slot_call<port_gpu_texture_update_op>(backend->texture_update, "port_gpu_import.texture_update", id,
                                                 port_at<const void>(fb));
  } else if (backend->texture_create) {
    id = port_slot_call<port_gpu_texture_create_op>(backend->texture_create, "port_gpu_import.texture_create",
                                                    static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                                    port_at<const void>(fb));
  }
  // With no texture the layer is left out of this frame; the next draw tries to create it again.
  if (!id) return;
  port_hal_state s;
  full_frame_state(s);
  s.texture = id;
  s.tfx = 1;
  s.tcc = 1;
  s.clamp_u = 1;
  s.clamp_v = 1;
  port_hal_vertex v[2];
  corner(v[0], 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
  corner(v[1], static_cast<float>(w), static_cast<float>(h), 1.0f, 1.0f, 0x80, 0x80, 0x80, 0x80);
  // Goes straight to port_hal_submit: port_gpu_begin_frame, which calls this, has already opened
  // the frame.
  port_hal_submit(PORT_HAL_RECTANGLES, &s, v, 2);
}

}  // namespace

extern "C" {

void flBeginRender() { flPs2State.render_phase = 1; }
void flEndRender() { flPs2State.render_phase = 2; }

void port_frame_clear() {
  if (!flPs2ZOpe.clear_pending) return;
  // Each primitive may call this, but only the first after a flip finds the flag set. A flip with
  // nothing drawn before it carries the clear out itself.
  flPs2ZOpe.clear_pending = 0;
  uint32_t c = flPs2State.clear_colour;
  if (port_gpu_active()) {
    port_gpu_clear(1, c);
    return;
  }
  // The clear colour has red in bits 16 to 23, the framebuffer in the low byte: 0x112233 becomes
  // 0xFF332211.
  port_framebuffer_fill(0xFF000000u | (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16);
  port_zbuffer_clear();
}

void port_gpu_clear(uint32_t mode, uint32_t colour) {
  port_gpu_begin_frame();
  // Mode 1 clears colour and depth, mode 0 depth alone by masking out the colour. Any other mode
  // just opens the frame.
  if (mode != 0 && mode != 1) return;
  port_hal_state s;
  full_frame_state(s);
  s.zwrite = 1;
  s.frame_mask = mode == 1 ? 0 : 0xFFFFFFFFu;
  port_hal_vertex v[2];
  corner(v[0], 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
  corner(v[1], static_cast<float>(frame_width()), static_cast<float>(flHeight), 0.0f, 0.0f,
         static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour), 0x80);
  port_hal_submit(PORT_HAL_RECTANGLES, &s, v, 2);
  // Set last, because the frame begin above may draw the CPU layer and reset it.
  if (mode == 1) port_gpu_frame.cleared = 1;
}

// Opens the GPU frame on first need; further calls return at once until sync or flip closes it.
// Pixels the CPU left in the framebuffer are drawn first, so they lie under all later primitives.
void port_gpu_begin_frame() {
  if (port_gpu_frame.begun) return;
  const port_gpu_import* backend = port_gpu_path.backend;
  if (backend && backend->begin_frame)
    port_slot_call<port_gpu_begin_frame_op>(backend->begin_frame, "port_gpu_import.begin_frame",
                                            port_gpu_frame.first_frame_done ? 0u : 1u, 0u);
  // Kept for comparison, as port_wide_begin_frame may change the margin. A layer texture of the
  // old width could not take the new frame's pixels and is given up.
  int32_t wide = port_wide.margin;
  port_wide_begin_frame();
  if (port_wide.margin != wide) {
    // The layer has the old frame width.
    if (port_gpu_frame.layer_texture && backend && backend->texture_destroy)
      port_slot_call<port_gpu_texture_destroy_op>(backend->texture_destroy, "port_gpu_import.texture_destroy",
                                                  port_gpu_frame.layer_texture);
    port_gpu_frame.layer_texture = 0;
    port_gpu_frame.layer_in_use = 0;
  }
  port_gpu_frame.first_frame_done = 1;
  port_hal_submit_begin(backend);
  // Set before the layer is drawn, so the frame already counts as open while its first primitive
  // is submitted.
  port_gpu_frame.begun = 1;

  if (!port_gpu_frame.layer_in_use) return;
  uint32_t fb = port_framebuffer_raw();
  // Used up here; only a sync or a readback marks the framebuffer for a later frame begin again.
  port_gpu_frame.layer_in_use = 0;
  if (!fb || !backend) return;
  // A framebuffer that still holds only what was read back adds nothing to the frame.
  if (port_gpu_frame.layer_hash_valid && framebuffer_hash(fb) == port_gpu_frame.layer_hash) return;
  port_gpu_frame.cleared = 0;
  draw_cpu_layer(backend, fb);
}

void port_gpu_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count) {
  port_gpu_begin_frame();
  port_gpu_frame.cleared = 0;
  port_hal_submit(kind, state, vertices, count);
}

// Makes the GPU's drawing visible to code that works on the framebuffer: the open frame is ended
// and read back, and the next primitive opens a new one. Does nothing when readback is off.
void port_gpu_sync() {
  if (!port_gpu_path.readback) return;
  if (!port_gpu_frame.begun) {
    // No frame is open, so the framebuffer needs no update, but the caller may write to it; the
    // next frame begin has to look.
    port_gpu_frame.layer_in_use = 1;
    return;
  }
  port_hal_submit_end();
  end_frame(port_gpu_path.backend, port_framebuffer_raw());
  port_gpu_frame.begun = 0;
  after_readback();
}

void port_gpu_flip() {
  // A frame without primitives still has to be opened, so that there is one to end and present.
  port_gpu_begin_frame();
  port_hal_submit_end();
  // A boot shot holds this frame: it is read back for one in a window too, before the present (a
  // scaled frame cannot be: the framebuffer has the frame's own size).
  uint32_t flip = port_flip_count;
  bool shot = port_boot_shot_wanted(flip);
  // At scale 2 without regular readback, a wanted shot is not read and goes to
  // port_boot_shots_unread instead.
  bool read = port_gpu_path.readback || (shot && port_gpu_path.scale == 1.0f);
  end_frame(port_gpu_path.backend, read ? port_framebuffer_raw() : 0);
  port_gpu_frame.begun = 0;
  // Not done for a read made just for a shot: it would mark the framebuffer as a layer for the
  // next frame.
  if (port_gpu_path.readback) after_readback();
  if (shot && read) port_boot_shots_write(flip);
  else if (shot) port_boot_shots_unread(port_gpu_path.scale);
  port_gpu_frame.frame_counter++;
  if (getenv("PORT_GPU_STATS") && port_gpu_frame.frame_counter % 60 == 0)
    fprintf(stderr, "[gpu] frame %u textures %d hits %llu misses %llu\n", port_gpu_frame.frame_counter,
            port_tex_cache.count, static_cast<unsigned long long>(port_tex_cache.hits),
            static_cast<unsigned long long>(port_tex_cache.misses));
}

void flFlip() {
  // Rule code that reaches the present ends before anything of the frame is shown.
  if (port_rules_wait_refused(pw_wait_flip)) return;
  // Comes before the present, so a frame in which nothing was drawn still shows the clear colour
  // and not old pixels.
  port_frame_clear();
  if (port_gpu_active())
    port_gpu_flip();
  else
    port_framebuffer();
  port_wait_vsync();
  flFrame++;
  // Alternates between 0 and 1 and takes the temporary buffers along, so the new frame starts on
  // the one the last frame did not use.
  flPs2State.buffer_index ^= 1;
  port_tmpbuff_select(static_cast<uint32_t>(flPs2State.buffer_index) & 1);
  flPS2SystemTmpBuffFlush();
  port_ctx2_flip_reset();
  // Only noted here; the clear is carried out with the next frame's first primitive, using the
  // clear colour set by then.
  flPs2ZOpe.clear_pending = 1;
}

}  // extern "C"
