// Fatal stops and start-up failures.
#pragma once

// Ends the run: kind "trap", "abort", "stack-overflow", "crash" or "freeze", with the exit code.
[[noreturn]] void host_fatal(const char* kind, const char* message, int code);
