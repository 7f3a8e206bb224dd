// Character 0x28's shells come in rows: one creating step makes three members of kinds 0-2 or six
// of kind 3, which differ only in their sub-index n (+33): their place beside the owner, their
// priority and how much later their animation starts. Kinds 0-2 stand, play once and vanish at
// the end, the first hit or the screen edge; kind 3 stands on the owner's floor, passes through
// what it hits and replays strength + 1 times, hopping 192 units forward after each play.
#include <stdint.h>

#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t row_list = 0;        // kinds 0-2; kind 3: 1 for even n, 2 for odd n
constexpr uint32_t anim_row = 3;        // kind 0: 3s + n
constexpr uint32_t anim_near = 9, anim_far = 12, anim_floor = 15;  // kinds 1, 2, 3: + s
constexpr int32_t step_x = 16, step_y = 8;  // kinds 0 and 2: each member's shift
constexpr int32_t hop = 192;
constexpr uint8_t floor_margin = 64;     // kind 3's left and right screen margins
constexpr float near_scale = 0.75f;
constexpr int8_t back_prio = -1;         // kinds 1 and 2; kind 0: n - 3

// Kind 1's members by sub-index (any other n stands as n = 0).
constexpr int16_t near_at[3][2] = {{13, 110}, {29, 106}, {45, 102}};
// Kind 3's distances ahead by sub-index; any other n stands 96 ahead.
constexpr int16_t floor_at[6] = {96, 128, 160, 192, 224, 256};

uint32_t member(const HITCK_WORK* s) { return s->wk.kind[shell_kind2_byte]; }

// The start every set-up shares: no hits to spare, not reflectable, the hit record of `list`.
void set_up(HITCK_WORK* s, bool floor_kind, uint32_t list) {
  s->wk.phase++;
  s->wk.char_data = shell_owner(s)->wk.char_data;
  s->hit_count = s->hit_count_start = 0;
  if (floor_kind) s->stays = 1;
  shell_set_flags(s, 0);
  pshl_tbl_set(s, list);
}

// The drawing fields every kind ends its set-up with, at scale `scale` (the depth scale 1.0).
void look(HITCK_WORK* s, float scale, uint8_t side_margin) {
  const PLW* o = shell_owner(s);
  shell_int_look(s, o, shell_extent);
  shell_margins(s)[2] = shell_margins(s)[3] = side_margin;
  s->wk.scale_x = s->wk.scale_y = scale;
  s->wk.scale_z = 1.0f;
  s->wk.facing = o->wk.facing;
}

// The first frame of the animation lasts `frames` longer (the byte wraps as the frame's own does).
void delay(HITCK_WORK* s, uint32_t frames) { s->wk.frame_timer = static_cast<uint8_t>(s->wk.frame_timer + frames); }

void floor_replay(HITCK_WORK* s) {
  shell_anim(s, anim_floor + s->strength);
  s->no_more_hits = 0;
  s->wk.live = 1;
  s->wk.x_int = static_cast<int16_t>(s->wk.x_int + (s->wk.facing != 0 ? hop : -hop));
}

}  // namespace

extern "C" {

void pshl28_move(HITCK_WORK* s) { shell_call(pshl28_jmp_tbl__44, shell_kind(s), "pshl28_jmp_tbl__44", s); }

void pshl28_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl28_00_jmp_tbl__49, "pshl28_00_jmp_tbl__49"); }
void pshl28_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl28_01_jmp_tbl__80, "pshl28_01_jmp_tbl__80"); }
void pshl28_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl28_02_jmp_tbl__102, "pshl28_02_jmp_tbl__102"); }
void pshl28_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl28_03_jmp_tbl__165, "pshl28_03_jmp_tbl__165"); }

// A row beside the owner, each member 16 x scale further out and 8 x scale lower than the last;
// the two scaled terms of x meet as console floats.
void pshl28_00_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t n = member(s), st = s->strength;
  set_up(s, false, row_list);
  shell_anim(s, anim_row * st + n);
  shell_at_owner(s, o);
  uint32_t sx = ps2_float_bits(o->wk.scale_x), sy = ps2_float_bits(o->wk.scale_y);
  uint32_t fn = ps2_float_from_int(static_cast<int32_t>(n));
  uint32_t out = ps2_float_mul(ps2_float_mul(ps2_float_from_int(step_x), sx), fn);
  uint32_t back = ps2_float_mul(sx, ps2_float_from_int(shell_cell(pshl28_00_pos__57, st, "pshl28_00_pos__57")));
  int16_t dx = static_cast<int16_t>(ps2_float_to_int(ps2_float_sub_aligned(out, back)));
  int16_t dy = static_cast<int16_t>(ps2_float_to_int(ps2_float_mul(ps2_float_mul(ps2_float_from_int(step_y), sy), fn)));
  s->wk.x_int = static_cast<int16_t>(o->wk.facing != 0 ? o->wk.x_int + dx : o->wk.x_int - dx);
  s->wk.y_int = static_cast<int16_t>(o->wk.y_int - dy);
  look(s, 1.0f, shell_extent);
  if (n <= 2) s->wk.prio = static_cast<int8_t>(n - 3);
}

void pshl28_01_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t n = member(s), st = s->strength;
  set_up(s, false, row_list);
  shell_anim(s, anim_near + st);
  const int16_t* at = near_at[n <= 2 ? n : 0];
  shell_place(s, o, at[0], at[1]);
  look(s, near_scale, shell_extent);
  s->wk.prio = back_prio;
  delay(s, n + st);
}

void pshl28_02_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t n = member(s), st = s->strength;
  set_up(s, false, row_list);
  shell_anim(s, anim_far + st);
  shell_at_owner(s, o);
  int32_t x = shell_cell(pshl28_02_posx__110, st, "pshl28_02_posx__110");
  int32_t y = shell_cell(pshl28_02_posy__111, st, "pshl28_02_posy__111");
  if (n == 1 || n == 2) {
    x += step_x * static_cast<int32_t>(n);
    y -= step_y * static_cast<int32_t>(n);
  }
  shell_place(s, o, x, y);
  look(s, 1.0f, shell_extent);
  s->wk.prio = back_prio;
  delay(s, n);
}

// Six members on the floor line, each 32 x scale further ahead and 6 frames later than the last.
void pshl28_03_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t n = member(s), st = s->strength;
  set_up(s, true, (n & 1) + 1);
  shell_anim(s, anim_floor + st);
  shell_place(s, o, n < 6 ? floor_at[n] : floor_at[0], 0);
  look(s, 1.0f, floor_margin);
  s->wk.stack = shell_stack;
  s->wk.timer0 = static_cast<int16_t>(st + 1);
  delay(s, 6 * n + 1);
}

void pshl28_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_left_screen(s) && shell_ended(s)) shell_end_flight(s);
  shell_char_move(s);
}

void pshl28_03_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_left_screen(s) && shell_ended(s)) {
    if (--s->wk.timer0 == 0) {
      shell_end_flight(s);
    } else {
      floor_replay(s);
    }
  }
  shell_char_move(s);
  s->wk.y_int = shell_owner(s)->floor_y;
}

void pshl28_00_die(HITCK_WORK* s) { shell_call(pshl28_00_die_tbl__145, s->wk.rtn[0], "pshl28_00_die_tbl__145", s); }
void pshl28_03_die(HITCK_WORK* s) { shell_call(pshl28_03_die_tbl__216, s->wk.rtn[0], "pshl28_03_die_tbl__216", s); }

void pshl28_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
