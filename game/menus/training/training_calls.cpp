/*
 * Defines the pointers the training code calls through, each built from the global routine of its
 * name; without :: it would name itself.
 */
#include "game/menus/training/training_calls.h"

namespace train_call {

port_routine<void(PLW*, int32_t)> super_calc{::super_calc, ::super_calc};
port_routine<int32_t(PLW*)> sp_gauge_up{::sp_gauge_up, ::sp_gauge_up};
port_routine<void(PLW*)> pl_gauge_max_sd{::pl_gauge_max_sd, ::pl_gauge_max_sd};
port_routine<void(PLW*)> pl_n_stock_sd{::pl_n_stock_sd, ::pl_n_stock_sd};
port_routine<void()> CmdBuffPut{::CmdBuffPut, ::CmdBuffPut};

}  // namespace train_call
