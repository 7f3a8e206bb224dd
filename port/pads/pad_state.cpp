// Pad polling: once a vertical blank and at every game pad read the host is asked for both
// players' pads, and the answer is kept here with the test aids' words on top.
#include "port/pads/pad_state.h"

#include <string.h>

#include "port/host_imports.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/module_address.h"

extern "C" {

uint32_t port_pad_live_on;
uint32_t port_pad_key_words[2];
uint32_t port_pad_button_words[2];
// Both sticks start centred, so a stick read before the first successful host poll reports rest
// rather than a hard push to one corner.
uint32_t port_pad_stick_words[2] = {pad_sticks_at_rest, pad_sticks_at_rest};
int32_t port_pad_test_states[2] = {-1, -1};
uint32_t port_pad_test_raw_on[2];
uint8_t port_pad_test_raw_blocks[2][32];

}  // extern "C"

namespace {

uint32_t host_read(uint32_t* words) { return port_host_pad_read(words); }

uint32_t (*pad_read)(uint32_t* words) = host_read;

void import_rumble(uint32_t port, uint32_t small_on, uint32_t large_level) {
  port_host_rumble(port, small_on, large_level);
}

void (*pad_rumble)(uint32_t, uint32_t, uint32_t) = import_rumble;

}  // namespace

void port_pad_use_host_read(uint32_t (*read)(uint32_t* words)) { pad_read = read ? read : host_read; }

void port_pad_rumble(uint32_t port, uint32_t small_on, uint32_t large_level) {
  pad_rumble(port, small_on, large_level);
}

void port_pad_use_host_rumble(void (*rumble)(uint32_t, uint32_t, uint32_t)) {
  pad_rumble = rumble ? rumble : import_rumble;
}

extern "C" {

// Buttons are rebuilt from zero at each poll, so a failed host read or a switched-off host
// releases the host's buttons and leaves the key words alone. The stick words change only on a
// successful read and otherwise keep their last position.
void port_pad_poll() {
  uint32_t buttons[2] = {0, 0};
  if (port_pad_live_on) {
    // The host writes the record in place; it lives on the module's stack for this call only.
    uint32_t record[4] = {0, 0, 0, 0};
    // Zero means success. The record holds buttons then sticks for port 0, followed by the same
    // pair for port 1.
    if (pad_read(record) == 0) {
      buttons[0] = record[0];
      buttons[1] = record[2];
      port_pad_stick_words[0] = record[1];
      port_pad_stick_words[1] = record[3];
    }
  }
  // This runs even when the host is not polled, so scripted keys work without a live pad. Host
  // 0x4000 with key word 0x0008 gives 0x4008.
  for (int p = 0; p < 2; p++) port_pad_button_words[p] = buttons[p] | port_pad_key_words[p];
}

int32_t port_pad_live(uint32_t flag) {
  port_pad_live_on = flag;
  return 0;
}

uint32_t port_pad_buttons(uint32_t port) {
  // Only this path passes through the plugin dispatch; scePadRead takes the stored word directly.
  return port_plugin_dispatch_input(port, port_pad_button_words[port & 1]);
}

int32_t port_pad_analog(uint32_t port, uint32_t address) {
  if (port_in_memory(address, 4)) memcpy(port_at<uint8_t>(address), &port_pad_stick_words[port & 1], 4);
  return 0;
}

int32_t port_pad_set_keys(uint32_t port, uint32_t word) {
  // The word replaces the earlier one, takes effect at the next poll and stays held until it is
  // set again.
  port_pad_key_words[port & 1] = word;
  return 0;
}

int32_t port_pad_test_state(uint32_t port, int32_t state) {
  port_pad_test_states[port & 1] = state;
  return 0;
}

int32_t port_pad_test_raw(uint32_t port, uint32_t address) {
  // A bad range returns before the flag is touched, so an earlier test block stays in force.
  // Address 0 switches the block off.
  if (address != 0 && !port_in_memory(address, 32)) return 0;
  port_pad_test_raw_on[port & 1] = address != 0;
  if (address != 0) memcpy(port_pad_test_raw_blocks[port & 1], port_at<uint8_t>(address), 32);
  return 0;
}

int32_t port_pad_quit_requested() { return 0; }

int32_t port_pad_sdl_read(uint32_t buttons, uint32_t sticks) {
  if (port_in_memory(buttons, 8)) memset(port_at<uint8_t>(buttons), 0, 8);
  if (port_in_memory(sticks, 8)) memset(port_at<uint8_t>(sticks), 0x80, 8);
  return -1;
}

int32_t port_pad_sdl_quit() { return 0; }
int32_t port_pad_sdl_rumble() { return 0; }
int32_t port_pad_sdl_set() { return 0; }
int32_t port_pad_sdl_watch() { return 0; }
int32_t port_pad_sdl_watch_run() { return 0; }

}  // extern "C"
