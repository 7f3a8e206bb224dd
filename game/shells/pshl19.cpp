// Character 0x19's shell: one creator, entry and erase for six kinds. Kinds 0 and 1 fly straight
// from their owner (kind 1 hits up to strength + 1 times with a pause between hits); kind 2 is a
// reflector that grows in front of its owner, holds while the owner's special move 2 runs and
// shrinks away. Kinds 3-5 stay with their owner (pshl19_anchored.cpp).
#include "game/shells/shell_template.h"

#include <string.h>

#include "game/sound/sound_requests.h"

namespace {

constexpr uint32_t tenth = 0x3DCCCCCD;     // 0.1
constexpr uint32_t twentieth = 0x3D4CCCCD;  // 0.05
constexpr uint32_t strengths = 3;
constexpr int32_t one = 0x10000;
constexpr int32_t growth_frames = 10, shrink_frames = 20;
constexpr int16_t reflector_time[strengths] = {30, 60, 75};
constexpr uint8_t special_mode = 7;
constexpr uint16_t reflector_move = 2;
constexpr int32_t reflect_voice = 43;
constexpr int16_t charged_life = 180;

// Kinds 0 and 1: strength + base pixels a frame toward the owner's facing (0 past strength 2).
void flight_speed(HITCK_WORK* s, const PLW* o, int32_t base) {
  uint32_t strength = s->strength;
  s->wk.speed_x = strength < strengths ? (static_cast<int32_t>(strength) + base) * one : 0;
  s->wk.speed_y = s->wk.accel_x = s->wk.accel_y = 0;
  if (o->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
}

// Both axes of the reflector grown (or shrunk) by `factor` of the owner's vertical scale; the
// counter +144 stepped down, its value before the step given back.
int32_t resize(HITCK_WORK* s, uint32_t factor, bool grow) {
  float by = shell_owner(s)->wk.scale_y;
  float (*change)(float, uint32_t, float) = grow ? shell_plus_times : shell_minus_times;
  s->wk.scale_x = change(s->wk.scale_x, factor, by);
  s->wk.scale_y = change(s->wk.scale_y, factor, by);
  return s->wk.speed_x--;
}

void flags(HITCK_WORK* s, int8_t reflect, uint8_t counters) {
  s->reflect_class = reflect;
  s->counter_flags[0] = s->counter_flags[1] = counters;
}

// The vanish start of kinds 0 and 1.
void flight_die0(HITCK_WORK* s, uint32_t anim) {
  shell_die0(s, anim);
  shell_release_move(s);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl19_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = shell_create(p, {port_slot_of(pshl19_move), static_cast<uint8_t>(kind), false});
  if (s == nullptr) return nullptr;
  p->wk.target = port_addr(s);
  shell_count_up(p);
  return s;
}

void pshl19_move(HITCK_WORK* s) { shell_kind_entry_or_give_back(s, pshl19_jmp_tbl__44, "pshl19_jmp_tbl__44"); }

void pshl19_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_00_jmp_tbl__52, "pshl19_00_jmp_tbl__52"); }
void pshl19_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_01_jmp_tbl__106, "pshl19_01_jmp_tbl__106"); }
void pshl19_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_02_jmp_tbl__164, "pshl19_02_jmp_tbl__164"); }
void pshl19_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_03_jmp_tbl__239, "pshl19_03_jmp_tbl__239"); }
void pshl19_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_04_jmp_tbl__309, "pshl19_04_jmp_tbl__309"); }
void pshl19_05_move(HITCK_WORK* s) { shell_phase_entry(s, pshl19_05_jmp_tbl__345, "pshl19_05_jmp_tbl__345"); }

void pshl19_ers(HITCK_WORK* s) { shell_ers(s); }

// ---- Kind 0: the projectile, from the owner's own position ----

void pshl19_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  flags(s, 1, 1);
  pshl_tbl_set(s, 0);
  shell_anim(s, s->strength);
  s->wk.facing = o->wk.facing;
  flight_speed(s, o, 4);
  shell_at_owner(s, o);
  shell_int_tail(s, &o->wk);
}

// It moves before its screen test and lasts while its owner is in either of its routine bytes 1.
void pshl19_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  s->wk.x += s->wk.speed_x;
  const PLW* o = shell_owner(s);
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.shown = 0;
    s->wk.phase++;
  } else if (o->wk.phase != 1 && o->wk.rtn[0] != 1) {
    s->wk.phase++;
  }
  shell_char_move(s);
}

void pshl19_00_die(HITCK_WORK* s) { shell_call(pshl19_00_die_tbl__83, s->wk.rtn[0], "pshl19_00_die_tbl__83", s); }
void pshl19_00_die0(HITCK_WORK* s) { flight_die0(s, 14); }
void pshl19_00_die1(HITCK_WORK* s) { shell_die1_hide(s); }

// ---- Kind 1: the charged projectile, strength hits beyond the first ----

void pshl19_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t strength = s->strength;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = static_cast<int16_t>(strength);
  flags(s, 1, 1);
  s->flag380 = 1;
  pshl_tbl_set(s, strength + 1);
  shell_anim(s, strength + 3);
  s->wk.facing = o->wk.facing;
  flight_speed(s, o, 5);
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, 104, o->wk.scale_x, o->wk.facing == 1);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, 72, o->wk.scale_y, true);
  shell_int_tail(s, &o->wk);
  s->wk.timer0 = charged_life;
  s->wk.accel_x = 6;
  memset(&o->char_work[962 - 960], 0, 2);
}

// Its life is counted before the decrement, on screen only; the move follows the animation step.
void pshl19_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, s->strength + 1u)) return;
  bool on = screen_lr_ck(&s->wk) != 0;
  int16_t t = s->wk.timer0;
  if (on) s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (!on || t <= 0) {
    s->wk.shown = 0;
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void pshl19_01_die(HITCK_WORK* s) { shell_call(pshl19_01_die_tbl__141, s->wk.rtn[0], "pshl19_01_die_tbl__141", s); }
void pshl19_01_die0(HITCK_WORK* s) { flight_die0(s, 15); }
void pshl19_01_die1(HITCK_WORK* s) { shell_die1_hide(s); }

// ---- Kind 2: the reflector ----

void pshl19_02_pos(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, 72, o->wk.scale_x, s->wk.facing == 1);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, 52, o->wk.scale_y, true);
}

void pshl19_02_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t strength = s->strength;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  flags(s, -1, 0);
  pshl_tbl_set(s, 0);
  shell_anim(s, strength + 6);
  s->wk.facing = o->wk.facing;
  pshl19_02_pos(s);
  s->wk.scale_x = shell_times(o->wk.scale_x, tenth);
  s->wk.scale_y = shell_times(o->wk.scale_y, tenth);
  s->wk.scale_z = o->wk.scale_z;
  shell_int_look(s, o, shell_extent);
  s->wk.speed_x = growth_frames;
  if (strength < strengths) s->wk.timer0 = reflector_time[strength];
}

void pshl19_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_call(pshl19_02_mov_tbl__180, s->wk.rtn[0], "pshl19_02_mov_tbl__180", s);
}

// Both axes grow by a tenth of the owner's vertical scale; the tenth frame sets the owner's
// scales exactly, whatever the sum reached.
void pshl19_02_mov0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (resize(s, tenth, true) == 1) {
    s->wk.rtn[0] = 1;
    s->wk.scale_x = o->wk.scale_x;
    s->wk.scale_y = o->wk.scale_y;
  }
  if (shell_owner_hit(o) || o->attack_result != 0) {
    s->wk.rtn[0] = 0;
    s->wk.shown = 0;
    s->wk.phase++;
  }
  pshl19_02_pos(s);
  shell_char_move(s);
}

void pshl19_02_mov1(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.timer0 = static_cast<int16_t>(s->wk.timer0 - 1);
  if (s->wk.timer0 > 0 && !shell_owner_hit(o) && o->wk.rtn[1] == special_mode && o->special_no == reflector_move) {
    pshl19_02_pos(s);
    shell_char_move(s);
    return;
  }
  s->wk.rtn[0] = 0;
  s->wk.phase++;
}

void pshl19_02_die(HITCK_WORK* s) { shell_call(pshl19_02_die_tbl__217, s->wk.rtn[1], "pshl19_02_die_tbl__217", s); }

// A reflector that turned a shell back says so again as it starts to shrink.
void pshl19_02_die0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.speed_x = shrink_frames;
  s->wk.rtn[1]++;
  shell_scales_of(s, &o->wk);
  shell_anim(s, 9);
  if (s->hit_result != 0) VorqSnd_pl_vo_Req(o, reflect_voice);
  shell_release_move(s);
}

// The twentieth shrink frame ends it, whether or not its animation has.
void pshl19_02_die1(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (resize(s, twentieth, false) == 1) {
    s->wk.rtn[0] = s->wk.rtn[1] = 0;
    s->wk.shown = 0;
    s->wk.phase++;
    o->registered_work = 0;
    shell_count_down(o);
  }
  shell_char_move(s);
}

}  // extern "C"
