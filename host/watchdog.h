// The module's frame heartbeat and the freeze watchdog that ends a run whose module stopped
// producing frames.
#pragma once
#include <stdint.h>

// Records the frame the module passed to port_host_frame; the first call starts the watchdog
// (PORT_STALL_SECONDS, default 10, 0 for never).
void host_frame_heartbeat(uint32_t frame);
// The last frame number (0 before the first frame) and whether a frame was seen.
uint32_t host_frame_number();
bool host_frame_seen();
// Set while a modal dialog of the host is open: no freeze is counted meanwhile.
void host_watchdog_pause(bool paused);
bool host_watchdog_paused();
