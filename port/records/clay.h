// Clay display lists: the source record a clay is built from, the handle clay's record, and the
// table that picks a clay's program for a render-state word.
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

// A handle clay's record; handle h names record h - 1 of the clay table, free while kind is 0.
struct CLAY_RECORD {
  uint32_t create_flags;     // 0x2 = draw with the material copies; 0x4 = keep the creation program
  uint32_t kind;
  uint32_t format;
  uint32_t render_state;     // the state word the program was chosen for
  int32_t block_bytes;
  uint32_t block;            // system-memory handle
  int32_t used_materials;
  int32_t reloads;
  int32_t triangles;
  int32_t vertex_references;
  int32_t material_changes;
  int32_t program;           // negative = refused
  uint8_t used[32];
  uint32_t used_textures[32];
  uint32_t reload_textures[32];
  CLAY_SOURCE source;        // its stream and vertex array point into the block
  uint8_t materials[32][76];
};
static_assert(sizeof(CLAY_RECORD) == 2804);
static_assert(offsetof(CLAY_RECORD, program) == 44);
static_assert(offsetof(CLAY_RECORD, used_textures) == 80);
static_assert(offsetof(CLAY_RECORD, source) == 336);
static_assert(offsetof(CLAY_RECORD, materials) == 372);

constexpr uint32_t clay_handle_count = 1024;
constexpr uint32_t clay_block_header = 48;  // the system-memory block's bytes before the stream

// Program keys: (kind | format) without the material bit.
constexpr uint32_t clay_key_lit = 0x21025;
constexpr uint32_t clay_key_textured = 0x21035;
constexpr uint32_t clay_key_skinned = 0x121235;

struct clay_program_row {
  uint32_t state;
  int16_t program[3];  // for clay_key_lit, clay_key_textured, clay_key_skinned; -1 = refused
  uint16_t zero;
};
static_assert(sizeof(clay_program_row) == 12);

// Which render-state words can draw which vertex layouts, and with which program.
inline constexpr clay_program_row port_clay_programs[37] = {
    {0x2C140, {-1, 47, -1}, 0}, {0x2C040, {-1, 46, -1}, 0}, {0x28040, {-1, 45, -1}, 0}, {0x2C000, {-1, 44, -1}, 0},
    {0x0C000, {-1, 42, -1}, 0}, {0x2C002, {-1, 41, -1}, 0}, {0x0C002, {-1, 40, -1}, 0}, {0x2C100, {-1, 39, -1}, 0},
    {0x0C100, {-1, 38, -1}, 0}, {0x2C102, {-1, 37, -1}, 0}, {0x0C102, {-1, 36, -1}, 0}, {0x24000, {-1, 35, -1}, 0},
    {0x04000, {-1, 34, -1}, 0}, {0x24002, {-1, 33, -1}, 0}, {0x04002, {-1, 32, -1}, 0}, {0x24100, {-1, 31, -1}, 0},
    {0x04100, {-1, 30, -1}, 0}, {0x24102, {-1, 29, -1}, 0}, {0x04102, {-1, 28, -1}, 0}, {0x28002, {-1, 27, -1}, 0},
    {0x28000, {-1, 26, -1}, 0}, {0x28100, {-1, 25, -1}, 0}, {0x08002, {-1, 24, -1}, 0}, {0x08000, {-1, 23, -1}, 0},
    {0x08100, {-1, 22, -1}, 0}, {0x28102, {-1, 21, -1}, 0}, {0x08102, {-1, 20, -1}, 0}, {0x00142, {-1, 19, -1}, 0},
    {0x20002, {18, 17, -1}, 0},  {0x20000, {16, 15, -1}, 0},  {0x00002, {14, 13, -1}, 0},  {0x00000, {12, 11, -1}, 0},
    {0x20100, {10, 9, -1}, 0},   {0x00100, {8, 7, -1}, 0},    {0x00106, {-1, 5, 6}, 0},    {0x20102, {4, 3, -1}, 0},
    {0x00102, {2, 0, 1}, 0},
};

// The program for a render-state word and a clay's kind and format words, -1 when refused.
inline int32_t port_clay_program(uint32_t state, uint32_t kind, uint32_t format) {
  uint32_t key = (kind | format) & ~clay_kind_materials;
  uint32_t top = state >> 24;
  if (top == 6) return key == clay_key_skinned ? 49 : -1;
  if (top == 1) return key == clay_key_lit ? 48 : -1;
  if (top != 0) return -1;
  int column = key == clay_key_lit ? 0 : key == clay_key_textured ? 1 : key == clay_key_skinned ? 2 : -1;
  if (column < 0) return -1;
  for (const clay_program_row& row : port_clay_programs) {
    if (row.state == state) return row.program[column];
  }
  return -1;
}
