// Textures reach the host once per content. Console pixel data is rewritten in place freely, so
// identity is the hash of what is drawn (description, texels, palette), not the address.
#include "port/hal/texture_cache.h"

#include <stdlib.h>
#include <string.h>

#include "port/hal/gpu_frame.h"
#include "port/hal/raster.h"
#include "port/hal/renderer.h"
#include "port/hal/texture_records.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

extern "C" {
// Turns console texture requests into host texture ids. port_texture_resolve reduces a sampler to
// a rectangle and byte ranges, then port_gpu_texture tries the ring of recent requests, then a
// content hash against the entries, and decodes and uploads when both fail. Entries stay packed
// from 0 to count - 1, and ring slots keep hashes rather than entry indices, so eviction may move
// entries freely. The frame counter stamped on each use decides what may be evicted, and 0 means
// no texture.
port_tex_cache_state port_tex_cache;
}

namespace {

// What the texel-block decoder needs: the sampler and the rectangle to decode.
struct decode_request {
  // Borrowed from the caller of port_texture_resolve; the request itself lives on that function's
  // stack, so decoding has to finish before it returns.
  const port_sampler* sampler;
  int32_t x, y, w, h;
};

void decode_texels(const void* user, uint8_t* out) {
  const decode_request& r = *static_cast<const decode_request*>(user);
  // The changes go to a copy, so the caller's sampler keeps its settings. The rectangle's corner
  // is added to the coordinates below, which therefore count from the whole texture's origin.
  port_sampler s = *r.sampler;
  s.repeat = 1;
  s.region = 0;
  // Output rows are packed without padding: with w = 4, texel j = 1 of row i = 2 lands at byte (1
  // + 2 * 4) * 4 = 36.
  for (int32_t i = 0; i < r.h; i++)
    for (int32_t j = 0; j < r.w; j++) port_texel_fetch(&s, r.x + j, r.y + i, out + (static_cast<uint32_t>(j + i * r.w)) * 4);
}

int32_t find_entry(uint64_t hash) {
  // The hash alone decides; size and format need no comparison because the description is hashed
  // too.
  for (int32_t i = 0; i < port_tex_cache.count; i++)
    if (port_tex_cache.entries[i].hash == hash) return i;
  return -1;
}

uint32_t hit(int32_t i) {
  // The fresh stamp keeps evict_one from choosing this entry for the rest of the frame.
  port_tex_cache.entries[i].last_use = port_gpu_frame.frame_counter;
  port_tex_cache.hits++;
  return port_tex_cache.entries[i].texture;
}

// Makes room for one more entry: the least recently used one not used in this frame goes.
bool evict_one(const port_gpu_import* backend) {
  uint32_t now = port_gpu_frame.frame_counter;
  int32_t victim = -1;
  for (int32_t i = 0; i < port_tex_cache.count; i++) {
    const port_tex_cache_entry& e = port_tex_cache.entries[i];
    // With now = 10 and last uses 10, 7, 4, 7 the victim is index 2; on a tie the lower index
    // stays.
    if (e.last_use < now && (victim < 0 || e.last_use < port_tex_cache.entries[victim].last_use)) victim = i;
  }
  if (victim < 0) return false;
  if (backend->texture_destroy)
    port_slot_call<port_gpu_texture_destroy_op>(backend->texture_destroy, "port_gpu_import.texture_destroy",
                                                port_tex_cache.entries[victim].texture);
  // The last entry fills the gap, so the array stays packed: with 1024 entries and victim 5, entry
  // 1023 moves to 5. The host texture must be destroyed before this, while the victim's id is
  // still there.
  port_tex_cache.count--;
  port_tex_cache.entries[victim] = port_tex_cache.entries[port_tex_cache.count];
  return true;
}

}  // namespace

extern "C" {

uint64_t port_content_hash(uint64_t h, const void* data, uint32_t bytes) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint32_t i = 0;
  // Whole 8-byte words go first, then single bytes: 19 bytes make two words and three bytes.
  // memcpy allows any alignment, and the shift feeds high bits back into the low ones.
  for (; i + 8 <= bytes; i += 8) {
    uint64_t word;
    memcpy(&word, p + i, 8);
    h = (h ^ word) * port_content_hash_prime;
    h ^= h >> 29;
  }
  for (; i < bytes; i++) h = (h ^ p[i]) * port_content_hash_prime;
  return h;
}

uint32_t port_gpu_texture(uint32_t source, uint32_t source_bytes, uint32_t palette, uint32_t palette_bytes,
                          uint32_t width, uint32_t height, uint32_t pixel_format, uint32_t palette_format, int32_t x,
                          int32_t y, int32_t w, int32_t h, uint32_t decode, const void* user) {
  const port_gpu_import* backend = port_gpu_path.backend;
  if (!backend || w <= 0 || h <= 0) return 0;
  // Texture records come from the disc and from rule modules: nothing outside memory is read.
  uint64_t rgba_bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
  // The limit keeps the buffer size and decode_texels' int index in range; 16384 x 32768 texels
  // need 2^31 bytes and are refused.
  if (rgba_bytes > 0x7FFFFFFFull || source == 0 || !port_in_memory(source, source_bytes)) return 0;
  if (palette && !port_in_memory(palette, palette_bytes)) return 0;

  port_tex_description d = {{width, height, pixel_format, palette_format, static_cast<uint32_t>(x),
                             static_cast<uint32_t>(y), static_cast<uint32_t>(w), static_cast<uint32_t>(h)}};
  for (const port_tex_ring_slot& r : port_tex_cache.ring) {
    // The pixels are not compared here, so whoever rewrites texture bytes must raise
    // port_tex_epoch, as mark_changed does.
    if (r.source == source && r.source_bytes == source_bytes && r.palette == palette &&
        r.palette_bytes == palette_bytes && r.epoch == port_tex_epoch &&
        memcmp(&r.description, &d, sizeof d) == 0) {
      int32_t i = find_entry(r.hash);
      if (i >= 0) return hit(i);
      // The request matched but its entry was evicted, so it is hashed and built again.
      break;
    }
  }

  // The counter runs on and its low three bits pick the slot, so the oldest of the eight is
  // overwritten.
  port_tex_ring_slot& slot = port_tex_cache.ring[port_tex_cache.ring_counter++ & 7];
  uint64_t hash = port_content_hash(port_content_hash_basis, &d, sizeof d);
  hash = port_content_hash(hash, port_at<const void>(source), source_bytes);
  if (palette) hash = port_content_hash(hash, port_at<const void>(palette), palette_bytes);
  slot.source = source;
  slot.palette = palette;
  slot.source_bytes = source_bytes;
  slot.palette_bytes = palette_bytes;
  slot.description = d;
  slot.epoch = port_tex_epoch;
  slot.reserved = 0;
  slot.hash = hash;
  int32_t found = find_entry(hash);
  if (found >= 0) return hit(found);

  port_tex_cache.misses++;
  uint8_t* rgba = static_cast<uint8_t*>(malloc(static_cast<size_t>(rgba_bytes)));
  if (!rgba) return 0;
  port_slot_call<port_tex_decode_fn>(decode, "port_gpu_texture.decode", user, rgba);
  // Reached when all 1024 entries were used in this frame: the request fails rather than destroy
  // one of them.
  if (port_tex_cache.count == port_tex_cache_capacity && !evict_one(backend)) {
    free(rgba);
    return 0;
  }
  uint32_t id = backend->texture_create
                    ? port_slot_call<port_gpu_texture_create_op>(backend->texture_create, "port_gpu_import.texture_create",
                                                                 static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                                                 static_cast<const void*>(rgba))
                    : 0;
  free(rgba);
  if (!id) return 0;
  // The host may swap in a texture-pack picture found by the untranslated indices; the source is
  // already row y.
  if (palette && backend->texture_indexed)
    port_slot_call<port_gpu_texture_indexed_op>(backend->texture_indexed, "port_gpu_import.texture_indexed", id,
                                                port_at<const void>(source), width, pixel_format, x, y, w, h,
                                                port_at<const void>(palette), palette_format);
  // Added last, so a failed creation leaves no entry and the next request tries again.
  port_tex_cache.entries[port_tex_cache.count++] = {hash, id, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                                    port_gpu_frame.frame_counter};
  return id;
}

uint32_t port_texture_resolve(const port_sampler* s, int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  // Region bounds are inclusive: min 8 and max 23 give 16 texels.
  if (s->region) {
    *x = s->region_min_u;
    *y = s->region_min_v;
    *w = s->region_max_u - s->region_min_u + 1;
    *h = s->region_max_v - s->region_min_v + 1;
  } else {
    *x = 0;
    *y = 0;
    *w = s->width;
    *h = s->height;
  }
  if (*w <= 0 || *h <= 0) return 0;
  // The decoder reads the whole texture (and its palette), so all of it must be in memory.
  if (!port_sampler_readable(s)) return 0;
  int32_t f = s->pixel_format;
  // Bytes per row: a width of 64 gives 64 for format 19, 32 for 20, 256 for 0, 192 for 1 and 128
  // otherwise.
  uint64_t row = f == 19 ? s->width : f == 20 ? s->width / 2 : f == 0 ? s->width * 4ll : f == 1 ? s->width * 3ll
                                                                                                 : s->width * 2ll;
  uint64_t palette_bytes = 0;
  if (s->palette) {
    uint64_t per = s->palette_format == 0 ? 4 : s->palette_format == 1 ? 3 : 2;
    palette_bytes = per * (f == 20 ? 16 : 256);
  }
  // The hashed range is cut to the rectangle's rows but keeps their full width: y = 8 with
  // 256-byte rows starts 2048 bytes in.
  uint64_t source = s->pixels + static_cast<uint64_t>(*y) * row;
  uint64_t source_bytes = static_cast<uint64_t>(*h) * row;
  if (source > 0xFFFFFFFFull || source_bytes > 0xFFFFFFFFull) return 0;
  decode_request request = {s, *x, *y, *w, *h};
  return port_gpu_texture(static_cast<uint32_t>(source), static_cast<uint32_t>(source_bytes), s->palette,
                          static_cast<uint32_t>(palette_bytes), static_cast<uint32_t>(s->width),
                          static_cast<uint32_t>(s->height), static_cast<uint32_t>(f),
                          static_cast<uint32_t>(s->palette_format), *x, *y, *w, *h, port_slot_of(decode_texels),
                          &request);
}

}  // extern "C"
