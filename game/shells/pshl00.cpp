// Character 0x00's shot: kinds 0 and 1 the specials' one-hit shots (kind 1 changes its look after
// strength + 19 flight frames), kinds 2 and up the super's shot of strength + 3 hits.
#include "game/shells/shell_template.h"

namespace {

constexpr uint8_t changing_kind = 1;
constexpr uint32_t changing_strengths = 3;  // strengths 0-2 change their look
constexpr int16_t change_after = 19;         // + strength flight frames
constexpr uint32_t changed_anim = 10;        // + strength

const shell_table special_speeds = shell_table_of(pshl00_00_spd_tbl, 1, "pshl00_00_spd_tbl");
const shell_table super_speeds = shell_table_of(pshl00_01_spd_tbl, 1, "pshl00_01_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row rows[] = {
    {0, false, 0, 0, true, &special_speeds, 0, 87, 64, 1, 0, false},
    {0, false, 1, 3, true, &special_speeds, 0, 87, 64, 1, 0, false},
    {2, true, shell_list_of_kind, 6, false, &super_speeds, 0, 87, 64, 0, 0, false},
};

}  // namespace

extern "C" {

void pshl00_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl00_00_jmp_tbl__47, "pshl00_00_jmp_tbl__47"); }
void pshl00_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl00_01_jmp_tbl__55, "pshl00_01_jmp_tbl__55"); }

void pshl00_00_int(HITCK_WORK* s) {
  uint32_t k = shell_kind_u8(s);
  shell_kind_int(s, rows[k < 2 ? k : 2]);
  if (k == changing_kind && s->strength < changing_strengths) s->wk.timer1 = static_cast<int16_t>(s->strength + change_after);
}

void pshl00_00_mov(HITCK_WORK* s) { shell_mov(s); }

// The look changes at the start of a flight frame, never in a freeze or pause frame.
void pshl00_01_mov(HITCK_WORK* s) {
  if (s->freeze == 0 && s->wk.rtn[0] == 0 && s->wk.timer1 != 0) {
    int16_t t = s->wk.timer1;
    s->wk.timer1 = static_cast<int16_t>(t - 1);
    if (t == 1) shell_anim(s, s->strength + changed_anim);
  }
  shell_mov(s);
}

void pshl00_00_die(HITCK_WORK* s) { shell_call(pshl00_00_die_tbl__129, s->wk.rtn[0], "pshl00_00_die_tbl__129", s); }

void pshl00_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
