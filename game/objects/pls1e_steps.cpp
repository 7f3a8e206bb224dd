// The run steps of two of character 0x1e's objects. The super move's aura layer waits for the
// fighter's end flag, then widens and fades out over 41 frames. The win-pose figure walks in
// for 72 frames, tells the fighter it has arrived, then plays its arrival animation, whose
// frames move it on, nudge it and tell the fighter once more.
#include "game/chars/pl1e.h"
#include "game/objects/attached.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int16_t fade_frames = 40;
constexpr float widen_share = 0.5f, widen_divisor = 40.0f;
constexpr float fade_step = 0.025f;

constexpr uint32_t anim_arrival = 27;
constexpr uint8_t signal_arrived = 1, signal_marker = 2;
constexpr uint8_t marker_move = 1, marker_signal = 2;

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

extern "C" {

// ---- The aura layer ----

void ty01_m00_00283770(WORK* w) {
  if (pl1e_field::special2_phase::get(obj_owner(w)) == 0) return;
  w->timer0 = fade_frames;
  step_of(w) = 1;
}

void ty01_m01_002837A0(WORK* w) {
  const PLW* o = obj_owner(w);
  float share = ps2_float_mul(ps2_float_div(o->wk.scale_x, widen_divisor), widen_share);
  w->scale_x = ps2_float_add(w->scale_x, share);
  w->alpha = ps2_float_sub_aligned(w->alpha, fade_step);
  int16_t left = w->timer0;
  w->timer0 = static_cast<int16_t>(left - 1);
  if (left == 0) obj_hide_to_die(w);
}

// ---- The win-pose figure ----

void ty05_m00(WORK* w) {
  int16_t left = w->timer0;
  w->timer0 = static_cast<int16_t>(left - 1);
  if (left == 1) {
    // Arrived: it stands still this frame.
    step_of(w) = 1;
    pl1e_field::win_signal::set(obj_owner(w), signal_arrived);
    obj_anim(w, anim_arrival);
    return;
  }
  obj_step(w);
  w->x = add(w->x, w->speed_x);
}

void ty05_m01(WORK* w) {
  obj_step(w);
  int8_t nudge = static_cast<int8_t>(w->frame_b2);
  if (nudge != 0) {
    w->x_int = static_cast<int16_t>(w->facing != 0 ? w->x_int + nudge : w->x_int - nudge);
    w->frame_b2 = 0;
  }
  if (w->frame_b3 == marker_signal) {
    w->frame_b3 = 0;
    pl1e_field::win_signal::set(obj_owner(w), signal_marker);
  } else if (w->frame_b3 == marker_move) {
    w->x = add(w->x, w->speed_x);
  }
}

}  // extern "C"
