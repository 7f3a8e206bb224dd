// The watchdogs: the freeze watchdog, which ends a run whose module stopped producing frames, and
// the rule clock, which ends a rule call that does not return.
#pragma once
#include <stdint.h>

#include "host/frame_state.h"

// Records the frame the module passed to port_host_frame; the first call starts the freeze
// watchdog (PORT_STALL_SECONDS, default 10, 0 for never).
void host_frame_heartbeat(uint32_t frame);

// How long an outermost rule call may run (the module thread's processor time) before the rule
// clock ends it from outside: a pack's load with all the steps of its start code, and a hook's
// call (or any other).
// Above the calls' own time limits, which end every call that comes back to check them first.
constexpr int64_t host_start_code_overrun_ns = 2500000000;
constexpr int64_t host_hook_overrun_ns = 1800000000;
// Starts the rule clock's thread: from then on, it looks at the host's record of the running rule
// call every tenth of a second, and a call seen running for longer than its limit is interrupted
// (host_guest_interrupt): start code is refused, as if it trapped ("start code ran past its time
// limit"); any other call stops the run with its "[rules]" line ("rule call ran past its time
// limit"). Once.
void host_rule_clock_start();
