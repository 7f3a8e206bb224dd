// The places of the port's routines that stop the run, free memory or unload a pack: the module's
// legitimate caller arms a place just before it calls the routine and disarms it after, and the
// routine runs only while its place is armed. The state is the host's, so rule code, which writes
// module memory, cannot arm a place; a routine reached any other way (its slot planted in a game
// function pointer, a call nested inside rule code) refuses, with a line naming the pack.
#include <stdio.h>

#include "host/imports.h"
#include "host/rules_record.h"
#include "port/runtime/run_places.h"

namespace {

bool armed[port_place_count];

const char* const routine_of[port_place_count] = {
    "the fault report", "the title check", "the heap release", "the rule module's reset",
    "the gameplay pack's reset",
};

bool known(int32_t place) { return place >= 0 && place < port_place_count; }

}  // namespace

HOST_IMPORT(port_host_place_arm)(Z_env_instance_t*, int32_t place, int32_t on) -> void {
  // Rule code never arms a place: a routine it reaches through the game runs as if planted.
  if (known(place)) armed[place] = on != 0 && !host_rules_running();
}

// 1 when the routine of the place may run now; otherwise the refusal's line (once a place), and 0.
// The resets never run inside a rule call, where they would free the running module. The heap
// release, which the game's memory hook holds for a loader the game calls it from, frees nothing
// while a pack's rule code is loaded: any game function pointer may have been planted with it,
// and a block of the rule engine freed under it would unload the pack.
HOST_IMPORT(port_host_place_due)(Z_env_instance_t*, int32_t place) -> int32_t {
  if (!known(place)) return 0;
  static bool said[port_place_count];
  bool inside_rules = host_rules_running();
  const char* pack = host_rules_pack()[0] ? host_rules_pack() : host_rules_suspect();
  bool due;
  if (place == port_place_rules_reset || place == port_place_gameplay_reset) {
    due = !inside_rules;
  } else if (place == port_place_free_entry) {
    due = !inside_rules && !pack[0];
  } else {
    due = armed[place];
  }
  if (due) return 1;
  if (said[place]) return 0;
  said[place] = true;
  const char* how = inside_rules ? "from the pack's own rule call" : "out of its place, through a game function pointer";
  if (pack[0]) {
    fprintf(stderr, "[rules] %s: %s refused: it was reached %s\n", pack, routine_of[place], how);
  } else {
    fprintf(stderr, "[boot] %s refused: it was reached %s\n", routine_of[place], how);
  }
  fflush(stderr);
  return 0;
}
