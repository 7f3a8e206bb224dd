// The gamepad helper ("--pads"): connected gamepads and new presses as tab-separated lines on
// standard output, rumble tests from standard input, until standard input ends.
#include <SDL2/SDL.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "host/input/input.h"
#include "host/input/input_state.h"
#include "host/input/pad_helper_commands.h"
#include "host/report_text.h"
#include "host/settings.h"
#include "port/plugins/pack_text.h"

namespace {

// Inputs 0-25 are buttons (SDL3 numbering; SDL2 has 0-20 in the same order, 21-25 never press),
// 26-37 the six axes pushed positive (even) or negative (odd).
constexpr int host_scan_inputs = 38;
constexpr int host_scan_buttons = 26;
constexpr int host_scan_slots = 8;
struct host_scan_slot {
  SDL_JoystickID id;
  SDL_GameController* pad;
  bool state[host_scan_inputs];
};
host_scan_slot host_scan[host_scan_slots];
SDL_JoystickID host_scan_seen[host_scan_slots];
// -1 until the first scan, which always reports the list: with no gamepad connected the
// launcher hears a bare "pads" at once instead of waiting for one.
int host_scan_seen_count = -1;

SDL_atomic_t host_rumble_request[2];  // 0 none, else percent + 1

bool host_scan_state(SDL_GameController* pad, int j) {
  if (j < host_scan_buttons)
    return j < SDL_CONTROLLER_BUTTON_MAX && SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(j));
  int axis = (j - host_scan_buttons) / 2;
  int value = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis));
  return (j % 2 == 0) ? value >= host_axis_threshold : value <= -host_axis_threshold;
}

void host_scan_press_line(int j, host_text& line) {
  line.add("press\t");
  if (j < host_scan_buttons) {
    line.add(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(j)));
    return;
  }
  int axis = (j - host_scan_buttons) / 2;
  line.add(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis)));
  if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    line.add(j % 2 == 0 ? "+" : "-");
}

void host_pads_take_request(int player, int percent) { SDL_AtomicSet(&host_rumble_request[player], percent + 1); }

int host_pads_stdin_thread(void*) {
  host_pads_read_commands(stdin, host_pads_take_request);
  // The launcher closed the pipe: nothing to tidy up, and a rumble still running must not wait.
  _exit(0);
}

void host_pads_emit(const char* line) {
  fputs(line, stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

}  // namespace

// A name is the device's own bytes: a tab or a line end in it would split the launcher's fields or
// forge a line, and a byte that is not UTF-8 would end its reading.
static void host_pad_name_shown(const char* name, char (&shown)[240]) { port_pack_text(name ? name : "", shown, sizeof shown); }

void host_pads_rumbled_line(int player, int percent, const char* name, char* line, size_t size) {
  char shown[240];
  host_pad_name_shown(name, shown);
  snprintf(line, size, "rumbled\t%d\t%d\t%s", player, percent, shown);
}

bool host_pads_scan(char* out, size_t size) {
  host_text line(out, size);
  host_gamepad_init();
  SDL_PumpEvents();
  SDL_GameControllerUpdate();
  SDL_JoystickID ids[host_scan_slots];
  int count = SDL_NumJoysticks();
  if (count > host_scan_slots) count = host_scan_slots;
  if (count < 0) count = 0;
  for (int i = 0; i < count; i++) ids[i] = SDL_JoystickGetDeviceInstanceID(i);

  bool same = count == host_scan_seen_count && memcmp(ids, host_scan_seen, sizeof ids[0] * count) == 0;
  if (same) {
    for (host_scan_slot& slot : host_scan) {
      if (!slot.pad) continue;
      for (int j = 0; j < host_scan_inputs; j++) {
        bool on = host_scan_state(slot.pad, j);
        bool was = slot.state[j];
        slot.state[j] = on;
        if (on && !was) {
          // Later inputs keep their old state, so simultaneous presses come out one a scan.
          host_scan_press_line(j, line);
          return true;
        }
      }
    }
    return false;
  }

  for (host_scan_slot& slot : host_scan) {
    if (!slot.pad) continue;
    bool listed = false;
    for (int i = 0; i < count; i++)
      if (ids[i] == slot.id) listed = true;
    if (listed) continue;
    SDL_GameControllerClose(slot.pad);
    slot = {};
  }
  line.add("pads");
  for (int i = 0; i < count; i++) {
    bool mapped = SDL_IsGameController(i);
    const char* name = mapped ? SDL_GameControllerNameForIndex(i) : SDL_JoystickNameForIndex(i);
    char shown[240];
    host_pad_name_shown(name, shown);
    char field[256];
    host_text f(field, sizeof field);
    f.add("\t").add(mapped ? "" : "?").add(shown);
    // Names go in while the line has room for them whole.
    if (line.len + f.len < size) line.add(f.p);
    if (!mapped) continue;
    bool open = false;
    for (const host_scan_slot& slot : host_scan)
      if (slot.pad && slot.id == ids[i]) open = true;
    if (open) continue;
    for (host_scan_slot& slot : host_scan) {
      if (slot.pad) continue;
      SDL_GameController* pad = SDL_GameControllerOpen(i);
      if (!pad) break;
      slot.pad = pad;
      slot.id = ids[i];
      // What is held while it connects is where it starts, not a press.
      for (int j = 0; j < host_scan_inputs; j++) slot.state[j] = host_scan_state(pad, j);
      break;
    }
  }
  memcpy(host_scan_seen, ids, sizeof ids[0] * count);
  host_scan_seen_count = count;
  return true;
}

void host_pads_scan_reset_for_tests() {
  for (host_scan_slot& slot : host_scan) {
    if (slot.pad) SDL_GameControllerClose(slot.pad);
    slot = {};
  }
  host_scan_seen_count = -1;
}

void host_pads_mode() {
  // Devices are read without a window or focus.
  SDL_SetHint("SDL_MAC_BACKGROUND_APP", "1");
  SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  char line[1024];
  // The first list goes out before the input is read, so a launcher that ends at once still
  // hears it.
  if (host_pads_scan(line, sizeof line)) host_pads_emit(line);
  SDL_Thread* thread = SDL_CreateThread(host_pads_stdin_thread, "stdin", nullptr);
  if (thread) SDL_DetachThread(thread);
  for (;;) {
    if (host_pads_scan(line, sizeof line)) {
      host_pads_emit(line);
      continue;
    }
    host_gamepad_rescan();
    for (int p = 0; p < 2; p++) {
      int request = SDL_AtomicSet(&host_rumble_request[p], 0);
      if (!request) continue;
      int percent = request - 1;
      SDL_GameController* pad = static_cast<SDL_GameController*>(host_gamepad_player_pad(p));
      if (pad) {
        Uint16 strength = static_cast<Uint16>(percent * 65535 / 100);
        SDL_GameControllerRumble(pad, strength, strength, 500);
      }
      char answer[300];
      host_pads_rumbled_line(p + 1, percent, host_gamepad_player_name(p), answer, sizeof answer);
      host_pads_emit(answer);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Delay(8);
  }
}
