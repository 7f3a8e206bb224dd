// Character 0x25's effects. Kinds 0 and 1 play the animation the move names once, kind 0 on the
// fighter as it moves and kind 1 where it was made. Kind 2 is made hidden as an attack starts
// and waits for it to connect: at contact (hit, guard or block) it shows on the opponent at the
// fighter's floor with a voice; an attack that ends without contact takes it away unseen.
#include "game/objects/pls25.h"

#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/sound/sound_requests.h"

namespace pls25_call {

port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req{::VorqSnd_wk_vo_Req, ::VorqSnd_wk_vo_Req};

}  // namespace pls25_call

namespace {

constexpr uint32_t anim_contact = 25;
constexpr int32_t contact_voice = 42;
constexpr int8_t stack_effect = 2;
constexpr uint8_t blend = 1;
constexpr uint8_t attack_active = 1;  // the owner's +343 while its attack runs

constexpr obj_rules rules = {obj_owner_test::id_and_damage, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::opponent};

uint8_t& contact_of(WORK* w) { return w->rtn[2]; }  // +7: 1 once the contact animation plays

// The start of every kind: animation n, the owner's display block, stack 2, drawn with blend 1
// (shown or not); the place is the caller's.
void start(WORK* w, uint32_t n, bool shown) {
  const PLW* o = obj_owner(w);
  obj_begin(w, n);
  obj_copy_display(w, o);
  w->stack = stack_effect;
  obj_common(w, blend);
  w->shown = shown ? 1 : 0;
}

// On the opponent, at the owner's floor.
void at_opponent(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, &pl_opponent(o)->wk);
  w->y_int = o->floor_y;
}

}  // namespace

extern "C" {

uint32_t pls25_set(PLW* owner, int32_t kind, int32_t anim) {
  if (!obj_kind_fits(pls25_jmp_tbl__44, kind, "pls25_set: kind past pls25_jmp_tbl__44")) return 0;
  WORK* w = obj_create(owner, "pls25_set: owner is not a player record",
                       {obj_list, port_slot_of(pls25_move), -1, static_cast<uint8_t>(kind), static_cast<uint8_t>(anim)});
  if (w == nullptr) return 0;
  obj_at_owner(w, owner);
  return port_addr(w);
}

void pls25_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls25_jmp_tbl__44, w->kind[work_kind_byte], "pls25_jmp_tbl__44", w);
}

void type00_move_00287A20(WORK* w) { obj_dispatch(pls25_ty00_tbl__54, obj_phase(w), "pls25_ty00_tbl__54", w); }
void type01_move_00287BA0(WORK* w) { obj_dispatch(pls25_ty01_tbl__70, obj_phase(w), "pls25_ty01_tbl__70", w); }
void type02_move_00287C00(WORK* w) { obj_dispatch(pls25_ty02_tbl__81, obj_phase(w), "pls25_ty02_tbl__81", w); }

void type00_int_00287A40(WORK* w) {
  start(w, w->kind[work_sub_kind_byte], true);
  obj_at_owner(w, obj_owner(w));
}

void type00_mov_00287B40(WORK* w) {
  obj_at_owner(w, obj_owner(w));
  if (obj_step(w) != 0) obj_hide_to_die(w);
}

void type01_mov_00287BC0(WORK* w) {
  if (obj_step(w) != 0) obj_hide_to_die(w);
}

void type02_int_00287C20(WORK* w) {
  contact_of(w) = 0;
  start(w, anim_contact, false);
  at_opponent(w);
}

void type02_mov_00287D40(WORK* w) {
  if (contact_of(w) != 0) {
    if (obj_step(w) != 0) {
      contact_of(w) = 0;
      obj_hide_to_die(w);
    }
    return;
  }
  const PLW* o = obj_owner(w);
  if (static_cast<uint8_t>(o->airborne) != attack_active) {
    obj_hide_to_die(w);
    return;
  }
  if (o->attack_result == 0) return;
  w->shown = 1;
  contact_of(w) = 1;
  at_opponent(w);
  pls25_call::VorqSnd_wk_vo_Req(w, contact_voice);
}

void pls25_die(WORK* w) { obj_die_erase(w); }
void pls25_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
