// Parry and just defend: whether a defender takes an arriving hit over (by its input windows, a
// training setting or, for the CPU, its difficulty), and the set-ups that then replace the hit.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/routine_word.h"

using namespace entry;
namespace ec = entry_call;

namespace {

constexpr uint8_t answer_none = 0;
constexpr uint8_t answer_stand = 1;
constexpr uint8_t answer_crouch = 2;
constexpr uint8_t answer_air = 3;
constexpr uint8_t super_box = 2;  // box[19] of a super

bool is_player(const PLW* w) { return w->wk.list == work_list_player; }

// The player behind an attacker: itself, or a shell's owner. The fight bytes a shell lacks are
// read from there.
const PLW* attacking_player(const PLW* a) {
  if (is_player(a) || !port_in_module(a->wk.owner, sizeof(PLW))) return a;
  return port_at<PLW>(a->wk.owner);
}

uint8_t snap_routine(const PLW* d) { return d->hit_snapshot[0]; }
uint8_t snap_mode(const PLW* d) { return d->hit_snapshot[1]; }
uint8_t snap_step(const PLW* d) { return d->hit_snapshot[2]; }
bool step_456(uint8_t s) { return s == 4 || s == 5 || s == 6; }

// A hit that arrives as the defender lands from a jump.
bool landing(const PLW* d) {
  return snap_routine(d) == 0 && snap_mode(d) == mode_jump && (snap_step(d) != 2 || d->step_timer != 0);
}

// The gate both tests share; the training settings arm the automatic answer on the way.
bool common_gate(PLW* d, bool parry) {
  if (!in_play(d)) return false;
  uint8_t mode = d->wk.rtn[1];
  bool mode_ok = mode <= 4 || mode == 6 || mode == 13 || mode == 15 || mode == 18 || mode > 19;
  if (!mode_ok || d->guard_tries != 0) return false;
  uint8_t ability = parry ? parry_allowed(d) : jd_allowed(d);
  if (ability == 1) {
    uint8_t s = side_setting(d, sys_work()->guard_action, 0);
    uint8_t always = parry ? 4 : 6;
    uint8_t& flag = parry ? auto_parry(d) : auto_jd(d);
    if (s == always) {
      flag = 1;
    } else if (s == always + 1 && (Rnd() & 1) != 0) {
      flag = 1;
    }
  }
  const SYSTEM_WORK* s = sys_work();
  if (d->cc_timer != 0 || s->ko != 0 || s->time_over != 0 || d->round_result != 0 || d->ko_sequence != 0 ||
      opponent(d)->ko_sequence != 0 || static_cast<uint8_t>(s->join_hold) != 0) {
    return false;
  }
  return true;
}

// Standing, then crouching, as the box's flags allow; `none` when both are refused.
int32_t ground_kind(uint8_t flags, int32_t none) {
  if ((flags & 1) == 0) return answer_stand;
  if ((flags & 2) == 0) return answer_crouch;
  return none;
}

bool cpu_passes(const PLW* d, const ATCK_BOX* box) {
  if (box->kind == super_box) return false;
  return (Rnd() & 0x7F) < d->cpu_difficulty;
}

bool parry_air_rule(const PLW* d, uint8_t flags) {
  if (snap_routine(d) != 0 || (flags & 4) != 0) return false;
  uint8_t s = snap_step(d);
  return (snap_mode(d) == mode_jump && (s == 1 || step_456(s)) && !jumps_forbidden(d)) || snap_mode(d) == mode_parry;
}

// The first part of the just-defend air rule: the jump's steps where a just defend may happen.
bool jd_jump_steps(const PLW* d) {
  uint8_t s = snap_step(d);
  if (snap_routine(d) == 0) return (snap_mode(d) == mode_jump && s == 1) || step_456(s);
  return step_456(s);
}
bool jd_in_just_defend(const PLW* d) { return snap_routine(d) == 0 && snap_mode(d) == mode_just_defend; }
bool jd_air_rule(const PLW* d) {
  if (jd_jump_steps(d)) return !jumps_forbidden(d);
  return jd_in_just_defend(d);
}

void clear_windows(PLW* d) {
  for (uint32_t i = 0; i < 4; i++) parry_window(d)[i] = 0;  // +445..+448
  d->dash_forward_seen = d->dash_back_seen = 0;              // the s16 at +428
  parry_lock(d)[1] = parry_lock(d)[2] = 0;                   // the s16 at +449, a byte at a time
  for (uint32_t i = 0; i < 4; i++) jd_window(d)[i] = 0;      // +454..+457
  jd_lock(d)[1] = jd_lock(d)[2] = 0;                         // the s16 at +458
}

// The gauge a parry or just defend earns, by gauge type.
void defence_gauge(PLW* d, int32_t amount) {
  bool earns;
  switch (d->groove_kind) {
    case 0:
    case 2: earns = true; break;
    case 1: earns = d->cc_timer == 0; break;
    case 3:
    case 4:
    case 5: earns = d->max_timer == 0; break;
    default: earns = false; break;
  }
  if (earns) ec::super_calc(d, amount);
}

// The mark halfway between the hurt-box and the attack-box centres.
void mark_position(PLW* d) {
  const int16_t* c = d->contact_centre;  // attack x, hurt x, attack y, hurt y
  d->mark_y = static_cast<int16_t>(c[3] + (c[2] - c[3]) / 2);
  d->mark_x = static_cast<int16_t>(c[1] + (c[0] - c[1]) / 2);
}

// The attacker's share of a taken-over hit; a shell's record has no +404 (its defender's is set).
void attacker_taken_over(PLW* d, PLW* a, uint8_t contact) {
  if (is_player(a)) shell_contact(a) = 0xFF;
  a->step_339 = contact;
  if (!is_player(a)) shell_contact(d) = 0xFF;
}

uint8_t hit_stop_column(int8_t row, uint32_t column) {
  uint32_t at = static_cast<uint32_t>(row) * 4 + column;
  if (at >= port_data_size_hs_timer_tbl) {
    port_asm_hole("jd_set: hit-stop row past hs_timer_tbl");
    return 0;
  }
  return hs_timer_tbl[at];
}

}  // namespace

extern "C" {

int32_t blocking_ok_ck(PLW* d, ATCK_BOX* box) {
  if (!common_gate(d, true)) return answer_none;
  uint8_t flags = box->parry;
  bool air = d->airborne != 0;
  if (auto_parry(d) != 0) {
    if (air) {
      if (parry_air_rule(d, flags)) return answer_air;
    } else {
      if (landing(d)) return answer_none;
      int32_t k = ground_kind(flags, -1);
      if (k >= 0) return k;
    }
  }
  if (parry_allowed(d) == 0) return answer_none;
  if (d->cpu != 0) {
    if (!cpu_passes(d, box)) return answer_none;
    if (air) return parry_air_rule(d, flags) ? answer_air : answer_none;
    if (landing(d)) return answer_none;
    return ground_kind(flags, answer_none);
  }
  const uint8_t* w = parry_window(d);
  if (air) return w[2] != 0 && parry_air_rule(d, flags) ? answer_air : answer_none;
  if (landing(d)) return answer_none;
  if (w[0] != 0 && (flags & 1) == 0) return answer_stand;
  if (w[1] != 0 && (flags & 2) == 0) return answer_crouch;
  return answer_none;
}

int32_t jd_ok_ck(PLW* d, ATCK_BOX* box) {
  if (!common_gate(d, false)) return answer_none;
  uint8_t flags = box->guard;
  bool air = d->airborne != 0;
  if (auto_jd(d) != 0) {
    if (air) {
      if (jd_air_rule(d)) return answer_air;
    } else {
      if (landing(d)) return answer_none;
      int32_t k = ground_kind(flags, -1);
      if (k >= 0) return k;
    }
  }
  if (jd_allowed(d) == 0) return answer_none;
  if (d->cpu != 0) {
    if (!cpu_passes(d, box)) return answer_none;
    if (air) return jd_air_rule(d) ? answer_air : answer_none;
    if (landing(d)) return answer_none;
    return ground_kind(flags, answer_none);
  }
  const uint8_t* w = jd_window(d);
  if (air) {
    if (w[2] != 0) return jd_jump_steps(d) && !jumps_forbidden(d) ? answer_air : answer_none;
    return jd_in_just_defend(d) ? answer_air : answer_none;
  }
  if (landing(d)) return answer_none;
  if (w[0] != 0 && (flags & 1) == 0) return answer_stand;
  if (w[1] != 0 && (flags & 2) == 0) return answer_crouch;
  return answer_none;
}

void blocking_set(PLW* d, PLW* a, int32_t kind) {
  atemi_ok_flag = static_cast<uint8_t>(atemi_ok_flag + 1);
  d->parry_596 = 1;
  d->blocking = 1;
  d->guard_special = 1;
  d->wk.facing = d->opponent_side;
  // A parry in a fall sends the defender up at three tenths of its falling speed.
  if (d->wk.rtn[1] == mode_jump && d->wk.rtn[0] == 0 && d->airborne != 0 && d->wk.speed_y < 0) {
    d->wk.speed_y = (-d->wk.speed_y / 10) * 3;
  }
  clear_windows(d);
  pl_routine_set(d, 0, mode_parry, 0);
  pl_com_clr(&d->common_cmd[0]);
  pl_com_clr(&d->common_cmd[1]);
  d->stored_presses = 0;
  auto_parry(d) = 6;
  d->hit_kind = 0;
  attacker_taken_over(d, a, 254);
  d->step_timer = 18;
  a->hit_stop_still = 17;
  defence_gauge(d, 5);
  pl_block_vc(d);
  ec::pl_block_sd(d);
  pl_char_set(d, 0, static_cast<uint32_t>(kind + 63));
  d->crouching = kind == answer_crouch ? 1 : 0;
  mark_position(d);
  ec::ef_blocking_set(d);
}

void jd_set(PLW* d, PLW* a, int32_t kind, ATCK_BOX* box) {
  atemi_ok_flag = static_cast<uint8_t>(atemi_ok_flag + 1);
  d->hit_kind = 0;
  d->state_506 = 127;
  d->blocking = -1;
  d->guard_special = 1;
  d->wk.facing = d->opponent_side;
  const SYSTEM_WORK* s = sys_work();
  const PLW* ap = attacking_player(a);
  if (s->ko == 0 && s->time_over == 0 && ap->ko_sequence == 0 && d->ko_sequence == 0 && ap->cc_timer == 0 &&
      static_cast<uint8_t>(s->join_hold) == 0) {
    int32_t v = d->vitality + 100 + 100 * ((box->level >> 4) & 7);
    int32_t most = s->game_mode == 2 || s->game_mode == 7 ? d->vitality_max_27 : d->vitality_max;
    d->vitality = static_cast<int16_t>(v > most ? most : v);
  }
  clear_windows(d);
  d->stored_presses = 0;
  pl_routine_set(d, 0, mode_just_defend, 0);
  pl_com_clr(&d->common_cmd[0]);
  pl_com_clr(&d->common_cmd[1]);
  attacker_taken_over(d, a, 255);
  d->pushback_kind = box->knock;
  d->down_kind = box->knock_class;
  ec::shock_set(a, d);
  if (d->airborne != 0) {
    ec::dm_rate_set(d, 0);
    d->wk.speed_x /= 4;
    d->wk.accel_x /= 4;
  } else {
    ec::dm_set_h_back(d);
  }
  d->reaction_402[405 - 402] = 0;
  d->pushback_steps = 0;
  if (box->hit_stop < 0) {
    a->hit_stop_still = 0;
    d->hit_stop_still = 0;
  } else {
    a->hit_stop_still = hit_stop_column(box->hit_stop, 2);
    d->hit_stop_still = hit_stop_column(box->hit_stop, 3);
  }
  a->hit_stop_still = static_cast<uint8_t>(a->hit_stop_still + 3);
  defence_gauge(d, 6);
  if (kind == answer_crouch) d->crouching = 1;
  pl_char_set(d, 0, static_cast<uint32_t>(kind * 3 + 19));
  ec::pl_guard_sd(d, 0);
  ec::pl_jdef_sd(d);
  pl_block_vc(d);
  mark_position(d);
  ec::ef_just_dif_set(d);
}

}  // extern "C"
