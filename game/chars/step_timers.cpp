// The countdown loaded from a voice line's length.
#include "game/chars/step_timers.h"

void mv_speech_countdown(PLW* p, int16_t& t, int32_t line) {
  t = static_cast<int16_t>(move_call::pl_speech(p, line));
}

bool mv_speech_countdown_over(int16_t& t) {
  if (t <= 1) {
    t = 0;
    return true;
  }
  t = static_cast<int16_t>(t - 1);
  return false;
}
