// Programs run whole by tests/e2e/frame.cmake: GPU frames flipped on the recording back end, for
// the statistics line that PORT_GPU_STATS asks for.
#include "port/hal/gpu_frame.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

SCENARIO(gpu_flips_120) {
  hal_test::frame_scope frame(640, 448, true);
  for (int i = 0; i < 120; i++) flFlip();
  port_test::write(port_gpu_frame.frame_counter == 120 ? "flipped 120\n" : "flip count wrong\n");
}
