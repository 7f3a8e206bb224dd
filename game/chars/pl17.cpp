// Character 0x17's moves: the win poses (two hold the beaten opponent); the ordinary intro and
// those against 0x02, 0x12 and 0x24; the normals; a punch throw, a kick throw and an air throw;
// and the steps of the twelve specials: a hold stance, the taunt, a parry stance the fight
// resolution enters, a dash, a strike that hands over to the stance, a command grab with
// explosions, a shell absorber, a quake strike, a charging grab, a leaping grab super and a
// grab super whose button mashing picks the list of animations its final phase plays (with the
// CPU's random version of the mashing).
#include "game/chars/pl17.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/step_timers.h"
#include "game/player/command_entry.h"
#include "game/player/down_steps.h"
#include "game/player/groove_steps.h"
#include "game/player/throw_calls.h"

namespace pl17_call {

port_routine<void(PLW*, int32_t)> pls17_set{::pls17_set, ::pls17_set};
port_named<HITCK_WORK*(PLW*, int32_t)> pshl17_00_set{"pshl17_00_set"};
port_routine<int32_t(PLW*, int32_t)> dm_catch_check1{::dm_catch_check1, ::dm_catch_check1};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set{::ef_phit_sup_set, ::ef_phit_sup_set};

}  // namespace pl17_call

namespace {


using shell_taken = mv_char_field<961, uint8_t>;   // the absorber took a shell
using follow_up = mv_char_field<962, uint8_t>;     // special 4's repeat into the stance
using follow_power = mv_char_field<963, uint8_t>;  // its strength

constexpr uint8_t vs_hold_pose = 0x1c;
constexpr int8_t hold_kind_spared = 34;
constexpr uint16_t kick_buttons = 0x70;
constexpr uint16_t attack_buttons = 0x770;
constexpr int16_t hold_frames = 480;
constexpr int16_t charge_frames = 480;

// Super 9's slide after landing, {x speed, x acceleration} by level.
constexpr int32_t slide_rate[3][2] = {{0x34000, 0}, {0x34000, 0}, {0x34000, 0}};
// The absorber's gauge gain by groove 0-5.
constexpr uint8_t absorb_gain[6] = {11, 10, 13, 7, 14, 5};

PLW* opponent(const PLW* p) { return pl_opponent(p); }
int32_t along(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
uint8_t& mash_level(PLW* p) { return p->wk.kind[0]; }  // +32
uint8_t& hold_state(PLW* p) { return p->wk.kind[1]; }  // +33: 0 free, 1 leaping, 2 holding

// When the frame value +177 is set: cleared, and the player moves that many pixels forward.
void shift_by_value(PLW* p) {
  int8_t v = mv_marker2(p);
  if (v == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, v);
}

void catch_sound(PLW* p) { throw_call::pl_catch_sd(p, throw_call::catch_sd_kind); }

// The victim leaves its own move state for the hold.
void hold_victim(PLW* p) {
  PLW* o = opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
}

void bomb(PLW* p, int32_t dx, int32_t dy) { pl17_call::ef_bomb_set(&p->wk, dx, dy); }

// ---- Win poses ----

uint8_t win_value(const PLW* p) {
  uint8_t pose = p->win_random;
  if (pose >= port_data_size_win_chr_tbl) {
    port_asm_hole(port_hole_name_at("win_chr_tbl", pose));
    return 0;
  }
  return win_chr_tbl[pose];
}

// The speech of a pose's marker, its length into +508.
bool win_speech(PLW* p) {
  int8_t m = mv_marker(p);
  if (m == 0) return false;
  p->wk.frame_b3 = 0;
  mv_speech_countdown(p, p->step_timer, m);
  return true;
}

}  // namespace

extern "C" int32_t pl17_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl17_win1(PLW* p) { return mv_win_wait(p); }

// The pose: against 0x1c its own, unless time is over or that opponent's last hit was kind 34;
// poses 2 and 5 hold the beaten opponent (steps 6-9) except at time over, which plays 0/44.
extern "C" int32_t pl17_win2(PLW* p) {
  mv_advance(p);
  shift_by_value(p);
  const PLW* o = opponent(p);
  bool time_over = sys_work()->time_over != 0;
  if (o->wk.char_id == vs_hold_pose && !time_over && o->hit_kind != hold_kind_spared) {
    mv_anim(p, 0, 48);
    return 0;
  }
  uint8_t v = win_value(p);
  mv_anim(p, 0, v + 44u);
  if (v != 2 && v != 5) return 0;
  if (time_over) {
    mv_anim(p, 0, 44);
    return 0;
  }
  mv_goto(p, 6);
  mv_anim(p, 0, v + 44u);
  return 0;
}

extern "C" int32_t pl17_win3(PLW* p) {
  if (win_speech(p)) {
    if (win_value(p) == 1) pl17_call::pls17_set(p, 1);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// A speech of length 0 ends the wait at once (the plain countdown would wrap).
extern "C" int32_t pl17_win4(PLW* p) {
  if (mv_speech_countdown_over(p->step_timer)) mv_advance(p);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_win5(PLW* p) {
  move_call::score_wait_wait(p);
  shift_by_value(p);
  return 0;
}

extern "C" int32_t pl17_win6(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    throw_call::ok_catch(p);
    throw_call::catch_hosei0(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_win7(PLW* p) {
  if (win_speech(p)) mv_advance(p);
  mv_animate(p);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl17_win8(PLW* p) {
  pl17_win4(p);
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl17_win9(PLW* p) {
  pl17_win5(p);
  throw_call::catch_hosei0(p);
  return 0;
}

// ---- Intros ----

extern "C" int32_t pl17_appear0(PLW* p) { return mv_intro_open(p); }

// Still while SYSTEM_WORK +322 holds; then the pose to its end, and play begins.
extern "C" int32_t pl17_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  mv_intro_end(p);
  return 0;
}

extern "C" int32_t vs02_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  mv_anim(p, 0, 0);
  mv_advance(p);
  return 0;
}

// Waits for the rival's signal (its +30), at most the framework's intro wait.
extern "C" int32_t vs02_appear1(PLW* p) {
  mv_animate(p);
  if (mv_intro_held()) return 0;
  if (!mv_intro_wait_over(p, opponent(p)->wk.timer1 != 0, "intro wait 0x17 vs02_appear1")) return 0;
  p->wk.timer0 = 43;
  mv_anim(p, 2, 0);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs02_appear2(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    return 0;
  }
  mv_anim(p, 2, 3);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs12_appear0_00210CA0(PLW* p) {
  mv_anim(p, 0, 81);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs12_appear1_00210CC0(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  pl17_call::pls17_set(p, 5);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs12_appear2(PLW* p) {
  if (!win_speech(p)) p->step_timer--;
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 0, 83);
  p->step_timer = static_cast<int16_t>(p->step_timer + 10);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs12_appear3(PLW* p) {
  mv_animate(p);
  if (!mv_speech_countdown_over(p->step_timer)) return 0;
  mv_anim(p, 0, 82);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs12_appear4(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  mv_intro_end(p);
  return 0;
}

extern "C" int32_t vs24_appear0(PLW* p) {
  p->wk.timer0 = 168;
  mv_anim(p, 0, 4);
  mv_advance(p);
  return 0;
}

extern "C" int32_t vs24_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_speech_countdown_over(p->wk.timer0)) mv_advance(p);
  return 0;
}

extern "C" int32_t vs24_appear2(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  mv_anim(p, 2, 7);
  mv_advance(p);
  return 0;
}

// ---- Normals ----

namespace {

constexpr mv_normal_pick punch_picks[3] = {{32, 0, 1}, {48, 2, 3}, {58, 4, 5}};
constexpr mv_normal_pick kick_picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};

bool medium_forward(PLW* p, uint32_t s) {
  if (s != 1) return false;
  move_call::pl_atck_nml(p, 30);
  return true;
}
bool no_forward(PLW*, uint32_t) { return false; }

}  // namespace

extern "C" int32_t pl17_nml_p00(PLW* p) { return mv_standing_normal(p, punch_picks, medium_forward); }
extern "C" int32_t pl17_nml_k00(PLW* p) { return mv_standing_normal(p, kick_picks, no_forward); }
extern "C" int32_t pl17_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl17_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

extern "C" int32_t pl17_nage0(PLW* p) {
  mv_anim(p, 2, 104);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_nage1(PLW* p) {
  if (mv_take_marker(p, 2)) mv_anim(p, 2, 105);
  if (mv_marker(p) == 1) {
    move_call::catch_out(p, 91);
    move_call::ef_sp_gr_hit_set(p, -80, 0);
    down_call::cam_shake_set(1);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_nage2(PLW* p) { return pl_suki_move(p); }

extern "C" int32_t pl17_Knage0(PLW* p) {
  p->wk.facing ^= 1;
  mv_anim(p, 2, 106);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_Knage1(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    voice(p, 8);
  }
  if (mv_marker(p) == 1) {
    p->throw_draw = -1;
    move_call::catch_out(p, 92);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_Knage2(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    common_voice(p, 6);
  }
  if (pl_anim_ended(p)) {
    p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_jnage0(PLW* p) {
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, 4);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_jnage1(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 0: the hold stance ----

extern "C" int32_t pl17_sp00(PLW* p) {
  p->chained = 1;
  p->attacking = 1;
  p->attack_attribute = 1;
  p->wk.timer0 = hold_frames;
  p->wk.timer1 = 0;
  mv_anim(p, 2, 0);
  mv_advance(p);
  return 0;
}

// Held with the punch of its strength; a human's kick cancels it, and it lets go by itself
// after 480 frames. Voices mark 12, 120 and 240 frames held.
extern "C" int32_t pl17_sp01(PLW* p) {
  uint16_t kept = static_cast<uint16_t>(p->input_copy);
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  uint32_t s = mv_strength(p);
  if (p->cpu == 0 && (p->lever_face[lever_pressed] & kick_buttons) != 0) {
    mv_anim(p, 2, s + 4);
    mv_goto(p, 3);
    return 0;
  }
  p->attacking = 1;
  p->chained = 0;
  uint16_t punch = s <= 2 ? static_cast<uint16_t>(0x100u << s) : 0;
  if ((kept & punch) == 0 || mv_count_spent(p->wk.timer0)) {
    mv_advance(p);
    return 0;
  }
  p->wk.timer1++;
  if (p->wk.timer1 == 12) voice(p, 25);
  if (p->wk.timer1 == 120) voice(p, 26);
  if (p->wk.timer1 == 240) voice(p, 27);
  return 0;
}

extern "C" int32_t pl17_sp02(PLW* p) {
  mv_anim(p, 2, mv_strength(p) + 1);
  move_call::super_add(p, 4);
  voice(p, 43);
  mv_advance(p);
  return 0;
}

// ---- Special 1: the taunt ----

extern "C" int32_t pl17_sp10(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  if (mv_forward_held(p) || p->cpu != 0) {
    mv_anim(p, 2, 7);
    mv_goto(p, 3);
    return 0;
  }
  mv_anim(p, 2, 8);
  mv_advance(p);
  return 0;
}

// Held with the start bit while the round runs.
extern "C" int32_t pl17_sp11(PLW* p) {
  const SYSTEM_WORK* sw = sys_work();
  bool held = (static_cast<uint16_t>(p->input_copy) & 0x8000) != 0;
  if (held && sw->ko == 0 && sw->time_over == 0 && sw->here_flag == 0) {
    mv_animate(p);
  } else {
    mv_advance(p);
  }
  return 0;
}

extern "C" int32_t pl17_sp12(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 2, 9);
  mv_advance(p);
  return 0;
}

// ---- Special 2: the parry stance ----

extern "C" int32_t pl17_sp20(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  p->step_timer = static_cast<int16_t>(mv_strength(p) + 3);
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 10);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp21(PLW* p) {
  if (pl_anim_ended(p) && mv_timer_expired(p->step_timer)) {
    mv_anim(p, 2, mv_strength(p) + 13);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_sp23(PLW* p) {
  mv_anim(p, 2, mv_strength(p) + 16);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp24(PLW* p) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  if (p->attack_result == 1) opponent(p)->air_reactions = 0;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 3: the dash; special 4: the strike with its repeat ----

extern "C" int32_t pl17_sp30(PLW* p) {
  p->crouching = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = along(p, 0x38000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 19);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp31(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_sp40(PLW* p) {
  follow_up::set(p, 0);
  p->crouching = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 22);
  mv_advance(p);
  return 0;
}

// A hit with the repeat asked for hands over to the hold stance at the asked strength.
extern "C" int32_t pl17_sp41(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    pl17_call::pls17_set(p, 0);
    voice(p, 42);
  }
  if (mv_marker2(p) == 0 || p->attack_result == 0 || follow_up::get(p) == 0) return 0;
  entry_call::pl_special_set(p);
  p->special_no = 0;
  p->attacking = 1;
  mv_face_opponent(p);
  p->strength = follow_power::get(p);
  return 0;
}

// ---- Special 5: the command grab with explosions ----

extern "C" int32_t pl17_sp50(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 25);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp51(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t s = mv_strength(p);
  if (throw_call::catch_check(p, static_cast<int32_t>(s) + 21) == 0) {
    mv_goto(p, 4);
    return 0;
  }
  throw_call::ok_catch(p);
  mv_goto(p, 2);
  catch_sound(p);
  mv_anim(p, 2, s + 28);
  common_voice(p, 43);
  return 0;
}

extern "C" int32_t pl17_sp52(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.timer0 = 5;
  p->wk.timer1 = 1;
  move_call::catch_out(p, static_cast<int32_t>(mv_strength(p)) + 140);
  common_voice(p, 6);
  bomb(p, -59, 77);
  down_call::cam_shake_set(1);
  mv_advance(p);
  return 0;
}

// Five explosions scattered within 15 pixels of the hold point.
extern "C" int32_t pl17_sp53(PLW* p) {
  mv_animate(p);
  p->wk.timer1 = 1;
  uint32_t r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
  int32_t dx = static_cast<int32_t>(r2 & 15), dy = static_cast<int32_t>(r3 & 15);
  bomb(p, (r1 & 2) != 0 ? -59 - dx : -59 + dx, (r1 & 1) != 0 ? 77 - dy : 77 + dy);
  if (mv_count_spent(p->wk.timer0)) mv_advance(p);
  return 0;
}

// ---- Special 6: the shell absorber ----

extern "C" int32_t pl17_sp60(PLW* p) {
  shell_taken::set(p, 0);
  p->crouching = 0;
  p->wk.timer0 = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 31);
  mv_advance(p);
  return 0;
}

// With a shell taken, marker 1 returns it (strengths 1 and 2) or turns it into gauge (0).
extern "C" int32_t pl17_sp61(PLW* p) {
  mv_animate(p);
  bool taken = shell_taken::get(p) != 0;
  if (taken && p->wk.timer0 == 0) {
    p->wk.timer0 = 1;
    common_voice(p, 42);
  }
  if (mv_marker(p) != 1) {
    if (pl_anim_ended(p)) play_call::pl_to_normal(p);
    return 0;
  }
  if (!taken) return 0;
  uint32_t s = mv_strength(p);
  if (s == 1 || s == 2) {
    p->attacking = 1;
    mv_anim(p, 2, s + 34);
    mv_goto(p, 2);
  } else if (s == 0) {
    mv_goto(p, 3);
    if (p->groove_kind < sizeof absorb_gain) groove_call::super_calc(p, absorb_gain[p->groove_kind]);
    sp_gauge_up_sub(p);
  }
  return 0;
}

extern "C" int32_t pl17_sp62(PLW* p) {
  if (!mv_take_any_marker(p)) {
    mv_animate(p);
    return 0;
  }
  pl17_call::pshl17_00_set(p, static_cast<int32_t>(mv_strength(p)));
  mv_advance(p);
  return 0;
}

// ---- Special 7: the quake strike ----

extern "C" int32_t pl17_sp70(PLW* p) {
  p->crouching = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 37);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp71(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    voice(p, 13);
    voice(p, 42);
  }
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  pl17_call::pls17_set(p, 2);
  down_call::cam_shake_set(1);
  return 0;
}

// ---- Special 8: the charging grab ----

extern "C" int32_t pl17_sp80(PLW* p) {
  p->crouching = 0;
  p->wk.timer0 = 0;
  p->wk.accel_x = along(p, 819);
  p->wk.speed_x = along(p, 0x70000);
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 38);
  mv_advance(p);
  return 0;
}

// The charge builds speed on its marker frames while the strength's button is held (the heavy
// version always), at most 480 of them.
extern "C" int32_t pl17_sp81(PLW* p) {
  uint16_t kept = static_cast<uint16_t>(p->input_copy);
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->wk.speed_x += p->wk.accel_x;
    p->wk.timer0++;
  }
  uint32_t s = mv_strength(p);
  bool held = s == 0 ? (kept & 0x100) != 0 : s == 1 ? (kept & 0x400) != 0 : s == 2;
  if (p->wk.timer0 < charge_frames && held) return 0;
  common_voice(p, 80);
  mv_anim(p, 2, s + 47);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp82(PLW* p) {
  uint32_t s = mv_strength(p);
  if (mv_marker(p) == 0) {
    mv_goto(p, 4);
    mv_anim(p, 2, s + 42);
    pl17_call::pls17_set(p, 4);
    return 0;
  }
  p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(p->wk.speed_x));
  if (p->attack_result == 1) {
    throw_call::ok_catch(p);
    mv_goto(p, 3);
    mv_anim(p, 2, s + 40);
    pl17_call::pls17_set(p, 3);
    voice(p, 128);
    pl_punch1_sd(opponent(p), 1);
  } else if (static_cast<int8_t>(p->attack_result) < 0) {
    mv_goto(p, 4);
    mv_anim(p, 2, s + 42);
    pl17_call::pls17_set(p, 4);
    ef_pguard_sp_set(p, -72, 73);
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl17_sp83(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  move_call::catch_out(p, 96);
  mv_advance(p);
  return 0;
}

// ---- Special 9: the leaping grab super ----

extern "C" int32_t pl17_sp90(PLW* p) {
  p->crouching = 0;
  mv_anim(p, 2, mv_strength(p) + 40);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp91(PLW* p) {
  if (mv_take_any_marker(p)) {
    p->crouching = 0;
    move_call::combo_calc(p);
    mv_flash_on(p, 19, 49);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// Marker 2 ends the flash; the next marked frame leaps.
extern "C" int32_t pl17_sp92(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
    return 0;
  }
  if (mv_marker(p) == 0 || p->super_freeze != 0) return 0;
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  mv_speeds(p, along(p, 0x58000), 0x55555, 0, -0x4BDA);
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp94(PLW* p);

extern "C" int32_t pl17_sp93(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) != 0 && p->attack_result == 1 && pl17_call::dm_catch_check1(p, 136) != 0) {
    mv_goto(p, 4);
    throw_call::ok_catch(p);
    p->scroll_hold = 0;
    PLW* o = opponent(p);
    o->crouching = 0;
    o->caught_or_out = 0;
    p->round_flag = 1;
    catch_sound(p);
    o->airborne = 0;
    return pl17_sp94(p);
  }
  if (!pl_anim_ended(p) && !mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_goto(p, 11);
  mv_anim(p, 2, 43);
  play_call::ef_gr_set(p, 0, 0);
  common_voice(p, 64);
  mv_animate(p);
  return 0;
}

// Down with the victim: the hits on the slide (level 2 has its own), the slide's rate by level.
extern "C" int32_t pl17_sp94(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!pl_anim_ended(p) && !mv_landed(p)) return 0;
  uint32_t s = mv_strength(p);
  mv_goto(p, s == 2 ? 7 : 5);
  const int16_t* hits = MV_STRENGTH_ROW(int16_t, pl17_sp94_tbl0, 1, s);
  p->wk.timer0 = hits != nullptr ? *hits : 1;
  mv_anim(p, 2, s + 44);
  p->airborne = 0;
  play_call::land_pos_set(p);
  const int32_t* slide = slide_rate[s < 3 ? s : 0];
  p->wk.speed_x = along(p, slide[0]);
  p->wk.accel_x = slide[1];
  voice(p, 37);
  common_voice(p, 52);
  return 0;
}

namespace {

void slide_hit(PLW* p) {
  if (!mv_take_any_marker(p)) return;
  down_call::catch_dm_calc(p, static_cast<int32_t>(mv_strength(p)) + 57);
  pl17_call::ef_phit_sup_set(p, -43, 0);
}

}  // namespace

extern "C" int32_t pl17_sp95(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  slide_hit(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  mv_anim(p, 2, 47);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp96(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  move_call::catch_out(p, static_cast<int32_t>(mv_strength(p)) + 117);
  mv_goto(p, 10);
  return 0;
}

// The last hit's slide runs down over 5 frames (the acceleration a fifth of the speed, against
// it, truncated toward zero).
extern "C" int32_t pl17_sp97(PLW* p) {
  mv_animate(p);
  slide_hit(p);
  pl_rate_add_x(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  p->wk.timer0 = 5;
  p->wk.accel_x = -(p->wk.speed_x / 5);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp98(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!mv_count_spent(p->wk.timer0)) return 0;
  PLW* o = opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
  p->clear_349 = 1;
  p->round_flag = 1;
  mv_anim(p, 2, mv_strength(p) + 48);
  throw_call::catch_hosei0(p);
  move_call::catch_out(p, 112);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp99(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 2, mv_strength(p) + 51);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_sp9b(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) mv_goto(p, 10);
  return 0;
}

// ---- Special 10: the grab super with its mashing ----

extern "C" int32_t pl17_spa0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_anim(p, 2, 54);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_spa1(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->crouching = 0;
  move_call::combo_calc(p);
  mv_flash_on(p, -54, 109);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_spa2(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  mv_goto(p, 12);
  return 0;
}

extern "C" int32_t pl17_spac(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  p->wk.frame_b2 = 0;
  if (throw_call::catch_check(p, 93) == 0) {
    mv_goto(p, 11);
    voice(p, 14);
    mv_anim(p, 2, 55);
    return 0;
  }
  throw_call::ok_catch(p);
  mv_goto(p, 3);
  hold_victim(p);
  p->round_flag = 1;
  return 0;
}

extern "C" int32_t pl17_spa3(PLW* p) {
  mv_animate(p);
  mv_advance(p);
  return 0;
}

namespace {

constexpr int16_t mash_frames = 100;

// The throw into the mash; true on the frame its animation ends, the mash's pose started.
bool mash_start(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) move_call::catch_out(p, 94);
  if (!pl_anim_ended(p)) return false;
  mash_level(p) = 0;
  p->wk.timer0 = 0;
  p->wk.timer1 = mash_frames;
  mv_anim(p, 2, 56);
  voice(p, 39);
  return true;
}

// A human's mash: each frame with a button change counts; past the level's count the next
// level's pose plays. The whole mash lasts 100 frames whatever level it reaches.
int32_t mash(PLW* p, uint8_t level, int16_t above) {
  mv_animate(p);
  if ((p->lever_face[lever_changed] & attack_buttons) != 0) p->wk.timer0++;
  if (mv_count_spent(p->wk.timer1)) {
    mv_goto(p, 8);
    return 0;
  }
  if (p->wk.timer0 <= above) return 0;
  mash_level(p) = level;
  mv_anim(p, 2, 56u + level);
  mv_advance(p);
  return 0;
}

// The CPU's mash: each level's pose holds its time, then the next, up to the drawn level.
constexpr int16_t cpu_level_frames[4] = {100, 50, 33, 25};

// The frames of a mash level; a level past the four (+32 comes from the move's own byte, which
// nothing else bounds) is a hole and lasts no frame.
int16_t level_frames(uint8_t level) {
  if (level < sizeof cpu_level_frames / sizeof cpu_level_frames[0]) return cpu_level_frames[level];
  port_asm_hole(port_hole_name_at("em17 cpu_level_frames", level));
  return 0;
}

int32_t cpu_mash(PLW* p, uint8_t pose_level) {
  mv_animate(p);
  if (!mv_count_spent(p->wk.timer1)) return 0;
  mv_anim(p, 2, 56u + pose_level);
  uint8_t level = mash_level(p);
  if (level <= pose_level) {
    p->wk.timer1 = level_frames(pose_level);
    mv_goto(p, 8);
    return 0;
  }
  p->wk.timer1 = level_frames(level);
  mv_advance(p);
  return 0;
}

}  // namespace

extern "C" int32_t pl17_spa4(PLW* p) {
  if (mash_start(p)) mv_advance(p);
  return 0;
}
extern "C" int32_t pl17_spa5(PLW* p) { return mash(p, 1, 9); }
extern "C" int32_t pl17_spa6(PLW* p) { return mash(p, 2, 19); }
extern "C" int32_t pl17_spa7(PLW* p) { return mash(p, 3, 34); }

extern "C" int32_t em17_spa4(PLW* p) {
  if (!mash_start(p)) return 0;
  uint8_t r = static_cast<uint8_t>(Rnd() & 3);
  mash_level(p) = r;
  p->wk.timer1 = level_frames(r);
  if (r == 0) {
    mv_goto(p, 8);
  } else {
    mv_advance(p);
  }
  return 0;
}
extern "C" int32_t em17_spa5(PLW* p) { return cpu_mash(p, 1); }
extern "C" int32_t em17_spa6(PLW* p) { return cpu_mash(p, 2); }
extern "C" int32_t em17_spa7(PLW* p) { return cpu_mash(p, 3); }

namespace {

constexpr uint32_t dance_levels = 3, dance_mashes = 4, dance_places = 13;
static_assert(port_data_size_dancing_tbl == 4 * dance_levels * dance_mashes * dance_places, "13 entries a list");
static_assert(port_data_size_fessin_tbl == 4 * dance_levels * dance_mashes, "a flag a list");

bool dance_list(const PLW* p, uint32_t& list) {
  uint32_t s = p->strength, m = p->wk.kind[0];
  if (s >= dance_levels || m >= dance_mashes) {
    port_asm_hole("dancing_tbl: level or mash level past the table");
    return false;
  }
  list = s * dance_mashes + m;
  return true;
}

// The entry at the list position +28; a list with no 0 in its 13 entries ends after them (one
// report), never reading the next list.
int32_t dance_entry(const PLW* p) {
  uint32_t list;
  if (!dance_list(p, list)) return 0;
  uint32_t at = static_cast<uint16_t>(p->wk.timer0);
  if (at >= dance_places) {
    if (at == dance_places) port_asm_hole("dancing_tbl: a list without its end");
    return 0;
  }
  return dancing_tbl[list * dance_places + at];
}

void dance_start(PLW* p, int32_t entry) {
  mv_anim(p, 2, static_cast<uint32_t>(entry));
  p->wk.timer0++;
}

// The list is over: the last animation plays out into the closing one.
void dance_over(PLW* p) {
  mv_goto(p, 10);
  mv_animate(p);
  if (!pl_anim_ended(p)) return;
  mv_goto(p, 11);
  mv_anim(p, 2, mv_strength(p) + 101);
}

void hold_start(PLW* p, uint8_t state) {
  hold_state(p) = state;
  throw_call::ok_catch(p);
  catch_sound(p);
}

void leap(PLW* p, int32_t vy) {
  p->airborne = 1;
  hold_state(p) = 1;
  mv_speeds(p, along(p, 0x48000), vy, 0, -0x4800);
  play_call::ef_jmp_set(p);
}

// The free sub-state of a level: at each animation's end the next entry, and what it opens.
struct dance_free {
  int32_t hold, leap;  // the entries that grab and leap (0: none)
  uint8_t hold_state;  // the sub-state of the hold: 1 where the level has no leap, else 2
  int32_t leap_vy;
  int32_t first_throw;  // an entry that, first in its list, grabs and throws at once (0: none)
};

int32_t dance_free_step(PLW* p, const dance_free& d) {
  if (pl_anim_ended(p)) {
    int32_t e = dance_entry(p);
    if (e == 0) {
      dance_over(p);
      return 0;
    }
    dance_start(p, e);
    if (e == d.hold) hold_start(p, d.hold_state);
    if (d.leap != 0 && e == d.leap) leap(p, d.leap_vy);
    if (d.first_throw != 0 && e == d.first_throw && p->wk.timer0 == 1) {
      throw_call::ok_catch(p);
      throw_call::catch_hosei0(p);
      move_call::catch_out(p, 131);
    }
  }
  mv_animate(p);
  return 0;
}

// The leap: lands on the floor; at the animation's end on the ground into the next entry.
int32_t dance_leap_step(PLW* p, bool dust_on_floor) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    if (dust_on_floor) {
      play_call::ef_gr_set(p, 0, 0);
      common_voice(p, 64);
    }
  }
  if (!pl_anim_ended(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  if (!dust_on_floor) {
    play_call::ef_gr_set(p, 0, 0);
    common_voice(p, 64);
  }
  hold_state(p) = 0;
  int32_t e = dance_entry(p);
  if (e == 0) {
    dance_over(p);
    return 0;
  }
  dance_start(p, e);
  return 0;
}

// The hold: each marker a hit; at the animation's end the entry that keeps the hold, or the
// release. A list that ends during the hold releases the victim too, or it would stay held.
struct dance_hold {
  int32_t voice_a, voice_b;  // common voices of a hit (0: none)
  int32_t bomb_dx, bomb_dy;  // the hit's explosion, or the spark when bomb is false
  bool bomb;
  int32_t damage, keep, out;
  bool turn_victim;  // the release lands the victim facing away from the player
};

int32_t dance_hold_step(PLW* p, const dance_hold& d) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    if (d.voice_a != 0) common_voice(p, d.voice_a);
    if (d.voice_b != 0) common_voice(p, d.voice_b);
    if (d.bomb) {
      bomb(p, d.bomb_dx, d.bomb_dy);
    } else {
      pl17_call::ef_phit_sup_set(p, d.bomb_dx, d.bomb_dy);
    }
    down_call::cam_shake_set(1);
    down_call::catch_dm_calc(p, d.damage);
  }
  if (!pl_anim_ended(p)) {
    throw_call::catch_hosei0(p);
    return 0;
  }
  int32_t e = dance_entry(p);
  if (e != 0 && e == d.keep) {
    dance_start(p, e);
    throw_call::catch_hosei0(p);
    return 0;
  }
  hold_state(p) = 0;
  move_call::catch_out(p, d.out);
  if (d.turn_victim) {
    PLW* o = opponent(p);
    play_call::land_pos_set(o);
    o->wk.facing = p->wk.facing != 0 ? 0 : 1;
  }
  if (e == 0) {
    dance_over(p);
  } else {
    dance_start(p, e);
  }
  return 0;
}

}  // namespace

extern "C" int32_t pl17_spa8(PLW* p) {
  mv_animate(p);
  if (!mv_count_spent(p->wk.timer1)) return 0;
  p->clear_349 = 1;
  hold_state(p) = 0;
  p->wk.timer0 = 0;
  mv_goto(p, 9);
  uint32_t list;
  if (dance_list(p, list) && fessin_tbl[list] != 0) voice(p, 18);
  return 0;
}

extern "C" int32_t pl17_spaa(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_anim(p, 2, mv_strength(p) + 101);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_spa_L10(PLW* p) { return dance_free_step(p, {67, 0, 1, 0, 0}); }
extern "C" int32_t pl17_spa_L11(PLW* p) { return dance_hold_step(p, {6, 0, -59, 80, false, 68, 68, 97, false}); }
extern "C" int32_t pl17_spa_L20(PLW* p) { return dance_free_step(p, {81, 79, 2, 0x50000, 0}); }
extern "C" int32_t pl17_spa_L21(PLW* p) { return dance_leap_step(p, true); }
extern "C" int32_t pl17_spa_L22(PLW* p) { return dance_hold_step(p, {81, 0, -59, 0, true, 126, 82, 128, true}); }
extern "C" int32_t pl17_spa_L30(PLW* p) { return dance_free_step(p, {90, 86, 2, 0x30000, 93}); }
extern "C" int32_t pl17_spa_L31(PLW* p) { return dance_leap_step(p, false); }
extern "C" int32_t pl17_spa_L32(PLW* p) { return dance_hold_step(p, {6, 81, -59, 77, true, 125, 91, 97, false}); }

// ---- Special 11: the guard cancel ----

extern "C" int32_t pl17_spb0(PLW* p) {
  p->crouching = 0;
  mv_anim(p, 2, 107);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl17_spb1(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  pl17_call::pls17_set(p, 0);
  voice(p, 42);
  return 0;
}
