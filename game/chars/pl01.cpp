// Character 0x01's moves: win poses, the general intro and the rivals' against 0x00 and 0x12,
// standing and crouching normals, two ground throws and an air throw, and the special-move
// dispatchers with their steps (rising attacks, a projectile, hop loops, three supers, a roll,
// the taunt, a jumping kick, a kick with a follow-up and the guard-cancel attack).
#include "game/chars/pl01.h"

#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "port/runtime/absent_services.h"

namespace pl01_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl01_set{"pshl01_set"};
port_routine<void(PLW*, int32_t)> pls01_set{::pls01_set, ::pls01_set};

}  // namespace pl01_call

namespace {

constexpr uint32_t heavy = 2;

// Win pose +473 to its voice line; -1 none.
constexpr int8_t win_voice[6] = {4, -1, 5, 4, -1, 5};

// Special 3: 2/(14 + strength), the drop on 2/13, the landing on 2/17.
constexpr mv_air_special air_special = {14, 13, 17};

// The x integer part moves `d` along the facing.
void along_facing(PLW* p, int32_t d) { p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing ? d : -d)); }

// Row `s` of a strength table of the unit (disc or plugin data, `per_row` s32 a row): a strength
// past its rows reads nothing and is the hole "table[strength]".
const int32_t* strength_row(uint32_t address, uint32_t size, const char* name, uint32_t per_row, uint32_t s) {
  if (s >= size / (4 * per_row)) {
    port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(s)));
    return nullptr;
  }
  return port_at<const int32_t>(address) + per_row * s;
}
#define STRENGTH_ROW(table, per_row, s) \
  strength_row(port_data_addr_##table, port_data_size_##table, #table, per_row, s)

}  // namespace

// The unit's two named routines, in no table but listed in the guest symbol table.

// The landing of special 3.
int32_t pl01_sp3_e(PLW* p) {
  mv_air_special_landing(p, air_special);
  return 0;
}

// The height rule of special 4: +66 = floor - the table entry of the current marker. The marker
// is a disc value: one that is negative or past the table's entries leaves +66 and is the hole
// "pl01_sp42_1_tbl__628[marker]".
int32_t pl01_sp42_1(PLW* p) {
  int32_t m = mv_marker(p);
  if (m < 0 || static_cast<uint32_t>(m) >= port_data_size_pl01_sp42_1_tbl__628 / 2) {
    port_asm_hole(port_hole_name_at("pl01_sp42_1_tbl__628", m));
    return 0;
  }
  p->wk.y_int = static_cast<int16_t>(p->floor_y - pl01_sp42_1_tbl__628[m]);
  return 0;
}

namespace {

// Special 4's hit budget: in a custom combo the light version spends one of +28 on each frame
// whose attack met the opponent; none left, the hit check skips it.
void hit_budget(PLW* p) {
  if (p->cc_timer == 0 || mv_strength(p) != 0 || p->attack_result == 0) return;
  p->attack_result = 0;
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 == 0) p->hits_spent = 1;
}

// A landing from a fall: +343 and +431 cleared, the landing sound and dust, the animation.
void fall_landing(PLW* p, int32_t group, uint32_t anim) {
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->attacking = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, group, anim);
}

// Straight down (x still), landing on 2/anim; animating every frame.
int32_t straight_fall(PLW* p, uint32_t anim) {
  pl_rate_add_y(p);
  if (mv_landed(p)) fall_landing(p, 2, anim);
  mv_animate(p);
  return 0;
}

// Rising until the y speed is spent, then the fall pose 2/anim.
int32_t rise_to_apex(PLW* p, uint32_t anim, int32_t (*rate)(PLW*)) {
  rate(p);
  if (p->wk.speed_y <= 0) {
    mv_advance(p);
    mv_anim(p, 2, anim);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t rate_both(PLW* p) { return pl_rate_add(&p->wk); }

int32_t end_then_normal(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// The flash's end of the supers: the freeze lifted and the opponent held.
void flash_off(PLW* p) {
  p->super_freeze = 0;
  move_call::super_time_set(p);
}

// Medium and heavy kick with the lever forward: normals 30 and 31.
bool kick_forward(PLW* p, uint32_t s) {
  if (s == 0) return false;
  move_call::pl_atck_nml(p, s == 1 ? 30 : 31);
  return true;
}

bool no_forward(PLW*, uint32_t) { return false; }

// The ground throws: the pair turns about (facing and opponent side), then the animation.
void turn_about(PLW* p, uint32_t anim) {
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, anim);
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl01_win0(PLW* p) { return mv_win_face(p); }
int32_t pl01_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl01_win2(PLW* p) {
  uint8_t pose = p->win_random;
  mv_advance(p);
  if (pose < sizeof win_voice && win_voice[pose] >= 0) move_call::pl_speech(p, win_voice[pose]);
  mv_anim(p, 0, 44u + pose);
  return 0;
}

int32_t pl01_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl01_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl01_appear1(PLW* p) { return mv_intro_voice(p, 0, 2); }

int32_t pl01_appear2(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// Against 0x00: a backward hop that only moves x, onto x = -100 (side 0) or +100 (side 1).
int32_t vs00_appear0(PLW* p) {
  p->scroll_hold = 1;
  mv_advance(p);
  p->wk.x_int = pl_side(p) ? 30 : -30;
  mv_anim(p, 0, 80);
  return 0;
}

int32_t vs00_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_end_wait(p)) {
    mv_advance(p);
    move_call::VorqSnd_pl_vo_Req(p, 59);
    mv_anim(p, 0, 33);
  }
  return 0;
}

int32_t vs00_appear2(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 1;
  mv_speeds(p, 0x58000, 0x68000, -0x1000, -0x8000);
  mv_advance(p);
  if (p->wk.facing != 0) {
    p->wk.accel_x = 0x1000;
    p->wk.speed_x = -0x58000;
  }
  pl_bstep_sd(p);
  return 0;
}

int32_t vs00_appear3(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (!pl_anim_ended(p)) return 0;
  p->scroll_hold = 0;
  p->airborne = 0;
  mv_advance(p);
  p->wk.x = pl_side(p) ? 0x640000 : -0x640000;
  play_call::land_pos_set(p);
  pl_bstepe_sd(p);
  mv_anim(p, 0, 35);
  return 0;
}

int32_t vs00_appear4(PLW* p) { return pl01_appear2(p); }

int32_t vs12_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t vs12_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return pl01_appear2(p);
}

// ---- Standing and crouching normals ----

int32_t pl01_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl01_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {56, 10, 11}};
  return mv_standing_normal(p, picks, kick_forward);
}

int32_t pl01_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl01_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Throws ----

int32_t pl01_nage00(PLW* p) {
  mv_advance(p);
  turn_about(p, 57);
  return 0;
}

int32_t pl01_nage01(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 48);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl01_nage02(PLW* p) { return mv_turn_back_at_end(p); }

int32_t pl01_nage10(PLW* p) {
  bool facing_positive = p->wk.facing != 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  p->wk.speed_x = facing_positive ? 0x30000 : -0x30000;
  mv_anim(p, 2, 58);
  return 0;
}

int32_t pl01_nage11(PLW* p) {
  if (mv_marker2(p) != 0) pl_rate_add_x(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 49);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The air throw: 10 frames hanging, the fall, a slide against the facing, the release.
int32_t pl01_jnage0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 59);
  p->scroll_hold = 1;
  if (p->wk.speed_x != 0) p->wk.facing = p->wk.speed_x < 0 ? 1 : 0;
  p->wk.timer0 = 10;
  return 0;
}

int32_t pl01_jnage1(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 <= 0) mv_advance(p);
  p->wk.accel_x = 0;
  mv_animate(p);
  return 0;
}

int32_t pl01_jnage2(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->scroll_hold = 0;
    p->airborne = 0;
    down_call::pl_down1_sd(p);
    p->wk.accel_y = 0;
    p->wk.speed_y = 0;
    p->wk.speed_x = p->wk.facing ? -0x60000 : 0x60000;
  }
  mv_animate(p);
  return 0;
}

int32_t pl01_jnage3(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, 60);
  }
  return 0;
}

int32_t pl01_jnage4(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 113);
  }
  return 0;
}

// ---- Special 0: the rising attack ----

int32_t pl01_sp00(PLW* p) {
  static constexpr int32_t speeds[3][2] = {{0x40000, 0x50000}, {0x78000, 0x78000}, {0xB0000, 0xA0000}};
  uint32_t s = mv_strength(p);
  mv_advance(p);
  if (s <= heavy) {
    p->wk.speed_x = speeds[s][0];
    p->wk.speed_y = speeds[s][1];
  }
  if (s == heavy) pl01_call::pls01_set(p, 0);
  p->wk.accel_x = -0x8000;
  p->wk.accel_y = -0x6000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, s);
  return 0;
}

int32_t pl01_sp01(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl01_sp02(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_x == 0) {
    mv_advance(p);
    // The heavy version's object, its second kind once the travel has stopped.
    if (mv_strength(p) == heavy) pl01_call::pls01_set(p, 1);
  }
  mv_animate(p);
  return 0;
}

int32_t pl01_sp03(PLW* p) { return straight_fall(p, 3 + mv_strength(p)); }

// ---- Special 1: the projectile ----

int32_t pl01_sp10(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 6 + mv_strength(p));
  return 0;
}

int32_t pl01_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    uint32_t before = p->registered_work;
    pl01_call::pshl01_set(p, 0);
    mv_count_new_shell(p, before);
  }
  return 0;
}

// ---- Special 2: a rise, a looped animation at constant height, the fall ----

int32_t pl01_sp20(PLW* p) {
  static constexpr int16_t loops[3] = {0, 3, 4};
  uint32_t s = mv_strength(p);
  p->attack_attribute = 1;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  mv_speeds(p, static_cast<int32_t>(0x28000 + 0xA000 * s), 0x40000, 0, -0x6000);
  p->wk.timer0 = loops[s <= heavy ? s : heavy];
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 9);
  return 0;
}

int32_t pl01_sp21(PLW* p) { return rise_to_apex(p, 10 + mv_strength(p), rate_both); }

int32_t pl01_sp22(PLW* p) {
  if (pl_anim_ended(p)) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 < 0) {
      mv_advance(p);
      mv_anim(p, 2, 13);
      return 0;
    }
  }
  pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

int32_t pl01_sp23(PLW* p) { return mv_hop_landing(p); }

// ---- Special 3: the same move in the air ----

int32_t pl01_sp30(PLW* p) { return mv_air_special_set_up(p, air_special); }
int32_t pl01_sp31(PLW* p) { return mv_air_special_marks(p, air_special); }
int32_t pl01_sp32(PLW* p) { return mv_air_special_drop(p, air_special); }
int32_t pl01_sp33(PLW* p) { return mv_air_special_fall(p, air_special); }

int32_t pl01_sp34(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Special 4: the rising super with a hit budget ----

int32_t pl01_sp40(PLW* p) {
  mv_advance(p);
  p->wk.accel_y = -0x6000;
  if (const int32_t* row = STRENGTH_ROW(pl01_sp40_tbl__610, 1, mv_strength(p))) p->wk.speed_y = row[0];
  move_call::combo_calc(p);
  mv_anim(p, 2, 18);
  return 0;
}

int32_t pl01_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->super_freeze = 1;
  p->wk.timer0 = 9;
  mv_advance(p);
  move_call::pl_spcom_ef(p, -14, 26);
  pl01_sp42_1(p);
  return 0;
}

int32_t pl01_sp42(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) {
    pl01_sp42_1(p);
    return 0;
  }
  p->super_freeze = 0;
  p->airborne = 1;
  mv_advance(p);
  move_call::super_time_set(p);
  mv_anim(p, 2, 19 + mv_strength(p));
  return 0;
}

int32_t pl01_sp43(PLW* p) {
  hit_budget(p);
  if (mv_marker(p) != 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
  }
  mv_animate(p);
  return 0;
}

// Each frame a human changes any input (or the CPU's draw falls below +477 in 32) cuts the
// current animation frame short.
int32_t pl01_sp44(PLW* p) {
  hit_budget(p);
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) {
    mv_advance(p);
    mv_anim(p, 2, 22);
  } else if (p->cpu != 0) {
    if ((Rnd() & 31) < p->cpu_difficulty) p->wk.frame_timer = 1;
  } else if (p->lever_face[lever_changed] != 0) {
    p->wk.frame_timer = 1;
  }
  mv_animate(p);
  return 0;
}

int32_t pl01_sp45(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    p->attacking = 0;
    mv_anim(p, 2, 23 + mv_strength(p));
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Special 5: the dashing super ----

int32_t pl01_sp50(PLW* p) {
  p->wk.accel_x = -0x8000;
  p->wk.speed_x = 0x80000;
  pl_direction(p) = 1;
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 26 + mv_strength(p));
  return 0;
}

int32_t pl01_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -14, 26); }

// By the signed marker of the frame reached: negative, the leap from the strength row; 2, the
// dash again at 8.0 and then as 0; 0, the dash (the flash ends on the first such frame).
int32_t pl01_sp52(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    p->wk.accel_x = -0x8000;
    p->wk.accel_y = -0x6000;
    mv_advance(p);
    if (const int32_t* row = STRENGTH_ROW(pl01_sp52_tbl__691, 2, mv_strength(p))) {
      p->wk.speed_x = row[0];
      p->wk.speed_y = row[1];
    }
    move_call::rate_x_dir(p);
    return 0;
  }
  if (m == 2) {
    p->wk.accel_x = -0x8000;
    p->wk.speed_x = 0x80000;
    p->wk.frame_b3 = 0;
    move_call::rate_x_dir(p);
    m = 0;
  }
  if (m != 0) return 0;
  if (p->super_freeze != 0) {
    flash_off(p);
    move_call::ef_smoke_attack_set(p, 16);
  }
  pl_rate_add_x(p);
  if (p->wk.speed_x == 0) p->wk.accel_x = 0;
  return 0;
}

int32_t pl01_sp53(PLW* p) {
  if (p->wk.speed_x != 0) {
    if (mv_marker(p) == 0) {
      if (p->airborne == 0) {
        p->airborne = 1;
        play_call::ef_jmp_set(p);
      }
      pl_rate_add_y(p);
    }
    pl_rate_add_x(p);
  } else {
    p->wk.accel_x = 0;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl01_sp54(PLW* p) {
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl01_sp55(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::ef_gr_set(p, 0, 0);
    play_call::land_pos_set(p);
    p->attacking = 0;
    mv_anim(p, 2, 29 + mv_strength(p));
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Special 6: the roll ----

int32_t pl01_sp60(PLW* p) {
  p->cc_jump_check = 1;
  p->attacking = 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  p->wk.speed_x = p->wk.facing ? 0x40000 : -0x40000;
  mv_anim(p, 2, 32 + mv_strength(p));
  return 0;
}

int32_t pl01_sp61(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

// ---- Special 7, the taunt, and special 8, a straight hop ----

int32_t pl01_sp70(PLW* p) { return mv_taunt(p, 35); }

int32_t pl01_sp80(PLW* p) {
  p->attacking = 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  mv_speeds(p, 0, 0x40000, 0, -0x6000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 36);
  return 0;
}

int32_t pl01_sp81(PLW* p) { return rise_to_apex(p, 13, pl_rate_add_y); }

int32_t pl01_sp82(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
    mv_anim(p, 0, 6);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl01_sp83(PLW* p) {
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 9: the level-3 super ----

int32_t pl01_sp90(PLW* p) {
  p->strength = heavy;
  return mv_super_set_up(p, 37);
}

int32_t pl01_sp91(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_flash_on(p, 1, 25);
    mv_advance(p);
    move_call::ef_smoke_attack_set(p, 16);
  }
  return 0;
}

int32_t pl01_sp92(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->step_timer = 0;
    mv_advance(p);
    flash_off(p);
  }
  return 0;
}

int32_t pl01_sp93(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (mv_marker(p) < 0) mv_advance(p);
  p->wk.frame_b3 = 0;
  along_facing(p, mv_marker2(p));
  return 0;
}

// Speeds as stored: the steps after move with pl_rate_dir, which applies the facing.
int32_t pl01_sp94(PLW* p) {
  p->airborne = 1;
  mv_speeds(p, 0x60000, 0x78000, -0x5000, -0x3000);
  mv_advance(p);
  play_call::pl_jump_sd(p);
  mv_anim(p, 2, 38);
  return 0;
}

int32_t pl01_sp95(PLW* p) {
  along_facing(p, mv_marker2(p));
  if (pl_anim_ended(p)) {
    mv_advance(p);
    pl_rate_dir(p);
    mv_anim(p, 2, 39);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl01_sp96(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_x < 0) {
    p->wk.accel_x = 0;
    p->wk.accel_y = -0x3800;
    p->wk.speed_x = 0;
    mv_advance(p);
    mv_anim(p, 2, 40);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl01_sp97(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    fall_landing(p, 0, 17);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Special 10: the jumping kick ----

int32_t pl01_spa0(PLW* p) {
  p->airborne = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 41 + mv_strength(p));
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  play_call::pl_jump_sd(p);
  return 0;
}

int32_t pl01_spa1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  uint32_t s = mv_strength(p);
  p->wk.accel_x = 0;
  mv_advance(p);
  p->wk.accel_y = -0x8000;
  p->wk.speed_y = static_cast<int32_t>(0x80000 + 0x8000 * s);
  p->wk.speed_x = static_cast<int32_t>(0x28000 + 0x8000 * s);
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl01_spa2(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    mv_anim(p, 2, 44 + mv_strength(p));
  } else {
    pl_rate_add_x(p);
    mv_animate(p);
  }
  return 0;
}

int32_t pl01_spa3(PLW* p) { return end_then_normal(p); }

// ---- Specials 11-13: a kick with a follow-up ----

int32_t pl01_spb0(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 47 + 3 * mv_strength(p));
  along_facing(p, 8);
  return 0;
}

int32_t pl01_spb1(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->wk.frame_b3 = 0;
  if ((static_cast<uint16_t>(p->input_copy) & 0x70) != 0) {
    mv_advance(p);
    mv_anim(p, 2, 56);
  }
  return 0;
}

int32_t pl01_spb2(PLW* p) {
  if (pl_anim_ended(p)) mv_advance(p);
  mv_animate(p);
  return 0;
}

// ---- Special 14: the guard-cancel attack ----

int32_t pl01_spe0(PLW* p) {
  mv_speeds(p, 0x78000, 0x78000, -0x8000, -0x6000);
  mv_advance(p);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 64);
  return 0;
}

int32_t pl01_spe1(PLW* p) { return mv_take_off_at_marker_0(p); }

int32_t pl01_spe2(PLW* p) {
  mv_rise_until_still(p);
  return 0;
}

int32_t pl01_spe3(PLW* p) { return straight_fall(p, 65); }

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl01_sp0, pl01_sp0_tbl__454)
PL_SPX(pl01_sp1, pl01_sp1_tbl__489)
PL_SPX(pl01_sp2, pl01_sp2_tbl__504)
PL_SPX(pl01_sp3, pl01_sp3_tbl__539)
PL_SPX(pl01_sp4, pl01_sp4_tbl__605)
PL_SPX(pl01_sp5, pl01_sp5_tbl__676)
PL_SPX(pl01_sp6, pl01_sp6_tbl__734)
PL_SPX(pl01_sp7, pl01_sp7_tbl__755)
PL_SPX(pl01_sp8, pl01_sp8_tbl__767)
PL_SPX(pl01_sp9, pl01_sp9_tbl__794)
PL_SPX(pl01_spa, pl01_spa_tbl__856)
PL_SPX(pl01_spb, pl01_spb_tbl__889)
PL_SPX(pl01_spe, pl01_spe_tbl__922)
