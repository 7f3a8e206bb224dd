// Character 0x04's moves: win poses, the general intro and the intros against 0x18 and 0x23,
// standing and crouching normals, the three ground throws (one of them held until the victim
// mashes free), and the special-move dispatchers with their steps: the taunt, five command
// grabs (two supers), two projectile forms and two steered moves.
#include "game/chars/pl04.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl04_call {

port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl04_set{"pshl04_set"};
port_routine<void(PLW*, int32_t)> pls04_set{::pls04_set, ::pls04_set};

}  // namespace pl04_call

namespace {

constexpr uint32_t heavy = 2;

// The phase byte of the intros and the named throws.
using phase = mv_char_field<965, uint8_t>;
// Special 5's apex voice, once a move.
using apex_voiced = mv_char_field<966, uint8_t>;

void next_phase(PLW* p) { phase::set(p, static_cast<uint8_t>(phase::get(p) + 1)); }

// +32: the intro type during the intro, the throw kind during a throw.
uint8_t& kind(PLW* p) { return p->wk.kind[0]; }

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }

void hosei(PLW* p) { throw_call::catch_hosei0(p); }

// The slams' ground effect and sound pair.
void slam(PLW* p, int32_t row, int32_t sound, int32_t dx) {
  down_call::catch_dm_calc(p, row);
  mv_slam_sound(p, sound);
  move_call::ef_sp_gr_hit_set(p, dx, 0);
}

// A landing of these moves: on the ground, the landing call of the step, its animation.
void landed_on(PLW* p, uint32_t anim) {
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, anim);
}

// The plain landings: sound and dust.
void landed_softly(PLW* p, uint32_t anim) {
  landed_on(p, anim);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// Falling until the landing, animating in the air; true on the landing frame.
bool fall(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  return mv_landed(p);
}

// Counted down each frame; true once it went negative.
bool count_past_zero(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  return p->wk.timer0 < 0;
}

int32_t animate_then_turn_back(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

int32_t end_then_normal(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// The start position of the player's side (x, y and the third value).
void to_start_position(PLW* p) {
  const int32_t* start = &pl_init_pos_tbl[3 * pl_side(p)];
  p->wk.x = start[0];
  p->wk.y = start[1];
  p->wk.z = start[2];
}

// The rows of special 5's hits: first slam, second slam, heavy landing, last landing.
int32_t sp5_row(PLW* p, uint32_t which) {
  const uint8_t* r = MV_STRENGTH_ROW(uint8_t, sp5_hit_dt_t, 4, mv_strength(p));
  return r != nullptr ? r[which] : 0;
}

void sp5_rise(PLW* p) {
  if (const int32_t* r = MV_STRENGTH_ROW(int32_t, sp5_rate_t, 2, mv_strength(p))) {
    p->wk.speed_y = r[0];
    p->wk.accel_y = r[1];
  }
  move_call::rate_x_dir(p);
}

// The apex voice of special 5 (once a move), on the first frame past the apex.
void apex_voice(PLW* p) {
  if (apex_voiced::get(p) != 0 || p->wk.speed_y >= 0) return;
  apex_voiced::set(p, 1);
  voice(p, 33);
}

// Special 5's slams on marker 1 and its step of 88 on marker 2.
void sp5_slam_markers(PLW* p, uint32_t which, int32_t slam_voice) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    slam(p, sp5_row(p, which), 52, -80);
    voice(p, slam_voice);
  } else if (mv_take_marker(p, 2)) {
    mv_move_forward(p, 88);
  }
}

// The y acceleration of a strength table of single entries.
void accel_y_of(PLW* p, const int32_t* row) {
  if (row != nullptr) p->wk.accel_y = *row;
}

// The drop of the light and medium grabs: still in the air, only gravity.
void drop(PLW* p) {
  pl_rate_clr(p);
  p->wk.accel_y = -0x5000;
  p->wk.speed_y = 0;
}

// The release of specials 6 and 7: the victim thrown with row `out_row`, the thrower springing
// off by the strength's take-off row.
void spring_off(PLW* p, int32_t out_row, const int32_t* rate) {
  p->airborne = 1;
  mv_advance(p);
  move_call::catch_out(p, out_row);
  mv_take_off_row(p, rate);
}

// Specials 3 and 4: the steered moves' start.
int32_t steered_start(PLW* p, int32_t vx, uint32_t anim) {
  p->attack_attribute = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  p->wk.speed_x = vx;
  mv_anim(p, 2, anim);
  return 0;
}

}  // namespace

// Specials 2 and 9: every frame the marker picks the push-back of the strength's row of
// sp6_pos_t, against the facing. The marker is a disc value: one outside 0-4 (or a strength
// past the rows) moves nothing and is the hole "sp6_pos_t[index]". Named in the guest symbol
// table as a routine of its own.
extern "C" void sp6_pos_sub(PLW* p) {
  int32_t m = mv_marker(p);
  uint32_t s = mv_strength(p);
  p->wk.frame_b3 = 0;
  int32_t index = static_cast<int32_t>(5 * s) + m;
  if (m < 0 || m > 4 || s > heavy) {
    port_asm_hole(port_hole_name_at("sp6_pos_t", index));
    return;
  }
  mv_move_forward(p, -sp6_pos_t[index]);
}

extern "C" {

// ---- Win poses ----

int32_t pl04_win0(PLW* p) { return mv_win_face(p); }
int32_t pl04_win1(PLW* p) { return mv_win_wait(p); }

// The pose's animation offset by the record's random choice.
int32_t pl04_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_003F0570);
  return 0;
}

int32_t pl04_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl04_app_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(app_move_tbl__84), kind(p), p);
  return 0;
}

int32_t pl04_app_int(PLW* p) {
  phase::set(p, 0);
  uint8_t opponent = pl_opponent(p)->wk.char_id;
  kind(p) = opponent == 0x18 ? 1 : opponent == 0x23 ? 2 : 0;
  if (kind(p) == 0 && p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  return pl04_app_mov(p);
}

int32_t type00_app_001CD710(PLW* p) {
  if (phase::get(p) == 0) {
    phase::set(p, 1);
    mv_anim(p, 0, 36);
    return 0;
  }
  if (mv_intro_held()) return 0;
  return mv_animate_then_normal(p);
}

int32_t type01_app_001CD790(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type01_app_tbl__101), phase::get(p), p);
  return 0;
}

int32_t type02_app_001CD9F0(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type01_app_tbl__138), phase::get(p), p);
  return 0;
}

// Against 0x18: a wait of 156 frames with the pad shaking, a hop backward onto the start
// position.
int32_t ty01_app00(PLW* p) {
  p->scroll_hold = 1;
  p->wk.timer0 = 156;
  p->wk.timer1 = 1;
  next_phase(p);
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (pl_side(p) == 0 ? 37 : -37));
  mv_anim(p, 0, 80);
  return 0;
}

int32_t ty01_app01(PLW* p) {
  if (mv_intro_held()) return 0;
  int16_t left = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(left - 1);
  if (left >= 2) {
    grab_call::Vib_req(static_cast<int32_t>(p->side_no), 3);
    mv_animate(p);
    if (mv_marker(p) == 1 && p->wk.timer1 == 1) {
      p->wk.timer1 = 0;
      move_call::pl_speech(p, 1);
    }
    return 0;
  }
  p->airborne = 1;
  mv_speeds(p, -0x20000, 0x48000, 0, -0x8000);
  move_call::rate_x_dir(p);
  next_phase(p);
  mv_anim(p, 0, 33);
  return 0;
}

// In the air the animation runs two frames a frame.
int32_t ty01_app02(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  next_phase(p);
  play_call::land_pos_set(p);
  pl_bstepe_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 0, 35);
  to_start_position(p);
  return 0;
}

int32_t ty01_app03(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->scroll_hold = 0;
  play_call::pl_to_normal(p);
  return 0;
}

// Against 0x23: a walk of 22 moving frames, two bounces, a step back and the taunt.
int32_t ty02_app00_001CDA10(PLW* p) {
  p->scroll_hold = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x18000;
  move_call::rate_x_dir(p);
  p->wk.timer0 = 22;
  p->wk.timer1 = 0;
  next_phase(p);
  mv_anim(p, 0, 81);
  return 0;
}

// The bounces reverse the speed in 32 bits: x -4, then -(x / 4) truncated toward zero.
int32_t ty02_app01_001CDA80(PLW* p) {
  if (mv_intro_held()) return 0;
  if (p->wk.timer0 > 0) {
    mv_animate(p);
    if (mv_marker2(p) != 0) {
      p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
      pl_rate_add_x(p);
    }
    if ((p->wk.frame_b3 & 1) != 0) {
      p->wk.frame_b3 &= static_cast<uint8_t>(~1u);
      pl04_call::pls04_set(p, 0);
    }
    return 0;
  }
  switch (p->wk.timer1) {
    case 0:
      p->wk.timer0 = 5;
      p->wk.timer1 = 1;
      p->wk.speed_x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.speed_x) * static_cast<uint32_t>(-4));
      break;
    case 1:
      p->wk.timer0 = 20;
      p->wk.timer1 = 2;
      p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x / 4));
      return 0;
    case 2:
      next_phase(p);
      mv_anim(p, 1, 2);
      p->wk.timer0 = 7;
      p->wk.speed_x = p->wk.facing != 0 ? -0x30000 : 0x30000;
      break;
    default:
      return 0;
  }
  grab_call::ef_phit_spe_ctr_set(p, 0, 0);
  grab_call::Vib_req(static_cast<int32_t>(pl_opponent(p)->side_no), 4);
  grab_call::VorqSnd_cm_vo_Req(p, 42);
  return 0;
}

int32_t ty02_app02_001CDC30(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 > 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    pl_rate_add_x(p);
  }
  if (!pl_anim_ended(p)) return 0;
  next_phase(p);
  p->wk.x = pl_init_pos_tbl[3 * pl_side(p)];
  p->scroll_hold = 0;
  mv_anim(p, 2, 0);
  voice(p, 16);
  p->wk.timer0 = 49;
  return 0;
}

int32_t ty02_app03_001CDCE0(PLW* p) {
  mv_animate(p);
  if (!count_past_zero(p)) return 0;
  next_phase(p);
  mv_anim(p, 2, 1);
  return 0;
}

int32_t ty02_app04_001CDD40(PLW* p) { return end_then_normal(p); }

// ---- Standing and crouching normals ----

int32_t pl04_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl04_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl04_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// Medium and heavy with the lever back: normals 34 and 35.
int32_t pl04_sit_k00(PLW* p) {
  uint32_t s = mv_strength(p);
  bool back = (static_cast<uint16_t>(p->input_copy) & pl_lever_back) != 0;
  if (s == 0 || !back) return mv_crouching_normal(p, 15);
  mv_advance(p);
  if (s <= heavy) move_call::pl_atck_nml(p, 33 + static_cast<int32_t>(s));
  return 0;
}

// ---- Throws ----

int32_t pl04_nage_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  voice(p, 8);
  if (p->throw_kind != 0) {
    kind(p) = 2;
    mv_anim(p, 2, 46);
    p->wk.timer0 = 0;
    p->wk.timer1 = 0;
    p->step_timer = 180;
    return 0;
  }
  mv_face_opponent(p);
  if (mv_forward_held(p)) {
    kind(p) = 1;
    mv_anim(p, 2, 44);
  } else {
    kind(p) = 0;
    p->wk.facing ^= 1;
    mv_anim(p, 2, 45);
  }
  return 0;
}

int32_t pl04_nage_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(pl04_nage_mov_tbl__978), kind(p), p);
  return 0;
}

int32_t nage_vosk(PLW* p) {
  if (phase::get(p) != 0) return pl_suki_move(p);
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    phase::set(p, 1);
    move_call::catch_out(p, 70);
  } else if (mv_take_marker(p, 2)) {
    slam(p, 108, 52, -128);
  }
  return 0;
}

int32_t nage_halbrin(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_halbrin_tbl__995), phase::get(p), p);
  return 0;
}

int32_t nage_halbrin00(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_speeds(p, 0x40000, 0x48000, -0x1000, -0x5000);
  next_phase(p);
  move_call::rate_x_dir(p);
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t nage_halbrin01(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  next_phase(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 6);
  down_call::catch_dm_calc(p, 114);
  voice(p, 9);
  mv_slam_sound(p, 52);
  move_call::ef_sp_gr_hit_set(p, -48, 0);
  return 0;
}

int32_t nage_halbrin02(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  next_phase(p);
  move_call::catch_out(p, 70);
  play_call::pl_jump_sd(p);
  p->airborne = 1;
  mv_speeds(p, -0x30000, 0x38000, 0x1000, -0x5000);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t nage_halbrin03(PLW* p) {
  if (!fall(p)) return 0;
  p->airborne = 0;
  next_phase(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 7);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

int32_t nage_seplo(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_seplo_tbl__1024), phase::get(p), p);
  return 0;
}

// Each hit and the release: the sparks 68 in front, 89 up, and the common sound 20.
constexpr mv_held_throw seplo = {109, 110,
                                 [](PLW* p) {
                                   move_call::ef_phit_set(p, -68, 89);
                                   grab_call::VorqSnd_cm_vo_Req(p, 20);
                                 },
                                 nullptr};

// Held: a hit on every marker, the release once the victim is out or has struggled free.
int32_t nage_seplo00(PLW* p) {
  if (!mv_held_hold(p, seplo)) return 0;
  next_phase(p);
  mv_anim(p, 2, 47);
  return 0;
}

int32_t nage_seplo01(PLW* p) {
  if (!mv_held_release(p, seplo, 117)) return 0;
  play_call::pl_to_normal(p);
  pl_opponent(p)->round_flag = 1;
  return 0;
}

// ---- Special 0: the taunt ----

int32_t pl04_sp00(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  voice(p, 16);
  p->wk.timer0 = 49;
  return 0;
}

int32_t pl04_sp01(PLW* p) {
  mv_animate(p);
  if (!count_past_zero(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 1);
  return 0;
}

// ---- Special 1: the lifting slam (its dispatcher leaves catch_hosei0 to the steps) ----

int32_t pl04_sp10(PLW* p) {
  uint32_t s = mv_strength(p);
  p->attacking = 0;
  mv_anim(p, 2, 2 + s);
  int32_t row = static_cast<int32_t>((p->step_countdown == 0 ? 74 : 77) + s);
  if (throw_call::catch_check(p, row) == 0) {
    mv_goto(p, 6);
    return 0;
  }
  move_call::super_add(p, 4);
  mv_caught(p, true);
  mv_advance(p);
  mv_anim(p, 2, 5);
  hosei(p);
  return 0;
}

int32_t pl04_sp11(PLW* p) {
  int32_t s = static_cast<int32_t>(mv_strength(p));
  if (mv_take_marker(p, 1)) {
    p->airborne = 1;
    mv_advance(p);
    voice(p, 27);
    play_call::pl_jump_sd(p);
    mv_speeds(p, 0, 0x98000 + 0x8000 * s, 0, -(0x8000 - 0x2000 * s));
  } else {
    mv_animate(p);
  }
  hosei(p);
  return 0;
}

int32_t pl04_sp12(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    p->wk.accel_x = 0;
    mv_advance(p);
    p->wk.accel_y = -(0x9000 + 0x1800 * static_cast<int32_t>(mv_strength(p)));
  }
  mv_animate(p);
  hosei(p);
  return 0;
}

int32_t pl04_sp13(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    hosei(p);
    return 0;
  }
  landed_on(p, 6);
  hosei(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  slam(p, 74 + s, 53, -32);
  return 0;
}

// Marker 15 only clears; any other releases the victim and bounces the thrower backward.
int32_t pl04_sp14(PLW* p) {
  int32_t m = mv_marker(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  if (m == 15) {
    p->wk.frame_b3 = 0;
    mv_animate(p);
  } else if (m != 0) {
    p->airborne = 1;
    p->wk.frame_b3 = 0;
    mv_advance(p);
    move_call::catch_out(p, 57);
    mv_speeds(p, -(0x38000 + 0x8000 * s), (6 + s) << 16, 0, -(0x8000 + 0x400 * s));
    move_call::rate_x_dir(p);
  } else {
    mv_animate(p);
  }
  hosei(p);
  return 0;
}

int32_t pl04_sp15(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  landed_softly(p, 7);
  hosei(p);
  return 0;
}

int32_t pl04_sp16(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  mv_animate(p);
  return 0;
}

// ---- Specials 2 and 9: the projectile and its light-only form ----

int32_t pl04_sp20(PLW* p) { return mv_gauge_start(p, 8); }

int32_t pl04_sp90(PLW* p) {
  p->strength = 0;
  mv_advance(p);
  mv_anim(p, 2, 48);
  return 0;
}

int32_t pl04_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    mv_advance(p);
    pl04_call::pshl04_set(p, 0, 0);
  }
  sp6_pos_sub(p);
  return 0;
}

int32_t pl04_sp22(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 4) mv_advance(p);
  sp6_pos_sub(p);
  return 0;
}

int32_t pl04_sp91(PLW* p) { return pl04_sp21(p); }
int32_t pl04_sp92(PLW* p) { return pl04_sp22(p); }

// ---- Specials 3 and 4: the steered moves ----

int32_t pl04_sp30(PLW* p) { return steered_start(p, -0x18000, 11); }
int32_t pl04_sp40(PLW* p) { return steered_start(p, -0x10000, 12); }

int32_t pl04_sp31(PLW* p) {
  if (!mv_take_any_marker(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  pl04_call::pls04_set(p, 0);
  if (p->cpu != 0) p->wk.timer0 = static_cast<int16_t>(Rnd() & 1);
  return 0;
}

// A human steers by the raw lever (0x8 wins over 0x4), a CPU by its coin of step 1.
int32_t pl04_sp32(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    return 0;
  }
  uint32_t x = static_cast<uint32_t>(p->wk.x), v = static_cast<uint32_t>(p->wk.speed_x);
  if (p->cpu == 0) {
    uint16_t raw = p->lever_raw[lever_current];
    if ((raw & 0x8) != 0) {
      p->wk.x = static_cast<int32_t>(x - v);
    } else if ((raw & 0x4) != 0) {
      p->wk.x = static_cast<int32_t>(x + v);
    }
  } else if (p->wk.timer0 == 1) {
    p->wk.x = static_cast<int32_t>(x + v);
  } else if (p->wk.timer0 == 0) {
    p->wk.x = static_cast<int32_t>(x - v);
  }
  mv_animate(p);
  return 0;
}

// ---- Special 5: the slam super ----

int32_t pl04_sp50(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  pl_rate_clr(p);
  mv_anim(p, 2, 13);
  move_call::combo_calc(p);
  apex_voiced::set(p, 0);
  return 0;
}

int32_t pl04_sp51(PLW* p) {
  if (mv_marker2(p) != 0) {
    mv_flash_on(p, -19, 90);
    mv_advance(p);
    voice(p, mv_strength(p) == 0 ? 30 : 29);
  }
  mv_animate(p);
  return 0;
}

int32_t pl04_sp52(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  if (throw_call::catch_check(p, 68) != 0) {
    mv_caught(p, false);
    mv_advance(p);
    mv_anim(p, 2, 14);
  } else {
    mv_anim(p, 2, 21);
    mv_goto(p, 11);
  }
  return 0;
}

int32_t pl04_sp53(PLW* p) {
  sp5_slam_markers(p, 0, mv_strength(p) == 0 ? 31 : 30);
  if (!pl_anim_ended(p)) return 0;
  sp5_rise(p);
  if (mv_strength(p) == 0) {
    mv_goto(p, 5);
    mv_anim(p, 2, 16);
  } else {
    mv_advance(p);
    mv_anim(p, 2, 15);
  }
  return 0;
}

int32_t pl04_sp54(PLW* p) {
  sp5_slam_markers(p, 1, 31);
  if (!pl_anim_ended(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 16);
  sp5_rise(p);
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t pl04_sp55(PLW* p) {
  uint32_t s = mv_strength(p);
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (s < heavy) apex_voice(p);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  move_call::ef_sp_gr_hit_set(p, -32, 0);
  if (s == heavy) {
    mv_advance(p);
    mv_anim(p, 2, 17);
    down_call::catch_dm_calc(p, sp5_row(p, 2));
    mv_slam_sound(p, 53);
    voice(p, 32);
  } else {
    mv_goto(p, 8);
    mv_anim(p, 2, 18);
    down_call::catch_dm_calc(p, sp5_row(p, 3));
    mv_slam_sound(p, 53);
  }
  return 0;
}

int32_t pl04_sp56(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 16);
  p->wk.accel_y = -0x4000;
  p->wk.speed_y = 0xA8000;
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t pl04_sp57(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  apex_voice(p);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  mv_advance(p);
  slam(p, sp5_row(p, 3), 53, -32);
  if (mv_strength(p) == heavy) {
    mv_anim(p, 2, 20);
    down_call::cam_shake_set(1);
  } else {
    mv_anim(p, 2, 18);
  }
  return 0;
}

int32_t pl04_sp58(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  p->airborne = 1;
  mv_advance(p);
  move_call::catch_out(p, 98);
  mv_speeds(p, 0x48000, 0x60000, 0, -0x8000);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl04_sp59(PLW* p) {
  if (fall(p)) landed_softly(p, 19);
  return 0;
}

int32_t pl04_sp5a(PLW* p) { return animate_then_turn_back(p); }

// ---- Special 6: the running grab ----

int32_t pl04_sp60(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 22 + mv_strength(p));
  return 0;
}

int32_t pl04_sp61(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  uint32_t s = mv_strength(p);
  if (const int32_t* r = MV_STRENGTH_ROW(int32_t, sp61_rate_t, 2, s)) {
    p->wk.speed_x = r[0];
    p->wk.accel_x = r[1];
  }
  move_call::rate_x_dir(p);
  if (const uint8_t* t = MV_STRENGTH_ROW(uint8_t, sp6_time_t, 1, s)) p->wk.timer0 = *t;
  return 0;
}

// The grab is tested on every frame of the run, after the frame's move.
int32_t pl04_sp62(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (throw_call::catch_check(p, 88) != 0) {
    mv_caught(p, true);
    mv_advance(p);
    mv_anim(p, 2, 28);
    return 0;
  }
  int16_t left = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(left - 1);
  if (left != 0) return 0;
  mv_goto(p, 8);
  pl_rate_clr_x(p);
  mv_anim(p, 2, 25 + mv_strength(p));
  return 0;
}

int32_t pl04_sp63(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  voice(p, 29);
  play_call::pl_jump_sd(p);
  mv_take_off_row(p, MV_STRENGTH_ROW(int32_t, sp63_rate_t, 4, mv_strength(p)));
  return 0;
}

int32_t pl04_sp64(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  mv_advance(p);
  accel_y_of(p, MV_STRENGTH_ROW(int32_t, sp64_rate_t, 1, mv_strength(p)));
  return 0;
}

int32_t pl04_sp65(PLW* p) {
  if (!fall(p)) return 0;
  landed_on(p, 29);
  down_call::catch_dm_calc(p, 89 + static_cast<int32_t>(mv_strength(p)));
  move_call::ef_sp_gr_hit_set(p, -80, 0);
  pl_down3_sd(p, 15);
  return 0;
}

int32_t pl04_sp66(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) spring_off(p, 88, MV_STRENGTH_ROW(int32_t, sp66_rate_t, 4, mv_strength(p)));
  return 0;
}

int32_t pl04_sp67(PLW* p) {
  if (fall(p)) landed_softly(p, 30);
  return 0;
}

int32_t pl04_sp68(PLW* p) { return end_then_normal(p); }

// ---- Special 7: the jumping slam; a miss becomes special 6 ----

int32_t pl04_sp70(PLW* p) {
  p->attacking = 0;
  return mv_gauge_start(p, 22);
}

// Runs once without animating; the special number is read anew by the next frame's dispatch.
int32_t pl04_sp71(PLW* p) {
  if (throw_call::catch_check(p, p->step_countdown != 0 ? 81 : 80) != 0) {
    mv_caught(p, true);
    mv_advance(p);
    mv_anim(p, 2, 31);
    return 0;
  }
  p->special_no = 6;
  mv_goto(p, 0);
  return 0;
}

int32_t pl04_sp72(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) {
    down_call::catch_dm_calc(p, 82 + static_cast<int32_t>(mv_strength(p)));
    pl_down3_sd(p, 15);
    move_call::ef_sp_gr_hit_set(p, -80, 0);
  }
  if (mv_take_marker(p, 2)) {
    mv_advance(p);
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->opponent_side != 0 ? 96 : -96));
  }
  return 0;
}

int32_t pl04_sp73(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 3)) return 0;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  voice(p, 28);
  mv_take_off_row(p, MV_STRENGTH_ROW(int32_t, sp73_rate_t, 4, mv_strength(p)));
  return 0;
}

int32_t pl04_sp74(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  mv_advance(p);
  accel_y_of(p, MV_STRENGTH_ROW(int32_t, sp74_rate_t, 1, mv_strength(p)));
  mv_anim(p, 2, 32);
  return 0;
}

int32_t pl04_sp75(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  landed_on(p, 33);
  down_call::catch_dm_calc(p, 85 + static_cast<int32_t>(mv_strength(p)));
  pl_down4_sd(p, 20);
  move_call::ef_sp_gr_hit_set(p, -48, 0);
  return 0;
}

int32_t pl04_sp76(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) spring_off(p, 80, MV_STRENGTH_ROW(int32_t, sp76_rate_t, 4, mv_strength(p)));
  return 0;
}

int32_t pl04_sp77(PLW* p) {
  if (fall(p)) landed_softly(p, 34);
  return 0;
}

int32_t pl04_sp78(PLW* p) { return animate_then_turn_back(p); }

// ---- Special 8: the air-grab super; the chain jumps between cells ----

int32_t pl04_sp80(PLW* p) {
  p->attacking = 0;
  mv_anim(p, 2, 35);
  move_call::combo_calc(p);
  mv_advance(p);
  return 0;
}

int32_t pl04_sp81(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 1) return 0;
  p->super_freeze = 1;
  mv_goto(p, 15);
  move_call::pl_spcom_ef(p, -71, 59);
  return 0;
}

// The flash ends when +177 returns to 0; a take-off marker before that leaves +420 set until
// the hand-back clears it.
int32_t pl04_sp8f(PLW* p) {
  mv_animate(p);
  if (p->super_freeze == 1 && mv_marker2(p) == 0) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
  }
  if (!mv_take_marker(p, 1)) return 0;
  p->airborne = 1;
  mv_goto(p, 2);
  voice(p, 34);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  mv_take_off_row(p, MV_STRENGTH_ROW(int32_t, sp8_rate_t, 4, mv_strength(p)));
  return 0;
}

// Rising: an airborne opponent in reach is caught; past the apex the chance is gone.
int32_t pl04_sp82(PLW* p) {
  pl_rate_add(&p->wk);
  PLW* o = pl_opponent(p);
  if (o->airborne != 0 && jp_catch_ck0(p, o, 32) != 0) {
    mv_caught(p, false);
    p->wk.facing = p->opponent_side & 1;
    p->opponent_side = p->wk.facing ^ 1;
    switch (mv_strength(p)) {
      case 0:
        mv_goto(p, 5);
        mv_anim(p, 2, 36);
        break;
      case 1:
        mv_goto(p, 7);
        mv_anim(p, 2, 39);
        break;
      default:
        mv_goto(p, 12);
        pl_kiai_vc(p);
        mv_anim(p, 2, 42);
        break;
    }
    return 0;
  }
  if (p->wk.speed_y >= 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, 37);
  p->wk.accel_x = 0;
  return 0;
}

int32_t pl04_sp83(PLW* p) {
  if (fall(p)) landed_softly(p, 49);
  return 0;
}

int32_t pl04_sp84(PLW* p) { return end_then_normal(p); }

int32_t pl04_sp85(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  mv_advance(p);
  move_call::catch_out(p, 93);
  voice(p, 35);
  return 0;
}

int32_t pl04_sp86(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_goto(p, 3);
  p->wk.facing ^= 1;
  mv_anim(p, 2, 37);
  drop(p);
  return 0;
}

int32_t pl04_sp87(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_advance(p);
  drop(p);
  return 0;
}

int32_t pl04_sp88(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  landed_on(p, 40);
  down_call::catch_dm_calc(p, 94);
  mv_slam_sound(p, 52);
  voice(p, 35);
  move_call::ef_sp_gr_hit_set(p, 0, 0);
  return 0;
}

int32_t pl04_sp89(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  mv_advance(p);
  move_call::catch_out(p, 95);
  mv_speeds(p, 0x40000, 0x48000, 0x1000, -0x5000);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl04_sp8a(PLW* p) {
  if (fall(p)) landed_softly(p, 41);
  return 0;
}

int32_t pl04_sp8b(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

int32_t pl04_sp8c(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) mv_advance(p);
  return 0;
}

int32_t pl04_sp8d(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  landed_on(p, 43);
  down_call::catch_dm_calc(p, 96);
  mv_slam_sound(p, 53);
  voice(p, 35);
  move_call::ef_sp_gr_hit_set(p, -64, 0);
  return 0;
}

int32_t pl04_sp8e(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 3)) return 0;
  mv_goto(p, 3);
  move_call::catch_out(p, 97);
  mv_speeds(p, -0x40000, 0x48000, 0x1000, -0x5000);
  move_call::rate_x_dir(p);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers: the command grabs carry the held opponent ----

PL_SPX(pl04_sp0, pl04_sp0_tbl__436)
PL_SPX(pl04_sp1, pl04_sp1_tbl__451)
PL_SPX(pl04_sp2, pl04_sp2_tbl__521)
PL_SPX(pl04_sp3, pl04_sp3_tbl__548)
PL_SPX(pl04_sp4, pl04_sp4_tbl__584)
PL_SPX_WITH(pl04_sp5, pl04_sp5_tbl__593, mv_spx_then_hosei)
PL_SPX_WITH(pl04_sp6, pl04_sp6_tbl__706, mv_spx_then_hosei)
PL_SPX_WITH(pl04_sp7, pl04_sp7_tbl__765, mv_spx_then_hosei)
PL_SPX_WITH(pl04_sp8, pl04_sp8_tbl__830, mv_spx_then_hosei)
PL_SPX(pl04_sp9, pl04_sp9_tbl__938)
