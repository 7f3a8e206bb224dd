// The special-move routines of fighters 0x0f-0x1d and their sub-dispatchers: each runs the cell
// of its table that a byte of the player record picks, in one of the family's forms. The list is
// game/chars/special_moves_0f_1d.def; the steps in the cells are the fighters' own units (until
// one is built its cell is its hole).
#include "data_symbols.h"
#include "game/chars/move_framework.h"

namespace {

int32_t index_step(const PLW* p) { return mv_step(p); }
int32_t index_strength(const PLW* p) { return p->strength; }
int32_t index_byte_32(const PLW* p) { return p->wk.kind[0]; }
int32_t index_byte_33(const PLW* p) { return p->wk.kind[1]; }
int32_t index_byte_962(const PLW* p) { return mv_char_field<962, uint8_t>::get(p); }
int32_t index_byte_963(const PLW* p) { return mv_char_field<963, uint8_t>::get(p); }
int32_t index_byte_964(const PLW* p) { return mv_char_field<964, uint8_t>::get(p); }

}  // namespace

// The table's name is a macro of the registry, so it is pasted at once.
#define MV_MEMBER(fn, table, index, form)                                                     \
  extern "C" int32_t fn(PLW* p) {                                                             \
    return form(pl_step_table{port_data_addr_##table, port_data_size_##table / 4, #table},    \
                index_##index(p), p);                                                         \
  }
#include "game/chars/special_moves_0f_1d.def"
#undef MV_MEMBER
