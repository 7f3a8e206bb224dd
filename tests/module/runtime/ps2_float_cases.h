// Console float cases with known results, shared by the in-module test and the native host test,
// so both builds of the rules are held to the same patterns.
#pragma once
#include <stdint.h>

#include "port/runtime/ps2_float.h"

namespace ps2_float_cases {

// Pairs operand bit patterns with the exact bits each console float operation must give, and
// offers one function that carries out a pair. A caller walks the constant table, passes each
// entry to that function and compares the returned word with the expected one; no state is kept,
// so entries may run in any order. A new operation needs an enumerator, a case in the dispatch and
// entries in the table. The enumerators are unscoped so that entries can use bare names, and the
// namespace keeps names such as div apart from the C library's function of that name.
enum op { add, sub, mul, div, div10, add_aligned, sub_aligned, from_int, to_int };

// Everything is held as raw 32-bit words because comparing as float would hide differences:
// 0x00000000 and 0x80000000 compare equal as +0 and -0, while 0x7FFFFFFF is a NaN to IEEE and
// would not even equal itself. The table fills the members by position, so their order here must
// match the order in every entry.
struct row {
  op operation;
  // Order matters for subtraction and division: a is the minuend or dividend, b the subtrahend or
  // divisor. The two conversions ignore b as well, and their entries put 0 there. A negative
  // integer needs a cast to uint32_t in the table, since brace initialisation refuses a narrowing
  // negative constant; -3 is stored as 0xFFFFFFFD.
  uint32_t a, b;  // b is unused by div10; for from_int, a is the integer's bits
  // The match is meant to be bit for bit, with no tolerance: 0.1 + 0.2 must give 0x3E999999, and
  // the neighbouring 0x3E99999A is a failure.
  uint32_t result;  // for to_int, the integer's bits
  // Label for telling entries apart in a report; it plays no part in the calculation.
  const char* what;
};

// Returns the operation's result as bits, whatever its natural type, so that one comparison serves
// all entries. The operands go to the console float functions without passing through a host float
// here. It is inline because the header may be included by several source files of one program.
inline uint32_t run(const row& r) {
  switch (r.operation) {
    case add: return ps2_float_add(r.a, r.b);
    case sub: return ps2_float_sub(r.a, r.b);
    case mul: return ps2_float_mul(r.a, r.b);
    // Unlike add, sub and mul, which truncate, division rounds to nearest: 2 / 3 is 0x3F2AAAAB,
    // where truncation would end in AA.
    case div: return ps2_float_div(r.a, r.b);
    case div10: return ps2_float_div10(r.a);
    // The aligned forms first clear low bits of the operand with the smaller exponent. For 1 - 0.1
    // the exponents are 127 and 123, a difference of 4, so 3 bits go and 0x3DCCCCCD becomes
    // 0x3DCCCCC8. The slightly smaller subtrahend lifts the result from 0x3F666666 to 0x3F666667.
    case add_aligned: return ps2_float_add_aligned(r.a, r.b);
    case sub_aligned: return ps2_float_sub_aligned(r.a, r.b);
    // The cast restores the sign that the unsigned field hides: 0xFFFFFFFD becomes -3 and converts
    // to 0xC0400000.
    case from_int: return ps2_float_from_int(static_cast<int32_t>(r.a));
    // The signed answer goes back to its bits, so -3.9, truncated to -3, is returned as
    // 0xFFFFFFFD.
    case to_int: return static_cast<uint32_t>(ps2_float_to_int(r.a));
  }
  // Reached only when the operation is none of the enumerators above. No entry expects this value,
  // so such an entry fails its comparison. Leaving out a default case lets compilers warn when a
  // new enumerator has no case.
  return 0xDEADBEEFu;
}

// The same pattern can mean different things by operation. 0x7FC00000 is an ordinary large number
// to mul, giving 0x7F400000 when halved, but a NaN to to_int, giving 0. Denormals differ too: add
// uses their value, so 0x00400000 twice makes 0x00800000, while div reads them as zero, so 1 over
// 0x00000001 saturates as 1 / 0 does. Change an expected word only with the rule of its own
// operation in mind.
inline constexpr row rows[] = {
    // The table of known patterns.
    {add, 0x3DCCCCCD, 0x3E4CCCCD, 0x3E999999, "0.1 + 0.2 truncates (IEEE rounds to 0x3E99999A)"},
    {add, 0x3F800000, 0x40000000, 0x40400000, "1 + 2"},
    {add, 0x7F800000, 0x00000000, 0x7F800000, "exponent 255 plus zero stays"},
    {add, 0x3F800000, 0x7F800000, 0x7F800000, "1 + 2^128"},
    {add, 0x7F800000, 0x7F800000, 0x7FFFFFFF, "2^128 + 2^128 saturates"},
    {add, 0x7F000000, 0x7F000000, 0x7F7FFFFF, "ordinary overflow: largest finite"},
    {add, 0x00400000, 0x00400000, 0x00800000, "two denormals with a normal IEEE sum"},
    {add, 0x00000000, 0x00000001, 0x00000000, "denormal IEEE sum flushes"},
    {sub, 0x3F800000, 0x3F800000, 0x00000000, "exact cancellation is +0"},
    {sub, 0x3E99999A, 0x3DCCCCCD, 0x3E4CCCCD, "0.3 - 0.1"},
    {mul, 0x3DCCCCCD, 0x40400000, 0x3E999999, "0.1 x 3 truncates"},
    {mul, 0x7F800000, 0x40000000, 0x7FFFFFFF, "2^128 x 2 saturates"},
    {mul, 0xFF800000, 0x40000000, 0xFFFFFFFF, "-2^128 x 2 saturates negative"},
    {mul, 0x71800000, 0x71800000, 0x7F7FFFFF, "2^100 x 2^100: largest finite"},
    {div, 0x3F800000, 0x40400000, 0x3EAAAAAB, "1 / 3 rounds to nearest"},
    {div, 0x3F800000, 0x00000000, 0x7FFFFFFF, "1 / 0"},
    {div, 0xBF800000, 0x00000000, 0xFFFFFFFF, "-1 / 0"},
    {div, 0x3F800000, 0x80000000, 0xFFFFFFFF, "1 / -0"},
    {div, 0x00000000, 0x00000000, 0x7FFFFFFF, "0 / 0"},
    {div, 0x7F000000, 0x3F000000, 0x7F800000, "2^127 / 0.5 gives exponent 255"},
    {div, 0x7F000000, 0x3E800000, 0x7FFFFFFF, "2^127 / 0.25 saturates"},
    {div, 0x7F800000, 0x40000000, 0x7F000000, "2^128 / 2"},
    {div, 0x3F800000, 0x7F800000, 0x00000000, "1 / 2^128 flushes"},
    {div10, 0x3F800000, 0, 0x3DCCCCCD, "1 / 10"},

    // Truncation toward zero where IEEE rounding goes up.
    {sub, 0x3F800000, 0x33000000, 0x3F7FFFFF, "1 - 2^-25 (IEEE gives 1.0)"},
    {add, 0xBF800000, 0x33000000, 0xBF7FFFFF, "-1 + 2^-25 truncates toward zero (IEEE gives -1.0)"},
    {add, 0xBDCCCCCD, 0xBE4CCCCD, 0xBE999999, "-0.1 + -0.2 truncates toward zero"},
    {mul, 0xBDCCCCCD, 0x40400000, 0xBE999999, "-0.1 x 3 truncates toward zero"},
    {mul, 0x3FC00001, 0x3FC00001, 0x40100001, "(1.5 + 2^-23)^2 truncates (IEEE gives 0x40100002)"},
    // Round to nearest in both divisions.
    {div, 0x40000000, 0x40400000, 0x3F2AAAAB, "2 / 3 rounds up"},
    {div, 0xC0000000, 0x40400000, 0xBF2AAAAB, "-2 / 3 rounds away from zero"},
    {div10, 0x40400000, 0, 0x3E99999A, "3 / 10 rounds up"},
    {div10, 0x7F800000, 0, 0x7DCCCCCD, "2^128 / 10: ordinary, exponent 251"},
    {div10, 0x00400000, 0, 0x00000000, "denormal / 10 is zero"},
    {div10, 0x00800000, 0, 0x00000000, "2^-126 / 10 flushes"},
    {div10, 0x80800000, 0, 0x80000000, "-2^-126 / 10 flushes to -0"},

    // Exponent 255 read as an ordinary exponent, never as infinity or NaN.
    {add, 0x7F800001, 0x00000000, 0x7F800001, "mantissa of exponent 255 survives"},
    {mul, 0x7FC00000, 0x3F000000, 0x7F400000, "IEEE NaN pattern x 0.5"},
    {add, 0xFF800000, 0x7F000000, 0xFF000000, "-2^128 + 2^127"},
    {sub, 0x7F800000, 0x7F800000, 0x00000000, "2^128 - 2^128 (IEEE NaN)"},
    {mul, 0x7F800000, 0x00000000, 0x00000000, "2^128 x 0 (IEEE NaN)"},
    {mul, 0x7F800000, 0x80000000, 0x80000000, "2^128 x -0"},
    {div, 0x7F800000, 0x7F800000, 0x3F800000, "2^128 / 2^128 (IEEE NaN)"},
    {div, 0x7F000000, 0x7F800000, 0x3F000000, "2^127 / 2^128 (IEEE 0)"},
    {div, 0x7FFFFFFF, 0x3F800000, 0x7FFFFFFF, "largest console magnitude / 1"},
    {mul, 0x7F000000, 0x40000000, 0x7F7FFFFF, "ordinary 2^127 x 2: largest finite"},

    // Saturation: ordinary overflow to the largest finite value; from 2^129 on the slow path to
    // the largest console magnitude.
    {add, 0x7F7FFFFF, 0x7F7FFFFF, 0x7F7FFFFF, "largest + largest"},
    {sub, 0xFF7FFFFF, 0x7F7FFFFF, 0xFF7FFFFF, "-largest - largest"},
    {mul, 0xF1800000, 0x71800000, 0xFF7FFFFF, "-2^100 x 2^100"},
    {add, 0xFF800000, 0xFF800000, 0xFFFFFFFF, "-2^128 + -2^128"},
    {add, 0x7FFFFFFF, 0x00000000, 0x7FFFFFFF, "just below 2^129 stays"},
    {add, 0x7FFFFFFF, 0x7F000000, 0x7FFFFFFF, "above 2^129 saturates"},
    {sub, 0x7F800000, 0xFF800000, 0x7FFFFFFF, "2^128 - -2^128"},
    {mul, 0x7F800000, 0x3F000000, 0x7F000000, "2^128 x 0.5 comes back ordinary"},
    {mul, 0x7F800000, 0x3F800001, 0x7F800001, "2^128 x (1 + 2^-23)"},
    {div, 0x00800000, 0x7F000000, 0x00000000, "quotient below 2^-126"},
    {div, 0x7F000000, 0x00800000, 0x7FFFFFFF, "ordinary quotient overflow saturates"},
    {div, 0xFF000000, 0x00800000, 0xFFFFFFFF, "negative ordinary quotient overflow"},

    // Flush to signed zero below 2^-126.
    {sub, 0x00800001, 0x00800000, 0x00000000, "difference 2^-149 flushes"},
    {sub, 0x00800000, 0x00800001, 0x80000000, "negative difference flushes to -0"},
    {mul, 0x1F800000, 0x9F800000, 0x80000000, "2^-64 x -2^-64 is -0"},
    {mul, 0x00800000, 0x3F000000, 0x00000000, "2^-126 x 0.5 flushes"},
    {mul, 0x00800000, 0x3F800000, 0x00800000, "2^-126 itself stays"},
    {add, 0x00800001, 0x80000001, 0x00800000, "negative denormal counts with its IEEE value"},
    {add, 0x3F800000, 0x80000001, 0x3F800000, "negative denormal below the result's precision"},
    {add, 0x00400000, 0x80400000, 0x00000000, "denormals that cancel"},
    {add, 0x80000000, 0x80000000, 0x80000000, "-0 + -0"},
    {add, 0x80400000, 0x80000000, 0x80000000, "negative denormal + -0 flushes to -0"},
    {div, 0x00800000, 0x40000000, 0x00000000, "2^-126 / 2 flushes"},
    {div, 0x80800000, 0x40000000, 0x80000000, "-2^-126 / 2 flushes to -0"},
    {div, 0x80000000, 0x40000000, 0x80000000, "-0 / 2"},
    {div, 0x00400000, 0x3F000000, 0x00000000, "denormal dividend reads as zero"},
    {div, 0x3F800000, 0x00000001, 0x7FFFFFFF, "denormal divisor"},
    {div, 0xBF800000, 0x80000001, 0x7FFFFFFF, "negative over negative denormal divisor"},

    // Operand alignment.
    {sub_aligned, 0x3F800000, 0x3DCCCCCD, 0x3F666667, "1 - 0.1: low 3 bits of 0.1 cleared"},
    {sub, 0x3F800000, 0x3DCCCCCD, 0x3F666666, "1 - 0.1 without alignment"},
    {sub_aligned, 0x3DCCCCCD, 0x3F800000, 0xBF666667, "0.1 - 1: the first operand is aligned"},
    {sub_aligned, 0x3F800000, 0x337FFFFF, 0x3F800000, "difference 25: the smaller counts as zero"},
    {sub, 0x3F800000, 0x337FFFFF, 0x3F7FFFFF, "the same without alignment"},
    {add_aligned, 0x337FFFFF, 0xBF800000, 0xBF800000, "difference -25: the first counts as zero"},
    {add, 0x337FFFFF, 0xBF800000, 0xBF7FFFFF, "the same without alignment"},
    {sub_aligned, 0x3F800000, 0x33FFFFFF, 0x3F7FFFFF, "difference 24: the whole mantissa cleared"},
    {sub, 0x3F800000, 0x33FFFFFF, 0x3F7FFFFE, "the same without alignment"},
    {add_aligned, 0x3F800000, 0x3F000001, 0x3FC00000, "difference 1 clears no bits"},
    {sub_aligned, 0x40400000, 0x40400000, 0x00000000, "equal exponents change nothing"},

    // Integer to single conversion truncates.
    {from_int, 16777217, 0, 0x4B800000, "2^24 + 1 truncates to 2^24"},
    {from_int, 16777219, 0, 0x4B800001, "2^24 + 3 truncates (IEEE rounds up)"},
    {from_int, static_cast<uint32_t>(-16777219), 0, 0xCB800001, "-(2^24 + 3) truncates toward zero"},
    {from_int, 0x7FFFFFFF, 0, 0x4EFFFFFF, "largest int (IEEE gives 2^31)"},
    {from_int, 0x80000000, 0, 0xCF000000, "smallest int is exact"},
    {from_int, 0, 0, 0x00000000, "zero"},
    {from_int, static_cast<uint32_t>(-3), 0, 0xC0400000, "-3"},

    // Single to integer: truncation toward zero, saturation, NaN to 0.
    {to_int, 0x4079999A, 0, 3, "3.9"},
    {to_int, 0xC079999A, 0, static_cast<uint32_t>(-3), "-3.9"},
    {to_int, 0x4F32D05E, 0, 0x7FFFFFFF, "3e9"},
    {to_int, 0xCF32D05E, 0, 0x80000000, "-3e9"},
    {to_int, 0x7FC00000, 0, 0, "NaN pattern"},
    {to_int, 0xFF800001, 0, 0, "negative NaN pattern"},
    {to_int, 0x7F800000, 0, 0x7FFFFFFF, "infinity"},
    {to_int, 0xFF800000, 0, 0x80000000, "negative infinity"},
    {to_int, 0x4F000000, 0, 0x7FFFFFFF, "2^31"},
    {to_int, 0xCF000000, 0, 0x80000000, "-2^31"},
    {to_int, 0x4EFFFFFF, 0, 2147483520, "largest single below 2^31"},
    {to_int, 0xCEFFFFFF, 0, static_cast<uint32_t>(-2147483520), "its negative"},
    {to_int, 0x3F7D70A4, 0, 0, "0.99"},
    {to_int, 0xBF7D70A4, 0, 0, "-0.99"},
    {to_int, 0x80000000, 0, 0, "-0"},
    {to_int, 0x00400000, 0, 0, "denormal"},
    {to_int, 0x4B000001, 0, 8388609, "2^23 + 1"},
    {to_int, 0x406CCCCD, 0, 3, "3.7 (a display offset)"},
};

}  // namespace ps2_float_cases
