// Character 0x05's shells, six kinds: 0 a one-hit shot that flies until it leaves the screen,
// 1 and 2 one-hit objects held in front of the owner through a special move of mode 7, 3-5
// objects of several hits held at the owner through a move of mode 8, pausing nine frames after
// each hit. One row of constants per kind is read by the six set-ups; the owner-anchored steps of
// kinds 3-5 and every kind's placement lie with the kind movers.
#include "game/shells/shell_template.h"

#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t short_scale = 0x3F19999A;  // 0.6: kind 0's vertical scale, of the owner's
constexpr uint8_t held_mode = 7;

const shell_table shot_speeds = shell_table_of(type00_spd_tbl, 1, "type00_spd_tbl");
const shell_bytes life1 = shell_bytes_of(type01_time_t, "type01_time_t");
const shell_bytes life2 = shell_bytes_of(type02_time_t, "type02_time_t");
const shell_bytes life3 = shell_bytes_of(type03_time_t, "type03_time_t");
const shell_bytes life4 = shell_bytes_of(type04_time_t, "type04_time_t");
const shell_bytes life5 = shell_bytes_of(type05_time_t, "type05_time_t");
const shell_bytes hits3 = shell_bytes_of(type03_tama_t, "type03_tama_t");
const shell_bytes hits4 = shell_bytes_of(type04_tama_t, "type04_tama_t");
const shell_bytes hits5 = shell_bytes_of(type05_tama_t, "type05_tama_t");

// The owner test of a kind: the mode its move runs in; kinds 1 and 2 also end when the owner is
// damaged, kind 2 with its end mark.
struct kind_row {
  uint8_t flags;              // +340..+342
  const shell_bytes* hits;    // hits left by strength; nullptr: one hit
  bool list_by_strength;      // hit-data list strength + 1, else 0
  uint8_t anim;               // + strength
  const shell_bytes* life;    // +28 by strength; nullptr: no life
  int16_t kx, ky;             // offsets in units of the owner's scale
  uint8_t mode;               // 0: no owner test
  bool marks_end;             // +30 = 1 for a life run out or a damaged owner
  void (*place)(HITCK_WORK*, PLW*);
  void (*mov)(HITCK_WORK*);   // the step the set-up runs once at once
};

const kind_row rows[] = {
    {1, nullptr, false, 0, nullptr, 89, 54, 0, false, nullptr, nullptr},
    {0, nullptr, false, 4, &life1, 112, 54, held_mode, false, type01_pos_set, type01_mov_0029D6B0},
    {0, nullptr, false, 8, &life2, 82, 115, held_mode, true, type02_pos_set, type02_mov_0029D8D0},
    {0, &hits3, true, 12, &life3, 64, 0, 8, true, type03_pos_set_0029E480, type03_mov_0029DB10},
    {0, &hits4, true, 16, &life4, 82, 115, 8, true, type04_pos_set, type04_mov_0029DDB0},
    {0, &hits5, true, 20, &life5, 124, 54, 8, true, type05_pos_set_0029E5B0, type05_mov_0029E050},
};

void held_int(HITCK_WORK* s, const kind_row& row) {
  uint32_t strength = s->strength;
  int16_t hits = row.hits != nullptr ? shell_byte_read(*row.hits, strength) : 0;
  uint32_t list = row.list_by_strength ? strength + 1 : 0;
  shell_held_int(s, {list, row.anim + strength, hits, shell_extent, shell_byte_read(*row.life, strength)});
  s->wk.timer1 = 0;
  row.mov(s);
}

// Kinds 1 and 2: animated, placed, then the owner test; no freeze, one hit.
void held_mov(HITCK_WORK* s, const kind_row& row) {
  shell_char_move(s);
  PLW* o = shell_owner(s);
  row.place(s, o);
  bool in_move = shell_owner_in_mode(o, row.mode);
  if (in_move && !shell_owner_hit(o)) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t != 0) return;
    if (row.marks_end) s->wk.timer1 = 1;  // ends shown
  } else {
    s->wk.shown = 0;
    if (in_move && row.marks_end) s->wk.timer1 = 1;
  }
  s->wk.rtn[0] = 0;
  s->wk.live = 2;
  s->wk.phase = work_phase_die;
}

}  // namespace

extern "C" {

void pshl05_move(HITCK_WORK* s) { shell_kind_entry(s, pshl05_jmp_tbl__44, "pshl05_jmp_tbl__44"); }

void type00_move_0029D350(HITCK_WORK* s) { shell_call(type00_jmp_tbl__52, shell_phase(s), "type00_jmp_tbl__52", s); }
void type01_move_0029D580(HITCK_WORK* s) { shell_call(type01_jmp_tbl__73, shell_phase(s), "type01_jmp_tbl__73", s); }
void type02_move_0029D7A0(HITCK_WORK* s) { shell_call(type02_jmp_tbl__95, shell_phase(s), "type02_jmp_tbl__95", s); }
void type03_move_0029D9C0(HITCK_WORK* s) { shell_call(type03_jmp_tbl__117, shell_phase(s), "type03_jmp_tbl__117", s); }
void type04_move_0029DC60(HITCK_WORK* s) { shell_call(type04_jmp_tbl__148, shell_phase(s), "type04_jmp_tbl__148", s); }
void type05_move_0029DF00(HITCK_WORK* s) { shell_call(type05_jmp_tbl__179, shell_phase(s), "type05_jmp_tbl__179", s); }

// The template's set-up with the speed rule reversed, a shorter look and no life.
void type00_int_0029D370(HITCK_WORK* s) {
  const kind_row& row = rows[0];
  uint32_t strength = s->strength;
  int32_t speed;
  shell_table_read(shot_speeds, strength, &speed);
  shell_int(s, {0, row.anim + strength, -speed, row.kx, row.ky, 0, row.flags, 0});
  s->wk.scale_y = ps2_float_value(ps2_float_mul(short_scale, ps2_float_bits(shell_owner(s)->wk.scale_y)));
  s->wk.accel_x = 0;
  s->wk.timer1 = 0;
}

void type00_mov_0029D520(HITCK_WORK* s) {
  shell_char_move(s);
  shell_rate_add_x(s);
  if (screen_lr_ck(&s->wk) != 0) return;
  s->wk.shown = 0;
  s->wk.rtn[0] = 0;
  s->wk.live = 2;
  s->wk.phase = work_phase_die;
}

void type01_int_0029D5A0(HITCK_WORK* s) { held_int(s, rows[1]); }
void type02_int_0029D7C0(HITCK_WORK* s) { held_int(s, rows[2]); }
void type03_int_0029D9E0(HITCK_WORK* s) { held_int(s, rows[3]); }
void type04_int_0029DC80(HITCK_WORK* s) { held_int(s, rows[4]); }
void type05_int_0029DF20(HITCK_WORK* s) { held_int(s, rows[5]); }

void type01_mov_0029D6B0(HITCK_WORK* s) { held_mov(s, rows[1]); }
void type02_mov_0029D8D0(HITCK_WORK* s) { held_mov(s, rows[2]); }

// The die steps go by +7: the hit checks may still hold +5 when the shell dies.
void pshl05_die(HITCK_WORK* s) { shell_call(pshl05_die_tbl__211, s->wk.rtn[2], "pshl05_die_tbl__211", s); }
void type01_die_0029E2A0(HITCK_WORK* s) { shell_call(type01_die_tbl__234, s->wk.rtn[2], "type01_die_tbl__234", s); }

void pshl05_ers(HITCK_WORK* s) { shell_ers_hidden(s); }

}  // extern "C"
