// Fighter 0x2e's two shots. Kind 0 flies from the owner's own position at 4-6 pixels a frame,
// twice the owner's size, while the owner's routine says a move is on; kind 1 flies from 104 x
// scale ahead at 5-7 pixels a frame for 180 frames on screen and hits strength + 1 times, with a
// pause between hits. Their flights and vanishes are 0x19's to the letter but for the doubled
// size, which the vanish keeps.
#include "game/shells/pshl2e.h"

#include <string.h>

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t strengths = 3;
constexpr int32_t one = 0x10000;
constexpr int32_t charged_base_speed = 5;  // pixels a frame at strength 0
constexpr int16_t charged_life = 180;

}  // namespace

extern "C" {

// ---- Kind 0 ----

// The owner's whole position is the start: the 57 x scale offset the game works out first is
// overwritten by that copy, so the shot starts at the owner's x.
void pshl2e_00_int(HITCK_WORK* s) {
  pshl19_00_int(s);
  pshl2e::twice_owner_scales(s);
}

void pshl2e_00_mov(HITCK_WORK* s) { pshl19_00_mov(s); }

void pshl2e_00_die(HITCK_WORK* s) { shell_call(pshl2e_00_die_tbl__85, s->wk.rtn[0], "pshl2e_00_die_tbl__85", s); }

void pshl2e_00_die0(HITCK_WORK* s) {
  pshl19_00_die0(s);
  pshl2e::twice_owner_scales(s);
}

void pshl2e_00_die1(HITCK_WORK* s) { shell_die1_hide(s); }

// ---- Kind 1 ----

// Its start is the owner's integer position plus the truncated scaled offsets; it is drawn at the
// owner's size.
void pshl2e_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t strength = s->strength;
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = static_cast<int16_t>(strength);
  shell_set_flags(s, 1);
  s->flag380 = 1;
  pshl_tbl_set(s, strength + 1);
  shell_anim(s, strength + 3);
  s->wk.facing = o->wk.facing;
  int32_t speed = strength < strengths ? (static_cast<int32_t>(strength) + charged_base_speed) * one : 0;
  s->wk.speed_x = o->wk.facing != 0 ? speed : -speed;
  s->wk.speed_y = s->wk.accel_x = s->wk.accel_y = 0;
  shell_place(s, o, 104, 72);
  shell_int_tail(s, &o->wk);
  s->wk.timer0 = charged_life;
  memset(&o->char_work[962 - 960], 0, 2);
}

void pshl2e_01_mov(HITCK_WORK* s) { pshl19_01_mov(s); }

void pshl2e_01_die(HITCK_WORK* s) { shell_call(pshl2e_01_die_tbl__145, s->wk.rtn[0], "pshl2e_01_die_tbl__145", s); }

void pshl2e_01_die0(HITCK_WORK* s) {
  pshl19_01_die0(s);
  pshl2e::twice_owner_scales(s);
}

void pshl2e_01_die1(HITCK_WORK* s) { shell_die1_hide(s); }

}  // extern "C"
