// Fatal stops, start-up failures, the orderly quit and the host's message box.
#pragma once

// Ends the run: kind "trap", "abort", "stack-overflow", "crash" or "freeze", with the exit code.
// Writes the report folder, shows the stop in a message box in player runs with dialogs, and
// exits through the orderly process exit (exit handlers run).
[[noreturn]] void host_fatal(const char* kind, const char* message, int code);
// A start-up failure: "[host] <message>", a message box in player runs, exit code 2; no report.
// Once a gameplay pack is loaded the line and the box add the pack's words, as the other stops
// do, and the pack's status and an "error" report are written.
[[noreturn]] void host_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The module's exit with CODE while a gameplay pack is loaded: any code but 0 (the quit, a harness
// run's title entry) and 1 (a harness run's frame limit) ends abnormally (a disc error, a harness
// check), so the pack's status and an "exit" report take the module's last line. Returns.
void host_exit_record(int code);
// True once host_fatal or host_fail has begun: exit handlers that would wait for background work
// (the identify thread's line) return at once instead.
bool host_fatal_stop_begun();
// The player's quit: "[host] quit: <reason>" and exit code 0.
[[noreturn]] void host_quit(const char* reason);
// An error message box titled "Vexa Clash", without a parent window.
void host_message_box(const char* text);
