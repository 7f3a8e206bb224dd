// Programs run whole by tests/e2e/hal.cmake: the first drawing call's choice of path, with the real
// host answering, or with a host that accepts the GPU start.
#include "port/hal/render_state.h"
#include "port/hal/renderer.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/recording_backend.h"

namespace {
void report_active() {
  port_test::write(port_gpu_active() ? "gpu active 1\n" : "gpu active 0\n");
}
}  // namespace

SCENARIO(hal_gpu_active) { report_active(); }

SCENARIO(hal_gpu_accepting) {
  hal_test::host_answer_scope host(1);
  report_active();
}

SCENARIO(hal_gif_packets) {
  for (int i = 0; i < 3; i++) flpsAddQueue(nullptr);
  port_test::write(port_gif_packets_dropped == 3 ? "dropped 3\n" : "dropped count wrong\n");
}
