// The console float rules compiled natively and checked against an independent oracle: the host
// CPU's single-precision unit in round-toward-zero mode with flush-to-zero and denormals-are-zero
// (round-to-nearest for the divisions), on random ordinary operands wherever the rules coincide.
#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

// The module's own source, built here by the host compiler.
#include "port/runtime/ps2_float.cpp"
#include "tests/module/runtime/ps2_float_cases.h"
#include "tests/module/runtime/ps2_float_operands.h"

namespace {

TEST(ps2_float_native, known_patterns) {
  for (const ps2_float_cases::row& r : ps2_float_cases::rows) {
    EXPECT_EQ(ps2_float_cases::run(r), r.result) << r.what << std::hex << " a=0x" << r.a << " b=0x" << r.b;
  }
}

TEST(ps2_float_native, inline_forms_give_the_whole_rules_bits) {
  ps2_float_operands::outcome o = ps2_float_operands::compare(4000000);
  EXPECT_FALSE(o.differ) << "form " << o.which << std::hex << " 0x" << o.a << ", 0x" << o.b << ": inline 0x"
                         << o.inline_result << ", whole 0x" << o.whole_result;
  EXPECT_GT(o.outside, o.pairs / 20);
  EXPECT_GT(o.saturated, o.pairs / 200);
}

TEST(ps2_float_native, from_int_gives_the_truncation_of_the_double) {
  // The inline conversion drops bits where the general truncation rounds and steps back.
  std::vector<int32_t> values = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (int k = 1; k < 31; k++) {
    for (int32_t d = -3; d <= 3; d++) {
      int64_t v = (int64_t{1} << k) + d;
      if (v <= INT32_MAX) values.push_back(static_cast<int32_t>(v));
      values.push_back(static_cast<int32_t>(-v));
    }
  }
  uint64_t state = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 1000000; i++) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    values.push_back(static_cast<int32_t>(state >> (state & 31)));
  }
  int failures = 0;
  for (int32_t v : values) {
    if (ps2_float_from_int(v) == truncated(static_cast<double>(v))) continue;
    if (++failures <= 10) ADD_FAILURE() << v << ": 0x" << std::hex << ps2_float_from_int(v);
  }
}

#if defined(__x86_64__)

// Exceptions masked; FTZ (bit 15), DAZ (bit 6), rounding in bits 13-14.
constexpr uint32_t mxcsr_toward_zero = 0x1F80u | 0x8000u | 0x0040u | 0x6000u;
constexpr uint32_t mxcsr_nearest = 0x1F80u | 0x8000u | 0x0040u;

enum class hw_op { add, sub, mul, div };

// One instruction under the given MXCSR; the previous control word is put back in the same asm
// block, so nothing else runs in the oracle's mode.
uint32_t hardware(hw_op op, uint32_t a, uint32_t b, uint32_t mode) {
  float x = ps2_float_value(a), y = ps2_float_value(b);
  uint32_t saved;
  asm volatile("stmxcsr %0" : "=m"(saved));
  switch (op) {
    case hw_op::add:
      asm volatile("ldmxcsr %2\n\taddss %1, %0\n\tldmxcsr %3" : "+x"(x) : "x"(y), "m"(mode), "m"(saved));
      break;
    case hw_op::sub:
      asm volatile("ldmxcsr %2\n\tsubss %1, %0\n\tldmxcsr %3" : "+x"(x) : "x"(y), "m"(mode), "m"(saved));
      break;
    case hw_op::mul:
      asm volatile("ldmxcsr %2\n\tmulss %1, %0\n\tldmxcsr %3" : "+x"(x) : "x"(y), "m"(mode), "m"(saved));
      break;
    case hw_op::div:
      asm volatile("ldmxcsr %2\n\tdivss %1, %0\n\tldmxcsr %3" : "+x"(x) : "x"(y), "m"(mode), "m"(saved));
      break;
  }
  return ps2_float_bits(x);
}

struct sampler {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  // Exponents crowd both ends of the range, where saturation and flushing happen.
  uint32_t exponent() {
    uint64_t r = next();
    switch (r & 3) {
      case 0: return 250 + static_cast<uint32_t>((r >> 8) % 5);
      case 1: return 1 + static_cast<uint32_t>((r >> 8) % 5);
      default: return 1 + static_cast<uint32_t>((r >> 8) % 254);
    }
  }
  uint32_t ordinary(uint32_t e) {
    uint64_t r = next();
    return (static_cast<uint32_t>(r >> 40) & 0x80000000u) | (e << 23) | (static_cast<uint32_t>(r) & 0x7FFFFFu);
  }
  // Exponents at most 28 apart: the double-precision sum of two singles is then exact, which is
  // where the rule's truncation of that sum is the hardware's truncation.
  // A quarter of them are near-copies of the first operand of either sign, so that sums cancel
  // (flushing at the low end) or double (saturating at the top).
  uint32_t near(uint32_t a) {
    uint64_t r = next();
    if ((r & 3) == 0) return (a ^ (static_cast<uint32_t>(r >> 8) & 0x80000000u)) ^ (static_cast<uint32_t>(r >> 16) & 15u);
    int32_t f = static_cast<int32_t>((a >> 23) & 0xFF) + static_cast<int32_t>(next() % 57) - 28;
    if (f < 1) f = 1;
    if (f > 254) f = 254;
    return ordinary(static_cast<uint32_t>(f));
  }
};

constexpr int samples = 2000000;

void compare(const char* name, hw_op op, uint32_t (*rule)(uint32_t, uint32_t), bool near_exponents) {
  sampler s;
  int failures = 0, overflows = 0, flushes = 0;
  for (int i = 0; i < samples && failures < 10; i++) {
    uint32_t a = s.ordinary(s.exponent());
    uint32_t b = near_exponents ? s.near(a) : s.ordinary(s.exponent());
    uint32_t expect = hardware(op, a, b, mxcsr_toward_zero);
    uint32_t got = rule(a, b);
    if ((expect & 0x7FFFFFFFu) == 0x7F7FFFFFu) overflows++;
    if ((expect & 0x7FFFFFFFu) == 0) flushes++;
    if (got != expect) {
      failures++;
      ADD_FAILURE() << name << std::hex << " 0x" << a << ", 0x" << b << ": rule 0x" << got << ", hardware 0x" << expect;
    }
  }
  // The sample reaches both ends of the range, not only the middle.
  EXPECT_GT(overflows, samples / 500) << name;
  EXPECT_GT(flushes, samples / 1000) << name;
}

TEST(ps2_float_oracle, add_truncates_like_the_cpu_toward_zero) {
  compare("add", hw_op::add, static_cast<uint32_t (*)(uint32_t, uint32_t)>(ps2_float_add), true);
}

TEST(ps2_float_oracle, sub_truncates_like_the_cpu_toward_zero) {
  compare("sub", hw_op::sub, static_cast<uint32_t (*)(uint32_t, uint32_t)>(ps2_float_sub), true);
}

TEST(ps2_float_oracle, mul_truncates_like_the_cpu_toward_zero) {
  // A product of two singles is always exact in double precision.
  compare("mul", hw_op::mul, static_cast<uint32_t (*)(uint32_t, uint32_t)>(ps2_float_mul), false);
}

TEST(ps2_float_oracle, div_rounds_like_the_cpu_to_nearest) {
  // The CPU overflows to infinity where the console goes on into exponent 255 or saturates.
  sampler s;
  int failures = 0, compared = 0, overflows = 0;
  for (int i = 0; i < samples && failures < 10; i++) {
    uint32_t a = s.ordinary(s.exponent());
    uint32_t b = s.ordinary(s.exponent());
    uint32_t expect = hardware(hw_op::div, a, b, mxcsr_nearest);
    uint32_t got = ps2_float_div(a, b);
    if ((expect & 0x7FFFFFFFu) == 0x7F800000u) {
      overflows++;
      if ((got >> 23) != (expect >> 23)) {
        failures++;
        ADD_FAILURE() << "div overflow" << std::hex << " 0x" << a << ", 0x" << b << ": rule 0x" << got;
      }
      continue;
    }
    compared++;
    if (got != expect) {
      failures++;
      ADD_FAILURE() << "div" << std::hex << " 0x" << a << ", 0x" << b << ": rule 0x" << got << ", hardware 0x" << expect;
    }
  }
  EXPECT_GT(compared, samples / 2);
  EXPECT_GT(overflows, samples / 100);
}

TEST(ps2_float_oracle, div10_rounds_like_the_cpu_to_nearest) {
  sampler s;
  int failures = 0;
  for (int i = 0; i < samples && failures < 10; i++) {
    uint32_t a = s.ordinary(s.exponent());
    uint32_t expect = hardware(hw_op::div, a, 0x41200000u, mxcsr_nearest);
    uint32_t got = ps2_float_div10(a);
    if (got != expect) {
      failures++;
      ADD_FAILURE() << "div10" << std::hex << " 0x" << a << ": rule 0x" << got << ", hardware 0x" << expect;
    }
  }
}

#endif

TEST(ps2_float_oracle, to_int_truncates_like_a_cast_in_range) {
  sampler s;
  int failures = 0, compared = 0;
  for (int i = 0; i < samples && failures < 10; i++) {
    uint32_t p = static_cast<uint32_t>(s.next());
    float f = ps2_float_value(p);
    // Inside the i32 range the C++ cast is defined and truncates; the rest is saturation.
    if (!(f > -2147483648.0f - 1.0f && f < 2147483648.0f)) continue;
    compared++;
    if (ps2_float_to_int(p) != static_cast<int32_t>(f)) {
      failures++;
      ADD_FAILURE() << std::hex << "0x" << p << ": rule " << ps2_float_to_int(p) << ", cast " << static_cast<int32_t>(f);
    }
  }
  EXPECT_GT(compared, samples / 3);
}

}  // namespace
