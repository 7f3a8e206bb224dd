// Character 0x15's moves: the win pose, the intro with its poses against some opponents, the
// normals (the heavy standing kick turns into the stance while the kick is held), the punch and
// kick throws, and the steps of its specials: the stance with five button follow-ups (and the
// CPU's version, whose follow-up the script chooses), a rising kick, a jumping kick with a
// follow-up on demand, a low strike that fires a shell and may cancel into a super, an air dive,
// a taunt, a jump attack, a dashing throw super, an air grab super, a super strike, a
// guard-cancel jump and a sliding low kick that launches into the air.
#include "game/chars/pl15.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl15_call {

port_routine<int32_t(PLW*)> pshl15_set{::pshl15_set, ::pshl15_set};

}  // namespace pl15_call

namespace {

using stance_anim = mv_char_field<960, uint8_t>;    // the switch into the stance: 8, 9 or 29
using held_mask = mv_char_field<961, uint8_t>;      // the buttons the stance needs held
using follow_up = mv_char_field<962, uint8_t>;      // move 2's follow-up request
using super_request = mv_char_field<963, uint8_t>;  // move 3: set by the command list
using super_level = mv_char_field<964, uint8_t>;

constexpr uint16_t heavy_kick = 0x40;
constexpr uint16_t light_kick = 0x10, medium_kick = 0x20, light_punch = 0x100, medium_punch = 0x200,
                   heavy_punch = 0x400;
constexpr uint8_t guarded_after_defend = 0xFF, parried = 0xFE;

constexpr int32_t rise_kick_vy[3] = {0x30000, 0x38000, 0x40000};
constexpr int32_t rise_kick_vx[3] = {0x36000, 0x51000, 0x6C000};
constexpr int32_t jump_kick_vy[3] = {0x60000, 0x70000, 0x80000};
constexpr int32_t dive_vx[3] = {0x30000, 0x40000, 0x50000};
constexpr int32_t throw_dash_vx[3] = {0x80000, 0x9C000, 0xB8000};
constexpr int32_t slide_vx[3] = {0x30000, 0x48000, 0x60000};
constexpr int32_t slide_time[3] = {9, 14, 18};
constexpr int32_t launch_vy[3] = {0x40000, 0x48000, 0x50000};
constexpr int32_t launch_vx[3] = {0x28000, 0x30000, 0x38000};

// Opponents against whom the intro takes its second pose.
constexpr uint8_t pose_80_opponents[] = {0x08, 0x0A, 0x0D, 0x0F, 0x11, 0x16, 0x17, 0x18,
                                         0x19, 0x1A, 0x1F, 0x20, 0x2D, 0x2E, 0x2F};
constexpr uint8_t same_character = 0x15, rival_27 = 0x27;

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t by_strength(const int32_t (&by)[3], const PLW* p, const char* hole) {
  return mv_by_strength(by, strength(p), hole);
}
PLW* opponent(const PLW* p) { return pl_opponent(p); }
uint8_t opponent_id(const PLW* p) { return opponent(p)->wk.char_id; }
uint16_t new_presses(const PLW* p) { return p->lever_face[lever_pressed]; }  // +1272
bool lever(const PLW* p, uint16_t bit) { return (static_cast<uint16_t>(p->input_copy) & bit) != 0; }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// The buttons of +961 are all still held in +518.
bool still_held(const PLW* p) {
  uint16_t mask = held_mask::get(p);
  return (static_cast<uint16_t>(p->input_copy) & mask) == mask;
}

void stop(PLW* p) { mv_speeds(p, 0, 0, 0, 0); }

// The step timer +28 counts down: the value before the count.
int16_t count_down(PLW* p) {
  int16_t read = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(read - 1);
  return read;
}

void turn_to_opponent(PLW* p) {
  if (p->wk.facing == p->opponent_side) return;
  mv_face_opponent(p);
  mv_anim(p, 2, 7);
}

// The stance's dash: forward or back by the lever, applied along the facing by step 2.
void stance_dash(PLW* p) {
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  if (lever(p, pl_lever_forward)) {
    p->wk.accel_x = -0x1800;
    p->wk.speed_x = 0x30000;
  } else if (lever(p, pl_lever_back)) {
    p->wk.accel_x = 0x1800;
    p->wk.speed_x = -0x28000;
  }
  p->wk.speed_y = 0;
  p->wk.accel_y = 0;
}

// The stance's punch: it leaves special mode for the normal-attack mode at step 1, with the attack
// class pair (+474, +427) given, and runs that mode at once.
void stance_punch(PLW* p, uint8_t class_474, uint8_t class_427) {
  p->escape_block = 0;
  p->attacking = 1;
  pl_step_404(p) = 0;
  p->attack_result = 0;
  pl_routine_set(p, 0, 5, 1);
  p->step_507 = 0;
  p->attack_attribute = 0;
  p->step_countdown = 0;
  stop(p);
  p->rolls2 = class_474;
  p->cancel_count = class_427;
  p->wk.alpha = 1.0f;
  p->wk.disp_flags = 0;
  mv_face_opponent(p);
  mv_anim(p, 2, 3);
  pl_mv05(p);
}

// A follow-up that strikes in place from step 2.
void stance_strike(PLW* p, uint32_t anim) {
  mv_anim(p, 2, anim);
  p->attacking = 1;
  mv_goto(p, 2);
  stop(p);
}

// The landing of the air moves: on the floor with its sound and dust, on 2/`anim`.
bool land_on(PLW* p, uint32_t anim) {
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, anim);
  return true;
}

// A super's flash on any marker, tested after the frame.
int32_t flash_on_marker(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_flash_on(p, dx, dy);
  mv_advance(p);
  return 0;
}

// Move 8's landing (steps 3, 5, 6 and 8): the recovery of step 7 on 2/54; true on that frame.
bool air_grab_landing(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  mv_goto(p, 7);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  p->airborne = 0;
  mv_anim(p, 2, 54);
  return true;
}

}  // namespace

// The fall of move 8 on unmarked frames: 0 on the frame it lands, 1 while it is still in the
// air or the frame is marked. Named in the guest symbol table as a routine of its own.
extern "C" int32_t sp8_rate_sub(PLW* p) {
  if (mv_marker(p) != 0) return 1;
  return air_grab_landing(p) ? 0 : 1;
}

namespace {

// The x speed toward the facing: the values are written for facing 1.
int32_t along(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }

}  // namespace

extern "C" {

// ---- Shared steps ----

int32_t pl15_sp2_sub(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 1;
  mv_goto(p, 5);
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 2, 19u + strength(p));
  return 0;
}

int32_t pl15_to_ura(PLW* p) {
  mv_anim(p, 2, stance_anim::get(p));
  row_call::pl_special_set(p);
  p->crouching = 0;
  p->attacking = 0;
  p->special_no = 0;
  return 0;
}

// ---- Win pose ----

int32_t pl15_win0(PLW* p) { return mv_win_face(p); }

int32_t pl15_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl15_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038EA70);
  return 0;
}

int32_t pl15_win3(PLW* p) { return mv_win_score(p); }

// ---- Intro ----

int32_t pl15_appear0(PLW* p) {
  mv_advance(p);
  uint8_t id = opponent_id(p);
  for (uint8_t o : pose_80_opponents) {
    if (o == id) {
      mv_anim(p, 0, 80);
      return 0;
    }
  }
  if (id == same_character) {
    mv_anim(p, 0, 81);
  } else if (id == rival_27) {
    mv_anim(p, 0, 82);
  } else if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
  } else {
    mv_anim(p, 0, 36);
  }
  return 0;
}

int32_t pl15_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  uint8_t id = opponent_id(p);
  if (mv_marker(p) == 2 && id == rival_27) {
    move_call::VorqSnd_pl_vo_Req(p, 16);
    p->wk.frame_b3 = 0;
  } else if (mv_marker(p) == 1 && id == same_character) {
    move_call::pl_speech(p, pl_side(p) == 1 ? 6 : 0);
    p->wk.frame_b3 = 0;
  }
  return 0;
}

// ---- Normals ----

int32_t pl15_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The heavy kick goes to step 2, where holding it turns into the stance: 2/8 with lever forward
// at the start of the kick, 2/9 otherwise.
int32_t pl15_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[2] = {{42, 6, 7}, {48, 8, 9}};
  mv_advance(p);
  uint32_t s = strength(p);
  if (s > 2) return 0;
  int32_t n;
  if (s < 2) {
    n = p->distance < picks[s].near_below ? picks[s].near : picks[s].far;
  } else {
    mv_goto(p, 2);
    if (mv_forward_held(p)) {
      n = 30;
      stance_anim::set(p, 8);
    } else {
      n = p->distance < 52 ? 10 : 11;
      stance_anim::set(p, 9);
    }
    held_mask::set(p, heavy_kick);
  }
  move_call::pl_atck_nml(p, n);
  return 0;
}

int32_t pl15_nml_k02(PLW* p) {
  if (mv_marker(p) != 0 && still_held(p)) pl15_to_ura(p);
  pl_atck_move(p);
  return 0;
}

int32_t pl15_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl15_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

int32_t pl15_nage00(PLW* p) {
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 24);
  mv_advance(p);
  return 0;
}

int32_t pl15_nage01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  move_call::catch_out(p, 44);
  mv_advance(p);
  return 0;
}

int32_t pl15_nage02(PLW* p) { return mv_turn_back_at_end(p); }

int32_t pl15_nage10(PLW* p) {
  mv_anim(p, 2, 25);
  mv_advance(p);
  return 0;
}

int32_t pl15_nage11(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    move_call::ef_phit_set(p, -64, 64);
    down_call::catch_dm_calc(p, 77);
    p->wk.frame_b2 = 0;
  }
  if (mv_marker(p) != 0) {
    mv_advance(p);
    mv_move_forward(p, 16);
    move_call::ef_phit_set(p, -64, 64);
    move_call::catch_out(p, 45);
  }
  return 0;
}

// ---- Move 0: the stance (the player's) ----

int32_t pl15_sp00(PLW* p) {
  if (pl_anim_ended(p)) {
    p->attacking = 0;
    mv_anim(p, 2, 0);
    mv_advance(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

// The first rule that holds: the kick released, medium punch (the dash), light punch (the
// normal-attack strike), medium kick, heavy punch, light kick; else the stance turns and runs.
int32_t pl15_sp01(PLW* p) {
  uint16_t b = new_presses(p);
  if (!still_held(p)) {
    mv_goto(p, 2);
    mv_anim(p, 2, 1);
  } else if ((b & medium_punch) != 0) {
    p->attacking = 1;
    mv_goto(p, 2);
    mv_anim(p, 2, 2);
    stance_dash(p);
  } else if ((b & light_punch) != 0) {
    stance_punch(p, 11, 11);
  } else if ((b & medium_kick) != 0) {
    stance_strike(p, 4);
  } else if ((b & heavy_punch) != 0) {
    stance_strike(p, 5);
  } else if ((b & light_kick) != 0) {
    stance_strike(p, 6);
  } else {
    turn_to_opponent(p);
    mv_animate(p);
  }
  return 0;
}

int32_t pl15_sp02(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate_shifted(p);
  if (mv_marker(p) != 0) pl_rate_dir(p);
  return 0;
}

// ---- Move 0: the CPU's stance, entered by its own kick ----

int32_t pl15_sp00_em(PLW* p) {
  p->attacking = 1;
  mv_face_opponent(p);
  int32_t n;
  if (mv_forward_held(p)) {
    n = 30;
    stance_anim::set(p, 8);
  } else {
    n = p->distance < 48 ? 10 : 11;
    stance_anim::set(p, 9);
  }
  held_mask::set(p, heavy_kick);
  move_call::pl_atck_nml(p, n);
  mv_advance(p);
  return 0;
}

int32_t pl15_sp01_em(PLW* p) {
  mv_animate_shifted(p);
  if (mv_marker(p) == 0) return 0;
  mv_anim(p, 2, stance_anim::get(p));
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  return 0;
}

int32_t pl15_sp02_em(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 0);
    p->wk.timer0 = 2;
    mv_advance(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

// After the wait of +28 the script's choice +1178 picks the follow-up; a choice that names none
// leaves it to chance.
int32_t pl15_sp03_em(PLW* p) {
  turn_to_opponent(p);
  mv_animate(p);
  stop(p);
  if (count_down(p) >= 2) return 0;
  p->attacking = 1;
  mv_goto(p, 4);
  switch (p->cpu_operand & 0xF) {
    case 1:
      stance_punch(p, 8, 5);
      break;
    case 2:
      mv_anim(p, 2, 2);
      stance_dash(p);
      break;
    case 3:
      mv_anim(p, 2, 5);
      break;
    case 4:
      mv_anim(p, 2, 6);
      break;
    case 5:
      mv_anim(p, 2, 4);
      break;
    default:
      if ((Rnd() & 1) != 0) {
        turn_to_opponent(p);
      } else {
        mv_anim(p, 2, 1);
        p->attacking = 0;
      }
      break;
  }
  return 0;
}

// ---- Move 1: rising kick ----

int32_t pl15_sp10(PLW* p) {
  mv_speeds(p, by_strength(rise_kick_vx, p, "pl15_sp10: strength"), by_strength(rise_kick_vy, p, "pl15_sp10: strength"),
            0, -0x6000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 10u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl15_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl15_sp12(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  mv_anim(p, 2, 13u + strength(p));
  common_voice(p, 50);
  down_call::ef_gr_hit_set(p, 0, 0);
  mv_advance(p);
  return 0;
}

// ---- Moves 2 and 9: jumping kick ----

int32_t pl15_sp20(PLW* p) {
  follow_up::set(p, 0);
  return mv_gauge_start(p, 16);
}

int32_t pl15_sp21(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    play_call::ef_jmp_set(p);
    common_voice(p, 60);
    mv_speeds(p, 0x18000, by_strength(jump_kick_vy, p, "pl15_sp21: strength"), 0, -0x5000);
    move_call::rate_x_dir(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The heavy kick's follow-up: asked for by a CPU above difficulty 24, by a human with down held
// and heavy kick pressed; it strikes on the next contact.
int32_t pl15_sp22(PLW* p) {
  if (pl15_sp2_sub(p) == 0) return 0;
  mv_animate(p);
  if (mv_marker2(p) == 0) {
    mv_goto(p, 4);
    return 0;
  }
  if (strength(p) != 2) return 0;
  bool asked = p->cpu != 0 ? p->cpu_difficulty > 24
                           : lever(p, pl_lever_down) && (p->lever_opponent[lever_pressed] & heavy_kick) != 0;
  if (asked) follow_up::set(p, 1);
  if (follow_up::get(p) != 0 && p->attack_result != 0) {
    p->attack_result = 0;
    mv_goto(p, 3);
  }
  return 0;
}

int32_t pl15_sp23(PLW* p) {
  if (pl15_sp2_sub(p) == 0) return 0;
  mv_animate(p);
  if (mv_marker2(p) != 0) return 0;
  mv_anim(p, 2, 22);
  p->wk.accel_y = -0x8000;
  mv_goto(p, 4);
  return 0;
}

int32_t pl15_sp24(PLW* p) {
  if (pl15_sp2_sub(p) != 0) mv_animate(p);
  return 0;
}

// ---- Move 3: low strike with shell ----

int32_t pl15_sp30(PLW* p) {
  p->crouching = 0;
  super_request::set(p, 0);
  p->attack_attribute = 1;
  move_call::super_add(p, 4);
  stance_anim::set(p, 29);
  held_mask::set(p, heavy_kick);
  mv_anim(p, 2, 26u + strength(p));
  mv_advance(p);
  return 0;
}

// The shell on marker 2; the super cancel on marker 3 (a request of the command list, a contact
// and the gauge); the stance on marker 1 at level 2 with the kick held.
int32_t pl15_sp31(PLW* p) {
  mv_animate_shifted(p);
  int8_t m = mv_marker(p);
  if (m == 2) {
    p->wk.frame_b3 = 0;
    play_call::ef_gr_set(p, -32, 0);
    pl15_call::pshl15_set(p);
    p->scroll_hold = 0;
    down_call::cam_shake_set(0);
    common_voice(p, 52);
  } else if (m == 3 && super_request::get(p) != 0 && p->attack_result != 0 && row_call::super_ck(p) != 0) {
    row_call::pl_super_set(p);
    p->attacking = 1;
    p->special_no = 7;
    p->strength = super_level::get(p);
    return 0;
  }
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (strength(p) == 2 && mv_marker(p) == 1 && still_held(p)) pl15_to_ura(p);
  return 0;
}

// ---- Move 4: air dive ----

int32_t pl15_sp40(PLW* p) {
  move_call::super_add(p, 4);
  mv_speeds(p, by_strength(dive_vx, p, "pl15_sp40: strength"), -0x36000, 0, 0);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 30u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl15_sp41(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl15_sp42(PLW* p) {
  pl_rate_add(&p->wk);
  if (land_on(p, 33u + strength(p))) {
    mv_advance(p);
  } else if (p->attack_result != 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Move 5: taunt ----

int32_t pl15_sp50(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 36);
  mv_advance(p);
  return 0;
}

// ---- Move 6: jump attack ----

int32_t pl15_sp60(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, 37u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl15_sp61(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  const int32_t* row = MV_STRENGTH_ROW(int32_t, pl15_sp61_tbl, 2, strength(p));
  if (row == nullptr) return 0;
  p->airborne = 1;
  play_call::pl_jump_sd(p);
  mv_speeds(p, row[0], row[1], 0, -0x2000);
  move_call::rate_x_dir(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int - 16);
  mv_advance(p);
  return 0;
}

int32_t pl15_sp62(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 9)) p->wk.accel_y = -0x8000;
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0 && land_on(p, 40u + strength(p))) mv_advance(p);
  return 0;
}

// ---- Move 7: dashing throw super (the held opponent follows after every step) ----

int32_t pl15_sp70(PLW* p) { return mv_super_set_up(p, 43u + strength(p)); }

int32_t pl15_sp71(PLW* p) { return flash_on_marker(p, -8, 88); }

int32_t pl15_sp72(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl15_sp73(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  const int16_t* time = MV_STRENGTH_ROW(int16_t, pl15_sp73_tbl, 1, strength(p));
  if (time == nullptr) return 0;
  p->wk.speed_x = by_strength(throw_dash_vx, p, "pl15_sp73: level");
  p->wk.accel_x = -0x3000;
  move_call::rate_x_dir(p);
  p->wk.timer0 = *time;
  p->wk.accel_y = -0x1800;
  p->wk.speed_y = 0;
  move_call::ef_smoke_attack_set(p, 16);
  mv_advance(p);
  return 0;
}

// The dash by its contact result: none until the time runs out, a guard reaction (0xFF) sends
// the player up, a hit (1) grabs, a parry (0xFE) goes through the grab's steps without a hold.
int32_t pl15_sp74(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  uint8_t r = p->attack_result;
  if (r == 0) {
    if (count_down(p) >= 2) return 0;
    mv_goto(p, 9);
    mv_anim(p, 2, 46u + strength(p));
  } else if (r == guarded_after_defend) {
    mv_goto(p, 9);
    mv_anim(p, 2, 46u + strength(p));
    p->airborne = 1;
    p->wk.accel_y = -0x1800;
    p->wk.speed_y = 0x10000;
  } else {
    PLW* o = opponent(p);
    mv_goto(p, 5);
    play_call::land_pos_set(o);
    if (r != parried) throw_call::ok_catch(p);
    o->airborne = 0;
    play_call::pl_land_sd(p);
    dust(p);
    o->crouching = 0;
    o->caught_or_out = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 49);
  }
  return 0;
}

int32_t pl15_sp75(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  if (p->attack_result != parried) move_call::catch_out(p, 156);
  return 0;
}

int32_t pl15_sp76(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  const int32_t* vy = MV_STRENGTH_ROW(int32_t, pl15_sp76_tbl, 1, strength(p));
  if (vy == nullptr) return 0;
  mv_anim(p, 2, 50u + strength(p));
  p->airborne = 1;
  mv_speeds(p, strength(p) == 2 ? along(p, 0x20000) : 0, *vy, 0, 0);
  mv_advance(p);
  return 0;
}

int32_t pl15_sp77(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_take_marker(p, 3)) p->wk.speed_y = 0x20000;
  if (pl_char_move(p) == 0) return 0;
  mv_anim(p, 0, 51);
  p->wk.accel_y = -0x8000;
  mv_advance(p);
  return 0;
}

int32_t pl15_sp78(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (land_on(p, 79u + strength(p))) mv_goto(p, 10);
  return 0;
}

// The dash that missed or was guarded comes down without animating.
int32_t pl15_sp79(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_anim(p, 0, 17);
  mv_advance(p);
  return 0;
}

// ---- Move 8: air grab super ----

int32_t pl15_sp80(PLW* p) { return mv_super_set_up(p, 53); }

int32_t pl15_sp81(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_marker(p) != 2) return 0;
  mv_flash_on(p, -16, 64);
  mv_advance(p);
  return 0;
}

int32_t pl15_sp82(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  p->wk.speed_y = -0x36000;
  p->wk.accel_x = 0;
  p->wk.speed_x = along(p, strength(p) == 0 ? 0x50000 : 0x58000);
  p->wk.timer0 = 3;
  mv_advance(p);
  return 0;
}

// The dive by its contact result: a hit (1) grabs, another contact bounces off, none goes on
// until it lands.
int32_t pl15_sp83(PLW* p) {
  uint8_t r = p->attack_result;
  if (r == 1) {
    p->attack_result = 0;
    p->wk.accel_y = -0xC00;
    p->wk.speed_x = 0;
    p->wk.speed_y = 0x22000;
    mv_anim(p, 2, 55u + strength(p));
    move_call::VorqSnd_pl_vo_Req(p, 35);
    throw_call::ok_catch(p);
    opponent(p)->air_reactions = 0;
    mv_advance(p);
  } else if (r != 0) {
    p->wk.accel_x = 0;
    p->wk.speed_x = along(p, -0x28000);
    p->attack_result = 0;
    p->wk.accel_y = -0x4800;
    p->wk.speed_y = 0x54000;
    mv_anim(p, 2, 58);
    mv_goto(p, 8);
  } else {
    mv_animate(p);
    sp8_rate_sub(p);
  }
  return 0;
}

int32_t pl15_sp832(PLW* p) {
  throw_call::catch_hosei1(p);
  move_call::catch_out(p, 106);
  mv_advance(p);
  return 0;
}

// A landing ends the step before its animation's end is looked at.
int32_t pl15_sp84(PLW* p) {
  if (sp8_rate_sub(p) == 0) return 0;
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->wk.accel_y = 0;
  bool heavy = strength(p) == 2;
  p->wk.speed_x = along(p, heavy ? 0x30000 : 0x20000);
  p->wk.speed_y = heavy ? 0x6000 : 0xC000;
  mv_anim(p, 2, 59u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl15_sp85(PLW* p) {
  if (sp8_rate_sub(p) == 0) return 0;
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    p->wk.accel_y = -0x8000;
    p->wk.speed_x = 0;
  }
  return 0;
}

int32_t pl15_sp8_g(PLW* p) {
  mv_animate(p);
  air_grab_landing(p);
  return 0;
}

// ---- Move 10: super strike ----

int32_t pl15_spa0(PLW* p) { return mv_super_set_up(p, 62u + strength(p)); }

int32_t pl15_spa1(PLW* p) { return flash_on_marker(p, -8, 88); }

int32_t pl15_spa2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// A hit takes one or two of the opponent's air reactions away at levels 1 and 2.
int32_t pl15_spa3(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->attack_result != 1) return 0;
  mv_advance(p);
  PLW* o = opponent(p);
  uint8_t less = strength(p) == 2 ? 2 : strength(p) == 1 ? 1 : 0;
  o->air_reactions = o->air_reactions > less ? static_cast<uint8_t>(o->air_reactions - less) : 0;
  return 0;
}

// ---- Move 11: guard-cancel jump ----

int32_t pl15_spb0(PLW* p) {
  follow_up::set(p, 0);
  p->strength = 0;
  mv_anim(p, 2, 65);
  mv_advance(p);
  return 0;
}

int32_t pl15_spb1(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    play_call::ef_jmp_set(p);
    common_voice(p, 60);
    mv_speeds(p, 0x18000, 0x60000, 0, -0x5000);
    move_call::rate_x_dir(p);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl15_spb2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (land_on(p, 66)) mv_advance(p);
  return 0;
}

// ---- Move 12: sliding low kick and launch ----

int32_t pl15_spc0(PLW* p) {
  p->crouching = 1;
  p->attack_attribute = 1;
  return mv_gauge_start(p, 67);
}

int32_t pl15_spc1(PLW* p) {
  if (mv_marker(p) != 0) {
    p->wk.speed_x = by_strength(slide_vx, p, "pl15_spc1: strength");
    p->wk.timer0 = static_cast<int16_t>(by_strength(slide_time, p, "pl15_spc1: strength"));
    mv_advance(p);
  }
  mv_animate_shifted(p);
  return 0;
}

// The slide ends when its time runs out or on a contact, into the launch.
int32_t pl15_spc2(PLW* p) {
  pl_rate_dir_x(p);
  mv_animate_shifted(p);
  if (count_down(p) >= 2 && p->attack_result == 0) return 0;
  p->airborne = 1;
  mv_anim(p, 2, 70u + strength(p));
  play_call::ef_jmp_set(p);
  mv_speeds(p, by_strength(launch_vx, p, "pl15_spc2: strength"), by_strength(launch_vy, p, "pl15_spc2: strength"),
            -0x500, -0x4800);
  mv_advance(p);
  return 0;
}

int32_t pl15_spc3(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_dir(p);
  mv_animate_shifted(p);
  if (p->wk.speed_y > 0) return 0;
  p->wk.accel_y = -0x20000;
  mv_anim(p, 2, 73u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl15_spc4(PLW* p) {
  pl_rate_dir(p);
  mv_animate_shifted(p);
  if (land_on(p, 76u + strength(p))) mv_advance(p);
  return 0;
}

int32_t pl15_spc5(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

}  // extern "C"
