// What the IF tests and the CASE tests share: their operands, their answers (a true test reads on,
// a false one passes over its block or seeks the next case) and the conditions both sets ask.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"

namespace script_tests {

// The test's word operand; false when it could not be read (the read has then stopped).
inline bool operand(uint16_t& n) {
  n = cpu_read::fetch_word();
  return !cpu_read::stopped();
}
// The same, with the operand kept in +1180 for the checks that read it later.
inline bool kept_operand(PLW* p, uint16_t& n) {
  if (!operand(n)) return false;
  p->cpu_jump_control = n;
  return true;
}

inline void answer_if(PLW* p, bool yes) {
  if (yes) {
    cpu_read::go_on(p);
  } else {
    cpu_read::seek(p, p->cpu_if_depth, if_read_sub);
  }
}
inline void answer_case(PLW* p, bool yes) {
  if (yes) {
    cpu_read::go_on(p);
  } else {
    cpu_read::seek(p, p->cpu_switch_depth, sw_read_sub);
  }
}

inline const PLW* opp(const PLW* p) { return cpu_moves::opponent(p); }

inline bool super_ready(PLW* p, uint16_t n) {
  if (n == 48 || n == 96) return cpu_call::super_ck(p) != 0;
  if (n == 144) return cpu_call::super3_ck(p) != 0;
  return false;
}

// The opponent's latest shell in its move phase; one outside module memory counts as none.
bool shell_moving(const PLW* p);
// The gap between the player and the attack box of the opponent's latest shell (any phase but
// init); false when there is no usable shell.
bool shell_gap(const PLW* p, int32_t& gap);

inline int8_t jump_direction(const PLW* p) { return static_cast<int8_t>(p->wk.kind[2]); }  // +34
// The opponent jumping by its own move, in a given direction of the player whose +34 is read.
inline bool jumping(const PLW* p, const PLW* whose, int8_t dir) {
  return opp(p)->airborne == 1 && jump_direction(whose) == dir;
}
// The opponent's y against a height above a floor, as a signed 16-bit sum.
inline int16_t above(uint16_t n, int16_t floor) { return static_cast<int16_t>(n + static_cast<uint16_t>(floor)); }

}  // namespace script_tests
