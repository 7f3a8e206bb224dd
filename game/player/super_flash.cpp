// The flash of a super or special command: a burst whose pieces and count follow the player's
// gauge type and super level, its sound, and the afterimage that goes with it.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/player/play_steps.h"

using namespace effect_fx;
using effect_call::move;

namespace {

constexpr uint8_t no_gauge = 255;  // gauge type -1

void flash(PLW* p, uint32_t slot, int32_t dx, int32_t dy, uint8_t kind, uint8_t index) {
  WORK* w = pull(slot, &p->wk, p->side_no);
  if (w == nullptr) return;
  w->shown = 0;
  w->stack = 0;
  w->x = p->wk.x;
  w->y = p->wk.y;
  w->z = p->wk.z;
  w->x_int = offset_x(&p->wk, dx);
  w->y_int = static_cast<int16_t>(w->y_int + dy);
  w->facing = p->wk.facing;
  unit_scales(w);
  unit_colours(w);
  w->roll = 0;
  w->kind[0] = kind;
  w->kind[1] = index;
  model_and_modes(w);
}

void flashes(PLW* p, uint32_t slot, int32_t dx, int32_t dy, uint8_t kind, uint8_t count) {
  for (uint8_t i = 0; i < count; i++) flash(p, slot, dx, dy, kind, i);
}

}  // namespace

extern "C" {

void pl_spcom_ef2(PLW* p, int32_t dx, int32_t dy) {
  pl_step_404(p) = 0;
  p->step_339 = 0;
  uint8_t type = p->groove_kind;
  if (type == no_gauge) return;
  uint32_t slot = move_slot(move.set04_mv);
  if (slot != 0 && type <= 5) {
    uint8_t level = p->strength;
    flashes(p, slot, dx, dy, 0, 4);
    flash(p, slot, dx, dy, 1, 0);
    if (type <= 2) {
      flash(p, slot, dx, dy, 2, 0);
      flashes(p, slot, dx, dy, 3, level == 1 ? 3 : level == 2 ? 6 : 0);
    } else if (level == 0) {
      flash(p, slot, dx, dy, 4, 0);
      flash(p, slot, dx, dy, 8, 0);
    } else {
      for (uint8_t i = 0; i < 4; i++) {
        flash(p, slot, dx, dy, 9, i);
        flash(p, slot, dx, dy, 8, i);
      }
    }
  }
  pl_spcom_sd(p);
}

void pl_spcom_ef(PLW* p, int32_t dx, int32_t dy) {
  pl_spcom_ef2(p, dx, dy);
  play_call::ef_zanzo_set(p, 0);
}

}  // extern "C"
