// The console float rules, whole. The header's inline add, subtract and multiply keep results in
// the normal range and come here for the rest; the slow path below reads every operand by the
// console's meaning instead of IEEE's.
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t sign_bit = 0x80000000u;
constexpr uint32_t magnitude_bits = 0x7FFFFFFFu;
constexpr uint32_t largest_finite = 0x7F7FFFFFu;
constexpr uint32_t exponent_one = 0x00800000u;
constexpr double two_pow_128 = 340282366920938463463374607431768211456.0;
constexpr double two_pow_129 = 2.0 * two_pow_128;
constexpr double two_pow_minus_126 = 1.0 / (two_pow_128 / 4.0);
constexpr double largest_double = 1.7976931348623157e308;

uint32_t exponent_of(uint32_t p) { return (p >> 23) & 0xFFu; }

double magnitude(double x) { return x < 0.0 ? -x : x; }

// The sign of a double as a pattern bit; a zero keeps its sign.
uint32_t sign_of(double x) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  return static_cast<uint32_t>(bits >> 32) & sign_bit;
}

double ieee_value(uint32_t p) { return static_cast<double>(ps2_float_value(p)); }

double console_value(uint32_t p) {
  uint32_t e = exponent_of(p);
  if (e == 0) return (p & sign_bit) ? -0.0 : 0.0;
  // Exponent 255 is one step above 254: the same mantissa at exponent 254, doubled (exact).
  if (e == 255) return ieee_value(p - exponent_one) * 2.0;
  return ieee_value(p);
}

// N(x): the nearest single value. Beyond the finite range the nearest is the infinity pattern,
// which callers read as exponent 255.
uint32_t nearest(double x) {
  if (!(magnitude(x) < two_pow_128)) {
    if (x != x) return 0x7FC00000u;
    return sign_of(x) | 0x7F800000u;
  }
  return ps2_float_bits(static_cast<float>(x));
}

// T(x): the nearest single value, stepped one unit toward zero when it lies farther from zero than
// x. Finite values at or above the largest finite single give 0x7F7FFFFF of their sign; an
// infinity (only an exponent-255 operand read as IEEE gives one) stays infinite, so that such a
// result goes to the slow path rather than passing as the largest finite value.
uint32_t truncated(double x) {
  double m = magnitude(x);
  if (!(m < two_pow_128)) {
    if (x != x) return 0x7FC00000u;
    if (m > largest_double) return sign_of(x) | 0x7F800000u;
    return sign_of(x) | largest_finite;
  }
  float f = static_cast<float>(x);
  uint32_t p = ps2_float_bits(f);
  if (magnitude(static_cast<double>(f)) > m) p -= 1;
  return p;
}

// Results outside the normal range, from operands read by their console values.
uint32_t slow_result(double s, bool truncating) {
  double m = magnitude(s);
  uint32_t sign = sign_of(s);
  if (m >= two_pow_129) return sign | magnitude_bits;
  if (m < two_pow_minus_126) return sign;
  if (m >= two_pow_128) {
    // Half the value in the top ordinary exponent, then one exponent step up into 255.
    uint32_t half = truncating ? truncated(s / 2.0) : nearest(s / 2.0);
    if (exponent_of(half) == 255) return sign | magnitude_bits;
    return half + exponent_one;
  }
  return truncating ? truncated(s) : nearest(s);
}

enum class arith_op { add, sub, mul };

double apply(arith_op op, double x, double y) {
  switch (op) {
    case arith_op::add: return x + y;
    case arith_op::sub: return x - y;
    case arith_op::mul: return x * y;
  }
  return 0.0;
}

uint32_t truncating_op(arith_op op, uint32_t a, uint32_t b) {
  uint32_t r = truncated(apply(op, ieee_value(a), ieee_value(b)));
  uint32_t e = exponent_of(r);
  if (e >= 1 && e <= 254) return r;
  if ((r & magnitude_bits) == 0 && !ps2_float_fast::special(a) && !ps2_float_fast::special(b)) return r;
  return slow_result(apply(op, console_value(a), console_value(b)), true);
}

// The fast quotient is single-precision division; only an ordinary pair with a normal or zero
// quotient keeps it.
uint32_t rounding_div(uint32_t a, uint32_t b) {
  uint32_t q = ps2_float_bits(ps2_float_value(a) / ps2_float_value(b));
  uint32_t e = exponent_of(q);
  if (!ps2_float_fast::special(a) && !ps2_float_fast::special(b) && ((e >= 1 && e <= 254) || (q & magnitude_bits) == 0)) return q;
  return slow_result(console_value(a) / console_value(b), false);
}

}  // namespace

uint32_t ps2_float_add_whole(uint32_t a, uint32_t b) { return truncating_op(arith_op::add, a, b); }
uint32_t ps2_float_sub_whole(uint32_t a, uint32_t b) { return truncating_op(arith_op::sub, a, b); }
uint32_t ps2_float_mul_whole(uint32_t a, uint32_t b) { return truncating_op(arith_op::mul, a, b); }

uint32_t ps2_float_div(uint32_t a, uint32_t b) {
  // A zero or denormal divisor gives the largest magnitude of the quotient's sign, even for 0 / 0.
  if (exponent_of(b) == 0) return ((a ^ b) & sign_bit) | magnitude_bits;
  return rounding_div(a, b);
}

uint32_t ps2_float_div10(uint32_t a) { return rounding_div(a, 0x41200000u); }

// Done on the pattern's fields, so no value is ever out of range for a conversion.
int32_t ps2_float_to_int(uint32_t p) {
  if ((p & magnitude_bits) > 0x7F800000u) return 0;
  bool negative = (p & sign_bit) != 0;
  uint32_t e = exponent_of(p);
  if (e >= 158) return negative ? static_cast<int32_t>(0x80000000u) : 0x7FFFFFFF;
  if (e < 127) return 0;
  uint32_t mantissa = (p & 0x7FFFFFu) | exponent_one;
  uint32_t v = e >= 150 ? mantissa << (e - 150) : mantissa >> (150 - e);
  return negative ? static_cast<int32_t>(0u - v) : static_cast<int32_t>(v);
}
