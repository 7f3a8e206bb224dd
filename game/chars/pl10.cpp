// Character 0x10's moves: the win pose, the plain intro and the rival intros against 0x00 and
// 0x11 (the latter paired with 0x11's own), standing and crouching normals with three
// lever-forward variants, the air attack held down, two ground throws and the air throw; and the
// steps of its specials: the taunt, a rising leap, a hop kick, the dashing strike whose button
// follow-ups chain up to twice (and its heavy form), a dashing grab that ends in explosions, a
// held shell super, a rapid-press super, a projectile, a leaping kick, a low hop with a follow-up
// kick and the guard-cancel leap.
#include "game/chars/pl10.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/step_timers.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl10_call {

port_routine<void(PLW*, int32_t)> pls10_set{::pls10_set, ::pls10_set};
port_named<HITCK_WORK*(PLW*, int32_t)> pshl10_set{"pshl10_set"};
port_named<void(PLW*, int32_t, int32_t, int32_t)> exp10_set{"exp10_set"};

}  // namespace pl10_call

namespace {

// The character's own bytes.
using follow_up = mv_char_field<960, uint8_t>;   // moves 3 and 11: 1 punch, 255 kick, 0 none
using follow_ups = mv_char_field<961, uint8_t>;  // follow-ups taken
using chain = mv_char_field<960, uint16_t>;      // both at once
using presses = mv_char_field<963, uint8_t>;     // move 6's counted button changes
using kick_wanted = mv_char_field<964, uint8_t>; // move 9's follow-up kick

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t kick_buttons = 0x70;
constexpr uint16_t all_buttons = 0x770;
constexpr uint16_t chain_closed = 512;  // +960 = 0, +961 = 2
constexpr int8_t follow_up_window = -1;  // marker 255
constexpr uint8_t kick_follow_up = 255;
constexpr int32_t dash_speed = 0x6C000;
constexpr int32_t grab_reach = 64;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t plus_s(uint32_t base, const PLW* p) { return base + strength(p); }

void attached(PLW* p, int32_t kind) { pl10_call::pls10_set(p, kind); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// A nonzero frame value moves x toward the facing once.
void shift(PLW* p) {
  if (p->wk.frame_b2 == 0) return;
  mv_move_forward(p, static_cast<int8_t>(p->wk.frame_b2));
  p->wk.frame_b2 = 0;
}

// On the floor: airborne flag cleared, the landing position.
void land(PLW* p) {
  p->airborne = 0;
  play_call::land_pos_set(p);
}

// The landing of a leap that ends an attack: sound, dust and the landing pose 2/`anim`.
void attack_landing(PLW* p, uint32_t anim) {
  land(p);
  p->attacking = 0;
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, anim);
}

// A shell: the live-shell count goes up only for a shell that was made.
void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl10_call::pshl10_set(p, kind);
  mv_count_new_shell(p, before);
}

int32_t normal_at_end(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// The leaps' take-off frames: the object of kind 0 on marker 2, the take-off on marker 0 (with
// the jump sound but in the rapid-press super's leap).
int32_t leap_take_off(PLW* p, bool sound = true) {
  mv_animate(p);
  shift(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    attached(p, 0);
  } else if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
    if (sound) play_call::pl_jump_sd(p);
  }
  return 0;
}

// The fall of a leap straight down onto its landing pose 2/`anim`.
int32_t leap_fall(PLW* p, uint32_t anim) {
  pl_rate_add_y(p);
  mv_animate(p);
  if (mv_landed(p)) {
    mv_advance(p);
    attack_landing(p, anim);
  }
  return 0;
}

// ---- Win pose and intros ----

bool odd_pose(const PLW* p) { return p->win_random == 1 || p->win_random == 3 || p->win_random == 5; }

// An intro's first step: the wait count cleared, the attached object of kind 6, the pose.
int32_t rival_start(PLW* p, uint32_t anim) {
  mv_intro_wait_clear(p);
  mv_advance(p);
  attached(p, 6);
  mv_anim(p, 0, anim);
  return 0;
}

int32_t intro_end_at_end(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Move 3 and its heavy form ----

// A follow-up of the second kind, read from the newly pressed buttons while none is stored.
void read_second_follow_up(PLW* p) {
  uint16_t pressed = p->lever_face[lever_pressed];
  if ((pressed & all_buttons) == 0 || follow_up::get(p) != 0) return;
  follow_up::set(p, (pressed & punch_buttons) != 0 ? 1 : kick_follow_up);
}

bool second_follow_up_due(const PLW* p) { return mv_marker(p) != 0 && follow_ups::get(p) == 1; }

// The kick follow-up: a dash along the facing.
void kick_dash(PLW* p) {
  chain::set(p, chain_closed);
  mv_goto(p, 5);
  p->wk.accel_x = 0;
  p->wk.speed_x = p->wk.facing != 0 ? dash_speed : -dash_speed;
  mv_anim(p, 2, plus_s(22, p));
}

// The dash of the strike and its heavy form: forward at 0x6C000 on 2/`anim`.
void strike_start(PLW* p, uint32_t anim) {
  chain::set(p, 0);
  p->wk.accel_x = 0;
  p->wk.speed_x = dash_speed;
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  move_call::ef_smoke_attack_set(p, 16);
  mv_anim(p, 2, anim);
}

// A first follow-up taken: the request consumed and counted, the next part on 2/`anim`.
void take_follow_up(PLW* p, uint8_t step, uint32_t anim, int32_t dx) {
  follow_up::set(p, 0);
  mv_goto(p, step);
  follow_ups::set(p, static_cast<uint8_t>(follow_ups::get(p) + 1));
  mv_anim(p, 2, anim);
  mv_move_forward(p, dx);
}

// A second punch follow-up closes the chain (+960 = 0, +961 = 2).
void close_chain(PLW* p, uint32_t anim) {
  chain::set(p, chain_closed);
  mv_goto(p, 3);
  mv_anim(p, 2, anim);
  mv_move_forward(p, 29);
}

// The strike's follow-up steps: false once the animation has ended and the move handed back.
bool strike_goes_on(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return false;
  }
  mv_animate(p);
  shift(p);
  return true;
}

// ---- Move 6 ----

void count_presses(PLW* p) {
  if ((p->lever_face[lever_changed] & all_buttons) != 0) presses::set(p, static_cast<uint8_t>(presses::get(p) + 1));
}

// The object of kind 4 on a marker, advancing.
void marked_burst(PLW* p) {
  if (!mv_take_any_marker(p)) return;
  mv_advance(p);
  attached(p, 4);
}

// Level 0's held pose: a human's 16 counted presses, a CPU of difficulty 9 or less.
bool earns_held_pose(const PLW* p) {
  if (p->cpu != 0) return p->cpu_difficulty <= 9;
  return presses::get(p) >= 16;
}

// ---- Move 9 ----

bool hop_landing(PLW* p, uint32_t anim) {
  if (!mv_landed(p)) return false;
  mv_goto(p, 5);
  land(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, anim);
  return true;
}

// The held super's shell is in its hit-stop: the work at +20 is live with its +334 set.
bool shell_in_hit_stop(const PLW* p) {
  uint32_t s = p->wk.target;
  if (s == 0 || !port_in_module(s, sizeof(HITCK_WORK))) return false;
  const HITCK_WORK* w = port_at<const HITCK_WORK>(s);
  return w->wk.live != 0 && w->hit_data333[1] != 0;
}

}  // namespace

// Move 9's follow-up kick, asked on marked frames: a human's kick just pressed, or a CPU above
// difficulty 19. Named in the guest symbol table as a routine of its own.
extern "C" void sp90_tuika_ck(PLW* p) {
  if (mv_marker(p) == 0) return;
  bool wanted = p->cpu != 0 ? p->cpu_difficulty > 19 : (p->lever_opponent[lever_pressed] & kick_buttons) != 0;
  if (wanted) kick_wanted::set(p, 1);
}

// ---- Win pose ----

int32_t pl10_win0(PLW* p) { return mv_win_face(p); }
int32_t pl10_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl10_win2(PLW* p) {
  mv_advance(p);
  if (odd_pose(p)) attached(p, 6);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038E1C0);
  return 0;
}

int32_t pl10_win3(PLW* p) { return mv_win_score(p); }

// ---- The plain intro ----

int32_t pl10_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  attached(p, 7);
  mv_anim(p, 0, 36);
  return 0;
}

int32_t pl10_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return intro_end_at_end(p);
}

// ---- The intro against 0x00 ----

int32_t vs00_appear0_001FA960(PLW* p) { return rival_start(p, 82); }

int32_t vs00_appear1_001FA9B0(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_marker(p) == 1) {
    mv_advance(p);
    move_call::pl_speech(p, 2);
    p->step_timer = 163;
  }
  mv_animate(p);
  return 0;
}

int32_t vs00_appear2_001FAA20(PLW* p) {
  if (mv_count_spent(p->step_timer)) {
    mv_advance(p);
    mv_anim(p, 0, 83);
  }
  mv_animate(p);
  return 0;
}

int32_t vs00_appear3_001FAA80(PLW* p) { return intro_end_at_end(p); }

// ---- The intro against 0x11: step 3 waits for 0x11's intro to reach its step 4 ----

int32_t vs11_appear0(PLW* p) { return rival_start(p, 80); }

int32_t vs11_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (p->wk.frame_b2 != 0) {
    mv_advance(p);
    mv_speech_countdown(p, p->step_timer, 3);
  }
  mv_animate(p);
  return 0;
}

int32_t vs11_appear2(PLW* p) {
  if (mv_count_spent(p->step_timer)) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t vs11_appear3(PLW* p) {
  bool came = pl_opponent(p)->wk.rtn[2] == 4;
  if (!mv_intro_wait_over(p, came, "intro wait vs11_appear3")) return 0;
  mv_advance(p);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t vs11_appear4(PLW* p) { return intro_end_at_end(p); }

// ---- Normals ----

namespace {

bool forward_punch(PLW* p, uint32_t s) {
  if (s != 2) return false;
  move_call::pl_atck_nml(p, 33);
  return true;
}
bool forward_kick(PLW* p, uint32_t s) {
  if (s != 1) return false;
  move_call::pl_atck_nml(p, 30);
  return true;
}

constexpr mv_normal_pick punches[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
constexpr mv_normal_pick kicks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};

}  // namespace

int32_t pl10_nml_p00(PLW* p) { return mv_standing_normal(p, punches, forward_punch); }
int32_t pl10_nml_k00(PLW* p) { return mv_standing_normal(p, kicks, forward_kick); }
int32_t pl10_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl10_sit_k00(PLW* p) {
  if (strength(p) == 2 && mv_forward_held(p)) {
    mv_advance(p);
    move_call::pl_atck_nml(p, 31);
    return 0;
  }
  return mv_crouching_normal(p, 15);
}

// The air attack held down: the jump's speeds carry on to the jump's landing.
int32_t pl10_jatck00(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_landed(p)) {
    pl_land_set(p);
    play_call::pl_land_sd(p);
    dust(p);
  }
  return 0;
}

// ---- Throws ----

namespace {
bool kick_throw(const PLW* p) { return p->throw_kind == 1; }
}  // namespace

int32_t pl10_nage0(PLW* p) {
  mv_advance(p);
  if (kick_throw(p)) {
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
    mv_anim(p, 2, 82);
  } else {
    mv_anim(p, 2, 83);
  }
  return 0;
}

int32_t pl10_nage1(PLW* p) {
  if (kick_throw(p)) {
    if (p->wk.frame_b2 == 1) {
      p->wk.frame_b2 = 0;
      down_call::catch_dm_calc(p, 44);
      down_call::ef_gr_hit_set(p, 80, 0);
    } else if (p->wk.frame_b2 == 2) {
      p->wk.frame_b2 = 0;
      down_call::catch_dm_calc(p, 82);
      move_call::ef_sp_gr_hit_set(p, 80, 0);
    }
  }
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  if (kick_throw(p)) {
    move_call::catch_out(p, 71);
  } else {
    move_call::catch_out(p, 45);
    move_call::ef_phit_set(p, -61, 58);
  }
  return 0;
}

int32_t pl10_nage2(PLW* p) {
  if (kick_throw(p)) return mv_turn_back_at_end(p);
  return normal_at_end(p);
}

int32_t pl10_jnage0(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 4);
  }
  mv_animate(p);
  return 0;
}

int32_t pl10_jnage1(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land(p);
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 0: the taunt ----

int32_t pl10_sp00(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  uint32_t r = Rnd() & 1;
  move_call::VorqSnd_pl_vo_Req(p, static_cast<int32_t>(16 + r));
  p->step_timer = r == 1 ? 47 : 81;
  mv_anim(p, 2, 0);
  return 0;
}

int32_t pl10_sp01(PLW* p) {
  if (mv_count_spent(p->step_timer)) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl10_sp02(PLW* p) {
  if (mv_end_wait(p)) {
    mv_anim(p, 2, 81);
    mv_advance(p);
  }
  return 0;
}

// ---- Move 1: the rising leap ----

int32_t pl10_sp10(PLW* p) {
  uint32_t s = strength(p);
  mv_advance(p);
  if (s <= 2) {
    p->wk.speed_y = static_cast<int32_t>(0x50000 + s * 0x20000);
    p->wk.speed_x = static_cast<int32_t>(0x10000 + s * 0x8000);
  }
  p->wk.accel_x = -0x2000;
  p->wk.accel_y = -0x6000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 1 + s);
  shift(p);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

int32_t pl10_sp11(PLW* p) { return leap_take_off(p); }

int32_t pl10_sp12(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl10_sp13(PLW* p) { return leap_fall(p, plus_s(4, p)); }

// ---- Move 2: the hop kick ----

int32_t pl10_sp20(PLW* p) {
  p->airborne = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(7, p));
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t pl10_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  uint32_t s = strength(p);
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x8000;
  mv_advance(p);
  if (s <= 2) {
    p->wk.speed_y = static_cast<int32_t>(0x80000 + s * 0x10000);
    p->wk.speed_x = static_cast<int32_t>(0x28000 + s * 0x4000);
  }
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl10_sp22(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    land(p);
    play_call::pl_land_sd(p);
    dust(p);
    mv_anim(p, 2, plus_s(10, p));
    return 0;
  }
  pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

int32_t pl10_sp23(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 3: the dashing strike and its follow-ups ----

int32_t pl10_sp30(PLW* p) {
  strike_start(p, plus_s(13, p));
  return 0;
}

int32_t pl10_sp31(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  if (mv_marker(p) == 1) pl_rate_add_x(p);
  if (mv_marker(p) != follow_up_window) return 0;
  if (follow_up::get(p) == kick_follow_up) {
    take_follow_up(p, 3, plus_s(19, p), 0);
    move_call::VorqSnd_pl_vo_Req(p, 32);
  } else if (follow_up::get(p) == 1) {
    take_follow_up(p, 2, plus_s(16, p), 10);
    move_call::VorqSnd_pl_vo_Req(p, 33);
  }
  return 0;
}

int32_t pl10_sp32(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  read_second_follow_up(p);
  if (!second_follow_up_due(p)) return 0;
  if (follow_up::get(p) == kick_follow_up) {
    kick_dash(p);
  } else if (follow_up::get(p) == 1) {
    close_chain(p, plus_s(19, p));
  }
  return 0;
}

int32_t pl10_sp33(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  read_second_follow_up(p);
  if (!second_follow_up_due(p)) return 0;
  if (follow_up::get(p) == kick_follow_up) {
    kick_dash(p);
  } else if (follow_up::get(p) == 1) {
    p->clear_349 = 1;
    mv_goto(p, 4);
    chain::set(p, chain_closed);
    p->attack_result = 0;
    mv_anim(p, 2, plus_s(25, p));
  }
  return 0;
}

int32_t pl10_sp34(PLW* p) { return normal_at_end(p); }

int32_t pl10_sp35(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  p->wk.timer0 = 16;
  mv_move_forward(p, 20);
  return 0;
}

// The kick dash: 17 frames along, then down where it is, with no landing test.
int32_t pl10_sp36(PLW* p) {
  pl_rate_add_x(p);
  if (mv_count_over(p->wk.timer0)) {
    mv_advance(p);
    land(p);
    dust(p);
    p->wk.frame_timer = 1;
    mv_animate(p);
    return 0;
  }
  if (mv_marker(p) != 0) mv_animate(p);
  return 0;
}

// ---- Move 11: the heavy dashing strike ----

int32_t pl10_spb0(PLW* p) {
  strike_start(p, 15);
  shift(p);
  return 0;
}

int32_t pl10_spb1(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  if (mv_marker(p) == 1) pl_rate_add_x(p);
  if (mv_marker(p) != follow_up_window || follow_up::get(p) == 0) return 0;
  take_follow_up(p, 2, 86, 10);
  return 0;
}

int32_t pl10_spb2(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  if ((p->lever_face[lever_pressed] & punch_buttons) != 0 && follow_up::get(p) == 0 &&
      (p->input_copy & 0xF) == pl_lever_forward) {
    follow_up::set(p, 1);
  }
  if (second_follow_up_due(p) && follow_up::get(p) != 0) close_chain(p, 87);
  return 0;
}

int32_t pl10_spb3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  play_call::pl_jump_sd(p);
  mv_take_off(p, 0x40000, 0x70000, -0x8000, -0x6000);
  return 0;
}

int32_t pl10_spb4(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl10_spb5(PLW* p) { return leap_fall(p, 88); }

// ---- Move 4: the dashing grab ----

int32_t pl10_sp40(PLW* p) {
  mv_advance(p);
  const int16_t* time = MV_STRENGTH_ROW(int16_t, sp4_time_tbl, 1, strength(p));
  if (time) p->wk.timer0 = *time;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x60000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(28, p));
  return 0;
}

int32_t pl10_sp41(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    move_call::ef_smoke_attack_set(p, 16);
  }
  mv_animate(p);
  return 0;
}

int32_t pl10_sp42(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  int32_t gap = p->wk.x_int - pl_opponent(p)->wk.x_int;
  if (gap < grab_reach && gap > -grab_reach) {
    mv_goto(p, 4);
    mv_anim(p, 2, plus_s(34, p));
    shift(p);
  } else if (mv_count_over(p->wk.timer0)) {
    mv_goto(p, 3);
    mv_anim(p, 2, plus_s(31, p));
  }
  return 0;
}

int32_t pl10_sp44(PLW* p) {
  int8_t result = static_cast<int8_t>(p->attack_result);
  if (result < 0) {
    mv_goto(p, 5);
    mv_anim(p, 2, plus_s(37, p));
  } else if (result > 0) {
    mv_goto(p, 6);
    mv_anim(p, 2, plus_s(40, p));
    throw_call::ok_catch(p);
  } else {
    normal_at_end(p);
  }
  shift(p);
  return 0;
}

int32_t pl10_sp45(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  shift(p);
  return 0;
}

int32_t pl10_sp46(PLW* p) {
  mv_animate(p);
  shift(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  pl10_call::exp10_set(p, 0, -34, 124);
  move_call::catch_out(p, static_cast<int32_t>(plus_s(111, p)));
  return 0;
}

int32_t pl10_sp47(PLW* p) {
  if (!strike_goes_on(p)) return 0;
  if (mv_take_marker(p, 1)) {
    pl10_call::exp10_set(p, 0, -50, 108);
  } else if (mv_take_marker(p, 2)) {
    pl10_call::exp10_set(p, 0, -18, 116);
  }
  return 0;
}

// ---- Move 5: the held shell super ----

int32_t pl10_sp50(PLW* p) {
  p->step_507 = 1;
  mv_advance(p);
  move_call::combo_calc(p);
  bool top = strength(p) == 2;
  attached(p, top ? 3 : 1);
  mv_anim(p, 2, top ? 44 : 43);
  return 0;
}

// The supers' flash on a nonzero frame value: the opponent frozen for 50 frames.
int32_t pl10_sp51(PLW* p) {
  if (p->wk.frame_b2 != 0) {
    mv_flash_on(p, -32, 101);
    p->wk.timer0 = 50;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl10_sp52(PLW* p) {
  mv_animate(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->wk.timer0 = 60;
  mv_anim(p, 2, plus_s(45, p));
  return 0;
}

// The charge: on while a punch button is held, 60 frames at most.
int32_t pl10_sp53(PLW* p) {
  if ((p->input_copy & punch_buttons) != 0 && !mv_timer_expired(p->wk.timer0)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  attached(p, 2);
  mv_anim(p, 2, plus_s(48, p));
  return 0;
}

int32_t pl10_sp54(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != follow_up_window) return 0;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  if (strength(p) <= 2) {
    p->wk.accel_x = -0x4000;
    p->wk.speed_x = 0x70000;
  }
  move_call::rate_x_dir(p);
  shell(p, 0);
  return 0;
}

// The slide after the shell: frozen while the shell is in its hit-stop; stops once still.
int32_t pl10_sp55(PLW* p) {
  if (shell_in_hit_stop(p)) return 0;
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.frame_b2 != 0) {
    pl_rate_add_x(p);
    if (p->wk.speed_x == 0) p->wk.accel_x = 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 6: the rapid-press super ----

int32_t pl10_sp60(PLW* p) {
  presses::set(p, 0);
  mv_advance(p);
  move_call::combo_calc(p);
  attached(p, 1);
  mv_anim(p, 2, 51);
  return 0;
}

int32_t pl10_sp61(PLW* p) { return pl10_sp51(p); }

int32_t pl10_sp62(PLW* p) {
  mv_animate(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  p->super_freeze = 0;
  p->reaction_402[1] = 1;  // +403
  mv_advance(p);
  move_call::super_time_set(p);
  p->wk.timer0 = 60;
  attached(p, 2);
  mv_anim(p, 2, plus_s(52, p));
  return 0;
}

int32_t pl10_sp63(PLW* p) {
  mv_advance(p);
  mv_animate(p);
  marked_burst(p);
  count_presses(p);
  return 0;
}

int32_t pl10_sp64(PLW* p) {
  mv_animate(p);
  marked_burst(p);
  count_presses(p);
  return 0;
}

int32_t pl10_sp65(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, plus_s(55, p));
    shift(p);
  }
  count_presses(p);
  return 0;
}

int32_t pl10_sp66(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    shift(p);
    if (mv_take_marker(p, 1)) attached(p, 5);
    count_presses(p);
    return 0;
  }
  mv_advance(p);
  uint32_t level = strength(p);
  if (level == 2 || level == 1) {
    mv_anim(p, 2, level == 2 ? 60 : 59);
    shift(p);
    if (p->attack_result != 1) {
      mv_goto(p, 11);
      mv_anim(p, 2, 89);
    }
  } else if (level == 0) {
    if (!earns_held_pose(p)) {
      play_call::pl_to_normal(p);
    } else {
      p->step_timer = 104;
      mv_goto(p, 12);
      mv_anim(p, 2, 58);
    }
  }
  return 0;
}

int32_t pl10_sp67(PLW* p) {
  if (pl_anim_ended(p)) {
    if (strength(p) == 1) {
      play_call::pl_to_normal(p);
    } else if (strength(p) == 2) {
      mv_advance(p);
      mv_speeds(p, 0x20000, 0x90000, -0x2000, -0x6000);
      move_call::rate_x_dir(p);
      mv_anim(p, 2, 61);
    }
  } else {
    mv_animate(p);
  }
  shift(p);
  return 0;
}

int32_t pl10_sp68(PLW* p) { return leap_take_off(p, false); }

int32_t pl10_sp69(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl10_sp6a(PLW* p) { return leap_fall(p, 62); }

// Level 0's held pose: 105 frames, then back to standing.
int32_t pl10_sp6c(PLW* p) {
  mv_animate(p);
  if (mv_count_over(p->step_timer)) {
    mv_goto(p, 11);
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Move 7: the projectile ----

int32_t pl10_sp70(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 63);
  return 0;
}

int32_t pl10_sp71(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) return 0;
  mv_advance(p);
  shell(p, 1);
  return 0;
}

// ---- Move 8: the leaping kick ----

int32_t pl10_sp80(PLW* p) {
  PLW* o = pl_opponent(p);
  if (o->countdown_462 != 0) {
    o->countdown_462 = 0;
    o->air_reactions = 0;
  }
  mv_advance(p);
  move_call::super_add(p, 4);
  uint32_t s = strength(p);
  mv_anim(p, 2, plus_s(64, p));
  if (s <= 2) {
    p->wk.speed_x = 0x40000;
    p->wk.speed_y = 0x40000;
    p->wk.accel_y = static_cast<int32_t>(-0x6000 + static_cast<int32_t>(s) * 0x2000);
  }
  p->wk.accel_x = 0;
  return 0;
}

int32_t pl10_sp81(PLW* p) {
  mv_animate(p);
  shift(p);
  if (mv_marker(p) == 2) {
    p->airborne = 1;
    p->wk.frame_b3 = 1;
    play_call::ef_jmp_set(p);
    play_call::pl_jump_sd(p);
  } else if (mv_marker(p) == 0) {
    mv_advance(p);
  }
  return 0;
}

namespace {

// The leaping kick's landings go to its crouched end, step 6.
bool kick_landing(PLW* p, uint32_t anim) {
  if (!mv_landed(p)) return false;
  mv_goto(p, 6);
  land(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, anim);
  return true;
}

}  // namespace

int32_t pl10_sp82(PLW* p) {
  pl_rate_dir(p);
  mv_animate(p);
  uint32_t s = strength(p);
  if (s == 1 || s == 2) {
    if (pl_anim_ended(p)) {
      p->wk.accel_y = -0x1000;
      mv_advance(p);
      mv_anim(p, 2, s == 1 ? 67 : 68);
    }
  } else if (s == 0) {
    kick_landing(p, 70);
  }
  return 0;
}

int32_t pl10_sp83(PLW* p) {
  pl_rate_dir(p);
  mv_animate(p);
  if (strength(p) == 1) {
    if (kick_landing(p, 71)) return 0;
    if (mv_take_any_marker(p)) p->wk.accel_y = -0x6000;
  } else if (strength(p) == 2 && pl_anim_ended(p)) {
    p->attack_result = 0;
    p->wk.accel_y = -0x2000;
    mv_advance(p);
    mv_anim(p, 2, 69);
  }
  return 0;
}

int32_t pl10_sp84(PLW* p) {
  pl_rate_dir(p);
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    p->wk.accel_y = -0x6000;
    mv_advance(p);
  }
  return 0;
}

int32_t pl10_sp85(PLW* p) {
  pl_rate_dir(p);
  mv_animate(p);
  if (mv_landed(p)) {
    mv_advance(p);
    land(p);
    play_call::pl_land_sd(p);
    dust(p);
    mv_anim(p, 2, 72);
  }
  return 0;
}

int32_t pl10_sp86(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 9: the low hop and its follow-up kick ----

int32_t pl10_sp90(PLW* p) {
  mv_advance(p);
  pl_opponent(p)->countdown_462 = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(73, p));
  kick_wanted::set(p, 0);
  uint32_t s = strength(p);
  if (s <= 2) p->wk.speed_x = static_cast<int32_t>(0x8000 + s * 0x4000);
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  return 0;
}

int32_t pl10_sp91(PLW* p) {
  sp90_tuika_ck(p);
  pl_rate_dir(p);
  mv_animate(p);
  shift(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t s = strength(p);
  p->airborne = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  if (s <= 2) {
    p->wk.speed_y = static_cast<int32_t>(0x50000 + s * 0x8000);
    p->wk.speed_x = static_cast<int32_t>(0x38000 + s * 0x8000);
  }
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x6000;
  return 0;
}

// The hop lands once it has sunk 16 pixels below the floor reference, left where it is.
int32_t pl10_sp92(PLW* p) {
  sp90_tuika_ck(p);
  pl_rate_dir(p);
  if (p->wk.y_int > p->floor_y - 16) {
    mv_animate(p);
    if (!pl_anim_ended(p)) return 0;
    if (kick_wanted::get(p) != 0) {
      p->attack_result = 0;
      mv_advance(p);
      mv_anim(p, 2, plus_s(76, p));
    } else {
      mv_goto(p, 4);
      mv_anim(p, 2, 79);
    }
    return 0;
  }
  p->airborne = 0;
  mv_goto(p, 5);
  play_call::pl_land_sd(p);
  dust(p);
  return 0;
}

int32_t pl10_sp93(PLW* p) {
  pl_rate_dir(p);
  if (hop_landing(p, 80)) return 0;
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 79);
  }
  return 0;
}

int32_t pl10_sp94(PLW* p) {
  pl_rate_dir(p);
  hop_landing(p, 80);
  return 0;
}

// ---- Move 10: the guard-cancel leap ----

int32_t pl10_spa0(PLW* p) {
  mv_speeds(p, 0x18000, 0x70000, -0x2000, -0x6000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 84);
  shift(p);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

int32_t pl10_spa1(PLW* p) { return leap_take_off(p); }

int32_t pl10_spa2(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl10_spa3(PLW* p) { return leap_fall(p, 85); }
