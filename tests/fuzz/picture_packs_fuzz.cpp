// libFuzzer target for the PTX1 and PMD1 pack readers: the input's first byte picks the kind (even:
// PTX1, odd: PMD1) and the rest is the pack, in a buffer of its own, so any read past it is an
// address-sanitiser report. What a reader accepts must lie inside the pack, and a refusal must
// point inside it.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/hal/picture_packs_parse.h"

namespace {

volatile uint8_t sink;

// Reads the first and last byte of a range the reader declared good.
void touch(const uint8_t* pack, uint64_t at, uint64_t n) {
  if (n == 0) return;
  sink = pack[at];
  sink = pack[at + n - 1];
}

void ptx(const uint8_t* pack, uint64_t size) {
  if (!ptx_is_pack(pack, size)) return;
  uint32_t n = pack_u32(pack + 4);
  uint64_t e = ptx_header_bytes;
  for (uint32_t i = 0; i < n; i++) {
    ptx_picture pic;
    ptx_status status = ptx_read_picture(pack, size, e, &pic);
    if (status == ptx_truncated) return;
    if (status == ptx_bad_format) return;
    uint64_t data = uint64_t{pic.pixel_bytes} + pic.palette_bytes;
    if (e + ptx_picture_header_bytes + data > size || pic.next <= e) abort();
    touch(pack, e + ptx_picture_header_bytes, data);
    uint64_t pixels, palette;
    if (!ptx_expected_sizes(pic.format, pic.width, pic.height, &pixels, &palette) || pixels != pic.pixel_bytes ||
        palette != pic.palette_bytes)
      abort();
    e = pic.next;
  }
}

void pmd(const uint8_t* pack, uint64_t size) {
  if (!pmd_is_pack(pack, size)) return;
  pmd_layout layout;
  uint64_t fault = 0;
  if (!pmd_check(pack, size, &layout, &fault)) {
    if (fault < pmd_header_bytes || fault > size) abort();
    return;
  }
  touch(pack, layout.references_at, uint64_t{layout.references} * pmd_reference_bytes);
  touch(pack, layout.materials_at, uint64_t{layout.materials} * pmd_material_bytes);
  uint64_t at = layout.meshes_at;
  for (uint32_t s = 0; s < layout.meshes; s++) {
    touch(pack, at, pmd_mesh_header_bytes);
    uint32_t v = pack_u32(pack + at), f = pack_u32(pack + at + 4);
    at += pmd_mesh_header_bytes;
    touch(pack, at, uint64_t{v} * pmd_vertex_bytes);
    at += uint64_t{v} * pmd_vertex_bytes;
    for (uint32_t i = 0; i < f; i++, at += pmd_face_bytes) {
      touch(pack, at, pmd_face_bytes);
      for (int k = 0; k < 3; k++)
        if (pack_u32(pack + at + 4 * k) >= v) abort();
    }
  }
  if (at > size) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t n = size - 1;
  uint8_t* pack = static_cast<uint8_t*>(malloc(n ? n : 1));
  memcpy(pack, data + 1, n);
  if (data[0] & 1) pmd(pack, n);
  else ptx(pack, n);
  free(pack);
  return 0;
}
