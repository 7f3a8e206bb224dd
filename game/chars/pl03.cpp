// Character 0x03's moves: win poses, the general intro and the rival intro against 0x19,
// standing normals with a slide, hops and a jumping kick, crouching normals, the special-move
// dispatchers with their steps (a leap, a projectile, three supers, the taunt), the ground
// throws and the punch and kick air throws.
#include "game/chars/pl03.h"

#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/screen_edges.h"

namespace pl03_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl03_00_set{"pshl03_00_set"};

}  // namespace pl03_call

namespace {

constexpr uint32_t heavy = 2;

// The ground-hit effects of the kick throw lie 112 in front: the 16-bit argument 0xFF90, passed
// sign-extended.
constexpr int32_t kick_throw_hit_dx = static_cast<int16_t>(0xFF90);

bool lever_held(const PLW* p) {
  return (static_cast<uint16_t>(p->input_copy) & (pl_lever_forward | pl_lever_back)) != 0;
}

// A landing is tested only while the y speed is negative.
bool falling_landed(PLW* p) { return p->wk.speed_y < 0 && mv_landed(p); }

// Landed: the next step, on 2/anim, with the landing sound and dust.
void land_on(PLW* p, uint32_t anim) {
  mv_advance(p);
  play_call::land_pos_set(p);
  p->airborne = 0;
  mv_anim(p, 2, anim);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// The hop of special 2's steps 3 and 5: 3.0 forward, 5.0 up, x moved at once.
void sp2_hop(PLW* p) {
  mv_speeds(p, 0x30000, 0x50000, 0, -0x8000);
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
}

int32_t end_then_sit(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_sit(p);
  mv_animate(p);
  return 0;
}

// On the stated marker (tested before animating): advance and release the held opponent with
// attack row `row`.
int32_t release_on_marker(PLW* p, bool marker, int32_t row) {
  if (marker) {
    mv_advance(p);
    move_call::catch_out(p, row);
  }
  mv_animate(p);
  return 0;
}

void shell(PLW* p, int32_t kind) { pl03_call::pshl03_00_set(p, kind); }

// Heavy punch with the lever forward: normal 30.
bool punch_forward(PLW* p, uint32_t s) {
  if (s != heavy) return false;
  move_call::pl_atck_nml(p, 30);
  return true;
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl03_win0(PLW* p) { return mv_win_face(p); }
int32_t pl03_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl03_win2(PLW* p) {
  mv_win_pose(p);
  return 0;
}

int32_t pl03_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl03_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl03_appear1(PLW* p) { return mv_intro_voice(p, 0, 3); }

int32_t pl03_appear2(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

int32_t pl03_appear190(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t pl03_appear191(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) != 0) {
    shell(p, 2);
    p->wk.frame_b3 = 0;
  }
  return 0;
}

// ---- Standing and crouching normals ----

int32_t pl03_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, punch_forward);
}

// Light: with the lever held (not in a chain) the hop kick of step 5; medium: with the lever
// held the slide of step 2; heavy: near or held within 71 a normal, else the jumping kick of
// step 3.
int32_t pl03_nml_k00(PLW* p) {
  mv_advance(p);
  bool held = lever_held(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      if (held && p->chained == 0) {
        mv_goto(p, 5);
        move_call::pl_atck_nml(p, 33);
      } else {
        move_call::pl_atck_nml(p, d < 48 ? 6 : 7);
      }
      break;
    case 1:
      if (!held) {
        move_call::pl_atck_nml(p, d < 46 ? 8 : 9);
        break;
      }
      mv_goto(p, 2);
      play_call::ef_jmp_set(p);
      if (mv_forward_held(p)) {
        p->wk.speed_x = 0x30000;
        p->wk.accel_x = -0x1800;
      } else {
        p->wk.speed_x = -0x30000;
        p->wk.accel_x = 0x1800;
      }
      move_call::rate_x_dir(p);
      pl_rate_add_x(p);
      move_call::pl_atck_nml(p, 31);
      break;
    case 2:
      if (!held && d < 54) {
        move_call::pl_atck_nml(p, 10);
      } else if (held && d <= 71) {
        play_call::ef_jmp_set(p);
        move_call::pl_atck_nml(p, 32);
      } else {
        p->airborne = 1;
        mv_goto(p, 3);
        play_call::ef_jmp_set(p);
        mv_speeds(p, 0x60000, 0x20000, -0x1000, -0x9C00);
        move_call::rate_x_dir(p);
        pl_rate_add_x(p);
        move_call::pl_atck_nml(p, 11);
      }
      break;
    default:
      break;
  }
  return 0;
}

int32_t pl03_nml_k02(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

// The jumping kick holds its pose in the air and steps one frame on at once on landing.
int32_t pl03_nml_k03(PLW* p) {
  pl_rate_add(&p->wk);
  if (!falling_landed(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->wk.frame_timer = 1;
  p->airborne = 0;
  mv_animate(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

int32_t pl03_nml_k05(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_speeds(p, 0x40000, 0x30000, 0, -0x8000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl03_nml_k06(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!falling_landed(p)) return 0;
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 3, 34);
  return 0;
}

int32_t pl03_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl03_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Special 0: a leap ----

int32_t pl03_sp00(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 11 + 2 * mv_strength(p));
  return 0;
}

int32_t pl03_sp01(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
    mv_speeds(p, 0x18000, static_cast<int32_t>(0x80000 + 0x10000 * mv_strength(p)), 0, -0x6000);
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_sp02(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    land_on(p, 12 + 2 * mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl03_sp03(PLW* p) { return end_then_sit(p); }

// ---- Special 1: the projectile ----

int32_t pl03_sp10(PLW* p) {
  p->cpu_guard_hint = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 8 + mv_strength(p));
  return 0;
}

int32_t pl03_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    shell(p, 0);
  }
  return 0;
}

// ---- Special 2: a super of hops and a leap ----

int32_t pl03_sp20(PLW* p) { return mv_super_set_up(p, 23 + mv_strength(p)); }
int32_t pl03_sp21(PLW* p) { return mv_flash_start(p, mv_marker2(p), -10, 101); }

int32_t pl03_sp22(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) >= 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::super_time_set(p);
  }
  return 0;
}

// Strength 2 hops twice (steps 4 and 5) before the leap; the others go straight to step 6.
int32_t pl03_sp23(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_goto(p, mv_strength(p) == heavy ? 4 : 6);
    sp2_hop(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_sp24(PLW* p) {
  pl_rate_add_x(p);
  if (mv_end_wait(p)) {
    mv_advance(p);
    mv_anim(p, 2, 26);
  }
  return 0;
}

int32_t pl03_sp25(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    sp2_hop(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_sp26(PLW* p) {
  pl_rate_add(&p->wk);
  if (falling_landed(p)) {
    land_on(p, 27 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl03_sp27(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    mv_speeds(p, static_cast<int32_t>(0x18000 + 0x8000 * mv_strength(p)), 0x80000, 0, -0x6000);
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

// The first part of special 2's last leap step on its own: heavier gravity while rising, x moved.
int32_t pl03_sp2_rate(PLW* p) {
  if (p->wk.speed_y > 0) p->wk.accel_y = -0x8000;
  pl_rate_add_x(p);
  return 0;
}

int32_t pl03_sp28(PLW* p) {
  pl03_sp2_rate(p);
  pl_rate_add_y(p);
  if (falling_landed(p)) {
    land_on(p, 30 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl03_sp29(PLW* p) { return end_then_sit(p); }

// ---- Special 3: a charging super ----

int32_t pl03_sp30(PLW* p) { return mv_super_set_up(p, 37 + mv_strength(p)); }
int32_t pl03_sp31(PLW* p) { return mv_flash_start(p, mv_marker(p), -6, 91); }

int32_t pl03_sp32(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  mv_speeds(p, p->wk.facing ? 0x30000 : -0x30000, 0, 0, 0);
  move_call::ef_smoke_attack_set(p, 16);
  return 0;
}

int32_t pl03_sp33(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  pl_rate_add(&p->wk);
  return 0;
}

// Entered only if something else writes step 4.
int32_t pl03_sp34(PLW* p) {
  mv_animate(p);
  return 0;
}

// ---- Special 4, the taunt, and special 6 ----

int32_t pl03_sp40(PLW* p) { return mv_taunt(p, 17); }

int32_t pl03_sp60(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 33);
  return 0;
}

// ---- Special 5: a super with a large projectile ----

int32_t pl03_sp50(PLW* p) {
  p->cpu_guard_hint = 1;
  p->strength = heavy;
  return mv_super_set_up(p, 22);
}

int32_t pl03_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -12, 61); }

int32_t pl03_sp52(PLW* p) {
  if (mv_flash_end(p)) move_call::ef_smoke_attack_set(p, 16);
  return 0;
}

int32_t pl03_sp53(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    shell(p, 1);
  }
  return 0;
}

// The pose holds until the shell is gone (+940 back to 0).
int32_t pl03_sp54(PLW* p) {
  mv_animate(p);
  if (p->registered_work == 0) {
    mv_advance(p);
    mv_anim(p, 2, 40);
  }
  return 0;
}

// ---- Ground throws (punch +476 = 0, kick +476 = 1) ----

int32_t pl03_nage0(PLW* p) {
  if (p->throw_kind == 1) {
    mv_goto(p, 4);
    mv_anim(p, 2, 1);
  } else {
    mv_goto(p, 2);
    mv_anim(p, 2, 0);
    p->wk.facing ^= 1;
  }
  return 0;
}

// In no chain of these tables: an end wait, then neutral.
int32_t pl03_nage1(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl03_nage2(PLW* p) { return release_on_marker(p, mv_marker(p) != 0, 80); }

int32_t pl03_nage3(PLW* p) { return mv_turn_back_at_end(p); }

int32_t pl03_nage4(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    down_call::catch_dm_calc(p, 82);
    p->scroll_hold = 0;
    down_call::cam_shake_set(0);
    move_call::ef_sp_gr_hit_set(p, kick_throw_hit_dx, 0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_nage5(PLW* p) { return release_on_marker(p, mv_marker(p) < 0, 81); }

// ---- Air throws (punch: pl03_jnage_tbl__597, kick: pl03_jnage_tbl_k__598) ----

// The throw's direction: a CPU throws toward the camera (scroll_work +6), a human turns about
// with back held on the opponent-relative lever.
int32_t pl03_jnage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, p->throw_kind == 1 ? 3 : 2);
  if (p->cpu != 0) {
    int32_t camera = pl_screen_centre();
    if (p->wk.facing != 0 && camera < p->wk.x_int) {
      p->wk.facing = 0;
    } else if (p->wk.facing == 0 && camera > p->wk.x_int) {
      p->wk.facing = 1;
    }
  } else if ((p->lever_opponent[lever_current] & pl_lever_back) != 0) {
    p->wk.facing ^= 1;
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_jnage1(PLW* p) { return release_on_marker(p, mv_marker(p) != 0, 83); }

int32_t pl03_jnage2(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    play_call::pl_to_sit(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl03_jnagek1(PLW* p) {
  if (mv_marker(p) == 0) {
    p->wk.speed_x = 0;
    p->wk.speed_y = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl03_jnagek2(PLW* p) {
  pl_rate_add_y(p);
  if (!falling_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  play_call::land_pos_set(p);
  p->airborne = 0;
  down_call::catch_dm_calc(p, 86);
  down_call::catch_dm_calc(p, 85);
  mv_anim(p, 2, 4);
  move_call::ef_phit_set(p, -21, 72);
  move_call::ef_sp_gr_hit_set(p, 0, 0);
  return 0;
}

int32_t pl03_jnagek3(PLW* p) { return release_on_marker(p, mv_marker(p) != 0, 84); }

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl03_sp0, pl03_sp0_tbl__376)
PL_SPX(pl03_sp1, pl03_sp1_tbl__408)
PL_SPX(pl03_sp2, pl03_sp2_tbl__423)
PL_SPX(pl03_sp3, pl03_sp3_tbl__503)
PL_SPX(pl03_sp4, pl03_sp4_tbl__538)
PL_SPX(pl03_sp5, pl03_sp5_tbl__550)
PL_SPX(pl03_sp6, pl03_sp6_tbl__583)
