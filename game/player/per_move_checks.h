// The named per-move checks: each is one row of the command-row protocol and a function of its own
// under its name, so that a rule module resolving the name gets the list's behaviour. A table line
// of per_move_checks_specials.cpp or per_move_checks_supers.cpp is the one place a member's values
// stand; members that behave alike run one row under each of their names.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/player/command_row.h"

namespace per_move {

constexpr command_row::Row as_super(command_row::Row row) {
  row.start = command_row::Start::super;
  return row;
}

}  // namespace per_move

// A member's row (`NAME_row`) without its function: the member's own function runs it.
#define PER_MOVE_ROW(name, ...) constexpr command_row::Row name##_row = {__VA_ARGS__};
#define PER_MOVE_SUPER_ROW(name, ...) constexpr command_row::Row name##_row = per_move::as_super({__VA_ARGS__});

// A member's row and the function of its name that runs it.
#define PER_MOVE_SPECIAL(name, ...) \
  PER_MOVE_ROW(name, __VA_ARGS__)   \
  extern "C" int32_t name(PLW* p) { return command_row::run(p, name##_row); }
#define PER_MOVE_SUPER(name, ...)       \
  PER_MOVE_SUPER_ROW(name, __VA_ARGS__) \
  extern "C" int32_t name(PLW* p) { return command_row::run(p, name##_row); }

// A name that behaves as another member: its own function, the other's row.
#define PER_MOVE_SAME(name, as) \
  extern "C" int32_t name(PLW* p) { return command_row::run(p, as##_row); }
