// Character 0x14's shell in seven kinds. The flying kinds (0, 2, 3, 6) fly straight from 98
// units ahead and end below their owner's floor or off screen; 2, 3 and 6 may hit twice, halt
// three steps after a hit and bring the trail; one that clashed or was parried bounces back and
// falls before it is erased. The anchored kinds (1, 4, 5) stand on their owner, drawn at twice
// its scale, while its move lasts.
#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t one = 0x10000;
constexpr uint32_t kinds = 7;
constexpr uint16_t flying_blend = 1284;  // +38/+39 = 4/5
constexpr int32_t ahead = 98;
constexpr uint32_t twice = 0x40000000;  // 2.0

// The bounce after a clash, a parry or a just-defend.
constexpr uint32_t bounce_anim = 3;
constexpr int32_t bounce_x = 2 * one, bounce_y = 2 * one, bounce_fall = -one / 2;

// The special moves during which kinds 1 and 5 stand.
constexpr uint8_t special_mode = 7;
constexpr uint16_t kind1_special = 2, kind5_special = 10;

// The projectile pattern (+960) pl14_sp33 stores before it makes kinds 2 and 3.
inline uint8_t pattern(const PLW* o) { return o->char_work[0]; }

struct flight {
  uint32_t list, anim;
  int16_t hits;
  int32_t speed;  // toward the facing
  int32_t ky;
  uint8_t flags;
};

// A flying kind's set-up: placed by the truncated product, +x only for facing 1; drawn in the
// flying blend.
void flying_int(HITCK_WORK* s, const flight& f) {
  PLW* o = shell_owner(s);
  shell_int(s, {f.list, f.anim, f.speed, ahead, f.ky, 0, f.flags, f.hits});
  s->wk.x_int = shell_offset(o->wk.x_int, ahead, o->wk.scale_x, o->wk.facing == 1);
  s->wk.trans_type = flying_blend & 0xFF;
  s->wk.trans_no = flying_blend >> 8;
  s->wk.accel_x = s->wk.accel_y = 0;
  s->hit_result = 0;
}

// Kinds 2 and 3 (speed and height by the pattern) and 6 bring the trail; +28 is set but no step
// counts it.
void trailing_int(HITCK_WORK* s, uint32_t list, uint32_t anim, int16_t hits, int32_t speed, int32_t ky) {
  flying_int(s, {list, anim, hits, speed, ky, 0});
  s->wk.speed_x = shell_owner(s)->wk.facing == 0 ? -speed : speed;
  s->wk.timer0 = shell_life;
  free14_ps_set(s);
}

// Kind 0's flight and the trailing kinds' after their pause: no x acceleration; on while at or
// above the owner's floor and on screen.
void fly(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  s->wk.speed_y += s->wk.accel_y;
  s->wk.y += s->wk.speed_y;
  if ((s->wk.y >> 16) >= shell_owner(s)->floor_y && screen_lr_ck(&s->wk) != 0) {
    shell_char_move(s);
    return;
  }
  s->wk.phase++;
  shell_char_move(s);
}

void trailing_mov(HITCK_WORK* s, uint32_t list) {
  if (shell_frozen(s) || shell_paused(s, list)) return;
  fly(s);
}

// The anchored kinds: the owner's position words, twice its scales.
void anchored_int(HITCK_WORK* s, uint32_t anim) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  pshl_tbl_set(s, 0);
  shell_anim(s, anim);
  shell_at_owner(s, o);
  shell_int_tail(s, &o->wk);
  s->wk.scale_x = ps2_float_value(ps2_float_mul(twice, ps2_float_bits(o->wk.scale_x)));
  s->wk.scale_y = ps2_float_value(ps2_float_mul(twice, ps2_float_bits(o->wk.scale_y)));
  s->wk.facing = o->wk.facing;
}

// Kinds 1 and 5 while the owner runs special `special`; an end on screen hides the shell, one
// off screen does not.
void standing_mov(HITCK_WORK* s, uint16_t special) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (screen_lr_ck(&s->wk) != 0) {
    if (o->wk.rtn[1] == special_mode && o->special_no == special && !shell_owner_hit(o) && !shell_ended(s)) {
      shell_char_move(s);
      shell_at_owner(s, o);
      return;
    }
    s->wk.shown = 0;
  }
  s->wk.phase++;
  shell_char_move(s);
  shell_at_owner(s, o);
}

// The flying kinds' vanish: detached and erased, or, after a clash, a parry or a just-defend
// (+339 set), sent back into flight once on a bounce.
void flying_die(HITCK_WORK* s) {
  if (s->hit_result == 0) {
    shell_detach(s);
    s->wk.phase++;
    return;
  }
  s->hit_result = 0;
  s->wk.phase = work_phase_move;
  shell_anim(s, bounce_anim);
  s->wk.speed_x = s->wk.facing != 0 ? -bounce_x : bounce_x;
  s->wk.speed_y = bounce_y;
  s->wk.accel_x = 0;
  s->wk.accel_y = bounce_fall;
}

// The anchored kinds' vanish lowers the count only: +940 keeps the shell.
void anchored_die(HITCK_WORK* s) {
  s->wk.phase++;
  shell_count_down(shell_owner(s));
}

}  // namespace

extern "C" {

HITCK_WORK* pshl14_00_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = shell_create_checked(p, {port_slot_of(pshl14_move), static_cast<uint8_t>(kind), false}, kinds,
                                       "pshl14_jmp_tbl__44");
  if (s != nullptr) shell_count_up(p);
  return s;
}

void pshl14_move(HITCK_WORK* s) { shell_kind_entry(s, pshl14_jmp_tbl__44, "pshl14_jmp_tbl__44"); }

void pshl14_00_move(HITCK_WORK* s) { shell_call(pshl14_00_jmp_tbl__52, shell_phase(s), "pshl14_00_jmp_tbl__52", s); }
void pshl14_04_move(HITCK_WORK* s) { shell_call(pshl14_04_jmp_tbl__99, shell_phase(s), "pshl14_04_jmp_tbl__99", s); }
void pshl14_06_move(HITCK_WORK* s) { shell_call(pshl14_06_jmp_tbl__131, shell_phase(s), "pshl14_06_jmp_tbl__131", s); }
void pshl14_0a_move(HITCK_WORK* s) { shell_call(pshl14_0a_jmp_tbl__245, shell_phase(s), "pshl14_0a_jmp_tbl__245", s); }
void pshl14_02_move(HITCK_WORK* s) { shell_call(pshl14_02_jmp_tbl__269, shell_phase(s), "pshl14_02_jmp_tbl__269", s); }
void pshl14_08_move(HITCK_WORK* s) { shell_call(pshl14_08_jmp_tbl__197, shell_phase(s), "pshl14_08_jmp_tbl__197", s); }

// Kind 0: reflectable; a strength past 2 keeps the record's x speed and acceleration (0 in a
// new record). Its speed turns for any facing but 1.
void pshl14_00_int(HITCK_WORK* s) {
  uint32_t strength = s->strength;
  int32_t kept_speed = s->wk.speed_x, kept_accel = s->wk.accel_x;
  int32_t speed = static_cast<int32_t>(3 + strength) * one;
  flying_int(s, {0, strength, 0, speed, 62, 1});
  s->wk.speed_x = shell_owner(s)->wk.facing == 1 ? speed : -speed;
  if (strength > 2) {
    s->wk.speed_x = kept_speed;
    s->wk.accel_x = kept_accel;
  }
}

// Kinds 2 and 3 by the pattern: 2 -> 8.0 from 52 up, 1 -> 6.0 from 62, otherwise 10.0 from 24.
void pshl14_06_int(HITCK_WORK* s) {
  uint8_t p = pattern(shell_owner(s));
  int32_t speed = p == 2 ? 8 * one : p == 1 ? 6 * one : 10 * one;
  int32_t ky = p == 2 ? 52 : p == 1 ? 62 : 24;
  uint32_t anim = s->strength + (shell_kind_u8(s) == 3 ? 10u : 7u);
  trailing_int(s, 0, anim, s->strength == 2 ? 1 : 0, speed, ky);
}

void pshl14_08_int(HITCK_WORK* s) { trailing_int(s, 1, 12, 1, 10 * one, 24); }

void pshl14_04_int(HITCK_WORK* s) { anchored_int(s, s->strength + 4u); }
void pshl14_0a_int(HITCK_WORK* s) { anchored_int(s, s->strength + 13u); }
void pshl14_02_int(HITCK_WORK* s) { anchored_int(s, 5); }

void pshl14_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  fly(s);
}
void pshl14_06_mov(HITCK_WORK* s) { trailing_mov(s, 0); }
void pshl14_08_mov(HITCK_WORK* s) { trailing_mov(s, 1); }

// Kind 1 stands still entirely, its own freeze included, while its owner's hit stop runs.
void pshl14_04_mov(HITCK_WORK* s) {
  if (shell_owner(s)->hit_stop_still != 0) return;
  standing_mov(s, kind1_special);
}
void pshl14_02_mov(HITCK_WORK* s) { standing_mov(s, kind5_special); }

// Kind 4 follows its owner first and ends with the owner's hit or its own animation.
void pshl14_0a_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  shell_at_owner(s, o);
  bool on = screen_lr_ck(&s->wk) != 0;
  if (on && !shell_owner_hit(o) && !shell_ended(s)) {
    shell_char_move(s);
    return;
  }
  if (on) s->wk.shown = 0;
  s->wk.phase++;
  shell_char_move(s);
}

void pshl14_00_die(HITCK_WORK* s) { flying_die(s); }
void pshl14_06_die(HITCK_WORK* s) { flying_die(s); }
void pshl14_08_die(HITCK_WORK* s) { flying_die(s); }
void pshl14_04_die(HITCK_WORK* s) { anchored_die(s); }
void pshl14_0a_die(HITCK_WORK* s) { anchored_die(s); }
void pshl14_02_die(HITCK_WORK* s) { anchored_die(s); }

void pshl14_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
