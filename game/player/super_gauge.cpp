// The super gauge of the six gauge types: gains and losses with their level and stock sounds, the
// MAX state of the types that have one, the hand charge of type 3, whether a super (and a
// level-3 super) may start and at which level, what starting one costs, the super flash, the
// provoke's gift to the opponent, the training refill and the MAX start checks.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/move_start.h"
#include "game/player/routine_word.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"

namespace {

constexpr int16_t type0_max = 168;
constexpr int16_t combo_max = 144;
constexpr int16_t full_max = 192;
constexpr int16_t charge_max = 100;
constexpr int16_t stocks_max = 216;
constexpr int16_t rage_max = 72;
constexpr int16_t rage_max_time = 1080;
constexpr uint8_t charge_steps = 15;
constexpr uint8_t training_always_full = 3;
constexpr int16_t training_hold_frames = 120;

PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
bool max_running(const PLW* p) { return p->max_timer != 0; }
bool low_vitality(const PLW* p) { return p->vitality <= p->vitality_threshold; }

// The side's training gauge setting; a side byte past the pair reads "normal".
uint8_t training_gauge(const PLW* p) { return p->side_no <= 1 ? sys_work()->gauge_rule[p->side_no] : 0; }

// The charge interval table by vitality: the ordinary one above the low-vitality line.
uint8_t charge_interval(const PLW* p, uint8_t step) {
  return p->vitality_threshold < p->vitality ? sp_gauge_tbl[step] : sp_gauge_tbl2[step];
}

bool gauge_frozen(const PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  return s->time_over != 0 || s->join_hold != 0 || p->round_result != 0 || p->ko_sequence != 0 ||
         opponent(p)->ko_sequence != 0 || p->cc_timer != 0;
}

// Passing from below `line` to `line` or more.
bool reaches(int32_t from, int32_t to, int32_t line) { return from < line && to >= line; }

// The gain of the level and stock types; types 3 and 5 fill only through super_calc.
void level_gain(PLW* p, int16_t amount) {
  int32_t g = p->groove_gauge;
  int32_t a = amount & 0x7FFF;
  switch (p->groove_kind) {
    case gauge_type_levels:
      if (g >= type0_max) return;
      if (reaches(g, g + a, 56)) pl_gauge_max_sd(p);
      if (reaches(g, g + a, 112)) pl_gauge_max_sd(p);
      g += a;
      if (g >= type0_max) {
        g = type0_max;
        pl_gauge_max_sd(p);
      }
      break;
    case gauge_type_combo:
      if (g >= combo_max) return;
      if (reaches(g, g + a, 72)) pl_gauge_max_sd(p);
      g += a;
      if (g >= combo_max) {
        g = combo_max;
        pl_gauge_max_sd(p);
      }
      break;
    case gauge_type_full:
      if (g >= full_max) return;
      g += a;
      if (g >= full_max) {
        g = full_max;
        pl_gauge_max_sd(p);
      }
      break;
    case gauge_type_stocks:
      if (max_running(p) || g > stocks_max - 1) return;
      if (reaches(g, g + a, 72)) pl_n_stock_sd(p);
      if (reaches(g, g + a, 144)) pl_n_stock_sd(p);
      g += a;
      if (g > stocks_max - 1) {
        g = stocks_max;
        pl_gauge_max_sd(p);
        pl_n_stock_sd(p);
      }
      break;
    default: return;
  }
  p->groove_gauge = static_cast<int16_t>(g);
}

// Shared start of super_add and super_calc; true when the amount was a loss (or nothing) and is
// done with.
bool gauge_loss(PLW* p, int16_t amount) {
  if (amount > 0) return false;
  int32_t g = p->groove_gauge + amount;
  p->groove_gauge = static_cast<int16_t>(g < 0 ? 0 : g);
  if (amount < 0 && training_gauge(p) != 0) p->gauge_hold = training_hold_frames;
  return true;
}

void spend(PLW* p, int32_t amount) { super_calc(p, -amount); }

}  // namespace

extern "C" {

void super_add(PLW* p, int32_t amount) {
  if (gauge_frozen(p)) return;
  int16_t a = static_cast<int16_t>(amount);
  if (!gauge_loss(p, a)) level_gain(p, a);
}

void super_calc(PLW* p, int32_t amount) {
  if (gauge_frozen(p)) return;
  int16_t a = static_cast<int16_t>(amount);
  if (gauge_loss(p, a)) return;
  uint8_t k = p->groove_kind;
  if (k != gauge_type_charge && k != gauge_type_rage) {
    level_gain(p, a);
    return;
  }
  int16_t top = k == gauge_type_charge ? charge_max : rage_max;
  if (p->groove_gauge >= top) return;
  int32_t g = p->groove_gauge + (a & 0x7FFF);
  p->groove_gauge = static_cast<int16_t>(g);
  if (g >= top) {
    p->groove_gauge = top;
    sp_gauge_up_sub(p);
    pl_gauge_max_sd(p);
  }
}

void sp_gauge_up_sub(PLW* p) {
  if (max_running(p)) return;
  if (p->groove_kind == gauge_type_rage && p->groove_gauge >= rage_max) {
    p->groove_gauge = 0;
    if (p->vitality < 0) return;
    start_call::ef_pewto_set(p, 0, 64);
    pl_dm_stop(p);
    pl_gauge_max_sd(p);  // silent itself in the entry-code-64 mode
    p->max_timer = rage_max_time;
  } else if (p->groove_kind == gauge_type_charge && p->groove_gauge >= charge_max) {
    p->gauge_counter = 10;
    p->groove_gauge = charge_max;
    p->max_timer = 1;
    pl_gauge_max_sd(p);
  }
}

int32_t sp_gauge_up(PLW* p) {
  uint8_t k = p->groove_kind;
  if (k != gauge_type_charge && k != gauge_type_rage) return 0;
  sp_gauge_up_sub(p);
  if (k == gauge_type_rage) return 0;
  if (!max_running(p)) {
    if (p->gauge_counter-- == 1) {
      super_calc(p, 1);
      if (p->charge_484 < charge_steps) p->charge_484++;
      p->gauge_counter = charge_interval(p, p->charge_484);
    }
    sp_gauge_up_sub(p);
  }
  return max_running(p) ? 1 : 0;
}

void sp_gauge_up_set(PLW* p) {
  if (p->reaction_end2 != 0) pl_damage_start_mark(p);
  p->charge_484 = 0;
  p->crouching = 0;
  pl_routine_set(p, 0, 11, 0);
  p->wk.facing = p->opponent_side;
  p->gauge_counter = charge_interval(p, 0);
  pl_kiai_sd(p);
  pl_kiai_vc(p);
  pl_char_set(p, 0, 39);
  start_call::ef_tame_set(p);
}

int32_t super_ck(PLW* p) {
  int16_t g = p->groove_gauge;
  switch (p->groove_kind) {
    case gauge_type_levels: return g >= 56;
    case gauge_type_combo: return g >= 72 || p->cc_timer > 1;
    case gauge_type_full: return g == full_max;
    case gauge_type_charge: return low_vitality(p) || max_running(p);
    case gauge_type_stocks: return g >= 72;
    case gauge_type_rage: return max_running(p);
    default: return 0;
  }
}

int32_t super3_ck(PLW* p) {
  int16_t g = p->groove_gauge;
  switch (p->groove_kind) {
    case gauge_type_levels: return g == type0_max;
    case gauge_type_full: return g == full_max;
    case gauge_type_charge: return low_vitality(p) && max_running(p);
    case gauge_type_stocks: return g >= 72 && max_running(p);
    case gauge_type_rage: return max_running(p);
    default: return 0;
  }
}

void combo_last_ck(PLW* p, int32_t level) {
  int32_t r = level;
  int16_t g = p->groove_gauge;
  switch (p->groove_kind) {
    case gauge_type_levels:
      if (level == 1) r = g >= 112 ? 1 : 0;
      if (level == 2) r = g > 167 ? 2 : g >= 112 ? 1 : 0;
      break;
    case gauge_type_combo: r = 0; break;
    case gauge_type_charge: r = low_vitality(p) && max_running(p) ? 2 : 0; break;
    case gauge_type_stocks: r = max_running(p) ? 2 : 0; break;
    case gauge_type_full:
    case gauge_type_rage: r = 2; break;
    default: break;
  }
  p->strength = static_cast<uint8_t>(r);
}

void combo_calc(PLW* p) {
  p->countdown_321 = 2;
  if (training_gauge(p) == training_always_full) return;
  switch (p->groove_kind) {
    case gauge_type_levels: spend(p, (p->strength + 1) * 56); break;
    case gauge_type_combo:
      if (p->cc_timer != 0) {
        // The running custom combo blocks super_calc; the super ends it.
        p->groove_gauge = 0;
        p->cc_timer = 1;
      } else {
        spend(p, 72);
      }
      break;
    case gauge_type_full: spend(p, full_max); break;
    case gauge_type_stocks:
      p->max_timer = 0;
      spend(p, 72);
      break;
    case gauge_type_charge:
    case gauge_type_rage:
      if (max_running(p)) {
        p->groove_gauge = 0;
        p->max_timer = 0;
      }
      break;
    default: break;
  }
}

}  // extern "C"

namespace {

void flash(PLW* p, const uint8_t (&invincible)[3]) {
  uint8_t level = p->strength;
  if (level > 2) return;
  opponent(p)->hit_stop = static_cast<uint8_t>(level * 2 + 2);
  p->countdown_321 = invincible[level];
}

}  // namespace

extern "C" {

void super_time_set(PLW* p) { flash(p, {4, 10, 18}); }

void shl_super_time_set(PLW* p) { flash(p, {3, 8, 15}); }

void provoke_gauge_up(PLW* p) {
  p->state_580 = 1;
  if (sys_work()->versus == 0 && p->cpu == 0) {
    int8_t& count = reinterpret_cast<int8_t&>(p->arcade_state[1]);  // +1348
    count = static_cast<int8_t>(count >= 98 ? 99 : count + 1);
  }
  PLW* o = opponent(p);
  bool max = max_running(o);
  switch (o->groove_kind) {
    case gauge_type_levels: super_calc(o, 21); break;
    case gauge_type_combo:
      if (o->cc_timer == 0) super_calc(o, 18);
      break;
    case gauge_type_full: super_calc(o, 24); break;
    case gauge_type_charge:
      if (!max) super_calc(o, 12);
      break;
    case gauge_type_stocks:
      if (!max) super_calc(o, 27);
      break;
    case gauge_type_rage:
      if (!max) super_calc(o, 9);
      break;
    default: break;
  }
  sp_gauge_up_sub(o);
}

void pl_gauge_recover(int32_t side) {
  if (side < 0 || side > 1) {
    port_asm_hole("pl_gauge_recover: side outside 0-1");
    return;
  }
  PLW* p = &player_work[side];
  if (p->gauge_hold != 0) {
    p->gauge_hold--;
    return;
  }
  super_calc(p, 1);
  if (!max_running(p)) sp_gauge_up(p);
}

}  // extern "C"

// Whether the state of routine 0 lets a MAX start or a custom combo begin; mode 3 (jump) only
// where `jump_ok` says so.
bool pl_start_state_ok(const PLW* p, bool (*jump_ok)(const PLW*)) {
  if (p->wk.phase != 1 || p->wk.rtn[0] != 0 || p->dizzy_pending != 0) return false;
  uint8_t m = p->wk.rtn[1];
  if (m == 5) return p->step_461 != 0;
  if (m == 3) return jump_ok != nullptr && jump_ok(p);
  if (m >= 6 && m <= 15) return false;
  if (m >= 17 && m <= 19) return false;
  return true;
}

extern "C" {

int32_t pl_max_start_ok_ck(PLW* p) { return pl_start_state_ok(p, nullptr) ? 1 : 0; }

int32_t max_start_ok_ck(PLW* p) {
  if (max_running(p) || p->airborne != 0) return 0;
  if (p->reaction_end2 == 0 && !pl_start_state_ok(p, nullptr)) return 0;
  // Out of a damage reaction the start carries the mark (+421) and ends the reaction flag.
  return pl_sp_ok_ck_1(p, p->reaction_end2 != 0 ? 0 : 1);
}

}  // extern "C"
