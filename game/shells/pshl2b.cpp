// Character 0x2b's shot: one kind launched just ahead of the owner at its height, drawn at its own
// size whatever the owner's scale, flying straight at a speed by strength until it leaves the
// screen, touches something or has made 181 steps on screen.
#include <stdint.h>

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t shot_list = 0;
constexpr int32_t ahead = 72;
constexpr uint8_t shot_flags = 1;  // reflectable, and both counter moves may take it

const shell_table shot_speeds = shell_table_of(pshl2b_00_spd_tbl, 1, "pshl2b_00_spd_tbl");

}  // namespace

extern "C" {

void pshl2b_move(HITCK_WORK* s) { shell_kind_entry(s, pshl2b_jmp_tbl__44, "pshl2b_jmp_tbl__44"); }

// Strength s flies animation s at speed cell s; the frame's set-up with the scales put back to 1.0.
void pshl2b_00_int(HITCK_WORK* s) {
  int32_t speed = 0;
  shell_table_read(shot_speeds, s->strength, &speed);
  shell_int(s, {shot_list, s->strength, speed, ahead, 0, shell_life, shot_flags, 0});
  s->wk.scale_x = s->wk.scale_y = s->wk.scale_z = 1.0f;
  s->wk.stack = shell_stack;
}

// The life is tested before it is counted, so the shot vanishes on its 182nd step on screen and
// still moves on that step.
void pshl2b_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_left_screen(s) && s->wk.timer0-- < 0) shell_end_flight(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void pshl2b_00_die(HITCK_WORK* s) { shell_call(pshl2b_00_die_tbl__85, s->wk.rtn[0], "pshl2b_00_die_tbl__85", s); }

void pshl2b_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
