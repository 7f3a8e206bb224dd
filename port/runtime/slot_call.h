// Function-table slots. In module code a function's address is its index in the function table;
// game tables and records keep handlers as u32 slots. This header is the one place where a slot
// turns back into a call.
#pragma once
#include <stdint.h>

#include "port/runtime/absent_services.h"

// Entries in the module's function table. Entry 0 is the linker's null entry, so a usable slot
// lies in [1, size).
__attribute__((target("reference-types"))) static inline uint32_t port_slot_table_size() {
  uint32_t n;
  __asm__("table.size __indirect_function_table\n\tlocal.set %0" : "=r"(n));
  return n;
}

template <typename Fn>
inline uint32_t port_slot_of(Fn* fn) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fn));
}

inline bool port_slot_valid(uint32_t slot) { return slot != 0 && slot < port_slot_table_size(); }

template <typename Fn>
struct port_slot_caller;

template <typename R, typename... A>
struct port_slot_caller<R(A...)> {
  static R call(uint32_t slot, const char* hole, A... args) {
    if (!port_slot_valid(slot)) {
      port_asm_hole(hole);
      return R();
    }
    return reinterpret_cast<R (*)(A...)>(static_cast<uintptr_t>(slot))(args...);
  }
};

template <typename... A>
struct port_slot_caller<void(A...)> {
  static void call(uint32_t slot, const char* hole, A... args) {
    if (!port_slot_valid(slot)) {
      port_asm_hole(hole);
      return;
    }
    reinterpret_cast<void (*)(A...)>(static_cast<uintptr_t>(slot))(args...);
  }
};

// Calls slot as a function of type Fn. A slot that names no entry of the table (0, or past its
// end) is reported as a hole under `hole` (the table or record field it came from) and the call
// is skipped with a zero result. A slot of the wrong type still traps: the table cannot tell.
template <typename Fn, typename... T>
inline auto port_slot_call(uint32_t slot, const char* hole, T... args) {
  return port_slot_caller<Fn>::call(slot, hole, args...);
}
