// Character 0x29's object in eleven kinds: effects that dress its specials, supers and win poses.
// Kind 1 grows in on the fighter in super 6 and plays its end once the super reaches its later
// part; kind 2 is the prop its win pose throws in an arc to the opponent, whose landing tells the
// pose it may end (+970); kind 3 holds on the frames that carry one effect byte, then fades;
// kinds 4, 5 and 8 play once beside the fighter in a special; kind 6 is a trail; kind 7 is drawn
// at twice the fighter's size; kind 9 is an invisible guard that ends super 9's stage blackout
// after at most 90 frames; kind 10 follows the fighter through super 7; kind 0 through a special.
#include "game/chars/move_framework.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

// The draw stack and priority each kind routine sets: kind 1 has a front row for sub-kinds 3 and
// up, kept as the last row.
struct layer {
  int8_t stack;  // obj_stack_owner: the owner's +36
  obj_prio_form prio;
};
constexpr obj_prio_form below = obj_prio_form::owner_below;
constexpr layer layers[12] = {
    {2, below},                                     {2, below},
    {obj_stack_owner, obj_prio_form::fixed_above},  {obj_stack_owner, obj_prio_form::fixed_below},
    {2, below},                                     {obj_stack_owner, obj_prio_form::fixed_below},
    {obj_stack_owner, obj_prio_form::fixed_below},  {2, below},
    {obj_stack_owner, below},                       {obj_stack_owner, below},
    {obj_stack_owner, below},                       {5, obj_prio_form::owner_above},
};
constexpr uint8_t kind1_front = 11;  // the row of kind 1's sub-kinds 3 and up
constexpr uint8_t front_sub = 3;

constexpr uint8_t mode_special = 7, mode_super = 8;
constexpr uint16_t super_grow = 6, super_blackout = 9;
constexpr uint8_t blend_plain = 1, blend_prop = 5;

using stance_done = mv_char_field<965, uint8_t>;
using win_end = mv_char_field<970, uint8_t>;

// Kind 2's landing records: 48 {dx, dy} by opponent id, then 48 alternatives.
constexpr uint32_t landing_records = 48;
constexpr int32_t throw_dx = 44, throw_dy = 92;
constexpr int32_t throw_speed_y = 0x49000, throw_gravity = -0x3000;
constexpr int32_t throw_frames_log2 = 6;  // the distance is covered in 64 frames
constexpr int16_t lying_frames = 180;
constexpr uint8_t behind_start_ids[] = {0x17, 0x2a};

constexpr uint16_t guard_frames = 90;
constexpr uint8_t guard_release_marker = 2;
constexpr uint8_t fade_frames = 8;

bool owner_in_mode(const PLW* o, uint8_t mode) { return obj_owner_in(o, 0) && o->wk.rtn[1] == mode; }

uint8_t sub_of(const WORK* w) { return w->kind[work_sub_kind_byte]; }

// The u8 and s8 tables by sub-kind read nothing past their end: one hole, and false.
bool sub_fits(uint8_t sub, uint32_t count, const char* table) {
  if (sub < count) return true;
  port_asm_hole(port_hole_name_at(table, sub));
  return false;
}

void set_layer(WORK* w, const PLW* o, const layer& l) {
  w->stack = l.stack == obj_stack_owner ? o->wk.stack : l.stack;
  obj_set_prio(w, &o->wk, l.prio);
}

// What every kind routine but 9's does before its phase table.
void follow(WORK* w, const uint32_t (&phases)[4], const char* name) {
  const PLW* o = obj_owner(w);
  obj_copy_display(w, o);
  uint8_t k = w->kind[work_kind_byte];
  set_layer(w, o, layers[k == 1 && sub_of(w) >= front_sub ? kind1_front : k]);
  obj_dispatch(phases, obj_phase(w), name, w);
}

// The int handlers' common part; the place is each kind's. No animation starts for anim < 0.
void begin(WORK* w, int32_t anim, bool facing = true) {
  const PLW* o = obj_owner(w);
  w->phase = 1;
  w->kind[work_kind34_byte] = 0;
  w->shown = 1;
  w->char_data = o->wk.char_data;
  w->ss_char = -1;
  if (anim >= 0) pls29_char_set(w, anim);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  if (facing) w->facing = o->wk.facing;
  w->trans_type = 4;
  w->trans_no = blend_plain;
}

// +62 moved `d` toward the owner's facing (set: +x).
void beside(WORK* w, const PLW* o, int16_t d) { obj_offset_x(w, o->wk.x_int, d, o->wk.facing != 0); }

// ---- Kind 1 ----

void start_end_anim(WORK* w) {
  w->timer0 = 0;
  w->rtn[0] = 2;
  uint8_t s = sub_of(w);
  if (sub_fits(s, 8, "type01_e_char_tbl__122")) pls29_char_set(w, type01_e_char_tbl__122[s]);
}

// Steps 1 and 2 follow the owner only while it is in super 6.
void follow_in_super_6(WORK* w) {
  const PLW* o = obj_owner(w);
  if (owner_in_mode(o, mode_super) && o->special_no == super_grow) obj_at_owner(w, o);
}

// ---- Kind 2 ----

// The landing point from half `half` of the offsets, by the opponent's id, into +28, +30.
void landing_target(WORK* w, const PLW* opp, uint32_t half) {
  uint8_t id = opp->wk.char_id;
  int16_t dx = 0, dy = 0;
  if (id < landing_records) {
    uint32_t r = 2 * (half * landing_records + id);
    dx = obj_scaled(pls2902_offset[r], opp->wk.scale_x);
    dy = obj_scaled(pls2902_offset[r + 1], opp->wk.scale_y);
  } else {
    port_asm_hole(port_hole_name_at("pls2902_offset", id));
  }
  w->timer0 = static_cast<int16_t>(opp->wk.facing != 0 ? opp->wk.x_int - dx : opp->wk.x_int + dx);
  w->timer1 = static_cast<int16_t>(opp->wk.y_int + dy);
}

void land(WORK* w) {
  w->rtn[0] = 1;
  pls29_char_set(w, 21);
}

// ---- Kind 3 ----

uint8_t owner_effect(const WORK* w) { return obj_owner_effect(obj_owner(w), "pls29 kind 3: owner's frame record"); }

// ---- Kind 6 ----

bool trail_scaled(uint8_t sub) { return (sub & 7) != 0; }

void trail_scale(WORK* w, const PLW* o) {
  uint8_t s = sub_of(w);
  if (s >= 8 || !trail_scaled(s)) return;
  w->scale_x = ps2_float_mul(o->wk.scale_x, pls2906_scale_tbl[s]);
  w->scale_y = ps2_float_mul(o->wk.scale_y, pls2906_scale_tbl[s]);
}

// The kinds that play once: released at once at their end frame or when `keep` fails.
void play_once(WORK* w, bool keep) {
  obj_step(w);
  if (obj_end(w) || !keep) Push_work(w);
}

}  // namespace

extern "C" {

uint32_t pls29_set(PLW* owner, int32_t kind, int32_t sub) {
  if (!obj_kind_fits(pls29_jmp_tbl__50, kind, "pls29_set: kind past pls29_jmp_tbl__50")) return 0;
  WORK* w = obj_create(owner, "pls29_set: owner is not a player record",
                       {obj_list, port_slot_of(pls29_move), 2, static_cast<uint8_t>(kind), static_cast<uint8_t>(sub),
                        obj_prio_form::owner_below});
  if (w == nullptr) return 0;
  w->set_up = 1;
  w->pal_base = owner->wk.pal_base;
  return port_addr(w);
}

void pls29_char_set(WORK* w, int32_t n) { obj_anim(w, static_cast<uint32_t>(n)); }

void pls29_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none,
                               -1, obj_prio_form::keep, obj_pause_rule::opponent};
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls29_jmp_tbl__50, w->kind[work_kind_byte], "pls29_jmp_tbl__50", w);
}

void type00_move_0028B280(WORK* w) { follow(w, type00_jmp_tbl__59, "type00_jmp_tbl__59"); }
void type01_move_0028B480(WORK* w) { follow(w, type01_jmp_tbl__81_003939D0, "type01_jmp_tbl__81_003939D0"); }
void type02_move_0028B900(WORK* w) { follow(w, type02_jmp_tbl__146, "type02_jmp_tbl__146"); }
void type03_move_0028BE30(WORK* w) { follow(w, type03_jmp_tbl__204, "type03_jmp_tbl__204"); }
void type04_move_0028C1C0(WORK* w) { follow(w, type04_jmp_tbl__244, "type04_jmp_tbl__244"); }
void type05_move_0028C3C0(WORK* w) { follow(w, type05_jmp_tbl__265, "type05_jmp_tbl__265"); }
void type06_move_0028C600(WORK* w) { follow(w, type06_jmp_tbl__292, "type06_jmp_tbl__292"); }
void type07_move_0028C8F0(WORK* w) { follow(w, type07_jmp_tbl__320, "type07_jmp_tbl__320"); }
void type08_move_0028CA70(WORK* w) { follow(w, type08_jmp_tbl__339, "type08_jmp_tbl__339"); }
void type0a_move_0028CCE0(WORK* w) { follow(w, type0a_jmp_tbl__376, "type0a_jmp_tbl__376"); }

void pls29_die(WORK* w) { obj_die_hide(w); }
void pls29_ers(WORK* w) { obj_ers(w); }

// ---- Kind 0: follows the owner through a special ----

void type00_int_0028B300(WORK* w) {
  begin(w, sub_of(w) != 0 ? 3 : 6);
  obj_at_owner(w, obj_owner(w));
}

void type00_mov_0028B3E0(WORK* w) {
  const PLW* o = obj_owner(w);
  bool in_special = owner_in_mode(o, mode_special);
  if (in_special) {
    obj_at_owner(w, o);
    obj_step(w);
    if (obj_end(w)) w->shown = 0;
  }
  if (!in_special || obj_end(w)) obj_to_die(w);
}

// ---- Kind 1: super 6's effect ----

void type01_int_0028B520(WORK* w) {
  uint8_t s = sub_of(w);
  begin(w, sub_fits(s, 8, "type01_char_tbl__89") ? type01_char_tbl__89[s] : -1);
  obj_at_owner(w, obj_owner(w));
  w->timer0 = 0;
  type01_mov_0028B610(w);
}

void type01_mov_0028B610(WORK* w) {
  const PLW* o = obj_owner(w);
  bool leave = obj_owner_hit(o) || !obj_owner_in(o, 0) || o->wk.rtn[1] == mode_special ||
               (o->wk.rtn[1] == mode_super && (o->special_no != super_grow || obj_owner_step(o) < 2));
  if (leave) {
    obj_to_die(w);
    return;
  }
  if (o->hit_stop_still == 0) obj_dispatch(type01_mov_tbl__94, w->rtn[0], "type01_mov_tbl__94", w);
}

void ty01_m00_0028B6D0(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  if (w->timer0 < 4) {
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    float share = static_cast<float>(w->timer0);
    w->scale_x = ps2_float_mul(ps2_float_mul(o->wk.scale_x, 0.25f), share);
    w->scale_y = ps2_float_mul(ps2_float_mul(o->wk.scale_y, 0.25f), share);
  } else {
    obj_copy_scale(w, o);
  }
  if (stance_done::get(o) != 1) {
    obj_step(w);
    return;
  }
  w->rtn[0] = static_cast<uint8_t>(w->rtn[0] + 1);
  if (!obj_end(w)) {
    obj_step(w);
    return;
  }
  start_end_anim(w);
}

void ty01_m01_0028B7B0(WORK* w) {
  follow_in_super_6(w);
  if (obj_end(w)) {
    start_end_anim(w);
    return;
  }
  obj_step(w);
}

void ty01_m02(WORK* w) {
  follow_in_super_6(w);
  obj_step(w);
  if (obj_end(w)) Push_work(w);
}

// ---- Kind 2: the prop thrown in a win pose ----

void type02_int_0028B980(WORK* w) {
  const PLW* o = obj_owner(w);
  const PLW* opp = pl_opponent(o);
  begin(w, 20);
  uint8_t* m = work_margins(w);
  m[0] = m[1] = m[2] = m[3] = 16;
  landing_target(w, opp, 0);
  w->x = 0;
  w->y = 0;
  w->x_int = w->timer0;
  w->y_int = w->timer1;
  if (obj_call::screen_lr_ck(w) == 0) landing_target(w, opp, 1);
  int16_t h = obj_scaled_h(o, throw_dx);
  w->x = 0;
  w->y = 0;
  beside(w, o, h);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled_v(o, throw_dy));
  bool behind = o->wk.facing != 0 ? w->timer0 <= w->x_int : w->timer0 >= w->x_int;
  if (behind) {
    uint8_t id = opp->wk.char_id;
    bool alternative = id == behind_start_ids[0] || id == behind_start_ids[1];
    landing_target(w, opp, alternative ? 1 : 0);
  }
  w->speed_x = static_cast<int32_t>((static_cast<uint32_t>(w->timer0) << 16) - static_cast<uint32_t>(w->x)) >>
               throw_frames_log2;
  w->speed_y = throw_speed_y;
  w->accel_x = 0;
  w->accel_y = throw_gravity;
  obj_copy_display(w, o);
  w->trans_type = 4;
  w->trans_no = blend_prop;
  obj_dispatch(type02_mov_tbl__177, w->rtn[0], "type02_mov_tbl__177", w);
}

void type02_mov_0028BCC0(WORK* w) { obj_dispatch(type02_mov_tbl__177, w->rtn[0], "type02_mov_tbl__177", w); }

void ty02_m00_0028BCE0(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  w->x = static_cast<int32_t>(static_cast<uint32_t>(w->x) + static_cast<uint32_t>(w->speed_x));
  w->y = static_cast<int32_t>(static_cast<uint32_t>(w->y) + static_cast<uint32_t>(w->speed_y));
  w->speed_x = static_cast<int32_t>(static_cast<uint32_t>(w->speed_x) + static_cast<uint32_t>(w->accel_x));
  w->speed_y = static_cast<int32_t>(static_cast<uint32_t>(w->speed_y) + static_cast<uint32_t>(w->accel_y));
  if (w->y_int < w->timer1) {
    w->y_frac = 0;
    w->y_int = w->timer1;
  } else if (w->y_int >= o->wk.y_int) {
    return;
  } else {
    w->y = o->wk.y;
  }
  land(w);
}

void ty02_m01_0028BDC0(WORK* w) {
  obj_step(w);
  if (!obj_end(w)) return;
  w->timer0 = lying_frames;
  w->rtn[0] = 2;
  win_end::set(obj_owner(w), 1);
}

void ty02_m02(WORK* w) { w->timer0 = static_cast<int16_t>(w->timer0 - 1); }

// ---- Kind 3: held on the frames of one effect byte, then faded ----

void type03_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  uint8_t s = sub_of(w);
  if (!sub_fits(s, 4, "pl2903_ofs_tbl__237")) return;
  obj_offset_x(w, w->x_int, obj_scaled(pl2903_ofs_tbl__237[2 * s], w->scale_x), w->facing == 0);
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled(pl2903_ofs_tbl__237[2 * s + 1], w->scale_y));
}

void type03_int_0028BEB0(WORK* w) {
  begin(w, sub_of(w) == 3 ? 2 : 23);
  type03_pos_set(w);
  w->kind[work_kind34_byte] = owner_effect(w);
  type03_mov_0028BFA0(w);
}

void type03_mov_0028BFA0(WORK* w) {
  if (obj_owner_hit(obj_owner(w))) {
    Push_work(w);
    return;
  }
  type03_pos_set(w);
  obj_step(w);
  if (owner_effect(w) == w->kind[work_kind34_byte]) return;
  w->timer0 = fade_frames;
  w->timer1 = fade_frames;
  w->phase = 2;
  type03_die(w);
}

// 7/8 ... 1/8 of alpha, then released; a hit releases it at once.
void type03_die(WORK* w) {
  if (obj_owner_hit(obj_owner(w))) {
    Push_work(w);
    return;
  }
  type03_pos_set(w);
  obj_die_fade(w);
}

// ---- Kinds 4, 5 and 8: once beside the owner in a special ----

void type04_int_0028C240(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, 9);
  obj_at_owner(w, o);
  beside(w, o, 32);
}

void type05_int_0028C440(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, 10);
  obj_at_owner(w, o);
  if (sub_of(w) != 0) {
    beside(w, o, 32);
    w->facing = static_cast<uint8_t>(o->wk.facing ^ 1);
  } else {
    beside(w, o, 16);
  }
}

void type08_int_0028CAF0(WORK* w) {
  begin(w, 13);
  obj_at_owner(w, obj_owner(w));
}

void type04_mov_0028C340(WORK* w) { play_once(w, owner_in_mode(obj_owner(w), mode_special)); }
void type05_mov_0028C580(WORK* w) { play_once(w, owner_in_mode(obj_owner(w), mode_special)); }
void type08_mov_0028CB80(WORK* w) { play_once(w, owner_in_mode(obj_owner(w), mode_special)); }

// ---- Kind 6: the trail ----

void type06_int_0028C680(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t s = sub_of(w);
  begin(w, 11);
  if (s >= front_sub) w->facing = static_cast<uint8_t>(w->facing ^ 1);
  obj_at_owner(w, o);
  if (sub_fits(s, 8, "pls2906_ofs_tbl__297")) {
    obj_offset_x(w, w->x_int, obj_scaled_h(o, pls2906_ofs_tbl__297[s]), o->wk.facing == 0);
  }
  trail_scale(w, o);
}

void type06_mov_0028C850(WORK* w) {
  trail_scale(w, obj_owner(w));
  play_once(w, true);
}

// ---- Kind 7: twice the owner's size ----

void type07_int_0028C970(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, 33, false);
  w->scale_x = ps2_float_mul(o->wk.scale_x, 2.0f);
  w->scale_y = ps2_float_mul(o->wk.scale_y, 2.0f);
}

void type07_mov_0028CA00(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  w->scale_x = ps2_float_mul(o->wk.scale_x, 2.0f);
  w->scale_y = ps2_float_mul(o->wk.scale_y, 2.0f);
  if (obj_end(w)) Push_work(w);
}

// ---- Kind 9: the guard that ends super 9's blackout ----

void type09_move_0028CC00(WORK* w) {
  const PLW* o = obj_owner(w);
  if (o->hit_stop_still != 0) return;
  if (w->phase == 0) {
    w->timer0 = guard_frames;
    w->phase = 1;
  }
  w->shown = 0;
  if (owner_in_mode(o, mode_super) && o->special_no == super_blackout && o->wk.frame_b3 != guard_release_marker &&
      !obj_owner_hit(o)) {
    int16_t t = w->timer0;
    w->timer0 = static_cast<int16_t>(t - 1);
    if (t >= 2) return;
  }
  // A counter already cleared or counting down is the stage's own.
  SYSTEM_WORK* s = sys_work();
  if (s->ko_hold < 0) s->ko_hold = 0;
  Push_work(w);
}

// ---- Kind 10: super 7's effect ----

void type0a_int_0028CD60(WORK* w) {
  begin(w, 18);
  obj_at_owner(w, obj_owner(w));
}

void type0a_mov_0028CDF0(WORK* w) {
  const PLW* o = obj_owner(w);
  if (obj_end(w) || obj_owner_hit(o) || !owner_in_mode(o, mode_super)) {
    Push_work(w);
    return;
  }
  obj_at_owner(w, o);
  // The level-2 effect keeps running through the super's freeze.
  if (o->hit_stop_still == 0 && (sub_of(w) == 2 || o->hit_stop == 0)) obj_step(w);
}

}  // extern "C"
