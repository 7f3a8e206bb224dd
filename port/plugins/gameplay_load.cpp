// The gameplay plugin start: no plugin code is in the module yet, so no gameplay plugin is ever
// active and the game data stays as the disc gave it.
#include "data_symbols.h"

extern "C" int32_t port_gameplay_load(const char*, const char*) { return 0; }
