// Running the module: instantiation, the trap handler, the guarded call, the interruption of a
// call from another thread, and the start-up sequence. Stops found here go up through
// host/guest_stop.h.
#pragma once
#include <pthread.h>
#include <cstddef>
#include <cstdint>

#include "host/guest_stop.h"  // host_guarded_stop, the other side of the guarded call

// The thread that runs the module; faults are converted to traps only on it.
extern pthread_t host_guest_thread;
extern bool host_guest_thread_set;

// The module's kept arguments, set by host_main before the module starts.
extern int host_guest_argc;
extern char** host_guest_argv;

// Runs fn with traps caught; a trap ends in host_guest_stopped, so this returns only when fn does.
void host_run_trapped(void (*fn)());
[[noreturn]] void host_start_guest();
void host_instantiate_module();
int host_memory_grow(uint32_t pages);
// Ends the process with code, after the optional PORT_BOOT_MEMDUMP.
[[noreturn]] void host_proc_exit(int32_t code);

// The description of a trap code as numbered in host_trap_kinds (1-10).
const char* host_trap_description(uint32_t code);
// Maps the runtime's own trap numbering onto host_trap_kinds.
uint32_t host_trap_code_from_runtime(int runtime_code);

// Calls the module function of a function-table slot, of type (i32) -> i32, with every stop of
// the module caught: a wasm trap, a fault inside module memory, an interruption, and the stops
// that call host_guarded_stop. True with its result when it returned; false with what stopped it
// (*interrupted set when that was an interruption), after putting back the module's globals and
// the runtime's call depth (the module's memory is the caller's to put back). Not nested.
bool host_guarded_call(uint32_t slot, uint32_t argument, uint32_t* result, char* what, size_t size,
                       bool* interrupted = nullptr);

// Asks the module's thread, from another thread, to end what it runs, as a trap would, with
// what (a text that stays). It lands only while that thread runs the module's own code, never
// inside a host import nor a call into the module that an import made, and only when due(),
// asked on the module's thread as it lands, still holds; otherwise it is dropped and the caller
// sends it again later. In a guarded call the call ends; elsewhere the run stops (kind "trap").
void host_guest_interrupt(const char* what, bool (*due)());
// A call into the module from inside a host import: no interruption lands while it runs.
void host_guest_call_nested(void (*fn)());
// The processor time the module's thread has used, in nanoseconds; -1 before it is known. Any
// thread.
int64_t host_guest_thread_time_ns();

// The size of the module's address reservation: module address + offset always lands inside it.
constexpr uint64_t host_guest_reservation = 0x200000000ull;
