// PTX1 and PMD1 packs built by the tests: a writer that appends little-endian words and pictures
// or meshes to a buffer.
#pragma once
#include <stdint.h>
#include <string.h>

namespace pack_test {

struct writer {
  uint8_t* data;
  uint32_t size = 0;
  explicit writer(uint8_t* out) : data(out) {}
  void bytes(const void* p, uint32_t n) {
    memcpy(data + size, p, n);
    size += n;
  }
  void u32(uint32_t v) { bytes(&v, 4); }
  void u16(uint16_t v) { bytes(&v, 2); }
  void fill(uint8_t seed, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) data[size++] = static_cast<uint8_t>(seed + i * 7);
  }
  void align4() {
    while (size & 3) data[size++] = 0;
  }
};

// A PTX1 picture: header, then pixel and palette bytes made from the seed.
struct picture {
  uint16_t width = 32, height = 32;
  uint32_t format = 0x04;
  uint32_t pixel_bytes = 32 * 32 * 4, palette_bytes = 0;
  uint8_t seed = 1;
};

inline picture direct(uint16_t w, uint16_t h, uint32_t bytes) {
  picture p;
  p.width = w;
  p.height = h;
  p.format = bytes;
  p.pixel_bytes = uint32_t{w} * h * bytes;
  return p;
}

inline picture indexed8(uint16_t w, uint16_t h, uint32_t colour_bytes) {
  picture p = direct(w, h, 1);
  p.format = 0x20 | colour_bytes;
  p.pixel_bytes = uint32_t{w} * h;
  p.palette_bytes = 256 * colour_bytes;
  return p;
}

inline picture indexed4(uint16_t w, uint16_t h, uint32_t colour_bytes) {
  picture p = direct(w, h, 1);
  p.format = 0x10 | colour_bytes;
  p.pixel_bytes = uint32_t{w} * h / 2;
  p.palette_bytes = 16 * colour_bytes;
  return p;
}

// Writes a pack of n pictures; returns its size. offsets[i] receives each picture's data offset.
inline uint32_t write_ptx(uint8_t* out, const picture* pictures, uint32_t n, uint32_t* offsets = nullptr) {
  writer w(out);
  w.bytes("PTX1", 4);
  w.u32(n);
  for (uint32_t i = 0; i < n; i++) {
    const picture& p = pictures[i];
    w.u16(p.width);
    w.u16(p.height);
    w.u32(p.format);
    w.u32(p.pixel_bytes);
    w.u32(p.palette_bytes);
    if (offsets) offsets[i] = w.size;
    w.fill(p.seed, p.pixel_bytes + p.palette_bytes);
    w.align4();
  }
  return w.size;
}

// A PMD1 mesh: vertex and face counts, and face indices (three per face) taken from a list.
struct mesh {
  uint32_t vertices;
  uint32_t faces;
  const uint32_t* indices;  // 3 x faces
};

struct pmd_offsets {
  uint32_t references, materials, meshes[4], vertices[4], faces[4];
};

// A pack with reference numbers refs[0..r), materials naming material_refs[0..m), and meshes.
inline uint32_t write_pmd(uint8_t* out, const uint32_t* refs, uint32_t r, const int32_t* material_refs, uint32_t m,
                          const mesh* meshes, uint32_t s, pmd_offsets* at = nullptr) {
  writer w(out);
  w.bytes("PMD1", 4);
  w.u32(r);
  w.u32(m);
  w.u32(s);
  if (at) at->references = w.size;
  for (uint32_t i = 0; i < r; i++) {
    w.u32(refs[i]);
    w.fill(static_cast<uint8_t>(0x40 + i), 8);
  }
  if (at) at->materials = w.size;
  for (uint32_t i = 0; i < m; i++) {
    w.fill(static_cast<uint8_t>(0x80 + i), 52);
    w.u32(static_cast<uint32_t>(material_refs[i]));
  }
  for (uint32_t i = 0; i < s; i++) {
    if (at) at->meshes[i] = w.size;
    w.u32(meshes[i].vertices);
    w.u32(meshes[i].faces);
    w.u32(0x7E570000u + i);
    if (at) at->vertices[i] = w.size;
    w.fill(static_cast<uint8_t>(0x10 * i), meshes[i].vertices * 32);
    if (at) at->faces[i] = w.size;
    for (uint32_t f = 0; f < meshes[i].faces; f++) {
      w.u32(meshes[i].indices[3 * f]);
      w.u32(meshes[i].indices[3 * f + 1]);
      w.u32(meshes[i].indices[3 * f + 2]);
      w.u32(0xFACE0000u + f);
    }
  }
  return w.size;
}

}  // namespace pack_test
