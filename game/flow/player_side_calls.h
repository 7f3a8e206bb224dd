// Routines of other subsystems that the per-side flow, the continue screen and the game-over
// screen call: the built ones through a pointer, the others by name (menus and name entry,
// effects, saves, stages; a missing one is a hole reported once and skipped). Tests put their own
// versions in these slots.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// The game's text-line print, (x, y, colour, format, ...), through a pointer a test may point at
// a recorder; the flow always passes a finished text through "%s".
struct side_print {
  using print_fn = void(int32_t, int32_t, int32_t, const char*, ...);
  print_fn* fn;
  print_fn* const real;
  void operator()(int32_t x, int32_t y, int32_t colour, const char* text) const { fn(x, y, colour, "%s", text); }
};

namespace side_call {

extern side_print GTrPrint;
// Joining, the boss mode and the continue's difficulty.
extern port_routine<void(PLW*)> to_game_init;
extern port_routine<void(PLW*)> BossModeCk;
// The ranking name entry.
extern port_routine<int32_t(PLW*)> name_time_limit;
extern port_routine<void(PLW*)> slang_check;
extern port_routine<void(PLW*)> ne_flash_sub;
extern port_routine<void()> name_entry_set;
// The continue screen's pieces, the next stage and the opponent's colours.
extern port_routine<WORK*()> continue_set00;
extern port_routine<void(PLW*)> next_stage_set;
extern port_routine<int32_t(int32_t, int32_t)> Pl_color_set;
// Stage fog and light, the game-over sand storm, the system save.
extern port_routine<void(int32_t)> fog_init;
extern port_routine<void(int32_t)> light_set;
extern port_routine<void(WORK*)> sand_storm;
extern port_routine<int32_t()> AutoSave;

}  // namespace side_call
