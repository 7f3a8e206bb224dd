// The limits of one outermost rule call (a hook's call, each step of a load's start code): its
// work budget and its time limits (the start code's one for all its steps together). Shared by
// the interpreter, which counts a slice of the budget down, and the host, which holds the rest and
// the clock where rule code cannot write them.
#pragma once
#include <stdint.h>

// The work budget, in units: a byte of code run (a loop's branch charges the code from where the
// run last started to the branch, a return the code since then), a call 16, a call into the game
// 512 (its way through the engine's checks alone takes some hundred nanoseconds) and the work of
// the game routines whose work grows with their arguments (rule_call_costs.cpp), 16 bytes of a
// bulk memory operation 1. A unit costs about a nanosecond or less: the budget ends an endless
// call well within a second on a slow machine, and is some thousand times what a hook's rule
// takes (a loop of a million rounds fits in it).
constexpr uint32_t pw_max_steps = 67108864;
// The host hands the budget out a slice at a time; between slices it reads the clock for the
// call's time limit, which costs nothing in the interpreter's loop.
constexpr uint32_t pw_slice_units = 1048576;
// Time limits: the start code, all its steps together, and a hook's call. A normal hook takes
// microseconds; the budget ends every loop of rule code well before either.
constexpr int64_t pw_start_code_time_limit_ns = 2000000000;
constexpr int64_t pw_hook_time_limit_ns = 500000000;
