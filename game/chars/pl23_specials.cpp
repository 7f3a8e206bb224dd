// Character 0x23's special moves and supers: the rush whose marked hit repeats by strength, the
// leaping attack, the dash with its chain of hits, the shell return (and the entry the fight
// resolution calls when a shell meets its counter frame), the counter stance that can be held,
// the super rush that grabs on a connecting last hit, the lunging super, the taunt and the
// guard-cancel attack.
#include "game/chars/grapple.h"
#include "game/chars/pl0a.h"
#include "game/chars/pl23.h"
#include "game/player/counter_calls.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"

namespace {

namespace f = pl23_field;

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }

// The speeds of the moves by strength; a strength above 2 leaves the value as it was.
void by_strength(const PLW* p, int32_t& field, const int32_t (&values)[3]) {
  if (mv_strength(p) <= 2) field = values[mv_strength(p)];
}

constexpr int32_t rush_speed[3] = {0, 0x10000, 0x18000};
constexpr int32_t leap_speed_x[3] = {0x3C000, 0x4C000, 0x60000};
constexpr int32_t leap_speed_y[3] = {0x60000, 0x68000, 0x80000};
constexpr int32_t leap_gravity[3] = {-0x7000, -0x7000, -0x8000};
constexpr int32_t dash_speed[3] = {0x60000, 0xC0000, 0xC0000};

// A stance key of the strength; none past the table, so the hold is never kept.
uint16_t stance_keys(const PLW* p) {
  uint32_t s = mv_strength(p);
  return s < port_data_size_sp4key_tbl__525 / 2 ? sp4key_tbl__525[s] : 0;
}

// The lunging super moves x by its signed marker, along the facing.
void marker_shift(PLW* p) {
  int8_t m = mv_marker(p);
  if (m == 0) return;
  p->wk.frame_b3 = 0;
  mv_move_forward(p, m);
}

}  // namespace

PL_SPX(pl23_sp0, pl23_sp0_tbl__404)
PL_SPX(pl23_sp1, pl23_sp1_tbl__429)
PL_SPX(pl23_sp2, pl23_sp2_tbl__457)
PL_SPX(pl23_sp3, pl23_sp3_tbl__490)
PL_SPX(pl23_sp4, pl23_sp4_tbl__516)
PL_SPX(pl23_sp6, pl23_sp6_tbl__616)
PL_SPX(pl23_sp7, pl23_sp7_tbl__672)
PL_SPX(pl23_sp8, pl23_sp7_tbl__688)

// The super rush voices its frames after every step.
extern "C" int32_t pl23_sp5(PLW* p) {
  mv_spx(MV_STEP_TABLE(pl23_sp5_tbl__554), p);
  pl23_se_set(p);
  return 0;
}

// ---- Move 0, rush ----

extern "C" int32_t pl23_sp00(PLW* p) {
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(mv_strength(p) + 1);
  by_strength(p, p->wk.speed_x, rush_speed);
  p->wk.accel_x = 0;
  if (pl_opponent(p)->cpu_difficulty > 17) p->attack_attribute = 1;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p));
  pl23_se_init(p);
  return 0;
}

extern "C" int32_t pl23_sp01(PLW* p) {
  if (p->wk.frame_b2 != 0) pl_rate_dir_x(p);
  mv_animate(p);
  pl23_se_set(p);
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    if (p->wk.timer0-- == 1) {
      mv_advance(p);
      mv_anim(p, 2, mv_strength(p) + 3);
    }
  }
  return 0;
}

// ---- Move 1, leaping attack ----

extern "C" int32_t pl23_sp10(PLW* p) { return mv_gauge_start(p, 6); }

extern "C" int32_t pl23_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  by_strength(p, p->wk.speed_x, leap_speed_x);
  by_strength(p, p->wk.speed_y, leap_speed_y);
  by_strength(p, p->wk.accel_y, leap_gravity);
  p->wk.accel_x = 0;
  if (p->wk.facing == 0) p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x));
  grab_call::VorqSnd_cm_vo_Req(p, 60);
  voice(p, 27);
  return 0;
}

extern "C" int32_t pl23_sp12(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_land(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, mv_strength(p) + 9);
  voice(p, 42);
  return 0;
}

// ---- Move 2, dash ----

extern "C" int32_t pl23_sp20(PLW* p) {
  mv_advance(p);
  by_strength(p, p->wk.speed_x, dash_speed);
  p->wk.accel_x = 0;
  move_call::super_add(p, 4);
  mv_anim(p, 2, mv_strength(p) + 12);
  return 0;
}

extern "C" int32_t pl23_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  mv_advance(p);
  grab_call::VorqSnd_cm_vo_Req(p, 62);
  voice(p, 12);
  voice(p, 40);
  return 0;
}

extern "C" int32_t pl23_sp22(PLW* p) {
  mv_animate(p);
  pl_rate_dir_x(p);
  if (mv_marker(p) == 1) mv_advance(p);
  return 0;
}

extern "C" int32_t pl23_sp23(PLW* p) {
  mv_animate(p);
  switch (mv_marker(p)) {
    case 2:
      voice(p, 25);
      voice(p, 40);
      break;
    case 3:
      voice(p, 40);
      break;
    case 4:
      mv_advance(p);
      voice(p, 25);
      voice(p, 42);
      break;
    default:
      break;
  }
  p->wk.frame_b3 = 0;
  return 0;
}

// ---- Move 3, shell return ----

extern "C" int32_t pl23_sp30(PLW* p) {
  f::flag::set(p, 0);
  p->crouching = 0;
  return mv_gauge_start(p, 15);
}

extern "C" int32_t pl23_sp31(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    voice(p, 42);
  } else if (mv_take_marker(p, 3)) {
    mv_advance(p);
    if (f::flag::get(p) == 1) {
      voice(p, 28);
      f::flag::set(p, 0);
    }
  }
  return 0;
}

// A shell met the return's counter frame: a new shell of this fighter goes back; the incoming
// one dies only when it still carries its hit flags.
extern "C" void pl23_golf_set(PLW* p, PLW* shell) {
  f::flag::set(p, 1);
  p->attacking = 1;
  grab_call::VorqSnd_cm_vo_Req(p, 42);
  pl23_call::pshl23_set(p, reinterpret_cast<HITCK_WORK*>(shell));
  counter_shell_die(reinterpret_cast<HITCK_WORK*>(shell));
}

// ---- Move 4, counter stance ----

extern "C" int32_t pl23_sp40(PLW* p) {
  p->wk.timer0 = 16;
  p->wk.timer1 = 60;
  mv_advance(p);
  move_call::super_add(p, 4);
  f::flag::set(p, 0);
  f::countered::set(p, 0);
  mv_anim(p, 2, mv_strength(p) + 18);
  return 0;
}

// At least 16 frames; held (the strength's keys in +518) up to 60 more.
extern "C" int32_t pl23_sp41(PLW* p) {
  mv_animate(p);
  if (f::flag::get(p) == 0 && mv_marker(p) == 1) {
    f::flag::set(p, 1);
    p->wk.frame_b3 = 0;
    voice(p, 43);
    voice(p, 6);
  }
  if ((static_cast<uint16_t>(p->input_copy) & stance_keys(p)) == 0) p->wk.timer1 = 0;
  bool ends;
  if (p->wk.timer0 != 0) {
    ends = p->wk.timer0-- == 1 && p->wk.timer1 == 0;
  } else {
    ends = p->wk.timer1 == 0 || p->wk.timer1-- == 1;
  }
  if (!ends) return 0;
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  mv_advance(p);
  voice(p, 44);
  mv_anim(p, 2, mv_strength(p) + 21);
  return 0;
}

extern "C" int32_t pl23_sp42(PLW* p) {
  pl_suki_move(p);
  if (!mv_take_marker(p, 1)) return 0;
  voice(p, 42);
  if (f::countered::get(p) == 0) voice(p, 10);
  f::flag::set(p, 0);
  f::countered::set(p, 0);
  return 0;
}

// ---- Move 5, super rush ----

extern "C" int32_t pl23_sp50(PLW* p) {
  pl23_se_init(p);
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(mv_strength(p) + 3);
  move_call::combo_calc(p);
  mv_anim(p, 2, mv_strength(p) + 28);
  return 0;
}

extern "C" int32_t pl23_sp51(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 == 0) return 0;
  mv_advance(p);
  mv_flash_on(p, -40, 96);
  return 0;
}

extern "C" int32_t pl23_sp52(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

// The last counted hit: heavy goes on to the grab test, light and medium to the recovery.
extern "C" int32_t pl23_sp53(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    pl23_call::efct23_smoke_set(p);
  } else if (mv_take_marker(p, 1) && p->wk.timer0-- == 1) {
    p->attack_result = 0;
    mv_goto(p, mv_strength(p) == 2 ? 4 : 6);
    mv_anim(p, 2, mv_strength(p) + 31);
  }
  return 0;
}

extern "C" int32_t pl23_sp54(PLW* p) {
  if (mv_take_marker(p, 1)) {
    if (p->attack_result == 1) {
      mv_advance(p);
      pl_opponent(p)->air_reactions = 0;
      throw_call::ok_catch(p);
      mv_anim(p, 2, 34);
      throw_call::catch_hosei0(p);
      voice(p, 25);
    } else {
      mv_goto(p, 6);
    }
  }
  if (mv_take_marker(p, 2)) p->attack_result = 0;
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl23_sp55(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) {
    throw_call::catch_hosei0(p);
    return 0;
  }
  p->attack_result = 0;
  mv_goto(p, static_cast<uint8_t>(p->wk.rtn[2] + 2));
  move_call::catch_out(p, 56);
  return 0;
}

extern "C" int32_t pl23_sp57(PLW* p) {
  pl_suki_move(p);
  if (mv_take_marker(p, 1)) pl0a_call::ef_phit_sup_set(p, 8, 190);
  return 0;
}

// ---- Move 6, lunging super ----

extern "C" int32_t pl23_sp60(PLW* p) {
  mv_super_set_up(p, mv_strength(p) + 35);
  pl23_se_init(p);
  return 0;
}

extern "C" int32_t pl23_sp61(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 1) return 0;
  mv_advance(p);
  mv_flash_on(p, 12, 68);
  return 0;
}

extern "C" int32_t pl23_sp62(PLW* p) { return pl23_sp52(p); }

extern "C" int32_t pl23_sp63(PLW* p) {
  mv_animate(p);
  pl23_se_set(p);
  marker_shift(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 2, mv_strength(p) + 38);
  }
  return 0;
}

extern "C" int32_t pl23_sp64(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 1) return 0;
  p->wk.frame_b2 = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x120000;
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl23_sp65(PLW* p) {
  mv_animate(p);
  pl_rate_dir_x(p);
  if (p->wk.frame_b2 != 1) return 0;
  p->wk.frame_b2 = 0;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  mv_advance(p);
  return 0;
}

extern "C" int32_t pl23_sp66(PLW* p) {
  pl_suki_move(p);
  marker_shift(p);
  pl23_se_set(p);
  return 0;
}

// ---- Move 7, taunt (its second step also ends both rival intros) ----

extern "C" int32_t pl23_sp70(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  p->wk.timer0 = 102;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 24);
  return 0;
}

extern "C" int32_t pl23_sp71(PLW* p) {
  if (p->wk.timer0-- == 1) {
    mv_advance(p);
    mv_anim(p, 2, 25);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 8, guard-cancel attack ----

extern "C" int32_t pl23_sp80(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 41);
  pl23_se_init(p);
  return 0;
}

extern "C" int32_t pl23_sp81(PLW* p) {
  pl_suki_move(p);
  pl23_se_set(p);
  return 0;
}
