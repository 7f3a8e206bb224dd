// Decimal text to double, correctly rounded: a first estimate in double arithmetic, then exact
// big-integer comparisons with the halfway points around it move it to the nearest double.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Unsigned big integer, 32-bit limbs, least significant first.
struct bignum {
  uint32_t limb[180];
  int n;
};

void big_set(bignum* b, uint64_t v) {
  b->n = 0;
  while (v) {
    b->limb[b->n++] = static_cast<uint32_t>(v);
    v >>= 32;
  }
}

void big_mul_small(bignum* b, uint32_t f) {
  uint64_t carry = 0;
  for (int i = 0; i < b->n; i++) {
    uint64_t t = static_cast<uint64_t>(b->limb[i]) * f + carry;
    b->limb[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  if (carry) b->limb[b->n++] = static_cast<uint32_t>(carry);
}

void big_add_small(bignum* b, uint32_t a) {
  uint64_t carry = a;
  for (int i = 0; i < b->n && carry; i++) {
    uint64_t t = static_cast<uint64_t>(b->limb[i]) + carry;
    b->limb[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  if (carry) b->limb[b->n++] = static_cast<uint32_t>(carry);
}

void big_mul_pow10(bignum* b, int k) {
  for (; k >= 9; k -= 9) big_mul_small(b, 1000000000u);
  uint32_t f = 1;
  while (k-- > 0) f *= 10;
  if (f > 1) big_mul_small(b, f);
}

void big_shl(bignum* b, int bits) {
  if (!b->n || bits <= 0) return;
  int words = bits / 32, r = bits % 32;
  if (r) {
    uint32_t carry = 0;
    for (int i = 0; i < b->n; i++) {
      uint32_t v = b->limb[i];
      b->limb[i] = (v << r) | carry;
      carry = v >> (32 - r);
    }
    if (carry) b->limb[b->n++] = carry;
  }
  if (words) {
    for (int i = b->n - 1; i >= 0; i--) b->limb[i + words] = b->limb[i];
    for (int i = 0; i < words; i++) b->limb[i] = 0;
    b->n += words;
  }
}

int big_cmp(const bignum& a, const bignum& b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (int i = a.n - 1; i >= 0; i--)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

constexpr int max_digits = 800;  // more than any double needs to decide its rounding

struct parsed {
  char digits[max_digits + 1];
  int count;     // significant digits kept (no leading or trailing zeros)
  int exponent;  // value = digits x 10^exponent
};

double pow10_double(int k) {
  static const double small[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return small[k];
}

// Compares digits x 10^exponent with m x 2^e.
int compare_value(const parsed& p, uint64_t m, int e) {
  static bignum lhs, rhs;
  lhs.n = 0;
  for (int i = 0; i < p.count; i++) {
    if (!lhs.n) big_set(&lhs, static_cast<uint64_t>(p.digits[i] - '0'));
    else {
      big_mul_small(&lhs, 10);
      big_add_small(&lhs, static_cast<uint32_t>(p.digits[i] - '0'));
    }
  }
  big_set(&rhs, m);
  if (p.exponent >= 0) big_mul_pow10(&lhs, p.exponent);
  else big_mul_pow10(&rhs, -p.exponent);
  if (e >= 0) big_shl(&rhs, e);
  else big_shl(&lhs, -e);
  return big_cmp(lhs, rhs);
}

// Compares digits x 10^exponent with the point halfway above m x 2^e.
int compare_halfway(const parsed& p, uint64_t m, int e) { return compare_value(p, 2 * m + 1, e - 1); }

void split(double x, uint64_t* m, int* e) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  int field = static_cast<int>(bits >> 52);
  *m = bits & ((1ull << 52) - 1);
  if (field) {
    *m |= 1ull << 52;
    *e = field - 1075;
  } else {
    *e = -1074;
  }
}

double from_bits(uint64_t bits) {
  double d;
  memcpy(&d, &bits, 8);
  return d;
}

uint64_t to_bits(double d) {
  uint64_t bits;
  memcpy(&bits, &d, 8);
  return bits;
}

double decimal_to_double(const parsed& p, bool* range) {
  *range = false;
  if (!p.count) return 0;
  int magnitude = p.count + p.exponent;  // value < 10^magnitude
  if (magnitude > 310) {
    *range = true;
    return __builtin_inf();
  }
  if (magnitude < -325) {
    *range = true;
    return 0;
  }
  // Estimate from the first 19 digits.
  uint64_t lead = 0;
  int used = p.count < 19 ? p.count : 19;
  for (int i = 0; i < used; i++) lead = lead * 10 + static_cast<uint64_t>(p.digits[i] - '0');
  int k = p.exponent + (p.count - used);
  double x = static_cast<double>(lead);
  if (p.count <= 15 && k >= -22 && k <= 22) {
    // Both operands exact: one rounding, the right one.
    return k >= 0 ? x * pow10_double(k) : x / pow10_double(-k);
  }
  for (int left = k; left > 0; left -= 22) x *= pow10_double(left < 22 ? left : 22);
  for (int left = -k; left > 0; left -= 22) x /= pow10_double(left < 22 ? left : 22);
  if (x != x) x = 0;
  if (x == __builtin_inf()) x = 1.7976931348623157e308;
  // Walk to the nearest double: above the upper halfway point go up, below the lower go down.
  for (int step = 0; step < 4000; step++) {
    uint64_t m;
    int e;
    split(x, &m, &e);
    int up = compare_halfway(p, m, e);
    if (up > 0 || (up == 0 && (m & 1))) {
      uint64_t next = to_bits(x) + 1;
      if ((next >> 52) >= 0x7FF) {
        *range = true;
        return __builtin_inf();
      }
      if (up == 0) return from_bits(next);
      x = from_bits(next);
      continue;
    }
    if (to_bits(x) == 0) {
      *range = true;
      return 0;
    }
    double below = from_bits(to_bits(x) - 1);
    split(below, &m, &e);
    int down = compare_halfway(p, m, e);
    if (down < 0 || (down == 0 && (to_bits(x) & 1))) {
      x = below;
      continue;
    }
    break;
  }
  // Results below the normal range lose precision: reported like glibc does.
  if (x < 2.2250738585072014e-308) *range = true;
  return x;
}

// Hexadecimal text after "0x" (C99): exact binary digits, rounded once to the nearest double.
// `s` points past the "0x"; `any` is false (and nothing is consumed) when no hex digit follows.
double hex_to_double(const char*& s, bool* any, bool* range) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
  };
  uint64_t m = 0;
  int64_t exponent = 0;
  bool sticky = false;
  *any = false;
  *range = false;
  const char* q = s;
  auto take = [&](int d, bool fraction) {
    *any = true;
    if (!(m >> 60)) {
      m = m * 16 + static_cast<uint64_t>(d);
      if (fraction) exponent -= 4;
    } else {
      sticky |= d != 0;
      if (!fraction) exponent += 4;
    }
  };
  for (; hex(*q) >= 0; q++) take(hex(*q), false);
  if (*q == '.' && (*any || hex(q[1]) >= 0)) {
    for (q++; hex(*q) >= 0; q++) take(hex(*q), true);
  }
  if (!*any) return 0;
  if ((*q | 0x20) == 'p') {
    const char* e = q + 1;
    bool negative = false;
    if (*e == '+' || *e == '-') negative = *e++ == '-';
    if (*e >= '0' && *e <= '9') {
      int64_t v = 0;
      for (; *e >= '0' && *e <= '9'; e++) v = v > 100000 ? v : v * 10 + (*e - '0');
      exponent += negative ? -v : v;
      q = e;
    }
  }
  s = q;
  if (!m) return 0;
  int lead = __builtin_clzll(m);
  m <<= lead;
  exponent -= lead;
  if (sticky) m |= 1;
  // The value is m x 2^exponent with bit 63 of m set: its leading bit has weight 2^(exponent + 63).
  int64_t top = exponent + 63;
  if (top > 1023) {
    *range = true;
    return __builtin_inf();
  }
  int shift = top >= -1022 ? 11 : static_cast<int>(11 + (-1022 - top) < 65 ? 11 + (-1022 - top) : 65);
  uint64_t kept, rest, half;
  if (shift >= 65) {
    kept = 0, rest = 1, half = 2;  // below half the smallest subnormal
  } else if (shift == 64) {
    kept = 0, rest = m, half = 1ull << 63;
  } else {
    kept = m >> shift;
    rest = m & ((1ull << shift) - 1);
    half = 1ull << (shift - 1);
  }
  if (rest > half || (rest == half && (kept & 1))) kept++;
  uint64_t bits;
  if (top >= -1022) {
    if (kept >> 53) {
      kept >>= 1;
      top++;
      if (top > 1023) {
        *range = true;
        return __builtin_inf();
      }
    }
    bits = (static_cast<uint64_t>(top + 1023) << 52) | (kept & ((1ull << 52) - 1));
  } else {
    bits = kept;  // a subnormal; a carry into bit 52 is the smallest normal, as encoded
    *range = rest != 0;  // underflow is reported when precision was lost
  }
  double x;
  memcpy(&x, &bits, 8);
  return x;
}

bool match_word(const char* s, const char* word) {
  for (; *word; s++, word++)
    if ((*s | 0x20) != *word) return false;
  return true;
}

// The parsed digits of the last conversion, or null when it had none (inf, nan, no number).
const parsed* last_parsed;

double convert(const char* text, char** end) {
  last_parsed = nullptr;
  const char* s = text;
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  double sign = negative ? -1.0 : 1.0;
  if (match_word(s, "inf")) {
    s += match_word(s, "infinity") ? 8 : 3;
    if (end) *end = const_cast<char*>(s);
    return sign * __builtin_inf();
  }
  if (match_word(s, "nan")) {
    s += 3;
    if (*s == '(') {
      const char* q = s + 1;
      while ((*q >= '0' && *q <= '9') || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_') q++;
      if (*q == ')') s = q + 1;
    }
    if (end) *end = const_cast<char*>(s);
    return negative ? -__builtin_nan("") : __builtin_nan("");
  }
  if (s[0] == '0' && (s[1] | 0x20) == 'x') {
    const char* h = s + 2;
    bool any, range;
    double v = hex_to_double(h, &any, &range);
    if (any) {
      if (range) errno = ERANGE;
      if (end) *end = const_cast<char*>(h);
      return sign * v;
    }
    // "0x" without digits is the number 0 followed by "x".
  }
  static parsed p;
  last_parsed = &p;
  p.count = 0;
  p.exponent = 0;
  bool any = false, dropped = false;
  int dropped_exponent = 0;
  for (; *s >= '0' && *s <= '9'; s++) {
    any = true;
    if (*s == '0' && !p.count) continue;
    if (p.count < max_digits) p.digits[p.count++] = *s;
    else {
      dropped |= *s != '0';
      dropped_exponent++;
    }
  }
  if (*s == '.') {
    const char* after = s + 1;
    if (any || (*after >= '0' && *after <= '9')) {
      s = after;
      for (; *s >= '0' && *s <= '9'; s++) {
        any = true;
        if (*s == '0' && !p.count) {
          p.exponent--;
          continue;
        }
        if (p.count < max_digits) {
          p.digits[p.count++] = *s;
          p.exponent--;
        } else {
          dropped |= *s != '0';
        }
      }
    }
  }
  if (!any) {
    last_parsed = nullptr;
    if (end) *end = const_cast<char*>(text);
    return 0;
  }
  p.exponent += dropped_exponent;
  if ((*s | 0x20) == 'e') {
    const char* q = s + 1;
    bool eneg = false;
    if (*q == '+' || *q == '-') eneg = *q++ == '-';
    if (*q >= '0' && *q <= '9') {
      int ev = 0;
      for (; *q >= '0' && *q <= '9'; q++) ev = ev > 100000 ? ev : ev * 10 + (*q - '0');
      p.exponent += eneg ? -ev : ev;
      s = q;
    }
  }
  if (end) *end = const_cast<char*>(s);
  while (!dropped && p.count && p.digits[p.count - 1] == '0') {
    p.count--;
    p.exponent++;
  }
  if (dropped) {
    // A non-zero tail beyond the kept digits only ever breaks a tie: a final 1 does the same.
    p.digits[p.count++] = '1';
    p.exponent--;
  }
  bool range;
  double v = decimal_to_double(p, &range);
  if (range) errno = ERANGE;
  return sign * v;
}

uint32_t float_bits(float f) {
  uint32_t b;
  memcpy(&b, &f, 4);
  return b;
}

float float_from(uint32_t b) {
  float f;
  memcpy(&f, &b, 4);
  return f;
}

}  // namespace

extern "C" {

double strtod(const char* text, char** end) { return convert(text, end); }

// Rounding the nearest double to float is right except when that double lies exactly halfway
// between two floats: then the decimal digits decide.
float strtof(const char* text, char** end) {
  double d = convert(text, end);
  float f = static_cast<float>(d);
  double a = d < 0 ? -d : d;
  if (!last_parsed || !last_parsed->count || a != a || static_cast<double>(f) == d) {
    if (f == __builtin_inff() || f == -__builtin_inff() || (f == 0 && d != 0)) errno = ERANGE;
    return f;
  }
  float af = f < 0 ? -f : f;
  float lo = static_cast<double>(af) < a ? af : float_from(float_bits(af) - 1);
  double half_ulp = lo == 3.4028234663852886e38f ? 10141204801825835211973625643008.0  // 2^103
                                                 : (static_cast<double>(float_from(float_bits(lo) + 1)) - lo) / 2;
  if (static_cast<double>(lo) + half_ulp == a) {
    uint64_t m;
    int e;
    split(a, &m, &e);
    int c = compare_value(*last_parsed, m, e);
    bool up = c > 0 || (c == 0 && (float_bits(lo) & 1));
    float r = up ? float_from(float_bits(lo) + 1) : lo;
    f = d < 0 ? -r : r;
  }
  if (f == __builtin_inff() || f == -__builtin_inff() || (f == 0 && d != 0)) errno = ERANGE;
  return f;
}

double atof(const char* text) { return strtod(text, nullptr); }

}  // extern "C"
