// Character 0x16's moves: the win pose; the five intros, chosen by the opponent and by who drives
// the player; the normals with the heavy punches' shifts and the sliding kick; a punch throw and
// a kick throw that slams; and the steps of the ten specials: a shell, a counter stance whose
// throw the fight resolution enters, an air shell leap, a super with a firing loop, a dash with
// a close attack, a three-shell burst, the taunt, a level-3 super whose dash opens a chain of
// timed presses, that chain's final blow and the guard cancel.
#include "game/chars/pl16.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl16_call {

port_routine<WORK*(PLW*, int32_t, int32_t)> pls16_set{::pls16_set, ::pls16_set};
port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl16_set{"pshl16_set"};

}  // namespace pl16_call

namespace {


using loop_done = mv_char_field<960, uint8_t>;    // the super's firing loop is over
using chain_stage = mv_char_field<961, uint8_t>;  // special 7's chain
using shell_made = mv_char_field<962, uint8_t>;   // the first shell of the shell moves
using chain_input = mv_char_field<963, uint8_t>;  // the chain's next stage is asked for
using sub_step = mv_char_field<964, uint8_t>;     // intro sub-step; the throws' release
using loop_marks = mv_char_field<965, uint8_t>;   // markers left of the firing loop

constexpr uint8_t vs_type4 = 0x29, vs_type2 = 0x12, vs_type1 = 0x0a;
constexpr uint8_t type_human = 0, type_vs0a = 1, type_vs12 = 2, type_cpu = 3, type_vs29 = 4;
constexpr int16_t near_dash = 56;

uint8_t& intro_type(PLW* p) { return p->wk.kind[0]; }  // +32, also the throw version
void next_sub(PLW* p) { sub_step::set(p, static_cast<uint8_t>(sub_step::get(p) + 1)); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

// A marker bit acts once: true and the bit cleared when it is set.
bool take_bit(PLW* p, uint8_t bit) {
  uint8_t m = static_cast<uint8_t>(1u << bit);
  if ((p->wk.frame_b3 & m) == 0) return false;
  p->wk.frame_b3 = static_cast<uint8_t>(p->wk.frame_b3 & ~m);
  return true;
}

void end_at_anim_end(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
}

// An entry of a strength table of game data; a strength past it is the hole "table[s]" and
// gives `fallback`.
template <typename T>
T by_strength(const T* row, T fallback) {
  return row != nullptr ? *row : fallback;
}

}  // namespace

// ---- Win pose ----

extern "C" int32_t pl16_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl16_win1(PLW* p) { return mv_win_wait(p); }
extern "C" int32_t pl16_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038ECA0);
  return 0;
}
extern "C" int32_t pl16_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

// The type by the opponent: three rivals have their own, any other is skipped by the side
// SYSTEM_WORK +273 names, or plays the CPU's or the human's.
extern "C" int32_t pl16_app_int(PLW* p) {
  sub_step::set(p, 0);
  mv_advance(p);
  uint8_t type;
  switch (pl_opponent(p)->wk.char_id) {
    case vs_type4:
      type = type_vs29;
      break;
    case vs_type2:
      type = type_vs12;
      break;
    case vs_type1:
      type = type_vs0a;
      break;
    default:
      if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
        play_call::pl_to_normal(p);
        return 0;
      }
      type = p->cpu != 0 ? type_cpu : type_human;
  }
  intro_type(p) = type;
  return mv_cell(MV_STEP_TABLE(app_move_tbl__87), type, p);
}

extern "C" int32_t ty00_app00_0020DE50(PLW* p) {
  mv_anim(p, 0, 36);
  next_sub(p);
  return 0;
}

// The speech draws its line and the hold before the pose plays on: line 0 holds 132 frames,
// line 1 138.
extern "C" int32_t ty00_app01_0020DE70(PLW* p) {
  if (mv_intro_held()) return 0;
  uint32_t r = Rnd();
  move_call::pl_speech(p, static_cast<int32_t>(1 - (r & 1)));
  p->wk.timer0 = (r & 1) != 0 ? 132 : 138;
  next_sub(p);
  return 0;
}

extern "C" int32_t ty00_app02_0020DEF0(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    return 0;
  }
  mv_animate(p);
  if (take_bit(p, 0)) pl16_call::pls16_set(p, 4, 0);
  end_at_anim_end(p);
  return 0;
}

extern "C" int32_t ty01_app00_0020DF90(PLW* p) {
  shell_made::set(p, 0);
  p->wk.timer1 = 0;
  next_sub(p);
  return 0;
}

// Waits on its pose, then throws the heavy shell of special 0.
extern "C" int32_t ty01_app01_0020DFB0(PLW* p) {
  mv_animate(p);
  if (mv_intro_held()) return 0;
  mv_anim(p, 2, 2);
  next_sub(p);
  return 0;
}

extern "C" int32_t ty01_app02_0020E000(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 0)) {
    pl16_call::pshl16_set(p, 1, 1);
    shell_made::set(p, 1);
  }
  if (take_bit(p, 1)) {
    p->strength = 1;
    pl16_call::pshl16_set(p, 2, 1);
  }
  if (take_bit(p, 2)) pl16_call::pls16_set(p, 1, 0);
  if (take_bit(p, 3)) pl16_call::pls16_set(p, 1, 1);
  if (pl_anim_ended(p)) {
    mv_anim(p, 0, 81);
    next_sub(p);
  }
  return 0;
}

extern "C" int32_t ty01_app03_0020E110(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 0)) pl_chou1_vc(p);
  end_at_anim_end(p);
  return 0;
}

// Types 2 and 4 wait animating, then play their pose to its end.
extern "C" int32_t ty02_app00_0020E190(PLW* p) {
  mv_animate(p);
  if (mv_intro_held()) return 0;
  mv_anim(p, 0, 81);
  next_sub(p);
  return 0;
}

extern "C" int32_t ty04_app00(PLW* p) {
  mv_animate(p);
  if (mv_intro_held()) return 0;
  mv_anim(p, 0, 82);
  next_sub(p);
  return 0;
}

extern "C" int32_t ty03_app00(PLW* p) {
  mv_anim(p, 0, 80);
  next_sub(p);
  return 0;
}

extern "C" int32_t ty03_app01(PLW* p) {
  if (mv_intro_held()) return 0;
  p->wk.timer0 = 138;
  next_sub(p);
  return 0;
}

// ---- Normals ----

// The heavy punch: forward held takes the stepping version (and its own step 3), else the near
// one (step 2, its shift) up to 57 pixels.
extern "C" int32_t pl16_nml_p00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 32 ? 0 : 1);
      break;
    case 1:
      move_call::pl_atck_nml(p, d <= 45 ? 2 : 3);
      break;
    case 2:
      if (mv_forward_held(p)) {
        mv_goto(p, 3);
        move_call::pl_atck_nml(p, 30);
      } else if (d <= 57) {
        mv_goto(p, 2);
        move_call::pl_atck_nml(p, 4);
      } else {
        move_call::pl_atck_nml(p, 5);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The far heavy kick slides (6.0 slowing by 1/8 a frame) in its own step 2.
extern "C" int32_t pl16_nml_k00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d <= 51 ? 6 : 7);
      break;
    case 1:
      move_call::pl_atck_nml(p, d <= 47 ? 8 : 9);
      break;
    case 2:
      if (d < 56) {
        move_call::pl_atck_nml(p, 10);
        break;
      }
      p->wk.speed_x = 0x60000;
      p->wk.accel_x = -0x2000;
      mv_goto(p, 2);
      move_call::pl_atck_nml(p, 11);
      break;
    default:
      break;
  }
  return 0;
}

extern "C" int32_t pl16_nml_p02(PLW* p) {
  pl_atck_move(p);
  if (mv_take_any_marker(p)) mv_move_forward(p, 16);
  return 0;
}

extern "C" int32_t pl16_nml_p03(PLW* p) {
  pl_atck_move(p);
  if (take_bit(p, 0)) mv_move_forward(p, 32);
  if (take_bit(p, 1)) mv_move_forward(p, 16);
  return 0;
}

// The slide runs while marker bit 0 holds (the bit is kept) and stops once the speed is spent.
extern "C" int32_t pl16_nml_k02(PLW* p) {
  if ((p->wk.frame_b3 & 1) != 0) {
    pl_rate_dir_x(p);
    if (p->wk.speed_x < 0) pl_rate_clr(p);
  }
  if (take_bit(p, 1)) {
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
  }
  pl_atck_move(p);
  return 0;
}

extern "C" int32_t pl16_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
extern "C" int32_t pl16_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

// The thrower turns about for the throw and back at its end.
extern "C" int32_t pl16_nage_int(PLW* p) {
  sub_step::set(p, 0);
  mv_advance(p);
  bool kick = p->throw_kind != 0;
  intro_type(p) = kick ? 1 : 0;
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, kick ? 42 : 41);
  return 0;
}

extern "C" int32_t nage_bramo(PLW* p) {
  if (sub_step::get(p) == 0) {
    if (take_bit(p, 0)) {
      sub_step::set(p, 1);
      move_call::catch_out(p, 21);
    }
    mv_animate(p);
    return 0;
  }
  mv_animate(p);
  if (pl_anim_ended(p)) {
    p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
  }
  return 0;
}

extern "C" int32_t nage_ploven(PLW* p) {
  bool released = sub_step::get(p) != 0;
  mv_animate(p);
  if (released) {
    if (pl_anim_ended(p)) {
      p->wk.facing ^= 1;
      play_call::pl_to_normal(p);
    }
    return 0;
  }
  if (take_bit(p, 0)) {
    sub_step::set(p, static_cast<uint8_t>(sub_step::get(p) + 1));
    move_call::catch_out(p, 22);
  }
  if (take_bit(p, 1)) {
    down_call::catch_dm_calc(p, 47);
    move_call::ef_sp_gr_hit_set(p, 64, 0);
    pl_down3_sd(p, 0);
    down_call::cam_shake_set(0);
  }
  return 0;
}

// ---- Special 0: the shell ----

extern "C" int32_t pl16_sp00(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p));
  shell_made::set(p, 0);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp01(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 0)) {
    pl16_call::pshl16_set(p, 1, 0);
    shell_made::set(p, 1);
  }
  if (take_bit(p, 1)) pl16_call::pshl16_set(p, 2, 0);
  if (take_bit(p, 2)) pl16_call::pls16_set(p, 1, 0);
  if (take_bit(p, 3)) pl16_call::pls16_set(p, 1, 1);
  end_at_anim_end(p);
  return 0;
}

// ---- Special 1: the counter stance and its throw ----

// A CPU player's stance takes its strength from the script's operand when that is 0-2.
extern "C" int32_t pl16_sp10(PLW* p) {
  p->attacking = 0;
  move_call::super_add(p, 4);
  if (p->cpu != 0 && (p->cpu_operand & 0xF) <= 2) p->strength = static_cast<uint8_t>(p->cpu_operand & 0xF);
  mv_anim(p, 2, mv_strength(p) + 3);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp13(PLW* p) {
  mv_anim(p, 2, mv_strength(p) + 6);
  throw_call::catch_hosei0(p);
  mv_advance(p);
  return 0;
}

// The slam hits at marker bit 1 (the heavy version deals nothing there); bit 0 lets go.
extern "C" int32_t pl16_sp14(PLW* p) {
  mv_animate(p);
  uint32_t s = mv_strength(p);
  if (take_bit(p, 1) && s < 2) {
    down_call::cam_shake_set(0);
    down_call::catch_dm_calc(p, s == 0 ? 50 : 51);
    move_call::ef_sp_gr_hit_set(p, s == 0 ? 64 : -64, 0);
    pl_down3_sd(p, 0);
  }
  if (take_bit(p, 0)) {
    mv_advance(p);
    move_call::catch_out(p, static_cast<int32_t>(s) + 23);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

extern "C" int32_t pl16_sp15(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (mv_strength(p) == 0) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// Entered by the counter with the grab already playing: on to the slam once its marker is 0.
extern "C" int32_t pl16_sp16(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) mv_goto(p, 4);
  throw_call::catch_hosei0(p);
  return 0;
}

// ---- Special 2: the air shell leap ----

extern "C" int32_t pl16_sp20(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 9);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp21(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 1)) pl16_call::pls16_set(p, 0, 0);
  if (!take_bit(p, 0)) return 0;
  mv_advance(p);
  pl16_call::pshl16_set(p, 0, 0);
  const int32_t* row = MV_STRENGTH_ROW(int32_t, sp21_rate_t, 4, mv_strength(p));
  if (row == nullptr) return 0;
  mv_speeds(p, row[0], row[2], row[1], row[3]);
  move_call::rate_x_dir(p);
  return 0;
}

extern "C" int32_t pl16_sp22(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 47);
  mv_goto(p, 3);
  return 0;
}

// ---- Special 3: the super with a firing loop ----

extern "C" int32_t pl16_sp30(PLW* p) {
  loop_done::set(p, 0);
  mv_anim(p, 2, mv_strength(p) + 12);
  move_call::combo_calc(p);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp31(PLW* p) { return mv_flash_after_step(p, 1, 126); }

extern "C" int32_t pl16_sp32(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->step_507 = 1;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  mv_advance(p);
  return 0;
}

// The loop's marker count by level; a count of 0 would wrap the byte and fire for ever, so it
// ends at the first marker like a count of 1.
extern "C" int32_t pl16_sp33(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  pl16_call::pls16_set(p, 3, 0);
  pl16_call::pls16_set(p, 3, 1);
  pl16_call::pshl16_set(p, 3, 0);
  uint8_t n = by_strength<uint8_t>(MV_STRENGTH_ROW(uint8_t, sp33_tamacnt_t, 1, mv_strength(p)), 1);
  loop_marks::set(p, n != 0 ? n : 1);
  p->wk.timer1 = 0;
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp34(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  loop_marks::set(p, static_cast<uint8_t>(loop_marks::get(p) - 1));
  if (loop_marks::get(p) != 0) return 0;
  loop_done::set(p, 1);
  mv_anim(p, 2, mv_strength(p) + 44);
  mv_advance(p);
  return 0;
}

// ---- Special 4: the dash with a close attack ----

extern "C" int32_t pl16_sp40(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 15);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp41(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  uint32_t s = mv_strength(p);
  p->wk.accel_x = 0;
  p->wk.speed_x = by_strength<int32_t>(MV_STRENGTH_ROW(int32_t, sp41_rate_t, 1, s), 0);
  move_call::rate_x_dir(p);
  p->wk.timer0 = by_strength<int16_t>(MV_STRENGTH_ROW(int16_t, sp41_time_t, 1, s), 0);
  common_voice(p, 82);
  mv_advance(p);
  return 0;
}

// Close to the opponent the dash slows into its attack; otherwise it stops once +28 has run out.
extern "C" int32_t pl16_sp42(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  uint32_t s = mv_strength(p);
  if (p->distance < near_dash) {
    p->wk.speed_x /= 2;
    mv_anim(p, 2, s + 18);
    mv_goto(p, 3);
    return 0;
  }
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    return 0;
  }
  p->wk.frame_b3 = 0;
  mv_anim(p, 2, s + 21);
  play_call::pl_land_sd(p);
  mv_goto(p, 4);
  return 0;
}

extern "C" int32_t pl16_sp43(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    pl_rate_clr(p);
    mv_move_forward(p, 16);
  }
  if (!pl_anim_ended(p)) return 0;
  pl_rate_clr(p);
  mv_anim(p, 2, mv_strength(p) + 48);
  mv_advance(p);
  return 0;
}

// ---- Special 5: the three-shell burst ----

extern "C" int32_t pl16_sp50(PLW* p) {
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 24);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp51(PLW* p) {
  mv_animate(p);
  uint8_t& between = p->reaction_402[1];  // +403: between the second and third shells
  if (take_bit(p, 0)) pl16_call::pshl16_set(p, 3, 0);
  if (take_bit(p, 1)) {
    between = 1;
    pl16_call::pshl16_set(p, 3, 1);
  }
  if (take_bit(p, 4)) {
    between = 0;
    pl16_call::pshl16_set(p, 3, 2);
  }
  if (take_bit(p, 2)) pl16_call::pls16_set(p, 2, 0);
  if (take_bit(p, 3)) pl16_call::pls16_set(p, 2, 1);
  end_at_anim_end(p);
  return 0;
}

// ---- Special 6: the taunt ----

extern "C" int32_t pl16_sp60(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 27);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp61(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    if ((Rnd() & 1) != 0) {
      pl_chou1_vc(p);
    } else {
      pl_chou2_vc(p);
    }
  }
  end_at_anim_end(p);
  return 0;
}

// ---- Special 7: the level-3 super and its chain ----

namespace {

constexpr uint32_t chain_stages = port_data_size_dead_chr_t;  // dead_sw_t has more
static_assert(port_data_size_dead_sw_t / 2 >= chain_stages, "each chain stage has its button word");

// The chain's one report of a stage past the animation table, per side and move.
bool chain_reported[2];

}  // namespace

extern "C" int32_t pl16_sp70(PLW* p) {
  pl_rate_clr(p);
  mv_anim(p, 2, 29);
  p->strength = 2;
  move_call::combo_calc(p);
  chain_input::set(p, 0);
  chain_stage::set(p, 0);
  chain_reported[pl_side(p)] = false;
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp71(PLW* p) { return mv_flash_after_step(p, 7, 80); }

extern "C" int32_t pl16_sp72(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp73(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x70000;
  move_call::rate_x_dir(p);
  p->wk.timer0 = 40;
  common_voice(p, 82);
  mv_advance(p);
  return 0;
}

// The dash: a contact opens the chain (the speed quartered), else it stops after 41 frames.
extern "C" int32_t pl16_sp74(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (p->attack_result != 0) {
    mv_anim(p, 2, 31);
    p->wk.speed_x /= 4;
    mv_goto(p, 5);
    return 0;
  }
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    return 0;
  }
  mv_anim(p, 2, 30);
  play_call::pl_land_sd(p);
  mv_goto(p, 6);
  return 0;
}

// Each asked-for stage plays its animation; a CPU player asks on every frame of value 2 and
// takes the final blow itself at the stage whose button word is 0. A stage past the animation
// table plays nothing (reported once): the move ends with the animation it has.
extern "C" int32_t pl16_sp75(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  uint8_t stage = chain_stage::get(p);
  bool cpu_asks = p->cpu != 0 && mv_marker2(p) == 2;
  if (!cpu_asks && chain_input::get(p) == 0) return 0;
  if (stage >= chain_stages) {
    chain_input::set(p, 0);
    if (!chain_reported[pl_side(p)]) port_asm_hole("pl16_sp75: chain stage past dead_chr_t");
    chain_reported[pl_side(p)] = true;
    return 0;
  }
  if (cpu_asks) {
    if (dead_sw_t[stage] == 0) {
      p->special_no = 8;
      mv_goto(p, 0);
      return 0;
    }
    chain_input::set(p, 1);
  }
  chain_input::set(p, 0);
  mv_anim(p, 2, dead_chr_t[stage]);
  chain_stage::set(p, static_cast<uint8_t>(stage + 1));
  return 0;
}

// ---- Special 8: the final blow; special 9: the guard cancel ----

extern "C" int32_t pl16_sp80(PLW* p) {
  mv_anim(p, 2, 40);
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl16_sp81(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 14)) pl_rate_clr(p);
  return 0;
}

extern "C" int32_t pl16_sp90(PLW* p) {
  mv_anim(p, 2, 43);
  mv_advance(p);
  return 0;
}
