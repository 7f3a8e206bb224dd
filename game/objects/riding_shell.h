// The shell an attached object rides on: a record of the hit-check pool named by an address the
// object or its owner keeps (+20, or the owner's +940).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"

// True when `s` is the start of one of the hit-check pool's records.
inline bool obj_pooled_shell(const HITCK_WORK* s) {
  constexpr uint32_t pool = sizeof Hitck_work / sizeof Hitck_work[0];
  uint32_t at = port_addr(s) - port_addr(&Hitck_work[0]);
  return at < pool * sizeof(HITCK_WORK) && at % sizeof(HITCK_WORK) == 0;
}

// The shell at `addr`, or nullptr for 0; an address that is no record of the pool is the hole
// `hole` and counts as 0.
inline HITCK_WORK* obj_shell_at(uint32_t addr, const char* hole) {
  if (addr == 0) return nullptr;
  HITCK_WORK* s = port_at<HITCK_WORK>(addr);
  if (obj_pooled_shell(s)) return s;
  port_asm_hole(hole);
  return nullptr;
}
