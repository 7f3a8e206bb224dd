// What a gameplay pack's rule code is doing, kept on the host where the module, and the rule code
// it interprets, cannot write it: the pack, the nest of calls into the module (the hook or the
// start code, the module function, the game function it calls), the first trap of a load's start
// code, and the "[rules]" line of a stop. The module tells it through the port_host_rules_*
// imports, handing copies of its strings; the stop lines, the watchdog, the file refusals and the
// report read it here.
#pragma once
#include <cstddef>
#include <cstdint>

// For a stop met while rule code ran: its "[rules]" line into out (one line, no newline) naming
// the pack, the hook or the start code, the module function and the game function it called,
// with what stopped (the trap's description, "abort"); or the line already printed for a stop
// the module detected (*printed true then). False when no rule code was running.
bool host_rules_stop_line(const char* what, char* out, size_t size, bool* printed);
// A module string copied out: at most size - 1 bytes, stopping at its end or at the end of
// memory, anything unprintable as \xNN. During a load, strings of the module's own data are read
// from the copy taken before it.
void host_rules_copy(uint32_t address, char* out, size_t size);
// What stopped the running rule call, as its pack's status gives it: "rule call ran too long (hook
// atck_calc)"; kept by host_rules_stop_line and the module's own stops, "" before any.
const char* host_rules_stop_reason();
// True while rule code runs (any thread may ask).
bool host_rules_running();
// The running pack's id, for a line that names it; "" when none is known.
const char* host_rules_pack();
// The pack whose rule code ran in this run and was kept (a refused pack's load is undone), for
// the stops that it may have caused; "" when none.
const char* host_rules_suspect();
// The gameplay pack whose rule module was loaded in this run and not refused, "" when none. It
// stays named after its module is unloaded: what its code wrote into the game's memory stays.
const char* host_rules_loaded_pack();
// The pack whose rule code ran last in this run, its start code at least, whether the pack was kept
// or refused since; "" when no rule code ran.
const char* host_rules_ran_pack();
// Forgets every pack and call (the state before the boot), for tests that play boots in turn.
void host_rules_reset();
// The words a disc or file stop adds when a pack's rule code ran: "; gameplay pack P was enabled:
// starting the game without it tells whether the disc is at fault"; "" when none. In these notes P
// is the pack as every end names it ("NAME (ID)", host_gameplay_pack_words), made as its rule code
// first ran.
const char* host_rules_suspect_note();
// The words any other stop adds when a kept pack's rule code ran and no rule call runs now (nor
// stopped the run itself): "; gameplay pack P was enabled: starting the game without it tells
// whether it is the cause"; "" otherwise.
const char* host_rules_cause_note();
// A run that ends otherwise than by a stop (the module's exit, a freeze) after rule code ran names
// the pack on standard error, once: inside a rule call its "[rules]" line with HOW as what stopped;
// after a kept pack's rule code ran, "[rules] gameplay pack P was on when the run ended (HOW)", P as
// host_gameplay_pack_words gives it.
// Nothing when a stop line was printed already or no kept pack's rule code ran.
void host_rules_end_line(const char* how);
// True when the kept pack's rule code is what stopped the run: a rule call runs now, or rule code
// stopped it (its "[rules]" line was printed). Async-signal-safe.
bool host_rules_stopped_in_call();
// The report's line on the kept pack whose rule code ran (no newline): "cause: gameplay pack P,
// whose rule code was running: turn it off to play without it" for a stop inside its call, else
// "rule code ran: gameplay pack P was enabled: starting the game without it tells whether it is
// the cause"; "" when no kept pack's code ran. Async-signal-safe.
const char* host_rules_report_note();
// The outermost rule call running now, for the rule clock on another thread: its number (one more
// for each outermost call) and whether it is a pack's load (start code: the whole load counts as
// one call, numbered apart, from its beginning to its end); false when none runs.
// Async-signal-safe.
bool host_rules_outermost_call(uint32_t* number, bool* start_code);
