// The resident effects' set-ups of fighters 0x16-0x2e, 0x1e's companion set-up, and the objects
// of 0x17, 0x1a and 0x1b-0x1d that run the plain steps: the pairs of 0x17 and 0x1b-0x1d are not
// drawn in their int frame. 0x1e, 0x22, 0x25, 0x26, 0x29, 0x2b and 0x2c bring the pair of 0x01,
// 0x16 the single object of 0x02.
#include "game/effects/resident_effects.h"

namespace {

constexpr int8_t below = -1, above = 1;

// The int of the objects hidden in their first frame: set up as usual, then not drawn.
void int_hidden(WORK* w, void (*follow)(WORK*)) {
  resident_int(w, follow, resident_blend);
  w->shown = 0;
}

}  // namespace

extern "C" {

// ---- Set-ups ----

void efct16_set(PLW* p) { resident_make(p, efct_move_0017AAB0); }
void efct17_set(PLW* p) {
  free_set_00181E80(p);
  efct_set_00181EF0(p);
}
void efct18_set(PLW* p) { resident_make(p, efct18_move); }
void efct19_set(PLW* p) { resident_make(p, efct19_move); }
void efct1a_set(PLW* p) { resident_make(p, efct1a_move); }
void efct1b_set(PLW* p) {
  free_set_00182D40(p);
  efct_set_00182DB0(p);
}
void efct1c_set(PLW* p) { efct1b_set(p); }
void efct1d_set(PLW* p) { efct1b_set(p); }
void efct1e_set(PLW* p) { efct01_set(p); }
void efct1f_set(PLW* p) {
  free_set_00183310(p);
  efct_set_00183380(p);
}
void efct22_set(PLW* p) { efct01_set(p); }
void efct25_set(PLW* p) { efct01_set(p); }
void efct26_set(PLW* p) { efct01_set(p); }
void efct29_set(PLW* p) { efct01_set(p); }
void efct2b_set(PLW* p) { efct01_set(p); }
void efct2c_set(PLW* p) { efct01_set(p); }
void efct2d_set(PLW* p) { resident_make(p, efct2d_move); }
void efct2e_set(PLW* p) { resident_make(p, efct2e_move); }

// The companion of 0x1e: held (+0 = 255) and named in the player's +20, in front of it.
void pet1e_set(PLW* p) { efct_set_001AEBA0(p); }

// ---- 0x17's pair ----

void free17_move(WORK* w) { resident_entry(w, free17_jmp_tbl__54, "free17_jmp_tbl__54", below); }
void efct17_move(WORK* w) { resident_entry(w, efct17_jmp_tbl__61, "efct17_jmp_tbl__61", above); }
void free17_char_set(WORK* w) { free_char_set(w); }
void efct17_char_set(WORK* w) { efct_char_set(w); }
void free17_int(WORK* w) { int_hidden(w, free17_char_set); }
void efct17_int(WORK* w) { int_hidden(w, efct17_char_set); }
void free17_mov(WORK* w) { resident_mov(w, free17_char_set); }
void efct17_mov(WORK* w) { resident_mov(w, efct17_char_set); }
void efct17_die(WORK* w) { resident_die(w); }
void efct17_ers(WORK* w) { resident_ers(w); }

// ---- 0x1a ----

void efct1a_move(WORK* w) { resident_entry(w, efct1a_jmp_tbl__44, "efct1a_jmp_tbl__44", below); }
void efct1a_char_set(WORK* w) { free_char_set(w); }
void efct1a_int(WORK* w) { resident_int(w, efct1a_char_set, resident_blend); }
void efct1a_mov(WORK* w) { resident_mov(w, efct1a_char_set); }
void efct1a_die(WORK* w) { resident_die(w); }
void efct1a_ers(WORK* w) { resident_ers(w); }

// ---- The pair of 0x1b, 0x1c and 0x1d ----

void free1e_move(WORK* w) { resident_entry(w, free1e_jmp_tbl__72, "free1e_jmp_tbl__72", below); }
void efct1b_move(WORK* w) { resident_entry(w, efct1b_jmp_tbl__79, "efct1b_jmp_tbl__79", above); }
void free1e_char_set(WORK* w) { free_char_set(w); }
void efct1b_char_set(WORK* w) { efct_char_set(w); }
void free1e_int(WORK* w) { int_hidden(w, free1e_char_set); }
void efct1b_int(WORK* w) { int_hidden(w, efct1b_char_set); }
void free1e_mov(WORK* w) { resident_mov(w, free1e_char_set); }
void efct1b_mov(WORK* w) { resident_mov(w, efct1b_char_set); }
void efct1b_die(WORK* w) { resident_die(w); }
void efct1b_ers(WORK* w) { resident_ers(w); }

}  // extern "C"
