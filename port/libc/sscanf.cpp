// Formatted reading from a string.
#include <ctype.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/libc/stdio_impl.h"

namespace {


// Scans a string under a printf-like format and stores the converted values through the caller's
// pointers. One loop walks the format and the text side by side: white space and literals are
// matched in place, and each conversion advances the text position only by what it accepted.
// Integer conversions gather digits into 64 bits and then narrow them by length modifier, while
// floating-point, character and string conversions are handled inside the loop. The first mismatch
// ends the scan, and the count of stored values, or EOF, is the result.
void store_int(va_list* args, port_libc_length len, uint64_t v) {
  switch (len) {
    case len_hh: *va_arg(*args, unsigned char*) = static_cast<unsigned char>(v); break;
    case len_h: *va_arg(*args, unsigned short*) = static_cast<unsigned short>(v); break;
    case len_l: *va_arg(*args, unsigned long*) = static_cast<unsigned long>(v); break;
    case len_ll:
    case len_j: *va_arg(*args, unsigned long long*) = v; break;
    case len_z: *va_arg(*args, size_t*) = static_cast<size_t>(v); break;
    case len_t: *va_arg(*args, ptrdiff_t*) = static_cast<ptrdiff_t>(v); break;
    // Signed and unsigned conversions share these stores because the low bits are the same: -5
    // arrives as 2^64 - 5, leaves 0xFFFFFFFB in 32 bits, and reads back as -5 through an int.
    default: *va_arg(*args, unsigned*) = static_cast<unsigned>(v); break;
  }
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  // 99 is above every base in use, so any other character, the terminating zero included, ends the
  // digit loop in scan_int.
  return 99;
}

// Reads an integer of at most `width` characters; returns false when no digit was read. A number
// too big for its target never fails or saturates: digits accumulate modulo 2^64 and the store
// keeps the target's low bits, so "%u" of 4294967303 is 7 and of "-1" is 4294967295. Readers of
// outside text (pad scripts) rely on exactly this.
bool scan_int(const char** sp, int width, int base, uint64_t* out) {
  const char* s = *sp;
  int left = width;
  bool negative = false;
  if (left && (*s == '+' || *s == '-')) {
    negative = *s == '-';
    s++;
    left--;
  }
  // The prefix counts only when a hex digit follows it within the width. Otherwise the "0" stands
  // as the number: "%x" on "0xg" gives 0 and leaves "xg", and "%2x" on "0x1f" also gives 0.
  if ((base == 0 || base == 16) && left >= 2 && s[0] == '0' && (s[1] | 0x20) == 'x' &&
      digit_value(s[2]) < 16 && left > 2) {
    s += 2;
    left -= 2;
    base = 16;
  } else if (base == 0) {
    base = left && *s == '0' ? 8 : 10;
  }
  uint64_t v = 0;
  bool any = false;
  while (left && digit_value(*s) < base) {
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit_value(*s));
    s++;
    left--;
    any = true;
  }
  // On failure neither the caller's position nor the output is touched, even if a sign was stepped
  // over.
  if (!any) return false;
  *out = negative ? 0 - v : v;
  *sp = s;
  return true;
}

}  // namespace

extern "C" {

int vsscanf(const char* text, const char* f, va_list ap) {
  va_list args;
  // Working on a copy leaves the caller's list where it was, and gives a local va_list whose
  // address store_int can take on any ABI.
  va_copy(args, ap);
  const char* s = text;
  int assigned = 0;
  bool input_failed = false;
  while (*f) {
    if (isspace(static_cast<unsigned char>(*f))) {
      while (isspace(static_cast<unsigned char>(*f))) f++;
      while (isspace(static_cast<unsigned char>(*s))) s++;
      continue;
    }
    if (*f != '%' || f[1] == '%') {
      // Unlike an ordinary literal, "%%" skips white space in the text before it matches the
      // percent sign.
      if (*f == '%') {
        f++;
        while (isspace(static_cast<unsigned char>(*s))) s++;
      }
      if (!*s) {
        input_failed = true;
        break;
      }
      // A literal that differs is a mismatch, not an input failure, so the result is the count so
      // far, possibly 0.
      if (*s != *f) break;
      s++;
      f++;
      continue;
    }
    f++;
    bool suppress = false;
    if (*f == '*') {
      suppress = true;
      f++;
    }
    int width = 0;
    for (; *f >= '0' && *f <= '9'; f++) width = width * 10 + (*f - '0');
    port_libc_length len = port_libc_parse_length(f);
    if (len == len_none && *f == 'L') { f++; len = len_L; }
    char conv = *f;
    if (!conv) break;
    f++;
    // Handled before the end-of-text check so that it still works there: "%d%n" on "12" stores 12
    // and then 2, yet returns 1 because this store is not counted.
    if (conv == 'n') {
      if (!suppress) store_int(&args, len, static_cast<uint64_t>(s - text));
      continue;
    }
    if (conv != 'c' && conv != '[') {
      while (isspace(static_cast<unsigned char>(*s))) s++;
    }
    if (!*s) {
      input_failed = true;
      break;
    }
    if (conv == 'd' || conv == 'i' || conv == 'u' || conv == 'o' || conv == 'x' || conv == 'X' || conv == 'p') {
      int base = conv == 'd' || conv == 'u' ? 10 : conv == 'i' ? 0 : conv == 'o' ? 8 : 16;
      uint64_t v;
      if (!scan_int(&s, width ? width : INT32_MAX, base, &v)) break;
      if (!suppress) {
        if (conv == 'p') *va_arg(args, void**) = reinterpret_cast<void*>(static_cast<uintptr_t>(v));
        else store_int(&args, len, v);
        assigned++;
      }
      continue;
    }
    // long double has no conversion here: the module never uses it, and its 16-byte format would
    // need the compiler's soft-float helpers.
    if (len == len_L) break;
    if (conv == 'f' || conv == 'e' || conv == 'g' || conv == 'E' || conv == 'G' || conv == 'F' || conv == 'a') {
      char number[128];
      // strtod knows no width, so it gets a bounded copy: "%3f" on "12.75" sees "12." and leaves
      // "75". At most 127 characters are taken, which keeps room for the terminator.
      size_t n = strnlen(s, width && width < 127 ? static_cast<size_t>(width) : 127);
      memcpy(number, s, n);
      number[n] = 0;
      char* end;
      double v = strtod(number, &end);
      if (end == number) break;
      s += end - number;
      if (!suppress) {
        if (len == len_l) *va_arg(args, double*) = v;
        // Rounding the double again could miss the nearest float: the text decides.
        else *va_arg(args, float*) = strtof(number, nullptr);
        assigned++;
      }
      continue;
    }
    if (conv == 'c') {
      int n = width ? width : 1;
      // All n characters must be present or nothing is stored. The result gets no terminating
      // zero, and leading white space counts as data.
      if (static_cast<int>(strnlen(s, static_cast<size_t>(n))) < n) {
        input_failed = true;
        break;
      }
      if (!suppress) {
        memcpy(va_arg(args, char*), s, static_cast<size_t>(n));
        assigned++;
      }
      s += n;
      continue;
    }
    if (conv == 's' || conv == '[') {
      bool set[256] = {};
      if (conv == 's') {
        for (int c = 1; c < 256; c++) set[c] = !isspace(c);
      } else {
        bool invert = *f == '^';
        if (invert) f++;
        const char* start = f;
        // A "]" directly after the bracket or the "^" is a member of the set, so "[]a]" accepts
        // "]" and "a".
        while (*f && (*f != ']' || f == start)) {
          // A "-" forms a range only between two characters; before the closing "]" it is taken
          // literally, as in "[a-]".
          if (f[1] == '-' && f[2] && f[2] != ']') {
            for (int c = static_cast<unsigned char>(f[0]); c <= static_cast<unsigned char>(f[2]); c++) set[c] = true;
            f += 3;
          } else {
            set[static_cast<unsigned char>(*f++)] = true;
          }
        }
        if (*f == ']') f++;
        if (invert)
          for (int c = 1; c < 256; c++) set[c] = !set[c];
        set[0] = false;
      }
      const char* start = s;
      // The width does not count the terminator written below, so "%7s" needs room for eight
      // bytes.
      int left = width ? width : INT32_MAX;
      while (*s && left && set[static_cast<unsigned char>(*s)]) {
        s++;
        left--;
      }
      if (s == start) break;
      if (!suppress) {
        char* out = va_arg(args, char*);
        memcpy(out, start, static_cast<size_t>(s - start));
        out[s - start] = 0;
        assigned++;
      }
      continue;
    }
    break;  // unknown conversion
  }
  va_end(args);
  // Running out of text before anything was stored gives EOF, while a mismatch gives 0: "%d"
  // returns EOF on "" and 0 on "x".
  return input_failed && !assigned ? EOF : assigned;
}

int sscanf(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vsscanf(text, format, args);
  va_end(args);
  return n;
}

}  // extern "C"
