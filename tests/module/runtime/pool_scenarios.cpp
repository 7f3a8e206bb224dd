// Programs for the whole-program cases of the memory pool and the signal report.
#include <stdio.h>

#include "port/runtime/absent_services.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/signals.h"
#include "tests/module/framework/module_test.h"

// Before the graphics library's start sets the pool up, an allocation and a mark set nothing up.
SCENARIO(pool_before_set_up) {
  port_mem_mark mark = {1, 1};
  port_mem_mark_take(&mark);
  uint32_t early = port_mem_alloc(1, 0);
  printf("before: block %u ready %d raw %u mark %u\n", early, port_mem_arena.ready, port_mem_arena.raw, mark.position);
  port_mem_init(port_mem_default_size);
  uint32_t block = port_mem_alloc(1, 0);
  printf("ready %d size %u first block at begin %d low moved %u\n", port_mem_arena.ready,
         port_mem_arena.end - port_mem_arena.begin, block == port_mem_arena.begin, port_mem_arena.low - block);
}

SCENARIO(pool_refused) { port_mem_init(0xFFFFFF00u); }

SCENARIO(signal_after_holes) {
  port_signal_install(11);
  port_signal_install(7);
  port_asm_hole("first_hole");
  port_asm_hole("second_hole");
  port_asm_hole("first_hole");
  port_signal_deliver(port_test::scenario_argc > 0 ? 7 : 11);
  printf("not reached\n");
}

SCENARIO(signal_without_holes) {
  port_signal_install(11);
  port_signal_deliver(11);
  printf("not reached\n");
}
