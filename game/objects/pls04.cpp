// Character 0x04's floor object: made by specials 3 and 4 at their marker and by the type-2
// intro on its odd markers; it stands on the floor under the fighter and slides with its x while
// the move stays at steps 2-3 (the intro: while the fighter's marker reads 2).
#include "game/objects/attached.h"

namespace {

constexpr uint8_t anim_start = 7, anim_end = 8;
constexpr uint8_t routine_intro = 7, intro_type = 2, intro_marker = 2;
constexpr uint8_t mode_special = 7;

constexpr obj_follow follow = {true, true, true, 0x40, true, true, true};

bool in_steered_move(const PLW* o) {
  int8_t step = obj_owner_step(o);
  return obj_owner_in(o, 0) && o->wk.rtn[1] == mode_special && (o->special_no == 3 || o->special_no == 4) &&
         (step == 2 || step == 3);
}

}  // namespace

extern "C" {

void pls04_set(PLW* owner, int32_t a) {
  if (static_cast<uint8_t>(a) != 0) return;
  obj_create(owner, "pls04_set: owner is not a player record",
             {obj_list, port_slot_of(pls04_move), 2, anim_start, 0});
}

void pls04_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(pls04_jmp_tbl__50, obj_phase(w), "pls04_jmp_tbl__50", w);
}

void pls04_int(WORK* w) { obj_start(w, anim_start, {true, 1}); }

void pls04_mov(WORK* w) {
  PLW* o = obj_owner(w);
  obj_step(w);
  w->x_int = o->wk.x_int;
  if (obj_owner_in(o, routine_intro) && o->wk.kind[work_kind_byte] == intro_type) {
    // The intro's object ends with its marker, without an end animation.
    if (o->wk.frame_b3 != intro_marker) obj_hide_to_die(w);
    return;
  }
  if (obj_owner_hit(o)) {
    obj_hide_to_die(w);
    return;
  }
  if (in_steered_move(o)) return;
  obj_to_die(w);
  obj_anim(w, anim_end);
}

void pls04_die(WORK* w) { obj_die_wait_end(w); }
void pls04_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
