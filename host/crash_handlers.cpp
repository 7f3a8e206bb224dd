#include "host/crash_handlers.h"

// The crash report handlers come with the report folder; until then a fault outside the module
// takes the default action.
void host_install_crash_handlers() {}
