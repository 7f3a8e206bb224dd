// Character 0x24's specials 0-3 and 10: the dash strike, the forward and backward runs with
// their three exits (stop, low slide, jump attack) that turn into each other, the slide's and
// the jump attack's grabs, the air grab that flies the opponent into the screen edge, and the
// wall moves.
#include "game/chars/pl24.h"

#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"
#include "game/sound/sound_requests.h"

namespace {

constexpr int32_t run_speed = 0x80000;  // 8.0
constexpr int32_t run_frames = 60;
constexpr uint16_t light_kick = 0x10, medium_kick = 0x20, heavy_kick = 0x40;

bool human(const PLW* p) { return p->cpu == 0; }
bool step_of_marker(const PLW* p) { return mv_marker(p) != 0; }

// At the animation's end, back to neutral; otherwise on along x on marked frames.
int32_t glide_to_end(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (step_of_marker(p)) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

// The run timer +28 counts one frame; true in the frame it was 1 (the run is over).
bool run_over(PLW* p) {
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  return was == 1;
}

void start_forward_run(PLW* p) {
  move_call::super_add(p, 4);
  p->wk.accel_x = 0;
  p->wk.speed_x = pl24_forward(p, run_speed);
  p->wk.timer0 = run_frames;
}

// The airborne fall of a throw's arc, each frame; the landing is the caller's.
void fall(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
}

// Grabbed on a hit: the thrower follows the opponent while +177 is set, then hops forward.
void lift_off(PLW* p, int32_t vy) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    throw_call::catch_hosei1(p);
    return;
  }
  pl24_hop(p, pl24_forward(p, 0x30000), vy);
  throw_call::catch_hosei0(p);
}

// The throw-out: the opponent let go with `record` on the marker, a hop backward on +177.
void throw_out(PLW* p, int32_t record) {
  mv_animate(p);
  if (mv_take_any_marker(p)) move_call::catch_out(p, record);
  if (p->wk.frame_b2 != 0) pl24_hop(p, pl24_backward(p, 0x30000), 0x40000);
  throw_call::catch_hosei0(p);
}

// The held opponent slammed down: the ground spark `dx` along, the thud and its hit sound.
void slam(PLW* p, int32_t dx) {
  move_call::ef_sp_gr_hit_set(p, dx, 0);
  pl_down3_sd(p, 0);
  pl24_opponent_kick_sound(p);
}

// A throw's fall that lands on the opponent, on to the next step.
void slam_landing(PLW* p, uint32_t anim, int32_t dx) {
  if (pl24_fall_to(p, pl24_next_step(p), anim)) slam(p, dx);
}

void grab_on_hit(PLW* p, uint8_t step, uint32_t anim) {
  mv_goto(p, step);
  mv_anim(p, 2, anim);
  mv_caught(p, false);
  throw_call::catch_hosei1(p);
}

int32_t backward_exit(PLW* p, uint8_t step, uint32_t anim) {
  mv_goto(p, step);
  p->wk.accel_x = pl24_against_run(p, 0x8000);
  mv_anim(p, 2, anim);
  pl_rune_sd(p);
  return 0;
}

// The kick follow-ups end in a jump of kind `kind`.
int32_t kick_to_jump(PLW* p, uint8_t kind) {
  if (!pl_anim_ended(p)) {
    if (step_of_marker(p)) pl_rate_add_x(p);
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  p->jump_kind = 1;
  play_call::pl_jump_set(p);
  pl_direction(p) = kind;
  pl_jump_rate(p);
  return 0;
}

}  // namespace

extern "C" {

// ---- Special 0: dash strike ----

int32_t pl24_sp00(PLW* p) {
  mv_advance(p);
  uint32_t s = mv_strength(p);
  if (s <= 2) {
    p->wk.accel_x = -static_cast<int32_t>(0x4000 + 0x2000 * s);
    p->wk.speed_x = static_cast<int32_t>(0x40000 + 0x20000 * s);
  }
  p->wk.timer0 = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, 5 + s);
  return 0;
}

int32_t pl24_sp01(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!step_of_marker(p)) return 0;
  pl_rate_dir_x(p);
  if (p->wk.timer0 == 0) {
    p->wk.timer0 = 1;
    play_call::ef_smoke_dash_set(p, p->wk.facing);
  }
  return 0;
}

// ---- Special 1: forward run ----

int32_t pl24_sp10(PLW* p) {
  if (pl_direction(p) != 0) {
    mv_goto(p, 14);
    p->wk.accel_x = pl24_forward(p, 0x8000);
    mv_anim(p, 2, 62);
    return 0;
  }
  mv_advance(p);
  start_forward_run(p);
  mv_anim(p, 2, 11);
  pl_fstep_sd(p);
  return 0;
}

// The three exits of the run.
int32_t pl24_sp1_set0(PLW* p) {
  mv_goto(p, 2);
  p->wk.accel_x = pl24_against_run(p, 0x8000);
  mv_anim(p, 2, 12);
  pl_rune_sd(p);
  return 0;
}

int32_t pl24_sp1_set1(PLW* p) {
  p->attack_attribute = 1;
  mv_goto(p, 3);
  p->wk.accel_x = pl24_against_run(p, 0x4000);
  p->wk.speed_x = pl24_forward(p, run_speed);
  mv_anim(p, 2, 13);
  return 0;
}

int32_t pl24_sp1_set2(PLW* p) {
  p->airborne = 1;
  mv_goto(p, 4);
  p->wk.accel_x = pl24_against_run(p, 0x1000);
  p->wk.accel_y = -0x8000;
  p->wk.speed_x = pl24_forward(p, 0x40000);
  p->wk.speed_y = 0x78000;
  mv_anim(p, 2, 14);
  return 0;
}

// Running: a human picks the exit by kick; the computer by its command word and the distance,
// and may turn into the backward run.
int32_t pl24_sp11(PLW* p) {
  uint16_t pressed = pl24_pressed(p);
  if (human(p)) {
    if ((pressed & light_kick) != 0) return pl24_sp1_set0(p);
    if ((pressed & medium_kick) != 0) return pl24_sp1_set1(p);
    if ((pressed & heavy_kick) != 0) return pl24_sp1_set2(p);
    if (run_over(p)) return pl24_sp1_set0(p);
    pl_rate_add_x(p);
    mv_animate(p);
    return 0;
  }
  int16_t d = p->distance;
  switch (pl24_cpu_word(p) & 15) {
    case 0:
    case 1:
      if (d < 48) return pl24_sp1_set0(p);
      break;
    case 2:
      if (d < 112) return pl24_sp1_set1(p);
      break;
    case 3:
      if (d < 96) return pl24_sp1_set2(p);
      break;
    case 4:
    case 5:
    case 6:
      if (d < 64) {
        // Kept as the game has it: the turn takes 3 off the whole command word.
        p->attacking = 0;
        p->special_no = 10;
        pl_direction(p) = 1;
        mv_goto(p, 0);
        pl24_cpu_word(p) = static_cast<uint16_t>(pl24_cpu_word(p) - 3);
        return 0;
      }
      break;
    default:
      break;
  }
  if (run_over(p)) return pl24_sp1_set0(p);
  if (p->wk.facing != pl_opponent(p)->wk.facing || d < 128) {
    pl_rate_add_x(p);
    mv_animate(p);
    return 0;
  }
  return pl24_sp1_set0(p);
}

int32_t pl24_sp12(PLW* p) { return glide_to_end(p); }

int32_t pl24_sp13(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->attack_result == 1) {
    grab_on_hit(p, 5, 19);
    return 0;
  }
  if (step_of_marker(p)) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

// The jump attack: a hit grabs, also in the frame it lands.
int32_t pl24_sp14(PLW* p) {
  pl24_fall_to(p, 13, 15);
  if (p->attack_result == 1) grab_on_hit(p, 9, 16);
  return 0;
}

// The slide's grab.
int32_t pl24_sp15(PLW* p) {
  lift_off(p, 0x60000);
  return 0;
}

int32_t pl24_sp16(PLW* p) {
  slam_landing(p, 20, -28);
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl24_sp17(PLW* p) {
  throw_out(p, 42);
  return 0;
}

int32_t pl24_sp18(PLW* p) {
  pl24_fall_to(p, 13, 21);
  return 0;
}

// The air grab (from the jump attack and from the wall move).
int32_t pl24_sp19(PLW* p) {
  lift_off(p, 0x40000);
  return 0;
}

int32_t pl24_sp1a(PLW* p) {
  if (pl24_fall_to(p, pl24_next_step(p), 17)) {
    throw_call::catch_hosei0(p);
    slam(p, -46);
    down_call::catch_dm_calc(p, 41);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl24_sp1b(PLW* p) {
  throw_out(p, 83);
  return 0;
}

int32_t pl24_sp1c(PLW* p) {
  pl24_fall_to(p, 13, 18);
  return 0;
}

// Turned from the backward run: braking, then the forward run.
int32_t pl24_sp1e(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (mv_marker(p) != 0) return 0;
  mv_goto(p, 1);
  start_forward_run(p);
  pl_fstep_sd(p);
  return 0;
}

// ---- Special 10: backward run ----

int32_t pl24_spa0(PLW* p) {
  if (pl_direction(p) != 0) {
    mv_goto(p, 6);
    p->wk.accel_x = pl24_against_run(p, 0x8000);
  } else {
    p->wk.accel_x = 0;
    p->wk.speed_x = pl24_backward(p, run_speed);
    p->wk.timer0 = run_frames;
    mv_advance(p);
  }
  mv_anim(p, 2, 61);
  return 0;
}

int32_t pl24_spa_set0(PLW* p) { return backward_exit(p, 2, 60); }
int32_t pl24_spa_set1(PLW* p) { return backward_exit(p, 3, 63); }
int32_t pl24_spa_set2(PLW* p) { return backward_exit(p, 4, 64); }

int32_t pl24_spa1(PLW* p) {
  uint16_t pressed = pl24_pressed(p);
  if (human(p)) {
    if ((pressed & light_kick) != 0) return pl24_spa_set0(p);
    if ((pressed & medium_kick) != 0) return pl24_spa_set1(p);
    if ((pressed & heavy_kick) != 0) return pl24_spa_set2(p);
  } else if (p->wk.timer0 < 20) {
    switch (pl24_cpu_word(p) & 15) {
      case 0:
        return pl24_spa_set0(p);
      case 1:
        return pl24_spa_set1(p);
      case 2:
        return pl24_spa_set2(p);
      default:
        break;
    }
  }
  if (run_over(p)) return pl24_spa_set0(p);
  mv_animate(p);
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  return 0;
}

int32_t pl24_spa2(PLW* p) { return glide_to_end(p); }
int32_t pl24_spa3(PLW* p) { return kick_to_jump(p, 1); }
int32_t pl24_spa4(PLW* p) { return kick_to_jump(p, 255); }

int32_t pl24_spa6(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (mv_marker(p) != 0) return 0;
  mv_goto(p, 1);
  p->wk.accel_x = 0;
  p->wk.speed_x = pl24_backward(p, run_speed);
  p->wk.timer0 = run_frames;
  pl_fstep_sd(p);
  return 0;
}

// ---- Special 2: air grab to the screen edge ----

int32_t pl24_sp20(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 4);
  return 0;
}

int32_t pl24_sp21(PLW* p) {
  fall(p);
  if (mv_land(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!mv_take_any_marker(p)) return 0;
  static const int32_t reach[3] = {4, 8, 12};
  uint32_t s = mv_strength(p);
  mv_move_forward(p, mv_by_strength(reach, s, "pl24_sp21 strength"));
  PLW* o = pl_opponent(p);
  if (o->airborne != 0 && pl24_call::jp_catch_ck0(p, o, static_cast<int32_t>(77 + s)) != 0) {
    mv_advance(p);
    move_call::super_add(p, 4);
    mv_anim(p, 2, 22);
    mv_caught(p, false);
    throw_call::catch_hosei0(p);
  }
  return 0;
}

// The flight's speed is taken once, from the camera of this frame (kept: a camera that moves
// later does not change it).
int32_t pl24_sp22(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) {
    mv_advance(p);
    mv_speed_y_accel_x(p, 0x30000, 0);
    p->wk.accel_y = -0x2000;
    p->wk.speed_x = pl24_edge_flight_speed(p);
    move_call::VorqSnd_pl_vo_Req(p, 8);
    grab_call::VorqSnd_cm_vo_Req(p, 84);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl24_sp23(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  if (!pl24_wall_reached(p, static_cast<uint8_t>(p->wk.facing + 1))) {
    throw_call::catch_hosei0(p);
    return 0;
  }
  mv_advance(p);
  pl24_call::ef_sp_wall_hit_set(p, -32, 62);
  pl24_wall_hit(p, static_cast<int32_t>(71 + mv_strength(p)));
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl24_sp24(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) {
    mv_speeds(p, pl24_backward(p, 0x40000), 0x40000, 0, -0x8000);
    mv_advance(p);
    play_call::pl_trijump_sd(p);
    move_call::VorqSnd_pl_vo_Req(p, 25);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

// The landing keeps +343 set.
int32_t pl24_sp25(PLW* p) {
  fall(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    mv_anim(p, 2, 23);
    down_call::catch_dm_calc(p, static_cast<int32_t>(77 + mv_strength(p)));
    slam(p, -24);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

// Marker 1 lets go once (it becomes 255).
int32_t pl24_sp26(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 255;
    move_call::catch_out(p, 45);
  }
  if (p->wk.frame_b2 == 0) pl24_hop(p, pl24_forward(p, 0x30000), 0x40000);
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl24_sp27(PLW* p) {
  pl24_fall_to(p, pl24_next_step(p), 24);
  return 0;
}

int32_t pl24_sp28(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Special 3: wall moves ----

int32_t pl24_sp30(PLW* p) {
  p->wk.facing = p->edge_pushed == 1 ? 1 : 0;
  uint32_t s = mv_strength(p);
  if (s == 1 || s == 2) {
    bool kick = p->attack_kind != 0;
    mv_goto(p, kick ? 4 : 6);
    move_call::super_add(p, 4);
    mv_anim(p, 2, kick ? 25 : 27);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, 29);
  return 0;
}

// The cling; the punch version jumps off the wall on +177 as a forward jump at half its rise.
int32_t pl24_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    mv_speeds(p, 0, 0, 0, -0x6000);
    mv_advance(p);
  }
  if (p->attack_kind != 0 || p->wk.frame_b2 == 0) return 0;
  p->jump_kind = 0;
  p->airborne = 1;
  play_call::pl_jump_set(p);
  p->wk.speed_x = p->wk.facing != 0 ? 0x78000 : -0x78000;
  mv_goto(p, 1);
  pl_direction(p) = 1;
  const int32_t* kind1 = port_at<const int32_t>(p->rates[0] + 16);
  p->wk.speed_y = kind1[1] >> 1;
  p->wk.accel_x = p->wk.facing != 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(kind1[2])) : kind1[2];
  p->wk.accel_y = kind1[3];
  pl_char_set(p, 0, 19);
  play_call::pl_trijump_sd(p);
  return 0;
}

int32_t pl24_sp32(PLW* p) {
  pl24_fall_to(p, pl24_next_step(p), 30);
  return 0;
}

int32_t pl24_sp33(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl24_sp34(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x8000;
  mv_advance(p);
  bool heavy = mv_strength(p) == 2;
  p->wk.speed_x = pl24_forward(p, heavy ? 0x80000 : 0x20000);
  p->wk.speed_y = heavy ? -0x10000 : -0x20000;
  return 0;
}

int32_t pl24_sp35(PLW* p) {
  pl24_fall_to(p, 3, 26);
  return 0;
}

int32_t pl24_sp36(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  mv_speed_y_accel_x(p, 0, 0);
  p->wk.accel_y = -0x6000;
  mv_advance(p);
  p->wk.speed_x = pl24_forward(p, mv_strength(p) == 2 ? 0x80000 : 0x40000);
  return 0;
}

// Sliding down the wall: grounded it skids on; on +177 it grabs an opponent on the ground and
// goes on as special 1's air grab.
int32_t pl24_sp37(PLW* p) {
  fall(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    p->wk.speed_x = pl24_forward(p, 0x60000);
    p->wk.accel_x = pl24_against_run(p, 0x6000);
    p->wk.accel_y = -0x6000;
    p->wk.speed_y = 0;
    mv_advance(p);
    mv_anim(p, 2, 28);
    play_call::pl_land_sd(p);
    play_call::land_pos_set(p);
    play_call::ef_gr_set(p, 0, 0);
    return 0;
  }
  PLW* o = pl_opponent(p);
  if (p->wk.frame_b2 != 0 && o->airborne == 0 && pl24_call::jp_catch_ck0(p, o, 47) != 0) {
    mv_goto(p, 9);
    p->special_no = 1;
    mv_anim(p, 2, 16);
    mv_caught(p, false);
    move_call::VorqSnd_pl_vo_Req(p, 38);
    throw_call::catch_hosei1(p);
  }
  return 0;
}

int32_t pl24_sp38(PLW* p) { return glide_to_end(p); }

}  // extern "C"
