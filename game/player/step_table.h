// The characters' own step and move tables (normal-attack steps by stance and kind, special moves
// by number, throw and intro steps), listed by character in the generated char_dispatch_tables.h.
#pragma once
#include <stdint.h>

#include "char_dispatch_tables.h"
#include "game/flow/work.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

// The tables of pl_atck_tables by kind.
enum pl_atck_table : uint32_t {
  pl_atck_stand_punch = 0,
  pl_atck_stand_kick = 1,
  pl_atck_crouch_punch = 2,
  pl_atck_crouch_kick = 3,
  pl_atck_air = 4,
};

// The columns of pl_nage_tables.
enum pl_nage_column : uint32_t {
  pl_nage_ground_punch = 0,
  pl_nage_ground_kick = 1,
  pl_nage_air_punch = 2,
  pl_nage_air_kick = 3,
  pl_nage_kind2 = 4,  // the CPU script's kind 2, for the characters that have one
};

// The throw step table of character c (below 48) for the thrower's kind (+476) and stance (+504).
const pl_step_table& pl_nage_table(const PLW* p, uint32_t c);

// Runs cell `index` of a step or move table with the player. The index is a step byte or a move
// number of the game state: one past the filled cells (or negative) is the hole "table[index]"
// and runs nothing; a cell whose handler is not built yet is that handler's hole.
inline int32_t pl_step_table_call(const pl_step_table& t, int32_t index, PLW* p) {
  return port_table_call<int32_t(PLW*)>(port_at<const uint32_t>(t.address), t.count, index, t.name, p);
}
