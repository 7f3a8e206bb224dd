// Character 0x27's companion (kind 0) and the object that circles it (kind 1). The companion is
// made at its owner's set-up and lives the whole fight: it follows its owner 64 pixels behind,
// and the owner's animation commands it through byte 19 of each frame into poses, a walk-in, a
// grab, attack scripts (pshl27_attacks.cpp) and back through a run home; an attack on it knocks
// it back. Its contacts cost no hits (+330 = 1). The circling object lives while the owner's
// special move 0 marks its frames.
#include <string.h>

#include "game/shells/pshl27.h"
#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

using namespace pshl27;

namespace {

constexpr uint8_t wide_margin = 64, far_margin = 128;
constexpr uint16_t blend = 1284;  // +38/+39 = 4/5
constexpr int32_t behind = 64, walk_in_behind = 112, circle_rise = 144, circle_reach = 112, circle_sway = 48;
constexpr uint8_t walk_in_command = 16;
constexpr int8_t companion_stack = 3;
constexpr int16_t walk_in_frames = 48;
constexpr uint16_t circle_step = 0x800;  // a turn in 32 frames
constexpr uint32_t eighth_turn = 0x2000;
constexpr float circle_centre = 8388608.0f;  // 128 units in 16.16
constexpr uint8_t mode_special = 7, frame_flag = 0x80;

// The look both kinds share: no flags, unit scales and factors, the owner's palette and facing,
// margins 64, 64, 128, 128, blend 4/5.
void look(HITCK_WORK* s, const PLW* o) {
  s->wk.disp_flags = 0;
  s->wk.scale_x = s->wk.scale_y = s->wk.scale_z = 1.0f;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  s->wk.set_up = 1;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.facing = o->wk.facing;
  uint8_t* m = shell_margins(s);
  m[0] = m[1] = wide_margin;
  m[2] = m[3] = far_margin;
  s->wk.trans_type = blend & 0xFF;
  s->wk.trans_no = blend >> 8;
}

// The hit data both kinds share: contacts only recorded, no hits, no clash flags, list 0.
void int_hits(HITCK_WORK* s, const PLW* o, uint32_t anim) {
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->stays = 1;
  s->hit_count = s->hit_count_start = 0;
  shell_set_flags(s, 0);
  pshl_tbl_set(s, 0);
  shell_anim(s, anim);
}

// A hold state stays while the owner's frame carries its command, then runs home.
void hold(HITCK_WORK* s, uint8_t own) {
  shell_char_move(s);
  if (command(shell_owner(s)) != own) to_state(s, state_run_home);
}

}  // namespace

extern "C" {

void pshl27_move(HITCK_WORK* s) { shell_call(pshl27_jmp_tbl__46, shell_kind(s), "pshl27_jmp_tbl__46", s); }

// ---- The companion ----

void pshl27_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_hits(s, o, s->strength);
  bool ahead = o->wk.facing == 0;  // behind a fighter that faces toward smaller x is larger x
  int16_t x = shell_offset(o->wk.x_int, behind, o->wk.scale_x, ahead);
  if (command(o) == walk_in_command) x = static_cast<int16_t>(ahead ? x + walk_in_behind : x - walk_in_behind);
  s->wk.x_int = x;
  s->wk.y_int = o->wk.y_int;
  look(s, o);
  s->wk.prio = -1;
  s->wk.stack = companion_stack;
  to_state(s, state_stand);
  s->wk.shown = 0;
  s->wk.live = 2;
}

void pshl27_00_mov(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.stack = o->wk.stack;
  if (state(s) == state_grab && s->hit_result != 0) {
    s->hit_result = 0;
    pshl27_hosei(s);
  }
  if (shell_frozen(s)) return;
  shell_call(pshl27_00_mov_tbl__77, state(s), "pshl27_00_mov_tbl__77", s);
}

void pshl27_00_00(HITCK_WORK* s) { shell_call(pshl27_00_00_tbl__87, sub(s), "pshl27_00_00_tbl__87", s); }

// Walking: the owner's commands first, then the idle checks; the walk check moves it while it
// says the walk goes on.
void pshl27_00_01(HITCK_WORK* s) {
  if (take_attack(s, shell_owner(s))) return;
  if (pet_iroiro_ck(s) != 0 || pet_turn_ck(s) != 0 || pet_run_ck(s) != 0) {
    return;
  }
  if (pet_walk_ck(s) == 0) return;
  step_x(s);
  shell_char_move(s);
}

void pshl27_00_02(HITCK_WORK* s) { play_then(s, state_stand); }

void pshl27_00_07(HITCK_WORK* s) { shell_call(pshl27_00_07_tbl__408, sub(s), "pshl27_00_07_tbl__408", s); }

// ---- Knocked back ----

void pshl27_00_08(HITCK_WORK* s) { shell_call(pshl27_00_08_tbl__449, sub(s), "pshl27_00_08_tbl__449", s); }

void pshl27_00_080(HITCK_WORK* s) {
  uint32_t r = Rnd();
  VorqSnd_wk_vo_Req(&s->wk, static_cast<int32_t>(35 + (r & 1)));
  VorqSnd_wk_vo_Req(&s->wk, 37);
  s->wk.accel_y = -0x6000;
  s->wk.speed_x = toward(s->wk.facing, -4 * one);  // backward
  s->wk.speed_y = 6 * one;
  s->wk.live = 2;
  shell_anim(s, 8);
  sub(s) = 1;
}

void pshl27_00_081(HITCK_WORK* s) {
  shell_char_move(s);
  fall(s);
  step_x(s);
  if (landed(s, 9)) sub(s) = 2;
}

void pshl27_00_082(HITCK_WORK* s) { play_then(s, state_run_home); }

// ---- Poses held while the owner's command stays ----

void pshl27_00_0a(HITCK_WORK* s) { hold(s, 11); }
void pshl27_00_0b(HITCK_WORK* s) { hold(s, 12); }
void pshl27_00_0c(HITCK_WORK* s) { hold(s, 13); }
void pshl27_00_0d(HITCK_WORK* s) { hold(s, 14); }
void pshl27_00_0e(HITCK_WORK* s) { hold(s, 15); }
void pshl27_00_10(HITCK_WORK* s) { hold(s, 17); }

// ---- Walk in from behind the owner ----

void pshl27_00_0f(HITCK_WORK* s) { shell_call(pshl27_00_0f_tbl__554, sub(s), "pshl27_00_0f_tbl__554", s); }

void pshl27_00_0f0(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell_at_owner(s, o);
  s->wk.x_int = static_cast<int16_t>(o->wk.facing != 0 ? o->wk.x_int - walk_in_behind : o->wk.x_int + walk_in_behind);
  s->wk.speed_x = toward(o->wk.facing, one);
  s->wk.timer0 = walk_in_frames;
  shell_anim(s, 38);
  sub(s) = 1;
}

void pshl27_00_0f1(HITCK_WORK* s) {
  shell_char_move(s);
  step_x(s);
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t != 1) return;
  shell_anim(s, 46);
  sub(s) = 2;
}

void pshl27_00_0f2(HITCK_WORK* s) { play_then(s, state_stand); }

// The grab: each recorded contact places the opponent (the per-frame step does it).
void pshl27_00_11(HITCK_WORK* s) { play_then(s, state_stand); }

void pshl27_00_die(HITCK_WORK* s) { shell_call(pshl27_00_die_tbl__742, s->wk.rtn[0], "pshl27_00_die_tbl__742", s); }

// ---- Kind 1: the circling object ----

void pshl27_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_hits(s, o, s->strength + 34u);
  look(s, o);
  shell_at_owner(s, o);
  s->wk.y_int = static_cast<int16_t>(s->wk.y_int + circle_rise);
  s->wk.stack = shell_stack;
  s->wk.shown = 1;
}

// An ellipse round the owner, armed once a turn when its angle comes round to 0.
void pshl27_01_mov(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  if (!shell_owner_in_mode(o, mode_special) || (o->wk.frame_b2 & frame_flag) == 0 || shell_owner_hit(o)) {
    s->wk.shown = 0;
    s->wk.phase++;
    return;
  }
  if (s->wk.timer0 == 0) {
    s->no_more_hits = 0;
    s->wk.live = 1;
  }
  uint16_t angle = static_cast<uint16_t>(s->wk.timer0 + circle_step);
  s->wk.timer0 = static_cast<int16_t>(angle);
  shell_at_owner(s, o);
  uint32_t reach = static_cast<uint32_t>(circle_reach) * static_cast<uint32_t>(aaSin_tbl[angle >> 8]);
  s->wk.x = plus(s->wk.x, static_cast<int32_t>(o->wk.facing != 0 ? reach : 0u - reach));
  uint32_t sway = static_cast<uint32_t>(circle_sway) *
                  static_cast<uint32_t>(aaSin_tbl[((eighth_turn - angle) & 0xFFFF) >> 8]);
  uint32_t centre = ps2_float_mul(ps2_float_bits(circle_centre), ps2_float_bits(s->wk.scale_y));
  uint32_t rise = ps2_float_add_aligned(centre, ps2_float_from_int(static_cast<int32_t>(sway)));
  s->wk.y = plus(s->wk.y, ps2_float_to_int(rise));
}

void pshl27_01_die(HITCK_WORK* s) {
  s->wk.rtn[0] = 0;
  s->wk.phase++;
}

void pshl27_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
