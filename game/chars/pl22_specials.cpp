// Character 0x22's special moves and supers: the rising kick, the projectile, the low flying
// kick that waits for the opponent, the shell super, the dash-and-launch super, the taunt, the
// rapid punches that each press extends, the jumping heel kick, the level-3 super with its
// large shell and rotating object, and the guard-cancel jump attack.
#include "game/chars/grapple.h"
#include "game/chars/pl22.h"

namespace {

namespace f = pl22_field;

constexpr int32_t half = 0x8000, three_eighths = 0x6000;

void shell(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl22_call::pshl22_set(p, kind);
  mv_count_new_shell(p, before);
}

// The landing of these moves: on the floor and on the ground again, the sound and the dust.
void landing(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

// A rising attack's fall: on landing its attack is over and the recovery's first frame plays
// at once; in the air, when `animate_in_air`, the unmarked frames of the fall play.
int32_t fall_to_recovery(PLW* p, bool animate_in_air) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    landing(p);
    p->attacking = 0;
    p->wk.frame_timer = 1;
    mv_animate(p);
  } else if (animate_in_air && mv_marker(p) == 0 && p->wk.speed_y < 0) {
    mv_animate(p);
  }
  return 0;
}

// Take-off on the first unmarked frame after animating.
int32_t take_off_after_marks(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  return 0;
}

// +177 opens the super's flash and its return to 0 closes it, the opponent held for the shell.
int32_t flash_on_value(PLW* p) { return mv_flash_start(p, mv_marker2(p), 0, 58); }

// The punch buttons by strength and the animations by button (none for two buttons at once).
constexpr int16_t light_punch = 0x100, medium_punch = 0x200, heavy_punch = 0x400;
int32_t by_button(int16_t b, int32_t light, int32_t medium, int32_t heavy) {
  switch (b) {
    case light_punch:
      return light;
    case medium_punch:
      return medium;
    case heavy_punch:
      return heavy;
    default:
      return -1;
  }
}
void anim_by_button(PLW* p, int16_t b, int32_t first) {
  int32_t n = by_button(b, first, first + 1, first + 2);
  if (n >= 0) mv_anim(p, 2, static_cast<uint32_t>(n));
}

}  // namespace

// ---- Special 0: rising kick ----

extern "C" int32_t pl22_sp00(PLW* p) {
  mv_advance(p);
  int32_t s = static_cast<int32_t>(mv_strength(p));
  mv_speeds(p, 0x40000 + 0x20000 * s, 0x50000 + 0x20000 * s, -half, -three_eighths);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 5u + mv_strength(p));
  return 0;
}

extern "C" int32_t pl22_sp01(PLW* p) { return take_off_after_marks(p); }

extern "C" int32_t pl22_sp02(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_x <= 0) {
    p->wk.frame_b3 = 0;
    mv_advance(p);
  }
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

extern "C" int32_t pl22_sp03(PLW* p) { return fall_to_recovery(p, true); }

// ---- Special 1: projectile ----

extern "C" int32_t pl22_sp10(PLW* p) { return mv_gauge_start(p, 2); }

extern "C" int32_t pl22_sp11(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m != 0) {
    p->wk.frame_b3 = 0;
    shell(p, m == 2 ? 7 : 0);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 2: low flying kick ----

extern "C" int32_t pl22_sp20(PLW* p) {
  static const int32_t flights[3][2] = {{0x70000, 0xA000}, {0x80000, 0xB000}, {0x90000, 0x10000}};
  p->attack_attribute = 1;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  uint32_t s = mv_strength(p) < 3 ? mv_strength(p) : 2;
  mv_speeds(p, flights[s][0], flights[s][1], 0, -0x1000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 8u + mv_strength(p));
  return 0;
}

extern "C" int32_t pl22_sp21(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// A landing ends the kick on its landing pose, attacked or not.
static bool kick_landed(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  mv_goto(p, 4);
  landing(p);
  mv_anim(p, 2, 15u + mv_strength(p));
  return true;
}

// The kick waits in its pose until the fighters are less than 112 apart.
extern "C" int32_t pl22_sp22(PLW* p) {
  if (kick_landed(p)) return 0;
  int32_t apart = p->wk.x_int - pl_opponent(p)->wk.x_int;
  if (apart < 112 && apart > -112) {
    mv_advance(p);
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl22_sp23(PLW* p) {
  if (kick_landed(p)) return 0;
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

// ---- Special 3: shell super ----

extern "C" int32_t pl22_sp30(PLW* p) { return mv_super_set_up(p, 11u + mv_strength(p)); }
extern "C" int32_t pl22_sp31(PLW* p) { return flash_on_value(p); }

extern "C" int32_t pl22_sp32(PLW* p) {
  mv_value_flash_end(p);
  return 0;
}

// Marker 1 fires kind s + 1, any other s + 4, on frames that carry no flag.
extern "C" int32_t pl22_sp33(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  int8_t m = mv_marker(p);
  if (p->wk.frame_flags != 0 || m == 0) return 0;
  p->wk.frame_b3 = 0;
  shell(p, static_cast<int32_t>(mv_strength(p)) + (m == 1 ? 1 : 4));
  return 0;
}

// ---- Special 4: dash-and-launch super ----

extern "C" int32_t pl22_sp40(PLW* p) { return mv_super_set_up(p, 34u + mv_strength(p)); }

extern "C" int32_t pl22_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    mv_flash_on(p, -48, 48);
    mv_advance(p);
  }
  return 0;
}

// The flash over, the dash of s + 1 marked frames at 2.5.
extern "C" int32_t pl22_sp42(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  p->wk.accel_x = 0;
  p->wk.timer0 = static_cast<int16_t>(mv_strength(p) + 1);
  p->wk.speed_x = mv_toward_facing(p, 0x28000);
  return 0;
}

extern "C" int32_t pl22_sp43(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) {
    pl_rate_add_x(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  if (p->wk.timer0-- == 1) {
    mv_advance(p);
    mv_anim(p, 2, 37u + mv_strength(p));
  }
  return 0;
}

// The launch: +177 carries the fighter forward on every frame it lasts; the shells leave on the
// markers; at the end the leap.
extern "C" int32_t pl22_sp44(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) mv_move_forward(p, mv_marker2(p));
  int8_t m = mv_marker(p);
  if (m != 0) {
    shell(p, m == 2 ? 9 : 8);
    p->wk.frame_b3 = 0;
  }
  if (!pl_anim_ended(p)) return 0;
  static const int32_t leaps[3][2] = {{0x50000, 0x60000}, {0x68000, 0x78000}, {0x80000, 0x90000}};
  uint32_t s = mv_strength(p) < 3 ? mv_strength(p) : 2;
  p->airborne = 1;
  mv_advance(p);
  mv_speeds(p, leaps[s][0], leaps[s][1], -half, -three_eighths);
  mv_anim(p, 2, 43u + mv_strength(p));
  return 0;
}

extern "C" int32_t pl22_sp45(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  return 0;
}

// The rise forward; once spent the opponent's air reactions are reset for the last hits.
extern "C" int32_t pl22_sp46(PLW* p) {
  mv_animate(p);
  pl_rate_dir(p);
  if (p->wk.speed_x > 0) return 0;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  mv_anim(p, 2, 46u + mv_strength(p));
  pl_opponent(p)->air_reactions = 0;
  return 0;
}

extern "C" int32_t pl22_sp47(PLW* p) {
  mv_animate(p);
  pl_rate_dir(p);
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 0;
    pl22_call::pls22_set(p, 4, 0);
  }
  if (!mv_landed(p)) return 0;
  p->attacking = 0;
  mv_advance(p);
  landing(p);
  mv_anim(p, 2, 53);
  return 0;
}

// ---- Special 5: taunt ----

extern "C" int32_t pl22_sp50(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 14);
  return 0;
}

// ---- Special 6: rapid punches ----

extern "C" int32_t pl22_sp60(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  const int32_t* r = MV_STRENGTH_ROW(int32_t, sp6_spd_tbl__657, 2, mv_strength(p));
  if (r != nullptr) {
    p->wk.speed_x = r[0];
    p->wk.accel_x = r[1];
  }
  mv_anim(p, 2, 25u + mv_strength(p));
  return 0;
}

// The punches begin: the strength's button, six more presses allowed.
extern "C" int32_t pl22_sp61(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(16 - 2 * static_cast<int32_t>(mv_strength(p)));
  f::button::set(p, static_cast<int16_t>(light_punch << mv_strength(p)));
  f::pending::set(p, 0);
  f::presses_left::set(p, 6);
  return 0;
}

// Each frame: a press (a human's new punch buttons, a CPU's heavy punch at the rate of its
// level) re-arms the timer and asks for one more punch at the current one's end; a frame
// without one counts the timer down and, once it has run out, the finish plays. Presses beyond
// the six stop the countdown; against a knocked-out opponent none counts.
extern "C" int32_t pl22_sp62(PLW* p) {
  mv_animate(p);
  if (p->wk.speed_x > 0) {
    pl_rate_dir_x(p);
  } else {
    pl_rate_clr_x(p);
  }
  int16_t press;
  if (p->cpu == 0) {
    press = static_cast<int16_t>(p->lever_opponent[lever_pressed] & 0x700);
  } else {
    press = (Rnd() & 31) < p->cpu_difficulty ? heavy_punch : 0;
  }
  f::pressed::set(p, press);
  if (pl_opponent(p)->vitality < 0) {
    press = 0;
    f::pressed::set(p, 0);
  }
  if (press != 0) {
    if (f::presses_left::get(p) != 0) {
      int32_t t = by_button(press, 16, 14, 12);
      if (t >= 0) p->wk.timer0 = static_cast<int16_t>(t);
      f::pending::set(p, 1);
      f::button::set(p, press);
    }
  } else if (p->wk.timer0 == 0) {
    mv_advance(p);
    anim_by_button(p, f::button::get(p), 31);
  } else {
    p->wk.timer0--;
  }
  if (pl_anim_ended(p) && f::pending::get(p) != 0) {
    f::pending::set(p, 0);
    uint8_t left = f::presses_left::get(p);
    f::presses_left::set(p, left != 0 ? static_cast<uint8_t>(left - 1) : 0);
    anim_by_button(p, f::button::get(p), 28);
  }
  return 0;
}

extern "C" int32_t pl22_sp63(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  mv_animate(p);
  return 0;
}

// ---- Special 7: jumping heel kick ----

extern "C" int32_t pl22_sp70(PLW* p) { return mv_gauge_start(p, 19); }

extern "C" int32_t pl22_sp71(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  static const int32_t jumps[3][3] = {{0x6C000, -0x7000, 0x40000}, {0x70000, -half, 0x50000}, {0x78000, -half, 0x60000}};
  uint32_t s = mv_strength(p) < 3 ? mv_strength(p) : 2;
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  mv_speeds(p, mv_toward_facing(p, jumps[s][2]), jumps[s][0], 0, jumps[s][1]);
  return 0;
}

extern "C" int32_t pl22_sp72(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    landing(p);
    mv_anim(p, 2, 22u + mv_strength(p));
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    pl22_call::pls22_set(p, 4, 0);
  }
  return 0;
}

// ---- Special 8: level-3 shell super ----

extern "C" int32_t pl22_sp80(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 49);
}

extern "C" int32_t pl22_sp81(PLW* p) { return flash_on_value(p); }

extern "C" int32_t pl22_sp82(PLW* p) {
  if (mv_value_flash_end(p)) p->countdown_321 = static_cast<uint8_t>(p->countdown_321 + 4);
  return 0;
}

extern "C" int32_t pl22_sp83(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 0;
    p->wk.timer0 = 88;
    mv_advance(p);
    shell(p, 11);
  } else if (mv_marker(p) == 2) {
    p->wk.frame_b3 = 0;
    pl22_call::pls22_cyc_set(p, 0);
  }
  return 0;
}

namespace {

// The shell of +940 still lives and stands paused (its +334 counting down).
bool shell_paused(const PLW* p) {
  uint32_t s = p->registered_work;
  if (s == 0 || !port_in_module(s, sizeof(HITCK_WORK))) return false;
  const HITCK_WORK* w = port_at<const HITCK_WORK>(s);
  return w->wk.live != 0 && w->hit_data333[1] != 0;
}

}  // namespace

// The fighter stands still with its paused shell; the recovery once the timer ran out and the
// shell is gone.
extern "C" int32_t pl22_sp84(PLW* p) {
  if (shell_paused(p)) return 0;
  mv_animate(p);
  if (p->wk.timer0-- <= 1 && p->registered_work == 0) {
    mv_advance(p);
    mv_anim(p, 2, 50);
  }
  return 0;
}

// ---- Special 9: guard-cancel jump attack ----

extern "C" int32_t pl22_sp90(PLW* p) {
  mv_speeds(p, 0x60000, 0x70000, -half, -three_eighths);
  mv_advance(p);
  mv_anim(p, 2, 51);
  return 0;
}

extern "C" int32_t pl22_sp91(PLW* p) { return take_off_after_marks(p); }

extern "C" int32_t pl22_sp92(PLW* p) {
  pl_rate_dir(p);
  if (p->wk.speed_x <= 0) {
    mv_advance(p);
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl22_sp93(PLW* p) { return fall_to_recovery(p, false); }

// ---- Dispatchers ----

PL_SPX(pl22_sp0, pl22_sp0_tbl__416)
PL_SPX(pl22_sp1, pl22_sp1_tbl__456)
PL_SPX(pl22_sp2, pl22_sp2_tbl__477)
PL_SPX(pl22_sp3, pl22_sp3_tbl__524)
PL_SPX(pl22_sp4, pl22_sp4_tbl__561)
PL_SPX(pl22_sp5, pl22_sp5_tbl__643)
PL_SPX(pl22_sp6, pl22_sp6_tbl__652)
PL_SPX(pl22_sp7, pl22_sp7_tbl__722)
PL_SPX(pl22_sp8, pl22_sp8_tbl__752)
PL_SPX(pl22_sp9, pl22_sp9_tbl__794)
