// Programs for the whole-program cases of the absent-service reporters: their printed lines and
// their strict stops.
#include <stdio.h>

#include "port/runtime/absent_services.h"
#include "port/runtime/console_services.h"
#include "port/runtime/flip_count.h"
#include "tests/module/framework/module_test.h"

SCENARIO(hole_twice) {
  port_asm_hole("scenario_hole");
  port_asm_hole("scenario_hole");
  printf("hole %s calls %u first frame %u\n", port_holes[0].name, port_holes[0].calls, port_holes[0].first_flip);
}

SCENARIO(hole_table_full) {
  static char names[port_hole_capacity + 1][8];
  for (int i = 0; i <= port_hole_capacity; i++) snprintf(names[i], sizeof names[i], "h%d", i);
  for (int i = 0; i < port_hole_capacity; i++) port_asm_hole(names[i]);
  // The table is full: the next new name is not recorded and prints on every call.
  port_asm_hole(names[port_hole_capacity]);
  port_asm_hole(names[port_hole_capacity]);
  port_asm_hole(names[0]);
  printf("count %d, first %s calls %u, last %s\n", port_hole_count, port_holes[0].name, port_holes[0].calls,
         port_holes[port_hole_count - 1].name);
}

SCENARIO(refused_twice) {
  int32_t a = WaitSema(1);
  int32_t b = WaitSema(1);
  int32_t c = modem_module_initialize();
  printf("results %d %d %d\n", a, b, c);
}

SCENARIO(stubs_twice) {
  FlushCache(0);
  FlushCache(0);
  sceGsSyncPath();
  printf("stubs done\n");
}

SCENARIO(live_args) {
  port_live_arg("exbs:1384");
  port_live_arg("exbs:1384");
  port_live_arg("win:813");
  printf("live args %d\n", port_live_arg_count);
}

SCENARIO(adapter_log) {
  // Uses before the log is open only set the flag.
  static uint8_t early, first, second;
  port_adapter_first_use(&early, "LoadBin__as_i32i32i32i32_i32");
  port_adapter_log = stdout;
  port_adapter_first_use(&first, "Main_Loop__as__i32");
  port_adapter_first_use(&early, "LoadBin__as_i32i32i32i32_i32");
  port_flip_count = 12;
  port_adapter_first_use(&second, "FontPut__as_f32i32_i32");
  port_adapter_first_use(&first, "Main_Loop__as__i32");
  port_adapter_log = nullptr;
}
