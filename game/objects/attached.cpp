// The attached objects' shared creator, move-entry head, start and end forms.
#include "game/objects/attached.h"

#include <stddef.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

namespace obj_call {

// Takes works from a pool for one of the two player records, keeps them in step with that owner,
// and ends them. Creation stores the owner's address and character id; the per-frame head later
// compares that id, copies display state and tells the caller whether the object's own routine may
// run. The start and end forms advance `phase`, which selects the next routine, so each transition
// is one increment. Animation and screen tests go through the replaceable routine pointers defined
// first.
port_routine<void(WORK*, uint32_t, uint32_t)> ef_char_set{::ef_char_set, ::ef_char_set};
port_routine<int32_t(WORK*)> ef_char_move{::ef_char_move, ::ef_char_move};
port_routine<int32_t(WORK*)> screen_lr_ck{::screen_lr_ck, ::screen_lr_ck};
port_routine<int32_t(WORK*)> screen_in_ck{::screen_in_ck, ::screen_in_ck};

}  // namespace obj_call

namespace {

// Offsets into WORK for raw copies: the scale and colour fields must stay contiguous and in this
// order, or copy_block moves the wrong data.
constexpr uint32_t scale_block = offsetof(WORK, scale_x);  // +72..+83
constexpr uint32_t scale_bytes = 12;
constexpr uint32_t colour_block = offsetof(WORK, alpha);   // +96..+111
constexpr uint32_t colour_bytes = 16;
constexpr uint32_t anim_table_word = 12;                    // base +12
constexpr uint8_t margin_v = 16, margin_h = 32;
constexpr uint8_t draw_mode = 4;

// Compares addresses, so a null pointer or a copy of a player record fails too.
bool player_record(const PLW* p) { return p == &player_work[0] || p == &player_work[1]; }

void copy_block(WORK* to, const WORK* from, uint32_t at, uint32_t n) {
  memcpy(reinterpret_cast<uint8_t*>(to) + at, reinterpret_cast<const uint8_t*>(from) + at, n);
}

}  // namespace

void obj_set_prio(WORK* w, const WORK* o, obj_prio_form prio) {
  switch (prio) {
    case obj_prio_form::keep:
      break;
    case obj_prio_form::fixed_below:
      w->prio = -1;
      break;
    case obj_prio_form::fixed_above:
      w->prio = 1;
      break;
    case obj_prio_form::owner_below:
      w->prio = static_cast<int8_t>(o->prio - 1);
      break;
    case obj_prio_form::owner_above:
      w->prio = static_cast<int8_t>(o->prio + 1);
      break;
  }
}

WORK* obj_create(PLW* owner, const char* owner_hole, const obj_new& n) {
  // Tested before the pool is touched, so a refused owner costs no work.
  if (!player_record(owner)) {
    port_asm_hole(owner_hole);
    return nullptr;
  }
  WORK* w = Pull_work(nullptr, n.list, pull_top);
  if (w == nullptr) return nullptr;
  w->owner = port_addr(owner);
  w->move = n.move;
  w->char_id = owner->wk.char_id;
  w->side = n.side_of_work ? owner->wk.side : owner->side_no;
  w->wide_flag = n.wide;
  // The two tests split three cases: 0 and up is stored as given, -2 (obj_stack_owner) takes the
  // owner's value, and -1 matches neither and leaves the field alone.
  if (n.stack >= 0) w->stack = n.stack;
  if (n.stack == obj_stack_owner) w->stack = owner->wk.stack;
  obj_set_prio(w, &owner->wk, n.prio);
  w->kind[work_sub_kind_byte] = n.sub;
  w->kind[work_kind_byte] = n.kind;
  w->live = 1;
  return w;
}

void obj_create_pair(PLW* owner, const char* owner_hole, const obj_new& first, const obj_new& second) {
  obj_create(owner, owner_hole, first);
  obj_create(owner, owner_hole, second);
}

WORK* obj_create_run(PLW* owner, const char* owner_hole, const obj_new& n) {
  WORK* w = obj_create(owner, owner_hole, n);
  // The entry runs before the caller gets the pointer back, so phase and display fields may
  // already differ from what obj_create stored.
  if (w != nullptr) port_slot_call<void(WORK*)>(w->move, "obj_create_run: move entry", w);
  return w;
}

obj_frame obj_enter(WORK* w, const obj_rules& r) {
  PLW* o = obj_owner(w);
  // With `none` the id is not compared at all. A release returns before the copies, so nothing is
  // written to a work already given back.
  if (r.test != obj_owner_test::none &&
      (w->char_id != o->wk.char_id || (r.test == obj_owner_test::id_and_damage && obj_owner_hit(o)))) {
    Push_work(w);
    return obj_released;
  }
  obj_follow_copy(w, &o->wk, r);
  return obj_pausing(o, r.pause) ? obj_paused : obj_runs;
}

void obj_follow_copy(WORK* w, const WORK* from, const obj_rules& r) {
  if (r.stack >= 0) w->stack = r.stack;
  if (r.stack == obj_stack_owner) w->stack = from->stack;
  obj_set_prio(w, from, r.prio);
  // A plain assignment: bits the object set for itself last frame are lost unless they are in
  // flag_or, and must be set again after this copy.
  if (r.flags) w->disp_flags = from->disp_flags | r.flag_or;
  switch (r.scale) {
    case obj_scale_form::none:
      break;
    case obj_scale_form::same:
      copy_block(w, from, scale_block, scale_bytes);
      break;
    case obj_scale_form::twice:
    case obj_scale_form::times_1_4: {
      float k = r.scale == obj_scale_form::twice ? 2.0f : 1.4f;
      w->scale_x = ps2_float_mul(from->scale_x, k);
      w->scale_y = ps2_float_mul(from->scale_y, k);
      w->scale_z = from->scale_z;
      break;
    }
  }
  if (r.colour == obj_colour_form::all) copy_block(w, from, colour_block, colour_bytes);
  if (r.colour == obj_colour_form::alpha) w->alpha = from->alpha;
}

bool obj_pausing(const PLW* o, obj_pause_rule rule) {
  switch (rule) {
    case obj_pause_rule::none:
      return false;
    case obj_pause_rule::opponent:
      return pl_opponent(o)->super_freeze != 0;
    case obj_pause_rule::both:
      return player_work[0].super_freeze != 0 || player_work[1].super_freeze != 0;
    case obj_pause_rule::own_opp:
      return o->hit_stop_still != 0 || pl_opponent(o)->super_freeze != 0;
  }
  // Reached only by a value outside the enumerators; it counts as no pause.
  return false;
}

obj_frame obj_entry(WORK* w, const obj_follow& f) {
  // Positional initialisation: the order here must match the fields of obj_rules. The simple form
  // can ask only for an unscaled copy and the opponent's pause.
  obj_rules r{obj_owner_test::id,
              f.flags,
              f.flag_or,
              f.scale ? obj_scale_form::same : obj_scale_form::none,
              f.colour ? obj_colour_form::all : obj_colour_form::none,
              static_cast<int8_t>(f.stack ? obj_stack_owner : -1),
              f.prio ? obj_prio_form::owner_below : obj_prio_form::keep,
              f.pause ? obj_pause_rule::opponent : obj_pause_rule::none};
  return obj_enter(w, r);
}

// Follows two links, checking each word's address before reading it. The last word is an offset
// from base, not an address: base 0x1000 with word 0x200 gives 0x1200.
uint32_t obj_anim_table(const WORK* w) {
  uint32_t rec = w->char_data;
  if (!port_in_module(rec + offsetof(CHAR_DATA, anim), 4)) return 0;
  uint32_t base = *port_at<const uint32_t>(rec + offsetof(CHAR_DATA, anim));
  if (!port_in_module(base + anim_table_word, 4)) return 0;
  return base + *port_at<const uint32_t>(base + anim_table_word);
}

void obj_anim(WORK* w, uint32_t n) { obj_call::ef_char_set(w, obj_anim_table(w), n); }

void obj_begin(WORK* w, uint32_t n) {
  PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  // Must precede obj_anim, which finds its table through the work's own char_data.
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  // Until the animation service draws a cell, nothing is drawn.
  w->ss_char = -1;
  obj_anim(w, n);
}

void obj_common(WORK* w, uint8_t blend) {
  PLW* o = obj_owner(w);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->shown = 1;
  w->facing = o->wk.facing;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = margin_v;
  m[2] = m[3] = margin_h;
  w->trans_type = draw_mode;
  w->trans_no = blend;
}

void obj_start(WORK* w, uint32_t n, const obj_start_form& f) {
  PLW* o = obj_owner(w);
  obj_begin(w, n);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  // Comes after the full copy of y, so the floor height replaces the owner's height and no
  // fraction is left over.
  if (f.floor) {
    w->y_frac = 0;
    w->y_int = o->floor_y;
  }
  obj_common(w, f.blend);
}

void obj_die_wait_end(WORK* w) {
  // Tested before stepping, so an end bit raised by this call's step releases the work on the next
  // call.
  if (obj_end(w)) {
    w->phase = static_cast<uint8_t>(w->phase + 1);
    Push_work(w);
    return;
  }
  obj_step(w);
}

void obj_die_erase(WORK* w) {
  w->phase = static_cast<uint8_t>(w->phase + 1);
  Push_work(w);
}

void obj_die_hide(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}

void obj_die_next(WORK* w) { w->phase = static_cast<uint8_t>(w->phase + 1); }

void obj_die_fade(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  // Starting at 0 or below also releases on the first call. With timer0 and timer1 both 4,
  // successive calls give alpha 0.75, 0.5 and 0.25, and the fourth releases. timer1 is the divisor
  // and is not changed here, so it must be set before the fade begins.
  if (w->timer0 <= 0) {
    Push_work(w);
    return;
  }
  obj_step(w);
  // Set on every call because an entry that copies the owner's flags overwrites them; alpha is
  // likewise written after any copied colour.
  w->disp_flags |= obj_alpha_flag;
  float share = ps2_float_div(1.0f, static_cast<float>(w->timer1));
  w->alpha = ps2_float_mul(static_cast<float>(w->timer0), share);
}

void obj_ers(WORK* w) { Push_work(w); }
