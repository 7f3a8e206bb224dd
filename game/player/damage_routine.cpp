// Routine 1, being hit: the phase dispatch, the hit-stop of the init steps with its shake, the
// start of the damage mode, and the exit back into play that may start an escape, a gauge charge,
// a throw or an attack in the same frame.
#include "game/player/damage_routine.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/play_routine.h"
#include "game/player/play_steps.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"
#include "game/graphics/module_range.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

namespace hit_call {

port_routine<void(PLW*)> pl_dm_to_clr{::pl_dm_to_clr, ::pl_dm_to_clr};
port_routine<void(PLW*, int32_t)> super_add{::super_add, ::super_add};
port_routine<int32_t(PLW*)> rate_x_dir{::rate_x_dir, ::rate_x_dir};
port_routine<int32_t(PLW*)> pl_move20{::pl_move20, ::pl_move20};
port_named<int32_t(PLW*)> em_guard_set{"em_guard_set__as_i32_i32"};
port_named<int32_t(PLW*)> nage_nando{"nage_nando__as_i32_i32"};
port_routine<void(PLW*)> ef_tame_set{::ef_tame_set, ::ef_tame_set};

}  // namespace hit_call

namespace {

using step_fn = int32_t(PLW*);

constexpr uint8_t char_init_marks = 0x08;
constexpr uint8_t mode_charge = 0x0B;
// Bits 4-6 and 8-10 of the pressed word.
constexpr uint16_t attack_buttons = 0x770;
constexpr int16_t recovery_pause = 60;
constexpr uint32_t anim_charge = 39;
constexpr uint32_t init_starters = 50;
constexpr uint8_t mode_crumple = 8;
constexpr uint32_t anim_crumple = 47;

// The hit-stop counters as routine 1 reads them: signed bytes.
int8_t stop_count(const PLW* p) { return static_cast<int8_t>(p->hit_stop); }
int8_t still_count(const PLW* p) { return static_cast<int8_t>(p->hit_stop_still); }
// A count of -1 is stored as 255 and reads back as -1 through stop_count, but pl_move1_move tests
// the raw byte against 0. The counters therefore have to be zeroed before the move phase, which
// dm_finish does.
void set_stop(PLW* p, int8_t v) { p->hit_stop = static_cast<uint8_t>(v); }
void set_still(PLW* p, int8_t v) { p->hit_stop_still = static_cast<uint8_t>(v); }

int32_t run_mode(PLW* p) {
  return port_table_call<step_fn>(damage_jmp_tbl__2537, p->damage_mode, "damage_jmp_tbl__2537", p);
}

// The hit-stop shake: an offset from the table by the frames left, away from the push. A ground
// guard does not shake.
void shake(PLW* p, uint32_t n) {
  if (p->damage_mode == dm_mode_ground_guard) return;
  // The mask keeps the index within 0-127. A table value of 3 gives -3 when push_direction is 0
  // and 3 otherwise.
  int16_t v = pl_yure_tbl[n & 0x7f];
  p->shake_offset = p->push_direction == 0 ? static_cast<int16_t>(-v) : v;
  hs_char_move(p);
}

// CPU reading state cleared at the exit: +1169, +1170, +1171; +1174 asks for a script reset.
void clear_cpu_reading(PLW* p) {
  p->cpu_reading_done = 0;
  p->cpu_action = 0;
  p->cpu_action_kind = 0;
}
int16_t cpu_reset_request(const PLW* p) {
  return p->cpu_reset_kind;
}

void exit_cpu(PLW* p) {
  clear_cpu_reading(p);
  dm_402(p) = 0;
  p->reaction_end2 = 0;
  p->round_flag = 0;
  if (cpu_reset_request(p) != 0) play_call::enemy_reset(p);
  // Tried before the return to neutral: when the check succeeds, em_guard_set chooses what follows
  // and the posture code is skipped.
  if (play_call::em_guard_ck(p) != 0) {
    hit_call::em_guard_set(p);
    return;
  }
  // Read before pl_to_clr and written back after it, so the flag matches the step and animation
  // chosen here: step 2 with animation 1 for crouching, step 0 with animation 0 for standing.
  uint8_t posture = p->crouching != 0 ? 1 : 0;
  pl_routine_set(p, 0, 0, posture != 0 ? 2 : 0);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  p->crouching = posture;
  pl_char_set(p, 0, posture);
}

// Light punch and light kick within two frames start the roll or dodge.
bool exit_escape(PLW* p) {
  if (pl_evasion_kind(p) == 0 || p->airborne != 0) return false;
  if (pl_lplk_ck(p) == 0) return false;
  pl_escape_set(p);
  return true;
}

// Heavy punch and heavy kick within two frames start the gauge charge of the charging groove.
bool exit_charge(PLW* p) {
  if (sp_gauge_up_ck(p) == 0) return false;
  // pl_move1_exit raises reaction_end2 just before trying this, and here the mark moves on to
  // reaction_end.
  if (p->reaction_end2 != 0) {
    p->reaction_end = 1;
    p->reaction_end2 = 0;
  }
  p->charge_484 = 0;
  p->crouching = 0;
  pl_routine_set(p, 0, mode_charge, 0);
  p->wk.facing = p->opponent_side;
  p->gauge_counter = p->vitality <= p->vitality_threshold ? sp_gauge_tbl2[0] : sp_gauge_tbl[0];
  pl_kiai_sd(p);
  pl_kiai_vc(p);
  pl_char_set(p, 0, anim_charge);
  hit_call::ef_tame_set(p);
  return true;
}


}  // namespace

void dm_face_opponent(PLW* p) {
  // While the opponent's no_turn is set, the old facing stays.
  if (pl_opponent(p)->no_turn == 0) p->wk.facing = p->opponent_side;
}

// Ends the hit-stop and runs the damage mode in the same call, so no frame is lost. The step must
// be 0 before run_mode, because modes such as damage0 pick their step from rtn[2].
void dm_finish(PLW* p) {
  p->hit_stop = 0;
  p->hit_stop_still = 0;
  p->wk.rtn[2] = 0;
  p->wk.rtn[1] = dm_phase_move;
  run_mode(p);
}

void dm_start_now(PLW* p) {
  // With either counter still running nothing happens here, and the init steps count it down
  // first.
  if (p->hit_stop == 0 && p->hit_stop_still == 0) dm_finish(p);
}

void dm_crumple(PLW* p) {
  dm_element(p) = 0;
  p->damage_mode = mode_crumple;
  dm_face_opponent(p);
  p->round_flag = 1;
  p->hit_stop = 0;
  p->hit_stop_still = 0;
  dm_anim(p, anim_crumple);
}

void dm_anim(PLW* p, uint32_t number) { pl_char_set(p, dm_anim_group, number); }

void dm_kind_anim(PLW* p, int32_t kind) {
  // The sign is tested before the cast, so a guard's kind of -1 is reported instead of being used
  // as an index.
  if (kind < 0 || static_cast<uint32_t>(kind) >= sizeof damage_tbl) {
    port_asm_hole(port_hole_name_at("damage_tbl", kind));
    return;
  }
  dm_anim(p, damage_tbl[kind]);
}

uint8_t dm_hit_record_flag(const PLW* p) {
  uint32_t record = hit_keeper[pl_side(p)];
  // Byte 19 is the last of the 20 checked, so the whole range has to lie in module memory;
  // otherwise the flag counts as 0.
  if (!port_in_module(record, 20)) return 0;
  return *port_at<uint8_t>(record + 19);
}

void dm_ground_snap(PLW* p) {
  if (play_call::land_pos_ck(p) != 0) play_call::land_pos_set(p);
}

bool dm_reaction_end(PLW* p) {
  p->wk.phase = 1;
  // Only a negative vitality is a knock-out: calc_die_set writes -1, while total_calc lifts a hit
  // that may not kill to 0, and a fighter at 0 goes on to the exit phase. The result is true for a
  // knock-out.
  if (p->vitality < 0) {
    p->lying = 1;
    pl_routine_set(p, dm_routine_ko, 0, 0);
    dm_anim(p, 27);
    return true;
  }
  p->state_466 = 0;
  p->pushback_taken = 0;
  p->reaction_end2 = 1;
  pl_routine_set(p, dm_routine, dm_phase_exit, 0);
  return false;
}

extern "C" {

void pl_move1(PLW* p) {
  // The range check below follows every phase, including an exit that has just started a new move.
  port_table_call<step_fn>(pl_move1_jmp__2254, static_cast<int8_t>(p->wk.rtn[1]), "pl_move1_jmp__2254", p);
  player_call::pl_range_ck(p);
}

int32_t pl_move1_init(PLW* p) {
  return port_table_call<step_fn>(pl_dm_init_jmp__2259, static_cast<int8_t>(p->wk.rtn[2]), "pl_dm_init_jmp__2259", p);
}

int32_t pl_move1_move(PLW* p) {
  // The two counters run one after the other, hit_stop_still first. With still 2 and stop 3 the
  // mode waits five calls, and hs_char_move runs in the last three only.
  if (p->hit_stop == 0 && p->hit_stop_still == 0) {
    run_mode(p);
  } else if (p->hit_stop_still != 0) {
    p->hit_stop_still--;
  } else {
    hs_char_move(p);
    p->hit_stop--;
  }
  return 0;
}

int32_t pl_dm_init0(PLW* p) {
  // Set before the starter runs, because writing it afterwards would overwrite a step the starter
  // chose, such as the 0 from dm_finish.
  p->wk.rtn[2] = 1;
  if (p->wk.char_id == char_init_marks) {
    p->char_work[2] = 1;
    p->char_work[3] = 1;
  }
  hit_call::pl_dm_to_clr(p);
  if (p->hit_kind == -1) {
    dm_grd_init(p);
  } else {
    // Cells 50 and 51 of the table are the disc's bytes after it, not starters.
    port_table_call<step_fn>(&pl_dm_init0_jmp__2264[0], init_starters, p->hit_kind, "pl_dm_init0_jmp__2264", p);
  }
  return 0;
}

// Both counters fall together, so the wait lasts as long as the larger one. Stop 2 and still 3
// shake with 1, then with 0, and the third call starts the mode; stop 3 and still 1 also start it
// on the third.
int32_t pl_dm_init1(PLW* p) {
  int8_t c = stop_count(p);
  if (c > 0) set_stop(p, --c);
  int8_t d = still_count(p);
  if (d > 0) {
    set_still(p, static_cast<int8_t>(d - 1));
    if (d != 1 || c > 0) {
      shake(p, static_cast<uint32_t>(c > 0 ? c : 0));
    } else {
      dm_finish(p);
    }
  } else if (c > 0) {
    shake(p, static_cast<uint32_t>(c));
  } else {
    dm_finish(p);
  }
  return 0;
}

// Here the counters add up: hit_stop runs out first, then hit_stop_still. With 2 and 2 the first
// four calls shake and the fifth starts the mode.
int32_t pl_dm_init2(PLW* p) {
  int8_t c = static_cast<int8_t>(stop_count(p) - 1);
  set_stop(p, c);
  if (c >= 0) {
    if (still_count(p) < 0) set_still(p, 0);
    shake(p, static_cast<uint32_t>(c) & 0x7f);
    return 0;
  }
  int8_t d = static_cast<int8_t>(still_count(p) - 1);
  set_still(p, d);
  if (d < 0) {
    dm_finish(p);
  } else {
    // Back to 0 so that the next call brings it to -1 again and keeps counting hit_stop_still.
    p->hit_stop = 0;
    shake(p, 0);
  }
  return 0;
}

int32_t pl_move1_exit(PLW* p) {
  dm_element(p) = 0;
  p->state_399 = 0;
  p->step_countdown = 6;
  p->reaction_state = 0;
  // calc_main scales damage by this count, so the next hit starts unscaled.
  p->reaction_388 = 0;
  p->state_506 = 0;
  p->hit_stop = 0;
  p->hit_stop_still = 0;
  p->dizzy_pending = 0;
  dm_402(p) = 0;
  p->round_flag = 0;
  p->step_331 = 0;
  dm_face_opponent(p);
  uint8_t recovery = sys_work()->recovery[pl_side(p)];
  // Recovery settings 1 and 2 hold vitality recovery off: the side's flag is cleared and its timer
  // set to 60.
  if (recovery == 1 || recovery == 2) {
    vit_rcv_ok[pl_side(p)] = 0;
    vit_rcv_timer[p->wk.player_no & 1u] = recovery_pause;
  }
  auto_grd_time_set(p);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  if (p->cpu != 0) {
    exit_cpu(p);
    return 0;
  }
  // Raised only while the escape and the charge are tried. If neither starts, it is cleared before
  // the throw and the attack are looked at.
  p->reaction_end2 = 1;
  if (exit_escape(p) || exit_charge(p)) return 0;
  p->reaction_end2 = 0;
  if (play_call::pl_nage_ck(p) != 0) {
    pl_nage_set(p);
    return 0;
  }
  uint16_t pressed = p->lever_face[lever_pressed];
  // Any attack press wins over guard and crouch: pressed 0x0010 with down held attacks in this
  // frame. The presses are stored before pl_atck_set is called.
  if ((pressed & attack_buttons) != 0) {
    p->stored_presses = pressed;
    play_call::pl_atck_set(p);
  } else if (pl_guard_ck2(p) != 0) {
    pl_guard_set(p);
  } else if ((pl_lever(p) & pl_lever_down) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

// dm_finish zeroes rtn[2] before its first run of a mode, so step 0 is the entry here and in
// damage1 and damage2.
int32_t damage0(PLW* p) {
  return port_table_call<step_fn>(dm0_jmp_tbl__2552, static_cast<int8_t>(p->wk.rtn[2]), "dm0_jmp_tbl__2552", p);
}

int32_t damage1(PLW* p) {
  return port_table_call<step_fn>(dm1_jmp_tbl__2593, static_cast<int8_t>(p->wk.rtn[2]), "dm1_jmp_tbl__2593", p);
}

int32_t damage2(PLW* p) {
  return port_table_call<step_fn>(dm2_jmp_tbl__2666, static_cast<int8_t>(p->wk.rtn[2]), "dm2_jmp_tbl__2666", p);
}

}  // extern "C"
