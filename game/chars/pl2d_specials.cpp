// Character 0x2d's special moves and supers. Most of them are 0x0d's steps (the rising attack,
// the rising and air spins, the dashing super, the shooting supers' flashes, the grab super's
// start and run); its own are the shots through its shell creator, the air shot that lands
// crouched, the glide that stops at the screen edge ahead, the counters and the drop that put it
// above the opponent, and the grab super's blows timed by its tables, in the dark.
#include "game/chars/pl07.h"
#include "game/chars/pl0d.h"
#include "game/chars/pl2a.h"
#include "game/chars/pl2d.h"

#include "game/chars/grapple.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace {

using glided = mv_char_field<960, uint8_t>;          // set by the glide; read elsewhere
using knocked_out_by_grab = mv_char_field<961, uint8_t>;  // set by the grab super's knock-out

constexpr int32_t grab_row = 83;
constexpr int32_t fall_gravity = -0x5000;

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t by_strength(int32_t base, const PLW* p) { return base + static_cast<int32_t>(strength(p)); }

// A shot: the live-shell count goes up only for a shell that was made.
void shot(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl2d_call::pshl2d_set(p, kind);
  mv_count_new_shell(p, before);
}

// The landings that end a move crouched: on the ground again, dust, crouching.
void land_crouched(PLW* p) {
  play_call::land_pos_set(p);
  play_call::ef_gr_set(p, 0, 0);
  p->attacking = 0;
  p->airborne = 0;
  play_call::pl_to_sit(p);
}
bool fall_lands_crouched(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  land_crouched(p);
  return true;
}

// Put above the opponent: its position, 192 above the ground and 16 to this side of it, facing
// it; with the speeds, no x motion and in the air.
void place_above(PLW* p, bool with_speeds) {
  PLW* o = pl_opponent(p);
  p->wk.x = o->wk.x;
  p->wk.y = o->wk.y;
  p->wk.z = o->wk.z;
  mv_face_opponent(p);
  p->wk.y_int = static_cast<int16_t>(p->floor_y + 192);
  p->wk.x_int = static_cast<int16_t>(o->wk.x_int + (p->opponent_side != 0 ? -16 : 16));
  if (!with_speeds) return;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  p->airborne = 1;
}

// A landing on animation 2/`anim` with the landing sound, once land_pos_ck holds.
void sounding_landing(PLW* p, uint32_t anim) {
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, anim);
}

// A hit spark of the grab super on the held opponent (two draws, x then y).
void grab_spark(PLW* p) {
  int32_t dx = -48 - static_cast<int32_t>(Rnd() & 31);
  int32_t dy = 32 + static_cast<int32_t>(Rnd() & 31);
  move_call::ef_phit_set(p, dx, dy);
}

// Entry `i` of one of the blow tables; an index past it is the hole "table[index]" and reads 1.
uint8_t blow_entry(const uint8_t* table, uint32_t size, const char* name, int32_t i) {
  if (i < 0 || static_cast<uint32_t>(i) >= size) {
    port_asm_hole(port_hole_name_at(name, i));
    return 1;
  }
  return table[i];
}
#define BLOW_ENTRY(table, i) blow_entry(table, port_data_size_##table, #table, i)

}  // namespace

extern "C" {

int32_t pl2d_suki_sit(PLW* p) { return pl0d_suki_sit(p); }

// ---- Special 0: the rising attack ----

int32_t pl2d_sp000(PLW* p) { return pl0d_sp000(p); }
int32_t pl2d_sp001(PLW* p) { return pl0d_sp001(p); }
int32_t pl2d_sp002(PLW* p) { return pl0d_sp002(p); }
int32_t pl2d_sp003(PLW* p) { return pl0d_sp003(p); }

// ---- Special 6: the guard-cancel leap, the same shape without the gauge ----

int32_t pl2d_sp060(PLW* p) {
  mv_advance(p);
  mv_speeds(p, 0x60000, 0x70000, -0x8000, -0x6000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 47);
  return 0;
}

int32_t pl2d_sp061(PLW* p) { return pl0d_sp001(p); }
int32_t pl2d_sp062(PLW* p) { return pl0d_sp002(p); }

int32_t pl2d_sp063(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    play_call::ef_gr_set(p, 0, 0);
    p->attacking = 0;
    mv_anim(p, 2, 48);
  }
  mv_animate(p);
  return 0;
}

// ---- Specials 1 and 10: the ground shots ----

int32_t pl2d_sp010(PLW* p) { return pl0d_sp010(p); }

int32_t pl2d_sp011(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shot(p, 0);
  return 0;
}

int32_t pl2d_sp0a0(PLW* p) { return pl0d_sp0a0(p); }
int32_t pl2d_sp0a1(PLW* p) { return pl0d_sp0a1(p); }

int32_t pl2d_sp0a2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shot(p, by_strength(2, p));
  return 0;
}

// ---- Specials 2 and 3: the rising spin and the air spin ----

int32_t pl2d_sp020(PLW* p) { return pl0d_sp020(p); }
int32_t pl2d_sp021(PLW* p) { return pl0d_sp021(p); }
int32_t pl2d_sp022(PLW* p) { return pl0d_sp022(p); }
int32_t pl2d_sp023(PLW* p) { return pl0d_sp023(p); }
int32_t pl2d_sp030(PLW* p) { return pl0d_sp030(p); }
int32_t pl2d_sp031(PLW* p) { return pl0d_sp031(p); }
int32_t pl2d_sp032(PLW* p) { return pl0d_sp032(p); }
int32_t pl2d_sp033(PLW* p) { return pl0d_sp033(p); }

// ---- Special 4: the air shot, two shells; the move ends crouched wherever it lands ----

int32_t pl2d_sp040(PLW* p) {
  p->wk.accel_x = 0;
  return mv_gauge_start(p, 18);
}

int32_t pl2d_sp041(PLW* p) {
  if (fall_lands_crouched(p)) return 0;
  mv_animate(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    move_call::VorqSnd_pl_vo_Req(p, 8);
    move_call::VorqSnd_pl_vo_Req(p, 40);
    shot(p, 1);
  } else if (mv_marker(p) == 1) {
    mv_advance(p);
    shot(p, 1);
  }
  return 0;
}

int32_t pl2d_sp042(PLW* p) {
  if (fall_lands_crouched(p)) return 0;
  if (mv_end_wait(p)) {
    p->attacking = 0;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl2d_sp043(PLW* p) {
  if (!fall_lands_crouched(p)) mv_animate(p);
  return 0;
}

// ---- Special 5: the shooting super ----

int32_t pl2d_sp050(PLW* p) { return pl0d_sp050(p); }
int32_t pl2d_sp051(PLW* p) { return pl0d_sp051(p); }
int32_t pl2d_sp052(PLW* p) { return pl0d_sp052(p); }

int32_t pl2d_sp053(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_any_marker(p)) shot(p, by_strength(5, p));
  return 0;
}

// ---- Special 7: the dashing super and its high jump ----

int32_t pl2d_sp070(PLW* p) { return pl0d_sp070(p); }
int32_t pl2d_sp071(PLW* p) { return pl0d_sp071(p); }

int32_t pl2d_sp072(PLW* p) {
  return mv_dash_leap(p, [](const PLW* q) { return MV_STRENGTH_ROW(int32_t, pl2d_sp072_tbl__785, 2, strength(q)); });
}

int32_t pl2d_sp073(PLW* p) { return pl0d_sp073(p); }
int32_t pl2d_sp074(PLW* p) { return pl0d_sp074(p); }
int32_t pl2d_sp075(PLW* p) { return pl0d_sp075(p); }

// ---- Special 8 (and 15-17): the glide along +34, facing the opponent all the way ----

int32_t pl2d_sp080(PLW* p) {
  glided::set(p, 1);
  return mv_rush_start(p, 34);
}

// The glide: at the screen edge ahead it stops at once (+412 = 1), else once it has slowed to
// 2.25 (kick) or 3.0 (punch).
int32_t pl2d_sp082(PLW* p) {
  uint8_t d = pl_direction(p);
  uint32_t x = static_cast<uint32_t>(p->wk.x), v = static_cast<uint32_t>(p->wk.speed_x);
  p->wk.x = static_cast<int32_t>(d == 1 ? x + v : x - v);
  mv_face_opponent(p);
  p->wk.speed_x = static_cast<int32_t>(v + static_cast<uint32_t>(p->wk.accel_x));
  if ((d == 1 && p->edge_pushed == 2) || (d == 0 && p->edge_pushed == 1)) {
    p->roll_mark = 1;
    play_call::pl_land_sd(p);
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.speed_x > (p->attack_kind != 0 ? 0x24000 : 0x30000)) {
    mv_animate(p);
    return 0;
  }
  play_call::pl_land_sd(p);
  play_call::pl_to_normal(p);
  return 0;
}

// The wind-up moves by its frames' signed marker, whatever the facing; the glide starts in the
// frame the wind-up ends.
int32_t pl2d_sp081(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    return pl2d_sp082(p);
  }
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + mv_marker(p));
  mv_animate(p);
  return 0;
}

// ---- Special 9: the shooting super with a recoil hop, landing crouched ----

int32_t pl2d_sp090(PLW* p) { return pl0d_sp090(p); }
int32_t pl2d_sp091(PLW* p) { return pl0d_sp091(p); }

int32_t pl2d_sp092(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  p->step_timer = 8;
  mv_advance(p);
  shot(p, by_strength(8, p));
  return 0;
}

int32_t pl2d_sp093(PLW* p) {
  if (p->step_timer != 0) {
    if (pl2a_count_down(p->step_timer) == 1) {
      p->wk.accel_y = fall_gravity;
      p->wk.speed_y = 0x74000;
      p->wk.speed_x = mv_away_from_facing(p, 0x10000);
      p->wk.accel_x = mv_toward_facing(p, 0x500);
    }
    mv_animate(p);
    return 0;
  }
  if (fall_lands_crouched(p)) return 0;
  if (mv_end_wait(p)) {
    p->attacking = 0;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t pl2d_sp094(PLW* p) {
  fall_lands_crouched(p);
  return 0;
}

// ---- Special 11: the grab super, its blows in the dark ----

int32_t pl2d_sp0b0(PLW* p) { return pl0d_sp0b0(p); }

int32_t pl2d_sp0b1(PLW* p) {
  if (mv_marker(p) != 0) {
    p->super_freeze = 1;
    mv_advance(p);
    pl07_call::pl_spcom_ef2(p, -13, 101);
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x80000;
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2d_sp0b2(PLW* p) { return pl0d_sp0b2(p); }
int32_t pl2d_sp0b3(PLW* p) { return pl0d_sp0b3(p); }

// The hold: 30 frames, then both fighters hidden and 32 blows to come.
int32_t pl2d_sp0b4(PLW* p) {
  if (pl2a_count_down(p->wk.timer1) != 1) return 0;
  mv_timers_set(p, 12u | (32u << 16));
  mv_advance(p);
  pl0d_call::pelun_mp_on();
  mv_animate(p);
  move_call::VorqSnd_pl_vo_Req(pl_opponent(p), 23);
  return 0;
}

// The blows by the tables (time to the next, hit record 89 + offset), then the release; an
// opponent knocked out sends the fighter straight into its win pose at step 4.
int32_t pl2d_sp0b5(PLW* p) {
  int16_t t = pl2a_count_down(p->wk.timer0);
  if (p->wk.timer1 != 0) {
    if (t != 1) return 0;
    p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
    p->wk.timer0 = BLOW_ENTRY(sp0b_time_tbl__998, p->wk.timer1);
    grab_spark(p);
    down_call::catch_dm_calc(p, 89 + BLOW_ENTRY(sp0b_cnt_tbl__999, p->wk.timer1));
    return 0;
  }
  if (t > 1) return 0;
  mv_advance(p);
  mv_animate(p);
  PLW* o = pl_opponent(p);
  o->caught_or_out = 1;
  grab_spark(p);
  pl0d_call::catch_out2(p, grab_row);
  pl0d_call::pelun_mp_off(o);
  if (o->vitality >= 0) {
    pl2d_call::pls2d_set(p, 8);
    move_call::VorqSnd_pl_vo_Req(p, 18);
    return 0;
  }
  p->step_timer = 60;
  pl_routine_set(p, 4, 2, 4);
  p->wk.facing = 0;
  mv_anim(p, 2, 50u + p->opponent_side);
  move_call::VorqSnd_pl_vo_Req(p, 56);
  knocked_out_by_grab::set(p, 1);
  pl2d_call::pls2d_set(p, 7);
  return 0;
}

int32_t pl2d_sp0b7(PLW* p) { return pl0d_sp0b7(p); }

// ---- Special 12: the drop from above ----

int32_t pl2d_sp120(PLW* p) {
  p->strength = 2;
  p->round_flag = 0;
  return mv_super_set_up(p, 58);
}

int32_t pl2d_sp121(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) return 0;
  p->super_freeze = 1;
  mv_advance(p);
  pl07_call::pl_spcom_ef2(p, 5, 59);
  p->wk.timer0 = 50;
  return 0;
}

int32_t pl2d_sp122(PLW* p) {
  mv_animate(p);
  if (pl2a_count_down(p->wk.timer0) > 1) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->step_timer = 4;
  p->wk.timer1 = 8;
  pl2d_call::pls2d_set(p, 6);
  move_call::VorqSnd_pl_vo_Req(p, 42);
  place_above(p, true);
  p->wk.speed_y = -0xE4000;
  p->wk.accel_y = -0x5000;
  mv_anim(p, 2, 56);
  return 0;
}

int32_t pl2d_sp123(PLW* p) {
  place_above(p, false);
  if (pl2a_count_down(p->wk.timer1) <= 1) {
    mv_advance(p);
    mv_animate(p);
  }
  return 0;
}

int32_t pl2d_sp124(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->wk.timer0 = 7;
  down_call::cam_shake_set(1);
  sounding_landing(p, 57);
  return 0;
}

int32_t pl2d_sp125(PLW* p) {
  if (pl2a_count_down(p->wk.timer0) == 1) {
    p->wk.timer0 = 7;
    down_call::cam_shake_set(1);
  }
  mv_animate(p);
  mv_advance(p);
  if (p->attack_result == 1) {
    move_call::VorqSnd_pl_vo_Req(p, 44);
    pl2d_call::pls2d_set(p, 4);
  } else {
    pl2d_call::pls2d_set(p, 5);
  }
  return 0;
}

int32_t pl2d_sp126(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_any_marker(p) && p->attack_result != 1) mv_anim(p, 2, 59);
  return 0;
}

// ---- Specials 13 and 14: the counter stances that reappear above the opponent ----

int32_t pl2d_sp0e0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, p->special_no == 13 ? 52 : 53);
  return 0;
}

int32_t pl2d_sp0e2(PLW* p) {
  mv_advance(p);
  pl2d_call::pls2d_set(p, p->special_no == 13 ? 1 : 2);
  mv_anim(p, 2, 54);
  p->round_flag = 0;
  place_above(p, true);
  p->wk.speed_y = -0x4C000;
  p->wk.accel_y = -0x5000;
  return 0;
}

int32_t pl2d_sp0e3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  if (mv_landed(p)) sounding_landing(p, 55);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers (11 keeps the held opponent after every step; 13 and 14
// share one table) ----

PL_SPX(pl2d_sp00, pl2d_sp00_tbl__534)
PL_SPX(pl2d_sp01, pl2d_sp01_tbl__565)
PL_SPX(pl2d_sp02, pl2d_sp02_tbl__580)
PL_SPX(pl2d_sp03, pl2d_sp03_tbl__615)
PL_SPX(pl2d_sp04, pl2d_sp04_tbl__671)
PL_SPX(pl2d_sp05, pl2d_sp05_tbl__712)
PL_SPX(pl2d_sp06, pl2d_sp06_tbl__743)
PL_SPX(pl2d_sp07, pl2d_sp07_tbl__770)
PL_SPX(pl2d_sp08, pl2d_sp08_tbl__828)
PL_SPX(pl2d_sp09, pl2d_sp09_tbl__867)
PL_SPX(pl2d_sp0a, pl2d_sp0a_tbl__922)
PL_SPX_WITH(pl2d_sp0b, pl2d_sp0b_tbl__943, mv_spx_then_hosei)
PL_SPX(pl2d_sp12, pl2d_sp12_tbl__1075)
PL_SPX(pl2d_sp0d, pl2d_sp0e_tbl__1045)
PL_SPX(pl2d_sp0e, pl2d_sp0e_tbl__1045)
PL_SPX(pl2d_sp0c, pl2d_sp0c_tbl__1023)
