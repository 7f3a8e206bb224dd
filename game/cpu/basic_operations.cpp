// The CPU's basic operations, families 0-3: waits and guarded waits, walks to a distance or for a
// time, dashes, the run and the escape roll, the two jump starts, the normal attacks and the
// gauge charge and MAX activation. Each either starts an action that runs from this frame on or
// goes on with the next instruction at once.
#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"

using namespace cpu_read;
using namespace cpu_moves;

namespace {

constexpr uint8_t run_groove = 0xFF;   // +485: the groove runs forward and dashes back
constexpr uint8_t dash_groove = 1;     // +485: the groove dashes both ways
constexpr uint8_t charge_groove = 3;   // +489: the gauge charges by hand
constexpr uint8_t max_groove = 4;      // +489: MAX activation
constexpr int16_t max_gauge_floor = 71;
constexpr uint32_t anim_dash_forward = 32;
constexpr uint32_t anim_dash_back = 33;
constexpr uint32_t anim_run = 37;
constexpr int16_t run_marker = 4;      // +518 while the CPU runs
constexpr uint8_t error_jump_mode = 5;
constexpr uint8_t error_jump_fixed = 6;

uint8_t dash_kind(const PLW* p) { return p->groove_props[0]; }  // +485
uint8_t evasion_kind(const PLW* p) { return p->groove_props[3]; }  // +488

void wait(PLW* p, uint8_t kind) {
  start_action(p, 0, kind);
  em_read0_sub(p);
}

void walk(PLW* p, uint8_t dir) {
  p->cpu_direction = dir;
  direction(p) = dir;
  routine(p, 1, 0, 2, 0);
}

// The reaction delay: the level's base delay and a random correction.
void reaction_delay(PLW* p, uint8_t kind) {
  int16_t t = static_cast<int16_t>(em_hansya__2098[level_row(p)] + em_nando_adj__2097[cpu_call::Rnd() & 31]);
  p->cpu_timer = t > 0 ? t : 0;
  if (t > 0) {
    wait(p, kind);
  } else {
    go_on(p);
  }
}

// Reads the operands into +1178 and, when asked, +1194; false when the read has stopped.
bool target_operands(PLW* p, bool timed) {
  uint16_t d = fetch_word();
  p->cpu_operand = d;
  if (timed) p->cpu_timer = static_cast<int16_t>(fetch_word());
  return !stopped();
}

void walk_closer(PLW* p, uint8_t kind) {
  if (p->cpu_operand < p->distance) {
    walk(p, 0);
    start_action(p, 1, kind);
  } else {
    go_on(p);
  }
}

void walk_away(PLW* p, uint8_t kind) {
  if (p->cpu_operand >= p->distance) {
    walk(p, 1);
    start_action(p, 1, kind);
  } else {
    go_on(p);
  }
}

void walk_to(PLW* p, uint8_t kind) {
  if (within_reach(p->cpu_operand, p->distance)) {
    go_on(p);
    return;
  }
  routine(p, 1, 0, 2, 0);
  start_action(p, 1, kind);
  uint8_t dir = p->cpu_operand >= p->distance ? 1 : 0;
  p->cpu_direction = dir;
  direction(p) = dir;
}

void dash(PLW* p, uint8_t dir, uint32_t anim) {
  p->crouching = 0;
  routine(p, 1, 0, 9, 0);
  start_action(p, 1, 8);
  cpu_call::ef_smoke_dash_set(p, p->wk.facing);
  direction(p) = dir;
  cpu_call::pl_char_set(p, 0, anim);
  p->cpu_direction = dir;
}

void run(PLW* p, uint8_t kind) {
  routine(p, 1, 0, 0x10, 0);
  start_action(p, 1, kind);
  cpu_call::ef_smoke_dash_set(p, p->wk.facing);
  p->cpu_direction = 1;
  direction(p) = 1;
  cpu_call::pl_char_set(p, 0, anim_run);
  p->input_copy = run_marker;
}

// A guarded attack: the check decides whether the attack starts or the script goes on.
void attack_if(PLW* p, bool ok) {
  if (ok) {
    attack_start(p);
  } else {
    go_on(p);
  }
}

void normal_attack(PLW* p, uint8_t kind) {
  uint16_t w = fetch_word();
  if (stopped()) return;
  routine(p, 1, 0, 5, 0);
  start_action(p, 3, kind);
  cpu_call::cancel_time_set(p);
  p->step_339 = 0;
  p->attacking = 1;
  p->wk.facing = p->opponent_side;
  p->cpu_operand = w;
  em_atck_read(p, w);
}

// The three jump operands: first word, control word, parameter; false when the read has stopped.
bool jump_operands(PLW* p, uint16_t& first) {
  first = fetch_word();
  p->cpu_operand = first;
  p->cpu_jump_control = fetch_word();
  p->cpu_jump_param = fetch_word();
  return !stopped();
}

}  // namespace

extern "C" {

// ---- Family 0 ----
void read00(PLW* p) {
  uint16_t n = fetch_word();
  if (stopped()) return;
  p->cpu_timer = static_cast<int16_t>(n);
  wait(p, 0);
}

void read01(PLW* p) {
  if (p->crouching != 0) {
    go_on(p);
    return;
  }
  routine(p, 1, 0, 1, 0);
  start_action(p, 0, 1);
}

void read02(PLW* p) {
  if (p->crouching == 0) {
    go_on(p);
    return;
  }
  routine(p, 1, 0, 1, 2);
  start_action(p, 0, 2);
}

void read03(PLW* p) {
  if (opponent(p)->airborne == 1) {
    wait(p, 3);
  } else {
    go_on(p);
  }
}

void read04(PLW* p) {
  if (!target_operands(p, false)) return;
  if (opponent_low(p, p->cpu_operand)) {
    go_on(p);
  } else {
    wait(p, 4);
  }
}

void read05(PLW* p) { attack_if(p, cpu_call::auto_atck_set(p) != 0); }

// Waits for its count, or attacks at once when the reflex attack is possible: never goes on.
void read06(PLW* p) {
  uint16_t n = fetch_word();
  if (stopped()) return;
  wait(p, 6);
  p->cpu_timer = static_cast<int16_t>(n);
  if (cpu_call::auto_atck_set(p) != 0) attack_start(p);
}

void read07(PLW* p) {
  if (!target_operands(p, false)) return;
  int16_t edge;
  if (!shell_edge(p, false, edge) || shell_near(p, edge, p->cpu_operand)) {
    go_on(p);
  } else {
    wait(p, 7);
  }
}

void read08(PLW* p) {
  if (p->cpu_stance == stance_wait) {
    read0b(p);
  } else {
    reaction_delay(p, 8);
  }
}

void read09(PLW* p) {
  if (p->live_shells != 0 && p->registered_work != 0) {
    wait(p, 9);
  } else {
    go_on(p);
  }
}

void read0a(PLW* p) {
  if (cpu_call::em_catch_ck(p) != 0) {
    go_on(p);
  } else {
    wait(p, 0xA);
  }
}

void read0b(PLW* p) { reaction_delay(p, 0); }

void read0c(PLW* p) {
  start_action(p, 0, 8);
  p->cpu_timer = 1;
  em_read0_sub(p);
}

void read0d(PLW* p) {
  uint16_t n = fetch_word();
  if (stopped()) return;
  p->cpu_timer = static_cast<int16_t>(n);
  start_action(p, 0, 8);
  em_read0_sub(p);
}

void read0e(PLW* p) {
  if (!target_operands(p, true)) return;
  if (p->cpu_operand < p->distance) {
    wait(p, 0xB);
  } else {
    go_on(p);
  }
}

void read0f(PLW* p) {
  if (!target_operands(p, true)) return;
  if (p->cpu_operand >= p->distance) {
    wait(p, 0xC);
  } else {
    go_on(p);
  }
}

void read010(PLW* p) {
  if (cpu_call::em_catch_ck2(p) != 0) {
    go_on(p);
  } else {
    wait(p, 0xD);
  }
}

void read011(PLW* p) { attack_if(p, cpu_call::pl0f_auto_atck(p) != 0); }

void read012(PLW* p) {
  start_action(p, 0, 5);
  p->step_339 = 0;
  em_read0_sub(p);
}

// ---- Family 1 ----
void read10(PLW* p) {
  if (target_operands(p, false)) walk_closer(p, 0);
}
void read11(PLW* p) {
  if (target_operands(p, false)) walk_away(p, 1);
}
void read12(PLW* p) {
  if (target_operands(p, false)) walk_to(p, 2);
}

void read13(PLW* p) {
  uint16_t n = fetch_word();
  if (stopped()) return;
  p->cpu_timer = static_cast<int16_t>(n);
  walk(p, 0);
  start_action(p, 1, 3);
}

void read14(PLW* p) {
  uint16_t n = fetch_word();
  if (stopped()) return;
  p->cpu_timer = static_cast<int16_t>(n);
  walk(p, 1);
  start_action(p, 1, 4);
}

void read15(PLW* p) {
  if (target_operands(p, true)) walk_closer(p, 5);
}
void read16(PLW* p) {
  if (target_operands(p, true)) walk_away(p, 6);
}
void read17(PLW* p) {
  if (target_operands(p, true)) walk_to(p, 7);
}

void read18(PLW* p) {
  if (evasion_kind(p) == 0) {
    go_on(p);
    return;
  }
  start_action(p, 1, 8);
  cpu_call::pl_escape_set(p);
}

void read19(PLW* p) {
  if (dash_kind(p) == dash_groove) {
    dash(p, 1, anim_dash_forward);
  } else {
    go_on(p);
  }
}

void read1a(PLW* p) {
  if (dash_kind(p) != 0) {
    dash(p, 0xFF, anim_dash_back);
  } else {
    go_on(p);
  }
}

void read1b(PLW* p) {
  if (dash_kind(p) != run_groove) {
    skip_bytes(2);
    go_on(p);
    return;
  }
  uint16_t n = fetch_word();
  if (stopped()) return;
  p->cpu_timer = static_cast<int16_t>(n);
  run(p, 9);
  p->crouching = 0;
}

void read1c(PLW* p) {
  if (dash_kind(p) != run_groove) {
    skip_bytes(2);
    go_on(p);
    return;
  }
  if (!target_operands(p, false)) return;
  if (p->cpu_operand < p->distance) {
    run(p, 0xA);
  } else {
    go_on(p);
  }
}

// ---- Family 2 ----
// A jump whose start step is drawn: step 7 three times in four, else 10.
void read20(PLW* p) {
  p->wk.rtn[1] = 3;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  start_action(p, 2, 0);
  p->wk.rtn[2] = (cpu_call::Rnd() & 3) != 0 ? 7 : 10;
  uint16_t first;
  if (!jump_operands(p, first)) return;
  em_atck_read(p, first);
  p->cpu_direction = static_cast<uint8_t>(p->cpu_jump_control >> 8);
  uint8_t m = p->cpu_jump_control & 0x7F;
  p->cpu_jump_mode = m;
  if (m == 2) p->cpu_timer = static_cast<int16_t>(p->cpu_jump_param);
  if (m > 3) error(p, error_jump_mode, m);
}

void read22(PLW* p) {
  skip_bytes(6);
  p->cpu_jump_control &= 0xFF00;
  go_on(p);
}

// A jump with a fixed start step; the first word is not an attack word.
void read23(PLW* p) {
  p->cpu_attack_bits = 1;
  routine(p, 1, 0, 3, 7);
  start_action(p, 2, 0);
  uint16_t first;
  if (!jump_operands(p, first)) return;
  p->throw_kind = static_cast<uint8_t>(first >> 8);
  p->cpu_direction = static_cast<uint8_t>(p->cpu_jump_control >> 8);
  p->attack_stance = static_cast<uint8_t>(first);
  p->cpu_jump_mode = p->cpu_jump_control & 0x7F;
  uint8_t m = p->cpu_jump_control & 0xF;  // bits 4-6 pass unchecked
  if (m == 2) p->cpu_timer = static_cast<int16_t>(p->cpu_jump_param);
  if (m > 3) error(p, error_jump_fixed, m);
}

// ---- Family 3 ----
void read30(PLW* p) { normal_attack(p, 0); }

void read31(PLW* p) {
  normal_attack(p, 1);
  if (!stopped()) p->cpu_attack_flag = 1;
}

void read32(PLW* p) {
  if (p->groove_kind != charge_groove || p->max_timer != 0) {
    skip_bytes(2);
    go_on(p);
    return;
  }
  uint16_t n = fetch_word();
  if (stopped()) return;
  start_action(p, 3, 2);
  cpu_call::sp_gauge_up_set(p);
  p->step_339 = 0;
  p->cpu_timer = static_cast<int16_t>(n);
}

void read33(PLW* p) {
  skip_bytes(2);
  if (p->groove_kind == max_groove && p->max_timer == 0 && p->groove_gauge > max_gauge_floor &&
      cpu_call::max_start_ok_ck(p) != 0) {
    start_action(p, 3, 3);
    cpu_call::max_start_set(p);
    p->step_339 = 0;
  } else {
    go_on(p);
  }
}

}  // extern "C"
