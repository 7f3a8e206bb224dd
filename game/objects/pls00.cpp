// Character 0x00's floor object: made by special 5 as the fighter rises, it stands on the floor
// under the fighter and slides with its x until the move passes step 4 or the fighter is hit.
#include "game/objects/attached.h"

namespace {

constexpr uint8_t anim_start = 0, anim_end = 1;
constexpr uint8_t mode_super = 8;
constexpr uint16_t special_rise = 5;
constexpr int8_t last_step = 4;

constexpr obj_follow follow = {true, true, true, 0x40, true, true, true};

}  // namespace

extern "C" {

void pls00_set(PLW* owner, int32_t a) {
  if (static_cast<uint8_t>(a) != 0) return;
  obj_create(owner, "pls00_set: owner is not a player record",
             {obj_list, port_slot_of(pls00_move), 2, anim_start, 0});
}

void pls00_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(pls00_jmp_tbl__50, obj_phase(w), "pls00_jmp_tbl__50", w);
}

void pls00_int(WORK* w) { obj_start(w, anim_start, {true, 1}); }

void pls00_mov(WORK* w) {
  PLW* o = obj_owner(w);
  obj_step(w);
  w->x_int = o->wk.x_int;
  if (obj_owner_hit(o)) {
    obj_hide_to_die(w);
    return;
  }
  if (obj_owner_in(o, 0) && o->wk.rtn[1] == mode_super && obj_owner_step(o) <= last_step &&
      o->special_no == special_rise) {
    return;
  }
  obj_to_die(w);
  obj_anim(w, anim_end);
}

void pls00_die(WORK* w) { obj_die_wait_end(w); }
void pls00_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
