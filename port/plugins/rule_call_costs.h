// What a rule call costs beyond the code it runs: the work of the game routines it calls, charged
// to its budget before they run. The time limit of each outermost call, the last guard for what
// the charges miss, is the host's with the budget (rule_budget.h).
#pragma once
#include <stdint.h>

// Charges the work of the game routine in `slot` with these arguments (its parameter slots), as
// the routine table says, to the running call's budget; true for a routine the table does not
// list. False after the trap: the routine must not run then.
bool pw_charge_routine(uint32_t slot, const uint64_t* values);

// Tests: the clock of the rule calls' time limits, which the host holds, stopped (-1), passing
// `step_ns` nanoseconds at each read (above 0), or the host's monotonic clock again (0).
void pw_use_test_clock(int64_t step_ns);
