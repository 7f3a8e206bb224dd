// Running a loaded rule module: the interpreter, the call engine that enters it, the calls out of
// a module into game functions by slot, and the traps.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

#include "port/plugins/rule_budget.h"
#include "port/plugins/rule_trap_texts.h"

// Limits of one nest of calls into a module.
constexpr uint32_t pw_max_depth = 512;
constexpr uint32_t pw_entry_labels = pw_label_slots - 64;
// Charges of the work budget (rule_budget.h) beyond a byte of code a unit.
constexpr uint32_t pw_call_units = 16;
constexpr uint32_t pw_call_out_units = 512;
constexpr uint32_t pw_bulk_shift = 4;

extern "C" {
// Runs a defined function whose arguments are in the first slots of `frame` on the module's
// value stack, with the slice `steps` of the budget; its result, when it has one, ends in
// frame[0]. The units left of the slice (1 or more), or 0 when the module's start code trapped
// (the trap is then in the host's record, and the module record's for the messages): every call
// unwinds then. Any other trap ends the run.
uint32_t pw_interp(pw_module* module, uint32_t function, uint64_t* frame, uint32_t steps);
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

// Charges work done outside the interpreter's own loop (a built-in copy or fill of n bytes:
// pw_bulk_units(n)) to the running call's budget, which the host holds; false after the trap when
// it is spent, true when no rule code runs.
bool pw_charge_running(uint64_t units);
// The interpreter's charge of `cost` when its slice holds `steps`, no more than the cost: the next
// slice from the host. Its units, more than the cost (which the caller then takes off), or 0 after
// the trap when the budget is spent, the time limit passed or the start code unwinds.
uint32_t pw_next_slice(pw_module* module, uint32_t steps, uint64_t cost);
// Hands the host the game functions rule modules may call, once, before any rule code runs: a
// slot rule code calls is looked up there, never in the module's memory.
void pw_make_callable();
inline uint64_t pw_bulk_units(uint64_t bytes) { return bytes >> pw_bulk_shift; }
// A trap of the engine: false after recording it while the module's start code runs, else the
// stop line and the end of the run.
bool pw_trap(pw_module* module, pw_trap_kind kind);
// A trap met outside the interpreter while rule code runs (a call out, a refused file access):
// recorded on the running module when its start code runs (the caller then fails the operation
// and the interpreter unwinds), else the trap line and the end of the run. The numbers are the
// kind's arguments (rule_trap_texts.h): the host fills its own text from them.
void pw_trap_running(pw_trap_kind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
// While rule code runs, a path handed to the host's file calls is refused with a trap; true then
// (the caller fails the call with EACCES: the trap ends the run, or unwinds the start code).
bool port_rules_path_refused(const char* path);
// True from the outermost call into a module to its return, nested calls included (the host's
// record says).
bool pw_rules_running();
// Prints the trap line of a stop, naming the pack, the hook or the start code, the module
// function and the game function it was calling (from the host's record of the running call),
// and keeps it where the host's report reads it. The numbers are the kind's arguments.
void pw_stop_line(pw_trap_kind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
