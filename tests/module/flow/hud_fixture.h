// Shared set-up of the cockpit, gauge and sign tests: fresh pools and records, pieces made the way
// the set-up routines make them, and binding a by-name callee to a recording function.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/named_binding.h"

namespace hud_test {

using port_test::bind;
using port_test::unbind;

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

// Empty pools, a cleared system record, player 1 human on side 0 and player 2 on side 1, each
// the other's opponent, no effect pulse.
inline void fresh() {
  flow_test::fresh_pools();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  for (uint32_t i = 0; i < 2; i++) {
    PLW* p = &player_work[i];
    p->side_no = static_cast<uint8_t>(i);
    p->opponent = port_addr(&player_work[1 - i]);
    p->groove_kind = 255;
    p->sign_1339 = 255;
  }
  efct_req_flag = 0;
  efct_req_type = 0;
}

// A piece at the end of a list with its step, its player record in +20 and +24 and side bytes
// +33 and +140 (as the set-ups give them).
inline WORK* piece(void (*step)(WORK*), uint32_t list, PLW* p, uint8_t kind32 = 0, uint8_t kind35 = 0) {
  WORK* w = Pull_work(nullptr, list, pull_end);
  if (w == nullptr) return nullptr;
  w->move = port_slot_of(step);
  w->target = port_addr(p);
  w->owner = port_addr(p);
  w->kind[0] = kind32;
  w->kind[3] = kind35;
  w->kind[1] = p->side_no;
  w->side = p->side_no;
  w->scale_x = w->scale_y = w->scale_z = 1.0f;
  return w;
}

// The score counter and its twelve pieces right after it, as the set-up makes them.
inline WORK* score_group(PLW* p, WORK** pieces) {
  WORK* counter = piece(&pit02_mv02, 5, p);
  WORK* ref = counter;
  for (uint8_t i = 0; i < 12; i++) {
    WORK* w = Pull_work(ref, 5, pull_next);
    w->move = port_slot_of(&pit02_mv02_sub);
    w->kind[3] = i;
    w->owner = port_addr(counter);
    w->target = port_addr(p);
    w->shown = 1;
    if (pieces != nullptr) pieces[i] = w;
    ref = w;
  }
  return counter;
}

// A sign board of player record x: its controller, then three displays of a head and eleven parts.
struct board {
  WORK* ctl;
  WORK* head[3];
  WORK* part[3][12];
};

inline board make_board(PLW* x) {
  board b{};
  b.ctl = Pull_work(nullptr, 6, pull_end);
  b.ctl->move = port_slot_of(&sign_control);
  b.ctl->owner = port_addr(x);
  for (uint32_t d = 0; d < 3; d++) {
    for (uint8_t n = 0; n < 12; n++) {
      WORK* w = Pull_work(nullptr, 6, pull_end);
      w->move = port_slot_of(&sign_mv);
      w->kind[0] = n;
      w->kind[3] = static_cast<uint8_t>(d);
      w->owner = port_addr(x);
      w->target = port_addr(n == 0 ? b.ctl : b.part[d][0]);
      b.part[d][n] = w;
    }
    b.head[d] = b.part[d][0];
    hud::field<uint32_t>(b.ctl, 160 + 4 * d) = port_addr(b.head[d]);
  }
  return b;
}

inline void frames(uint32_t list, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) Work_move(list);
}

}  // namespace hud_test
