// Fighter 0x2e's shells: one starter for seven kinds, the entry that hands a shell to its kind
// and the kind to its phase table, the erase, and the end forms the bound kinds share. The kinds
// live in pshl2e_shots.cpp (0, 1), pshl2e_reflector_reach.cpp (2, 3) and pshl2e_bound.cpp (4-6).
#include "game/shells/pshl2e.h"

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t kinds = sizeof pshl2e_jmp_tbl__44 / sizeof pshl2e_jmp_tbl__44[0];

}  // namespace

namespace pshl2e {

void release_bound(HITCK_WORK* s, bool forget) {
  PLW* o = shell_owner(s);
  shell_release_move(s);
  s->wk.phase = work_phase_erase;
  shell_count_down(o);
  if (forget) o->registered_work = 0;
}

void twice_owner_scales(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell_double_scales(s, o);
  s->wk.scale_z = o->wk.scale_z;
}

}  // namespace pshl2e

extern "C" {

// A kind past the seven has no entry: the starter makes nothing (one hole naming the table and
// the kind, +940 = 0), so no record stands in the pool holding its owner's count.
uint32_t pshl2e_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = shell_create_checked(p, {port_slot_of(pshl2e_move), static_cast<uint8_t>(kind), false}, kinds,
                                       "pshl2e_jmp_tbl__44");
  if (s == nullptr) return 0;
  p->wk.target = port_addr(s);
  shell_count_up(p);
  return port_addr(s);
}

void pshl2e_move(HITCK_WORK* s) { shell_kind_entry_or_give_back(s, pshl2e_jmp_tbl__44, "pshl2e_jmp_tbl__44"); }

void pshl2e_00_move(HITCK_WORK* s) { shell_call(pshl2e_00_jmp_tbl__52, shell_phase(s), "pshl2e_00_jmp_tbl__52", s); }
void pshl2e_01_move(HITCK_WORK* s) { shell_call(pshl2e_01_jmp_tbl__110, shell_phase(s), "pshl2e_01_jmp_tbl__110", s); }
void pshl2e_02_move(HITCK_WORK* s) { shell_call(pshl2e_02_jmp_tbl__170, shell_phase(s), "pshl2e_02_jmp_tbl__170", s); }
void pshl2e_03_move(HITCK_WORK* s) { shell_call(pshl2e_03_jmp_tbl__249, shell_phase(s), "pshl2e_03_jmp_tbl__249", s); }
void pshl2e_04_move(HITCK_WORK* s) { shell_call(pshl2e_04_jmp_tbl__319, shell_phase(s), "pshl2e_04_jmp_tbl__319", s); }
void pshl2e_05_move(HITCK_WORK* s) { shell_call(pshl2e_05_jmp_tbl__361, shell_phase(s), "pshl2e_05_jmp_tbl__361", s); }
void pshl2e_06_move(HITCK_WORK* s) { shell_call(pshl2e_06_jmp_tbl__398, shell_phase(s), "pshl2e_06_jmp_tbl__398", s); }

void pshl2e_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
