// Main-loop mode 0, the start-up: two frames (the system set-up, then the hand-over to the
// attract cycle) selected by the step byte Sys+1.
#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"

extern "C" void MainInit() { scene_dispatch(MainInitJmpTbl__38, sys_work()->main_step, "MainInitJmpTbl__38"); }
