// Shared set-up of the work-system tests: the linker tables as the boot step fills them, and a
// fresh pool state.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"

namespace flow_test {

// Writes the fix-up list's slots into the cells of the two linker tables, as boot does.
inline void install_linker_tables() {
  for (const port_fixup_pair* p = port_fixup_list1; p->cell != 0; p++) {
    bool work_cell = p->cell >= port_data_addr_Pull_work_jmp__111 &&
                     p->cell < port_data_addr_Pull_work_jmp__111 + port_data_size_Pull_work_jmp__111;
    bool hitck_cell = p->cell >= port_data_addr_Pull_hitck_jmp__228 &&
                      p->cell < port_data_addr_Pull_hitck_jmp__228 + port_data_size_Pull_hitck_jmp__228;
    if (work_cell || hitck_cell) *mem_at<uint32_t>(p->cell) = p->slot;
  }
}

inline void fresh_pools() {
  install_linker_tables();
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
