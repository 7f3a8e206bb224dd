// Programs for the whole-program cases of the frame loop's start-up, hooks and run-end report.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/frame_loop.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace {

void fill_system_records() {
  for (uint32_t i = 0; i < sizeof SystemWork; i++) SystemWork[i] = static_cast<uint8_t>(i * 7 + 3);
  uint8_t* psw = reinterpret_cast<uint8_t*>(Psw);
  for (uint32_t i = 0; i < sizeof Psw; i++) psw[i] = static_cast<uint8_t>(0xA0 ^ i);
}

}  // namespace

// The start-up puts the title-entry check in the first title-waiting cell; the game reaching it
// runs the check. Argument: the capture file, if any.
SCENARIO(title_entry) {
  port_boot_capture = port_test::scenario_argc > 0 ? port_test::scenario_argv[0] : nullptr;
  fill_system_records();
  port_boot_start();
  port_slot_call<void()>(demo_wait_jmp__145[0], "demo_wait_jmp__145");
  printf("title entry check returned\n");
}

// A frame whose game code writes below 0x1000 ends at its frame hook.
SCENARIO(low_page_write) {
  port_on_frame();
  volatile uint8_t* low = reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(0x800));
  *low = static_cast<uint8_t>(*low ^ 0x5A);
  port_on_frame();
  printf("not stopped\n");
}

namespace {
__attribute__((noinline)) void frame_hook_deeper() {
  volatile uint8_t pad[64];
  pad[0] = 1;
  port_on_frame();
  (void)pad[0];
}
}  // namespace

SCENARIO(stack_moved) {
  port_on_frame();
  frame_hook_deeper();
  printf("not stopped\n");
}

// The run-end report's timing figures from 20 samples 1..20 given out of order.
SCENARIO(timing_report) {
  port_boot_timing = true;
  port_boot_timing_from = 3;
  for (uint32_t i = 0; i < 20; i++) port_timing.samples[i] = static_cast<double>((i * 7) % 20 + 1);
  port_timing.count = 20;
  port_timing.wall_start = port_now_ms() - 400.0;
  port_flip_count = 23;
  port_boot_report();
}

// The health aids on a fight frame: vitality at +324, maximum at +328.
SCENARIO(hp_aids) {
  SystemWork[0] = 2;
  const int16_t vitality[2] = {static_cast<int16_t>(atoi(port_test::scenario_argv[0])),
                               static_cast<int16_t>(atoi(port_test::scenario_argv[1]))};
  for (int p = 0; p < 2; p++) {
    uint8_t* plw = reinterpret_cast<uint8_t*>(&player_work[p]);
    int16_t m = 144;
    memcpy(plw + 324, &vitality[p], 2);
    memcpy(plw + 328, &m, 2);
  }
  port_on_flip();
  int16_t v[2];
  memcpy(&v[0], reinterpret_cast<uint8_t*>(&player_work[0]) + 324, 2);
  memcpy(&v[1], reinterpret_cast<uint8_t*>(&player_work[1]) + 324, 2);
  printf("vitality %d %d\n", v[0], v[1]);
}

// A state-hash line and a RAM dump of the same frame, with a system record that is not zero.
SCENARIO(state_hash_dump) {
  fill_system_records();
  port_state_hash_log = fopen(port_test::scenario_argv[0], "w");
  port_flip_count = 4;
  port_on_flip();
  fclose(port_state_hash_log);
  port_state_hash_log = nullptr;
}
