// The vertical-blank wait that paces the module to 59.94 frames a second against the host's
// monotonic clock. Every wait of the game (the flip, loads that spin, streams) goes through it,
// so the pads are polled and the count advances wherever the game waits.
#pragma once
#include <stdint.h>

constexpr int64_t port_frame_period_ns = 16683333;  // 1,001 / 60 ms, truncated
constexpr int64_t port_resync_threshold_ns = 66733333;  // four periods and 1 ns

// 0 before the first wait; then the next frame's deadline on the monotonic clock.
extern int64_t port_pace_deadline;
extern uint32_t port_vsync_counter;
// Function-table slot of the vertical-blank callback, 0 when none.
extern uint32_t port_vsync_callback;

extern "C" {

// Waits for the next vertical blank; returns the new count's lowest bit (the field).
uint32_t port_wait_vsync();
uint32_t port_vsync_count();
uint32_t sceGsSyncV(int32_t mode);
// Installs the vertical-blank callback; returns the previous one.
uint32_t sceGsSyncVCallback(uint32_t slot);
int32_t vsInitVSyncProc();
int32_t vsFinishVSyncProc();
// The network mode's vertical-blank routine, installed as the callback: work lists 5 and 3 move,
// then the network screens draw. Reached only through the function table.
int32_t vSyncCallbackProc();

}  // extern "C"

// Test hook: replaces the host's monotonic clock and sleep; null for both puts the host back.
void port_pacing_use_clock(int64_t (*now_ns)(), void (*sleep_ms)(double));
