// Reading PTX1 picture packs and PMD1 model packs from a byte range. Packs come from plugin
// folders, so every size and offset is computed in 64 bits and checked against the pack before
// anything is allocated or copied. Plain C++ over bytes: the fuzz target builds it natively.
#pragma once
#include <stdint.h>
#include <string.h>

inline uint32_t pack_u32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

inline uint16_t pack_u16(const uint8_t* p) {
  uint16_t v;
  memcpy(&v, p, 2);
  return v;
}

// ---- PTX1 ----

constexpr uint32_t ptx_header_bytes = 8;
constexpr uint32_t ptx_picture_header_bytes = 16;

struct ptx_picture {
  uint64_t offset;  // of the picture header in the pack
  uint32_t width;
  uint32_t height;
  uint32_t format;
  uint32_t pixel_bytes;
  uint32_t palette_bytes;
  uint64_t next;  // offset of the next picture
};

enum ptx_status { ptx_ok, ptx_truncated, ptx_bad_format };

// True for "PTX1" and at least the 8-byte header.
inline bool ptx_is_pack(const uint8_t* pack, uint64_t size) {
  return size >= ptx_header_bytes && memcmp(pack, "PTX1", 4) == 0;
}

// The pixel and palette byte counts a format word asks for; false for a format word that is not
// one of direct colour, 4-bit or 8-bit indexed with 2, 3 or 4 bytes a colour.
inline bool ptx_expected_sizes(uint32_t format, uint32_t width, uint32_t height, uint64_t* pixels,
                               uint64_t* palette) {
  if (format & ~0xFFu) return false;
  uint32_t kind = format >> 4, bytes = format & 15;
  if (bytes < 2 || bytes > 4) return false;
  uint64_t area = uint64_t{width} * height;
  switch (kind) {
    case 0: *pixels = area * bytes; *palette = 0; return true;
    case 1: *pixels = area / 2; *palette = 16ull * bytes; return true;
    case 2: *pixels = area; *palette = 256ull * bytes; return true;
    default: return false;
  }
}

// Reads the picture at offset e: ptx_truncated when its header or data do not fit in the pack,
// ptx_bad_format when the format word or the sizes disagree.
inline ptx_status ptx_read_picture(const uint8_t* pack, uint64_t size, uint64_t e, ptx_picture* out) {
  if (e + ptx_picture_header_bytes > size) return ptx_truncated;
  const uint8_t* h = pack + e;
  out->offset = e;
  out->width = pack_u16(h);
  out->height = pack_u16(h + 2);
  out->format = pack_u32(h + 4);
  out->pixel_bytes = pack_u32(h + 8);
  out->palette_bytes = pack_u32(h + 12);
  uint64_t data = uint64_t{out->pixel_bytes} + out->palette_bytes;
  if (e + ptx_picture_header_bytes + data > size) return ptx_truncated;
  uint64_t want_pixels, want_palette;
  if (!ptx_expected_sizes(out->format, out->width, out->height, &want_pixels, &want_palette) ||
      want_pixels != out->pixel_bytes || want_palette != out->palette_bytes)
    return ptx_bad_format;
  out->next = (e + ptx_picture_header_bytes + data + 3) & ~uint64_t{3};
  return ptx_ok;
}

// Texture sizes: a power of two from 32 to 1024.
inline bool ptx_texture_side(uint32_t v) { return v >= 32 && v <= 1024 && (v & (v - 1)) == 0; }

// ---- PMD1 ----

constexpr uint32_t pmd_header_bytes = 16;
constexpr uint32_t pmd_reference_bytes = 12;
constexpr uint32_t pmd_material_bytes = 56;
constexpr uint32_t pmd_mesh_header_bytes = 12;
constexpr uint32_t pmd_vertex_bytes = 32;
constexpr uint32_t pmd_face_bytes = 16;

struct pmd_layout {
  uint32_t references;  // R
  uint32_t materials;   // M
  uint32_t meshes;      // S
  uint64_t references_at;
  uint64_t materials_at;
  uint64_t meshes_at;  // first mesh header
};

inline bool pmd_is_pack(const uint8_t* pack, uint64_t size) {
  return size >= pmd_header_bytes && memcmp(pack, "PMD1", 4) == 0;
}

// Walks the whole pack. True when every table fits and every face index is below its mesh's
// vertex count; otherwise false with *fault = the offset where the faulty table or face begins.
inline bool pmd_check(const uint8_t* pack, uint64_t size, pmd_layout* out, uint64_t* fault) {
  out->references = pack_u32(pack + 4);
  out->materials = pack_u32(pack + 8);
  out->meshes = pack_u32(pack + 12);
  uint64_t at = pmd_header_bytes;
  out->references_at = at;
  if (at + uint64_t{out->references} * pmd_reference_bytes > size) return *fault = at, false;
  at += uint64_t{out->references} * pmd_reference_bytes;
  out->materials_at = at;
  if (at + uint64_t{out->materials} * pmd_material_bytes > size) return *fault = at, false;
  at += uint64_t{out->materials} * pmd_material_bytes;
  out->meshes_at = at;
  for (uint32_t s = 0; s < out->meshes; s++) {
    if (at + pmd_mesh_header_bytes > size) return *fault = at, false;
    uint32_t v = pack_u32(pack + at), f = pack_u32(pack + at + 4);
    at += pmd_mesh_header_bytes;
    if (at + uint64_t{v} * pmd_vertex_bytes > size) return *fault = at, false;
    at += uint64_t{v} * pmd_vertex_bytes;
    if (at + uint64_t{f} * pmd_face_bytes > size) return *fault = at, false;
    for (uint32_t i = 0; i < f; i++, at += pmd_face_bytes) {
      const uint8_t* face = pack + at;
      if (pack_u32(face) >= v || pack_u32(face + 4) >= v || pack_u32(face + 8) >= v) return *fault = at, false;
    }
  }
  return true;
}
