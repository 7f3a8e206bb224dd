// The save reset the options page offers in place of the card screens when saves go to host
// files: the page steps through asking and done and keeps the choice in these two flags.
#pragma once
#include <stdint.h>

extern "C" {
extern int32_t port_reset_choice;  // 0 NO (the page starts with it), 1 YES
extern uint8_t port_reset_done;    // 1 once the reset has been made
}
