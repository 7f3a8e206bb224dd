// Each side's choice of the order its members fight in, one frame a call during the start demo:
// a punch and kick of one strength held together pick a member, start takes the rest in member
// order, and the countdown or a lone member settles it without input.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/sound/sound_requests.h"

namespace {

// The order select's bytes in the persistent part of PLW.
struct order_state {
  uint8_t state;       // +1168
  int8_t pause;        // +1169
  uint8_t marks[4];    // +1170..+1172: the member, 255 once picked
  uint8_t picked[4];   // +1174..+1176
  uint8_t picks;       // +1178
  uint8_t to_order;    // +1179
  int16_t countdown;   // +1180
};
static_assert(sizeof(order_state) == 14);
constexpr uint32_t order_offset = 1168;

order_state& order_of(PLW* p) { return *reinterpret_cast<order_state*>(reinterpret_cast<uint8_t*>(p) + order_offset); }

constexpr uint8_t picked_mark = 255;
constexpr uint16_t start_pressed = 0x8000;
// Punch and kick of light, medium and heavy strength.
constexpr uint16_t pick_buttons[3] = {0x110, 0x220, 0x440};

uint8_t side_bit(const PLW* p) { return static_cast<uint8_t>(1u << (p->side_no & 1)); }

uint16_t pad_word(const PLW* p, uint32_t offset) {
  uint16_t v;
  memcpy(&v, port_at<uint8_t>(p->psw + offset), 2);
  return v;
}

bool load_during_order() { return sys_work()->load_flag != 0; }

void queue_member(PLW* p, uint32_t member) { load_req_player(p, p->team_char[member & 3], 0); }

void queue_first(PLW* p) { queue_member(p, p->team_order[0]); }

void finish(PLW* p, bool network_step) {
  order_state& o = order_of(p);
  uint8_t order[3];
  uint32_t n = 0;
  for (uint32_t i = 0; i < o.picks && n < 3; i++) order[n++] = o.picked[i];
  for (uint32_t m = 0; m < 3 && n < 3; m++)
    if (o.marks[m] != picked_mark) order[n++] = static_cast<uint8_t>(m);
  memcpy(p->team_order, order, n);
  sys_work()->sub_step[1] |= side_bit(p);
  o.state = 3;
  if (network_step && sys_work()->game_mode == mode_network) match_call::com_load_set(1);
}

void confirm(PLW* p) {
  sys_work()->screen_sub2 = static_cast<int16_t>(sys_work()->screen_sub2 | side_bit(p));
  Dm03_set10(p);
  VorqSnd_cm_sd_Req(120 + (p->side_no & 1), 8);
}

// The order closed without choosing: the markers show and the members fight in member order.
void close(PLW* p) {
  confirm(p);
  if (load_during_order() && order_of(p).picks == 0) queue_first(p);
  finish(p, true);
}

void set_up(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  order_state& o = order_of(p);
  if (s->game_mode == mode_replay) {
    if (load_during_order()) queue_first(p);
    s->sub_step[1] |= side_bit(p);
    o.state = 3;
    return;
  }
  for (uint8_t m = 0; m < 3; m++) p->team_order[m] = o.marks[m] = m;
  o.picks = 0;
  o.to_order = p->team_count;
  o.countdown = 180;
  o.state = 1;
  uint8_t mode = s->game_mode;
  if (mode == mode_training || ((mode == mode_arcade || mode == mode_versus) && s->match_format == 1)) {
    if (load_during_order()) queue_member(p, 0);
    finish(p, true);
    return;
  }
  bool in_play = (s->sides_in & side_bit(p)) != 0;
  if (p->team_count == 1 || !in_play || (p->cpu != 0 && mode == mode_versus)) close(p);
}

void choose(PLW* p) {
  order_state& o = order_of(p);
  if (pad_word(p, 4) & start_pressed) {
    close(p);
    return;
  }
  o.countdown = static_cast<int16_t>(o.countdown - 1);
  if (o.countdown < 0) {
    if (load_during_order() && o.picks == 0) queue_first(p);
    finish(p, true);
    return;
  }
  if (o.picks == o.to_order) {
    finish(p, true);
    return;
  }
  if (p->cpu != 0) return;
  uint16_t held = pad_word(p, 0);
  uint32_t members = o.to_order < 3 ? o.to_order : 3;
  for (uint32_t m = 0; m < members; m++) {
    if ((held & pick_buttons[m]) != pick_buttons[m] || o.marks[m] == picked_mark) continue;
    VorqSnd_cm_sd_Req(120 + (p->side_no & 1), 8);
    Dm03_set10(p);
    o.pause = 16;
    o.state = 2;
    sys_work()->screen_sub2 = static_cast<int16_t>(sys_work()->screen_sub2 | side_bit(p));
    if (load_during_order() && o.picks == 0) queue_member(p, m);
    o.picked[o.picks & 3] = static_cast<uint8_t>(m);
    o.marks[m] = picked_mark;
    o.picks++;
    if (o.to_order - o.picks == 1) finish(p, false);
    return;
  }
}

}  // namespace

extern "C" void oder_sel_sub(PLW* p) {
  order_state& o = order_of(p);
  switch (o.state) {
    case 0:
      set_up(p);
      break;
    case 1:
      choose(p);
      break;
    case 2:
      o.pause = static_cast<int8_t>(o.pause - 1);
      if (o.pause < 0) o.state = 1;
      break;
    default:
      break;
  }
}
