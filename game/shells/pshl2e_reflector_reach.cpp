// Fighter 0x2e's reflector and reach. The reflector (kind 2) grows in front of its owner from a
// fifth to twice the owner's size in 10 frames, holds while special 2 runs, and shrinks back to
// the owner's size over 20 frames as it vanishes; it differs from 0x19's in those sizes, each axis
// growing and shrinking by the owner's own scale on that axis. The reach (kind 3) is 0x19's to
// the letter.
#include "game/shells/pshl2e.h"

#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t twentieth = 0x3D4CCCCD;  // 0.05

// Each axis grown (or shrunk) by `factor` of the owner's scale on that axis; the counter +144
// stepped down, its value before the step given back.
int32_t resize(HITCK_WORK* s, uint32_t factor, bool grow) {
  const PLW* o = shell_owner(s);
  float (*change)(float, uint32_t, float) = grow ? shell_plus_times : shell_minus_times;
  s->wk.scale_x = change(s->wk.scale_x, factor, o->wk.scale_x);
  s->wk.scale_y = change(s->wk.scale_y, factor, o->wk.scale_y);
  return s->wk.speed_x--;
}

}  // namespace

extern "C" {

// ---- Kind 2: the reflector ----

void pshl2e_02_pos(HITCK_WORK* s) { pshl19_02_pos(s); }

void pshl2e_02_int(HITCK_WORK* s) {
  pshl19_02_int(s);
  const PLW* o = shell_owner(s);
  s->wk.scale_x = shell_times(o->wk.scale_x, pshl2e::fifth);
  s->wk.scale_y = shell_times(o->wk.scale_y, pshl2e::fifth);
}

void pshl2e_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_call(pshl2e_02_mov_tbl__186, s->wk.rtn[0], "pshl2e_02_mov_tbl__186", s);
}

// The tenth frame sets twice the owner's scales exactly, whatever the sums reached. An owner hit,
// or whose own attack connected, hides it at once.
void pshl2e_02_mov0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (resize(s, pshl2e::fifth, true) == 1) {
    s->wk.rtn[0] = 1;
    pshl2e::twice_owner_scales(s);
  }
  if (shell_owner_hit(o) || o->attack_result != 0) {
    s->wk.rtn[0] = 0;
    s->wk.shown = 0;
    s->wk.phase = work_phase_die;
  }
  pshl2e_02_pos(s);
  shell_char_move(s);
}

void pshl2e_02_mov1(HITCK_WORK* s) { pshl19_02_mov1(s); }

void pshl2e_02_die(HITCK_WORK* s) { shell_call(pshl2e_02_die_tbl__225, s->wk.rtn[1], "pshl2e_02_die_tbl__225", s); }

// The vanish starts at twice the owner's size; the owner's special 2 goes on once +20 is clear.
void pshl2e_02_die0(HITCK_WORK* s) {
  pshl19_02_die0(s);
  pshl2e::twice_owner_scales(s);
}

// The twentieth shrink frame ends it, whether or not its animation has; the owner's count drops
// only then.
void pshl2e_02_die1(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (resize(s, twentieth, false) == 1) {
    s->wk.rtn[0] = s->wk.rtn[1] = 0;
    s->wk.shown = 0;
    s->wk.phase = work_phase_erase;
    o->registered_work = 0;
    shell_count_down(o);
  }
  shell_char_move(s);
}

// ---- Kind 3: the reach ----

void pshl2e_03_int(HITCK_WORK* s) { pshl19_03_int(s); }

void pshl2e_03_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_call(pshl2e_03_jmp_tblb__264, s->wk.rtn[2], "pshl2e_03_jmp_tblb__264", s);
}

void pshl2e_03_mov00(HITCK_WORK* s) { pshl19_03_mov00(s); }
void pshl2e_03_mov01(HITCK_WORK* s) { pshl19_03_mov01(s); }

// No vanish: the registration given back, the erase next frame; +940 keeps naming the record.
void pshl2e_03_die(HITCK_WORK* s) { pshl2e::release_bound(s, false); }

}  // extern "C"
