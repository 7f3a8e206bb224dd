// The trail of character 0x11's shells: on each marked frame of its animation a shell drops a
// piece where it is. A piece belongs to the player who threw the shell, stands still with the
// shell's facing, is drawn just in front of the player at the player's own scale, and goes with
// the player's current animation.
#include "game/objects/pls10.h"
#include "game/objects/riding_shell.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t blend = 1;

}  // namespace

extern "C" {

WORK* yami_polm11_set(HITCK_WORK* shell) {
  if (!obj_pooled_shell(shell)) {
    port_asm_hole("yami_polm11_set: not a shell record");
    return nullptr;
  }
  WORK* w = obj_create(port_at<PLW>(shell->wk.owner), "yami_polm11_set: shell owner is not a player record",
                       {obj_list, port_slot_of(&yami_polm11_move), -1, 0, 0});
  if (w == nullptr) return nullptr;
  w->count143 = 0;
  w->x = shell->wk.x;
  w->y = shell->wk.y;
  w->z = shell->wk.z;
  w->facing = shell->wk.facing;
  return w;
}

// The player's scale as it is: the trail alone is not drawn at twice it.
void yami_polm11_move(WORK* w) {
  if (obj_entry(w, {false, false, true, 0, true, true, false}) == obj_released) return;
  pls10_prio_set(w);
  if (pl_opponent(obj_owner(w))->super_freeze != 0) return;
  obj_dispatch(yami_polm11_jmp_tbl__132, obj_phase(w), "yami_polm11_jmp_tbl__132", w);
}

// Keeps the place and facing the shell gave it; it does not move.
void yami_polm11_int(WORK* w) {
  obj_begin(w, 0);
  w->speed_x = w->speed_y = w->accel_x = w->accel_y = 0;
  uint8_t facing = w->facing;
  obj_common(w, blend);
  w->facing = facing;
}

}  // extern "C"
