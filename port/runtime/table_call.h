// Calls through one cell of a handler table whose index comes from game state (a routine, mode
// or step byte, a character id, a move number). Those bytes are game data and plugin output, so
// an index past the table, an empty cell or a slot that names no function is a hole, never a
// read past the table or a call through whatever lies beyond it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/slot_call.h"

// The function an empty "?name" cell waits for among HOLES (COUNT of them, sorted by cell), or
// nullptr for a cell they do not name.
inline const char* port_cell_hole_among(const port_cell_hole* holes, uint32_t count, const uint32_t* cell) {
  uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cell));
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (holes[mid].cell < address) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < count && holes[lo].cell == address ? holes[lo].name : nullptr;
}

// The function an empty "?name" cell of the registry waits for, or nullptr for a cell meant to
// stay empty.
inline const char* port_cell_hole_name(const uint32_t* cell) {
  return port_cell_hole_among(port_cell_holes, port_cell_hole_count, cell);
}

// Calls cell `index` of `table` (count cells) as a function of type Fn. A cell waiting for a
// function not built yet (one of HOLES) is the hole of that function; any other bad index or cell
// the hole "name[index]". The call is then skipped with a zero result.
template <typename Fn, typename... T>
inline auto port_table_call_among(const port_cell_hole* holes, uint32_t hole_count, const uint32_t* table,
                                  size_t count, int32_t index, const char* name, T... args) {
  const char* hole = nullptr;
  if (index >= 0 && static_cast<size_t>(index) < count) {
    uint32_t slot = table[index];
    if (port_slot_valid(slot)) return port_slot_call<Fn>(slot, name, args...);
    hole = port_cell_hole_among(holes, hole_count, &table[index]);
  }
  if (!hole) hole = port_hole_name_at(name, index);
  return port_slot_call<Fn>(0, hole, args...);
}

// The same over the registry's waiting cells.
template <typename Fn, typename... T>
inline auto port_table_call(const uint32_t* table, size_t count, int32_t index, const char* name,
                            T... args) {
  return port_table_call_among<Fn>(port_cell_holes, port_cell_hole_count, table, count, index, name, args...);
}

template <typename Fn, size_t N, typename... T>
inline auto port_table_call(const uint32_t (&table)[N], int32_t index, const char* name, T... args) {
  return port_table_call<Fn>(&table[0], N, index, name, args...);
}
