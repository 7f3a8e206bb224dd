// Character 0x29's ground moves: the kicks with the stepping medium one, the lunging heavy
// crouching punch that stops without sliding back, the throws (the heavy punch's turns about
// and shakes the ground), the intros with the lines against 0x12 and the rival one against 0x16,
// and the win poses chosen by the super that finished the round.
#include "game/chars/pl29.h"

#include "game/chars/grapple.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/player/round_end.h"

namespace pl29_call {

port_routine<void(PLW*, int32_t, int32_t)> pshl29_set{::pshl29_set, ::pshl29_set};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls29_set{"pls29_set"};
port_named<int32_t(PLW*)> pl29_sp4_key_ck{"pl29_sp4_key_ck"};
port_named<int32_t(PLW*)> pl29_sp6_key_ck{"pl29_sp6_key_ck"};

}  // namespace pl29_call

namespace {

constexpr uint8_t speaks_to_12 = 0x12;

bool opponent_is(const PLW* p, uint8_t c) { return pl_opponent(p)->wk.char_id == c; }

int32_t attack(PLW* p, int32_t number) {
  move_call::pl_atck_nml(p, number);
  return 0;
}

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }

}  // namespace

// ---- Normals (d the distance +514) ----

extern "C" int32_t pl29_nml_k00(PLW* p) {
  int16_t d = p->distance;
  mv_advance(p);
  switch (mv_strength(p)) {
    case 0:
      return attack(p, d >= 48 ? 7 : 6);
    case 1:
      if (mv_forward_held(p)) {
        p->wk.accel_x = 0;
        p->wk.speed_x = 0x10000;
        mv_goto(p, 2);
        pl_rate_dir_x(p);
        return attack(p, 30);
      }
      return attack(p, d >= 48 ? 9 : 8);
    case 2:
      return attack(p, d > 51 ? 11 : 10);
    default:
      return 0;
  }
}
extern "C" int32_t pl29_nml_k01(PLW* p) { return pl_atck_move(p); }

// The stepping kick moves forward on its marker-1 frames.
extern "C" int32_t pl29_nml_k02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) == 1) pl_rate_dir_x(p);
  return 0;
}

extern "C" int32_t pl29_sit_p00(PLW* p) {
  mv_advance(p);
  switch (mv_strength(p)) {
    case 0:
      return attack(p, 12);
    case 1:
      return attack(p, 13);
    case 2:
      p->wk.accel_x = -0x3C000;
      p->wk.speed_x = 0xC0000;
      mv_goto(p, 2);
      return attack(p, 14);
    default:
      return 0;
  }
}
extern "C" int32_t pl29_sit_p01(PLW* p) { return pl_atck_move(p); }

// The lunge decelerates on its marker-1 frames and stops once the speed has crossed zero.
extern "C" int32_t pl29_sit_p02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) != 1) return 0;
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  pl_rate_dir_x(p);
  return 0;
}

// ---- Throws (+476: 0 heavy punch, turning about, with the ground hit) ----

// The start is 0x25's: the heavy punch's turns the thrower about on 2/1, the other plays 2/2.
extern "C" int32_t pl29_nage0(PLW* p) { return pl25_nage0(p); }

extern "C" int32_t pl29_nage1(PLW* p) {
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 0;
    mv_goto(p, 2);
    move_call::catch_out(p, p->throw_kind != 0 ? 74 : 73);
    return 0;
  }
  mv_animate(p);
  if (!mv_take_marker(p, 2)) return 0;
  if (p->throw_kind != 0) {
    down_call::catch_dm_calc(p, 76);
    move_call::ef_phit_set(p, -36, 76);
  } else {
    down_call::catch_dm_calc(p, 75);
    down_call::cam_shake_set(0);
    move_call::ef_sp_gr_hit_set(p, 64, 0);
    pl_down3_sd(p, 0);
  }
  return 0;
}

extern "C" int32_t pl29_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->throw_kind == 0) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Intros ----

// The side that won the last round has none, except against 0x12.
extern "C" int32_t pl29_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner) && !opponent_is(p, speaks_to_12)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_goto(p, 1);
  mv_anim(p, 0, 36);
  return 0;
}

extern "C" int32_t pl29_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_goto(p, 2);
  move_call::pl_speech(p, opponent_is(p, speaks_to_12) ? 1 : 0);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl29_appear2(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  if (opponent_is(p, speaks_to_12)) {
    move_call::pl_speech(p, 2);
  } else {
    voice(p, 48);
  }
  return 0;
}

extern "C" int32_t vs16_appear0(PLW* p) {
  mv_goto(p, 1);
  mv_anim(p, 0, 81);
  return 0;
}

extern "C" int32_t vs16_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  p->wk.timer0 = 194;
  mv_goto(p, 2);
  move_call::pl_speech(p, 3);
  return 0;
}

// The line's time out and the pose's marker 1 start the second pose.
extern "C" int32_t vs16_appear2(PLW* p) {
  bool over = pl29_run_out(p->wk.timer0);
  if (!over || mv_marker(p) != 1) {
    mv_animate(p);
    return 0;
  }
  p->wk.timer0 = 42;
  mv_goto(p, 3);
  voice(p, 9);
  mv_anim(p, 0, 82);
  return 0;
}

extern "C" int32_t vs16_appear3(PLW* p) {
  bool over = pl29_run_out(p->wk.timer0);
  if (!over || !pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  mv_intro_end(p);
  return 0;
}

// ---- Win poses: the type +32 by how the round was won ----

extern "C" int32_t pl29_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl29_win1(PLW* p) { return mv_win_wait(p); }

extern "C" int32_t pl29_win2(PLW* p) {
  uint8_t& type = p->wk.kind[0];
  const SYSTEM_WORK* s = sys_work();
  if (s->round_no == 0 && s->final_round == 0) {
    type = 0;
    p->wk.timer0 = 3;
    p->wk.timer1 = 60;
    mv_anim(p, 0, 44);
  } else {
    switch (pl29_finisher::get(p)) {
      case 6:
      case 8:
      case 9:
        type = 3;
        mv_anim(p, 0, 47);
        break;
      case 7:
        type = 2;
        mv_anim(p, 0, 46);
        break;
      default:
        type = 1;
        p->wk.timer1 = 60;
        mv_anim(p, 0, 45);
        break;
    }
  }
  pl29_win_phase_and_finisher::set(p, 0);
  mv_goto(p, 3);
  return 0;
}

extern "C" int32_t pl29_win3(PLW* p) { return mv_cell(MV_STEP_TABLE(win_move_tbl__72), p->wk.kind[0], p); }

// Three marker-1 frames, then the last pose until +30's 60 frames are out.
extern "C" int32_t pl29_win_type0(PLW* p) {
  bool out = pl29_run_out(p->wk.timer1);
  if (pl29_win_phase::get(p) == 0) {
    mv_animate(p);
    if (mv_take_marker(p, 1) && pl29_run_out(p->wk.timer0)) {
      pl29_win_phase::set(p, 1);
      mv_anim(p, 0, 83);
    }
    return 0;
  }
  if (out) {
    move_call::score_wait_wait(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// 42 frames after the pose's marker 1.
extern "C" int32_t pl29_win_type1(PLW* p) {
  if (pl29_win_phase::get(p) == 0) {
    mv_animate(p);
    if (mv_take_marker(p, 1)) {
      p->wk.timer1 = 42;
      pl29_win_phase::set(p, 1);
    }
    return 0;
  }
  if (p->wk.timer1 <= 0) {
    move_call::score_wait_wait(p);
  } else {
    p->wk.timer1--;
    mv_animate(p);
  }
  return 0;
}

// The object of the pose, then 180 frames, or none once +970 is set.
extern "C" int32_t pl29_win_type2(PLW* p) {
  mv_animate(p);
  if (pl29_win_phase::get(p) == 0) {
    if (mv_marker(p) != 1) return 0;
    pl29_win_end::set(p, 0);
    pl29_win_phase::set(p, 1);
    p->wk.timer0 = 180;
    pl29_call::pls29_set(p, 2, 0);
    return 0;
  }
  if (pl29_win_end::get(p) != 0 || p->wk.timer0-- < 2) round_end_call::score_wait_set(p);
  return 0;
}

extern "C" int32_t pl29_win_type3(PLW* p) {
  mv_animate(p);
  switch (pl29_win_phase::get(p)) {
    case 0:
      if (mv_marker(p) != 1) break;
      p->wk.timer0 = 48;
      pl29_win_phase::set(p, 1);
      pl29_call::pls29_set(p, 3, 0);
      break;
    case 1:
      if (!pl29_run_out(p->wk.timer0)) break;
      pl29_win_phase::set(p, 2);
      mv_anim(p, 0, 84);
      break;
    case 2:
      if (mv_marker(p) != 1) break;
      p->wk.timer0 = 144;
      pl29_win_phase::set(p, 3);
      break;
    default:
      if (pl29_run_out(p->wk.timer0) && pl_anim_ended(p)) round_end_call::score_wait_set(p);
      break;
  }
  return 0;
}
