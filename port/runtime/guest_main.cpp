// The game module's main program: start-up switches, then the boot steps.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/signals.h"

// Start-up switches, set once here and read by the diagnostics of the run.
uint32_t port_boot_frame_limit = 800;
bool port_boot_timing;
int32_t port_boot_timing_from;
// The capture name given as the single argument, or 0.
const char* port_boot_capture;

extern "C" __attribute__((export_name("guest_main"))) int32_t guest_main(int32_t argc, char** argv) {
  if (argc >= 3) {
    fputs("usage: vexa_game [P70 capture]\n", stderr);
    return 2;
  }
  if (const char* frames = getenv("PORT_BOOT_FRAMES")) {
    port_boot_frame_limit = static_cast<uint32_t>(strtoul(frames, nullptr, 10));
  }
  port_boot_timing = getenv("PORT_BOOT_TIMING") != nullptr;
  if (const char* from = getenv("PORT_BOOT_TIMING_FROM")) {
    port_boot_timing_from = static_cast<int32_t>(strtol(from, nullptr, 10));
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  port_signal_install(11);
  port_signal_install(7);
  port_boot_capture = argc == 2 ? argv[1] : nullptr;

  // Nothing reads the game data before this: it ends the run on a missing or foreign disc.
  port_guest_image_init();

  for (const char* const* name = port_data_unresolved; *name; name++) {
    printf("[boot] data unresolved %s\n", *name);
  }
  if (const char* path = getenv("PORT_BOOT_ADAPTERS")) {
    port_adapter_log = fopen(path, "w");
    if (!port_adapter_log) {
      perror(path);
      port_host_exit(2);
    }
  }

  // The game's systems and the frame loop are not in the module yet.
  fputs("[boot] the game's systems are not built yet\n", stderr);
  return 0;
}
