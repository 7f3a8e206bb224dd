// The fill every effect object of the fight setters shares.
#include "game/player/effect_objects.h"

#include "data_symbols.h"
#include "port/runtime/absent_services.h"

// Holds the single copy of the move routine table, next to the helpers that take a work from the
// pool and fill the fields the setters have in common.
effect_call::moves effect_call::move;

namespace effect_fx {

uint32_t move_slot(effect_call::move_fn& m) {
  if (!m.present()) {
    port_asm_hole(m.name);
    return 0;
  }
  return m.slot;
}

WORK* pull(uint32_t move, const WORK* owner, uint8_t side) {
  WORK* w = Pull_work(nullptr, effect_list, pull_top);
  if (w == nullptr) return nullptr;
  w->owner = port_addr(owner);
  w->move = move;
  w->char_id = owner->char_id;
  w->side = side;
  return w;
}

void model_and_modes(WORK* w) {
  w->model = port_data_addr_model_work + 32;
  w->disp_flags = default_flags;
  // One copy covers two neighbouring bytes: 260 is 0x0104, stored low byte first, so trans_type
  // becomes 4 and trans_no 1.
  __builtin_memcpy(&w->trans_type, &default_trans, 2);
}

void unit_scales(WORK* w) { w->scale_x = w->scale_y = w->scale_z = 1.0f; }

void unit_colours(WORK* w) { w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f; }

int16_t offset_x(const WORK* w, int32_t dx) {
  // From x 300 with dx 20, a non-zero facing gives 280 and facing 0 gives 320.
  return static_cast<int16_t>(w->facing != 0 ? w->x_int - dx : w->x_int + dx);
}

uint8_t owner_side(const WORK* w) {
  if (w->list == work_list_player) return reinterpret_cast<const PLW*>(w)->side_no;
  return w->side;
}

}  // namespace effect_fx
