#include "host/settings.h"

// No option is known yet: every argument reaches the module.
void host_settings_load(int* argc, char** argv) {
  (void)argc;
  (void)argv;
}
