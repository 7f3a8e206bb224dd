// The timer tests of the move steps. Each step says which it uses; the three differ by when a
// timer set to n lets the step go on:
//  - expiry: decremented every call, over on the n-th call (its value before was 1);
//  - count: decremented once an event, over at the (n + 1)-th event (the value went negative);
//  - spent: decremented once an event, over at the n-th event (the value went to 0 or less).
// A countdown loaded from a voice line's length (pl_speech) is an expiry that a length of 0 or
// less ends at once: the plain expiry would wait 65,536 frames for such a timer to pass 1.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"

inline bool mv_timer_expired(int16_t& t) {
  bool over = t == 1;
  t = static_cast<int16_t>(t - 1);
  return over;
}

inline bool mv_count_over(int16_t& t) {
  t = static_cast<int16_t>(t - 1);
  return t < 0;
}

inline bool mv_count_spent(int16_t& t) {
  t = static_cast<int16_t>(t - 1);
  return t <= 0;
}

// The voice line's frame count as the step timer, stored as the timer holds it: a count past
// 32,767 turns negative there and so, like 0, ends the wait at once instead of holding a fighter
// for minutes.
void mv_speech_countdown(PLW* p, int16_t& t, int32_t line);
// The expiry of that countdown: over on the call whose value before was 1 or less.
bool mv_speech_countdown_over(int16_t& t);
