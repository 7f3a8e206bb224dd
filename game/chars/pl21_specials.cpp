// Character 0x21's special moves and supers: the rising jump attack (with a flashing variant one
// start in eight), the shell, the jumping attack on the ground and in the air, two taunts, the
// step and pose, the guard-cancel jump, and four supers: a shell, a rising attack, a jump attack
// and the gauge super that poses five times, jumps, and on landing fills both fighters' gauges.
#include "game/chars/grapple.h"
#include "game/chars/pl21.h"
#include "game/flow/hud_services.h"
#include "game/player/groove_steps.h"

namespace {

void footstep(PLW* p) { pl21_call::pl_fstep_sd(p); }

constexpr int32_t half = 0x8000, three_eighths = 0x6000;

// The landing of these moves: on the floor, the sound and the dust, on the ground again.
void landing(PLW* p) {
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  p->airborne = 0;
}

void take_off(PLW* p) {
  p->airborne = 1;
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
}

// A super jump's take-off: the jump kind +345 is 1 only while the jump sound is chosen.
void super_take_off(PLW* p) {
  p->jump_kind = 1;
  p->airborne = 1;
  play_call::pl_jump_sd(p);
  p->jump_kind = 0;
  play_call::ef_jmp_set(p);
}

void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl21_call::pshl21_set(p, kind);
  mv_count_new_shell(p, before);
}

// A jump's end on landing: the landing pose `anim`, crouching when `crouch`; in the air it
// animates.
int32_t land_on(PLW* p, uint32_t anim, bool crouch) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  landing(p);
  if (crouch) p->crouching = 1;
  mv_anim(p, 2, anim);
  return 0;
}

// The fall of a rising attack: lands (its attack over) or animates on unmarked frames.
int32_t fall_to_recovery(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    landing(p);
    p->attacking = 0;
    mv_advance(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// +177 opens the super's flash and its return to 0 closes it, the opponent held for the shell.
int32_t flash_on_value(PLW* p, int32_t dx, int32_t dy) { return mv_flash_start(p, mv_marker2(p), dx, dy); }

// A step forward on the marked frames of the pose until it ends; true at its end.
bool step_until_end(PLW* p) {
  if (pl_anim_ended(p)) return true;
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  mv_animate(p);
  return false;
}

// The round has ended on time with the fight paused: the gauge super stops where it is.
bool round_stopped() {
  const SYSTEM_WORK* s = sys_work();
  return s->ko != 0 && s->time_over != 0 && s->here_flag != 0;
}

// The landing's gauges: the own and the opponent's, each by its own groove (none past 5).
void fill_gauges(PLW* p) {
  if (p->groove_kind <= 5) groove_call::super_calc(p, pl21_full_gauge[p->groove_kind]);
  pl21_call::sp_gauge_up_sub(p);
  PLW* o = pl_opponent(p);
  if (o->groove_kind <= 5) groove_call::super_calc(o, pl21_gauge_share[o->groove_kind]);
  pl21_call::sp_gauge_up_sub(o);
}

}  // namespace

// ---- Move 0: rising jump attack ----

// One start in eight flashes its colours and cannot be thrown for the first frames.
extern "C" int32_t pl21_sp00(PLW* p) {
  mv_advance(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  mv_speeds(p, 0x30000 + 0x20000 * s, 0x50000 + 0x20000 * s, -half, -three_eighths);
  move_call::rate_x_dir(p);
  p->wk.timer0 = 0;
  pl_direction(p) = 1;
  move_call::super_add(p, 4);
  mv_anim(p, 2, 4u + mv_strength(p));
  if ((Rnd() & 7) == 3) {
    p->element_running = 6;
    p->round_flag = 1;
    p->wk.timer0 = 3;
  }
  p->step_countdown = 16;
  return 0;
}

extern "C" int32_t pl21_sp01(PLW* p) {
  if (p->wk.timer0 > 1) {
    p->wk.timer0--;
    p->element_running = 6;
  } else if (p->wk.timer0 == 1) {
    p->wk.timer0 = 0;
  } else {
    p->element_running = 0;
  }
  if (mv_marker(p) == 0) {
    p->step_countdown = 0;
    p->round_flag = 0;
    mv_advance(p);
    take_off(p);
  }
  mv_animate(p);
  return 0;
}

// The rise: on until the x speed has run out against its acceleration.
extern "C" int32_t pl21_sp02(PLW* p) {
  pl_rate_add(&p->wk);
  int32_t v = p->wk.speed_x, a = p->wk.accel_x;
  if ((a <= 0 && v <= 0) || (a > 0 && v >= 0)) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl21_sp03(PLW* p) { return fall_to_recovery(p); }

// ---- Move 1: shell ----

extern "C" int32_t pl21_sp10(PLW* p) { return mv_gauge_start(p, 7); }

extern "C" int32_t pl21_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    shell(p, 0);
  }
  return 0;
}

// ---- Move 2: jumping attack ----

extern "C" int32_t pl21_sp20(PLW* p) {
  p->attack_attribute = 1;
  p->airborne = 1;
  pl_direction(p) = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 10u + mv_strength(p));
  return 0;
}

// The flight by strength (any above medium as heavy): lower and flatter the heavier.
extern "C" int32_t pl21_sp21(PLW* p) {
  if (mv_marker(p) == 0) {
    static const int32_t flights[3][3] = {
        {0x48000, 0x78000, -0x8800}, {0x50000, 0x56000, -0x5400}, {0x58000, 0x34000, -0x2000}};
    mv_advance(p);
    const int32_t* f = flights[mv_strength(p) > 1 ? 2 : mv_strength(p)];
    mv_speeds(p, f[0], f[1], -0x600, f[2]);
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl21_sp22(PLW* p) { return land_on(p, 16, false); }

// ---- Move 3: air taunt ----

extern "C" int32_t pl21_sp30(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  p->wk.accel_x = 0;
  mv_anim(p, 2, 29);
  return 0;
}

extern "C" int32_t pl21_sp31(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    landing(p);
    mv_anim(p, 2, 24);
  }
  return 0;
}

// ---- Move 4: super shell ----

extern "C" int32_t pl21_sp40(PLW* p) { return mv_super_set_up(p, 17); }
extern "C" int32_t pl21_sp41(PLW* p) { return flash_on_value(p, 31, 88); }
extern "C" int32_t pl21_sp42(PLW* p) {
  mv_value_flash_end(p);
  return 0;
}

// The shell leaves on a marked frame that carries no flag.
extern "C" int32_t pl21_sp43(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (p->wk.frame_flags == 0 && mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    shell(p, static_cast<int32_t>(mv_strength(p)) + 1);
  }
  return 0;
}

// ---- Move 5: super rising attack ----

extern "C" int32_t pl21_sp50(PLW* p) {
  pl_direction(p) = 0;
  mv_advance(p);
  p->wk.accel_x = -half;
  const int32_t* v = MV_STRENGTH_ROW(int32_t, sp50_rate__617, 1, mv_strength(p));
  if (v != nullptr) p->wk.speed_x = *v;
  move_call::combo_calc(p);
  mv_anim(p, 2, 13u + mv_strength(p));
  return 0;
}

extern "C" int32_t pl21_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -17, 48); }

// The dash in: the flash ends on the first unmarked frame, then forward until the speed is spent.
extern "C" int32_t pl21_sp52(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  if (p->super_freeze != 0) {
    p->super_freeze = 0;
    footstep(p);
    move_call::super_time_set(p);
  }
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    mv_advance(p);
    pl_rate_clr_x(p);
  }
  return 0;
}

extern "C" int32_t pl21_sp53(PLW* p) {
  mv_animate(p);
  if ((mv_marker(p) & 0x80) != 0) {
    p->wk.accel_y = -three_eighths;
    p->wk.speed_y = 0x90000;
    mv_advance(p);
  }
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) pl_rate_clr_x(p);
  return 0;
}

extern "C" int32_t pl21_sp54(PLW* p) {
  if (mv_marker(p) == 0) {
    if (p->airborne == 0) super_take_off(p);
    pl_rate_add_y(p);
    if (p->wk.speed_y < 0) mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl21_sp55(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    landing(p);
    p->attacking = 0;
    mv_advance(p);
    mv_animate(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 6: taunt ----

// Standing or crouching: a CPU player keeps its stance, a human one takes it from the lever.
extern "C" int32_t pl21_sp60(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  if (p->cpu == 0) p->crouching = (p->input_copy & pl_lever_down) != 0 ? 1 : 0;
  bool low = p->crouching != 0;
  mv_anim(p, 2, low ? 28 : 27);
  p->step_timer = low ? 80 : 64;
  return 0;
}

extern "C" int32_t pl21_sp61(PLW* p) { return pl21_timed_end(p); }

// ---- Move 7: super jump attack ----

extern "C" int32_t pl21_sp70(PLW* p) {
  pl_direction(p) = 1;
  return mv_super_set_up(p, 21u + mv_strength(p));
}

extern "C" int32_t pl21_sp71(PLW* p) { return mv_flash_start(p, mv_marker(p), 6, 85); }

extern "C" int32_t pl21_sp72(PLW* p) {
  mv_flash_end(p);
  return 0;
}

extern "C" int32_t pl21_sp73(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) mv_advance(p);
  return 0;
}

extern "C" int32_t pl21_sp74(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  mv_advance(p);
  take_off(p);
  const int32_t* v = MV_STRENGTH_ROW(int32_t, sp74_rate__719, 1, mv_strength(p));
  mv_speeds(p, v != nullptr ? *v : 0, 0x90000, -half, -three_eighths);
  move_call::rate_x_dir(p);
  return 0;
}

// The rise: on until the x speed has crossed 0 against its acceleration.
extern "C" int32_t pl21_sp75(PLW* p) {
  pl_rate_add(&p->wk);
  int32_t v = p->wk.speed_x, a = p->wk.accel_x;
  if ((a < 0 && v < 0) || (a >= 0 && v > 0)) mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl21_sp76(PLW* p) { return fall_to_recovery(p); }

// ---- Moves 8 and 9: step forward or back, and pose ----

extern "C" int32_t pl21_sp80(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  p->airborne = 0;
  mv_advance(p);
  footstep(p);
  p->wk.accel_x = 0;
  bool forward = p->special_no == 8;
  p->wk.speed_x = forward ? 0x40000 : -0x30000;
  mv_anim(p, 2, forward ? 18 : 19);
  move_call::rate_x_dir(p);
  return 0;
}

extern "C" int32_t pl21_sp81(PLW* p) {
  if (!step_until_end(p)) return 0;
  p->airborne = 0;
  p->wk.timer0 = 72;
  mv_face_opponent(p);
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, p->special_no == 8 ? 20 : 49);
  return 0;
}

extern "C" int32_t pl21_sp82(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- <= 1) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 10: air jumping attack ----

// The table's speed adds to the jump's; after a backward jump the jump's speed is halved and
// the table's is taken away instead.
extern "C" int32_t pl21_spa0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  const int32_t* r = MV_STRENGTH_ROW(int32_t, spa0_rate__781, 4, mv_strength(p));
  if (r != nullptr) {
    p->wk.speed_y = r[2];
    p->wk.accel_y = r[3];
    p->wk.accel_x = r[1];
    uint32_t c = static_cast<uint32_t>(r[0]);
    if ((pl_direction(p) & 0x80) != 0) {
      c = 0u - c;
      p->wk.speed_x >>= 1;
    }
    uint32_t toward = p->wk.facing != 0 ? c : 0u - c;
    p->wk.speed_x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.speed_x) + toward);
  }
  mv_anim(p, 2, 39u + mv_strength(p));
  return 0;
}

extern "C" int32_t pl21_spa1(PLW* p) { return land_on(p, 16, true); }

// ---- Move 11: the gauge super ----

// The gauge is spent at once; five poses follow, each with its voice, wait and groove points.
extern "C" int32_t pl21_spb0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  p->cc_jump_check = 1;
  p->strength = 2;
  pl_direction(p) = 1;
  mv_advance(p);
  move_call::combo_calc(p);
  p->groove_gauge = 0;
  mv_anim(p, 2, 3);
  return 0;
}

extern "C" int32_t pl21_spb1(PLW* p) {
  if (mv_marker(p) != 0) p->step_timer = 50;
  return mv_flash_start(p, mv_marker(p), -38, 62);
}

extern "C" int32_t pl21_spb2(PLW* p) {
  mv_animate(p);
  if (p->step_timer-- != 1) return 0;
  p->step_timer = 0;
  p->super_freeze = 0;
  mv_timers_set(p, 0x10000u);  // +28 = 0, +30 = 1
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

// The step of each pose loop, once its wait +30 was 1.
extern "C" int32_t pl21_spb3(PLW* p) {
  if (p->wk.timer1-- == 1) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x48000;
    mv_advance(p);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, 33);
    footstep(p);
  }
  mv_animate(p);
  return 0;
}

// The pose of loop +508: its voice, its wait and its groove points.
extern "C" int32_t pl21_spb4(PLW* p) {
  if (!step_until_end(p)) return 0;
  if (round_stopped()) {
    play_call::pl_to_sit(p);
    return 0;
  }
  mv_advance(p);
  int16_t i = p->step_timer;
  uint32_t at = static_cast<uint32_t>(static_cast<uint16_t>(i));
  const uint8_t* voice = MV_STRENGTH_ROW(uint8_t, spb_voice__825, 1, at);
  const uint8_t* wait = MV_STRENGTH_ROW(uint8_t, spb_time__826, 1, at);
  const int32_t* points = MV_STRENGTH_ROW(int32_t, spb_gp__827, 1, at);
  if (voice != nullptr) move_call::VorqSnd_pl_vo_Req(p, *voice);
  p->wk.timer1 = wait != nullptr ? *wait : 0;
  if (points != nullptr) hud::svc.pl_gp_calc(p, *points, -1);
  mv_face_opponent(p);
  p->step_timer = static_cast<int16_t>(i + 1);
  p->wk.timer0++;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 30);
  return 0;
}

extern "C" int32_t pl21_spb_f0(PLW* p) {
  if (!step_until_end(p)) return 0;
  p->wk.timer1 = 48;
  mv_advance(p);
  mv_anim(p, 2, 31);
  return 0;
}

extern "C" int32_t pl21_spb_f1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  super_take_off(p);
  mv_speeds(p, 0x1C000, 0x80000, 0, -0x5000);
  move_call::rate_x_dir(p);
  hud::svc.pl_gp_calc(p, 100000, -1);
  return 0;
}

extern "C" int32_t pl21_spb_f2(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  landing(p);
  if (round_stopped()) {
    play_call::pl_to_normal(p);
    return 0;
  }
  p->wk.timer0 = 112;
  mv_face_opponent(p);
  hud::svc.pl_gp_calc(p, 100000, -1);
  fill_gauges(p);
  mv_anim(p, 2, 32);
  return 0;
}

extern "C" int32_t pl21_spb_f3(PLW* p) {
  if (p->wk.timer0-- == 1) {
    move_call::VorqSnd_pl_vo_Req(p, 21);
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 12: guard-cancel jump ----

extern "C" int32_t pl21_spc0(PLW* p) {
  mv_speeds(p, 0x50000, 0x70000, -half, -three_eighths);
  mv_advance(p);
  mv_anim(p, 2, 50);
  return 0;
}

extern "C" int32_t pl21_spc1(PLW* p) { return mv_take_off_at_marker_0(p); }

extern "C" int32_t pl21_spc2(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_x < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl21_spc3(PLW* p) { return fall_to_recovery(p); }

// ---- Dispatchers ----

PL_SPX(pl21_sp0, pl21_sp0_tbl__474)
PL_SPX(pl21_sp1, pl21_sp1_tbl__520)
PL_SPX(pl21_sp2, pl21_sp2_tbl__535)
PL_SPX(pl21_sp3, pl21_sp3_tbl__564)
PL_SPX(pl21_sp4, pl21_sp4_tbl__579)
PL_SPX(pl21_sp5, pl21_sp5_tbl__612)
PL_SPX(pl21_sp6, pl21_sp6_tbl__665)
PL_SPX(pl21_sp7, pl21_sp7_tbl__692)
PL_SPX(pl21_sp8, pl21_sp8_tbl__746)
PL_SPX(pl21_spa, pl21_spa_tbl__776)
PL_SPX(pl21_spb, pl21_spb_tbl__798)
PL_SPX(pl21_spc, pl21_spc_tbl__895)
