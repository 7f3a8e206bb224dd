// Character 0x2f's specials 4 to 12: the vertical jump that throws a shell from the air and hangs
// (4), the backward leap whose punch turns the landing into a roll that springs back off the
// opponent or the wall (5), the jump that kicks off the wall behind into an air attack or the
// drop (6), the back dash that a punch turns into a leaping attack (7), the down-kick dive (8),
// the taunt with its object and shell (9), the long jump (11) and the drop from the air with its
// hop (12). A human's follow-ups come from the buttons just pressed, the CPU's from its variant.
#include "game/chars/pl2f.h"
#include "game/chars/pl2f_specials.h"
#include "game/cpu/em2f_specials.h"
#include "game/player/command_entry.h"
#include "port/runtime/absent_services.h"

using namespace pl2f_field;

namespace pl2f_call {

port_routine<uint32_t(PLW*, int32_t, int32_t)> pls2f_set{::pls2f_set, ::pls2f_set};

}  // namespace pl2f_call

namespace {

constexpr uint16_t kicks = 0x70;

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_sound(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void rate(PLW* p) { pl_rate_add(&p->wk); }
bool shot_asked(const PLW* p) { return shot_request::get(p) != 0; }

// An airborne frame: the move on its speeds, then true on landing, else animating.
bool rate_to_landing(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) return true;
  mv_animate(p);
  return false;
}

// Heights above the floor as the moves compare them: the y integer part and the floor height as
// unsigned 16-bit values.
uint32_t y_u16(const PLW* p) { return static_cast<uint16_t>(p->wk.y_int); }
uint32_t floor_u16(const PLW* p) { return static_cast<uint16_t>(p->floor_y); }

// Special 4's take-off: word s of its table the y speed, word 3 + s the y acceleration. A
// strength past its three rows reads neither (0).
void leap_row(PLW* p, uint32_t s) {
  if (s >= 3) {
    port_asm_hole(port_hole_name_at("pl2f_sp41_tbl__968", static_cast<int32_t>(s)));
    p->wk.speed_y = 0;
    p->wk.accel_y = 0;
    return;
  }
  p->wk.speed_y = pl2f_sp41_tbl__968[s];
  p->wk.accel_y = pl2f_sp41_tbl__968[3 + s];
}

// The version of specials 8, 11 and 12: backward when +34 is negative.
bool backward_version(PLW* p) { return pl2f_variant(p) < 0; }

// The hop after special 8's stumble and special 12's drop.
void hop(PLW* p) {
  bool back = backward_version(p);
  p->airborne = 1;
  p->wk.accel_y = -0x5000;
  p->wk.speed_y = 0x50000;
  mv_goto(p, 3);
  p->wk.accel_x = mv_forward_speed(p, back ? 0x500 : -0x500);
  p->wk.speed_x = mv_forward_speed(p, back ? -0x40000 : 0x38000);
  mv_anim(p, 2, back ? 4 : 3);
}

int32_t hop_at_end(PLW* p) {
  if (mv_end_wait(p)) hop(p);
  return 0;
}

// Special 6's air command of special 12: a pair of kicks opens a two-frame window; in its first
// frame, falling at most 32 above the floor, the leap becomes the drop. True when it did.
bool kick_pair_drop(PLW* p) {
  uint8_t& window = pl2f_kick_pair_window(p);
  uint32_t k = p->lever_face[lever_changed] & kicks;
  if ((k & (k - 1)) != 0) window = 2;
  if (window == 0) return false;
  uint8_t was = window;
  window = static_cast<uint8_t>(was - 1);
  if (was != 2 || p->airborne == 0 || p->wk.speed_y >= 0 || y_u16(p) > floor_u16(p) + 32) return false;
  pl2f_variant(p) = (p->lever_face[lever_current] & pl_lever_forward) != 0 ? 1 : -1;
  entry_call::pl_special_set(p);
  p->special_no = 12;
  p->attacking = 0;
  p->wk.facing = p->opponent_side;
  return true;
}

}  // namespace

extern "C" {

// ---- Special 4: the air shot ----

int32_t pl2f_sp40(PLW* p) {
  shot_request::set(p, 0);
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  mv_goto(p, 1);
  move_call::super_add(p, 4);
  em2f_variant_set_up(p);
  mv_anim(p, 2, 12 + mv_strength(p));
  return 0;
}

int32_t pl2f_sp41(PLW* p) {
  if (!shot_asked(p)) sp4_shot_ck(p);
  if (mv_marker(p) == 1) {
    p->airborne = 1;
    p->wk.frame_b3 = 0;
    p->wk.accel_x = 0;
    p->wk.speed_x = 0;
    mv_goto(p, 2);
    leap_row(p, mv_strength(p));
    voice(p, 8);
    common_sound(p, 60);
  }
  mv_animate(p);
  return 0;
}

// A shot asked 24 or less above the floor waits for more height; landing first throws none.
int32_t pl2f_sp42(PLW* p) {
  if (!shot_asked(p)) sp4_shot_ck(p);
  rate(p);
  if (mv_landed(p)) {
    pl2f_sp45_land(p);
  } else if (shot_asked(p) && y_u16(p) > floor_u16(p) + 24) {
    mv_goto(p, 3);
    mv_anim(p, 2, 15 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

// The hang begins whether or not the pool gave a shell.
int32_t pl2f_sp43(PLW* p) {
  if (mv_marker(p) == 1) {
    uint32_t shell = pl2f_call::pshl2f_set(p, 0, pl2f_variant(p));
    if (shell != 0) {
      port_at<uint8_t>(shell)[322] = static_cast<uint8_t>(pl2f_variant(p));
      p->wk.speed_x = 0;
      p->wk.speed_y = 0;
    }
    p->wk.frame_b3 = 0;
    p->wk.timer0 = 2;
    mv_goto(p, 4);
  }
  mv_animate(p);
  return 0;
}

// Three frames with the animation held, then the fall.
int32_t pl2f_sp44(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 >= 0) return 0;
  p->wk.frame_timer = 1;
  p->wk.accel_y = -0x8000;
  p->wk.speed_y = 0;
  mv_goto(p, 5);
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp45(PLW* p) {
  if (rate_to_landing(p)) pl2f_sp45_land(p);
  return 0;
}

void pl2f_sp45_land(PLW* p) {
  p->airborne = 0;
  mv_goto(p, 6);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 18);
}

// ---- Special 5: the leap, the roll and the spring-off ----

int32_t pl2f_sp50(PLW* p) {
  shot_request::set(p, 0);
  mv_goto(p, 1);
  em2f_variant_set_up(p);
  mv_anim(p, 2, 32);
  return 0;
}

int32_t pl2f_sp51(PLW* p) {
  if (mv_marker(p) != 0) {
    p->airborne = 1;
    p->wk.accel_y = -0x5000;
    p->wk.speed_y = 0x48000;
    mv_goto(p, 2);
    p->wk.accel_x = mv_forward_speed(p, 0x1800);
    p->wk.speed_x = mv_forward_speed(p, -0x50000);
    voice(p, 8);
    common_sound(p, 60);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp52(PLW* p) {
  if (mv_marker(p) == 0 && !shot_asked(p)) sp5_shot_ck(p);
  if (!rate_to_landing(p)) return 0;
  p->airborne = 0;
  p->attack_result = 0;
  mv_goto(p, 3);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 33);
  return 0;
}

int32_t pl2f_sp53(PLW* p) {
  if (mv_marker(p) == 0 && !shot_asked(p)) sp5_shot_ck(p);
  if (!mv_end_wait(p)) return 0;
  int8_t asked = shot_request::get(p);
  if (asked > 0) {
    pl2f_sp53_e1(p);
  } else if (asked < 0) {
    pl2f_sp53_e3(p);
  } else {
    play_call::pl_to_sit(p);
  }
  return 0;
}

// The roll's time by the shot strength +34; one past the table's rows reads none (0 frames).
void pl2f_sp53_e1(PLW* p) {
  mv_goto(p, 4);
  move_call::super_add(p, 4);
  pl2f_call::pl_sliding_sd(p);
  voice(p, 29);
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  p->wk.timer1 = 7;
  int8_t s = pl2f_variant(p);
  const int8_t* t = MV_STRENGTH_ROW(int8_t, sp53_time_tbl__1074, 1, static_cast<uint32_t>(static_cast<int32_t>(s)));
  p->wk.timer0 = t != nullptr ? *t : 0;
  p->wk.accel_x = mv_forward_speed(p, 0x8000);
  p->wk.speed_x = mv_forward_speed(p, 0x30000);
  mv_anim(p, 2, static_cast<uint32_t>(34 + s));
}

void pl2f_sp53_e3(PLW* p) {
  const SYSTEM_WORK* sw = sys_work();
  if (sw->round_over != 0 || sw->time_over != 0) {
    play_call::pl_to_sit(p);
    return;
  }
  shot_request::set(p, 0);
  mv_goto(p, 4);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 32);
}

// The roll runs out of time, or meets the opponent (the hit flag) or the wall in front.
int32_t pl2f_sp54(PLW* p) {
  rate(p);
  if (p->attack_result == 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 < 0) {
      pl2f_sp54_miss(p);
      return 0;
    }
    if (p->edge_pushed != p->wk.facing + 1) {
      p->wk.timer1 = static_cast<int16_t>((p->wk.timer1 + 1) & 7);
      mv_animate(p);
      return 0;
    }
  }
  pl2f_sp54_e(p);
  return 0;
}

void pl2f_sp54_e(PLW* p) {
  p->airborne = 1;
  p->wk.accel_y = -0x8000;
  p->wk.speed_y = 0x80000;
  mv_goto(p, 5);
  p->wk.accel_x = mv_forward_speed(p, -0x1000);
  p->wk.speed_x = mv_forward_speed(p, -0x20000);
  mv_animate(p);
}

void pl2f_sp54_miss(PLW* p) {
  p->airborne = 0;
  mv_goto(p, 7);
  pl2f_whole_x(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 38);
}

int32_t pl2f_sp55(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 1;
  mv_goto(p, 6);
  mv_anim(p, 2, 37);
  return 0;
}

int32_t pl2f_sp56(PLW* p) {
  if (!rate_to_landing(p)) return 0;
  p->airborne = 0;
  mv_goto(p, 7);
  pl2f_whole_x(p);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 38);
  return 0;
}

// ---- Special 6: the jump off the wall behind ----

int32_t pl2f_sp60(PLW* p) {
  shot_request::set(p, 0);
  mv_goto(p, 1);
  move_call::super_add(p, 4);
  em2f_variant_set_up(p);
  mv_anim(p, 2, 39);
  return 0;
}

// The drift is a thirty-second of the distance past 384 from the opponent: backward nearer.
int32_t pl2f_sp61(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 1;
  p->wk.accel_y = -0x4800;
  p->wk.speed_y = 0x68000;
  mv_goto(p, 2);
  p->wk.accel_x = 0;
  uint32_t diff = static_cast<uint32_t>(pl_opponent(p)->wk.x) - static_cast<uint32_t>(p->wk.x);
  int32_t d = static_cast<int32_t>(diff);
  if (d < 0) d = static_cast<int32_t>(0u - diff);
  int32_t past = static_cast<int32_t>(static_cast<uint32_t>(d) - 0x1800000u);
  p->wk.speed_x = mv_forward_speed(p, past >> 5);
  mv_anim(p, 2, 40);
  voice(p, 6);
  common_sound(p, 60);
  return 0;
}

// Touching the wall behind at 48 or more above the floor stops the jump against it.
int32_t pl2f_sp62(PLW* p) {
  rate(p);
  if (p->wk.y_int < p->floor_y) {
    pl2f_sp6_land(p);
  } else if (y_u16(p) >= floor_u16(p) + 48 && p->edge_pushed == 2 - p->wk.facing) {
    p->wk.accel_y = 0;
    p->wk.speed_y = 0;
    mv_goto(p, 3);
    mv_anim(p, 2, 41);
    play_call::pl_trijump_sd(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl2f_sp63(PLW* p) {
  if (!shot_asked(p)) sp6_shot_ck(p);
  if (!mv_end_wait(p)) return 0;
  p->wk.accel_y = -0x8000;
  p->wk.speed_y = 0x90000;
  p->wk.accel_x = 0;
  mv_goto(p, 4);
  p->wk.speed_x = mv_forward_speed(p, 0x60000);
  mv_anim(p, 2, 42);
  return 0;
}

// The forward leap: the drop's kick pair comes before the shot asked in the same frame.
int32_t pl2f_sp64(PLW* p) {
  if (!shot_asked(p)) sp6_shot_ck(p);
  rate(p);
  pl2f_lever_sub(p, 3);
  if (kick_pair_drop(p)) return 0;
  if (shot_asked(p)) {
    mv_goto(p, 5);
    if (pl2f_jlv_k1_ck(p) != 0) {
      pl2f_jlv_k1_set(p);
    } else {
      sp6_jatck_sub(p);
    }
    return 0;
  }
  if (mv_landed(p)) {
    pl2f_sp6_land(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl2f_sp65(PLW* p) {
  rate(p);
  pl2f_lever_sub(p, 5);
  if (mv_landed(p)) {
    pl2f_sp6_land(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl2f_sp66(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

void pl2f_sp6_land(PLW* p) {
  p->airborne = 0;
  mv_goto(p, 6);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 43);
}

// ---- Special 7: the back dash and its leaping attack ----

int32_t pl2f_sp70(PLW* p) {
  mv_goto(p, 1);
  em2f_variant_set_up(p);
  p->wk.timer0 = 8;
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_forward_speed(p, -0x50000);
  mv_anim(p, 2, 25 + mv_strength(p));
  common_sound(p, 63);
  voice(p, 13);
  return 0;
}

// The strength comes from the changed word even for the CPU, whose changed word is always clear:
// its leaping attack is always the light one.
int32_t pl2f_sp71(PLW* p) {
  if (mv_marker(p) == 0 && sp7_shot_ck(p) != 0) {
    pl2f_variant(p) = static_cast<int8_t>(pl2f_changed_button(p).strength);
    pl2f_sp7_atck_set(p);
    return 0;
  }
  rate(p);
  if (!mv_end_wait(p)) return 0;
  pl_opponent(p)->step_countdown = 5;
  play_call::pl_to_sit(p);
  play_call::pl_land_sd(p);
  return 0;
}

void pl2f_sp7_atck_set(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, static_cast<uint32_t>(28 + pl2f_variant(p)));
}

// The path's x values are stored backward. A strength past the rows reads no path (all 0).
int32_t pl2f_sp72(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_goto(p, 3);
    uint32_t s = static_cast<uint32_t>(static_cast<int32_t>(pl2f_variant(p)));
    const int32_t* row = MV_STRENGTH_ROW(int32_t, sp72_rate_tbl__1290, 4, s);
    static constexpr int32_t none[4] = {0, 0, 0, 0};
    if (row == nullptr) row = none;
    p->wk.speed_x = mv_backward_speed(p, row[0]);
    p->wk.accel_x = mv_backward_speed(p, row[1]);
    p->wk.speed_y = row[2];
    p->wk.accel_y = row[3];
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp73(PLW* p) {
  if (!rate_to_landing(p)) return 0;
  p->airborne = 0;
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 31);
  return 0;
}

// ---- Special 8: the down-kick dive ----

int32_t pl2f_sp80(PLW* p) {
  mv_goto(p, 1);
  pl2f_jlv_k1_set(p);
  pl2f_sp81(p);
  p->attack_result = 0;
  dive_started::set(p, 1);
  return 0;
}

// A dive that connected ends crouching; one that missed stumbles, then hops.
int32_t pl2f_sp81(PLW* p) {
  if (!rate_to_landing(p)) return 0;
  mv_goto(p, 2);
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->airborne = 0;
  if (p->attack_result != 0) {
    play_call::pl_land_sd(p);
    play_call::pl_to_sit(p);
  } else {
    mv_anim(p, 2, 2);
    voice(p, 43);
  }
  return 0;
}

int32_t pl2f_sp82(PLW* p) { return hop_at_end(p); }

// The hop hands over to the jump's own fall at its first falling frame.
int32_t pl2f_sp83(PLW* p) {
  rate(p);
  if (p->wk.speed_y < 0) pl2f_to_jump_mode(p);
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp84(PLW* p) {
  if (!rate_to_landing(p)) return 0;
  pl2f_whole_x(p);
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::pl_to_sit(p);
  return 0;
}

// ---- Special 9: the taunt ----

int32_t pl2f_sp90(PLW* p) {
  p->crouching = 0;
  mv_goto(p, 1);
  move_call::provoke_gauge_up(p);
  voice(p, static_cast<int32_t>(16 + (Rnd() & 1)));
  mv_anim(p, 2, 46);
  return 0;
}

// The object first; the shell only with an object to bind it to.
int32_t pl2f_sp91(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  mv_goto(p, 2);
  uint32_t object = pl2f_call::pls2f_set(p, 6, 0);
  if (object == 0) return 0;
  uint32_t shell = pl2f_call::pshl2f_set(p, 2, 0);
  if (shell != 0) port_at<WORK>(shell)->target = object;
  return 0;
}

// ---- Special 11: the long jump ----

// The CPU's direction bit is 0 or 1, never negative: its long jump always goes forward.
int32_t pl2f_spb0(PLW* p) {
  mv_goto(p, 1);
  if (p->cpu != 0) pl2f_variant(p) = static_cast<int8_t>(p->cpu_direction);
  mv_anim(p, 2, 8);
  return 0;
}

int32_t pl2f_spb1(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  bool back = backward_version(p);
  p->crouching = 0;
  p->airborne = 1;
  pl2f_to_jump_mode(p);
  p->wk.accel_y = -0x5A00;
  p->wk.accel_x = mv_forward_speed(p, back ? 0x500 : -0x500);
  p->wk.speed_y = back ? 0x74000 : 0x70000;
  p->wk.speed_x = mv_forward_speed(p, back ? -0x78000 : 0x78000);
  mv_anim(p, 2, back ? 11 : 10);
  return 0;
}

// ---- Special 12: the drop and its hop ----

int32_t pl2f_spc0(PLW* p) {
  p->wk.accel_y = -0x6000;
  mv_goto(p, 1);
  move_call::super_add(p, 4);
  return pl2f_spc1(p);
}

// Falling, the pose holds 6 from 32 above the floor and 7 from 16.
int32_t pl2f_spc1(PLW* p) {
  rate(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->attacking = 0;
    p->airborne = 0;
    mv_anim(p, 2, 2);
    return 0;
  }
  uint16_t h = static_cast<uint16_t>(p->wk.y_int - p->floor_y);
  if (h > 32) {
    mv_animate(p);
  } else {
    mv_anim(p, 2, h > 16 ? 6 : 7);
  }
  return 0;
}

int32_t pl2f_spc2(PLW* p) { return hop_at_end(p); }

int32_t pl2f_spc3(PLW* p) {
  if (p->wk.speed_y < 0) {
    pl2f_to_jump_mode(p);
    return 0;
  }
  if (!rate_to_landing(p)) return 0;
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->airborne = 0;
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 5);
  return 0;
}

}  // extern "C"
