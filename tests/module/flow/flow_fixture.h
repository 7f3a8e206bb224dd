// Shared set-up of the work-system tests: the handler tables as boot fills them, fresh pools,
// a checked walk of a list and the hole counts.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"

namespace flow_test {

// The linker tables hold their slots once the boot step's fix-up list is applied.
inline void fresh_pools() {
  port_apply_fixups(port_fixup_list1);
  memset(&player_work, 0, sizeof(player_work));
  Work_init_all_all();
}

// Works of a list from top to end through +12, checked against the links back through +8 and
// the list's end and counter; returns the count, or -1 when the links disagree.
inline int32_t list_walk(uint32_t list, uint32_t* out, int32_t max) {
  int32_t n = 0;
  uint32_t prev = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) {
    if (work_at(a)->prev != prev || n >= max) return -1;
    out[n++] = a;
    prev = a;
  }
  if (Work_chain_end[list] != prev || Work_chain_ctr[list] != n) return -1;
  return n;
}

inline uint32_t hole_calls(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return port_holes[i].calls;
  }
  return 0;
}

}  // namespace flow_test
