// The GPU texture cache: one host texture per texture content, found by a 64-bit content hash,
// with a ring of recent requests that spares the hashing while port_tex_epoch stands still.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/hal/hal_records.h"

constexpr int32_t port_tex_cache_capacity = 1024;
constexpr uint64_t port_content_hash_basis = 0x14650fb0739d0383ull;
constexpr uint64_t port_content_hash_prime = 0x100000001b3ull;

struct port_tex_cache_entry {
  uint64_t hash;
  uint32_t texture;   // host texture id
  uint32_t width;
  uint32_t height;
  uint32_t last_use;  // GPU frame number
};
static_assert(sizeof(port_tex_cache_entry) == 24);

// The texture description: width, height, pixel format, palette format, x, y, w, h.
struct port_tex_description {
  uint32_t value[8];
};

struct port_tex_ring_slot {
  uint32_t source;
  uint32_t palette;
  uint32_t source_bytes;
  uint32_t palette_bytes;
  port_tex_description description;
  uint32_t epoch;
  uint32_t reserved;
  uint64_t hash;
};
static_assert(sizeof(port_tex_ring_slot) == 64);
static_assert(offsetof(port_tex_ring_slot, description) == 16);
static_assert(offsetof(port_tex_ring_slot, epoch) == 48);
static_assert(offsetof(port_tex_ring_slot, hash) == 56);

struct port_tex_cache_state {
  port_tex_cache_entry entries[port_tex_cache_capacity];
  int32_t count;
  port_tex_ring_slot ring[8];
  uint32_t ring_counter;
  uint64_t hits;
  uint64_t misses;
};

// Decode callback: fills w x h RGBA8 texels, rows top to bottom.
using port_tex_decode_fn = void(const void* user, uint8_t* rgba);

extern "C" {

extern port_tex_cache_state port_tex_cache;

// Continues a content hash over one run of bytes.
uint64_t port_content_hash(uint64_t h, const void* data, uint32_t bytes);

uint32_t port_gpu_texture(uint32_t source, uint32_t source_bytes, uint32_t palette, uint32_t palette_bytes,
                          uint32_t width, uint32_t height, uint32_t pixel_format, uint32_t palette_format, int32_t x,
                          int32_t y, int32_t w, int32_t h, uint32_t decode, const void* user);

// The host texture for a sampler (0 = not drawable) and the rectangle of it that was uploaded.
uint32_t port_texture_resolve(const port_sampler* sampler, int32_t* x, int32_t* y, int32_t* w, int32_t* h);

}  // extern "C"
