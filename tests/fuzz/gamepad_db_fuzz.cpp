// libFuzzer target: gamecontrollerdb.txt as the host hands it to SDL, its lines held to the
// mapping format and those taken given to SDL's own mapping parser (its game controller subsystem
// started on the dummy video driver). Every line handed over must pass the format check again,
// and SDL can take no more mappings than it was handed.
#include <SDL2/SDL.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "host/input/gamepad_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* sink = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) abort();
    return fopen("/dev/null", "w");
  }();
  const char* text = reinterpret_cast<const char*>(data);
  std::string mappings = host_gamepad_db_mappings("gamecontrollerdb.txt", text, size, sink);
  size_t lines = 0;
  for (size_t at = 0; at < mappings.size(); lines++) {
    size_t end = mappings.find('\n', at);
    if (end == std::string::npos) abort();
    if (host_gamepad_db_line_problem(mappings.data() + at, end - at)) abort();
    at = end + 1;
  }
  int count = host_gamepad_db_hand_over("gamecontrollerdb.txt", text, size, sink);
  if (count > static_cast<int>(lines)) abort();
  return 0;
}
