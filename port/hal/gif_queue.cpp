// Raw GIF packets: the game's library can still queue them, but nothing here draws them.
#include <stdio.h>

#include "port/hal/render_state.h"

extern "C" {

uint32_t port_gif_packets_dropped;

int32_t flpsAddQueue(const void*) {
  static bool reported;
  if (!reported) {
    reported = true;
    fputs("flpsAddQueue: raw GIF packet dropped\n", stderr);
  }
  port_gif_packets_dropped++;
  return 1;
}

}  // extern "C"
