// The arithmetic of rule modules, one function per WebAssembly numeric instruction, on the
// instruction's own bit patterns: IEEE single and double precision with rounding to nearest, never
// the console's float rules. Nothing here is left to an operation that could trap or is undefined
// in C: the interpreter tests the trapping cases (division, remainder, truncation) before calling,
// shift counts are taken modulo the width, and min, max and nearest follow WebAssembly, not the C
// library. abs, neg and copysign work on the sign bit alone, so a NaN keeps its payload.
#pragma once
#include <stdint.h>

namespace pw_num {

// An f32 lives in the low half of its 64-bit slot. The cast drops the upper half, so whatever
// stands there cannot change the value.
inline float f32(uint64_t bits) { return __builtin_bit_cast(float, static_cast<uint32_t>(bits)); }
inline double f64(uint64_t bits) { return __builtin_bit_cast(double, bits); }
// The 32-bit pattern is widened as an unsigned number, which leaves the upper half of the slot
// zero, as for i32 results.
inline uint64_t bits32(float f) { return __builtin_bit_cast(uint32_t, f); }
inline uint64_t bits64(double d) { return __builtin_bit_cast(uint64_t, d); }
inline uint32_t lo(uint64_t v) { return static_cast<uint32_t>(v); }
inline int32_t slo(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline uint64_t b(bool v) { return v ? 1 : 0; }

// The quiet bit is the highest bit of the fraction: bit 22 in single precision and bit 51 in
// double precision.
constexpr uint32_t f32_sign = 0x80000000u, f32_quiet = 0x00400000u;
constexpr uint64_t f64_sign = 0x8000000000000000ull, f64_quiet = 0x0008000000000000ull;
// With the sign removed, infinity is exactly 0x7F800000 and every larger pattern is a NaN. For
// 0xFFC00000 the masked value is 0x7FC00000, which is larger, so the answer is true.
inline bool nan32(uint32_t v) { return (v & 0x7FFFFFFFu) > 0x7F800000u; }
inline bool nan64(uint64_t v) { return (v & ~f64_sign) > 0x7FF0000000000000ull; }

// i32 tests, comparisons and arithmetic (operands in the low halves, results zero-extended).
inline uint64_t i32_eqz(uint64_t a) { return b(lo(a) == 0); }
inline uint64_t i32_eq(uint64_t a, uint64_t c) { return b(lo(a) == lo(c)); }
inline uint64_t i32_ne(uint64_t a, uint64_t c) { return b(lo(a) != lo(c)); }
// The signed and unsigned forms differ only in how the low half is read: 0xFFFFFFFF is less than 0
// here, as -1, but greater than 0 in i32_lt_u.
inline uint64_t i32_lt_s(uint64_t a, uint64_t c) { return b(slo(a) < slo(c)); }
inline uint64_t i32_lt_u(uint64_t a, uint64_t c) { return b(lo(a) < lo(c)); }
inline uint64_t i32_gt_s(uint64_t a, uint64_t c) { return b(slo(a) > slo(c)); }
inline uint64_t i32_gt_u(uint64_t a, uint64_t c) { return b(lo(a) > lo(c)); }
inline uint64_t i32_le_s(uint64_t a, uint64_t c) { return b(slo(a) <= slo(c)); }
inline uint64_t i32_le_u(uint64_t a, uint64_t c) { return b(lo(a) <= lo(c)); }
inline uint64_t i32_ge_s(uint64_t a, uint64_t c) { return b(slo(a) >= slo(c)); }
inline uint64_t i32_ge_u(uint64_t a, uint64_t c) { return b(lo(a) >= lo(c)); }
// __builtin_clz is undefined for 0, where WebAssembly wants the full width, 32. The same holds for
// ctz below.
inline uint64_t i32_clz(uint64_t a) { return lo(a) ? static_cast<uint32_t>(__builtin_clz(lo(a))) : 32; }
inline uint64_t i32_ctz(uint64_t a) { return lo(a) ? static_cast<uint32_t>(__builtin_ctz(lo(a))) : 32; }
inline uint64_t i32_popcnt(uint64_t a) { return static_cast<uint32_t>(__builtin_popcount(lo(a))); }
// Both operands are uint32_t, so the sum wraps at 32 bits before it is widened: 0xFFFFFFFF + 1
// gives 0, not 0x100000000.
inline uint64_t i32_add(uint64_t a, uint64_t c) { return lo(a) + lo(c); }
inline uint64_t i32_sub(uint64_t a, uint64_t c) { return static_cast<uint32_t>(lo(a) - lo(c)); }
// Multiplied as unsigned numbers, since a signed product that overflows is undefined in C. The low
// 32 bits are the same for both readings.
inline uint64_t i32_mul(uint64_t a, uint64_t c) { return static_cast<uint32_t>(lo(a) * lo(c)); }
// Divisions: the divisor is not 0 and div_s is not INT32_MIN / -1 (tested by the caller).
inline uint64_t i32_div_s(uint64_t a, uint64_t c) { return static_cast<uint32_t>(slo(a) / slo(c)); }
inline uint64_t i32_div_u(uint64_t a, uint64_t c) { return lo(a) / lo(c); }
inline uint64_t i32_rem_s(uint64_t a, uint64_t c) {
  // A remainder by -1 is 0 for every dividend, and INT32_MIN % -1 is undefined in C, so that
  // divisor never reaches the operator. Otherwise the sign follows the dividend: -7 by 2 gives -1,
  // returned as 0xFFFFFFFF.
  return slo(c) == -1 ? 0 : static_cast<uint32_t>(slo(a) % slo(c));
}
inline uint64_t i32_rem_u(uint64_t a, uint64_t c) { return lo(a) % lo(c); }
inline uint64_t i32_and(uint64_t a, uint64_t c) { return lo(a) & lo(c); }
inline uint64_t i32_or(uint64_t a, uint64_t c) { return lo(a) | lo(c); }
inline uint64_t i32_xor(uint64_t a, uint64_t c) { return lo(a) ^ lo(c); }
// C leaves a shift by 32 or more undefined. The mask turns a count of 33 into 1 and a count of 32
// into 0, which returns the operand unchanged.
inline uint64_t i32_shl(uint64_t a, uint64_t c) { return static_cast<uint32_t>(lo(a) << (lo(c) & 31)); }
// The signed operand makes the shift copy the sign bit: 0x80000000 by 4 gives 0xF8000000, where
// i32_shr_u gives 0x08000000.
inline uint64_t i32_shr_s(uint64_t a, uint64_t c) { return static_cast<uint32_t>(slo(a) >> (lo(c) & 31)); }
inline uint64_t i32_shr_u(uint64_t a, uint64_t c) { return lo(a) >> (lo(c) & 31); }
inline uint64_t i32_rotl(uint64_t a, uint64_t c) {
  uint32_t k = lo(c) & 31, v = lo(a);
  // A count of 0 is kept apart because the other half of the rotation would shift by 32, which is
  // undefined. 0x80000001 rotated left by 1 gives 0x00000003.
  return k ? static_cast<uint32_t>((v << k) | (v >> (32 - k))) : v;
}
inline uint64_t i32_rotr(uint64_t a, uint64_t c) {
  uint32_t k = lo(c) & 31, v = lo(a);
  // The mirror of i32_rotl, with the same exception for 0: 1 rotated right by 1 gives 0x80000000.
  return k ? static_cast<uint32_t>((v >> k) | (v << (32 - k))) : v;
}

// i64.
inline uint64_t i64_eqz(uint64_t a) { return b(a == 0); }
inline uint64_t i64_eq(uint64_t a, uint64_t c) { return b(a == c); }
inline uint64_t i64_ne(uint64_t a, uint64_t c) { return b(a != c); }
inline uint64_t i64_lt_s(uint64_t a, uint64_t c) { return b(static_cast<int64_t>(a) < static_cast<int64_t>(c)); }
inline uint64_t i64_lt_u(uint64_t a, uint64_t c) { return b(a < c); }
inline uint64_t i64_gt_s(uint64_t a, uint64_t c) { return b(static_cast<int64_t>(a) > static_cast<int64_t>(c)); }
inline uint64_t i64_gt_u(uint64_t a, uint64_t c) { return b(a > c); }
inline uint64_t i64_le_s(uint64_t a, uint64_t c) { return b(static_cast<int64_t>(a) <= static_cast<int64_t>(c)); }
inline uint64_t i64_le_u(uint64_t a, uint64_t c) { return b(a <= c); }
inline uint64_t i64_ge_s(uint64_t a, uint64_t c) { return b(static_cast<int64_t>(a) >= static_cast<int64_t>(c)); }
inline uint64_t i64_ge_u(uint64_t a, uint64_t c) { return b(a >= c); }
// As in the 32-bit forms, 0 is answered before the builtin, which is undefined for it.
inline uint64_t i64_clz(uint64_t a) { return a ? static_cast<uint64_t>(__builtin_clzll(a)) : 64; }
inline uint64_t i64_ctz(uint64_t a) { return a ? static_cast<uint64_t>(__builtin_ctzll(a)) : 64; }
inline uint64_t i64_popcnt(uint64_t a) { return static_cast<uint64_t>(__builtin_popcountll(a)); }
// Unsigned 64-bit arithmetic wraps by definition, so one function serves signed and unsigned
// operands alike.
inline uint64_t i64_add(uint64_t a, uint64_t c) { return a + c; }
inline uint64_t i64_sub(uint64_t a, uint64_t c) { return a - c; }
inline uint64_t i64_mul(uint64_t a, uint64_t c) { return a * c; }
inline uint64_t i64_div_s(uint64_t a, uint64_t c) {
  // The caller has ruled out 0 and INT64_MIN / -1 here too. The quotient is cut toward zero: -7 by
  // 2 gives -3.
  return static_cast<uint64_t>(static_cast<int64_t>(a) / static_cast<int64_t>(c));
}
inline uint64_t i64_div_u(uint64_t a, uint64_t c) { return a / c; }
inline uint64_t i64_rem_s(uint64_t a, uint64_t c) {
  // INT64_MIN % -1 would be undefined, so a divisor of -1 gives 0 directly, as in i32_rem_s.
  return static_cast<int64_t>(c) == -1 ? 0 : static_cast<uint64_t>(static_cast<int64_t>(a) % static_cast<int64_t>(c));
}
inline uint64_t i64_rem_u(uint64_t a, uint64_t c) { return a % c; }
inline uint64_t i64_and(uint64_t a, uint64_t c) { return a & c; }
inline uint64_t i64_or(uint64_t a, uint64_t c) { return a | c; }
inline uint64_t i64_xor(uint64_t a, uint64_t c) { return a ^ c; }
inline uint64_t i64_shl(uint64_t a, uint64_t c) { return a << (c & 63); }
inline uint64_t i64_shr_s(uint64_t a, uint64_t c) { return static_cast<uint64_t>(static_cast<int64_t>(a) >> (c & 63)); }
inline uint64_t i64_shr_u(uint64_t a, uint64_t c) { return a >> (c & 63); }
inline uint64_t i64_rotl(uint64_t a, uint64_t c) {
  uint64_t k = c & 63;
  // For k = 0 the second shift would be by 64, which is undefined, so the operand is returned as
  // it is.
  return k ? (a << k) | (a >> (64 - k)) : a;
}
inline uint64_t i64_rotr(uint64_t a, uint64_t c) {
  uint64_t k = c & 63;
  return k ? (a >> k) | (a << (64 - k)) : a;
}

// Float comparisons: false with a NaN operand, except ne.
inline uint64_t f32_eq(uint64_t a, uint64_t c) { return b(f32(a) == f32(c)); }
inline uint64_t f32_ne(uint64_t a, uint64_t c) { return b(f32(a) != f32(c)); }
inline uint64_t f32_lt(uint64_t a, uint64_t c) { return b(f32(a) < f32(c)); }
inline uint64_t f32_gt(uint64_t a, uint64_t c) { return b(f32(a) > f32(c)); }
inline uint64_t f32_le(uint64_t a, uint64_t c) { return b(f32(a) <= f32(c)); }
inline uint64_t f32_ge(uint64_t a, uint64_t c) { return b(f32(a) >= f32(c)); }
inline uint64_t f64_eq(uint64_t a, uint64_t c) { return b(f64(a) == f64(c)); }
inline uint64_t f64_ne(uint64_t a, uint64_t c) { return b(f64(a) != f64(c)); }
inline uint64_t f64_lt(uint64_t a, uint64_t c) { return b(f64(a) < f64(c)); }
inline uint64_t f64_gt(uint64_t a, uint64_t c) { return b(f64(a) > f64(c)); }
inline uint64_t f64_le(uint64_t a, uint64_t c) { return b(f64(a) <= f64(c)); }
inline uint64_t f64_ge(uint64_t a, uint64_t c) { return b(f64(a) >= f64(c)); }

// f32 unary and binary operations.
inline uint64_t f32_abs(uint64_t a) { return lo(a) & ~f32_sign; }
// Flipping the bit also turns +0 into -0, which a subtraction from 0 would not do.
inline uint64_t f32_neg(uint64_t a) { return lo(a) ^ f32_sign; }
inline uint64_t f32_ceil(uint64_t a) { return bits32(__builtin_ceilf(f32(a))); }
inline uint64_t f32_floor(uint64_t a) { return bits32(__builtin_floorf(f32(a))); }
inline uint64_t f32_trunc(uint64_t a) { return bits32(__builtin_truncf(f32(a))); }
// Ties to even in the default rounding mode, which nothing in the module changes.
inline uint64_t f32_nearest(uint64_t a) { return bits32(__builtin_rintf(f32(a))); }
inline uint64_t f32_sqrt(uint64_t a) { return bits32(__builtin_sqrtf(f32(a))); }
inline uint64_t f32_add(uint64_t a, uint64_t c) { return bits32(f32(a) + f32(c)); }
inline uint64_t f32_sub(uint64_t a, uint64_t c) { return bits32(f32(a) - f32(c)); }
inline uint64_t f32_mul(uint64_t a, uint64_t c) { return bits32(f32(a) * f32(c)); }
// Not a trapping case, unlike the integer division: 1 / 0 gives infinity and 0 / 0 gives a NaN.
inline uint64_t f32_div(uint64_t a, uint64_t c) { return bits32(f32(a) / f32(c)); }
// min and max: a NaN operand gives a quiet NaN; -0 orders below +0 (equal operands differ at most
// in the sign bit, which min ORs and max ANDs).
template <typename U, typename F>
inline U min_max(U x, U y, bool max) {
  // U is the unsigned integer with the width of F, as __builtin_bit_cast needs equal sizes. The
  // constants follow from that width: for uint32_t the sign is 1 << 31.
  constexpr U sign = static_cast<U>(1) << (sizeof(U) * 8 - 1);
  constexpr U quiet = sizeof(U) == 4 ? static_cast<U>(f32_quiet) : static_cast<U>(f64_quiet);
  constexpr U exponent = sizeof(U) == 4 ? static_cast<U>(0x7F800000u) : static_cast<U>(0x7FF0000000000000ull);
  // NaNs are found on the bits before any comparison, as each ordered comparison with one would be
  // false and pick y. When both operands are NaNs, x gives the result. Setting the quiet bit keeps
  // sign and payload: 0x7F800001 becomes 0x7FC00001.
  if ((x & ~sign) > exponent) return x | quiet;
  if ((y & ~sign) > exponent) return y | quiet;
  F a = __builtin_bit_cast(F, x), b = __builtin_bit_cast(F, y);
  // Only +0 and -0 are equal with different bits. For min, 0x00000000 | 0x80000000 is -0; for max,
  // the AND gives +0. Other equal operands have the same bits, which both operations return
  // unchanged.
  if (a == b) return max ? x & y : x | y;
  return (max ? a > b : a < b) ? x : y;
}
inline uint64_t f32_min(uint64_t a, uint64_t c) { return min_max<uint32_t, float>(lo(a), lo(c), false); }
inline uint64_t f32_max(uint64_t a, uint64_t c) { return min_max<uint32_t, float>(lo(a), lo(c), true); }
inline uint64_t f32_copysign(uint64_t a, uint64_t c) { return (lo(a) & ~f32_sign) | (lo(c) & f32_sign); }

// f64.
inline uint64_t f64_abs(uint64_t a) { return a & ~f64_sign; }
inline uint64_t f64_neg(uint64_t a) { return a ^ f64_sign; }
inline uint64_t f64_ceil(uint64_t a) { return bits64(__builtin_ceil(f64(a))); }
inline uint64_t f64_floor(uint64_t a) { return bits64(__builtin_floor(f64(a))); }
inline uint64_t f64_trunc(uint64_t a) { return bits64(__builtin_trunc(f64(a))); }
// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. __builtin_round would give 3 for
// the first.
inline uint64_t f64_nearest(uint64_t a) { return bits64(__builtin_rint(f64(a))); }
inline uint64_t f64_sqrt(uint64_t a) { return bits64(__builtin_sqrt(f64(a))); }
inline uint64_t f64_add(uint64_t a, uint64_t c) { return bits64(f64(a) + f64(c)); }
inline uint64_t f64_sub(uint64_t a, uint64_t c) { return bits64(f64(a) - f64(c)); }
inline uint64_t f64_mul(uint64_t a, uint64_t c) { return bits64(f64(a) * f64(c)); }
inline uint64_t f64_div(uint64_t a, uint64_t c) { return bits64(f64(a) / f64(c)); }
inline uint64_t f64_min(uint64_t a, uint64_t c) { return min_max<uint64_t, double>(a, c, false); }
inline uint64_t f64_max(uint64_t a, uint64_t c) { return min_max<uint64_t, double>(a, c, true); }
inline uint64_t f64_copysign(uint64_t a, uint64_t c) { return (a & ~f64_sign) | (c & f64_sign); }

// Conversions that cannot trap.
inline uint64_t i32_wrap_i64(uint64_t a) { return lo(a); }
// The sign of the low half fills the upper one: 0xFFFFFFFF becomes 0xFFFFFFFFFFFFFFFF, while
// i64_extend_i32_u leaves it at 0x00000000FFFFFFFF.
inline uint64_t i64_extend_i32_s(uint64_t a) { return static_cast<uint64_t>(static_cast<int64_t>(slo(a))); }
inline uint64_t i64_extend_i32_u(uint64_t a) { return lo(a); }
// A float holds 24 significant bits, so larger integers are rounded: 16777217 lies halfway between
// two floats and becomes 16777216, the even one.
inline uint64_t f32_convert_i32_s(uint64_t a) { return bits32(static_cast<float>(slo(a))); }
inline uint64_t f32_convert_i32_u(uint64_t a) { return bits32(static_cast<float>(lo(a))); }
// Converted straight from the 64-bit integer. A detour through double would round twice and could
// end on a different float.
inline uint64_t f32_convert_i64_s(uint64_t a) { return bits32(static_cast<float>(static_cast<int64_t>(a))); }
inline uint64_t f32_convert_i64_u(uint64_t a) { return bits32(static_cast<float>(a)); }
inline uint64_t f32_demote_f64(uint64_t a) {
  // A NaN keeps its sign but not its payload: bit 63 is moved down to bit 31 and joined to the
  // plain quiet NaN, so 0xFFF0000000000001 gives 0xFFC00000.
  if (nan64(a)) return static_cast<uint32_t>(((a >> 32) & f32_sign) | 0x7FC00000u);
  return bits32(static_cast<float>(f64(a)));
}
inline uint64_t f64_convert_i32_s(uint64_t a) { return bits64(static_cast<double>(slo(a))); }
inline uint64_t f64_convert_i32_u(uint64_t a) { return bits64(static_cast<double>(lo(a))); }
inline uint64_t f64_convert_i64_s(uint64_t a) { return bits64(static_cast<double>(static_cast<int64_t>(a))); }
inline uint64_t f64_convert_i64_u(uint64_t a) { return bits64(static_cast<double>(a)); }
inline uint64_t f64_promote_f32(uint64_t a) {
  // The opposite way of f32_demote_f64, with the payload dropped as well: 0xFF800001 gives
  // 0xFFF8000000000000.
  if (nan32(lo(a))) return (static_cast<uint64_t>(lo(a) & f32_sign) << 32) | 0x7FF8000000000000ull;
  return bits64(static_cast<double>(f32(a)));
}
// The low byte alone counts: 0x80 is -128 and gives 0xFFFFFF80. The last cast to uint32_t keeps
// the upper half of the slot zero; the i64 forms fill it with the sign instead.
inline uint64_t i32_extend8_s(uint64_t a) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(a))); }
inline uint64_t i32_extend16_s(uint64_t a) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(a))); }
inline uint64_t i64_extend8_s(uint64_t a) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(a))); }
inline uint64_t i64_extend16_s(uint64_t a) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(a))); }
inline uint64_t i64_extend32_s(uint64_t a) { return static_cast<uint64_t>(static_cast<int64_t>(slo(a))); }

// Float-to-integer truncations. `trunc_fits` is the range test of the trapping forms (the value
// truncated toward zero fits the target); NaN is tested apart ("invalid conversion to integer").
enum class target { s32, u32, s64, u64 };
// Takes a double for both source types, as every float widens to double exactly. A NaN fails each
// comparison and so never fits.
inline bool trunc_fits(double x, target t) {
  switch (t) {
    // The bounds are the first integers that do not fit, and both are excluded: -2147483648.9 is
    // cut to -2147483648 and still fits.
    case target::s32: return x > -2147483649.0 && x < 2147483648.0;
    // Anything above -1 is cut to 0 or more, so -0.9 fits and gives 0.
    case target::u32: return x > -1.0 && x < 4294967296.0;
    // The lower bound is included here because -2^63 - 1 has no double of its own: it would round
    // to -2^63 and shut out the smallest valid value.
    case target::s64: return x >= -9223372036854775808.0 && x < 9223372036854775808.0;
    default: return x > -1.0 && x < 18446744073709551616.0;
  }
}
// x is not NaN and fits.
inline uint64_t trunc_to(double x, target t) {
  // C++ also cuts toward zero, but a value outside the target type is undefined, hence the
  // precondition. The 32-bit results are zero-extended: -1.5 as s32 gives 0xFFFFFFFF.
  switch (t) {
    case target::s32: return static_cast<uint32_t>(static_cast<int32_t>(x));
    case target::u32: return static_cast<uint32_t>(x);
    case target::s64: return static_cast<uint64_t>(static_cast<int64_t>(x));
    default: return static_cast<uint64_t>(x);
  }
}
// The saturating forms: NaN 0, below the range the minimum, above it the maximum.
inline uint64_t trunc_sat(double x, target t) {
  // NaN has to leave first: it does not fit and is not below 0, so it would end as the maximum.
  if (x != x) return 0;
  if (trunc_fits(x, t)) return trunc_to(x, t);
  // The value is out of range here, so its sign alone tells which end it passed; the infinities
  // are settled the same way.
  bool low = x < 0;
  switch (t) {
    case target::s32: return low ? 0x80000000u : 0x7FFFFFFFu;
    case target::u32: return low ? 0 : 0xFFFFFFFFu;
    case target::s64: return low ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    default: return low ? 0 : ~0ull;
  }
}

}  // namespace pw_num
