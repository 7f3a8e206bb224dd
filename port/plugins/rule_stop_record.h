// What rule code is doing while it runs, kept in the game module's memory where the host reads it
// when the run stops inside a game function that rule code called (a host trap, the game's own
// abort), so that the stop names its pack. Every field is a 32-bit word, the same on both sides.
#pragma once
#include <stdint.h>

struct port_rules_stop_record {
  uint32_t running;        // calls into the module nested now; 0 when no rule code runs
  uint32_t pack;           // module address of the pack's id
  uint32_t place;          // module address of the hook's name, or of "start code"; 0 for neither
  uint32_t function;       // the module function the outermost call entered
  uint32_t function_name;  // module address of its export name, or 0
  uint32_t game_function;  // module address of the game function's name while rule code calls it, else 0
  char line[256];          // the "[rules]" line of a stop the module itself detected, else empty
};
static_assert(sizeof(port_rules_stop_record) == 280, "the host reads the record by this layout");
