// The game module's main program.
#include <stdint.h>
#include <string.h>

#include "port/host_imports.h"

namespace {

void port_write_stderr(const char* s) {
  port_iovec v{const_cast<char*>(s), static_cast<uint32_t>(strlen(s))};
  uint32_t total;
  port_host_fd_write(2, &v, 1, &total);
}

}  // namespace

extern "C" __attribute__((export_name("guest_main"))) int32_t guest_main(int32_t argc, char** argv) {
  (void)argv;
  if (argc >= 3) {
    port_write_stderr("usage: vexa_game [P70 capture]\n");
    return 2;
  }
  // The boot steps (game data, systems, frame loop) are not in the module yet.
  port_write_stderr("[boot] the game's systems are not built yet\n");
  return 0;
}
