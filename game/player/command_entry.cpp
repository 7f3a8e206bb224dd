// A human player's command entry, once a frame: the character's command list, then the commands
// every character shares (custom combo, MAX start, the parry and just-defend input windows, the
// guard-cancel roll, the double-tap dashes and the super jump).
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/routine_word.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/table_call.h"

using namespace entry;

namespace entry_call {

port_routine<void(PLW*)> pl_special_set{::pl_special_set, ::pl_special_set};
port_routine<int32_t(PLW*)> max_start_ok_ck{::max_start_ok_ck, ::max_start_ok_ck};
port_routine<int32_t(PLW*)> pl_oricom_ok_ck_vanilla{::pl_oricom_ok_ck_vanilla, ::pl_oricom_ok_ck_vanilla};
port_routine<void(PLW*, int32_t)> super_calc{::super_calc, ::super_calc};
port_named<void(PLW*)> atemi_nando{"atemi_nando"};
port_routine<void(PLW*)> ef_gcancel_set{::ef_gcancel_set, ::ef_gcancel_set};
port_routine<void(PLW*)> pl_block_sd{::pl_block_sd, ::pl_block_sd};
port_routine<void(PLW*, int32_t)> pl_guard_sd{::pl_guard_sd, ::pl_guard_sd};
port_routine<void(PLW*)> pl_jdef_sd{::pl_jdef_sd, ::pl_jdef_sd};
port_routine<void(PLW*, PLW*)> shock_set{::shock_set, ::shock_set};
port_routine<void(PLW*, int32_t)> dm_rate_set{::dm_rate_set, ::dm_rate_set};
port_routine<void(PLW*)> dm_set_h_back{::dm_set_h_back, ::dm_set_h_back};
port_routine<void(PLW*)> ef_blocking_set{::ef_blocking_set, ::ef_blocking_set};
port_routine<void(PLW*)> ef_just_dif_set{::ef_just_dif_set, ::ef_just_dif_set};

}  // namespace entry_call

namespace ec = entry_call;

namespace {

// Number of the rule hook that, when set, takes over blocking_ck completely.
constexpr int32_t hook_blocking_ck = 3;
constexpr int32_t hook_pl_oricom_ok_ck = 6;
// Bound on char_id before it indexes pl_sp_ck_jmp, so 47 is the highest id that gets a list.
constexpr uint32_t char_count = 48;
// Compared for equality, so a custom combo needs the gauge at exactly 144, while the MAX start
// below accepts 72 or more.
constexpr int16_t custom_combo_gauge = 144;
constexpr int16_t max_start_gauge = 72;

// Common records of the system commands.
enum : uint32_t { rec_fdash = 0, rec_bdash = 1, rec_sjump = 2 };

// Input words masked to the lever and the six buttons, without the start button.
constexpr uint16_t input_mask = 0x77F;

// Steps one shared record under cmd_rule_none, so neither the parry_596 reset nor the charge hold
// in cmd_drive applies to the system commands.
int32_t drive_common(PLW* p, uint32_t rec, uint32_t arg, const uint32_t* table, uint32_t states, const char* name) {
  return cmd_drive(p, &p->common_cmd[rec], arg, table, states, name, cmd_rule_none);
}

}  // namespace

extern "C" {

// The custom-combo state test (rule hook 6): the rule module's when the hook is on, else the
// game's.
int32_t pl_oricom_ok_ck(PLW* p) {
  if (port_rule_hook_set(hook_pl_oricom_ok_ck)) {
    return static_cast<int32_t>(port_rule_hook_run(hook_pl_oricom_ok_ck, port_addr(p)));
  }
  return ec::pl_oricom_ok_ck_vanilla(p);
}

// Runs for human players only. The character list's result is dropped, so the shared commands
// below are still tested on a frame where the list started a move. An early return skips the rest,
// and the dash flags then keep their value from the previous call.
void pl_special_ck(PLW* p) {
  if (p->cpu != 0) return;
  if (p->wk.char_id < char_count) {
    port_table_call<int32_t(PLW*)>(pl_sp_ck_jmp, p->wk.char_id, "pl_sp_ck_jmp", p);
  } else {
    port_asm_hole("pl_sp_ck_jmp: character id past the table");
  }
  PLW* o = opponent(p);
  // During either player's cc_flash or this player's hit stop, no combo or MAX start is tested and
  // the parry and just-defend windows neither open nor change here. The roll, dash and super jump
  // tests below still run.
  if (p->cc_flash == 0 && o->cc_flash == 0 && p->hit_stop == 0 && p->hit_stop_still == 0) {
    // The order matters: cmd_HH_check comes before the gauge test, so it is called even when the
    // gauge is short, and oricom_ok_ck comes last because it writes to the player. Only groove 1
    // asks here and only groove 4 asks in max_start_ck, so cmd_HH_check is called at most once by
    // these two tests.
    if (p->groove_kind == 1 && p->cpu == 0 && cmd_HH_check(p) != 0 && p->groove_gauge == custom_combo_gauge &&
        oricom_ok_ck(p) != 0) {
      p->crouching = 0;
      pl_routine_set(p, 0, mode_custom_combo, 0);
      p->attacking = 1;
      p->roll_mark = 1;
      return;
    }
    if (max_start_ck(p) != 0) {
      max_start_set(p);
      return;
    }
    blocking_ck(p);
    jd_ck(p);
  }
  // pl_sp_ok_ck3 ends the guard reaction when it agrees, so it must stay behind the input test;
  // otherwise a guarding player would be let out without having asked for a roll.
  if (gc_roll_allowed(p) == 1 && cmd_gc_r_check(p) != 0 && pl_sp_ok_ck3(p) != 0) {
    pl_gc_roll_set(p);
    return;
  }
  p->dash_forward_seen = fdash_check(p) == 1 ? 1 : 0;
  p->dash_back_seen = bdash_check(p) == 1 ? 1 : 0;
  if (sjump_check(p) == 1) {
    // Clearing the record drops its pending report too, which cmd_drive would otherwise answer
    // with 1 on the next frame. One motion therefore raises jump_kind once.
    pl_com_clr(&p->common_cmd[rec_sjump]);
    if (!(p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode_jump)) p->jump_kind = 1;
  }
}

// Answers whether a custom combo may start and, if so, prepares the player for it. A cc_timer of 1
// still passes. In the air the state test is required; on the ground a set reaction_end2 replaces
// it.
int32_t oricom_ok_ck(PLW* p) {
  if (p->cc_timer > 1) return 0;
  bool ended = false;
  if (p->airborne != 0) {
    if ((in_play(p) && at(p, mode_jump, 2)) || jumps_forbidden(p)) return 0;
    if (pl_oricom_ok_ck(p) == 0) return 0;
  } else if (p->reaction_end2 != 0) {
    // Only remembered here, because the tests below can still refuse; reaction_end_set clears
    // reaction_end2 and so waits until they have passed.
    ended = true;
  } else if (pl_oricom_ok_ck(p) == 0) {
    return 0;
  }
  // Happens before the last tests, so a call refused by them has still cleared these two bytes.
  clear_387(p);
  if (jumps_forbidden(p) || fight_stopped() || p->round_result != 0) return 0;
  if (ended) reaction_end_set(p);
  start_clears(p);
  return 1;
}

// Groove 4 only, and not while max_timer is running. The input is asked before the gauge: at 71
// the command is still read but refused, at 72 it goes on to max_start_ok_ck.
int32_t max_start_ck(PLW* p) {
  if (p->groove_kind != 4 || p->cpu != 0 || p->max_timer != 0) return 0;
  if (cmd_HH_check(p) == 0) return 0;
  return p->groove_gauge >= max_start_gauge && ec::max_start_ok_ck(p) != 0 ? 1 : 0;
}

void blocking_ck(PLW* p) {
  if (port_rule_hook_set(hook_blocking_ck)) {
    port_rule_hook_run(hook_blocking_ck, port_addr(p));
    return;
  }
  blocking_ck_vanilla(p);
}

// Keeps three parry windows, each with a lockout. Losing the ability or changing any button closes
// all the windows but leaves the lockouts running. Neither count is lowered here; this routine
// only arms, extends and closes.
void blocking_ck_vanilla(PLW* p) {
  uint8_t* window = parry_window(p);
  uint8_t* lock = parry_lock(p);
  const uint16_t* in = p->lever_opponent;
  if (parry_allowed(p) == 0 || (in[lever_changed] & cmd_buttons) != 0) {
    window[0] = window[1] = window[2] = 0;
    return;
  }
  struct parry_input {
    uint16_t direction, cancel;
    uint8_t extension;
  };
  // Each cancel mask holds three of the four lever bits: 0xB leaves out 0x4 and 0xD leaves out
  // 0x2. Rows 0 and 2 want the same direction, so one forward press can arm both; they differ in
  // their extension.
  static const parry_input inputs[3] = {{cmd_forward, 0xB, 5}, {cmd_down, 0xD, 5}, {cmd_forward, 0xB, 3}};
  uint16_t pressed = in[lever_pressed] & input_mask;
  for (uint32_t i = 0; i < 3; i++) {
    const parry_input& w = inputs[i];
    // Arming a window and testing an open one never happen on the same call.
    if (lock[i] == 0) {
      // The press must be exactly this direction and come from a neutral lever with no attack
      // button held. A direction rolled into from another one does not arm.
      if (window[i] == 0 && pressed == w.direction && (in[lever_previous] & input_mask) == 0) {
        lock[i] = 24;
        window[i] = 6;
      }
    } else if (window[i] != 0) {
      uint16_t now = in[lever_current];
      // An open window closes on a second press of its direction or on back. Letting the direction
      // go to neutral lengthens it instead: with 4 left, rows 0 and 1 go to 9 and row 2 to 7.
      if (pressed == w.direction) {
        window[i] = 0;
      } else if ((now & cmd_back) != 0) {
        window[i] = 0;
      } else if ((now & 0x777) == 0 && (in[lever_released] & input_mask) == w.direction) {
        window[i] = static_cast<uint8_t>(window[i] + w.extension);
      }
      if ((now & w.cancel) != 0) window[i] = 0;
    }
  }
}

// Windows 0 and 1 follow back and down-back and hand their remaining count to each other, so
// sliding the lever between the two neither refills nor loses it. Window 2 is armed on its own and
// takes no part in the exchange.
void jd_ck(PLW* p) {
  uint8_t* window = jd_window(p);
  uint8_t* lock = jd_lock(p);
  const uint16_t* in = p->lever_opponent;
  if (jd_allowed(p) == 0 || (in[lever_changed] & cmd_buttons) != 0) {
    window[0] = window[1] = window[2] = 0;
    return;
  }
  constexpr uint16_t down_back = cmd_down | cmd_back;
  uint16_t now = in[lever_current] & input_mask;
  uint16_t pressed = in[lever_pressed] & input_mask;
  bool from_neutral = (in[lever_previous] & input_mask) == 0;
  if (window[0] != 0) {
    if (now == down_back) {
      window[1] = window[0];
      window[0] = 0;
    }
  } else if (lock[0] == 0 && pressed == cmd_back && from_neutral) {
    window[0] = 8;
  }
  // Tested after window 0, so a count handed over just above stays put: the lever is at down-back,
  // not back. With 5 left in window 0, window 1 now holds 5.
  if (window[1] != 0) {
    if (now == cmd_back) {
      window[0] = window[1];
      window[1] = 0;
    }
  } else if (lock[1] == 0 && pressed == down_back && from_neutral) {
    window[1] = 8;
  }
  // 0x77D is the input mask without bit 0x2, so a press of that bit together with back still arms
  // this window.
  if (window[2] == 0 && lock[2] == 0 && (in[lever_pressed] & 0x77D) == cmd_back && from_neutral) window[2] = 8;
  // Comes last so that a release of back overrides anything armed or moved above. Unlike parry,
  // the lockouts are set here and not when a window is armed.
  if ((in[lever_released] & cmd_back) != 0) {
    window[0] = window[1] = window[2] = 0;
    lock[0] = lock[1] = lock[2] = 8;
  }
}

// Settings 10 and 11 always ask for a roll. Setting 12 counts its calls and tosses a coin only
// when the count reaches 2; otherwise it falls through to the player's own input.
int32_t cmd_gc_r_check(PLW* p) {
  uint8_t s = side_setting(p, sys_work()->guard_action, 0);
  if (s == 10 || s == 11) return 1;
  if (s == 12) {
    p->guard_tries = static_cast<uint8_t>(p->guard_tries + 1);
    if (p->guard_tries == 2 && (Rnd() & 1) != 0) return 1;
  }
  // Joining two frames of presses lets the buttons come one frame apart: 0x100 and then 0x10 still
  // gives 0x110.
  uint16_t pressed = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  return p->cpu == 0 && (pressed & 0x110) == 0x110 && (p->lever_face[lever_current] & (cmd_up | cmd_down)) == 0 ? 1
                                                                                                                  : 0;
}

// Tests everything before the first write, so a refusal leaves the player unchanged. The gauge
// needed depends on the groove: at least 56 in groove 0, 72 in grooves 1 and 4, exactly 192 in
// groove 2, a running max_timer in groove 3, and either that timer or 36 in groove 5.
int32_t pl_sp_ok_ck3(PLW* p) {
  int16_t g = p->groove_gauge;
  bool gauge_ok;
  switch (p->groove_kind) {
    case 0: gauge_ok = g > 55; break;
    case 1:
    case 4: gauge_ok = g > 71; break;
    case 2: gauge_ok = g == 192; break;
    case 3: gauge_ok = p->max_timer != 0; break;
    case 5: gauge_ok = p->max_timer != 0 || g > 35; break;
    default: gauge_ok = false; break;
  }
  if (!gauge_ok) return 0;
  if (p->crush_stun != 0 || p->crush_417 != 0) return 0;
  // Only out of guard stun on the ground.
  if (p->wk.phase != 1 || p->wk.rtn[0] != 1 || p->damage_mode != 1 || p->hit_kind != -1) return 0;
  if (p->airborne != 0 || fight_stopped() || p->round_result != 0 || p->pushback_steps > 5) return 0;
  p->crouching = 0;
  reaction_end_set(p);
  p->air_step = 0;
  p->round_flag = 0;
  return 1;
}

// Starts the roll without testing anything, so pl_sp_ok_ck3 has to agree first.
void pl_gc_roll_set(PLW* p) {
  action_flag_set(p);
  p->guard_cancel = 1;
  // With guard_hold at 0 this takes 10 off guard_value, so 25 becomes 15 and 8 becomes 0.
  guard_cancel_gauge(p, 10);
  pl_routine_set(p, 0, mode_roll, 0);
  int8_t direction;
  if (p->cpu != 0) {
    direction = (Rnd() & 1) != 0 ? -1 : 1;
  } else {
    // Must read the settings as cmd_gc_r_check does: 10 rolls one way, 11 the other and 12 at
    // random. For any other value, held back selects -1.
    switch (side_setting(p, sys_work()->guard_action, 0)) {
      case 10: direction = 1; break;
      case 11: direction = -1; break;
      case 12: direction = (Rnd() & 1) != 0 ? -1 : 1; break;
      default: direction = (p->lever_opponent[lever_current] & cmd_back) != 0 ? -1 : 1; break;
    }
  }
  // The byte is unsigned, so -1 is stored as 255 and a reader has to take it as signed.
  p->wk.kind[2] = static_cast<uint8_t>(direction);
  p->step_461 = 0;
  p->roll_mark = 1;
  p->crouching = 0;
  p->rolls2 = 0;
  p->rolls = 0;
  // Both players get the same 16. While this player's count is not zero, pl_special_ck skips the
  // combo, MAX, parry and just-defend tests.
  p->hit_stop_still = 16;
  p->evasion = 27;
  opponent(p)->hit_stop_still = 16;
  gc_calc(p);
  ec::ef_gcancel_set(p);
}

// Shares its step table with bdash_check; the separate record and the direction argument keep the
// two dashes' progress apart.
int32_t fdash_check(PLW* p) {
  return drive_common(p, rec_fdash, cmd_forward, dash_check_tbl__1012, sizeof dash_check_tbl__1012 / 4,
                      "dash_check_tbl__1012");
}

int32_t bdash_check(PLW* p) {
  return drive_common(p, rec_bdash, cmd_back, dash_check_tbl__1012, sizeof dash_check_tbl__1012 / 4,
                      "dash_check_tbl__1012");
}

// Here the argument is the address of pattern data, not a direction bit as for the dashes.
int32_t sjump_check(PLW* p) {
  return drive_common(p, rec_sjump, port_data_addr_btn_28_tbl, button0_check_tbl__1125,
                      sizeof button0_check_tbl__1125 / 4, "button0_check_tbl__1125");
}

}  // extern "C"
