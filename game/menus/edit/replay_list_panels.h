// The replay list's counters, shared by the replay file screen and the replay save screens.
#pragma once

#include <stdint.h>

// Sets gr_data_num, gr_panel_num and the scroll and cursor counters from ReplayInfo; with
// new_save, marks the entry a new replay goes to.
extern "C" void gr_vm_data_set(int32_t new_save);
