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

// Calls the module function of a function-table slot, of type (i32) -> i32, with every stop of
// the module caught: a wasm trap, a fault inside module memory, and the stops that call
// host_guarded_stop. True with its result when it returned; false with what stopped it, after
// putting back the module's globals and the runtime's call depth (the module's memory is the
// caller's to put back). Not nested.
bool host_guarded_call(uint32_t slot, uint32_t argument, uint32_t* result, char* what, size_t size);
// Inside a guarded call, on its thread, ends it as stopped by what (an abort, a guest stack
// overflow, any fatal stop, an exit); returns at once otherwise.
void host_guarded_stop(const char* what);

// The size of the module's address reservation: module address + offset always lands inside it.
constexpr uint64_t host_guest_reservation = 0x200000000ull;
