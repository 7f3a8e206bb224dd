// The game's one random generator: two state bytes in game memory, one sequence for every caller,
// so the number and order of draws in a frame are part of the game's behaviour.
#include "data_symbols.h"

extern "C" {

uint32_t Rnd() {
  uint32_t t = ((Krnd0 * 256u + Krnd1) * 3u) >> 8;  // up to 10 bits
  uint32_t old1 = Krnd1;
  Krnd0 = static_cast<uint8_t>(t);
  Krnd1 = static_cast<uint8_t>(t + old1);
  return Krnd1;
}

// The per-side flow and the round start call the generator under this name; it is the same
// sequence, not a second one.
uint32_t Rnd_copy() { return Rnd(); }

void RndInit() {
  Krnd1 = 195;
  Krnd0 = 1;
}

}  // extern "C"
