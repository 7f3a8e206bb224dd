// Gamepads: SDL's subsystem, the eight slots, which player holds which pad (also across a
// reconnect), and the motors. SDL2 stands in for SDL3 here: its GameController API is SDL3's
// gamepad API under older names.
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "host/input/gamepad_db.h"
#include "host/input/input.h"
#include "host/input/input_state.h"
#include "port/plugins/pack_text.h"

// Keeps the open pads in slots and ties each player to one by its index, negative for a player
// without a pad. SDL's event watch only raises a flag; the next rescan clears it, closes pads that
// are gone, opens new ones and shares them out, first to the player who held them, then by name
// filter, then to a free player without a filter. A player's record outlives a disconnect, which
// lets the pad find its way back. Initialisation must come before the first rescan, and rumble
// goes to the pad the player holds at that moment.
host_player host_players[2];
host_pad_slot host_pad_slots[host_pad_slot_count];

namespace {

SDL_atomic_t host_rescan_flag;
// Set even when SDL fails to start, so a failed start is not tried again at each call.
bool host_gamepad_started;
int64_t host_unmapped_reported = -1;  // highest joystick id reported as having no mapping
int host_headless_read = -1;           // PORT_HEADLESS as first read, -1 before
int host_rumble_off = -1;              // rumble off for this run, -1 before the first call
bool host_rumble_reported[2];          // a port's missing motors already logged

// Hot-plug events may arrive on any thread; the main thread does the work at its next poll.
int host_gamepad_watch(void*, SDL_Event* event) {
  if (event->type == SDL_CONTROLLERDEVICEADDED || event->type == SDL_CONTROLLERDEVICEREMOVED ||
      event->type == SDL_JOYDEVICEADDED)
    SDL_AtomicSet(&host_rescan_flag, 1);
  // SDL ignores what an event watch returns.
  return 1;
}

bool host_contains_nocase(const char* text, const char* part) {
  size_t n = strlen(part);
  for (const char* p = text; *p; p++)
    if (strncasecmp(p, part, n) == 0) return true;
  return n == 0;
}

const char* host_pad_name(int slot) {
  const char* name = SDL_GameControllerName(host_pad_slots[slot].pad);
  return name ? name : "";
}

// A filter that names part of a pad's name (not empty, not "none").
bool host_filter_names(const host_player& player, const char* name) {
  return player.filter[0] && strcasecmp(player.filter, "none") != 0 && host_contains_nocase(name, player.filter);
}

// An empty filter admits any pad and "none" admits no pad; other text must occur somewhere in the
// name, whatever its case.
bool host_filter_admits(const host_player& player, const char* name) {
  return !player.filter[0] || host_filter_names(player, name);
}

int host_slot_owner(int slot) {
  for (int p = 0; p < 2; p++)
    if (host_players[p].slot == slot) return p;
  return -1;
}

void host_assign(int player, int slot) {
  host_player& who = host_players[player];
  SDL_GameController* pad = host_pad_slots[slot].pad;
  who.slot = slot;
  // The GUID, serial and path stay in the record when the pad goes, for host_match_level to
  // compare with pads that appear later.
  who.remembered = true;
  who.guid = SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(pad));
  const char* serial = SDL_GameControllerGetSerial(pad);
  snprintf(who.serial, sizeof who.serial, "%s", serial ? serial : "");
  const char* path = SDL_GameControllerPath(pad);
  snprintf(who.path, sizeof who.path, "%s", path ? path : "");
  SDL_GameControllerSetPlayerIndex(pad, player);
  // A pad names itself (its device, or its mapping line): shown by the rule for texts from outside.
  fprintf(stderr, "[pad] P%d: %s\n", player + 1, port_pack_text(std::string(host_pad_name(slot))).c_str());
}

// How surely a pad is the one a player had: 3 same serial, 2 same device path, 1 same GUID only.
int host_match_level(const host_player& who, int slot) {
  if (!who.remembered) return 0;
  SDL_GameController* pad = host_pad_slots[slot].pad;
  SDL_JoystickGUID guid = SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(pad));
  if (memcmp(&guid, &who.guid, sizeof guid) != 0) return 0;
  const char* serial = SDL_GameControllerGetSerial(pad);
  if (!serial) serial = "";
  // Two known serials settle the matter alone: if they differ, it is another pad of the same
  // model, even on the same path.
  if (serial[0] && who.serial[0]) return strcmp(serial, who.serial) == 0 ? 3 : 0;
  const char* path = SDL_GameControllerPath(pad);
  if (path && path[0] && strcmp(path, who.path) == 0) return 2;
  return 1;
}

// is_new lasts only for the rescan that opened the pad, so a spare pad left without a player is
// not handed out by later rescans.
bool host_slot_waiting(int slot) { return host_pad_slots[slot].pad && host_pad_slots[slot].is_new && host_slot_owner(slot) < 0; }

void host_stop_motors() {
  for (uint32_t port = 0; port < 2; port++) host_gamepad_rumble(port, false, 0);
}

}  // namespace

bool host_headless() {
  if (host_headless_read < 0) {
    const char* v = getenv("PORT_HEADLESS");
    host_headless_read = v && v[0] == '1';
  }
  return host_headless_read;
}

const char* host_input_mode() {
  const char* v = getenv("PORT_INPUT");
  return v && *v ? v : "both";
}

void host_gamepad_init() {
  if (host_gamepad_started) return;
  host_gamepad_started = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "[pad] no gamepads: %s\n", SDL_GetError());
    return;
  }
  const char* db = getenv("PORT_GAMEPAD_DB");
  if (db && *db) {
    // The mappings must reach SDL before the first rescan asks which joysticks are game
    // controllers. A failed load does not stop the start.
    int count = host_gamepad_db_load(db, stderr);
    if (count >= 0) fprintf(stderr, "[pad] %d gamepad mappings from %s\n", count, db);
  }
  SDL_AddEventWatch(host_gamepad_watch, nullptr);
  // Pads connected before the watch was added may raise no event for it, so the first rescan is
  // requested here.
  SDL_AtomicSet(&host_rescan_flag, 1);
}

// A matching name comes before a free place: if player 1 has no filter and player 2 has "stick", a
// pad called "Fight Stick" goes to player 2 although player 1 is free. A pad that neither player
// takes stays open without an owner.
void host_gamepad_choose_player(int slot) {
  int a = 0, b = 1;
  // In split mode player 2 is tried first.
  if (strcmp(host_input_mode(), "split") == 0) a = 1, b = 0;
  const char* name = host_pad_name(slot);
  int chosen = -1;
  if (host_players[a].slot < 0 && host_filter_names(host_players[a], name)) chosen = a;
  else if (host_players[b].slot < 0 && host_filter_names(host_players[b], name)) chosen = b;
  else if (host_players[a].slot < 0 && !host_players[a].filter[0]) chosen = a;
  else if (host_players[b].slot < 0 && !host_players[b].filter[0]) chosen = b;
  if (chosen >= 0) host_assign(chosen, slot);
}

void host_gamepad_rescan() {
  // The flag is cleared before the scan, so an event that arrives during it leads to another scan
  // at the next call.
  if (SDL_AtomicSet(&host_rescan_flag, 0) == 0) return;
  for (int s = 0; s < host_pad_slot_count; s++) {
    host_pad_slot& slot = host_pad_slots[s];
    if (!slot.pad || SDL_GameControllerGetAttached(slot.pad)) continue;
    SDL_GameControllerClose(slot.pad);
    slot = {};
    int owner = host_slot_owner(s);
    if (owner < 0) continue;
    host_players[owner].slot = -1;
    fprintf(stderr, "[pad] P%d: gamepad disconnected\n", owner + 1);
  }
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; i++) {
    // Device indexes shift as joysticks come and go, so the slots keep the instance id, which
    // stays the same while the pad is connected.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (id < 0) continue;
    if (!SDL_IsGameController(i)) {
      if (id > host_unmapped_reported) {
        host_unmapped_reported = id;
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), guid, sizeof guid);
        const char* name = SDL_JoystickNameForIndex(i);
        fprintf(stderr, "[pad] no mapping for \"%s\" (GUID %s): add its line to gamecontrollerdb.txt next to game.ini\n",
                port_pack_text(std::string(name ? name : "")).c_str(), guid);
      }
      continue;
    }
    bool known = false;
    for (const host_pad_slot& slot : host_pad_slots)
      if (slot.pad && slot.id == id) known = true;
    if (known) continue;
    // The new pad gets the first free slot. Only one attempt to open it is made per scan, and with
    // all slots full it stays unopened.
    for (host_pad_slot& slot : host_pad_slots) {
      if (slot.pad) continue;
      SDL_GameController* pad = SDL_GameControllerOpen(i);
      if (pad) slot = {pad, id, true};
      break;
    }
  }
  // A pad that comes back goes to the player who had it, before any other new pad is placed.
  for (int level = 3; level >= 1; level--) {
    // The strongest match is tried over all slots first: if slot 0 matches by GUID only and slot 1
    // by serial, the player gets slot 1. Going slot by slot instead would settle for slot 0.
    for (int s = 0; s < host_pad_slot_count; s++) {
      for (int p = 0; p < 2 && host_slot_waiting(s); p++) {
        host_player& who = host_players[p];
        if (who.slot >= 0 || !host_filter_admits(who, host_pad_name(s))) continue;
        if (host_match_level(who, s) == level) host_assign(p, s);
      }
    }
  }
  // Pads that a filter names are placed before the rest, so an unnamed pad in a lower slot cannot
  // take a free place ahead of them.
  for (int s = 0; s < host_pad_slot_count; s++)
    if (host_slot_waiting(s) && (host_filter_names(host_players[0], host_pad_name(s)) ||
                                 host_filter_names(host_players[1], host_pad_name(s))))
      host_gamepad_choose_player(s);
  for (int s = 0; s < host_pad_slot_count; s++)
    if (host_slot_waiting(s)) host_gamepad_choose_player(s);
  for (host_pad_slot& slot : host_pad_slots) slot.is_new = false;
}

bool host_gamepad_rumble(uint32_t port, bool small_on, uint32_t level) {
  if (port > 1) return false;
  const host_player& who = host_players[port];
  if (who.slot < 0 || !host_pad_slots[who.slot].pad) return false;
  uint32_t p = static_cast<uint32_t>(who.rumble_percent);
  uint32_t high = small_on ? p * 65535 / 100 : 0;
  // The factor 257 stretches 0 to 255 over 16 bits: level 255 at 100 percent gives 65535, and
  // level 128 at 50 percent gives 16448. A level above 255 could overflow the cast below, which is
  // why host_rumble caps it.
  uint32_t low = level * p * 257 / 100;
  // A motor stops by itself after three seconds unless it is asked for again; two zero strengths
  // stop it at once.
  uint32_t ms = high || low ? 3000 : 0;
  return SDL_GameControllerRumble(host_pad_slots[who.slot].pad, static_cast<Uint16>(low), static_cast<Uint16>(high),
                                  ms) == 0;
}

const char* host_gamepad_player_name(int player) {
  int slot = host_players[player].slot;
  return slot >= 0 ? host_pad_name(slot) : nullptr;
}

// The pointer holds only until a rescan finds the pad gone and closes it, so fetch it again after
// each rescan.
void* host_gamepad_player_pad(int player) {
  int slot = host_players[player].slot;
  return slot >= 0 ? host_pad_slots[slot].pad : nullptr;
}

void host_rumble(uint32_t port, uint32_t small_on, uint32_t large_level) {
  static bool stop_registered;
  if (host_rumble_off < 0) {
    const char* replay = getenv("PORT_PAD_REPLAY");
    const char* script = getenv("PORT_PAD_RECORD_TEST");
    // Decided at the first call and kept: headless, replayed and scripted runs do not drive the
    // motors.
    host_rumble_off = host_headless() || (replay && *replay) || (script && *script);
  }
  if (host_rumble_off || port > 1) return;
  bool asked_on = small_on || large_level;
  // The exit handler is registered once, at the first request that may start a motor, so that no
  // pad is left shaking when the program exits.
  if (asked_on && !stop_registered) {
    stop_registered = true;
    atexit(host_stop_motors);
  }
  if (large_level > 255) large_level = 255;
  bool ok = host_gamepad_rumble(port, small_on != 0, large_level);
  // A failed request to stop is not reported, and a failed start is logged once per port.
  if (asked_on && !ok && !host_rumble_reported[port]) {
    host_rumble_reported[port] = true;
    fprintf(stderr, "[pad-host] P%u rumble: no gamepad with motors on this port\n", port + 1);
  }
}

void host_gamepad_reset_for_tests() {
  for (host_pad_slot& slot : host_pad_slots) {
    // Pads are closed while the subsystem still runs. The watch is removed before the flag is
    // cleared further down, so that a late event cannot raise it again.
    if (slot.pad) SDL_GameControllerClose(slot.pad);
    slot = {};
  }
  for (host_player& who : host_players) who = host_player{};
  if (host_gamepad_started) {
    SDL_DelEventWatch(host_gamepad_watch, nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    host_gamepad_started = false;
  }
  SDL_AtomicSet(&host_rescan_flag, 0);
  host_unmapped_reported = -1;
  // With the kept answers forgotten, the next calls read the environment again.
  host_headless_read = -1;
  host_rumble_off = -1;
  host_rumble_reported[0] = host_rumble_reported[1] = false;
}
