// Character 0x0f's straight shots: kinds 0 and 1 one-hit reflectable shots, kinds 2-4 shots of
// strength + 3 hits, kind 5 a fast shot of five hits at 8.0 a frame whatever the strength.
#include "game/shells/shell_template.h"

namespace {

const shell_table special_speeds = shell_table_of(pshl0f_00_spd_tbl, 1, "pshl0f_00_spd_tbl");
const shell_table several_speeds = shell_table_of(pshl0f_01_spd_tbl, 1, "pshl0f_01_spd_tbl");

constexpr int32_t fast_speed = 0x80000;

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row rows[] = {
    {0, false, shell_list_of_kind, 0, true, &special_speeds, 0, 87, 64, 1, 0, false},
    {0, false, shell_list_of_kind, 3, true, &special_speeds, 0, 87, 64, 1, 0, false},
    {2, true, shell_list_of_kind, 6, false, &several_speeds, 0, 87, 64, 0, 0, false},
    {2, true, shell_list_of_kind, 6, false, &several_speeds, 0, 87, 64, 0, 0, false},
    {2, true, shell_list_of_kind, 6, false, &several_speeds, 0, 87, 64, 0, 0, false},
    {4, false, shell_list_of_kind, 10, false, nullptr, fast_speed, 87, 64, 0, 0, false},
};

}  // namespace

extern "C" {

void pshl0f_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0f_00_jmp_tbl__44, "pshl0f_00_jmp_tbl__44"); }

// A kind past the six (only rule modules and data patches make one) is not set up: it goes
// straight to its unseen vanish, which gives the owner's live-shell count back and frees the
// record, rather than holding the record and the count for the rest of the round.
void pshl0f_00_int(HITCK_WORK* s) {
  if (const shell_kind_row* r = shell_kind_row_at(rows, shell_kind_u8(s), "pshl0f_00_int kind")) {
    shell_kind_int(s, *r);
    return;
  }
  s->wk.char_data = shell_owner(s)->wk.char_data;
  shell_end_flight(s);
}

void pshl0f_00_mov(HITCK_WORK* s) { shell_mov(s); }

void pshl0f_00_die(HITCK_WORK* s) { shell_call(pshl0f_00_die_tbl__102, s->wk.rtn[0], "pshl0f_00_die_tbl__102", s); }

void pshl0f_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
