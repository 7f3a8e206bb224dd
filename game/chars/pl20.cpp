// Character 0x20's moves: near and far normals, the heavy jumping punch steered by the lever, a
// punch throw and a kick throw that turns about, the intro, the win pose with its two effect
// objects; and the specials: the dashing charge attack on a distance budget (standing and
// crouching), the rising charge attack and its guard-cancel form, the short dash attack of the
// two-button charges, the taunt, the level-3 super that dashes and throws a shell, and the dash
// super that repeats by level.
#include "game/chars/pl20.h"

#include "game/chars/grapple.h"
#include "game/chars/pl11.h"
#include "game/chars/step_timers.h"
#include "game/player/down_steps.h"
#include "game/player/round_end.h"

namespace pl20_call {

port_named<void(PLW*, int32_t, int32_t)> pl20_eff_set{"pl20_eff_set"};
port_routine<HITCK_WORK*(PLW*, int32_t)> pshl20_00_set{::pshl20_00_set, ::pshl20_00_set};

}  // namespace pl20_call

namespace {

namespace f = pl20_field;

constexpr uint16_t kick_buttons = 0x70;
constexpr int32_t dash_speed = 0x80000;
constexpr int32_t dash_brake = -0xA000;  // -0.625
constexpr int32_t dash_slow = -0x6000;   // -0.375
constexpr int32_t charge_reach = 64;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t plus_s(uint32_t base, const PLW* p) { return base + strength(p); }
void sound(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void effect(PLW* p, int32_t kind) { pl20_call::pl20_eff_set(p, kind, 0); }

// The dashes slow down by their acceleration; true once the new speed has turned negative.
bool dash_spent(PLW* p) {
  pl20_ratex_sub(p);
  return p->wk.speed_x < 0;
}

// Special 0's dash goes on while its budget lasts, the push boxes do not touch, the fighters
// are at least +156 apart and the screen edge it faces does not hold it.
bool dash_goes_on(const PLW* p) {
  if (p->wk.speed_y < 0 || p->pushing != 0) return false;
  int32_t d = p->wk.x_int - pl_opponent(p)->wk.x_int;
  if (d < 0) d = -d;
  if (d < p->wk.accel_y) return false;
  uint8_t ahead = p->wk.facing != 0 ? 2 : 1;
  return (p->edge_pushed & ahead) == 0;
}

// An animation step on unmarked frames only.
void animate_unmarked(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
}

// A flash's marker carries bit 7.
bool flash_marker(const PLW* p) { return (p->wk.frame_b3 & 0x80) != 0; }

// A repetition of the dash super takes its kick animation when a human holds a kick, or when a
// CPU player is on the ground.
bool kick_dash(const PLW* p) {
  if (p->cpu != 0) return p->airborne == 0;
  return (p->lever_opponent[lever_current] & kick_buttons) != 0;
}

}  // namespace

// The x speed takes its acceleration; x moves by the old speed along the facing.
int32_t pl20_ratex_sub(PLW* p) { return pl_rate_dir_x(p); }

// ---- Normals ----

namespace {

constexpr mv_normal_pick punches[3] = {{32, 0, 1}, {48, 2, 3}, {58, 4, 5}};
constexpr mv_normal_pick kicks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};

}  // namespace

int32_t pl20_nml_p00(PLW* p) { return mv_standing_normal(p, punches); }
int32_t pl20_nml_k00(PLW* p) { return mv_standing_normal(p, kicks); }
int32_t pl20_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl20_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// The heavy jumping punch, run as a ground normal, is 0x06's: on frames with a frame value the
// lever steers it by the jump's kind (short hop, ordinary, high), otherwise it falls straight.
int32_t pl20_jatck00(PLW* p) { return pl06_jatck00(p); }

// ---- Throws ----

int32_t pl20_nage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 1);
  return 0;
}

int32_t pl20_nage1(PLW* p) {
  if (mv_take_any_marker(p)) {
    move_call::ef_phit_set(p, -72, 56);
    move_call::catch_out(p, 92);
    sound(pl_opponent(p), 2);
  }
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// The kick throw turns the thrower about for its length.
int32_t pl20_nage10(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 5);
  return 0;
}

int32_t pl20_nage11(PLW* p) {
  if (mv_take_any_marker(p)) {
    PLW* o = pl_opponent(p);
    move_call::catch_out(p, 98);
    sound(o, 5);
    grab_call::Vib_req(static_cast<int32_t>(p->side_no), 3);
    move_call::ef_sp_gr_hit_set(o, 0, 0);
    p->scroll_hold = 0;
    down_call::cam_shake_set(0);
  }
  if (mv_end_wait(p)) {
    mv_face_opponent(p);
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Intro ----

int32_t pl20_appear0(PLW* p) {
  if (mv_intro_held()) return 0;
  return mv_intro_open(p);
}

int32_t pl20_appear1(PLW* p) { return pl11_appear3(p); }

// ---- Win pose ----

int32_t pl20_win0(PLW* p) { return mv_win_face(p); }
int32_t pl20_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl20_win2(PLW* p) {
  p->wk.timer0 = 30;
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_003900E0);
  return 0;
}

// Once the pose has ended, the score wait in the frame the timer runs from 1 to 0; before, the
// marker 9 makes the two effect objects.
int32_t pl20_win3(PLW* p) {
  if (pl_anim_ended(p)) {
    if (mv_timer_expired(p->wk.timer0)) round_end_call::score_wait_set(p);
  } else if (mv_take_marker(p, 9)) {
    effect(p, 0);
    effect(p, 1);
  }
  mv_animate(p);
  return 0;
}

// ---- Special-move dispatchers ----

PL_SPX(pl20_sp0, pl20_sp0_tbl__412)
PL_SPX(pl20_sp4, pl20_sp4_tbl__472)
PL_SPX(pl20_sp5, pl20_sp5_tbl__507)
PL_SPX(pl20_sp6, pl20_sp6_tbl__530)
PL_SPX(pl20_sp7, pl20_sp7_tbl__560)
PL_SPX(pl20_sp8, pl20_sp8_tbl__593)
PL_SPX(pl20_spc, pl20_spc_tbl__669)

// ---- Specials 0-3: the dashing charge attack (2 and 3 crouching) ----

// +148 holds the distance budget (16.16) and +156 the nearest the dash comes (whole pixels).
int32_t pl20_sp00(PLW* p) {
  uint32_t n = p->special_no;
  p->attack_attribute = 1;
  mv_advance(p);
  p->wk.speed_y = static_cast<int32_t>(0x400000u + 0x400000u * strength(p));
  move_call::super_add(p, 4);
  p->wk.speed_x = dash_speed;
  p->wk.accel_x = 0;
  p->wk.accel_y = charge_reach;
  p->wk.timer0 = 255;
  p->crouching = n == 2 || n == 3 ? 1 : 0;
  mv_anim(p, 2, 11 + 3 * n + strength(p));
  sound(p, 61);
  move_call::ef_smoke_attack_set(p, 16);
  return 0;
}

int32_t pl20_sp01(PLW* p) {
  p->wk.speed_y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.speed_y) - static_cast<uint32_t>(p->wk.speed_x));
  if (dash_goes_on(p)) {
    pl20_ratex_sub(p);
    animate_unmarked(p);
    return 0;
  }
  p->wk.frame_timer = 1;
  p->wk.accel_x = dash_brake;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl20_sp02(PLW* p) {
  if (dash_spent(p)) {
    mv_advance(p);
    sound(p, 54);
  }
  mv_animate(p);
  return 0;
}

int32_t pl20_sp03(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->special_no == 2 || p->special_no == 3) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Special 4: the rising charge attack; special 12, its guard-cancel form ----

int32_t pl20_sp40(PLW* p) {
  static constexpr int32_t drag[3] = {-0x5800, -0x2800, 0};  // -0.34375, -0.15625, 0
  p->attack_attribute = 1;
  mv_advance(p);
  p->wk.speed_x = static_cast<int32_t>(0x68000u + 0x20000u * strength(p));
  p->wk.accel_x = mv_by_strength(drag, strength(p), "pl20_sp40: strength");
  p->wk.speed_y = 0xC0000;
  p->wk.accel_y = -0x12000;
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(34, p));
  return 0;
}

int32_t pl20_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  sound(p, 61);
  voice(p, 38);
  play_call::ef_jmp_set(p);
  return 0;
}

// At the top the fighter drops straight down.
int32_t pl20_sp42(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_y < 0) {
    mv_speeds(p, 0, 0, 0, -0x7000);
    mv_advance(p);
  }
  animate_unmarked(p);
  return 0;
}

int32_t pl20_sp43(PLW* p) {
  pl_rate_dir(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
  }
  animate_unmarked(p);
  return 0;
}

int32_t pl20_spc0(PLW* p) {
  p->attack_attribute = 1;
  mv_speeds(p, 0x68000, 0xC0000, -0x5800, -0x12000);
  mv_advance(p);
  mv_anim(p, 2, 7);
  return 0;
}

int32_t pl20_spc1(PLW* p) { return pl20_sp41(p); }
int32_t pl20_spc2(PLW* p) { return pl20_sp42(p); }
int32_t pl20_spc3(PLW* p) { return pl20_sp43(p); }

// ---- Special 5: the short dash attack of the two-button charges (strength 0-9) ----

int32_t pl20_sp50(PLW* p) {
  p->wk.timer0 = 24;
  f::repeats::set(p, static_cast<int32_t>(strength(p)));
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(23, p));
  return 0;
}

int32_t pl20_sp51(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    p->wk.accel_x = dash_slow;
    const int32_t* speed = MV_STRENGTH_ROW(int32_t, sp51_tbl, 1, strength(p));
    if (speed) p->wk.speed_x = *speed;
    sound(p, 61);
    move_call::ef_smoke_attack_set(p, 16);
  }
  mv_animate(p);
  return 0;
}

int32_t pl20_sp52(PLW* p) {
  if (dash_spent(p)) mv_advance(p);
  animate_unmarked(p);
  return 0;
}

// ---- Special 6: the taunt ----

int32_t pl20_sp60(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 50);
  move_call::provoke_gauge_up(p);
  voice(p, (Rnd() & 1) == 1 ? 16 : 17);
  return 0;
}

namespace {

int32_t taunt_part(PLW* p, uint32_t next) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, next);
  }
  return 0;
}

}  // namespace

int32_t pl20_sp61(PLW* p) { return taunt_part(p, 51); }
int32_t pl20_sp62(PLW* p) { return taunt_part(p, 52); }
int32_t pl20_sp63(PLW* p) { return taunt_part(p, 55); }

// ---- Special 7: the level-3 super, a dash and a shell ----

int32_t pl20_sp70(PLW* p) {
  p->crouching = 0;
  p->super_freeze = 0;
  p->strength = 2;
  p->wk.timer0 = 255;
  mv_advance(p);
  move_call::combo_calc(p);
  effect(p, 5);
  effect(p, 6);
  mv_anim(p, 2, 49);
  return 0;
}

int32_t pl20_sp71(PLW* p) { return mv_flash_start(p, flash_marker(p) ? 1 : 0, 50, 68); }

int32_t pl20_sp72(PLW* p) {
  mv_animate(p);
  if (flash_marker(p)) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

// The shell's dash speed is always the heavy one's: the move forced the level to 2.
int32_t pl20_sp73(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    pl20_call::pshl20_00_set(p, 0);
    const int32_t* speed = MV_STRENGTH_ROW(int32_t, sp73_tbl_003901D8, 1, strength(p));
    if (speed) p->wk.speed_x = *speed;
    p->wk.accel_x = dash_slow;
    sound(p, 61);
    voice(p, 22);
    voice(p, 41);
    move_call::ef_smoke_attack_set(p, 16);
  }
  mv_animate(p);
  return 0;
}

int32_t pl20_sp74(PLW* p) {
  if (dash_spent(p)) mv_advance(p);
  mv_animate(p);
  return 0;
}

// ---- Special 8: the dash super, s + 2 dashes ----

int32_t pl20_sp80(PLW* p) {
  p->crouching = 0;
  p->super_freeze = 0;
  p->wk.timer0 = 12;
  mv_advance(p);
  move_call::combo_calc(p);
  int32_t n = static_cast<int32_t>(strength(p)) + 1;
  f::repeats::set(p, n);
  f::repeats_start::set(p, n);
  mv_anim(p, 2, 37);
  return 0;
}

int32_t pl20_sp81(PLW* p) { return mv_flash_start(p, flash_marker(p) ? 1 : 0, -21, 84); }

int32_t pl20_sp82(PLW* p) {
  mv_animate(p);
  if (flash_marker(p)) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->wk.speed_x = dash_speed;
  p->wk.accel_x = dash_brake;
  p->wk.accel_y = 0x400000;  // 64.0 here
  p->wk.timer0 = 12;
  bool kick = (p->lever_opponent[lever_current] & kick_buttons) != 0;
  mv_anim(p, 2, plus_s(kick ? 43 : 40, p));
  voice(p, 39);
  move_call::ef_smoke_attack_set(p, 20);
  return 0;
}

// Each dash runs out to a stop; its animation's end starts the next one, or the finish.
int32_t pl20_sp83(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_animate(p);
    return 0;
  }
  if (p->wk.speed_x != 0) {
    pl20_ratex_sub(p);
    if (p->wk.speed_x < 0) p->wk.speed_x = 0;
  }
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  p->wk.accel_x = dash_brake;
  p->wk.speed_x = dash_speed;
  p->wk.timer0 = 12;
  int32_t left = f::repeats::get(p) - 1;
  f::repeats::set(p, left);
  if (left >= 0) {
    mv_anim(p, 2, kick_dash(p) ? 43 : 40);
  } else {
    mv_advance(p);
    mv_anim(p, 2, plus_s(46, p));
  }
  sound(p, 61);
  return 0;
}

int32_t pl20_sp84(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) mv_advance(p);
  return 0;
}

int32_t pl20_sp85(PLW* p) {
  if (dash_spent(p)) {
    mv_advance(p);
    mv_animate(p);
    return 0;
  }
  animate_unmarked(p);
  return 0;
}
