// The host's PNG reader for pack pictures: 8-bit grey, RGB, grey+alpha, RGBA and 1/2/4/8-bit
// palette pictures, not interlaced. Pixels come out on the console scale (alpha 0..0x80), or as
// bare palette indices. No shared state: any number of threads may decode at once.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct host_png_picture {
  uint32_t* rgba;    // width x height words (byte 0 red .. byte 3 alpha), or null
  uint8_t* indices;  // width x height palette indices, or null
  int32_t width;
  int32_t height;
};

// True when the bytes start like a PNG with a usable header size; sets the size.
bool host_png_header(const uint8_t* file, size_t size, int32_t* width, int32_t* height);
// Null on success, else the reason; the picture is empty on failure.
const char* host_png_decode(const uint8_t* file, size_t size, host_png_picture* out);
// Frees the picture's pixels and empties it.
void host_png_free(host_png_picture* picture);
