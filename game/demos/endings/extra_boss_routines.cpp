// The twenty routines of the extra-boss endings' objects (routine 0 is the ending machine's
// end_comm00): turning, drifting, scaling, tinting, flashing and cycling models, shown or hidden
// by the ending's view flag and messages. Every float step follows the console's float rules.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/extra_boss_objects.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/graphics/fl_math.h"
#include "game/stages/stage_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float third_step = 0.3f;
constexpr float rise_step = 1.0f / 120.0f;
constexpr float shrink_step = -0.0005f;
constexpr float darken_step = -0.0025f;
constexpr float pi = 3.14159265f;

float add(float a, float b) { return ps2_float_add(a, b); }
float sub(float a, float b) { return ps2_float_sub(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float frames(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }

// Count down: the timer less one, ended when that is 0 or below.
bool count_down(int16_t& t) { return cut_timer_ends(&t); }

bool view_first() { return ending_free == 0; }
// This is the sequence's own step even during the epilogue, unlike exbs_step_byte, which changes
// over to the sub-step.
uint8_t seq_step() { return sys_bytes()[4]; }
// exbs_set_move02 raises this word and exbs_set_move0c clears it. In between, kind 3 leaves step
// 5, exbs_set_move03 changes its model and exbs_set_move04 hides its own.
int16_t& flash_word() { return scene_words()->w10; }

void scale_all(WORK* w, float s) { w->scale_x = w->scale_y = w->scale_z = s; }
void colour_all(WORK* w, float c) { w->rgb[0] = w->rgb[1] = w->rgb[2] = c; }

// Changes the base as well, so later offsets count from the new model; model_shown leaves the base
// alone.
void model(WORK* w, int32_t m) {
  exbs_base_model(w) = m;
  w->frame_no = static_cast<int16_t>(m);
}

// The model number alone, with the model set put back.
void model_shown(WORK* w, int32_t m) {
  w->frame_no = static_cast<int16_t>(m);
  w->model = exbs_model_set();
}

void release(WORK* w) { Push_work(w); }

// Phase 99: the object was hidden last frame and goes back to the pool now.
bool released(WORK* w) {
  // The work belongs to the pool again once this returns true, so a caller must return without
  // touching it.
  if (w->phase != exbs_phase_release) return false;
  release(w);
  return true;
}

// The rise, turn and shrink of the first-view models.
void first_view_motion(WORK* w) {
  w->angle[0] = add(w->angle[0], third_step);
  w->pos[1] = add(w->pos[1], w->rate[1]);
  // All three scales are taken from scale_x, so a model with unequal scales becomes uniform on the
  // first step.
  scale_all(w, add(w->scale_x, shrink_step));
}

// The velocity that takes the object to its target in +28 steps.
void aim(WORK* w) {
  // Must run after the target is set and before timer0 starts counting, since the timer is the
  // divisor and has to be above 0. A distance of 12 with a timer of 120 gives 0.1 per frame.
  float n = frames(w->timer0);
  const float* t = exbs_target(w);
  for (int32_t k = 0; k < 3; k++) w->rate[k] = fdiv(sub(t[k], w->pos[k]), n);
}

// The body of routine 7, also run by routines 10 and 11.
void straight_move(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      // The start delay, during which the object stays as it is. A delay of 0 or 1 ends on the
      // first call.
      if (!count_down(w->timer1)) return;
      w->shown = 1;
      w->phase = 1;
      aim(w);
      [[fallthrough]];
    case 1:
      // The call that ends the count makes no move, so a timer of 120 gives 119 moves.
      if (count_down(w->timer0)) {
        w->phase = 2;
      } else {
        for (int32_t k = 0; k < 3; k++) w->pos[k] = add(w->pos[k], w->rate[k]);
      }
      break;
    case 2:
      // The end step is tested only once the object is at rest; a step that comes earlier does not
      // cut the move short.
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

// Routine 9's message by its age.
void age_message(WORK* w) {
  // Messages follow this age: 33 up to 179, 34 from 180 to 299, then 35. exbs_set_move14 reads the
  // current number to hide or show its model.
  w->timer1 = static_cast<int16_t>(w->timer1 + 1);
  if (w->timer1 >= 300) {
    ending_mes_sub(35, 5, 1);
  } else if (w->timer1 >= 180) {
    ending_mes_sub(34, 3, 5);
  } else {
    ending_mes_sub(33, 5, 1);
  }
}

}  // namespace

extern "C" {

void exbs_set_move01(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      w->disp_flags = 0x17;
      w->rate[0] = third_step;
      w->rate[1] = rise_step;
      w->rate[2] = shrink_step;
      w->timer0 = 600;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      // The motion goes on while the second view hides the model, so it comes back in the place it
      // would have reached.
      w->shown = view_first() ? 1 : 0;
      if (count_down(w->timer0)) {
        w->phase = 2;
      } else {
        first_view_motion(w);
      }
      break;
    case 2:
      if (!view_first()) {
        w->shown = 0;
        break;
      }
      w->shown = 1;
      // Kind 3 enters step 5 and returns to the first view in one frame, so the model reappears
      // already changed to 4.
      if (seq_step() >= 5) {
        model(w, 4);
        w->phase = 3;
      }
      break;
    case 3:
      if (seq_step() >= 8) {
        model(w, 3);
        w->phase = 4;
      }
      break;
    case 4:
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

// Opens the model in height over 6 frames, then closes and reopens it three times at 3 frames
// each, and closes it for good. It has no end step test; phase 8 ends it.
void exbs_set_move02(WORK* w) {
  if (released(w)) return;
  constexpr float step = 1.0f / 6.0f;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->alpha = 1.0f;
      // Starts flat. Five steps of 1/6 are added, and the sixth call sets exactly 1.0, so no
      // rounding is left over.
      w->scale_y = 0.0f;
      w->rate[1] = step;
      w->timer0 = 6;
      w->disp_flags |= 0x30;
      exbs_line(4);
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (!count_down(w->timer0)) {
        w->scale_y = add(w->scale_y, w->rate[1]);
        break;
      }
      w->phase = 2;
      exbs_camera_sequence(0, 0, 30, 0);
      // The rest of the ending reacts to this moment: the camera sequence, the flash word that
      // releases kind 3's step 5, and the board created by exbs_set06.
      flash_word() = 1;
      exbs_set06();
      w->scale_y = 1.0f;
      w->timer0 = 3;
      break;
    case 2:
    case 4:
    case 6:
      if (!count_down(w->timer0)) {
        w->scale_y = sub(w->scale_y, w->rate[1]);
        break;
      }
      w->scale_y = 0.0f;
      w->timer0 = 3;
      w->phase++;
      // The model is swapped while its height is 0, so the change can't be seen.
      model(w, 10);
      w->model = exbs_model_set();
      break;
    case 3:
    case 5:
    case 7:
      if (!count_down(w->timer0)) {
        w->scale_y = add(w->scale_y, w->rate[1]);
        break;
      }
      w->scale_y = 1.0f;
      w->timer0 = 3;
      w->phase++;
      break;
    case 8:
      if (!count_down(w->timer0)) {
        w->scale_y = sub(w->scale_y, w->rate[1]);
        break;
      }
      w->shown = 0;
      w->phase = exbs_phase_release;
      break;
    default:
      break;
  }
}

void exbs_set_move03(WORK* w) {
  if (released(w)) return;
  // The target floats hold colour steps here: the first is the darkening step at the start, and
  // from phase 3 each of the three brightens one channel.
  float* step = exbs_target(w);
  switch (w->phase) {
    case 0:
      colour_all(w, 1.0f);
      step[0] = darken_step;
      w->disp_flags = 0x417;
      w->shown = 1;
      w->phase = 1;
      w->rate[0] = third_step;
      w->rate[1] = rise_step;
      w->rate[2] = shrink_step;
      w->timer0 = 600;
      w->timer1 = 300;
      [[fallthrough]];
    case 1:
      w->shown = view_first() ? 1 : 0;
      if (count_down(w->timer0)) {
        w->phase = 2;
        break;
      }
      first_view_motion(w);
      // Darkening stops after 300 frames while the motion runs for 600. The timer keeps falling
      // below 0, which still counts as ended, so the colour then stays put.
      if (!count_down(w->timer1)) colour_all(w, add(w->rgb[0], darken_step));
      break;
    case 2:
      w->shown = view_first() ? 1 : 0;
      // Waits for the flash, so the model changes under it.
      if (flash_word() != 0) {
        model(w, 2);
        w->phase = 3;
      }
      break;
    case 3: {
      w->shown = view_first() ? 1 : 0;
      if (seq_step() < 9) break;
      model(w, 1);
      w->phase = 4;
      w->timer0 = 90;
      float n = frames(90);
      // Each channel gets its own step from its present value to 1.0: from 0.25, that is 0.75 / 90
      // per frame.
      for (int32_t k = 0; k < 3; k++) step[k] = fdiv(sub(1.0f, w->rgb[k]), n);
      break;
    }
    case 4:
      if (count_down(w->timer0)) {
        w->phase = 5;
        break;
      }
      for (int32_t k = 0; k < 3; k++) w->rgb[k] = add(w->rgb[k], step[k]);
      break;
    case 5:
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

// Scrolls the texture through the 8 points of uv004_tbl, 40 frames to each. State 0 restarts it;
// the caller must also set exbs_per, the number of the current point.
void uvset04(WORK* w) {
  uint8_t& state = exbs_state(w);
  if (state == 0) {
    exbs_count(w) = 0;
    state = 1;
  } else if (state != 1) {
    return;
  }
  int8_t old = exbs_count(w);
  exbs_count(w) = static_cast<int8_t>(old - 1);
  float* step = exbs_target(w);
  // Starting from 0 the count falls to -1, and a running one ends at 1, so both begin a new leg
  // here. The frame that begins a leg already moves, and the 39 frames after it complete the 40
  // steps.
  if (old == 1 || exbs_count(w) < 0) {
    exbs_count(w) = 40;
    // The point is advanced before use: from 0 the first leg heads for point 1, and after 7 it
    // wraps to 0.
    exbs_per(w) = static_cast<uint8_t>((exbs_per(w) + 1) & 7);
    const float* uv = &uv004_tbl[2 * exbs_per(w)];
    float n = frames(40);
    step[0] = fdiv(sub(uv[0], w->tex_scroll[0]), n);
    step[1] = fdiv(sub(uv[1], w->tex_scroll[1]), n);
  }
  w->tex_scroll[0] = add(w->tex_scroll[0], step[0]);
  w->tex_scroll[1] = add(w->tex_scroll[1], step[1]);
}

void exbs_set_move04(WORK* w) {
  if (released(w)) return;
  constexpr float turn = 0.6f;
  // uvset04 keeps its scroll steps in the first two target floats, so the alpha step has to use
  // the third.
  float* alpha_step = &exbs_target(w)[2];
  switch (w->phase) {
    case 0:
      w->disp_flags = 0x4037;
      w->shown = 1;
      w->phase = 1;
      exbs_state(w) = 0;
      *alpha_step = 1.0f / 150.0f;
      w->rate[2] = 1.0f / 1200.0f;
      w->alpha = 0.0f;
      w->rate[0] = turn;
      w->timer0 = 600;
      w->timer1 = 150;
      w->tex_scroll[0] = w->tex_scroll[1] = 0.0f;
      exbs_count(w) = 0;
      exbs_per(w) = 0;
      [[fallthrough]];
    case 1:
      // Hidden in the second view and from the flash until exbs_set_move0c clears it; the scroll,
      // the fade-in and the growth carry on meanwhile.
      w->shown = view_first() && flash_word() == 0 ? 1 : 0;
      uvset04(w);
      // The alpha rises by 1/150 for 150 frames, reaching about 1. Stopping the timer at 0 keeps
      // it from rising further.
      if (w->timer1 != 0) {
        w->timer1 = static_cast<int16_t>(w->timer1 - 1);
        w->alpha = add(w->alpha, *alpha_step);
      }
      if (count_down(w->timer0)) {
        w->phase = 2;
        break;
      }
      w->angle[0] = sub(w->angle[0], turn);
      scale_all(w, add(w->scale_x, w->rate[2]));
      break;
    case 2:
      if (!view_first()) {
        w->shown = 0;
        break;
      }
      uvset04(w);
      w->shown = flash_word() == 0 ? 1 : 0;
      if (seq_step() >= 9) {
        w->timer0 = 60;
        w->phase = 3;
        float n = frames(60);
        // The present scale spread over 60 frames, so the model shrinks to nearly nothing.
        w->rate[2] = fdiv(w->scale_x, n);
        w->rate[0] = fdiv(sub(540.0f, w->angle[0]), n);
      }
      break;
    case 3:
      uvset04(w);
      if (count_down(w->timer0)) {
        w->phase = 4;
        break;
      }
      w->angle[0] = sub(w->angle[0], w->rate[0]);
      scale_all(w, sub(w->scale_x, w->rate[2]));
      break;
    case 4:
      uvset04(w);
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

void exbs_set_move05(WORK* w) {
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      // The view flag ends this object, not its end step: it hides when the first view returns and
      // is released on the next call.
      if (view_first()) {
        w->shown = 0;
        w->phase = 2;
      }
      break;
    case 2:
      release(w);
      break;
    default:
      break;
  }
}

void exbs_set_move06(WORK* w) {
  if (released(w)) return;
  constexpr float sink = -0.125f;
  switch (w->phase) {
    case 0:
      w->rate[1] = sink;
      w->pos[1] = 75.0f;
      w->timer0 = 600;
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      // Step 14 hides the model, and step 15 brings it back. Neither timer0 nor the height changes
      // in phase 2, so the sinking resumes where it stopped and the 600 frames count visible time
      // only.
      if (seq_step() >= 14) {
        w->phase = 2;
      } else {
        w->pos[1] = add(w->pos[1], sink);
      }
      break;
    case 2:
      w->shown = 0;
      if (seq_step() >= 15) w->phase = 3;
      break;
    case 3:
      w->shown = 1;
      if (count_down(w->timer0)) {
        w->phase = 4;
      } else {
        w->pos[1] = add(w->pos[1], sink);
      }
      break;
    case 4:
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

void exbs_set_move07(WORK* w) { straight_move(w); }

void exbs_set_move08(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      w->timer0 = 0;
      // The length of the whole cycle: 8 pictures of 6 frames give 48. timer0 then runs from 1 to
      // 47 and wraps to 0.
      w->timer1 = static_cast<int16_t>(exbs_count(w) * exbs_per(w));
      [[fallthrough]];
    case 1: {
      if (exbs_end_test(w)) break;
      w->timer0 = static_cast<int16_t>(w->timer0 + 1);
      if (w->timer0 == w->timer1) w->timer0 = 0;
      int32_t total = w->timer1;
      int32_t pictures = exbs_count(w);
      // The cycle's frame count and picture count divide inside the look-up, and its pictures
      // come from a table of 16: any other cycle changes no model.
      if (pictures <= 0 || pictures > 16 || total / pictures <= 0) {
        port_asm_hole("exbs_set_move08 cycle");
        break;
      }
      int32_t offset = stage_call::stg_mdlmove_calc(port_data_addr_exbs_mv08_chr, total, w->timer0, pictures);
      // The offset is added to the base model, not to the last picture, so the cycle can't drift
      // through the model set.
      w->frame_no = static_cast<int16_t>(exbs_base_model(w) + offset);
      w->model = exbs_model_set();
      break;
    }
    default:
      break;
  }
}

void exbs_set_move09(WORK* w) {
  // Called before the release test, so the message is put on the object's last call too.
  age_message(w);
  if (released(w)) return;
  // The two acceleration fields serve as plain integers for the flicker; this object does not
  // move.
  int32_t& flicker_period = w->accel_x;
  int32_t& flicker_count = w->accel_y;
  uint8_t& blink = exbs_state(w);
  uint8_t& flicker = exbs_flicker(w);
  switch (w->phase) {
    case 0:
      w->count143 = 30;
      w->timer0 = 0;
      w->shown = 1;
      w->phase = 1;
      blink = 0;
      flicker_period = 8;
      flicker_count = 0;
      flicker = 0;
      break;
    case 1:
      if (exbs_end_test(w)) break;
      w->timer0 = static_cast<int16_t>(w->timer0 + 1);
      // Each half-period flips `blink` and is one frame shorter than the one before: 30, 29 and so
      // on down to 4, 459 frames in all. At 3 phase 2 takes over with an even blink.
      if (w->timer0 == w->count143) {
        flicker_count = 0;
        w->timer0 = 0;
        flicker = 0;
        uint8_t old = blink;
        blink = old ^ 1;
        if (w->count143 >= 4) {
          w->count143--;
          // The flicker quickens only when a lit half begins, from 8 frames down to 3, where it
          // stays.
          if (old == 0 && flicker_period >= 4) flicker_period--;
        }
        if (w->count143 < 4) w->phase = 2;
      }
      if (blink == 1) {
        // During a lit half the picture alternates between the base model and the next one; in the
        // other half it stays on the base.
        if (++flicker_count == flicker_period) {
          flicker_count = 0;
          flicker ^= 1;
        }
      } else if (blink == 0) {
        flicker = 0;
      }
      model_shown(w, exbs_base_model(w) + static_cast<int8_t>(flicker));
      break;
    case 2:
      if (exbs_end_test(w)) break;
      w->timer0 = static_cast<int16_t>(w->timer0 + 1);
      if (w->timer0 == w->count143) {
        w->timer0 = 0;
        blink ^= 1;
      }
      model_shown(w, exbs_base_model(w) + blink);
      break;
    default:
      break;
  }
}

void exbs_set_move0a(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      // Unlike routine 7, the object is visible while it waits. The velocity is taken when the
      // wait is over, and the first move comes on the next call.
      w->shown = 1;
      if (!count_down(w->timer1)) break;
      w->phase = 1;
      aim(w);
      break;
    default:
      // Tested before the move, so the end step stops this object even in mid-flight.
      if (exbs_step_byte() < exbs_end_step(w)) {
        port_live_arg("exbs:1384");
        straight_move(w);
      } else {
        w->shown = 0;
        w->phase = exbs_phase_release;
      }
      break;
  }
}

void exbs_set_move0b(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
    case 1:
      port_live_arg("exbs:1399");
      // straight_move covers the wait and the descent and leaves phase 2 behind; from there this
      // routine has its own rule for ending.
      straight_move(w);
      break;
    case 2:
      // Kind 4's step 11 swaps in model 0 at height 0. The end test follows at once, so an end
      // step already reached is not missed.
      if (seq_step() < 11) break;
      model(w, 0);
      w->model = exbs_model_set();
      w->pos[1] = 0.0f;
      w->phase = 3;
      exbs_end_test(w);
      break;
    case 3:
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

void exbs_set_move0c(WORK* w) {
  constexpr float grow = 0.5f;
  switch (w->phase) {
    case 0:
      w->timer0 = 30;
      w->shown = 1;
      w->phase = 1;
      scale_all(w, 1.0f);
      w->angle[1] = 90.0f;
      w->rate[1] = grow;
      w->pos[2] = -39.0f;
      w->disp_flags |= 0x14;
      [[fallthrough]];
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      // Testing below 0 gives the full 30 growth steps, so the scale goes from 1 to 16 before the
      // fade starts.
      if (w->timer0 < 0) {
        w->timer0 = 30;
        w->alpha = 1.0f;
        w->rate[1] = 1.0f / 30.0f;
        w->phase = 2;
        // The alpha flag is added only for the fade; the growth runs without it.
        w->disp_flags |= 0x20;
        // Ends the flash: exbs_set_move04 may show its model again from here on.
        flash_word() = 0;
      } else {
        scale_all(w, add(w->scale_x, grow));
      }
      break;
    case 2:
      if (count_down(w->timer0)) {
        w->shown = 0;
        w->phase = 3;
      } else {
        w->alpha = sub(w->alpha, w->rate[1]);
      }
      break;
    case 3:
      release(w);
      break;
    default:
      break;
  }
}

void exbs_set_move0d(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      // 120 moves of 11/24 carry the object 55 units along x; the test below 0 allows all 120.
      w->rate[0] = 11.0f / 24.0f;
      w->timer0 = 120;
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->phase = 2;
      } else {
        w->pos[0] = add(w->pos[0], w->rate[0]);
      }
      break;
    case 2:
      exbs_end_test(w);
      break;
    default:
      break;
  }
}

void exbs_set_move0e(WORK* w) {
  switch (w->phase) {
    case 0: {
      w->shown = 1;
      w->phase = 1;
      // The four rows are reused in turn, so index 5 takes row 1. The row gives the duration and
      // the time of the spoken line.
      exbs_index(w) = static_cast<int8_t>(exbs_index(w) % 4);
      const uint8_t* row = cut_element(move0e_tm, sizeof move0e_tm, exbs_index(w), 4, "move0e_tm");
      if (!row) {
        w->shown = 0;
        w->phase = 2;
        break;
      }
      int16_t ft[2];
      memcpy(ft, row, 4);
      w->timer0 = ft[0];
      w->timer1 = ft[1];
      // The figure crosses 45 units whatever the row's duration; a longer one just moves it more
      // slowly.
      w->rate[0] = fdiv(45.0f, frames(ft[0]));
      [[fallthrough]];
    }
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->shown = 0;
        w->phase = 2;
      } else {
        w->pos[0] = add(w->pos[0], w->rate[0]);
      }
      // The row's second value is the number of frames still to go, so with 100 and 70 the line
      // would come 30 frames after the start.
      if (w->timer0 == w->timer1) exbs_line(move0e_snd[exbs_index(w)]);
      break;
    case 2:
      release(w);
      break;
    default:
      break;
  }
}

void exbs_set_move0f(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      colour_all(w, 0.0f);
      w->timer0 = 60;
      w->disp_flags |= 0x400;
      [[fallthrough]];
    case 1:
    case 2:
    case 3:
      if (exbs_end_test(w)) break;
      if (w->phase == 1) {
        w->timer0 = static_cast<int16_t>(w->timer0 - 1);
        if (w->timer0 < 0) {
          w->rate[0] = 1.0f / 60.0f;
          w->timer0 = 60;
          w->phase = 2;
          exbs_line(7);
        }
      } else if (w->phase == 2) {
        if (count_down(w->timer0)) {
          colour_all(w, 1.0f);
          w->phase = 3;
        } else {
          colour_all(w, add(w->rgb[0], w->rate[0]));
        }
      }
      break;
    default:
      break;
  }
}

void exbs_set_move10(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      colour_all(w, 0.0f);
      w->alpha = 0.9f;
      w->shown = 1;
      w->phase = 1;
      exbs_index(w) = 2;
      w->timer0 = 0;
      w->timer1 = 2;
      [[fallthrough]];
    case 1: {
      w->timer0 = static_cast<int16_t>(w->timer0 + 1);
      // The colour changes on every second call: black, white, black, then hidden when the index
      // falls below 0. The whole flash lasts six frames.
      if (w->timer0 < w->timer1) break;
      exbs_index(w) = static_cast<int8_t>(exbs_index(w) - 1);
      if (exbs_index(w) < 0) {
        w->shown = 0;
        w->phase = 2;
        break;
      }
      w->timer0 = 0;
      float c = sub(w->rgb[0], 1.0f);
      // Taking 1.0 off and replacing a negative result by 1.0 works as a switch: 0 gives -1 and so
      // 1, and 1 gives 0.
      colour_all(w, c < 0.0f ? 1.0f : c);
      break;
    }
    case 2:
      release(w);
      break;
    default:
      break;
  }
}

void exbs_set_move11(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      exbs_end_test(w);
      // In this screen state the window flag picks between models 17 and 18.
      if (sys_work()->screen_sub2 == 4) model_shown(w, ending_window != 0 ? 18 : 17);
      // The sequence's step has already run this frame, so the model follows a message it has just
      // put or removed.
      w->shown = ending_mes_no >= 0 ? 1 : 0;
      break;
    default:
      break;
  }
}

void exbs_set_move12(WORK* w) {
  constexpr float climb = 0.25f;
  switch (w->phase) {
    case 0:
      // The delay from bs2_set00 keeps the four objects apart; nothing is shown before it ends.
      if (!count_down(w->timer1)) break;
      w->shown = 1;
      w->phase = 1;
      w->rate[1] = fdiv(sub(exbs_target(w)[1], w->pos[1]), frames(w->timer0));
      [[fallthrough]];
    case 1:
      if (count_down(w->timer0)) {
        w->phase = 2;
      } else {
        w->pos[1] = add(w->pos[1], w->rate[1]);
      }
      break;
    case 2:
      // Reads the epilogue's sub-step directly, whatever the epilogue flag says.
      if (static_cast<int8_t>(sys_bytes()[6]) >= exbs_end_step(w)) {
        w->timer0 = 85;
        w->phase = 3;
      }
      break;
    case 3:
      // After its sub-step comes, the object rests for 85 frames and then climbs 0.25 a frame for
      // about 180 frames, some 45 units, before it hides.
      if (count_down(w->timer0)) {
        w->rate[1] = climb;
        w->timer0 = 180;
        w->phase = 4;
      }
      break;
    case 4:
      if (count_down(w->timer0)) {
        w->shown = 0;
        w->phase = 5;
      } else {
        w->pos[1] = add(w->pos[1], climb);
      }
      break;
    default:
      break;
  }
}

// Turns the object and sets its brightness to half a sine wave over count143 frames, so that
// period must be above 0.
void exbs_set_move13_sub(WORK* w) {
  w->angle[0] = add(w->angle[0], exbs_target(w)[2]);
  int16_t next = static_cast<int16_t>(w->timer1 + 1);
  w->timer1 = next == w->count143 ? 0 : next;
  // With a period of 30, frame 15 gives 90 degrees and the peak of 0.5, and frame 0 gives black.
  // The angle is turned into radians for flSin on the next line.
  float a = ps2_float_mul(fdiv(180.0f, frames(w->count143)), frames(w->timer1));
  a = fdiv(ps2_float_mul(a, pi), 180.0f);
  colour_all(w, ps2_float_mul(0.5f, flSin(a)));
}

void exbs_set_move13(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      colour_all(w, 0.0f);
      w->disp_flags = 0x407;
      w->timer1 = 0;
      w->shown = 1;
      w->phase = 1;
      // Only the height is aimed at, because the third target value is the turn per frame; `aim`
      // would take it for a z.
      w->rate[1] = fdiv(sub(exbs_target(w)[1], w->pos[1]), frames(w->timer0));
      [[fallthrough]];
    case 1:
      if (count_down(w->timer0)) {
        w->phase = 2;
      } else {
        w->pos[1] = add(w->pos[1], w->rate[1]);
      }
      exbs_set_move13_sub(w);
      break;
    case 2:
      if (exbs_step_byte() < exbs_end_step(w)) {
        // The pulse and the turn go on at rest until the end step.
        exbs_set_move13_sub(w);
      } else {
        w->shown = 0;
        w->phase = exbs_phase_release;
      }
      break;
    default:
      break;
  }
}

void exbs_set_move14(WORK* w) {
  if (released(w)) return;
  switch (w->phase) {
    case 0:
      w->phase = 1;
      [[fallthrough]];
    case 1: {
      if (exbs_end_test(w)) break;
      // Step 3 always shows model 16. In steps 4 and 5 the message decides: 33 and 35 hide the
      // model and 34 shows it. In other steps it is hidden but stays alive until its end step.
      uint8_t s = seq_step();
      if (s == 4 || s == 5) {
        w->shown = 1;
        if (ending_mes_no == 33 || ending_mes_no == 35) w->shown = 0;
        if (ending_mes_no == 34) model_shown(w, 16);
      } else if (s == 3) {
        model_shown(w, 16);
        w->shown = 1;
      } else {
        w->shown = 0;
      }
      break;
    }
    default:
      break;
  }
}

}  // extern "C"
