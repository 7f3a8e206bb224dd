// Character 0x01's one-shot object of the heavy rising attack: it stays where the fighter stood
// when it was made and plays one animation while the fighter is in a special move.
#include "game/objects/attached.h"

namespace {

constexpr uint8_t mode_special = 7;
constexpr uint8_t kinds[2] = {0, 2};  // by the creator's argument: the animation played

constexpr obj_follow follow = {true, true, true, 0, true, true, true};

}  // namespace

extern "C" {

// The whole argument picks the kind: 256 or -1 is no kind and makes nothing.
void pls01_set(PLW* owner, int32_t a) {
  if (a < 0 || a >= static_cast<int32_t>(sizeof kinds)) return;
  obj_create(owner, "pls01_set: owner is not a player record",
             {obj_list, port_slot_of(pls01_move), -1, kinds[a], 0});
}

void pls01_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(pls01_jmp_tbl__51, obj_phase(w), "pls01_jmp_tbl__51", w);
}

void pls01_int(WORK* w) { obj_start(w, w->kind[work_kind_byte], {false, 1}); }

void pls01_mov(WORK* w) {
  PLW* o = obj_owner(w);
  if (!obj_end(w) && obj_owner_in(o, 0) && o->wk.rtn[1] == mode_special) {
    obj_step(w);
    return;
  }
  obj_hide_to_die(w);
}

void pls01_die(WORK* w) { obj_die_erase(w); }
void pls01_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
