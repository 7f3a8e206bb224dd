// A GPU frame: begin maps the upload buffer; end uploads the vertices, runs the draws in layer
// order in one render pass (broken only for shader blending's destination copies), reads the
// frame back on request, letterboxes it into the window and submits.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/video/gpu_state.h"
#include "host/video/video_state.h"

namespace {

// Draws are recorded between port_hal_sdl3_begin_frame and port_hal_sdl3_end_frame, which must
// pair because the end returns at once without the command buffer the begin took. The end walks
// the records in the order port_hal_draw_order gives, and port_hal_draw_record sets pipeline,
// scissor, textures and uniforms for each one. Everything shares port_hal_sdl3, including the
// order and histogram arrays that survive from frame to frame. Upload, drawing, readback and
// presentation go into one command buffer in that sequence, and a caller that passes a destination
// waits for the GPU.
struct port_hal_vu {
  float inv_w, inv_h, p0, p1;
};

// Pushed to the fragment shader as raw bytes, so the order and size of the fields are a contract
// with it. The assert holds it at nine rows of 16 bytes; a new field has to fit the rows on both
// sides.
struct port_hal_fu {
  int32_t has_tex, tfx, tcc, atst, aref, afail, persp, snap;
  float tex_w, tex_h, linear, cbias;
  float fogc[4];
  int32_t zero;
  float inv_scale, p2, inv_scale_y;
  int32_t wu, wv, umin, umax, vmin, vmax, wp0, wp1;
  int32_t xblend, xa, xb, xc, xd, xfix, xp0, xp1;
};
static_assert(sizeof(port_hal_fu) == 144);

bool port_hal_xblend_stats() {
  // -1 means not asked yet, so the environment is read once and a later change has no effect. The
  // variable's presence counts, not its value.
  static int on = -1;
  if (on < 0) on = getenv("PORT_HAL_XBLEND_STATS") != nullptr;
  return on;
}

// Also reopens the pass after a destination copy, so it must restore what a new pass lacks: the
// vertex buffer binding is made again here, while the caller resets its own record of the bound
// pipeline.
void port_hal_begin_pass(gpu_command_buffer* cmd, bool clear_colour, bool clear_depth, gpu_render_pass** pass) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  gpu_target_info t = {};
  t.colour = g.render_target;
  t.clear_colour = clear_colour;
  uint32_t c = g.clear_colour;
  // Red is the lowest byte. Alpha counts 128 as full: 0x80 gives 1.0, 0x40 gives 0.5, and larger
  // values are held at 1.
  float a = static_cast<float>(c >> 24) / 128.0f;
  t.clear = {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
             static_cast<float>((c >> 16) & 0xFF) / 255.0f, a > 1 ? 1.0f : a};
  t.depth = g.depth;
  t.clear_depth = clear_depth;
  t.depth_clear = 0.0f;
  *pass = gpu_begin_render_pass(cmd, &t);
  gpu_bind_vertex_buffer(*pass, g.vertex_buffer, 0);
  port_hal_vu vu = {1.0f / static_cast<float>(g.frame_width), 1.0f / static_cast<float>(g.frame_height), 0, 0};
  gpu_push_vertex_uniform_data(cmd, &vu, sizeof vu);
}

// Creation order when every record is on layer 0; otherwise a stable counting sort by layer.
const uint32_t* port_hal_draw_order() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (g.draw_count > g.order_capacity) {
    // Doubles from 1024, so 3000 draws get room for 4096. If realloc fails, the old array and its
    // capacity stay valid, and the null result makes the frame end skip its draws but still finish
    // the frame.
    uint32_t capacity = g.order_capacity ? g.order_capacity : 1024;
    while (capacity < g.draw_count) capacity *= 2;
    void* grown = realloc(g.order, capacity * sizeof(uint32_t));
    if (!grown) return nullptr;
    g.order = static_cast<uint32_t*>(grown);
    g.order_capacity = capacity;
  }
  if (g.highest_layer == 0) {
    for (uint32_t i = 0; i < g.draw_count; i++) g.order[i] = i;
    return g.order;
  }
  // Counted in 64 bits, because the highest 32-bit layer plus one would wrap to 0.
  uint64_t buckets = static_cast<uint64_t>(g.highest_layer) + 1;
  if (buckets > g.histogram_capacity) {
    uint64_t capacity = g.histogram_capacity ? g.histogram_capacity : 64;
    while (capacity < buckets) capacity *= 2;
    if (capacity > 0xFFFFFFFFu) return nullptr;
    void* grown = realloc(g.histogram, capacity * sizeof(uint32_t));
    if (!grown) return nullptr;
    g.histogram = static_cast<uint32_t*>(grown);
    g.histogram_capacity = static_cast<uint32_t>(capacity);
  }
  memset(g.histogram, 0, buckets * sizeof(uint32_t));
  // Each layer must be at most highest_layer, or this writes past the histogram.
  for (uint32_t i = 0; i < g.draw_count; i++) g.histogram[g.draws[i].layer]++;
  uint32_t sum = 0;
  // Turns the counts into each layer's first position. Layers 1, 0, 1 give counts 1 and 2, starts
  // 0 and 1, and the final order 1, 0, 2; records of one layer keep their creation order.
  for (uint64_t l = 0; l < buckets; l++) {
    uint32_t n = g.histogram[l];
    g.histogram[l] = sum;
    sum += n;
  }
  for (uint32_t i = 0; i < g.draw_count; i++) g.order[g.histogram[g.draws[i].layer]++] = i;
  return g.order;
}

// The record's scissor in render pixels; false when nothing of it is left.
bool port_hal_scissor(const port_hal_state& s, gpu_rect* out) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  double sx = g.scale_x, sy = g.scale_y;
  double x = floor(s.scissor_x0 * sx), y = floor(s.scissor_y0 * sy);
  // The scissor's x1 and y1 are inclusive, hence the + 1: x0 10 and x1 19 at scale 1.5 give x 15
  // and width 15.
  double w = ceil((s.scissor_x1 - s.scissor_x0 + 1) * sx), h = ceil((s.scissor_y1 - s.scissor_y0 + 1) * sy);
  // Moving the left edge to 0 must shorten the width too, or the right edge would shift: x -8 with
  // width 20 becomes x 0 with width 12.
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  // A scissor starting beyond the target gets a zero or negative size here, which the test below
  // turns into false.
  if (w > g.render_width - x) w = g.render_width - x;
  if (h > g.render_height - y) h = g.render_height - y;
  if (w <= 0 || h <= 0) return false;
  *out = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w), static_cast<int32_t>(h)};
  return true;
}

// Bound carries the pipeline from one record to the next within a pass, so equal neighbours bind
// it once. A record without a pipeline draws nothing.
void port_hal_draw_record(gpu_command_buffer* cmd, gpu_render_pass* pass, const port_hal_draw& r,
                          gpu_pipeline** bound) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  const port_hal_state& s = r.state;
  if (!r.pipeline) return;
  if (r.pipeline != *bound) {
    gpu_bind_graphics_pipeline(pass, r.pipeline);
    *bound = r.pipeline;
  }
  // Only these alpha_c values use the fixed factor. 128 means 1.0, so 64 gives 0.5 and 255 is held
  // at 1.
  if (s.blend_enable && (s.alpha_c & 3) >= 2) {
    float f = static_cast<float>(s.alpha_fix) / 128.0f;
    if (f > 1) f = 1;
    gpu_set_blend_constants(pass, {f, f, f, f});
  }
  gpu_rect scissor;
  // Leaving here is harmless to the next record, since a pipeline bound above is already noted in
  // bound.
  if (!port_hal_scissor(s, &scissor)) return;
  gpu_set_scissor(pass, scissor);

  // An id out of range or without a texture falls back to the placeholder, so slot 0 is filled for
  // every draw. An override counts only while the id still has its own texture.
  gpu_texture* own = s.texture >= 1 && s.texture < port_hal_texture_ids ? g.textures[s.texture].texture : nullptr;
  gpu_texture* slot0 = own ? (r.texture_override ? r.texture_override : own) : g.placeholder;
  bool placeholder = slot0 == g.placeholder;
  // Exact sampling and modes 4 and 5 take the unfiltered sampler even when the state asks for
  // filtering; the linear uniform below still passes the request to the shader.
  bool filter = s.filter != 0 && s.exact == 0 && r.mode != 4 && r.mode != 5;
  gpu_texture* textures[2] = {slot0, r.shader_blend ? g.destination_copy : g.placeholder};
  gpu_sampler* samplers[2] = {g.samplers[filter][s.clamp_u != 0][s.clamp_v != 0], g.samplers[0][1][1]};
  gpu_bind_fragment_samplers(pass, textures, samplers, 2);

  port_hal_fu fu = {};
  fu.has_tex = s.texture != 0;
  fu.tfx = s.tfx;
  fu.tcc = s.tcc;
  fu.atst = s.atst;
  fu.aref = s.aref;
  fu.afail = s.afail;
  fu.persp = s.stq;
  fu.snap = static_cast<int32_t>(r.mode);
  // Factors below 2 become 1, so the divisor below can't be zero. An override 512 wide with factor
  // 2 reports a tex_w of 256.
  fu.wp0 = !placeholder && s.host_reserved >= 2 ? s.host_reserved : 1;
  if (placeholder) {
    fu.tex_w = fu.tex_h = 1;
  } else {
    // An enlarged copy is wp0 times the size of the texture it stands for.
    float divisor = r.texture_override ? static_cast<float>(fu.wp0) : 1.0f;
    fu.tex_w = static_cast<float>(gpu_texture_width(slot0)) / divisor;
    fu.tex_h = static_cast<float>(gpu_texture_height(slot0)) / divisor;
  }
  fu.linear = s.filter == 0 ? 0.0f : s.exact == 0 ? 1.0f : 2.0f;
  fu.cbias = 0.01f;
  fu.fogc[0] = s.fog_r;
  fu.fogc[1] = s.fog_g;
  fu.fogc[2] = s.fog_b;
  fu.fogc[3] = s.fog_enable ? 1.0f : 0.0f;
  fu.inv_scale = 1.0f / g.scale_x;
  // Mode 5 passes its own depth scale. Otherwise the format picks a power of two, and any format
  // besides 0 and 1 gets 2^-16.
  fu.p2 = r.mode == 5                ? s.depth_scale
          : s.depth_format == 0      ? ldexpf(1.0f, -32)
          : s.depth_format == 1      ? ldexpf(1.0f, -24)
                                     : ldexpf(1.0f, -16);
  fu.inv_scale_y = 1.0f / g.scale_y;
  // Without exact sampling or modes 4 and 5 the wrap fields carry -1 in place of a wrap mode.
  bool wrap = s.exact != 0 || r.mode == 4 || r.mode == 5;
  fu.wu = wrap ? s.wrap_u : -1;
  fu.wv = wrap ? s.wrap_v : -1;
  fu.umin = s.min_u;
  fu.umax = s.max_u;
  fu.vmin = s.min_v;
  fu.vmax = s.max_v;
  fu.wp1 = g.plain_upscale ? 1 : 0;
  fu.xblend = r.shader_blend;
  fu.xa = s.alpha_a;
  fu.xb = s.alpha_b;
  fu.xc = s.alpha_c;
  fu.xd = s.alpha_d;
  fu.xfix = s.alpha_fix;
  gpu_push_fragment_uniform_data(cmd, &fu, sizeof fu);
  // The variant made for this kind of draw, or the general shader of the pipeline.
  gpu_shader* variant = g.variants_of && g.variants_of == g.fragment_shader
                            ? g.fragment_variants[port_hal_sdl3_variant_key(fu.snap, fu.xblend, fu.has_tex,
                                                                            fu.fogc[3], fu.atst, fu.afail)]
                            : nullptr;
  // Chosen for every draw, even when the pipeline is unchanged, because the previous record may
  // have left a different variant in use. An empty slot or a refused variant falls back to the
  // general shader.
  if (!variant || !gpu_use_fragment_shader(pass, variant)) gpu_use_fragment_shader(pass, g.fragment_shader);
  gpu_draw_primitives(pass, r.count, r.first);
}

// False means the layer needs no copy, so the render pass can go on unbroken. The stored x1 and y1
// are exclusive, so plain differences give the size.
bool port_hal_copy_rect_of(uint32_t layer, gpu_rect* out) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (!g.copy_rects || layer >= g.copy_rect_count) return false;
  const port_hal_copy_rect& c = g.copy_rects[layer];
  if (c.x0 >= c.x1 || c.y0 >= c.y1) return false;
  *out = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
  return true;
}

void port_hal_present(gpu_command_buffer* cmd) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  SDL_Window* window = g.window;
  host_window_track();
  gpu_texture* swapchain = nullptr;
  uint32_t sw = 0, sh = 0;
  // Success without a texture also ends here; the frame is still submitted, just not shown.
  if (!gpu_acquire_swapchain_texture(cmd, window, &swapchain, &sw, &sh) || !swapchain) return;
  int mode = !host_video_state.aspect ? 0 : g.frame_width <= 640 ? 1 : 2;
  int32_t rect[4];
  port_gfx_fit_rect(static_cast<int32_t>(sw), static_cast<int32_t>(sh), g.frame_width, g.frame_height, mode,
                    host_video_state.integer_scale ? 1 : 0, rect);
  if (rect[2] <= 0 || rect[3] <= 0) return;
  // Shrinking forces linear filtering even with the filter off: a 1280-wide target in a 960-wide
  // rectangle would lose whole columns with nearest sampling.
  bool linear = host_video_state.filter || rect[2] < g.render_width;
  gpu_blit_texture(cmd, g.render_target, swapchain, {rect[0], rect[1], rect[2], rect[3]}, linear, true,
                   {0, 0, 0, 1});
}

// round(A x 128 / 255), half away from zero.
uint32_t port_hal_console_alpha(uint32_t a) { return (a * 256 + 255) / 510; }

}  // namespace

// Must run before the frame's batches: it maps the memory their vertices go to and empties the
// draw list, whose storage is kept.
void port_hal_sdl3_begin_frame(uint8_t clear, uint32_t colour) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (!g.device) return;
  g.frame_cmd = gpu_acquire_command_buffer(g.device);
  g.vertices = static_cast<port_hal_gpu_vertex*>(gpu_map_transfer_buffer(g.device, g.upload));
  g.vertices_written = 0;
  g.draw_count = 0;
  g.highest_layer = 0;
  g.layer_tracking = false;
  g.clear = clear;
  g.clear_colour = colour;
  g.frame_number++;
  g.replacement_ns = 0;
  g.texture_override = nullptr;
}

void port_hal_sdl3_end_frame(uint32_t* destination, uint32_t* width_out, uint32_t* height_out) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  gpu_command_buffer* cmd = g.frame_cmd;
  if (!g.device || !cmd) return;
  gpu_unmap_transfer_buffer(g.device, g.upload);
  // Only the written part is uploaded: 300 vertices are 52800 bytes. The copy pass has to close
  // before the render pass opens.
  if (g.vertices_written > 0) {
    gpu_copy_pass* copy = gpu_begin_copy_pass(cmd);
    gpu_upload_to_buffer(copy, g.upload, g.vertex_buffer, g.vertices_written * port_hal_gpu_vertex_size);
    gpu_end_copy_pass(copy);
  }
  gpu_render_pass* pass = nullptr;
  // Colour is cleared on request, but depth only while it holds no data, so depth values carry
  // over from frame to frame.
  port_hal_begin_pass(cmd, g.clear != 0, !g.depth_holds_data, &pass);
  g.depth_holds_data = true;

  const uint32_t* order = port_hal_draw_order();
  uint32_t layer = 0;
  gpu_pipeline* bound = nullptr;
  for (uint32_t n = 0; order && n < g.draw_count; n++) {
    const port_hal_draw& r = g.draws[order[n]];
    // Sorting puts all lower layers before this point, so one copy at a layer's first record shows
    // its draws everything beneath them. Layer 0 never triggers a copy.
    if (r.layer != layer) {
      gpu_rect copy_rect;
      if (port_hal_copy_rect_of(r.layer, &copy_rect)) {
        // A texture copy can't be recorded inside a render pass. The pass reopens without
        // clearing, or the lower layers would be lost, and bound is reset because the new pass has
        // no pipeline.
        gpu_end_render_pass(pass);
        gpu_copy_pass* copy = gpu_begin_copy_pass(cmd);
        gpu_copy_texture_to_texture(copy, g.render_target, g.destination_copy, copy_rect);
        gpu_end_copy_pass(copy);
        port_hal_begin_pass(cmd, false, false, &pass);
        g.copies++;
        bound = nullptr;
      }
      layer = r.layer;
    }
    port_hal_draw_record(cmd, pass, r, &bound);
  }
  gpu_end_render_pass(pass);
  // The render target now holds this frame, cleared or kept.
  g.drawn = true;
  if (port_hal_xblend_stats() && g.copies)
    fprintf(stderr, "[hal-sdl3] shader-blend copies this frame: %lu\n", g.copies);
  g.copies = 0;

  int rw = 0, rh = 0;
  if (destination) {
    bool frame_size = g.downscaled_readback;
    rw = frame_size ? g.frame_width : g.render_width;
    rh = frame_size ? g.frame_height : g.render_height;
    gpu_texture* source = g.render_target;
    if (frame_size && g.base_texture) {
      gpu_blit_texture(cmd, g.render_target, g.base_texture, {0, 0, rw, rh}, true, false, {0, 0, 0, 0});
      source = g.base_texture;
    }
    gpu_copy_pass* copy = gpu_begin_copy_pass(cmd);
    gpu_download_from_texture(copy, source, {0, 0, rw, rh}, g.readback, 0);
    gpu_end_copy_pass(copy);
  }
  // Called between passes and before submission, because it may record a downscaling blit into
  // g.frame_cmd.
  port_hal_sdl3_last_frame_start();
  if (g.window) port_hal_present(cmd);

  if (destination) {
    gpu_fence* fence = gpu_submit_command_buffer_and_acquire_fence(cmd);
    bool done = gpu_wait_for_fence(g.device, fence);
    gpu_release_fence(g.device, fence);
    const uint8_t* bytes = static_cast<const uint8_t*>(gpu_map_transfer_buffer(g.device, g.readback));
    // On failure the destination and both sizes are left untouched.
    if (done && bytes) {
      size_t pixels = static_cast<size_t>(rw) * rh;
      for (size_t i = 0; i < pixels; i++) {
        const uint8_t* p = bytes + i * 4;
        // Red goes to the lowest byte, and alpha is rescaled so that 255 becomes 128 and 128
        // becomes 64.
        uint32_t word = p[0] | p[1] << 8 | p[2] << 16 | port_hal_console_alpha(p[3]) << 24;
        memcpy(destination + i, &word, 4);
      }
      if (width_out) *width_out = static_cast<uint32_t>(rw);
      if (height_out) *height_out = static_cast<uint32_t>(rh);
    }
    gpu_unmap_transfer_buffer(g.device, g.readback);
  } else {
    gpu_submit_command_buffer(cmd);
  }
  // Makes a second end without a new begin return early.
  g.frame_cmd = nullptr;
}
