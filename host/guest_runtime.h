// Running the module: instantiation, the trap handler and the start-up sequence.
#pragma once
#include <pthread.h>
#include <cstddef>
#include <cstdint>

// The thread that runs the module; faults are converted to traps only on it.
extern pthread_t host_guest_thread;
extern bool host_guest_thread_set;

// The module's kept arguments, set by host_main before the module starts.
extern int host_guest_argc;
extern char** host_guest_argv;

// Runs fn with traps caught; a trap ends in host_fatal ("trap", ...), so this returns only when fn does.
void host_run_trapped(void (*fn)());
[[noreturn]] void host_start_guest();
void host_instantiate_module();
int host_memory_grow(uint32_t pages);

// The description of a trap code as numbered in host_trap_kinds (1-10).
const char* host_trap_description(uint32_t code);
// Maps the runtime's own trap numbering onto host_trap_kinds.
uint32_t host_trap_code_from_runtime(int runtime_code);

// Rule code of a gameplay pack runs inside the module; the module hands over where it keeps the
// record of what that code is doing (port/plugins/rule_stop_record.h).
void host_rules_record_at(uint32_t address);
// For a stop met while rule code ran: its "[rules]" line into out (one line, no newline) naming
// the pack, the hook or the start code, the module function and the game function it called,
// with what stopped (the trap's description, "abort"); or the line the module printed itself for
// a stop it detected (*printed true then). False when no rule code was running.
bool host_rules_stop_line(const char* what, char* out, size_t size, bool* printed);

// The size of the module's address reservation: module address + offset always lands inside it.
constexpr uint64_t host_guest_reservation = 0x200000000ull;
