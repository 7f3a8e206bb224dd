// Character 0x1d's straight shots in five kinds: they start a fixed distance ahead of the owner,
// scaled by its size, fly at a speed by strength for at most 180 frames and end at the screen
// edge. Kinds 0-2 hit once and may be turned back; kinds 3 and 4 hit a number of times by
// strength with a pause between hits.
#include <stdint.h>

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t kinds = 5;
constexpr uint32_t shot_list = 3, many_list = 9;  // kind 4: strength + 9
constexpr int32_t shot_kx = 72, shot_ky = 64, many_kx = 73, many_ky = 52;
constexpr uint8_t mirrored_kind = 2;  // +32 of a kind 4 shell after its set-up
constexpr uint32_t vanish = 9;
constexpr int16_t life = 180;

const shell_table shot_speeds = shell_table_of(pshl1d_00_spd_tbl, 1, "pshl1d_00_spd_tbl");
const shell_table fast_speeds = shell_table_of(pshl1d_01_spd_tbl, 1, "pshl1d_01_spd_tbl");
const shell_table many_speeds = shell_table_of(pshl1d_02_spd_tbl, 1, "pshl1d_02_spd_tbl");

// The aligned start place (kx, ky) units of the owner's scale ahead and up.
void start_at(HITCK_WORK* s, int32_t kx, int32_t ky) {
  const PLW* o = shell_owner(s);
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, kx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, ky, o->wk.scale_y, true);
}

// The x speed of the strength toward `facing`, no y speed.
void speed_of(HITCK_WORK* s, const shell_table& t, uint8_t facing) {
  int32_t v = 0;
  shell_table_read(t, s->strength, &v);
  s->wk.speed_x = facing != 0 ? v : -v;
  s->wk.speed_y = 0;
}

// Kinds 3 and 4: the table's hits with `list`, the lower start, no reflection.
void many_int(HITCK_WORK* s, uint32_t list) {
  pshl1d_00_int(s);
  start_at(s, many_kx, many_ky);
  speed_of(s, many_speeds, s->wk.facing);
  int16_t hits = shell_pair_cell(pshl1d_damage_tbl, s->strength, 0, "pshl1d_damage_tbl");
  s->hit_count = s->hit_count_start = hits;
  pshl_tbl_set(s, list);
  shell_set_flags(s, 0);
}

// Kinds 3 and 4 after a hit pause: off screen hides; a time run out hides kind 3 only.
void many_mov(HITCK_WORK* s, uint32_t list, bool hide_at_time) {
  if (shell_frozen(s) || shell_paused(s, list)) return;
  s->wk.x += s->wk.speed_x;
  bool on = screen_lr_ck(&s->wk) != 0;
  if (on) {
    int16_t t = s->wk.timer0--;
    if (t > 0) {
      shell_char_move(s);
      return;
    }
  }
  if (!on || hide_at_time) s->wk.shown = 0;
  s->wk.phase++;
}

}  // namespace

extern "C" {

// The owner's +940 names the shell made, 0 when none was.
void pshl1d_set(PLW* p, int32_t kind) {
  uint8_t k = static_cast<uint8_t>(kind);
  uint32_t entry = k < kinds ? pshl1d_set_tbl__38[k] : 0;
  HITCK_WORK* s = shell_create_checked(p, {entry, k, false}, kinds, "pshl1d_set_tbl__38");
  if (s != nullptr) shell_count_up(p);
}

void pshl1d_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1d_00_jmp_tbl__45, "pshl1d_00_jmp_tbl__45"); }
void pshl1d_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1d_01_jmp_tbl__70, "pshl1d_01_jmp_tbl__70"); }
void pshl1d_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1d_02_jmp_tbl__84, "pshl1d_02_jmp_tbl__84"); }
void pshl1d_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1d_03_jmp_tbl__118, "pshl1d_03_jmp_tbl__118"); }
void pshl1d_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1d_04_jmp_tbl__133, "pshl1d_04_jmp_tbl__133"); }

// The set-up every kind starts with: one hit, reflectable, animation kind x 3 + strength.
void pshl1d_00_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell_held_int(s, {shot_list, shell_kind_u8(s) * 3u + s->strength, 0, shell_extent, life});
  shell_set_flags(s, 1);
  speed_of(s, shot_speeds, o->wk.facing);
  start_at(s, shot_kx, shot_ky);
}

void pshl1d_01_int(HITCK_WORK* s) {
  pshl1d_00_int(s);
  speed_of(s, fast_speeds, s->wk.facing);
}

void pshl1d_03_int(HITCK_WORK* s) {
  pshl1d_01_int(s);
  shell_anim(s, s->strength + 6u);
}

void pshl1d_02_int(HITCK_WORK* s) { many_int(s, s->strength); }

// Kind 4 reads as kind 2 from here on, so its animation is kind 2's.
void pshl1d_04_int(HITCK_WORK* s) {
  s->wk.kind[shell_kind_byte] = mirrored_kind;
  many_int(s, s->strength + many_list);
}

void pshl1d_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_on_screen_with_life(s)) {
    s->wk.shown = 0;
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void pshl1d_02_mov(HITCK_WORK* s) { many_mov(s, s->strength, true); }
void pshl1d_04_mov(HITCK_WORK* s) { many_mov(s, s->strength + many_list, false); }

void pshl1d_00_die(HITCK_WORK* s) { shell_call(pshl1d_00_die_tbl__169, s->wk.rtn[0], "pshl1d_00_die_tbl__169", s); }
void pshl1d_00_die0(HITCK_WORK* s) { shell_die0(s, vanish); }
void pshl1d_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl1d_00_ers(HITCK_WORK* s) {
  s->no_more_hits = 0;
  shell_ers(s);
}

}  // extern "C"
