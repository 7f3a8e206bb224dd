// The host's own DEFLATE reader for pack pictures (zlib streams, RFC 1950 and 1951).
#pragma once
#include <stddef.h>
#include <stdint.h>

// Decompresses the zlib stream into out, which it must fill exactly; false on any fault. Never
// writes past out nor reads past in; up to 8 bytes missing at the end read as zero bits.
bool host_inflate(const uint8_t* in, size_t in_size, uint8_t* out, size_t out_size);
