// The per-character tables: 48 cells indexed by the player's character id (+1). Character data
// and ids come from the disc and from gameplay plugins, so an id of 48 or more reads no cell.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/graphics/module_range.h"
#include "port/runtime/table_call.h"

constexpr uint32_t pl_char_count = 48;

// Runs the player's cell of a handler table `name`: a cell waiting for a function not built yet
// is the hole of that function, an empty cell or an id past the table the hole "name[id]".
inline int32_t pl_char_cell_call(const uint32_t* table, PLW* p, const char* name) {
  return port_table_call<int32_t(PLW*)>(table, pl_char_count, p->wk.char_id, name, p);
}

// The player's entry of a per-character data table; an id past the table reads 0.
template <typename T>
inline T pl_char_entry(const T (&table)[pl_char_count], const PLW* p) {
  uint8_t c = p->wk.char_id;
  return c < pl_char_count ? table[c] : T();
}
