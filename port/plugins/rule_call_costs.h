// What a rule call costs beyond the code it runs: the work of the game routines it calls, charged
// to its budget before they run, and the time limit of each outermost call, the last guard for
// what the charges miss.
#pragma once
#include <stdint.h>

// Time limits of one outermost call: each step of the start code, and a hook's call. A normal
// hook takes microseconds; the budget ends every loop of rule code well before either.
constexpr int64_t pw_start_code_time_limit_ns = 2000000000;
constexpr int64_t pw_hook_time_limit_ns = 500000000;

// Charges the work of the game routine in `slot` with these arguments (its parameter slots), as
// the routine table says, to the running call's budget; true for a routine the table does not
// list. False after the trap: the routine must not run then.
bool pw_charge_routine(uint32_t slot, const uint64_t* values);

// The outermost call's clock: reset when it starts, started at its first call into the game or
// at its first check, and read at every charge that crosses a slice of the budget and on every
// return from the game.
struct pw_call_clock {
  int64_t started;
  int64_t limit;
  bool running;
};
extern pw_call_clock pw_clock;
// Inline: every hook's call makes it.
inline void pw_clock_reset(bool start_code) {
  pw_clock.running = false;
  pw_clock.limit = start_code ? pw_start_code_time_limit_ns : pw_hook_time_limit_ns;
}
void pw_clock_start();
// True when the outermost call has run past its time limit (the clock starts here if it has not).
bool pw_clock_over();
// Test hook: replaces the host's monotonic clock; null puts it back.
void pw_use_clock(int64_t (*now_ns)());
