// The module's last frame and the watchdogs' pause: plain state that the fatal path, the reports
// and the crash handlers read, below the watchdogs that act on it (host/watchdog.h).
#pragma once
#include <stdint.h>

// The last frame number (0 before the first frame) and whether a frame was seen.
uint32_t host_frame_number();
bool host_frame_seen();
// Records the frame; true for the first.
bool host_frame_record(uint32_t frame);
// How many frames were recorded: counted here, whatever number the module hands.
uint32_t host_frame_count();
// Set while a modal dialog of the host is open: no freeze is counted meanwhile.
void host_watchdog_pause(bool paused);
bool host_watchdog_paused();
