// The straight shots' shared set-up by kind rows, their checked table reads and the flight
// variants with a floor and a y speed.
#include "game/shells/shell_template.h"

#include <string.h>

#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"

void shell_table_hole(const char* name, uint32_t index) {
  port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(index)));
}

bool shell_table_read(const shell_table& t, uint32_t index, int32_t* out) {
  if (index >= t.records) {
    // Width counts 4-byte cells, so a two-cell record clears 8 bytes and `out` must have room for
    // both.
    memset(out, 0, 4 * t.width);
    shell_table_hole(t.name, index);
    return false;
  }
  memcpy(out, &t.cells[index * t.width], 4 * t.width);
  return true;
}

uint8_t shell_byte_read(const shell_bytes& t, uint32_t index) {
  if (index >= t.count) {
    shell_table_hole(t.name, index);
    return 0;
  }
  return t.cells[index];
}

int16_t shell_pair_cell(const int16_t* t, uint32_t records, uint32_t index, uint32_t cell, const char* name) {
  if (index >= records) {
    shell_table_hole(name, index);
    return 0;
  }
  // Records are pairs: index 3, cell 1 reads t[7]. Only the index is checked, so `cell` must be 0
  // or 1.
  return t[2 * index + cell];
}

const shell_kind_row* shell_kind_row_at(const shell_kind_row* rows, size_t count, uint32_t kind, const char* name) {
  if (kind >= count) {
    shell_table_hole(name, kind);
    return nullptr;
  }
  return &rows[kind];
}

void shell_kind_int(HITCK_WORK* s, const shell_kind_row& row, int16_t life) {
  uint32_t strength = s->strength;
  // Room for two cells, the widest record a row's speed table may have; a one-cell table leaves
  // the y speed 0.
  int32_t speed[2] = {row.fixed_speed, 0};
  // A strength past the table zeroes both cells, so `fixed_speed` does not survive as a fallback.
  if (row.speeds != nullptr) shell_table_read(*row.speeds, strength, speed);
  // With hits 1 and strength 2 the shot starts with 3 hits when `hits_plus_s` is set, else with 1.
  int16_t hits = static_cast<int16_t>(row.hits + (row.hits_plus_s ? strength : 0));
  uint32_t list = row.list == shell_list_of_kind ? shell_kind_u8(s) : static_cast<uint32_t>(row.list);
  uint32_t anim = row.anim + (row.anim_plus_s ? strength : 0);
  shell_int(s, {list, anim, speed[0], row.kx, row.ky, life, row.flags, hits});
  if (row.y_speed) s->wk.speed_y = speed[1];
  s->flag336 = row.end_at_clash;
}

void shell_mov_unpaused(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  // Ending the flight does not return: the animation and x still step this frame, and the new
  // phase is dispatched on the next one.
  if (!shell_on_screen_with_life(s)) shell_end_flight(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void shell_mov_floor(HITCK_WORK* s) {
  // The freeze is tested first, so a frozen frame does not count the hit pause down. The pause
  // re-arms from the list numbered by the kind, not from the row's `list`.
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  if (!shell_on_screen_with_life(s)) {
    shell_end_flight(s);
  } else if (s->wk.y_int < shell_owner(s)->floor_y) {
    shell_end_flight(s);
    pl_setoff_sd(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
}

bool shell_left_screen(HITCK_WORK* s) {
  if (screen_lr_ck(&s->wk) != 0) return false;
  s->wk.shown = 0;
  shell_end_flight(s);
  return true;
}

void shell_step_xy64(HITCK_WORK* s) {
  // The unsigned casts keep a negative x from sign-extending into y. With x = 5 and speed -1, the
  // low half gives 4 and carries 1 into y.
  uint64_t at = static_cast<uint32_t>(s->wk.x) | static_cast<uint64_t>(static_cast<uint32_t>(s->wk.y)) << 32;
  uint64_t by = static_cast<uint32_t>(s->wk.speed_x) | static_cast<uint64_t>(static_cast<uint32_t>(s->wk.speed_y)) << 32;
  at += by;
  s->wk.x = static_cast<int32_t>(static_cast<uint32_t>(at));
  s->wk.y = static_cast<int32_t>(static_cast<uint32_t>(at >> 32));
}

void shell_double_scales(HITCK_WORK* s, const PLW* o) {
  s->wk.scale_x = ps2_float_add(o->wk.scale_x, o->wk.scale_x);
  s->wk.scale_y = ps2_float_add(o->wk.scale_y, o->wk.scale_y);
}

// The cast relies on both records holding the position, speed and acceleration words at the same
// offsets.
void shell_rate_add_x(HITCK_WORK* s) { pl_rate_add_x(reinterpret_cast<PLW*>(s)); }

void shell_hide_to_erase(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.phase = work_phase_erase;
}

void shell_ers_hidden(HITCK_WORK* s) {
  // Hidden first, since the erase gives the record back to the pool.
  s->wk.shown = 0;
  shell_ers(s);
}

float shell_times(float scale, uint32_t factor) { return ps2_float_value(ps2_float_mul(ps2_float_bits(scale), factor)); }

float shell_plus_times(float scale, uint32_t factor, float by) {
  return ps2_float_value(ps2_float_add_aligned(ps2_float_bits(scale), ps2_float_bits(shell_times(by, factor))));
}

float shell_minus_times(float scale, uint32_t factor, float by) {
  return ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(scale), ps2_float_bits(shell_times(by, factor))));
}

void shell_release_move(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  // Cleared only on a match, so a newer shell the owner has named stays named.
  if (o->wk.target == port_addr(s)) o->wk.target = 0;
}

bool shell_step_to_end(HITCK_WORK* s) {
  shell_char_move(s);
  if (!shell_ended(s)) return false;
  // The next phase must begin at sub-step 0; phase 2 becomes 3 here.
  s->wk.rtn[0] = 0;
  s->wk.phase++;
  return true;
}

void shell_shrink_tenth(HITCK_WORK* s) {
  constexpr uint32_t tenth = 0x3DCCCCCD;  // 0.1
  // From 1.0 one step leaves about 0.9. Nothing stops at zero, so the caller decides when the fade
  // ends.
  s->wk.scale_x = ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(s->wk.scale_x), tenth));
  s->wk.scale_y = ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(s->wk.scale_y), tenth));
}
