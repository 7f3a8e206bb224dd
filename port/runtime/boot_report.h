// How diagnostic runs end: the run-end report (holes reached, timing, memory handles) at the
// frame limit or at the title entry, the title-entry check against a capture of the console
// game, and the two sound tracers.
#pragma once
#include <stdint.h>

// Set by the title-entry check: the report then names that reason and exits 0.
extern uint8_t port_title_entry_reached;

extern "C" {
void port_boot_report();
void port_title_entry_hash_check();
int32_t port_capture_value(const char* name, uint64_t* out);
int32_t guest_compare_doubles(const void* a, const void* b);
void port_trace_bgm_start(int32_t number);
void port_trace_sound_request(int32_t code, int32_t id, int32_t pan, int32_t priority);
}
