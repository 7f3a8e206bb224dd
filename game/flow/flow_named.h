// Handler tables and routines of the game flow that other parts of the game own: reached by name
// through the guest symbol table, so a table or routine that is not built yet is a reported hole.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

// A table of slots known by its data symbol and its cell count: cell(i) is 0 (a hole when
// called) while the table is missing or i lies past its cells.
struct flow_named_table {
  const char* name;
  uint32_t cells;
  uint32_t address;
  bool looked_up;

  uint32_t cell(uint32_t i) {
    if (!looked_up) {
      address = port_data_symbol_address(name);
      looked_up = true;
    }
    if (address == 0 || i >= cells) return 0;
    return port_at<uint32_t>(address)[i];
  }
};

// The slot of a named routine for a table cell or a work's move slot; a missing routine is
// reported as a hole and gives 0.
template <typename Fn>
inline uint32_t flow_slot_of(port_named<Fn>& fn) {
  if (fn.present()) return fn.slot;
  port_asm_hole(fn.name);
  return 0;
}
