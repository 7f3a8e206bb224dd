// Character 0x02's shells: kind 0 a one-hit shot whose life comes from a table by strength and
// which flies away from the side its owner faces (the reverse of the template), kind 1 a hit
// object held in front of the owner for at most six frames of its special move.
#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t held_anim = 4;
constexpr int16_t held_life = 6;
constexpr int32_t shot_kx = 88, shot_ky = 56;

const shell_table speeds = shell_table_of(pshl02_00_spd_tbl, 1, "pshl02_00_spd_tbl");
const shell_bytes lives = shell_bytes_of(pshl02_00_time_tbl, "pshl02_00_time_tbl");

}  // namespace

extern "C" {

void pshl02_move(HITCK_WORK* s) { shell_kind_entry(s, pshl02_move_jmp_tbl__44, "pshl02_move_jmp_tbl__44"); }

// The template's speed rule reversed: the table's value negated toward the owner's facing.
void type00_int_0029C080(HITCK_WORK* s) {
  uint32_t strength = s->strength;
  int32_t speed;
  shell_table_read(speeds, strength, &speed);
  int16_t life = shell_byte_read(lives, strength);
  shell_int(s, {0, strength, -speed, shot_kx, shot_ky, life, 1, 0});
  s->wk.accel_x = 0;
  s->wk.timer1 = 0;
}

// No freeze and no pause: a frozen shot flies on, and its one hit ends it.
void type00_mov_0029C230(HITCK_WORK* s) {
  shell_char_move(s);
  shell_rate_add_x(s);
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t != 0) return;
    s->wk.timer1 = 1;  // vanishes with its own animation
  } else {
    s->wk.shown = 0;
  }
  s->wk.phase = work_phase_die;
  s->wk.live = 2;
}

void type00_die(HITCK_WORK* s) { shell_call(pshl02_00_die_tbl__76, s->wk.rtn[0], "pshl02_00_die_tbl__76", s); }

void type01_int_0029C3D0(HITCK_WORK* s) {
  shell_held_int(s, {0, held_anim, 0, 0, held_life});
  type01_mov_0029C4C0(s);
}

// The owner's +940 is left as it is: only the count goes back.
void pshl02_die(HITCK_WORK* s) {
  shell_hide_to_erase(s);
  shell_count_down(shell_owner(s));
}

void pshl02_ers(HITCK_WORK* s) { shell_ers_hidden(s); }

}  // extern "C"
