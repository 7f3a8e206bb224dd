#include "game/flow/int_format.h"

namespace {

bool is_flag(uint8_t c) { return c == '0' || c == '-' || c == '+' || c == ' ' || c == '#'; }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_int_conversion(uint8_t c) { return c == 'd' || c == 'i' || c == 'u' || c == 'x'; }

}  // namespace

bool int_format_ok(const uint8_t* f, uint32_t size, int32_t values) {
  int32_t conversions = 0;
  for (uint32_t i = 0; i < size; i++) {
    if (f[i] == 0) return true;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    while (i < size && is_flag(f[i])) i++;
    while (i < size && is_digit(f[i])) i++;
    if (i >= size || !is_int_conversion(f[i]) || ++conversions > values) return false;
  }
  return false;  // no end within its bytes
}
