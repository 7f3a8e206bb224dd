// Character 0x26's shells in five kinds of four behaviours: 0 a shot that moves only on the
// frames its animation leaves unmarked, 1 a reflector before its owner that takes strength + 1
// contacts, 2 and 3 a mirrored pair circling the owner through special move 6 that spirals out
// or converges above it, 4 an object held in the hand while the owner's frames say so, then
// thrown and turned into a rising flight. Every kind runs its phase table by +4 behind the owner
// test; their vanish steps and the hand placement are the starters'.
#include <string.h>

#include "game/shells/pshl26.h"
#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace pshl26_calls {
port_named<void(HITCK_WORK*)> pshl26_04_pos{"pshl26_04_pos"};
}  // namespace pshl26_calls

namespace {

constexpr int32_t one = 0x10000;
constexpr uint8_t near_margin = 16, far_margin = 32, pair_margin = 64;
constexpr int16_t shot_life = 180, reflector_life = 30, spiral_frames = 36, converge_frames = 8;
constexpr int16_t flight_frames = 32;
constexpr uint8_t reflector_pause = 4, thrown_pause = 2;
constexpr uint8_t held_marker = 119;  // 'w': the owner's frames still hold the object
constexpr uint16_t pair_special = 6;
constexpr uint32_t spiral_turn = 4096, quarter_turn = 0x4000;
constexpr float pair_rise = 4194304.0f, converge_rise = 8388608.0f;  // 64 and 128 units in 16.16
constexpr uint32_t list_reflector = 1;
constexpr uint8_t sub_spiral = 1, sub_converge = 2;
constexpr uint8_t sub_held = 0, sub_flight = 1, sub_final = 2;
constexpr int32_t air_floor_gap = 64;

// The ground throw's rising speed by the owner's move strength (+28 = v).
constexpr int32_t rise_of_v[] = {0, 4 * one, 5 * one};

const shell_table shot_speeds = shell_table_of(pshl26_00_spd_tbl, 1, "pshl26_00_spd_tbl");

inline uint8_t& sub34(HITCK_WORK* s) { return s->wk.kind[work_kind34_byte]; }
inline bool airborne_throw(const HITCK_WORK* s) { return s->wk.kind[shell_kind2_byte] != 0; }
inline bool hit_pending(const HITCK_WORK* s) { return s->wk.rtn[0] != 0; }

int32_t sine(uint32_t angle) { return aaSin_tbl[(angle >> 8) & 0xFF]; }

// +60 or +64 moved by a 16.16 step with the words' wrap.
inline int32_t plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t times(int32_t k, int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(k) * static_cast<uint32_t>(v)); }

// The set-up all kinds share, then the kind's hit data and animation.
struct kind_form {
  int16_t hits;
  int8_t reflect;
  uint8_t counter;
  uint32_t list;
  uint32_t anim;
  uint8_t margin;  // +170, +171
  int16_t timer;
};
void int_common(HITCK_WORK* s, const kind_form& f) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  shell_int_look(s, o, near_margin);
  shell_margins(s)[2] = shell_margins(s)[3] = f.margin;
  s->wk.scale_x = s->wk.scale_y = 1.0f;
  if (shell_kind_u8(s) != 0) s->wk.scale_z = 1.0f;
  s->wk.facing = o->wk.facing;
  s->hit_count = s->hit_count_start = f.hits;
  s->reflect_class = f.reflect;
  s->counter_flags[0] = s->counter_flags[1] = f.counter;
  s->wk.timer0 = f.timer;
  s->wk.stack = shell_stack;
  pshl_tbl_set(s, f.list);
  shell_anim(s, f.anim);
}

// The pair's and the thrown object's hit-data lists: the custom-combo list while the owner's
// combo timer ran at creation.
uint32_t pair_list(const HITCK_WORK* s) { return s->cc_timer != 0 ? 4 : 2; }
uint32_t thrown_list(const HITCK_WORK* s) { return s->cc_timer != 0 ? 5 : 3; }

// Ended this frame with +5..+7 cleared: hidden, its hit check off.
void end_hidden(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.live = 2;
  shell_end_flight(s);
}

// Off screen: hidden, to the vanish; true when it was.
bool left_screen(HITCK_WORK* s) {
  if (screen_lr_ck(&s->wk) != 0) return false;
  s->wk.shown = 0;
  shell_end_flight(s);
  return true;
}

// ---- Kinds 2 and 3 ----

uint32_t owner_angle(const PLW* o) { return static_cast<uint16_t>(o->wk.timer1); }
bool owner_released(const PLW* o) { return o->wk.kind[work_kind34_byte] != 0; }

// Eight frames toward 128 scaled units above the owner.
void converge(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.rtn[2] = sub_converge;
  s->wk.speed_x = static_cast<int32_t>((static_cast<int64_t>(o->wk.x) - s->wk.x) / 8);
  uint32_t above = ps2_float_add(ps2_float_from_int(o->wk.y), ps2_float_mul(ps2_float_bits(converge_rise),
                                                                              ps2_float_bits(o->wk.scale_y)));
  uint32_t gap = ps2_float_sub(above, ps2_float_from_int(s->wk.y));
  s->wk.speed_y = ps2_float_to_int(ps2_float_mul(gap, ps2_float_bits(0.125f)));
  s->wk.accel_x = s->wk.accel_y = 0;
  s->wk.timer0 = converge_frames;
}

// The convergence and spiral end: hidden, to the vanish on the frame the timer took 1.
bool last_frame(HITCK_WORK* s) {
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t != 1) return false;
  s->wk.rtn[0] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
  return true;
}

// ---- Kind 4 ----

void to_hand(HITCK_WORK* s) { pshl26_calls::pshl26_04_pos(s); }

}  // namespace

extern "C" {

void pshl26_move(HITCK_WORK* s) { shell_call(pshl26_jmp_tbl__44, shell_kind(s), "pshl26_jmp_tbl__44", s); }

void pshl26_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl26_00_jmp_tbl__49, "pshl26_00_jmp_tbl__49"); }
void pshl26_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl26_01_jmp_tbl__110, "pshl26_01_jmp_tbl__110"); }
void pshl26_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl26_02_jmp_tbl__176, "pshl26_02_jmp_tbl__176"); }
void pshl26_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl26_04_jmp_tbl__286, "pshl26_04_jmp_tbl__286"); }

// ---- Set-ups ----

void pshl26_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_common(s, {0, 1, 1, 0, s->strength, far_margin, shot_life});
  shell_place(s, o, 36, 52);
  int32_t speed;
  shell_table_read(shot_speeds, s->strength, &speed);
  s->wk.speed_x = o->wk.facing != 0 ? speed : -speed;
  s->wk.speed_y = 0;
}

void pshl26_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_common(s, {static_cast<int16_t>(s->strength + 1), -1, 0, list_reflector, s->strength + 3u, far_margin,
                 reflector_life});
  shell_place(s, o, 54, 60);
  s->wk.stack = o->wk.stack;
  s->wk.prio = -1;
  s->wk.timer1 = static_cast<int16_t>(o->strength + 1);
}

void pshl26_02_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  bool second = shell_kind_u8(s) == 3;
  int_common(s, {3, 0, 0, pair_list(s), s->strength + (second ? 13u : 6u), pair_margin,
                 static_cast<int16_t>(96 + 32 * s->strength)});
  s->wk.x_int = o->wk.x_int;
  s->wk.y_int = shell_offset(o->wk.y_int, 64, o->wk.scale_y, true);
  s->wk.live = 1;
  uint32_t at = port_addr(s);
  memcpy(&o->char_work[second ? 4 : 0], &at, 4);
  if (second) s->wk.facing = o->wk.facing == 0 ? 1 : 0;
  s->wk.timer1 = 0;
}

void pshl26_04_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_common(s, {static_cast<int16_t>(s->strength + 1), 0, 0, thrown_list(s), s->strength + 9u, far_margin,
                 o->wk.timer1});
  s->stays = 1;
  sub34(s) = sub_held;
  s->wk.kind[shell_kind2_byte] = static_cast<uint8_t>(o->airborne);
  to_hand(s);
}

// ---- Kind 0: the shot ----

void pshl26_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_on_screen_with_life(s)) shell_end_flight(s);
  shell_char_move(s);
  if (s->wk.frame_b3 == 0) s->wk.x = plus(s->wk.x, s->wk.speed_x);
}

// ---- Kind 1: the reflector ----

// Every contact costs one of strength + 1 re-arms; the last leaves it without a hit check until
// its time ends, and its hits never run out.
void pshl26_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (hit_pending(s)) {
    switch (shell_pause_count(s, reflector_pause)) {
      case shell_pause::first:
        shell_char_move(s);
        return;
      case shell_pause::over: {
        int16_t budget = s->wk.timer1;
        s->wk.timer1 = static_cast<int16_t>(budget - 1);
        if (budget != 1) s->wk.live = 1;
        shell_to_flight(s);
        if (s->hit_count == 0) s->hit_count = 1;
        pshl_tbl_set(s, list_reflector);
        return;
      }
      default:
        return;
    }
  }
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t <= 0) {
      s->wk.live = 2;
      shell_end_flight(s);
    }
  } else {
    s->wk.shown = 0;
    shell_end_flight(s);
  }
  PLW* o = shell_owner(s);
  if (shell_owner_hit(o)) {
    shell_to_die(s);
    s->wk.rtn[1] = s->wk.rtn[2] = 0;
    s->wk.live = 2;
    s->wk.shown = 0;
  }
  shell_char_move(s);
  s->wk.prio = -1;
  s->wk.stack = o->wk.stack;
}

// ---- Kinds 2 and 3: the circling pair ----

// A hit costs nothing: the pair goes back to circling with three hits and waits, without a hit
// check, for the owner's angle to come round to 0.
void pshl26_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (hit_pending(s)) {
    s->hit_count = s->hit_count_start = 3;
    shell_to_flight(s);
    pshl_tbl_set(s, pair_list(s));
    return;
  }
  shell_call(pshl26_02_mov_tbl__205, s->wk.rtn[2], "pshl26_02_mov_tbl__205", s);
  if (left_screen(s)) return;
  const PLW* o = shell_owner(s);
  if (!shell_owner_hit(o) && o->special_no == pair_special && o->wk.rtn[2] > 1) {
    shell_char_move(s);
    return;
  }
  end_hidden(s);
  shell_call(pshl26_02_die_tbl__261, 0, "pshl26_02_die_tbl__261", s);
}

void pshl26_02_mov0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int32_t swing = times(64, sine(owner_angle(o)));
  bool second = shell_kind_u8(s) == 3;
  s->wk.x = plus(o->wk.x, second ? swing : -swing);
  int32_t rise = ps2_float_to_int(ps2_float_mul(ps2_float_bits(pair_rise), ps2_float_bits(o->wk.scale_y)));
  s->wk.y = plus(plus(o->wk.y, rise), swing);
  if (owner_angle(o) == 0) {
    s->no_more_hits = 0;
    s->wk.live = 1;
  }
  if (owner_released(o)) {
    converge(s);
    return;
  }
  s->wk.timer0 = static_cast<int16_t>(s->wk.timer0 - 1);
  if (s->wk.timer0 == 0 || o->wk.timer0 == 0) {
    s->wk.count143 = 0;
    s->wk.timer0 = spiral_frames;
    s->wk.timer1 = 0;
    s->no_more_hits = 1;
    s->wk.live = 2;
    s->wk.rtn[2] = sub_spiral;
  }
}

// The spiral moves the integer halves by r x C and r x S although the circle put 64 x S on the
// whole words: the step grows r a pixel-sized unit of the sine per frame.
void pshl26_02_mov1(HITCK_WORK* s) {
  uint32_t angle = static_cast<uint16_t>(s->wk.timer1);
  int32_t r = s->wk.count143;
  int16_t dx = static_cast<int16_t>(times(r, sine(angle + quarter_turn)));
  int16_t dy = static_cast<int16_t>(times(r, sine(angle)));
  bool second = shell_kind_u8(s) == 3;
  s->wk.x_int = static_cast<int16_t>(second ? s->wk.x_int + dx : s->wk.x_int - dx);
  s->wk.y_int = static_cast<int16_t>(second ? s->wk.y_int + dy : s->wk.y_int - dy);
  if (owner_released(shell_owner(s))) {
    converge(s);
    return;
  }
  s->wk.timer1 = static_cast<int16_t>(s->wk.timer1 + spiral_turn);
  s->wk.count143 = static_cast<uint8_t>(r + 1);
  last_frame(s);
}

void pshl26_02_mov2(HITCK_WORK* s) {
  if (last_frame(s)) return;
  s->wk.x = plus(s->wk.x, s->wk.speed_x);
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
}

// ---- Kind 4: held, then thrown ----

void pshl26_04_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (hit_pending(s)) {
    switch (shell_pause_count(s, thrown_pause)) {
      case shell_pause::first:
        shell_char_move(s);
        return;
      case shell_pause::over:
        s->wk.rtn[1] = 0;
        s->wk.phase = work_phase_move;
        s->wk.rtn[0] = 0;
        s->wk.live = 1;
        pshl_tbl_set(s, thrown_list(s));
        return;
      default:
        return;
    }
  }
  shell_call(pshl26_04_mov_tbl__312, sub34(s), "pshl26_04_mov_tbl__312", s);
  if (left_screen(s)) return;
  if (!shell_owner_hit(shell_owner(s)) || sub34(s) != sub_held) {
    shell_char_move(s);
    return;
  }
  end_hidden(s);
  shell_call(pshl26_04_die_tbl__385, 0, "pshl26_04_die_tbl__385", s);
}

void pshl26_04_mov0(HITCK_WORK* s) {
  to_hand(s);
  PLW* o = shell_owner(s);
  if (o->wk.frame_b3 == held_marker) return;
  bool air = airborne_throw(s);
  s->no_more_hits = 0;
  s->stays = 0;
  s->wk.timer1 = flight_frames;
  s->wk.live = 1;
  sub34(s) = sub_flight;
  shell_place(s, o, air ? 40 : 56, air ? 82 : 52);
  s->wk.accel_x = s->wk.accel_y = 0;
  s->wk.speed_x = air ? 4 * one : 5 * one;
  s->wk.speed_y = air ? -4 * one : 0;
  if (s->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
}

// The air throw turns 64 pixels above the floor line; the ground throw after its 32 frames,
// rising by its strength.
void pshl26_04_mov1(HITCK_WORK* s) {
  s->wk.x = plus(s->wk.x, s->wk.speed_x);
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
  int32_t v = s->wk.timer0;
  if (airborne_throw(s)) {
    if (s->wk.y_int - air_floor_gap >= shell_owner(s)->floor_y) return;
    s->wk.speed_x = 5 * one;
    s->wk.speed_y = times(v + 1, one / 2);
  } else {
    int16_t t = s->wk.timer1;
    s->wk.timer1 = static_cast<int16_t>(t - 1);
    if (t != 1) return;
    constexpr uint32_t rises = sizeof rise_of_v / sizeof rise_of_v[0];
    if (static_cast<uint32_t>(v) < rises) {
      s->wk.speed_y = rise_of_v[v];
    } else {
      port_asm_hole(port_hole_name_at("pshl26_04 rise by strength", v));
      s->wk.speed_y = 0;
    }
    s->wk.speed_x = plus(5 * one, -times(v, one));
  }
  sub34(s) = sub_final;
  if (s->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
}

void pshl26_04_mov2(HITCK_WORK* s) {
  s->wk.x = plus(s->wk.x, s->wk.speed_x);
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
}

// ---- Vanish and erase ----

void pshl26_00_die(HITCK_WORK* s) { shell_call(pshl26_00_die_tbl__87, s->wk.rtn[0], "pshl26_00_die_tbl__87", s); }
void pshl26_01_die(HITCK_WORK* s) { shell_call(pshl26_01_die_tbl__152, s->wk.rtn[0], "pshl26_01_die_tbl__152", s); }
void pshl26_02_die(HITCK_WORK* s) { shell_call(pshl26_02_die_tbl__261, s->wk.rtn[0], "pshl26_02_die_tbl__261", s); }
void pshl26_04_die(HITCK_WORK* s) { shell_call(pshl26_04_die_tbl__385, s->wk.rtn[0], "pshl26_04_die_tbl__385", s); }

void pshl26_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
