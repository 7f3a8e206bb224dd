// The inline float forms against the whole out-of-line rules they stand in for, on random pairs
// of every kind of operand; shared by the in-module test and the native host test.
#pragma once
#include <stdint.h>

#include "port/runtime/ps2_float.h"

namespace ps2_float_operands {

struct sampler {
  uint64_t state = 0xD1B54A32D192ED03ull;
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  uint32_t with_exponent(uint32_t e) {
    uint64_t r = next();
    uint32_t mantissa = static_cast<uint32_t>(r) & 0x7FFFFFu;
    // Mantissas of all ones or all zeros sit next to a binade edge, where truncation steps.
    if ((r >> 32 & 7) == 0) mantissa = 0x7FFFFFu;
    if ((r >> 32 & 7) == 1) mantissa = 0;
    return (static_cast<uint32_t>(r >> 40) & 0x80000000u) | (e << 23) | mantissa;
  }
  // Zeros, denormals, exponent 255, both ends of the normal range and the middle.
  uint32_t operand() {
    uint64_t r = next();
    switch (r & 7) {
      case 0: return static_cast<uint32_t>(r >> 32) & 0x80000000u;
      case 1: return with_exponent(0) | 1u;
      case 2: return with_exponent(255);
      case 3: return with_exponent(1 + static_cast<uint32_t>((r >> 8) % 4));
      case 4: return with_exponent(251 + static_cast<uint32_t>((r >> 8) % 4));
      default: return with_exponent(1 + static_cast<uint32_t>((r >> 8) % 254));
    }
  }
  // A second operand: a near copy of the first of either sign (sums cancel to zero or below the
  // normal range, or double past the top), one a few exponents away, or another operand.
  uint32_t partner(uint32_t a) {
    uint64_t r = next();
    switch (r % 3) {
      case 0: return (a ^ (static_cast<uint32_t>(r >> 8) & 0x80000000u)) ^ (static_cast<uint32_t>(r >> 16) & 3u);
      case 1: {
        int32_t e = static_cast<int32_t>((a >> 23) & 0xFF) + static_cast<int32_t>((r >> 20) % 61) - 30;
        return with_exponent(static_cast<uint32_t>(e < 0 ? 0 : e > 255 ? 255 : e));
      }
      default: return operand();
    }
  }
};

enum form { add, sub, mul, add_aligned, sub_aligned };

struct outcome {
  uint32_t pairs = 0;
  // Results only the whole rule gives (exponent 0 or 255) and saturated ones: the sample reaches
  // past both ends of the normal range, not only its middle.
  uint32_t outside = 0, saturated = 0;
  bool differ = false;
  form which = add;
  uint32_t a = 0, b = 0, inline_result = 0, whole_result = 0;
};

inline uint32_t run_inline(form f, uint32_t a, uint32_t b) {
  switch (f) {
    case add: return ps2_float_add(a, b);
    case sub: return ps2_float_sub(a, b);
    case mul: return ps2_float_mul(a, b);
    case add_aligned: return ps2_float_add_aligned(a, b);
    case sub_aligned: return ps2_float_sub_aligned(a, b);
  }
  return 0;
}

inline uint32_t run_whole(form f, uint32_t a, uint32_t b) {
  if (f == add_aligned || f == sub_aligned) ps2_float_fast::align(a, b);
  switch (f) {
    case add:
    case add_aligned: return ps2_float_add_whole(a, b);
    case sub:
    case sub_aligned: return ps2_float_sub_whole(a, b);
    case mul: return ps2_float_mul_whole(a, b);
  }
  return 0;
}

// Stops at the first pair the two disagree on.
inline outcome compare(uint32_t pairs) {
  sampler s;
  outcome o;
  for (; o.pairs < pairs; o.pairs++) {
    uint32_t a = s.operand();
    uint32_t b = s.partner(a);
    if (s.next() & 1) {
      uint32_t t = a;
      a = b;
      b = t;
    }
    form f = static_cast<form>(s.next() % 5);
    uint32_t fast = run_inline(f, a, b), whole = run_whole(f, a, b);
    uint32_t e = (whole >> 23) & 0xFF;
    if (e == 0 || e == 255) o.outside++;
    if ((whole & 0x7FFFFFFFu) == 0x7F7FFFFFu || (whole & 0x7FFFFFFFu) == 0x7FFFFFFFu) o.saturated++;
    if (fast != whole) {
      o.differ = true;
      o.which = f;
      o.a = a, o.b = b, o.inline_result = fast, o.whole_result = whole;
      return o;
    }
  }
  return o;
}

}  // namespace ps2_float_operands
