#include "game/sound/adxf.h"

#include "port/runtime/pacing.h"

extern "C" {

// The driver's own vertical-blank wait is the frame pacing's, so the pads are polled and the
// count advances while sound waits too.
int32_t ADXM_WaitVsync() {
  port_wait_vsync();
  return 0;
}

}  // extern "C"
