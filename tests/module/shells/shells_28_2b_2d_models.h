// Models of the steps another issue builds around the shells of characters 0x28, 0x2b and 0x2d:
// their starters' records and the vanish steps and 0x2b's kind mover bound into the cells that
// wait for them, so the shells run whole before those land.
#pragma once
#include <stdint.h>

#include "game/shells/shell_frame.h"
#include "tests/module/shells/shell_fixture.h"

namespace shells_28_2b_2d {

// A record as the starters make it: the entry, kind and member (+33), counted in the owner's
// books (0x2b's and 0x2d's move steps count what their starters do not).
inline HITCK_WORK* started(PLW* p, uint32_t entry, uint8_t kind, uint8_t member = 0) {
  HITCK_WORK* s = shell_create(p, {entry, kind, false});
  if (s == nullptr) return nullptr;
  s->wk.kind[shell_kind2_byte] = member;
  shell_count_up(p);
  return s;
}

// The detach every first vanish step starts with; 0x28's first steps do only that.
inline void model_detach(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
}

inline void model_2b_00_move(HITCK_WORK* s) {
  shell_call(pshl2b_00_jmp_tbl__52, shell_phase(s), "pshl2b_00_jmp_tbl__52", s);
}

// Every die table's first cell `first` (the detach when 0), its second the end-then-play step.
inline void bind_models(uint32_t first_2b = 0, uint32_t first_2d = 0) {
  uint32_t detach = port_slot_of(model_detach), end = port_slot_of(shell_die1);
  pshl28_00_die_tbl__145[0] = pshl28_03_die_tbl__216[0] = detach;
  pshl2b_00_die_tbl__85[0] = first_2b != 0 ? first_2b : detach;
  pshl2d_00_die_tbl__146[0] = first_2d != 0 ? first_2d : detach;
  pshl28_00_die_tbl__145[1] = pshl28_03_die_tbl__216[1] = pshl2b_00_die_tbl__85[1] = pshl2d_00_die_tbl__146[1] = end;
  pshl2b_jmp_tbl__44 = port_slot_of(model_2b_00_move);
}

}  // namespace shells_28_2b_2d
