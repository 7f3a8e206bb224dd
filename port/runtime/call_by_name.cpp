/*
 * Finds a symbol by name with a binary search and returns its value as a function slot or a data
 * address, or 0 when the name is unknown or of the other kind.
 */
#include "port/runtime/call_by_name.h"

#include <string.h>

const port_guest_symbol* port_guest_symbol_find(const char* name) {
  uint32_t lo = 0, hi = port_guest_symbol_count;
  // The range is half open, so an empty table gives null at once.
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    int c = strcmp(port_guest_symbols[mid].name, name);
    if (c == 0) return &port_guest_symbols[mid];
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return nullptr;
}

uint32_t port_function_slot(const char* name) {
  const port_guest_symbol* s = port_guest_symbol_find(name);
  return s && s->kind == port_guest_symbol_function ? s->value : 0;
}

uint32_t port_data_symbol_address(const char* name) {
  const port_guest_symbol* s = port_guest_symbol_find(name);
  return s && s->kind == port_guest_symbol_data ? s->value : 0;
}
