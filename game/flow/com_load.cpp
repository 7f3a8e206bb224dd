// The network game's load flag of the local user's side: 1 once its loads are done, 0 while they
// run. Only game mode 5 sets it.
#include "data_symbols.h"

extern "C" void com_load_set(int32_t flag) { com_load_flag[USER_PL_ID] = static_cast<uint8_t>(flag); }
