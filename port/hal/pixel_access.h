// Single pixels of any picture an image context describes: read as a colour (or an index) and
// written from one.
#pragma once
#include <stdint.h>

#include "port/hal/texture_records.h"

// The write record of one pixel.
struct pl_pixel_write {
  int16_t x;
  int16_t y;
  uint32_t value;  // colour: blue bits 0-7, green 8-15, red 16-23, alpha 24-31; or an index
};
static_assert(sizeof(pl_pixel_write) == 8);

extern "C" {

// The colour or index at (x, y); 0 outside the picture or outside module memory.
uint32_t plGetColor(int32_t x, int32_t y, const PL_CONTEXT* ctx);
// 1 when the pixel was written; 0 outside the picture or outside module memory.
int32_t plDrawPixel(PL_CONTEXT* ctx, const pl_pixel_write* pixel);

}  // extern "C"
