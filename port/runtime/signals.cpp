/*
 * Keeps one handler record per signal number and calls the recorded handler when a signal is
 * delivered. Delivery arms the report's place just around that call, since the report asks the
 * host whether its place is due before it prints and aborts. A record with handler 0 is not
 * called.
 */
#include "port/runtime/signals.h"

#include <stdio.h>

#include "port/host_imports.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/run_places.h"
#include "port/runtime/slot_call.h"

port_signal_record port_signal_records[port_signal_count];
port_signal_record port_signal_previous[port_signal_count];

extern "C" {

void port_signal_install(int32_t s) {
  if (s <= 0 || s >= port_signal_count) return;
  // A second install for the same signal leaves the report's own record here.
  port_signal_previous[s] = port_signal_records[s];
  port_signal_records[s] = {port_slot_of(&port_signal_report), 0, port_signal_restart, 0};
}

// Only as the handler the signal delivery calls: planted in another pointer it would end the run.
void port_signal_report(int32_t s) {
  if (!port_host_place_due(port_place_signal_report)) return;
  const char* last = port_hole_count > 0 ? port_holes[port_hole_count - 1].name : "-";
  printf("[boot] frame %u: signal %d after %d holes (last %s)\n", port_flip_count, s, port_hole_count, last);
  // The abort follows at once, so buffered text must go out first.
  fflush(stdout);
  port_host_abort();
}

int32_t port_signal_deliver(int32_t s) {
  if (s <= 0 || s >= port_signal_count || port_signal_records[s].handler == 0) return -1;
  port_host_place_arm(port_place_signal_report, 1);
  port_slot_call<void(int32_t)>(port_signal_records[s].handler, "port_signal_records", s);
  port_host_place_arm(port_place_signal_report, 0);
  return 0;
}

}  // extern "C"
