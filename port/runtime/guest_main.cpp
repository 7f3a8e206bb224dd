// The game module's main program: start-up switches, the game data, the diagnostic outputs, then
// the game's systems and the frame loop, which does not return.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "data_symbols.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/frame_loop.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/signals.h"
#include "port/runtime/slot_call.h"

extern "C" __attribute__((export_name("guest_main"))) int32_t guest_main(int32_t argc, char** argv) {
  if (argc >= 3) {
    fputs("usage: vexa_game [P70 capture]\n", stderr);
    return 2;
  }
  if (getenv("PORT_SOUND_LOG")) {
    port_sd_stream_hook = port_slot_of(&port_trace_bgm_start);
    port_sd_request_hook = port_slot_of(&port_trace_sound_request);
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

  port_boot_start();
  port_guest_main();
  return 0;
}
