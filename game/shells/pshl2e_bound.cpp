// Fighter 0x2e's shells bound to its move. Kind 4 rides on the owner, twice its size, while the
// owner performs special 6 and is not hit, and hits once. Kinds 5 and 6 stand in front of the
// owner at 1.5 times its size and count 88 frames on screen, stretching along y over the last 48
// and narrowing along x over the last 28; kind 6 stands closer, tinted dark, its animation chosen
// by the owner's +28. Kind 5's set-up is 0x19's to the letter.
#include "game/shells/pshl2e.h"

#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"

namespace {

constexpr uint32_t four_fifths = 0x3F4CCCCD;  // 0.8
constexpr uint32_t six_fifths = 0x3F99999A;   // 1.2
constexpr uint32_t rider_anim = 16, rider_marked_anim = 10;
constexpr uint8_t rider_marker = 2;  // the owner's +176 that restarts animation 10
constexpr uint16_t rider_special = 6;
constexpr uint8_t pause_frames = 2;
constexpr uint32_t close_anim = 12;  // + the owner's +28
constexpr int32_t close_offset = 26;
constexpr uint32_t tint_flag = 0x400;  // +40: the drawing applies the colour factors
constexpr float tint = 0.35f;
constexpr uint8_t standing_margin = 32;
constexpr int32_t standing_frames = 88;
constexpr int32_t standing_thins = 27, standing_stretches = 47;  // the counter at or below
constexpr int32_t standing_voice = 51;

void rider_arm(HITCK_WORK* s) {
  s->hit_count = s->hit_count_start = 1;
  pshl_tbl_set(s, 0);
}

}  // namespace

extern "C" {

// ---- Kind 4: the rider ----

void pshl2e_04_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  shell_set_flags(s, 0);
  rider_arm(s);
  shell_anim(s, rider_anim);
  shell_at_owner(s, o);
  shell_int_look(s, o, shell_extent);
  pshl2e::twice_owner_scales(s);
  s->wk.facing = o->wk.facing;
}

// After its hit pause it keeps its hits and hit record but stays out of the hit checks (+0 = 2):
// one hit a start. Leaving special 6 or a hit on the owner ends it hidden, its registration given
// back in that frame, without a die phase.
void pshl2e_04_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  switch (shell_pause_count(s, pause_frames)) {
    case shell_pause::first:
      shell_char_move(s);
      return;
    case shell_pause::over:
      shell_to_flight(s);
      rider_arm(s);
      s->wk.live = 2;
      return;
    case shell_pause::counting:
      return;
    case shell_pause::none:
      break;
  }
  PLW* o = shell_owner(s);
  if (o->wk.frame_b3 == rider_marker) shell_anim(s, rider_marked_anim);
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.phase = work_phase_die;
    shell_char_move(s);
    return;
  }
  if (!shell_owner_hit(o) && o->special_no == rider_special && o->wk.rtn[1] == pshl2e::special_mode) {
    shell_at_owner(s, o);
    shell_char_move(s);
    return;
  }
  s->wk.shown = 0;
  pshl2e::release_bound(s, true);
}

void pshl2e_04_die(HITCK_WORK* s) { pshl2e::release_bound(s, true); }

// ---- Kinds 5 and 6: standing before the owner ----

void pshl2e_05_int(HITCK_WORK* s) { pshl19_05_int(s); }

void pshl2e_06_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->reflect_class = 0;
  s->counter_flags[1] = 0;
  pshl_tbl_set(s, 0);
  shell_anim(s, close_anim + static_cast<uint32_t>(static_cast<int32_t>(o->wk.timer0)));
  s->wk.facing = o->wk.facing;
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, close_offset, o->wk.scale_x, o->wk.facing == 1);
  s->wk.y_int = o->wk.y_int;
  shell_int_look(s, o, standing_margin);
  s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = tint;
  s->wk.disp_flags = tint_flag;
  s->wk.scale_x = shell_times(o->wk.scale_x, pshl2e::three_halves);
  s->wk.scale_y = shell_times(o->wk.scale_y, pshl2e::three_halves);
  s->wk.scale_z = o->wk.scale_z;
  s->wk.speed_x = standing_frames;
  VorqSnd_pl_vo_Req(o, standing_voice);
}

// Counted on screen only; off screen it goes to its end without counting. Its end hides it when
// the count runs out or the owner is hit, wherever it stands.
void pshl2e_05_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (screen_lr_ck(&s->wk) != 0) {
    s->wk.speed_x--;
  } else {
    s->wk.phase = work_phase_die;
  }
  int32_t g = s->wk.speed_x;
  if (g <= standing_thins) s->wk.scale_x = shell_times(s->wk.scale_x, four_fifths);
  if (g <= standing_stretches) s->wk.scale_y = shell_times(s->wk.scale_y, six_fifths);
  if (g == 0 || shell_owner_hit(shell_owner(s))) {
    s->wk.shown = 0;
    s->wk.phase = work_phase_die;
  }
  shell_char_move(s);
}

void pshl2e_05_die(HITCK_WORK* s) { pshl2e::release_bound(s, false); }

}  // extern "C"
