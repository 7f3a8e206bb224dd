// Character 0x19's hit objects that stay with their owner: kind 3 grows in front of it and chases
// a point 116 x scale ahead, kind 4 sits on it, kind 5 is a column 80 x scale ahead that stretches
// up and thins out. Kinds 3 and 4 last while the owner's frame marker (+176) is nonzero and the
// owner is not hit; kind 5 for 88 on-screen frames. None is reflected or countered.
#include "game/shells/shell_template.h"

#include <string.h>

#include "game/sound/sound_requests.h"

namespace {

constexpr uint32_t fifth = 0x3E4CCCCD;        // 0.2
constexpr uint32_t seven_tenths = 0x3F333333;  // 0.7
constexpr uint32_t four_fifths = 0x3F4CCCCD;   // 0.8
constexpr uint32_t six_fifths = 0x3F99999A;    // 1.2
constexpr uint32_t three_halves = 0x3FC00000;  // 1.5
constexpr uint32_t anchored_anim = 10, column_anim = 11;  // column: + strength
constexpr int32_t growth_frames = 6, column_frames = 88;
constexpr int32_t column_thins = 27, column_stretches = 47;  // the counter at or below
constexpr uint8_t column_margin = 32;
constexpr int32_t column_voice = 51;
constexpr uint8_t erase_phase = 3;
constexpr uint8_t pause_frames = 2;

// The set-up the three kinds share; the kind's placement, scales and margins follow.
void anchored_int(HITCK_WORK* s, uint32_t anim, uint8_t margin) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->reflect_class = 0;
  s->counter_flags[0] = s->counter_flags[1] = 0;
  pshl_tbl_set(s, 0);
  shell_anim(s, anim);
  s->wk.facing = o->wk.facing;
  s->wk.scale_z = o->wk.scale_z;
  shell_int_look(s, o, margin);
}

bool owner_lets_go(const PLW* o) { return shell_owner_hit(o) || o->wk.frame_b3 == 0; }

// Kind 3's end test, the first thing of both its steps; the step's work follows in that frame.
void chase_end_test(HITCK_WORK* s) {
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.phase++;
  } else if (owner_lets_go(shell_owner(s))) {
    s->wk.shown = 0;
    s->wk.phase++;
  }
}

// The point kind 3 chases: 116 x scale ahead of the owner on the shell's side.
int16_t chase_target(const HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  return shell_offset_aligned(o->wk.x_int, 116, o->wk.scale_x, s->wk.facing == 1);
}

void released(HITCK_WORK* s) {
  shell_release_move(s);
  s->wk.phase++;
  shell_count_down(shell_owner(s));
}

}  // namespace

extern "C" {

// ---- Kind 3 ----

void pshl19_03_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  anchored_int(s, anchored_anim, shell_extent);
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, 96, o->wk.scale_x, o->wk.facing == 1);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, 68, o->wk.scale_y, true);
  s->wk.scale_x = shell_times(o->wk.scale_x, fifth);
  s->wk.scale_y = shell_times(o->wk.scale_y, fifth);
  s->wk.accel_x = growth_frames;
}

void pshl19_03_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_call(pshl19_03_jmp_tblb__254, s->wk.rtn[2], "pshl19_03_jmp_tblb__254", s);
}

// It chases the point at 4 x scale a frame and snaps to it at once when the owner's advance
// leaves it past the point; its scales grow x 1.2 for five frames and are 0.7 of the owner's on
// the sixth.
void pshl19_03_mov00(HITCK_WORK* s) {
  chase_end_test(s);
  const PLW* o = shell_owner(s);
  int16_t t = chase_target(s);
  int16_t step = obj_scaled(4, o->wk.scale_x);
  int16_t& x = s->wk.x_int;
  if (s->wk.facing == 1) {
    x = x < t ? static_cast<int16_t>(x + step) : t;
  } else {
    x = x > t ? static_cast<int16_t>(x - step) : t;
  }
  int32_t c = s->wk.accel_x;
  s->wk.accel_x = c - 1;
  s->wk.scale_x = shell_times(s->wk.scale_x, six_fifths);
  s->wk.scale_y = shell_times(s->wk.scale_y, six_fifths);
  if (c == 1) {
    s->wk.rtn[2] = 1;
    s->wk.scale_x = shell_times(o->wk.scale_x, seven_tenths);
    s->wk.scale_y = shell_times(o->wk.scale_y, seven_tenths);
  }
  shell_char_move(s);
}

void pshl19_03_mov01(HITCK_WORK* s) {
  chase_end_test(s);
  s->wk.x_int = chase_target(s);
  shell_char_move(s);
}

// The owner's +940 keeps naming the erased record until its next shell.
void pshl19_03_die(HITCK_WORK* s) { released(s); }

// ---- Kind 4 ----

void pshl19_04_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  anchored_int(s, anchored_anim, shell_extent);
  s->hit_count = s->hit_count_start = 1;
  shell_at_owner(s, o);
  shell_scales_of(s, &o->wk);
}

// One hit a creation: the re-arm after it leaves the hit check off with one hit in hand, so the
// shell stays drawn on its owner until the owner lets go.
void pshl19_04_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (s->wk.rtn[0] != 0) {
    if (s->wk.rtn[1] == 0) {
      s->wk.count143 = pause_frames;
      s->wk.rtn[1] = 1;
      shell_char_move(s);
      return;
    }
    uint8_t t = s->wk.count143;
    s->wk.count143 = static_cast<uint8_t>(t - 1);
    if (t == 1) {
      shell_to_flight(s);
      s->wk.live = 2;
      s->hit_count = s->hit_count_start = 1;
      pshl_tbl_set(s, 0);
    }
    return;
  }
  PLW* o = shell_owner(s);
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.phase++;
    shell_char_move(s);
    return;
  }
  if (!owner_lets_go(o)) {
    shell_at_owner(s, o);
    shell_char_move(s);
    return;
  }
  s->wk.shown = 0;
  shell_release_move(s);
  s->wk.phase = erase_phase;
  o->registered_work = 0;
  shell_count_down(o);
}

void pshl19_04_die(HITCK_WORK* s) {
  released(s);
  shell_owner(s)->registered_work = 0;
}

// ---- Kind 5 ----

void pshl19_05_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  anchored_int(s, column_anim + s->strength, column_margin);
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, 80, o->wk.scale_x, o->wk.facing == 1);
  s->wk.y_int = o->wk.y_int;
  s->wk.scale_x = shell_times(o->wk.scale_x, three_halves);
  s->wk.scale_y = shell_times(o->wk.scale_y, three_halves);
  s->wk.speed_x = column_frames;
  VorqSnd_pl_vo_Req(o, column_voice);
}

// Counted on screen only: over the last 48 frames it stretches x 1.2 a frame, over the last 28 it
// also thins x 0.8.
void pshl19_05_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  bool on = screen_lr_ck(&s->wk) != 0;
  if (on) {
    s->wk.speed_x--;
  } else {
    s->wk.phase++;
  }
  int32_t g = s->wk.speed_x;
  if (g <= column_thins) {
    s->wk.scale_x = shell_times(s->wk.scale_x, four_fifths);
    s->wk.scale_y = shell_times(s->wk.scale_y, six_fifths);
  } else if (g <= column_stretches) {
    s->wk.scale_y = shell_times(s->wk.scale_y, six_fifths);
  }
  if (on && (g == 0 || shell_owner_hit(shell_owner(s)))) {
    s->wk.shown = 0;
    s->wk.phase++;
  }
  shell_char_move(s);
}

void pshl19_05_die(HITCK_WORK* s) { released(s); }

}  // extern "C"
