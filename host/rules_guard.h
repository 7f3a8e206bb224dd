// The guards of running rule code, held where neither rule code nor a game routine it calls can
// write them: the work budget and the time limit of the running outermost rule call, the
// verdicts at its slice boundaries and at each return from the game, whether a load's start code
// unwinds after a trap, and the game functions rule code may call (made once, before any pack
// loads). The module asks through the port_host_rules_* imports; the rules record
// (host/rules_record.cpp) tells it where calls into the module begin and end.
#pragma once
#include <cstdint>

// A call into the module begins: an outermost one starts its budget and clock afresh, with the
// start code's time limit or a hook's. The first slice of the budget, taken from the rest (0
// while the start code unwinds).
uint32_t host_rules_guard_enter(bool outermost, bool start_code);
// A call into the module ends: the units left of its slice go back to the rest.
void host_rules_guard_leave(uint32_t left);
// A pack's load begins or ends: its start code's steps, all together, have one time limit, timed
// from the first step that asks.
void host_rules_guard_load(bool begins);
// A trap of a load's start code was recorded: every call up to the outermost unwinds, and no
// slice is handed out until the next outermost call.
void host_rules_guard_unwind();
// The name and the type's text of a game function rule code may call, by its slot, as copied when
// the list was made; false for a slot not in the list.
bool host_rules_callable_names(uint32_t slot, const char** name, const char** type);
