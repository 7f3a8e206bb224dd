// The straight shots' shared form: each family describes its kinds as rows of constants (hits,
// hit-data list, animation, speed table, offsets, life, flags) that one set-up reads, and flies
// them with the frame's standard flight or the variants here (a floor that ends the shot, a y
// speed, one 64-bit step over both position words). Every table a record's byte indexes is read
// through a checked cell: an index past it reads nothing and reports one hole naming table and
// index.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/shells/shell_frame.h"

// A game-data table of s32 cells read in records of `width` cells.
struct shell_table {
  const int32_t* cells;
  uint32_t records;
  uint32_t width;
  const char* name;
};
template <size_t N>
constexpr shell_table shell_table_of(const int32_t (&t)[N], uint32_t width, const char* name) {
  return {&t[0], static_cast<uint32_t>(N) / width, width, name};
}

// Record [index] of `t` into out[0 .. width); past the table: out zeroed, one hole "name[index]",
// false.
bool shell_table_read(const shell_table& t, uint32_t index, int32_t* out);

// The hole of a table read past its end: "name[index]".
void shell_table_hole(const char* name, uint32_t index);

// Cell [index] of a game-data table; past it 0 and one hole "name[index]".
template <typename T, size_t N>
T shell_cell(const T (&t)[N], uint32_t index, const char* name) {
  if (index >= N) {
    shell_table_hole(name, index);
    return T{};
  }
  return t[index];
}

// A game-data table of u8 cells (lives, hits left by strength).
struct shell_bytes {
  const uint8_t* cells;
  uint32_t count;
  const char* name;
};
template <size_t N>
constexpr shell_bytes shell_bytes_of(const uint8_t (&t)[N], const char* name) {
  return {&t[0], static_cast<uint32_t>(N), name};
}
// Cell [index]; past the table 0 and one hole "name[index]".
uint8_t shell_byte_read(const shell_bytes& t, uint32_t index);

// Cell `cell` of 4-byte record [index] of an s16 table of {dx, dy} or {count, -} records; past the
// table 0 and one hole "name[index]".
int16_t shell_pair_cell(const int16_t* t, uint32_t records, uint32_t index, uint32_t cell, const char* name);
template <size_t N>
inline int16_t shell_pair_cell(const int16_t (&t)[N], uint32_t index, uint32_t cell, const char* name) {
  return shell_pair_cell(&t[0], static_cast<uint32_t>(N / 2), index, cell, name);
}
// Record [index] of an s16 {dx, dy} table; past the table (0, 0) and one hole.
template <size_t N>
inline void shell_pair_read(const int16_t (&t)[N], uint32_t index, const char* name, int32_t& dx, int32_t& dy) {
  dx = shell_pair_cell(t, index, 0, name);
  dy = index < N / 2 ? t[2 * index + 1] : 0;
}

constexpr int8_t shell_list_of_kind = -1;  // the hit-data list is the kind (+32)

// One kind's set-up. With strength s (+322): hits = hits + s when hits_plus_s, animation =
// anim + s when anim_plus_s; the speed record [s] of `speeds` gives the x speed and, for
// two-cell records with y_speed, the y speed (never mirrored); no table: fixed_speed.
struct shell_kind_row {
  int16_t hits;
  bool hits_plus_s;
  int8_t list;
  uint8_t anim;
  bool anim_plus_s;
  const shell_table* speeds;
  int32_t fixed_speed;
  int16_t kx, ky;
  uint8_t flags;     // +340..+342
  uint8_t end_at_clash;  // +336
  bool y_speed;
};

constexpr int16_t shell_life = 180;

// The standard set-up with one kind's row: the frame's order, then +148 and +336.
void shell_kind_int(HITCK_WORK* s, const shell_kind_row& row, int16_t life = shell_life);

// Row [kind] of a family's rows; a kind past them is the hole "name[kind]" and gives nullptr.
const shell_kind_row* shell_kind_row_at(const shell_kind_row* rows, size_t count, uint32_t kind, const char* name);
template <size_t N>
inline const shell_kind_row* shell_kind_row_at(const shell_kind_row (&rows)[N], uint32_t kind, const char* name) {
  return shell_kind_row_at(&rows[0], N, kind, name);
}

// The standard flight without the hit pause: freeze, screen and life, animation step, x step.
void shell_mov_unpaused(HITCK_WORK* s);

// The standard flight of a shot that also ends below its owner's floor (+526) while on screen
// with life left, with the set-off sound, and adds its y speed after the x step.
void shell_mov_floor(HITCK_WORK* s);

// Off screen: hidden and sent to its vanish (+5..+7 cleared); true then.
bool shell_left_screen(HITCK_WORK* s);

// Both position words stepped as one 64-bit sum (+60/+64 plus +144/+148): a carry out of x
// reaches y.
void shell_step_xy64(HITCK_WORK* s);

// +72 and +76 twice the owner's: each the console-float sum of the owner's word with itself.
void shell_double_scales(HITCK_WORK* s, const PLW* o);

// x += x speed, x speed += x acceleration (the players' rate step on the shell's words).
void shell_rate_add_x(HITCK_WORK* s);

// The one-frame vanish of a held object: hidden, the erase next frame.
void shell_hide_to_erase(HITCK_WORK* s);
// The erase that hides the shell first.
void shell_ers_hidden(HITCK_WORK* s);

// ---- Scales and the owner's books of the kinds that stay with their owner ----

// The console-float product of `scale` and the constant of bits `factor` (0.2 = 0x3E4CCCCD ...).
float shell_times(float scale, uint32_t factor);
// `scale` plus or minus `factor` x `by`: the console-float product, then the aligned sum or
// difference.
float shell_plus_times(float scale, uint32_t factor, float by);
float shell_minus_times(float scale, uint32_t factor, float by);

// +340..+342: the reflection class and the two counter reactions' flags, all `f`.
inline void shell_set_flags(HITCK_WORK* s, uint8_t f) {
  s->reflect_class = static_cast<int8_t>(f);
  s->counter_flags[0] = s->counter_flags[1] = f;
}

// The owner's shell of the running move (+20) cleared when it names `s`.
void shell_release_move(HITCK_WORK* s);

// A vanish wait that steps the animation first: true (and +5 cleared, the phase stepped) when the
// step left the end bit set.
bool shell_step_to_end(HITCK_WORK* s);

// One shrink step of the shells that fade out by tenths: +72 and +76 each less the single
// 0.1, by the console's aligned subtraction.
void shell_shrink_tenth(HITCK_WORK* s);
