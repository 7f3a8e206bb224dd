// The GPU texture table behind the module's texture ids, and the choice of what a batch samples:
// the texture, a texture-pack replacement (made lazily, within a time and a memory budget) or an
// enlarged copy made with Scale2x, and which filter applies.
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "host/video/gpu_state.h"
#include "host/video/texpack.h"

namespace {

// Keeps a table of slots indexed by texture id and gives a batch its filter and sampled image.
// Creating takes the lowest free slot, updating replaces the pixels and drops what was derived
// from the old ones, and destroying clears the slot for reuse. For a batch,
// port_hal_sdl3_texture_choice sets the filter, then tries the pack replacement, then an enlarged
// copy; a hit goes into the shared texture_override and its size factor into the batch's
// host_reserved. Replacements share one byte count and one time count in port_hal_sdl3, so making
// or releasing one must keep the byte count in step.
constexpr uint64_t replacement_budget = 1073741824;  // bytes of replacement textures
constexpr uint64_t replacement_frame_ns = 5000000;   // time a frame may spend making them
// Limit on the texels of one enlarged copy, 2048 x 2048: factor 4 serves sources up to 512 x 512,
// factor 2 up to 1024 x 1024.
constexpr uint64_t enlarged_texels_max = 4194304;

uint64_t now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000ull + static_cast<uint64_t>(t.tv_nsec);
}

// Ors together one flag per kind of alpha met; only exactly 0x80 counts as half, so 0x7F is other.
// The early stop at 7 counts on the three flags being the bits 1, 2 and 4.
uint8_t alpha_classes_of(const uint32_t* rgba, uint64_t texels) {
  uint8_t classes = 0;
  for (uint64_t i = 0; i < texels && classes != 7; i++) {
    uint32_t a = rgba[i] >> 24;
    classes |= a == 0 ? port_hal_alpha_zero : a == 0x80 ? port_hal_alpha_half : port_hal_alpha_other;
  }
  return classes;
}

uint64_t texels_of(const port_hal_gpu_texture_slot& s) {
  return static_cast<uint64_t>(s.width) * static_cast<uint64_t>(s.height);
}

// Four bytes a texel, scale squared: 256 x 128 at scale 4 is 32768 x 16 x 4 = 2097152 bytes. It
// reads pack_scale, so it must run before release_pack zeroes that.
uint64_t replacement_bytes_of(const port_hal_gpu_texture_slot& s) {
  uint64_t k = static_cast<uint64_t>(s.pack_scale);
  return texels_of(s) * k * k * 4;
}

bool enlarging() { return port_hal_sdl3.sprite_filter >= 3 || port_hal_sdl3.poly_filter >= 3; }

// Overwrites cpu_copy without freeing it, so callers must have it null already. A failed malloc is
// harmless: choose_enlarged then reads the texture back from the GPU.
void keep_cpu_copy(port_hal_gpu_texture_slot& s, const uint32_t* rgba) {
  if (!enlarging() || !rgba) return;
  size_t bytes = static_cast<size_t>(texels_of(s)) * 4;
  s.cpu_copy = static_cast<uint32_t*>(malloc(bytes ? bytes : 1));
  if (s.cpu_copy) memcpy(s.cpu_copy, rgba, bytes);
}

void release_replacement(port_hal_gpu_texture_slot& s) {
  gpu_texture*& r = s.extra[port_hal_extra_replacement];
  if (!r) return;
  gpu_release_texture(port_hal_sdl3.device, r);
  r = nullptr;
  uint64_t bytes = replacement_bytes_of(s);
  // Subtracts at most what is counted, so the unsigned total stops at 0 instead of wrapping to a
  // huge value that would keep make_room evicting.
  port_hal_sdl3.replacement_bytes -= bytes < port_hal_sdl3.replacement_bytes ? bytes : port_hal_sdl3.replacement_bytes;
}

void release_pack(port_hal_gpu_texture_slot& s) {
  if (s.pack && s.pack_ops && s.pack_ops->release) s.pack_ops->release(s.pack);
  s.pack = nullptr;
  s.pack_ops = nullptr;
  s.pack_scale = 0;
}

// A GPU texture of the given size holding pixels, or none.
gpu_texture* texture_with(int64_t width, int64_t height, const uint32_t* pixels) {
  // Callers multiply in 64 bits; this refuses sizes that the casts to int below would mangle.
  if (width < 1 || height < 1 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return nullptr;
  gpu_texture* t = gpu_create_texture(port_hal_sdl3.device, GPU_TEXTURE_COLOUR_SAMPLER, static_cast<int>(width),
                                      static_cast<int>(height));
  if (t) port_hal_sdl3_upload(t, static_cast<int32_t>(width), static_cast<int32_t>(height), pixels);
  return t;
}

// Frees replacements, least recently used first (not this frame's), until bytes more fit.
void make_room(uint64_t bytes) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  while (g.replacement_bytes + bytes > replacement_budget) {
    uint32_t victim = 0;
    for (uint32_t id = 1; id < port_hal_texture_ids; id++) {
      const port_hal_gpu_texture_slot& s = g.textures[id];
      // A replacement used this frame may already be the override of an earlier batch, so it is
      // passed over.
      if (!s.extra[port_hal_extra_replacement] || s.last_used == g.frame_number) continue;
      if (!victim || s.last_used < g.textures[victim].last_used) victim = id;
    }
    // Id 0 is never a texture, so it stands for no victim. The budget then stays exceeded and the
    // caller still makes its texture.
    if (!victim) return;
    release_replacement(g.textures[victim]);
  }
}

// Step 4 of the choice: the pack replacement; true when it is the override now.
bool choose_replacement(port_hal_gpu_texture_slot& s, int mode, port_hal_state& state) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  // Stamped even when the replacement already exists; this is what keeps make_room from evicting
  // it for a later batch of the same frame.
  s.last_used = g.frame_number;
  gpu_texture*& r = s.extra[port_hal_extra_replacement];
  // The time is checked only before a compose starts: with 4.9 ms used, a 3 ms compose still runs,
  // and the next batch without a replacement goes on to the other choices.
  if (!r && g.replacement_ns <= replacement_frame_ns) {
    uint64_t start = now_ns();
    uint32_t* pixels = nullptr;
    // Modes 0 to 2 ask for no enlarging passes, mode 3 for one and mode 4 for two.
    int passes = mode < 3 ? 0 : mode - 2;
    int answer = s.pack_ops && s.pack_ops->compose ? s.pack_ops->compose(s.pack, passes, &pixels) : -1;
    // A negative answer is final: the pack is detached so that later batches don't ask again. An
    // answer other than 1 that isn't negative keeps the pack, and a later batch asks once more.
    if (answer < 0) {
      release_replacement(s);
      release_pack(s);
    } else if (answer == 1) {
      uint64_t bytes = replacement_bytes_of(s);
      make_room(bytes);
      r = texture_with(static_cast<int64_t>(s.width) * s.pack_scale, static_cast<int64_t>(s.height) * s.pack_scale,
                       pixels);
      // Counted only when the texture exists, since release_replacement subtracts only for an
      // existing one.
      if (r) g.replacement_bytes += bytes;
    }
    free(pixels);
    g.replacement_ns += now_ns() - start;
  }
  if (!r) return false;
  g.texture_override = r;
  state.host_reserved = static_cast<uint8_t>(s.pack_scale);
  return true;
}

// Step 5: an enlarged copy at factor 4 or 2, falling back to 2 and then to the texture itself.
void choose_enlarged(port_hal_gpu_texture_slot& s, int factor, port_hal_state& state) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  for (; factor >= 2; factor /= 2) {
    gpu_texture*& copy = s.extra[factor == 4 ? port_hal_extra_x4 : port_hal_extra_x2];
    if (copy) {
      g.texture_override = copy;
      state.host_reserved = static_cast<uint8_t>(factor);
      return;
    }
    uint64_t k = static_cast<uint64_t>(factor);
    // A 1024 x 512 source at factor 4 would need 8388608 texels, over the limit, so the loop goes
    // on to factor 2, which needs 2097152.
    if (k * k * texels_of(s) > enlarged_texels_max) continue;
    uint32_t* source = s.cpu_copy;
    bool downloaded = false;
    // No CPU copy is held when enlarging was off at upload, when its malloc failed, or once an
    // earlier enlargement used it up.
    if (!source) {
      size_t bytes = static_cast<size_t>(texels_of(s)) * 4;
      source = static_cast<uint32_t*>(malloc(bytes));
      if (!source) continue;
      if (!host_gpu_download(reinterpret_cast<host_gpu_texture*>(s.texture), s.width, s.height,
                             reinterpret_cast<uint8_t*>(source))) {
        free(source);
        continue;
      }
      downloaded = true;
    }
    uint32_t* big = port_hal_scale2x(source, s.width, s.height);
    // Factor 4 is Scale2x run twice. The middle picture is freed either way, and a failed second
    // pass leaves big null, which moves on to factor 2.
    if (big && factor == 4) {
      uint32_t* bigger = port_hal_scale2x(big, s.width * 2, s.height * 2);
      free(big);
      big = bigger;
    }
    if (downloaded) free(source);
    if (!big) continue;
    copy = texture_with(static_cast<int64_t>(s.width) * factor, static_cast<int64_t>(s.height) * factor, big);
    free(big);
    // One enlarged picture is enough to give up the CPU copy; if another factor is needed later,
    // the source is downloaded.
    free(s.cpu_copy);
    s.cpu_copy = nullptr;
    if (copy) {
      g.texture_override = copy;
      state.host_reserved = static_cast<uint8_t>(factor);
      return;
    }
  }
  // Reached when no factor gave a copy: 1 marks the texture at its own size, and texture_override
  // is left as it was.
  state.host_reserved = 1;
}

}  // namespace

// Null for id 0, for ids past the table and for free slots, so callers need only this one check.
port_hal_gpu_texture_slot* port_hal_sdl3_slot(uint32_t texture) {
  if (texture < 1 || texture >= port_hal_texture_ids) return nullptr;
  port_hal_gpu_texture_slot* s = &port_hal_sdl3.textures[texture];
  return s->texture ? s : nullptr;
}

void port_hal_sdl3_upload(gpu_texture* texture, int32_t width, int32_t height, const uint32_t* pixels) {
  gpu_device* d = port_hal_sdl3.device;
  uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  // The transfer buffer takes a 32-bit size, hence the upper bound. Null pixels return here too,
  // which lets a texture be created without contents.
  if (!d || !texture || !pixels || width < 1 || height < 1 || bytes > 0xFFFFFFFFu) return;
  gpu_transfer_buffer* buffer = gpu_create_transfer_buffer(d, static_cast<uint32_t>(bytes));
  if (!buffer) return;
  void* mapped = gpu_map_transfer_buffer(d, buffer);
  if (mapped) memcpy(mapped, pixels, bytes);
  gpu_unmap_transfer_buffer(d, buffer);
  gpu_command_buffer* cmd = gpu_acquire_command_buffer(d);
  gpu_copy_pass* copy = gpu_begin_copy_pass(cmd);
  // Without a mapping nothing is copied, but the pass is still ended and the command buffer still
  // submitted.
  if (mapped) gpu_upload_to_texture(copy, buffer, 0, texture, {0, 0, width, height});
  gpu_end_copy_pass(copy);
  gpu_submit_command_buffer(cmd);
  gpu_release_transfer_buffer(d, buffer);
}

// Returns 0 without a device, with a full table or when the GPU texture can't be made; a slot
// counts as free while its texture is null.
uint32_t port_hal_sdl3_texture_create(int32_t width, int32_t height, const uint32_t* rgba) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (!g.device) return 0;
  uint32_t id = 1;
  while (id < port_hal_texture_ids && g.textures[id].texture) id++;
  if (id == port_hal_texture_ids) return 0;
  gpu_texture* t = gpu_create_texture(g.device, GPU_TEXTURE_COLOUR_SAMPLER, width, height);
  if (!t) return 0;
  port_hal_gpu_texture_slot& s = g.textures[id];
  memset(&s, 0, sizeof s);
  s.texture = t;
  s.width = width;
  s.height = height;
  port_hal_sdl3_upload(t, width, height, rgba);
  s.alpha_classes = rgba ? alpha_classes_of(rgba, texels_of(s)) : 0;
  keep_cpu_copy(s, rgba);
  return id;
}

void port_hal_sdl3_texture_update(uint32_t texture, const uint32_t* rgba) {
  port_hal_gpu_texture_slot* s = port_hal_sdl3_slot(texture);
  if (!s || !rgba) return;
  port_hal_sdl3_upload(s->texture, s->width, s->height, rgba);
  s->alpha_classes = alpha_classes_of(rgba, texels_of(*s));
  // Must come before keep_cpu_copy, because it frees cpu_copy: the other way round the fresh
  // pixels would be lost. It also detaches the pack, which belonged to the old pixels.
  port_hal_sdl3_texture_release_extras(texture);
  keep_cpu_copy(*s, rgba);
}

void port_hal_sdl3_texture_destroy(uint32_t texture) {
  port_hal_gpu_texture_slot* s = port_hal_sdl3_slot(texture);
  if (!s) return;
  // The extras go first, since the memset wipes the pointers and the pack_scale needed to release
  // and uncount them.
  port_hal_sdl3_texture_release_extras(texture);
  gpu_release_texture(port_hal_sdl3.device, s->texture);
  memset(s, 0, sizeof *s);
}

void port_hal_sdl3_texture_release_extras(uint32_t texture) {
  if (texture < 1 || texture >= port_hal_texture_ids) return;
  port_hal_gpu_texture_slot& s = port_hal_sdl3.textures[texture];
  // Replacement before pack: its byte count is worked out from pack_scale, which release_pack sets
  // to 0.
  release_replacement(s);
  release_pack(s);
  for (int k = port_hal_extra_x2; k <= port_hal_extra_x4; k++) {
    gpu_release_texture(port_hal_sdl3.device, s.extra[k]);
    s.extra[k] = nullptr;
  }
  free(s.cpu_copy);
  s.cpu_copy = nullptr;
}

// The packs stay attached, so the next choice composes again, with the passes of the mode then in
// force.
void port_hal_sdl3_drop_replacements() {
  for (uint32_t id = 1; id < port_hal_texture_ids; id++) release_replacement(port_hal_sdl3.textures[id]);
}

// On true the slot holds result and later gives it back through ops->release; on false it was not
// taken and stays with the caller.
bool host_gpu_texture_attach_pack(uint32_t texture, host_texpack_result* result, const host_texpack_ops* ops) {
  port_hal_gpu_texture_slot* s = port_hal_sdl3_slot(texture);
  if (!s) return false;
  release_replacement(*s);
  release_pack(*s);
  s->pack = result;
  s->pack_ops = ops;
  s->pack_scale = ops ? ops->scale : 0;
  return true;
}

void port_hal_sdl3_texture_choice(host_gpu_batch* batch) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  port_hal_state& state = batch->state;
  if (state.exact != 0) return;
  port_hal_gpu_texture_slot* s = port_hal_sdl3_slot(state.texture);
  if (!s) return;
  bool pack = s->pack && g.scale_x > 1;
  if (g.sprite_filter == 0 && g.poly_filter == 0 && !pack) return;
  int mode = g.sprite_filter;
  // Differing q inside a triangle means perspective, and one such triangle moves the whole batch
  // to poly_filter. With q of 1, 1 and 0.5 it switches; with three equal values it stays on
  // sprite_filter.
  if (batch->kind == 1 && batch->count >= 3 && batch->vertices) {
    for (uint32_t i = 0; i + 2 < batch->count; i += 3) {
      const port_hal_vertex* v = batch->vertices + i;
      if (v[0].q != v[1].q || v[1].q != v[2].q) {
        mode = g.poly_filter;
        break;
      }
    }
  }
  // Mode 0 keeps the batch's own filter, mode 2 forces 1, and the other modes force 0.
  if (mode != 0) state.filter = mode == 2 ? 1 : 0;
  if (pack && choose_replacement(*s, mode, state)) return;
  if (g.scale_x > 1 && (mode == 3 || mode == 4)) choose_enlarged(*s, mode == 4 ? 4 : 2, state);
}

uint32_t* port_hal_scale2x(const uint32_t* in, int32_t width, int32_t height) {
  if (!in || width < 1 || height < 1) return nullptr;
  uint64_t texels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  // texels already counts the output, four for each input texel; the bound keeps the byte size at
  // 2^40 or less. The caller frees the result.
  if (texels > (1ull << 40) / 4) return nullptr;
  uint32_t* out = static_cast<uint32_t*>(malloc(texels * 4));
  if (!out) return nullptr;
  size_t ow = static_cast<size_t>(width) * 2;
  for (int32_t y = 0; y < height; y++) {
    const uint32_t* row = in + static_cast<size_t>(y) * width;
    // Off the edge, a neighbour is the texel itself, here and for left and right below.
    const uint32_t* up = y > 0 ? row - width : row;
    const uint32_t* down = y + 1 < height ? row + width : row;
    uint32_t* o0 = out + static_cast<size_t>(y) * 2 * ow;
    uint32_t* o1 = o0 + ow;
    for (int32_t x = 0; x < width; x++) {
      uint32_t e = row[x], b = up[x], h = down[x];
      uint32_t d = x > 0 ? row[x - 1] : e, f = x + 1 < width ? row[x + 1] : e;
      uint32_t* p0 = o0 + 2 * x;
      uint32_t* p1 = o1 + 2 * x;
      // b, h, d and f are the texels above, below, left and right of e. A corner takes a
      // neighbour's colour only where its two sides agree: with d and b both A and e, h and f all
      // B, only the top left becomes A. Equal opposite neighbours mean no diagonal edge, so e
      // fills all four.
      if (b == h || d == f) {
        p0[0] = p0[1] = p1[0] = p1[1] = e;
      } else {
        p0[0] = d == b ? d : e;
        p0[1] = b == f ? f : e;
        p1[0] = d == h ? d : e;
        p1[1] = h == f ? f : e;
      }
    }
  }
  return out;
}
