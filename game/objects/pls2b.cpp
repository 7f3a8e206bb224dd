// Character 0x2b's effects. Kind 0 stands beside the fighter and, on each marked frame of its
// animation, spawns a kind 1 copy 1.1 times the fighter's size in the stack below; both end off
// screen, below the fighter's floor, once the fighter leaves play or with their animation. Kind
// 2 plays once on the fighter and holds its frame through the fighter's own hit-stop. There is
// no pause rule: every creator runs the new object's first frame at once.
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

struct kind_form {
  uint32_t anim;
  int8_t stack;
  bool beside;  // placed 64 scaled units behind the fighter's facing
};
constexpr kind_form kinds[3] = {{51, 2, true}, {52, 1, true}, {87, 2, false}};
constexpr int32_t beside_units = 64;
constexpr float copy_scale = 1.1f;

// Only the alpha and colour follow the owner in the entry; the owner test still holds.
constexpr obj_rules rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::all,
                             -1, obj_prio_form::keep, obj_pause_rule::none};

void make(PLW* owner, uint8_t kind) {
  obj_create_run(owner, "pls2b_set: owner is not a player record",
                 {obj_list, port_slot_of(pls2b_move), -1, kind, 0, obj_prio_form::keep, true});
}

void start(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t k = w->kind[work_kind_byte];
  const kind_form& f = kinds[k];
  obj_begin(w, f.anim);
  obj_at_owner(w, o);
  if (f.beside) obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, beside_units), o->wk.facing != 0);
  w->alpha = 1.0f;
  obj_copy_scale(w, o);
  w->set_up = 1;
  w->stack = f.stack;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  // Drawn opaque and untinted on this frame: the owner's flags come with the first mov.
  w->disp_flags = 0;
  obj_finish_32(w, 1);
}

// The ends kinds 0 and 1 share, after stepping: off screen, the owner out of play, below its
// floor. True when the work went to die and the step stops.
bool leaves(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  if (obj_call::screen_lr_ck(w) == 0 || !obj_owner_holds(o) || w->y_int < o->floor_y) {
    obj_to_die(w);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

void pls2b_set(PLW* owner, int32_t kind) {
  if (static_cast<uint8_t>(kind) >= 3) return;
  make(owner, static_cast<uint8_t>(kind));
}

void pls2b_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs)
    obj_dispatch(pls2b_mvjmp_tbl__52, w->kind[work_kind_byte], "pls2b_mvjmp_tbl__52", w);
}

void pls2b_move00(WORK* w) { obj_dispatch(pls2b_jmp_tbl__59, obj_phase(w), "pls2b_jmp_tbl__59", w); }
void pls2b_move01(WORK* w) { obj_dispatch(pls2b_jmp_tbl1__64, obj_phase(w), "pls2b_jmp_tbl1__64", w); }
void pls2b_move02(WORK* w) { obj_dispatch(pls2b_jmp_tbl1__69, obj_phase(w), "pls2b_jmp_tbl1__69", w); }

void pls2b_int(WORK* w) { start(w); }
void pls2b_int1(WORK* w) { start(w); }
void pls2b_int2(WORK* w) { start(w); }

void pls2b_mov(WORK* w) {
  if (leaves(w)) return;
  const PLW* o = obj_owner(w);
  if (obj_end(w)) obj_to_die(w);
  if (w->frame_b3 != 0) {
    w->frame_b3 = 0;
    make(obj_owner(w), 1);
  }
  obj_copy_display(w, o);
}

void pls2b_mov1(WORK* w) {
  if (leaves(w)) return;
  if (obj_end(w)) {
    obj_to_die(w);
    return;
  }
  const PLW* o = obj_owner(w);
  w->disp_flags = o->wk.disp_flags;
  obj_copy_colour(w, o);
  w->scale_z = o->wk.scale_z;
  w->scale_x = ps2_float_mul(o->wk.scale_x, copy_scale);
  w->scale_y = ps2_float_mul(o->wk.scale_y, copy_scale);
}

void pls2b_mov2(WORK* w) {
  if (obj_owner(w)->hit_stop_still == 0) obj_step(w);
  if (obj_end(w)) obj_to_die(w);
}

// Drawn once more at die, released at ers.
void pls2b_die(WORK* w) { obj_die_next(w); }
void pls2b_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
