// Character 0x05's moves: win poses (two of them swaying on the sine table), the intro, standing
// and crouching normals with a slide, a diving jump attack, a hold throw and a kick throw, and
// the special-move dispatchers with their steps: three projectiles, a forward and a backward
// teleport that fade the player out and in, a ground and a floating taunt, three projectile
// supers, one further super and the guard-cancel slide.
#include "game/chars/pl05.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/teleport.h"
#include "game/player/round_end.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl05_call {

port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl05_set{"pshl05_set"};
port_routine<void(PLW*, int32_t, int32_t)> pls05_set{::pls05_set, ::pls05_set};

}  // namespace pl05_call

namespace {

// The character's own bytes.
using countdown = mv_char_field<960, uint8_t>;       // teleport travel; move 6's flash wait
using pose_started = mv_char_field<962, uint8_t>;    // the win pose's first frame is past
using opponent_x = mv_char_field<964, int16_t>;      // the opponent's x at the teleport start
using teleport_span = mv_char_field<966, int16_t>;   // |x - that x| when the travel starts
using fade_counter = mv_char_field<968, int32_t>;    // 10 down to 0 fading out, up to 20 fading in

constexpr int32_t hold_time = 180;
constexpr int32_t float_time = 240;
constexpr int32_t float_fall_limit = -0x20000;

// +32: the win-pose type.
uint8_t& kind(PLW* p) { return p->wk.kind[0]; }
// +20: the newest shell, cleared by the shell when it has vanished.
bool shell_alive(const PLW* p) { return p->wk.target != 0; }
uint8_t& super_running(PLW* p) { return p->reaction_402[1]; }  // +403

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void shell(PLW* p, int32_t kind) { pl05_call::pshl05_set(p, kind, 0); }
bool lever_back(const PLW* p) { return (static_cast<uint16_t>(p->input_copy) & pl_lever_back) != 0; }


// The first frame of a win-pose type handler.
bool pose_first_frame(PLW* p) {
  if (pose_started::get(p) != 0) return false;
  mv_anim(p, 0, 44u + kind(p));
  p->wk.timer0 = 120;
  pose_started::set(p, 1);
  return true;
}

// A normal started by number, advancing first; strengths above heavy start none.
int32_t normal(PLW* p, int32_t n) {
  mv_advance(p);
  if (mv_strength(p) <= 2) move_call::pl_atck_nml(p, n);
  return 0;
}

// The slides move only on marker frames and stop once the speed has turned negative.
bool slide_spent(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) pl_rate_dir_x(p);
  if (p->wk.speed_x >= 0) return false;
  pl_rate_clr(p);
  return true;
}

// A projectile's fire step: the shell and its voice on the first marker frame.
int32_t fire(PLW* p, int32_t kind, int32_t voice_id) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shell(p, kind);
  voice(p, voice_id);
  return 0;
}

// The supers' start: the super running, combo_calc, its animation.
int32_t super_start(PLW* p, uint32_t anim) {
  super_running(p) = 1;
  return mv_super_set_up(p, anim);
}

// Flash step 1 (tested before animating): the freeze, the flash at (dx, dy), voice 29.
int32_t flash_start(PLW* p, int32_t dx, int32_t dy) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
    voice(p, 29);
  }
  mv_animate(p);
  return 0;
}

// The supers' fire step: the marker taken, the shell of `kind`; the sounds follow.
bool super_fire(PLW* p, int32_t kind) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return false;
  mv_advance(p);
  shell(p, kind);
  return true;
}

// The supers' wait step (no animation step): on once the shell has vanished.
int32_t super_wait(PLW* p, uint32_t end_anim) {
  if (shell_alive(p)) return 0;
  super_running(p) = 0;
  mv_advance(p);
  mv_anim(p, 2, end_anim);
  return 0;
}

// The teleports' start: both fade out from the opponent's place on animation 2/7.
int32_t teleport_set_up(PLW* p) {
  p->cc_jump_check = 1;
  p->attacking = 0;
  mv_advance(p);
  opponent_x::set(p, pl_opponent(p)->wk.x_int);
  fade_counter::set(p, 10);
  mv_anim(p, 2, 7);
  return 0;
}

// The fade-out, each frame: true at the animation's end (whatever the counter), with the
// travel's start done but its speed.
bool fade_out(PLW* p) {
  mv_animate(p);
  int32_t n = fade_counter::get(p);
  if (n > 0) {
    fade_counter::set(p, n - 1);
    mv_fade_to(p, n - 1, 10.0f);
  }
  if (!pl_anim_ended(p)) return false;
  p->wk.accel_x = 0;
  mv_advance(p);
  int32_t d = p->wk.x_int - opponent_x::get(p);
  teleport_span::set(p, static_cast<int16_t>(d < 0 ? -d : d));
  return true;
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl05_win0(PLW* p) { return mv_win_face(p); }

int32_t pl05_win1(PLW* p) {
  mv_animate(p);
  if (mv_win_held()) return 0;
  pose_started::set(p, 0);
  kind(p) = p->win_random;
  mv_advance(p);
  return 0;
}

// The pose type's handler every frame; a type past the table's cells is a hole.
int32_t pl05_win2(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(win_move_tbl__57), kind(p), p);
  return 0;
}

// The sway: each marker frame the y word takes the floor height (added unshifted, as the game
// does) plus 10 times the sine table's entry, four entries on each time.
int32_t type0_win(PLW* p) {
  if (pose_first_frame(p)) {
    p->wk.speed_y = 0;
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) != 0) {
    uint32_t v = static_cast<uint32_t>(p->wk.speed_y);
    p->wk.speed_y = static_cast<int32_t>(v + 1024);
    uint32_t entry = static_cast<uint32_t>(aaSin_tbl[((v + 0x4400) >> 8) & 255]);
    p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->floor_y) + 10u * entry);
  }
  if (mv_count_out(p->wk.timer0)) round_end_call::score_wait_set(p);
  return 0;
}

int32_t type1_win(PLW* p) {
  if (pose_first_frame(p)) return 0;
  mv_animate(p);
  if (mv_count_out(p->wk.timer0)) round_end_call::score_wait_set(p);
  return 0;
}

// ---- Intro ----

int32_t pl05_app_int(PLW* p) {
  mv_advance(p);
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_anim(p, 0, (Rnd() & 1) != 0 ? 36 : 80);
  return 0;
}

int32_t pl05_app_mov(PLW* p) {
  if (mv_intro_held()) return 0;
  if ((p->wk.frame_b3 & 1) != 0) {
    p->wk.frame_b3 &= static_cast<uint8_t>(~1u);
    pl05_call::pls05_set(p, 0, 0);
  }
  return pl_suki_move(p);
}

// ---- Normals: chosen by the lever alone ----

int32_t pl05_nml_p00(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  return normal(p, lever_back(p) ? 2 * s : 2 * s + 1);
}

int32_t pl05_nml_k00(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  return normal(p, lever_back(p) ? 6 + 2 * s : 7 + 2 * s);
}

int32_t pl05_sit_p00(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  return normal(p, lever_back(p) ? 12 + s : 30 + s);
}

// Without the lever back the crouching kick is the slide.
int32_t pl05_sit_k00(PLW* p) {
  uint32_t s = mv_strength(p);
  if (lever_back(p) || s > 2) return normal(p, 15 + static_cast<int32_t>(s));
  p->wk.accel_x = -0x10000;
  p->wk.speed_x = static_cast<int32_t>(0x80000 + s * 0x18000);
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 33 + static_cast<int32_t>(s));
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

// The slide's recovery plays in pl_atck_move (cell 1).
int32_t pl05_sit_k02(PLW* p) {
  if (!slide_spent(p)) return 0;
  mv_goto(p, 1);
  mv_anim(p, 3, 36 + mv_strength(p));
  return 0;
}

// The dive flies on until it lands, whatever it hits.
int32_t pl05_jatck00(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  pl_land_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  p->step_timer = static_cast<int16_t>(p->step_timer + 5);
  return 0;
}

// ---- Throws ----

}  // extern "C"

namespace {

void hold_sparks(PLW* p) { move_call::ef_phit_set(p, -46, 70); }

constexpr mv_held_throw hold = {2, 3, hold_sparks, nullptr, true};
constexpr mv_held_throw release = {0, 0, nullptr, hold_sparks};

}  // namespace

extern "C" {

int32_t pl05_P_nage0(PLW* p) {
  p->step_timer = hold_time;
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  mv_advance(p);
  mv_anim(p, 2, 4);
  return pl05_P_nage1(p);
}

// The hold: a hit on each marker frame until the victim is out or has struggled free.
int32_t pl05_P_nage1(PLW* p) {
  if (!mv_held_hold(p, hold)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 5);
  return 0;
}

int32_t pl05_P_nage2(PLW* p) {
  if (mv_held_release(p, release, 1)) play_call::pl_to_normal(p);
  return 0;
}

// The kick throw turns the thrower about, so the held opponent is placed on the other side.
int32_t pl05_K_nage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 6);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  return 0;
}

int32_t pl05_K_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  move_call::catch_out(p, 4);
  return 0;
}

int32_t pl05_K_nage2(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Moves 0-2: the projectiles ----

int32_t pl05_sp00(PLW* p) { return mv_gauge_start(p, 11); }
int32_t pl05_sp01(PLW* p) { return fire(p, 0, 40); }

int32_t pl05_sp10(PLW* p) { return mv_gauge_start(p, 14); }
int32_t pl05_sp11(PLW* p) { return fire(p, 1, 41); }

int32_t pl05_sp12(PLW* p) {
  mv_animate(p);
  if (shell_alive(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 17);
  return 0;
}

int32_t pl05_sp20(PLW* p) {
  p->attack_attribute = 1;
  return mv_gauge_start(p, 18);
}

int32_t pl05_sp21(PLW* p) { return fire(p, 2, 41); }

int32_t pl05_sp22(PLW* p) {
  if (shell_alive(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 21);
  return 0;
}

// ---- Moves 3, 11, 12 and 7: the teleports ----

int32_t pl05_sp30(PLW* p) { return teleport_set_up(p); }
int32_t pl05_sp70(PLW* p) { return teleport_set_up(p); }

int32_t pl05_sp31(PLW* p) {
  if (!fade_out(p)) return 0;
  countdown::set(p, 32);
  p->wk.speed_x = p->attack_kind != 0 ? 0x80000 : 0x40000;
  move_call::rate_x_dir(p);
  return 0;
}

// The backward travel's first move comes in this frame.
int32_t pl05_sp71(PLW* p) {
  if (!fade_out(p)) return 0;
  countdown::set(p, 22);
  p->wk.speed_x = p->attack_kind != 0 ? -0xF00000 : -0x700000;
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  return 0;
}

// The travel, invisible; its last frame moves twice and turns to the opponent.
int32_t pl05_sp32(PLW* p) {
  pl_rate_add_x(p);
  uint8_t read = countdown::get(p);
  countdown::set(p, static_cast<uint8_t>(read - 1));
  if (read != 0) return 0;
  p->wk.alpha = 0.0f;
  p->wk.disp_flags = mv_draw_faded;
  mv_advance(p);
  mv_anim(p, 2, 8);
  pl_rate_add_x(p);
  mv_face_by_position(p);
  return 0;
}

// The fade-in (tested before animating). In the air the player falls from rest and keeps its
// fade; on the ground it lands fully opaque.
int32_t pl05_sp33(PLW* p) {
  int32_t n = fade_counter::get(p);
  if (n <= 19) {
    fade_counter::set(p, n + 1);
    mv_fade_to(p, n + 1, 20.0f);
  }
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (p->airborne != 0) {
    pl_direction(p) = 0;
    mv_speeds(p, 0, 0, 0, -0x5000);
    play_call::pl_to_ochi(p);
    mv_goto(p, 1);
    p->cc_jump_check = 0;
    return 0;
  }
  p->wk.alpha = 1.0f;
  p->wk.disp_flags = 0;
  mv_advance(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 44);
  return 0;
}

// ---- Moves 4 and 5: the taunts ----

int32_t pl05_sp40(PLW* p) {
  move_call::provoke_gauge_up(p);
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 9);
  return 0;
}

int32_t pl05_sp50(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  p->step_timer = float_time;
  mv_speeds(p, 0, 0x8000, 0, -0x800);
  mv_anim(p, 2, 10);
  return 0;
}

// The float: the fall held at 2.0, a human player steering in screen terms; it ends on landing
// or after its time, through the shared jump mode.
int32_t pl05_sp51(PLW* p) {
  pl_rate_add_y(p);
  mv_animate(p);
  if (p->wk.speed_y < float_fall_limit) p->wk.speed_y -= p->wk.accel_y;
  if (p->cpu == 0) {
    uint16_t raw = p->lever_raw[lever_current];
    if ((raw & 0x4) != 0) {
      p->wk.x -= 0x4000;
    } else if ((raw & 0x8) != 0) {
      p->wk.x += 0x4000;
    }
  }
  if (mv_landed(p)) {
    play_call::pl_to_ochi(p);
    return 0;
  }
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer == 0) play_call::pl_to_ochi(p);
  return 0;
}

// ---- Move 6: the super with the 50-frame flash wait ----

int32_t pl05_sp60(PLW* p) {
  countdown::set(p, 50);
  super_running(p) = 1;
  mv_advance(p);
  mv_anim(p, 2, 25);
  move_call::combo_calc(p);
  return 0;
}

int32_t pl05_sp61(PLW* p) {
  countdown::set(p, static_cast<uint8_t>(countdown::get(p) - 1));
  return flash_start(p, 36, 90);
}

// The wait runs on the byte: a flash marker later than the 50th frame lets it wrap.
int32_t pl05_sp62(PLW* p) {
  uint8_t read = countdown::get(p);
  countdown::set(p, static_cast<uint8_t>(read - 1));
  if (read != 0) {
    mv_animate(p);
    return 0;
  }
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  pl_direction(p) = 16;
  mv_anim(p, 2, 26 + mv_strength(p));
  return 0;
}

int32_t pl05_sp63(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  voice(p, 30);
  return 0;
}

int32_t pl05_sp64(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  super_running(p) = 0;
  mv_advance(p);
  mv_anim(p, 2, 39 + mv_strength(p));
  return 0;
}

// ---- Moves 8, 9 and 10: the projectile supers ----

int32_t pl05_sp80(PLW* p) { return super_start(p, 37); }
int32_t pl05_sp81(PLW* p) { return flash_start(p, 36, 90); }
int32_t pl05_sp82(PLW* p) { return mv_flash_release(p); }

int32_t pl05_sp83(PLW* p) {
  if (!super_fire(p, 3)) return 0;
  voice(p, 31);
  pl_sliding_sd(p);
  voice(p, 44);
  return 0;
}

int32_t pl05_sp84(PLW* p) { return super_wait(p, 38); }

int32_t pl05_sp90(PLW* p) {
  p->strength = 2;
  return super_start(p, 35);
}

int32_t pl05_sp91(PLW* p) { return flash_start(p, 36, 90); }
int32_t pl05_sp92(PLW* p) { return mv_flash_release(p); }

int32_t pl05_sp93(PLW* p) {
  if (super_fire(p, 5)) voice(p, 44);
  return 0;
}

int32_t pl05_sp94(PLW* p) { return super_wait(p, 36); }

int32_t pl05_spa0(PLW* p) {
  p->attack_attribute = 1;
  return super_start(p, 42);
}

int32_t pl05_spa1(PLW* p) { return flash_start(p, 59, 41); }
int32_t pl05_spa2(PLW* p) { return mv_flash_release(p); }

int32_t pl05_spa3(PLW* p) {
  if (super_fire(p, 4)) voice(p, 44);
  return 0;
}

int32_t pl05_spa4(PLW* p) { return super_wait(p, 43); }

// ---- Move 13: the guard-cancel slide ----

int32_t pl05_spd0(PLW* p) {
  p->wk.accel_x = -0x10000;
  p->wk.speed_x = 0xB0000;
  mv_advance(p);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_anim(p, 2, 45);
  return 0;
}

int32_t pl05_spd1(PLW* p) {
  if (!slide_spent(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 46);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl05_sp0, pl05_sp0_tbl__514)
PL_SPX(pl05_sp1, pl05_sp1_tbl__529)
PL_SPX(pl05_sp2, pl05_sp2_tbl__550)
PL_SPX_WITH(pl05_sp3, pl05_sp3_tbl__571, mv_spx_roll_mark)
PL_SPX(pl05_sp4, pl05_sp4_tbl__618)
PL_SPX(pl05_sp5, pl05_sp5_tbl__627)
PL_SPX(pl05_sp6, pl05_sp6_tbl__653)
PL_SPX_WITH(pl05_sp7, pl05_sp7_tbl__687, mv_spx_roll_mark)
PL_SPX(pl05_sp8, pl05_sp8_tbl__712)
PL_SPX(pl05_sp9, pl05_sp9_tbl__745)
PL_SPX(pl05_spa, pl05_spa_tbl__778)
PL_SPX(pl05_spd, pl05_spd_tbl__811)
