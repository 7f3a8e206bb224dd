// SDL2's virtual joysticks as test gamepads: a mapped gamepad with motors that keep the last
// strengths they were given, or a joystick SDL has no mapping for.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "host/input/input.h"
#include "host/input/input_state.h"

struct virtual_rumble {
  int low, high;
};

struct virtual_pad {
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  std::vector<virtual_rumble> rumbles;
  std::string name;

  static int on_rumble(void* self, Uint16 low, Uint16 high) {
    static_cast<virtual_pad*>(self)->rumbles.push_back({low, high});
    return 0;
  }

  // Plugs a pad in. mapped: a gamepad (21 buttons, 6 axes); motors: it can rumble.
  void attach(const char* pad_name, Uint16 product, bool mapped = true, bool motors = true) {
    host_gamepad_init();
    name = pad_name;
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    d.naxes = mapped ? 6 : 2;
    d.nbuttons = mapped ? 21 : 4;
    d.vendor_id = 0x7e57;
    d.product_id = product;
    d.name = name.c_str();
    d.userdata = this;
    if (motors) d.Rumble = on_rumble;
    device = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The virtual driver reads its values only through an open joystick.
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  ~virtual_pad() {
    if (joystick) detach();
  }
  void detach() {
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    SDL_PumpEvents();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    SDL_JoystickUpdate();
  }
  void axis(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(value));
    SDL_JoystickUpdate();
  }
};

// Both players' words from one live poll.
struct live_words {
  uint32_t buttons[2];
  uint8_t sticks[8];
};
inline live_words poll_live() {
  live_words w;
  host_pad_poll_live(w.buttons, w.sticks);
  return w;
}

// Each case starts from a fresh process's input state, whatever ran before it in this process:
// no game.ini bindings, no players or pads, SDL's gamepad subsystem not started, an empty event
// queue, and PORT_HEADLESS and PORT_INPUT as the run began. Suites derive from it by name.
class fresh_input : public testing::Test {
 protected:
  void SetUp() override {
    save("PORT_HEADLESS", &headless_);
    save("PORT_INPUT", &mode_);
    reset();
  }
  void TearDown() override {
    reset();
    restore("PORT_HEADLESS", headless_);
    restore("PORT_INPUT", mode_);
  }

 private:
  struct saved {
    bool set = false;
    std::string value;
  };
  static void save(const char* name, saved* out) {
    const char* v = getenv(name);
    out->set = v != nullptr;
    out->value = v ? v : "";
  }
  static void restore(const char* name, const saved& s) {
    if (s.set)
      setenv(name, s.value.c_str(), 1);
    else
      unsetenv(name);
  }
  static void reset() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    host_pads_scan_reset_for_tests();
    host_gamepad_reset_for_tests();
    for (auto& device : host_bindings)
      for (auto& player : device)
        for (host_binding& b : player) b = {};
    host_bindings_defaults_applied = false;
  }
  saved headless_, mode_;
};
