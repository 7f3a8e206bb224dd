// Character 0x02's moves: win poses, the intro with its five types chosen by the opponent,
// standing normals with linked kicks and a jump cancel, crouching normals with a hop, two jump
// attacks, three named throws, and the special-move dispatchers with their steps (a spinning
// kick, the taunt, a projectile, a dashing super, repeated kicks, a shooting super and a pose).
#include "game/chars/pl02.h"

#include "game/chars/move_framework.h"
#include "game/player/command_record.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl02_call {

port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl02_set{"pshl02_set"};
port_routine<void(PLW*, int32_t, int32_t)> pls02_set{::pls02_set, ::pls02_set};

}  // namespace pl02_call

namespace {

// The character's own bytes.
using repeat_request = mv_char_field<960, uint8_t>;  // pl02_sp4: another repetition asked
using waiting_over = mv_char_field<961, uint8_t>;    // type-2 intro: its waiting phase ended
using phase = mv_char_field<962, uint8_t>;           // intro types and named throws
using kick_button = mv_char_field<964, int16_t>;     // pl02_sp4: 16, 32 or 64
using kicks_pressed = mv_char_field<966, int16_t>;   // pl02_sp4: this frame's kick presses

constexpr uint16_t light_kick = 0x10, medium_kick = 0x20, heavy_kick = 0x40, heavy_punch = 0x400;

// +32: the intro type during the intro, the throw kind during a throw.
uint8_t& kind_byte(PLW* p) { return p->wk.kind[0]; }

void next_phase(PLW* p) { phase::set(p, static_cast<uint8_t>(phase::get(p) + 1)); }

// The x nudge by the frame's second marker +177 (cleared), along the facing or, reversed,
// against it.
void x_nudge(PLW* p, bool reverse = false) {
  int8_t d = mv_marker2(p);
  if (d == 0) return;
  p->wk.frame_b2 = 0;
  bool plus = (p->wk.facing != 0) != reverse;
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (plus ? d : -d));
}

// Countdown +28: stores the value read minus 1; true when the value read was `last` or less.
// Compared as "or less", a count loaded with 0 (a voice entry of none) ends on its next frame
// instead of wrapping round for 65,536 frames.
bool countdown(PLW* p, int16_t last) {
  int16_t read = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(read - 1);
  return read <= last;
}

bool human(const PLW* p) { return p->cpu == 0; }

// pl_atck_move; true while the normal still runs (it hands back at the animation's end, and a
// handed-back player's step byte belongs to neutral).
bool atck_move_runs(PLW* p) {
  pl_atck_move(p);
  return p->wk.rtn[0] == 0 && p->wk.rtn[1] == 5;
}

// The jump cancel: off the ground into the high jump the command asked for.
void jump_cancel(PLW* p) {
  pl_opponent(p)->air_reactions = 0;
  p->airborne = 1;
  play_call::pl_jump_set(p);
}

void land_at_once(PLW* p) {
  pl_land_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

int32_t end_then_normal(PLW* p) {
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// The supers' flash on a marker frame (tested after animating) and its end on the first frame
// whose marker is zero.
int32_t flash_on_marker(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
  }
  return 0;
}

int32_t flash_off_at_marker_0(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->super_freeze = 0;
    mv_advance(p);
    move_call::super_time_set(p);
  }
  return 0;
}

void shot(PLW* p) { pl02_call::pshl02_set(p, 1, 0); }

// The shooting super's steps 4 and 5: at the end the next animation (after a shot when `shoot`),
// otherwise a shot on every frame whose +177 is set.
int32_t shots_until_end(PLW* p, uint32_t next_anim, bool shoot) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    if (shoot) shot(p);
    mv_anim(p, 2, next_anim);
  } else if (mv_marker2(p) != 0) {
    p->wk.frame_b2 = 0;
    shot(p);
  }
  return 0;
}

// The repeated kicks' closing animation for the current kick button.
uint32_t closing_anim(PLW* p) {
  int16_t b = kick_button::get(p);
  return b == 64 ? 25 : b == 32 ? 24 : 23;
}

bool no_forward(PLW*, uint32_t) { return false; }

// Intro types 0, 1, 3 and 4 after their first phase: nothing while SYSTEM_WORK +322 holds,
// otherwise the animation step; true when the phase's work is to run.
bool intro_phase_runs(PLW* p) {
  if (mv_intro_held()) return false;
  mv_animate(p);
  return true;
}

// Types 1 and 3: three poses from `base`, each held for the voice line its marker names.
int32_t posing_intro(PLW* p, uint32_t base) {
  uint8_t ph = phase::get(p);
  if (ph == 0) {
    p->wk.timer0 = 0;
    p->wk.timer1 = 0;
    phase::set(p, 1);
    mv_anim(p, 0, base);
    return 0;
  }
  if (!intro_phase_runs(p)) return 0;
  switch (ph) {
    case 1:
    case 3:
      if (mv_marker(p) != 0) {
        next_phase(p);
        p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, mv_marker(p)));
      }
      break;
    case 2:
    case 4:
      if (countdown(p, 1)) {
        next_phase(p);
        p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 + 1);
        mv_anim(p, 0, base + static_cast<uint32_t>(p->wk.timer1));
      }
      break;
    default:
      if (pl_anim_ended(p)) {
        p->wk.timer1 = 0;
        play_call::pl_to_normal(p);
      }
      break;
  }
  return 0;
}

// The intro type by the opponent's character id.
uint8_t intro_type(uint8_t opponent) {
  switch (opponent) {
    case 0x14:
      return 1;
    case 0x17:
      return 2;
    case 0x2c:
      return 3;
    case 0x08:
    case 0x0a:
    case 0x0d:
    case 0x11:
    case 0x16:
    case 0x18:
    case 0x19:
    case 0x1a:
    case 0x1f:
    case 0x20:
    case 0x2d:
    case 0x2e:
    case 0x2f:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl02_win0(PLW* p) { return mv_win_face(p); }
int32_t pl02_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl02_win2(PLW* p) {
  mv_advance(p);
  if (sys_work()->finish_kind == 1) {
    p->win_random = 5;
    mv_anim(p, 0, 49);
  } else {
    MV_WIN_POSE_OFFSET(p, win_chr_tbl__57);
  }
  return 0;
}

int32_t pl02_win3(PLW* p) { return mv_win_score(p); }

// ---- Intro: the type is chosen once, by the opponent ----

int32_t pl02_app_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  uint8_t type = intro_type(pl_opponent(p)->wk.char_id);
  kind_byte(p) = type;
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner) && type == 0) {
    play_call::pl_to_normal(p);
    return 0;
  }
  return pl02_app_mov(p);
}

int32_t pl02_app_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(app_move_tbl__100), kind_byte(p), p);
  return 0;
}

int32_t type00_app(PLW* p) {
  if (phase::get(p) == 0) {
    phase::set(p, 1);
    mv_anim(p, 0, (Rnd() & 1) ? 90 : 36);
    return 0;
  }
  if (intro_phase_runs(p)) end_then_normal(p);
  return 0;
}

int32_t type01_app(PLW* p) { return posing_intro(p, 80); }

int32_t type02_app(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type02_app_tbl__143), phase::get(p), p);
  return 0;
}

int32_t type03_app(PLW* p) { return posing_intro(p, 85); }

int32_t type04_app(PLW* p) {
  uint8_t ph = phase::get(p);
  if (ph == 0) {
    p->wk.timer0 = 0;
    phase::set(p, 1);
    mv_anim(p, 0, 88);
    return 0;
  }
  if (!intro_phase_runs(p)) return 0;
  if (ph == 1) {
    if (mv_marker(p) != 0) {
      phase::set(p, 2);
      p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, 6));
    }
  } else if (ph == 2) {
    if (countdown(p, 1)) {
      phase::set(p, 3);
      mv_anim(p, 0, 89);
    }
  } else {
    end_then_normal(p);
  }
  return 0;
}

// Type 2, against 0x17: three timed voice lines with the attached object, then a pose.
int32_t ty02_app00(PLW* p) {
  phase::set(p, 1);
  mv_anim(p, 0, 83);
  p->wk.timer0 = 1;
  p->wk.timer1 = 0;
  waiting_over::set(p, 0);
  return 0;
}

int32_t ty02_app01(PLW* p) {
  if (mv_intro_held()) return 0;
  if (countdown(p, 0)) {
    phase::set(p, 2);
    pl02_call::pls02_set(p, 0, 0);
    move_call::VorqSnd_pl_vo_Req(p, 33);
    p->wk.timer0 = 89;
  }
  return 0;
}

int32_t ty02_app02(PLW* p) {
  if (countdown(p, 0)) {
    phase::set(p, 3);
    move_call::VorqSnd_pl_vo_Req(p, 34);
    p->wk.timer0 = 119;
  }
  return 0;
}

int32_t ty02_app03(PLW* p) {
  if (p->wk.timer0 == 55) {
    p->wk.timer0 = 54;
    p->wk.timer1 = 1;
  } else if (countdown(p, 0)) {
    waiting_over::set(p, 1);
    phase::set(p, 4);
    move_call::VorqSnd_pl_vo_Req(p, 35);
    p->wk.timer0 = -1;
  }
  return 0;
}

int32_t ty02_app04(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0 < 0) {
    if (mv_marker(p) != 0) {
      p->wk.frame_b3 = 0;
      p->wk.timer0 = static_cast<int16_t>(move_call::pl_speech(p, 5));
    }
  } else if (countdown(p, 1)) {
    phase::set(p, 5);
    mv_anim(p, 0, 84);
  }
  return 0;
}

int32_t ty02_app05(PLW* p) {
  mv_animate(p);
  return end_then_normal(p);
}

// ---- Standing normals ----

int32_t pl02_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {64, 4, 5}};
  return mv_standing_normal(p, picks, no_forward);
}

int32_t pl02_nml_k00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      if (d < 48) {
        move_call::pl_atck_nml(p, 6);
      } else {
        mv_goto(p, 2);
        p->wk.timer0 = 0;
        move_call::pl_atck_nml(p, 7);
      }
      break;
    case 1:
      move_call::pl_atck_nml(p, mv_forward_held(p) ? 30 : d < 52 ? 8 : 9);
      break;
    case 2:
      if (d <= 51) {
        mv_goto(p, 5);
        move_call::pl_atck_nml(p, 10);
      } else if (mv_forward_held(p)) {
        mv_goto(p, 4);
        mv_speeds(p, 0x60000, 0, 0, 0);
        move_call::rate_x_dir(p);
        move_call::pl_atck_nml(p, 38);
      } else {
        move_call::pl_atck_nml(p, 11);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The far light kick's links: a light kick pressed before the next marker frame plays the next
// normal (35, then 36); a CPU player never links.
int32_t pl02_nml_k02(PLW* p) {
  if (!atck_move_runs(p)) return 0;
  if (human(p) && (p->stored_presses & light_kick) != 0) p->wk.timer0 = 1;
  if (mv_marker(p) == 0) return 0;
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = 0;
    mv_goto(p, 3);
    move_call::pl_atck_nml(p, 35);
  } else {
    mv_goto(p, 1);
  }
  return 0;
}

int32_t pl02_nml_k03(PLW* p) {
  if (!atck_move_runs(p)) return 0;
  if (human(p) && (p->stored_presses & light_kick) != 0) p->wk.timer0 = 1;
  if (mv_marker(p) == 0) return 0;
  mv_goto(p, 1);
  if (p->wk.timer0 != 0) move_call::pl_atck_nml(p, 36);
  return 0;
}

int32_t pl02_nml_k04(PLW* p) {
  if (!atck_move_runs(p)) return 0;
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    pl_rate_add_x(p);
  }
  return 0;
}

int32_t pl02_nml_k05(PLW* p) {
  if (!atck_move_runs(p)) return 0;
  if (p->attack_result != 0 && p->jump_kind == 1) jump_cancel(p);
  return 0;
}

// ---- Crouching normals ----

int32_t pl02_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl02_sit_k00(PLW* p) {
  mv_advance(p);
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, 15);
      break;
    case 1:
      move_call::pl_atck_nml(p, 16);
      break;
    case 2:
      if (mv_forward_held(p)) {
        p->crouching = 0;
        p->airborne = 1;
        mv_goto(p, 2);
        mv_speeds(p, 0x20000, 0xA0000, 0, -0x8000);
        move_call::rate_x_dir(p);
        move_call::pl_atck_nml(p, 31);
      } else {
        move_call::pl_atck_nml(p, 17);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The hop of normal 31 lands turned about.
int32_t pl02_sit_k02(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->crouching = 0;
    p->airborne = 0;
    mv_advance(p);
    p->wk.facing ^= 1;
    pl_char_set(p, 3, 34);
    play_call::pl_land_sd(p);
  }
  return 0;
}

int32_t pl02_sit_k03(PLW* p) {
  p->crouching = 0;
  return pl_suki_move(p);
}

// ---- Jump attacks ----

// The diving kick rebounds off what it met, back into the shared jump's fall.
int32_t pl02_jatck00(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->attack_result != 0) {
    p->wk.speed_y = 0x60000;
    p->wk.accel_y = -0x6000;
    p->wk.accel_x = 0;
    p->wk.speed_x = p->wk.facing ? 0x40000 : -0x40000;
    if (pl_opponent(p)->edge_pushed != 0 || p->edge_pushed != 0) {
      p->wk.speed_x = p->wk.x_int > 0 ? -0x40000 : 0x40000;
    }
    bool against = p->wk.facing ? p->wk.speed_x < 0 : p->wk.speed_x > 0;
    pl_direction(p) = static_cast<uint8_t>(against ? -1 : 1);
    pl_routine_set(p, 0, 3, 1);
  }
  if (mv_landed(p)) land_at_once(p);
  return 0;
}

int32_t pl02_jatck01(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  bool heavy_punch_asked =
      ((p->lever_face[lever_pressed] | p->stored_presses) & heavy_punch) != 0;
  if (human(p) && mv_marker(p) != 0 && heavy_punch_asked) {
    mv_advance(p);
    move_call::pl_atck_nml(p, 33);
  } else if (mv_landed(p)) {
    land_at_once(p);
  }
  return 0;
}

int32_t pl02_jatck02(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_landed(p)) land_at_once(p);
  return 0;
}

// ---- Throws: the kind is chosen once, then each named throw runs its phases ----

int32_t pl02_nage_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  if (p->attack_stance != 0) {
    kind_byte(p) = 1;
    if ((static_cast<uint16_t>(p->input_copy) & pl_lever_back) != 0) p->wk.facing ^= 1;
    mv_anim(p, 2, 1);
  } else if (p->throw_kind != 0) {
    kind_byte(p) = 2;
    mv_anim(p, 2, 3);
  } else {
    kind_byte(p) = 0;
    mv_anim(p, 2, 0);
  }
  return 0;
}

int32_t pl02_nage_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(pl02_nage_mov_tbl__811), kind_byte(p), p);
  return 0;
}

int32_t nage_wenla(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_wenla_tbl__816), phase::get(p), p);
  return 0;
}

int32_t nage_pomwit(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_pomwit_tbl__835), phase::get(p), p);
  return 0;
}

int32_t nage_tormel(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_tormel_tbl__864), phase::get(p), p);
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t wenla_mv00(PLW* p) {
  mv_animate(p);
  x_nudge(p, true);
  if (mv_marker(p) != 0) {
    p->throw_draw = 1;
    p->wk.frame_b3 = 0;
    move_call::catch_out(p, 81);
  }
  return end_then_normal(p);
}

int32_t pomwit_mv00(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  if (pl_anim_ended(p)) {
    p->airborne = 0;
    next_phase(p);
    play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
    mv_anim(p, 2, 2);
  }
  return 0;
}

int32_t pomwit_mv01(PLW* p) {
  mv_animate(p);
  if (p->move_priority != 0) move_call::catch_out(p, 83);
  x_nudge(p, true);
  return end_then_normal(p);
}

int32_t tormel_mv00(PLW* p) {
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    move_call::catch_out(p, 82);
    pl_opponent(p)->state_585 = 0;
  }
  mv_animate(p);
  x_nudge(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    pl_opponent(p)->round_flag = 1;
  }
  return 0;
}

// ---- Special 0: the airborne spinning kick ----

int32_t pl02_sp00(PLW* p) {
  p->attack_attribute = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 4 + mv_strength(p));
  x_nudge(p);
  return 0;
}

int32_t pl02_sp01(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  if (!pl_anim_ended(p)) return 0;
  p->airborne = 1;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x38000;
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(mv_strength(p) + 1);
  mv_anim(p, 2, 7 + mv_strength(p));
  return 0;
}

// The spin plays strength + 1 times.
int32_t pl02_sp02(PLW* p) {
  mv_animate(p);
  pl_rate_dir_x(p);
  if (!pl_anim_ended(p) || !countdown(p, 1)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 10 + mv_strength(p));
  x_nudge(p);
  p->wk.speed_x = 0x20000;
  return 0;
}

int32_t pl02_sp03(PLW* p) {
  pl_rate_dir_x(p);
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    p->airborne = 0;
  }
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
    x_nudge(p);
  }
  return 0;
}

// ---- Special 1, the taunt, and special 2, the projectile ----

int32_t pl02_sp10(PLW* p) {
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 16);
  return 0;
}

int32_t pl02_sp20(PLW* p) {
  move_call::super_add(p, 4);
  mv_advance(p);
  mv_anim(p, 2, 13 + mv_strength(p));
  return 0;
}

int32_t pl02_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    pl02_call::pshl02_set(p, 0, 0);
  }
  return 0;
}

// ---- Special 3: the dashing super ----

int32_t pl02_sp30(PLW* p) { return mv_super_set_up(p, 34 + mv_strength(p)); }
int32_t pl02_sp31(PLW* p) { return flash_on_marker(p, -41, 14); }
int32_t pl02_sp32(PLW* p) { return flash_off_at_marker_0(p); }

int32_t pl02_sp33(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  if (mv_marker(p) == 2) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0xC0000;
    mv_advance(p);
    p->wk.timer0 = static_cast<int16_t>(mv_strength(p) + 4);
    move_call::rate_x_dir(p);
  }
  return 0;
}

// The dash lasts strength + 4 frames unless the players touch; the animation holds until then.
int32_t pl02_sp34(PLW* p) {
  pl_rate_add_x(p);
  if (!countdown(p, 1) && p->pushing == 0) return 0;
  mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl02_sp35(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  if (mv_marker(p) == 1) {
    p->jump_kind = 0;
    p->attack_result = 0;
    mv_advance(p);
    pl_com_clr(&p->common_cmd[2]);  // +616
  }
  return 0;
}

int32_t pl02_sp36(PLW* p) {
  mv_animate(p);
  x_nudge(p);
  end_then_normal(p);
  if (p->attack_result == 1 && p->jump_kind == 1) jump_cancel(p);
  return 0;
}

// ---- Special 4: kicks repeated while the player presses kick ----

int32_t pl02_sp40(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 17 + mv_strength(p));
  return 0;
}

int32_t pl02_sp41(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  uint32_t s = mv_strength(p);
  repeat_request::set(p, 0);
  mv_advance(p);
  p->wk.timer0 = static_cast<int16_t>(16 - 4 * static_cast<int32_t>(s));
  kick_button::set(p, static_cast<int16_t>(16 << (s <= 2 ? s : 2)));
  return 0;
}

int32_t pl02_sp42(PLW* p) {
  mv_animate(p);
  if (!human(p)) {
    kicks_pressed::set(p, 0);
    if (pl_anim_ended(p)) {
      mv_advance(p);
      mv_anim(p, 2, closing_anim(p));
    }
    return 0;
  }
  const SYSTEM_WORK* sw = sys_work();
  int16_t pressed = static_cast<int16_t>(p->lever_opponent[lever_pressed] & 0x70);
  if (pl_opponent(p)->vitality < 0 || sw->ko != 0 || sw->time_over != 0 || sw->join_hold != 0) pressed = 0;
  kicks_pressed::set(p, pressed);
  if (pressed != 0) {
    repeat_request::set(p, 1);
    p->chained = 1;
    if (pressed & light_kick) {
      kick_button::set(p, 16);
      p->wk.timer0 = 16;
    }
    if (pressed & medium_kick) {
      kick_button::set(p, 32);
      p->wk.timer0 = 14;
    }
    if (pressed & heavy_kick) {
      kick_button::set(p, 64);
      p->wk.timer0 = 12;
    }
  } else if (countdown(p, 1)) {
    mv_advance(p);
    mv_anim(p, 2, closing_anim(p));
  }
  if (pl_anim_ended(p) && repeat_request::get(p) != 0) {
    repeat_request::set(p, 0);
    mv_anim(p, 2, closing_anim(p) - 3);  // the repeating animation 20, 21 or 22
  }
  return 0;
}

// ---- Special 5: the shooting super; +177 marks the frames that fire ----

int32_t pl02_sp50(PLW* p) {
  p->step_507 = 1;
  p->reaction_402[1] = 1;  // +403
  mv_advance(p);
  mv_anim(p, 2, 26);
  move_call::combo_calc(p);
  return 0;
}

int32_t pl02_sp51(PLW* p) { return flash_on_marker(p, 32, 104); }
int32_t pl02_sp52(PLW* p) { return flash_off_at_marker_0(p); }

int32_t pl02_sp53(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    shot(p);
    mv_anim(p, 2, 27 + mv_strength(p));
  }
  return 0;
}

int32_t pl02_sp54(PLW* p) { return shots_until_end(p, 30 + mv_strength(p), true); }
int32_t pl02_sp55(PLW* p) { return shots_until_end(p, 33, false); }

// ---- Special 6: a pose ----

int32_t pl02_sp60(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 37);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl02_sp0, pl02_sp0_tbl__565)
PL_SPX(pl02_sp1, pl02_sp1_tbl__597)
PL_SPX(pl02_sp2, pl02_sp2_tbl__606)
PL_SPX(pl02_sp3, pl02_sp3_tbl__621)
PL_SPX(pl02_sp4, pl02_sp4_tbl__671)
PL_SPX(pl02_sp5, pl02_sp5_tbl__736)
PL_SPX(pl02_sp6, pl02_sp6_tbl__781)
