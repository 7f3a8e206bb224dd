// Character 0x22's effects, all purely visual. Kinds 0, 1, 2, 5 and 6 ride on a shell of the
// fighter (+20) and fade once it enters its die phase; kind 3 is the intro's pair of sprites that
// slide away and fade; kind 4 stands where a special made it until the move ends. `pls222` plays
// one animation once, mirrored, beside the fighter.
#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/objects/riding_shell.h"
#include "game/objects/scaled_offset.h"

namespace {

constexpr uint8_t blend = 1;
constexpr int16_t no_fade = -1;  // +30 while a life-timed kind has not begun its fade
constexpr int16_t short_fade = 10, long_fade = 16, life = 60;
constexpr int16_t kept_life = 20, long_life = 22;  // kind 1 whose shell ends without a hit
constexpr int32_t unit_speed = 3 << 16;            // kind 3's x speed, 16.16
constexpr uint8_t shell_dying = 2;                 // a shell's phase +4 from its die phase on
constexpr uint8_t mode_special_a = 7, mode_special_b = 8;

constexpr obj_rules rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::both};

// The shell of a shell-bound kind; nullptr when it has none (or +20 names no shell record), which
// the kinds take for a shell that has ended.
HITCK_WORK* shell_of(const WORK* w) { return obj_shell_at(w->target, "pls22: +20 is not a shell record"); }
bool shell_ended(const HITCK_WORK* s) { return s == nullptr || s->wk.phase >= shell_dying; }
bool shell_frozen(const HITCK_WORK* s) { return s != nullptr && s->freeze != 0; }

void at_shell(WORK* w, const HITCK_WORK* s) {
  if (s != nullptr) obj_at_owner(w, &s->wk);
}

// The int steps' head: the common set-up from the owner, to mov, the animation, the facing.
void begin(WORK* w, uint32_t anim, bool mirrored) {
  PLW* o = obj_owner(w);
  pls22_init_comn(w, o);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  pls22_char_set(w, static_cast<int32_t>(anim));
  w->facing = mirrored ? static_cast<uint8_t>(o->wk.facing ^ 1) : o->wk.facing;
}

void set_timers(WORK* w, int16_t timer, int16_t fade) {
  w->timer0 = timer;
  w->timer1 = fade;
}

// Kind 2's place: beside the shell, 8 units toward the object's back.
void beside_shell(WORK* w) {
  const HITCK_WORK* s = shell_of(w);
  if (s == nullptr) return;
  obj_at_owner(w, &s->wk);
  obj_offset_x(w, s->wk.x_int, obj_scaled(8, w->scale_x), w->facing == 0);
}

// The kind routines' copies: the display block, then the stack and priority of the kind.
void follow(WORK* w, int8_t stack, int8_t prio) {
  obj_copy_display(w, obj_owner(w));
  w->stack = stack;
  w->prio = prio;
}

}  // namespace

extern "C" {

uint32_t pls22_set(PLW* owner, int32_t kind, int32_t sub) {
  if (!obj_kind_fits(pls22_jmp_tbl__56, kind, "pls22_set: kind past pls22_jmp_tbl__56")) return 0;
  WORK* w = obj_create(owner, "pls22_set: owner is not a player record",
                       {obj_list, port_slot_of(pls22_move), obj_stack_owner, static_cast<uint8_t>(kind),
                        static_cast<uint8_t>(sub), obj_prio_form::owner_below});
  return w == nullptr ? 0 : port_addr(w);
}

void pls22_set2(HITCK_WORK* shell, int32_t kind) {
  if (!obj_kind_fits(pls22_jmp_tbl__56, kind, "pls22_set2: kind past pls22_jmp_tbl__56")) return;
  if (!obj_pooled_shell(shell)) {
    port_asm_hole("pls22_set2: not a shell record");
    return;
  }
  WORK* w = obj_create(port_at<PLW>(shell->wk.owner), "pls22_set2: shell owner is not a player record",
                       {obj_list, port_slot_of(pls22_move), obj_stack_owner, static_cast<uint8_t>(kind), 0,
                        obj_prio_form::owner_below});
  if (w != nullptr) w->target = port_addr(shell);
}

uint32_t pls22_cyc_set(PLW* owner, int32_t kind) {
  WORK* w = obj_create(owner, "pls22_cyc_set: owner is not a player record",
                       {obj_list, port_slot_of(pls22_move2), obj_stack_owner, static_cast<uint8_t>(kind), 0,
                        obj_prio_form::owner_below});
  return w == nullptr ? 0 : port_addr(w);
}

void pls22_init_comn(WORK* w, PLW* source) {
  w->kind[work_kind34_byte] = 0;
  w->shown = 1;
  w->rtn[0] = 0;
  w->char_data = source->wk.char_data;
  obj_copy_display(w, source);
  w->set_up = 1;
  w->trans_type = 4;
  w->trans_no = blend;
  w->pal_base = source->wk.pal_base;
}

void pls22_char_set(WORK* w, int32_t anim) { obj_anim(w, static_cast<uint32_t>(anim)); }

void pls22_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls22_jmp_tbl__56, w->kind[work_kind_byte], "pls22_jmp_tbl__56", w);
}

void type00_move_00285EB0(WORK* w) {
  follow(w, 2, -1);
  obj_dispatch(type00_jmp_tbl__66, obj_phase(w), "type00_jmp_tbl__66", w);
}

// The shell's stack and priority are kept as last read while it was alive: once it dies its
// record may already stand for another shell.
void type01_move_00286030(WORK* w) {
  obj_copy_display(w, obj_owner(w));
  const HITCK_WORK* s = shell_of(w);
  if (!shell_ended(s)) {
    w->stack = s->wk.stack;
    w->prio = s->wk.prio;
  }
  obj_dispatch(type01_jmp_tbl__81, obj_phase(w), "type01_jmp_tbl__81", w);
}

void type02_move_002862D0(WORK* w) {
  follow(w, 2, -1);
  obj_dispatch(type02_jmp_tbl__116, obj_phase(w), "type02_jmp_tbl__116", w);
}

void type03_move_002864F0(WORK* w) {
  follow(w, 2, -1);
  obj_dispatch(type03_jmp_tbl__137, obj_phase(w), "type03_jmp_tbl__137", w);
}

void type04_move_00286730(WORK* w) {
  const PLW* o = obj_owner(w);
  follow(w, o->wk.stack, static_cast<int8_t>(o->wk.prio - 1));
  obj_dispatch(type04_jmp_tbl__169, obj_phase(w), "type04_jmp_tbl__169", w);
}

void type05_move_002868B0(WORK* w) {
  obj_copy_display(w, obj_owner(w));
  obj_dispatch(type05_jmp_tbl__192, obj_phase(w), "type05_jmp_tbl__192", w);
}

// ---- Kind 0: on the shell ----

void type00_int_00285F30(WORK* w) {
  begin(w, 6, false);
  at_shell(w, shell_of(w));
  set_timers(w, short_fade, short_fade);
}

void type00_mov_00285FC0(WORK* w) {
  const HITCK_WORK* s = shell_of(w);
  at_shell(w, s);
  obj_step(w);
  if (shell_ended(s)) obj_to_die(w);
}

// ---- Kind 1: on the shell, a 60-frame life not counted while the shell stands still ----

void type01_int_002860B0(WORK* w) {
  begin(w, 7, false);
  at_shell(w, shell_of(w));
  set_timers(w, life, no_fade);
  type01_mov_00286140(w);
}

void type01_mov_00286140(WORK* w) {
  const HITCK_WORK* s = shell_of(w);
  at_shell(w, s);
  if (shell_frozen(s)) return;
  obj_step(w);
  bool long_left = false;
  if (w->timer0 > 0) {
    long_left = w->timer0 >= long_life;
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  }
  if (!shell_ended(s)) return;
  if (long_left && (s == nullptr || s->hit_result != 1)) w->timer0 = kept_life;
  obj_to_die(w);
}

// The rest of the life, then a 16-frame fade.
void type01_die(WORK* w) {
  if (w->timer1 != no_fade) {
    obj_die_fade(w);
    return;
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) {
    set_timers(w, long_fade, long_fade);
  } else {
    obj_step(w);
  }
}

void type05_die(WORK* w) { type01_die(w); }

// ---- Kind 2: beside the shell ----

void type02_int_00286350(WORK* w) {
  begin(w, 8, false);
  beside_shell(w);
  set_timers(w, short_fade, short_fade);
  type02_mov_00286430(w);
}

void type02_mov_00286430(WORK* w) {
  beside_shell(w);
  obj_step(w);
  if (shell_ended(shell_of(w))) obj_to_die(w);
}

// ---- Kind 3: slides away from the fighter ----

void type03_int_00286570(WORK* w) {
  uint8_t sub = w->kind[work_sub_kind_byte];
  bool variant = (sub & 1) != 0;
  begin(w, variant ? 8 : 6, false);
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  int16_t d = obj_scaled(variant ? 56 : 64, w->scale_x);
  bool ahead = w->facing != 0;
  obj_offset_x(w, w->x_int, d, ahead);
  w->speed_x = ahead ? unit_speed : -unit_speed;
  set_timers(w, (sub & 0x80) != 0 ? 28 : 16, short_fade);
  type03_mov_002866C0(w);
}

void type03_mov_002866C0(WORK* w) {
  obj_step(w);
  w->x += w->speed_x;
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 > 0) return;
  w->timer0 = w->timer1;
  obj_to_die(w);
}

// ---- Kind 4: where the special made it, while the move lasts ----

void type04_int_002867B0(WORK* w) {
  begin(w, 9, false);
  obj_at_owner(w, obj_owner(w));
  type04_mov_00286830(w);
}

void type04_mov_00286830(WORK* w) {
  const PLW* o = obj_owner(w);
  bool in_move = o->wk.phase == 1 && o->wk.rtn[0] == 0 &&
                 (o->wk.rtn[1] == mode_special_a || o->wk.rtn[1] == mode_special_b);
  if (obj_end(w) || !in_move) {
    Push_work(w);
    return;
  }
  if (o->hit_stop_still == 0) obj_step(w);
}

// ---- Kinds 5 and 6: a pair in front of and behind the fighter ----

void type05_int_00286920(WORK* w) {
  const PLW* o = obj_owner(w);
  bool front = w->kind[work_kind_byte] == 5;
  begin(w, 7, !front);
  int16_t d;
  if (front) {
    d = obj_scaled(72, w->scale_x);
    w->stack = 4;
    w->prio = static_cast<int8_t>(o->wk.prio + 1);
  } else {
    d = static_cast<int16_t>(-obj_scaled(48, w->scale_x));
    w->stack = 2;
    w->prio = static_cast<int8_t>(o->wk.prio - 1);
  }
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, d, o->wk.facing != 0);
  set_timers(w, life, no_fade);
  type05_mov_00286A60(w);
}

void type05_mov_00286A60(WORK* w) {
  if (obj_owner_hit(obj_owner(w))) {
    w->timer0 = 0;
    w->rtn[0] = w->rtn[1] = w->rtn[2] = 0;
    obj_to_die(w);
    return;
  }
  const HITCK_WORK* s = shell_of(w);
  if (shell_frozen(s)) return;
  obj_step(w);
  if (w->timer0 > 0) w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (shell_ended(s)) obj_to_die(w);
}

// ---- pls222: once, mirrored, beside the fighter ----

void pls22_move2(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_copy_display(w, o);
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio - 1);
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls222_jmp_tbl__242, obj_phase(w), "pls222_jmp_tbl__242", w);
}

void pls22_int2(WORK* w) {
  const PLW* o = obj_owner(w);
  begin(w, 2, true);
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(6, w->scale_x), o->wk.facing != 1);
  set_timers(w, 0, 0);
}

void pls22_mov2(WORK* w) {
  if (obj_step(w) != 0) obj_to_die(w);
}

void pls22_die(WORK* w) { obj_die_fade(w); }
void pls22_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
