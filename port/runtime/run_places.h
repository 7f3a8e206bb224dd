// The places of the port's routines that stop the run, free memory or unload a pack (host-held,
// host/run_places.cpp): a routine of one runs only from its place.
#pragma once
#include <stdint.h>

enum port_place : int32_t {
  port_place_signal_report,  // armed by the signal delivery around its call
  port_place_title_check,    // armed by the boot when it puts the check in demo_wait's table
  port_place_free_entry,     // armed by the memory layer around a release
  port_place_rules_reset,    // never from inside a rule call: it would free the running module
  port_place_gameplay_reset,
  port_place_count
};

#ifdef __wasm__
#include "port/host_imports.h"
extern "C" {
// Arms (on 1) or disarms the place. A place armed while rule code runs stays disarmed.
PORT_HOST_IMPORT(port_host_place_arm) void port_host_place_arm(int32_t place, int32_t on);
// 1 when the place's routine may run; else 0 after a line that names the pack.
PORT_HOST_IMPORT(port_host_place_due) int32_t port_host_place_due(int32_t place);
}
#endif
