// Character 0x07's moves: win poses, the intro, standing and crouching normals (a sliding heavy
// crouching punch), a heavy-kick throw and a heavy-punch hold throw that hits until the victim
// struggles free, and the special-move dispatchers with their steps: three rolls, the taunt, a
// charge-dash super whose speed grows with the hold, rapid punches, a rushing super that releases
// the attached objects, a multi-hit super, two hops and the guard-cancel attack.
#include "game/chars/pl07.h"

#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace pl07_call {

port_routine<void(PLW*, int32_t)> pls07_set{::pls07_set, ::pls07_set};
port_routine<void(PLW*)> pl_furi_check{::pl_furi_check, ::pl_furi_check};
port_routine<int32_t(PLW*, PLW*)> pl_nige_check{::pl_nige_check, ::pl_nige_check};
port_routine<void(PLW*, int32_t, int32_t)> pl_spcom_ef2{::pl_spcom_ef2, ::pl_spcom_ef2};
port_routine<void(PLW*)> pl_sd_stop{::pl_sd_stop, ::pl_sd_stop};

}  // namespace pl07_call

namespace {

constexpr uint32_t heavy = 2;
constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t light_punch = 0x100, medium_punch = 0x200, heavy_punch = 0x400;
constexpr uint16_t button_bits = 0x770;
constexpr uint8_t flash_marker = 0x80;

// The character's own bytes.
using roll_count = mv_char_field<960, uint8_t>;     // ground roll frames; taunt markers left
using loop_pending = mv_char_field<965, uint8_t>;   // rapid punches: a counted press waits
using loop_punch = mv_char_field<966, int16_t>;     // rapid punches: 256, 512 or 1024
using dash_kicks = mv_char_field<970, int16_t>;     // the kick buttons that started move 4

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

// The edge ahead: the bit of the edge flags +480 that the facing selects.
bool edge_ahead(const PLW* p) { return (p->edge_pushed & (p->wk.facing == 0 ? 1 : 2)) != 0; }

// Reads a countdown and stores it less one; the value read.
int32_t count_down(int16_t& c) {
  int16_t v = c;
  c = static_cast<int16_t>(v - 1);
  return v;
}

// The next pl_char_move shows the following frame.
void next_frame_at_once(PLW* p) { p->wk.frame_timer = 1; }

void landing_work(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// On landing while falling (the y speed below zero).
bool landed_falling(PLW* p) { return p->wk.speed_y < 0 && mv_landed(p); }

// The rebound of the rolls and dashes: up and back, x speed `vx` along the facing.
void rebound(PLW* p, int32_t vx) {
  p->state_416 = 1;
  mv_speeds(p, vx, 0x90000, 0, -0x8000);
  move_call::rate_x_dir(p);
}

// The landing animation of the rolls, 2/(7 + 2 x strength).
uint32_t roll_landing(const PLW* p) { return 7 + 2 * mv_strength(p); }

// On the ground, at step `step` on the rolls' landing animation.
void roll_landed(PLW* p, uint8_t step) {
  mv_goto(p, step);
  landing_work(p);
  mv_anim(p, 2, roll_landing(p));
}

// A rebound's fall onto the rolls' landing (only while falling where `falling` says so),
// animating in the air; true on the landing frame.
bool rebound_fall(PLW* p, uint8_t step, bool falling) {
  pl_rate_add(&p->wk);
  if (!(falling ? landed_falling(p) : mv_landed(p))) {
    mv_animate(p);
    return false;
  }
  roll_landed(p, step);
  return true;
}

int32_t end_then_sit(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

int32_t end_then_normal(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// Row `s` of a three-strength speed table of the unit (x speed, y speed, x and y acceleration);
// a strength past it reads none and is the hole `hole`.
const int32_t* speed_row(const int32_t (&rows)[3][4], uint32_t s, const char* hole) {
  if (s <= heavy) return rows[s];
  port_asm_hole(hole);
  return nullptr;
}

// The take-off of a speed row, turned by the facing; none for a missing row.
void speeds_of(PLW* p, const int32_t* row) {
  if (row == nullptr) return;
  mv_speeds(p, row[0], row[1], row[2], row[3]);
  move_call::rate_x_dir(p);
}

// ---- Move 4's dash ----

// Dash x speeds by the hold count left when the dash starts (above 60, 31-60, below 31) and the
// strength.
constexpr int32_t dash_speed[3][3] = {
    {0x70000, 0x90000, 0xC0000},
    {0x80000, 0xA0000, 0xD0000},
    {0x90000, 0xB0000, 0xE0000},
};

int32_t dash_row(int32_t held_left) { return held_left > 60 ? 0 : held_left > 30 ? 1 : 2; }

// The frame pointer moves `m` records on inside the dash animation. The marker is disc data: a
// skip past the animation's last frame (its hold frame, or a frame followed by a jump record) or
// out of module memory stops on that frame, reported once.
void skip_frames(PLW* p, uint32_t m) {
  uint32_t at = p->wk.frame;
  for (uint32_t i = 0; i < m; i++) {
    CHAR_FRAME f;
    uint32_t next = at + sizeof f;
    if (!port_in_module(at, sizeof f) || !port_in_module(next, sizeof f)) {
      port_asm_hole(pl07_dash_skip_hole);
      break;
    }
    memcpy(&f, port_at<const uint8_t>(at), sizeof f);
    if ((f.flags & (char_frame_hold | char_frame_jump)) != 0) {
      port_asm_hole(pl07_dash_skip_hole);
      break;
    }
    at = next;
  }
  p->wk.frame = at;
}

// The dash's end, at the edge ahead or when its time runs out: the short end wait.
void dash_end(PLW* p) {
  p->wk.timer0 = 14;
  mv_goto(p, 8);
  mv_anim(p, 2, roll_landing(p));
}

// ---- Move 5's loop ----

// The loop's punch +966 as 0, 1, 2; -1 (a hole) for a value the move never writes.
int32_t punch_index(const PLW* p) {
  switch (loop_punch::get(p)) {
    case light_punch:
      return 0;
    case medium_punch:
      return 1;
    case heavy_punch:
      return 2;
    default:
      port_asm_hole("pl07_sp52: punch +966");
      return -1;
  }
}

void punch_anim(PLW* p, uint32_t base) {
  int32_t i = punch_index(p);
  if (i >= 0) mv_anim(p, 2, base + static_cast<uint32_t>(i));
}

void close_loop(PLW* p) {
  mv_advance(p);
  pl07_call::pl_sd_stop(p);
  punch_anim(p, 18);
}

void arm_punch(PLW* p, int16_t button, int16_t window) {
  loop_punch::set(p, button);
  p->wk.timer0 = window;
}

// Presses count while the opponent stands and the round goes on.
bool presses_count(const PLW* p) {
  const SYSTEM_WORK* sw = sys_work();
  return pl_opponent(p)->vitality >= 0 && sw->ko == 0 && sw->time_over == 0 && sw->here_flag == 0;
}

// ---- The hops ----

void hop_take_off(PLW* p, int32_t vx, int32_t ax) {
  mv_animate(p);
  if (mv_marker(p) == 0) return;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  common_voice(p, 59);
  mv_speeds(p, vx, 0x40000, ax, -0x7000);
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
}

int32_t hop_start(PLW* p, uint32_t anim) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, anim);
  return 0;
}

void hop_landing(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  next_frame_at_once(p);
  mv_animate(p);
}

// ---- The hold throw ----

// A hit of the hold on a marker frame: row 91 first, 92 after; true when the hold is over.
bool hold_hit(PLW* p) {
  int32_t row = p->wk.timer0 == 0 ? 91 : 92;
  p->wk.timer0 = 1;
  move_call::ef_phit_set(p, -48, 72);
  if (grab_call::catch_dm_calc3(p, row) == 1) return true;
  return pl_opponent(p)->vitality <= 0;
}

// The struggle: the thrower's own changes speed the animation up; once the first hit has landed
// the victim may escape. True when it did.
bool hold_escaped(PLW* p) {
  pl07_call::pl_furi_check(p);
  return p->wk.timer0 != 0 && pl07_call::pl_nige_check(p, pl_opponent(p)) == 1;
}

}  // namespace

extern "C" {

// ---- The rebound routines ----

int32_t pl07_bound_rate(PLW* p) {
  rebound(p, -0x28000);
  return 0;
}

int32_t pl07_bound2_rate(PLW* p) {
  rebound(p, -0x20000);
  return 0;
}

// ---- Win poses ----

int32_t pl07_win0(PLW* p) { return mv_win_face(p); }
int32_t pl07_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl07_win2(PLW* p) {
  mv_win_pose(p);
  return 0;
}

int32_t pl07_win3(PLW* p) { return mv_win_score(p); }

// ---- Intro ----

int32_t pl07_appear0(PLW* p) {
  if (mv_intro_held()) {
    mv_animate(p);
    return 0;
  }
  return mv_intro_open(p);
}

int32_t pl07_appear1(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Standing and crouching normals ----

// The medium punch close with the lever forward or back is normal 31.
int32_t pl07_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {48, 2, 3}, {58, 4, 5}};
  uint16_t lever = static_cast<uint16_t>(p->input_copy);
  if (mv_strength(p) == 1 && p->distance < 48 && (lever & (pl_lever_forward | pl_lever_back)) != 0) {
    mv_advance(p);
    move_call::pl_atck_nml(p, 31);
    return 0;
  }
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl07_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {50, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The heavy punch with the lever forward slides (normal 30), moving on its marker frames.
int32_t pl07_sit_p00(PLW* p) {
  if (mv_strength(p) != heavy || !mv_forward_held(p)) return mv_crouching_normal(p, 12);
  mv_advance(p);
  p->wk.accel_x = -0x9000;
  p->wk.speed_x = 0x90000;
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  move_call::pl_atck_nml(p, 30);
  return 0;
}

int32_t pl07_sit_p01(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  return pl_atck_move(p);
}

int32_t pl07_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The heavy-kick throw: turned about, backing off at 4.0 ----

int32_t pl07_nage00(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 81);
  p->wk.accel_x = 0;
  p->wk.speed_x = -0x40000;
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  p->step_timer = 120;
  return 0;
}

int32_t pl07_nage01(PLW* p) {
  int8_t m = mv_marker(p);
  if (m != 2) {
    pl_rate_add_x(p);
    play_call::land_pos_set(p);
  }
  if (m == 1) {
    mv_advance(p);
    move_call::catch_out(p, 93);
    voice(p, 9);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- The heavy-punch hold throw ----

int32_t pl07_K_nage0(PLW* p) {
  p->step_timer = 180;
  p->wk.timer0 = 0;
  mv_advance(p);
  mv_anim(p, 2, 0);
  return pl07_K_nage1(p);
}

int32_t pl07_K_nage1(PLW* p) {
  mv_animate(p);
  bool over = mv_take_any_marker(p) && hold_hit(p);
  if (!over) over = hold_escaped(p);
  if (!over) return 0;
  mv_advance(p);
  mv_anim(p, 2, 1);
  return 0;
}

int32_t pl07_K_nage2(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  move_call::catch_out(p, 39);
  move_call::ef_phit_set(p, -48, 72);
  return 0;
}

int32_t pl07_K_nage3(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    play_call::land_pos_set(p);
  }
  return 0;
}

// ---- Move 0: the ground roll ----

int32_t pl07_sp00(PLW* p) {
  static constexpr int32_t frames[3] = {25, 32, 40};
  uint32_t s = mv_strength(p);
  p->airborne = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  p->wk.speed_x = static_cast<int32_t>(0x60000 + s * 0x20000);
  p->wk.accel_x = 0;
  roll_count::set(p, static_cast<uint8_t>(mv_by_strength(frames, s, "pl07_sp00: strength")));
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  mv_anim(p, 2, 6 + 2 * s);
  return 0;
}

int32_t pl07_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  next_frame_at_once(p);
  mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl07_sp02(PLW* p) {
  if (p->attack_result != 0) {
    pl07_bound_rate(p);
    mv_goto(p, 3);
    return 0;
  }
  if (!edge_ahead(p) && p->pushing == 0) {
    uint8_t v = roll_count::get(p);
    roll_count::set(p, static_cast<uint8_t>(v - 1));
    if (v != 1) {
      pl_rate_add_x(p);
      mv_animate(p);
      return 0;
    }
  }
  roll_landed(p, 4);
  return 0;
}

int32_t pl07_sp03(PLW* p) {
  rebound_fall(p, 4, true);
  return 0;
}

int32_t pl07_sp04(PLW* p) { return end_then_sit(p); }

// ---- Move 1: the back-hop roll ----

int32_t pl07_sp10(PLW* p) {
  p->chained = 0;
  p->airborne = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_speeds(p, -0x50000, 0x30000, 0x3000, -0x7000);
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  mv_anim(p, 2, 21 + 2 * mv_strength(p));
  return 0;
}

int32_t pl07_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  return 0;
}

// The animation stops on its next marker frame while the hop falls.
int32_t pl07_sp12(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  if (!landed_falling(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  next_frame_at_once(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

int32_t pl07_sp13(PLW* p) {
  static constexpr int32_t flight[3][4] = {
      {0x58000, 0x60000, -0x1C00, -0x6800},
      {0x74000, 0x80000, -0x2600, -0x7E00},
      {0x90000, 0xA0000, -0x3000, -0x9400},
  };
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  p->wk.y_int = 40;
  p->wk.frame_b3 = 0;
  speeds_of(p, speed_row(flight, mv_strength(p), "pl07_sp13: strength"));
  return 0;
}

// The flight's landing (steps 5 and 6).
void flight_landing(PLW* p) {
  roll_landed(p, 6);
  roll_count::set(p, 0);
}

// A contact rebounds with speeds of its own (+416 as it was).
int32_t pl07_sp14(PLW* p) {
  if (p->attack_result != 0) {
    mv_goto(p, 5);
    mv_speeds(p, -0x20000, 0x48000, 0x400, -0x5000);
    move_call::rate_x_dir(p);
    return 0;
  }
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (landed_falling(p)) flight_landing(p);
  return 0;
}

int32_t pl07_sp15(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (landed_falling(p)) flight_landing(p);
  return 0;
}

int32_t pl07_sp16(PLW* p) { return end_then_normal(p); }

// ---- Move 2: the taunt, handing back on its third marker frame ----

int32_t pl07_sp20(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  roll_count::set(p, 2);
  mv_anim(p, 2, 50);
  return 0;
}

int32_t pl07_sp21(PLW* p) {
  if (mv_take_any_marker(p)) {
    uint8_t v = roll_count::get(p);
    roll_count::set(p, static_cast<uint8_t>(v - 1));
    if (v == 0) play_call::pl_to_normal(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Move 3: the rising roll ----

int32_t pl07_sp30(PLW* p) {
  uint32_t s = mv_strength(p);
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  move_call::super_add(p, 4);
  if (s <= heavy) {
    int32_t k = static_cast<int32_t>(s);
    mv_speeds(p, 0x40000 + 0x80000 * k, 0x88000 + 0x2C000 * k, -0x4000 - 0x6000 * k, -0x8000 - 0x3400 * k);
  } else {
    port_asm_hole("pl07_sp30: strength");
  }
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  voice(p, 25);
  mv_anim(p, 2, 27 + 2 * s);
  return 0;
}

int32_t pl07_sp31(PLW* p) {
  if (p->attack_result != 0) {
    pl07_bound2_rate(p);
    mv_goto(p, 2);
    return 0;
  }
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) {
    mv_animate(p);
    return 0;
  }
  mv_speeds(p, 0, 0, 0, -0x7000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  mv_anim(p, 2, 28 + 2 * mv_strength(p));
  return 0;
}

// Falling only on marker frames: on the others the player hangs in the air.
int32_t pl07_sp32(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 33 + mv_strength(p));
  return 0;
}

int32_t pl07_sp33(PLW* p) { return end_then_sit(p); }

// ---- Move 4: the charge-dash super ----

int32_t pl07_sp40(PLW* p) {
  p->crouching = 0;
  return mv_super_set_up(p, 51 + 2 * mv_strength(p));
}

int32_t pl07_sp41(PLW* p) {
  if ((mv_marker(p) & flash_marker) != 0) {
    mv_flash_on(p, -32, 40);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl07_sp42(PLW* p) {
  mv_animate(p);
  if ((mv_marker(p) & flash_marker) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

int32_t pl07_sp43(PLW* p) {
  static constexpr int32_t hop_x[3] = {0, 0x8000, 0x10000};
  if (mv_marker2(p) == 0) {
    uint32_t s = mv_strength(p);
    p->airborne = 1;
    mv_advance(p);
    mv_speeds(p, mv_by_strength(hop_x, s, "pl07_sp43: strength"), static_cast<int32_t>(0x60000 + s * 0x20000), 0,
              -0xA800);
    move_call::rate_x_dir(p);
    pl_rate_add_x(p);
    common_voice(p, 61);
    voice(p, 27);
  }
  mv_animate(p);
  return 0;
}

int32_t pl07_sp44(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    p->wk.timer0 = 90;
    mv_advance(p);
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
  }
  mv_animate(p);
  return 0;
}

// The hold: a human keeps a starting kick held to charge, for at most 90 frames; the dash then
// starts on the dash animation's frame named by the marker the hold ended on.
int32_t pl07_sp45(PLW* p) {
  mv_animate(p);
  bool holding = p->pushing == 0 && p->cpu == 0 && (p->lever_opponent[lever_current] & dash_kicks::get(p)) != 0;
  if (holding && count_down(p->wk.timer0) >= 2) return 0;
  uint32_t s = mv_strength(p);
  mv_advance(p);
  common_voice(p, 48);
  voice(p, 24);
  p->attack_result = 0;
  p->wk.speed_y = 0;
  p->wk.accel_y = 0;
  mv_face_opponent(p);
  uint8_t m = p->wk.frame_b3;
  uint8_t timer = p->wk.frame_timer;
  mv_anim(p, 2, 52 + 2 * s);
  p->wk.frame_timer = timer;
  skip_frames(p, m);
  p->wk.timer1 = static_cast<int16_t>(s + 1);
  if (s <= heavy) {
    p->wk.speed_x = dash_speed[dash_row(p->wk.timer0)][s];
  } else {
    port_asm_hole("pl07_sp45: strength");
  }
  p->wk.accel_x = -0x1000;
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  p->wk.timer0 = 30;
  return 0;
}

// The dash passes through strength + 1 contacts and rebounds on the next.
int32_t pl07_sp46(PLW* p) {
  if (edge_ahead(p) || count_down(p->wk.timer0) <= 1) {
    dash_end(p);
    return 0;
  }
  bool rebounds = false;
  if (p->attack_result != 0) {
    p->attack_result = 0;
    p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
    rebounds = p->wk.timer1 < 0;
  }
  if (rebounds) {
    p->airborne = 1;
    p->hits_spent = 1;
    mv_goto(p, 7);
    pl07_bound_rate(p);
  } else {
    pl_rate_add_x(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl07_sp47(PLW* p) {
  if (rebound_fall(p, 8, false)) p->wk.timer0 = 4;
  return 0;
}

int32_t pl07_sp48(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p) && count_down(p->wk.timer0) <= 1) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 5: rapid punches ----

int32_t pl07_sp50(PLW* p) {
  p->crouching = 0;
  return mv_gauge_start(p, 12);
}

int32_t pl07_sp51(PLW* p) {
  static constexpr int32_t punch[3] = {light_punch, medium_punch, heavy_punch};
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  loop_pending::set(p, 0);
  p->wk.timer0 = 15;
  mv_advance(p);
  loop_punch::set(p, static_cast<int16_t>(mv_by_strength(punch, mv_strength(p), "pl07_sp51: strength")));
  return 0;
}

// A human's punch re-arms the loop (the heaviest pressed sets the window); a CPU plays one loop.
int32_t pl07_sp52(PLW* p) {
  mv_animate(p);
  if (p->cpu != 0) {
    if (pl_anim_ended(p)) close_loop(p);
    return 0;
  }
  uint16_t pressed = presses_count(p) ? p->lever_opponent[lever_pressed] & punch_buttons : 0;
  if (pressed != 0) {
    loop_pending::set(p, 1);
    p->chained = 1;
    if ((pressed & light_punch) != 0) arm_punch(p, light_punch, 16);
    if ((pressed & medium_punch) != 0) arm_punch(p, medium_punch, 14);
    if ((pressed & heavy_punch) != 0) arm_punch(p, heavy_punch, 12);
  } else if (count_down(p->wk.timer0) <= 1) {
    close_loop(p);
  }
  if (pl_anim_ended(p) && loop_pending::get(p) != 0) {
    loop_pending::set(p, 0);
    punch_anim(p, 15);
  }
  return 0;
}

int32_t pl07_sp53(PLW* p) { return mv_animate_then_normal(p); }

// ---- Move 6: the rushing super ----

int32_t pl07_sp60(PLW* p) {
  uint32_t s = mv_strength(p);
  p->airborne = 1;
  p->wk.timer0 = 30;
  mv_advance(p);
  p->wk.speed_x = static_cast<int32_t>(0x80000 + s * 0x20000);
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 69 + s);
  return 0;
}

int32_t pl07_sp601(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  mv_flash_on(p, -16, 48);
  mv_advance(p);
  return 0;
}

int32_t pl07_sp602(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

int32_t pl07_sp61(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  next_frame_at_once(p);
  mv_advance(p);
  pl07_call::pls07_set(p, 0);
  voice(p, 24);
  voice(p, 41);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

// The rush releases an object on each of the markers 2-4; it ends at the edge ahead or when its
// time runs out, and rebounds on a contact (+339 kept).
int32_t pl07_sp62(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  int8_t m = mv_marker(p);
  if (m >= 2 && m <= 4) {
    p->wk.frame_b3 = 0;
    pl07_call::pls07_set(p, m - 1);
  }
  if (!edge_ahead(p) && count_down(p->wk.timer0) != 1) {
    if (p->attack_result == 0) return 0;
    mv_goto(p, 5);
    pl07_bound_rate(p);
    mv_anim(p, 2, 75 + mv_strength(p));
    return 0;
  }
  mv_goto(p, 6);
  landing_work(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl07_sp63(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_goto(p, 6);
    landing_work(p);
    mv_anim(p, 2, 78 + mv_strength(p));
  }
  mv_animate(p);
  return 0;
}

// ---- Move 7: the multi-hit super ----

int32_t pl07_sp70(PLW* p) { return mv_super_set_up(p, 63 + mv_strength(p)); }

int32_t pl07_sp71(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->super_freeze = 1;
  mv_advance(p);
  pl07_call::pl_spcom_ef2(p, 8, 104);
  return 0;
}

int32_t pl07_sp72(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->wk.timer0 = 50;
  mv_advance(p);
  p->wk.timer1 = static_cast<int16_t>(4 * mv_strength(p) + 6);
  p->super_freeze = 0;
  move_call::super_time_set(p);
  voice(p, 57);
  return 0;
}

// Mashing plays the animation twice as fast; the move ends when its time or its hits run out.
int32_t pl07_sp73(PLW* p) {
  mv_animate(p);
  if (p->cpu == 0 && (p->lever_face[lever_changed] & button_bits) != 0) {
    next_frame_at_once(p);
    mv_animate(p);
  }
  if (p->attack_result != 0) {
    p->attack_result = 0;
    p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  }
  if (count_down(p->wk.timer0) > 1 && p->wk.timer1 != 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, 66 + mv_strength(p));
  pl07_call::pl_sd_stop(p);
  return 0;
}

// ---- Moves 8 and 9: the forward and backward hop ----

int32_t pl07_sp80(PLW* p) { return hop_start(p, 2); }
int32_t pl07_sp90(PLW* p) { return hop_start(p, 4); }

int32_t pl07_sp81(PLW* p) {
  hop_take_off(p, 0x70000, -0x1000);
  return 0;
}

int32_t pl07_sp91(PLW* p) {
  hop_take_off(p, -0x90000, 0x2000);
  return 0;
}

int32_t pl07_sp82(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl07_sp92(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  p->wk.accel_x = 0x1000;
  p->wk.speed_x = -0x10000;
  mv_advance(p);
  move_call::rate_x_dir(p);
  pl_rate_add_x(p);
  mv_anim(p, 2, 5);
  return 0;
}

int32_t pl07_sp83(PLW* p) {
  hop_landing(p);
  return 0;
}

int32_t pl07_sp93(PLW* p) {
  mv_animate(p);
  hop_landing(p);
  return 0;
}

int32_t pl07_sp84(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_face_opponent(p);
  play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 10: the guard-cancel attack ----

int32_t pl07_spa0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 82);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl07_sp0, pl07_sp0_tbl__339)
PL_SPX(pl07_sp1, pl07_sp1_tbl__388)
PL_SPX(pl07_sp2, pl07_sp2_tbl__445)
PL_SPX(pl07_sp3, pl07_sp3_tbl__462)
PL_SPX(pl07_sp4, pl07_sp4_tbl__502)
PL_SPX(pl07_sp5, pl07_sp5_tbl__603)
PL_SPX(pl07_sp6, pl07_sp6_tbl__676)
PL_SPX(pl07_sp7, pl07_sp7_tbl__730)
PL_SPX(pl07_sp8, pl07_sp8_tbl__769)
PL_SPX(pl07_sp9, pl07_sp9_tbl__803)
PL_SPX(pl07_spa, pl07_spa_tbl__838)
