// Character 0x28's ground moves: the near and far normals, three of which go on into a step that
// moves the fighter by its frames, the throw that turns the thrower about for the heavy punch,
// the intro (with its own line against 0x24) and the win poses, one of which brings out the
// fighter's attached object and lasts as long as its line.
#include "game/chars/pl28.h"

#include "game/chars/grapple.h"
#include "game/player/play_steps.h"

namespace pl28_call {

port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl28_set{::pshl28_set, ::pshl28_set};
port_named<uint32_t(PLW*, int32_t)> pls28_set{"pls28_set"};

}  // namespace pl28_call

namespace {

constexpr uint8_t rival_24 = 0x24;

// Cell 0 of a normal: on to the attack's own step, the attack of that number.
int32_t attack(PLW* p, int32_t number) {
  mv_advance(p);
  move_call::pl_atck_nml(p, number);
  return 0;
}
// The far versions that move: no x acceleration, the moving third cell.
int32_t moving_attack(PLW* p, int32_t number) {
  p->wk.accel_x = 0;
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, number);
  return 0;
}

// The moving punch and kick: each frame the x speed of the frame value's entry (entry 0 on a
// frame without one), toward the facing. A value past the table's entries reads no speed.
int32_t move_by_table(PLW* p, uint32_t table, uint32_t size, const char* name) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  uint8_t value = mv_take_marker2(p);
  const int32_t* speed = static_cast<const int32_t*>(mv_strength_row(table, size, name, 4, value));
  if (speed != nullptr) p->wk.speed_x = mv_toward_facing(p, *speed);
  pl_rate_add_x(p);
  return 0;
}

bool opponent_is(const PLW* p, uint8_t c) { return pl_opponent(p)->wk.char_id == c; }

}  // namespace

// ---- Normals (d the distance +514) ----

extern "C" int32_t pl28_nml_p00(PLW* p) {
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      return attack(p, d < 32 ? 0 : 1);
    case 1:
      return attack(p, d <= 43 ? 2 : 3);
    case 2:
      return d < 58 ? attack(p, 4) : moving_attack(p, 5);
    default:
      mv_advance(p);
      return 0;
  }
}

extern "C" int32_t pl28_nml_k00(PLW* p) {
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      return attack(p, d < 48 ? 6 : 7);
    case 1:
      if (mv_forward_held(p)) {
        mv_goto(p, 2);
        move_call::pl_atck_nml(p, 30);
        p->attack_attribute = 1;
        return 0;
      }
      return attack(p, d < 50 ? 8 : 9);
    case 2:
      return d < 54 ? attack(p, 10) : moving_attack(p, 11);
    default:
      mv_advance(p);
      return 0;
  }
}

extern "C" int32_t pl28_sit_p00(PLW* p) {
  switch (mv_strength(p)) {
    case 0:
      return attack(p, 12);
    case 1:
      return attack(p, 13);
    case 2:
      mv_goto(p, 2);
      move_call::pl_atck_nml(p, 14);
      return 0;
    default:
      mv_advance(p);
      return 0;
  }
}

extern "C" int32_t pl28_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }
extern "C" int32_t pl28_nml_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl28_nml_k01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl28_sit_p01(PLW* p) { return pl_atck_move(p); }
extern "C" int32_t pl28_sit_k01(PLW* p) { return pl_atck_move(p); }

extern "C" int32_t pl28_nml_p02(PLW* p) {
  return move_by_table(p, port_data_addr_pl28_p02_tbl__168, port_data_size_pl28_p02_tbl__168, "pl28_p02_tbl__168");
}
extern "C" int32_t pl28_nml_k02(PLW* p) {
  return move_by_table(p, port_data_addr_pl28_k02_tbl__202, port_data_size_pl28_k02_tbl__202, "pl28_k02_tbl__202");
}

// The heavy crouching punch lunges 16.0 on each frame that carries a value.
extern "C" int32_t pl28_sit_p02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_sit(p);
    return 0;
  }
  if (mv_take_marker2(p) != 0) {
    p->wk.speed_x = mv_toward_facing(p, 0x100000);
    pl_rate_add_x(p);
  }
  return 0;
}

// ---- Throw (+476: 0 heavy punch, turning about; else the other) ----

// The start is 0x25's: the heavy punch's turns the thrower about on 2/1, the other plays 2/2.
extern "C" int32_t pl28_nage0(PLW* p) { return pl25_nage0(p); }

extern "C" int32_t pl28_nage1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  if (p->throw_kind != 0) {
    move_call::ef_phit_set(p, -56, 96);
    move_call::catch_out(p, 33);
  } else {
    move_call::catch_out(p, 32);
    move_call::ef_sp_gr_hit_set(pl_opponent(p), 0, 0);
  }
  return 0;
}

extern "C" int32_t pl28_nage2(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  if (p->throw_kind == 0) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Win poses (+473 the pose) ----

extern "C" int32_t pl28_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl28_win1(PLW* p) { return mv_win_wait(p); }

extern "C" int32_t pl28_win2(PLW* p) {
  mv_win_pose(p);
  if (p->win_random == 2) pl28_call::pls28_set(p, 1);
  return 0;
}

// Pose 2 waits for its marker and lasts as long as one of two lines; the others end at once.
extern "C" int32_t pl28_win3(PLW* p) {
  mv_animate(p);
  uint8_t pose = p->win_random;
  if (pose > 5) return 0;
  if (pose != 2) {
    p->wk.timer0 = 0;
    mv_advance(p);
    return 0;
  }
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  uint32_t r = Rnd();
  p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, (r & 1) != 0 ? 8 : 7));
  return 0;
}

extern "C" int32_t pl28_win4(PLW* p) {
  if (p->wk.timer0-- <= 1) {
    move_call::score_wait_wait(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- Intro ----

// The side that won the last round has none, except against 0x24.
extern "C" int32_t pl28_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner) && !opponent_is(p, rival_24)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 36);
  pl28_call::pls28_set(p, 0);
  return 0;
}

extern "C" int32_t pl28_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  mv_advance(p);
  int32_t line = opponent_is(p, rival_24) ? 3 : static_cast<int32_t>(Rnd() & 1);
  p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, line));
  mv_animate(p);
  return 0;
}

// The line plays out, then the pose's end starts the last one.
extern "C" int32_t pl28_appear2(PLW* p) {
  if (p->wk.timer0 > 1) {
    p->wk.timer0--;
    mv_animate(p);
    return 0;
  }
  if (!mv_end_wait(p)) return 0;
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

extern "C" int32_t pl28_appear3(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}
