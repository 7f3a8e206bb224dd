// Crash handlers: a fault or abort of the host itself (outside the module's own traps) ends the
// run with a "crash" report and exit code 134, at once, without exit handlers or a dialog.
#pragma once

// SIGILL, SIGFPE and SIGABRT go to host_on_signal; SIGSEGV and SIGBUS, the access faults that the
// module's guard-page handler passes on, go to host_crash_filter. Runs on the main thread before
// the module starts; handlers run on an alternate stack, so a host stack overflow is reported too.
void host_install_crash_handlers();

// The name in a signal's crash message: "Illegal instruction", "Aborted",
// "Arithmetic exception", or "signal" for any other.
const char* host_signal_name(int number);
