// The team order pick before a team fight: both sides' picks for one frame, a second's pause once
// both are settled, and the member slot a held punch and kick pair names.
#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/select/select_work.h"

namespace {

constexpr uint16_t pair_light = 0x0110;
constexpr uint16_t pair_medium = 0x0220;
constexpr uint16_t pair_heavy = 0x0440;

bool held_pair(uint16_t held, uint16_t pair) { return (held & pair) == pair; }

}  // namespace

extern "C" {

int32_t oder_select() {
  SYSTEM_WORK* s = sys_work();
  s->screen_sub2 = 0;  // the sides that pick on this frame
  switch (s->sub_step[0]) {
    case 0:
      match_call::oder_sel_sub(sel_player(0));
      match_call::oder_sel_sub(sel_player(1));
      if (s->sub_step[1] == 3) {
        s->wait_long = 60;
        s->sub_step[0] = 1;
      }
      break;
    case 1:
      // 60 down to -1: the start demo goes on at the 61st frame.
      s->wait_long--;
      if (s->wait_long < 0) s->body_step++;
      break;
    default:
      break;
  }
  return 0;
}

int32_t oder_shot_ck(PLW* p) {
  if (p->cpu != 0) return -1;
  uint16_t held = sel_psw(p).held;
  if (held_pair(held, pair_light)) return 0;
  if (held_pair(held, pair_medium)) return 1;
  if (held_pair(held, pair_heavy)) return p->team_count == 3 ? 2 : -1;
  return -1;
}

}  // extern "C"
