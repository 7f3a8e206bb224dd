// The module's start-up and its frame loop, and the state that the boot diagnostics share.
#pragma once
#include <stdint.h>
#include <stdio.h>

// Start-up switches, set once by guest_main and read by the diagnostics of the run.
extern uint32_t port_boot_frame_limit;  // 800 unless PORT_BOOT_FRAMES says otherwise
extern bool port_boot_timing;
extern int32_t port_boot_timing_from;
// The capture name given as the module's single argument, or 0.
extern const char* port_boot_capture;
// The state-hash table, open when PORT_BOOT_STATE_HASH names a file; 0 otherwise.
extern FILE* port_state_hash_log;
// PORT_BOOT_PICTURE_HASH: one "flip,hash" line per flip of the software path, the digest of the
// picture that flip shows (what its shot would hold), so that runs can be compared frame by frame.
extern FILE* port_picture_hash_log;
// PORT_BOOT_TIMING_SERIES: the counted frames' times, one "frame milliseconds" line each.
extern FILE* port_timing_series;

// The save folder (PORT_SAVE_DIR, else "save"), taken at boot before any gameplay pack's code
// runs; "" until then (code run without the boot, such as the module's tests, reads the
// environment).
constexpr uint32_t port_boot_save_dir_size = 1024;
extern char port_boot_save_dir[port_boot_save_dir_size];

// The snapshot of module addresses 0-4,095 that the low-page guards compare against.
constexpr uint32_t port_low_page_size = 0x1000;
extern uint8_t port_low_page[port_low_page_size];
extern bool port_low_page_taken;
// Takes the snapshot when none is taken and returns -1; otherwise the address of the first
// byte that differs from it, or -1 when none does. Compared two bytes at a time.
int32_t port_low_page_check();

// The run-time steps of guest_main after the data block: live pads, the gameplay plugin, the
// unresolved list, the diagnostic outputs and the title hook.
void port_boot_start();
// One pass of the frame loop.
void port_frame();
// Opens a diagnostic output with mode "w"; one that cannot be opened ends the run with exit 2.
FILE* port_open_output(const char* path);

extern "C" {
void port_guest_main();  // does not return
int32_t port_flInitialize();
void port_on_guest_init();
int32_t port_flFlip();
}
