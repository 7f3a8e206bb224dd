// Mode 0 of routine 0, the neutral stance, and the small starters every play step shares: turn,
// walk, jump and guard checks, guard start, dashes, the gauge-charge check and the auto-guard
// timer. A CPU player takes no decision here: its script writes the routine bytes itself.
#include "data_symbols.h"
#include "game/flow/list_walk.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/char_frame.h"
#include "game/player/play_steps.h"

namespace {

// Each frame of the neutral stance tests its exits in a fixed order: the first that fires ends the
// frame, and play_advance runs only when none does. pl_mv000 enters the stance and runs the
// standing or crouching handler in the same call. The set functions change state by writing the
// routine bytes, posture and animation together. The guard checks do more than answer: they also
// count gp_guard_timer, which is kept per side.
constexpr uint16_t pair_hp_hk = 0x440;
constexpr uint32_t hp_hk_window = 11;  // byte 5 of command record 11 (+693)
constexpr uint8_t gauge_by_hand = 3;
constexpr uint8_t guard_timer_max = 40;
constexpr uint8_t guard_never = 13;
constexpr uint8_t guard_auto = 1;
constexpr uint8_t auto_guard_frames = 60;
constexpr uint8_t dash_run = 255;

// A live, harmful shell of the other side whose current frame has an attack box.
bool shell_threatens(const PLW* p, uint32_t address) {
  // The address is read first as WORK and then as HITCK_WORK; guard_check has already tested the
  // range for the larger type.
  const WORK* w = port_at<WORK>(address);
  if (w->shown == 0 || w->live != 1 || w->player_no == p->wk.player_no) return false;
  if (port_at<HITCK_WORK>(address)->no_more_hits != 0) return false;
  if (!port_in_module(w->frame, sizeof(CHAR_FRAME))) return false;
  return port_at<CHAR_FRAME>(w->frame)->opp_clear != 0;
}

bool opponent_guardable(const PLW* p) {
  const PLW* o = pl_opponent(p);
  if (o->attacking == 0 || !port_in_module(o->frame_attr, char_attr_size)) return false;
  // Byte 3 is read as signed, so bit 7 refuses the guard: 0x7F passes, while 0x80 reads as -128
  // and fails.
  return static_cast<int8_t>(port_at<uint8_t>(o->frame_attr)[3]) >= 0;
}

int32_t guard_check(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  uint32_t side = pl_side(p);
  if (p->crush_stun != 0 || p->cc_timer != 0 || s->guard_action[side] == guard_never || p->cpu != 0) return 0;
  // Letting go of back restarts the count, whereas the refusals above leave it as it stands.
  if ((p->lever_opponent[lever_current] & pl_lever_back) == 0) {
    gp_guard_timer[side] = 0;
    return 0;
  }
  // Counted before the airborne test, so holding back in the air still adds up. It stops at 40,
  // and a second guard check in the same frame counts again.
  if (gp_guard_timer[side] < guard_timer_max) gp_guard_timer[side]++;
  if (p->airborne != 0) return 0;
  list_walk walk = hitck_chain_walk(&pl_guard_ck);
  if (!walk.goes_on()) return 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    // A bad link ends only the shell search; the opponent's own attack is still tested below.
    if (!port_in_module(a, sizeof(HITCK_WORK))) break;
    if (shell_threatens(p, a)) return 1;
  }
  return opponent_guardable(p) ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t sp_gauge_up_ck(PLW* p) {
  if (p->cpu != 0 || p->groove_kind != gauge_by_hand) return 0;
  if (!play_pair_window(p, pair_hp_hk, p->common_cmd[hp_hk_window].report)) return 0;
  if (p->airborne != 0) return 0;
  return p->max_timer == 0 ? 1 : 0;
}

int32_t pl_turn_set(PLW* p) {
  p->wk.rtn[1] = 4;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.facing = p->opponent_side;
  pl_step(p, p->crouching != 0 ? 1 : 0);
  pl_char_set(p, 0, p->crouching != 0 ? 13 : 10);
  return 0;
}

int32_t pl_walk_set(PLW* p) {
  p->crouching = 0;
  pl_routine_set(p, 0, 2, 1);
  // Anything but forward counts as away. Forward held gives direction 0 and animation 2; otherwise
  // direction 1 and animation 3, and the same value selects the speed.
  uint8_t away = (p->lever_opponent[lever_current] & pl_lever_forward) != 0 ? 0 : 1;
  pl_direction(p) = away;
  pl_char_set(p, 0, away != 0 ? 3 : 2);
  p->wk.speed_x = play_walk_speed(p, away);
  return 0;
}

int32_t pl_jump_ck(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  if (p->cpu != 0 && s->ko != 0 && s->join_hold != 0 && s->time_over != 0) return 0;
  return (pl_lever(p) & pl_lever_up) != 0 ? 1 : 0;
}

int32_t pl_guard_ck(PLW* p) { return guard_check(p); }

int32_t pl_guard_ck2(PLW* p) { return guard_check(p); }

int32_t pl_guard_set(PLW* p) {
  pl_action_flag[pl_side(p)] = 1;
  if (p->airborne != 0) {
    pl_routine_set(p, 0, 3, 4);
    pl_char_set(p, 0, 27);
    return 0;
  }
  p->wk.rtn[1] = 6;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.facing = p->opponent_side;
  // The lever at this moment picks the posture, whatever the player's posture was before.
  if ((pl_lever(p) & pl_lever_down) != 0) {
    pl_step(p, 2);
    p->crouching = 1;
    pl_char_set(p, 0, 24);
  } else {
    pl_step(p, 0);
    p->crouching = 0;
    pl_char_set(p, 0, 21);
  }
  return 0;
}

int32_t pl_fdash_set(PLW* p) {
  p->crouching = 0;
  pl_step(p, 0);
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  // For a dash 1 means forward and 255 back, unlike a walk, where 1 means away.
  pl_direction(p) = 1;
  p->wk.rtn[1] = pl_dash_kind(p) == dash_run ? 0x10 : 0x09;
  pl_char_set(p, 0, 32);
  // Record 0 is spent here, and record 1 by the back dash, so that one input does not start a
  // second dash.
  pl_com_clr(&p->common_cmd[0]);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

int32_t pl_bdash_set(PLW* p) {
  p->crouching = 0;
  // A back dash is a dash for every dash kind, a run groove's too.
  pl_routine_set(p, 0, 9, 0);
  play_call::ef_smoke_dash_set(p, p->wk.facing ^ 1);
  pl_direction(p) = 255;
  pl_char_set(p, 0, 33);
  pl_com_clr(&p->common_cmd[1]);
  return 0;
}

int32_t auto_grd_time_set(PLW* p) {
  // The player number indexes the timer, so numbers from 2 up are kept out.
  if (sys_work()->guard_action[pl_side(p)] == guard_auto && p->wk.player_no < 2) {
    auto_grd_timer[p->wk.player_no] = auto_guard_frames;
  }
  return 0;
}

int32_t pl_mv000(PLW* p) {
  p->state_436 = 0;
  pl_step(p, 1);
  // Only a CPU player resumes its crouch here. A human enters standing, and pl_mv001 then reads
  // the lever.
  if (p->cpu != 0 && p->crouching != 0) {
    pl_step(p, 2);
    pl_char_set(p, 0, 1);
    return pl_mv002(p);
  }
  pl_char_set(p, 0, 0);
  return pl_mv001(p);
}

int32_t pl_mv001(PLW* p) {
  p->crouching = 0;
  if (play_round_end(p, true)) return 0;
  // Placed before the facing test, so a standing player no longer turns after a KO.
  if (sys_work()->ko != 0) {
    play_advance(p);
    return 0;
  }
  if (!pl_faces_opponent(p)) {
    pl_turn_set(p);
    return 0;
  }
  if (p->cpu != 0) {
    play_advance(p);
    return 0;
  }
  if (play_actions(p, play_roll_named)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    // Mode 1 changes posture: step 0 with animation 7 goes down, and step 2 with animation 4 in
    // pl_mv002 rises.
    pl_routine_set(p, 0, 1, 0);
    pl_char_set(p, 0, 7);
    return 0;
  }
  // Guard must come before the walk, since holding back asks for both.
  if (play_jump(p) || play_guard(p)) return 0;
  if (pl_lever_horizontal_only(p)) {
    pl_walk_set(p);
    return 0;
  }
  if (!play_dash(p)) play_advance(p);
  return 0;
}

int32_t pl_mv002(PLW* p) {
  p->crouching = 1;
  if (play_round_end(p, true)) return 0;
  if (!pl_faces_opponent(p)) {
    // The same turn as pl_turn_set makes for a croucher: mode 4, step 1, animation 13.
    p->wk.facing = p->opponent_side;
    pl_routine_set(p, 0, 4, 1);
    pl_char_set(p, 0, 13);
    return 0;
  }
  if (p->cpu != 0) {
    play_advance(p);
    return 0;
  }
  if (play_actions(p, play_roll_named)) return 0;
  if ((pl_lever(p) & pl_lever_down) != 0) {
    if (!play_guard(p)) play_advance(p);
    return 0;
  }
  // No jump, walk or dash from the crouch: the player stands up first.
  pl_routine_set(p, 0, 1, 2);
  pl_char_set(p, 0, 4);
  return 0;
}

int32_t pl_mv003(PLW* p) {
  play_advance(p);
  return 0;
}

}  // extern "C"
