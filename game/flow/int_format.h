// Formats of the game data that the game prints with. Data patches can rewrite them, so a format
// is printed only when its conversions take the values it is given.
#pragma once
#include <stdint.h>

// True when `format` ends within its `size` bytes and its conversions ("%%" aside) are at most as
// many as `kinds` has letters, each of the kind its letter names: 'd' an integer (%d %i %u %x),
// 's' a string, 'c' a character; flags (0 - + space #) and a width are allowed, a precision or a
// length modifier is not.
bool format_conversions_ok(const uint8_t* format, uint32_t size, const char* kinds);

// The same for at most `values` (up to 8) integers.
bool int_format_ok(const uint8_t* format, uint32_t size, int32_t values);
