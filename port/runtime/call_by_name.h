// Calls into functions that other parts of the module may not have yet. Such a callee is found
// by its name in the guest symbol table at its first call; while the table has no function of
// that name, every call is reported as a hole under the name (printed once, counted after) and
// skipped with a zero result. The caller states the callee's type: a callee that is built with
// another wasm type traps at the call, as any mismatched indirect call does.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/slot_call.h"

// The symbol of that name, or 0 (binary search of the byte-ordered table).
const port_guest_symbol* port_guest_symbol_find(const char* name);
// The function-table slot of the named function, or 0 when the table has no function of the name.
uint32_t port_function_slot(const char* name);
// The module address of the named data symbol, or 0.
uint32_t port_data_symbol_address(const char* name);

template <typename Fn>
struct port_named;

template <typename R, typename... A>
struct port_named<R(A...)> {
  const char* name;
  uint32_t slot;
  bool looked_up;

  R operator()(A... args) {
    if (!looked_up) {
      slot = port_function_slot(name);
      looked_up = true;
    }
    return port_slot_call<R(A...)>(slot, name, args...);
  }
  bool present() {
    if (!looked_up) {
      slot = port_function_slot(name);
      looked_up = true;
    }
    return slot != 0;
  }
};
