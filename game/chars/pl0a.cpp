// Character 0x0a's moves: the win pose, four intros (three of them against particular
// opponents), standing and crouching normals with a long slide, the two-hit jumping punch, two
// throws, and the special-move dispatchers with their steps: a jumping attack, the taunt, four
// teleports that fade out and in, counted dashes, a dash super with two flights, a leap with a
// dive, a leap with stomps, a projectile, dashes with a stopping distance and a grabbing super.
#include "game/chars/pl0a.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/teleport.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "game/stages/stage_calls.h"
#include "port/runtime/absent_services.h"

namespace pl0a_call {

port_routine<WORK*(PLW*, int32_t, int32_t)> pls0a_set{::pls0a_set, ::pls0a_set};
port_named<HITCK_WORK*(PLW*)> pshl0a_set{"pshl0a_set"};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_set{::ef_phit_spe_set, ::ef_phit_spe_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set{::ef_phit_sup_set, ::ef_phit_sup_set};

}  // namespace pl0a_call

namespace {

// The character's own bytes.
using fade_counter = mv_char_field<964, int16_t>;  // teleports: 10 down to 0, then up to 10
using phase = mv_char_field<969, uint8_t>;         // the intro types' and throws' phase
using dive_asked = mv_char_field<970, uint8_t>;    // move 7
using stomp_asked = mv_char_field<971, uint8_t>;   // move 8
using dive_turned = mv_char_field<972, uint8_t>;   // move 7: the dive has set its facing
using byte_973 = mv_char_field<973, uint8_t>;      // cleared at the start of move 8

constexpr uint16_t medium_punch = 0x200;
constexpr uint16_t punch_buttons = 0x700;
constexpr uint8_t hit = 1;
constexpr uint8_t guarded_bit = 0x80;  // guarded 255, parried 254

// +32: the intro type during the intro, the throw kind during a throw.
uint8_t& kind(PLW* p) { return p->wk.kind[0]; }
uint8_t& super_running(PLW* p) { return p->reaction_402[1]; }  // +403

void next_phase(PLW* p) { phase::set(p, static_cast<uint8_t>(phase::get(p) + 1)); }
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

// A speed "along the facing" as the unit's tables and constants write it: the value as written
// for a player facing negative x, negated for one facing positive x.
int32_t along(const PLW* p, int32_t written) {
  return p->wk.facing != 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(written)) : written;
}

// The x nudge: the frame's second marker moves the x integer part along the facing, once.
void x_nudge(PLW* p) {
  int8_t d = mv_marker2(p);
  if (d == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, d);
}

// A bit of the frame marker, tested and cleared to act once.
bool take_bit(PLW* p, uint8_t bit) {
  if ((p->wk.frame_b3 & bit) == 0) return false;
  p->wk.frame_b3 &= static_cast<uint8_t>(~bit);
  return true;
}

// The countdown +28.
bool count_out(PLW* p) { return mv_count_out(p->wk.timer0); }

// The landing of these moves: on the ground with its dust and sound.
void land(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
}

bool landed_now(PLW* p) {
  if (!mv_landed(p)) return false;
  land(p);
  return true;
}

// The landing of the jump attacks.
void jump_attack_landing(PLW* p) {
  if (!mv_landed(p)) return;
  pl_land_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// The decelerating move: x moves only while speed times acceleration, as a wrapped signed 32-bit
// product, is negative.
void decelerate(PLW* p) {
  uint32_t product = static_cast<uint32_t>(p->wk.speed_x) * static_cast<uint32_t>(p->wk.accel_x);
  if (static_cast<int32_t>(product) < 0) pl_rate_add_x(p);
}

// The x speed and acceleration of a two-word strength row, along the facing; none for a
// strength past the rows.
void x_rate_along(PLW* p, const int32_t* row) {
  if (row == nullptr) return;
  p->wk.speed_x = along(p, row[0]);
  p->wk.accel_x = along(p, row[1]);
}

// The four speeds of a row (x speed, x acceleration, y speed, y acceleration), x along the facing.
void rates_along(PLW* p, const int32_t* row) {
  if (row == nullptr) return;
  mv_speeds(p, along(p, row[0]), row[2], along(p, row[1]), row[3]);
}

// Super flash, its first step: the freeze on a marker frame (after animating).
int32_t flash_hold(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_flash_on(p, dx, dy);
  mv_advance(p);
  return 0;
}


// The leaps' speed toward the opponent: ((d / div) x mul) / 16 in 32 bits, d the x distance.
int32_t leap_speed(PLW* p, int32_t div, int32_t mul) {
  int32_t d = static_cast<int32_t>(static_cast<uint32_t>(pl_opponent(p)->wk.x) - static_cast<uint32_t>(p->wk.x));
  int32_t q = d / div;
  return static_cast<int32_t>(static_cast<uint32_t>(q) * static_cast<uint32_t>(mul)) / 16;
}

void leap_take_off(PLW* p, int32_t div, int32_t mul) {
  p->airborne = 1;
  mv_advance(p);
  mv_anim(p, 2, 22);
  play_call::pl_jump_sd(p);
  mv_speeds(p, leap_speed(p, div, mul), 0x90000, 0, -0x6000);
}

// The CPU's leap timer by the low four bits of its script parameter.
int16_t cpu_leap_timer(const PLW* p, int16_t for_1, int16_t for_2) {
  uint32_t v = p->cpu_operand & 15u;
  return v == 1 ? for_1 : v == 2 ? for_2 : 255;
}

// The dive and the second stomp are asked for while 64 or more above the floor: by a CPU
// player when its timer runs out, by a human when a punch button changed state.
bool dive_request(PLW* p) {
  if (p->wk.y_int < p->floor_y + 64) return false;
  if (p->cpu != 0) return count_out(p);
  return (p->lever_face[lever_changed] & punch_buttons) != 0;
}

// The steering on the lever: forward sets the speed `forward` (as `along` writes it), back the
// same speed against the facing (back wins).
void steer(PLW* p, int32_t forward) {
  uint16_t lever = static_cast<uint16_t>(p->input_copy);
  if ((lever & pl_lever_back) != 0) {
    p->wk.speed_x = along(p, static_cast<int32_t>(0u - static_cast<uint32_t>(forward)));
  } else if ((lever & pl_lever_forward) != 0) {
    p->wk.speed_x = along(p, forward);
  }
}

// The counted dashes' rule, after the dash's own move: hits counted against the budget +30;
// true once the time has run out or the screen edge is ahead.
bool counted_dash_over(PLW* p) {
  if (p->attack_result != 0) {
    p->attack_result = 0;
    int16_t before = p->wk.timer1;
    p->wk.timer1 = static_cast<int16_t>(before - 1);
    if (before == 1) p->hits_spent = 1;
  }
  if (!mv_edge_ahead(p) && !count_out(p)) return false;
  p->pushing = 1;
  mv_advance(p);
  return true;
}

// The counted dashes' end step.
int32_t counted_dash_end(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (take_bit(p, 1)) {
    p->airborne = 0;
    play_call::ef_gr_set(p, 0, 0);
    pl_rate_clr(p);
    play_call::pl_land_sd(p);
    play_call::land_pos_set(p);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// Moves 10 and 12: the dash moves on marker frames until its time or the opponent's nearness
// ends it; true on the frame the slow-down starts.
bool stopping_dash_over(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return false;
  pl_rate_add_x(p);
  bool time_left = !count_out(p);
  if (time_left && p->distance > 55) return false;
  mv_advance(p);
  return true;
}

int32_t slow_down(PLW* p, uint32_t end_anim) {
  mv_animate(p);
  decelerate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, end_anim);
  return 0;
}

// The end step: a step of 32 on marker bit 1, the slow-down going on otherwise.
int32_t stopping_dash_finish(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0 && take_bit(p, 2)) {
    mv_move_forward(p, 32);
  } else {
    decelerate(p);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// Dash starts of moves 10 and 12: the voice and the common voice.
void dash_voices(PLW* p) {
  voice(p, 6);
  common_voice(p, 61);
}

// The placement of the teleports by the move number.
void teleport_place(PLW* p) {
  const SCROLL_WORK* s = stage_scroll();
  bool facing = p->wk.facing != 0;
  int16_t left = static_cast<int16_t>(s->left_edge - 64), right = static_cast<int16_t>(s->right_edge + 64);
  switch (p->special_no) {
    case 1:
      p->wk.x_int = facing ? left : right;
      break;
    case 3:
      mv_move_forward(p, -96);
      break;
    case 4:
      mv_move_forward(p, 96);
      break;
    case 13:
      p->wk.x_int = facing ? right : left;
      break;
    default:
      break;
  }
}

// The intros wait for the opponent's +30, no longer than the harness rule's cap.
bool opponent_signalled(PLW* p, const char* hole) {
  return mv_intro_wait_over(p, pl_opponent(p)->wk.timer1 != 0, hole);
}

int32_t start_x(const PLW* p) { return pl_init_pos_tbl[3 * pl_side(p)]; }

}  // namespace

extern "C" {

// ---- Win pose ----

int32_t pl0a_win0(PLW* p) { return mv_win_face(p); }

int32_t pl0a_win1(PLW* p) {
  mv_win_wait(p);
  x_nudge(p);
  return 0;
}

int32_t pl0a_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_003F06F0);
  x_nudge(p);
  return 0;
}

int32_t pl0a_win3(PLW* p) {
  mv_win_score(p);
  x_nudge(p);
  return 0;
}

// ---- Intros ----

int32_t pl0a_app_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(app_move_tbl__84_0038D250), kind(p), p);
  return 0;
}

// Against 0x11, 0x16 and 0x19 the intro runs even for the side SYSTEM_WORK +273 names.
int32_t pl0a_app_int(PLW* p) {
  phase::set(p, 0);
  mv_intro_wait_clear(p);
  mv_advance(p);
  uint8_t opponent = pl_opponent(p)->wk.char_id;
  kind(p) = opponent == 0x11 ? 2 : opponent == 0x16 ? 1 : opponent == 0x19 ? 3 : 0;
  if (kind(p) == 0 && p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  return pl0a_app_mov(p);
}

int32_t type00_app_001E1C20(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type00_app_tbl__89), phase::get(p), p);
  return 0;
}

int32_t type01_app_001E1DD0(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type01_app_tbl__125), phase::get(p), p);
  return 0;
}

int32_t type02_app_001E1F40(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type02_app_tbl__153), phase::get(p), p);
  return 0;
}

// Types 0 and 3 (3 against 0x19, which waits for the opponent's +30).
int32_t ty00_app00_001E1C40(PLW* p) {
  next_phase(p);
  mv_anim(p, 0, 36);
  return 0;
}

int32_t ty00_app01_001E1C60(PLW* p) {
  mv_animate(p);
  if (mv_intro_held()) return 0;
  if (pl_opponent(p)->wk.char_id == 0x19 && !opponent_signalled(p, "intro wait 0x0a type 3")) return 0;
  next_phase(p);
  if ((Rnd() & 1) != 0) {
    move_call::pl_speech(p, 0);
    p->wk.timer0 = 84;
  } else {
    move_call::pl_speech(p, 1);
    p->wk.timer0 = 138;
  }
  return 0;
}

int32_t ty00_app02(PLW* p) {
  mv_animate(p);
  if (!count_out(p)) return 0;
  next_phase(p);
  mv_anim(p, 0, 84);
  return 0;
}

int32_t ty00_app03(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 1)) pl0a_call::pls0a_set(p, 1, 0);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// Type 1, against 0x16: the sparks once the opponent's +30 is set.
int32_t ty01_app00_001E1DF0(PLW* p) {
  next_phase(p);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t ty01_app01_001E1E10(PLW* p) {
  mv_animate(p);
  if (!mv_intro_held()) next_phase(p);
  return 0;
}

int32_t ty01_app02_001E1E50(PLW* p) {
  mv_animate(p);
  if (!opponent_signalled(p, "intro wait 0x0a type 1")) return 0;
  pl0a_call::ef_phit_spe_set(p, 26, 0);
  grab_call::Vib_req(static_cast<int32_t>(p->side_no), 4);
  mv_anim(p, 0, 82);
  p->wk.timer0 = 8;
  next_phase(p);
  return 0;
}

// The eight sparks of mark_pos_t, last entry first, one a frame.
int32_t ty01_app03_001E1ED0(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    uint32_t i = static_cast<uint16_t>(p->wk.timer0);
    if (i < port_data_size_mark_pos_t / 4) {
      pl0a_call::ef_phit_spe_set(p, mark_pos_t[2 * i], mark_pos_t[2 * i + 1]);
    } else {
      port_asm_hole(port_hole_name_at("mark_pos_t", static_cast<int32_t>(i)));
    }
  }
  return pl_suki_move(p);
}

// Type 2, against 0x11: in from beside the start place, a jump of 48 frames onto it.
int32_t ty02_app00_001E1F60(PLW* p) {
  p->scroll_hold = 1;
  next_phase(p);
  mv_anim(p, 0, 83);
  uint32_t x = static_cast<uint32_t>(start_x(p));
  p->wk.x = static_cast<int32_t>(pl_side(p) == 0 ? x + 0xB00000u : x - 0xB00000u);
  p->wk.timer1 = 0;
  p->wk.facing ^= 1;
  return 0;
}

int32_t ty02_app01_001E2020(PLW* p) {
  p->wk.facing = pl_side(p) == 1 ? 1 : 0;
  mv_animate(p);
  if (mv_intro_held()) return 0;
  next_phase(p);
  p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, 0));
  return 0;
}

// The opponent's intros of 0x11 wait for this +30.
int32_t ty02_app02_001E2090(PLW* p) {
  mv_animate(p);
  if (!count_out(p)) return 0;
  p->wk.timer0 = 30;
  p->wk.timer1 = 1;
  next_phase(p);
  return 0;
}

int32_t ty02_app03_001E20E0(PLW* p) {
  mv_animate(p);
  if (!count_out(p)) return 0;
  next_phase(p);
  mv_anim(p, 2, 21);
  return 0;
}

int32_t ty02_app04_001E2130(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  next_phase(p);
  mv_anim(p, 2, 22);
  int32_t d = static_cast<int32_t>(static_cast<uint32_t>(start_x(p)) - static_cast<uint32_t>(p->wk.x));
  mv_speeds(p, d / 48, 0x90000, 0, -0x6000);
  return 0;
}

int32_t ty02_app05_001E21E0(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->wk.x = start_x(p);
  next_phase(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 23);
  p->scroll_hold = 0;
  return 0;
}

int32_t ty02_app06(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Normals ----

int32_t pl0a_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{40, 0, 1}, {48, 2, 3}, {56, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0a_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{50, 6, 7}, {50, 8, 9}, {50, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0a_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The heavy crouching kick goes on to the slide (step 2).
int32_t pl0a_sit_k00(PLW* p) {
  if (mv_strength(p) != 2) return mv_crouching_normal(p, 15);
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 17);
  return 0;
}

int32_t pl0a_sit_k02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.accel_x = along(p, 0x8000);
  p->wk.speed_x = along(p, -0xE0000);
  mv_advance(p);
  return 0;
}

// The slide holds its animation until the speed has run down to 0.
int32_t pl0a_sit_k03(PLW* p) {
  pl_rate_add_x(p);
  if (p->wk.speed_x != 0) return 0;
  mv_advance(p);
  pl_rate_clr_x(p);
  mv_animate(p);
  return 0;
}

// The forward or backward jump's medium punch: a human player's second press on a frame
// without marker starts the second hit.
int32_t pl0a_jatck00(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (p->cpu == 0 && mv_marker(p) == 0 &&
      ((p->stored_presses | p->lever_face[lever_pressed]) & medium_punch) != 0) {
    mv_advance(p);
    move_call::pl_atck_nml(p, 30);
    return 0;
  }
  jump_attack_landing(p);
  return 0;
}

int32_t pl0a_jatck01(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  jump_attack_landing(p);
  return 0;
}

// ---- Throws ----

int32_t pl0a_nage_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  kind(p) = p->throw_kind != 0 ? 1 : 0;
  mv_anim(p, 2, 54u + kind(p));
  p->wk.facing ^= 1;
  return 0;
}

int32_t pl0a_nage_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(pl0a_nage_mov_tbl__1201), kind(p), p);
  return 0;
}

int32_t nage_dead(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_dead_tbl__1206), phase::get(p), p);
  return 0;
}

int32_t nage_death(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_death_tbl__1219), phase::get(p), p);
  return 0;
}

int32_t dead_mv00(PLW* p) {
  if (take_bit(p, 1)) move_call::catch_out(p, 22);
  if (take_bit(p, 2)) p->wk.facing ^= 1;
  return pl_suki_move(p);
}

// One frame may do several of the marker's bits, in their order.
int32_t death_mv00(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 1)) move_call::catch_out(p, 23);
  if (take_bit(p, 2)) p->wk.facing ^= 1;
  if (take_bit(p, 4)) {
    move_call::ef_phit_set(p, -87, 23);
    down_call::catch_dm_calc(p, 73);
  }
  if (take_bit(p, 8)) {
    move_call::ef_phit_set(p, -61, 122);
    down_call::catch_dm_calc(p, 74);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Move 0: the jumping attack ----

int32_t pl0a_sp000(PLW* p) { return mv_gauge_start(p, 0); }

int32_t pl0a_sp001(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->airborne = 1;
  mv_advance(p);
  mv_take_off_row(p, MV_STRENGTH_ROW(int32_t, sp0_rate_t, 4, mv_strength(p)));
  return 0;
}

int32_t pl0a_sp002(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!landed_now(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 3);
  return 0;
}

// ---- Move 2: the taunt ----

int32_t pl0a_sp020(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 6);
  return 0;
}

// ---- Moves 1, 3, 4 and 13: the teleports ----

int32_t pl0a_sp030(PLW* p) {
  fade_counter::set(p, 10);
  mv_advance(p);
  mv_anim(p, 2, 59);
  x_nudge(p);
  return 0;
}

int32_t pl0a_sp031(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.timer0 = 12;
  mv_advance(p);
  pl0a_call::pls0a_set(p, 2, 0);
  pl0a_call::pls0a_set(p, 2, 1);
  return 0;
}

// The fade-out; once the count has run out the player is placed by the move number, invisible,
// and turns to the opponent.
int32_t pl0a_sp032(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  int16_t n = fade_counter::get(p);
  if (n > 0) {
    fade_counter::set(p, static_cast<int16_t>(n - 1));
    mv_fade_to(p, n - 1, 10.0f);
  }
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 > 0) return 0;
  p->wk.alpha = 0.0f;
  p->wk.timer0 = 16;
  mv_advance(p);
  teleport_place(p);
  mv_face_by_position(p);
  mv_anim(p, 2, 60);
  x_nudge(p);
  return 0;
}

int32_t pl0a_sp033(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0) mv_advance(p);
  return 0;
}

int32_t pl0a_sp034(PLW* p) {
  int16_t n = fade_counter::get(p);
  if (n <= 9) {
    fade_counter::set(p, static_cast<int16_t>(n + 1));
    mv_fade_to(p, n + 1, 10.0f);
    return 0;
  }
  p->wk.disp_flags = 0;
  p->wk.alpha = 1.0f;
  mv_advance(p);
  return 0;
}

int32_t pl0a_sp035(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Moves 5 and 14: the counted dashes ----

int32_t pl0a_sp050(PLW* p) {
  mv_advance(p);
  pl_rate_clr(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 7);
  return 0;
}

int32_t pl0a_sp051(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->pushing = 0;
  super_running(p) = 1;
  p->airborne = 1;
  mv_advance(p);
  p->wk.accel_x = 0;
  uint32_t s = mv_strength(p);
  if (const int32_t* speed = MV_STRENGTH_ROW(int32_t, sp51_rate_t, 1, s)) p->wk.speed_x = along(p, *speed);
  if (const int16_t* time = MV_STRENGTH_ROW(int16_t, sp51_time_t, 1, s)) p->wk.timer0 = *time;
  if (const int16_t* budget = MV_STRENGTH_ROW(int16_t, sp51_hit_cnt_t, 1, s)) p->wk.timer1 = *budget;
  return 0;
}

int32_t pl0a_sp052(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (counted_dash_over(p)) mv_anim(p, 2, 10);
  return 0;
}

int32_t pl0a_sp053(PLW* p) { return counted_dash_end(p); }

int32_t pl0a_sp0e0(PLW* p) {
  p->airborne = 0;
  p->strength = 2;
  mv_advance(p);
  mv_anim(p, 2, 61);
  move_call::combo_calc(p);
  return 0;
}

int32_t pl0a_sp0e1(PLW* p) { return flash_hold(p, 21, 61); }
int32_t pl0a_sp0e2(PLW* p) { return mv_flash_release(p); }

int32_t pl0a_sp0e3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->pushing = 0;
  super_running(p) = 1;
  p->airborne = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = along(p, -0x90000);
  p->wk.timer0 = 96;
  p->wk.timer1 = 9;
  mv_advance(p);
  return 0;
}

int32_t pl0a_sp0e4(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (counted_dash_over(p)) mv_anim(p, 2, 62);
  return 0;
}

int32_t pl0a_sp0e5(PLW* p) { return counted_dash_end(p); }

// ---- Move 6: the dash super with two flights ----

int32_t pl0a_sp060(PLW* p) {
  p->airborne = 0;
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 11);
  move_call::combo_calc(p);
  return 0;
}

int32_t pl0a_sp061(PLW* p) { return flash_hold(p, -28, 53); }
int32_t pl0a_sp062(PLW* p) { return mv_flash_release(p); }

int32_t pl0a_sp063(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->airborne = 1;
  mv_advance(p);
  rates_along(p, MV_STRENGTH_ROW(int32_t, sp63_rate_t_0038D3D0, 4, mv_strength(p)));
  return 0;
}

// The first flight lands into the second (the player stays airborne).
int32_t pl0a_sp064(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, mv_strength(p) + 14);
  rates_along(p, MV_STRENGTH_ROW(int32_t, sp64_rate_t_0038D400, 4, mv_strength(p)));
  return 0;
}

// The second flight moves on frames without marker; its landing picks the ending by strength.
int32_t pl0a_sp065(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_rate_add(&p->wk);
  if (!landed_now(p)) return 0;
  switch (mv_strength(p)) {
    case 0:
      mv_goto(p, 10);
      mv_anim(p, 2, 17);
      break;
    case 1:
      p->attack_attribute = 1;
      mv_advance(p);
      mv_anim(p, 2, 18);
      break;
    default:
      p->airborne = 1;
      mv_goto(p, 8);
      mv_anim(p, 2, 19);
      p->wk.speed_x = along(p, -0x8000);
      break;
  }
  return 0;
}

int32_t pl0a_sp066(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->wk.accel_x = along(p, 0x4000);
  p->wk.speed_x = along(p, -0x80000);
  mv_advance(p);
  return 0;
}

int32_t pl0a_sp067(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_goto(p, 10);
  return 0;
}

// The heavy ending: a hop backwards.
int32_t pl0a_sp068(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_speeds(p, along(p, 0x24000), 0x70000, 0, -0x5000);
  mv_advance(p);
  return 0;
}

int32_t pl0a_sp069(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 0) mv_animate(p);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 20);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  return 0;
}

// ---- Move 7: the leap and the dive ----

int32_t pl0a_sp070(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 21);
  dive_turned::set(p, 0);
  dive_asked::set(p, 0);
  if (p->cpu != 0) p->wk.timer0 = cpu_leap_timer(p, 10, 24);
  return 0;
}

int32_t pl0a_sp071(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) leap_take_off(p, 80, 24);
  return 0;
}

int32_t pl0a_sp072(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed_now(p)) {
    mv_goto(p, 4);
    mv_anim(p, 2, 23);
    return 0;
  }
  mv_animate(p);
  if (dive_request(p)) dive_asked::set(p, 1);
  if (dive_asked::get(p) == 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 24);
  p->wk.facing = p->wk.x_int >= pl_opponent(p)->wk.x_int ? 1 : 0;
  mv_speeds(p, along(p, -0x50000), 0x60000, along(p, 0x2000), -0x6000);
  return 0;
}

int32_t pl0a_sp073(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    p->wk.facing ^= 1;
  }
  if (mv_marker(p) == 0) steer(p, -0x30000);
  if (dive_turned::get(p) == 0 && p->wk.y_int < p->floor_y + 64) {
    dive_turned::set(p, 1);
    p->wk.facing = p->wk.x_int >= pl_opponent(p)->wk.x_int ? 1 : 0;
  }
  pl_rate_add(&p->wk);
  if (!landed_now(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 23);
  p->wk.facing ^= 1;
  return 0;
}

// ---- Move 8: the leap and the stomps ----

}  // extern "C"

namespace {

// Move 8's landings: to its recovery cell on animation 2/23.
bool stomp_landed(PLW* p) {
  if (!landed_now(p)) return false;
  mv_goto(p, 7);
  mv_anim(p, 2, 23);
  return true;
}

}  // namespace

extern "C" {

int32_t pl0a_sp080(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 21);
  byte_973::set(p, 0);
  stomp_asked::set(p, 0);
  if (p->cpu != 0) p->wk.timer0 = cpu_leap_timer(p, 32, 255);
  return 0;
}

int32_t pl0a_sp081(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) leap_take_off(p, 40, 15);
  return 0;
}

int32_t pl0a_sp082(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (stomp_landed(p)) return 0;
  if (p->wk.speed_y >= 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 27);
  return 0;
}

// The stomp holds its animation until it hits or lands.
int32_t pl0a_sp083(PLW* p) {
  pl_rate_add(&p->wk);
  if (stomp_landed(p)) return 0;
  if (p->attack_result == 0) return 0;
  mv_advance(p);
  pl_opponent(p)->hit_stop = 16;
  mv_anim(p, 2, 30);
  return 0;
}

// The rebound: AGAINST the facing with the lever forward, along it with the lever back.
int32_t pl0a_sp084(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_speeds(p, 0, 0x60000, 0, -0x5000);
  mv_advance(p);
  uint16_t lever = static_cast<uint16_t>(p->input_copy);
  if ((lever & pl_lever_back) != 0) {
    p->wk.speed_x = along(p, -0x80000);
    p->wk.accel_x = along(p, 0x5000);
  } else if ((lever & pl_lever_forward) != 0) {
    p->wk.speed_x = along(p, 0x80000);
    p->wk.accel_x = along(p, -0x5000);
  }
  mv_anim(p, 2, 31);
  return 0;
}

int32_t pl0a_sp085(PLW* p) {
  steer(p, -0x40000);
  pl_rate_add(&p->wk);
  if (stomp_landed(p)) return 0;
  mv_animate(p);
  if (dive_request(p)) stomp_asked::set(p, 1);
  if (stomp_asked::get(p) == 0 || mv_marker(p) != 0) return 0;
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 32);
  p->wk.facing = pl_opponent(p)->wk.facing ^ 1;
  return 0;
}

int32_t pl0a_sp086(PLW* p) {
  steer(p, -0x40000);
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (!landed_now(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 23);
  return 0;
}

// ---- Move 9: the projectile ----

int32_t pl0a_sp090(PLW* p) { return mv_gauge_start(p, 35); }

int32_t pl0a_sp091(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  pl0a_call::pshl0a_set(p);
  return 0;
}

// ---- Moves 10 and 12: the dashes with a stopping distance ----

int32_t pl0a_sp0a0(PLW* p) {
  uint32_t s = mv_strength(p);
  mv_advance(p);
  move_call::super_add(p, 4);
  x_rate_along(p, MV_STRENGTH_ROW(int32_t, spa0_rate_t, 2, s));
  if (const uint8_t* time = MV_STRENGTH_ROW(uint8_t, spa0_time_t, 1, s)) p->wk.timer0 = *time;
  mv_anim(p, 2, s + 38);
  dash_voices(p);
  return 0;
}

int32_t pl0a_sp0a1(PLW* p) {
  if (!stopping_dash_over(p)) return 0;
  uint32_t s = mv_strength(p);
  mv_anim(p, 2, s + 41);
  x_rate_along(p, MV_STRENGTH_ROW(int32_t, spa1_rate_t, 2, s));
  return 0;
}

int32_t pl0a_sp0a2(PLW* p) { return slow_down(p, mv_strength(p) + 44); }
int32_t pl0a_sp0a3(PLW* p) { return stopping_dash_finish(p); }

int32_t pl0a_sp0c0(PLW* p) {
  p->wk.speed_x = along(p, -0x80000);
  p->wk.accel_x = along(p, 0x3800);
  mv_advance(p);
  p->wk.timer0 = 12;
  mv_anim(p, 2, 56);
  dash_voices(p);
  return 0;
}

int32_t pl0a_sp0c1(PLW* p) {
  if (!stopping_dash_over(p)) return 0;
  mv_anim(p, 2, 57);
  p->wk.accel_x = along(p, 0x1000);
  p->wk.speed_x = along(p, -0x40000);
  return 0;
}

int32_t pl0a_sp0c2(PLW* p) { return slow_down(p, 58); }
int32_t pl0a_sp0c3(PLW* p) { return stopping_dash_finish(p); }

// ---- Move 11: the grabbing dash super ----

int32_t pl0a_sp0b0(PLW* p) {
  p->pushing = 0;
  p->airborne = 1;
  mv_advance(p);
  pl_rate_clr_x(p);
  mv_anim(p, 2, 47);
  move_call::combo_calc(p);
  return 0;
}

int32_t pl0a_sp0b1(PLW* p) { return flash_hold(p, 19, 63); }
int32_t pl0a_sp0b2(PLW* p) { return mv_flash_release(p); }

int32_t pl0a_sp0b3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t s = mv_strength(p);
  mv_advance(p);
  if (const int32_t* row = MV_STRENGTH_ROW(int32_t, spb0_rate_t, 2, s)) p->wk.speed_x = along(p, row[0]);
  if (const uint8_t* time = MV_STRENGTH_ROW(uint8_t, spb0_time_t, 1, s)) p->wk.timer0 = *time;
  return 0;
}

// The dash: a hit grabs, a guard or parry rebounds, time or the screen edge whiffs.
int32_t pl0a_sp0b4(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  PLW* opponent = pl_opponent(p);
  uint8_t result = p->attack_result;
  if (result == hit) {
    p->airborne = 0;
    mv_advance(p);
    mv_anim(p, 2, mv_strength(p) + 48);
    play_call::land_pos_set(opponent);
    throw_call::ok_catch(p);
    voice(p, 29);
    pl_tight_sd(opponent, 13);
    pl_down4_sd(p, 20);
    common_voice(opponent, 21);
    throw_call::catch_hosei1(p);
    opponent->wk.accel_x = 0;
    opponent->wk.speed_x = along(p, -0x8000);
    return 0;
  }
  if ((result & guarded_bit) != 0) {
    mv_goto(p, 7);
    mv_anim(p, 2, 53);
    p->airborne = 1;
    mv_speeds(p, along(p, 0x14000), 0x70000, 0, -0x5000);
    pl_sd_stop(p);
    return 0;
  }
  if (result != 0) return 0;
  if (!count_out(p) && !mv_edge_ahead(p)) return 0;
  mv_goto(p, 9);
  mv_anim(p, 2, 52);
  if (const int32_t* row = MV_STRENGTH_ROW(int32_t, spb0_rate_t, 2, mv_strength(p))) {
    p->wk.accel_x = along(p, row[1]);
  }
  pl_sd_stop(p);
  return 0;
}

// The hold: the opponent shaken by heart_buru_t, a hit on each marker frame.
int32_t pl0a_sp0b5(PLW* p) {
  PLW* opponent = pl_opponent(p);
  pl_rate_add_x(opponent);
  p->wk.timer0 = static_cast<int16_t>((p->wk.timer0 + 1) & 3);
  opponent->wk.x_int = static_cast<int16_t>(opponent->wk.x_int + heart_buru_t[p->wk.timer0]);
  if (mv_take_any_marker(p)) {
    down_call::catch_dm_calc(p, 33 + static_cast<int32_t>(mv_strength(p)));
    pl0a_call::ef_phit_sup_set(p, -79, 54);
    pl_tight_sd(opponent, 13);
    common_voice(opponent, 21);
  }
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 51);
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
  }
  mv_animate(p);
  throw_call::catch_hosei1(p);
  return 0;
}

int32_t pl0a_sp0b6(PLW* p) {
  mv_animate(p);
  throw_call::catch_hosei0(p);
  if (take_bit(p, 1)) move_call::catch_out(p, 75 + static_cast<int32_t>(mv_strength(p)));
  if (take_bit(p, 2)) p->wk.facing ^= 1;
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl0a_sp0b7(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!landed_now(p)) return 0;
  mv_advance(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl0a_sp0b9(PLW* p) {
  decelerate(p);
  mv_animate(p);
  if (take_bit(p, 1)) {
    p->airborne = 0;
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
    play_call::land_pos_set(p);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl0a_sp00, pl0a_sp00_tbl__542)
PL_SPX(pl0a_sp02, pl0a_sp02_tbl__581)
PL_SPX_WITH(pl0a_sp03, pl0a_sp03_tbl__590, mv_spx_roll_mark)
PL_SPX(pl0a_sp05, pl0a_sp05_tbl__657)
PL_SPX(pl0a_sp06, pl0a_sp06_tbl__695)
PL_SPX(pl0a_sp07, pl0a_sp07_tbl__776)
PL_SPX(pl0a_sp08, pl0a_sp08_tbl__849)
PL_SPX(pl0a_sp09, pl0a_sp09_tbl__946)
PL_SPX(pl0a_sp0a, pl0a_sp0a_tbl__961)
PL_SPX(pl0a_sp0b, pl0a_sp0b_tbl__1008)
PL_SPX(pl0a_sp0c, pl0a_sp0c_tbl__1090)
PL_SPX(pl0a_sp0e, pl0a_sp0e_tbl__1137)
