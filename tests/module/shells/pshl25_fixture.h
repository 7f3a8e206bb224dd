// Fighter 0x25's shells on the shared shell fixture (shell_fixture.h): shells made as the
// fighter's starter makes them, the vanish sub-steps of kinds 1-6 bound to models of their own
// rules while their routines are reached by name, and the data tables filled with small known
// values.
#pragma once
#include <stdint.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

namespace shell25_test {

using namespace shell_test;

constexpr int32_t one = 0x10000;

// The starter's fields: the kind's entry, +140 from the owner's +140, +33 = index, +36 = 2, the
// owner's count raised per shell and its +940 the last one made. Kind 0 makes the pair, index 0
// (with the owner's +960 = 1) and then index 1. A kind past the table makes nothing.
inline HITCK_WORK* start_one(PLW* o, uint8_t kind, uint8_t index) {
  uint32_t cells = sizeof pshl25_set_tbl__38 / sizeof pshl25_set_tbl__38[0];
  uint32_t entry = kind < cells ? pshl25_set_tbl__38[kind] : 0;
  HITCK_WORK* s = shell_create_checked(o, {entry, kind, true}, cells, "pshl25_set_tbl__38");
  if (s == nullptr) return nullptr;
  s->wk.kind[shell_kind2_byte] = index;
  shell_count_up(o);
  return s;
}
inline HITCK_WORK* start(PLW* o, uint8_t kind, uint8_t index = 0) {
  if (kind != 0) return start_one(o, kind, index);
  if (start_one(o, 0, 0) != nullptr) o->char_work[0] = 1;
  return start_one(o, 0, 1);
}

// The vanish sub-steps of kinds 1-6: step 0 counts +5 on, detaches and steps the animation (kind
// 5 starts animation 12 instead); step 1 steps it and at its end hides the shell for the erase.
inline void model_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_char_move(s);
}
inline void model_die0_12(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_anim(s, 12);
}
inline void model_die1(HITCK_WORK* s) {
  shell_char_move(s);
  if (!shell_ended(s)) return;
  s->wk.rtn[0] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
}

// Kind 0's timelines: upper 33 from index 20 on, lower 41 from index 20 on (32 and 40 before);
// kind 7's timeline t: 24 + t up to index 9, then 30 + (t % 3).
inline void fill_tables() {
  for (int n = 0; n < 48; n++) {
    pshl25_00_mv0_tbl0__92[n] = static_cast<uint8_t>(n < 20 ? 32 : 33);
    pshl25_00_mv0_tbl1__93[n] = static_cast<uint8_t>(n < 20 ? 40 : 41);
  }
  uint8_t* fans[] = {pshl25_07_mv0_tbl0__582, pshl25_07_mv0_tbl1__583, pshl25_07_mv0_tbl2__584,
                     pshl25_07_mv0_tbl3__585, pshl25_07_mv0_tbl4__586, pshl25_07_mv0_tbl5__587,
                     pshl25_07_mv0_tbl6__588, pshl25_07_mv0_tbl7__589, pshl25_07_mv0_tbl8__590};
  for (int t = 0; t < 9; t++) {
    for (int n = 0; n < 32; n++) fans[t][n] = static_cast<uint8_t>(n < 10 ? 24 + t : 30 + t % 3);
  }
  // Arcs {y speed i - 2, acceleration 0}; the tables' last record of strength 0 is index 3.
  int32_t* rates[] = {pshl25_07_rate0__557, pshl25_07_rate1__558, pshl25_07_rate2__559};
  int32_t records[] = {4, 6, 6};
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < records[r]; i++) {
      rates[r][2 * i] = (i - 2) * one;
      rates[r][2 * i + 1] = 0;
    }
  }
  for (int s = 0; s < 3; s++) {
    pshl25_02_spd_tbl[2 * s] = pshl25_06_spd_tbl[2 * s] = (3 + s) * one;
    pshl25_02_spd_tbl[2 * s + 1] = pshl25_06_spd_tbl[2 * s + 1] = -one;
  }
}

// After the boot's fix-ups: the vanish sub-steps not built yet bound to the models, the data
// tables filled.
inline void bind_tables() {
  uint32_t* twos[] = {pshl25_01_die_tbl__206, pshl25_02_die_tbl__253, pshl25_03_die_tbl__353,
                      pshl25_05_die_tbl__474, pshl25_06_die_tbl__529};
  for (uint32_t* t : twos) {
    t[0] = port_slot_of(t == pshl25_05_die_tbl__474 ? model_die0_12 : model_die0);
    t[1] = port_slot_of(model_die1);
  }
  fill_tables();
}

// The handler tables as the boot fills them, then bind_tables; both players character 0x25 on
// their floor.
inline void begin() {
  fresh(0x25);
  port_apply_fixups(port_fixup_list1);
  bind_tables();
  for (PLW& p : player_work) p.floor_y = 0;
}

}  // namespace shell25_test
