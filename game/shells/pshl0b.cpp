// Character 0x0b's shells: kind 0 a one-hit reflectable shot whose speed and life follow the
// strength; kinds 1-3 a slow shot of several hits that spends one at each new frame marker of its
// animation and ends with it; kind 4 a standing object that pauses 13 frames after each hit,
// hides when its owner is hit or caught, and tells the owner's move that it is over (+963, set by
// its last die step) only when its animation ends.
#include "game/shells/shell_template.h"

#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t slow_speed = 0x30000;
constexpr uint8_t standing_kind = 4;
constexpr uint8_t standing_pause = 12;  // +143 on the first pause frame: 13 frames in all

const shell_table speeds = shell_table_of(pshl0b_00_spd_tbl, 1, "pshl0b_00_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row straight = {0, false, 0, 0, true, &speeds, 0, 89, 54, 1, 0, false};
const shell_kind_row slow = {2, true, shell_list_of_kind, 3, true, nullptr, slow_speed, 89, 54, 0, 0, false};
const shell_kind_row standing = {0, true, standing_kind, 15, true, nullptr, 0, 89, 54, 0, 0, false};

// pshl0b_00_time_tbl[strength]; a strength past it reads no life and reports one hole.
int16_t straight_life(uint32_t strength) { return shell_cell(pshl0b_00_time_tbl, strength, "pshl0b_00_time_tbl"); }

uint8_t& last_marker(HITCK_WORK* s) { return s->wk.kind[2]; }  // +34

}  // namespace

extern "C" {

void pshl0b_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0b_00_jmp_tbl__45, "pshl0b_00_jmp_tbl__45"); }
void pshl0b_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0b_01_jmp_tbl__53, "pshl0b_01_jmp_tbl__53"); }
void pshl0b_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0b_04_jmp_tbl__124, "pshl0b_04_jmp_tbl__124"); }

void pshl0b_00_int(HITCK_WORK* s) { shell_kind_int(s, straight, straight_life(s->strength)); }

// The life as one 32-bit 180 clears +30, the ended-by-itself flag.
void pshl0b_01_int(HITCK_WORK* s) {
  shell_kind_int(s, slow);
  s->wk.timer1 = 0;
  last_marker(s) = s->wk.frame_b3;
}

// No speed and no life: the life word keeps what the record held.
void pshl0b_04_int(HITCK_WORK* s) {
  shell_kind_int(s, standing, s->wk.timer0);
  s->wk.speed_x = s->wk.speed_y = s->wk.accel_x = s->wk.accel_y = 0;
}

void pshl0b_00_mov(HITCK_WORK* s) { shell_mov(s); }

void pshl0b_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  if (s->wk.frame_b3 != last_marker(s)) {
    last_marker(s) = s->wk.frame_b3;
    if (s->hit_count != 0) {
      s->hit_count--;
      pshl_tbl_set(s, shell_kind_u8(s));
    }
  }
  bool flying = shell_on_screen_with_life(s);
  if (!flying || shell_ended(s)) {
    s->wk.timer1 = 1;
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

// Stands: neither moves, tests the screen nor counts a life.
void pshl0b_04_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s), standing_pause, false)) return;
  if (shell_owner_hit(shell_owner(s))) {
    s->wk.shown = 0;
    shell_end_flight(s);
    return;
  }
  if (shell_ended(s)) shell_end_flight(s);
  shell_char_move(s);
}

void pshl0b_00_die(HITCK_WORK* s) { shell_call(pshl0b_00_die_tbl__157, s->wk.rtn[0], "pshl0b_00_die_tbl__157", s); }
void pshl0b_01_die(HITCK_WORK* s) { shell_call(pshl0b_01_die_tbl__178, s->wk.rtn[0], "pshl0b_01_die_tbl__178", s); }
void pshl0b_04_die(HITCK_WORK* s) { shell_call(pshl0b_04_die_tbl__202, s->wk.rtn[0], "pshl0b_04_die_tbl__202", s); }

void pshl0b_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
