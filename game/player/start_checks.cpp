// The checks a command list asks before it starts a move (may a special, super or button move
// start in the player's present state), the strength and level routines that also empty the
// command records, the guard-cancel attack, and the one per-move check of the motion family.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/move_start.h"
#include "game/player/routine_word.h"
#include "port/runtime/table_call.h"

using namespace entry;
namespace ec = entry_call;

namespace {

// Answers whether a move may start now, and on most successful paths also prepares the player
// record for it, so a check is not a pure query. Ground and air checks for specials and supers
// share the state test pl_sp_ok_ck_2, while button moves use their own shorter rules in
// button_start. Once a move is accepted, the strength routines turn the recorded buttons into a
// strength from 0 to 2 and then empty the command records. Guard cancels take a separate path
// through gc_attack_entry and pl_gc_set, which rewrites the routine word itself.
constexpr uint32_t char_count = 48;

enum start_kind : int32_t { kind_special = 0, kind_super = 1 };

// The rules of the shared state test that put a connected attack or a running combo first.
bool cc_cancel(PLW* p) {
  // A combo timer of 1 no longer qualifies, and a flash on either side blocks the cancel.
  PLW* o = opponent(p);
  uint8_t mode = p->wk.rtn[1];
  return p->cc_timer > 1 && p->cc_jump_check == 0 && p->cc_flash == 0 && o->cc_flash == 0 && p->wk.alpha == 1.0f &&
         mode != 9 && mode != 15 && both_free(p);
}
bool super_out_of_special(PLW* p) {
  return super_from_special(p) == 1 && (p->step_339 != 0 || shell_contact(p) != 0) && both_free(p) &&
         p->wk.rtn[1] == mode_special;
}
bool chain_out_of_level2(PLW* p) {
  // Strength counts from 0, so 1 is level 2. The contact values must match exactly here (1 for the
  // body, 2 for the shell), whereas super_out_of_special accepts anything nonzero.
  return p->groove_kind == 0 && p->wk.rtn[1] == mode_super && p->strength == 1 &&
         (p->step_339 == 1 || shell_contact(p) == 2) && both_free(p);
}

// Both start-check tails: the round tests, then the writes of a start.
int32_t start_tail(PLW* p, bool reaction_ended) {
  // Runs before the round tests, so even a refused start has this effect.
  clear_387(p);
  if (jumps_forbidden(p) || fight_stopped() || p->round_result != 0) return 0;
  if (reaction_ended) reaction_end_set(p);
  start_clears(p);
  return 1;
}

int32_t ground_start(PLW* p, int32_t kind) {
  // A finished reaction bypasses the airborne and state tests, but start_tail can still refuse.
  bool ended = p->reaction_end2 != 0;
  if (!ended && (p->airborne != 0 || pl_sp_ok_ck_2(p, kind) == 0)) return 0;
  return start_tail(p, ended);
}

int32_t air_start(PLW* p, int32_t kind) {
  // Step 2 of a jump is refused before the shared test, so not even a cancel gets through there.
  // Air starts have no shortcut for a finished reaction.
  if (in_play(p) && at(p, mode_jump, 2)) return 0;
  if (p->airborne == 0 || jumps_forbidden(p) || pl_sp_ok_ck_2(p, kind) == 0) return 0;
  return start_tail(p, false);
}

int32_t button_start(PLW* p, bool air) {
  bool ended = p->reaction_end2 != 0;
  if (!ended) {
    if (!in_play(p)) return 0;
    if (air ? (p->airborne == 0 || jumps_forbidden(p)) : p->airborne != 0) return 0;
    // The three cancels below return directly, without the round tests and start writes of
    // start_tail, and they come before the mode list that would otherwise refuse the move.
    if (super_out_of_special(p)) return 1;
    if (chain_out_of_level2(p)) {
      p->state_500 = 1;
      return 1;
    }
    if (attack_box_cancel(p) == 1) return 1;
    switch (p->wk.rtn[1]) {
      case 7: case 8: case 9: case 10: case 12: case 13: case 14: case 15: case 17: case 18: case 19:
        return 0;
      default:
        break;
    }
    if (p->dizzy_pending != 0) return 0;
  }
  return start_tail(p, ended);
}

uint8_t strength_of(int16_t buttons, uint16_t heavy, uint16_t medium) {
  uint16_t b = static_cast<uint16_t>(buttons);
  // Heavy wins when both are down: 0x600 with masks 0x400 and 0x200 gives 2. Neither bit gives 0.
  return (b & heavy) != 0 ? 2 : (b & medium) != 0 ? 1 : 0;
}

uint8_t super_level(const PLW* p, int16_t buttons, uint16_t heavy, uint16_t medium) {
  uint16_t b = static_cast<uint16_t>(buttons);
  int16_t g = p->groove_gauge;
  switch (p->groove_kind) {
    case 0:
      // The button asks for a level and the gauge caps it: heavy with 120 gives 1, heavy with 100
      // gives 0, and medium with 168 still gives 1. Nothing is spent here.
      if ((b & heavy) != 0) return g >= 168 ? 2 : g >= 112 ? 1 : 0;
      if ((b & medium) != 0) return g >= 112 ? 1 : 0;
      return 0;
    case 1: return 0;
    case 2:
    case 5: return 2;
    case 3: return p->vitality <= p->vitality_threshold && p->max_timer != 0 ? 2 : 0;
    case 4: return p->max_timer != 0 ? 2 : 0;
    default: return strength_of(buttons, heavy, medium);
  }
}

}  // namespace

namespace entry {

int32_t gc_attack_entry(PLW* p, uint16_t number) {
  // The order matters: cmd_gc_check can count a guard try and draw a random number, so it runs
  // only when a guard cancel is allowed at all.
  if (gc_attack_allowed(p) != 1 || cmd_gc_check(p) == 0 || start_call::pl_sp_ok_ck3(p) == 0) return 0;
  p->special_no = number;
  p->attacking = 1;
  p->strength = 1;
  p->wk.facing = p->opponent_side;
  pl_gc_set(p);
  return 1;
}

}  // namespace entry

extern "C" {

// Cancels are tried first and return at once, so they bypass both the mode list and the dizzy test
// at the end. For example, a running combo with a connected hit can pass in mode 12, which the
// switch refuses.
int32_t pl_sp_ok_ck_2(PLW* p, int32_t kind) {
  if (!in_play(p) || jumps_forbidden(p)) return 0;
  uint8_t mode = p->wk.rtn[1];
  uint8_t step = p->wk.rtn[2];
  // During a combo a normal attack can be cancelled without touching the opponent; other modes
  // need contact by the body or a shell.
  if (cc_cancel(p) && (mode == mode_normal || p->step_339 != 0 || shell_contact(p) != 0)) return 1;
  if (kind == kind_super && super_out_of_special(p)) {
    // Records which cancel was granted: 2 for a super out of a special, 1 for the level 2 chain
    // below.
    p->state_500 = 2;
    return 1;
  }
  if (chain_out_of_level2(p)) {
    p->state_500 = 1;
    return 1;
  }
  if (special_from_attack(p) == 1 && p->step_339 != 0 && both_free(p) &&
      (mode == mode_normal || (mode == mode_jump && step == 3) || (mode == 14 && step == 4))) {
    return 1;
  }
  if (attack_box_cancel(p) == 1) return 1;
  switch (mode) {
    case 7: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 17: case 18: case 19:
      return 0;
    case 5:
    case 10:
      // Supers and specials have separate permissions, rolls2 and rolls. Mode 3 consults them only
      // at step 3; its other steps go straight to the dizzy test.
      if ((kind == kind_super ? p->rolls2 : p->rolls) == 0) return 0;
      break;
    case 3:
      if (step == 3 && (kind == kind_super ? p->rolls2 : p->rolls) == 0) return 0;
      break;
    default:
      break;
  }
  return p->dizzy_pending == 0 ? 1 : 0;
}

int32_t pl_sp_ok_ck(PLW* p) { return ground_start(p, kind_special); }
int32_t super_ok_ck(PLW* p) { return ground_start(p, kind_super); }
int32_t pl_sp_ok_ck2(PLW* p) { return air_start(p, kind_special); }
int32_t super_ok_ck2(PLW* p) { return air_start(p, kind_super); }
int32_t pl_btn_ck(PLW* p) { return button_start(p, false); }
int32_t pl_btn_ck2(PLW* p) { return button_start(p, true); }

void pl_sp_punch(PLW* p, CMD_REC* r) {
  // The strength is taken from the record before the clear, because pl_com_all_clr empties the
  // records.
  p->strength = strength_of(r->result, 0x400, 0x200);
  pl_com_all_clr(p);
}
void pl_sp_kick(PLW* p, CMD_REC* r) {
  p->strength = strength_of(r->result, 0x40, 0x20);
  pl_com_all_clr(p);
}
void combo_punch(PLW* p, CMD_REC* r) {
  p->strength = super_level(p, r->result, 0x400, 0x200);
  pl_com_all_clr(p);
}
void combo_kick(PLW* p, CMD_REC* r) {
  p->strength = super_level(p, r->result, 0x40, 0x20);
  pl_com_all_clr(p);
}

void pl_com_all_clr(PLW* p) {
  // The common records are cleared before the id test, so they are emptied even for an id of 48 or
  // more.
  for (CMD_REC& r : p->common_cmd) pl_com_clr(&r);
  // The character's own records; an id past the table clears nothing more.
  if (p->wk.char_id >= char_count) {
    port_asm_hole("pl_sp_clr_jmp: character id past the table");
    return;
  }
  port_table_call<int32_t(PLW*)>(pl_sp_clr_jmp, p->wk.char_id, "pl_sp_clr_jmp", p);
}

int32_t cmd_gc_check(PLW* p) {
  uint8_t s = side_setting(p, sys_work()->guard_action, 0);
  if (s == 8) return 1;
  if (s == 9) {
    // Under setting 9 the first try fails, the second succeeds on a random bit, and the third
    // fails again because only a count of exactly 2 passes.
    p->guard_tries = static_cast<uint8_t>(p->guard_tries + 1);
    return p->guard_tries == 2 ? static_cast<int32_t>(Rnd() & 1) : 0;
  }
  // Joining two frames of presses lets the two buttons land one frame apart: 0x200 on the earlier
  // frame and 0x020 now give the required 0x220.
  uint16_t pressed = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  return p->cpu == 0 && (p->lever_opponent[lever_current] & cmd_lever_mask) == cmd_forward &&
                 (pressed & 0x220) == 0x220
             ? 1
             : 0;
}

void pl_gc_set(PLW* p) {
  action_flag_set(p);
  p->guard_cancel = 1;
  guard_cancel_gauge(p, 15);
  p->step_507 = 0;
  p->reaction_end2 = 0;
  p->countdown_321 = 18;
  // Restarts the special mode at step 0. It does not choose the move, so special_no must already
  // be set, as gc_attack_entry does.
  pl_routine_set(p, 0, mode_special, 0);
  p->step_countdown = 0;
  p->stored_presses = 0;
  p->crouching = 0;
  // Clears both contact marks, so a hit from before the guard cancel cannot satisfy the cancel
  // tests above.
  shell_contact(p) = 0;
  p->step_339 = 0;
  p->step_332 = 0;
  p->state_433 = 0;
  p->attacking = 1;
  ec::atemi_nando(p);
  p->hit_stop_still = 16;
  opponent(p)->hit_stop_still = 8;
  gc_calc(p);
  ec::ef_gcancel_set(p);
}

// These entries differ only in the number that becomes special_no; several share one, such as 6 or
// 14.
int32_t cmd_gc00_ck(PLW* p) { return entry::gc_attack_entry(p, 7); }
int32_t cmd_gc01_ck(PLW* p) { return entry::gc_attack_entry(p, 14); }
int32_t cmd_gc02_ck(PLW* p) { return entry::gc_attack_entry(p, 6); }
int32_t cmd_gc03_ck(PLW* p) { return entry::gc_attack_entry(p, 6); }
int32_t cmd_gc04_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }
int32_t cmd_gc05_ck(PLW* p) { return entry::gc_attack_entry(p, 13); }
int32_t cmd_gc06_ck(PLW* p) { return entry::gc_attack_entry(p, 7); }
int32_t cmd_gc07_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }
int32_t cmd_gc08_ck(PLW* p) { return entry::gc_attack_entry(p, 14); }
int32_t cmd_gc09_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }
int32_t cmd_gc0a_ck(PLW* p) { return entry::gc_attack_entry(p, 12); }
int32_t cmd_gc0b_ck(PLW* p) { return entry::gc_attack_entry(p, 13); }
int32_t cmd_gc0c_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }
int32_t cmd_gc0d_ck(PLW* p) { return entry::gc_attack_entry(p, 6); }
int32_t cmd_gc0e_ck(PLW* p) { return entry::gc_attack_entry(p, 14); }
int32_t cmd_gc0f_ck(PLW* p) { return entry::gc_attack_entry(p, 8); }

int32_t cms_nml_ate_ck(PLW* p) {
  CMD_REC* r = &p->char_cmd[0];
  if (cmd_236p_check(p, r) != 1 || p->clear_470 != 0) return 0;
  if (p->airborne != 0) {
    if (pl_sp_ok_ck2(p) == 0) return 0;
    // The move number is written after pl_special_set in both branches. The air version is number
    // 2 and keeps its facing, while the ground version is number 0 and turns toward the opponent.
    ec::pl_special_set(p);
    p->special_no = 2;
  } else {
    if (pl_sp_ok_ck(p) == 0) return 0;
    ec::pl_special_set(p);
    p->special_no = 0;
    p->wk.facing = p->opponent_side;
  }
  p->attacking = 1;
  // Comes last because it reads the buttons from r and then empties the records.
  pl_sp_punch(p, r);
  return 1;
}

}  // extern "C"
