// Where a stop of the module goes. The layers that find one (memory access, the module's runtime,
// the imports) hand it here; it ends the guarded call under way on this thread, or goes up to the
// one handler the stop lines set at start, which prints, reports and ends the run. Nothing here
// calls back into the layers above by name.
#pragma once
#include <cstddef>

struct host_guest_stop {
  const char* kind;     // the report's kind: "trap", "abort", "stack-overflow"
  const char* line;     // the host's own line, after "[host] "
  const char* what;     // what stopped, as a "[rules]" line or a pack's refusal says it
  const char* message;  // the report's message when no rule code is named
  int code;             // the exit code
};

// Ends the guarded call (host_guarded_stop) or hands the stop to the handler. Without a handler:
// the host's line and the exit code.
[[noreturn]] void host_guest_stopped(const host_guest_stop& stop);
// The handler must not return.
void host_guest_stop_handler(void (*handler)(const host_guest_stop& stop));

// The guarded call's side (host/guest_runtime.cpp). Inside a guarded call, on its thread, ends it
// as stopped by what (an abort, a guest stack overflow, any fatal stop, an exit); returns at once
// otherwise.
void host_guarded_stop(const char* what);
// The code the guarded call's jump target sees for such a stop, and its text.
constexpr int host_guarded_stop_code = 0x100;
const char* host_guarded_stop_what();
// Marks the guarded call under way on the calling thread, or its end.
void host_guarded_enter();
void host_guarded_leave();
