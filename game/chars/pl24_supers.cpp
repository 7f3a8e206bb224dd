// Character 0x24's specials 4, 8 and 9 and supers 5-7: three beats that cost vitality and end in
// a back hop (and their guard-cancel twin), the taunt, the dash into a rising blow, the grab
// that carries the opponent from wall to wall and drops it, and the run with a kick.
#include "game/chars/pl24.h"

#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"

namespace {


// The beats: three marked frames, then the hop's animation; the following effect is made once,
// on the first marked frame.
void beats(PLW* p, uint32_t hop_anim) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return;
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  if (was == 1) {
    mv_advance(p);
    mv_anim(p, 2, hop_anim);
  }
  if (p->wk.kind[1] == 1) {
    p->wk.kind[1] = 0;
    pl24_call::pls24_set(p, 1);
  }
}

void hop_back_at_marker_0(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) pl24_hop(p, pl24_backward(p, 0x40000), 0x40000);
}

void fall(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
}

// The side's vitality setting that waives the cost of special 4.
constexpr uint8_t free_vitality_setting = 3;
constexpr int16_t beat_cost = 600;

uint8_t& started_in_air(PLW* p) { return p->wk.count143; }  // +143
int16_t& extra_trips(PLW* p) { return p->wk.timer1; }       // +30
uint8_t& wall_side(PLW* p) { return pl_direction(p); }      // +34: 1 left, 2 right

// The thrown opponent strikes the wall: damage by level.
void wall_hit(PLW* p) { pl24_wall_hit(p, static_cast<int32_t>(80 + mv_strength(p))); }

void hosei(PLW* p) { throw_call::catch_hosei0(p); }

}  // namespace

extern "C" {

// ---- Special 4: three beats at a price ----

int32_t pl24_sp40(PLW* p) {
  p->attack_result = 0;
  p->wk.kind[1] = 1;
  p->wk.timer0 = 3;
  mv_advance(p);
  if (sys_work()->recovery[pl_side(p)] != free_vitality_setting) {
    // Kept as the game has it: a result of 0 or less, as an s16, leaves 0.
    int16_t v = static_cast<int16_t>(p->vitality - beat_cost);
    p->vitality = v <= 0 ? 0 : v;
  }
  mv_anim(p, 2, 8);
  return 0;
}

int32_t pl24_sp41(PLW* p) {
  beats(p, 9);
  return 0;
}

int32_t pl24_sp42(PLW* p) {
  hop_back_at_marker_0(p);
  return 0;
}

int32_t pl24_sp43(PLW* p) {
  pl24_fall_to(p, pl24_next_step(p), 10);
  return 0;
}

// ---- Special 9: guard cancel ----

int32_t pl24_sp90(PLW* p) {
  p->wk.kind[1] = 1;
  p->wk.timer0 = 3;
  mv_advance(p);
  mv_anim(p, 2, 55);
  return 0;
}

int32_t pl24_sp91(PLW* p) {
  beats(p, 56);
  return 0;
}

int32_t pl24_sp92(PLW* p) {
  hop_back_at_marker_0(p);
  return 0;
}

// Its landing leaves the fighter's height as it is.
int32_t pl24_sp93(PLW* p) {
  fall(p);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  mv_anim(p, 2, 57);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

// ---- Special 8: taunt ----

int32_t pl24_sp80(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::VorqSnd_pl_vo_Req(p, 17);
  p->wk.timer0 = 84;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

int32_t pl24_sp81(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 > 0) p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0 && pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 58);
  }
  return 0;
}

// ---- Super 5: dash and rising blow ----

int32_t pl24_sp50(PLW* p) { return mv_super_set_up(p, 49 + mv_strength(p)); }

int32_t pl24_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), 32, 80); }

int32_t pl24_sp52(PLW* p) {
  if (mv_flash_end(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = pl24_forward(p, 0x100000);
  }
  return 0;
}

int32_t pl24_sp53(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    pl_rate_add_x(p);
  } else if (mv_take_marker(p, 2)) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
    uint32_t s = mv_strength(p);
    if (s <= 2) {
      p->wk.accel_y = -0x6000;
      p->wk.speed_y = static_cast<int32_t>(0x40000 + 0x20000 * s);
      p->airborne = 1;
    }
  }
  return 0;
}

int32_t pl24_sp54(PLW* p) {
  pl24_fall_to(p, pl24_next_step(p), 52);
  return 0;
}

// ---- Super 7: run with kick ----

int32_t pl24_sp70(PLW* p) { return mv_super_set_up(p, 40 + mv_strength(p)); }

int32_t pl24_sp71(PLW* p) { return mv_flash_start(p, mv_marker2(p), 10, 53); }

int32_t pl24_sp72(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::super_time_set(p);
  }
  return 0;
}

int32_t pl24_sp73(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = pl24_forward(p, 0x60000);
  p->wk.timer0 = 60;
  mv_advance(p);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

// Running 60 frames unless a kick is pressed.
int32_t pl24_sp74(PLW* p) {
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  if (was == 1) {
    mv_goto(p, 6);
    p->wk.accel_x = pl24_against_run(p, 0x4000);
    mv_anim(p, 2, 65);
    return 0;
  }
  mv_animate(p);
  pl_rate_add_x(p);
  if ((pl24_pressed(p) & 0x70) != 0) {
    p->wk.timer0 = 24;
    p->wk.speed_x = pl24_forward(p, 0x80000);
    mv_advance(p);
    mv_anim(p, 2, 43 + mv_strength(p));
  }
  return 0;
}

// The kick moves on 24 unmarked frames before the follow-through.
int32_t pl24_sp75(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_rate_add_x(p);
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  if (was == 1) {
    p->wk.accel_x = pl24_against_run(p, 0x4000);
    mv_advance(p);
    mv_anim(p, 2, 46 + mv_strength(p));
  }
  return 0;
}

int32_t pl24_sp76(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    p->wk.frame_b2 = 0;
    play_call::ef_smoke_dash_set(p, p->wk.facing);
  }
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Super 6: wall-to-wall grab ----

int32_t pl24_sp60(PLW* p) {
  p->wk.kind[1] = 0;
  extra_trips(p) = 1;
  mv_advance(p);
  move_call::combo_calc(p);
  bool air = p->airborne != 0;
  started_in_air(p) = air ? 1 : 0;
  mv_anim(p, 2, air ? 38 : 3);
  return 0;
}

int32_t pl24_sp61(PLW* p) {
  if (mv_marker(p) != 0) {
    p->super_freeze = 1;
    mv_advance(p);
    if (p->airborne == 0) {
      move_call::pl_spcom_ef(p, 32, 48);
    } else {
      pl_rate_clr(p);
      p->wk.accel_y = -0x6000;
      move_call::pl_spcom_ef(p, 30, 64);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl24_sp62(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The reach: on the ground it ends with its animation, in the air with its landing (moving on
// marked frames); each +177 frame is a grab test.
int32_t pl24_sp63(PLW* p) {
  mv_animate(p);
  bool air = p->airborne != 0;
  if (!air && pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (air && mv_marker(p) != 0) {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      p->airborne = 0;
      play_call::pl_land_sd(p);
      play_call::land_pos_set(p);
      play_call::ef_gr_set(p, 0, 0);
      play_call::pl_to_normal(p);
      return 0;
    }
  }
  if (mv_take_marker2(p) == 0) return 0;
  uint32_t s = mv_strength(p);
  if (air) {
    static const int32_t reach[3] = {4, 8, 12};
    mv_move_forward(p, mv_by_strength(reach, s, "pl24_sp63 strength"));
    PLW* o = pl_opponent(p);
    if (o->airborne != 0 && pl24_call::jp_catch_ck0(p, o, static_cast<int32_t>(48 + s)) != 0) {
      mv_advance(p);
      throw_call::ok_catch(p);
      mv_anim(p, 2, 39);
      throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
      throw_call::catch_hosei0(p);
    }
  } else if (throw_call::catch_check(p, static_cast<int32_t>(74 + s)) != 0) {
    mv_advance(p);
    throw_call::ok_catch(p);
    mv_anim(p, 2, 31);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    throw_call::catch_hosei1(p);
  }
  return 0;
}

// The leap toward the wall ahead: the first at the speed that reaches the screen edge, the
// extra one at a fixed 12.0.
int32_t pl24_sp64(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    wall_side(p) = p->wk.facing != 0 ? 2 : 1;
    if (extra_trips(p) != 0) {
      p->wk.accel_y = -0x6000;
      p->wk.speed_y = 0x60000;
      p->wk.accel_x = 0;
      p->wk.speed_x = pl24_edge_flight_speed(p);
    } else {
      mv_speeds(p, pl24_forward(p, 0xC0000), 0x40000, 0, -0x4000);
      move_call::VorqSnd_pl_vo_Req(p, 35);
      grab_call::VorqSnd_cm_vo_Req(p, 84);
    }
  }
  if (p->wk.frame_b2 != 0) {
    throw_call::catch_hosei1(p);
  } else {
    hosei(p);
  }
  return 0;
}

int32_t pl24_sp65(PLW* p) {
  fall(p);
  if (pl24_wall_reached(p, wall_side(p))) {
    mv_advance(p);
    pl24_call::ef_sp_wall_hit_set(p, -32, 62);
    wall_hit(p);
    mv_anim(p, 2, 32);
  }
  hosei(p);
  return 0;
}

// Back across to the wall behind.
int32_t pl24_sp66(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    mv_speeds(p, pl24_backward(p, 0xC0000), 0x40000, 0, -0x4000);
    wall_side(p) = p->wk.facing != 0 ? 1 : 2;
    mv_advance(p);
    bool last_of_level_2 = mv_strength(p) == 2 && extra_trips(p) == 0;
    move_call::VorqSnd_pl_vo_Req(p, last_of_level_2 ? 36 : 34);
    grab_call::VorqSnd_cm_vo_Req(p, 84);
  }
  hosei(p);
  return 0;
}

// The wall behind: its spark faces that wall. Level 2 makes one more trip.
int32_t pl24_sp67(PLW* p) {
  fall(p);
  if (pl24_wall_reached(p, wall_side(p))) {
    p->wk.facing ^= 1;
    pl24_call::ef_sp_wall_hit_set(p, -32, 62);
    p->wk.facing ^= 1;
    wall_hit(p);
    uint32_t s = mv_strength(p);
    if (s == 2 && extra_trips(p) != 0) {
      mv_goto(p, 4);
      extra_trips(p) = static_cast<int16_t>(extra_trips(p) - 1);
      mv_anim(p, 2, 37);
    } else {
      mv_advance(p);
      mv_anim(p, 2, s == 0 ? 33 : 36);
    }
  }
  hosei(p);
  return 0;
}

int32_t pl24_sp68(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    mv_speeds(p, pl24_forward(p, 0x60000), 0xA0000, 0, 0);
    p->wk.timer0 = 24;
    mv_advance(p);
    grab_call::VorqSnd_cm_vo_Req(p, 84);
  }
  hosei(p);
  return 0;
}

// The drop: the rise ends after 24 frames; levels 1 and 2 make the effect once on the way down.
int32_t pl24_sp69(PLW* p) {
  fall(p);
  int16_t was = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(was - 1);
  uint32_t s = mv_strength(p);
  if (was == 1) {
    mv_speeds(p, 0, -0x10000, 0, -0x8000);
    move_call::VorqSnd_pl_vo_Req(p, s == 2 ? 39 : 37);
    if (s == 1 || s == 2) p->wk.kind[1] = 1;
  }
  if (p->wk.speed_y < 0 && p->wk.kind[1] == 1 && p->wk.y_int <= 95) {
    pl24_call::pls24_set(p, 0);
    p->wk.kind[1] = 0;
  }
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    mv_anim(p, 2, 34);
    play_call::pl_land_sd(p);
    play_call::land_pos_set(p);
    play_call::ef_gr_set(p, 0, 0);
    move_call::ef_sp_gr_hit_set(p, -28, 0);
    pl24_opponent_kick_sound(p);
  }
  hosei(p);
  return 0;
}

// The release: the grab's record by where the super started.
int32_t pl24_sp6a(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    uint32_t s = mv_strength(p);
    move_call::catch_out(p, static_cast<int32_t>((started_in_air(p) != 0 ? 48 : 74) + s));
  }
  if (p->wk.frame_b2 == 0) {
    mv_speeds(p, pl24_backward(p, 0x40000), 0x40000, 0, -0x6000);
    mv_advance(p);
  }
  hosei(p);
  return 0;
}

int32_t pl24_sp6b(PLW* p) {
  pl24_fall_to(p, pl24_next_step(p), 35);
  return 0;
}

}  // extern "C"
