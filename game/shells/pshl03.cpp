// Character 0x03's shells: kind 0 the special's one-hit shot, kind 2 an intro's short shot, kind
// 1 an object that stands where it appeared and hits eleven times, with a nine-frame pause after
// each hit, while its owner stays in the special move; its end turns it into the second stage
// (kind 2 with one more hit and its own look), which goes on under the same tests.
#include "game/shells/shell_template.h"

namespace {

constexpr uint8_t special_mode = 8;
constexpr uint8_t standing_pause = 8;  // +143 at the first of nine pause frames
constexpr uint8_t intro_kind = 2;
constexpr int16_t intro_life = 28;

const shell_table speeds = shell_table_of(pshl03_00_spd_tbl, 1, "pshl03_00_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row shot = {0, false, 0, 0, true, &speeds, 0, 64, 60, 1, 0, false};
const shell_kind_row intro = {0, false, 0, 0, false, &speeds, 0, 64, 60, 1, 0, false};

}  // namespace

extern "C" {

void pshl03_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl03_00_jmp_tbl__47, "pshl03_00_jmp_tbl__47"); }
void pshl03_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl03_01_jmp_tbl__55, "pshl03_01_jmp_tbl__55"); }

void pshl03_00_int(HITCK_WORK* s) {
  if (shell_kind_u8(s) == intro_kind) {
    shell_kind_int(s, intro, intro_life);
  } else {
    shell_kind_int(s, shot);
  }
}

// The standard flight, hidden too when its life runs out on screen.
void pshl03_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  if (!shell_on_screen_with_life(s)) {
    s->wk.shown = 0;
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

// Every hit takes the list's first record; it does not move.
void pshl03_01_int(HITCK_WORK* s) { shell_int(s, {0, s->strength + 3u, 0, 92, 60, 60, 0, 10, true}); }

void pshl03_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  switch (shell_pause_count(s, standing_pause)) {
    case shell_pause::none: {
      PLW* o = shell_owner(s);
      if (shell_owner_in_mode(o, special_mode)) {
        int16_t t = s->wk.timer0;
        s->wk.timer0 = static_cast<int16_t>(t - 1);
        if (t > 0) break;
      }
      s->wk.shown = 0;
      s->wk.phase = work_phase_die;
      break;
    }
    case shell_pause::over:
      shell_to_flight(s);
      s->wk.live = 1;
      pshl_tbl_set2(s, 0);
      break;
    case shell_pause::first:
    case shell_pause::counting:
      break;
  }
  shell_char_move(s);
}

void pshl03_00_die(HITCK_WORK* s) { shell_call(pshl03_00_die_tbl__122, s->wk.rtn[0], "pshl03_00_die_tbl__122", s); }

void pshl03_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
