// Calls through one cell of a handler table whose index comes from game state (a routine, mode
// or step byte, a character id, a move number). Those bytes are game data and plugin output, so
// an index past the table, an empty cell or a slot that names no function is a hole, never a
// read past the table or a call through whatever lies beyond it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/slot_call.h"

// The function an empty "?name" cell waits for, or nullptr for a cell meant to stay empty.
inline const char* port_cell_hole_name(const uint32_t* cell) {
  uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cell));
  uint32_t lo = 0, hi = port_cell_hole_count;
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (port_cell_holes[mid].cell < address) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < port_cell_hole_count && port_cell_holes[lo].cell == address ? port_cell_holes[lo].name
                                                                          : nullptr;
}

// Calls cell `index` of `table` (count cells) as a function of type Fn. A cell waiting for a
// function not built yet is the hole of that function; any other bad index or cell the hole
// "name[index]". The call is then skipped with a zero result.
template <typename Fn, typename... T>
inline auto port_table_call(const uint32_t* table, size_t count, int32_t index, const char* name,
                            T... args) {
  const char* hole = nullptr;
  if (index >= 0 && static_cast<size_t>(index) < count) {
    uint32_t slot = table[index];
    if (port_slot_valid(slot)) return port_slot_call<Fn>(slot, name, args...);
    hole = port_cell_hole_name(&table[index]);
  }
  if (!hole) hole = port_hole_name_at(name, index);
  return port_slot_call<Fn>(0, hole, args...);
}

template <typename Fn, size_t N, typename... T>
inline auto port_table_call(const uint32_t (&table)[N], int32_t index, const char* name, T... args) {
  return port_table_call<Fn>(&table[0], N, index, name, args...);
}
