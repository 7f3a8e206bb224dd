// Character 0x1e's thirteen special moves: the taunt, a dash, the heal super, two orders to the
// companion, a dive, the ride on the companion with its two moves from the air, the flash super
// that sends the companion swooping, a two-hit strike, the diving super with its catch and the
// guard cancel. Several steps only write a command into +960, which the companion takes in the
// same frame (it moves after both players).
#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/pl07.h"
#include "game/chars/pl1e.h"
#include "game/chars/pl2f.h"
#include "game/player/command_row.h"
#include "game/player/throw_calls.h"

namespace pl1e_call {

port_routine<uint32_t(WORK*, int32_t, int32_t)> pshl1e_set{::pshl1e_set, ::pshl1e_set};
port_routine<int32_t(PLW*, int32_t, int32_t)> pshl1e_set2{::pshl1e_set2, ::pshl1e_set2};
port_routine<int32_t(PLW*)> cmd_KKK_check{::cmd_KKK_check, ::cmd_KKK_check};
port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req{::VorqSnd_wk_vo_Req, ::VorqSnd_wk_vo_Req};

}  // namespace pl1e_call

// ---- The special moves' step dispatchers ----

PL_SPX(pl1e_sp0, pl1e_sp0_tbl__459)
PL_SPX(pl1e_sp1, pl1e_sp1_tbl__468)
PL_SPX(pl1e_sp2, pl1e_sp2_tbl__504)
PL_SPX(pl1e_sp3, pl1e_sp3_tbl__559)
PL_SPX(pl1e_sp4, pl1e_sp4_tbl__574)
PL_SPX(pl1e_sp5, pl1e_sp5_tbl__609)
PL_SPX(pl1e_sp6, pl1e_sp6_tbl__624)
PL_SPX(pl1e_sp7, pl1e_sp7_tbl__726)
PL_SPX(pl1e_sp8, pl1e_sp8_tbl__753)
PL_SPX(pl1e_sp9, pl1e_sp9_tbl__778)
PL_SPX(pl1e_spa, pl1e_spa_tbl__812)
PL_SPX(pl1e_spb, pl1e_spb_tbl__859)
PL_SPX(pl1e_spc, pl1e_spc_tbl__969)

namespace {

namespace f = pl1e_field;

constexpr uint16_t light_punch = 0x100, medium_punch = 0x200, heavy_punch = 0x400;
constexpr uint16_t light_kick = 0x10, medium_kick = 0x20, heavy_kick = 0x40;
constexpr int32_t ride_gravity = -0x5000;  // -0.3125
constexpr int16_t ride_time = 360;
constexpr int16_t heal_frames = 130, heal_every = 10, heal_amount = 300;
// Special 11's finishing hits by strength (the program's own constant).
constexpr int32_t wantoba_hits[3] = {2, 2, 4};

uint32_t s_of(const PLW* p) { return mv_strength(p); }
void anim(PLW* p, uint32_t n) { mv_anim(p, 2, n); }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
int32_t negate(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }
// A speed negated when +164 is set (the tables hold it for facing 0).
int32_t by_facing(const PLW* p, int32_t v) { return p->wk.facing != 0 ? negate(v) : v; }
// A slow-down of +0.5 against the facing.
int32_t brake(const PLW* p) { return p->wk.facing != 0 ? -0x8000 : 0x8000; }
bool opposite_signs(int32_t a, int32_t b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }
// x moves only while the acceleration still works against the speed.
void slow_down(PLW* p) {
  if (opposite_signs(p->wk.speed_x, p->wk.accel_x)) pl_rate_add_x(p);
}
// "Counts down; when it was already 0": the count before the decrement.
int16_t count_down(int16_t& counter) {
  int16_t was = counter;
  counter = static_cast<int16_t>(was - 1);
  return was;
}
uint16_t pressed(const PLW* p) { return p->lever_face[lever_pressed]; }

bool round_goes_on(const PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  return s->time_over == 0 && s->ko == 0 && s->join_hold == 0 && p->round_result == 0;
}

// The companion the fighter's +20 names, or nullptr before one was made.
WORK* companion(const PLW* p) { return p->wk.target != 0 ? work_at(p->wk.target) : nullptr; }

// An x and y speed pair of a strength table, x negated when +164 is set.
void speeds_by_facing(PLW* p, const int32_t* row) {
  if (row == nullptr) return;
  p->wk.speed_x = by_facing(p, row[0]);
  p->wk.speed_y = row[1];
}

// The end: bit 7 of +179 after this frame's animation.
bool animate_to_end(PLW* p) {
  mv_animate(p);
  return pl_anim_ended(p);
}

// The landed slide: on while the braking lasts, crouching at the animation's end.
// The last step of three moves: at the animation's end, the crouch.
int32_t crouch_at_end(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

int32_t slide_to_sit(PLW* p) {
  slow_down(p);
  if (animate_to_end(p)) play_call::pl_to_sit(p);
  return 0;
}

// The leap up to the companion of specials 6 and 11.
void ride_take_off(PLW* p) {
  f::riding::set(p, 0);
  f::command::set(p, pl1e_cmd_ride);
  p->attacking = 0;
  mv_advance(p);
  pl_rate_clr(p);
  p->airborne = 1;
  p->wk.speed_y = 0x80000;
  p->wk.accel_y = ride_gravity;
  p->wk.timer0 = ride_time;
  play_call::pl_jump_sd(p);
  anim(p, 24);
  if (p->cpu != 0) p->wk.timer1 = 30;
}

// Mounted once 80 above the ground: sits 32 lower, on the companion.
bool mount_when_high(PLW* p, uint32_t riding_anim) {
  if (row_call::land_pos_ck2(p, -80) != 0) return false;
  anim(p, riding_anim);
  f::riding::set(p, 1);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int - 32);
  voice(p, 46);
  return true;
}

// A command to the companion on the animation's marker.
int32_t order_at_marker(PLW* p, uint8_t command) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  f::command::set(p, command);
  mv_advance(p);
  return 0;
}

// The hand-back of the strikes: to neutral, and without a follow-up straight into its next
// frame.
void strike_to_normal(PLW* p, bool skip_ahead) {
  play_call::pl_to_normal(p);
  if (!skip_ahead) return;
  p->wk.frame_timer = 1;
  mv_advance(p);
  mv_animate(p);
}

}  // namespace

extern "C" {

// ---- Special 0, taunt ----

int32_t pl1e_sp00(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 2);
  return 0;
}

// ---- Special 1, the dash ----

int32_t pl1e_sp10(PLW* p) {
  p->attack_attribute = 1;
  pl_rate_clr(p);
  return mv_gauge_start(p, 4);
}

int32_t pl1e_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  if (const int32_t* speed = MV_STRENGTH_ROW(int32_t, sp11_rate_t, 1, s_of(p))) p->wk.speed_x = by_facing(p, *speed);
  if (const uint8_t* time = MV_STRENGTH_ROW(uint8_t, sp11_time_t, 1, s_of(p))) p->wk.timer0 = *time;
  pl1e_call::pls1e_set(p, 2);
  return 0;
}

int32_t pl1e_sp12(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  const uint8_t* time = MV_STRENGTH_ROW(uint8_t, sp11_time_t, 1, s_of(p));
  if (time != nullptr && p->wk.timer0 == *time / 2) pl2f_call::pl_sliding_sd(p);
  if (count_down(p->wk.timer0) != 0) return 0;
  mv_advance(p);
  anim(p, 7 + s_of(p));
  p->wk.accel_x = brake(p);
  return 0;
}

int32_t pl1e_sp13(PLW* p) { return slide_to_sit(p); }

// ---- Special 2, the heal ----

int32_t pl1e_sp20(PLW* p) {
  f::special2_phase::set(p, 0);
  f::special2_count::set(p, 40);
  p->attacking = 0;
  p->strength = 2;
  mv_advance(p);
  move_call::combo_calc(p);
  anim(p, 10);
  f::command::set(p, pl1e_cmd_fly_away);
  return 0;
}

int32_t pl1e_sp21(PLW* p) {
  if (mv_marker(p) != 0) {
    p->super_freeze = 1;
    mv_advance(p);
    pl07_call::pl_spcom_ef2(p, -1, 67);
    f::command::set(p, 0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1e_sp22(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->wk.timer0 = 1;
  p->wk.timer1 = heal_frames;
  pl1e_call::pls1e_set(p, 0);
  pl1e_call::pls1e_set(p, 1);
  voice(p, 44);
  return 0;
}

// 300 on the first frame and every 10 after, up to the limit, for at most 130 frames; two kicks
// at once or the round's end cut it short.
int32_t pl1e_sp23(PLW* p) {
  mv_animate(p);
  const SYSTEM_WORK* s = sys_work();
  if (pl1e_call::cmd_KKK_check(p) != 0 || s->ko != 0 || s->time_over != 0 || s->join_hold != 0) p->wk.timer1 = 1;
  if (--p->wk.timer1 == 0) {
    mv_advance(p);
    return 0;
  }
  if (--p->wk.timer0 != 0) return 0;
  p->wk.timer0 = heal_every;
  int32_t limit = s->game_mode == 7 || s->game_mode == 2 ? p->vitality_max_27 : p->vitality_max;
  int32_t v = p->vitality + heal_amount;
  if (v > limit) {
    v = limit;
    mv_advance(p);
  }
  p->vitality = static_cast<int16_t>(v);
  return 0;
}

int32_t pl1e_sp24(PLW* p) {
  f::special2_phase::set(p, 1);
  f::special2_count::set(p, 40);
  mv_advance(p);
  return 0;
}

int32_t pl1e_sp25(PLW* p) {
  mv_animate(p);
  int16_t count = f::special2_count::get(p);
  f::special2_count::set(p, static_cast<int16_t>(count - 1));
  if (count != 0) return 0;
  mv_advance(p);
  anim(p, 11);
  return 0;
}

// ---- Specials 3 and 5: orders to the companion ----

int32_t pl1e_sp30(PLW* p) { return mv_gauge_start(p, 12); }
int32_t pl1e_sp31(PLW* p) { return order_at_marker(p, pl1e_cmd_dive); }
int32_t pl1e_sp50(PLW* p) { return mv_gauge_start(p, 21); }
int32_t pl1e_sp51(PLW* p) { return order_at_marker(p, pl1e_cmd_peck); }

// ---- Special 4, the dive ----

int32_t pl1e_sp40(PLW* p) {
  pl_rate_clr(p);
  return mv_gauge_start(p, 15);
}

int32_t pl1e_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  if (const int32_t* row = MV_STRENGTH_ROW(int32_t, sp41_rate_t_003CF990, 2, s_of(p))) {
    p->wk.speed_x = row[0];
    p->wk.speed_y = row[1];
  }
  if (const uint8_t* time = MV_STRENGTH_ROW(uint8_t, sp41_time_t_003CF9A8, 1, s_of(p))) p->wk.timer0 = *time;
  pl1e_call::pls1e_set(p, 3);
  return 0;
}

int32_t pl1e_sp42(PLW* p) {
  mv_animate(p);
  pl_rate_dir(p);
  if (count_down(p->wk.timer0) != 0) return 0;
  mv_advance(p);
  anim(p, 18);
  p->wk.accel_x = -0x3000;
  p->wk.accel_y = -0x6000;
  return 0;
}

int32_t pl1e_sp43(PLW* p) {
  mv_animate(p);
  if (p->wk.speed_x > 0) pl_rate_dir_x(p);
  pl_rate_add_y(p);
  if (!mv_land(p)) return 0;
  mv_advance(p);
  anim(p, 19);
  return 0;
}

int32_t pl1e_sp44(PLW* p) { return crouch_at_end(p); }

// ---- Special 6, the ride ----

int32_t pl1e_sp60(PLW* p) {
  ride_take_off(p);
  return 0;
}

int32_t pl1e_sp61(PLW* p) {
  pl_rate_add_y(p);
  mv_animate(p);
  if (mount_when_high(p, 25)) mv_advance(p);
  return 0;
}

int32_t pl1e_sp62(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_advance(p);
  anim(p, 26);
  return 0;
}

int32_t pl1e_sp63(PLW* p) {
  mv_animate(p);
  p->wk.facing = p->opponent_side;
  // Steered by the lever in 32 directions, 1.3 pixels a frame, between the ground and 128 above.
  if (const int8_t* dir = MV_STRENGTH_ROW(int8_t, lever_dir_t, 1, static_cast<uint16_t>(p->input_copy) & 0xFu)) {
    int32_t d = *dir;
    pl_direction(p) = static_cast<uint8_t>(d);
    if (d != -1) {
      if (p->wk.facing != 0) d = ((-d) % 32 + 32) % 32;
      pl_direction(p) = static_cast<uint8_t>(d);
      pl1e_rate_sub(&p->wk, 130);
    }
  }
  if (play_call::land_pos_ck(p) != 0) play_call::land_pos_set(p);
  if (row_call::land_pos_ck2(p, -128) == 0) {
    play_call::land_pos_set(p);
    p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 128);
  }
  // The companion's wing beat sways the rider.
  if (WORK* c = companion(p)) {
    if (const int16_t* sway = MV_STRENGTH_ROW(int16_t, yurayura_t, 1, c->frame_b2)) {
      p->wk.y_int = static_cast<int16_t>(p->wk.y_int + *sway);
    }
    c->frame_b2 = 0;
  }
  bool on = round_goes_on(p);
  if (p->cpu != 0) {
    if (on) {
      // The wait stops at 0, from where the lever bits are read every frame.
      if (p->wk.timer1 != 0) {
        p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
        return 0;
      }
      uint32_t bits = p->cpu_operand & 0xFu;
      if (bits != 1 && bits != 2) return 0;
      p->attacking = 1;
      mv_goto(p, 0);
      p->special_no = bits == 2 ? 8 : 7;
      p->strength = static_cast<uint8_t>((p->cpu_operand >> 13) & 7u);
      return 0;
    }
    mv_advance(p);
    if ((Rnd() & 1) == 0) {
      anim(p, 24);
    } else {
      anim(p, 30);
      p->attacking = 1;
    }
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    f::riding::set(p, 0);
    pl_rate_clr(p);
    p->wk.accel_y = ride_gravity;
    return 0;
  }
  if (pl_opponent(p)->vitality < 0) p->wk.timer0 = 1;
  uint16_t b = pressed(p);
  if ((b & (heavy_punch | heavy_kick)) == 0 && count_down(p->wk.timer0) >= 2 && on) {
    uint32_t attack = (b & light_punch) ? 28 : (b & medium_punch) ? 29 : (b & light_kick) ? 31 : (b & medium_kick) ? 32 : 0;
    if (attack != 0) {
      anim(p, attack);
      p->attacking = 1;
      mv_goto(p, 6);
    }
    return 0;
  }
  // Off the companion: a heavy button, the riding time run out or the round over.
  mv_advance(p);
  pl_rate_clr(p);
  p->wk.accel_y = ride_gravity;
  if (b & heavy_punch) {
    p->attacking = 1;
    uint16_t lever = pl_lever(p);
    p->wk.speed_x = (lever & pl_lever_forward) ? 0x30000 : (lever & pl_lever_back) ? -0x30000 : 0;
    p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 24);
    anim(p, 30);
  } else {
    anim(p, 24);
  }
  f::riding::set(p, 0);
  return 0;
}

int32_t pl1e_sp64(PLW* p) {
  mv_animate(p);
  pl_rate_dir(p);
  if (!mv_land(p)) return 0;
  mv_advance(p);
  anim(p, 27);
  return 0;
}

int32_t pl1e_sp65(PLW* p) { return crouch_at_end(p); }

int32_t pl1e_sp66(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (!animate_to_end(p)) return 0;
  anim(p, 26);
  p->attacking = 0;
  mv_goto(p, 3);
  return 0;
}

// ---- Special 7, the dive off the ride ----

int32_t pl1e_sp70(PLW* p) {
  mv_advance(p);
  anim(p, 33 + s_of(p));
  f::riding::set(p, 0);
  move_call::super_add(p, 4);
  pl_rate_clr(p);
  speeds_by_facing(p, MV_STRENGTH_ROW(int32_t, sefol_rate_t, 2, s_of(p)));
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 48);
  voice(p, 24);
  voice(p, 40);
  return 0;
}

int32_t pl1e_sp71(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_land(p)) return 0;
  mv_advance(p);
  anim(p, 36 + s_of(p));
  pl_rate_clr_y(p);
  p->wk.accel_x = brake(p);
  return 0;
}

int32_t pl1e_sp72(PLW* p) { return slide_to_sit(p); }

// ---- Special 8, the hop off the ride while the companion dives ----

int32_t pl1e_sp80(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  anim(p, 39);
  f::command::set(p, pl1e_cmd_dive);
  f::riding::set(p, 0);
  pl_rate_clr(p);
  mv_speeds(p, 0x10000, 0x50000, -0x400, ride_gravity);
  if (p->wk.facing != 0) {
    p->wk.speed_x = -0x10000;
    p->wk.accel_x = 0x400;
  }
  voice(p, 30);
  return 0;
}

int32_t pl1e_sp81(PLW* p) {
  mv_animate(p);
  slow_down(p);
  pl_rate_add_y(p);
  if (!mv_land(p)) return 0;
  mv_advance(p);
  anim(p, 40);
  pl_rate_clr(p);
  return 0;
}

int32_t pl1e_sp82(PLW* p) { return crouch_at_end(p); }

// ---- Special 9, the flash super ----

int32_t pl1e_sp90(PLW* p) {
  mv_advance(p);
  move_call::combo_calc(p);
  anim(p, 41);
  return 0;
}

// The flash 5 pixels in front of the companion and 34 above it (at the fighter when no
// companion was made).
int32_t pl1e_sp91(PLW* p) {
  if (mv_marker(p) == 1) {
    mv_advance(p);
    const WORK* c = companion(p);
    int32_t cx = c != nullptr ? c->x_int : p->wk.x_int, cy = c != nullptr ? c->y_int : p->wk.y_int;
    int32_t dx = p->wk.facing == 0 ? (cx - p->wk.x_int) - 5 : (p->wk.x_int - cx) - 5;
    mv_flash_on(p, dx, cy - p->wk.y_int + 34);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1e_sp92(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

int32_t pl1e_sp93(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 2) return 0;
  p->wk.frame_b3 = 0;
  f::command::set(p, pl1e_cmd_swoop);
  mv_advance(p);
  return 0;
}

// ---- Special 10, the strike with its follow-up ----

int32_t pl1e_spa0(PLW* p) {
  f::cleared_980::set(p, 0);
  p->attack_result = 0;
  f::follow_up::set(p, 0);
  return mv_gauge_start(p, 42);
}

int32_t pl1e_spa1(PLW* p) {
  mv_animate(p);
  if (mv_take_marker_bit(p, 0)) pl1e_call::pshl1e_set2(p, 3, 0);
  if ((p->wk.frame_b3 & 2) != 0 && f::follow_up::get(p) == 0 && (pressed(p) & 0x700) != 0) f::follow_up::set(p, 1);
  if ((p->wk.frame_b3 & 4) != 0) {
    mv_advance(p);
    if (f::follow_up::get(p) == 1 && p->attack_result != 0) anim(p, 45 + s_of(p));
  }
  mv_frame_shift(p);
  return 0;
}

int32_t pl1e_spa2(PLW* p) {
  if (pl_anim_ended(p)) {
    strike_to_normal(p, f::follow_up::get(p) == 0);
    f::follow_up::set(p, 0);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

// ---- Special 11, the diving super ----

int32_t pl1e_spb0(PLW* p) {
  ride_take_off(p);
  return 0;
}

// Up to the companion; mounted once (the jump does not restart its animation while high), then
// the flash once the marker-2 frames have passed.
int32_t pl1e_spb1(PLW* p) {
  if (mv_marker(p) != 2) {
    pl_rate_add_y(p);
    mv_animate(p);
    if (f::riding::get(p) == 0 && mount_when_high(p, 48)) move_call::combo_calc(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) == 2) return 0;
  mv_advance(p);
  mv_flash_on(p, 16, 76);
  return 0;
}

int32_t pl1e_spb2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
  }
  if (mv_marker(p) != 2) return 0;
  f::riding::set(p, 0);
  p->attack_result = 0;
  mv_advance(p);
  anim(p, 49 + s_of(p));
  pl_rate_clr(p);
  speeds_by_facing(p, MV_STRENGTH_ROW(int32_t, spb2_rate_tbl__881, 2, s_of(p)));
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 48);
  voice(p, 40);
  voice(p, 30);
  return 0;
}

// The dive: a result bounces it off (catching a standing opponent it hit), else it lands.
int32_t pl1e_spb3(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->attack_result != 0) {
    mv_goto(p, 5);
    mv_speed_y_accel_x(p, 0x48000, 0);
    p->wk.accel_y = -0x9000;
    p->wk.speed_x = mv_backward_speed(p, 0x3000);
    mv_anim(p, 0, 20);
    const PLW* o = pl_opponent(p);
    if (p->attack_result == 1 && o->airborne == 0 && o->vitality >= 0) throw_call::ok_catch(p);
    return 0;
  }
  if (!mv_land(p)) return 0;
  mv_advance(p);
  anim(p, 36 + s_of(p));
  pl_rate_clr_y(p);
  p->wk.accel_x = brake(p);
  return 0;
}

int32_t pl1e_spb4(PLW* p) { return slide_to_sit(p); }

int32_t pl1e_spb5(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_land(p)) return 0;
  pl_rate_clr_y(p);
  mv_advance(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl1e_spb6(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->attack_result == 255 || pl_opponent(p)->vitality < 0) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(mv_by_strength(wantoba_hits, s_of(p), "pl1e_spb6: strength past the hit counts"));
  anim(p, 52 + s_of(p));
  if (p->move_priority != 0) move_call::catch_out(p, 78);
  return 0;
}

int32_t pl1e_spb7(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1) && count_down(p->wk.timer0) == 1) {
    if (s_of(p) != 0) {
      mv_goto(p, 9);
    } else {
      mv_advance(p);
    }
    anim(p, 55 + s_of(p));
  }
  mv_frame_shift(p);
  return 0;
}

int32_t pl1e_spb8(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

int32_t pl1e_spb9(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    anim(p, 58 + s_of(p));
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

int32_t pl1e_spba(PLW* p) { return order_at_marker(p, pl1e_cmd_second_dive); }

// ---- Special 12, guard cancel ----

int32_t pl1e_spc0(PLW* p) {
  mv_advance(p);
  anim(p, 61);
  return 0;
}

int32_t pl1e_spc1(PLW* p) {
  mv_animate(p);
  if (mv_take_marker_bit(p, 0)) {
    mv_advance(p);
    pl1e_call::pshl1e_set2(p, 3, 1);
  }
  mv_frame_shift(p);
  return 0;
}

int32_t pl1e_spc2(PLW* p) {
  if (pl_anim_ended(p)) {
    strike_to_normal(p, true);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

}  // extern "C"
