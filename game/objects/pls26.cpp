// Character 0x26's move effects, fourteen purely visual kinds: some play once where they were
// put, some ride the fighter at an offset its frame selects, some drift or shrink as they fade,
// one rides the fighter's projectile, and several end as soon as the fighter leaves the special
// that made them. The kinds' forms (animation, stack, priority, blend) are one table read by the
// common int; each kind places itself and has its own mov.
#include "game/objects/pls26.h"

#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/objects/riding_shell.h"
#include "game/objects/scaled_offset.h"
#include "port/runtime/ps2_float.h"

namespace pls26_call {

port_routine<void(PLW*)> pl_sd_stop{::pl_sd_stop, ::pl_sd_stop};

}  // namespace pls26_call

namespace {

constexpr int32_t last_kind = 13;
constexpr uint16_t special_of_02 = 2;  // kinds 0-2 live only through special move 2
constexpr int16_t step_frames = 18, fade_frames = 10;
constexpr float tenth = 0.1f;
constexpr uint8_t blend_plain = 1, blend_bright = 5;

constexpr obj_rules rules = {obj_owner_test::id_and_damage, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::opponent};

// A kind's form: its animation (from_sub: the sub-kind plus `anim`), draw stack (owner: the
// owner's), priority (keep: the fresh record's zero) and blend.
struct kind_form {
  uint8_t anim;
  bool from_sub;
  bool stack_of_owner;
  int8_t stack;
  int8_t prio;
  uint8_t blend;
};
constexpr kind_form forms[] = {
    {22, false, false, 2, -3, blend_plain},  {25, false, false, 2, -2, blend_plain},
    {21, false, true, 0, -1, blend_plain},   {24, false, true, 0, 1, blend_bright},
    {26, false, false, 2, -1, blend_plain},  {31, false, false, 2, 0, blend_plain},
    {30, true, true, 0, -1, blend_bright},   {32, false, true, 0, -1, blend_plain},
    {0, true, false, 2, 0, blend_plain},     {0, true, false, 2, 0, blend_plain},
    {0, true, false, 2, 0, blend_bright},    {62, false, false, 2, -1, blend_plain},
    {58, false, false, 2, 0, blend_plain},   {0, true, false, 2, 0, blend_plain},
};
static_assert(sizeof forms / sizeof forms[0] == last_kind + 1);

uint8_t& step_of(WORK* w) { return w->rtn[0]; }  // +5

// The common int: to mov, the kind's animation, the owner's scale, colour and draw flags, the
// form's stack and priority, shown with margins 16, 16, 32, 32, on the owner (unless `place`
// is false).
void start(WORK* w, bool place = true) {
  const PLW* o = obj_owner(w);
  const kind_form& f = forms[w->kind[work_kind_byte]];
  w->phase = work_phase_move;
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  obj_anim(w, f.from_sub ? f.anim + w->kind[work_sub_kind_byte] : f.anim);
  obj_copy_scale(w, o);
  obj_copy_colour(w, o);
  w->disp_flags = o->wk.disp_flags;
  w->stack = f.stack_of_owner ? o->wk.stack : f.stack;
  if (f.prio != 0) w->prio = f.prio;
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  w->shown = 1;
  if (place) obj_at_owner(w, o);
  uint8_t* m = work_margins(w);
  m[0] = m[1] = 16;
  m[2] = m[3] = 32;
  w->trans_type = 4;
  w->trans_no = f.blend;
}

void translucent(WORK* w) { w->disp_flags = obj_owner(w)->wk.disp_flags | obj_alpha_flag; }

// x = `from` + d forward: added while the object faces 0, subtracted otherwise.
void forward(WORK* w, int16_t from, int16_t d) { obj_offset_x(w, from, d, w->facing == 0); }

// The owner's place, d forward and k x sy up.
void on_owner(WORK* w, int16_t d, int32_t k) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  forward(w, o->wk.x_int, d);
  obj_add_y(w, o, k);
}

void end(WORK* w) { obj_hide_to_die(w); }

// The owner's place moved by record `index` of a {dx, dy} table; an index past the table reads
// no record and leaves the object on the owner.
template <size_t N>
void at_table(WORK* w, const int16_t (&table)[N], int32_t index, const char* name) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  const int16_t* rec = obj_offset_record(table, index, 0, name);
  if (rec == nullptr) return;
  forward(w, o->wk.x_int, rec[0]);
  w->y_int = static_cast<int16_t>(w->y_int + rec[1]);
}

void kind1_place(WORK* w) { at_table(w, ty01_pos_tbl__110, obj_owner(w)->wk.frame_b2, "ty01_pos_tbl__110"); }

// Kinds 0-2 go the first frame the owner's special is not 2.
bool in_special_2(WORK* w) {
  if (obj_owner(w)->special_no == special_of_02) return true;
  Push_work(w);
  return false;
}

// +28 -= 1; true when it reaches 0.
bool count_out(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  return w->timer0 == 0;
}

void on_shell(WORK* w, const HITCK_WORK* s) { obj_at_owner(w, &s->wk); }
const HITCK_WORK* followed(const WORK* w) {
  return obj_shell_at(w->target, "pls26 kind 11: +20 is not a shell record");
}

}  // namespace

extern "C" {

uint32_t pls26_set(PLW* owner, int32_t kind, int32_t sub) {
  if (kind < 0 || kind > last_kind) {
    port_asm_hole("pls26_set: kind past pls26_jmp_tbl__44");
    return 0;
  }
  WORK* w = obj_create(owner, "pls26_set: owner is not a player record",
                       {obj_list, port_slot_of(pls26_move), -1, static_cast<uint8_t>(kind), static_cast<uint8_t>(sub)});
  if (w == nullptr) return 0;
  obj_at_owner(w, owner);
  return port_addr(w);
}

void pls26_move(WORK* w) {
  if (obj_enter(w, rules) != obj_runs) return;
  int32_t kind = w->kind[work_kind_byte];
  // Cells past kind 13 are empty.
  if (kind > last_kind) {
    port_asm_hole(port_hole_name_at("pls26_jmp_tbl__44", kind));
    return;
  }
  obj_dispatch(pls26_jmp_tbl__44, kind, "pls26_jmp_tbl__44", w);
}

void type00_move_00287F40(WORK* w) {
  if (in_special_2(w)) obj_dispatch(pls26_ty00_tbl__54, obj_phase(w), "pls26_ty00_tbl__54", w);
}
void type01_move_002881D0(WORK* w) {
  if (in_special_2(w)) obj_dispatch(pls26_ty01_tbl__89, obj_phase(w), "pls26_ty01_tbl__89", w);
}
void type02_move_00288460(WORK* w) {
  if (in_special_2(w)) obj_dispatch(pls26_ty02_tbl__118, obj_phase(w), "pls26_ty02_tbl__118", w);
}
void type03_move_00288660(WORK* w) { obj_dispatch(pls26_ty03_tbl__146, obj_phase(w), "pls26_ty03_tbl__146", w); }
void type04_move_00288810(WORK* w) { obj_dispatch(pls26_ty04_tbl__164, obj_phase(w), "pls26_ty04_tbl__164", w); }
void type05_move_002889E0(WORK* w) { obj_dispatch(pls26_ty05_tbl__181, obj_phase(w), "pls26_ty05_tbl__181", w); }
void type06_move(WORK* w) { obj_dispatch(pls26_ty06_tbl__199, obj_phase(w), "pls26_ty06_tbl__199", w); }
void type07_move(WORK* w) { obj_dispatch(pls26_ty07_tbl__227, obj_phase(w), "pls26_ty07_tbl__227", w); }
void type08_move(WORK* w) { obj_dispatch(pls26_ty08_tbl__246, obj_phase(w), "pls26_ty08_tbl__246", w); }
void type09_move(WORK* w) { obj_dispatch(pls26_ty09_tbl__262, obj_phase(w), "pls26_ty09_tbl__262", w); }
void type0A_move(WORK* w) { obj_dispatch(pls26_ty0A_tbl__273, obj_phase(w), "pls26_ty0A_tbl__273", w); }
void type0B_move(WORK* w) { obj_dispatch(pls26_ty0B_tbl__292, obj_phase(w), "pls26_ty0B_tbl__292", w); }
void type0C_move(WORK* w) { obj_dispatch(pls26_ty0C_tbl__308, obj_phase(w), "pls26_ty0C_tbl__308", w); }
void type0D_move(WORK* w) { obj_dispatch(pls26_ty0D_tbl__328, obj_phase(w), "pls26_ty0D_tbl__328", w); }

// ---- Kind 0: animation 22 for 18 frames, then 23 for 18 ----

void type00_int_00287FA0(WORK* w) { start(w); }
void type00_mov_002880B0(WORK* w) { obj_dispatch(type00_mov_tbl__66, step_of(w), "type00_mov_tbl__66", w); }

void ty00_m00_002880D0(WORK* w) {
  w->timer0 = step_frames;
  step_of(w) = 1;
  obj_anim(w, 22);
}

void ty00_m01_00288100(WORK* w) {
  obj_step(w);
  if (!count_out(w)) return;
  w->timer0 = step_frames;
  step_of(w) = 2;
  obj_anim(w, 23);
}

void ty00_m02_00288180(WORK* w) {
  obj_step(w);
  if (count_out(w)) end(w);
}

// ---- Kind 1: half size on the owner, at the offset its frame selects ----

void type01_int_00288230(WORK* w) {
  start(w);
  const PLW* o = obj_owner(w);
  w->scale_x = ps2_float_mul(o->wk.scale_x, 0.5f);
  w->scale_y = ps2_float_mul(o->wk.scale_y, 0.5f);
  w->scale_z = ps2_float_mul(o->wk.scale_z, 0.5f);
  w->timer0 = step_frames;
  kind1_place(w);
}

void type01_mov_00288360(WORK* w) {
  obj_step(w);
  if (count_out(w)) {
    end(w);
    return;
  }
  kind1_place(w);
}

// ---- Kind 2: animation 21 once ----

void type02_int_002884C0(WORK* w) { start(w); }
void type02_mov_002885D0(WORK* w) { obj_dispatch(type02_mov_tbl__130, step_of(w), "type02_mov_tbl__130", w); }

void ty02_m00(WORK* w) {
  step_of(w) = 1;
  obj_anim(w, 21);
}

void ty02_m01(WORK* w) {
  if (obj_step(w) != 0) end(w);
}

// ---- Kind 3: once, 64 x sy higher at each marked frame ----

void type03_int_00288680(WORK* w) { start(w); }

void type03_mov_00288790(WORK* w) {
  if (obj_step(w) != 0) end(w);
  if (w->frame_b3 == 0) return;
  w->trans_no = blend_plain;
  w->frame_b3 = 0;
  obj_add_y(w, obj_owner(w), 64);
}

// ---- Kind 4: half-translucent on the owner while its move lasts ----

void type04_int_00288830(WORK* w) {
  start(w);
  w->alpha = 0.5f;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.0f;
  obj_add_y(w, obj_owner(w), 64);
}

void type04_mov_00288940(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  obj_at_owner(w, o);
  obj_add_y(w, o, 64);
  if (o->wk.timer0 == 0 || o->special_no == 7) end(w);
}

// ---- Kind 5: shrinks for ten frames where it was made ----

void type05_int_00288A00(WORK* w) {
  start(w, false);
  obj_add_y(w, obj_owner(w), 40);
  w->timer0 = fade_frames;
}

void type05_mov_00288B10(WORK* w) {
  obj_step(w);
  w->scale_x = ps2_float_sub_aligned(w->scale_x, tenth);
  w->scale_y = ps2_float_sub_aligned(w->scale_y, tenth);
  if (count_out(w)) end(w);
}

// ---- Kind 6: the pair of overlays of specials 3 and 8, shown on the owner's marked frames ----

void type06_int(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w);
  translucent(w);
  w->alpha = w->kind[work_sub_kind_byte] == 0 ? 1.0f : 0.35f;
  on_owner(w, obj_scaled_h(o, 9), 40);
  w->shown = o->wk.frame_b2;
}

void type06_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  on_owner(w, obj_scaled_h(o, 9), 38);
  w->trans_no = blend_plain;
  w->prio = -1;
  w->stack = o->wk.stack;
  w->shown = o->wk.frame_b2;
  if (o->airborne == 0 || (o->special_no != 3 && o->special_no != 8)) end(w);
}

// ---- Kind 7: once, behind and above the owner ----

void type07_int(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w);
  on_owner(w, static_cast<int16_t>(-obj_scaled_h(o, 24)), 116);
}

void type07_mov(WORK* w) {
  if (obj_step(w) != 0) end(w);
}

// ---- Kinds 8, 9 and 13: the sub-kind's animation on the owner ----

void type08_int(WORK* w) { start(w); }

void type08_mov(WORK* w) {
  obj_at_owner(w, obj_owner(w));
  if (obj_step(w) != 0) end(w);
}

void type09_mov(WORK* w) {
  if (obj_step(w) != 0) end(w);
}

void type0D_int(WORK* w) { type08_int(w); }

void type0D_mov(WORK* w) {
  PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  bool ended = obj_step(w) != 0;
  if (!ended && o->wk.frame_b2 != 0) return;
  end(w);
  pls26_call::pl_sd_stop(o);
}

// ---- Kind 10: drifts forward and down as it fades ----

void type0A_int(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w);
  translucent(w);
  w->speed_x = o->wk.facing == 0 ? 0x20000 : -0x20000;
  w->speed_y = -0x10000;
  on_owner(w, obj_scaled_h(o, 50), 110);
  w->timer0 = fade_frames;
}

void type0A_mov(WORK* w) {
  w->x += w->speed_x;
  w->y += w->speed_y;
  w->alpha = ps2_float_sub_aligned(w->alpha, tenth);
  if (count_out(w)) end(w);
}

// ---- Kind 11: on the projectile until it dies ----

// Without a shell at the owner's +940 it has nothing to follow or end with: gone at once.
void type0B_int(WORK* w) {
  start(w);
  translucent(w);
  w->target = obj_owner(w)->registered_work;
  const HITCK_WORK* s = followed(w);
  if (s == nullptr) {
    end(w);
    return;
  }
  on_shell(w, s);
}

void type0B_mov(WORK* w) {
  const HITCK_WORK* s = followed(w);
  if (s == nullptr) {
    end(w);
    return;
  }
  on_shell(w, s);
  w->facing = s->wk.facing;
  obj_step(w);
  if (s->wk.phase >= work_phase_die) end(w);
}

// ---- Kind 12: once, at the offset the owner's frame selects ----

void type0C_int(WORK* w) {
  start(w);
  translucent(w);
  at_table(w, type0C_tbl__313, obj_owner(w)->wk.frame_b2 - 1, "type0C_tbl__313");
}

void type0C_mov(WORK* w) {
  if (obj_step(w) != 0) end(w);
}

void pls26_die(WORK* w) {
  w->phase = work_phase_erase;
  Push_work(w);
}
void pls26_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
