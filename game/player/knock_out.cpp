// Around a knock-out and between hits: the lethal-hit prediction (rule hook 10), the clearing of a
// player's damage state, the knock-down fall and the down escape, the lying state, the vitality
// refill, and each player's set-up for time over, win and lose.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "game/player/routine_word.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"

namespace {

using aftermath::calls;

// Predicts whether a hit will be lethal, resets a player around damage, refills vitality and
// enters the closing states. The prediction goes through a rule hook or the built-in
// dm_die_ck_vanilla, which works out its damage in the shared dm_buff. The refill is spread over
// calls: pl_hp_recover raises vitality by a fixed step while vitality_restore counts down. The
// closing set-ups rewrite the routine bytes and turn the player, and score_wait_set marks a side
// finished once ko_hold is 0.
constexpr int32_t hook_dm_die_ck = 10;
constexpr uint8_t entry_no_knock_out = 64;
constexpr int16_t refill_step = 100;
constexpr int16_t recovery_delay = 60;
constexpr uint32_t pl_over_states = 5;  // pl_wait, pl_move, pl_continue, pl_entry, pl_over

SYSTEM_WORK* sys() { return sys_work(); }
PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
uint32_t side(const PLW* p) { return p->side_no & 1u; }

int16_t scaled(int32_t v, int32_t mul, int32_t div) { return static_cast<int16_t>(v * mul / div); }

// "At least 100": a result of 100 or less becomes 100.
int16_t at_least_100(int32_t v) { return static_cast<int16_t>(v <= 100 ? 100 : v); }

// Training settings 1 and 2 refill the side's vitality after a delay, which a new hit restarts.
void restart_recovery(const PLW* p) {
  uint8_t m = sys()->recovery[side(p)];
  if (m != 1 && m != 2) return;
  vit_rcv_ok[side(p)] = 0;
  if (p->wk.player_no < 2) vit_rcv_timer[p->wk.player_no] = recovery_delay;
}

// Raises damage d by the attacker's gauge: type 0 steps up at 56, 112 and 168, so 1000 becomes
// 1010, 1020 and 1050.
int16_t by_gauge_type(const PLW* a, int16_t d, uint8_t kind) {
  switch (static_cast<int8_t>(a->groove_kind)) {
    case 0: {
      int16_t g = a->groove_gauge;
      if (g < 56) return d;
      if (g < 112) return scaled(d, 101, 100);
      return scaled(d, g == 168 ? 105 : 102, 100);
    }
    case 3:
      return a->max_timer != 0 ? scaled(d, 115, 100) : d;
    case 4:
      return a->max_timer != 0 ? scaled(d, 120, 100) : d;
    case 5:
      if (a->max_timer == 0 && kind != 2) return d;
      if (kind == 2) return scaled(d, 110, 100);
      if (kind == 1) return scaled(d, 130, 100);
      if (kind == 0) return scaled(d, 135, 100);
      return d;
    default:
      return d;
  }
}

}  // namespace

extern "C" {

int32_t dm_die_ck(PLW* a, int32_t attack) {
  if (port_rule_hook_set(hook_dm_die_ck)) {
    return static_cast<int32_t>(port_rule_hook_run(hook_dm_die_ck, port_addr(a), static_cast<uint32_t>(attack)));
  }
  return dm_die_ck_vanilla(a, attack);
}

// Returns 1 when the damage of the given hit record exceeds the opponent's vitality. The exits
// ahead of the level table lookup leave dm_buff as it was.
int32_t dm_die_ck_vanilla(PLW* a, int32_t attack) {
  uint32_t at = hit_record(a->box_tables[atck_box_table], static_cast<uint32_t>(attack), sizeof(ATCK_BOX));
  if (at == 0) return 0;
  const ATCK_BOX* r = port_at<ATCK_BOX>(at);
  PLW* v = opponent(a);
  SYSTEM_WORK* s = sys();
  uint8_t p = r->level;
  uint8_t training = s->recovery[side(a)];
  if ((p & 0x80) != 0 || s->entry_code == entry_no_knock_out || (training >= 1 && training <= 3)) return 0;

  int32_t base = atck_level_tbl[p * 32u + a->cpu_difficulty];
  dm_buff = static_cast<int16_t>(base * 100);
  if (base != 0 && r->kind != 2) {
    int32_t f = v->reaction_388;
    // While cc_timer runs, each count of f takes off a tenth, so base 10 with f = 3 gives 700.
    // Otherwise scaling starts above 5, and f = 11 gives 18/24 of 1000, or 750. The floor of 100
    // catches large counts, where the factor reaches zero or turns negative.
    if (a->cc_timer != 0) {
      dm_buff = at_least_100((10 - f) * base * 100 / 10);
    } else if (f > 5) {
      dm_buff = at_least_100((29 - f) * base * 100 / 24);
    }
  }
  if (v->counter_hit != 0) dm_buff = scaled(dm_buff, 6, 5);
  dm_buff = by_gauge_type(a, dm_buff, r->kind);
  if (dm_buff == 0) return 0;

  if (static_cast<int8_t>(v->groove_kind) == 5 && v->max_timer != 0) dm_buff = at_least_100(dm_buff - dm_buff / 8);
  atck_calc(a);
  int32_t m = v->vitality_max;
  // Low vitality softens the hit: with a maximum of 14400, 2160 or less takes 75% and 4320 or less
  // takes 90%. The lower threshold must be tested first, since the higher one covers it too.
  if (m * 3 / 20 >= v->vitality) {
    dm_buff = scaled(dm_buff, 3, 4);
  } else if (m * 3 / 10 >= v->vitality) {
    dm_buff = scaled(dm_buff, 9, 10);
  }
  if (dm_buff != 0 && dm_buff <= 100) dm_buff = 100;
  // Chip damage is an eighth, so 1200 becomes 150. At 808 the eighth reaches 101; smaller nonzero
  // damage is set to 100, and zero stays zero.
  if (v->hit_kind == -1 && a->move_priority == 0) {
    if (r->chip == 0) {
      dm_buff = 0;
    } else if (dm_buff != 0 && dm_buff < 808) {
      dm_buff = 100;
    } else {
      dm_buff = static_cast<int16_t>(dm_buff / 8);
    }
  }
  // Damage equal to the vitality is not lethal here: it would leave exactly 0.
  return v->vitality < dm_buff ? 1 : 0;
}

void pl_dm_to_clr(PLW* p) {
  if (p->cc_timer != 0) {
    p->groove_gauge = static_cast<int16_t>(p->cc_timer / 2);
    p->cc_timer = 0;
  }
  p->wk.alpha = 1.0f;  // a player's animation speed
  restart_recovery(p);
  p->pushback_taken = 0;
  p->attacking = 0;
  p->state_506 = 0;
  p->pushback_steps = 0;
  p->state_407 = 0;
  p->air_step = 0;
  // A nonzero state_585 spares these four fields for one clearing. It is reset below, after this
  // test, so the next call clears them.
  if (p->state_585 == 0) {
    p->countdown_597 = 0;
    p->evasion = 0;
    p->round_flag = 0;
    p->countdown_321 = 0;
  }
  p->reaction_end = 0;
  p->state_585 = 0;
  p->reaction_402[1] = 0;  // +403
  p->state_433 = 0;
  p->scroll_hold = 0;
  p->step_332 = 0;
  p->fall_attack2 = 0;
  p->state_416 = 0;
  p->fall_attack = 0;
  p->crush_417 = 0;
  p->crush_stun = 0;
  p->stored_presses = 0;
  p->no_turn = 0;
  p->step_507 = 0;
  p->state_500 = 0;  // the s16 at +500
  p->throw_draw = 0;
  p->state_580 = 0;  // the s16 at +580
  p->cc_jump_check = 0;
  p->state_381 = 0;
  p->wk.speed_x = p->wk.speed_y = p->wk.accel_x = p->wk.accel_y = 0;
  if (p->wk.char_id == 0x05) p->char_work[3] = 0;  // +963
}

void dm_down_init(PLW* p) {
  p->airborne = -1;
  p->air_reactions++;
  if (calls.land_pos_ck(p) != 0) {
    p->wk.y_frac = 0;
    p->wk.y_int = p->floor_y;
  }
  // A negative hit_kind turns into a large index (-1 becomes 255), so one comparison covers both
  // ends of the table.
  uint8_t k = static_cast<uint8_t>(p->hit_kind);
  if (k >= port_data_size_damage_tbl) {
    port_asm_hole(port_hole_name_at("damage_tbl", k));
    return;
  }
  calls.pl_char_set(p, 1, damage_tbl[k]);
}

void down_esc_set(PLW* p) {
  pl_routine_set(p, 0, 12, 0);
  calls.pl_to_clr(p);
  p->reaction_388 = 0;
  p->reaction_402[3] = 0;  // +405
  p->state_506 = 0;
  p->hit_stop = 0;
  p->hit_stop_still = 0;
  p->dizzy_pending = 0;
  p->reaction_402[0] = 0;  // +402
  p->state_399 = 0;
  p->step_331 = 0;
  p->round_flag = 1;  // invincible while rising
  p->reaction_385 = 1;
  calls.pl_dm_stop(p);
  calls.auto_grd_time_set(p);
}

void move1_exit_set(PLW* p) {
  p->reaction_end2 = 1;
  pl_routine_set(p, 1, 2, 0);
}

void sleep_param_set(PLW* p) {
  p->lying = 1;
  pl_routine_set(p, 6, 0, 0);
}

void pl_sleep_set(PLW* p) {
  sleep_param_set(p);
  calls.pl_char_set(p, 1, 27);
}

// The amount to refill, from the time left, in whole hundreds to match refill_step. With length 99
// and 49 left: 15000 / 100 = 150, then 15, then 1500; a full clock gives 3000.
int32_t recover_hp_calc() {
  SYSTEM_WORK* s = sys();
  int32_t type = s->timer_type;
  if (type == 3) return 1600;
  int32_t t = s->round_timer;
  if (t < 0) return 0;
  if (type < 0 || static_cast<uint32_t>(type) * 2 >= port_data_size_round_timer_type_tbl) {
    port_asm_hole(port_hole_name_at("round_timer_type_tbl", type));
    return 0;
  }
  int32_t length = round_timer_type_tbl[type];
  if (length == -1) {
    // The refill divides by the length plus one.
    port_asm_hole(port_hole_name_at("round_timer_type_tbl", type));
    return 0;
  }
  return static_cast<int16_t>((t * 300 + 300) / (length + 1) / 10 * 100);
}

void pl_hp_recover() {
  uint8_t mode = sys()->game_mode;
  for (PLW& p : player_work) {
    if (mode == 1 && p.cpu != 0) continue;
    int16_t target = mode == 2 || mode == 7 ? p.vitality_max_27 : p.vitality_max;
    if (p.vitality_restore == 0) continue;
    if (p.vitality == target) {
      p.vitality_restore = 0;
      continue;
    }
    p.vitality = static_cast<int16_t>(p.vitality + refill_step);
    // 250 left goes to 150, 50 and -50, and outside mode 5 the last is cut to 0.
    p.vitality_restore = static_cast<int16_t>(p.vitality_restore - refill_step);
    // Network play keeps refilling in whole steps until the target.
    if (p.vitality_restore < 0 && mode != 5) p.vitality_restore = 0;
    // The last step may overshoot: 14350 plus 100 is cut back to a target of 14400, and whatever
    // was left to restore is dropped.
    if (p.vitality > target) {
      p.vitality = target;
      p.vitality_restore = 0;
    }
  }
}

void vit_rcv_time_set(PLW* p) { restart_recovery(p); }

void pl_time_over(PLW* p) {
  p->wk.rtn[1] = 0;
  p->wk.rtn[2] = 0;
  p->wk.phase = 1;
  p->wk.rtn[0] = sys()->winner == static_cast<int8_t>(p->side_no) ? 4 : 5;
  if (p->cpu == 0) p->arcade_state[2] |= 1;  // +1349 bit 0
  p->round_flag = 1;
  p->wk.facing = p->opponent_side;
  calls.pl_char_set(p, 0, 0);
}

void pl_win_set(PLW* p) {
  // Unlike pl_dm_to_clr, which turns half the timer back into gauge, this empties the gauge.
  if (p->cc_timer != 0) {
    p->cc_timer = 0;
    p->groove_gauge = 0;
  }
  // Read before the routine bytes are rewritten below: a player already in routine 0, mode 0, step
  // 1 keeps the running animation.
  bool posed = p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0 && p->wk.rtn[2] == 1;
  if (!posed) calls.pl_char_set(p, 0, 0);
  p->wk.phase = 1;
  p->round_flag = 1;
  p->wk.rtn[2] = 0;
  p->wk.rtn[1] = 0;
  p->wk.facing = p->opponent_side;
  if (p->round_result == 1) {
    p->wk.rtn[0] = 4;
    p->win_random = static_cast<uint8_t>(Rnd() % 6);
  } else {
    p->wk.rtn[0] = 5;
  }
}

void score_wait_set(PLW* p) {
  SYSTEM_WORK* s = sys();
  // Side 0 owns bit 0 and side 1 bit 1, so both finished gives 3. While ko_hold is nonzero the
  // mark is withheld.
  if (s->ko_hold == 0) s->finished |= p->side_no != 0 ? 2 : 1;
}

void pelun_mp_off(PLW* p) {
  SYSTEM_WORK* s = sys();
  if (s->ko_hold < 0 && p->vitality >= 0) s->ko_hold = 0;
  player_work[0].wk.shown = 1;
  player_work[1].wk.shown = 1;
}

void pl_over_main(PLW* p) {
  // The unsigned cast makes a negative value large, so one comparison rejects it along with values
  // of 5 and up.
  uint32_t state = static_cast<uint16_t>(p->participation);
  if (state >= pl_over_states) {
    port_asm_hole(port_hole_name_at("pl_over_jmp__102", p->participation));
    return;
  }
  port_slot_call<void(PLW*)>(pl_over_jmp__102[state], "pl_over_jmp__102", p);
}

}  // extern "C"
