// The port's pad state: what the host last said about both players' pads, and what the test aids
// put on top of it. Everything above (the emulated console pad library, the game's pad layer)
// sees pads only through this. Port numbers use only their lowest bit: 2 is port 0, 3 port 1.
#pragma once
#include <stdint.h>

// Host button layout (1 = held): the console pad's own order with the sense inverted.
constexpr uint32_t pad_host_select = 0x0001;
constexpr uint32_t pad_host_l3 = 0x0002;
constexpr uint32_t pad_host_r3 = 0x0004;
constexpr uint32_t pad_host_start = 0x0008;
constexpr uint32_t pad_host_up = 0x0010;
constexpr uint32_t pad_host_right = 0x0020;
constexpr uint32_t pad_host_down = 0x0040;
constexpr uint32_t pad_host_left = 0x0080;
constexpr uint32_t pad_host_l2 = 0x0100;
constexpr uint32_t pad_host_r2 = 0x0200;
constexpr uint32_t pad_host_l1 = 0x0400;
constexpr uint32_t pad_host_r1 = 0x0800;
constexpr uint32_t pad_host_triangle = 0x1000;
constexpr uint32_t pad_host_circle = 0x2000;
constexpr uint32_t pad_host_cross = 0x4000;
constexpr uint32_t pad_host_square = 0x8000;

// Both sticks at rest: bytes right X, right Y, left X, left Y in memory order.
constexpr uint32_t pad_sticks_at_rest = 0x80808080;

extern "C" {

// Nonzero: the host is polled and rumble requests are forwarded.
extern uint32_t port_pad_live_on;
// OR-ed into the button words at every poll (pad script, harness, pad pipe).
extern uint32_t port_pad_key_words[2];
// The buttons of the last poll, host layout.
extern uint32_t port_pad_button_words[2];
// The sticks of the last successful host read.
extern uint32_t port_pad_stick_words[2];
// Forced console pad state per port; -1 means none.
extern int32_t port_pad_test_states[2];
// Nonzero: scePadRead returns the port's test block.
extern uint32_t port_pad_test_raw_on[2];
extern uint8_t port_pad_test_raw_blocks[2][32];

// One poll: both button words from the host (when live) OR the key words.
void port_pad_poll();

// Operations offered by name to rule modules and diagnostics. Addresses are module addresses;
// a range past the end of module memory is left alone.
int32_t port_pad_live(uint32_t flag);
uint32_t port_pad_buttons(uint32_t port);
int32_t port_pad_analog(uint32_t port, uint32_t address);
int32_t port_pad_set_keys(uint32_t port, uint32_t word);
int32_t port_pad_test_state(uint32_t port, int32_t state);
int32_t port_pad_test_raw(uint32_t port, uint32_t address);
// Quitting is the host pad import's business, never the module's.
int32_t port_pad_quit_requested();

// Inert defaults of an in-module gamepad back end this system does not have.
int32_t port_pad_sdl_read(uint32_t buttons, uint32_t sticks);
int32_t port_pad_sdl_quit();
int32_t port_pad_sdl_rumble();
int32_t port_pad_sdl_set();
int32_t port_pad_sdl_watch();
int32_t port_pad_sdl_watch_run();

}  // extern "C"

// Test hook: replaces the host's pad import; null puts the host back.
void port_pad_use_host_read(uint32_t (*read)(uint32_t* words));
// The host's rumble import (port 0 or 1, small motor on or off, large motor level), and a test
// hook that replaces it; null puts the host back.
void port_pad_rumble(uint32_t port, uint32_t small_on, uint32_t large_level);
void port_pad_use_host_rumble(void (*rumble)(uint32_t port, uint32_t small_on, uint32_t large_level));
