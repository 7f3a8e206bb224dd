// Character 0x1e's attached object in six kinds. Kinds 0 and 1 are the two layers of the super
// move's aura: they ride on the fighter while it stays in its super-move mode and, once its move
// raises the end flag, shrink (kind 0) or widen and fade (kind 1) over 41 frames. Kinds 2 and 3
// overlay two specials while the fighter's frame carries its marker. Kind 4, made in the intro,
// starts behind the fighter and slides away until it leaves the screen; kind 5, made in the win
// pose, walks in from 430 pixels behind it and plays the arrival animation the pose watches.
// The run steps of kinds 1 and 5 live in pls1e_steps.cpp.
#include "game/chars/pl1e.h"
#include "game/objects/attached.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t kinds = 6;
constexpr uint8_t anim_by_kind[kinds] = {0, 1, 19, 23, 25, 26};
constexpr uint8_t blend_aura = 1, blend_figure = 5;
constexpr uint8_t mode_super = 8;

// Kind 0: 16 frames of fade-in by 1/16, then 41 frames of shrinking by 1/40 of the owner.
constexpr int16_t fade_in_frames = 16, shrink_frames = 40;
constexpr float fade_in_step = 1.0f / 16.0f;
constexpr float shrink_divisor = 40.0f;
constexpr int32_t aura_rise = 64;  // units of the owner's y scale above its y
constexpr float widen_height = 1.1f;  // kind 1's y scale over the owner's

// Kind 4 starts 60 units of the owner's scale behind it and slides 4.0 a frame; kind 5 starts
// 430 pixels behind and walks 3.5 a frame for 72 frames.
constexpr float intro_behind = 60.0f;
constexpr int32_t intro_speed = 0x40000;
constexpr int16_t win_behind = 430;
constexpr int32_t win_speed = 0x38000;
constexpr int16_t win_frames = 72;

constexpr uint8_t step_wait = 1, step_shrink = 2;

const char* const owner_hole = "pls1e_set: owner is not a player record";

// The kinds' entry heads: the owner test, the owner's draw stack, priority -1, and the
// opponent's hit-stop for kinds 0-3. Kind 1 tests no owner.
constexpr obj_rules riding_rules = {obj_owner_test::id,   false, 0, obj_scale_form::none, obj_colour_form::none,
                                    obj_stack_owner, obj_prio_form::fixed_below, obj_pause_rule::opponent};
constexpr obj_rules widening_rules = {obj_owner_test::none, false, 0, obj_scale_form::none, obj_colour_form::none,
                                      -1, obj_prio_form::keep, obj_pause_rule::opponent};
constexpr obj_rules walking_rules = {obj_owner_test::id,   false, 0, obj_scale_form::none, obj_colour_form::none,
                                     obj_stack_owner, obj_prio_form::fixed_below, obj_pause_rule::none};

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

void run(WORK* w, const obj_rules& r, const uint32_t (&table)[4], const char* name) {
  if (obj_enter(w, r) == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
}

bool owner_in_super(const PLW* o) { return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode_super; }

void copy_colour(WORK* w, const WORK* from) {
  w->alpha = from->alpha;
  for (int i = 0; i < 3; i++) w->rgb[i] = from->rgb[i];
}

void copy_scales(WORK* w, const WORK* from) {
  w->scale_x = from->scale_x;
  w->scale_y = from->scale_y;
  w->scale_z = from->scale_z;
}

// The look kinds 1-5 take from the owner: its draw flags (with alpha for kinds 1-3), colour
// and scales.
void take_look(WORK* w, uint32_t flag_or) {
  const PLW* o = obj_owner(w);
  w->disp_flags = o->wk.disp_flags | flag_or;
  copy_colour(w, &o->wk);
  copy_scales(w, &o->wk);
}

void at_owner(WORK* w) {
  const PLW* o = obj_owner(w);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
}

// Leaving the super-move mode hides the aura at once.
bool aura_dropped(WORK* w) {
  if (owner_in_super(obj_owner(w))) return false;
  w->shown = 0;
  w->phase = work_phase_die;
  return true;
}

int16_t count_down(WORK* w) {
  int16_t left = w->timer0;
  w->timer0 = static_cast<int16_t>(left - 1);
  return left;
}

int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

extern "C" {

uint32_t pls1e_set(PLW* owner, int32_t kind) {
  if (kind < 0 || kind >= kinds) {
    // A kind past the table would run no routine and never end.
    port_asm_hole(port_hole_name_at("pls1e_jmp_tbl__44", kind));
    return 0;
  }
  WORK* w = obj_create(owner, owner_hole,
                       {obj_list, port_slot_of(pls1e_move), obj_stack_owner, static_cast<uint8_t>(kind), 0,
                        obj_prio_form::fixed_below});
  return w != nullptr ? port_addr(w) : 0;
}

void pls1e_move(WORK* w) {
  if (w->char_id != obj_owner(w)->wk.char_id) {
    Push_work(w);
    return;
  }
  obj_dispatch(pls1e_jmp_tbl__44, w->kind[work_kind_byte], "pls1e_jmp_tbl__44", w);
}

void type00_move_002831F0(WORK* w) { run(w, riding_rules, type00_jmp_tbl__51, "type00_jmp_tbl__51"); }
void type01_move_00283560(WORK* w) { run(w, widening_rules, type01_jmp_tbl__98, "type01_jmp_tbl__98"); }
void type02_move_00283810(WORK* w) { run(w, riding_rules, type02_jmp_tbl__131, "type02_jmp_tbl__131"); }
void type03_move_00283A10(WORK* w) { run(w, riding_rules, type03_jmp_tbl__152, "type03_jmp_tbl__152"); }
void type04_move_00283C10(WORK* w) { run(w, walking_rules, type04_jmp_tbl__173, "type04_jmp_tbl__173"); }
void type05_move(WORK* w) { run(w, walking_rules, type05_jmp_tbl__197, "type05_jmp_tbl__197"); }

// ---- Kind 0: the aura's inner layer ----

// It copies the owner's draw flags as they are, so its fade shows only while the owner draws
// with alpha itself.
void type00_int_00283270(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_start(w, anim_by_kind[0], {false, blend_aura});
  w->disp_flags = o->wk.disp_flags;
  copy_scales(w, &o->wk);
  w->alpha = 0.0f;
  w->timer0 = fade_in_frames;
  type00_mov_00283360(w);
}

void type00_mov_00283360(WORK* w) {
  if (aura_dropped(w)) return;
  const PLW* o = obj_owner(w);
  at_owner(w);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(aura_rise, o->wk.scale_y));
  obj_step(w);
  obj_dispatch(type00_mov_tbl__65, step_of(w), "type00_mov_tbl__65", w);
}

// Fading in; an end flag raised meanwhile shrinks it at once for the frames the fade had left.
void ty00_m00_00283440(WORK* w) {
  PLW* o = obj_owner(w);
  w->alpha = ps2_float_add(w->alpha, fade_in_step);
  if (count_down(w) != 0) {
    if (pl1e_field::special2_phase::get(o) != 0) step_of(w) = static_cast<uint8_t>(step_of(w) + 2);
    return;
  }
  step_of(w) = step_wait;
  copy_colour(w, &o->wk);
}

void ty00_m01_002834D0(WORK* w) {
  if (pl1e_field::special2_phase::get(obj_owner(w)) == 0) return;
  w->timer0 = shrink_frames;
  step_of(w) = step_shrink;
}

void ty00_m02_00283500(WORK* w) {
  const PLW* o = obj_owner(w);
  w->scale_x = ps2_float_sub_aligned(w->scale_x, ps2_float_div(o->wk.scale_x, shrink_divisor));
  w->scale_y = ps2_float_sub_aligned(w->scale_y, ps2_float_div(o->wk.scale_y, shrink_divisor));
  if (count_down(w) == 0) obj_hide_to_die(w);
}

// ---- Kind 1: the aura's outer layer, 1.1 times as tall ----

void type01_int_002835B0(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_start(w, anim_by_kind[1], {false, blend_aura});
  take_look(w, obj_alpha_flag);
  w->scale_y = ps2_float_mul(widen_height, o->wk.scale_y);
  type01_mov_002836C0(w);
}

void type01_mov_002836C0(WORK* w) {
  if (aura_dropped(w)) return;
  obj_step(w);
  at_owner(w);
  obj_dispatch(type01_mov_tbl__110, step_of(w), "type01_mov_tbl__110", w);
}

// ---- Kinds 2 and 3: the specials' overlays, while the owner's frame marker lasts ----

void type02_int_00283890(WORK* w) {
  obj_start(w, anim_by_kind[2], {false, blend_aura});
  take_look(w, obj_alpha_flag);
}

void type03_int_00283A90(WORK* w) {
  obj_start(w, anim_by_kind[3], {false, blend_aura});
  take_look(w, obj_alpha_flag);
}

void type02_mov_00283990(WORK* w) {
  const PLW* o = obj_owner(w);
  if (o->wk.frame_b3 == 0 || obj_owner_hit(o)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  at_owner(w);
}

void type03_mov_00283B90(WORK* w) { type02_mov_00283990(w); }

// ---- Kind 4: the intro figure, sliding away behind the owner ----

void type04_int_00283C80(WORK* w) {
  w->shown = 1;
  const PLW* o = obj_owner(w);
  obj_start(w, anim_by_kind[4], {false, blend_figure});
  take_look(w, 0);
  int32_t dx = ps2_float_to_int(ps2_float_mul(intro_behind, o->wk.scale_x));
  bool right = o->wk.facing != 0;
  w->speed_x = right ? -intro_speed : intro_speed;
  w->x_int = static_cast<int16_t>(right ? o->wk.x_int - dx : o->wk.x_int + dx);
}

// It moves only on the frames its own animation marks.
void type04_mov_00283DE0(WORK* w) {
  obj_step(w);
  if (w->frame_b3 != 0) w->x = add(w->x, w->speed_x);
  if (obj_call::screen_lr_ck(w) == 0) obj_to_die(w);
}

// ---- Kind 5: the win-pose figure, walking in from behind ----

void type05_int(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 0;
  obj_start(w, anim_by_kind[5], {false, blend_figure});
  take_look(w, 0);
  bool right = o->wk.facing != 0;
  w->speed_x = right ? win_speed : -win_speed;
  w->timer0 = win_frames;
  w->x_int = static_cast<int16_t>(right ? o->wk.x_int - win_behind : o->wk.x_int + win_behind);
}

void type05_mov(WORK* w) { obj_dispatch(type05_mov_tbl__213, step_of(w), "type05_mov_tbl__213", w); }

void pls1e_die(WORK* w) { obj_die_hide(w); }
void pls1e_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
