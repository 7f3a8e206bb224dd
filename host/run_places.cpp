// The places of the port's routines that stop the run, free memory or unload a pack, and of the
// host's set-up of the picture: a routine runs only while its place is armed, and the state is the
// host's, so rule code, which writes module memory, cannot arm a place; a routine reached any
// other way (its slot planted in a game function pointer, a call nested inside rule code) refuses,
// with a line naming the pack. The module arms only the fault report's place, around its delivery,
// which has no slot and no caller a pack could reach. The host arms the rest from what it holds
// itself: its environment, whether rule code runs, its frame count and the presses it handed over.
#include "host/run_places.h"

#include <stdio.h>
#include <stdlib.h>

#include "host/gameplay_pack.h"
#include "host/frame_state.h"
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

bool env_on(const char* name) {
  const char* v = getenv(name);
  return v && v[0] && v[0] != '0';
}

// The GPU start: the game's own start of its renderer, which it makes once, as its first frame
// begins, on the GPU path the host's environment asks for. No restart is asked for by the host.
bool gpu_start_due() {
  static bool taken;
  if (taken || host_rules_running() || host_frame_count() != 0 || !env_on("PORT_GPU")) return false;
  taken = true;
  return true;
}

// Both players' buttons in one word, player 2's in the high half.
constexpr uint32_t both_players(uint32_t bits) { return bits | bits << 16; }
// Start, select and the eight attack buttons: the game's button set-up may make any of the
// attack buttons the menus' confirm or cancel. And left and right, which step a VIDEO row.
constexpr uint32_t decision_keys = both_players(0xFF09);
constexpr uint32_t step_keys = both_players(0x00A0);
// The frames from the press to the call it brings: the list's confirm to the VIDEO page's reading
// as it opens (the list's fade between), a confirm, cancel or step to its change (the same frame or
// the next), and the exit box's confirm to its quit (the box's fade).
constexpr uint32_t page_read_within = 40;
constexpr uint32_t change_within = 3;
constexpr uint32_t quit_from = 18, quit_to = 26;

// The presses as the host handed them over, by the host's own frame count.
struct press_record {
  uint32_t frame;  // of `words`
  uint32_t words, before;
  bool decided, stepped;
  uint32_t decided_at;  // the last frame a decision key went down
  uint32_t stepped_at;  // the last frame left or right was held
};
press_record presses;
bool video_page_open;

bool ago_within(bool seen, uint32_t at, uint32_t from, uint32_t to) {
  uint32_t ago = host_frame_count() - at;
  return seen && ago >= from && ago <= to;
}

}  // namespace

HOST_IMPORT(port_host_place_arm)(Z_env_instance_t*, int32_t place, int32_t on) -> void {
  // Rule code never arms a place: a routine it reaches through the game runs as if planted.
  if (place == port_place_signal_report) armed[place] = on != 0 && !host_rules_running();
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
  } else if (place == port_place_title_check) {
    // Only a harness run ends at the title: the host's environment says which, not the module's.
    due = !inside_rules && !getenv("PORT_BOOT_PAST_TITLE");
  } else if (place == port_place_graphics_start) {
    due = gpu_start_due();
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

void host_place_input(uint32_t player1, uint32_t player2, const uint8_t* sticks) {
  if (host_rules_running()) return;
  uint32_t frame = host_frame_count();
  if (frame != presses.frame) {
    presses.before = presses.words;
    presses.words = 0;
    presses.frame = frame;
  }
  uint32_t words = (player1 & 0xFFFF) | (player2 & 0xFFFF) << 16;
  uint32_t down = words & ~presses.before & ~presses.words;
  presses.words |= words;
  if (down & decision_keys) {
    presses.decided = true;
    presses.decided_at = frame;
  }
  // The game reads a left stick pushed well to a side as left or right.
  bool stick_step = false;
  for (int p = 0; sticks && p < 2; p++) stick_step |= sticks[4 * p + 2] < 0x40 || sticks[4 * p + 2] >= 0xC0;
  if ((words & step_keys) || stick_step) {
    presses.stepped = true;
    presses.stepped_at = frame;
  }
}

void host_video_page_read() {
  if (!host_rules_running() && ago_within(presses.decided, presses.decided_at, 0, page_read_within))
    video_page_open = true;
}

bool host_video_change_due(uint32_t operation) {
  bool follows = false;
  if (host_rules_running()) {
    // Never from inside rule code, whatever the presses.
  } else if (operation == 4) {
    follows = ago_within(presses.decided, presses.decided_at, quit_from, quit_to);
  } else if (operation == 2) {
    follows = video_page_open && ago_within(presses.decided, presses.decided_at, 0, change_within);
  } else {
    follows = video_page_open && ago_within(presses.stepped, presses.stepped_at, 0, change_within);
  }
  armed[port_place_video_settings] = follows;
  bool due = host_place_due(port_place_video_settings);
  armed[port_place_video_settings] = false;
  // The save leaves the page: a change after it needs the page opened again.
  if (due && operation == 2) video_page_open = false;
  return due;
}

HOST_IMPORT(port_host_pad_aid)(Z_env_instance_t*, uint32_t player1, uint32_t player2) -> void {
  static const bool aided = [] {
    const char* pipe = getenv("PORT_PAD_PIPE");
    const char* script = getenv("PORT_BOOT_PAD");
    return (pipe && pipe[0]) || (script && script[0]);
  }();
  if (aided) host_place_input(player1, player2);
}
