// Character 0x0e's moves: a win pose with its bats and a floating pose, the intro, the normals,
// a diving jump kick that bounces off its third connect, its own run (a low flight with a rise,
// a glide and a fall, from which a human throws or attacks), a ground throw, a held throw that
// flings the opponent to the screen edge and an air throw; and the special-move dispatchers with
// their steps: shells standing and in the air (and their supers), a hopping slash, a command
// throw that carries the opponent up and slams it down, a diving kick, a dash-and-grab super
// ending in the darkness object, a super that flies off one side of the screen and strikes back
// from the other, a hopping super, a floating taunt and a guard-cancel attack.
#include "game/chars/pl0e.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_record.h"
#include "game/player/down_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"

namespace pl0e_call {

port_named<int32_t(PLW*)> pshl0e_00_set{"pshl0e_00_set"};
port_named<int32_t(PLW*)> pshl0e_01_set{"pshl0e_01_set"};
port_named<int32_t(PLW*)> pshl0e_es_set{"pshl0e_es_set"};
port_named<int32_t(PLW*)> pshl0e_esj_set{"pshl0e_esj_set"};
port_named<int32_t(PLW*)> darkness_set{"darkness_set__as_i32_i32"};
port_routine<void(WORK*, PLW*, int32_t)> darkness_eff_set{::darkness_eff_set, ::darkness_eff_set};
port_routine<void(PLW*, int32_t)> pl0e_bat_set{::pl0e_bat_set, ::pl0e_bat_set};
port_routine<WORK*(PLW*, int32_t, int32_t)> pl0e_eff_set{::pl0e_eff_set, ::pl0e_eff_set};

}  // namespace pl0e_call

namespace {

// The character's own bytes.
using timer_byte = mv_char_field<960, uint8_t>;   // move 6 dash and hold, the slams' ground hit
using connects = mv_char_field<961, uint8_t>;     // the diving kicks' connects
using hold_offset = mv_char_field<964, int32_t>;  // move 6: x from the opponent, 16.16
using grab_base = mv_char_field<972, uint8_t>;    // move 6: base animation, 29 or 34
using holding = mv_char_field<973, uint8_t>;      // move 6: from the grab to the throw-off
using float_phase = mv_char_field<974, uint8_t>;  // win pose 3

constexpr int32_t one = 0x10000;
constexpr int32_t fall_gravity = -0x5000;
constexpr int32_t float_speed = 0x14000;
constexpr int32_t float_gravity = -0x600;
constexpr int32_t run_ceiling = 128;  // the run never flies higher above the floor
constexpr uint16_t kick_buttons = 0x70;
constexpr uint8_t guarded = 255;
constexpr uint8_t base_ground = 29, base_air = 34;

PLW* opponent(const PLW* p) { return pl_opponent(p); }
bool human(const PLW* p) { return p->cpu == 0; }
uint16_t lever(const PLW* p) { return p->lever_face[lever_current]; }          // +1268
uint16_t new_presses(const PLW* p) { return p->lever_opponent[lever_pressed]; }  // +1284
int32_t along(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
int32_t half(int32_t v) { return v / 2; }

// A countdown of +28 or +30: stores the value minus 1 and gives the value read.
int16_t count_down(int16_t& t) {
  int16_t read = t;
  t = static_cast<int16_t>(read - 1);
  return read;
}
uint8_t count_down_byte(PLW* p) {
  uint8_t read = timer_byte::get(p);
  timer_byte::set(p, static_cast<uint8_t>(read - 1));
  return read;
}

void land_at_floor(PLW* p) {
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::land_pos_set(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 0, 17);
}

// The land check of every air step: the move, and on landing the landing sound, dust and pose.
bool land_check(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  land_at_floor(p);
  return true;
}

// Four speeds divided by 8 (an air move slows down into its shell).
void quarter_speeds(PLW* p) {
  p->wk.speed_x /= 8;
  p->wk.speed_y /= 8;
  p->wk.accel_x /= 8;
  p->wk.accel_y /= 8;
}

// The x speed and acceleration of the hopping moves, given for facing +x.
void speeds_by_facing(PLW* p, int32_t vx, int32_t vy, int32_t ax, int32_t ay) {
  mv_speeds(p, vx, vy, ax, ay);
  move_call::rate_x_dir(p);
}

void stop_on_descent(PLW* p) {
  if (p->wk.speed_y > 0) return;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
}

// The second flash step on the second marker +177, with the shell freeze.
int32_t shell_flash_end(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::shl_super_time_set(p);
  return 0;
}

// A shell: the live-shell count goes up only for a shell that was made.
void shell(PLW* p, port_named<int32_t(PLW*)>& creator) {
  if (creator(p) != 0) p->live_shells++;
}

// The shell thrown from the air, then the hop release; the frames before it fall.
int32_t air_shell(PLW* p, port_named<int32_t(PLW*)>& creator) {
  if (mv_take_any_marker(p)) {
    mv_advance(p);
    shell(p, creator);
    mv_speeds(p, along(p, -one), 0x38000, along(p, 0x400), -0x3000);
    return 0;
  }
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    pl_rate_clr(p);
  }
  return 0;
}

// Take-off on a marker with bit 7, the x integer part moving `nudge` along the facing; another
// marker is cleared.
int32_t bit7_take_off(PLW* p, int32_t nudge) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
    mv_move_forward(p, nudge);
  } else if (m != 0) {
    p->wk.frame_b3 = 0;
  }
  return 0;
}

int32_t slash_rise(PLW* p) {
  if (mv_marker(p) == 0) mv_advance(p);
  pl_rate_add(&p->wk);
  stop_on_descent(p);
  mv_animate(p);
  return 0;
}

// On the marker the hop nearly stops (x / 64, slowing to 0) into the slash's last animation.
int32_t slash_strike(PLW* p, uint32_t anim, bool descent_stop) {
  pl_rate_add(&p->wk);
  if (descent_stop) stop_on_descent(p);
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  p->wk.speed_x /= 64;
  p->wk.accel_x = -p->wk.speed_x;
  mv_anim(p, 2, anim);
  return 0;
}

// ---- The run ----

// The flight never rises more than 128 above the floor; reaching it spends the flight time.
void run_ceiling_check(PLW* p) {
  if (p->wk.y_int <= p->floor_y + run_ceiling) return;
  p->wk.y_int = static_cast<int16_t>(p->floor_y + run_ceiling);
  p->wk.timer1 = 0;
}

void run_glide_y(PLW* p) {
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(p->wk.y) + static_cast<uint32_t>(p->wk.speed_y));
  run_ceiling_check(p);
}

// A throw or a jump attack out of the flight: the sound stops, the player turns to the opponent
// and stops rising.
void run_cancel(PLW* p) {
  pl_sd_stop(p);
  p->wk.accel_y = fall_gravity;
  mv_face_opponent(p);
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
}

// The throw check, then the attack check; true when one took the player.
bool run_input_checks(PLW* p, bool halve_x) {
  if (play_call::pl_nage_ck(p) != 0) {
    run_cancel(p);
    play_call::pl_nage_set(p);
    return true;
  }
  if (play_call::pl_atck_ck(p) != 0) {
    run_cancel(p);
    if (halve_x) p->wk.speed_x = half(p->wk.speed_x);
    play_call::pl_jatck_set(p);
    return true;
  }
  return false;
}

void run_landing(PLW* p) {
  p->stored_presses = 0;
  p->attacking = 0;
  p->fall_attack2 = 0;
  p->airborne = 0;
  mv_goto(p, 5);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::land_pos_set(p);
  mv_anim(p, 0, 38);
}

void run_to_fall(PLW* p, uint8_t step) {
  mv_goto(p, step);
  pl_sd_stop(p);
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
  p->wk.accel_y = fall_gravity;
  mv_anim(p, 0, 51);
}

// The run speed: the first value of the character's run record (+916); a record outside
// module memory gives no speed.
int32_t run_speed(const PLW* p) {
  uint32_t record = p->rates[4];
  if (!port_in_module(record, 4)) {
    port_asm_hole("rate0e_run0: run record");
    return 0;
  }
  int32_t v;
  memcpy(&v, port_at<uint8_t>(record), sizeof v);
  return v;
}

// ---- The diving kicks ----

void dive_set_up(PLW* p) {
  connects::set(p, 0);
  p->attack_attribute = 1;
  p->wk.accel_y = -0x6800;
  mv_advance(p);
  p->wk.speed_y = half(p->wk.speed_y);
  int32_t old = p->wk.speed_x;
  int32_t push = old < -1 ? -one : old > 1 ? one : p->wk.facing != 0 ? -one : one;
  p->wk.speed_x = half(old) + push;
}

// A connect is counted (the third bounces the kick off, into 2/41); a connect frame does not
// animate.
void dive_connects(PLW* p) {
  if (p->attack_result == 0) {
    mv_animate(p);
    return;
  }
  p->attack_result = 0;
  connects::set(p, static_cast<uint8_t>(connects::get(p) + 1));
  if (connects::get(p) > 2) {
    mv_advance(p);
    mv_anim(p, 2, 41);
  }
}

// The diving kick's landing, into the wait of step 3 (7 frames after a short hop).
// The short hop's mark +345 is read before pl_to_clr clears it, or the wait would never come.
void dive_landing(PLW* p, bool second_sound) {
  bool short_hop = p->jump_kind == 255;
  land_at_floor(p);
  p->crouching = 0;
  mv_goto(p, 3);
  play_call::land_pos_set(p);
  if (second_sound) play_call::pl_land_sd(p);
  p->stored_presses = 0;
  p->attacking = 0;
  p->airborne = 0;
  p->fall_attack2 = 0;
  pl_com_clr(&p->common_cmd[2]);  // +616
  pl_to_clr(p);
  p->attacking = 0;
  p->step_timer = short_hop ? 7 : 0;
  p->jump_kind = 0;
  mv_anim(p, 2, 42);
}

// A human holding down crouches at the end, any other stands.
void stand_or_sit(PLW* p) {
  if (human(p) && (lever(p) & pl_lever_down) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
}

// ---- The slams of the command throw and the air throw ----

int32_t carry_level(PLW* p) {
  if (mv_marker(p) == 2) {
    p->wk.accel_y = 0;
    p->wk.speed_y = 0x4000;
    p->wk.accel_x = 0;
    mv_advance(p);
    p->wk.speed_x = along(p, 0x8000);
  }
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

void slam_hit(PLW* p, int32_t row) {
  mv_advance(p);
  move_call::ef_sp_gr_hit_set(p, 0, 32);
  down_call::ef_gr_hit_set(p, 0, 32);
  down_call::catch_dm_calc(p, row);
  mv_anim(p, 2, 16);
  timer_byte::set(p, 14);
  common_voice(p, 52);
  common_voice(opponent(p), 5);
}

// 14 frames on the ground, then the opponent is thrown out and the player springs back.
int32_t slam_release(PLW* p, int32_t row) {
  if (count_down_byte(p) != 1) return 0;
  mv_advance(p);
  move_call::catch_out(p, row);
  play_call::land_pos_set(p);
  play_call::land_pos_set(opponent(p));
  mv_anim(p, 2, 17);
  mv_speeds(p, along(p, -0x28000), 0x5F000, 0, fall_gravity);
  return 0;
}

// ---- Move 6: the dash-and-grab super ----

void follow_opponent(PLW* p) {
  PLW* o = opponent(p);
  p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(o->wk.x) - static_cast<uint32_t>(hold_offset::get(p)));
}

void grab(PLW* p) {
  PLW* o = opponent(p);
  p->hit_stop = 60;
  o->hit_stop = 60;
  mv_advance(p);
  hold_offset::set(p, p->opponent_side != 0 ? 0x400000 : -0x400000);
  timer_byte::set(p, 10);
  p->edge_pushed = 0;
  p->round_flag = 1;
  mv_face_opponent(p);
  follow_opponent(p);
  p->wk.y = o->wk.y;
  uint8_t base = grab_base::get(p) == base_ground && o->wk.y_int == o->floor_y ? base_ground : base_air;
  grab_base::set(p, base);
  mv_anim(p, 2, base + 1u);
  holding::set(p, 1);
  pl0e_call::darkness_set(p);
}

// ---- Moves 7 and 12: the fly-off super ----

int32_t camera_distance(const PLW* p) {
  int64_t d = static_cast<int64_t>(p->wk.x) - pl_camera_x();
  return static_cast<int32_t>(d < 0 ? -d : d);
}

// The return from the other side: facing flipped, 8.0 back toward the screen.
void fly_back(PLW* p) {
  uint8_t old = p->wk.facing;
  p->wk.facing ^= 1;
  p->wk.accel_x = old == 1 ? 0x1000 : -0x1000;
  p->wk.speed_x = old == 1 ? -0x80000 : 0x80000;
  pl_rate_add(&p->wk);
}

void return_start(PLW* p) {
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  p->wk.timer0 = 12;
  mv_advance(p);
  play_call::land_pos_set(p);
}

bool kick_pressed(const PLW* p) { return (new_presses(p) & kick_buttons) != 0; }

void fly_attack(PLW* p) {
  p->wk.kind[2] = 1;  // +34
  mv_anim(p, 2, 24u + mv_strength(p));
}

}  // namespace

extern "C" {

// ---- Unit routines ----

int32_t pl0e_land_sub(PLW* p) { return land_check(p) ? 1 : 0; }

int32_t pl0e_win_char_move(PLW* p) { return mv_win_score(p); }

// The fall of the run (steps 3 and 4): with gravity, the ceiling kept, a landing only while
// falling; once +28 is spent a human may throw or attack.
int32_t rate0e_fall_sub(PLW* p) {
  pl_rate_add(&p->wk);
  run_ceiling_check(p);
  if (p->wk.speed_y < 0 && mv_landed(p)) {
    pl_sd_stop(p);
    run_landing(p);
  }
  mv_animate(p);
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  } else if (human(p)) {
    run_input_checks(p, false);
  }
  return 0;
}

// ---- Win poses ----

int32_t pl0e_win0(PLW* p) { return mv_win_face(p); }

int32_t pl0e_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl0e_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__62);
  mv_speeds(p, 0, 0, 0, 0);
  float_phase::set(p, 0);
  for (int32_t k = 4; k < 8; k++) pl0e_call::pl0e_bat_set(p, k);
  return 0;
}

// Pose 3 floats up for 48 frames once its animation shows its first flags.
int32_t pl0e_win3(PLW* p) {
  if (p->win_random == 3) {
    uint8_t phase = float_phase::get(p);
    if (phase > 2) return 0;
    if (phase == 0 && p->wk.frame_flags != 0) {
      p->wk.timer1 = 48;
      float_phase::set(p, 1);
      mv_speeds(p, 0, float_speed, 0, float_gravity);
    } else if (phase == 1 && count_down(p->wk.timer1) <= 1) {
      float_phase::set(p, 2);
    }
    if (phase < 2) pl_rate_add(&p->wk);
  }
  return mv_win_score(p);
}

// ---- Intro ----

int32_t pl0e_appear0(PLW* p) {
  mv_intro_open(p);
  if (mv_step(p) != 1) return 0;
  for (int32_t k = 4; k < 8; k++) pl0e_call::pl0e_bat_set(p, k);
  p->wk.timer0 = 30;
  return 0;
}

int32_t pl0e_appear2(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_any_marker(p)) move_call::pl_speech(p, (Rnd() & 1) == 0 ? 1 : 0);
  return 0;
}

int32_t pl0e_appear1(PLW* p) {
  p->wk.shown = 1;
  mv_advance(p);
  return pl0e_appear2(p);
}

// ---- Normals ----

int32_t pl0e_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{36, 0, 1}, {44, 2, 3}, {56, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0e_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {54, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0e_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl0e_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The diving jump kick ----

int32_t pl0e_jatck00(PLW* p) {
  dive_set_up(p);
  return 0;
}

int32_t pl0e_jatck01(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    dive_landing(p, false);
  } else {
    dive_connects(p);
  }
  return 0;
}

int32_t pl0e_jatck02(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    dive_landing(p, true);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl0e_jatck03(PLW* p) {
  if (p->step_timer != 0) {
    p->step_timer = static_cast<int16_t>(p->step_timer - 1);
    return 0;
  }
  if (pl_anim_ended(p)) {
    stand_or_sit(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- The run ----

int32_t rate0e_run0(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  p->crouching = 0;
  mv_advance(p);
  mv_speeds(p, run_speed(p), 0x20000, 0, fall_gravity);
  p->wk.timer0 = 12;
  p->wk.timer1 = 127;
  move_call::rate_x_dir(p);
  mv_anim(p, 0, 37);
  return 0;
}

// The glide: up rises, forward glides on, neither (or the flight time spent) falls.
int32_t rate0e_run1(PLW* p) {
  pl_rate_add_x(p);
  run_glide_y(p);
  mv_animate(p);
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    return 0;
  }
  if (!human(p)) return 0;
  if (run_input_checks(p, true)) return 0;
  uint16_t l = lever(p);
  if ((l & (pl_lever_up | pl_lever_forward)) != 0 && count_down(p->wk.timer1) >= 2) {
    if ((l & pl_lever_up) == 0) return 0;
    p->wk.speed_y = 0x58000;
    mv_advance(p);
    p->wk.speed_x = half(p->wk.speed_x);
    mv_anim(p, 0, 32);
    return 0;
  }
  p->wk.speed_x = half(p->wk.speed_x);
  run_to_fall(p, 4);
  return 0;
}

// The rise.
int32_t rate0e_run2(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  run_glide_y(p);
  if (p->wk.speed_y < 0 && mv_landed(p)) {
    run_landing(p);
    return 0;
  }
  if (p->wk.timer1 != 0) p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (!human(p) || run_input_checks(p, true)) return 0;
  if ((lever(p) & (pl_lever_up | pl_lever_forward)) == 0 || p->wk.timer1 <= 0) run_to_fall(p, 3);
  return 0;
}

int32_t rate0e_run3(PLW* p) { return rate0e_fall_sub(p); }

int32_t rate0e_run4(PLW* p) { return rate0e_fall_sub(p); }

int32_t rate0e_run5(PLW* p) {
  if (pl_anim_ended(p)) stand_or_sit(p);
  mv_animate(p);
  return 0;
}

// ---- The ground throw ----

int32_t pl0e_nage00(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 0);
  return 0;
}

int32_t pl0e_nage01(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    down_call::catch_dm_calc(p, 67);
    p->scroll_hold = 0;
    p->wk.timer1 = 14;
    p->wk.frame_timer = 2;
    down_call::cam_shake_set(0);
    move_call::ef_sp_gr_hit_set(p, -48, 0);
    common_voice(opponent(p), 5);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_nage02(PLW* p) {
  if (count_down(p->wk.timer1) > 1) return 0;
  mv_advance(p);
  move_call::catch_out(p, 21);
  play_call::land_pos_set(opponent(p));
  return 0;
}

// ---- The held throw: the opponent is flung to the screen edge the player faces ----

int32_t pl0e_nage10(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 1);
  return 0;
}

int32_t pl0e_nage11(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    mv_advance(p);
    PLW* o = opponent(p);
    o->wk.accel_y = 0;
    o->wk.speed_y = 0;
    o->airborne = 1;
    o->wk.accel_x = along(p, one);
    o->wk.speed_x = along(p, 2 * one);
    o->wk.x_int = static_cast<int16_t>(p->wk.x_int + along(p, 96));
  } else if (m != 0) {
    p->wk.frame_b3 = 0;
    pl0e_call::pl0e_eff_set(p, 8, 0);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl0e_nage12(PLW* p) {
  mv_animate(p);
  PLW* o = opponent(p);
  pl_rate_add(&o->wk);
  if (o->edge_pushed != (p->wk.facing != 0 ? 2 : 1)) return 0;
  p->scroll_hold = 1;
  p->wk.timer1 = 10;
  mv_advance(p);
  common_voice(p, 52);
  common_voice(o, 5);
  move_call::catch_out(p, 22);
  return 0;
}

int32_t pl0e_nage13(PLW* p) {
  if (p->wk.timer1 != 0 && count_down(p->wk.timer1) <= 1) {
    p->scroll_hold = 0;
    p->wk.timer1 = 32;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_nage14(PLW* p) {
  if (count_down(p->wk.timer1) > 1) return 0;
  p->wk.kind[2] = 1;  // +34
  mv_advance(p);
  mv_anim(p, 2, 39);
  return 0;
}

// ---- The air throw ----

int32_t pl0e_jnage0(PLW* p) {
  mv_advance(p);
  voice(p, 40);
  mv_anim(p, 2, 43);
  mv_speeds(p, along(p, 0x40000), 0x20000, along(p, -0x1000), -0x1000);
  pl_rate_add(&p->wk);
  return 0;
}

int32_t pl0e_jnage4(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.y_int > p->floor_y - 32) {
    mv_animate(p);
    return 0;
  }
  slam_hit(p, 104);
  return 0;
}

int32_t pl0e_jnage5(PLW* p) { return slam_release(p, 74); }

// ---- Move 0: the ground shell super ----

int32_t pl0e_sp000(PLW* p) { return mv_super_set_up(p, 51u + mv_strength(p)); }

int32_t pl0e_sp001(PLW* p) { return mv_flash_start(p, mv_marker2(p), 42, 78); }

int32_t pl0e_sp002(PLW* p) { return shell_flash_end(p); }

int32_t pl0e_sp003(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shell(p, pl0e_call::pshl0e_es_set);
  return 0;
}

// ---- Move 9: the air shell super ----

int32_t pl0e_sp090(PLW* p) {
  mv_advance(p);
  quarter_speeds(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 54u + mv_strength(p));
  return 0;
}

int32_t pl0e_sp091(PLW* p) { return mv_flash_start(p, mv_marker2(p), 9, 105); }

int32_t pl0e_sp092(PLW* p) { return shell_flash_end(p); }

int32_t pl0e_sp093(PLW* p) { return air_shell(p, pl0e_call::pshl0e_esj_set); }

int32_t pl0e_sp094(PLW* p) {
  if (land_check(p)) {
    mv_advance(p);
    mv_anim(p, 2, 58);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 1: the ground shell ----

int32_t pl0e_sp010(PLW* p) { return mv_gauge_start(p, 3); }

int32_t pl0e_sp011(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shell(p, pl0e_call::pshl0e_00_set);
  return 0;
}

// ---- Move 2: the air shell ----

int32_t pl0e_sp020(PLW* p) {
  mv_advance(p);
  quarter_speeds(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 6u + mv_strength(p));
  return 0;
}

int32_t pl0e_sp021(PLW* p) { return air_shell(p, pl0e_call::pshl0e_01_set); }

int32_t pl0e_sp022(PLW* p) {
  if (land_check(p)) {
    mv_goto(p, 3);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Moves 3, 8 and 11: the hopping slash; its landing ends move 13 too ----

int32_t pl0e_sp030(PLW* p) {
  mv_advance(p);
  const int32_t* row = MV_STRENGTH_ROW(int32_t, blade_rate_tbl__629, 4, mv_strength(p));
  if (row != nullptr) speeds_by_facing(p, row[0], row[2], row[1], row[3]);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 9u + mv_strength(p));
  common_voice(p, 61);
  return 0;
}

int32_t pl0e_sp031(PLW* p) { return bit7_take_off(p, 29); }

int32_t pl0e_sp032(PLW* p) { return slash_rise(p); }

int32_t pl0e_sp033(PLW* p) { return slash_strike(p, 12u + mv_strength(p), true); }

int32_t pl0e_sp034(PLW* p) {
  if (land_check(p)) {
    p->attacking = 0;
    p->wk.timer0 = 6;
    mv_advance(p);
  } else {
    mv_animate(p);
    stop_on_descent(p);
  }
  return 0;
}

int32_t pl0e_sp035(PLW* p) {
  if (count_down(p->wk.timer0) == 1) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 13: the hopping super ----

int32_t pl0e_sp0d0(PLW* p) {
  mv_advance(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  speeds_by_facing(p, 0x70000 + s * 0x20000, 0xA0000, -0x5000 - s * 0x1000, -0x7000);
  move_call::combo_calc(p);
  mv_anim(p, 2, 44u + mv_strength(p));
  common_voice(p, 61);
  return 0;
}

int32_t pl0e_sp0d1(PLW* p) { return mv_flash_start(p, mv_marker(p), -24, 72); }

int32_t pl0e_sp0d2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl0e_sp0d3(PLW* p) { return bit7_take_off(p, 0); }

int32_t pl0e_sp0d4(PLW* p) {
  if (mv_marker(p) == 0) mv_advance(p);
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp0d5(PLW* p) { return slash_strike(p, 12, false); }

// ---- Move 14: the guard-cancel attack ----

int32_t pl0e_sp0e0(PLW* p) {
  mv_speeds(p, 0x7C000, 0x78000, -0x6C00, -0x6400);
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 49);
  common_voice(p, 61);
  return 0;
}

int32_t pl0e_sp0e1(PLW* p) { return bit7_take_off(p, 29); }

int32_t pl0e_sp0e2(PLW* p) { return slash_rise(p); }

int32_t pl0e_sp0e3(PLW* p) { return slash_strike(p, 50, true); }

int32_t pl0e_sp0e4(PLW* p) { return pl0e_sp034(p); }

int32_t pl0e_sp0e5(PLW* p) { return pl0e_sp035(p); }

// ---- Move 4: the command throw ----

int32_t pl0e_sp040(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 0, 54);
  return 0;
}

// The grab box is attack row 23; a miss plays its animation and waits in step 12.
int32_t pl0e_sp041(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (throw_call::catch_check(p, 23) != 0) {
    mv_goto(p, 3);
    move_call::super_add(p, 4);
    mv_caught(p, false);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 56);
  pl_suka_vc(p);
  return 0;
}

int32_t pl0e_sp042(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->wk.timer0 = 10;
  mv_goto(p, 12);
  return 0;
}

int32_t pl0e_sp043(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_advance(p);
  pl0e_call::pl0e_eff_set(p, 6, 0);
  mv_anim(p, 2, 15);
  return 0;
}

int32_t pl0e_sp044(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  mv_advance(p);
  mv_speeds(p, along(p, 0x40000), 0x34000, along(p, -0x1000), -0x1000);
  pl_rate_add(&p->wk);
  return 0;
}

int32_t pl0e_sp045(PLW* p) { return carry_level(p); }

int32_t pl0e_sp046(PLW* p) {
  if (mv_marker(p) < 0) {
    mv_advance(p);
    mv_speeds(p, 0, 0x1F000, along(p, -0x4000), -0x1000);
    voice(p, 27);
  }
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp047(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_speeds(p, 0, -0x28000, 0, -0x4000);
    mv_advance(p);
  }
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp048(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.y_int > p->floor_y - 32) {
    mv_animate(p);
    return 0;
  }
  p->wk.y_int = static_cast<int16_t>(p->floor_y - 32);
  slam_hit(p, 65);
  return 0;
}

int32_t pl0e_sp049(PLW* p) { return slam_release(p, 66); }

int32_t pl0e_sp04a(PLW* p) {
  if (land_check(p)) {
    p->attacking = 0;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp04c(PLW* p) {
  if (count_down(p->wk.timer0) <= 1) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 5: the diving kick ----

int32_t pl0e_sp050(PLW* p) {
  dive_set_up(p);
  mv_anim(p, 2, 40);
  return 0;
}

int32_t pl0e_sp051(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    dive_connects(p);
    return 0;
  }
  land_at_floor(p);
  p->attacking = 0;
  mv_goto(p, 3);
  mv_anim(p, 2, 42);
  return 0;
}

int32_t pl0e_sp052(PLW* p) {
  if (land_check(p)) {
    p->attacking = 0;
    mv_advance(p);
    mv_anim(p, 2, 42);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 6: the dash-and-grab super ----

int32_t pl0e_sp060(PLW* p) {
  p->attack_result = 0;
  p->strength = 2;
  grab_base::set(p, p->airborne != 0 ? base_air : base_ground);
  p->airborne = 1;
  mv_advance(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, grab_base::get(p));
  return 0;
}

int32_t pl0e_sp061(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, -24, 72);
    mv_advance(p);
    timer_byte::set(p, 48);
    mv_speeds(p, along(p, 7 * one), 0, 0, 0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp06105(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The dash: 47 frames without contact; a guard bounces it back, a hit grabs.
int32_t pl0e_sp062(PLW* p) {
  uint8_t base = grab_base::get(p);
  if (p->attack_result == 0) {
    uint8_t read = count_down_byte(p);
    if (read >= 2 && read <= 128) {
      pl_rate_add(&p->wk);
      mv_animate(p);
      return 0;
    }
    mv_goto(p, 6);
    pl_sd_stop(p);
    if (mv_landed(p)) {
      mv_goto(p, 7);
      play_call::pl_land_sd(p);
      p->airborne = 0;
      play_call::ef_gr_set(p, 0, 0);
      play_call::land_pos_set(p);
      mv_anim(p, 0, 17);
    } else {
      mv_speeds(p, 0, 0, 0, fall_gravity);
      mv_anim(p, 2, base + 4u);
    }
    return 0;
  }
  pl_sd_stop(p);
  if (p->attack_result == guarded) {
    mv_goto(p, 6);
    mv_speeds(p, along(p, -0x18000), 7 * one, 0, fall_gravity);
    mv_anim(p, 2, base + 3u);
    return 0;
  }
  grab(p);
  return 0;
}

// The hold: the player keeps its distance from the opponent, who keeps the player's height.
int32_t pl0e_sp063(PLW* p) {
  uint8_t read = count_down_byte(p);
  if (read <= 1 || read > 128) {
    p->airborne = 0;
    mv_advance(p);
    mv_anim(p, 2, grab_base::get(p) + 2u);
  }
  follow_opponent(p);
  opponent(p)->wk.y = p->wk.y;
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp064(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) < 0) {
    bool from_ground = grab_base::get(p) == base_ground;
    holding::set(p, 0);
    p->airborne = 1;
    p->wk.speed_y = 0x78000;
    mv_advance(p);
    p->wk.speed_x = from_ground ? 0x42000 : -0x38000;
    p->wk.accel_x = from_ground ? -0x500 : 0x500;
    pl0e_call::darkness_eff_set(&p->wk, p, from_ground ? 0 : 1);
    p->wk.accel_y = -0x5800;
    if (p->wk.facing != 0) {
      p->wk.speed_x = -p->wk.speed_x;
      p->wk.accel_x = -p->wk.accel_x;
    }
  }
  uint8_t turn = p->wk.frame_b3 & 3u;
  if (turn != 0) {
    p->wk.facing ^= turn;
    p->wk.frame_b3 &= 0x8C;
  }
  return 0;
}

int32_t pl0e_sp065(PLW* p) {
  if (land_check(p)) {
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Moves 7 and 12: the fly-off super ----

int32_t pl0e_sp070(PLW* p) {
  p->wk.kind[2] = 0;  // +34: off screen
  p->wk.timer1 = 0;
  p->cc_jump_check = 1;
  p->scroll_hold = 1;
  mv_face_opponent(p);
  mv_advance(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 32);
  mv_anim(p, 2, 18);
  p->airborne = 1;
  move_call::combo_calc(p);
  return 0;
}

int32_t pl0e_sp07005(PLW* p) { return mv_flash_start(p, mv_marker(p), -16, 58); }

int32_t pl0e_sp07006(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// At the end the player aims at the floor 128 behind the camera's side it faces, in 8 frames.
int32_t pl0e_sp071(PLW* p) {
  if (pl_anim_ended(p)) {
    p->state_433 = 1;
    p->wk.timer0 = 8;
    mv_advance(p);
    p->wk.accel_x = 0;
    p->wk.accel_y = 0;
    p->wk.speed_y = (p->floor_y - p->wk.y_int + 32) / 8 * one;
    int64_t aim = static_cast<int64_t>(pl_camera_x()) + (p->wk.facing != 0 ? -0x800000 : 0x800000);
    p->wk.speed_x = static_cast<int32_t>((aim - p->wk.x) / 8);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp072(PLW* p) {
  if (count_down(p->wk.timer0) <= 1) {
    mv_advance(p);
    pl0e_call::pl0e_eff_set(p, 0, 0);
    p->edge_pushed = 0;
    p->wk.timer0 = 8;
    p->wk.speed_y = 0;
    p->wk.speed_x = along(p, 16 * one);
    voice(p, 40);
    voice(p, 26);
  }
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp073(PLW* p) {
  if (count_down(p->wk.timer0) <= 1) mv_advance(p);
  mv_animate(p);
  return 0;
}

// Off screen from 160.0 away from the camera; past 384.0 the return is prepared.
int32_t pl0e_sp074(PLW* p) {
  pl_rate_add(&p->wk);
  int32_t d = camera_distance(p);
  if (d > 160 * one) p->wk.kind[2] = 1;
  if (d > 384 * one) {
    p->wk.kind[2] = 0;
    p->wk.timer0 = 4;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// Move 7's return: at a height the lever chooses (a CPU player at 80).
int32_t pl0e_sp075(PLW* p) {
  if (count_down(p->wk.timer0) <= 1) {
    return_start(p);
    uint16_t l = human(p) ? static_cast<uint16_t>(p->input_copy) : 0;
    int32_t rise = 80, gravity = -0x800;  // the lever neutral, and every CPU player
    if ((l & pl_lever_up) != 0) {
      rise = 128;
    } else if ((l & pl_lever_down) != 0) {
      rise = 33;
      gravity = -0xD80;
    }
    p->wk.y_int = static_cast<int16_t>(p->wk.y_int + rise);
    p->wk.accel_y = gravity;
    fly_back(p);
    mv_anim(p, 2, 57);
  }
  mv_animate(p);
  return 0;
}

// Move 12's return: low at strength 0, higher otherwise; a kick may start the attack at once.
int32_t pl0e_sp0c5(PLW* p) {
  if (count_down(p->wk.timer0) >= 2) {
    mv_animate(p);
    return 0;
  }
  bool light = mv_strength(p) == 0;
  return_start(p);
  p->wk.accel_y = light ? -0x800 : -0xD80;
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + (light ? 24 : 48));
  fly_back(p);
  if (p->wk.kind[2] == 0 && human(p) && kick_pressed(p)) fly_attack(p);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp076(PLW* p) {
  if (p->wk.timer0 != 0 && count_down(p->wk.timer0) <= 1) {
    p->cc_jump_check = 0;
    p->attack_result = 0;
    p->attack_attribute = 1;
    p->wk.kind[2] = 1;
  }
  if (!human(p) || kick_pressed(p)) {
    p->attack_result = 0;
    mv_advance(p);
    fly_attack(p);
  } else if (land_check(p)) {
    p->scroll_hold = 0;
    mv_goto(p, 10);
    pl_sd_stop(p);
  } else {
    mv_animate(p);
  }
  if (p->wk.kind[2] != 0) p->round_flag = 0;
  return 0;
}

int32_t pl0e_sp077(PLW* p) {
  if (land_check(p)) {
    p->attacking = 0;
    mv_advance(p);
    pl_sd_stop(p);
    p->scroll_hold = 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 10: the floating taunt ----

int32_t pl0e_sp0a0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 27);
  voice(p, 17);
  return 0;
}

int32_t pl0e_sp0a1(PLW* p) {
  if (p->wk.frame_flags != 0) {
    p->airborne = 1;
    p->wk.timer0 = 72;
    mv_speeds(p, 0, float_speed, 0, float_gravity);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp0a2(PLW* p) {
  if (count_down(p->wk.timer0) <= 1) {
    p->wk.accel_y = -0x6800;
    p->wk.speed_y = 0;
    mv_advance(p);
    mv_anim(p, 2, 28);
  }
  pl_rate_add(&p->wk);
  mv_animate(p);
  return 0;
}

int32_t pl0e_sp0a3(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::land_pos_set(p);
  play_call::pl_to_normal(p);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl0e_sp00, pl0e_sp0_tbl__498)
PL_SPX(pl0e_sp01, pl0e_sp0_tbl__573)
PL_SPX(pl0e_sp02, pl0e_sp020_tbl__590)
PL_SPX(pl0e_sp03, pl0e_sp03_tbl__624)
PL_SPX_WITH(pl0e_sp04, pl0e_sp040_tbl__682, mv_spx_then_hosei)
PL_SPX(pl0e_sp05, pl0e_sp050_tbl__777)
PL_SPX(pl0e_sp06, pl0e_sp060_tbl__816)
PL_SPX(pl0e_sp07, pl0e_sp070_tbl__897)
PL_SPX(pl0e_sp09, pl0e_sp09_tbl__527)
PL_SPX(pl0e_sp0a, pl0e_sp0a0_tbl__1005)
PL_SPX(pl0e_sp0c, pl0e_sp0c0_tbl__1033)
PL_SPX(pl0e_sp0d, pl0e_sp03_tbl__1056)
PL_SPX(pl0e_sp0e, pl0e_sp0e_tbl__1107)
