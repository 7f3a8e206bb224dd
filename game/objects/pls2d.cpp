// Character 0x2d's objects. A resident effect made at set-up shows on every fighter frame that
// carries an effect byte and resumes its animation where it stood; bursts leave the fighter left
// and right, slow down and fade (fr1 in specials 0x0d and 0x0e, fr4 in super 0x0c); fr2 is the
// intro effect that fades in growing, grows on and fades out shrinking; fr3 plays once at twice
// the fighter's size; fr5 is the knock-out picture held on the camera in stack 7 while the stage
// blackout lasts; fr6 follows the fighter after super 0x0b.
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t kinds = 9;
constexpr uint32_t ko_list = 2;
constexpr uint8_t blend_plain = 1, blend_glow = 5;

constexpr obj_rules resident_rules = obj_display_rules(obj_stack_owner, obj_prio_form::owner_above,
                                                       obj_pause_rule::opponent);
constexpr obj_rules scaled_rules = {obj_owner_test::id, false, 0, obj_scale_form::same, obj_colour_form::none,
                                    obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::opponent};
constexpr obj_rules plain_rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none,
                                   obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::opponent};
// The knock-out picture stands through hit-stop: no pause rule.
constexpr obj_rules ko_rules = {obj_owner_test::id, true, 0, obj_scale_form::times_1_4, obj_colour_form::all,
                                7, obj_prio_form::owner_below, obj_pause_rule::none};
constexpr int32_t ko_rise = 113;

struct burst_form {
  int16_t frames;
  float fade;
};
constexpr burst_form fr1_burst = {16, 0.0625f}, fr4_burst = {32, 0.03125f};
constexpr int32_t burst_speed = 0x30000, burst_brake = 0x3000;
constexpr uint32_t anim_fr4 = 6;

constexpr float grow_step = 1.0f / 90.0f;
constexpr int16_t grow_frames = 90, swell_frames = 45, shrink_frames = 90;
constexpr int16_t intro_rise = 80;

constexpr int16_t ko_least_frames = 9;
constexpr int32_t after_dx_units = 4;

obj_new record(uint32_t move, uint8_t kind, uint8_t sub, uint32_t list = obj_list) {
  return {list, move, -1, kind, sub};
}

uint8_t owner_effect(const WORK* w) { return obj_owner_effect(obj_owner(w), "pls2d_mov: owner's frame record"); }

// The start pieces every handler shares: +4 = 1, the owner's character record, +34 = 0 and
// animation n; set up with the owner's palette.
void begin(WORK* w, uint32_t n) {
  const PLW* o = obj_owner(w);
  w->phase = 1;
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  w->ss_char = -1;
  obj_anim(w, n);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
}

void blend(WORK* w, uint8_t b) {
  w->trans_type = 4;
  w->trans_no = b;
}

void margins(WORK* w) {
  uint8_t* m = work_margins(w);
  m[0] = m[1] = 16;
  m[2] = m[3] = 32;
}

void burst_int(WORK* w, uint32_t anim, const burst_form& f) {
  const PLW* o = obj_owner(w);
  begin(w, anim);
  w->alpha = 1.0f;
  w->disp_flags = obj_alpha_flag;
  obj_copy_scale(w, o);
  w->facing = o->wk.facing;
  // The direction is the record's own, whatever the owner's facing.
  bool minus = w->kind[work_sub_kind_byte] != 0;
  w->speed_x = minus ? -burst_speed : burst_speed;
  w->accel_x = minus ? burst_brake : -burst_brake;
  blend(w, blend_glow);
  w->shown = 1;
  w->timer0 = f.frames;
}

void burst_mov(WORK* w, const burst_form& f) {
  pl_rate_add(w);
  w->alpha = ps2_float_sub_aligned(w->alpha, f.fade);
  if (obj_timer_out(w)) obj_hide_to_die(w);
}

// fr2's steps: the alpha and both scales moved by `alpha` and `scale` 1/90ths, +28 counted and
// the animation stepped; true on the step's last frame.
bool grow(WORK* w, int32_t alpha, int32_t scale) {
  auto move = [](float v, int32_t by) {
    return by > 0 ? ps2_float_add_aligned(v, grow_step) : by < 0 ? ps2_float_sub_aligned(v, grow_step) : v;
  };
  w->alpha = move(w->alpha, alpha);
  w->scale_x = move(w->scale_x, scale);
  w->scale_y = move(w->scale_y, scale);
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  obj_step(w);
  return t <= 1;
}

// fr6 sits 4 scaled pixels further in x while the owner's facing is set.
void after_place(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  if (o->wk.facing != 0) obj_offset_x(w, w->x_int, obj_scaled(after_dx_units, w->scale_x), true);
}

}  // namespace

extern "C" {

void pls2d_set(PLW* owner, int32_t kind) {
  const char* hole = "pls2d_set: owner is not a player record";
  if (static_cast<uint32_t>(kind) >= kinds) {
    port_asm_hole("pls2d_set: kind past its nine");
    return;
  }
  uint8_t k = static_cast<uint8_t>(kind);
  switch (k) {
    case 0:
      obj_create(owner, hole, record(port_slot_of(pls2d_move), 2, 0));
      return;
    case 1:
    case 2:
    case 6: {
      uint32_t move = free_mv_tbl__53[k == 6 ? 4 : k - 1];
      uint8_t n = k == 6 ? 4 : static_cast<uint8_t>(k - 1);
      // The +33 = 0 record first; the second take is made even when the first found no work.
      WORK* a = obj_create(owner, hole, record(move, n, 0));
      if (a != nullptr) obj_at_owner(a, owner);
      WORK* b = obj_create(owner, hole, record(move, n, 1));
      if (b != nullptr) obj_at_owner(b, owner);
      return;
    }
    default:
      break;
  }
  obj_new r = k == 3   ? record(free_mv_tbl__53[2], 2, 0)
              : k == 4 ? record(free_mv_tbl__53[3], 3, 0)
              : k == 5 ? record(free_mv_tbl__53[3], 3, 1)
              : k == 7 ? record(port_slot_of(pls2d_fr5_move), 5, 0, ko_list)
                       : record(free_mv_tbl__53[5], 5, 8);
  WORK* w = obj_create(owner, hole, r);
  if (w != nullptr) obj_at_owner(w, owner);
}

// ---- The entries ----

void pls2d_move(WORK* w) {
  if (obj_enter(w, resident_rules) == obj_runs) obj_dispatch(pls2d_jmp_tbl__108, obj_phase(w), "pls2d_jmp_tbl__108", w);
}
void pls2d_fr1_move(WORK* w) {
  if (obj_enter(w, scaled_rules) == obj_runs) obj_dispatch(pls2d_fr1_jmp_tbl__72, obj_phase(w), "pls2d_fr1_jmp_tbl__72", w);
}
void pls2d_fr4_move(WORK* w) {
  if (obj_enter(w, scaled_rules) == obj_runs) obj_dispatch(pls2d_fr4_jmp_tbl__99, obj_phase(w), "pls2d_fr4_jmp_tbl__99", w);
}
void pls2d_fr6_move(WORK* w) {
  if (obj_enter(w, scaled_rules) == obj_runs) obj_dispatch(pls2d_fr6_jmp_tbl__242, obj_phase(w), "pls2d_fr6_jmp_tbl__242", w);
}
void pls2d_fr2_move(WORK* w) {
  if (obj_enter(w, plain_rules) == obj_runs) obj_dispatch(pls2d_fr2_jmp_tbl__81, obj_phase(w), "pls2d_fr2_jmp_tbl__81", w);
}
void pls2d_fr3_move(WORK* w) {
  if (obj_enter(w, plain_rules) == obj_runs) obj_dispatch(pls2d_fr3_jmp_tbl__90, obj_phase(w), "pls2d_fr3_jmp_tbl__90", w);
}
void pls2d_fr5_move(WORK* w) {
  if (obj_enter(w, ko_rules) == obj_released) return;
  obj_screen_place(w, obj_owner(w), ko_rise);
  obj_dispatch(pls2d_fr5_jmp_tbl__216, obj_phase(w), "pls2d_fr5_jmp_tbl__216", w);
}

void pls2d_die(WORK* w) { obj_die_next(w); }
void pls2d_ers(WORK* w) { obj_ers(w); }

// ---- The resident effect ----

void pls2d_int(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, w->kind[work_kind_byte]);
  w->rate[0] = w->rate[1] = 0.0f;
  obj_at_owner(w, o);
  obj_copy_scale(w, o);
  w->shown = 0;
  w->facing = o->wk.facing;
  margins(w);
  blend(w, blend_plain);
}

// Hidden on frames without an effect byte, where it also stands still.
void pls2d_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (owner_effect(w) == 0) {
    w->shown = 0;
    return;
  }
  w->shown = 1;
  obj_at_owner(w, o);
  w->facing = o->wk.facing;
  obj_step(w);
}

// ---- The bursts ----

void pls2d_fr1_int(WORK* w) { burst_int(w, w->kind[work_kind_byte], fr1_burst); }
void pls2d_fr1_mov(WORK* w) { burst_mov(w, fr1_burst); }
void pls2d_fr4_int(WORK* w) { burst_int(w, anim_fr4, fr4_burst); }
void pls2d_fr4_mov(WORK* w) { burst_mov(w, fr4_burst); }

// ---- The intro effect ----

void pls2d_fr2_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->rtn[0] = 0;
  begin(w, 3);
  w->alpha = 0.0f;
  w->disp_flags = 0x60;
  w->facing = o->wk.facing;
  w->scale_z = o->wk.scale_z;
  w->scale_x = w->scale_y = 0.0f;
  w->y_int = static_cast<int16_t>(w->y_int + intro_rise);
  blend(w, blend_plain);
  w->shown = 1;
  w->timer0 = grow_frames;
}

void pls2d_fr2_mov(WORK* w) { obj_dispatch(pls2d_fr2_mov_jmp_tbl__158, w->rtn[0], "pls2d_fr2_mov_jmp_tbl__158", w); }

// Stands still while the intros are held.
void pls2d_fr2_mov0(WORK* w) {
  if (sys_work()->intro_hold != 0) return;
  if (!grow(w, 1, 1)) return;
  w->timer0 = swell_frames;
  w->rtn[0] = 1;
}

void pls2d_fr2_mov1(WORK* w) {
  if (!grow(w, 0, 1)) return;
  w->timer0 = shrink_frames;
  w->rtn[0] = 2;
}

void pls2d_fr2_mov2(WORK* w) {
  if (!grow(w, -1, -1)) return;
  w->rtn[0] = 0;
  obj_to_die(w);
}

// ---- Twice the owner's size, once ----

void pls2d_fr3_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->rtn[0] = 0;
  begin(w, 4u + w->kind[work_sub_kind_byte]);
  w->disp_flags = 0;
  obj_copy_colour(w, o);
  w->facing = o->wk.facing;
  w->scale_z = o->wk.scale_z;
  w->scale_x = ps2_float_mul(o->wk.scale_x, 2.0f);
  w->scale_y = ps2_float_mul(o->wk.scale_y, 2.0f);
  blend(w, blend_plain);
  w->shown = 1;
}

void pls2d_fr3_mov(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_to_die(w);
}

// ---- The knock-out picture ----

void pls2d_fr5_int(WORK* w) {
  begin(w, 7);
  w->facing = 0;
  w->rate[0] = w->rate[1] = 0.0f;
  w->timer0 = ko_least_frames;
  w->shown = 1;
  margins(w);
  blend(w, blend_glow);
}

// Not stepped: it shows animation 7's first frame.
void pls2d_fr5_mov(WORK* w) { obj_hold_while_special(w); }

// ---- After super 0x0b ----

void pls2d_fr6_int(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, 8);
  w->rate[0] = w->rate[1] = 0.0f;
  w->alpha = w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f;
  w->disp_flags = o->wk.disp_flags | obj_alpha_flag;
  after_place(w);
  w->shown = 1;
  margins(w);
  blend(w, blend_glow);
}

void pls2d_fr6_mov(WORK* w) {
  if (obj_end(w)) obj_hide_to_die(w);
  after_place(w);
  obj_step(w);
}

}  // extern "C"
