// Shared by the cut-scene tests: a fresh game with the loads, fades and music recorded, the
// skip button on player 1's pad, a work in each scene list that notes when its list moves, and
// the draws a frame queued.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/demos/scenes/cut_scene.h"
#include "game/graphics/screen_work.h"
#include "tests/module/demos/presentation/after_match_fixture.h"

namespace scene_test {

using namespace after_match_test;

inline PSW_REC pad[2];
inline char moved[64];  // the lists that moved, in order, as digits

inline void note_move(WORK* w) {
  size_t n = strlen(moved);
  if (n + 1 < sizeof moved) {
    moved[n] = static_cast<char>('0' + w->list);
    moved[n + 1] = 0;
  }
}

// Player 1 in play with its pad linked; `start` presses the skip button this frame.
inline void press_start(bool start) { pad[0].sw_new = start ? 0x8000 : 0; }

inline SYSTEM_WORK* fresh_scene() {
  SYSTEM_WORK* s = fresh_after_match();
  memset(pad, 0, sizeof pad);
  player_work[0].csw = port_addr(&pad[0]);
  player_work[1].csw = port_addr(&pad[1]);
  s->sides_in = 1;
  moved[0] = 0;
  game_trans_num = 0;
  return s;
}

// One work in each of the lists, whose move notes the list.
inline void movers(const char* lists) {
  for (const char* l = lists; *l; l++) {
    WORK* w = Pull_work(nullptr, static_cast<uint32_t>(*l - '0'), pull_top);
    w->move = port_slot_of(&note_move);
  }
}

// The draw slots queued since the count was last cleared.
inline bool queued(uint32_t slot) {
  for (uint32_t i = 0; i < game_trans_num && i < 16; i++)
    if (game_trans_func[i] == slot) return true;
  return false;
}

}  // namespace scene_test
