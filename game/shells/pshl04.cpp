// Character 0x04's shell: a one-hit object held in front of its owner while the owner's special
// frames carry their second marker; not in the owner's books, no freeze, no vanish animation.
#include "game/shells/shell_template.h"

extern "C" {

void pshl04_move(HITCK_WORK* s) { shell_kind_entry(s, pshl04_move_jmp_tbl__44, "pshl04_move_jmp_tbl__44"); }

void type00_int_0029D000(HITCK_WORK* s) {
  shell_held_int(s, {0, s->strength, 0, 0, 0});
  type00_mov_0029D0F0(s);
}

void pshl04_die(HITCK_WORK* s) { shell_hide_to_erase(s); }

void pshl04_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
