// Sprite-sheet handles and the palette work area: the records the sheet code, the palette pushes
// and the sprite-system characters share.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One of the 16 sheet records of SeqSpHandle (handle = index + 1). Every field is a system-memory
// handle; a record whose data handle is 0 is free.
struct SEQ_SP_HANDLE {
  uint32_t data;      // copy of the sheet block
  uint32_t work;      // 2304-byte work block of the transfer
  uint32_t textures;  // 48 u32 texture handles
  uint32_t palettes;  // 16 u32 palette indices
};
static_assert(sizeof(SEQ_SP_HANDLE) == 16);
static_assert(offsetof(SEQ_SP_HANDLE, work) == 4);
static_assert(offsetof(SEQ_SP_HANDLE, textures) == 8);
static_assert(offsetof(SEQ_SP_HANDLE, palettes) == 12);

constexpr int32_t ss_handle_count = 16;
constexpr int32_t ss_texture_count = 48;
constexpr int32_t ss_palette_count = 16;
constexpr uint32_t ss_work_size = 2304;

// One of the 16 palette records of ColorRam: colours in the palette work format (bits 0-4 blue,
// 5-9 green, 10-14 red, bit 15 opaque).
struct COLOR_RAM {
  int32_t number;   // palette number 0..15
  int32_t count;    // colour count, 16
  uint8_t changed;  // 1 = push pending
  uint8_t clear0;
  uint8_t clear1;
  uint8_t unused[5];
  uint16_t colour[16];
};
static_assert(sizeof(COLOR_RAM) == 48);
static_assert(offsetof(COLOR_RAM, count) == 4);
static_assert(offsetof(COLOR_RAM, changed) == 8);
static_assert(offsetof(COLOR_RAM, clear0) == 9);
static_assert(offsetof(COLOR_RAM, colour) == 16);

constexpr int32_t color_ram_count = 16;

extern "C" {
int32_t flCreateSSHandle(uint32_t data, int32_t mode);
int32_t flReleaseSSHandle(uint32_t handle);
int32_t flMeltTransChangeData(uint32_t melt);
}
