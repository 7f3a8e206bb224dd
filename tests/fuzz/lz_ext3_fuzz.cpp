// libFuzzer target for the LZ decoder: the input's first byte picks the output size (0-255),
// the rest is the stream. The destination buffer is exactly destination to end, so any write
// outside it is an address-sanitiser report.
#include <stdint.h>
#include <stdlib.h>

#include "port/runtime/lz_ext3_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t out_size = data[0];
  uint8_t* out = static_cast<uint8_t*>(malloc(out_size ? out_size : 1));
  // The stream in a buffer of its own, so a read past it is a report too.
  uint8_t* stream = static_cast<uint8_t*>(malloc(size - 1 ? size - 1 : 1));
  for (size_t i = 1; i < size; i++) stream[i - 1] = data[i];
  uint32_t damage = 0;
  int32_t r = port_lz_ext3_decode(stream, stream + (size - 1), out, out + out_size, &damage);
  if (r != 0 && damage > size - 1) abort();  // the reported offset lies inside the stream
  free(stream);
  free(out);
  return 0;
}
