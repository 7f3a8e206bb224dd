// The console's single-precision arithmetic: exponent 255 is an ordinary exponent, add, subtract
// and multiply truncate toward zero, division rounds to nearest, overflow saturates and results
// below the smallest normal magnitude flush to signed zero. The game's logic does its float steps
// through these so that its values keep the console's bit patterns.
//
// The operations take and return bit patterns, so exponent-255 patterns pass through unchanged.
// The float overloads are for game code that holds its values as floats; they move the bits only.
//
// Plain portable C++: the host's tests compile this file natively as well.
#pragma once
#include <stdint.h>
#include <string.h>

uint32_t ps2_float_add(uint32_t a, uint32_t b);
uint32_t ps2_float_sub(uint32_t a, uint32_t b);
uint32_t ps2_float_mul(uint32_t a, uint32_t b);
uint32_t ps2_float_div(uint32_t a, uint32_t b);
uint32_t ps2_float_div10(uint32_t a);
// The add and subtract after the console's operand alignment: the operand with the smaller
// exponent loses its low bits first.
uint32_t ps2_float_add_aligned(uint32_t a, uint32_t b);
uint32_t ps2_float_sub_aligned(uint32_t a, uint32_t b);
// An integer converted to single precision the console's way: the nearest single value, one unit
// toward zero when that is larger in magnitude than the integer.
uint32_t ps2_float_from_int(int32_t v);
// The console's float-to-integer conversion: truncation toward zero, saturation to the i32 range
// (infinities included), 0 for a NaN pattern.
int32_t ps2_float_to_int(uint32_t p);

inline uint32_t ps2_float_bits(float f) {
  uint32_t p;
  memcpy(&p, &f, 4);
  return p;
}

inline float ps2_float_value(uint32_t p) {
  float f;
  memcpy(&f, &p, 4);
  return f;
}

inline float ps2_float_add(float a, float b) { return ps2_float_value(ps2_float_add(ps2_float_bits(a), ps2_float_bits(b))); }
inline float ps2_float_sub(float a, float b) { return ps2_float_value(ps2_float_sub(ps2_float_bits(a), ps2_float_bits(b))); }
inline float ps2_float_mul(float a, float b) { return ps2_float_value(ps2_float_mul(ps2_float_bits(a), ps2_float_bits(b))); }
inline float ps2_float_div(float a, float b) { return ps2_float_value(ps2_float_div(ps2_float_bits(a), ps2_float_bits(b))); }
inline float ps2_float_div10(float a) { return ps2_float_value(ps2_float_div10(ps2_float_bits(a))); }
inline int32_t ps2_float_to_int(float f) { return ps2_float_to_int(ps2_float_bits(f)); }
inline float ps2_float_add_aligned(float a, float b) {
  return ps2_float_value(ps2_float_add_aligned(ps2_float_bits(a), ps2_float_bits(b)));
}
inline float ps2_float_sub_aligned(float a, float b) {
  return ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(a), ps2_float_bits(b)));
}
