// Character 0x0d's shots: eleven kinds in five families (0, 1, 2-4, 5-7, 8-10) that differ only
// in their set-up; all end below the owner's floor with the set-off sound, and kinds 1 and 8-10
// also fly vertically.
#include "game/shells/shell_template.h"

namespace {

const shell_table speeds = shell_table_of(pshl0d_00_spd_tbl, 1, "pshl0d_00_spd_tbl");
const shell_table air_speeds = shell_table_of(pshl0d_01_spd_tbl, 2, "pshl0d_01_spd_tbl");
const shell_table rising_speeds = shell_table_of(pshl0d_06_spd_tbl, 2, "pshl0d_06_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed. Kinds 2-4
// end at their first clash whatever hits they have left.
const shell_kind_row kind_0 = {0, false, shell_list_of_kind, 0, true, &speeds, 0, 87, 64, 1, 0, false};
const shell_kind_row kind_1 = {0, false, shell_list_of_kind, 3, true, &air_speeds, 0, 58, 54, 1, 0, true};
const shell_kind_row kinds_2_4 = {0, true, shell_list_of_kind, 6, true, &speeds, 0, 87, 64, 1, 1, false};
const shell_kind_row kinds_5_7 = {0, true, shell_list_of_kind, 9, true, &speeds, 0, 87, 64, 0, 0, false};
const shell_kind_row kinds_8_10 = {0, true, shell_list_of_kind, 12, true, &rising_speeds, 0, 62, 49, 0, 0, true};

}  // namespace

extern "C" {

void pshl0d_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0d_00_jmp_tbl__45, "pshl0d_00_jmp_tbl__45"); }
void pshl0d_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0d_01_jmp_tbl__53, "pshl0d_01_jmp_tbl__53"); }
void pshl0d_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0d_02_jmp_tbl__61, "pshl0d_02_jmp_tbl__61"); }
void pshl0d_05_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0d_05_jmp_tbl__69, "pshl0d_05_jmp_tbl__69"); }
void pshl0d_08_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0d_08_jmp_tbl__77, "pshl0d_08_jmp_tbl__77"); }

void pshl0d_00_int(HITCK_WORK* s) { shell_kind_int(s, kind_0); }
void pshl0d_01_int(HITCK_WORK* s) { shell_kind_int(s, kind_1); }
void pshl0d_02_int(HITCK_WORK* s) { shell_kind_int(s, kinds_2_4); }
void pshl0d_05_int(HITCK_WORK* s) { shell_kind_int(s, kinds_5_7); }
void pshl0d_08_int(HITCK_WORK* s) { shell_kind_int(s, kinds_8_10); }

void pshl0d_00_mov(HITCK_WORK* s) { shell_mov_floor(s); }

void pshl0d_00_die(HITCK_WORK* s) { shell_call(pshl0d_00_die_tbl__146, s->wk.rtn[0], "pshl0d_00_die_tbl__146", s); }

void pshl0d_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
