// Character 0x18's moves: the normals with the heavy kick that leaves the floor, a punch throw
// and a held kick throw the opponent can struggle out of, the win pose, the general intro and the
// rival intro against 0x04; the specials: the projectile and its super, the taunt, the sliding
// rush, the leap of four strengths (and the CPU's, whose strength comes from its script), the
// jumping grab, the command throw that flings the opponent up, the chain whose opener changes
// into a second rush or a carrying grab (played by the CPU as one move), the air-throw super, the
// rushing super with its per-level end and the guard cancel.
#include "game/chars/pl18.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_entry.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl18_call {

port_named<int32_t(PLW*, int32_t)> pshl18_00_set{"pshl18_00_set"};
port_routine<void(PLW*)> pl_furi_check{::pl_furi_check, ::pl_furi_check};
port_routine<int32_t(PLW*, PLW*)> pl_nige_check{::pl_nige_check, ::pl_nige_check};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};

}  // namespace pl18_call

namespace {

using chain_choice = mv_char_field<960, uint8_t>;  // the chain's follow-up: 1 rush, 2 grab
using counter = mv_char_field<961, uint8_t>;       // intro wait; the leap's low-gravity frames
using level_phase = mv_char_field<967, uint8_t>;   // the rushing super's end
using released = mv_char_field<969, uint8_t>;      // the command throw let the opponent go

// The jumping grab's x speeds by strength, a constant of the module.
constexpr int32_t grab_speed[3] = {0x48000, 0x68000, 0x90000};

constexpr int32_t rival_wait = 156;

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t s_of(const PLW* p) { return static_cast<int32_t>(mv_strength(p)); }
int32_t toward_facing(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
void voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
bool no_forward(PLW*, uint32_t) { return false; }

// A frame value acts once: true and the value cleared when +177 is nonzero.
bool take_value(PLW* p) {
  if (mv_marker2(p) == 0) return false;
  p->wk.frame_b2 = 0;
  return true;
}

// The ground-shaking hit of a throw: its sparks at (dx, dy), the screen let go and shaken.
void ground_hit(PLW* p, int32_t dx, int32_t dy, int32_t shake) {
  move_call::ef_sp_gr_hit_set(p, dx, dy);
  p->scroll_hold = 0;
  down_call::cam_shake_set(shake);
}

// The throws that fling the opponent up: airborne, a rise of 8 + s, then the rise pose 2/29.
void fling_up(PLW* p) {
  p->airborne = 1;
  voice(p, 61);
  if (strength(p) <= 2) {
    p->wk.speed_x = 0x20000;
    p->wk.speed_y = (8 + s_of(p)) * 0x10000;
  }
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x8000;
  move_call::rate_x_dir(p);
  mv_advance(p);
  mv_anim(p, 2, 29);
}

// The rise with the opponent held: the animation holds on its marker; on once it stops rising.
void rise_held(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 0) mv_animate(p);
  if (p->wk.speed_y <= 0) mv_advance(p);
}

// A grab's last step: the opponent let go on marker 2 with attack row `row`, then the recovery.
int32_t release_at_2(PLW* p, int32_t row) {
  if (mv_take_marker(p, 2)) move_call::catch_out(p, row);
  return pl_suki_move(p);
}

// The dash of the chain's steps: moves along x while the frame value is nonzero, on at its 0.
int32_t glide_while_valued(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    pl_rate_add_x(p);
  } else {
    mv_advance(p);
  }
  return 0;
}

// Waits for the projectile to end, then the recovery pose 2/anim.
int32_t wait_shell(PLW* p, uint32_t anim) {
  mv_animate(p);
  if (p->wk.target == 0) {
    mv_advance(p);
    mv_anim(p, 2, anim);
  }
  return 0;
}

// The leap's start for strength s: the low-gravity frames and speeds only for s <= 3.
int32_t leap_start(PLW* p, uint32_t s) {
  if (s <= 3) {
    counter::set(p, static_cast<uint8_t>(8 + 2 * s));
    p->wk.speed_y = 0x18000 - static_cast<int32_t>(s) * 0x2000;
    p->wk.speed_x = (4 + static_cast<int32_t>(s)) * 0x20000;
  }
  p->wk.accel_x = -0x6000;
  p->wk.accel_y = -0x1000;
  move_call::rate_x_dir(p);
  mv_advance(p);
  mv_anim(p, 2, 13);
  move_call::super_add(p, 4);
  return 0;
}

}  // namespace

extern "C" {

// ---- Normals ----

int32_t pl18_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {50, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, no_forward);
}

// The heavy kick leaves the floor: it falls on the straight jump's gravity (+12 of the jump
// record), airborne while its frames carry a marker.
int32_t pl18_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  mv_advance(p);
  uint32_t s = strength(p);
  if (s > 2) return 0;
  if (s == 2) {
    mv_goto(p, 2);
    mv_speeds(p, 0, 0, 0, 0);
    p->wk.accel_y = port_at<const int32_t>(p->rates[0] + 12)[0];
  }
  move_call::pl_atck_nml(p, p->distance < picks[s].near_below ? picks[s].near : picks[s].far);
  return 0;
}

int32_t pl18_nml_k02(PLW* p) {
  pl_atck_move(p);
  p->airborne = mv_marker(p);
  return 0;
}

int32_t pl18_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The heavy crouching kick has a forward version.
int32_t pl18_sit_k00(PLW* p) {
  if (strength(p) != 2) return mv_crouching_normal(p, 15);
  mv_advance(p);
  move_call::pl_atck_nml(p, mv_forward_held(p) ? 31 : 17);
  return 0;
}

// ---- Throws ----

int32_t pl18_nage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 50);
  return 0;
}

int32_t pl18_nage1(PLW* p) {
  if (take_value(p)) {
    move_call::ef_sp_gr_hit_set(p, -40, -10);
    down_call::catch_dm_calc(p, 74);
    p->scroll_hold = 0;
    down_call::cam_shake_set(0);
  }
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, 24);
    mv_advance(p);
    mv_anim(p, 2, 51);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The held kick throw: a hit on every marker, the first of the hold (+28 = 0) with its own row;
// the victim's struggle counts only once it was hit, and an escape (+30) ends the hold at the
// next hit, as a knock-out does at once.
int32_t pl18_K_nage1(PLW* p) {
  PLW* o = pl_opponent(p);
  if (mv_take_any_marker(p)) {
    move_call::ef_phit_set(p, -55, 108);
    pl_tight_sd(o, 13);
    if (p->wk.timer0 == 0) {
      grab_call::catch_dm_calc3(p, 33);
      p->wk.timer0 = 1;
    } else {
      grab_call::catch_dm_calc3(p, 34);
    }
    if (o->vitality <= 0 || p->wk.timer1 != 0) {
      mv_advance(p);
      mv_anim(p, 2, 53);
      return 0;
    }
  }
  pl18_call::pl_furi_check(p);
  if (p->wk.timer0 != 0 && pl18_call::pl_nige_check(p, o) == 1) p->wk.timer1 = 1;
  mv_animate(p);
  return 0;
}

int32_t pl18_K_nage0(PLW* p) {
  p->step_timer = 120;
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  mv_advance(p);
  mv_anim(p, 2, 52);
  return pl18_K_nage1(p);
}

int32_t pl18_K_nage2(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    move_call::ef_phit_set(p, -55, 108);
    pl_tight_sd(pl_opponent(p), 13);
    move_call::catch_out(p, 108);
    mv_advance(p);
  }
  return 0;
}

// ---- Win pose ----

int32_t pl18_win0(PLW* p) { return mv_win_face(p); }
int32_t pl18_win1(PLW* p) { return mv_win_wait(p); }
int32_t pl18_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038F0D0);
  return 0;
}
int32_t pl18_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl18_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 36);
  mv_anim(p, 0, (Rnd() & 1) != 0 ? 80 : 36);
  return 0;
}

int32_t pl18_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// Against 0x04: a step toward the middle, 156 counted frames shaking the pad, a hop backward
// that lands on the start position.
int32_t vs04_appear0(PLW* p) {
  counter::set(p, rival_wait);
  p->throw_draw = -1;
  p->scroll_hold = 1;
  p->wk.timer0 = 0;
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (pl_side(p) == 0 ? 37 : -37));
  mv_advance(p);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t vs04_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  uint8_t left = static_cast<uint8_t>(counter::get(p) - 1);
  counter::set(p, left);
  if (left != 0) {
    grab_call::Vib_req(static_cast<int32_t>(p->side_no), 3);
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  mv_speeds(p, -0x20000, 0x48000, 0, -0x8000);
  move_call::rate_x_dir(p);
  mv_advance(p);
  mv_anim(p, 0, 33);
  return 0;
}

// In the air the animation runs two frames a frame.
int32_t vs04_appear2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  play_call::land_pos_set(p);
  pl_bstepe_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_advance(p);
  mv_anim(p, 0, 35);
  p->throw_draw = 0;
  const int32_t* start = &pl_init_pos_tbl[3 * pl_side(p)];
  p->wk.x = start[0];
  p->wk.y = start[1];
  p->wk.z = start[2];
  return 0;
}

int32_t vs04_appear3(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->scroll_hold = 0;
  mv_intro_end(p);
  return 0;
}

// ---- Special 0, projectile; special 1, its super ----

int32_t pl18_sp00(PLW* p) {
  p->attack_attribute = 1;
  move_call::super_add(p, 4);
  mv_advance(p);
  mv_anim(p, 2, strength(p));
  return 0;
}

int32_t pl18_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    pl18_call::pshl18_00_set(p, 0);
    mv_advance(p);
  }
  return 0;
}

int32_t pl18_sp02(PLW* p) { return wait_shell(p, 59 + strength(p)); }

int32_t pl18_sp10(PLW* p) {
  p->step_507 = 1;
  return mv_super_set_up(p, 3 + strength(p));
}

int32_t pl18_sp11(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, 0, 96); }

int32_t pl18_sp12(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl18_sp13(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    pl18_call::pshl18_00_set(p, 1);
    p->reaction_402[1] = 1;  // +403: the screen clamp keeps the super's owner in view
    mv_advance(p);
  }
  return 0;
}

int32_t pl18_sp14(PLW* p) { return wait_shell(p, 56 + strength(p)); }

// ---- Special 2, taunt ----

int32_t pl18_sp20(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_advance(p);
  mv_anim(p, 2, 6);
  return 0;
}

// ---- Special 3, sliding rush ----

int32_t pl18_sp30(PLW* p) {
  if (strength(p) <= 2) p->wk.speed_x = 0xC8000 + s_of(p) * 0x10000;
  p->wk.accel_x = -0x8000;
  return mv_gauge_start(p, 7);
}

int32_t pl18_sp31(PLW* p) {
  if (mv_marker(p) != 0) {
    voice(p, 61);
    move_call::ef_smoke_attack_set(p, 16);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl18_sp32(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    mv_advance(p);
    mv_anim(p, 2, 10 + strength(p));
  }
  mv_animate(p);
  return 0;
}

// ---- Specials 4, 11 and 13, leap ----

int32_t pl18_sp40(PLW* p) { return leap_start(p, strength(p)); }

// The CPU's leap takes its strength from the script's operand.
int32_t pl18_sp40_em(PLW* p) { return leap_start(p, p->cpu_operand & 0xFu); }

int32_t pl18_sp41(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 1;
  play_call::ef_jmp_set(p);
  mv_advance(p);
  mv_anim(p, 2, 14 + strength(p));
  return 0;
}

int32_t pl18_sp42(PLW* p) {
  uint8_t left = counter::get(p);
  if (left != 0) {
    counter::set(p, static_cast<uint8_t>(left - 1));
    if (left == 1) p->wk.accel_y = -0x8000;
  }
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 32);
    mv_advance(p);
    mv_anim(p, 2, 18 + strength(p));
    down_call::cam_shake_set(0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl18_sp43(PLW* p) {
  if (mv_marker(p) == 1) {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      play_call::land_pos_set(p);
      p->airborne = 0;
      down_call::ef_gr_hit_set(p, 0, 0);
    }
  } else if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
  }
  return pl_suki_move(p);
}

// ---- Special 5, jumping grab ----

int32_t pl18_sp50(PLW* p) {
  p->attacking = 0;
  if (strength(p) <= 2) p->wk.speed_x = grab_speed[strength(p)];
  p->wk.speed_y = 0x60000;
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x8000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_advance(p);
  mv_anim(p, 2, 22);
  return 0;
}

int32_t pl18_sp51(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 1;
  mv_advance(p);
  mv_anim(p, 2, 24);
  voice(p, 61);
  return 0;
}

// Past the top of the jump the grab is tried once: not on a crouching opponent.
int32_t pl18_sp52(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y > 0) return 0;
  PLW* o = pl_opponent(p);
  if (o->crouching == 0 && pl18_call::jp_catch_ck0(p, o, 25) != 0) {
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    move_call::VorqSnd_pl_vo_Req(p, 31);
    mv_advance(p);
    mv_anim(p, 2, 25);
    return 0;
  }
  mv_goto(p, 5);
  return 0;
}

int32_t pl18_sp53(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  p->wk.frame_timer = 1;  // the slam's frame ends at once
  mv_animate(p);
  ground_hit(p, 0, -10, 0);
  mv_advance(p);
  return 0;
}

int32_t pl18_sp54(PLW* p) { return release_at_2(p, 85 + s_of(p)); }

int32_t pl18_sp55(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_advance(p);
  mv_anim(p, 2, 23);
  voice(p, 51);
  return 0;
}

// ---- Special 6, command throw ----

int32_t pl18_sp60(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, 26);
  return 0;
}

int32_t pl18_sp61(PLW* p) {
  if (pl_anim_ended(p)) {
    if (throw_call::catch_check(p, 43 + s_of(p)) != 0) {
      move_call::super_add(p, 4);
      throw_call::ok_catch(p);
      throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
      mv_anim(p, 2, 28);
      mv_goto(p, 3);
    } else {
      mv_anim(p, 2, 40);
      mv_goto(p, 2);
    }
  } else {
    mv_animate(p);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl18_sp63(PLW* p) {
  if (take_value(p)) {
    move_call::ef_sp_gr_hit_set(p, -64, -8);
    p->scroll_hold = 0;
    down_call::cam_shake_set(0);
    down_call::catch_dm_calc(p, 67 + s_of(p));
  }
  if (pl_anim_ended(p)) {
    fling_up(p);
  } else {
    mv_animate(p);
  }
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t pl18_sp64(PLW* p) {
  rise_held(p);
  throw_call::catch_hosei0(p);
  return 0;
}

// On marker 2 the opponent is let go, flung on along the facing while the player drifts back.
int32_t pl18_sp65(PLW* p) {
  if (mv_marker(p) != 2) {
    mv_animate(p);
    throw_call::catch_hosei0(p);
    return 0;
  }
  move_call::catch_out(p, 89);
  mv_speeds(p, -0x30000, 0x50000, 0, -0x4000);
  released::set(p, 0);
  PLW* o = pl_opponent(p);
  mv_speeds(o, toward_facing(p, 0x50000), -0x20000, 0, -0x8000);
  mv_advance(p);
  return 0;
}

// The flung opponent's fall, moved by the thrower until it lands and is released.
int32_t pl18_sp66_em(PLW* p) {
  if (released::get(p) != 0) return 0;
  PLW* o = pl_opponent(p);
  pl_rate_add(&o->wk);
  if (play_call::land_pos_ck(o) != 0) {
    released::set(p, 1);
    move_call::catch_out(p, 43 + s_of(p));
  }
  return 0;
}

int32_t pl18_sp66(PLW* p) {
  pl_rate_dir(p);
  pl18_sp66_em(p);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::land_pos_set(p);
  mv_advance(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl18_sp67(PLW* p) {
  pl18_sp66_em(p);
  if (!mv_end_wait(p)) return 0;
  if (released::get(p) != 0) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}

// An opponent still in the air after the landing keeps falling until it lands and is released,
// so neither player waits for ever.
int32_t pl18_sp68(PLW* p) {
  mv_animate(p);
  pl18_sp66_em(p);
  if (released::get(p) != 0) play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 7, chain opener ----

int32_t pl18_sp70(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 30 + strength(p));
  move_call::super_add(p, 4);
  return 0;
}

// The rush starts on the first valued frame at a ninth of its speed (truncated toward zero).
int32_t pl18_sp71(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) == 0) return 0;
  if (strength(p) <= 2) p->wk.speed_x = 0x300000 + s_of(p) * 0x80000;
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  p->wk.speed_x /= 9;
  pl_rate_add_x(p);
  mv_advance(p);
  return 0;
}

int32_t pl18_sp72(PLW* p) { return glide_while_valued(p); }

// On marker 2 a follow-up chosen by the command checks restarts the special as 8 or 9.
int32_t pl18_sp73(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 33);
    return 0;
  }
  uint8_t choice = chain_choice::get(p);
  if (mv_marker(p) == 2 && choice != 0) {
    entry_call::pl_special_set(p);
    p->special_no = choice == 1 ? 8 : 9;
    chain_choice::set(p, 0);
  }
  mv_animate(p);
  return 0;
}

// The CPU's opener goes on into its follow-up at the end of the animation.
int32_t pl18_sp73_em(PLW* p) {
  if (mv_end_wait(p)) mv_advance(p);
  return 0;
}

// ---- Special 8, follow-up rush ----

int32_t pl18_sp80(PLW* p) {
  chain_choice::set(p, 0);
  mv_advance(p);
  mv_anim(p, 2, 34 + strength(p));
  p->wk.accel_x = 0;
  p->wk.speed_x = toward_facing(p, 0xC0000);
  return 0;
}

int32_t pl18_sp81(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    pl_rate_add_x(p);
    mv_advance(p);
  }
  return 0;
}

int32_t pl18_sp82(PLW* p) { return glide_while_valued(p); }

// ---- Special 9, follow-up grab ----

int32_t pl18_sp90(PLW* p) {
  chain_choice::set(p, 0);
  p->attacking = 0;
  p->wk.timer0 = 0;
  mv_advance(p);
  mv_anim(p, 2, 37);
  return 0;
}

int32_t pl18_sp91(PLW* p) {
  if (mv_marker2(p) != 0) {
    p->wk.accel_x = 0;
    p->wk.speed_x = toward_facing(p, 299593);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl18_sp92(PLW* p) { return glide_while_valued(p); }

// The grab is tried every frame, but only the first counts: +28 closes it after that.
int32_t pl18_sp93(PLW* p) {
  int32_t caught = throw_call::catch_check(p, 40);
  if (caught != 0 && p->wk.timer0 == 0) {
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    mv_anim(p, 2, 38);
    mv_goto(p, static_cast<uint8_t>(mv_step(p) + 2));
    return 0;
  }
  p->wk.timer0 = 1;
  chain_choice::set(p, 0);
  if (mv_end_wait(p)) {
    mv_advance(p);
    mv_anim(p, 2, 27);
  }
  return 0;
}

int32_t pl18_sp95(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    move_call::catch_out(p, 29);
    ground_hit(p, 160, -16, 0);
    mv_advance(p);
  }
  return 0;
}

// Carried across, the player ends facing the other way.
int32_t pl18_sp96(PLW* p) {
  if (mv_take_marker(p, 2)) {
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
  }
  if (!mv_end_wait(p)) return 0;
  chain_choice::set(p, 0);
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 10, air-throw super ----

int32_t pl18_spa0(PLW* p) {
  p->attacking = 0;
  return mv_super_set_up(p, 39);
}

int32_t pl18_spa1(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, -16, 90); }

int32_t pl18_spa2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl18_spa3(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (throw_call::catch_check(p, 55 + s_of(p)) != 0) {
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    throw_call::ok_catch(p);
    mv_anim(p, 2, 41 + strength(p));
    mv_goto(p, 5);
  } else {
    mv_anim(p, 2, 40);
    mv_goto(p, 4);
  }
  return 0;
}

int32_t pl18_spa5(PLW* p) {
  if (pl_anim_ended(p)) {
    fling_up(p);
    return 0;
  }
  mv_animate(p);
  if (take_value(p)) {
    move_call::ef_sp_gr_hit_set(p, -64, 0);
    down_call::catch_dm_calc(p, 58 + s_of(p));
    p->scroll_hold = 0;
    down_call::cam_shake_set(1);
  }
  return 0;
}

int32_t pl18_spa6(PLW* p) {
  rise_held(p);
  return 0;
}

int32_t pl18_spa7(PLW* p) {
  if (mv_marker(p) != 2) {
    mv_animate(p);
    return 0;
  }
  mv_speeds(p, 0x58000, 0x40000, 0, -0x8000);
  move_call::rate_x_dir(p);
  mv_advance(p);
  mv_anim(p, 2, 44);
  return 0;
}

int32_t pl18_spa8(PLW* p) {
  if (mv_marker(p) != 3) pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 24);
  mv_advance(p);
  mv_anim(p, 2, 45);
  p->scroll_hold = 0;
  down_call::cam_shake_set(1);
  return 0;
}

// The slam holds its pose through the last fall.
int32_t pl18_spa9(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  ground_hit(p, 32, 0, 1);
  mv_advance(p);
  return 0;
}

int32_t pl18_spaa(PLW* p) { return release_at_2(p, 55 + s_of(p)); }

// ---- Special 12, rushing super ----

int32_t pl18_spc0(PLW* p) { return mv_super_set_up(p, 46 + strength(p)); }

int32_t pl18_spc1(PLW* p) { return mv_flash_start(p, mv_marker(p), -24, 122); }

int32_t pl18_spc2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The approach: each valued frame moves the player that far toward the facing; marker 9 starts
// the level's end.
int32_t pl18_spc3(PLW* p) {
  mv_animate(p);
  int8_t d = mv_marker2(p);
  if (d != 0) {
    mv_move_forward(p, d);
    p->wk.frame_b2 = 0;
  }
  if (mv_take_marker(p, 9)) {
    level_phase::set(p, 0);
    mv_advance(p);
  }
  return 0;
}

// The three levels' ends are one routine: a dash that slows to a stop, then the recovery.
int32_t spc_level0(PLW* p) {
  switch (level_phase::get(p)) {
    case 0:
      mv_speeds(p, 0x100000, 0, -0x10000, 0);
      level_phase::set(p, 1);
      break;
    case 1:
      if (mv_marker(p) != 0) {
        voice(p, 61);
        move_call::ef_smoke_attack_set(p, 16);
        level_phase::set(p, 2);
      }
      mv_animate(p);
      break;
    case 2:
      pl_rate_dir(p);
      if (p->wk.speed_x < 0) {
        mv_anim(p, 2, 49);
        level_phase::set(p, 3);
      }
      mv_animate(p);
      break;
    default:
      pl_suki_move(p);
      break;
  }
  return 0;
}

int32_t spc_level1(PLW* p) { return spc_level0(p); }
int32_t spc_level2(PLW* p) { return spc_level0(p); }

// ---- Special 14, guard cancel ----

int32_t pl18_spe0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 54);
  return 0;
}

}  // extern "C"
