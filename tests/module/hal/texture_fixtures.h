// Contexts and picture files for the texture tests, built by the tests themselves.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/texture_cache.h"
#include "port/hal/texture_records.h"

namespace texture_test {

// Releases every slot, so each test starts from empty tables.
inline void reset_slots() {
  for (uint32_t i = 1; i <= 256; i++) {
    flReleaseTextureHandle(i);
    flReleasePaletteHandle(i);
  }
}

inline PL_CONTEXT direct_context(int32_t w, int32_t h, int32_t format, const void* pixels) {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.width = w;
  c.height = h;
  c.format = format;
  c.pixels = port_addr(pixels);
  return c;
}

// Empty tables and the texture cache, then a 32 x 32 texture of the given texels as the game
// texture `number` through TexWork entry `index`; returns its pair.
inline uint32_t game_texture(uint32_t number, uint8_t index, const void* texels) {
  memset(&port_tex_cache, 0, sizeof port_tex_cache);
  reset_slots();
  PL_CONTEXT ctx = direct_context(32, 32, 4, texels);
  uint32_t tex = flCreateTextureHandle(&ctx, 0);
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  TexCtrlWork[number] = index;
  TexWork[index] = tex;
  return tex;
}

inline PL_CONTEXT palette_context(int32_t count, int32_t bytes, const void* colours) {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.width = count;
  c.height = 1;
  c.format = bytes;
  c.pitch = count * bytes;
  c.pixels = port_addr(colours);
  return c;
}

inline void put16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); }
inline void put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i)); }
inline void put16be(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v >> 8); p[1] = static_cast<uint8_t>(v); }
inline void put32be(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i)); }

struct tim2_picture {
  uint8_t version = 4;
  uint8_t alignment = 0;
  uint8_t image_type = 5;   // 1-3 direct, 4 4-bit, 5 8-bit
  uint8_t clut_type = 3;    // 1 16-bit, 2 24-bit, 3 32-bit colours
  uint16_t clut_colours = 256;
  uint8_t mipmaps = 1;
  uint16_t header_size = 48;
  uint16_t width = 32, height = 32;
};

// The offset of the pixels from the picture header, by the format's own rule.
inline uint32_t tim2_pixel_offset(const tim2_picture& s) {
  uint32_t unit = s.alignment == 0 ? 16 : 128;
  uint32_t off = unit == 16 ? 48 : 128;
  if (s.mipmaps >= 2) off += unit == 128 ? 128 : (s.mipmaps <= 4 ? 32 : 48);
  if (off < s.header_size) off += unit;
  return off;
}

inline uint32_t tim2_image_bytes(const tim2_picture& s) {
  uint32_t n = static_cast<uint32_t>(s.width) * s.height;
  switch (s.image_type) {
    case 1: return n * 2;
    case 2: return n * 3;
    case 3: return n * 4;
    case 4: return n / 2;
    default: return n;
  }
}

// Writes a TIM2 file into out: pixel byte i = pixel_seed + i, colour byte i = 0x40 + i, except
// every fourth colour byte (alpha) = 255. Returns the file size.
inline uint32_t write_tim2(uint8_t* out, const tim2_picture& s, uint8_t pixel_seed) {
  uint32_t unit = s.alignment == 0 ? 16 : 128;
  uint32_t pic = unit == 16 ? 16 : 128;
  uint32_t image = tim2_image_bytes(s);
  uint32_t clut_bytes = (s.image_type >= 4 && s.clut_colours) ? s.clut_colours * (s.clut_type + 1u) : 0;
  uint32_t pixels = pic + tim2_pixel_offset(s);
  uint32_t total = pixels + image + clut_bytes;
  memset(out, 0, total);
  memcpy(out, "TIM2", 4);
  out[4] = s.version;
  out[5] = s.alignment;
  put16(out + 6, 1);
  put32(out + pic + 0, total - pic);
  put32(out + pic + 4, clut_bytes);
  put32(out + pic + 8, image);
  put16(out + pic + 12, s.header_size);
  put16(out + pic + 14, s.clut_colours);
  out[pic + 17] = s.mipmaps;
  out[pic + 18] = s.clut_type;
  out[pic + 19] = s.image_type;
  put16(out + pic + 20, s.width);
  put16(out + pic + 22, s.height);
  for (uint32_t i = 0; i < image; i++) out[pixels + i] = static_cast<uint8_t>(pixel_seed + i);
  for (uint32_t i = 0; i < clut_bytes; i++)
    out[pixels + image + i] = (s.clut_type == 3 && i % 4 == 3) ? 255 : static_cast<uint8_t>(0x40 + i);
  return total;
}

// A picture as a Meltw stream of literals only: a flag word of sixteen literal bits before each
// sixteen words, then the end token. Returns the stream's size in bytes.
inline uint32_t pack_literals(uint8_t* out, const uint8_t* bytes, uint32_t size) {
  uint16_t* w = reinterpret_cast<uint16_t*>(out);
  const uint16_t* in = reinterpret_cast<const uint16_t*>(bytes);
  for (uint32_t i = 0; i < size / 2; i += 16) {
    *w++ = 0;
    for (uint32_t k = 0; k < 16; k++) *w++ = i + k < size / 2 ? in[i + k] : 0;
  }
  *w++ = 0x8000;
  *w++ = 0;
  *w++ = 0;
  return static_cast<uint32_t>(reinterpret_cast<uint8_t*>(w) - out);
}

}  // namespace texture_test
