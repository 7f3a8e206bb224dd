// Character 0x1b's pinned hit objects: five kinds that do not fly but stand every frame at a fixed
// offset from their owner, hit one or several times with a pause between hits, and vanish once the
// owner leaves the special move's mode or frames, is hit, or their hits or time are used up. The
// owner's move waits on +20 until the vanish clears it.
#include <stdint.h>

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t kinds = 5;
constexpr uint8_t special_mode = 7, super_mode = 8;
constexpr uint16_t super_move_a = 3, super_move_b = 4;
constexpr uint8_t in_move_marker = 0xFF;  // +176 on the frames the shell may stand on
constexpr uint8_t single_pause = 2, double_pause = 4;
constexpr uint32_t single_list = 9;
constexpr uint32_t column_vanish = 9, vanish = 10;
constexpr int16_t column_life = 60;

const shell_table speeds = shell_table_of(pshl1b_00_spd_tbl, 1, "pshl1b_00_spd_tbl");

bool column_kind(const HITCK_WORK* s) { return shell_kind_u8(s) == 2 || shell_kind_u8(s) == 3; }
uint32_t column_list(const HITCK_WORK* s) { return s->strength + (shell_kind_u8(s) == 3 ? 3u : 0u); }

// The set-up every kind shares, then its speed (kept, never flown) and its place.
void pinned_int(HITCK_WORK* s, int16_t hits, uint32_t list, uint32_t anim, int16_t life) {
  shell_held_int(s, {list, anim, hits, shell_extent, life});
  const PLW* o = shell_owner(s);
  int32_t speed = 0;
  shell_table_read(speeds, s->strength, &speed);
  s->wk.speed_x = o->wk.facing != 0 ? speed : -speed;
  s->wk.speed_y = 0;
  pls1b_pos_set_002AA7C0(s);
}

void spent(HITCK_WORK* s) { shell_end_flight(s); }
void hit_off(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.live = 2;
  shell_end_flight(s);
}

// Counted down, then the move's frames tested: true when the shell goes on.
bool special_goes_on(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  int16_t t = static_cast<int16_t>(--s->wk.timer0);
  return t > 0 && o->wk.rtn[1] == special_mode && o->wk.frame_b3 == in_move_marker;
}

// Kinds 0, 1 and 4: the pause first (no placement), then the owner, then place and animate in
// the kind's order.
void pinned_mov(HITCK_WORK* s, uint32_t list, uint8_t pause, bool animate_first) {
  if (shell_frozen(s) || shell_paused(s, list, pause, true)) return;
  if (shell_owner_hit(shell_owner(s))) {
    hit_off(s);
    if (animate_first) return;
  } else if (!special_goes_on(s)) {
    spent(s);
  }
  if (animate_first) shell_char_move(s);
  pls1b_pos_set_002AA7C0(s);
  if (!animate_first) shell_char_move(s);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl1b_set(PLW* p, int32_t kind) {
  uint8_t k = static_cast<uint8_t>(kind);
  uint32_t entry = k < kinds ? pshl1b_set_tbl__38[k] : 0;
  HITCK_WORK* s = shell_create_checked(p, {entry, k, false}, kinds, "pshl1b_set_tbl__38");
  if (s == nullptr) return nullptr;
  shell_count_up(p);
  p->wk.target = port_addr(s);
  return s;
}

void pshl1b_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1b_00_jmp_tbl__45, "pshl1b_00_jmp_tbl__45"); }
void pshl1b_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1b_01_jmp_tbl__90, "pshl1b_01_jmp_tbl__90"); }
void pshl1b_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1b_02_jmp_tbl__142, "pshl1b_02_jmp_tbl__142"); }

// The owner's position words, then the kind's offset in units of its scale, x mirrored by facing.
void pls1b_pos_set_002AA7C0(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell_at_owner(s, o);
  int16_t dx = shell_pair_cell(pls1b_pos_tbl__216, shell_kind_u8(s), 0, "pls1b_pos_tbl__216");
  int16_t dy = shell_pair_cell(pls1b_pos_tbl__216, shell_kind_u8(s), 1, "pls1b_pos_tbl__216");
  s->wk.x_int = shell_offset(s->wk.x_int, dx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset(s->wk.y_int, dy, o->wk.scale_y, true);
}

// Kind 1: one hit, no hit left.
void pshl1b_00_int(HITCK_WORK* s) {
  int32_t st = s->strength;
  pinned_int(s, 0, single_list, static_cast<uint32_t>(st + 6), static_cast<int16_t>(st * 2 + 10));
}

// Kinds 2 and 3: the table's hits, lists strength and strength + 3.
void pshl1b_01_int(HITCK_WORK* s) {
  int16_t hits = shell_pair_cell(pshl1b_damage_tbl, s->strength, 0, "pshl1b_damage_tbl");
  pinned_int(s, hits, column_list(s), s->strength, column_life);
}

// Kinds 0 and 4: strength + 1 hits.
void pshl1b_02_int(HITCK_WORK* s) {
  int32_t st = s->strength;
  pinned_int(s, static_cast<int16_t>(st), static_cast<uint32_t>(st + 6), static_cast<uint32_t>(st + 3),
             static_cast<int16_t>(st * 2 + 10));
}

void pshl1b_00_mov(HITCK_WORK* s) { pinned_mov(s, single_list, single_pause, false); }
void pshl1b_02_mov(HITCK_WORK* s) { pinned_mov(s, s->strength + 6u, double_pause, true); }

// Kinds 2 and 3 follow the owner and test it every frame, their pause included.
void pshl1b_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  pls1b_pos_set_002AA7C0(s);
  PLW* o = shell_owner(s);
  if (shell_owner_hit(o)) {
    hit_off(s);
    shell_char_move(s);
    return;
  }
  int16_t t = static_cast<int16_t>(--s->wk.timer0);
  bool in_super = o->wk.rtn[1] == super_mode && (o->special_no == super_move_a || o->special_no == super_move_b);
  if (t <= 0 || !in_super || o->wk.frame_b3 != in_move_marker) {
    spent(s);
    shell_char_move(s);
    return;
  }
  if (shell_paused(s, column_list(s), single_pause, true)) return;
  shell_char_move(s);
}

void pshl1b_00_die(HITCK_WORK* s) { shell_call(pshl1b_00_die_tbl__184, s->wk.rtn[0], "pshl1b_00_die_tbl__184", s); }

void pshl1b_00_die0(HITCK_WORK* s) {
  shell_die0(s, column_kind(s) ? column_vanish : vanish);
  shell_release_move(s);
}

void pshl1b_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl1b_00_ers(HITCK_WORK* s) {
  s->no_more_hits = 0;
  shell_ers(s);
}

}  // extern "C"
