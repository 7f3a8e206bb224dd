// Reporters for console services and game routines that do not exist here. Each reports the first
// occurrence of a name, counts or remembers it, lets the caller carry on with a harmless result,
// and stops the run instead when a strict switch asks for it.
#pragma once
#include <stdint.h>
#include <stdio.h>

extern "C" {

// The body of every function the port does not implement; returns 0, the result such a function
// gives its caller.
int32_t port_asm_hole(const char* name);
// The hole name of one index of a table, "table[index]", kept for the life of the run.
const char* port_hole_name_at(const char* table, int32_t index);
// A kept copy of a hole name made at run time (at most 79 characters kept), or `full` once the
// pool of names is full.
const char* port_hole_name_kept(const char* text, const char* full);
// Empties the hole report and its names (the test module, between tests, so that a long run of
// tests does not fill the report's 2,048 entries).
void port_holes_reset();
// The body of a refused console service; the flag word is the service's own, 0 until reported.
void port_refused(const char* name, uint32_t* flag);
// Called by a counted stub, which then returns 0.
void port_stub_hit(const char* name, uint32_t* flag);
// Called where a console register value is not available; the caller passes 0 for it.
int32_t port_live_arg(const char* site);
// Called by a signature adapter on its first use.
void port_adapter_used(const char* name);

}  // extern "C"

// Whether a module address lies in the hole report's own records (its entries and count, the kept
// names and the indexes of both), which a new hole writes to.
bool port_hole_records_hold(uint32_t address);

// Holes in order of first call, read by the run-end and signal reports.
struct port_hole_entry {
  const char* name;
  uint32_t first_flip;
  uint32_t calls;
};
static_assert(sizeof(port_hole_entry) == 12);

constexpr int32_t port_hole_capacity = 2048;
extern port_hole_entry port_holes[port_hole_capacity];
extern int32_t port_hole_count;

constexpr int32_t port_live_arg_capacity = 64;
extern const char* port_live_args[port_live_arg_capacity];
extern int32_t port_live_arg_count;

// The adapter log, opened by the start-up when PORT_BOOT_ADAPTERS names a file; 0 otherwise.
extern FILE* port_adapter_log;

// What an adapter does before passing its call on: the first use sets its flag and reports.
inline void port_adapter_first_use(uint8_t* flag, const char* name) {
  if (*flag == 0) {
    *flag = 1;
    port_adapter_used(name);
  }
}
