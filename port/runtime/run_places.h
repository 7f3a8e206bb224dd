// The places of the port's routines that stop the run, free memory or unload a pack, and of the
// host's graphics set-up the game reaches through a table slot (host-held, host/run_places.cpp):
// a routine of one runs only from its place.
#pragma once
#include <stdint.h>

enum port_place : int32_t {
  port_place_signal_report,  // armed by the signal delivery around its call
  port_place_title_check,    // armed by the host in a run that ends at the title
  port_place_free_entry,     // armed by the memory layer around a release
  port_place_rules_reset,    // never from inside a rule call: it would free the running module
  port_place_gameplay_reset,
  // The host's set-up of the picture, which a slot reaches (the GPU back end's start, "host-import"
  // init, and the VIDEO settings' changes and the quit that goes with them): the host refuses a
  // call of its import while the place is not armed, and arms it itself.
  port_place_graphics_start,    // armed by the host for the game's first start of its renderer
  port_place_video_settings,    // armed by the host for the player's presses the page acts on
  port_place_count
};

#ifdef __wasm__
#include "port/host_imports.h"
extern "C" {
// Arms (on 1) or disarms the fault report's place; the host arms the others itself. A place armed
// while rule code runs stays disarmed.
PORT_HOST_IMPORT(port_host_place_arm) void port_host_place_arm(int32_t place, int32_t on);
// The buttons a pad test aid of the module (the pad pipe, PORT_BOOT_PAD) gave both players this
// frame: the host takes them as the player's presses only in a run whose environment names an aid.
PORT_HOST_IMPORT(port_host_pad_aid) void port_host_pad_aid(uint32_t player1, uint32_t player2);
// 1 when the place's routine may run; else 0 after a line that names the pack.
PORT_HOST_IMPORT(port_host_place_due) int32_t port_host_place_due(int32_t place);
}
#endif
