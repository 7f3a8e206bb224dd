// Character 0x01's shot: one hit, reflectable, drawn in the owner's palette plus its kind. A hit
// or clash always spends it, so its flight has no hit pause.
#include "game/shells/shell_template.h"

namespace {

const shell_table speeds = shell_table_of(pshl01_00_spd_tbl, 1, "pshl01_00_spd_tbl");
const shell_kind_row row = {0, false, shell_list_of_kind, 0, true, &speeds, 0, 87, 64, 1, 0, false};

}  // namespace

extern "C" {

void pshl01_00_int(HITCK_WORK* s) {
  shell_kind_int(s, row);
  s->wk.pal_base = static_cast<int16_t>(shell_owner(s)->wk.pal_base + shell_kind_u8(s));
}

void pshl01_00_mov(HITCK_WORK* s) { shell_mov_unpaused(s); }

void pshl01_00_die(HITCK_WORK* s) { shell_call(pshl01_00_die_tbl__72, s->wk.rtn[0], "pshl01_00_die_tbl__72", s); }

void pshl01_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
