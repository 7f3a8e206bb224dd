// Fatal stops, start-up failures and the orderly quit.
#pragma once

// Ends the run: kind "trap", "abort", "stack-overflow", "crash" or "freeze", with the exit code.
[[noreturn]] void host_fatal(const char* kind, const char* message, int code);
// A start-up failure: "[host] <message>" and exit code 2.
[[noreturn]] void host_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
