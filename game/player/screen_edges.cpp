// Keeping the fighters inside the visible screen: one player (with the opponent it holds or is
// pressed against) and a throw pair.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/screen_edges.h"

int32_t pl_screen_centre() {
  int16_t c;
  __builtin_memcpy(&c, scroll_work + 6, 2);
  return c;
}

int32_t pl_camera_x() {
  int32_t v;
  __builtin_memcpy(&v, scroll_work + 4, 4);
  return v;
}

namespace {

constexpr int32_t screen_reach = 160;  // the playfield is the screen centre plus or minus this
constexpr uint8_t edge_none = 0;
constexpr uint8_t edge_left = 1;
constexpr uint8_t edge_right = 2;
constexpr uint8_t mode_just_defend = 18;

PLW* opponent_of(const PLW* p) { return port_at<PLW>(p->opponent); }

void move_x(PLW* p, int32_t by) { p->wk.x_int = static_cast<int16_t>(p->wk.x_int + by); }

}  // namespace

extern "C" {

void pl_range_ck(PLW* p) {
  if (p->state_433 != 0) return;
  p->edge_pushed = edge_none;
  int32_t c = pl_screen_centre();
  int32_t x = p->wk.x_int;
  if (x > c - screen_reach && x < c + screen_reach) return;
  int32_t d;
  uint8_t contact;
  if (x <= c - screen_reach) {
    d = static_cast<int16_t>(x - (c - screen_reach));
    contact = edge_left;
  } else {
    d = static_cast<int16_t>(x - (c + screen_reach));
    contact = edge_right;
  }
  PLW* o = opponent_of(p);
  if (p->move_priority > 0) move_x(o, -d);  // the thrower drags the one it holds
  move_x(p, -d);
  p->edge_pushed = contact;
  // Pressed against the edge while being hit (or in a just defend): the attacker gives way.
  bool pressed = p->wk.rtn[0] == 1 || (p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode_just_defend);
  if (!pressed || p->reaction_402[2] != 0) return;
  if (p->airborne != 0 && p->state_416 == 0) return;
  if (p->reaction_402[1] != 0 && o->reaction_402[1] != 0) return;
  if ((o->edge_pushed & ~contact) == 0) move_x(o, -d);
}

void catch_range(PLW* thrower) {
  if (thrower->state_433 != 0) return;
  pl_pair_clamp(thrower);
}

}  // extern "C"

void pl_pair_clamp(PLW* thrower) {
  PLW* o = opponent_of(thrower);
  PLW* l = thrower->wk.x_int <= o->wk.x_int ? thrower : o;
  PLW* r = l == thrower ? o : thrower;
  l->edge_pushed = edge_none;
  r->edge_pushed = edge_none;
  int32_t c = pl_screen_centre();
  if (l->wk.x_int <= c - screen_reach) {
    int32_t m = c - screen_reach - l->wk.x_int;
    move_x(l, m);
    move_x(r, m);
    l->edge_pushed = edge_left;
  }
  if (r->wk.x_int >= c + screen_reach) {
    int32_t m = r->wk.x_int - (c + screen_reach);
    move_x(l, -m);
    move_x(r, -m);
    r->edge_pushed = edge_right;
  }
}
