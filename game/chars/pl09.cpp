// Character 0x09's moves: the spoken win pose, the intro, standing and crouching normals with a
// follow-up kick, a plain throw and a held throw that hits until the opponent breaks free, and
// the special-move dispatchers with their steps (a rising jump attack, a shell standing or
// crouching, a flying knee, the taunt, a double-hop super, a dash super, two shell volleys and
// the guard-cancel attack).
#include "game/chars/pl09.h"

#include "game/chars/move_framework.h"
#include "game/player/round_end.h"
#include "port/runtime/absent_services.h"

namespace pl09_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl09_set{"pshl09_set"};
port_routine<int32_t(PLW*, int32_t)> catch_dm_calc3{::catch_dm_calc3, ::catch_dm_calc3};
port_routine<void(PLW*)> pl_furi_check{::pl_furi_check, ::pl_furi_check};
port_routine<int32_t(PLW*, PLW*)> pl_nige_check{::pl_nige_check, ::pl_nige_check};

}  // namespace pl09_call

namespace {

// The held throw's bytes.
using first_hit_done = mv_char_field<960, uint8_t>;
using escaped = mv_char_field<962, uint8_t>;

constexpr uint16_t medium_kick = 0x20;
constexpr uint16_t shell_standing = 1;
constexpr uint16_t volley_first = 7;
constexpr uint32_t hop_again = 3;  // +322 of super 5's second hop

void along_facing(PLW* p, int16_t d) { p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing ? d : -d)); }

void take_off(PLW* p) {
  p->airborne = 1;
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
}

void landing_set(PLW* p) {
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// A shell of `kind`, counted in +470 only when one was made.
void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl09_call::pshl09_set(p, kind);
  mv_count_new_shell(p, before);
}

int32_t end_then_sit(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// The second flash step: the freeze lifts once +177 is zero and `time_set` holds the opponent.
int32_t flash_end(PLW* p, port_routine<void(PLW*)>& time_set) {
  mv_animate(p);
  if (mv_marker2(p) == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    time_set(p);
  }
  return 0;
}

// ---- The rising jump attack (move 0) and the guard-cancel attack (move 9) share one chain ----

int32_t rise_set_up(PLW* p, bool guard_cancel) {
  mv_advance(p);
  if (guard_cancel) {
    mv_speeds(p, 0x60000, 0x78000, -0x8000, -0x6000);
    mv_anim(p, 2, 43);
    return 0;
  }
  uint32_t s = mv_strength(p);
  mv_speeds(p, static_cast<int32_t>(0x40000 + s * 0x20000), static_cast<int32_t>(0x60000 + s * 0x18000), -0x8000,
            -0x6000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, s);
  return 0;
}

int32_t rise_nudge(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    along_facing(p, 10);
  }
  return 0;
}

// Falling faster once the rise is spent.
void fall_gravity(PLW* p) {
  if (p->wk.speed_y < 0) p->wk.accel_y = -0x6000;
}

int32_t rise_travel(PLW* p) {
  bool stop = p->wk.speed_x < 0;
  if (stop) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
  }
  fall_gravity(p);
  if (!stop) pl_rate_dir(p);
  mv_animate(p);
  return 0;
}

int32_t rise_landing(PLW* p, bool guard_cancel) {
  fall_gravity(p);
  pl_rate_dir(p);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  if (guard_cancel) {
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    play_call::land_pos_set(p);
  } else {
    landing_set(p);
  }
  p->attacking = 0;
  mv_anim(p, 2, guard_cancel ? 44 : 3 + mv_strength(p));
  return 0;
}

// Row `s` of the hop speeds (x speed, y speed, x and y acceleration); a strength past its four
// rows reads none and is the hole "pl09_sp56_tbl__568[s]", the speeds left as they were.
void hop_speeds(PLW* p, uint32_t s) {
  constexpr uint32_t rows = port_data_size_pl09_sp56_tbl__568 / 16;
  if (s >= rows) {
    port_asm_hole(port_hole_name_at("pl09_sp56_tbl__568", static_cast<int32_t>(s)));
    return;
  }
  const int32_t* r = &pl09_sp56_tbl__568[4 * s];
  mv_speeds(p, r[0], r[1], r[2], r[3]);
}

}  // namespace

extern "C" {

// ---- Win pose ----

int32_t pl09_win0(PLW* p) { return mv_win_face(p); }
int32_t pl09_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl09_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038D0B0);
  return 0;
}

int32_t pl09_win3(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 0) return 0;
  mv_advance(p);
  p->step_timer = static_cast<int16_t>(m == 1 ? move_call::pl_speech(p, 2) : move_call::pl_speech(p, 1) + 20);
  return 0;
}

// The voice wait, then the score wait every frame. A wait below zero (a voice line's length read
// as negative) counts as spent rather than running down through the whole 16-bit range.
int32_t pl09_win4(PLW* p) {
  mv_animate(p);
  if (p->step_timer > 0) {
    p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  } else {
    round_end_call::score_wait_set(p);
  }
  return 0;
}

// ---- Intro ----

int32_t pl09_appear0(PLW* p) {
  mv_advance(p);
  uint8_t opponent = pl_opponent(p)->wk.char_id;
  if (opponent == 0x00) {
    mv_anim(p, 0, 81);
  } else if (opponent == 0x1d || opponent == 0x22) {
    mv_anim(p, 0, 80);
  } else if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
  } else {
    mv_anim(p, 0, 36);
  }
  return 0;
}

int32_t pl09_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// ---- Normals ----

int32_t pl09_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl09_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl09_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl09_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// The follow-up window (no step here enters it): a medium kick newly pressed while the marker
// is 1 plays the follow-up kick 3/30 once the window closes.
int32_t pl09_nml_k02(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    if (p->cpu == 0 && (p->lever_opponent[lever_pressed] & medium_kick) != 0) pl_direction(p) = 1;
    return 0;
  }
  mv_goto(p, 1);
  if (pl_direction(p) != 0) mv_anim(p, 3, 30);
  return 0;
}

// ---- Throws ----

int32_t pl09_nage00(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 40);
  return 0;
}

int32_t pl09_nage01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    mv_advance(p);
    move_call::catch_out(p, 135);
  }
  return 0;
}

// The held throw: hits on marker-2 frames until, on a marker-3 frame, the opponent is out or
// has broken free.
int32_t pl09_nage10(PLW* p) {
  first_hit_done::set(p, 0);
  p->step_timer = 100;
  mv_advance(p);
  mv_anim(p, 2, 41);
  return 0;
}

int32_t pl09_nage11(PLW* p) {
  if (mv_marker(p) == 2) {
    escaped::set(p, 0);
    mv_advance(p);
    return pl09_nage12(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl09_nage12(PLW* p) {
  int32_t row = 133;
  if (first_hit_done::get(p) == 0) {
    first_hit_done::set(p, 1);
    row = 132;
  }
  mv_animate(p);
  PLW* opponent = pl_opponent(p);
  int8_t m = mv_marker(p);
  if (m == 2) {
    p->wk.frame_b3 = 0;
    pl09_call::catch_dm_calc3(p, row);
    move_call::ef_phit_set(p, -80, 80);
  } else if (m == 3 && (opponent->vitality <= 0 || escaped::get(p) != 0)) {
    p->wk.frame_b3 = 0;
    mv_advance(p);
    mv_anim(p, 2, 42);
  }
  pl09_call::pl_furi_check(p);
  if (pl09_call::pl_nige_check(p, opponent) != 0) escaped::set(p, 1);
  return 0;
}

int32_t pl09_nage13(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    mv_advance(p);
    move_call::catch_out(p, 131);
    move_call::ef_phit_set(p, -80, 80);
  }
  return 0;
}

// ---- Moves 0 and 9: the rising jump attack and the guard-cancel attack ----

int32_t pl09_sp00(PLW* p) { return rise_set_up(p, false); }
int32_t pl09_sp01(PLW* p) { return rise_nudge(p); }
int32_t pl09_sp02(PLW* p) { return mv_take_off_at_marker_0(p); }
int32_t pl09_sp03(PLW* p) { return rise_travel(p); }
int32_t pl09_sp04(PLW* p) { return rise_landing(p, false); }
int32_t pl09_sp05(PLW* p) { return end_then_sit(p); }

int32_t pl09_sp90(PLW* p) { return rise_set_up(p, true); }
int32_t pl09_sp91(PLW* p) { return rise_nudge(p); }
int32_t pl09_sp92(PLW* p) { return mv_take_off_at_marker_0(p); }
int32_t pl09_sp93(PLW* p) { return rise_travel(p); }
int32_t pl09_sp94(PLW* p) { return rise_landing(p, true); }
int32_t pl09_sp95(PLW* p) { return end_then_sit(p); }

// ---- Moves 1 and 2: the shell, standing or crouching ----

int32_t pl09_sp10(PLW* p) {
  mv_advance(p);
  uint32_t base = 9;
  if (p->special_no == shell_standing) {
    p->attack_attribute = 1;
    base = 6;
  }
  move_call::super_add(p, 4);
  mv_anim(p, 2, base + mv_strength(p));
  return 0;
}

int32_t pl09_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) {
    mv_advance(p);
    shell(p, p->special_no == shell_standing ? 0 : 1);
  }
  return 0;
}

int32_t pl09_sp12(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->special_no == shell_standing) {
    play_call::pl_to_normal(p);
  } else {
    play_call::pl_to_sit(p);
  }
  return 0;
}

// ---- Move 3: the flying knee ----

int32_t pl09_sp30(PLW* p) {
  uint32_t s = mv_strength(p);
  p->attack_attribute = 1;
  mv_advance(p);
  int32_t vx = static_cast<int32_t>(0x90000 - s * 0x8000);
  mv_speeds(p, p->wk.facing ? vx : -vx, static_cast<int32_t>(0xB0000 + s * 0x10000), 0, -0x1A000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 12 + s);
  return 0;
}

int32_t pl09_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    take_off(p);
    mv_advance(p);
    along_facing(p, 40);
  }
  return 0;
}

int32_t pl09_sp32(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    mv_speeds(p, p->wk.facing ? 0x10000 : -0x10000, 0, 0, -0x6000);
    mv_advance(p);
    mv_anim(p, 2, 15 + mv_strength(p));
  }
  mv_animate(p);
  return 0;
}

// In the air a marked frame holds until the landing.
int32_t pl09_sp33(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    landing_set(p);
    mv_animate(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

int32_t pl09_sp34(PLW* p) { return end_then_sit(p); }

// ---- Move 4: the taunt ----

int32_t pl09_sp40(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 18);
  return 0;
}

// ---- Move 5: the hop super, twice at level 2 ----

int32_t pl09_sp50(PLW* p) {
  mv_speeds(p, 0x80000, 0x20000, 0, -0x3000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 19 + mv_strength(p));
  return 0;
}

int32_t pl09_sp51(PLW* p) { return mv_flash_start(p, mv_marker2(p), -40, 98); }
int32_t pl09_sp52(PLW* p) { return flash_end(p, move_call::super_time_set); }

int32_t pl09_sp53(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) {
    take_off(p);
    mv_advance(p);
    along_facing(p, 40);
  }
  return 0;
}

int32_t pl09_sp54(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    p->wk.accel_y = -0x8000;
    p->wk.speed_x = 0;
    mv_advance(p);
    mv_anim(p, 2, 22 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl09_sp55(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    landing_set(p);
    mv_anim(p, 2, 25 + mv_strength(p));
  } else if (mv_marker(p) == 4) {
    mv_animate(p);
  }
  return 0;
}

int32_t pl09_sp56(PLW* p) {
  if (mv_marker(p) == 6) {
    take_off(p);
    mv_advance(p);
    hop_speeds(p, mv_strength(p));
  }
  mv_animate(p);
  return 0;
}

int32_t pl09_sp57(PLW* p) {
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
  } else {
    pl_rate_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl09_sp58(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  if (mv_strength(p) == 2) {
    p->strength = hop_again;
    mv_goto(p, 6);
    mv_anim(p, 2, 28);
    return 0;
  }
  mv_advance(p);
  if (mv_strength(p) == hop_again) p->strength = 2;
  landing_set(p);
  mv_anim(p, 2, 29 + mv_strength(p));
  return 0;
}

int32_t pl09_sp59(PLW* p) { return end_then_sit(p); }

// ---- Move 6: the dash super ----

int32_t pl09_sp60(PLW* p) {
  p->attack_attribute = 1;
  mv_speeds(p, 0x20000, 0, 0, 0);
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 32 + mv_strength(p));
  return 0;
}

int32_t pl09_sp61(PLW* p) { return mv_flash_start(p, mv_marker2(p), -40, 97); }
int32_t pl09_sp62(PLW* p) { return flash_end(p, move_call::super_time_set); }

int32_t pl09_sp63(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 3) {
    pl_rate_add_x(p);
    return 0;
  }
  p->airborne = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  move_call::ef_smoke_attack_set(p, 16);
  p->wk.speed_x = p->wk.facing ? 0xA0000 : -0xA0000;
  return 0;
}

int32_t pl09_sp64(PLW* p) {
  pl_rate_add_x(p);
  if (mv_marker(p) == 22) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl09_sp65(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 35 + mv_strength(p));
  return 0;
}

int32_t pl09_sp66(PLW* p) { return end_then_sit(p); }

// ---- Moves 7 and 8: the shell volleys, one shell per marker-2 frame ----

bool first_volley(const PLW* p) { return p->special_no == volley_first; }

int32_t pl09_sp70(PLW* p) {
  p->attack_attribute = 1;
  return mv_super_set_up(p, first_volley(p) ? 38 : 39);
}

int32_t pl09_sp71(PLW* p) {
  return first_volley(p) ? mv_flash_start(p, mv_marker2(p), 24, 72) : mv_flash_start(p, mv_marker2(p), 40, 52);
}

int32_t pl09_sp72(PLW* p) { return flash_end(p, move_call::shl_super_time_set); }

int32_t pl09_sp73(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    int32_t first = first_volley(p) ? 2 : 5;
    shell(p, first + static_cast<int32_t>(mv_strength(p)));
  }
  return 0;
}

// A unit routine no step calls: the rate step and the landing test.
int32_t pl09_jump_sub(PLW* p) {
  pl_rate_add(&p->wk);
  return play_call::land_pos_ck(p);
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl09_sp0, pl09_sp0_tbl__377)
PL_SPX_WITH(pl09_sp1, pl09_sp1_tbl__430, mv_spx_crouch_unless_1)
PL_SPX(pl09_sp3, pl09_sp3_tbl__464)
PL_SPX(pl09_sp4, pl09_sp4_tbl__513)
PL_SPX(pl09_sp5, pl09_sp5_tbl__522)
PL_SPX(pl09_sp6, pl09_sp6_tbl__601)
PL_SPX(pl09_sp7, pl09_sp7_tbl__652)
PL_SPX(pl09_sp9, pl09_sp9_tbl__691)
