// The live poll of both players and the module's pad import around it: replay or script first,
// recording, the quit check, then the record in module memory.
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/guest_memory.h"
#include "host/input/input.h"
#include "host/input/input_state.h"
#include "host/run_places.h"
#include "host/watchdog.h"

int host_pad_poll_live(uint32_t buttons[2], uint8_t sticks[8]) {
  host_gamepad_init();
  if (!host_bindings_defaults_applied) host_bindings_apply_defaults();
  SDL_PumpEvents();
  buttons[0] = buttons[1] = 0;
  memset(sticks, 0x80, 8);
  const char* mode = host_input_mode();
  if (strcmp(mode, "keyboard") != 0) {
    host_gamepad_rescan();
    if (host_players[0].slot < 0 || host_players[1].slot < 0) {
      // Pressing a button on a spare pad claims a free player. SDL2 has 21 buttons (SDL3 26).
      for (int s = 0; s < host_pad_slot_count; s++) {
        SDL_GameController* pad = host_pad_slots[s].pad;
        if (!pad || host_players[0].slot == s || host_players[1].slot == s) continue;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++) {
          if (!SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) continue;
          host_gamepad_choose_player(s);
          break;
        }
      }
    }
    for (int p = 0; p < 2; p++) {
      if (host_players[p].slot < 0) continue;
      SDL_GameController* pad = host_pad_slots[host_players[p].slot].pad;
      unsigned used = 0;
      buttons[p] = host_bindings_eval(host_device_pad, p, pad, nullptr, 0, &used);
      // A stick that plays buttons does not also steer.
      static const SDL_GameControllerAxis axes[4] = {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                                     SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};
      for (int k = 0; k < 4; k++) {
        bool right = k < 2;
        if (used & (right ? 2u : 1u)) continue;
        int value = SDL_GameControllerGetAxis(pad, axes[k]);
        sticks[p * 4 + k] = static_cast<uint8_t>((value >> 8) + 128);
      }
    }
  }
  if (strcmp(mode, "gamepad") != 0) {
    int nkeys = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&nkeys);
    for (int p = 0; p < 2; p++) {
      unsigned used = 0;
      buttons[p] |= host_bindings_eval(host_device_keys, p, nullptr, keys, nkeys, &used);
    }
  }
  for (int p = 0; p < 2; p++) {
    if ((buttons[p] & host_button_left) && (buttons[p] & host_button_right))
      buttons[p] &= ~(host_button_left | host_button_right);
    if ((buttons[p] & host_button_up) && (buttons[p] & host_button_down))
      buttons[p] &= ~(host_button_up | host_button_down);
  }
  return 0;
}

bool host_quit_requested() {
  // SDL2 has no close-request event type of its own: it is a window event's subtype.
  SDL_Event events[256];
  int n = SDL_PeepEvents(events, 256, SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; i++) {
    if (events[i].type == SDL_QUIT) return true;
    if (events[i].type == SDL_WINDOWEVENT && events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
  }
  int nkeys = 0;
  const uint8_t* keys = SDL_GetKeyboardState(&nkeys);
  return keys && SDL_SCANCODE_F12 < nkeys && keys[SDL_SCANCODE_F12];
}

namespace {

constexpr uint32_t host_no_input = 0xFFFFFFFF;

struct host_pad_state {
  uint32_t result;
  uint32_t buttons[2];
  uint8_t sticks[8];
};

host_pad_state host_pad_sample() {
  host_pad_state s{0, {0, 0}, {}};
  if (host_pad_script_input(host_frame_number(), s.buttons, s.sticks)) return s;
  if (host_headless()) {
    s.result = host_no_input;
    return s;
  }
  host_pad_poll_live(s.buttons, s.sticks);
  return s;
}

void host_put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

uint32_t host_pad_read_record(uint8_t record[16]) {
  host_pad_state s;
  if (!host_pad_recording()) {
    s = host_pad_sample();
  } else {
    // One sample a frame, however often the module asks within it, so the recording replays
    // exactly what the module saw.
    static bool sampled;
    static uint32_t sampled_frame;
    static host_pad_state last;
    uint32_t frame = host_frame_number();
    if (!sampled || frame != sampled_frame) {
      last = host_pad_sample();
      sampled = true;
      sampled_frame = frame;
      if (last.result == 0) {
        if (frame == 0) {
          last.buttons[0] = last.buttons[1] = 0;
          memset(last.sticks, 0x80, sizeof last.sticks);
        } else {
          // The recording file holds buttons only, so what it replays must not depend on sticks.
          if (host_pad_recording_to_file()) memset(last.sticks, 0x80, sizeof last.sticks);
          host_pad_record_sample(frame, last.buttons, last.sticks);
        }
      }
    }
    s = last;
  }
  if (s.result != 0) return s.result;
  // What the player pressed, as the host hands it over: what arms the VIDEO settings' changes.
  host_place_input(s.buttons[0], s.buttons[1], s.sticks);
  if (!host_headless() && host_quit_requested()) {
    fprintf(stderr, "[pad-host] quit\n");
    exit(0);
  }
  host_put32(record, s.buttons[0]);
  memcpy(record + 4, s.sticks, 4);
  host_put32(record + 8, s.buttons[1]);
  memcpy(record + 12, s.sticks + 4, 4);
  return 0;
}

uint32_t host_pad_read(uint32_t address) {
  if (static_cast<uint64_t>(address) + 16 > host_guest_size()) {
    fprintf(stderr, "[pad-host] read outside memory\n");
    abort();
  }
  uint8_t record[16];
  uint32_t result = host_pad_read_record(record);
  if (result == 0) memcpy(host_guest_ptr(address, sizeof record), record, sizeof record);
  return result;
}
