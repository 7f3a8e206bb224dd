// Character 0x06's moves: win poses, the intro, standing and crouching normals, the steered jump
// attack, the two throws (one held until the victim mashes free) and the special-move
// dispatchers with their steps: a dash attack, an air attack, the taunt, repeated punches, the
// shell-firing dash super, the command throw, the super throw and the guard-cancel attack.
#include "game/chars/pl06.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl06_call {

port_named<HITCK_WORK*(PLW*)> pshl06_set{"pshl06_set"};
port_routine<WORK*(PLW*, int32_t, int32_t)> pls06_set{::pls06_set, ::pls06_set};

}  // namespace pl06_call

namespace {

constexpr uint32_t heavy = 2;
constexpr uint16_t punch_buttons = 0x700;

// Countdown of move 4's travelling phases; the throw phase; move 3's repetition state.
using travel = mv_char_field<960, uint8_t>;
using throw_phase = mv_char_field<961, uint8_t>;
using punch = mv_char_field<962, int16_t>;
using pressed_punches = mv_char_field<964, int16_t>;
using loop_pending = mv_char_field<966, uint8_t>;

// +32: the throw kind.
uint8_t& kind(PLW* p) { return p->wk.kind[0]; }

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void hosei(PLW* p) { throw_call::catch_hosei0(p); }

void taunt_voice(PLW* p) {
  if ((Rnd() & 1) != 0) {
    pl_chou1_vc(p);
  } else {
    pl_chou2_vc(p);
  }
}

// The air steering speeds by jump kind +345 + 1 (short, normal, high), stored for a player
// facing negative x.
constexpr int32_t steer_forward[3] = {-0x10000, -0x18000, -0x28000};
constexpr int32_t steer_back[3] = {0x10000, 0x18000, 0x28000};

// Reads the countdown and stores it less one; the value read.
int32_t count_down(int16_t& c) {
  int16_t v = c;
  c = static_cast<int16_t>(v - 1);
  return v;
}
int32_t count_down_travel(PLW* p) {
  uint8_t v = travel::get(p);
  travel::set(p, static_cast<uint8_t>(v - 1));
  return v;
}

// Marker 2: cleared, 16 forward.
void nudge_at_marker_2(PLW* p) {
  if (mv_take_marker(p, 2)) mv_move_forward(p, 16);
}

// Move 3's punch of the current repetition as 0, 1, 2 (light, medium, heavy); -1 for a value
// the move never writes.
int32_t punch_index(PLW* p) {
  switch (punch::get(p)) {
    case 0x100:
      return 0;
    case 0x200:
      return 1;
    case 0x400:
      return 2;
    default:
      port_asm_hole("pl06_sp32: punch +962");
      return -1;
  }
}

void punch_anim(PLW* p, uint32_t base) {
  int32_t i = punch_index(p);
  if (i >= 0) mv_anim(p, 2, base + static_cast<uint32_t>(i));
}

// Move 3 re-armed by a press: the window of the pressed punch.
void arm_punch(PLW* p, int16_t button, int16_t window) {
  punch::set(p, button);
  p->wk.timer0 = window;
}

// Move 4's travel: ends on a hit (+339 kept), at the edge ahead, on push contact, or when the
// countdown read is 1.
void travel_step(PLW* p) {
  if (p->attack_result == 0 && !mv_edge_ahead(p) && p->pushing == 0) {
    if (count_down_travel(p) != 1) return;
  }
  mv_advance(p);
}

// A shell of move 4 on the marker, with the next travel of 8 frames.
int32_t shell_at_marker(PLW* p, uint8_t frames) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  travel::set(p, frames);
  mv_advance(p);
  // The rider is never counted among the live shells: it gives no count back when it ends.
  pl06_call::pshl06_set(p);
  return 0;
}

int32_t animate_then_sit(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}

// The x motion of moves 3 and 4 that slow to a stop.
void slow_x(PLW* p) {
  if (p->wk.speed_x <= 0) {
    pl_rate_clr_x(p);
  } else {
    pl_rate_dir_x(p);
  }
}

// Landing from the throws' jumps: on the floor and back to neutral.
void throw_jump_landing(PLW* p) {
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::pl_to_normal(p);
}

// The thrower's leap off the victim of moves 5 and 6.
void leap_off(PLW* p, int32_t vx) {
  mv_speeds(p, vx, 0x80000, 0, -0x8000);
  mv_move_forward(p, 80);
}

// A catch at the animation's end: held, the grab sound, the hold's cell and animation; a miss
// goes on to the recovery cell on animation 2/4.
void catch_at_end(PLW* p, int32_t row, uint8_t hold_step, uint32_t hold_anim, bool gauge) {
  if (throw_call::catch_check(p, row) == 0) {
    mv_advance(p);
    mv_anim(p, 2, 4);
    return;
  }
  if (gauge) move_call::super_add(p, 4);
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  mv_goto(p, hold_step);
  mv_anim(p, 2, hold_anim);
  hosei(p);
}

// Move 6's voices by the draw +30 (0, 1, 2 or more); 0 none.
void voice_by_draw(PLW* p, const int32_t (&ids)[3]) {
  int32_t i = p->wk.timer1 <= 0 ? 0 : p->wk.timer1 >= 2 ? 2 : 1;
  if (ids[i] != 0) voice(p, ids[i]);
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl06_win0(PLW* p) { return mv_win_face(p); }
int32_t pl06_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl06_win2(PLW* p) {
  mv_win_pose(p);
  return 0;
}

int32_t pl06_win3(PLW* p) { return mv_win_score(p); }

// ---- Intro ----

int32_t pl06_app_int(PLW* p) { return mv_intro_open(p); }

int32_t pl06_app_mov(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    taunt_voice(p);
  }
  if (mv_take_any_marker(p)) pl06_call::pls06_set(p, 0, 0);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Standing and crouching normals, the jump attack ----

int32_t pl06_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// Heavy with the lever forward: normal 30, the attack the defender guards crouching (+408).
int32_t pl06_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  uint32_t s = mv_strength(p);
  bool forward = s == heavy && mv_forward_held(p);
  mv_standing_normal(p, picks, [](PLW* q, uint32_t t) {
    if (t != heavy) return false;
    move_call::pl_atck_nml(q, 30);
    return true;
  });
  if (s <= heavy) p->attack_attribute = forward ? 1 : 0;
  return 0;
}

int32_t pl06_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl06_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// While +177 is set the lever steers by the jump kind +345, a signed byte: short hop -1, normal
// 0, high 1. Any other kind steers at 0 and is the hole "pl06_jatck00: jump kind".
int32_t pl06_jatck00(PLW* p) {
  mv_animate(p);
  int32_t vx = 0;
  uint16_t lever = static_cast<uint16_t>(p->input_copy);
  if (mv_marker2(p) != 0 && (lever & (pl_lever_forward | pl_lever_back)) != 0) {
    int32_t k = static_cast<int8_t>(p->jump_kind) + 1;
    if (k < 0 || k > 2) {
      port_asm_hole("pl06_jatck00: jump kind");
    } else {
      vx = (lever & pl_lever_forward) != 0 ? steer_forward[k] : steer_back[k];
      if (p->wk.facing != 0) vx = -vx;
    }
  }
  p->wk.speed_x = vx;
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    pl_land_set(p);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
  }
  return 0;
}

// ---- Throws ----

int32_t pl06_nage_int(PLW* p) {
  throw_phase::set(p, 0);
  mv_advance(p);
  if (p->throw_kind == 0) {
    kind(p) = 0;
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
    mv_anim(p, 2, 0);
    return 0;
  }
  kind(p) = 1;
  mv_anim(p, 2, 1);
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  p->step_timer = 180;
  return 0;
}

int32_t pl06_nage_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(pl06_nage_mov_tbl__876), kind(p), p);
  return 0;
}

int32_t nage_gundaf(PLW* p) {
  if (mv_take_marker(p, 1)) {
    throw_phase::set(p, static_cast<uint8_t>(throw_phase::get(p) + 1));
    move_call::catch_out(p, 76);
  }
  if (mv_take_marker(p, 2)) {
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
  }
  return mv_animate_then_normal(p);
}

int32_t nage_ritmo(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_ritmo_tbl__891), throw_phase::get(p), p);
  return 0;
}

// Each hit and the release: the squeeze sound on the victim, then the sparks 40 in front, 88 up.
constexpr mv_held_throw ritmo = {89, 94, [](PLW* p) { pl_tight_sd(pl_opponent(p), 13); },
                                 [](PLW* p) { move_call::ef_phit_set(p, -40, 88); }};

// Held: a hit on every marker, the release once the victim is out or has struggled free.
int32_t nage_ritmo00(PLW* p) {
  if (!mv_held_hold(p, ritmo)) return 0;
  throw_phase::set(p, 1);
  mv_anim(p, 2, 2);
  return 0;
}

int32_t nage_ritmo01(PLW* p) {
  if (mv_held_release(p, ritmo, 133)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 0: the forward dash attack ----

int32_t pl06_sp00(PLW* p) {
  uint32_t s = mv_strength(p);
  mv_advance(p);
  p->wk.speed_x = static_cast<int32_t>(0x60000 + 0x20000 * s);
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 8 + s);
  return 0;
}

int32_t pl06_sp01(PLW* p) {
  mv_animate(p);
  if (p->attack_result != 0) {
    mv_goto(p, 4);
  } else if (mv_marker(p) != 0) {
    p->airborne = 1;
    p->wk.timer0 = 10;
    mv_advance(p);
    grab_call::VorqSnd_cm_vo_Req(p, 58);
  }
  return 0;
}

int32_t pl06_sp02(PLW* p) {
  static constexpr int32_t dash[3] = {9, 12, 40};
  pl_rate_add_x(p);
  if (mv_edge_ahead(p)) {
    p->wk.speed_x = 0;
    mv_goto(p, 5);
  } else if (p->attack_result != 0) {
    mv_goto(p, 4);
  } else if (count_down(p->wk.timer0) != 0) {
    p->attack_result = 0;
    mv_advance(p);
    p->wk.timer0 = static_cast<int16_t>(mv_by_strength(dash, mv_strength(p), "pl06_sp02: strength"));
  }
  return 0;
}

int32_t pl06_sp03(PLW* p) {
  pl_rate_add_x(p);
  if (p->attack_result != 0) {
    mv_goto(p, 4);
  } else if (mv_edge_ahead(p)) {
    p->wk.speed_x = 0;
    mv_goto(p, 5);
  } else if (p->pushing != 0) {
    mv_goto(p, 6);
  } else if (count_down(p->wk.timer0) == 0) {
    p->wk.speed_x = 0;
    mv_goto(p, 5);
  }
  return 0;
}

// The rebound after a hit: back against the facing, slowing.
int32_t pl06_sp04(PLW* p) {
  p->wk.accel_x = 0x2000;
  p->wk.speed_x = -0x40000;
  mv_advance(p);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl06_sp05(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (!mv_take_marker(p, 2)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

// ---- Move 1: the airborne attack ----

int32_t pl06_sp10(PLW* p) {
  uint32_t s = mv_strength(p);
  mv_advance(p);
  if (const int32_t* r = MV_STRENGTH_ROW(int32_t, sp1_rate_t, 4, s)) mv_speeds(p, r[0], r[2], r[1], r[3]);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 41 + s);
  return 0;
}

int32_t pl06_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  grab_call::VorqSnd_cm_vo_Req(p, 58);
  return 0;
}

int32_t pl06_sp12(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_x <= 0) {
    mv_speeds(p, 0, -0x40000, 0, -0x4C00);
    mv_advance(p);
    mv_animate(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

int32_t pl06_sp13(PLW* p) {
  if ((p->wk.frame_b3 & 0x80) == 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl06_sp14(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    mv_anim(p, 2, 46);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
  }
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

// ---- Move 2: the taunt ----

int32_t pl06_sp20(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 14);
  move_call::provoke_gauge_up(p);
  taunt_voice(p);
  return 0;
}

int32_t pl06_sp21(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  pl06_call::pls06_set(p, 0, 0);
  return 0;
}

// ---- Move 3: repeated punches ----

int32_t pl06_sp30(PLW* p) { return mv_gauge_start(p, 16); }

int32_t pl06_sp31(PLW* p) {
  static constexpr int32_t window[3] = {16, 14, 12};
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t s = mv_strength(p);
  mv_advance(p);
  if (const int32_t* r = MV_STRENGTH_ROW(int32_t, sp31_rate_t, 2, s)) {
    p->wk.speed_x = r[0];
    p->wk.accel_x = r[1];
  }
  pressed_punches::set(p, 0);
  loop_pending::set(p, 0);
  const char* hole = "pl06_sp31: strength";
  p->wk.timer0 = static_cast<int16_t>(mv_by_strength(window, s, hole));
  punch::set(p, static_cast<int16_t>(0x100 << (s <= heavy ? s : 0)));
  return 0;
}

// A human's punch within the window re-arms the loop (the heaviest pressed sets the next
// window); a CPU plays one loop.
int32_t pl06_sp32(PLW* p) {
  slow_x(p);
  mv_animate(p);
  if (p->cpu != 0) {
    pressed_punches::set(p, 0);
    if (pl_anim_ended(p)) {
      mv_advance(p);
      punch_anim(p, 22);
    }
    return 0;
  }
  SYSTEM_WORK* sys = sys_work();
  uint16_t pressed = p->lever_opponent[lever_pressed] & punch_buttons;
  if (pl_opponent(p)->vitality < 0 || sys->ko != 0 || sys->time_over != 0 || sys->join_hold != 0) pressed = 0;
  pressed_punches::set(p, static_cast<int16_t>(pressed));
  if (pressed != 0) {
    loop_pending::set(p, 1);
    p->chained = 1;
    if ((pressed & 0x100) != 0) arm_punch(p, 0x100, 16);
    if ((pressed & 0x200) != 0) arm_punch(p, 0x200, 14);
    if ((pressed & 0x400) != 0) arm_punch(p, 0x400, 12);
  } else if (count_down(p->wk.timer0) <= 1) {
    mv_advance(p);
    punch_anim(p, 22);
  }
  if (pl_anim_ended(p) && loop_pending::get(p) != 0) {
    loop_pending::set(p, 0);
    punch_anim(p, 19);
  }
  return 0;
}

int32_t pl06_sp33(PLW* p) { return animate_then_sit(p); }

// ---- Move 4: the dash super with shells ----

int32_t pl06_sp40(PLW* p) {
  static constexpr int32_t dash[3] = {0x80000, 0xA0000, 0xA0000};
  uint32_t s = mv_strength(p);
  mv_advance(p);
  pl_rate_clr(p);
  p->wk.speed_x = mv_by_strength(dash, s, "pl06_sp40: strength");
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 33 + s);
  voice(p, 28);
  return 0;
}

int32_t pl06_sp41(PLW* p) { return mv_flash_start(p, mv_marker(p), 13, 90); }

int32_t pl06_sp42(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  voice(p, 29);
  return 0;
}

int32_t pl06_sp43(PLW* p) {
  static constexpr int32_t first_travel[3] = {20, 40, 40};
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  pl06_call::pshl06_set(p);  // uncounted, as the shells of shell_at_marker
  travel::set(p, static_cast<uint8_t>(mv_by_strength(first_travel, mv_strength(p), "pl06_sp43: strength")));
  return 0;
}

int32_t pl06_sp44(PLW* p) {
  pl_rate_add_x(p);
  if (p->attack_result != 0) {
    p->attack_result = 0;
    mv_advance(p);
    return 0;
  }
  travel_step(p);
  return 0;
}

int32_t pl06_sp45(PLW* p) {
  mv_animate(p);
  nudge_at_marker_2(p);
  if (mv_marker(p) == 1) {
    pl_rate_add_x(p);
    return 0;
  }
  if (!pl_anim_ended(p)) return 0;
  uint32_t s = mv_strength(p);
  p->attack_result = 0;
  mv_advance(p);
  if (const int32_t* v = MV_STRENGTH_ROW(int32_t, sp4_rate_t, 1, s)) p->wk.speed_x = p->wk.facing != 0 ? -*v : *v;
  mv_anim(p, 2, 36 + s);
  return 0;
}

int32_t pl06_sp46(PLW* p) { return shell_at_marker(p, 8); }

int32_t pl06_sp47(PLW* p) {
  pl_rate_add_x(p);
  travel_step(p);
  return 0;
}

int32_t pl06_sp48(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) pl_rate_add_x(p);
  nudge_at_marker_2(p);
  if (!pl_anim_ended(p)) return 0;
  switch (mv_strength(p)) {
    case 0:
      play_call::pl_to_sit(p);
      break;
    case 1:
      p->attack_result = 0;
      p->wk.accel_x = 0;
      p->wk.speed_x = 0x90000;
      mv_goto(p, 10);
      mv_anim(p, 2, 39);
      break;
    default:
      p->attack_result = 0;
      p->wk.accel_x = -0x8000;
      p->wk.speed_x = 0xA0000;
      mv_goto(p, 9);
      mv_anim(p, 2, 40);
      break;
  }
  return 0;
}

// The heavy slide.
int32_t pl06_sp49(PLW* p) {
  mv_animate(p);
  slow_x(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}

int32_t pl06_sp4a(PLW* p) { return shell_at_marker(p, 8); }

int32_t pl06_sp4b(PLW* p) {
  pl_rate_dir_x(p);
  travel_step(p);
  return 0;
}

int32_t pl06_sp4c(PLW* p) {
  mv_animate(p);
  nudge_at_marker_2(p);
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 5: the command throw ----

int32_t pl06_sp50(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl06_sp51(PLW* p) {
  if (mv_end_wait(p)) catch_at_end(p, 85 + static_cast<int32_t>(mv_strength(p)), 3, 7, true);
  return 0;
}

int32_t pl06_sp53(PLW* p) {
  mv_animate(p);
  hosei(p);
  if ((p->wk.frame_b3 & 0x80) != 0) {
    p->wk.frame_b3 = 0;
    down_call::catch_dm_calc(p, 97 + static_cast<int32_t>(mv_strength(p)));
    grab_call::VorqSnd_cm_vo_Req(p, 50);
    pl_down3_sd(p, 15);
    move_call::ef_sp_gr_hit_set(p, -80, 0);
    PLW* o = pl_opponent(p);
    mv_speeds(o, 0x40000, 0x20000, -0x6000, -0xC000);
    move_call::rate_x_dir(o);
  }
  if (mv_take_marker(p, 1)) {
    mv_speeds(p, 0x20000, 0x80000, 0, -0x8000);
    mv_advance(p);
    move_call::rate_x_dir(p);
  }
  return 0;
}

int32_t pl06_sp54(PLW* p) {
  PLW* o = pl_opponent(p);
  mv_animate(p);
  pl_rate_add(&p->wk);
  pl_rate_add(&o->wk);
  if (o->wk.speed_y < 0 && play_call::land_pos_ck(o) != 0) pl_rate_clr(o);
  if (p->wk.speed_y >= 0 || p->wk.y_int > p->floor_y + 8) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 8);
  mv_anim(p, 2, 45);
  down_call::catch_dm_calc(p, 137 + static_cast<int32_t>(mv_strength(p)));
  pl_down4_sd(p, 20);
  move_call::ef_sp_gr_hit_set(p, -80, 0);
  return 0;
}

int32_t pl06_sp55(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  pl_opponent(p)->lying = 1;
  p->wk.frame_b3 = 0;
  leap_off(p, 0x20000);
  move_call::rate_x_dir(p);
  move_call::catch_out(p, 85 + static_cast<int32_t>(mv_strength(p)));
  return 0;
}

int32_t pl06_sp56(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    throw_jump_landing(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 6: the super throw ----

int32_t pl06_sp60(PLW* p) {
  p->attacking = 0;
  p->strength = heavy;
  mv_advance(p);
  p->wk.timer1 = static_cast<int16_t>(Rnd() & 3);
  move_call::combo_calc(p);
  mv_anim(p, 2, 29);
  voice(p, 27);
  return 0;
}

int32_t pl06_sp61(PLW* p) { return mv_flash_after_step(p, -71, 66); }

int32_t pl06_sp62(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl06_sp63(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) catch_at_end(p, 70, 5, 30, false);
  return 0;
}

int32_t pl06_sp65(PLW* p) {
  static constexpr int32_t voices[3] = {30, 31, 33};
  mv_animate(p);
  hosei(p);
  if (mv_take_marker(p, 1)) {
    down_call::catch_dm_calc(p, 71);
    voice_by_draw(p, voices);
    pl_down3_sd(p, 15);
    move_call::ef_sp_gr_hit_set(p, -80, 0);
  }
  if (mv_take_marker(p, 2)) {
    p->airborne = 1;
    mv_speeds(p, 0x10000, 0x40000, 0, -0x4000);
    mv_advance(p);
    move_call::rate_x_dir(p);
  }
  return 0;
}

int32_t pl06_sp66(PLW* p) {
  static constexpr int32_t voices[3] = {25, 0, 34};
  pl_rate_add(&p->wk);
  hosei(p);
  if (mv_marker2(p) == 0) {
    mv_animate(p);
  } else {
    p->wk.frame_b2 = 0;
  }
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  down_call::catch_dm_calc(p, 125);
  pl_down3_sd(p, 15);
  move_call::ef_sp_gr_hit_set(p, -80, 0);
  voice_by_draw(p, voices);
  return 0;
}

// The throw into the air: the opponent flies toward the thrower's back and slows down.
int32_t pl06_sp67(PLW* p) {
  mv_animate(p);
  hosei(p);
  if (!mv_take_marker(p, 4)) return 0;
  p->airborne = 1;
  mv_speeds(p, 0x20000, 0xC0000, 0, -0xC000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  PLW* o = pl_opponent(p);
  if (p->wk.facing != 0) {
    mv_speeds(o, -0x40000, 0x20000, 0x6000, -0xC000);
  } else {
    mv_speeds(o, 0x40000, 0x20000, -0x6000, -0xC000);
  }
  return 0;
}

int32_t pl06_sp68(PLW* p) {
  static constexpr int32_t voices[3] = {26, 32, 0};
  PLW* o = pl_opponent(p);
  pl_rate_add(&p->wk);
  pl_rate_add(&o->wk);
  mv_animate(p);
  if (o->wk.y_int < o->floor_y + 40) pl_rate_clr(o);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 8);
  mv_anim(p, 2, 45);
  down_call::catch_dm_calc(p, 72);
  voice_by_draw(p, voices);
  pl_kick1_sd(o, 4);
  pl_down4_sd(p, 20);
  move_call::ef_sp_gr_hit_set(p, -64, 0);
  return 0;
}

int32_t pl06_sp69(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  pl_opponent(p)->lying = 1;
  move_call::catch_out(p, 70);
  leap_off(p, p->wk.facing != 0 ? 0x20000 : -0x20000);
  return 0;
}

int32_t pl06_sp6a(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_landed(p)) throw_jump_landing(p);
  return 0;
}

// ---- Move 7: the guard-cancel attack ----

int32_t pl06_sp70(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 31);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl06_sp0, pl06_sp0_tbl__360)
PL_SPX(pl06_sp1, pl06_sp1_tbl__420)
PL_SPX(pl06_sp2, pl06_sp2_tbl__458)
PL_SPX(pl06_sp3, pl06_sp3_tbl__476)
PL_SPX(pl06_sp4, pl06_sp4_tbl__551)
PL_SPX(pl06_sp5, pl06_sp5_tbl__697)
PL_SPX(pl06_sp6, pl06_sp6_tbl__753)
PL_SPX(pl06_sp7, pl06_sp7_tbl__851)
