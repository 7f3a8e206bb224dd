// Character 0x24's ground moves: the normals (a far heavy kick that steps in, a light punch that
// chains into a medium and a heavy follow-up, then a stepping kick or a grab), the two throws (one
// of them a held throw with repeated hits), the intros (the common one, and those against 0x17
// and 0x28) and the win poses; and what the specials' steps share.
#include "game/chars/pl24.h"

#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"

namespace pl24_call {

port_named<uint32_t(PLW*, int32_t)> pls24_set{"pls24_set"};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};
port_routine<int32_t(PLW*, int32_t)> dm_catch_check{::dm_catch_check, ::dm_catch_check};
port_routine<void(PLW*, int32_t)> pl_kick2_sd{::pl_kick2_sd, ::pl_kick2_sd};
port_routine<void(PLW*, int32_t, int32_t)> ef_sp_wall_hit_set{::ef_sp_wall_hit_set, ::ef_sp_wall_hit_set};

}  // namespace pl24_call

// ---- What the specials' steps share ----

int32_t pl24_edge_flight_speed(const PLW* p) {
  constexpr uint32_t beyond_centre = 192u << 16;
  uint32_t camera = static_cast<uint32_t>(pl_camera_x());
  uint32_t edge = p->wk.facing != 0 ? camera + beyond_centre : camera - beyond_centre;
  int32_t d = static_cast<int32_t>(edge - static_cast<uint32_t>(p->wk.x));
  return static_cast<int32_t>(static_cast<uint32_t>(d / 256) * 12u);
}

bool pl24_wall_reached(const PLW* p, uint8_t wall) {
  return p->edge_pushed == wall || pl_opponent(p)->edge_pushed == wall;
}

void pl24_hop(PLW* p, int32_t vx, int32_t vy) {
  p->airborne = 1;
  mv_speeds(p, vx, vy, 0, -0x6000);
  mv_advance(p);
}

bool pl24_land_to(PLW* p, uint8_t step, uint32_t anim) {
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, anim);
  mv_goto(p, step);
  return true;
}

bool pl24_fall_to(PLW* p, uint8_t step, uint32_t anim) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  return pl24_land_to(p, step, anim);
}

void pl24_opponent_kick_sound(PLW* p) { pl24_call::pl_kick2_sd(pl_opponent(p), 0); }

void pl24_wall_hit(PLW* p, int32_t record) {
  down_call::catch_dm_calc(p, record);
  grab_call::VorqSnd_cm_vo_Req(p, 52);
  pl24_opponent_kick_sound(p);
}

namespace {

constexpr uint16_t punches = 0x700, kicks = 0x70;
constexpr uint16_t medium_punch = 0x200, heavy_punch = 0x400, heavy_kick = 0x40;
constexpr int32_t chain_step_speed = 0x100000;  // 16.0: the follow-ups step in 16 pixels at once

bool neutral_lever(const PLW* p) { return (pl24_lever(p) & 0xF) == 0; }
bool human(const PLW* p) { return p->cpu == 0; }
// Exactly `button` among the punches (or kicks) of the pressed word.
bool alone(const PLW* p, uint16_t group, uint16_t button) { return (pl24_pressed(p) & group) == button; }
// A follow-up of the chain: a human player whose attack made contact, with a neutral lever.
bool may_follow(const PLW* p) { return human(p) && p->attack_result != 0 && neutral_lever(p); }

// The follow-up's start: a fresh contact flag, the strength, and a 16-pixel step forward now.
void follow_up(PLW* p, uint8_t strength, uint32_t anim) {
  p->attack_result = 0;
  p->strength = strength;
  p->wk.accel_x = 0;
  p->wk.speed_x = chain_step_speed;
  mv_advance(p);
  pl_rate_dir_x(p);
  mv_anim(p, 3, anim);
}

// Ends on the animation's end; otherwise true, for the step to go on.
bool playing_on(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return true;
  play_call::pl_to_normal(p);
  return false;
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl24_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {58, 4, 5}};
  mv_standing_normal(p, picks);
  if (mv_strength(p) == 0) mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl24_nml_p01(PLW* p) { return pl_atck_move(p); }

// The light punch: a repeat starts the chosen light normal again; medium punch alone steps into
// the medium follow-up.
extern "C" int32_t pl24_nml_p02(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    mv_animate(p);
    return 0;
  }
  if ((p->wk.frame_b3 & 0x80) != 0 && pl_rensya(p) != 0) {
    p->fall_attack = 0;
    mv_goto(p, 0);
    return 0;
  }
  if (may_follow(p) && alone(p, punches, medium_punch)) {
    follow_up(p, 1, 31);
    return 0;
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl24_nml_p03(PLW* p) {
  if (!playing_on(p)) return 0;
  if (may_follow(p) && alone(p, punches, heavy_punch)) follow_up(p, 2, 32);
  return 0;
}

// The heavy follow-up: heavy kick steps on as a kick (the kick flag and step 2 pick the kick
// table's stepping step), heavy punch with the lever down grabs when the heavy punch hit.
extern "C" int32_t pl24_nml_p04(PLW* p) {
  if (!playing_on(p)) return 0;
  if (!human(p) || p->attack_result == 0) return 0;
  if (alone(p, kicks, heavy_kick) && neutral_lever(p)) {
    p->attack_kind = 1;
    p->attack_result = 0;
    mv_goto(p, 2);
    p->wk.accel_x = 0;
    p->wk.speed_x = pl24_forward(p, 0x80000);
    pl_rate_add_x(p);
    mv_anim(p, 3, 33);
    return 0;
  }
  if (alone(p, punches, heavy_punch) && (pl24_lever(p) & 0xF) == pl_lever_down) {
    if (pl24_call::dm_catch_check(p, 40) != 0 && p->attack_result == 1) {
      mv_advance(p);
      throw_call::ok_catch(p);
      throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
      mv_anim(p, 2, 1);
      throw_call::catch_hosei1(p);
    } else {
      mv_goto(p, 6);
      mv_anim(p, 0, 56);
    }
    p->attack_result = 0;
  }
  return 0;
}

extern "C" int32_t pl24_nml_p05(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 40);
    return 0;
  }
  mv_animate(p);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl24_nml_p06(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The far heavy kick steps in at 8.0 toward the facing side in its own step 2.
extern "C" int32_t pl24_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {42, 10, 11}};
  if (mv_strength(p) == 2 && p->distance >= 42) {
    mv_advance(p);
    p->wk.accel_x = 0;
    p->wk.speed_x = pl24_forward(p, 0x80000);
    mv_goto(p, 2);
    move_call::pl_atck_nml(p, 11);
    return 0;
  }
  return mv_standing_normal(p, picks);
}

extern "C" int32_t pl24_nml_k01(PLW* p) { return pl_atck_move(p); }

// Each frame value +177 moves the kick 8 pixels on.
extern "C" int32_t pl24_nml_k02(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    p->wk.frame_b2 = 0;
    pl_rate_add_x(p);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl24_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl24_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl24_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }
extern "C" int32_t pl24_sit_k01(PLW* p) { return pl_atck_move(p); }

// ---- Throws ----

extern "C" int32_t pl24_nage00(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 2);
  return 0;
}

extern "C" int32_t pl24_nage01(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  move_call::catch_out(p, 39);
  pl_opponent(p)->state_585 = 0;
  return 0;
}

extern "C" int32_t pl24_nage10(PLW* p) {
  p->step_timer = 180;
  p->wk.timer0 = 0;
  mv_advance(p);
  mv_anim(p, 2, 53);
  return pl24_nage11(p);
}

namespace {

// The hold is over: on to the throw-out, at once when the animation has no frame value left.
void release(PLW* p) {
  mv_advance(p);
  if (p->wk.frame_b2 != 0) {
    mv_animate(p);
    return;
  }
  mv_advance(p);
  mv_anim(p, 2, 54);
}

}  // namespace

// Each marker is one hit (69 the first, 70 the later ones); a knock-out lets go at once, and
// after the first hit the opponent may struggle free.
extern "C" int32_t pl24_nage11(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    move_call::ef_phit_set(p, -56, 68);
    int32_t record = 70;
    if (p->wk.timer0 == 0) {
      record = 69;
      p->wk.timer0 = 1;
    }
    grab_call::catch_dm_calc3(p, record);
    if (pl_opponent(p)->vitality < 1) {
      release(p);
      return 0;
    }
  }
  pl_furi_check(p);
  if (p->wk.timer0 == 1 && pl_nige_check(p, pl_opponent(p)) != 0) release(p);
  return 0;
}

extern "C" int32_t pl24_nage12(PLW* p) {
  if (p->wk.frame_b2 != 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, 54);
  return 0;
}

extern "C" int32_t pl24_nage13(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    move_call::catch_out(p, 68);
    move_call::ef_phit_set(p, -72, 80);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Win poses ----

extern "C" int32_t pl24_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl24_win1(PLW* p) { return mv_win_wait(p); }

extern "C" int32_t pl24_win2(PLW* p) {
  mv_win_pose(p);
  return 0;
}

// The even poses say line 6 or 3, the odd ones line 5 (60 frames) or 4, by the draw.
extern "C" int32_t pl24_win3(PLW* p) {
  mv_advance(p);
  mv_animate(p);
  uint8_t pose = p->win_random;
  if (pose > 5) return 0;
  bool odd = (Rnd() & 1) != 0;
  int32_t line;
  if (pose % 2 == 0) {
    line = odd ? 6 : 3;
    p->wk.timer0 = 78;
  } else {
    line = odd ? 5 : 4;
    p->wk.timer0 = odd ? 60 : 78;
  }
  move_call::pl_speech(p, line);
  return 0;
}

extern "C" int32_t pl24_win4(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    mv_animate(p);
    return 0;
  }
  return mv_win_score(p);
}

// ---- Intros ----

extern "C" int32_t pl24_appear0(PLW* p) { return mv_intro_open(p); }

extern "C" int32_t pl24_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  move_call::pl_speech(p, 2);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl24_appear2(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t vs28_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

// Still until the opponent's intro has passed its step 1 and its timer has run out.
extern "C" int32_t vs28_appear1(PLW* p) {
  const PLW* o = pl_opponent(p);
  bool came = mv_step(o) > 1 && o->wk.timer0 == 0;
  if (!mv_intro_wait_over(p, came, "intro wait vs28_appear1")) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t vs28_appear2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, 1));
  }
  return 0;
}

// The speech's frame count runs out. A line of no frames would count down through the whole
// s16 range before it reached 1, so a count of 1 or less ends it.
extern "C" int32_t vs28_appear3(PLW* p) {
  mv_animate(p);
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  if (was <= 1) {
    mv_advance(p);
    mv_anim(p, 0, 81);
  }
  return 0;
}

extern "C" int32_t vs17_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 82);
  return 0;
}

extern "C" int32_t vs17_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return pl24_appear2(p);
}

// ---- Special moves: cell +7 of each move's step table ----

PL_SPX(pl24_sp0, pl24_sp0_tbl__544)
PL_SPX(pl24_sp1, pl24_sp1_tbl__568)
PL_SPX(pl24_sp2, pl24_sp2_tbl__744)
PL_SPX(pl24_sp3, pl24_sp3_tbl__838)
PL_SPX(pl24_sp4, pl24_sp4_tbl__933)
PL_SPX(pl24_sp5, pl24_sp5_tbl__970)
PL_SPX(pl24_sp6, pl24_sp6_tbl__1011)
PL_SPX(pl24_sp7, pl24_sp7_tbl__1162)
PL_SPX(pl24_sp8, pl24_sp8_tbl__1224)
PL_SPX(pl24_sp9, pl24_sp9_tbl__1242)
PL_SPX(pl24_spa, pl24_spa_tbl__1275)
