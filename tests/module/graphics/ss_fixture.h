// Sprite-system sheets for the tests: a handle made the way the sheet creator makes one (copy of
// the sprite block, cleared cache, 48 4-bit pages of 128 x 128, 16 palettes of 16 colours), a
// builder of small sheets whose cells are plain literal streams, and a recorder of the triangles.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_system_memory.h"
#include "game/graphics/sprite_system.h"
#include "port/hal/texture_records.h"

namespace ss_test {

inline uint32_t rd32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

// The first free record filled from sheet data in module memory; 0 when none is free.
inline uint32_t make_handle(const uint8_t* data) {
  for (uint32_t h = 1; h <= 16; h++) {
    SEQ_SP_HANDLE& r = SeqSpHandle[h - 1];
    if (r.data) continue;
    uint32_t size = rd32(data + 20);
    r.data = flPS2GetSystemMemoryHandle(static_cast<int32_t>(size));
    memcpy(port_at<void>(flPS2GetSystemBuffAdrs(r.data)), data, size);
    r.work = flPS2GetSystemMemoryHandle(ss_work_size);
    r.textures = flPS2GetSystemMemoryHandle(4 * ss_texture_count);
    r.palettes = flPS2GetSystemMemoryHandle(4 * ss_palette_count);
    uint32_t* pages = port_at<uint32_t>(flPS2GetSystemBuffAdrs(r.textures));
    for (int32_t i = 0; i < ss_texture_count; i++) {
      PL_CONTEXT c;
      memset(&c, 0, sizeof c);
      c.flags = 4;
      c.width = ss_page_size;
      c.height = ss_page_size;
      c.format = 0;
      c.pitch = ss_page_size / 2;
      pages[i] = flCreateTextureHandle(&c, 0);
    }
    uint32_t* pals = port_at<uint32_t>(flPS2GetSystemBuffAdrs(r.palettes));
    const uint8_t* colours = data + size;
    for (int32_t p = 0; p < ss_palette_count; p++) {
      uint32_t out[16];
      for (int32_t c = 0; c < 16; c++) {
        uint32_t v = static_cast<uint32_t>(colours[32 * p + 2 * c] | colours[32 * p + 2 * c + 1] << 8);
        out[c] = ((v & 31) << 3) | ((v >> 5 & 31) << 3) << 8 | ((v >> 10 & 31) << 3) << 16 | (v & 0x8000 ? 0x80u << 24 : 0);
      }
      PL_CONTEXT c;
      memset(&c, 0, sizeof c);
      c.flags = 4;
      c.width = 16;
      c.height = 1;
      c.format = 4;
      c.pitch = 64;
      c.pixels = port_addr(out);
      pals[p] = flCreatePaletteHandle(&c, 0);
    }
    return h;
  }
  return 0;
}

inline uint32_t* cache_of(uint32_t handle) {
  return port_at<uint32_t>(flPS2GetSystemBuffAdrs(SeqSpHandle[handle - 1].work));
}

inline uint32_t page_of(uint32_t handle, int32_t page) {
  return port_at<uint32_t>(flPS2GetSystemBuffAdrs(SeqSpHandle[handle - 1].textures))[page];
}

inline uint8_t* page_pixels(uint32_t handle, int32_t page) {
  const FL_TEXTURE_REC& t = flTexture[page_of(handle, page) - 1];
  return port_at<uint8_t>(flPS2GetSystemBuffAdrs(static_cast<uint32_t>(t.mem_handle)));
}

// A small sheet: cells of literal streams, characters of parts, palettes of one grey each.
struct sheet_builder {
  uint8_t data[16384];
  uint32_t cell_at[32];
  uint32_t cells = 0;
  uint8_t chars[2048];
  uint32_t char_at[16];
  uint32_t char_count = 0;
  uint32_t chars_used = 0;
  uint8_t cell_bytes[8192];
  uint32_t cell_used = 0;

  // A w x h cell whose pixel byte i is seed + i (stored as literals, eight a flag byte).
  uint32_t cell(int32_t w, int32_t h, uint8_t seed, uint8_t mirror_w = 0, uint8_t mirror_h = 0) {
    cell_at[cells] = cell_used;
    uint8_t* p = cell_bytes + cell_used;
    p[0] = mirror_w ? mirror_w : static_cast<uint8_t>(w / 8);
    p[1] = mirror_h ? mirror_h : static_cast<uint8_t>(h / 8);
    p[2] = static_cast<uint8_t>(w / 8);
    p[3] = static_cast<uint8_t>(h / 8);
    uint32_t n = 4;
    int32_t bytes = w * h / 2;
    for (int32_t i = 0; i < bytes; i++) {
      if (i % 8 == 0) p[n++] = 0;
      p[n++] = static_cast<uint8_t>(seed + i);
    }
    cell_used += (n + 3) & ~3u;
    return cells++;
  }
  struct part {
    int16_t dx, dy;
    uint16_t flags;
    int16_t cell;
  };
  uint32_t character(int16_t count, const part* parts, int32_t listed) {
    char_at[char_count] = chars_used;
    memcpy(chars + chars_used, &count, 2);
    memcpy(chars + chars_used + 2, parts, 8 * static_cast<uint32_t>(listed));
    chars_used += (2 + 8 * static_cast<uint32_t>(listed) + 3) & ~3u;
    return char_count++;
  }
  // Lays the sheet out in data; its sprite block size.
  uint32_t build() {
    memset(data, 0, sizeof data);
    uint32_t cell_table = 32, cells_start = cell_table + 4 * cells;
    uint32_t char_table = cells_start + cell_used, chars_start = char_table + 4 * char_count;
    uint32_t size = chars_start + chars_used;
    uint32_t header[8] = {0, cell_table, 0, char_table, 0, size, 0, 0};
    memcpy(data, header, 32);
    for (uint32_t i = 0; i < cells; i++) {
      uint32_t off = cells_start - cell_table + cell_at[i];
      memcpy(data + cell_table + 4 * i, &off, 4);
    }
    memcpy(data + cells_start, cell_bytes, cell_used);
    for (uint32_t i = 0; i < char_count; i++) {
      uint32_t off = chars_start - char_table + char_at[i];
      memcpy(data + char_table + 4 * i, &off, 4);
    }
    memcpy(data + chars_start, chars, chars_used);
    for (uint32_t i = 0; i < 256; i++) {
      uint16_t c = 0x8000 | 0x4210;
      memcpy(data + size + 2 * i, &c, 2);
    }
    return size;
  }
};

struct ss_vertex {
  float x, y, z, q, u, v;
  uint8_t rgba[4];
};
static_assert(sizeof(ss_vertex) == 28);

struct recorded_triangle {
  ss_vertex v[3];
  port_sampler sampler;
};

inline recorded_triangle triangles[256];
inline uint32_t triangle_count;

inline void record_triangle(const void* vertices, const port_sampler* sampler) {
  if (triangle_count < 256) {
    memcpy(triangles[triangle_count].v, vertices, sizeof triangles[0].v);
    triangles[triangle_count].sampler = *sampler;
  }
  triangle_count++;
}

// Records the sprite triangles and releases every handle when the scope ends.
struct scope {
  port_ss_draw_fn* saved = port_ss_draw;
  scope() {
    port_ss_draw = record_triangle;
    triangle_count = 0;
  }
  ~scope() {
    port_ss_draw = saved;
    for (uint32_t h = 1; h <= 16; h++) flReleaseSSHandle(h);
  }
};

}  // namespace ss_test
