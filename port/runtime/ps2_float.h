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

// The whole add, subtract and multiply rules, out of line. The inline forms below give the same
// bits and call these only when the double-precision result is not a normal single value.
uint32_t ps2_float_add_whole(uint32_t a, uint32_t b);
uint32_t ps2_float_sub_whole(uint32_t a, uint32_t b);
uint32_t ps2_float_mul_whole(uint32_t a, uint32_t b);
uint32_t ps2_float_div(uint32_t a, uint32_t b);
uint32_t ps2_float_div10(uint32_t a);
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

namespace ps2_float_fast {

inline double wide(uint32_t p) { return static_cast<double>(ps2_float_value(p)); }

// A double in the normal single range [2^-126, 2^128) truncated toward zero is its top 23
// mantissa bits under the exponent rebased from 1023 to 127: no conversion, no rounding check.
// Anything else (zero, a flush, an overflow, a NaN) returns false for the whole rule to decide.
inline bool truncate_normal(double x, uint32_t* r) {
  uint64_t q;
  memcpy(&q, &x, 8);
  uint32_t e = static_cast<uint32_t>(q >> 52) & 0x7FFu;
  if (e - 897u >= 254u) return false;
  // The low 32 bits of q >> 29 hold the low 9 exponent bits over the mantissa; the subtraction
  // wraps within that field to the single exponent 1-254.
  *r = (static_cast<uint32_t>(q >> 32) & 0x80000000u) | (static_cast<uint32_t>(q >> 29) - (896u << 23));
  return true;
}

// Not zero, with exponent 0 or 255: the console reads these differently from IEEE.
inline bool special(uint32_t p) {
  uint32_t e = (p >> 23) & 0xFFu;
  return (p & 0x7FFFFFFFu) != 0 && (e == 0 || e == 255);
}

// The result of a op b when the rules give it from the double result x alone: a normal value, or
// an exact zero of ordinary operands (products with a zero and cancelling sums are common), which
// keeps the double zero's sign.
inline bool fast_result(double x, uint32_t a, uint32_t b, uint32_t* r) {
  if (truncate_normal(x, r)) return true;
  uint64_t q;
  memcpy(&q, &x, 8);
  if ((q << 1) != 0 || special(a) || special(b)) return false;
  *r = static_cast<uint32_t>(q >> 32);
  return true;
}

// The console's operand alignment: the operand whose exponent is smaller by d loses its low d - 1
// bits, or everything but its sign when d is 25 or more.
inline void align(uint32_t& a, uint32_t& b) {
  int32_t d = static_cast<int32_t>((a >> 23) & 0xFFu) - static_cast<int32_t>((b >> 23) & 0xFFu);
  if (d >= 25) {
    b &= 0x80000000u;
  } else if (d >= 1) {
    b &= ~((1u << (d - 1)) - 1u);
  } else if (d <= -25) {
    a &= 0x80000000u;
  } else if (d <= -1) {
    a &= ~((1u << (-d - 1)) - 1u);
  }
}

}  // namespace ps2_float_fast

// Inline so that the game's float steps (a 4x4 product is 64 of them) cost a double operation and
// a few integer steps each, without a call; the rare results take the whole rule.
inline uint32_t ps2_float_add(uint32_t a, uint32_t b) {
  uint32_t r;
  if (ps2_float_fast::fast_result(ps2_float_fast::wide(a) + ps2_float_fast::wide(b), a, b, &r)) return r;
  return ps2_float_add_whole(a, b);
}

inline uint32_t ps2_float_sub(uint32_t a, uint32_t b) {
  uint32_t r;
  if (ps2_float_fast::fast_result(ps2_float_fast::wide(a) - ps2_float_fast::wide(b), a, b, &r)) return r;
  return ps2_float_sub_whole(a, b);
}

inline uint32_t ps2_float_mul(uint32_t a, uint32_t b) {
  uint32_t r;
  if (ps2_float_fast::fast_result(ps2_float_fast::wide(a) * ps2_float_fast::wide(b), a, b, &r)) return r;
  return ps2_float_mul_whole(a, b);
}

// The add and subtract after the console's operand alignment: the operand with the smaller
// exponent loses its low bits first.
inline uint32_t ps2_float_add_aligned(uint32_t a, uint32_t b) {
  ps2_float_fast::align(a, b);
  return ps2_float_add(a, b);
}

inline uint32_t ps2_float_sub_aligned(uint32_t a, uint32_t b) {
  ps2_float_fast::align(a, b);
  return ps2_float_sub(a, b);
}

// An integer converted to single precision the console's way: the nearest single value, one unit
// toward zero when that is larger in magnitude than the integer. Every integer but 0 is normal.
inline uint32_t ps2_float_from_int(int32_t v) {
  uint32_t r;
  return ps2_float_fast::truncate_normal(static_cast<double>(v), &r) ? r : 0u;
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
