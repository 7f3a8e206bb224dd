// The CPU's per-frame actions: the routine an instruction leaves running until it is done (a
// timer, a distance, the opponent landing or opening up, a shell coming near, the player's mode
// returning to neutral), the avoid check that may cut a wait short, and the kind dispatch of
// families 0, 1 and 3.
#include <string.h>

#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"
#include "game/flow/system_work.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

namespace cpu_call {
port_routine<uint32_t()> Rnd{::Rnd, ::Rnd};
port_routine<int32_t(PLW*)> auto_atck_set{::auto_atck_set, ::auto_atck_set};
port_routine<void(PLW*)> cancel_time_set{::cancel_time_set, ::cancel_time_set};
port_routine<void(PLW*)> sp_gauge_up_set{::sp_gauge_up_set, ::sp_gauge_up_set};
port_routine<int32_t(PLW*)> max_start_ok_ck{::max_start_ok_ck, ::max_start_ok_ck};
port_routine<int32_t(PLW*)> max_start_set{::max_start_set, ::max_start_set};
port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set{::pl_char_set, ::pl_char_set};
port_routine<void(PLW*)> pl_vc_stop{::pl_vc_stop, ::pl_vc_stop};
port_routine<void(PLW*)> pl_kiai_off_sd{::pl_kiai_off_sd, ::pl_kiai_off_sd};
port_routine<int32_t(PLW*)> super_ck{::super_ck, ::super_ck};
port_named<int32_t(PLW*)> pl_escape_set{"pl_escape_set"};
port_named<int32_t(PLW*, int32_t)> ef_smoke_dash_set{"ef_smoke_dash_set"};
port_named<int32_t(PLW*)> pl0f_auto_atck{"pl0f_auto_atck"};
port_named<int32_t(PLW*)> em_yoke_ck{"em_yoke_ck"};
port_named<void(PLW*)> em_yoke_set{"em_yoke_set"};
port_named<int32_t(PLW*)> em_catch_ck{"em_catch_ck"};
port_named<int32_t(PLW*)> em_catch_ck2{"em_catch_ck2"};
}  // namespace cpu_call

namespace cpu_moves {

namespace {
constexpr uint32_t frame_hurt_box = 8;    // frame byte: hurt-box index, 0 none
constexpr uint32_t frame_attack_box = 9;  // frame byte: attack-box index
constexpr uint32_t attack_box_size = 32;
}  // namespace

bool within_reach(uint16_t target, int16_t distance) {
  int16_t d = static_cast<int16_t>(target - static_cast<uint16_t>(distance));
  int16_t a = d < 0 ? static_cast<int16_t>(-d) : d;  // -32768 stays negative: within reach
  return a <= 2;
}

bool opponent_low(const PLW* p, uint16_t height) {
  const PLW* o = opponent(p);
  if (o->airborne != 1) return true;
  float s = ps2_float_add(static_cast<float>(height), static_cast<float>(o->floor_y));
  return s >= static_cast<float>(o->wk.y_int) && o->wk.speed_y < 0;
}

bool shell_edge(const PLW* p, bool any_phase, int16_t& edge) {
  const PLW* o = opponent(p);
  if (o->live_shells == 0 || o->registered_work == 0) return false;
  if (!port_in_module(o->registered_work, sizeof(HITCK_WORK))) return false;
  const HITCK_WORK* s = port_at<HITCK_WORK>(o->registered_work);
  if (any_phase ? s->wk.phase == 0 : s->wk.phase != work_phase_move) return false;
  if (!port_in_module(s->wk.frame, sizeof(CHAR_FRAME))) return false;
  uint8_t k = *port_at<uint8_t>(s->wk.frame + frame_attack_box);
  uint64_t at = static_cast<uint64_t>(s->atck_boxes) + attack_box_size * k;
  if (at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), attack_box_size)) return false;
  uint32_t box = static_cast<uint32_t>(at);
  int16_t first = static_cast<int16_t>(port_read16(box));
  int16_t third = static_cast<int16_t>(port_read16(box + 4));
  int16_t x = s->wk.x_int;
  edge = s->wk.facing != 0 ? static_cast<int16_t>(x + third - first) : static_cast<int16_t>(x + first - third);
  return true;
}

bool shell_near(const PLW* p, int16_t edge, uint16_t target) {
  int16_t d = static_cast<int16_t>(p->wk.x_int - edge);
  int32_t a = d < 0 ? -static_cast<int32_t>(d) : d;
  return a <= target;
}

void attack_start(PLW* p) {
  cpu_read::routine(p, 1, 0, 5, 0);
  cpu_read::start_action(p, 3, 0);
  cpu_call::cancel_time_set(p);
  p->cpu_attack_flag = 0;
  p->attacking = 1;
  p->wk.facing = p->opponent_side;
}

}  // namespace cpu_moves

using namespace cpu_moves;

namespace {

void end(PLW* p) { em_move_exit(p); }

// The avoid check: true when it switched to the avoid stance, which then ends this frame.
bool avoided(PLW* p) {
  if (cpu_call::em_yoke_ck(p) == 0) return false;
  cpu_call::em_yoke_set(p);
  return true;
}

// Rule A: count down; at 0 or below the action ends with the timer at 0.
bool rule_a(PLW* p) {
  p->cpu_timer = static_cast<int16_t>(p->cpu_timer - 1);
  if (p->cpu_timer > 0) return false;
  end(p);
  p->cpu_timer = 0;
  return true;
}

// Rule B: the time is up once the timer is at 0 or below; otherwise count down.
bool rule_b_up(PLW* p) {
  if (p->cpu_timer <= 0) return true;
  p->cpu_timer = static_cast<int16_t>(p->cpu_timer - 1);
  return false;
}

bool neutral_mode(const PLW* p) { return mode(p) == 0; }

// A walk travels left when it goes forward facing left or backward facing right.
bool stopped_at_limit(const PLW* p) {
  uint8_t dir = p->wk.kind[2];
  bool left = (dir == 0 && p->wk.facing == 0) || (dir == 1 && p->wk.facing == 1);
  return p->edge_pushed == (left ? 1 : 2);
}

// A run stops at limit 1 going one way (+34 = 1) and at limit 2 the other (+34 = 0).
bool run_stopped(const PLW* p) {
  uint8_t dir = p->wk.kind[2];
  if (dir > 1) return false;
  return p->edge_pushed == (dir == 1 ? 1 : 2);
}

// Within reach ends the walk; otherwise the walk turns toward the target distance.
bool keep_distance(PLW* p) {
  if (within_reach(p->cpu_operand, p->distance)) return true;
  p->cpu_direction = p->cpu_operand >= p->distance ? 1 : 0;
  return false;
}

bool opponent_open(const PLW* p) {
  const PLW* o = opponent(p);
  if (o->wk.phase != 1) return false;
  if (o->wk.rtn[0] == 1) return o->damage_mode == 6;
  if (o->wk.rtn[0] != 0 || o->countdown_321 != 0 || o->airborne != 0) return false;
  uint32_t f = o->wk.frame;
  return port_in_module(f, sizeof(CHAR_FRAME)) && *port_at<uint8_t>(f + frame_hurt_box) != 0;
}

void end_run(PLW* p) {
  end(p);
  p->input_copy = 0;
}

// The chain test of a normal attack that may be cancelled into the script's next attack.
void chain_test(PLW* p) {
  if (p->step_339 == 0 || p->cancel_count == 0) return;
  p->cpu_attack_flag = 0;
  if (opponent(p)->vitality < 0) return;
  script_a0 = p->cpu_read_pos;
  a0_work_clear();
  uint8_t f = static_cast<uint8_t>(cpu_read::word_at(p->cpu_read_pos) >> 8);
  if (cpu_read::stopped()) return;
  bool next = f == 3 || (f == 4 && p->live_shells == 0 && p->registered_work == 0) ||
              (f == 5 && cpu_call::super_ck(p) != 0);
  if (next) end(p);
}

// Actions that only wait for the player's mode to return to neutral.
void until_neutral(PLW* p) {
  if (neutral_mode(p)) end(p);
}

}  // namespace

extern "C" {

// ---- Kind dispatch ----
void em_move0(PLW* p) { cpu_read::run_action(em_read_tbl__1654, 14, p->cpu_action_kind, "em_read_tbl__1654", p); }
void em_move1(PLW* p) { cpu_read::run_action(em_move1_tbl__1790, 11, p->cpu_action_kind, "em_move1_tbl__1790", p); }
void em_move3(PLW* p) { cpu_read::run_action(em_move3_tbl__1975, 4, p->cpu_action_kind, "em_move3_tbl__1975", p); }

void em_move2(PLW* p) { until_neutral(p); }
void em_move4(PLW* p) { until_neutral(p); }
void em_move5(PLW* p) { until_neutral(p); }
void em_move6(PLW* p) {
  if (p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0) end(p);
}
void em_move7(PLW* p) { until_neutral(p); }

// ---- Family 0: waits ----
void em_move00(PLW* p) {
  if (!avoided(p)) rule_a(p);
}
void em_move01(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->crouching != 0) end(p);
}
void em_move02(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->crouching == 0) end(p);
}
void em_move03(PLW* p) {
  if (avoided(p)) return;
  if (opponent(p)->airborne != 1) end(p);
}
void em_move04(PLW* p) {
  if (avoided(p)) return;
  if (opponent_low(p, p->cpu_operand)) end(p);
}
void em_move05(PLW* p) { end(p); }
void em_move06(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (cpu_call::auto_atck_set(p) != 0) attack_start(p);
}
void em_move07(PLW* p) {
  if (avoided(p)) return;
  int16_t edge;
  if (!shell_edge(p, true, edge) || shell_near(p, edge, p->cpu_operand)) end(p);
}
void em_move08(PLW* p) { rule_a(p); }
void em_move09(PLW* p) {
  if (avoided(p)) return;
  if (p->live_shells == 0 || p->registered_work == 0) end(p);
}
void em_move0a(PLW* p) {
  if (avoided(p)) return;
  if (opponent_open(p)) end(p);
}
void em_move0b(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (p->distance <= p->cpu_operand) end(p);
}
void em_move0c(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (p->distance > p->cpu_operand) end(p);
}
void em_move0d(PLW* p) {
  if (avoided(p)) return;
  if (opponent(p)->step_countdown == 0 && opponent_open(p)) end(p);
}

// ---- Family 1: walks, dashes and runs ----
void em_move10(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->distance <= p->cpu_operand || stopped_at_limit(p)) end(p);
}
void em_move11(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->distance > p->cpu_operand || stopped_at_limit(p)) end(p);
}
void em_move12(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->edge_pushed != 0 || keep_distance(p)) end(p);
}
void em_move13(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (neutral_mode(p) || (direction(p) == 1 && stopped_at_limit(p))) end(p);
}
void em_move15(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (neutral_mode(p) || p->distance <= p->cpu_operand || stopped_at_limit(p)) end(p);
}
void em_move16(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (neutral_mode(p) || p->distance > p->cpu_operand || stopped_at_limit(p)) end(p);
}
void em_move17(PLW* p) {
  if (avoided(p) || rule_a(p)) return;
  if (neutral_mode(p) || p->edge_pushed == p->wk.facing + 1 || keep_distance(p) || stopped_at_limit(p)) end(p);
}
void em_move18(PLW* p) { until_neutral(p); }
void em_move19(PLW* p) {
  if (avoided(p)) return;
  bool up = rule_b_up(p);
  if (neutral_mode(p) || up || run_stopped(p)) end_run(p);
}
void em_move1a(PLW* p) {
  if (avoided(p)) return;
  if (neutral_mode(p) || p->distance <= p->cpu_operand || run_stopped(p)) end_run(p);
}

// ---- Family 3: attacks and the gauge actions ----
void em_move30(PLW* p) { until_neutral(p); }
void em_move31(PLW* p) {
  if (neutral_mode(p)) {
    end(p);
    return;
  }
  chain_test(p);
}
void em_move32(PLW* p) {
  if (!neutral_mode(p) && !rule_b_up(p)) {
    p->lever_face[lever_current] |= 0x440;  // heavy punch and heavy kick held
    return;
  }
  end(p);
  p->cpu_timer = 0;
  cpu_call::pl_vc_stop(p);
  cpu_call::pl_kiai_off_sd(p);
  cpu_call::pl_char_set(p, 0, 40);
}
void em_move33(PLW* p) { until_neutral(p); }

}  // extern "C"
