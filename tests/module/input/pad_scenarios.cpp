// Programs run whole by tests/e2e/input.cmake: the pad import seen from the module, frame by
// frame, and the rumble import.
#include <stdlib.h>

#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"

namespace {

int pad_arg(int i, int fallback) { return i < port_test::scenario_argc ? atoi(port_test::scenario_argv[i]) : fallback; }

// "frame result p1-buttons p1-sticks p2-buttons p2-sticks" for each frame 1..count; every frame
// is read twice, and the second read must give what the first gave.
void pad_frames(int count) {
  for (int f = 1; f <= count; f++) {
    port_host_frame(static_cast<uint32_t>(f));
    uint32_t words[4] = {1, 2, 3, 4}, again[4] = {5, 6, 7, 8};
    uint32_t r = port_host_pad_read(words);
    uint32_t r2 = port_host_pad_read(again);
    port_test::write_dec(f);
    port_test::write(" ");
    port_test::write_hex(r);
    for (uint32_t w : words) {
      port_test::write(" ");
      port_test::write_hex(w);
    }
    if (r2 != r || (r == 0 && (again[0] != words[0] || again[1] != words[1] || again[2] != words[2] || again[3] != words[3])))
      port_test::write(" differs");
    port_test::write("\n");
  }
}

}  // namespace

// pad_frames COUNT: COUNT frames of pad reads, then a normal end.
SCENARIO(pad_frames) { pad_frames(pad_arg(0, 30)); }

// pad_frames_then_trap COUNT: the same, then a trap.
SCENARIO(pad_frames_then_trap) {
  pad_frames(pad_arg(0, 30));
  __builtin_trap();
}

// A record that runs past the end of memory.
SCENARIO(pad_read_at_end) {
  uint32_t end = static_cast<uint32_t>(__builtin_wasm_memory_size(0) * 65536u);
  port_host_pad_read(reinterpret_cast<uint32_t*>(end - 8));
  port_test::write("not reached\n");
}

// rumble_twice PORT: the motors of PORT asked on twice, then off.
SCENARIO(rumble_twice) {
  uint32_t port = static_cast<uint32_t>(pad_arg(0, 1));
  port_host_rumble(port, 1, 200);
  port_host_rumble(port, 0, 255);
  port_host_rumble(port, 0, 0);
  port_test::write("rumbled\n");
}
