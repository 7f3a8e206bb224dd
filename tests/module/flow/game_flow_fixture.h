// Set-up shared by the game-flow tests: a clean system record behind Sys, fresh pools, two
// player records on their sides with their opponents linked, and a catcher for sound requests.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "tests/module/flow/flow_fixture.h"

namespace flow_test {

inline SYSTEM_WORK* fresh_game() {
  fresh_pools();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  for (uint32_t i = 0; i < 2; i++) {
    player_work[i].side_no = static_cast<uint8_t>(i);
    player_work[i].side_bit = static_cast<uint8_t>(1u << i);
  }
  Work_init_all();
  return sys_work();
}

struct sound_request {
  int32_t code, id, pan, bank;
};
inline sound_request sounds[8];
inline int32_t sound_count;

inline void catch_sound(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  if (sound_count < 8) sounds[sound_count] = {code, id, pan, bank};
  sound_count++;
}

// Requests reach the catcher and stop there.
inline void watch_sounds() {
  sound_count = 0;
  CS_Option_Work[12] = 1;
  port_sd_request_hook = port_slot_of(&catch_sound);
  port_sd_request_suppress = 1;
}

inline void unwatch_sounds() {
  port_sd_request_hook = 0;
  port_sd_request_suppress = 0;
  CS_Option_Work[12] = 0;
}

// A list's works from top to end.
// Rnd's next value, the generator left where it was.
inline uint32_t rnd_ahead() {
  uint8_t k0 = Krnd0, k1 = Krnd1;
  uint32_t r = Rnd();
  Krnd0 = k0;
  Krnd1 = k1;
  return r;
}

inline int32_t list_works(uint32_t list, WORK** out, int32_t max) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0 && n < max; a = work_at(a)->next) out[n++] = work_at(a);
  return n;
}

}  // namespace flow_test
