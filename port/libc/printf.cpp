// Formatted printing. Floating-point conversions work from the exact decimal expansion of the
// double and round it half to even, so every result matches a correctly rounding C library.
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/libc/stdio_impl.h"

namespace {

// One bit per flag character, or-ed together in conversion.flags. The parser settles conflicts
// before a formatter runs: left drops zero, and plus drops space.
constexpr uint32_t flag_left = 1, flag_plus = 2, flag_space = 4, flag_alt = 8, flag_zero = 16;

// One parsed % specification: %-8.3f gives flag_left, width 8, precision 3 and conv 'f'. The width
// is not negative by the time a formatter sees it.
struct conversion {
  uint32_t flags;
  int width;
  int precision;  // -1: not given
  char conv;
};

// The callback runs before used advances, so it can take s->used as the offset where data begins.
// used counts bytes the sink drops too, which is how snprintf learns the full length.
void put(port_libc_sink* s, const char* data, size_t n) {
  if (n) s->out(s, data, n);
  s->used += n;
}

// A zero or negative n prints nothing, so callers can pass width minus length without checking it.
void put_repeat(port_libc_sink* s, char c, long n) {
  char chunk[64];
  if (n <= 0) return;
  memset(chunk, c, n < 64 ? static_cast<size_t>(n) : 64);
  while (n > 0) {
    size_t k = n < 64 ? static_cast<size_t>(n) : 64;
    put(s, chunk, k);
    n -= static_cast<long>(k);
  }
}

// Emits prefix and body padded to the width: spaces on the left or right, or zeros between
// prefix and body.
void put_padded(port_libc_sink* s, const conversion& sp, const char* prefix, size_t prefix_len, const char* body,
                size_t body_len, bool zero_ok) {
  // With zero_ok false the 0 flag is ignored: inf at width 6 becomes three spaces and inf.
  long pad = sp.width - static_cast<long>(prefix_len + body_len);
  if (!(sp.flags & flag_left) && !((sp.flags & flag_zero) && zero_ok)) put_repeat(s, ' ', pad);
  put(s, prefix, prefix_len);
  if (!(sp.flags & flag_left) && (sp.flags & flag_zero) && zero_ok) put_repeat(s, '0', pad);
  put(s, body, body_len);
  if (sp.flags & flag_left) put_repeat(s, ' ', pad);
}

void format_integer(port_libc_sink* s, conversion sp, uint64_t value, bool negative) {
  // A 64-bit value needs at most 22 digits, in octal. Zeros asked for by the precision are emitted
  // separately, so they need no room here.
  char digits[72];
  char* end = digits + sizeof digits;
  char* p = end;
  unsigned base = 10;
  const char* alphabet = "0123456789abcdef";
  switch (sp.conv) {
    case 'o': base = 8; break;
    case 'x': base = 16; break;
    case 'X': base = 16; alphabet = "0123456789ABCDEF"; break;
    case 'p': base = 16; break;
    default: break;
  }
  // Digits are written backward from the end. Zero yields none: the default minimum of one digit
  // supplies its 0, and %.0d of zero prints nothing.
  for (uint64_t v = value; v; v /= base) *--p = alphabet[v % base];
  long ndigits = end - p;
  long min_digits = sp.precision < 0 ? 1 : sp.precision;
  // The # flag for octal raises the minimum by one digit, so 8 prints as 010. A precision that
  // already forces a leading zero needs no more.
  if (sp.conv == 'o' && (sp.flags & flag_alt) && min_digits <= ndigits) min_digits = ndigits + 1;
  char prefix[3];
  size_t prefix_len = 0;
  if (sp.conv == 'd' || sp.conv == 'i') {
    if (negative) prefix[prefix_len++] = '-';
    else if (sp.flags & flag_plus) prefix[prefix_len++] = '+';
    else if (sp.flags & flag_space) prefix[prefix_len++] = ' ';
  } else if ((sp.conv == 'x' || sp.conv == 'X') && (sp.flags & flag_alt) && value) {
    // A zero value does not get here, so %#x of 0 prints a bare 0.
    prefix[prefix_len++] = '0';
    prefix[prefix_len++] = sp.conv;
  } else if (sp.conv == 'p') {
    prefix[prefix_len++] = '0';
    prefix[prefix_len++] = 'x';
  }
  // Leading zeros from the precision go into the body so that width padding sees them.
  long zeros = min_digits > ndigits ? min_digits - ndigits : 0;
  // For %+6.3d of 42, zeros is 1, body_len is 3 and the prefix takes 1, which leaves pad 2: two
  // spaces and then +042.
  long body_len = zeros + ndigits;
  long pad = sp.width - static_cast<long>(prefix_len) - body_len;
  // A given precision switches the 0 flag off, so %06.3d pads with spaces.
  bool zero_pad = (sp.flags & flag_zero) && !(sp.flags & flag_left) && sp.precision < 0;
  if (!(sp.flags & flag_left) && !zero_pad) put_repeat(s, ' ', pad);
  put(s, prefix, prefix_len);
  if (zero_pad) put_repeat(s, '0', pad);
  put_repeat(s, '0', zeros);
  put(s, p, static_cast<size_t>(ndigits));
  if (sp.flags & flag_left) put_repeat(s, ' ', pad);
}

// ---- Exact decimal expansion of a double ---------------------------------------------------

// The value as digits d[0..count) (no trailing zeros) meaning 0.d0d1d2... x 10^(point), so the
// first digit has the decimal exponent point - 1. count 0 is zero.
struct decimal {
  // The longest case is m * 5^1074 with m below 2^53, which has at most 767 digits.
  char d[800];
  int count;
  int point;
};

void decimal_from_double(decimal* out, double x) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  int exp_field = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((1ull << 52) - 1);
  int e;
  if (exp_field) {
    m |= 1ull << 52;
    // 1075 is the exponent bias 1023 plus the 52 fraction bits, which makes the value the integer
    // m times 2^e. For 1.0, m is 2^52 and e is -52.
    e = exp_field - 1075;
  } else {
    // Subnormals have no implicit leading bit and share the exponent of the smallest normal
    // numbers, 1 - 1075.
    e = -1074;
  }
  out->count = 0;
  out->point = 0;
  if (!m) return;
  // Dropping factors of two keeps the big integer short: 0.375 shrinks to m = 3, e = -3.
  while (!(m & 1) && e < 0) {
    m >>= 1;
    e++;
  }
  // Big integer in base 10^9, least significant limb first: m * 2^e, or m * 5^-e (a value of
  // m * 5^-e / 10^-e) when e is negative.
  uint32_t limb[130];
  int n = 0;
  for (uint64_t v = m; v; v /= 1000000000u) limb[n++] = static_cast<uint32_t>(v % 1000000000u);
  int scale10 = 0;
  // Multiplies the big integer in place. A limb below 10^9 times a 32-bit factor plus the carry
  // fits in 64 bits.
  auto mul_small = [&](uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < n; i++) {
      uint64_t t = static_cast<uint64_t>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint32_t>(t % 1000000000u);
      carry = t / 1000000000u;
    }
    // The carry can itself exceed 10^9, since 5^13 does, so it may add more than one limb.
    while (carry) {
      limb[n++] = static_cast<uint32_t>(carry % 1000000000u);
      carry /= 1000000000u;
    }
  };
  if (e > 0) {
    // Multiplies by 2^e in steps of at most 2^29, which fit the 32-bit factor.
    for (int left = e; left > 0; left -= 29) mul_small(1u << (left < 29 ? left : 29));
  } else if (e < 0) {
    scale10 = -e;
    // 5^13 is 1220703125, the largest power of five that fits in 32 bits. With 0.375, 3 * 125
    // gives 375 and scale10 is 3.
    for (int left = -e; left > 0; left -= 13) {
      uint32_t f = 1;
      for (int i = 0; i < (left < 13 ? left : 13); i++) f *= 5;
      mul_small(f);
    }
  }
  // Digits, most significant first.
  char* d = out->d;
  int count = 0;
  char tmp[9];
  // The top limb is printed without leading zeros; it is nonzero because m is.
  uint32_t top = limb[n - 1];
  int tn = 0;
  for (; top; top /= 10) tmp[tn++] = static_cast<char>('0' + top % 10);
  while (tn) d[count++] = tmp[--tn];
  for (int i = n - 2; i >= 0; i--) {
    uint32_t v = limb[i];
    // Lower limbs must fill exactly nine places, zeros included, or the digits above them would
    // shift.
    for (int j = 8; j >= 0; j--) {
      d[count + j] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    count += 9;
  }
  // Taken before trailing zeros are cut, since those zeros still count toward the magnitude: 100
  // has digit 1 and point 3.
  out->point = count - scale10;
  while (count && d[count - 1] == '0') count--;
  out->count = count;
}

// Keeps the first `keep` digits, rounding half to even on the exact value.
void decimal_round(decimal* v, int keep) {
  if (keep >= v->count) return;
  // The cut lies above the first digit by at least one whole place, so the value is below a tenth
  // of the last unit kept and rounds to zero.
  if (keep < 0) {
    v->count = 0;
    return;
  }
  bool up;
  char next = v->d[keep];
  // A next digit other than 5 decides alone. An exact tie goes to the even neighbour: 2.5 kept to
  // one digit stays 2, while 3.5 becomes 4.
  if (next != '5') up = next > '5';
  else if (keep + 1 < v->count) up = true;  // trailing zeros are gone, so more digits mean above half
  else up = keep > 0 && ((v->d[keep - 1] - '0') & 1);
  v->count = keep;
  if (!up) {
    while (v->count && v->d[v->count - 1] == '0') v->count--;
    return;
  }
  int i = keep - 1;
  while (i >= 0 && v->d[i] == '9') i--;
  // All kept digits were nines, or none were kept, so the carry makes a new leading 1: 99.6 kept
  // to two digits becomes digit 1 with point 3, which is 100.
  if (i < 0) {
    v->d[0] = '1';
    v->count = 1;
    v->point++;
    return;
  }
  // The nines after position i turned into zeros; shortening count drops them and keeps the rule
  // of no trailing zeros.
  v->d[i]++;
  v->count = i + 1;
}

// The digit of decimal position pos (0 units, -1 tenths, 1 tens ...).
char decimal_digit(const decimal& v, int pos) {
  // Positions outside the stored digits read as 0. For 12.5, point is 2, so position 0 is index 1,
  // the digit 2, and position -1 is the 5.
  int i = v.point - 1 - pos;
  return i >= 0 && i < v.count ? v.d[i] : '0';
}

// Streams digits of positions hi down to lo (inclusive) in chunks.
void put_positions(port_libc_sink* s, const decimal& v, int hi, int lo) {
  char chunk[64];
  int k = 0;
  // Prints nothing when hi is below lo, as happens when no fraction digits are wanted.
  for (int pos = hi; pos >= lo; pos--) {
    chunk[k++] = decimal_digit(v, pos);
    if (k == 64) {
      put(s, chunk, 64);
      k = 0;
    }
  }
  put(s, chunk, static_cast<size_t>(k));
}

void format_float(port_libc_sink* s, conversion sp, double x) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  // Read from the sign bit, so -0.0 keeps its minus sign.
  bool negative = bits >> 63;
  bool upper = sp.conv == 'F' || sp.conv == 'E' || sp.conv == 'G';
  char prefix[1];
  size_t prefix_len = 0;
  if (negative) prefix[prefix_len++] = '-';
  else if (sp.flags & flag_plus) prefix[prefix_len++] = '+';
  else if (sp.flags & flag_space) prefix[prefix_len++] = ' ';
  if (((bits >> 52) & 0x7FF) == 0x7FF) {
    bool nan = bits & ((1ull << 52) - 1);
    const char* text = nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    put_padded(s, sp, prefix, prefix_len, text, 3, false);
    return;
  }
  static decimal v;  // large; the module is single-threaded
  decimal_from_double(&v, negative ? -x : x);
  int precision = sp.precision < 0 ? 6 : sp.precision;
  // Setting bit 0x20 lowercases an ASCII letter; upper already remembers the case for the exponent
  // and for INF and NAN.
  char kind = static_cast<char>(sp.conv | 0x20);  // f, e or g
  bool alt = sp.flags & flag_alt;
  int frac_digits = precision;  // digits after the point
  if (kind == 'g') {
    int p = precision ? precision : 1;
    decimal_round(&v, p);
    // The exponent has to be read after rounding, which can raise it: 999999.5 at six digits
    // rounds to 1000000, exponent 6, and prints as 1e+06 and not in plain notation.
    int exponent = v.count ? v.point - 1 : 0;
    if (exponent < p && exponent >= -4) {
      kind = 'f';
      // p counts significant digits, so those before the point are subtracted. 1234.5 has exponent
      // 3, giving 2, and the trimming below lowers it to 1.
      frac_digits = p - 1 - exponent;
    } else {
      kind = 'e';
      frac_digits = p - 1;
    }
    if (!alt) {
      // Trailing zeros go: keep only as far as the last significant digit.
      int last = kind == 'f' ? -(v.point - v.count) : v.count - 1;
      // A whole number such as 100000 gives a negative count here, since its last significant
      // digit is left of the point.
      if (last < 0) last = 0;
      if (last < frac_digits) frac_digits = last;
    }
  } else if (kind == 'f') {
    // The digits to keep are those before the point plus the precision. For 0.001 with %.1f that
    // is -2 + 1 = -1, and the value rounds to zero.
    decimal_round(&v, v.point + precision);
  } else {
    decimal_round(&v, precision + 1);
  }
  bool point = frac_digits > 0 || alt;
  if (kind == 'f') {
    // Values below one, zero included, still print a single 0 before the point.
    int int_digits = v.count && v.point > 0 ? v.point : 1;
    long body_len = int_digits + (point ? 1 + frac_digits : 0);
    long pad = sp.width - static_cast<long>(prefix_len) - body_len;
    bool zero_pad = (sp.flags & flag_zero) && !(sp.flags & flag_left);
    if (!(sp.flags & flag_left) && !zero_pad) put_repeat(s, ' ', pad);
    put(s, prefix, prefix_len);
    if (zero_pad) put_repeat(s, '0', pad);
    put_positions(s, v, int_digits - 1, 0);
    if (point) put(s, ".", 1);
    put_positions(s, v, -1, -frac_digits);
    if (sp.flags & flag_left) put_repeat(s, ' ', pad);
    return;
  }
  int exponent = v.count ? v.point - 1 : 0;
  char tail[8];
  int tn = 0;
  tail[tn++] = upper ? 'E' : 'e';
  tail[tn++] = exponent < 0 ? '-' : '+';
  unsigned ae = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  char ed[4];
  int en = 0;
  do {
    ed[en++] = static_cast<char>('0' + ae % 10);
    ae /= 10;
  } while (ae);
  // The exponent has at least two digits: 5 is written 05, while 100 keeps its three.
  if (en < 2) ed[en++] = '0';
  while (en) tail[tn++] = ed[--en];
  long body_len = 1 + (point ? 1 + frac_digits : 0) + tn;
  long pad = sp.width - static_cast<long>(prefix_len) - body_len;
  bool zero_pad = (sp.flags & flag_zero) && !(sp.flags & flag_left);
  if (!(sp.flags & flag_left) && !zero_pad) put_repeat(s, ' ', pad);
  put(s, prefix, prefix_len);
  if (zero_pad) put_repeat(s, '0', pad);
  // Positions relative to the first digit.
  put_positions(s, v, exponent, exponent);
  if (point) put(s, ".", 1);
  // Positions count from the units digit, so the leading digit sits at position exponent and the
  // fraction follows just below it.
  put_positions(s, v, exponent - 1, exponent - frac_digits);
  put(s, tail, static_cast<size_t>(tn));
  if (sp.flags & flag_left) put_repeat(s, ' ', pad);
}

// %a and %A: [-]0xh.hhhp+d, the binary digits of the double in hexadecimal; with a precision the
// digits are rounded half to even, and a carry may make the leading digit 2.
void format_hex_float(port_libc_sink* s, conversion sp, double x) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  bool upper = sp.conv == 'A';
  char prefix[3];
  size_t prefix_len = 0;
  if (bits >> 63) prefix[prefix_len++] = '-';
  else if (sp.flags & flag_plus) prefix[prefix_len++] = '+';
  else if (sp.flags & flag_space) prefix[prefix_len++] = ' ';
  int exp_field = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((1ull << 52) - 1);
  if (exp_field == 0x7FF) {
    const char* text = m ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    put_padded(s, sp, prefix, prefix_len, text, 3, false);
    return;
  }
  prefix[prefix_len++] = '0';
  prefix[prefix_len++] = upper ? 'X' : 'x';
  int lead = exp_field ? 1 : 0;
  // Subnormals keep a leading 0 with exponent -1022; zero itself is given exponent 0.
  int exponent = exp_field ? exp_field - 1023 : (m ? -1022 : 0);
  int digits = 13;  // hexadecimal digits after the point
  if (sp.precision < 0) {
    // Without a precision, trailing zero digits are dropped, so 1.5 prints as 0x1.8p+0.
    while (digits && !(m & 0xF)) {
      m >>= 4;
      digits--;
    }
  } else if (sp.precision < 13) {
    // Splits off the bits to be rounded away. For 1.5 with %.0a, rest equals half and the leading
    // 1 is odd, so it rounds up to 0x2p+0.
    int drop = 4 * (13 - sp.precision);
    uint64_t rest = m & ((1ull << drop) - 1), half = 1ull << (drop - 1);
    m >>= drop;
    digits = sp.precision;
    // A tie goes to the even digit: with no digits after the point, the leading one decides.
    bool odd = digits ? (m & 1) : (lead & 1);
    if (rest > half || (rest == half && odd)) m++;
    // Rounding overflowed the fraction: clear it and carry into the leading digit, leaving the
    // exponent alone.
    if (m >> (4 * digits)) {
      m &= (1ull << (4 * digits)) - 1;
      lead++;
    }
  }
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char body[64];
  size_t n = 0;
  body[n++] = static_cast<char>('0' + lead);
  if (digits || sp.precision > 0 || (sp.flags & flag_alt)) body[n++] = '.';
  for (int i = digits - 1; i >= 0; i--) body[n++] = alphabet[(m >> (4 * i)) & 0xF];
  long zeros = sp.precision > 13 ? sp.precision - 13 : 0;
  char tail[16];
  // This nested call formats a character and an integer, so it does not reach the static buffer in
  // format_float.
  int tn = snprintf(tail, sizeof tail, "%c%+d", upper ? 'P' : 'p', exponent);
  // The precision's extra zeros sit between the digits and the exponent: pad around it all.
  long pad = sp.width - static_cast<long>(prefix_len + n + zeros + static_cast<size_t>(tn));
  bool zero_pad = (sp.flags & flag_zero) && !(sp.flags & flag_left);
  if (!(sp.flags & flag_left) && !zero_pad) put_repeat(s, ' ', pad);
  put(s, prefix, prefix_len);
  if (zero_pad) put_repeat(s, '0', pad);
  put(s, body, n);
  put_repeat(s, '0', zeros);
  put(s, tail, static_cast<size_t>(tn));
  if (sp.flags & flag_left) put_repeat(s, ' ', pad);
}

}  // namespace

// Walks the format once, sending literal runs and converted arguments to the sink in order.
// Returns the full length, counting bytes the sink could not keep. Sink failures are not reported
// here; callers check s->failed.
int port_libc_format(port_libc_sink* s, const char* f, va_list ap) {
  s->used = 0;
  va_list args;
  // Works on a copy, so the caller's va_list is not advanced.
  va_copy(args, ap);
  while (*f) {
    if (*f != '%') {
      const char* start = f;
      while (*f && *f != '%') f++;
      put(s, start, static_cast<size_t>(f - start));
      continue;
    }
    f++;
    conversion sp{0, 0, -1, 0};
    for (;; f++) {
      if (*f == '-') sp.flags |= flag_left;
      else if (*f == '+') sp.flags |= flag_plus;
      else if (*f == ' ') sp.flags |= flag_space;
      else if (*f == '#') sp.flags |= flag_alt;
      else if (*f == '0') sp.flags |= flag_zero;
      else break;
    }
    if (*f == '*') {
      int w = va_arg(args, int);
      if (w < 0) {
        sp.flags |= flag_left;
        // -INT_MIN does not fit an int, so that width is clamped to INT_MAX.
        w = w == INT_MIN ? INT_MAX : -w;
      }
      sp.width = w;
      f++;
    } else {
      // Further digits are ignored once the width passes 100000000, so it ends at 1000000009 at
      // most and cannot overflow.
      for (; *f >= '0' && *f <= '9'; f++) sp.width = sp.width > 100000000 ? sp.width : sp.width * 10 + (*f - '0');
    }
    if (*f == '.') {
      f++;
      sp.precision = 0;
      if (*f == '*') {
        int p = va_arg(args, int);
        // A negative precision argument counts as none given, so the conversion's default applies.
        sp.precision = p < 0 ? -1 : p;
        f++;
      } else {
        for (; *f >= '0' && *f <= '9'; f++)
          sp.precision = sp.precision > 100000000 ? sp.precision : sp.precision * 10 + (*f - '0');
      }
    }
    port_libc_length len = port_libc_parse_length(f);
    if (len == len_none && *f == 'q') { f++; len = len_ll; }
    sp.conv = *f;
    // The format ended inside a specification. Stopping here keeps f from stepping past the
    // terminator.
    if (!*f) break;
    f++;
    if (sp.flags & flag_left) sp.flags &= ~flag_zero;
    if (sp.flags & flag_plus) sp.flags &= ~flag_space;
    switch (sp.conv) {
      case 'd':
      case 'i': {
        int64_t v;
        switch (len) {
          // Variadic char and short arguments arrive as int, so they are read as int and then
          // narrowed.
          case len_hh: v = static_cast<signed char>(va_arg(args, int)); break;
          case len_h: v = static_cast<short>(va_arg(args, int)); break;
          case len_l: v = va_arg(args, long); break;
          case len_ll: v = va_arg(args, long long); break;
          // size_t has 32 bits here; the cast restores the sign before widening to 64 bits.
          case len_z: v = static_cast<int32_t>(va_arg(args, size_t)); break;
          case len_j: v = va_arg(args, intmax_t); break;
          case len_t: v = va_arg(args, ptrdiff_t); break;
          default: v = va_arg(args, int); break;
        }
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
        // whose signed negation would overflow.
        format_integer(s, sp, v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t v;
        switch (len) {
          case len_hh: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
          case len_h: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
          case len_l: v = va_arg(args, unsigned long); break;
          case len_ll: v = va_arg(args, unsigned long long); break;
          case len_z: v = va_arg(args, size_t); break;
          case len_j: v = va_arg(args, uintmax_t); break;
          // Narrowed to 32 bits so that a negative difference is not sign-extended into a 64-bit
          // number.
          case len_t: v = static_cast<uint32_t>(va_arg(args, ptrdiff_t)); break;
          default: v = va_arg(args, unsigned); break;
        }
        sp.flags &= ~(flag_plus | flag_space);
        format_integer(s, sp, v, false);
        break;
      }
      case 'p': {
        void* p = va_arg(args, void*);
        if (!p) {
          conversion text = sp;
          text.flags &= ~flag_zero;
          put_padded(s, text, "", 0, "(nil)", 5, false);
          break;
        }
        sp.flags &= ~(flag_plus | flag_space);
        format_integer(s, sp, reinterpret_cast<uintptr_t>(p), false);
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(args, int));
        sp.flags &= ~flag_zero;
        put_padded(s, sp, "", 0, &c, 1, false);
        break;
      }
      case 's':
      case 'm': {
        // %m prints the text for the current errno and takes no argument.
        const char* str = sp.conv == 'm' ? strerror(errno) : va_arg(args, const char*);
        // The placeholder is printed whole or not at all: a precision below its six characters
        // gives an empty string.
        if (!str) str = sp.precision < 0 || sp.precision >= 6 ? "(null)" : "";
        // With a precision the string may lack a terminator, so the scan must not go beyond that
        // many bytes.
        size_t n = sp.precision < 0 ? strlen(str) : strnlen(str, static_cast<size_t>(sp.precision));
        sp.flags &= ~flag_zero;
        put_padded(s, sp, "", 0, str, n, false);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        format_float(s, sp, va_arg(args, double));
        break;
      case 'a':
      case 'A':
        format_hex_float(s, sp, va_arg(args, double));
        break;
      // The pointer is still taken off the list, so later conversions read their own arguments.
      case 'n': {
        // Writing through a format is a classic attack; the count is not stored.
        (void)va_arg(args, void*);
        break;
      }
      case '%':
        put(s, "%", 1);
        break;
      default: {
        // Unknown conversion: printed as written.
        put(s, "%", 1);
        put(s, &sp.conv, 1);
        break;
      }
    }
  }
  va_end(args);
  // The length is checked after the output has gone to the sink, so text may already be written
  // when this returns -1.
  if (s->used > INT_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(s->used);
}

namespace {

void buffer_out(port_libc_sink* s, const char* data, size_t n) {
  // Keeps the last byte for the terminator and drops what does not fit; put still counts it. The
  // capacity test comes first because 0 - 1 would wrap.
  if (!s->capacity || s->used >= s->capacity - 1) return;
  size_t room = s->capacity - 1 - s->used;
  size_t k = n < room ? n : room;
  memcpy(s->buffer + s->used, data, k);
}

// Appends to a heap buffer with room for a terminator. After a failed allocation the old block
// stays in s->buffer for vasprintf to free, and later output is ignored.
void grow_out(port_libc_sink* s, const char* data, size_t n) {
  if (s->failed) return;
  if (s->used + n + 1 > s->capacity) {
    // Doubles from 64, so 100 bytes into an empty buffer allocate 128.
    size_t cap = s->capacity ? s->capacity : 64;
    while (cap < s->used + n + 1) cap *= 2;
    char* b = static_cast<char*>(realloc(s->buffer, cap));
    if (!b) {
      s->failed = true;
      return;
    }
    s->buffer = b;
    s->capacity = cap;
  }
  memcpy(s->buffer + s->used, data, n);
}

// Stream output goes through a small local buffer so an unbuffered stream sees few writes.
struct stream_sink {
  // Must stay the first member: stream_out casts the sink pointer back to stream_sink.
  port_libc_sink base;
  char chunk[256];
  size_t held;
};

// Hands the held bytes to the stream and notes a short write. held is reset even then, so the same
// bytes are not sent twice.
void stream_drain(stream_sink* s) {
  if (s->held && port_libc_stream_put(s->base.file, s->chunk, s->held) != s->held) s->base.failed = true;
  s->held = 0;
}

void stream_out(port_libc_sink* base, const char* data, size_t n) {
  stream_sink* s = reinterpret_cast<stream_sink*>(base);
  // Held bytes go out first to keep the order. A piece larger than the whole chunk then goes
  // straight to the stream.
  if (n > sizeof s->chunk - s->held) {
    stream_drain(s);
    if (n > sizeof s->chunk) {
      if (port_libc_stream_put(base->file, data, n) != n) base->failed = true;
      return;
    }
  }
  memcpy(s->chunk + s->held, data, n);
  s->held += n;
}

}  // namespace

extern "C" {

int vsnprintf(char* buffer, size_t size, const char* format, va_list args) {
  port_libc_sink s{buffer_out, buffer, size, 0, nullptr, false};
  int n = port_libc_format(&s, format, args);
  // Terminates at the end of the text or in the last byte, whichever comes first. Size 4 with
  // hello stores hel and returns 5; size 0 leaves the buffer untouched, so it may be null.
  if (size) buffer[s.used < size - 1 ? s.used : size - 1] = 0;
  return n;
}

int snprintf(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buffer, size, format, args);
  va_end(args);
  return n;
}

int vsprintf(char* buffer, const char* format, va_list args) {
  // This size leaves room for INT_MAX characters, the longest result that can be returned, so the
  // caller's buffer must hold the whole text.
  return vsnprintf(buffer, static_cast<size_t>(INT_MAX) + 1, format, args);
}

int sprintf(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vsprintf(buffer, format, args);
  va_end(args);
  return n;
}

int vasprintf(char** out, const char* format, va_list args) {
  port_libc_sink s{grow_out, nullptr, 0, 0, nullptr, false};
  int n = port_libc_format(&s, format, args);
  // Empty output never calls grow_out, so a one-byte block is allocated for the terminator.
  if (n < 0 || s.failed || !(s.buffer || (s.buffer = static_cast<char*>(malloc(1))))) {
    free(s.buffer);
    *out = nullptr;
    // A negative n already set errno to EOVERFLOW, which is left in place.
    if (n >= 0) errno = ENOMEM;
    return -1;
  }
  s.buffer[s.used] = 0;
  *out = s.buffer;
  return n;
}

int asprintf(char** out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vasprintf(out, format, args);
  va_end(args);
  return n;
}

int vfprintf(FILE* f, const char* format, va_list args) {
  stream_sink s;
  s.base = port_libc_sink{stream_out, nullptr, 0, 0, f, false};
  s.held = 0;
  int n = port_libc_format(&s.base, format, args);
  // The tail of the output is still in the chunk, so this must run before failed is tested.
  stream_drain(&s);
  if (s.base.failed) return -1;
  return n;
}

int fprintf(FILE* f, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vfprintf(f, format, args);
  va_end(args);
  return n;
}

int vprintf(const char* format, va_list args) { return vfprintf(stdout, format, args); }

int printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vfprintf(stdout, format, args);
  va_end(args);
  return n;
}

}  // extern "C"
