// The places of the port's routines that stop the run, free memory or unload a pack, and of the
// host's set-up of the picture: the module's legitimate caller arms a place just before it calls
// the routine and disarms it after, and the routine runs only while its place is armed. The state
// is the host's, so rule code, which writes module memory, cannot arm a place; a routine reached
// any other way (its slot planted in a game function pointer, a call nested inside rule code)
// refuses, with a line naming the pack.
#include "host/run_places.h"

#include <stdio.h>

#include "host/gameplay_pack.h"
#include "host/imports.h"
#include "host/pack_stop_status.h"
#include "host/rules_record.h"
#include "port/runtime/run_places.h"

extern "C" void Z_envZ_port_host_rules_game_walk(Z_env_instance_t*, int32_t entering);

namespace {

bool armed[port_place_count];

const char* const routine_of[port_place_count] = {
    "the fault report", "the title check", "the heap release", "the rule module's reset",
    "the gameplay pack's reset", "the graphics set-up", "the change of the video settings",
};

bool known(int32_t place) { return place >= 0 && place < port_place_count; }

// The set-up of the picture: what the game does only when it starts its renderer or the player
// changes the video settings. A pack that brings the game there any other way is told in its
// status entry too, since the run goes on without the set-up.
bool picture_set_up(int32_t place) {
  return place == port_place_graphics_start || place == port_place_video_settings;
}

// The status words of a refused set-up, as the launcher shows them after "Loaded by the game at
// its last start: ".
void note_set_up_refused(const char* pack, int32_t place, bool inside_rules) {
  char words[256];
  snprintf(words, sizeof words, "it brought the game to %s %s: the game refused and went on",
           place == port_place_graphics_start ? "set up its graphics again" : "change its video settings",
           inside_rules ? "from its own rule call" : "through a game function pointer it had changed");
  host_pack_status_note_standing(pack, words);
}

// The time of a refused set-up, counted as the pack's share of the frames (when a pack is loaded)
// as the game's walks over the lists it made are (host/rules_game_walks.h), through their entry.
class pack_cost_scope {
 public:
  explicit pack_cost_scope(bool counted) : counted_(counted) {
    if (counted_) Z_envZ_port_host_rules_game_walk(nullptr, 1);
  }
  ~pack_cost_scope() {
    if (counted_) Z_envZ_port_host_rules_game_walk(nullptr, 0);
  }

 private:
  bool counted_;
};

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
bool host_place_due(int32_t place) {
  if (!known(place)) return false;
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
  if (due) return true;
  // A set-up of the picture names the boot's pack even when no rule code of it ran (its data
  // patches may have planted the slot), and what its refusal takes is the pack's share.
  bool set_up = picture_set_up(place);
  if (set_up && !pack[0]) pack = host_gameplay_pack();
  pack_cost_scope cost(set_up);
  if (said[place]) return false;
  said[place] = true;
  const char* how = inside_rules ? "from the pack's own rule call" : "out of its place, through a game function pointer";
  if (pack[0]) {
    fprintf(stderr, "[rules] %s: %s refused: it was reached %s\n", pack, routine_of[place], how);
  } else {
    fprintf(stderr, "[boot] %s refused: it was reached %s\n", routine_of[place], how);
  }
  fflush(stderr);
  if (pack[0] && set_up) note_set_up_refused(pack, place, inside_rules);
  return false;
}

HOST_IMPORT(port_host_place_due)(Z_env_instance_t*, int32_t place) -> int32_t { return host_place_due(place) ? 1 : 0; }
