// The versus result screen's win percentages and the routines the result screens call into
// other areas, through pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "port/runtime/routine_pointer.h"

// Player 1's and player 2's percentages of a versus series; a series without matches gives 0.
void versus_percentages(int32_t wins1, int32_t wins2, int32_t matches, int32_t out[2]);

namespace result_call {
extern port_routine<int32_t()> dc15_model_set;
extern port_routine<int32_t()> dc15_model_set2;
extern port_routine<void()> ToFileSelect2;
}  // namespace result_call
