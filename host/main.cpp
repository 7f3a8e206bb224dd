#include "host/host_main.h"

// vexa-game is built with HOST_CONFINES_FILES; the test and bench programs share this entry.
#ifndef HOST_CONFINES_FILES
#define HOST_CONFINES_FILES 0
#endif

int main(int argc, char** argv) { return host_main(argc, argv, HOST_CONFINES_FILES != 0); }
