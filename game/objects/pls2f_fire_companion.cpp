// Fighter 0x2f's flames and companion picture. The four flames of its fire poses sit on the
// fire points its current frame names, cycle eight burning models while the pose burns, then
// all go out together through seven dying models. The companion picture, made at the round's
// set-up, shows behind the fighter the animation its current frame names.
#include <stdint.h>

#include "game/effects/effect_creators.h"
#include "game/effects/effect_objects.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/records/module_range.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t flames = 4;
constexpr uint32_t flame_record_size = 8;
constexpr uint32_t flame_colour_flag = 0x400, flame_model_flag = 0x10;
constexpr float flame_scale = 4.0f;
constexpr int16_t burning_models = 8;
constexpr int16_t dying_frames = 7;  // the eighth is hidden
constexpr uint32_t companion_frame_byte = 18;
constexpr uint8_t phase_die = 2;

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// The pose keeps +343 set while it lasts; Fesmar_fire_pull sets the fire flag +394.
bool burning(const PLW* o) { return o->airborne != 0 && o->element_running != 0; }

// The flame's fire point: a record outside module memory keeps it where it is this frame.
void place(WORK* w) {
  ef2f_fire_sub_ini(w);
  w->model = effect_model_record();
}

// The model-number bytes of fire index i: false (a hole) when ef2f_fire_data leads outside memory.
bool flame_models(uint32_t i, uint8_t* burn, uint8_t* dying) {
  uint32_t rec = ef2f_fire_data[0] + flame_record_size * i;
  if (i < flames && port_in_module(rec, flame_record_size)) {
    uint32_t a = port_read32(rec), b = port_read32(rec + 4);
    if (port_in_module(a, 1) && port_in_module(b, 1)) {
      *burn = *port_at<const uint8_t>(a);
      *dying = *port_at<const uint8_t>(b);
      return true;
    }
  }
  port_asm_hole(port_hole_name_at("ef2f_fire_data: flame record", static_cast<int32_t>(i)));
  return false;
}

// The companion's frame: the animation byte 18 of the owner's current frame names.
void companion_anim(WORK* w) { effect_follow(w, companion_frame_byte, false, false, "free_move_002931F0: owner's frame record"); }

}  // namespace

extern "C" {

// ---- The flames ----

void ef2f_fire_move(WORK* w) { obj_dispatch(ef2f_fire_jmp_tbl__416, obj_phase(w), "ef2f_fire_jmp_tbl__416", w); }

void ef2f_fire_int(WORK* w) {
  w->phase = 1;
  if (effect_player(w, "ef2f_fire_int: owner") == nullptr) return;
  uint8_t burn, dying;
  if (!flame_models(w->kind[3], &burn, &dying)) {
    // Damaged fire data: the flame goes out at once rather than draw an unknown model.
    w->shown = 0;
    w->phase = phase_die;
    return;
  }
  w->speed_y = burn;
  w->accel_x = dying;
  ef2f_fire_sub_ini(w);
  w->disp_flags |= flame_colour_flag;
  uint32_t c = ef2f_fire_data[1];
  w->rgb[0] = ps2_float_div(f32_of(static_cast<int32_t>((c >> 16) & 0xFF)), 255.0f);
  w->rgb[1] = ps2_float_div(f32_of(static_cast<int32_t>((c >> 8) & 0xFF)), 255.0f);
  w->rgb[2] = ps2_float_div(f32_of(static_cast<int32_t>(c & 0xFF)), 255.0f);
  w->scale_x = w->scale_y = w->scale_z = flame_scale;
  w->disp_flags |= flame_model_flag;
  w->frame_no = static_cast<int16_t>(w->speed_y);
  w->kind[work_sub_kind_byte] = static_cast<uint8_t>(w->speed_y);
  w->shown = 1;
  w->model = effect_model_record();
}

// The first flame to find the fire out clears the fire flag, so the others go out that frame.
void ef2f_fire_mov(WORK* w) {
  PLW* o = effect_player(w, "ef2f_fire_mov: owner");
  if (o == nullptr) return;
  if (burning(o)) {
    w->timer0 = static_cast<int16_t>(w->timer0 + 1 == burning_models ? 0 : w->timer0 + 1);
    place(w);
    w->frame_no = static_cast<int16_t>(w->speed_y + w->timer0);
    return;
  }
  o->element_running = 0;
  place(w);
  w->frame_no = static_cast<int16_t>(w->accel_x + w->timer1);
  w->timer1 = static_cast<int16_t>(w->timer1 + 1);
  if (w->timer1 > dying_frames) {
    w->shown = 0;
    w->phase = phase_die;
  }
}

void ef2f_fire_die(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

// ---- The companion picture ----

uint32_t efct2f_set(PLW* o) {
  WORK* w = obj_create(o, "efct2f_set: owner is not a player record",
                       {obj_list, port_slot_of(free_move_002931F0), -1, 0, 0, obj_prio_form::keep, false, 1});
  return w != nullptr ? port_addr(w) : 0;
}

// No owner test here: the mov cell has it.
void free_move_002931F0(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::none, true, 0, obj_scale_form::same, obj_colour_form::all,
                               obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::opponent};
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(free_jmp_tbl__369, obj_phase(w), "free_jmp_tbl__369", w);
}

void free_int_00293290(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = 1;
  w->char_data = o->wk.char_data;
  w->facing = o->wk.facing;
  obj_copy_display(w, o);
  obj_setup(w, 5, true);
  companion_anim(w);
  obj_at_owner(w, o);
}

void free_mov_002932F0(WORK* w) {
  const PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id) {
    Push_work(w);
    return;
  }
  companion_anim(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void efct_die_00293360(WORK* w) { obj_die_erase(w); }

}  // extern "C"
