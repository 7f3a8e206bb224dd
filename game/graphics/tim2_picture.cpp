// TIM2 lookups and pixel routines. Lookups read only what lies in module memory: a header that is
// not there is refused (check) or gives no address (0).
#include "game/graphics/tim2_picture.h"

#include <string.h>

#include "game/graphics/module_range.h"
#include "port/hal/pixel_access.h"

namespace {

// Finds the parts of a TIM2 image in place and reads and writes single pixels of image contexts.
// The file lookups step from file header to picture header to pixel data, using one alignment unit
// taken from the file header, and answer 0 when a header they need is out of range. Conversion is
// a plain loop that reads each pixel through one context and writes it through the other.
uint32_t aligned(uint32_t bytes, uint32_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

uint32_t tim2_pixel_data_offset(const uint8_t* picture, uint32_t unit) {
  uint32_t offset = aligned(tim2_picture_header_bytes, unit);
  uint8_t mipmaps = picture[17];
  // With unit 128 the mipmap header fills one whole unit; otherwise it takes 32 bytes for 2 to 4
  // levels and 48 for 5 or more.
  if (mipmaps >= 2) offset += unit == 128 ? 128 : (mipmaps <= 4 ? 32 : 48);
  uint16_t header_bytes;
  memcpy(&header_bytes, picture + 12, 2);
  // A stored header size beyond the sum so far means an extension header follows, which adds one
  // unit whatever its size.
  if (offset < header_bytes) offset += unit;
  return offset;
}

extern "C" {

int32_t CheckTIM2FileHeader(const uint8_t* file) {
  if (!port_in_module(port_addr(file), 8)) return 0;
  if (memcmp(file, "TIM2", 4) != 0) return 0;
  uint8_t version = file[4];
  if (version != 3 && version != 4) return 0;
  // Byte 5 is tested for version 4 only; version 3 passes with any value there.
  if (version == 4 && file[5] > 1) return 0;
  return port_read16(port_addr(file) + 6) == 1 ? 1 : 0;
}

uint32_t GetTim2PictureHead(const uint8_t* file, int32_t n) {
  if (!port_in_module(port_addr(file), 8)) return 0;
  uint32_t at = port_addr(file) + tim2_alignment_unit(file);
  uint32_t count = port_read16(port_addr(file) + 6);
  uint32_t steps = n <= 0 ? 0 : static_cast<uint32_t>(n) < count ? static_cast<uint32_t>(n) : count;
  // Pictures follow one another by their total size.
  for (uint32_t i = 0; i < steps; i++) {
    if (!port_in_module(at, 4)) return 0;
    // The sum is made in 64 bits so that a size running past the 32-bit address space is refused:
    // 0xFFFFFFF0 + 0x20 does not wrap to 0x10.
    uint64_t next = static_cast<uint64_t>(at) + port_read32(at);
    if (next > 0xFFFFFFFFu) return 0;
    at = static_cast<uint32_t>(next);
  }
  return at;
}

uint32_t GetTim2PictureData(const uint8_t* file) {
  if (!port_in_module(port_addr(file), 8)) return 0;
  uint32_t unit = tim2_alignment_unit(file);
  uint32_t picture = port_addr(file) + unit;
  if (!port_in_module(picture, tim2_picture_header_bytes)) return 0;
  return picture + tim2_pixel_data_offset(port_at<const uint8_t>(picture), unit);
}

uint32_t plCalcAddress(int32_t x, int32_t y, const PL_CONTEXT* ctx) {
  if (x < 0 || y < 0 || x >= ctx->width || y >= ctx->height) return 0;
  uint32_t at = ctx->pixels + static_cast<uint32_t>(y) * static_cast<uint32_t>(ctx->pitch);
  // A nonzero format is the number of bytes per pixel.
  if (ctx->format != 0) return at + static_cast<uint32_t>(x) * static_cast<uint32_t>(ctx->format);
  // Without flag 0x40 two pixels share a byte, so x = 4 and x = 5 both give byte 2 of the row.
  return at + ((ctx->flags & 0x40) ? static_cast<uint32_t>(x) : static_cast<uint32_t>(x) / 2);
}

int32_t plDrawPixel_3(PL_CONTEXT* ctx, int16_t x, int16_t y, uint32_t colour) {
  pl_pixel_write pixel{x, y, colour};
  plDrawPixel(ctx, &pixel);
  return 0;
}

int32_t plConvertContext(PL_CONTEXT* dst, const PL_CONTEXT* src) {
  for (int32_t y = 0; y < dst->height; y++) {
    for (int32_t x = 0; x < dst->width; x++) {
      pl_pixel_write pixel{static_cast<int16_t>(x), static_cast<int16_t>(y), plGetColor(x, y, src)};
      plDrawPixel(dst, &pixel);
    }
  }
  return 1;
}

}  // extern "C"
