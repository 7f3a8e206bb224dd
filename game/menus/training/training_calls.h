// Routines of other areas that the training control calls, through a pointer a test may point at
// a recorder.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/routine_pointer.h"

namespace train_call {

extern port_routine<void(PLW*, int32_t)> super_calc;
extern port_routine<int32_t(PLW*)> sp_gauge_up;
extern port_routine<void(PLW*)> pl_gauge_max_sd;
extern port_routine<void(PLW*)> pl_n_stock_sd;
extern port_routine<void()> CmdBuffPut;

}  // namespace train_call
