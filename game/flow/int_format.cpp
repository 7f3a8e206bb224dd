/*
 * Scans a format once, matching each conversion in order against a string of kind letters, and
 * stops at the first mismatch or at the terminator.
 */
#include "game/flow/int_format.h"

#include <string.h>

namespace {

bool is_flag(uint8_t c) { return c == '0' || c == '-' || c == '+' || c == ' ' || c == '#'; }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

char kind_of(uint8_t c) {
  if (c == 'd' || c == 'i' || c == 'u' || c == 'x') return 'd';
  if (c == 's' || c == 'c') return static_cast<char>(c);
  return 0;
}

}  // namespace

bool format_conversions_ok(const uint8_t* f, uint32_t size, const char* kinds) {
  size_t used = 0, given = strlen(kinds);
  for (uint32_t i = 0; i < size; i++) {
    if (f[i] == 0) return true;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    while (i < size && is_flag(f[i])) i++;
    while (i < size && is_digit(f[i])) i++;
    // The bounds test comes first, so f[i] is not read past size. In "%.2d" the '.' has kind 0,
    // which matches no letter, so precision is refused.
    if (i >= size || used >= given || kind_of(f[i]) != kinds[used]) return false;
    used++;
  }
  return false;  // no end within its bytes
}

bool int_format_ok(const uint8_t* f, uint32_t size, int32_t values) {
  char kinds[9] = {};
  for (int32_t i = 0; i < values && i < 8; i++) kinds[i] = 'd';
  return format_conversions_ok(f, size, kinds);
}
