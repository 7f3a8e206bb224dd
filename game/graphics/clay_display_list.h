// Clay display lists: the source record a clay is built from, filled by the model converters.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Primitive-stream kinds.
constexpr uint32_t clay_kind_index_lists = 0x1000;     // every primitive carries vertex indices
constexpr uint32_t clay_kind_strips = 0x21000;         // triangle strips with index lists
constexpr uint32_t clay_kind_skinned = 0x100000;       // four skinning-matrix numbers per primitive
constexpr uint32_t clay_kind_materials = 0x400000;     // a material number per primitive

// Vertex formats.
constexpr uint32_t clay_format_lit = 37;          // position, normal, colour
constexpr uint32_t clay_format_textured = 53;     // the same with texture coordinates
constexpr uint32_t clay_format_weighted = 565;    // the same with texture coordinates and weights

struct CLAY_SOURCE {
  uint32_t kind;
  int32_t primitives;      // -1 when the model has none
  uint32_t stream;         // module address of the primitive stream
  uint32_t format;
  uint32_t vertex_array;   // module address
  int32_t vertices;        // -1 when the model has none
  int32_t vertex_bytes;
  int32_t stream_bytes;
  uint16_t materials;      // the model's material count; clay does not read it
  uint16_t unused34;
};
static_assert(sizeof(CLAY_SOURCE) == 36);
static_assert(offsetof(CLAY_SOURCE, stream) == 8);
static_assert(offsetof(CLAY_SOURCE, format) == 12);
static_assert(offsetof(CLAY_SOURCE, vertex_array) == 16);
static_assert(offsetof(CLAY_SOURCE, stream_bytes) == 28);
static_assert(offsetof(CLAY_SOURCE, materials) == 32);
