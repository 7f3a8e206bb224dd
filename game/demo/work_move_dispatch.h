// The one dispatcher of the work-move families of the select screens and the demo scenes: a
// byte of the work (signed) picks a cell of the family's handler table, called with the work.
// The byte is game state, so an index past the table or an empty cell is a hole named after the
// table, never a call through whatever lies beyond it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/table_call.h"

extern "C" void work_move_dispatch(WORK* work, uint32_t byte, const uint32_t* table, uint32_t cells, const char* name);

template <size_t N>
inline void work_move_dispatch(WORK* work, uint32_t byte, const uint32_t (&table)[N], const char* name) {
  work_move_dispatch(work, byte, &table[0], N, name);
}
