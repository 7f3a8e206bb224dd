// Standard streams. Output is not buffered yet, so a flush has nothing to write.
#include <stdint.h>

extern "C" __attribute__((export_name("guest_fflush"))) int32_t guest_fflush(uint32_t stream) {
  (void)stream;
  return 0;
}
