// Running a loaded rule module: the interpreter, the call engine that enters it, the calls out of
// a module into game functions by slot, and the traps.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

// Limits of one nest of calls into a module.
constexpr uint32_t pw_max_depth = 512;
constexpr uint32_t pw_entry_labels = pw_label_slots - 64;
// The work budget of one outermost call (a hook's call, each step of the start code), in units:
// a byte of code run (a loop's branch charges the code from where the run last started to the
// branch, a return the code since then), a call 16, a call into the game 512 (its way through the
// engine's checks alone takes some hundred nanoseconds) and the work of the game routines whose
// work grows with their arguments (rule_call_costs.cpp), 16 bytes of a bulk memory operation 1. A unit costs about a nanosecond or less: the budget ends an endless call
// well within a second on a slow machine, and is some thousand times what a hook's rule takes
// (a loop of a million rounds fits in it).
constexpr uint32_t pw_max_steps = 67108864;
// The interpreter counts the budget down a slice at a time; between slices it reads the clock for
// the call's time limit, which costs nothing in its loop.
constexpr uint32_t pw_slice_units = 1048576;
constexpr uint32_t pw_call_units = 16;
constexpr uint32_t pw_call_out_units = 512;
constexpr uint32_t pw_bulk_shift = 4;


extern "C" {
// Runs a defined function whose arguments are in the first slots of `frame` on the module's
// value stack; its result, when it has one, ends in frame[0]. False only when the module's start
// code trapped (the trap is then in the module record and the host's); any other trap ends the
// run.
bool pw_interp(pw_module* module, uint32_t function, uint64_t* frame);
// Calls any function of the module with the arguments of `frame` (8-byte slots, 0 for none);
// its 64-bit result, 0 without one.
int64_t pw_call(pw_module* module, uint32_t function, const uint64_t* frame);
// The result of the module function bound to a rule hook, called with the frame's arguments
// (module address of zero-extended 64-bit slots).
int64_t port_rules_call(int32_t hook, uint32_t frame);
// The number of hooks the loaded module overrides; 0 with none.
int32_t port_rules_hooks();
// Calls the game function of a function-table slot with the type's parameters taken from the
// 8-byte argument slots; the result cut to the type's result.
int64_t port_rules_call_slot(uint32_t slot, const pw_type* type, uint64_t* arguments);
}

// Charges work done outside the interpreter's own loop to the running call's budget; false after
// the trap when it is spent. pw_charge_running charges the module whose call into the game is
// under way (a built-in copy or fill of n bytes: pw_bulk_units(n)); true when there is none.
bool pw_charge(pw_module* module, uint64_t units);
// The interpreter's charge of `cost` when its slice holds `steps`, no more than the cost: the next
// slice of the budget and the clock's check. The slice's new units, more than the cost (which the
// caller then takes off), or 0 after the trap when the budget is spent or the time limit passed.
uint32_t pw_next_slice(pw_module* module, uint32_t steps, uint64_t cost);
bool pw_charge_running(uint64_t units);
inline uint64_t pw_bulk_units(uint64_t bytes) { return bytes >> pw_bulk_shift; }
// A trap of the engine: false after recording it while the module's start code runs, else the
// host's trap callback and the end of the run.
bool pw_trap(pw_module* module, const char* message);
// A trap met outside the interpreter while rule code runs (a call out, a refused file access):
// recorded on the running module when its start code runs (the caller then fails the operation
// and the interpreter unwinds), else the trap line and the end of the run.
void pw_trap_running(const char* format, ...) __attribute__((format(printf, 1, 2)));
// While rule code runs, a path handed to the host's file calls is refused with a trap; true then
// (the caller fails the call with EACCES: the trap ends the run, or unwinds the start code).
bool port_rules_path_refused(const char* path);
// True from the outermost call into a module to its return, nested calls included.
bool pw_rules_running();
// Prints the trap line of a stop, naming the pack, the hook or the start code, the module
// function and the game function it was calling (from the host's record of the running call),
// and keeps it where the host's report reads it.
void pw_stop_line(const char* message);
