// Character 0x16's attached pictures: kind 0 plays over a special move, kinds 1-3 come in pairs
// (sub-kind 0 just under the fighter, sub-kind 1 just over it) for the length of their move or
// their animation, kind 3 switching to its second animations once the move's follow-up starts;
// kind 4 is the intro's picture, shown over the fighter for 30 frames. All are drawn with the
// fighter's alpha.
#include "game/objects/attached.h"
#include "game/objects/obj_display.h"

#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t kind_count = 5;
constexpr uint8_t mode_special = 7, mode_super = 8;
constexpr uint16_t special_pair = 3;
constexpr uint32_t alpha_flag = 0x20;
constexpr uint8_t blend = 1, blend_intro = 5;
constexpr int16_t intro_frames = 30;
constexpr float fade = 0.033333335f;  // 1/30 in single precision

constexpr uint8_t anim_kind0 = 1, anim_intro = 10;
// By sub-kind 0 / non-zero.
constexpr uint8_t anim_kind1[2] = {3, 2}, anim_kind2[2] = {4, 5}, anim_kind3[2] = {6, 8}, anim_kind3_next[2] = {7, 9};

// The entry's copies stop short of the colour components: only the alpha follows the owner.
constexpr obj_follow follow = {true, true, true, alpha_flag, true, false, false};

// The one-step tables of kinds 0 and 4 are single cells.
void one_step(const uint32_t& cell, const char* name, WORK* w) {
  port_table_call<void(WORK*)>(&cell, 1, w->rtn[0], name, w);
}

bool paired_over(const WORK* w) { return w->kind[work_sub_kind_byte] != 0; }
uint8_t by_sub(const WORK* w, const uint8_t (&anims)[2]) { return anims[paired_over(w) ? 1 : 0]; }

bool owner_in_mode(const PLW* o, uint8_t mode) { return obj_owner_in(o, 0) && o->wk.rtn[1] == mode; }

// The start every kind shares: no margins, the object never tests the screen.
void start(WORK* w, uint8_t n, uint8_t b) {
  const PLW* o = obj_owner(w);
  obj_begin(w, n);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->shown = 1;
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  w->trans_type = 4;
  w->trans_no = b;
}

void step_to_end(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_hide_to_die(w);
}

// Kinds 1 and 2 follow the owner through their special move.
void pair_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!owner_in_mode(o, mode_special)) {
    obj_to_die(w);
    return;
  }
  obj_at_owner(w, o);
  step_to_end(w);
}

// Kind 3 lives through special 3 of the super mode; its animation stands while the owner's
// hit-stop counter runs.
void kind3_test(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!owner_in_mode(o, mode_super) || o->special_no != special_pair) {
    obj_to_die(w);
    return;
  }
  obj_at_owner(w, o);
  if (o->hit_stop_still == 0) obj_dispatch(type03_mov_tbl__143, w->rtn[0], "type03_mov_tbl__143", w);
}

}  // namespace

extern "C" {

WORK* pls16_set(PLW* owner, int32_t kind, int32_t sub) {
  uint8_t k = static_cast<uint8_t>(kind);
  if (k >= kind_count) {
    port_asm_hole("pls16_set: kind past 4");
    return nullptr;
  }
  return obj_create(owner, "pls16_set: owner is not a player record",
                    {obj_list, port_slot_of(pls16_move), -1, k, static_cast<uint8_t>(sub)});
}

void pls16_move(WORK* w) {
  if (obj_entry(w, follow) == obj_released) return;
  const PLW* o = obj_owner(w);
  w->alpha = o->wk.alpha;
  if (pl_opponent(o)->super_freeze != 0) return;
  obj_dispatch(pls16_jmp_tbl__44, w->kind[work_kind_byte], "pls16_jmp_tbl__44", w);
}

// ---- Kind routines ----

void type00_move_0027D450(WORK* w) { obj_dispatch(type00_jmp_tbl__53, obj_phase(w), "type00_jmp_tbl__53", w); }

void type01_move_0027D5E0(WORK* w) {
  if (paired_over(w)) obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type01_jmp_tbl__78, obj_phase(w), "type01_jmp_tbl__78", w);
}

void type02_move_0027D790(WORK* w) {
  if (paired_over(w)) obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type02_jmp_tbl__103, obj_phase(w), "type02_jmp_tbl__103", w);
}

void type03_move(WORK* w) {
  if (paired_over(w)) obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type03_jmp_tbl__128, obj_phase(w), "type03_jmp_tbl__128", w);
}

void type04_move(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type04_jmp_tbl__172, obj_phase(w), "type04_jmp_tbl__172", w);
}

// ---- Kind 0 ----

void type00_int_0027D470(WORK* w) { start(w, anim_kind0, blend); }

void type00_mov_0027D510(WORK* w) {
  if (!owner_in_mode(obj_owner(w), mode_special)) {
    obj_to_die(w);
    return;
  }
  one_step(type00_mov_tbl__63_003F0FB8, "type00_mov_tbl__63_003F0FB8", w);
}

void ty00_m00_0027D580(WORK* w) {
  obj_at_owner(w, obj_owner(w));
  step_to_end(w);
}

// ---- Kinds 1 and 2 ----

void type01_int_0027D630(WORK* w) { start(w, by_sub(w, anim_kind1), blend); }
void type01_mov_0027D6F0(WORK* w) { pair_mov(w); }
void type02_int_0027D7E0(WORK* w) { start(w, by_sub(w, anim_kind2), blend); }
void type02_mov_0027D8A0(WORK* w) { pair_mov(w); }

// ---- Kind 3 ----

void type03_int(WORK* w) {
  start(w, by_sub(w, anim_kind3), blend);
  kind3_test(w);
}

void type03_mov(WORK* w) { kind3_test(w); }

// The first animation plays until the move's follow-up sets the owner's +960.
void ty03_m00(WORK* w) {
  obj_step(w);
  if (obj_owner(w)->char_work[0] == 0) return;
  w->rtn[0] = 1;
  obj_anim(w, by_sub(w, anim_kind3_next));
}

void ty03_m01(WORK* w) { step_to_end(w); }

// ---- Kind 4 ----

void type04_int(WORK* w) {
  start(w, anim_intro, blend_intro);
  w->timer0 = intro_frames;
  one_step(type04_mov_tbl__182, "type04_mov_tbl__182", w);
}

void type04_mov(WORK* w) { one_step(type04_mov_tbl__182, "type04_mov_tbl__182", w); }

// Holds its first frame. The entry has copied the owner's alpha this frame, so the fade is the
// same 1/30 on every frame: it does not build up.
void ty04_m00(WORK* w) {
  obj_at_owner(w, obj_owner(w));
  w->alpha = ps2_float_sub_aligned(w->alpha, fade);
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  if (t == 0) obj_hide_to_die(w);
}

void pls16_die(WORK* w) { obj_die_hide(w); }
void pls16_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
