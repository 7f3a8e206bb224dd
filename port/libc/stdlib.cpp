// Integer conversion, sorting and searching, small arithmetic helpers.
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The 99 for a non-digit exceeds the largest base, 36, so the scanner's test against the base also
// stops at the terminating zero.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return (c | 0x20) - 'a' + 10;
  return 99;
}

// The common scanner: magnitude up to `limit` (for a negative result, limit is the magnitude of
// the most negative value); an overflow saturates there with ERANGE.
uint64_t scan_integer(const char* text, char** end, int base, uint64_t limit_pos, uint64_t limit_neg,
                      bool is_unsigned, bool* negative) {
  const char* s = text;
  while (is_space(*s)) s++;
  *negative = false;
  // At most one sign is taken; a second one is no digit and ends the scan with nothing converted.
  if (*s == '+' || *s == '-') *negative = *s++ == '-';
  if (base < 0 || base == 1 || base > 36) {
    errno = EINVAL;
    if (end) *end = const_cast<char*>(text);
    return 0;
  }
  // The prefix counts only when a hex digit follows it. "0xg" is read as the number 0, with the
  // end pointer left at the "x".
  if ((base == 0 || base == 16) && s[0] == '0' && (s[1] | 0x20) == 'x' && digit_value(s[2]) < 16) {
    s += 2;
    base = 16;
  } else if (base == 0) {
    // The leading 0 is not skipped here: it is scanned as an octal digit, so a plain "0" still
    // counts as a number.
    base = s[0] == '0' ? 8 : 10;
  }
  uint64_t limit = *negative && !is_unsigned ? limit_neg : limit_pos;
  uint64_t v = 0;
  bool any = false, over = false;
  for (; digit_value(*s) < base; s++) {
    any = true;
    unsigned d = static_cast<unsigned>(digit_value(*s));
    // Tests v * base + d against the limit without computing it, since the product could wrap.
    // With limit 9223372036854775807, base 10 and v = 922337203685477580, a next digit 7 passes
    // (the quotient equals v), while 8 gives a quotient one lower and overflows.
    if (over || v > (limit - d) / static_cast<unsigned>(base)) {
      over = true;
      // The remaining digits are still consumed, so the end pointer lands after the whole number.
      continue;
    }
    v = v * static_cast<unsigned>(base) + d;
  }
  // Without a digit the end pointer returns to the very start, before any spaces and sign.
  if (end) *end = const_cast<char*>(any ? s : text);
  if (!any) return 0;
  if (over) {
    errno = ERANGE;
    *negative = *negative && !is_unsigned;
    return limit;
  }
  // Unsigned conversions of a negative number wrap, as the C standard asks.
  return v;
}

}  // namespace

extern "C" {

long long strtoll(const char* s, char** end, int base) {
  bool neg;
  uint64_t v = scan_integer(s, end, base, INT64_MAX, static_cast<uint64_t>(INT64_MAX) + 1, false, &neg);
  // The negation is done unsigned, because the magnitude 2^63 has no positive signed counterpart;
  // it comes out as the most negative value.
  return neg ? static_cast<long long>(0 - v) : static_cast<long long>(v);
}

unsigned long long strtoull(const char* s, char** end, int base) {
  bool neg;
  uint64_t v = scan_integer(s, end, base, UINT64_MAX, UINT64_MAX, true, &neg);
  return neg ? 0 - v : v;
}

long strtol(const char* s, char** end, int base) {
  bool neg;
  uint64_t v = scan_integer(s, end, base, LONG_MAX, static_cast<uint64_t>(LONG_MAX) + 1, false, &neg);
  return neg ? static_cast<long>(0 - v) : static_cast<long>(v);
}

unsigned long strtoul(const char* s, char** end, int base) {
  bool neg;
  uint64_t v = scan_integer(s, end, base, ULONG_MAX, ULONG_MAX, true, &neg);
  return static_cast<unsigned long>(neg ? 0 - v : v);
}

intmax_t strtoimax(const char* s, char** end, int base) { return strtoll(s, end, base); }
uintmax_t strtoumax(const char* s, char** end, int base) { return strtoull(s, end, base); }

int atoi(const char* s) { return static_cast<int>(strtol(s, nullptr, 10)); }
long atol(const char* s) { return strtol(s, nullptr, 10); }
long long atoll(const char* s) { return strtoll(s, nullptr, 10); }

int abs(int v) { return v < 0 ? -v : v; }
long labs(long v) { return v < 0 ? -v : v; }
long long llabs(long long v) { return v < 0 ? -v : v; }

div_t div(int a, int b) { return div_t{a / b, a % b}; }
ldiv_t ldiv(long a, long b) { return ldiv_t{a / b, a % b}; }

// Heap sort: no recursion and no worst case, whatever the comparator does with equal keys.
void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  // Returning early for an empty array also keeps count - 1 below from wrapping.
  if (count < 2 || !size) return;
  unsigned char* a = static_cast<unsigned char*>(base);
  auto swap = [size](unsigned char* x, unsigned char* y) {
    for (size_t i = 0; i < size; i++) {
      unsigned char t = x[i];
      x[i] = y[i];
      y[i] = t;
    }
  };
  // Moves the element at root down until no child is larger. Only the first n elements belong to
  // the heap; those after them are already in their final places.
  auto sift = [&](size_t root, size_t n) {
    for (;;) {
      size_t child = 2 * root + 1;
      if (child >= n) return;
      if (child + 1 < n && compare(a + child * size, a + (child + 1) * size) < 0) child++;
      if (compare(a + root * size, a + child * size) >= 0) return;
      swap(a + root * size, a + child * size);
      root = child;
    }
  };
  // The last element with a child is at count / 2 - 1, so the heap is built from there back to 0.
  // With 5 elements it starts at 1, whose children are 3 and 4.
  for (size_t i = count / 2; i-- > 0;) sift(i, count);
  // The root is the largest of the heap: it goes to the end, and the heap shrinks by one. Equal
  // elements may change their relative order.
  for (size_t n = count - 1; n > 0; n--) {
    swap(a, a + n * size);
    sift(0, n);
  }
}

void* bsearch(const void* key, const void* base, size_t count, size_t size,
              int (*compare)(const void*, const void*)) {
  const unsigned char* a = static_cast<const unsigned char*>(base);
  size_t lo = 0, hi = count;
  // A match can only lie in [lo, hi). With duplicates, whichever equal element is probed first is
  // returned.
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = compare(key, a + mid * size);
    if (!c) return const_cast<unsigned char*>(a + mid * size);
    if (c < 0) hi = mid;
    else lo = mid + 1;
  }
  return nullptr;
}

namespace {
uint32_t rand_state = 1;
}

int rand(void) {
  rand_state = rand_state * 1103515245u + 12345u;
  // Returns bits 16 to 30 of the state, a value from 0 to 32767. From state 1 the next state is
  // 1103527590, and the result is 16838.
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void srand(unsigned seed) { rand_state = seed; }

}  // extern "C"
