// TIM2 pictures read in place (header check, picture header, pixel data) and the picture library's
// pixel routines on image contexts: pixel address, single pixel write, whole-picture conversion.
// The header check and the pixel-data rule here are the ones the texture creators use too.
#pragma once
#include <stdint.h>

#include "port/hal/texture_records.h"
#include "port/records/tim2.h"

// Bytes from a picture header to its pixel data: the picture header, the mipmap header when there
// are 2 or more levels, and one more unit for an extension header, each aligned to the unit.
uint32_t tim2_pixel_data_offset(const uint8_t* picture, uint32_t unit);

extern "C" {

int32_t CheckTIM2FileHeader(const uint8_t* file);
uint32_t GetTim2PictureHead(const uint8_t* file, int32_t n);
uint32_t GetTim2PictureData(const uint8_t* file);

uint32_t plCalcAddress(int32_t x, int32_t y, const PL_CONTEXT* ctx);
int32_t plDrawPixel_3(PL_CONTEXT* ctx, int16_t x, int16_t y, uint32_t colour);
int32_t plConvertContext(PL_CONTEXT* dst, const PL_CONTEXT* src);

}  // extern "C"
