// The mode select's port-side exit-game box state (port storage in module memory, not game data).
#pragma once
#include <stdint.h>

extern "C" {
extern uint32_t port_exit_confirm;     // non-zero while the box is open
extern uint32_t port_exit_choice;      // 1 means quit
extern uint32_t port_exit_delay;       // frames the open box ignores input
extern uint32_t port_exit_quit_timer;  // frames left before the quit; 0 when none is pending
}

// The frame of the exit box while it is open.
void exit_box_frame();
