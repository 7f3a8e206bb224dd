// Character 0x19's moves: the normals, a punch throw and a kick throw that throws backward, the
// air throw, the win pose, the general intro and the rival intros against 0x03, 0x0a and 0x1a;
// the specials: the projectile, the projectile charged by holding the button, the second
// projectile, the rising jump attack, the grabbing dash that carries the opponent to the wall,
// the sliding shot, the diving air attack, the grabbing-dash super that carries the opponent to
// the wall and (above level 0) back across, the throw rush, the jumping super, the taunt and the
// guard-cancel leap.
#include "game/chars/pl19.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_entry.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl19_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl19_set{"pshl19_set"};
port_routine<void(PLW*, int32_t)> pls19_set{::pls19_set, ::pls19_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_pguard_sp_set{::ef_pguard_sp_set, ::ef_pguard_sp_set};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};

}  // namespace pl19_call

namespace {


using frames = mv_char_field<960, uint8_t>;      // the charge's count; the dashes' and carries'
using level = mv_char_field<961, uint8_t>;       // the charge's level 0-2
using charge = mv_char_field<960, int16_t>;      // both at once
using floor_shake = mv_char_field<964, int16_t>; // the super's carry shakes on the floor

constexpr uint8_t charge_step = 50;   // frames a charge level takes
constexpr uint8_t carry_frames = 120;  // the longest carry

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t s_of(const PLW* p) { return static_cast<int32_t>(mv_strength(p)); }
bool no_forward(PLW*, uint32_t) { return false; }
bool kick_throw(const PLW* p) { return p->throw_kind == 1; }
void bomb(PLW* p, int32_t dx, int32_t dy) { pl19_call::ef_bomb_set(&p->wk, dx, dy); }

// The counter at +960 counts down; true on the frame it runs out (it was 1).
bool count_out(PLW* p) {
  uint8_t left = frames::get(p);
  frames::set(p, static_cast<uint8_t>(left - 1));
  return left == 1;
}

// The carries' wall, as 16-bit positions: x >= 272 facing right, x <= -272 facing left within
// the stage.
bool wall_ahead(const PLW* p) {
  uint16_t x = static_cast<uint16_t>(p->wk.x_int);
  if (p->wk.facing != 0) return static_cast<uint16_t>(x + 0x180) >= 0x290;
  return static_cast<uint16_t>(x + 0x10F) >= 0xFF8F;
}

// Every intro's second step: nothing while SYSTEM_WORK +322 holds, play at the animation's end;
// true on the frames it animated, for the intro's marker actions.
bool intro_plays_on(PLW* p) {
  if (mv_intro_held()) return false;
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return false;
  }
  mv_animate(p);
  return true;
}

// The rise of the jump attacks: airborne while the marker is 0, the fall pose 2/anim at the top.
int32_t rise(PLW* p, uint32_t anim) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    pl_rate_dir(p);
    if (p->wk.speed_y <= 0) {
      p->wk.speed_x = 0x8000;
      mv_advance(p);
      mv_anim(p, 2, anim);
    }
  }
  mv_animate(p);
  return 0;
}

// The fall of the jump attacks, landing on 2/anim with its dust.
int32_t fall(PLW* p, uint32_t anim) {
  pl_rate_dir(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, anim);
    play_call::ef_gr_set(p, 0, 0);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The sliding shot's slide, stopping once its speed is spent.
void slide(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x <= 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
}

// The grabbing dashes' start: 30 + 15 s frames at 6.0 + s.
void dash_start(PLW* p, uint32_t anim) {
  if (strength(p) <= 2) {
    frames::set(p, static_cast<uint8_t>(30 + 15 * strength(p)));
    p->wk.speed_x = 0x60000 + s_of(p) * 0x10000;
  }
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  mv_advance(p);
  mv_anim(p, 2, anim);
}

// How a dash ends: out of frames or stopped (recovery pose), grabbing, or touching a guard.
struct dash_ends {
  uint32_t stopped_anim;
  bool super;          // the super's grab goes on by level and leaves no marker cleared
  uint32_t guarded_anim;
};

// Each frame of a dash; each ending ends the frame.
int32_t dash(PLW* p, const dash_ends& e) {
  pl_rate_add_x(p);
  bool out = count_out(p);
  if (out || p->edge_pushed != 0 || p->pushing != 0) {
    mv_anim(p, 2, e.stopped_anim);
    mv_advance(p);
    return 0;
  }
  int8_t contact = static_cast<int8_t>(p->attack_result);
  if (contact == 1) {
    throw_call::ok_catch(p);
    frames::set(p, carry_frames);
    p->scroll_hold = 0;
    p->airborne = 1;
    p->wk.accel_y = -0x3000;
    p->wk.speed_x = 0xA0000;
    p->wk.speed_y = 0x18000;
    move_call::rate_x_dir(p);
    if (!e.super) {
      mv_anim(p, 2, 26);
      mv_goto(p, 5);
    } else {
      floor_shake::set(p, 4);
      p->wk.accel_x = 0;
      bool once = strength(p) == 0;
      mv_goto(p, once ? 10 : 7);
      mv_anim(p, 2, once ? 37 : 38);
    }
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    return 0;
  }
  if (contact < 0) {
    mv_anim(p, 2, e.guarded_anim);
    mv_goto(p, 6);
    return 0;
  }
  mv_animate(p);
  if (!e.super && p->wk.speed_y == 0 && mv_marker(p) == 1) p->wk.frame_b3 = 0;
  return 0;
}

// The stop of a carry on the floor at the wall or when its frames run out.
void stop_on_floor(PLW* p, uint32_t anim) {
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_anim(p, 2, anim);
}

// The landing of a carry: it slides on along the floor.
void carry_landing(PLW* p, uint32_t anim, int32_t smoke) {
  if (!mv_landed(p)) return;
  p->airborne = 0;
  play_call::land_pos_set(p);
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  mv_anim(p, 2, anim);
  move_call::ef_smoke_attack_set(p, smoke);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
}

// The super's carries: on the floor the player shakes by 2 pixels every other frame.
enum class carry { first, last };
int32_t super_carry(PLW* p, carry which) {
  if (mv_marker(p) == 0) {
    pl_rate_add(&p->wk);
    if (p->wk.speed_y == 0) {
      if (floor_shake::get(p) != 0) {
        floor_shake::set(p, 0);
        play_call::land_pos_set(p);
        p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 2);
      } else {
        floor_shake::set(p, 1);
        play_call::land_pos_set(p);
      }
    }
  }
  carry_landing(p, 40, 8);
  // The first carry throws the opponent back across the stage, at the wall or when it runs out.
  auto across = [](PLW* q) {
    frames::set(q, carry_frames);
    q->edge_pushed = 0;
    q->airborne = 0;
    play_call::land_pos_set(q);
    mv_speeds(q, 0, 0x18000, 0, -0x2000);
    mv_anim(q, 2, 41);
  };
  if (wall_ahead(p)) {
    down_call::cam_shake_set(2);
    ef_sp_wall_hit_set(p, -112, 72);
    bomb(p, -112, 80);
    mv_advance(p);
    if (which == carry::first) {
      across(p);
      p->wk.speed_x = -0xA0000;
      move_call::rate_x_dir(p);
    } else {
      stop_on_floor(p, 44);
    }
    return 0;
  }
  if (count_out(p)) {
    if (which == carry::first) {
      mv_goto(p, 8);
      across(p);
      p->wk.speed_x = 0xA0000;
      move_call::rate_x_dir(p);
    } else {
      mv_goto(p, 11);
      stop_on_floor(p, 44);
    }
    return 0;
  }
  mv_animate(p);
  if (p->wk.speed_y == 0 && mv_marker(p) == 1) p->wk.frame_b3 = 0;
  return 0;
}

}  // namespace

extern "C" {

// ---- Normals ----

int32_t pl19_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl19_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {46, 10, 11}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl19_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl19_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

// The kick throw turns the player about for its throw and back at its end.
int32_t pl19_nage0(PLW* p) {
  if (kick_throw(p)) {
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
    mv_anim(p, 2, 56);
  } else {
    mv_anim(p, 2, 55);
  }
  mv_advance(p);
  return 0;
}

int32_t pl19_nage1(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    PLW* o = pl_opponent(p);
    pl_tight_sd(o, 13);
    pl_bone_sd(o, 12);
  }
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, kick_throw(p) ? 66 : 65);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl19_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (kick_throw(p)) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

int32_t pl19_jnage0(PLW* p) { return pl17_jnage0(p); }

int32_t pl19_jnage1(PLW* p) { return pl12_jnage1(p); }

// ---- Win pose ----

int32_t pl19_win0(PLW* p) { return mv_win_face(p); }
int32_t pl19_win1(PLW* p) { return mv_win_wait(p); }
int32_t pl19_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038F380);
  return 0;
}
int32_t pl19_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

// An odd draw, or an opponent whose +481 is 1, plays 0/36; otherwise 0/81.
int32_t pl19_appear0(PLW* p) {
  pl19_call::pls19_set(p, 2);
  bool odd = (Rnd() & 1) != 0;
  mv_anim(p, 0, odd || pl_opponent(p)->sex == 1 ? 36 : 81);
  mv_advance(p);
  return 0;
}

int32_t pl19_appear1(PLW* p) {
  intro_plays_on(p);
  return 0;
}

int32_t vs03_appear0(PLW* p) {
  pl19_call::pls19_set(p, 0);
  mv_anim(p, 0, 82);
  mv_advance(p);
  return 0;
}

// The explosions of the intro against 0x03 by marker, and the guard that ends them.
int32_t vs03_appear1(PLW* p) {
  if (!intro_plays_on(p)) return 0;
  static constexpr int32_t bombs[3][4] = {{-96, 0, -80, 80}, {-96, 48, -112, 32}, {-96, 80, -80, 32}};
  int8_t m = mv_marker(p);
  if (m >= 2 && m <= 4) {
    const int32_t* b = bombs[m - 2];
    bomb(p, b[0], b[1]);
    bomb(p, b[2], b[3]);
  } else if (m == 5) {
    pl19_call::ef_pguard_sp_set(p, -8, 64);
  }
  if (m >= 1 && m <= 5) p->wk.frame_b3 = 0;
  if (m == 5) entry_call::pl_guard_sd(p, 0);
  return 0;
}

// The intro against 0x0a shows its rival the first marker through +30.
int32_t vs0a_appear0_00218CE0(PLW* p) {
  pl19_call::pls19_set(p, 3);
  mv_anim(p, 0, 83);
  p->wk.timer1 = 0;
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear1_00218D30(PLW* p) {
  if (intro_plays_on(p) && mv_marker(p) != 0) p->wk.timer1 = 1;
  return 0;
}

int32_t vs1a_appear0(PLW* p) {
  mv_anim(p, 0, 80);
  mv_advance(p);
  return 0;
}

int32_t vs1a_appear1(PLW* p) {
  intro_plays_on(p);
  return 0;
}

// ---- Special 0, projectile ----

int32_t pl19_sp00(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, strength(p));
  return 0;
}

int32_t pl19_sp01(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl19_call::pshl19_set(p, 0);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 1, charged projectile ----

int32_t pl19_sp10(PLW* p) {
  charge::set(p, 0);
  p->clear_437 = 1;  // +437: charging
  move_call::super_add(p, 4);
  mv_advance(p);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl19_sp11(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_anim(p, 2, 4);
  mv_advance(p);
  return 0;
}

// Each 50 frames held raise the level (its pose 2/(4 + level)); the button of the move's strength
// let go, or a third 50 frames at level 2, fire with the level as the strength. A CPU player
// fires at once.
int32_t pl19_sp12(PLW* p) {
  if (p->cpu == 0) {
    static constexpr uint16_t buttons[3] = {0x100, 0x200, 0x400};
    bool full = false;
    uint8_t n = static_cast<uint8_t>(frames::get(p) + 1);
    if (n >= charge_step) {
      n = 0;
      if (level::get(p) < 2) {
        level::set(p, static_cast<uint8_t>(level::get(p) + 1));
        mv_anim(p, 2, 4u + level::get(p));
      } else {
        full = true;
      }
    }
    frames::set(p, n);
    uint32_t s = strength(p);
    if (!full && (s > 2 || (p->lever_opponent[0] & buttons[s]) != 0)) {
      mv_animate(p);
      return 0;
    }
  }
  p->clear_437 = 0;
  p->attacking = 1;
  p->strength = level::get(p);
  mv_advance(p);
  mv_anim(p, 2, 7);
  mv_animate(p);
  return 0;
}

int32_t pl19_sp13(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) pl19_call::pshl19_set(p, 1);
  return 0;
}

// ---- Special 2, second projectile ----

int32_t pl19_sp20(PLW* p) { return mv_gauge_start(p, 8); }

int32_t pl19_sp21(PLW* p) {
  if (mv_take_marker(p, 2)) {
    pl19_call::pshl19_set(p, 2);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// Waits for the shell to end, then its recovery pose.
int32_t pl19_sp22(PLW* p) {
  mv_animate(p);
  if (p->wk.target == 0) {
    mv_anim(p, 2, 11 + strength(p));
    mv_advance(p);
  }
  return 0;
}

// ---- Special 3, rising jump attack; special 11, guard-cancel leap ----

int32_t pl19_sp30(PLW* p) {
  move_call::super_add(p, 4);
  if (strength(p) <= 2) {
    p->wk.speed_y = 0x50000 + s_of(p) * 0x20000;
    p->wk.speed_x = 0x8000 + s_of(p) * 0x4000;
  }
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x6000;
  mv_anim(p, 2, 14 + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl19_sp31(PLW* p) { return rise(p, 17 + strength(p)); }
int32_t pl19_sp32(PLW* p) { return fall(p, 20 + strength(p)); }

int32_t pl19_spb0(PLW* p) {
  mv_speeds(p, 0xC000, 0x70000, 0, -0x6000);
  mv_anim(p, 2, 57);
  mv_advance(p);
  return 0;
}

int32_t pl19_spb1(PLW* p) { return rise(p, 58); }
int32_t pl19_spb2(PLW* p) { return fall(p, 59); }

// ---- Special 4, grabbing dash ----

int32_t pl19_sp40(PLW* p) {
  move_call::super_add(p, 4);
  dash_start(p, 23);
  return 0;
}

int32_t pl19_sp41(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_anim(p, 2, 24);
  pl_rate_add_x(p);
  mv_advance(p);
  return 0;
}

int32_t pl19_sp42(PLW* p) { return dash(p, dash_ends{25, false, 27}); }

// The carry to the wall ahead, at most 120 frames.
int32_t pl19_sp45(PLW* p) {
  p->scroll_hold = 0;
  pl_opponent(p)->scroll_hold = 0;
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  carry_landing(p, 29, 16);
  if (wall_ahead(p)) {
    mv_advance(p);
    stop_on_floor(p, 28);
    ef_sp_wall_hit_set(p, -112, 72);
    return 0;
  }
  if (count_out(p)) {
    mv_goto(p, 6);
    stop_on_floor(p, 28);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl19_sp46(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    move_call::catch_out(p, 25 + s_of(p));
    bomb(p, -112, 80);
    down_call::cam_shake_set(3);
  }
  return 0;
}

// ---- Special 5, sliding shot ----

int32_t pl19_sp50(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, 45 + strength(p));
  bool sliding = strength(p) > 0;
  p->wk.speed_x = sliding ? 0x54000 : 0;
  p->wk.accel_x = sliding ? -0x4000 : 0;
  mv_advance(p);
  return 0;
}

int32_t pl19_sp51(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 47 + strength(p));
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  mv_take_marker(p, 2);
  return 0;
}

int32_t pl19_sp52(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 49 + strength(p));
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    pl19_call::pshl19_set(p, 3);
  }
  if (mv_marker(p) != 0) slide(p);
  return 0;
}

int32_t pl19_sp53(PLW* p) {
  slide(p);
  return pl_suki_move(p);
}

// ---- Special 6, diving air attack ----

int32_t pl19_sp60(PLW* p) { return mv_gauge_start(p, 30); }

int32_t pl19_sp61(PLW* p) {
  switch (mv_marker(p)) {
    case 1:
      p->wk.frame_b3 = 0;
      mv_animate(p);
      break;
    case 2:
      mv_speeds(p, 0x70000, -0x30000, 0, -0x1000);
      move_call::rate_x_dir(p);
      mv_advance(p);
      break;
    default:
      mv_animate(p);
      break;
  }
  return 0;
}

int32_t pl19_sp62(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    pl19_call::pshl19_set(p, 4);
  }
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 33);
    mv_advance(p);
  }
  return 0;
}

// ---- Special 7, grabbing-dash super ----

int32_t pl19_sp70(PLW* p) {
  move_call::combo_calc(p);
  dash_start(p, 34);
  return 0;
}

int32_t pl19_sp71(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, 48, 88); }

int32_t pl19_sp72(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl19_sp73(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_anim(p, 2, 35);
  pl_rate_add_x(p);
  p->edge_pushed = 0;
  mv_advance(p);
  return 0;
}

int32_t pl19_sp74(PLW* p) { return dash(p, dash_ends{36, true, 39}); }

int32_t pl19_sp77(PLW* p) { return super_carry(p, carry::first); }

int32_t pl19_sp78(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 42);
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    if (strength(p) == 2) {
      pl19_call::pshl19_set(p, 5);
      down_call::catch_dm_calc(p, 70);
    } else {
      down_call::catch_dm_calc(p, 69);
    }
  }
  return 0;
}

// Thrown back across, the player turns to face the way it came.
int32_t pl19_sp79(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  uint8_t turned = p->opponent_side == 0 ? 1 : 0;
  p->opponent_side = turned;
  p->wk.facing = turned;
  mv_anim(p, 2, 43);
  mv_advance(p);
  return 0;
}

int32_t pl19_sp7a(PLW* p) { return super_carry(p, carry::last); }

int32_t pl19_sp7b(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    move_call::catch_out(p, 31 + s_of(p));
    pl19_call::pshl19_set(p, 5);
    down_call::cam_shake_set(3);
  }
  return 0;
}

// ---- Special 8, throw rush ----

int32_t pl19_sp80(PLW* p) { return mv_gauge_start(p, 53); }

// The rush starts 63 ahead unless the opponent stands close on the floor.
int32_t pl19_sp81(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  bool light = strength(p) == 0;
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  p->wk.accel_y = 0;
  frames::set(p, light ? 10 : 30);
  p->wk.speed_x = light ? 0x70000 : 0xA0000;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 55 + strength(p));
  if (!(pl_opponent(p)->airborne == 0 && p->distance < 64)) mv_move_forward(p, 63);
  pl19_call::pls19_set(p, 5);
  mv_advance(p);
  return 0;
}

int32_t pl19_sp82(PLW* p) {
  pl_rate_add_x(p);
  if (count_out(p)) {
    mv_anim(p, 2, 58);
    mv_advance(p);
    return 0;
  }
  if (p->attack_result != 0) {
    if (p->attack_result == 1) {
      throw_call::ok_catch(p);
      throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
      mv_anim(p, 2, 57);
      mv_goto(p, 4);
    } else {
      mv_anim(p, 2, 58);
      mv_goto(p, 3);
    }
  }
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl19_call::pls19_set(p, 6);
  return 0;
}

int32_t pl19_sp84(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl19_call::pls19_set(p, 4);
  if (mv_take_marker(p, 1)) {
    move_call::catch_out(p, 67 + s_of(p));
    bomb(p, -66, 131);
  }
  return 0;
}

// ---- Special 9, jumping super ----

int32_t pl19_sp90(PLW* p) { return mv_super_set_up(p, 45 + strength(p)); }

int32_t pl19_sp91(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, -42, 118); }

int32_t pl19_sp92(PLW* p) {
  mv_flash_end(p);
  if (mv_marker(p) == 3) p->wk.frame_b3 = 2;
  return 0;
}

int32_t pl19_sp93(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_speeds(p, 0x10000, strength(p) == 2 ? 0x50000 : 0x60000, 0, -0x4000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 48 + strength(p));
  mv_advance(p);
  return 0;
}

// At the top the heavy version jumps a second time.
int32_t pl19_sp94(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    pl_rate_add(&p->wk);
    if (p->wk.speed_y <= 0) {
      if (strength(p) == 2) {
        mv_speeds(p, 0x38000, 0x48000, 0, -0x4000);
        mv_anim(p, 2, 53);
        mv_goto(p, 7);
      } else {
        p->wk.speed_x = 0x10000;
        p->wk.accel_x = 0;
        mv_anim(p, 2, 51);
        mv_advance(p);
      }
      move_call::rate_x_dir(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl19_sp95(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 52);
    play_call::ef_gr_set(p, 0, 0);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl19_sp97(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y <= 0) {
    p->wk.speed_x = 0x10000;
    p->wk.accel_x = 0;
    move_call::rate_x_dir(p);
    mv_goto(p, 5);
  }
  mv_animate(p);
  return 0;
}

// ---- Special 10, taunt ----

int32_t pl19_spa0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 54);
  mv_advance(p);
  return 0;
}

}  // extern "C"
