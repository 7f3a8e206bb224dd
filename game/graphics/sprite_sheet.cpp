// Sprite-sheet handles: a copy of the sheet block with its own 48 small indexed textures, 16
// palettes and the transfer's work block, and the melt records' renewal of their sheet.
#include "game/graphics/sprite_sheet.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_system_memory.h"
#include "game/graphics/sprite_system.h"
#include "port/hal/texture_records.h"
#include "port/runtime/module_address.h"
#include "port/runtime/scene_loaders.h"

namespace {


// Turns a sprite sheet in memory into a slot of SeqSpHandle that holds a copy of the sheet, a
// zeroed work block, and tables of texture and palette handles. flCreateSSHandle checks the
// source, allocates the buffers, creates the handles and converts the colours, which it reads from
// the source just behind the sheet block. A result of 0 means failure. flMeltTransChangeData
// renews a melt record's sheet through it.
constexpr uint32_t sheet_size_word = 20;
constexpr uint32_t sheet_palette_bytes = ss_palette_count * 16 * 2;

// Looks the address up from the handle at each call, so no pointer is kept across the creation
// calls.
uint8_t* buffer(uint32_t handle) { return port_at<uint8_t>(flPS2GetSystemBuffAdrs(handle)); }

uint32_t read_u32(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

// 128 x 128 pixels, 4-bit indexed with the low nibble first; the block starts zeroed.
PL_CONTEXT texture_context() {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.flags = 0x14;
  c.width = 128;
  c.height = 128;
  // 128 pixels at 4 bits each make 64 bytes a row.
  c.pitch = 64;
  c.format = 0;
  return c;
}

PL_CONTEXT palette_context() {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.width = 16;
  c.height = 1;
  c.pitch = 64;
  c.format = 4;
  port_context_channels(&c, 4);
  return c;
}

// Sheet colours: bits 0-4 red, 5-9 green, 10-14 blue, bit 15 opaque.
void convert_sheet_palette(const uint8_t* colours, uint8_t* out) {
  // 0x801F becomes red 248, green 0, blue 0, alpha 0x80; a full 5-bit channel gives 248, not 255.
  for (int32_t i = 0; i < 16; i++) {
    uint16_t v = static_cast<uint16_t>(colours[2 * i] | colours[2 * i + 1] << 8);
    out[4 * i + 0] = static_cast<uint8_t>((v & 31) * 8);
    out[4 * i + 1] = static_cast<uint8_t>(((v >> 5) & 31) * 8);
    out[4 * i + 2] = static_cast<uint8_t>(((v >> 10) & 31) * 8);
    out[4 * i + 3] = (v & 0x8000) ? 0x80 : 0;
  }
}

}  // namespace

extern "C" {

int32_t flCreateSSHandle(uint32_t data, int32_t mode) {
  int32_t r = 0;
  while (r < ss_handle_count && SeqSpHandle[r].data != 0) r++;
  if (r == ss_handle_count) return 0;
  if (!port_in_memory(data, sheet_size_word + 4)) {
    fprintf(stderr, "flCreateSSHandle: sheet at 0x%x lies outside memory\n", data);
    return 0;
  }
  // The range check on this size adds in 64 bits so the sum can't wrap, and sizes from 0x80000000
  // are refused because the allocation takes a signed number.
  const uint32_t size = read_u32(data + sheet_size_word);
  // The palettes follow the sheet block: a size word that puts them past memory is damage.
  if (!port_in_memory(data, static_cast<uint64_t>(size) + sheet_palette_bytes) || size >= 0x80000000u) {
    fprintf(stderr, "flCreateSSHandle: sheet at 0x%x with size %u lies outside memory\n", data, size);
    return 0;
  }
  const uint32_t copy = flPS2GetSystemMemoryHandle(static_cast<int32_t>(size));
  memcpy(buffer(copy), port_at<uint8_t>(data), size);
  if (mode != 1) {
    fprintf(stderr, "flCreateSSHandle: mode %d -> 0\n", mode);
    flPS2ReleaseSystemMemory(copy);
    return 0;
  }
  SEQ_SP_HANDLE& h = SeqSpHandle[r];
  h.work = flPS2GetSystemMemoryHandle(ss_work_size);
  h.textures = flPS2GetSystemMemoryHandle(ss_texture_count * 4);
  h.palettes = flPS2GetSystemMemoryHandle(ss_palette_count * 4);
  memset(buffer(h.work), 0, ss_work_size);

  for (int32_t i = 0; i < ss_texture_count; i++) {
    PL_CONTEXT c = texture_context();
    uint32_t t = flCreateTextureHandle(&c, 3);
    memcpy(buffer(h.textures) + 4 * i, &t, 4);
  }
  for (int32_t i = 0; i < ss_palette_count; i++) {
    PL_CONTEXT c = palette_context();
    uint32_t p = flCreatePaletteHandle(&c, 3);
    memcpy(buffer(h.palettes) + 4 * i, &p, 4);
    PL_CONTEXT view;
    // A palette that can't be locked keeps its handle in the table, its colours unconverted.
    if (!flLockPalette(0, p, &view, 0)) continue;
    convert_sheet_palette(port_at<uint8_t>(data + size + 32 * static_cast<uint32_t>(i)), port_at<uint8_t>(view.pixels));
    flUnlockPalette(p);
  }
  // A non-zero data field marks the slot as taken. The result is the index plus one, so slot 0
  // gives 1 and 0 stays free for failure.
  h.data = copy;
  return r + 1;
}

int32_t flMeltTransChangeData(uint32_t melt) {
  PL_MT* m = port_at<PL_MT>(melt);
  // The old sheet goes before the new one is created. If creation fails, the record keeps sheet 0
  // and the next call has nothing to release.
  if (m->sheet != 0) flReleaseSSHandle(m->sheet);
  m->sheet = 0;
  m->sheet = static_cast<uint32_t>(flCreateSSHandle(m->data, 1));
  return static_cast<int32_t>(m->sheet);
}

}  // extern "C"
