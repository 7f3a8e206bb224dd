// The module's signal records and the port's signal report. A signal raised inside the module is
// delivered through its record; faults of the module are traps the host handles instead.
#pragma once
#include <stdint.h>

// One record per signal number.
struct __attribute__((packed)) port_signal_record {
  uint32_t handler;  // function-table slot, 0 for the default action
  uint64_t mask;     // signals blocked while the handler runs
  uint32_t flags;
  uint32_t spare;
};
static_assert(sizeof(port_signal_record) == 20);

constexpr int32_t port_signal_count = 65;
constexpr uint32_t port_signal_restart = 0x10000000u;  // restart interrupted calls

extern port_signal_record port_signal_records[port_signal_count];
// What each install replaced.
extern port_signal_record port_signal_previous[port_signal_count];

extern "C" {

// Installs the signal report for signal s.
void port_signal_install(int32_t s);
// The handler: prints the report line with the holes reached so far and stops the run.
[[noreturn]] void port_signal_report(int32_t s);
// Delivers signal s to its installed handler; 0 when one ran, -1 when none is installed or s is
// not a signal number.
int32_t port_signal_deliver(int32_t s);

}  // extern "C"
