// Game speed: a turbo level L adds one game step every 9 - L frames (level 8 every frame). The
// extra step is run by the fight frame when the request is set; the last-step flag is 0 during
// the first of the two steps.
#include "data_symbols.h"
#include "game/flow/sys.h"

namespace {

constexpr uint8_t turbo_period_base = 9;

}  // namespace

extern "C" {

void turbo_init() {
  SYSTEM_WORK* s = sys_work();
  s->extra_reload = 0;
  s->step_now = 1;
  s->extra_due = 0;
  if (s->speed != 0) s->extra_reload = static_cast<uint8_t>(turbo_period_base - s->speed);
  s->extra_wait = s->extra_reload;
}

void turbo_check() {
  SYSTEM_WORK* s = sys_work();
  s->step_now = 1;
  s->extra_due = 0;
  if (s->speed == 0) return;
  uint8_t before = s->extra_wait;
  s->extra_wait = static_cast<uint8_t>(before - 1);
  if (before != 1) return;
  s->extra_due = 1;
  s->step_now = 0;
  s->extra_wait = s->extra_reload;
}

}  // extern "C"
