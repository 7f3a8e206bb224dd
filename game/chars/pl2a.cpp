// Character 0x2a's ground moves: the near and far normals (the near heavy punch that a held heavy
// punch follows up, the far medium kick that moves by its frame values), the two throws, the
// intro that walks in and the one against 0x2f that hops back onto the start position, and the
// win poses, which speak twice unless they are poses 0 and 3.
#include "game/chars/pl2a.h"

#include "game/chars/grapple.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"
#include "port/hal/graphics_entries.h"
#include "port/runtime/absent_services.h"

namespace pl2a_call {

port_named<uint32_t(PLW*, int32_t, int32_t)> pls2a_set{"pls2a_set"};
port_named<void(PLW*)> tavesh_mp_off{"tavesh_mp_off"};
port_routine<int32_t(PLW*, int32_t)> dm_die_ck{::dm_die_ck, ::dm_die_ck};
port_routine<int32_t(int32_t)> sdStrVolumeSetN{::sdStrVolumeSetN, ::sdStrVolumeSetN};
port_routine<void(int32_t)> VorqSnd_BGM_fade_in{::VorqSnd_BGM_fade_in, ::VorqSnd_BGM_fade_in};
port_routine<uint32_t(uint32_t, uint32_t)> flSetRenderState{::flSetRenderState, ::flSetRenderState};

}  // namespace pl2a_call

namespace {

constexpr uint16_t heavy_punch = 0x400;

// Entry +177 of a table of game data indexed by the frame value; an index past it reads
// nothing and is the hole "table[index]".
template <typename T>
bool frame_entry(const T* table, uint32_t size, const char* name, uint8_t i, T* out) {
  if (i >= size / sizeof(T)) {
    port_asm_hole(port_hole_name_at(name, i));
    return false;
  }
  *out = table[i];
  return true;
}
#define FRAME_ENTRY(table, i, out) frame_entry(table, port_data_size_##table, #table, i, out)

// The x speed of the frame value's entry toward the facing, the value cleared, the move made.
void frame_speed(PLW* p, const int32_t* table, uint32_t size, const char* name) {
  int32_t v;
  if (frame_entry(table, size, name, p->wk.frame_b2, &v)) {
    p->wk.speed_x = mv_toward_facing(p, v);
  }
  p->wk.frame_b2 = 0;
  pl_rate_add_x(p);
}
#define FRAME_SPEED(p, table) frame_speed(p, table, port_data_size_##table, #table)

// A non-zero frame value shifts x by the table's whole pixels toward the facing, then is cleared.
void frame_shift(PLW* p, const int16_t* table, uint32_t size, const char* name) {
  if (p->wk.frame_b2 == 0) return;
  int16_t d;
  if (frame_entry(table, size, name, p->wk.frame_b2, &d)) mv_move_forward(p, d);
  p->wk.frame_b2 = 0;
}
#define FRAME_SHIFT(p, table) frame_shift(p, table, port_data_size_##table, #table)

bool speaking_pose(const PLW* p) {
  uint8_t pose = p->win_random;
  return pose == 1 || pose == 2 || pose == 4 || pose == 5;
}

void intro_done(PLW* p) {
  p->intro_state = 0;
  pl_routine_set(p, 0, 0, 0);
  p->scroll_hold = 0;
}

}  // namespace

extern "C" {

// ---- Normals ----

int32_t pl2a_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {54, 2, 3}, {58, 4, 5}};
  mv_standing_normal(p, picks);
  if (mv_strength(p) == 2 && p->distance <= 57) mv_goto(p, 2);
  return 0;
}

int32_t pl2a_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {52, 8, 9}, {52, 10, 11}};
  mv_standing_normal(p, picks);
  if (mv_strength(p) == 1 && p->distance >= 52) mv_goto(p, 2);
  return 0;
}

int32_t pl2a_nml_p01(PLW* p) { return pl_atck_move(p); }
int32_t pl2a_nml_k01(PLW* p) { return pl_atck_move(p); }

// The near heavy punch: a human holding heavy punch on a frame with a frame value follows up.
int32_t pl2a_nml_p02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->wk.frame_b2 != 0 && p->cpu == 0 && (p->lever_face[lever_current] & heavy_punch) != 0) {
    mv_goto(p, 1);
    move_call::pl_atck_nml(p, 30);
  }
  return 0;
}

// The far medium kick moves at its frame values' speeds.
int32_t pl2a_nml_k02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  FRAME_SPEED(p, pl2a_k02_tbl__265);
  return 0;
}

// ---- Throws (+476: 0 the heavy punch's, turned about while it throws) ----

int32_t pl2a_nage0(PLW* p) {
  mv_advance(p);
  if (p->throw_kind == 0) {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  } else {
    mv_anim(p, 2, 2);
  }
  return 0;
}

int32_t pl2a_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    if (p->wk.frame_b2 == 119) {
      p->wk.frame_b2 = 0;
      move_call::ef_phit_set(p, -36, 50);
      pl_kick0_sd(pl_opponent(p), 0);
    }
    FRAME_SPEED(p, pl2a_nage1_tbl__1109);
    return 0;
  }
  mv_advance(p);
  if (p->throw_kind == 0) {
    move_call::catch_out(p, 44);
    return 0;
  }
  PLW* o = pl_opponent(p);
  move_call::catch_out(p, 45);
  grab_call::Vib_req(o->side_no, 3);
  dm_cnt_calc(p, o);
  o->state_585 = 0;
  return 0;
}

int32_t pl2a_nage2(PLW* p) {
  if (pl_anim_ended(p)) {
    if (p->throw_kind == 0) p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- The intro: 24 back, then walked in at the table's speeds ----

int32_t pl2a_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  p->scroll_hold = 1;
  mv_advance(p);
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing != 0 ? -24 : 24));
  mv_anim(p, 0, 36);
  return 0;
}

int32_t pl2a_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl2a_appear2(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    intro_done(p);
    pl_char_set(p, 0, 0);
    return 0;
  }
  FRAME_SPEED(p, pl2a_app_tbl__140);
  return 0;
}

// ---- The intro against 0x2f: 89.125 forward, a hop back onto the start position, a line ----

int32_t vs2f_appear0(PLW* p) {
  p->scroll_hold = 1;
  p->wk.timer0 = 111;
  mv_advance(p);
  uint32_t x = static_cast<uint32_t>(p->wk.x);
  p->wk.x = static_cast<int32_t>(p->wk.facing != 0 ? x + 0x592000u : x - 0x592000u);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t vs2f_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl2a_count_down(p->wk.timer0) <= 1) {
    mv_speeds(p, -0x58000, 0x48000, 0x1000, -0x8000);
    move_call::rate_x_dir(p);
    mv_advance(p);
    mv_anim(p, 0, 82);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t vs2f_appear2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

int32_t vs2f_appear3(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  p->wk.x = pl_init_pos_tbl[3 * pl_side(p)];
  mv_anim(p, 0, 17);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

int32_t vs2f_appear4(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_timers_set(p, 40);
  mv_advance(p);
  pl_char_set(p, 0, 0);
  return 0;
}

int32_t vs2f_appear5(PLW* p) {
  if (pl2a_count_down(p->wk.timer0) <= 1) {
    if (p->wk.timer1 != 0) {
      intro_done(p);
    } else {
      move_call::pl_speech(p, 1);
      p->wk.timer0 = 32;
      p->wk.timer1 = 1;
    }
  }
  mv_animate(p);
  return 0;
}

// ---- Win poses (+473 the pose) ----

int32_t pl2a_win0(PLW* p) { return mv_win_face(p); }
int32_t pl2a_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl2a_win2(PLW* p) {
  p->scroll_hold = 1;
  mv_advance(p);
  mv_anim(p, 0, 44u + p->win_random);
  return 0;
}

int32_t pl2a_win3(PLW* p) {
  mv_animate(p);
  FRAME_SHIFT(p, pl2a_win3_tbl__61);
  if (!speaking_pose(p)) {
    if (pl_anim_ended(p)) {
      mv_goto(p, 5);
      p->wk.timer0 = 36;
    }
    return 0;
  }
  if (mv_marker(p) != 0) {
    mv_goto(p, 4);
    move_call::pl_speech(p, 4);
    p->wk.timer0 = 54;
  }
  return 0;
}

int32_t pl2a_win4(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    return 0;
  }
  mv_goto(p, 6);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t pl2a_win5(PLW* p) {
  mv_animate(p);
  FRAME_SHIFT(p, pl2a_win5_tbl__91);
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    return 0;
  }
  move_call::score_wait_wait(p);
  return 0;
}

int32_t pl2a_win6(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_goto(p, 5);
  if (speaking_pose(p)) {
    move_call::pl_speech(p, 5);
    p->wk.timer0 = 150;
  }
  return 0;
}

}  // extern "C"
