// Character 0x07's objects of the rushing super: kind 78 follows the fighter through the move,
// kinds 72-74 appear one after another where the fighter is and then track only its height. On
// every frame whose marker is set the object is drawn at twice the owner's scale.
#include "game/objects/attached.h"

#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t kind_follow = 78, kind_middle = 73;
constexpr uint8_t kinds[4] = {kind_follow, 72, kind_middle, 74};  // by the creator's argument
constexpr int32_t rise_follow = 16, rise_middle = 32, rise_other = 56;
constexpr int8_t last_step = 4;

constexpr obj_follow follow = {true, true, true, 0, true, true, true};

void doubled_on_marker(WORK* w) {
  if (w->frame_b3 == 0) return;
  w->scale_x = ps2_float_add(w->scale_x, w->scale_x);
  w->scale_y = ps2_float_add(w->scale_y, w->scale_y);
}

void follow_mov(WORK* w, PLW* o) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(rise_follow, w->scale_y));
  if (!obj_owner_in(o, 0) || obj_owner_step(o) > last_step) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

void release_mov(WORK* w, PLW* o) {
  int32_t rise = w->kind[work_kind_byte] == kind_middle ? rise_middle : rise_other;
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(rise, w->scale_y));
  if (obj_end(w)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

}  // namespace

extern "C" {

// The whole argument picks the kind: 256 or -1 is no kind and makes nothing.
void pls07_set(PLW* owner, int32_t a) {
  if (a < 0 || a >= static_cast<int32_t>(sizeof kinds)) return;
  obj_create(owner, "pls07_set: owner is not a player record",
             {obj_list, port_slot_of(pls07_move), -1, kinds[a], 0});
}

void pls07_move(WORK* w) {
  obj_frame f = obj_entry(w, follow);
  if (f == obj_released) return;
  if (f == obj_runs) obj_dispatch(pls07_jmp_tbl__53, obj_phase(w), "pls07_jmp_tbl__53", w);
  doubled_on_marker(w);
}

void pls07_int(WORK* w) { obj_start(w, w->kind[work_kind_byte], {false, 1}); }

void pls07_mov(WORK* w) {
  PLW* o = obj_owner(w);
  if (w->kind[work_kind_byte] == kind_follow) {
    follow_mov(w, o);
  } else {
    release_mov(w, o);
  }
}

void pls07_die(WORK* w) { obj_die_erase(w); }
void pls07_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
