// The game functions a rule module may not bind: everything that reaches files (the C library's
// path calls and the host's file imports behind them, the console file layer, saves, cards and
// plugins, the file overlays), the rule engine itself, the waits for a frame, and every routine of
// the port's runtime that the guest symbol table does not mark callable. A rule module changes the
// game's state in the game's memory; it never opens files through the engine, never waits for a
// frame, and never starts, stops or resets the run.
#pragma once
#include "port/plugins/rule_trap_texts.h"

extern "C" {
// Asked by the import resolvers at a load, and for every function once, before any pack loads,
// when the host's list of the functions rule code may call is made: a call is judged by that list.
bool port_rules_import_denied(const char* name);
}

// The names' own verdict, before the routine's kind: 1 denied by name or family, 0 allowed by name
// (what a module binds in place of the C library's own), -1 when the kind decides.
int port_rules_name_verdict(const char* name);

// (With the rule calls, in the module only.) While rule code runs, a wait for a frame reached some other way (through a function pointer, or
// inside a game function it called) is a trap of the module; true then, and the caller returns
// without waiting (the trap ends the run, or unwinds the start code). WAIT names the routine.
bool port_rules_wait_refused(pw_wait_kind wait);
