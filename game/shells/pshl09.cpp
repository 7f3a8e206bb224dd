// Character 0x09's shot: kinds 0 and 1 the specials' one-hit reflectable shots, kinds 2-4 and 5
// and up the two supers' shots of strength + 4 hits, each with its own speed table and offsets.
#include "game/shells/shell_template.h"

namespace {

const shell_table special_speeds = shell_table_of(pshl09_00_spd_tbl, 1, "pshl09_00_spd_tbl");
const shell_table super_speeds = shell_table_of(pshl09_01_spd_tbl, 1, "pshl09_01_spd_tbl");
const shell_table second_super_speeds = shell_table_of(pshl09_02_spd_tbl, 1, "pshl09_02_spd_tbl");

constexpr uint32_t second_super_first = 5;

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row rows[] = {
    {0, false, 0, 0, true, &special_speeds, 0, 120, 86, 1, 0, false},
    {0, false, 1, 3, true, &special_speeds, 0, 106, 51, 1, 0, false},
    {3, true, shell_list_of_kind, 6, true, &super_speeds, 0, 120, 86, 0, 0, false},
    {3, true, shell_list_of_kind, 6, true, &second_super_speeds, 0, 106, 51, 0, 0, false},
};

}  // namespace

extern "C" {

void pshl09_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl09_00_jmp_tbl__44, "pshl09_00_jmp_tbl__44"); }

void pshl09_00_int(HITCK_WORK* s) {
  uint32_t k = shell_kind_u8(s);
  shell_kind_int(s, rows[k < 2 ? k : k < second_super_first ? 2 : 3]);
}

void pshl09_00_mov(HITCK_WORK* s) { shell_mov(s); }

void pshl09_00_die(HITCK_WORK* s) { shell_call(pshl09_00_die_tbl__106, s->wk.rtn[0], "pshl09_00_die_tbl__106", s); }

void pshl09_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
