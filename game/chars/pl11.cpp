// Character 0x11's moves: standing and crouching normals (the medium punch takes a forward
// follow-up on a connect), the throw, the plain intro and the intros against 0x10 (paired with
// 0x10's own) and 0x0a, the win sequence with its three timed parts; and the steps of its
// specials: a rising jump attack and its fixed-speed form, a projectile, the taunt, a command
// throw, a three-part dash strike whose follow-ups the command list or the CPU requests, a
// running grab with a slam, a dash-grab super with a multi-hit hold and a held-back projectile.
#include "game/chars/pl11.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/step_timers.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl11_call {

port_named<void(PLW*, int32_t)> pls11_set{"pls11_set"};
port_named<HITCK_WORK*(PLW*, int32_t)> pshl11_set{"pshl11_set"};
port_named<void(PLW*, int32_t, int32_t, int32_t)> exp11_set{"exp11_set"};

}  // namespace pl11_call

namespace {

// The character's own bytes.
using follow_up = mv_char_field<960, uint8_t>;     // move 4: a follow-up requested
using requests = mv_char_field<960, uint16_t>;     // +960 and +961 at once
using part_stage = mv_char_field<962, uint8_t>;    // move 4's stage in a part; the punch's follow-up
using win_part = mv_char_field<963, uint8_t>;      // the win sequence's sub-step
using held_shell = mv_char_field<964, uint16_t>;   // +964 = 0, +965 = 1 for move 7's shell

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t medium_punch = 0x200;
constexpr int32_t run_reach = 64;
constexpr int32_t intro_offset = 0x800000;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t plus_s(uint32_t base, const PLW* p) { return base + strength(p); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }
void attached(PLW* p, int32_t kind) { pl11_call::pls11_set(p, kind); }
void explosion(PLW* p, int32_t kind, int32_t x, int32_t y) { pl11_call::exp11_set(p, kind, x, y); }

// A nonzero frame value moves x toward the facing once.
void shift(PLW* p) {
  int8_t v = static_cast<int8_t>(p->wk.frame_b2);
  if (v == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, v);
}

void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl11_call::pshl11_set(p, kind);
  mv_count_new_shell(p, before);
}

int32_t to_normal_at_end(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t intro_end_at_end(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// The x of the side's start position.
int32_t start_x(uint32_t side) { return pl_init_pos_tbl[3 * side]; }

// The pixel distance between the players is under the grabs' reach.
bool within_reach(const PLW* p) {
  int32_t d = p->wk.x_int - pl_opponent(p)->wk.x_int;
  return d < run_reach && d > -run_reach;
}

// The rising attacks' launch: the speeds written forward and turned by the facing.
void launch(PLW* p, int32_t vx, int32_t vy, uint32_t anim) {
  p->wk.speed_y = vy;
  p->wk.speed_x = vx;
  p->wk.accel_x = -0x2000;
  p->wk.accel_y = -0x6000;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, anim);
  mv_advance(p);
}

// Their take-off frames: a frame value of any size moves 16 pixels; the pair of objects on
// marker 2; off the ground on marker 0.
int32_t rising_take_off(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    p->wk.frame_b2 = 0;
    mv_move_forward(p, 16);
  }
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 1;
    attached(p, 0);
  } else if (mv_marker(p) == 0) {
    p->airborne = 1;
    play_call::pl_jump_sd(p);
    play_call::ef_jmp_set(p);
    mv_advance(p);
  }
  return 0;
}

int32_t rising_fall(PLW* p, uint32_t landing_anim) {
  pl_rate_add_y(p);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  p->attacking = 0;
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, landing_anim);
  mv_advance(p);
  return 0;
}

// A follow-up window of move 4's first two parts; true when the next part started.
bool next_part(PLW* p, bool cpu, bool cpu_wants, bool clear_request, uint32_t anim_base, uint8_t part) {
  if (p->wk.frame_b2 == 0) return false;
  if (cpu) follow_up::set(p, cpu_wants ? 1 : 0);
  if (follow_up::get(p) == 0) return false;
  part_stage::set(p, 0);
  if (clear_request) follow_up::set(p, 0);
  dusmarl11_rate_set(p);
  mv_anim(p, 2, plus_s(anim_base, p));
  mv_goto(p, part);
  return true;
}

}  // namespace

// ---- Move 4's rates ----

int32_t dusmarl11_rate_set(PLW* p) {
  const int32_t* row = MV_STRENGTH_ROW(int32_t, dusmarl11_rate_tbl, 2, strength(p));
  if (row) {
    p->wk.speed_x = row[0];
    p->wk.accel_x = row[1];
  }
  move_call::rate_x_dir(p);
  return 0;
}

int32_t dusmarl11_rate_set2(PLW* p) {
  p->airborne = 1;
  uint32_t s = strength(p);
  if (s <= 2) mv_speeds(p, static_cast<int32_t>(0x58000 + s * 0xC000), 0x40000, 0, -0x6000);
  move_call::rate_x_dir(p);
  return 0;
}

// ---- Normals ----

int32_t pl11_nml_p00(PLW* p) {
  mv_goto(p, 1);
  int16_t d = p->distance;
  switch (strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 32 ? 0 : 1);
      break;
    case 1:
      if (mv_forward_held(p)) {
        move_call::pl_atck_nml(p, 32);
        break;
      }
      mv_goto(p, 2);
      part_stage::set(p, 0);
      move_call::pl_atck_nml(p, d < 44 ? 2 : 3);
      break;
    case 2:
      move_call::pl_atck_nml(p, d < 66 ? 4 : 5);
      break;
    default:
      break;
  }
  return 0;
}

namespace {

bool forward_kick(PLW* p, uint32_t s) {
  if (s != 1) return false;
  move_call::pl_atck_nml(p, 31);
  return true;
}
constexpr mv_normal_pick kicks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};

}  // namespace

int32_t pl11_nml_k00(PLW* p) { return mv_standing_normal(p, kicks, forward_kick); }
int32_t pl11_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl11_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// The medium punch: a human's medium punch with forward alone after a connect asks for the
// follow-up 3/33, started on the next marked frame.
int32_t pl11_nml_p02(PLW* p) {
  pl_atck_move(p);
  if (p->attack_result != 0 && p->cpu == 0) {
    uint16_t w = p->stored_presses;
    if (w != 0) {
      p->stored_presses = 0;
    } else {
      w = p->lever_face[lever_pressed];
    }
    if ((w & medium_punch) != 0 && (p->lever_face[lever_current] & 0xF) == pl_lever_forward) part_stage::set(p, 1);
  }
  if (mv_marker(p) != 0 && part_stage::get(p) != 0) {
    mv_goto(p, 1);
    move_call::pl_atck_nml(p, 33);
  }
  return 0;
}

// ---- Throw ----

int32_t pl11_nage0(PLW* p) {
  if (p->throw_kind == 1) mv_speeds(p, p->wk.facing == 1 ? 0x40000 : -0x40000, 0, 0, 0);
  mv_anim(p, 2, 60);
  mv_advance(p);
  return 0;
}

int32_t pl11_nage1(PLW* p) {
  if (mv_marker(p) == 2) {
    pl_rate_add(&p->wk);
    mv_animate(p);
  } else if (mv_marker(p) == 1) {
    move_call::catch_out(p, p->throw_kind == 1 ? 44 : 43);
    pl11_call::ef_phit_blade_set(pl_opponent(p), -30, 67);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- The plain intro ----

int32_t pl11_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_anim(p, 0, 36);
  mv_advance(p);
  return 0;
}

int32_t pl11_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  uint32_t r = Rnd() & 1;
  move_call::pl_speech(p, static_cast<int32_t>(r));
  p->wk.timer0 = r == 1 ? 30 : 120;
  mv_animate(p);
  mv_advance(p);
  return 0;
}

int32_t pl11_appear2(PLW* p) {
  if (mv_timer_expired(p->wk.timer0)) mv_advance(p);
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

int32_t pl11_appear3(PLW* p) { return intro_end_at_end(p); }

// ---- The intro against 0x10: step 1 waits for 0x10's intro to reach its step 3 ----

int32_t vs10_appear0_001FEDF0(PLW* p) {
  mv_intro_wait_clear(p);
  mv_anim(p, 0, 80);
  mv_advance(p);
  return 0;
}

int32_t vs10_appear1_001FEE10(PLW* p) {
  if (mv_intro_held()) return 0;
  bool came = pl_opponent(p)->wk.rtn[2] == 3;
  if (mv_intro_wait_over(p, came, "intro wait vs10_appear1_001FEE10")) mv_advance(p);
  return 0;
}

int32_t vs10_appear2(PLW* p) {
  switch (p->wk.frame_b2) {
    case 1:
      p->wk.frame_b2 = 0;
      attached(p, 1);
      break;
    case 2:
      p->wk.frame_b2 = 0;
      attached(p, 2);
      break;
    case 0xFF:
      mv_goto(p, 3);
      mv_speech_countdown(p, p->step_timer, 2);
      break;
    default:
      break;
  }
  mv_animate(p);
  return 0;
}

int32_t vs10_appear3(PLW* p) {
  if (mv_speech_countdown_over(p->step_timer)) {
    mv_anim(p, 0, 81);
    mv_advance(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t vs10_appear4(PLW* p) { return intro_end_at_end(p); }

// ---- The intro against 0x0a: in from off screen, a shot back, a leap to the start position ----

int32_t vs0a_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  p->scroll_hold = 1;
  mv_anim(p, 0, 84);
  uint32_t side = pl_side(p);
  p->wk.x = side == 1 ? static_cast<int32_t>(static_cast<uint32_t>(start_x(1)) - intro_offset)
                      : static_cast<int32_t>(static_cast<uint32_t>(start_x(0)) + intro_offset);
  mv_advance(p);
  return 0;
}

// The opponent's intro signals with its second timer +30.
int32_t vs0a_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  bool came = pl_opponent(p)->wk.timer1 != 0;
  if (!mv_intro_wait_over(p, came, "intro wait vs0a_appear1")) return 0;
  mv_anim(p, 0, 85);
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear2(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  mv_anim(p, 2, 6);
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  shell(p, 0);
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear4(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  mv_anim(p, 0, 10);
  mv_advance(p);
  return 0;
}

// The leap: 15/16 of a twentieth of the way to the start position a frame, both divisions
// truncating toward zero.
int32_t vs0a_appear5(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 0, 33);
  int32_t way = static_cast<int32_t>(static_cast<uint32_t>(start_x(pl_side(p))) - static_cast<uint32_t>(p->wk.x));
  int32_t step = way / 20;
  mv_speeds(p, static_cast<int32_t>(static_cast<uint32_t>(step) * 15u) / 16, 0x3E000, 0, -0x6000);
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear6(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->wk.x = start_x(pl_side(p));
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 0, 35);
  p->scroll_hold = 0;
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear7(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 0, 0);
  mv_speech_countdown(p, p->wk.timer0, 1);
  mv_advance(p);
  return 0;
}

int32_t vs0a_appear8(PLW* p) {
  mv_animate(p);
  int16_t before = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(before - 1);
  if (before <= 0) play_call::pl_to_normal(p);
  return 0;
}

// ---- Win sequence ----

int32_t pl11_win0(PLW* p) {
  win_part::set(p, 0);
  return mv_win_face(p);
}

int32_t pl11_win1(PLW* p) { return mv_win_wait(p); }

// A pose number past the six poses plays nothing and goes straight to the score wait.
int32_t pl11_win20(PLW* p) {
  uint8_t w = p->win_random;
  if (w > 5) {
    mv_goto(p, 3);
    return 0;
  }
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__62_003F08A0);
  if ((w & 1) == 0) {
    mv_goto(p, 3);
    return 0;
  }
  win_part::set(p, 1);
  mv_speech_countdown(p, p->step_timer, 3);
  return 0;
}

int32_t pl11_win21(PLW* p) {
  if (!mv_speech_countdown_over(p->step_timer)) {
    mv_animate(p);
    return 0;
  }
  win_part::set(p, 2);
  mv_speech_countdown(p, p->step_timer, 7);
  mv_anim(p, 0, 82);
  return 0;
}

int32_t pl11_win22(PLW* p) {
  if (!mv_speech_countdown_over(p->step_timer)) {
    mv_animate(p);
    return 0;
  }
  win_part::set(p, 3);
  move_call::VorqSnd_pl_vo_Req(p, 61);
  p->step_timer = 136;
  mv_anim(p, 0, 83);
  return 0;
}

int32_t pl11_win23(PLW* p) {
  if (mv_timer_expired(p->step_timer)) mv_goto(p, 3);
  mv_animate(p);
  return 0;
}

int32_t pl11_win3(PLW* p) { return mv_win_score(p); }

// ---- Move 0: the rising jump attack; move 8, its fixed-speed form ----

int32_t pl11_sp00(PLW* p) {
  uint32_t s = strength(p);
  if (s <= 2) {
    p->wk.speed_y = static_cast<int32_t>(0x50000 + s * 0x20000);
    p->wk.speed_x = static_cast<int32_t>(0x10000 + s * 0x8000);
  }
  move_call::super_add(p, 4);
  launch(p, p->wk.speed_x, p->wk.speed_y, s);
  return 0;
}

int32_t pl11_sp01(PLW* p) { return rising_take_off(p); }

int32_t pl11_sp02(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl11_sp03(PLW* p) { return rising_fall(p, plus_s(3, p)); }

int32_t pl11_sp80(PLW* p) {
  launch(p, 0x18000, 0x70000, 62);
  return 0;
}

int32_t pl11_sp81(PLW* p) { return rising_take_off(p); }

int32_t pl11_sp82(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl11_sp83(PLW* p) { return rising_fall(p, 63); }

// ---- Move 1: the projectile ----

int32_t pl11_sp10(PLW* p) { return mv_gauge_start(p, 6); }

int32_t pl11_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  shell(p, 0);
  mv_advance(p);
  return 0;
}

// ---- Move 2: the taunt ----

int32_t pl11_sp20(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 9);
  mv_advance(p);
  return 0;
}

int32_t pl11_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t r = Rnd() & 1;
  move_call::VorqSnd_pl_vo_Req(p, static_cast<int32_t>(0x10 + r));
  p->step_timer = r == 1 ? 104 : 99;
  mv_advance(p);
  return 0;
}

int32_t pl11_sp22(PLW* p) {
  if (!mv_timer_expired(p->step_timer)) return 0;
  p->wk.frame_timer = 1;
  mv_animate(p);
  mv_advance(p);
  return 0;
}

// ---- Move 3: the command throw (hit record 32 is both its range and its damage) ----

constexpr int32_t command_throw_row = 32;

int32_t pl11_sp30(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_anim(p, 2, 10);
  mv_advance(p);
  return 0;
}

int32_t pl11_sp31(PLW* p) {
  if (!mv_take_any_marker(p)) {
    mv_animate(p);
    return 0;
  }
  if (throw_call::catch_check(p, command_throw_row) == 0) {
    mv_goto(p, 4);
    return 0;
  }
  move_call::super_add(p, 4);
  mv_anim(p, 2, 11);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  throw_call::ok_catch(p);
  mv_goto(p, 2);
  return 0;
}

int32_t pl11_sp32(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  move_call::catch_out(p, command_throw_row);
  dm_cnt_calc(p, pl_opponent(p));
  mv_advance(p);
  return 0;
}

int32_t pl11_sp33(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Move 4: the dash strike in up to three parts ----

int32_t pl11_sp40(PLW* p) {
  part_stage::set(p, 0);
  requests::set(p, 0);
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  move_call::super_add(p, 4);
  // A CPU player's follow-ups wanted, from its script.
  if (p->cpu != 0) p->step_timer = static_cast<int16_t>(p->cpu_operand & 0xF);
  mv_anim(p, 2, plus_s(12, p));
  mv_advance(p);
  return 0;
}

namespace {

int32_t dash_start(PLW* p) {
  if (mv_marker(p) != 0) {
    dusmarl11_rate_set(p);
    part_stage::set(p, 1);
  }
  mv_animate(p);
  return 0;
}

int32_t dash_run(PLW* p) {
  if (mv_marker(p) != 0) {
    pl_rate_add_x(p);
  } else {
    part_stage::set(p, 2);
  }
  mv_animate(p);
  return 0;
}

}  // namespace

int32_t pl11_sp410(PLW* p) { return dash_start(p); }
int32_t pl11_sp411(PLW* p) { return dash_run(p); }

int32_t pl11_sp412(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!next_part(p, p->cpu != 0, p->step_timer > 0, true, 15, 2)) mv_animate(p);
  return 0;
}

int32_t pl11_sp420(PLW* p) { return dash_start(p); }
int32_t pl11_sp421(PLW* p) { return dash_run(p); }

int32_t pl11_sp422(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!next_part(p, p->cpu == 1, p->step_timer == 2, false, 18, 3)) mv_animate(p);
  return 0;
}

int32_t pl11_sp430(PLW* p) {
  dusmarl11_rate_set2(p);
  play_call::ef_jmp_set(p);
  mv_animate(p);
  part_stage::set(p, 1);
  return 0;
}

// The rise holds a marked frame until the fall begins.
int32_t pl11_sp431(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) {
    if (mv_marker(p) == 0) mv_animate(p);
    return 0;
  }
  p->wk.frame_timer = 1;
  part_stage::set(p, 2);
  mv_animate(p);
  return 0;
}

int32_t pl11_sp432(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_anim(p, 2, plus_s(21, p));
  part_stage::set(p, 3);
  return 0;
}

// ---- Move 5: the running grab ----

int32_t pl11_sp50(PLW* p) {
  const int16_t* time = MV_STRENGTH_ROW(int16_t, sp5_time_tbl__743, 1, strength(p));
  if (time) p->wk.timer0 = *time;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x60000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(24, p));
  mv_advance(p);
  return 0;
}

int32_t pl11_sp51(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) mv_advance(p);
  return 0;
}

int32_t pl11_sp52(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (within_reach(p)) {
    mv_goto(p, 4);
    mv_anim(p, 2, plus_s(30, p));
  } else if (mv_count_over(p->wk.timer0)) {
    mv_goto(p, 3);
    mv_anim(p, 2, plus_s(27, p));
  }
  return 0;
}

int32_t pl11_sp54(PLW* p) {
  int8_t result = static_cast<int8_t>(p->attack_result);
  if (result < 0) {
    mv_goto(p, 5);
    mv_anim(p, 2, plus_s(33, p));
  } else if (result > 0) {
    mv_goto(p, 6);
    mv_anim(p, 2, plus_s(36, p));
    throw_call::ok_catch(p);
  } else {
    to_normal_at_end(p);
  }
  return 0;
}

int32_t pl11_sp56(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  down_call::cam_shake_set(1);
  explosion(p, 0, -82, 7);
  move_call::ef_sp_gr_hit_set(p, -85, 0);
  move_call::catch_out(p, static_cast<int32_t>(plus_s(80, p)));
  mv_advance(p);
  return 0;
}

int32_t pl11_sp57(PLW* p) {
  if (mv_end_wait(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 1)) {
    explosion(p, 0, -111, 25);
  } else if (mv_take_marker(p, 2)) {
    explosion(p, 0, -47, 41);
  }
  return 0;
}

// ---- Move 6: the dash-grab super ----

int32_t pl11_sp60(PLW* p) {
  pl_direction(p) = p->wk.facing;
  move_call::combo_calc(p);
  mv_anim(p, 2, 39);
  mv_advance(p);
  return 0;
}

int32_t pl11_sp61(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) return 0;
  p->super_freeze = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = p->wk.facing != 0 ? 0x70000 : -0x70000;
  move_call::pl_spcom_ef(p, 0, 108);
  mv_advance(p);
  return 0;
}

int32_t pl11_sp62(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  mv_anim(p, 2, plus_s(40, p));
  p->wk.timer0 = static_cast<int16_t>(16 + 16 * strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl11_sp63(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add_x(p);
  if (p->attack_result == 1) {
    throw_call::ok_catch(p);
    PLW* o = pl_opponent(p);
    o->caught_or_out = 0;
    o->airborne = 0;
    o->crouching = 0;
    p->round_flag = 1;  // +320: out of reach while it holds
    mv_anim(p, 2, plus_s(44, p));
    mv_goto(p, 4);
  } else if (p->attack_result != 0) {
    mv_anim(p, 2, 43);
    mv_goto(p, 6);
  } else if (mv_timer_expired(p->wk.timer0)) {
    p->wk.frame_timer = 1;
    mv_goto(p, 6);
    mv_animate(p);
    p->wk.accel_x = 0;
    p->wk.speed_x = p->wk.facing != 0 ? 0x30000 : -0x30000;
  }
  return 0;
}

int32_t pl11_sp64(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) move_call::catch_out(p, 45);
  if (!pl_anim_ended(p)) return 0;
  if (pl_opponent(p)->vitality >= 0) {
    mv_anim(p, 2, plus_s(50, p));
    mv_goto(p, 5);
  } else {
    mv_anim(p, 2, plus_s(47, p));
    mv_goto(p, 8);
  }
  return 0;
}

namespace {

struct slam_hit {
  int32_t spark_x, kind, x, y, row;
};

void slam(PLW* p, const slam_hit& h) {
  p->scroll_hold = 0;
  p->wk.frame_b3 = 0;
  down_call::cam_shake_set(0);
  move_call::ef_sp_gr_hit_set(p, h.spark_x, 0);
  explosion(p, h.kind, h.x, h.y);
  down_call::catch_dm_calc(p, h.row);
}

}  // namespace

// The hold: grabs again after step 4's release, the slams of levels 1 and 2 on negative
// markers, the release on marker 1.
int32_t pl11_sp65(PLW* p) {
  mv_animate(p);
  if (p->move_priority == 0 && mv_take_marker(p, 2)) throw_call::ok_catch(p);
  shift(p);
  uint32_t s = strength(p);
  if (s == 1 && mv_marker(p) < 0) slam(p, {-85, 0, -79, 9, 57});
  if (s == 2 && mv_marker(p) < 0) slam(p, {24, 1, 28, 14, 56});
  if (!mv_take_marker(p, 1)) return 0;
  mv_goto(p, 7);
  down_call::cam_shake_set(1);
  p->round_flag = 0;
  if (s == 2) {
    move_call::ef_sp_gr_hit_set(p, 24, 0);
    explosion(p, 1, 28, 14);
    move_call::catch_out(p, 55);
  } else if (s == 1) {
    move_call::ef_sp_gr_hit_set(p, -85, 0);
    explosion(p, 0, -79, 9);
    move_call::catch_out(p, 54);
  } else if (s == 0) {
    explosion(p, 0, -30, 75);
    move_call::catch_out(p, 42);
  }
  return 0;
}

int32_t pl11_sp66(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  return 0;
}

int32_t pl11_sp67(PLW* p) {
  static constexpr int32_t first[3][3] = {{0, -62, 91}, {0, -111, 25}, {1, 4, 46}};
  static constexpr int32_t second[3][3] = {{0, 2, 107}, {0, -47, 41}, {1, 60, 30}};
  mv_animate(p);
  uint32_t s = strength(p);
  if (s <= 2) {
    if (mv_take_marker(p, 1)) explosion(p, first[s][0], first[s][1], first[s][2]);
    if (mv_take_marker(p, 2)) explosion(p, second[s][0], second[s][1], second[s][2]);
  }
  shift(p);
  if (!pl_anim_ended(p)) return 0;
  if (s == 2) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 7: the held-back projectile super ----

int32_t pl11_sp70(PLW* p) {
  if (strength(p) <= 2) pl_opponent(p)->hold_index = static_cast<uint8_t>(plus_s(58, p));
  held_shell::set(p, 256);
  move_call::combo_calc(p);
  mv_anim(p, 2, 53);
  mv_advance(p);
  return 0;
}

int32_t pl11_sp71(PLW* p) {
  if (p->wk.frame_b2 != 0) {
    p->super_freeze = 1;
    p->wk.timer0 = 50;
    attached(p, 3);
    move_call::pl_spcom_ef(p, 29, 79);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl11_sp72(PLW* p) {
  mv_animate(p);
  int16_t before = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(before - 1);
  if (before > 1) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  p->wk.timer0 = 60;
  mv_anim(p, 2, plus_s(54, p));
  mv_advance(p);
  return 0;
}

// Held back while a punch button is held, 60 frames at most.
int32_t pl11_sp73(PLW* p) {
  if ((p->input_copy & punch_buttons) != 0 && p->wk.timer0 != 1) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    mv_animate(p);
    return 0;
  }
  mv_anim(p, 2, plus_s(57, p));
  mv_advance(p);
  return 0;
}

// The shell leaves on a marked frame without flags; only the light one counts as live.
int32_t pl11_sp74(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.frame_flags != 0 || !mv_take_any_marker(p)) return 0;
  if (strength(p) == 0) {
    shell(p, 1);
  } else {
    pl11_call::pshl11_set(p, 1);
  }
  return 0;
}
