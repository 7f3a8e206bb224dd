// Pixel reads and writes through image contexts. 4-bit pictures keep even x in the low nibble and
// odd x in the high one, as the rasteriser and the conversions store them; flag 0x40 keeps one
// value per byte. A pixel whose address falls outside module memory reads 0 and writes nothing.
#include "port/hal/pixel_access.h"

#include <string.h>

namespace {

// Bytes of one pixel by format index (0: part of a byte).
uint32_t pixel_bytes(int32_t format) { return format >= 1 && format <= 4 ? static_cast<uint32_t>(format) : 1; }

// The module address of (x, y), or 0 when it lies outside the picture or outside memory. Computed
// in 64 bits: a context comes from callers that may describe anything.
uint32_t pixel_address(int32_t x, int32_t y, const PL_CONTEXT* ctx) {
  if (x < 0 || y < 0 || x >= ctx->width || y >= ctx->height) return 0;
  int64_t at = int64_t{ctx->pixels} + int64_t{y} * ctx->pitch;
  if (ctx->format != 0) at += int64_t{x} * ctx->format;
  else at += (ctx->flags & 0x40) ? x : x / 2;
  uint64_t end = static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536u;
  if (at <= 0 || static_cast<uint64_t>(at) + pixel_bytes(ctx->format) > end) return 0;
  return static_cast<uint32_t>(at);
}

bool indexed(const PL_CONTEXT* ctx) { return (ctx->flags & 4) != 0; }

// The bit of a value's byte that a 4-bit pixel takes: 4 for the high nibble (odd x).
uint32_t nibble_shift(int32_t x) { return (x & 1) ? 4 : 0; }

// Shifts that a descriptor from outside cannot make undefined.
uint32_t shift_left(uint32_t v, int32_t n) { return n <= 0 ? v : n >= 32 ? 0 : v << n; }
uint32_t shift_right(uint32_t v, int32_t n) { return n <= 0 ? v : n >= 32 ? 0 : v >> n; }

// Channel order of the colour value: red, green, blue, alpha.
constexpr int32_t colour_shift[4] = {16, 8, 0, 24};

}  // namespace

extern "C" {

uint32_t plGetColor(int32_t x, int32_t y, const PL_CONTEXT* ctx) {
  uint32_t at = pixel_address(x, y, ctx);
  if (!at) return 0;
  const uint8_t* p = port_at<const uint8_t>(at);
  if (ctx->format == 0) {
    // A 4-bit picture holds indices whatever its flags say.
    if (ctx->flags & 0x40) return p[0];
    return (p[0] >> nibble_shift(x)) & 15u;
  }
  uint32_t v = 0;
  if (indexed(ctx)) {
    if (ctx->format == 3) return 0;
    memcpy(&v, p, pixel_bytes(ctx->format));
    return v;
  }
  if (ctx->format == 1) return 0;
  memcpy(&v, p, pixel_bytes(ctx->format));
  uint32_t colour = 0;
  for (int c = 0; c < 4; c++) {
    const PL_CHANNEL& ch = ctx->channel[c];
    if (ch.bits <= 0) continue;
    uint32_t value = shift_right(v, ch.shift) & static_cast<uint32_t>(ch.mask);
    value = ch.bits <= 8 ? shift_left(value, 8 - ch.bits) : shift_right(value, ch.bits - 8);
    colour |= (value & 0xFFu) << colour_shift[c];
  }
  return colour;
}

int32_t plDrawPixel(PL_CONTEXT* ctx, const pl_pixel_write* pixel) {
  uint32_t at = pixel_address(pixel->x, pixel->y, ctx);
  if (!at) return 0;
  uint8_t* p = port_at<uint8_t>(at);
  uint32_t value = pixel->value;
  if (ctx->format == 0) {
    if (ctx->flags & 0x40) {
      p[0] = static_cast<uint8_t>(value);
    } else {
      uint32_t s = nibble_shift(pixel->x);
      p[0] = static_cast<uint8_t>((p[0] & ~(15u << s)) | (value & 15u) << s);
    }
    return 1;
  }
  if (indexed(ctx)) {
    if (ctx->format == 3) return 0;
    memcpy(p, &value, pixel_bytes(ctx->format));
    return 1;
  }
  if (ctx->format == 1) return 0;
  uint32_t raw = 0;
  for (int c = 0; c < 4; c++) {
    const PL_CHANNEL& ch = ctx->channel[c];
    if (ch.bits <= 0) continue;
    uint32_t channel = (value >> colour_shift[c]) & 0xFFu;
    channel = ch.bits <= 8 ? shift_right(channel, 8 - ch.bits) : shift_left(channel, ch.bits - 8);
    raw |= shift_left(channel & static_cast<uint32_t>(ch.mask), ch.shift);
  }
  memcpy(p, &raw, pixel_bytes(ctx->format));
  return 1;
}

}  // extern "C"
