/*
 * Implements the C memory and string routines with simple loops, compiler builtins and calls to
 * one another. Text routines find the end of their input by its zero byte, and those that write
 * expect the caller to provide enough room. Searches take const pointers but return writable ones
 * into the same buffer. The two duplicating routines allocate with malloc and leave the result to
 * the caller to free. Tokenizing writes zeros into the text and keeps its position between calls.
 */
#include <stdint.h>
#include <string.h>
#include <stdlib.h>

extern "C" {

// With bulk memory these become the memory.copy and memory.fill instructions, which also handle
// overlapping ranges.
void* (memcpy)(void* dst, const void* src, size_t n) { return __builtin_memmove(dst, src, n); }

// The parentheses around the name keep a function-like macro of that name from expanding here.
void* (memmove)(void* dst, const void* src, size_t n) { return __builtin_memmove(dst, src, n); }

void* (memset)(void* dst, int c, size_t n) { return __builtin_memset(dst, c, n); }

int memcmp(const void* a, const void* b, size_t n) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  // Eight bytes at a time up to the first word that differs; its bytes then decide the order.
  for (; n >= 8; n -= 8, x += 8, y += 8) {
    uint64_t u, v;
    __builtin_memcpy(&u, x, 8);
    __builtin_memcpy(&v, y, 8);
    // Leaving the loop here skips the step, so the byte loop starts at the differing word. The
    // words themselves can't decide: on a little-endian machine the bytes 01 02 would compare
    // above 02 01.
    if (u != v) break;
  }
  for (; n; n--, x++, y++)
    if (*x != *y) return *x - *y;
  return 0;
}

void* memchr(const void* s, int c, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(s);
  for (; n; n--, p++)
    if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p);
  return nullptr;
}

size_t strlen(const char* s) {
  const char* p = s;
  while (*p) p++;
  return static_cast<size_t>(p - s);
}

size_t strnlen(const char* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) n++;
  return n;
}

int strcmp(const char* a, const char* b) {
  for (; *a && *a == *b; a++, b++) {}
  // Bytes compare as unsigned, so 0x80 sorts after 0x7F even where char is signed.
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

int strncmp(const char* a, const char* b, size_t n) {
  for (; n && *a && *a == *b; n--, a++, b++) {}
  return n ? static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b) : 0;
}

char* strcpy(char* dst, const char* src) {
  char* d = dst;
  while ((*d++ = *src++)) {}
  return dst;
}

char* strncpy(char* dst, const char* src, size_t n) {
  size_t i = 0;
  for (; i < n && src[i]; i++) dst[i] = src[i];
  // The rest is filled with zeros, but a source of n or more bytes leaves no terminator: "ab" with
  // n = 4 gives a, b, 0, 0, and with n = 2 just a, b.
  for (; i < n; i++) dst[i] = 0;
  return dst;
}

char* strcat(char* dst, const char* src) {
  strcpy(dst + strlen(dst), src);
  return dst;
}

char* strncat(char* dst, const char* src, size_t n) {
  // The terminator comes on top of the n bytes, so dst needs room for its old length + n + 1.
  char* d = dst + strlen(dst);
  while (n-- && *src) *d++ = *src++;
  *d = 0;
  return dst;
}

char* strchr(const char* s, int c) {
  for (;; s++) {
    // Tested before the end check, so that searching for 0 finds the terminator.
    if (*s == static_cast<char>(c)) return const_cast<char*>(s);
    if (!*s) return nullptr;
  }
}

char* strrchr(const char* s, int c) {
  const char* found = nullptr;
  for (;; s++) {
    if (*s == static_cast<char>(c)) found = s;
    if (!*s) return const_cast<char*>(found);
  }
}

char* strstr(const char* haystack, const char* needle) {
  size_t n = strlen(needle);
  for (; *haystack; haystack++)
    if (!strncmp(haystack, needle, n)) return const_cast<char*>(haystack);
  // The loop never runs for an empty haystack; an empty needle still matches there.
  return n ? nullptr : const_cast<char*>(haystack);
}

char* strndup(const char* s, size_t max) {
  size_t n = strnlen(s, max);
  char* d = static_cast<char*>(malloc(n + 1));
  if (!d) return nullptr;
  memcpy(d, s, n);
  d[n] = 0;
  return d;
}

void* memrchr(const void* s, int c, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(s);
  while (n--)
    if (p[n] == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p + n);
  return nullptr;
}

char* stpcpy(char* dst, const char* src) {
  while ((*dst = *src++)) dst++;
  return dst;
}

size_t strlcpy(char* dst, const char* src, size_t size) {
  size_t n = strlen(src);
  if (size) {
    // Copies at most size - 1 bytes to leave room for the terminator. The full source length is
    // returned, so a result of size or more means the text was cut: "hello" with size 4 stores
    // "hel" and returns 5.
    size_t k = n < size - 1 ? n : size - 1;
    memcpy(dst, src, k);
    dst[k] = 0;
  }
  return n;
}

int strcasecmp(const char* a, const char* b) { return strncasecmp(a, b, static_cast<size_t>(-1)); }

int strncasecmp(const char* a, const char* b, size_t n) {
  for (; n; n--, a++, b++) {
    int x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    // Equal zero bytes end both strings and return 0.
    if (x != y || !x) return x - y;
  }
  return 0;
}

size_t strspn(const char* s, const char* accept) {
  size_t n = 0;
  while (s[n] && strchr(accept, s[n])) n++;
  return n;
}

size_t strcspn(const char* s, const char* reject) {
  size_t n = 0;
  while (s[n] && !strchr(reject, s[n])) n++;
  return n;
}

char* strpbrk(const char* s, const char* accept) {
  s += strcspn(s, accept);
  return *s ? const_cast<char*>(s) : nullptr;
}

char* strtok_r(char* s, const char* delim, char** save) {
  if (!s) s = *save;
  if (!s) return nullptr;
  // Skipping leading delimiters means a run of them yields no empty tokens: "a,,b" split at ","
  // gives "a", then "b", then null.
  s += strspn(s, delim);
  if (!*s) {
    *save = nullptr;
    return nullptr;
  }
  char* end = s + strcspn(s, delim);
  if (*end) {
    *end = 0;
    *save = end + 1;
  } else {
    *save = nullptr;
  }
  return s;
}

char* strtok(char* s, const char* delim) {
  // One position shared by all callers: starting a second text abandons the first.
  static char* save;
  return strtok_r(s, delim, &save);
}

int strcoll(const char* a, const char* b) { return strcmp(a, b); }

char* strdup(const char* s) {
  size_t n = strlen(s) + 1;
  char* d = static_cast<char*>(malloc(n));
  return d ? static_cast<char*>(memcpy(d, s, n)) : nullptr;
}

}  // extern "C"
