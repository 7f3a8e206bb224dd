// The starters the fight rules own: special and super moves (rule hooks 1 and 2), the escape, the
// jump attack, the custom combo with its activation and its chained attacks, the attacks the CPU
// copies from its opponent, and the small tests and starters the state machine shares.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/jump_attack_select.h"
#include "game/player/move_start.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "game/sound/sound_requests.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/module_address.h"

namespace start_call {

// Starts a player's moves by writing the routine bytes, clearing what the last move left behind
// and then choosing the attack or animation. Special, super and escape starts each ask a rule hook
// first and fall back to a built-in version. For the custom combo, oricom_ck turns a button press
// into a request, pl_oricom_set enters the mode, and oricom_atck_ck chains attacks while cc_timer
// runs. reaction_end and reaction_end2 carry the mark of a move that came out of a damage
// reaction.
port_routine<int32_t(PLW*)> cmd_gc_r_check{::cmd_gc_r_check, ::cmd_gc_r_check};
port_routine<int32_t(PLW*)> pl_sp_ok_ck3{::pl_sp_ok_ck3, ::pl_sp_ok_ck3};
port_routine<int32_t(PLW*)> oricom_ok_ck{::oricom_ok_ck, ::oricom_ok_ck};
port_routine<int32_t(PLW*)> pl_mv0E3{::pl_mv0E3, ::pl_mv0E3};
port_named<void(PLW*)> special_nando{"special_nando"};
port_named<void(PLW*)> super_nando{"super_nando"};
port_routine<void(PLW*)> ef_tame_set{::ef_tame_set, ::ef_tame_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_pewto_set{::ef_pewto_set, ::ef_pewto_set};

}  // namespace start_call

namespace {

constexpr int32_t hook_escape = 0;
constexpr int32_t hook_special = 1;
constexpr int32_t hook_super = 2;
constexpr uint8_t mode_special = 7;
constexpr uint8_t mode_super = 8;
constexpr uint8_t mode_dash = 9;
constexpr uint8_t mode_parry = 13;
constexpr uint8_t char_sd_stop = 0x07;  // the character whose starts always stop its sound
constexpr uint16_t button_heavy_punch = 0x400;
constexpr uint16_t button_heavy_kick = 0x40;
constexpr int16_t combo_full = 144;
constexpr uint32_t frame_size = 20;
constexpr uint32_t frame_byte_flags = 1;
constexpr uint32_t frame_byte_attack = 9;

PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }

// What a special and a super start clear, in this order.
void move_start(PLW* p, uint8_t mode) {
  pl_action_mark(p);
  p->step_507 = 0;
  p->reaction_end2 = 0;
  pl_routine_set(p, 0, mode, 0);
  p->step_countdown = 0;
  // cc_jump_check keeps oricom_atck_ck from chaining attacks during a super; pl_dm_to_clr is one
  // place that clears it.
  if (mode == mode_super) p->cc_jump_check = 1;
  p->step_332 = 0;
  p->stored_presses = 0;
  pl_step_404(p) = 0;
  p->step_339 = 0;
  p->wk.alpha = 1.0f;  // animation speed
  p->wk.disp_flags = 0;
  p->crouching = 0;
  p->state_433 = 0;
  p->attacking = 1;
  if (p->state_500 != 0) {
    opponent(p)->air_reactions = 0;
    pl_all_stop(p);
    pl_sd_stop(p);
  }
  if (p->wk.char_id == char_sd_stop) pl_sd_stop(p);
}

}  // namespace

extern "C" {

void pl_special_set_vanilla(PLW* p) {
  move_start(p, mode_special);
  start_call::special_nando(p);
}

void pl_super_set_vanilla(PLW* p) {
  move_start(p, mode_super);
  start_call::super_nando(p);
}

// A set hook replaces the whole start, move_start's clearing included, and its answer is dropped.
void pl_special_set(PLW* p) {
  if (port_rule_hook_set(hook_special)) {
    port_rule_hook_run(hook_special, port_addr(p));
  } else {
    pl_special_set_vanilla(p);
  }
}

void pl_super_set(PLW* p) {
  if (port_rule_hook_set(hook_super)) {
    port_rule_hook_run(hook_super, port_addr(p));
  } else {
    pl_super_set_vanilla(p);
  }
}

// Callers ignore the answer; a rule module's own escape may give one.
int32_t pl_escape_set(PLW* p) {
  if (port_rule_hook_set(hook_escape)) return static_cast<int32_t>(port_rule_hook_run(hook_escape, port_addr(p)));
  play_call::pl_escape_set_vanilla(p);
  return 0;
}

int32_t pl_escape_set_vanilla(PLW* p) {
  // A reaction_end2 left at 1, as move1_exit_set does, becomes the damage-start mark: reaction_end
  // 1 and reaction_end2 0.
  if (p->reaction_end2 != 0) pl_damage_start_mark(p);
  p->step_countdown = 0;
  p->crouching = 0;
  p->evasion = 0;
  p->round_flag = 0;
  p->countdown_321 = 0;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->step_461 = 0;
  p->roll_mark = 1;
  pl_direction(p) = 1;
  if (pl_evasion_kind(p) == 1) {
    // The roll: attacks miss it for 27 frames.
    p->wk.rtn[1] = 10;
    p->wk.rtn[2] = 0;
    p->rolls2 = 3;
    p->rolls = 3;
    p->evasion = 27;
    pl_escape_vc(p);
    pl_char_set(p, 0, 30);
    play_call::ef_zanzo_set(p, 2);
  } else {
    // This branch leaves evasion at the 0 written above, unlike the roll.
    p->wk.rtn[1] = 14;
    p->wk.rtn[2] = 0;
    p->rolls2 = 0;
    p->rolls = 0;
    p->wk.timer0 = 3;
    pl_sake_vc(p);
    pl_char_set(p, 0, 61);
    play_call::ef_zanzo_set(p, 7);
  }
  return 0;
}

int32_t pl_jatck_set(PLW* p) {
  pl_action_mark(p);
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.rtn[1] = 3;  // the jump's step byte stays
  if (p->wk.char_id == char_sd_stop) pl_sd_stop(p);
  if (p->fall_attack == 0) p->step_461 = 2;
  p->state_531 = 0;
  pl_attack_state_start(p, true);
  jatck::calls.pl_atck_sub(p);
  p->stored_presses = 0;
  return pl_char_cell_call(pl_jatck_jmp, p, "pl_jatck_jmp");
}

int32_t oricom_ck(PLW* p) {
  if (p->groove_kind != gauge_type_combo || p->cpu != 0) return 0;
  uint8_t& latch = p->common_cmd[11].report;  // +693
  // Presses of this frame and the previous one are joined, so the two heavy buttons may land one
  // frame apart.
  uint16_t presses = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  constexpr uint16_t pair = button_heavy_punch | button_heavy_kick;
  if ((presses & pair) == pair) {
    latch = 2;
  } else if (latch == 0) {
    return 0;
  }
  // A press during a parry waits for the parry to end.
  if (p->wk.rtn[1] == mode_parry) return 0;
  // A fresh latch of 2 asks for the combo once, with the gauge at exactly 144; without a new press
  // the next call finds 1, drops it to 0 and asks for nothing. With any other gauge the press is
  // spent. The parry exit above comes before this countdown, so a latch of 2 survives the parry.
  uint8_t was = latch--;
  if (was == 2 && p->groove_gauge == combo_full) return start_call::oricom_ok_ck(p);
  return 0;
}

}  // extern "C"

namespace {

// The jump rule handed to pl_start_state_ok: each step of the jump but 3 lets the combo begin.
bool jump_not_landing(const PLW* p) { return p->wk.rtn[2] != 3; }

}  // namespace

extern "C" {

int32_t pl_oricom_ok_ck_vanilla(PLW* p) { return pl_start_state_ok(p, jump_not_landing) ? 1 : 0; }

void pl_oricom_set(PLW* p) {
  p->crouching = 0;
  pl_routine_set(p, 0, 15, 0);
  p->attacking = 1;
  p->roll_mark = 1;
}

void oricom_atck_ck(PLW* p) {
  if (p->cpu != 0 || p->cc_timer < 2 || p->cc_jump_check != 0) return;
  if (p->step_339 == 0 && pl_step_404(p) == 0) return;
  if (p->wk.rtn[1] == mode_dash || p->airborne != 0 || special_req_ck() != 0) return;
  // The exact comparison works because the starters store 1.0f itself; any other animation speed
  // blocks the chain.
  if (p->wk.alpha != 1.0f) return;
  if (p->move_priority != 0 || opponent(p)->move_priority != 0) return;  // +350: a throw
  if (play_call::pl_atck_ck(p) == 0) return;
  if (pl_step_404(p) != 0) p->stored_presses = p->lever_face[lever_pressed];
  // pl_atck_ck has run since the first airborne test, so the mark is read again before the attack
  // starts.
  if (p->airborne == 0) play_call::pl_atck_set(p);
}

void auto_atck_ck(PLW* p, PLW* o) {
  p->attack_stance = o->attack_stance;
  p->attack_kind = o->attack_kind;
  p->strength = o->strength;
  p->input_copy = o->input_copy;
}

// Looks ahead from the opponent's current frame, in 20-byte records, and copies the opponent's
// attack once a record has a nonzero attack byte. Only a player in phase 1, routine 0, mode 5 does
// this.
int32_t auto_atck_set(PLW* p) {
  if (p->wk.phase != 1 || p->wk.rtn[0] != 0 || p->wk.rtn[1] != 5) return 0;
  PLW* o = opponent(p);
  // Frames come from the disc or a plugin: a walk that leaves module memory finds nothing.
  for (uint32_t f = o->wk.frame;; f += frame_size) {
    if (!port_in_module(f, frame_size)) {
      port_asm_hole("auto_atck_set: frame outside module memory");
      return 0;
    }
    const uint8_t* b = port_at<uint8_t>(f);
    if (b[frame_byte_attack] != 0) {
      auto_atck_ck(p, o);
      return 1;
    }
    // A flags byte above 63 has one of its top two bits set and ends the walk. The attack byte is
    // tested first, so this last frame counts too.
    if (b[frame_byte_flags] > 63) return 0;
  }
}

void action_set(PLW* p, int32_t routine) {
  p->wk.rtn[0] = static_cast<uint8_t>(routine);
  p->wk.target = 0;
  p->wk.rtn[1] = 0;
  p->wk.rtn[2] = 0;
}

void pl_sp_ok(PLW* p, int32_t flag) {
  // Flag 0 marks the move as started out of a damage reaction; other values leave both mark bytes
  // alone.
  if (flag == 0) pl_damage_start_mark(p);
  p->air_step = 0;
  p->round_flag = 0;
  p->crouching = 0;
}

// The two counts are cleared even when the answer is 0; the rest of the state is touched only once
// the round still allows a move.
int32_t pl_sp_ok_ck_1(PLW* p, int32_t flag) {
  // The s16 at +387: juggle and combo counts, byte by byte.
  p->air_reactions = 0;
  p->reaction_388 = 0;
  const SYSTEM_WORK* s = sys_work();
  if (p->jump_kind == 255 || s->time_over != 0 || s->ko != 0 || s->join_hold != 0 || p->round_result != 0) {
    return 0;
  }
  pl_sp_ok(p, flag);
  return 1;
}

int32_t pl_na_check(PLW* p) {
  if (p->cpu == 0) return 1;
  uint8_t c = p->wk.char_id;
  return c == 0x0d || c == 0x19 || c == 0x2d || c == 0x2e ? 0 : 1;
}

// A flash on either side counts, so oricom_atck_ck stops chaining for both players.
int32_t special_req_ck() { return player_work[0].cc_flash != 0 || player_work[1].cc_flash != 0 ? 1 : 0; }

void pl_mv0E3_exit_set(PLW* p) {
  p->wk.frame_timer = 1;
  p->wk.rtn[2] = 3;
  p->wk.timer0 = 5;
  // The step runs in this same call, so step 3 and the timer of 5 must be in place before it.
  start_call::pl_mv0E3(p);
}

}  // extern "C"
