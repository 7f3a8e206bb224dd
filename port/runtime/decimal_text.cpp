/*
 * Accumulates in 64 bits and checks after each digit, so 4294967295 passes and 4294967296 is
 * refused before anything wraps.
 */
#include "port/runtime/decimal_text.h"

bool port_read_decimal(const char* s, const char* end, uint32_t* out) {
  if (s >= end) return false;
  uint64_t v = 0;
  for (; s < end; s++) {
    if (*s < '0' || *s > '9') return false;
    v = v * 10 + static_cast<uint32_t>(*s - '0');
    if (v > 0xFFFFFFFFull) return false;
  }
  *out = static_cast<uint32_t>(v);
  return true;
}
