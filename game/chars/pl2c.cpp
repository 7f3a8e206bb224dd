// Character 0x2c's ground moves: the standing punches that chain into fixed follow-ups when they
// connect and a human presses the right button with the right lever, the hop kick, the far heavy
// kick's shift, the close heavy kick's hop, the medium kick's jump cancel, the sliding crouching
// heavy kick, the throw, three intros drawn at random (one of them a fly-in) and the rival intro
// against 0x02, and the win poses.
#include "game/chars/pl2c.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/slide_table.h"
#include "game/player/down_steps.h"
#include "game/player/round_end.h"

namespace pl2c_call {

port_routine<uint32_t(PLW*, int32_t)> pshl2c_set{::pshl2c_set, ::pshl2c_set};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls2c_set{"pls2c_set"};

}  // namespace pl2c_call

namespace {


constexpr int32_t fix(int32_t whole) { return whole * 0x10000; }
constexpr uint16_t light_kick = 0x10, medium_punch = 0x200, heavy_punch = 0x400;
constexpr uint8_t lever_neutral = 0;
constexpr uint8_t lever_exactly_back = 8;

// The follow-up test of the punch steps: a human fighter's attack has made contact (a guarded
// or parried one too), the button is in the buffered word (read and cleared) or, with no
// buffer, in the pressed word, and the lever's direction is exactly `lever`. The contact is
// used up when it passes.
bool follow_up(PLW* p, uint16_t button, uint8_t lever) {
  if (p->cpu != 0 || p->attack_result == 0) return false;
  uint16_t buttons = p->stored_presses;
  if (buttons != 0) {
    p->stored_presses = 0;
  } else {
    buttons = p->lever_face[lever_pressed];
  }
  if ((buttons & button) == 0) return false;
  if ((p->lever_face[lever_current] & 0xF) != lever) return false;
  p->attack_result = 0;
  return true;
}

// The intro variant +32 and phase +30.
uint8_t& intro_variant(PLW* p) { return p->wk.kind[0]; }
int16_t& intro_phase(PLW* p) { return p->wk.timer1; }

// The intros' end on the stance: every intro byte cleared.
void intro_done(PLW* p) {
  p->intro_state = 0;
  mv_to_play(p);
  intro_variant(p) = 0;
  mv_timers_set(p, 0);
  mv_anim(p, 0, 0);
}

// A speech's length as the wait +28 of a spoken intro. A line without a voice answers 0, and a
// wait of 0 or less would never pass from 1 to 0: such a wait ends on the next frame instead.
int16_t speech_wait(int32_t frames) {
  int16_t w = static_cast<int16_t>(frames);
  return w > 0 ? w : 1;
}

// One frame of a wait: true on the frame it passes from 1 to 0.
bool wait_ends(PLW* p) {
  int16_t before = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(before - 1);
  return before == 1;
}

// The start x (16.16) of this side in pl_init_pos_tbl.
int32_t start_x(const PLW* p) { return pl_init_pos_tbl[3 * pl_side(p)]; }

}  // namespace

// ---- Standing punches and their follow-ups ----

extern "C" int32_t pl2c_nml_p00(PLW* p) {
  mv_goto(p, 1);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      mv_goto(p, 5);
      move_call::pl_atck_nml(p, d < 32 ? 0 : 1);
      break;
    case 1:
      mv_goto(p, 2);
      move_call::pl_atck_nml(p, d < 44 ? 2 : 3);
      break;
    case 2:
      move_call::pl_atck_nml(p, d < 58 ? 4 : 5);
      break;
    default:
      break;
  }
  return 0;
}

// Light punch: light kick follows; otherwise a rapid press starts the light punch again.
extern "C" int32_t pl2c_nml_p05(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (follow_up(p, light_kick, lever_neutral)) {
    mv_goto(p, 6);
    mv_anim(p, 3, 6);
  } else if ((p->wk.frame_b3 & 0x80) != 0 && pl_rensya(p) != 0) {
    mv_goto(p, 0);
  }
  return 0;
}

extern "C" int32_t pl2c_nml_p06(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (follow_up(p, medium_punch, lever_neutral)) {
    mv_goto(p, 4);
    move_call::pl_atck_nml(p, 35);
  }
  return 0;
}

extern "C" int32_t pl2c_nml_p02(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (follow_up(p, heavy_punch, lever_neutral)) {
    mv_goto(p, 3);
    mv_anim(p, 3, 33);
  }
  return 0;
}

// The second heavy follow-up shifts the fighter 28 pixels forward.
extern "C" int32_t pl2c_nml_p03(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (follow_up(p, heavy_punch, lever_exactly_back)) {
    mv_goto(p, 7);
    p->wk.accel_x = 0;
    p->wk.speed_x = fix(28);
    pl_rate_dir_x(p);
    pl2c_call::pls2c_set(p, 2, 0);
    mv_anim(p, 3, 34);
  }
  return 0;
}

// Its hit takes the hit property 6.
extern "C" int32_t pl2c_nml_p07(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (p->attack_result != 0) {
    p->rolls2 = 6;  // +474: the hit property
    p->attack_result = 0;
  }
  return 0;
}

extern "C" int32_t pl2c_nml_p04(PLW* p) { return mv_animate_then_normal(p); }

// ---- Standing kicks ----

extern "C" int32_t pl2c_nml_k00(PLW* p) {
  mv_goto(p, 1);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 48 ? 6 : 7);
      break;
    case 1:
      if ((static_cast<uint16_t>(p->input_copy) & pl_lever_forward) != 0) {
        mv_goto(p, 2);
        move_call::pl_atck_nml(p, 30);
        p->wk.speed_y = fix(4);
        p->wk.accel_y = -0x8000;
      } else {
        mv_goto(p, 6);
        p->jump_kind = 0;
        move_call::pl_atck_nml(p, d < 48 ? 8 : 9);
      }
      break;
    case 2:
      mv_goto(p, d < 48 ? 4 : 3);
      move_call::pl_atck_nml(p, d < 48 ? 10 : 11);
      break;
    default:
      break;
  }
  return 0;
}

// The hop kick: forward by its table; on a marked frame on the floor, otherwise airborne.
extern "C" int32_t pl2c_nml_k02(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  MV_SLIDE_BY_TABLE(p, pl2c_k02_tbl__353);
  if (mv_marker(p) != 0) {
    p->airborne = 0;
    p->wk.y_int = p->floor_y;
    p->wk.y_frac = 0;
  } else {
    p->airborne = 1;
    pl_rate_add_y(p);
  }
  return 0;
}

// The far heavy kick: a 16-pixel shift on each frame value.
extern "C" int32_t pl2c_nml_k03(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_normal(p);
  } else if (mv_take_value(p) != 0) {
    p->wk.speed_x = mv_toward_facing(p, fix(16));
    pl_rate_add_x(p);
  }
  return 0;
}

// The close heavy kick hops forward from its first unmarked frame.
extern "C" int32_t pl2c_nml_k04(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  p->wk.accel_x = 0;
  p->wk.accel_y = -0x6000;
  p->wk.speed_x = mv_toward_facing(p, fix(1));
  p->wk.speed_y = 0x38000;
  mv_goto(p, 5);
  return 0;
}

extern "C" int32_t pl2c_nml_k05(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_goto(p, 1);
    play_call::land_pos_set(p);
    p->attacking = 0;
    play_call::ef_gr_set(p, 0, 0);
    p->wk.frame_timer = 1;  // the next frame begins at once
    mv_animate(p);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

// The medium kick: a connecting kick entered with the jump command cancels into a jump.
extern "C" int32_t pl2c_nml_k06(PLW* p) {
  pl_atck_move(p);
  if (p->attack_result != 0 && p->jump_kind == 1) {
    pl_opponent(p)->air_reactions = 0;
    p->airborne = 1;
    play_call::pl_jump_set(p);
  }
  return 0;
}

// ---- Crouching kicks ----

extern "C" int32_t pl2c_sit_k00(PLW* p) {
  if (mv_strength(p) != 2) return mv_crouching_normal(p, 15);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, fix(3));
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 17);
  return 0;
}

extern "C" int32_t pl2c_sit_k02(PLW* p) {
  if (pl2c_animate_to_end(p)) {
    play_call::pl_to_sit(p);
    return 0;
  }
  MV_SLIDE_BY_TABLE(p, pl2c_sit_k02_tbl__420);
  return 0;
}

// ---- Throw: the kick throw (+476 set) turns the thrower round ----

extern "C" int32_t pl2c_nage0(PLW* p) {
  mv_goto(p, 1);
  if (p->throw_kind != 0) {
    p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  } else {
    mv_anim(p, 2, 2);
  }
  return 0;
}

extern "C" int32_t pl2c_nage1(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_goto(p, 2);
  if (p->throw_kind != 0) {
    move_call::catch_out(p, 48);
  } else {
    move_call::catch_out(p, 49);
    pl_opponent(p)->state_585 = 0;
  }
  return 0;
}

extern "C" int32_t pl2c_nage2(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Intros ----

// Variant 0 speaks, 1 flies in from beyond the screen's edge, 2 brings its attached object.
extern "C" int32_t pl2c_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  intro_phase(p) = 0;
  mv_goto(p, 1);
  uint8_t v = static_cast<uint8_t>(Rnd() % 3);
  intro_variant(p) = v;
  switch (v) {
    case 0:
      p->wk.timer0 = 0;
      mv_anim(p, 0, 36);
      break;
    case 2:
      p->wk.timer0 = 0;
      pl2c_call::pls2c_set(p, 0, 0);
      mv_anim(p, 0, 82);
      break;
    default:
      p->wk.timer0 = 16;
      mv_set_433_434(p, 0x0101);
      p->airborne = 1;
      mv_speeds(p, 0xA4000, 0x58000, -0x2000, -0x5000);
      p->wk.facing ^= 1;
      p->wk.y_int = static_cast<int16_t>(p->floor_y + 80);
      p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (pl_side(p) == 0 ? 356 : -356));
      move_call::rate_x_dir(p);
      mv_anim(p, 0, 81);
      grab_call::VorqSnd_cm_vo_Req(p, 84);
      break;
  }
  return 0;
}

extern "C" int32_t pl2c_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return mv_cell(MV_STEP_TABLE(pl2c_appear_mov_tbl__121), intro_variant(p), p);
}

extern "C" int32_t pl2c_appear00(PLW* p) {
  if (intro_phase(p) == 0) {
    mv_animate(p);
    if (mv_marker(p) == 1) {
      intro_phase(p) = 1;
      uint32_t i = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(sys_work()->round_no)) +
                                         static_cast<int32_t>(Rnd())) %
                   3;
      p->wk.timer0 = speech_wait(move_call::pl_speech(p, static_cast<int32_t>(i)));
    }
  } else if (wait_ends(p)) {
    mv_goto(p, 2);
    mv_anim(p, 0, 80);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The fly-in: a wait where the intro put the fighter, the flight to the floor beside its start,
// then the step back to the start x at the end of the landing.
extern "C" int32_t pl2c_appear10(PLW* p) {
  if (intro_phase(p) != 0) {
    if (pl2c_animate_to_end(p)) {
      mv_set_433_434(p, 0);
      p->wk.facing ^= 1;
      p->wk.x = start_x(p);
      intro_done(p);
    }
    return 0;
  }
  if (p->wk.timer0 > 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    return 0;
  }
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->wk.timer0 = 0;
    intro_phase(p) = 1;
    play_call::land_pos_set(p);
    p->airborne = 0;
    p->wk.x = start_x(p);
    p->wk.frame_timer = 1;
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (pl_side(p) == 0 ? 24 : -24));
    mv_animate(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_marker(p, 2)) pl2c_call::pls2c_set(p, 3, 0);
  return 0;
}

extern "C" int32_t pl2c_appear20(PLW* p) {
  if (intro_phase(p) == 0) {
    mv_animate(p);
    if (mv_marker(p) == 1) {
      intro_phase(p) = 1;
      p->wk.timer0 = speech_wait(move_call::pl_speech(p, 1));
    }
  } else if (wait_ends(p)) {
    mv_goto(p, 2);
    mv_anim(p, 0, 83);
  } else {
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl2c_appear2(PLW* p) {
  if (pl_anim_ended(p)) {
    intro_done(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// ---- The rival intro against 0x02 ----

extern "C" int32_t vs02_appear0_00255BF0(PLW* p) {
  mv_intro_wait_clear(p);
  p->wk.timer0 = 0;
  mv_speeds(p, 0, fix(4), 0, -0x4000);
  mv_goto(p, 1);
  mv_anim(p, 0, 84);
  return 0;
}

// Waits for the opponent's intro to reach its second phase (s16 +30 of 1 or more).
extern "C" int32_t vs02_appear1_00255C30(PLW* p) {
  if (mv_intro_held()) return 0;
  if (!mv_intro_wait_over(p, pl_opponent(p)->wk.timer1 >= 1, "intro wait vs02_appear1_00255C30")) return 0;
  if (p->wk.timer0 != 0 && wait_ends(p)) {
    mv_goto(p, 2);
    mv_anim(p, 0, 85);
    return 0;
  }
  if (p->wk.frame_b2 != 0) {
    play_call::land_pos_set(p);
  } else {
    pl_rate_add(&p->wk);
  }
  mv_animate(p);
  if (mv_take_marker(p, 1)) p->wk.timer0 = speech_wait(move_call::pl_speech(p, 0));
  return 0;
}

// ---- Win poses ----

extern "C" int32_t pl2c_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl2c_win1(PLW* p) { return mv_win_wait(p); }

// Offset 2 holds the previous frame 35 frames with the attached object, then plays 46.
extern "C" int32_t pl2c_win2(PLW* p) {
  p->wk.timer0 = 0;
  mv_goto(p, 3);
  uint8_t pose = p->win_random;
  if (pose >= port_data_size_win_chr_tbl__57_00391690) {
    port_asm_hole(port_hole_name_at("win_chr_tbl__57_00391690", pose));
    return 0;
  }
  uint8_t v = win_chr_tbl__57_00391690[pose];
  if (v == 2) {
    p->wk.timer0 = 35;
    mv_goto(p, 4);
    pl2c_call::pls2c_set(p, 1, 0);
  } else {
    mv_anim(p, 0, 44u + v);
  }
  return 0;
}

extern "C" int32_t pl2c_win3(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_flags == 1) {
    p->wk.frame_flags = 0;
    down_call::cam_shake_set(0);
  }
  if (mv_take_marker(p, 1)) {
    switch (p->win_random) {
      case 1:
      case 3:
      case 5:
        if ((Rnd() & 1) != 0) {
          move_call::pl_speech(p, 5);
          p->wk.timer0 = 72;
        } else {
          move_call::pl_speech(p, 7);
          p->wk.timer0 = 54;
        }
        break;
      case 0:
      case 4:
        move_call::pl_speech(p, 6);
        p->wk.timer0 = 30;
        break;
      default:
        break;
    }
  }
  if (p->wk.timer0 != 0 && !wait_ends(p)) return 0;
  if (pl_anim_ended(p)) round_end_call::score_wait_set(p);
  return 0;
}

extern "C" int32_t pl2c_win4(PLW* p) {
  if (p->wk.timer0 != 0) {
    if (wait_ends(p)) mv_anim(p, 0, 46);
    return 0;
  }
  return mv_win_score(p);
}
