// Scene 0 of the scene machine (cell 0 of main_loop_jmp__50). Its body arrives with the game
// flow; until then it exists so that the table's first cell names a real function slot.
#include "data_symbols.h"

extern "C" void MainInit() {}
