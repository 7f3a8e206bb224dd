// The game's time and date queries, answered from the host's clocks, or from a fixed clock derived
// from the vertical-blank count when a reproducible run is wanted (PORT_FIXED_CLOCK=1).
#pragma once
#include <stdint.h>

constexpr uint32_t port_fixed_clock_step_us = 16667;  // per vertical blank

// -1 until first read, then 1 when PORT_FIXED_CLOCK begins with '1', else 0.
extern int32_t port_fixed_clock_switch;

extern "C" {

// The fixed-clock switch; when it is on and out is not 0, stores the count times 16,667 there.
uint32_t port_fixed_clock(uint32_t* out);
uint32_t flMISCGetMicroSecond();
// Both words of the record get the microsecond value.
int32_t flMISCGetTimeOfDay(uint32_t* record);
// {u16 year, u8 month 1-12, day, hour, minute, second, 0}; returns 1.
int32_t flMISCGetDate(uint8_t* record);
// {status 0, second, minute, hour, 0, day, month, year % 100}, each in BCD; returns 1.
int32_t sceCdReadClock(uint8_t* record);

// Asks the plugins for a replacement of a named function: a function-table slot, or 0 (the
// plugin registry defines it).
uint32_t port_plugin_dispatch_hle_override(const char* name, uint32_t id);

}  // extern "C"

// The host's monotonic clock in nanoseconds: the frame pacing's and the rule calls' time.
int64_t port_monotonic_ns();

// Test hook: replaces the host's date (milliseconds since 1970); null puts the host back.
void port_clock_use_date(double (*now_ms)());
