// The explosions exp10 (character 0x10's, made by the effects' creators) and exp11 (characters
// 0x11 and 0x1f, placed by its start routine from the offsets its creator kept). Neither follows
// the owner once placed, and neither stops for the owner's own hit-stop.
#include "game/objects/exp10_11.h"

#include "game/objects/pls10.h"

namespace {

constexpr uint8_t layer_front = 0, layer_back = 1;
constexpr uint8_t kind_exp11 = 3;
constexpr uint8_t blend = 1;

// Both run routines: play the animation once, hidden on the run frame after its end bit.
void play_once(WORK* w) {
  if (obj_end(w)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

}  // namespace

void exp_offset_place(WORK* w, const PLW* o, int32_t dx, int32_t dy) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, dx), o->wk.facing == 0);
  obj_add_y(w, o, dy);
}

extern "C" {

void exp10_set(PLW* owner, int32_t layer, int32_t dx, int32_t dy) {
  uint8_t l = static_cast<uint8_t>(layer);
  if (l == layer_front) {
    exp_fr_set(owner, dx, dy);
  } else if (l == layer_back) {
    exp_bk_set(owner, dx, dy);
  }
}

void exp11_set(PLW* owner, int32_t layer, int32_t dx, int32_t dy) {
  uint8_t l = static_cast<uint8_t>(layer);
  if (l != layer_front && l != layer_back) return;
  WORK* w = obj_create(owner, "exp11_set: owner is not a player record",
                       {obj_list, port_slot_of(&exp11_move), -1, kind_exp11, 0});
  if (w == nullptr) return;
  w->speed_x = static_cast<int16_t>(dx);
  w->speed_y = static_cast<int16_t>(dy);
  w->count143 = l;
}

void exp10_move(WORK* w) { pls10_run(w, pls10_pose_part, pls10_jmp_tbl__204, "pls10_jmp_tbl__204"); }
void exp11_move(WORK* w) { pls10_run(w, pls10_pose_part, pls11_jmp_tbl__141, "pls11_jmp_tbl__141"); }

// Stands where its creator put it.
void exp10_int(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  obj_common(w, blend);
}

void exp11_int(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  exp_offset_place(w, obj_owner(w), w->speed_x, w->speed_y);
  obj_common(w, blend);
}

void exp10_mov(WORK* w) { play_once(w); }
void exp11_mov(WORK* w) { play_once(w); }

}  // extern "C"
