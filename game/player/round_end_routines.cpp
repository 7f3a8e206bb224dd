// Routines 4, 5 and 6 of the player state machine, the round's end: the winner's wait and pose,
// the standing loser's pose, the knocked-out player on the floor, and the wait step by which
// each side marks itself finished in SYSTEM_WORK +320 once its pose has ended.
#include "game/player/round_end.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/play_steps.h"
#include "game/player/player_calls.h"
#include "port/runtime/table_call.h"

namespace round_end_call {

// Drives the end of a round as small state machines: pl_move4 and pl_move6 look up a handler by
// rtn[1], and the loser's poses look up a step by rtn[2]. A handler moves on by writing the next
// mode or step, which takes effect at the following dispatch. Short countdowns separate the modes,
// and each entry handler calls the gauge clean-up once. Both sides share the finished mask in
// SYSTEM_WORK, where each sets its own bit.
port_routine<void(PLW*)> score_wait_set{::score_wait_set, ::score_wait_set};

}  // namespace round_end_call

namespace {

constexpr int16_t win_wait_frames = 10;
constexpr uint8_t pose_wait_frames = 10;
constexpr int16_t ko_wait_frames = 10;
constexpr uint16_t attack_buttons = 0x770;
constexpr uint32_t anim_stand = 0;
constexpr uint32_t anim_draw = 42;
constexpr uint32_t anim_lost = 43;
constexpr uint8_t result_lost = 2;

using step_fn = int32_t(PLW*);

void mode(PLW* p, uint8_t m) { p->wk.rtn[1] = m; }

bool round_end_routine(uint8_t r) { return r == 4 || r == 5 || r == 6; }

// The opponent must also be in a round-end routine, so a press does nothing while the other side
// is still in another routine. One bit of the mask is enough.
bool human_skips(const PLW* p) {
  return p->cpu == 0 && (p->lever_face[lever_pressed] & attack_buttons) != 0 &&
         round_end_routine(pl_opponent(p)->wk.rtn[0]);
}

void win_pose(PLW* p) { pl_char_cell_call(pl_move4_jmp, p, "pl_move4_jmp"); }

}  // namespace

// Kinds 1 and 5 empty the gauge only if their timer was running, so a gauge merely being filled
// survives the round. Kind 3 empties it regardless, kind 4 stops the timer but keeps the gauge,
// and other kinds are left untouched.
void pl_round_end_gauge_clear(PLW* p) {
  switch (p->groove_kind) {
    case 1:
      if (p->cc_timer != 0) {
        p->cc_timer = 0;
        p->groove_gauge = 0;
      }
      break;
    case 3:
      p->gauge_hold = 0;
      p->max_timer = 0;
      p->groove_gauge = 0;
      break;
    case 4:
      p->max_timer = 0;
      break;
    case 5:
      if (p->max_timer != 0) {
        p->groove_gauge = 0;
        p->max_timer = 0;
      }
      break;
    default:
      break;
  }
}

extern "C" {

void pl_move4(PLW* p) {
  // The mode byte is read as signed, so 255 would index as -1.
  port_table_call<step_fn>(pl_mv04_jmp__3177, static_cast<int8_t>(p->wk.rtn[1]), "pl_mv04_jmp__3177", p);
}

void pl_move5(PLW* p) { pl_char_cell_call(pl_move5_jmp, p, "pl_move5_jmp"); }

void pl_move6(PLW* p) {
  port_table_call<step_fn>(pl_move6_jmp__3265, static_cast<int8_t>(p->wk.rtn[1]), "pl_move6_jmp__3265", p);
}

int32_t pl_move40(PLW* p) {
  p->wk.timer0 = win_wait_frames;
  mode(p, 1);
  pl_round_end_gauge_clear(p);
  pl_char_move(p);
  return 0;
}

int32_t pl_move41(PLW* p) {
  // Decrements before testing: starting from 10, the tenth call reaches 0 and loads the second
  // countdown.
  if (--p->wk.timer0 == 0) {
    p->win_lose_595 = pose_wait_frames;
    mode(p, 2);
  }
  pl_char_move(p);
  return 0;
}

int32_t pl_move42(PLW* p) {
  // The pose runs on every call of this countdown, including the tenth, which selects mode 3.
  if (--p->win_lose_595 == 0) mode(p, 3);
  win_pose(p);
  return 0;
}

int32_t pl_move43(PLW* p) {
  if (human_skips(p)) round_end_call::score_wait_set(p);
  win_pose(p);
  return 0;
}

int32_t plxx_lost(PLW* p) {
  port_table_call<step_fn>(plxx_lost_tbl__3227, static_cast<int8_t>(p->wk.rtn[2]), "plxx_lost_tbl__3227", p);
  return 0;
}

int32_t pl2f_lost(PLW* p) {
  port_table_call<step_fn>(pl2f_lose_jmp__155, static_cast<int8_t>(p->wk.rtn[2]), "pl2f_lose_jmp__155", p);
  return 0;
}

int32_t plxx_lost0(PLW* p) {
  p->wk.facing = p->opponent_side;
  pl_step(p, 1);
  pl_round_end_gauge_clear(p);
  pl_char_set(p, 0, anim_stand);
  return 0;
}

int32_t plxx_lost1(PLW* p) {
  // Holds the standing animation until the slow motion has run out; the pose is chosen only in the
  // next step.
  if (sys_work()->slow_cycles == 0) pl_step(p, 2);
  pl_char_move(p);
  return 0;
}

int32_t plxx_lost2(PLW* p) {
  pl_step(p, 3);
  pl_char_set(p, 0, p->round_result == result_lost ? anim_lost : anim_draw);
  return 0;
}

int32_t plxx_lost3(PLW* p) {
  score_wait_wait(p);
  return 0;
}

int32_t pl_move60(PLW* p) {
  p->wk.timer0 = ko_wait_frames;
  mode(p, 1);
  pl_round_end_gauge_clear(p);
  return 0;
}

int32_t pl_move61(PLW* p) {
  // Tests before decrementing, unlike pl_move41: ten calls count down and the eleventh is the
  // first to call score_wait_set. The timer then stays at 0, so later calls repeat it.
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
  } else {
    round_end_call::score_wait_set(p);
    // A human loser's button also closes the winner's pose.
    if (human_skips(p)) round_end_call::score_wait_set(pl_opponent(p));
  }
  pl_char_move(p);
  player_call::pl_range_ck(p);
  return 0;
}

void score_wait_wait(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  if (pl_anim_ended(p) && s->ko_hold == 0) {
    // Side 0 sets bit 1 and the other side bit 2, so 3 means both are done. The OR keeps the other
    // side's bit and makes repeated calls harmless.
    s->finished = static_cast<uint8_t>(s->finished | (static_cast<int8_t>(p->side_no) == 0 ? 1 : 2));
  }
  pl_char_move(p);
}

}  // extern "C"
