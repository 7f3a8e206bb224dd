// The slide of a move step whose x speed comes from a table of game data indexed by the frame
// value +177: read again every frame, so a frame that carries no value takes entry 0.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/absent_services.h"

// The speed of entry +177 toward the facing, the value cleared, one x step. A value past the
// table's entries reads no speed (the hole "table[index]"); the step moves on the speed it had.
inline void mv_slide_by_table(PLW* p, const int32_t* table, uint32_t size, const char* name) {
  uint8_t i = p->wk.frame_b2;
  if (i >= size / 4) {
    port_asm_hole(port_hole_name_at(name, i));
  } else {
    p->wk.speed_x = mv_toward_facing(p, table[i]);
  }
  p->wk.frame_b2 = 0;
  pl_rate_add_x(p);
}
#define MV_SLIDE_BY_TABLE(p, table) mv_slide_by_table(p, table, port_data_size_##table, #table)
