// Character 0x2c's specials and supers: the rising attack whose forward motion follows its
// frames, the hop attack, the kick's long and short jumps, the command throw, the dash super,
// the level-3 step super, the shell super whose user waits for the shell to end, the level-3
// dive grab that rides a shell down with the opponent, and the guard-cancel leap; and the
// dispatchers of all eleven numbers (the steps of numbers 3 and 7 are the shared routines of
// fighters 0x29-0x2d).
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2c.h"
#include "game/chars/slide_table.h"
#include "game/player/throw_calls.h"

namespace {


constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }
constexpr int32_t gravity = -0x6000;  // -0.375

uint32_t anim_s(const PLW* p, uint32_t base) { return base + mv_strength(p); }
void dust(PLW* p) { play_call::ef_gr_set(p, 0, 0); }

// The landing with dust: after pl_rate_add, once landed, on the ground at `step` on the landing
// animation 2/`anim` (none when `anim` is negative). True on that frame.
bool dust_landing(PLW* p, uint8_t step, int32_t anim) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  mv_goto(p, step);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  if (anim >= 0) mv_anim(p, 2, static_cast<uint32_t>(anim));
  return true;
}

// A jump's take-off after a 32-pixel shift toward the facing.
void shift_32(PLW* p) {
  p->airborne = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, fix(32));
  pl_rate_add_x(p);
}

// The rise of the long jumps: on to step +1 on 2/`anim` once the y speed is negative.
int32_t rise_to(PLW* p, uint32_t anim) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) {
    mv_advance(p);
    mv_anim(p, 2, anim);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The flash's end of the dash and step supers: a 20-pixel step speed from then on.
int32_t flash_off_step_20(PLW* p) {
  if (mv_flash_end(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = fix(20);
  }
  return 0;
}

}  // namespace

// ---- Number 0: the rising attack ----

extern "C" int32_t pl2c_sp00(PLW* p) {
  p->wk.accel_x = 0;
  mv_goto(p, 1);
  pl_opponent(p)->countdown_462 = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim_s(p, 15));
  return 0;
}

// Every frame the speed of its frame value: the strength's constant for value 2, else the
// disc's table.
extern "C" int32_t pl2c_sp01(PLW* p) {
  static const int32_t by_strength[3] = {fix(16), fix(43), fix(36)};
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.frame_b2 == 2) {
    p->wk.frame_b2 = 0;
    int32_t v = mv_by_strength(by_strength, mv_strength(p), "pl2c_sp01: strength past the rise");
    p->wk.speed_x = mv_toward_facing(p, v);
    pl_rate_add_x(p);
    return 0;
  }
  MV_SLIDE_BY_TABLE(p, pl2c_sp01_tbl__682);
  return 0;
}

// ---- Number 1: the hop attack ----

extern "C" int32_t pl2c_sp10(PLW* p) {
  p->wk.accel_x = 0;
  mv_goto(p, 1);
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim_s(p, 3));
  return 0;
}

extern "C" int32_t pl2c_sp11(PLW* p) {
  static const int32_t fall[3] = {-0x3000, -0x2800, -0x2400};
  mv_animate(p);
  int8_t v = mv_take_value(p);
  if (v != 0) {
    p->wk.speed_x = v == 1 ? fix(6) : fix(26);
    pl_rate_dir_x(p);
  }
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  p->wk.accel_x = 0;
  mv_goto(p, 2);
  p->wk.speed_y = fix(2);
  p->wk.accel_y = mv_by_strength(fall, mv_strength(p), "pl2c_sp11: strength past the fall");
  p->wk.speed_x = mv_toward_facing(p, fix(5) + fix(2) * static_cast<int32_t>(mv_strength(p)));
  return 0;
}

extern "C" int32_t pl2c_sp12(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_goto(p, 3);
    play_call::land_pos_set(p);
    p->attacking = 0;
    dust(p);
    p->wk.frame_timer = 1;  // the next frame begins at once
    mv_animate(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// ---- Number 2: the kick; medium and heavy take the long jump, light the short one ----

extern "C" int32_t pl2c_sp20(PLW* p) {
  mv_goto(p, mv_strength(p) == 0 ? 4 : 1);
  move_call::super_add(p, 4);
  mv_anim(p, 2, anim_s(p, 6));
  return 0;
}

extern "C" int32_t pl2c_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  shift_32(p);
  mv_goto(p, 2);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  p->wk.accel_y = gravity;
  p->wk.speed_x = mv_toward_facing(p, fix(1) * s);
  p->wk.speed_y = fix(5) + fix(2) * s;
  return 0;
}

extern "C" int32_t pl2c_sp22(PLW* p) { return rise_to(p, anim_s(p, 9)); }

// The long jump lands in the recovery; the scroll hold +434 ends with it.
extern "C" int32_t pl2c_sp23(PLW* p) {
  if (dust_landing(p, 7, static_cast<int32_t>(anim_s(p, 12)))) {
    p->scroll_hold = 0;
  } else {
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl2c_sp24(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  shift_32(p);
  mv_goto(p, 5);
  p->wk.accel_y = -0x8000;
  p->wk.speed_x = 0;
  p->wk.speed_y = fix(5);
  return 0;
}

extern "C" int32_t pl2c_sp25(PLW* p) {
  if (!dust_landing(p, 6, 9)) mv_animate(p);
  return 0;
}

extern "C" int32_t pl2c_sp26(PLW* p) {
  if (pl2c_animate_to_end(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Number 4: the command throw ----

extern "C" int32_t pl2c_sp40(PLW* p) {
  mv_goto(p, 1);
  mv_anim(p, 2, 29);
  return 0;
}

// A failed catch plays the miss in the recovery.
extern "C" int32_t pl2c_sp41(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->attacking = 0;
  if (throw_call::catch_check(p, 47) != 0) {
    mv_goto(p, 2);
    move_call::super_add(p, 4);
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    move_call::VorqSnd_pl_vo_Req(p, 8);
    throw_call::catch_hosei1(p);
  } else {
    mv_goto(p, 3);
    mv_anim(p, 2, 30);
  }
  return 0;
}

// The thrower follows the held opponent until the marker lets go.
extern "C" int32_t pl2c_sp42(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    throw_call::catch_hosei1(p);
    return 0;
  }
  p->no_turn = 1;
  mv_goto(p, 3);
  move_call::catch_out(p, 47);
  dm_cnt_calc(p, pl_opponent(p));
  p->wk.facing ^= 1;
  mv_animate(p);
  return 0;
}

// ---- Number 5: the dash super ----

extern "C" int32_t pl2c_sp50(PLW* p) { return mv_super_set_up(p, anim_s(p, 22)); }
extern "C" int32_t pl2c_sp51(PLW* p) { return mv_flash_start(p, mv_marker(p), -20, 68); }
extern "C" int32_t pl2c_sp52(PLW* p) { return flash_off_step_20(p); }

// Value 1 shifts by the current speed, value 2 41 pixels back (and every later shift too).
extern "C" int32_t pl2c_sp53(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.frame_b2 == 1) {
    p->wk.frame_b2 = 0;
    pl_rate_dir_x(p);
  }
  if (p->wk.frame_b2 == 2) {
    p->wk.accel_x = 0;
    p->wk.speed_x = -fix(41);
    p->wk.frame_b2 = 0;
    pl_rate_dir_x(p);
  }
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_speeds(p, mv_toward_facing(p, fix(6)), fix(6), 0, -0x4000);
  mv_goto(p, 4);
  return 0;
}

extern "C" int32_t pl2c_sp54(PLW* p) {
  if (dust_landing(p, 5, static_cast<int32_t>(anim_s(p, 25)))) return 0;
  if (pl_anim_ended(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_toward_facing(p, fix(4));
  }
  mv_animate(p);
  return 0;
}

// ---- Number 6: the level-3 step super ----

extern "C" int32_t pl2c_sp60(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 28);
}

extern "C" int32_t pl2c_sp61(PLW* p) { return mv_flash_start(p, mv_marker(p), -16, 72); }
extern "C" int32_t pl2c_sp62(PLW* p) { return flash_off_step_20(p); }

// A 20-pixel step toward the facing at each marker.
extern "C" int32_t pl2c_sp63(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    pl_opponent(p)->air_reactions = 0;
    play_call::pl_to_normal(p);
  } else if (mv_take_any_marker(p)) {
    pl_rate_dir_x(p);
  }
  return 0;
}

// ---- Number 8: the shell super ----

extern "C" int32_t pl2c_sp80(PLW* p) { return mv_super_set_up(p, 31); }

extern "C" int32_t pl2c_sp81(PLW* p) {
  if (mv_marker(p) != 0) move_call::VorqSnd_pl_vo_Req(p, 32);
  return mv_flash_start(p, mv_marker(p), 32, 96);
}

extern "C" int32_t pl2c_sp82(PLW* p) {
  if (mv_flash_end(p)) pl2c_call::pshl2c_set(p, 0);
  return 0;
}

// The fighter stays frozen in place while its shell lives.
extern "C" int32_t pl2c_sp83(PLW* p) {
  if (p->registered_work == 0) mv_goto(p, 4);
  return 0;
}

// ---- Number 9: the level-3 dive grab ----

extern "C" int32_t pl2c_sp90(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 32);
}

extern "C" int32_t pl2c_sp91(PLW* p) { return mv_flash_start(p, mv_marker(p), -20, 44); }

extern "C" int32_t pl2c_sp92(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  mv_speeds(p, mv_toward_facing(p, fix(4)), 0, 0, -0x8000);
  move_call::VorqSnd_pl_vo_Req(p, 11);
  return 0;
}

// The dive: a guard rebounds it, a hit grabs and rides the shell down, a miss lands.
extern "C" int32_t pl2c_sp93(PLW* p) {
  mv_animate(p);
  int8_t result = static_cast<int8_t>(p->attack_result);
  if (result < 0) {
    mv_speeds(p, mv_toward_facing(p, -fix(3)), fix(6), 0, gravity);
    mv_goto(p, 4);
    mv_anim(p, 2, 33);
    return 0;
  }
  if (result == 1) {
    mv_goto(p, 6);
    throw_call::ok_catch(p);
    p->airborne = 0;
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    dust(p);
    PLW* o = pl_opponent(p);
    o->caught_or_out = 0;
    o->airborne = 0;
    o->crouching = 0;
    pl2c_call::pshl2c_set(p, 1);
    pl2c_call::pls2c_set(p, 5, 0);
    move_call::VorqSnd_pl_vo_Req(p, 31);
    mv_anim(p, 2, 35);
    throw_call::catch_hosei0(p);
    return 0;
  }
  if (result != 0) return 0;
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  dust(p);
  mv_goto(p, 5);
  mv_anim(p, 2, 34);
  return 0;
}

extern "C" int32_t pl2c_sp94(PLW* p) {
  mv_animate(p);
  dust_landing(p, 5, 34);
  return 0;
}

extern "C" int32_t pl2c_sp95(PLW* p) { return mv_animate_then_normal(p); }

// Holds until the shell has come down to the fighter's floor. Without a shell (the pool was
// empty) there is nothing to watch and the move goes on at once.
extern "C" int32_t pl2c_sp96(PLW* p) {
  uint32_t shell = p->registered_work;
  if (shell == 0 || port_at<const WORK>(shell)->y_int == p->floor_y) mv_goto(p, 7);
  return 0;
}

extern "C" int32_t pl2c_sp97(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_flags == 1) {
    p->wk.frame_flags = 0;
    move_call::catch_out(p, 75);
  }
  if (mv_marker(p) == 1) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_toward_facing(p, -fix(3));
    mv_goto(p, 8);
  }
  return 0;
}

// The fighter backs away while the marker is 1.
extern "C" int32_t pl2c_sp98(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    pl_rate_add_x(p);
  } else {
    mv_goto(p, 9);
  }
  return 0;
}

extern "C" int32_t pl2c_sp99(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  p->airborne = 1;
  mv_speeds(p, mv_toward_facing(p, fix(8)), fix(8), 0, gravity);
  mv_goto(p, 10);
  return 0;
}

extern "C" int32_t pl2c_sp9a(PLW* p) {
  if (mv_marker(p) != 0) mv_animate(p);
  dust_landing(p, 11, -1);
  return 0;
}

// ---- Number 10: the guard-cancel leap ----

extern "C" int32_t pl2c_spa0(PLW* p) {
  mv_goto(p, 1);
  mv_anim(p, 2, 36);
  return 0;
}

extern "C" int32_t pl2c_spa1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  shift_32(p);
  mv_goto(p, 2);
  p->wk.speed_x = mv_toward_facing(p, fix(1));
  p->wk.speed_y = fix(7);
  p->wk.accel_y = gravity;
  return 0;
}

extern "C" int32_t pl2c_spa2(PLW* p) { return rise_to(p, 37); }

extern "C" int32_t pl2c_spa3(PLW* p) {
  if (!dust_landing(p, 4, 38)) mv_animate(p);
  return 0;
}

// ---- The special dispatchers ----

PL_SPX(pl2c_sp0, pl2c_sp0_tbl__673)
PL_SPX(pl2c_sp1, pl2c_sp1_tbl__700)
PL_SPX(pl2c_sp2, pl2c_sp2_tbl__736)
PL_SPX(pl2c_sp3, pl2c_sp3_tbl__798)
PL_SPX(pl2c_sp4, pl2c_sp4_tbl__818)
PL_SPX(pl2c_sp5, pl2c_sp5_tbl__843)
PL_SPX(pl2c_sp6, pl2c_sp6_tbl__892)
PL_SPX(pl2c_sp7, pl2c_sp7_tbl__922)
PL_SPX(pl2c_sp8, pl2c_sp8_tbl__934)
PL_SPX(pl2c_sp9, pl2c_sp9_tbl__961)
PL_SPX(pl2c_spa, pl2c_spa_tbl__1048)
