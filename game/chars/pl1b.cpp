// Character 0x1b's moves: the intro, the win poses, the normals with two moving heavy and medium
// kicks, the diving kick, the ground throws and the air punch throw, and the steps of the twelve
// specials: two projectiles that wait for their shell to end, a kick that follows up into a
// jumping kick, two projectile supers, the taunt, a kick flurry that two kicks pressed together
// cut short, a dashing super whose hits land while the character fades, a straight-up jumping
// kick, a grab with hits, a grab super with hits at intervals and the guard-cancel jump.
#include "game/chars/pl1b.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/ps2_float.h"

namespace pl1b_call {

port_routine<void(PLW*, int32_t)> pls1b_set{::pls1b_set, ::pls1b_set};
port_routine<HITCK_WORK*(PLW*, int32_t)> pshl1b_set{::pshl1b_set, ::pshl1b_set};
port_routine<int32_t(PLW*, int32_t)> catch_dm_calc2{::catch_dm_calc2, ::catch_dm_calc2};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set{::ef_phit_sup_set, ::ef_phit_sup_set};

}  // namespace pl1b_call

namespace {

using follow_asked = mv_char_field<960, uint8_t>;     // move 2: the command list asks the follow-up
using follow_strength = mv_char_field<961, uint8_t>;  // its strength
using first_hit_done = mv_char_field<962, uint8_t>;   // moves 9 and 10: the first hit is dealt

constexpr uint8_t vs_speech = 0x25, vs_shared_pose = 0x10;
constexpr uint8_t mode_parry = 13;
constexpr uint16_t kick_bits[3] = {0x10, 0x20, 0x40};
constexpr uint8_t held_by_grab = 3;
constexpr float fade_step = 0.05f;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t s_plus(const PLW* p, int32_t n) { return static_cast<uint32_t>(static_cast<int32_t>(strength(p)) + n); }
PLW* opponent(const PLW* p) { return pl_opponent(p); }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void catch_sound(PLW* p) { throw_call::pl_catch_sd(p, throw_call::catch_sd_kind); }
int32_t along(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
uint8_t& jump_direction(PLW* p) { return p->wk.kind[2]; }  // +34
uint8_t& voice_timer(PLW* p) { return p->wk.kind[0]; }     // +32
uint8_t& voice_count(PLW* p) { return p->wk.kind[1]; }     // +33

// The signed 16-bit counters +28, +30 and +508 count down once; true when they had run out (the
// value before was 1 or less).
bool ran_out(int16_t& counter) {
  int16_t before = counter;
  counter = static_cast<int16_t>(before - 1);
  return before <= 1;
}

// A frame value's action once: true and the value cleared when +177 is set.
bool take_value(PLW* p) {
  if (p->wk.frame_b2 == 0) return false;
  p->wk.frame_b2 = 0;
  return true;
}

void shift_back(PLW* p) {
  int8_t d = mv_marker2(p);
  if (d == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, -d);
}

// An entry of a strength table of game data; a strength past it is the hole "table[s]" and
// leaves `fallback`.
int16_t by_strength(const int16_t* row, int16_t fallback) { return row != nullptr ? *row : fallback; }

// The take-off of the jumping kicks: y acceleration -0x4800 under `vy`.
void jump_up(PLW* p, int32_t vy) {
  p->wk.accel_y = -0x4800;
  p->wk.speed_y = vy;
}

// The landing of the jumping kicks on 2/`anim`.
bool kick_landing(PLW* p, uint32_t anim) {
  mv_animate(p);
  pl_rate_add_y(p);
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  p->wk.speed_y = 0;
  p->wk.accel_y = 0;
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, anim);
  mv_advance(p);
  return true;
}

// The projectile steps wait for the shell the player fired (+20) to end.
int32_t shell_wait(PLW* p, uint32_t anim) {
  mv_animate(p);
  if (p->wk.target != 0) return 0;
  mv_anim(p, 2, anim);
  mv_advance(p);
  return 0;
}

// The opponent held by a grab of moves 9 and 10; its hit, the first one full.
void hold_opponent(PLW* p) { opponent(p)->element_running = held_by_grab; }
void grab_hit(PLW* p, int32_t row) {
  if (first_hit_done::get(p) == 0) {
    down_call::catch_dm_calc(p, row);
    first_hit_done::set(p, 1);
  } else {
    pl1b_call::catch_dm_calc2(p, row);
  }
}
void grab_caught(PLW* p) {
  throw_call::ok_catch(p);
  catch_sound(p);
  throw_call::catch_hosei0(p);
  hold_opponent(p);
}

// Super 3 and move 4: the projectile supers, their animations, object, flash and shell.
struct shell_super {
  int32_t a0, t0, ex, ey, t1;
  uint32_t a1;
};
constexpr shell_super super3 = {11, 11, 37, 88, 2, 14}, move4 = {15, 12, 45, 78, 3, 18};

int32_t shell_super_start(PLW* p, const shell_super& m) {
  p->attack_attribute = 1;
  move_call::combo_calc(p);
  mv_anim(p, 2, s_plus(p, m.a0));
  pl1b_call::pls1b_set(p, m.t0);
  mv_advance(p);
  return 0;
}

int32_t shell_super_flash(PLW* p, const shell_super& m) {
  if (mv_marker2(p) != 0) {
    mv_flash_on(p, m.ex, m.ey);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t shell_super_flash_end(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  p->step_timer = static_cast<int16_t>(4 * strength(p) + 4);
  mv_advance(p);
  return 0;
}

int32_t shell_super_fire(PLW* p, const shell_super& m) {
  mv_animate(p);
  if (!take_value(p)) return 0;
  pl1b_call::pshl1b_set(p, m.t1);
  mv_advance(p);
  return 0;
}

// The win pose's entry for +473; an index past the table is its hole and reads 0.
uint8_t win_entry(const PLW* p) {
  uint8_t pose = p->win_random;
  if (pose >= port_data_size_win_chr_tbl__62_0038F710) {
    port_asm_hole(port_hole_name_at("win_chr_tbl__62_0038F710", pose));
    return 0;
  }
  return win_chr_tbl__62_0038F710[pose];
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl1b_win0(PLW* p) { return mv_win_face(p); }
int32_t pl1b_win1(PLW* p) { return mv_win_wait(p); }

// Pose 3 only against an opponent whose +481 is 1; against 0x25 always pose 1 with its speech.
int32_t pl1b_win2(PLW* p) {
  const PLW* o = opponent(p);
  if (o->sex == 1) {
    p->win_random = 3;
  } else if (p->win_random == 3) {
    p->win_random = 0;
  }
  uint8_t v;
  if (o->wk.char_id == vs_speech) {
    p->win_random = 1;
    move_call::pl_speech(p, 6);
    v = win_entry(p);
  } else {
    v = win_entry(p);
    if (v == 4 || v == 1) voice(p, 19);
  }
  mv_anim(p, 0, v + 44u);
  if (v == 5 || v == 2) pl1b_call::pls1b_set(p, 4);
  mv_advance(p);
  return 0;
}

int32_t pl1b_win3(PLW* p) { return mv_win_score(p); }

// ---- Intro ----

int32_t pl1b_appear0(PLW* p) {
  const PLW* o = opponent(p);
  if (o->wk.char_id == vs_speech || o->wk.char_id == vs_shared_pose) {
    mv_anim(p, 0, 80);
    p->wk.timer0 = 62;
  } else if (o->sex == 1) {
    mv_anim(p, 0, 81);
  } else if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  } else {
    mv_anim(p, 0, 36);
  }
  mv_advance(p);
  return 0;
}

// Against 0x25 the pose first holds 62 frames; the speech on marker 1.
int32_t pl1b_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    p->wk.timer0 = 0;
    mv_intro_end(p);
    return 0;
  }
  bool vs_25 = opponent(p)->wk.char_id == vs_speech;
  if (vs_25 && p->wk.timer0 != 0) {
    p->wk.timer0--;
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) move_call::pl_speech(p, vs_25 ? 5 : 0);
  return 0;
}

// ---- Normals ----

int32_t pl1b_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The medium kick with forward held lunges; the far heavy kick moves along the lever.
int32_t pl1b_nml_k00(PLW* p) {
  mv_advance(p);
  uint16_t lever = static_cast<uint16_t>(p->input_copy);
  int32_t n;
  switch (strength(p)) {
    case 0:
      n = p->distance < 48 ? 6 : 7;
      break;
    case 1:
      if ((lever & pl_lever_forward) != 0) {
        p->wk.accel_x = -0x1800;
        p->wk.speed_x = 0x30000;
        move_call::rate_x_dir(p);
        mv_goto(p, 3);
        n = 32;
      } else {
        n = p->distance < 50 ? 8 : 9;
      }
      break;
    case 2:
      if (p->distance < 52) {
        n = 10;
        break;
      }
      mv_goto(p, 2);
      if ((lever & pl_lever_back) != 0) {
        p->wk.accel_x = 0x1800;
        p->wk.speed_x = -0x30000;
      } else if ((lever & pl_lever_forward) != 0) {
        p->wk.accel_x = -0x1800;
        p->wk.speed_x = 0x30000;
      } else {
        p->wk.accel_x = 0;
        p->wk.speed_x = 0;
      }
      move_call::rate_x_dir(p);
      n = 11;
      break;
    default:
      return 0;
  }
  move_call::pl_atck_nml(p, n);
  return 0;
}

// The far heavy kick moves as 0x03's moving kick does.
int32_t pl1b_nml_k02(PLW* p) { return pl03_nml_k02(p); }

int32_t pl1b_nml_k03(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  mv_animate_shifted(p);
  return 0;
}

int32_t pl1b_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl1b_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The diving kick ----

int32_t pl1b_jatck01(PLW* p);

int32_t pl1b_jatck00(PLW* p) {
  mv_speeds(p, along(p, 0x40000), -0x40000, 0, 0);
  mv_advance(p);
  return pl1b_jatck01(p);
}

// The landing: a short hop's holds 7 frames before the end test.
int32_t pl1b_jatck01(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  bool short_hop = static_cast<int8_t>(p->jump_kind) == -1;  // read before pl_to_clr clears it
  p->crouching = 0;
  play_call::land_pos_set(p);
  p->stored_presses = 0;
  p->attacking = 0;
  p->airborne = 0;
  p->fall_attack2 = 0;
  pl_com_clr(&p->common_cmd[2]);  // +616
  pl_to_clr(p);
  p->step_timer = short_hop ? 7 : 0;
  p->jump_kind = 0;
  mv_anim(p, 3, 31);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_advance(p);
  return 0;
}

// A human player holding down ends crouching.
int32_t pl1b_jatck02(PLW* p) {
  if (p->step_timer != 0) {
    p->step_timer--;
    return 0;
  }
  if (!mv_end_wait(p)) return 0;
  if (p->cpu == 0 && (p->lever_face[lever_current] & pl_lever_down) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Ground throws: the punch throw turns about and throws behind; the kick throw ----

int32_t pl1b_nage0(PLW* p) {
  if (p->throw_kind == 0) {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 55);
    mv_goto(p, 2);
  } else {
    mv_anim(p, 2, 54);
    mv_goto(p, 6);
  }
  return 0;
}

int32_t pl1b_nage2(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  pl1b_call::pls1b_set(p, 8);
  mv_advance(p);
  return 0;
}

int32_t pl1b_nage3(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) mv_goto(p, 4);
  shift_back(p);
  return 0;
}

int32_t pl1b_nage4(PLW* p) {
  mv_animate(p);
  if (take_value(p)) {
    common_voice(p, 52);
    play_call::ef_gr_set(p, 0, 0);
    move_call::ef_sp_gr_hit_set(p, 32, 0);
  }
  if (mv_take_any_marker(p)) {
    move_call::catch_out(p, 56);
    mv_goto(p, 5);
  }
  return 0;
}

int32_t pl1b_nage5(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->wk.facing ^= 1;
  mv_goto(p, 7);
  return 0;
}

int32_t pl1b_nage6(PLW* p) {
  if (take_value(p)) move_call::ef_phit_set(p, -62, 76);
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, 55);
    mv_goto(p, 7);
  }
  mv_animate(p);
  return 0;
}

// ---- Air punch throw: the drop, the slam, the leap off ----

int32_t pl1b_jnage0(PLW* p) {
  throw_call::ok_catch(p);
  mv_anim(p, 2, 56);
  mv_goto(p, 2);
  return 0;
}

// Not entered from step 0: the fall to a landing, as 0x17's.
int32_t pl1b_jnage1(PLW* p) { return pl17_jnage1(p); }

int32_t pl1b_jnage2(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
  mv_advance(p);
  return 0;
}

int32_t pl1b_jnage3(PLW* p) {
  pl_rate_add_y(p);
  if (row_call::land_pos_ck2(p, -12) == 0) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->airborne = 0;
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 12);
  play_call::ef_gr_set(p, 0, -12);
  move_call::ef_sp_gr_hit_set(p, -16, -12);
  pl_down3_sd(p, 0);
  pl_kick1_sd(opponent(p), 0);
  mv_anim(p, 2, 57);
  down_call::catch_dm_calc(p, 63);
  down_call::cam_shake_set(1);
  mv_advance(p);
  return 0;
}

int32_t pl1b_jnage4(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  move_call::catch_out(p, 58);
  opponent(p)->round_flag = 1;
  mv_advance(p);
  return 0;
}

int32_t pl1b_jnage5(PLW* p) {
  mv_animate(p);
  if (take_value(p)) {
    p->airborne = 1;
    play_call::land_pos_set(p);
  }
  if (!mv_take_any_marker(p)) return 0;
  p->airborne = 1;
  mv_speeds(p, p->wk.facing != 0 ? -0x30000 : 0x30000, 0x95555, 0, -0xC71C);
  mv_advance(p);
  return 0;
}

int32_t pl1b_jnage6(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 16, 0);
  common_voice(p, 64);
  mv_anim(p, 2, 58);
  mv_advance(p);
  return 0;
}

// ---- Moves 0 and 1: the projectiles ----

int32_t pl1b_sp00(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp10(PLW* p) {
  p->attack_attribute = 1;
  move_call::super_add(p, 4);
  mv_anim(p, 2, 5);
  pl1b_call::pls1b_set(p, 10);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  pl1b_call::pshl1b_set(p, 0);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  pl1b_call::pshl1b_set(p, 1);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp02(PLW* p) { return shell_wait(p, s_plus(p, 66)); }
int32_t pl1b_sp12(PLW* p) { return shell_wait(p, s_plus(p, 69)); }

// ---- Move 2: the kick, its dash on the follow-up and the jumping kick ----

int32_t pl1b_sp20(PLW* p) {
  follow_asked::set(p, 0);
  return mv_gauge_start(p, 8);
}

int32_t pl1b_sp21(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (follow_asked::get(p) == 0) return 0;
  p->strength = follow_strength::get(p);
  if (p->strength <= 2) p->wk.speed_x = 0x38000;
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, p->strength + 60u);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp22(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!pl_anim_ended(p)) return 0;
  jump_direction(p) = p->wk.facing;
  mv_anim(p, 2, s_plus(p, 63));
  if (strength(p) <= 2) jump_up(p, 0x48000 + static_cast<int32_t>(strength(p)) * 0x10000);
  pl1b_call::pls1b_set(p, 6);
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp23(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  voice(p, 40);
  pl_rate_add_y(p);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp24(PLW* p) {
  kick_landing(p, s_plus(p, 75));
  return 0;
}

// ---- Super 3 and move 4: the projectile supers ----

int32_t pl1b_sp30(PLW* p) { return shell_super_start(p, super3); }
int32_t pl1b_sp31(PLW* p) { return shell_super_flash(p, super3); }
int32_t pl1b_sp32(PLW* p) { return shell_super_flash_end(p); }
int32_t pl1b_sp33(PLW* p) { return shell_super_fire(p, super3); }
int32_t pl1b_sp34(PLW* p) { return shell_wait(p, super3.a1); }

int32_t pl1b_sp40(PLW* p) { return shell_super_start(p, move4); }
int32_t pl1b_sp41(PLW* p) { return shell_super_flash(p, move4); }
int32_t pl1b_sp42(PLW* p) { return shell_super_flash_end(p); }
int32_t pl1b_sp43(PLW* p) { return shell_super_fire(p, move4); }
int32_t pl1b_sp44(PLW* p) { return shell_wait(p, move4.a1); }

// ---- Move 5: the taunt ----

int32_t pl1b_sp50(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, opponent(p)->sex != 0 ? 20 : 19);
  mv_advance(p);
  return 0;
}

// ---- Move 6: the kick flurry ----

int32_t pl1b_sp60(PLW* p) {
  p->crouching = 0;
  p->step_timer = static_cast<int16_t>(2 * strength(p) + 2);
  return mv_gauge_start(p, 21);
}

// Two kick buttons changing together fill the pair buffer +669; outside the parry mode its
// next count asks the next marker to end the flurry.
int32_t pl1b_sp61(PLW* p) {
  uint16_t changed = p->lever_face[lever_changed];
  int32_t kicks = 0;
  for (uint16_t bit : kick_bits) kicks += (changed & bit) != 0 ? 1 : 0;
  uint8_t& pair = p->common_cmd[8].report;  // +669
  if (kicks >= 2) pair = 2;
  if (p->wk.rtn[1] != mode_parry && pair != 0) {
    pair--;
    if (pair != 0) p->step_timer = 1;
  }
  if (mv_take_any_marker(p) && ran_out(p->step_timer)) {
    mv_anim(p, 2, s_plus(p, 24));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1b_sp62(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

// ---- Super 7: the dash, and on contact the hits while the character fades ----

int32_t pl1b_sp70(PLW* p) {
  jump_direction(p) = p->wk.facing;
  move_call::combo_calc(p);
  mv_anim(p, 2, 27);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp71(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  mv_flash_on(p, 7, 35);
  p->wk.accel_x = 0;
  p->wk.speed_x = along(p, 0x80000);
  voice(p, 43);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp72(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  p->wk.timer1 = static_cast<int16_t>(strength(p) + 2);
  p->step_timer = by_strength(MV_STRENGTH_ROW(int16_t, pl1b_sp72_tbl, 1, strength(p)), 0);
  move_call::super_time_set(p);
  pl1b_call::pls1b_set(p, 1);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp73(PLW* p) {
  if (p->attack_result != 0) {
    p->wk.alpha = 1.0f;
    p->wk.disp_flags = 32;
    mv_anim(p, 2, 28);
    mv_advance(p);
    if (p->attack_result == 1) {
      p->wk.timer0 = 3;
      PLW* o = opponent(p);
      o->caught_or_out = 0;
      o->airborne = 0;
      o->crouching = 0;
      p->no_turn = 1;
      p->round_flag = 1;
      throw_call::ok_catch(p);
      throw_call::catch_hosei0(p);
    }
    return 0;
  }
  if (ran_out(p->step_timer)) {
    mv_anim(p, 2, 29);
    common_voice(p, 64);
    mv_goto(p, 5);
  }
  mv_animate(p);
  pl_rate_add_x(p);
  if ((Rnd() & 7) == 0) pl1b_call::pls1b_set(p, 3);
  return 0;
}

// The fade: 0.05 off +96 each frame under the console's rule, 20 frames from 1.0; a hit every
// third frame, strength + 1 of them.
int32_t pl1b_sp74(PLW* p) {
  mv_animate(p);
  p->wk.disp_flags = 32;
  p->wk.alpha = ps2_float_sub_aligned(p->wk.alpha, fade_step);
  bool held = p->attack_result == 1;
  if (held) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 <= 0) {
      p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
      if (p->wk.timer1 > 0) {
        p->wk.timer0 = 3;
        down_call::catch_dm_calc(p, s_plus(p, 75));
        pl1b_call::ef_phit_sup_set(p, -43, 43);
      } else {
        p->wk.timer0 = 100;
      }
    }
  }
  if (p->wk.alpha < 0.0f) {
    p->wk.alpha = 1.0f;
    p->wk.disp_flags = 0;
    mv_anim(p, 2, 30);
    mv_advance(p);
    if (held) {
      pl1b_call::pls1b_set(p, 2);
      voice(p, 33);
      voice(p, 44);
    }
    return 0;
  }
  pl_rate_add_x(p);
  return 0;
}

int32_t pl1b_sp75(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (p->attack_result == 1) {
    mv_anim(p, 2, 30);
    move_call::catch_out(p, s_plus(p, 78));
  } else {
    mv_anim(p, 2, 31);
  }
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp76(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 2, 32);
  mv_advance(p);
  return 0;
}

// ---- Move 8 and guard cancel 11: the straight-up jumps ----

int32_t pl1b_sp80(PLW* p) {
  jump_direction(p) = p->wk.facing;
  move_call::super_add(p, 4);
  mv_anim(p, 2, s_plus(p, 33));
  if (strength(p) <= 2) jump_up(p, 0x48000 + static_cast<int32_t>(strength(p)) * 0x10000);
  pl1b_call::pls1b_set(p, 6);
  mv_advance(p);
  return 0;
}

int32_t pl1b_spb0(PLW* p) {
  jump_direction(p) = p->wk.facing;
  mv_anim(p, 2, 59);
  jump_up(p, 0x58000);
  play_call::ef_jmp_set(p);
  pl1b_call::pls1b_set(p, 6);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp81(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  pl_rate_add_y(p);
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl1b_spb1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  pl_rate_add_y(p);
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp82(PLW* p) {
  kick_landing(p, s_plus(p, 72));
  return 0;
}

int32_t pl1b_spb2(PLW* p) {
  kick_landing(p, 78);
  return 0;
}

// ---- Move 9: the grab with hits ----

int32_t pl1b_sp90(PLW* p) {
  p->attacking = 0;
  mv_anim(p, 2, s_plus(p, 36));
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp91(PLW* p) {
  mv_animate(p);
  if (!take_value(p)) return 0;
  if (throw_call::catch_check(p, static_cast<int32_t>(s_plus(p, 52))) == 0) {
    mv_anim(p, 2, s_plus(p, 42));
    voice(p, 14);
    mv_goto(p, 4);
    return 0;
  }
  p->wk.timer0 = 60;
  move_call::super_add(p, 4);
  grab_caught(p);
  pl1b_call::pls1b_set(p, 6);
  pl1b_call::pls1b_set(p, 13);
  voice(p, 42);
  first_hit_done::set(p, 0);
  p->wk.timer1 = 64;
  mv_advance(p);
  return 0;
}

int32_t pl1b_sp92(PLW* p) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  hold_opponent(p);
  if (mv_take_any_marker(p)) grab_hit(p, static_cast<int32_t>(s_plus(p, 81)));
  if (ran_out(p->wk.timer0)) {
    move_call::catch_out(p, static_cast<int32_t>(s_plus(p, 39)));
    mv_anim(p, 2, s_plus(p, 39));
    opponent(p)->element_running = 0;
    mv_advance(p);
  } else if (ran_out(p->wk.timer1)) {
    p->wk.timer1 = 64;
    voice(p, 42);
  }
  return 0;
}

// ---- Super 10: the grab with hits at intervals ----

int32_t pl1b_spa0(PLW* p) {
  p->attacking = 0;
  return mv_super_set_up(p, s_plus(p, 45));
}

int32_t pl1b_spa1(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  if (strength(p) != 2) {
    mv_flash_on(p, 23, 76);
  } else {
    mv_flash_on(p, 0, 65);
  }
  mv_advance(p);
  return 0;
}

int32_t pl1b_spa2(PLW* p) {
  mv_animate(p);
  if (take_value(p)) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
  }
  if (mv_marker(p) == 0) return 0;
  if (throw_call::catch_check(p, static_cast<int32_t>(s_plus(p, 48))) == 0) {
    mv_anim(p, 2, s_plus(p, 51));
    voice(p, 14);
    mv_goto(p, 5);
    return 0;
  }
  p->wk.timer0 = by_strength(MV_STRENGTH_ROW(int16_t, pl1b_spa2_tbl, 1, strength(p)), 0);
  p->wk.timer1 = 1;
  voice_timer(p) = 15;
  voice_count(p) = 0;
  grab_caught(p);
  pl1b_call::pls1b_set(p, 13);
  pl1b_call::pls1b_set(p, 6);
  voice(p, 44);
  first_hit_done::set(p, 0);
  mv_advance(p);
  return 0;
}

int32_t pl1b_spa3(PLW* p) {
  hold_opponent(p);
  mv_animate(p);
  throw_call::catch_hosei0(p);
  if (ran_out(p->wk.timer1)) {
    p->wk.timer1 = by_strength(MV_STRENGTH_ROW(int16_t, pl1b_spa3_tbl, 1, strength(p)), 0);
    grab_hit(p, static_cast<int32_t>(s_plus(p, 66)));
  }
  if (ran_out(p->wk.timer0)) {
    mv_anim(p, 2, s_plus(p, 48));
    mv_advance(p);
  }
  voice_timer(p) = static_cast<uint8_t>(voice_timer(p) - 1);
  if (voice_timer(p) == 0) {
    voice_timer(p) = voice_count(p) == 2 ? 100 : 15;
    voice_count(p) = static_cast<uint8_t>(voice_count(p) + 1);
    voice(p, 44);
  }
  return 0;
}

int32_t pl1b_spa4(PLW* p) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  if (!mv_take_any_marker(p)) return 0;
  move_call::catch_out(p, static_cast<int32_t>(s_plus(p, 60)));
  opponent(p)->element_running = 0;
  mv_advance(p);
  return 0;
}

}  // extern "C"
