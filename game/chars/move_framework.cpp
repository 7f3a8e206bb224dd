// The shared parts of the fighters' move code: the service pointers, the dispatcher variants,
// the live-shell count and the capped wait for the opponent's intro.
#include "game/chars/move_framework.h"

#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace move_call {

port_routine<void(PLW*, int32_t)> super_add{::super_add, ::super_add};
port_routine<void(PLW*)> combo_calc{::combo_calc, ::combo_calc};
port_routine<void(PLW*, int32_t, int32_t)> pl_spcom_ef{::pl_spcom_ef, ::pl_spcom_ef};
port_routine<void(PLW*)> super_time_set{::super_time_set, ::super_time_set};
port_routine<void(PLW*)> shl_super_time_set{::shl_super_time_set, ::shl_super_time_set};
port_routine<void(PLW*)> provoke_gauge_up{::provoke_gauge_up, ::provoke_gauge_up};
port_routine<void(PLW*, int32_t)> pl_atck_nml{::pl_atck_nml, ::pl_atck_nml};
port_routine<void(PLW*, int32_t)> catch_out{::catch_out, ::catch_out};
port_routine<int32_t(PLW*)> rate_x_dir{::rate_x_dir, ::rate_x_dir};
port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};
port_routine<int32_t(PLW*, int32_t)> pl_speech{::pl_speech, ::pl_speech};
port_routine<void(PLW*)> score_wait_wait{::score_wait_wait, ::score_wait_wait};
port_routine<WORK*(PLW*, int32_t)> ef_smoke_attack_set{::ef_smoke_attack_set, ::ef_smoke_attack_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_sp_gr_hit_set{::ef_sp_gr_hit_set, ::ef_sp_gr_hit_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_set{::ef_phit_set, ::ef_phit_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_blade_set{::ef_phit_blade_set, ::ef_phit_blade_set};

}  // namespace move_call

// Pass the value registered_work had before the creator ran. With 5 before, a result of 5 or 0
// leaves the count alone, and 7 raises it by one.
void mv_count_new_shell(PLW* p, uint32_t shell_before) {
  if (p->registered_work != 0 && p->registered_work != shell_before) p->live_shells++;
}

namespace {

// Frames each side's intro has waited for the opponent; port storage, not a record byte.
int32_t intro_wait[2];

}  // namespace

// Counts one frame per call, separately for each side, and keeps the count between calls. An
// opponent who has come ends the wait without touching the count.
bool mv_intro_wait_over(PLW* p, bool opponent_came, const char* hole) {
  if (opponent_came) return true;
  int32_t& n = intro_wait[pl_side(p)];
  if (n >= mv_intro_wait_limit) return true;
  // The order of the two tests matters: while intros are held the increment is not evaluated, so
  // held frames are free. The 600th counted call reports the hole; later calls leave through the
  // test above and report nothing.
  if (!mv_intro_held() && ++n == mv_intro_wait_limit) {
    port_asm_hole(hole);
    return true;
  }
  return false;
}

void mv_intro_wait_clear(const PLW* p) { intro_wait[pl_side(p)] = 0; }

int32_t mv_intro_wait_frames(const PLW* p) { return intro_wait[pl_side(p)]; }

int32_t mv_cell_then_hosei(const pl_step_table& t, int32_t index, PLW* p) {
  mv_cell(t, index, p);
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t mv_cell_roll_mark(const pl_step_table& t, int32_t index, PLW* p) {
  p->roll_mark = 1;
  return mv_cell(t, index, p);
}

// The marker is read after the cell has run, so a cell that animates or clears the marker decides
// which follow routine is used on this same frame.
int32_t mv_cell_two_sided(const pl_step_table& t, int32_t index, PLW* p) {
  mv_cell(t, index, p);
  if (mv_marker(p) == 7) {
    throw_call::catch_hosei1(p);
  } else {
    throw_call::catch_hosei0(p);
  }
  return 0;
}

int32_t mv_spx_then_hosei(const pl_step_table& t, PLW* p) { return mv_cell_then_hosei(t, mv_step(p), p); }

int32_t mv_spx_roll_mark(const pl_step_table& t, PLW* p) { return mv_cell_roll_mark(t, mv_step(p), p); }

int32_t mv_spx_crouch_unless_1(const pl_step_table& t, PLW* p) {
  p->crouching = p->special_no != 1 ? 1 : 0;
  return mv_spx(t, p);
}

// ---- Steps that several fighters' chains share ----

int32_t mv_win_face(PLW* p) {
  mv_face_opponent(p);
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}

int32_t mv_win_wait(PLW* p) {
  if (!mv_win_held()) mv_advance(p);
  mv_animate(p);
  return 0;
}

void mv_win_pose(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 44u + p->win_random);
}

int32_t mv_win_score(PLW* p) {
  move_call::score_wait_wait(p);
  return 0;
}

// Unlike mv_win_pose this does not advance the step, so the caller has to. A table byte of 3 plays
// 0/47.
void mv_win_pose_offset(PLW* p, uint32_t table, uint32_t size, const char* name) {
  uint8_t pose = p->win_random;
  if (pose >= size) {
    port_asm_hole(port_hole_name_at(name, pose));
    return;
  }
  mv_anim(p, 0, 44u + port_at<const uint8_t>(table)[pose]);
}

// `choices` must not be 0, as it is the divisor. With first 5 and choices 3 the line is 5, 6 or 7.
int32_t mv_intro_voice(PLW* p, uint32_t first, uint32_t choices) {
  if (mv_intro_held()) return 0;
  mv_advance(p);
  move_call::pl_speech(p, static_cast<int32_t>(first + Rnd() % choices));
  mv_animate(p);
  return 0;
}

int32_t mv_intro_open(PLW* p) {
  // Cleared before the early return, so a count left by an earlier intro is dropped on both paths.
  mv_intro_wait_clear(p);
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 0, 36);
  return 0;
}

// The step advances before anything is chosen, so a strength above 2 starts no normal yet still
// leaves cell 0. `forward` is asked only while the lever is held forward, and its false falls
// through to the distance choice.
int32_t mv_standing_normal(PLW* p, const mv_normal_pick (&picks)[3], bool (*forward)(PLW*, uint32_t)) {
  mv_advance(p);
  uint32_t s = mv_strength(p);
  if (s > 2) return 0;
  if (mv_forward_held(p) && forward(p, s)) return 0;
  const mv_normal_pick& n = picks[s];
  // The limit itself counts as far: with near_below 40, distance 39 gives the near normal and 40
  // the far one.
  move_call::pl_atck_nml(p, p->distance < n.near_below ? n.near : n.far);
  return 0;
}

int32_t mv_standing_normal(PLW* p, const mv_normal_pick (&picks)[3]) {
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t mv_crouching_normal(PLW* p, int32_t first) {
  mv_advance(p);
  if (mv_strength(p) <= 2) move_call::pl_atck_nml(p, first + static_cast<int32_t>(mv_strength(p)));
  return 0;
}

// The marker is tested before animating, so it belongs to the frame already showing. It is not
// cleared; advancing the step is what keeps the take-off from repeating.
int32_t mv_take_off_at_marker_0(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::pl_jump_sd(p);
    play_call::ef_jmp_set(p);
  }
  mv_animate(p);
  return 0;
}

bool mv_rise_until_still(PLW* p) {
  pl_rate_add(&p->wk);
  // The test is for exactly 0, after the rates were applied, so a speed that changes sign without
  // stopping at 0 does not end the rise.
  bool still = p->wk.speed_x == 0;
  if (still) mv_advance(p);
  mv_animate(p);
  return still;
}

int32_t mv_hop_landing(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    mv_anim(p, 0, 17);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The fall begins on the marker that takes timer0 below 0, so a start value of 1 hangs through one
// marker and drops on the second. The drop frame returns before the x movement and the animation
// call.
int32_t mv_hang_marks(PLW* p, uint32_t drop_anim) {
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 < 0) {
      p->wk.accel_y = -0x6000;
      p->wk.speed_y = -0x2000;
      mv_advance(p);
      mv_anim(p, 2, drop_anim);
      return 0;
    }
  }
  pl_rate_add_x(p);
  mv_animate(p);
  return 0;
}

int32_t mv_super_set_up(PLW* p, uint32_t anim) {
  mv_advance(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, anim);
  return 0;
}

int32_t mv_flash_start(PLW* p, int8_t marker, int32_t dx, int32_t dy) {
  if (marker != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// Animates first, so the marker tested is that of the new frame, and the freeze lifts on the first
// frame without one.
bool mv_flash_end(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return false;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return true;
}

int32_t mv_taunt(PLW* p, uint32_t anim) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  move_call::VorqSnd_pl_vo_Req(p, static_cast<int32_t>(0x10 + (Rnd() & 1)));
  mv_anim(p, 2, anim);
  return 0;
}

int32_t mv_turn_back_at_end(PLW* p) {
  if (mv_end_wait(p)) {
    p->wk.facing ^= 1;
    play_call::pl_to_normal(p);
  }
  return 0;
}

// `back` is a positive size that gets its sign from the facing: 0x20000 becomes -0x20000 when
// facing is set. The facing is read after catch_out has run.
void mv_throw_leap_away(PLW* p, int32_t row, int32_t back, int32_t up, int32_t fall) {
  move_call::catch_out(p, row);
  mv_speeds(p, mv_away_from_facing(p, back), up, 0, fall);
}

bool mv_land(PLW* p) {
  if (!mv_landed(p)) return false;
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  return true;
}

void mv_air_special_landing(PLW* p, const mv_air_special& a) {
  // An absolute step, because the landing can come from any of the airborne steps 1 to 3 and must
  // end in the same place.
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  p->attacking = 0;
  p->airborne = 0;
  mv_anim(p, 2, a.landing_anim);
}

namespace {

// Moves the fighter, then tests the ground. On true the step and animation are already those of
// the landing, so callers return without animating or advancing again.
bool air_special_landed(PLW* p, const mv_air_special& a) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  mv_air_special_landing(p, a);
  return true;
}

}  // namespace

int32_t mv_air_special_set_up(PLW* p, const mv_air_special& a) {
  uint32_t s = mv_strength(p);
  p->attack_attribute = 1;
  mv_advance(p);
  p->wk.accel_x = 0;
  // A fighter already falling gets no boost and keeps its y acceleration; only its x acceleration
  // was cleared.
  if (p->wk.speed_y >= 0) {
    // More than 40 above the floor the pull becomes -0.125 per frame; at 40 or lower the old
    // acceleration stays.
    if (p->wk.y_int - p->floor_y > 40) p->wk.accel_y = -0x2000;
    // In 16.16 the gain is 1.0, 1.5 or 2.0 for strength 0, 1 or 2.
    uint32_t gain = 0x10000 + 0x8000 * s;
    // The boost follows the present movement, and the facing decides only when x speed is 0.
    // Moving at -0x30000 with strength 1 gives -0x48000, even when facing the other way.
    bool positive = p->wk.speed_x != 0 ? p->wk.speed_x > 0 : p->wk.facing != 0;
    // The sum is done unsigned because signed overflow would be undefined.
    uint32_t vx = static_cast<uint32_t>(p->wk.speed_x);
    p->wk.speed_x = static_cast<int32_t>(positive ? vx + gain : vx - gain);
  }
  move_call::super_add(p, 4);
  p->wk.timer0 = 2;
  mv_anim(p, 2, a.first_anim + s);
  return 0;
}

int32_t mv_air_special_marks(PLW* p, const mv_air_special& a) {
  if (air_special_landed(p, a)) return 0;
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    int16_t before = p->wk.timer0;
    p->wk.timer0 = static_cast<int16_t>(before - 1);
    // Comparing the value before the decrement makes the set-up's 2 mean two markers: the first
    // takes it to 1, the second finds 1 and starts the drop.
    if (before == 1) {
      mv_advance(p);
      mv_anim(p, 2, a.drop_anim);
      return 0;
    }
  }
  mv_animate(p);
  return 0;
}

int32_t mv_air_special_drop(PLW* p, const mv_air_special& a) {
  if (air_special_landed(p, a)) return 0;
  if (mv_end_wait(p)) {
    // The pull changes to -0.3125 per frame only once the drop animation has ended; until then the
    // earlier acceleration carries on.
    p->wk.accel_y = -0x5000;
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

int32_t mv_air_special_fall(PLW* p, const mv_air_special& a) {
  if (!air_special_landed(p, a)) mv_animate(p);
  return 0;
}

// Works like mv_flash_end, but watches the second frame value and starts the shell form of the
// super time.
bool mv_value_flash_end(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) return false;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::shl_super_time_set(p);
  return true;
}
