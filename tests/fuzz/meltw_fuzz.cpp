// libFuzzer target for the scene-graphics expander: the input's first two bytes pick the output
// size in words, the rest is the stream. Source and destination are exact heap blocks, so any
// access outside either is an address-sanitiser report.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/hal/meltw_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t out_size = (data[0] | data[1] << 8) * 2u;
  size_t in_size = size - 2;
  uint8_t* out = static_cast<uint8_t*>(malloc(out_size ? out_size : 1));
  uint8_t* stream = static_cast<uint8_t*>(malloc(in_size ? in_size : 1));
  memcpy(stream, data + 2, in_size);
  uint32_t damage = 0;
  int32_t r = port_meltw_decode(stream, stream + in_size, out, out + out_size, &damage);
  if (r != 0 && damage > in_size) abort();  // the reported offset lies inside the stream
  free(stream);
  free(out);
  return 0;
}
