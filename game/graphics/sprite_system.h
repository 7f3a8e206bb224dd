// Sprite-system characters: cells unpacked on demand into the texture pages of a sprite-system
// handle and drawn block by block, and the melt transfers through which the fighters use them.
#pragma once
#include <stdint.h>

#include "game/graphics/sprite_sheet.h"
#include "port/hal/hal_records.h"

// A size class of the cell cache: its entries, texture pages and slot placement.
struct SS_CACHE_CLASS {
  int32_t first_entry;
  int32_t entries;
  int32_t first_page;
  int32_t slot_size;  // texels
  int32_t unused;
  int32_t x_mask;
  int32_t y_shift;
  int32_t y_mask;
  int32_t page_shift;
};
static_assert(sizeof(SS_CACHE_CLASS) == 36);

constexpr int32_t ss_cache_entries = 576;
constexpr int32_t ss_cache_life = 24;
constexpr int32_t ss_page_size = 128;
constexpr uint32_t ss_cell_pixels_max = 0x20000;
constexpr uint32_t ss_unpack_size = ss_cell_pixels_max / 2;

// The drawer the sprite triangles go to (three consecutive 28-byte vertices); tests record it.
using port_ss_draw_fn = void(const void* vertices, const port_sampler* sampler);

extern "C" {
extern const SS_CACHE_CLASS SeqSpCacheClass[3];
extern const float SeqSpBlockPos[16][2];
extern uint8_t SeqSpUnpack[ss_unpack_size];
extern port_ss_draw_fn* port_ss_draw;
// The last cell refused as too large to unpack, -1 before any (for diagnosis).
extern int32_t port_ss_too_large_cell;

int32_t flTransSS(uint32_t handle, int32_t character, uint32_t matrix, uint32_t colour, int32_t palette);
void flUpdateSSSystem();
int32_t flMeltTransInitialize(uint32_t record);
int32_t flMeltTrans(uint32_t record, int32_t character, int32_t palette, int32_t colour);
void flMeltTransUpdate();
void flMeltTransTerminate();
}
