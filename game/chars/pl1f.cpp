// Character 0x1f's moves. Most of them are character 0x11's, step for step, and call its steps:
// the kicks, the throw, the plain intro, the rising attack, the projectile, the taunt, the
// command throw, most of the three-hit rush and the grabbing super. Its own: the medium punch's
// target combo (0x11's follow-up step) with a nearer heavy punch, the win pose with its voice,
// the rush's speeds and its second hit's window, the dashing grab's times and release row, the
// jumping rush super and the guard-cancel attack.
#include "game/chars/pl1f.h"

#include "game/chars/grapple.h"
#include "game/chars/pl11.h"
#include "game/chars/rush_super.h"
#include "game/chars/step_timers.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl1f_call {

port_named<void(PLW*, int32_t)> pls1f_set{"pls1f_set"};

}  // namespace pl1f_call

namespace {

namespace f = pl1f_field;

uint32_t strength(const PLW* p) { return mv_strength(p); }
uint32_t plus_s(uint32_t base, const PLW* p) { return base + strength(p); }

// The rush's first two hits: the dash speeds on the marker, then on along x while marked.
int32_t rush_start(PLW* p) {
  if (mv_marker(p) != 0) {
    f::sub_step::set(p, 1);
    brimsa1f_rate_set(p);
  }
  mv_animate(p);
  return 0;
}

// The window of the next hit, while the frame value is set: a CPU player asks by its script's
// count; the request starts hit `step` + 1 on animation `anim_base` + s at once.
bool next_hit(PLW* p, bool cpu_wants, bool clear_request, uint32_t anim_base, uint8_t step) {
  if (p->wk.frame_b2 == 0) return false;
  if (p->cpu != 0) f::follow_up::set(p, cpu_wants ? 1 : 0);
  if (f::follow_up::get(p) == 0) return false;
  f::sub_step::set(p, 0);
  if (clear_request) f::follow_up::set(p, 0);
  mv_goto(p, step);
  brimsa1f_rate_set(p);
  mv_anim(p, 2, plus_s(anim_base, p));
  return true;
}

int32_t rush_window(PLW* p, bool cpu_wants, bool clear_request, uint32_t anim_base, uint8_t step) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!next_hit(p, cpu_wants, clear_request, anim_base, step)) mv_animate(p);
  return 0;
}

// Frame value 2 of the jumping rush makes the character's object once.
void object_on_value_2(PLW* p) {
  if (mv_marker2(p) != 2) return;
  p->wk.frame_b2 = 0;
  pl1f_call::pls1f_set(p, 4);
}

// The jump moves itself along the facing by the old speed.
void rush_move(PLW* p) { pl_rate_dir_x(p); }

}  // namespace

// ---- The rush's speeds ----

int32_t brimsa1f_rate_set(PLW* p) {
  const int32_t* row = MV_STRENGTH_ROW(int32_t, brimsa1f_rate_tbl__553, 2, strength(p));
  if (row) {
    p->wk.speed_x = row[0];
    p->wk.accel_x = row[1];
  }
  move_call::rate_x_dir(p);
  return 0;
}

// The jump of the third hit: 0x11's.
int32_t brimsa1f_rate_set2(PLW* p) { return dusmarl11_rate_set2(p); }

// ---- Normals ----

// The light and medium punches are 0x11's (the medium one without forward opens the target
// combo in step 2); the heavy one is near under 62.
int32_t pl1f_nml_p00(PLW* p) {
  if (strength(p) != 2) return pl11_nml_p00(p);
  mv_goto(p, 1);
  move_call::pl_atck_nml(p, p->distance < 62 ? 4 : 5);
  return 0;
}

int32_t pl1f_nml_p02(PLW* p) { return pl11_nml_p02(p); }
int32_t pl1f_nml_k00(PLW* p) { return pl11_nml_k00(p); }
int32_t pl1f_sit_p00(PLW* p) { return pl11_sit_p00(p); }
int32_t pl1f_sit_k00(PLW* p) { return pl11_sit_k00(p); }

// ---- Throw, intro ----

int32_t pl1f_nage0(PLW* p) { return pl11_nage0(p); }
int32_t pl1f_nage1(PLW* p) { return pl11_nage1(p); }

int32_t pl1f_appear0(PLW* p) { return pl11_appear0(p); }
int32_t pl1f_appear1(PLW* p) { return mv_intro_voice(p, 0, 2); }
int32_t pl1f_appear2(PLW* p) { return pl11_appear3(p); }

// ---- Win pose ----

int32_t pl1f_win0(PLW* p) { return pl11_win0(p); }
int32_t pl1f_win1(PLW* p) { return mv_win_wait(p); }

// Voice 18, or on an odd draw 19 unless the opponent is 0x10.
int32_t pl1f_win2(PLW* p) {
  mv_advance(p);
  int32_t voice = 18;
  if ((Rnd() & 1) == 1 && pl_opponent(p)->wk.char_id != 0x10) voice = 19;
  move_call::VorqSnd_pl_vo_Req(p, voice);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_003F0C28);
  return 0;
}

int32_t pl1f_win3(PLW* p) { return mv_win_score(p); }

// ---- Special-move dispatchers: the grabs place the held opponent after each step ----

PL_SPX(pl1f_sp0, pl1f_sp0_tbl__350)
PL_SPX(pl1f_sp1, pl1f_sp1_tbl__390)
PL_SPX(pl1f_sp2, pl1f_sp2_tbl__405)
PL_SPX_WITH(pl1f_sp3, pl1f_sp3_tbl__414, mv_spx_then_hosei)
PL_SPX(pl1f_sp4, pl1f_sp4_tbl__447)
PL_SPX_WITH(pl1f_sp5, pl1f_sp5_tbl__566, mv_spx_then_hosei)
PL_SPX_WITH(pl1f_sp6, pl1f_sp6_tbl__630, mv_spx_then_hosei)
PL_SPX(pl1f_sp7, pl1f_sp7_tbl__746)
PL_SPX(pl1f_sp8, pl1f_sp8_tbl__814)

// ---- Special 0: the rising attack; 1: the projectile; 2: the taunt; 3: the command throw ----

int32_t pl1f_sp00(PLW* p) { return pl11_sp00(p); }
int32_t pl1f_sp01(PLW* p) { return pl11_sp01(p); }
int32_t pl1f_sp02(PLW* p) { return pl11_sp02(p); }
int32_t pl1f_sp03(PLW* p) { return pl11_sp03(p); }

int32_t pl1f_sp10(PLW* p) { return pl11_sp10(p); }
// The live-shell count goes up only for a shell that was made.
int32_t pl1f_sp11(PLW* p) { return pl11_sp11(p); }

int32_t pl1f_sp20(PLW* p) { return pl11_sp20(p); }

int32_t pl1f_sp30(PLW* p) { return pl11_sp30(p); }
int32_t pl1f_sp31(PLW* p) { return pl11_sp31(p); }
int32_t pl1f_sp32(PLW* p) { return pl11_sp32(p); }
int32_t pl1f_sp33(PLW* p) { return pl11_sp33(p); }

// ---- Special 4: the three-hit rush; each hit's steps by the sub-step +962 ----

int32_t pl1f_sp40(PLW* p) { return pl11_sp40(p); }
int32_t pl1f_sp41(PLW* p) { return mv_cell(MV_STEP_TABLE(pl1f_sp41_tbl__458), f::sub_step::get(p), p); }
int32_t pl1f_sp42(PLW* p) { return mv_cell(MV_STEP_TABLE(pl1f_sp42_tbl__492), f::sub_step::get(p), p); }
int32_t pl1f_sp43(PLW* p) { return mv_cell(MV_STEP_TABLE(pl1f_sp43_tbl__528), f::sub_step::get(p), p); }

int32_t pl1f_sp410(PLW* p) { return rush_start(p); }
int32_t pl1f_sp411(PLW* p) { return pl11_sp411(p); }
int32_t pl1f_sp412(PLW* p) { return rush_window(p, p->step_timer > 0, true, 15, 2); }

// The second hit starts with no contact counted.
int32_t pl1f_sp420(PLW* p) {
  p->attack_result = 0;
  return rush_start(p);
}

// Its dash's end after a hit clears the opponent's airborne reactions +387.
int32_t pl1f_sp421(PLW* p) {
  if (mv_marker(p) != 0) {
    pl_rate_add_x(p);
  } else {
    f::sub_step::set(p, 2);
    if (p->attack_result == 1) pl_opponent(p)->air_reactions = 0;
  }
  mv_animate(p);
  return 0;
}

// A CPU player takes the third hit only with a count of exactly 2; the request stays set.
int32_t pl1f_sp422(PLW* p) { return rush_window(p, p->step_timer == 2, false, 18, 3); }

int32_t pl1f_sp430(PLW* p) { return pl11_sp430(p); }
int32_t pl1f_sp431(PLW* p) { return pl11_sp431(p); }
int32_t pl1f_sp432(PLW* p) { return pl11_sp432(p); }

// ---- Special 5: the dashing grab ----

int32_t pl1f_sp50(PLW* p) {
  mv_advance(p);
  const int16_t* time = MV_STRENGTH_ROW(int16_t, sp5_time_tbl__571, 1, strength(p));
  if (time) p->wk.timer0 = *time;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x60000;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, plus_s(24, p));
  return 0;
}

// The dash begins on the first unmarked frame (the marker is left as it is).
int32_t pl1f_sp51(PLW* p) {
  if (mv_marker(p) == 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl1f_sp52(PLW* p) { return pl11_sp52(p); }
int32_t pl1f_sp54(PLW* p) { return pl11_sp54(p); }

int32_t pl1f_sp56(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  down_call::cam_shake_set(1);
  pl11_call::exp11_set(p, 0, -82, 7);
  move_call::ef_sp_gr_hit_set(p, -85, 0);
  move_call::catch_out(p, static_cast<int32_t>(plus_s(79, p)));
  return 0;
}

int32_t pl1f_sp57(PLW* p) { return pl11_sp57(p); }

// ---- Special 6: the grabbing super ----

int32_t pl1f_sp60(PLW* p) { return pl11_sp60(p); }
int32_t pl1f_sp61(PLW* p) { return pl11_sp61(p); }
int32_t pl1f_sp62(PLW* p) { return pl11_sp62(p); }
int32_t pl1f_sp63(PLW* p) { return pl11_sp63(p); }
int32_t pl1f_sp64(PLW* p) { return pl11_sp64(p); }
int32_t pl1f_sp65(PLW* p) { return pl11_sp65(p); }
int32_t pl1f_sp66(PLW* p) { return pl11_sp66(p); }
int32_t pl1f_sp67(PLW* p) { return pl11_sp67(p); }

// ---- Special 7: the jumping rush super ----

int32_t pl1f_sp70(PLW* p) {
  p->wk.accel_x = -0x8000;
  p->wk.speed_x = 0x80000;
  return mv_super_set_up(p, plus_s(62, p));
}

int32_t pl1f_sp71(PLW* p) { return mv_flash_start(p, mv_marker(p), -16, 41); }

// The run-up: a marker with bit 7 starts the jump from the strength's row; other markers but 2
// hold the run for the frame.
int32_t pl1f_sp72(PLW* p) {
  mv_animate(p);
  object_on_value_2(p);
  int8_t m = mv_marker(p);
  if ((m & 0x80) != 0) {
    p->wk.accel_x = -0x8000;
    p->wk.accel_y = -0x6000;
    mv_advance(p);
    const int32_t* row = MV_STRENGTH_ROW(int32_t, pl1f_sp72_tbl__761, 2, strength(p));
    if (row) {
      p->wk.speed_x = row[0];
      p->wk.speed_y = row[1];
    }
    return 0;
  }
  if (m == 0 || m == 2) mv_rush_run_up(p, m);
  return 0;
}

// The jump: off the ground on the first unmarked frame, rising under its own gravity, until
// the x speed runs out.
int32_t pl1f_sp73(PLW* p) {
  if (p->wk.speed_x < 0) {
    mv_advance(p);
  } else {
    if (mv_marker(p) == 0) {
      if (p->airborne == 0) {
        p->airborne = 1;
        play_call::ef_jmp_set(p);
      }
      pl_rate_add_y(p);
    }
    rush_move(p);
  }
  mv_animate(p);
  object_on_value_2(p);
  return 0;
}

int32_t pl1f_sp74(PLW* p) {
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl1f_sp75(PLW* p) {
  pl_rate_add_y(p);
  if (!mv_landed(p)) {
    if (mv_marker(p) == 0) mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  mv_advance(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::land_pos_set(p);
  p->attacking = 0;
  mv_anim(p, 2, plus_s(65, p));
  return 0;
}

// ---- Special 8: the guard-cancel attack ----

int32_t pl1f_sp80(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 68);
  return 0;
}
