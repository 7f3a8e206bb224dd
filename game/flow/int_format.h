// Formats of the game data that the game prints integers with. Data patches can rewrite them, so
// a format is printed only when it converts nothing but the integers it is given.
#pragma once
#include <stdint.h>

// True when `format` ends within its `size` bytes and its conversions are "%%" and at most
// `values` of %d, %i, %u or %x, each with flags (0 - + space #) and a width.
bool int_format_ok(const uint8_t* format, uint32_t size, int32_t values);
