// The steps that carry out a dash once it has started: the hop of a forward or back dash (with
// the back dash's recovery) and the run some characters have instead of a forward dash, which
// slides to a stop by a twelfth of its speed a frame. The dash and run modes pick them by the
// step byte. Rates come from the disc, so a record outside module memory gives zero speeds.
#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t dash_rates = 2;  // +908: forward x, y speed, x, y acceleration, then back
constexpr uint32_t run_rates = 4;   // +916: the run's x speed
constexpr uint8_t frame_last = 0x80;
constexpr uint16_t lever_forward = 0x4;

bool dash_forward(const PLW* p) { return static_cast<int8_t>(p->wk.kind[2]) == 1; }
int32_t negate(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

// Word i of a rates record, 0 and a hole when the record lies outside module memory.
int32_t rate_word(PLW* p, uint32_t record, uint32_t i, const char* hole) {
  uint32_t base = p->rates[record];
  if (!port_in_module(base, 4ull * (i + 1))) {
    port_asm_hole(hole);
    return 0;
  }
  return static_cast<int32_t>(port_read32(base + 4 * i));
}

void run_stop(PLW* p, int32_t deceleration) {
  p->wk.accel_x = deceleration;
  p->wk.rtn[2]++;
  pl_rune_sd(p);
  pl_char_set(p, 0, 38);
}

// A human's run and slide give way to a roll, a gauge charge, an attack or a jump, in that order.
bool run_cancel(PLW* p, bool mark_jump) {
  if (play_call::pl_escape_ck(p) != 0) {
    play_call::pl_escape_set(p);
    return true;
  }
  if (play_charge(p) || play_attack(p)) return true;
  if (pl_jump_ck(p) != 0) {
    if (mark_jump) p->jump_kind = 1;
    play_call::pl_jump_set(p);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

int32_t rate_dash0(PLW* p) {
  p->crouching = 0;
  p->airborne = 0;
  p->wk.rtn[2]++;
  p->wk.timer0 = dash_forward(p) ? 2 : 3;
  return 0;
}

int32_t rate_dash1(PLW* p) {
  if (--p->wk.timer0 <= 0) {
    p->airborne = 1;
    p->wk.rtn[2]++;
    uint32_t first = dash_forward(p) ? 0 : 4;
    const char* hole = "dash rate outside module memory";
    p->wk.speed_x = rate_word(p, dash_rates, first, hole);
    p->wk.speed_y = rate_word(p, dash_rates, first + 1, hole);
    p->wk.accel_x = rate_word(p, dash_rates, first + 2, hole);
    p->wk.accel_y = rate_word(p, dash_rates, first + 3, hole);
    if (dash_forward(p)) {
      pl_fstep_sd(p);
    } else {
      pl_bstep_sd(p);
    }
    if (p->wk.facing == 0) {
      p->wk.speed_x = negate(p->wk.speed_x);
      p->wk.accel_x = negate(p->wk.accel_x);
    }
  }
  pl_char_move(p);
  return 0;
}

int32_t rate_dash2(PLW* p) {
  pl_char_move(p);
  pl_at_mv_x(p);
  rate_add_nm(p);
  if (p->floor_y < p->wk.y_int) return 0;
  // Held on the floor until the dash animation stands on its last frame.
  land_pos_set(p);
  if ((p->wk.frame_flags & frame_last) == 0) return 0;
  play_call::ef_gr_set(p, 0, 0);
  p->round_flag = 0;
  p->airborne = 0;
  if (dash_forward(p)) {
    play_call::pl_to_normal(p);
    p->wk.rtn[2]++;
    pl_fstepe_sd(p);
    pl_char_set(p, 0, 34);
  } else {
    p->wk.timer0 = 3;
    p->wk.rtn[2]++;
    pl_bstepe_sd(p);
    pl_char_set(p, 0, 35);
  }
  return 0;
}

int32_t rate_dash3(PLW* p) {
  if (--p->wk.timer0 <= 0) {
    pl_routine_set(p, 0, 0, 0);
    pl_to_clr(p);
    p->crouching = 0;
    p->wk.rtn[2]++;
  }
  return 0;
}

int32_t rate_run0(PLW* p) {
  pl_char_move(p);
  if (p->wk.frame_b3 != 0) return 0;
  p->crouching = 0;
  p->wk.rtn[2]++;
  int32_t speed = rate_word(p, run_rates, 0, "run rate outside module memory");
  p->wk.speed_x = p->wk.facing == 0 ? negate(speed) : speed;
  p->wk.speed_y = p->wk.accel_x = p->wk.accel_y = 0;
  p->wk.timer0 = 0;
  pl_fstep_sd(p);
  pl_char_set(p, 0, 37);
  return 0;
}

int32_t rate_run1(PLW* p) {
  pl_rate_add_x(p);
  int32_t deceleration = negate(p->wk.speed_x) / 12;
  if (p->cpu != 0) {
    if (p->wk.timer0 != 0) {
      p->wk.timer0--;
      pl_char_move(p);
    } else {
      run_stop(p, deceleration);
    }
    return 0;
  }
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
  } else if ((p->lever_opponent[0] & lever_forward) == 0) {
    run_stop(p, deceleration);
  }
  if (!run_cancel(p, true)) pl_char_move(p);
  return 0;
}

int32_t rate_run2(PLW* p) {
  pl_char_move(p);
  pl_rate_add_x(p);
  if (p->cpu == 0 && run_cancel(p, false)) return 0;
  int32_t speed = p->wk.speed_x, accel = p->wk.accel_x;
  // Zero counts as the negative side, so a run toward smaller x slides one frame longer.
  bool sliding = (speed > 0 && accel < 0) || (speed <= 0 && accel > 0);
  if (!sliding) play_call::pl_to_normal(p);
  return 0;
}

}  // extern "C"
