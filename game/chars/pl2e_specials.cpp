// Character 0x2e's specials: the shells (the thrown one, the one charged by holding the button,
// the one the player waits on, the sliding one and the air special's dive), the rising leap whose
// heavy version rises twice, the catching dash that carries the opponent into the wall, the
// dashing grab, the afterimage glide, the taunt and the guard-cancel leap. Steps that are 0x19's
// to the letter run 0x19's.
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2e.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl2e_call {

port_routine<uint32_t(PLW*, int32_t)> pshl2e_set{::pshl2e_set, ::pshl2e_set};
port_routine<void(PLW*, int32_t)> pls2e_set{::pls2e_set, ::pls2e_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_sp_wall_hit_set{::ef_sp_wall_hit_set, ::ef_sp_wall_hit_set};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};

}  // namespace pl2e_call

namespace {

using charge = mv_char_field<960, int16_t>;       // the charge's frames and level at once
using charge_frames = mv_char_field<960, uint8_t>;
using charge_level = mv_char_field<961, uint8_t>;  // 0-2
using dash_frames = mv_char_field<960, uint8_t>;   // the dashes' and carries' countdown

constexpr uint8_t charge_step = 24;  // frames a charge level takes
constexpr uint8_t carry_frames = 120;
constexpr uint16_t strength_buttons[3] = {0x100, 0x200, 0x400};  // in +1280
constexpr int32_t punch_glide_stop = 0x30000;
constexpr int32_t kick_glide_stop = 0x24000;

uint32_t b_of(const PLW* p) { return mv_strength(p); }
int32_t sb_of(const PLW* p) { return static_cast<int32_t>(mv_strength(p)); }
void bomb(PLW* p, int32_t dx, int32_t dy) { pl2e_call::ef_bomb_set(&p->wk, dx, dy); }

// Rising while the marker is 0; at the top of the rise `top` runs (true when it started a second
// rise), or else the fall starts at 0.5 on pose 2/fall_anim. Animates every frame.
int32_t rise(PLW* p, uint32_t fall_anim, bool (*top)(PLW*)) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    pl_rate_dir(p);
    if (p->wk.speed_y <= 0 && (top == nullptr || !top(p))) {
      p->wk.speed_x = 0x8000;
      mv_goto(p, 2);
      mv_anim(p, 2, fall_anim);
    }
  }
  mv_animate(p);
  return 0;
}

// The slide of move 5, stopping once its speed is spent.
void slide(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x <= 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
}

// One glide frame of moves 14-17; it ends at the screen edge it travels to, or once its speed
// has fallen to the version's stop.
int32_t glide(PLW* p) {
  int8_t dir = static_cast<int8_t>(pl_direction(p));
  if (dir != 0) {
    p->wk.x += p->wk.speed_x;
  } else {
    p->wk.x -= p->wk.speed_x;
  }
  mv_face_opponent(p);
  p->wk.speed_x += p->wk.accel_x;
  if ((dir == 1 && p->edge_pushed == 2) || (dir == 0 && p->edge_pushed == 1)) {
    p->roll_mark = 1;
    play_call::pl_land_sd(p);
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.speed_x > (p->attack_kind == 0 ? punch_glide_stop : kick_glide_stop)) {
    mv_animate(p);
    return 0;
  }
  play_call::pl_land_sd(p);
  play_call::pl_to_normal(p);
  return 0;
}

// Move 4's carry: on pose 2/26 at step 5.
void caught_4(PLW* p) {
  mv_anim(p, 2, 26);
  mv_goto(p, 5);
}

// The stop of a carry on the floor, on pose 2/anim at step `step`.
void stop_on_floor(PLW* p, uint8_t step, uint32_t anim) {
  p->airborne = 0;
  mv_goto(p, step);
  play_call::land_pos_set(p);
  mv_anim(p, 2, anim);
}

}  // namespace

bool pl2e_at_wall(const PLW* p) { return p->wk.facing != 0 ? p->wk.x_int >= 272 : p->wk.x_int <= -272; }

bool pl2e_strength_known(const PLW* p, const char* hole) {
  if (mv_strength(p) <= 2) return true;
  port_asm_hole(hole);
  return false;
}

bool pl2e_count_out(PLW* p) {
  uint8_t left = dash_frames::get(p);
  dash_frames::set(p, static_cast<uint8_t>(left - 1));
  return left == 1;
}

int32_t pl2e_dash(PLW* p, const pl2e_dash_ends& e) {
  pl_rate_add_x(p);
  if (pl2e_count_out(p) || p->edge_pushed != 0 || p->pushing != 0) {
    mv_goto(p, e.stopped_step);
    mv_anim(p, 2, e.stopped_anim);
    return 0;
  }
  int8_t contact = static_cast<int8_t>(p->attack_result);
  if (contact == 1) {
    throw_call::ok_catch(p);
    dash_frames::set(p, carry_frames);
    p->scroll_hold = 0;
    p->airborne = 1;
    p->wk.accel_y = -0x3000;
    p->wk.speed_x = 0xA0000;
    p->wk.speed_y = 0x18000;
    e.caught(p);
    move_call::rate_x_dir(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    return 0;
  }
  if (contact < 0) {
    mv_anim(p, 2, e.guarded_anim);
    mv_goto(p, 6);
    return 0;
  }
  mv_animate(p);
  if (e.clears_marker_1 && p->wk.speed_y == 0 && mv_marker(p) == 1) p->wk.frame_b3 = 0;
  return 0;
}

void pl2e_carry_landing(PLW* p, uint32_t anim, int32_t smoke) {
  if (!mv_landed(p)) return;
  p->airborne = 0;
  play_call::land_pos_set(p);
  p->wk.speed_y = 0;
  p->wk.accel_y = 0;
  mv_anim(p, 2, anim);
  move_call::ef_smoke_attack_set(p, smoke);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
}

extern "C" {

// ---- Move 0: the thrown shell; no recovery step ----

int32_t pl2e_sp00(PLW* p) { return mv_gauge_start(p, 0); }

int32_t pl2e_sp01(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 2)) pl2e_call::pshl2e_set(p, 0);
  mv_animate(p);
  return 0;
}

// ---- Move 1: the shell charged while the strength's button is held ----

int32_t pl2e_sp10(PLW* p) {
  charge::set(p, 0);
  p->attacking = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl2e_sp11(PLW* p) { return pl19_sp11(p); }

// Every 24 frames the level rises (pose 2/(4 + level)); the strength's button let go, or a
// fourth 24 frames at level 2, releases with the level as the strength. A CPU releases at once.
int32_t pl2e_sp12(PLW* p) {
  if (p->cpu == 0) {
    uint8_t c = charge_frames::get(p);
    charge_frames::set(p, static_cast<uint8_t>(c + 1));
    bool raised = true;
    if (c == charge_step) {
      charge_frames::set(p, 0);
      uint8_t level = charge_level::get(p);
      uint8_t up = level < 2 ? static_cast<uint8_t>(level + 1) : 2;
      charge_level::set(p, up);
      mv_anim(p, 2, 4u + up);
      raised = level < 2;
    }
    uint32_t s = b_of(p);
    bool held = s > 2 || (p->lever_opponent[0] & strength_buttons[s]) != 0;
    if (raised && held) {
      mv_animate(p);
      return 0;
    }
  }
  p->attacking = 1;
  p->strength = charge_level::get(p);
  mv_goto(p, 3);
  mv_anim(p, 2, 7);
  mv_animate(p);
  return 0;
}

int32_t pl2e_sp13(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) pl2e_call::pshl2e_set(p, 1);
  return 0;
}

// ---- Move 2: the shell the player waits on ----

int32_t pl2e_sp20(PLW* p) { return mv_gauge_start(p, 8); }

int32_t pl2e_sp21(PLW* p) {
  if (mv_take_marker(p, 2)) {
    mv_advance(p);
    pl2e_call::pshl2e_set(p, 2);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2e_sp22(PLW* p) { return pl19_sp22(p); }

// ---- Move 3: the rising leap; the heavy one rises a second time ----

int32_t pl2e_sp30(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  if (pl2e_strength_known(p, "pl2e_sp30: strength")) {
    static constexpr int32_t rise_y[3] = {0x50000, 0x70000, 0x50000};
    static constexpr int32_t gravity[3] = {-0x6000, -0x6000, -0x4000};
    uint32_t b = b_of(p);
    p->wk.speed_y = rise_y[b];
    p->wk.accel_y = gravity[b];
    p->wk.speed_x = 0x8000 + sb_of(p) * 0x4000;
  }
  p->wk.accel_x = 0;
  mv_anim(p, 2, 14 + b_of(p));
  return 0;
}

int32_t pl2e_sp31(PLW* p) {
  auto heavy_top = [](PLW* q) {
    if (b_of(q) != 2) return false;
    mv_speeds(q, 0x38000, 0x48000, 0, -0x4000);
    mv_goto(q, 4);
    mv_anim(q, 2, 77);
    return true;
  };
  return rise(p, 17 + b_of(p), heavy_top);
}

int32_t pl2e_sp32(PLW* p) { return pl19_sp32(p); }

int32_t pl2e_sp34(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_y <= 0) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x10000;
    mv_goto(p, 2);
  }
  mv_animate(p);
  return 0;
}

// ---- Move 4: the catching dash that carries the opponent into the wall ----

int32_t pl2e_sp40(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  if (pl2e_strength_known(p, "pl2e_sp40: strength")) {
    dash_frames::set(p, static_cast<uint8_t>(30 + 15 * b_of(p)));
    p->wk.speed_x = 0x60000 + sb_of(p) * 0x10000;
  }
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 23);
  return 0;
}

int32_t pl2e_sp41(PLW* p) { return pl19_sp41(p); }

int32_t pl2e_sp42(PLW* p) { return pl2e_dash(p, pl2e_dash_ends{3, 25, 27, caught_4, true}); }

// The carry to the wall ahead, at most 120 frames; landing does not end it.
int32_t pl2e_sp45(PLW* p) {
  p->scroll_hold = 0;
  pl_opponent(p)->scroll_hold = 0;
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  pl2e_carry_landing(p, 29, 16);
  if (pl2e_at_wall(p)) {
    stop_on_floor(p, 6, 28);
    pl2e_call::ef_sp_wall_hit_set(p, -112, 72);
    return 0;
  }
  if (pl2e_count_out(p)) {
    stop_on_floor(p, 6, 28);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl2e_sp46(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    static constexpr int32_t rows[3] = {25, 26, 27};
    move_call::catch_out(p, mv_by_strength(rows, b_of(p), "pl2e_sp46: strength"));
    bomb(p, -112, 80);
    down_call::cam_shake_set(3);
  }
  return 0;
}

// ---- Move 5: the sliding shell; its speeds act only once it slides (steps 2 and 3) ----

int32_t pl2e_sp50(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 45 + b_of(p));
  if (pl2e_strength_known(p, "pl2e_sp50: strength")) {
    bool sliding = b_of(p) != 0;
    p->wk.speed_x = sliding ? 0x54000 : 0;
    p->wk.accel_x = sliding ? -0x4000 : 0;
  }
  return 0;
}

int32_t pl2e_sp51(PLW* p) { return pl19_sp51(p); }

int32_t pl2e_sp52(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 49 + b_of(p));
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    pl2e_call::pshl2e_set(p, 3);
  }
  if (mv_marker(p) != 0) slide(p);
  return 0;
}

int32_t pl2e_sp53(PLW* p) { return pl19_sp53(p); }

// ---- Move 6: the air special, its shell made at once, then the dive ----

int32_t pl2e_sp60(PLW* p) {
  mv_gauge_start(p, 30);
  pl2e_call::pshl2e_set(p, 4);
  return 0;
}

int32_t pl2e_sp61(PLW* p) { return pl19_sp61(p); }

int32_t pl2e_sp62(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    mv_anim(p, 2, 33);
  }
  return 0;
}

// ---- Move 8: the dashing grab ----

int32_t pl2e_sp80(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 68 + b_of(p));
  return 0;
}

// The grab dash starts 63 ahead unless the opponent stands on the floor closer than 64.
int32_t pl2e_sp81(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_advance(p);
  if (pl2e_strength_known(p, "pl2e_sp81: strength")) {
    static constexpr uint8_t frames[3] = {10, 30, 30};
    mv_speeds(p, 0x70000 + sb_of(p) * 0x18000, 0, 0, 0);
    dash_frames::set(p, frames[b_of(p)]);
  }
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 71 + b_of(p));
  if (!(pl_opponent(p)->airborne == 0 && p->distance < 64)) mv_move_forward(p, 63);
  pl2e_call::pls2e_set(p, 5);
  return 0;
}

int32_t pl2e_sp82(PLW* p) {
  pl_rate_add_x(p);
  if (pl2e_count_out(p)) {
    mv_goto(p, 3);
    mv_anim(p, 2, 75);
    return 0;
  }
  if (throw_call::catch_check(p, 38) != 0) {
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    mv_goto(p, 4);
    mv_anim(p, 2, 74);
  }
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl2e_call::pls2e_set(p, 6);
  return 0;
}

// The medium grab lets go with entry 98, not 68.
int32_t pl2e_sp84(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl2e_call::pls2e_set(p, 4);
  if (mv_take_marker(p, 1)) {
    static constexpr int32_t rows[3] = {67, 98, 68};
    move_call::catch_out(p, mv_by_strength(rows, b_of(p), "pl2e_sp84: strength"));
    bomb(p, -66, 131);
  }
  return 0;
}

// ---- Move 10: the taunt; move 11: the guard-cancel leap ----

int32_t pl2e_spa0(PLW* p) { return pl19_spa0(p); }
int32_t pl2e_spb0(PLW* p) { return pl19_spb0(p); }
int32_t pl2e_spb1(PLW* p) { return pl19_spb1(p); }
int32_t pl2e_spb2(PLW* p) { return pl19_spb2(p); }

// ---- Moves 14-17: the afterimage glide, the punch one from 8.0, the kick one from 11.5 ----

int32_t pl2e_spe0(PLW* p) {
  p->cc_jump_check = 1;
  p->attacking = 0;
  p->wk.accel_x = -0x3000;
  mv_advance(p);
  p->wk.speed_x = p->attack_kind == 0 ? 0x80000 : 0xB8000;
  play_call::ef_zanzo_set(p, 3);
  mv_anim(p, 2, 76);
  return 0;
}

// The glide starts on the first marked frame.
int32_t pl2e_spe1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_goto(p, 2);
  return glide(p);
}

int32_t pl2e_spe2(PLW* p) { return glide(p); }

}  // extern "C"
