// The replay list's counters, shared by the replay file screen and the replay save screens.
#pragma once

#include <stdint.h>

#include "game/flow/work.h"

// Sets gr_data_num, gr_panel_num and the scroll and cursor counters from ReplayInfo; with
// new_save, marks the entry a new replay goes to.
extern "C" void gr_vm_data_set(int32_t new_save);

// The list's panels: a panel object's position in the list is its byte +7 (0 at the top).
extern "C" {
void gr_col_set3(WORK* w);
void gr_col_set33_init(WORK* w);
void gr_col_set33_init2(WORK* w);
int32_t num_char_col_chk(WORK* w);
}
