// The routines fighters 0x29-0x2d reach through their own tables: the first steps of their
// normals (a distance picks near or far), taunts, the first steps of some specials, 0x2c's and
// 0x2d's jump attacks, 0x2d's intro; the named routines of 0x29 and 0x2d; and the screen modes
// of the supers that hide both players or blank the background. Where 0x2d's steps are 0x0d's
// to the letter they run 0x0d's.
#include "game/chars/pl29_2d_common.h"

#include "data_symbols.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl0d.h"
#include "game/player/down_steps.h"
#include "port/hal/graphics_entries.h"
#include "port/runtime/absent_services.h"

namespace pl29_2d_call {

port_named<uint32_t(PLW*, int32_t, int32_t)> pls2a_set{"pls2a_set"};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls2c_set{"pls2c_set"};
port_named<void(PLW*, int32_t)> pls2d_set{"pls2d_set"};
port_routine<void(PLW*, int32_t)> pshl2b_set{::pshl2b_set, ::pshl2b_set};
port_routine<uint32_t(PLW*, int32_t)> pshl2c_set{::pshl2c_set, ::pshl2c_set};

}  // namespace pl29_2d_call

namespace {


// {nearer than, near attack, far attack} by strength.
constexpr mv_normal_pick pl29_punch_picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
constexpr mv_normal_pick pl2d_kick_picks[3] = {{48, 6, 7}, {50, 8, 9}, {52, 10, 11}};

constexpr int32_t first_crouching_punch = 12;
constexpr int32_t first_crouching_kick = 15;
constexpr int32_t landing_kick = 32;      // 0x2c's dive kick lands into this attack
constexpr int32_t rising_punch = 36;      // 0x2c's follow-up of its light jump punch
constexpr uint16_t heavy_punch_high = 0x4;  // heavy punch in the high byte of a button word
constexpr int8_t follow_up_lever = 4;      // forward alone, the low nibble of +1268 read signed
constexpr uint8_t mode_jump_throw = 13;    // 0x29's command throw keeps its press meanwhile

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t plus_strength(uint32_t base, const PLW* p) { return static_cast<int32_t>(base + strength(p)); }

// Two of the punches 0x100, 0x200 and 0x400 together.
bool two_punches(uint16_t w) {
  return (w & 0x600) == 0x600 || (w & 0x300) == 0x300 || (w & 0x500) == 0x500;
}

// The special's start that pays 4 gauge points on 2/anim.
int32_t gauge_start(PLW* p, uint32_t anim) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim);
  return 0;
}

// One step on 2/anim, its next step the table's.
int32_t plain_start(PLW* p, uint32_t anim) {
  mv_advance(p);
  mv_anim(p, 2, anim);
  return 0;
}

// The x speed of 0x2b's strike for the frame byte +177 (signed): entry +177 of its table, 0 and
// the hole "pl2b_sp11_tbl__472[n]" for an index the table does not hold.
int32_t strike_speed(int8_t index) {
  constexpr int32_t entries = static_cast<int32_t>(port_data_size_pl2b_sp11_tbl__472 / 4);
  if (index < 0 || index >= entries) {
    port_asm_hole(port_hole_name_at("pl2b_sp11_tbl__472", index));
    return 0;
  }
  return pl2b_sp11_tbl__472[index];
}

// A jump attack's fall: the landing sound and dust once it is down.
void jump_landing(PLW* p) {
  if (!mv_landed(p)) return;
  pl_land_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// 0x2c's dive kick lands into its landing attack, 16 pixels on toward the facing.
void dive_kick_landing(PLW* p) {
  p->crouching = 0;
  mv_goto(p, 1);
  play_call::land_pos_set(p);
  p->stored_presses = 0;
  p->attacking = 0;
  p->airborne = 0;
  p->fall_attack2 = 0;
  pl_com_clr(&p->common_cmd[2]);  // +616, the super jump's
  pl_to_clr(p);
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x100000;
  uint8_t kind = p->jump_kind;
  p->jump_kind = 0;
  p->step_timer = kind == 255 ? 7 : 0;
  pl_rate_dir_x(p);
  move_call::pl_atck_nml(p, landing_kick);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// 0x2c's light jump punch turns into the rising punch while a hit's window is open, on a frame
// with a frame value, with the heavy punch pressed (or stored) and the lever forward alone.
bool punch_follow_up(PLW* p) {
  if (strength(p) != 0 || p->attack_result == 0) return false;
  int16_t stored = static_cast<int16_t>(p->stored_presses);
  int32_t buttons = stored != 0 ? stored >> 8 : p->lever_face[lever_pressed] >> 8;
  int8_t lever = static_cast<int8_t>(((p->lever_face[lever_current] & 0xF) ^ 0x8) - 0x8);
  if ((buttons & heavy_punch_high) == 0 || mv_marker2(p) == 0 || lever != follow_up_lever) return false;
  p->attack_result = 0;
  p->strength = 2;
  move_call::pl_atck_nml(p, rising_punch);
  return true;
}

}  // namespace

extern "C" {

// ---- First steps of the normals ----

int32_t pl29_nml_p00(PLW* p) { return mv_standing_normal(p, pl29_punch_picks); }
int32_t pl2d_nml_k00(PLW* p) { return mv_standing_normal(p, pl2d_kick_picks); }

int32_t pl2a_sit_p00(PLW* p) { return mv_crouching_normal(p, first_crouching_punch); }
int32_t pl2b_sit_p00(PLW* p) { return mv_crouching_normal(p, first_crouching_punch); }
int32_t pl2c_sit_p00(PLW* p) { return mv_crouching_normal(p, first_crouching_punch); }
int32_t pl2d_sit_p00(PLW* p) { return mv_crouching_normal(p, first_crouching_punch); }
int32_t pl29_sit_k00(PLW* p) { return mv_crouching_normal(p, first_crouching_kick); }
int32_t pl2a_sit_k00(PLW* p) { return mv_crouching_normal(p, first_crouching_kick); }
int32_t pl2d_sit_k00(PLW* p) { return mv_crouching_normal(p, first_crouching_kick); }

// The second steps of their own that are the common one.
int32_t pl29_nml_p01(PLW* p) { return pl_atck_move(p); }
int32_t pl29_sit_k01(PLW* p) { return pl_atck_move(p); }
int32_t pl2a_sit_p01(PLW* p) { return pl_atck_move(p); }
int32_t pl2a_sit_k01(PLW* p) { return pl_atck_move(p); }

// ---- Taunts ----

int32_t pl29_spa0(PLW* p) { return mv_shaking_taunt_start(p, 0); }
int32_t pl2a_sp80(PLW* p) { return mv_shaking_taunt_start(p, 0); }
int32_t pl2b_sp60(PLW* p) { return mv_shaking_taunt_start(p, 0); }
int32_t pl2c_sp70(PLW* p) { return mv_taunt(p, 0); }
int32_t pl2d_sp0c0(PLW* p) { return pl0d_sp0c0(p); }
int32_t pl2d_sp0c1(PLW* p) { return pl0d_sp0c1(p); }

// ---- Specials ----

// 0x2a's special 0, or with +28 set the follow-up of its special 1.
int32_t pl2a_sp00(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  uint32_t base = 20;
  int32_t voice = 25;
  if (p->wk.timer0 == 0) {
    base = 10;
    voice = 24;
    if (strength(p) == 2) {
      voice = 25;
      p->attack_attribute = 1;
    }
  }
  move_call::VorqSnd_pl_vo_Req(p, voice);
  mv_anim(p, 2, base + strength(p));
  return 0;
}

// Each frame value names the sub-kind (value - 1) of an attached object.
int32_t pl2a_sp01(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  uint8_t value = mv_take_marker2(p);
  if (value != 0) pl29_2d_call::pls2a_set(p, 1, value - 1);
  return 0;
}

int32_t pl2a_sp20(PLW* p) { return gauge_start(p, 7 + strength(p)); }
int32_t pl2a_sp90(PLW* p) { return plain_start(p, 62); }
int32_t pl2b_sp10(PLW* p) { return gauge_start(p, 3 + strength(p)); }
int32_t pl2b_sp30(PLW* p) { return plain_start(p, 18 + strength(p)); }

// The strike slides by its table and fires the shell on its marker; the live-shell count goes
// up only for a shell that was made, so a refused one leaves the shell moves open.
int32_t pl2b_sp11(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  p->wk.speed_x = mv_toward_facing(p, strike_speed(static_cast<int8_t>(mv_marker2(p))));
  p->wk.frame_b2 = 0;
  pl_rate_add_x(p);
  if (mv_take_any_marker(p)) {
    uint32_t before = p->registered_work;
    pl29_2d_call::pshl2b_set(p, 0);
    mv_count_new_shell(p, before);
  }
  return 0;
}

// The shell with its attached object; with +28 set (the follow-up) no gauge and its own pose.
int32_t pl2c_sp30(PLW* p) {
  mv_advance(p);
  pl29_2d_call::pls2c_set(p, 2, 0);
  pl29_2d_call::pshl2c_set(p, 2);
  if (p->wk.timer0 != 0) {
    mv_anim(p, 2, 21);
    return 0;
  }
  move_call::super_add(p, 4);
  mv_anim(p, 2, 18 + strength(p));
  return 0;
}

// A frame whose flags are exactly 1 shakes the screen.
int32_t pl2c_sp31(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_flags == 1) {
    p->wk.frame_flags = 0;
    down_call::cam_shake_set(0);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Jump attacks ----

// The kick dives (moving on frames without a frame value) and lands into its landing attack;
// the punch may turn into the rising punch, or falls and lands.
int32_t pl2c_jatck00(PLW* p) {
  if (p->attack_kind != 0) {
    mv_animate(p);
    if (mv_marker2(p) == 0) pl_rate_add(&p->wk);
    if (mv_landed(p)) dive_kick_landing(p);
    return 0;
  }
  if (punch_follow_up(p)) return 0;
  mv_animate(p);
  pl_rate_add(&p->wk);
  jump_landing(p);
  return 0;
}

int32_t pl2d_jatck00(PLW* p) { return pl0d_jatck00(p); }
int32_t pl2d_jatck01(PLW* p) { return pl0d_jatck01(p); }

// ---- 0x2d's intro: its own pose by side, a CPU fighter's with its object ----

int32_t pl2d_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  if (p->cpu != 0) {
    mv_anim(p, 0, 82u + p->side_no);
    pl29_2d_call::pls2d_set(p, 3);
  } else {
    mv_anim(p, 0, 80u + p->side_no);
  }
  if (p->side_no == 0) p->wk.facing ^= 1;
  return 0;
}

// Each marked frame turns the fighter to the opponent; at the end play begins facing it.
int32_t pl2d_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    p->wk.facing = p->opponent_side;
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_any_marker(p)) p->wk.facing = p->opponent_side;
  return 0;
}

// ---- Named routines of 0x29 ----

// A two-punch press in the changed bits opens a two-frame window (+661) that answers 1 once;
// during the command throw (mode 13) the window is kept for the frame after it.
int32_t pl29_sp4_key_ck(PLW* p) {
  uint8_t& window = p->common_cmd[7].report;  // +661
  if (two_punches(p->lever_face[lever_changed])) {
    window = 2;
  } else if (window == 0) {
    return 0;
  }
  if (p->wk.rtn[1] == mode_jump_throw) return 0;
  uint8_t was = window;
  window = static_cast<uint8_t>(was - 1);
  return was != 1 ? 1 : 0;
}

// Two punches held, or a CPU fighter.
int32_t pl29_sp4_key_ck2(PLW* p) {
  if (p->cpu != 0) return 1;
  return two_punches(p->lever_face[lever_current]) ? 1 : 0;
}

// No punch in the lever word clears +28.
int32_t pl29_sp6_key_ck(PLW* p) {
  if ((static_cast<uint16_t>(p->input_copy) & 0x700) == 0) p->wk.timer0 = 0;
  return 0;
}

// ---- Named routines of 0x2d ----

int32_t pl2d_sp03_e(PLW* p) { return pl0d_sp03_e(p); }
int32_t pl2d_sp0b3_ok(PLW* p) { return pl0d_sp0b3_ok(p); }
int32_t pl2d_sp0b3_ng(PLW* p) { return pl0d_sp0b3_ng(p); }

int32_t pl2d_sp09_land_set(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_to_sit(p);
  return 0;
}

int32_t pl2d_sp4_land_set(PLW* p) {
  play_call::land_pos_set(p);
  play_call::ef_gr_set(p, 0, 0);
  p->attacking = 0;
  p->airborne = 0;
  play_call::pl_to_sit(p);
  return 0;
}

// ---- Screen modes of the supers ----

void pelun_mp_on() {
  sys_work()->ko_hold = -1;
  player_work[0].wk.shown = 0;
  player_work[1].wk.shown = 0;
}

void tavesh_mp_on1() {
  flSetRenderState(pl_background_state, 0xFFFFFFFFu);
  player_work[0].wk.shown = 1;
  player_work[1].wk.shown = 1;
}

void tavesh_mp_off(PLW* p) {
  pelun_mp_off(p);
  if (bg_type >= port_data_size_bg_color_tbl / 4) {
    port_asm_hole(port_hole_name_at("bg_color_tbl", static_cast<int32_t>(bg_type)));
    return;
  }
  flSetRenderState(pl_background_state, bg_color_tbl[bg_type]);
}

// ---- The drop levels ----

int32_t sdropK_lv_ck(int32_t n) {
  static constexpr uint8_t levels[8] = {220, 207, 209, 53, 0, 0, 0, 0};
  if (n < 3 || n > 10) return 0;
  return levels[n - 3];
}

}  // extern "C"
