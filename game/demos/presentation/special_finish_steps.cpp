// The special finishes' move slots and steps: the special KO's core, flash, rays and shards, and
// the finishing moves' spinning, stretching and fading pieces and their dark board.
#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr float red_step = 0.0015f;

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float frames_f(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }
float step_to(float to, float from, int32_t frames) { return ps2_float_div(sub(to, from), frames_f(frames)); }

// A countdown that ends on the frame its value before the decrease was 1 or less.
bool ran_out(int16_t& counter) {
  int16_t was = counter;
  counter = static_cast<int16_t>(was - 1);
  return was <= 1;
}

void hide(PRESENT_WORK* p, uint8_t next_phase) {
  p->shown = 0;
  p->phase = next_phase;
}

// The finishing-move pieces count their own frames first thing.
int16_t own_frame(PRESENT_WORK* p) {
  p->life = static_cast<int16_t>(p->life + 1);
  return p->life;
}

// A keyed ramp: when the frame reaches the current key, the next key's steps toward its value;
// true once the keys are used up (the piece then hides).
bool next_key(PRESENT_WORK* p, int16_t f, const int16_t* key_frames, uint32_t keys, const float* values,
              uint32_t width, float* current) {
  if (f < key_frames[p->vanish_style]) return false;
  p->vanish_style++;
  uint32_t k = p->vanish_style;
  if (k >= keys) {
    hide(p, 2);
    return true;
  }
  for (uint32_t i = 0; i < width; i++) p->goal[i] = step_to(values[width * k + i], current[i], key_frames[k] - f);
  return false;
}

}  // namespace

extern "C" {

// The move slots; the work runner calls them as void(WORK*).
void dm09_01_move(WORK* work) {
  port_table_call<int32_t(WORK*)>(dm09_01_move_jp__38, present_of(work)->kind, "dm09_01_move_jp__38", work);
}

void dm09_02_move(WORK* work) {
  port_table_call<int32_t(WORK*)>(dm09_02_move_jp__38, present_of(work)->index, "dm09_02_move_jp__38", work);
}

// The core: reddens and deepens for 100 frames, then sound 107 and 60 more hidden frames.
int32_t dm09_01_0000(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->shown = 1;
      p->phase = 1;
      p->colour[0] = p->colour[1] = p->colour[2] = 0.0f;
      p->frame = 100;
      p->life = 160;
      p->draw_flags |= draw_colour;
      p->goal[0] = red_step;
      p->step[2] = step_to(p->goal[2], p->scale[2], 100);
      break;
    case 1: {
      bool done = ran_out(p->frame);
      p->life = static_cast<int16_t>(p->life - 1);
      if (done) {
        hide(p, 2);
        VorqSnd_cm_sd_Req(107, 8);
      } else {
        p->scale[2] = add(p->scale[2], p->step[2]);
        p->colour[0] = add(p->colour[0], p->goal[0]);
      }
      break;
    }
    case 2:
      if (ran_out(p->life)) hide(p, 3);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

// The flash: waits its frames, deepens over 60, then darkens to black over 30.
int32_t dm09_01_0001(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      if (!ran_out(p->frame)) break;
      p->frame = 60;
      p->shown = 1;
      p->phase = 1;
      p->step[2] = step_to(p->goal[2], p->scale[2], 60);
      break;
    case 1:
      if (!ran_out(p->frame)) {
        p->scale[2] = add(p->scale[2], p->step[2]);
        break;
      }
      p->phase = 2;
      p->colour[0] = p->colour[1] = p->colour[2] = 1.0f;
      p->draw_flags |= draw_colour;
      p->step[0] = ps2_float_div(1.0f, 30.0f);
      p->life = 30;
      break;
    case 2:
      if (ran_out(p->life)) {
        hide(p, 3);
      } else {
        float c = sub(p->colour[0], p->step[0]);
        p->colour[0] = p->colour[1] = p->colour[2] = c;
      }
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

// The rays: turn, widen and come forward over 160 frames.
int32_t dm09_01_0002(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->frame = 160;
      p->shown = 1;
      p->phase = 1;
      p->step[0] = step_to(p->goal[0], p->angle[0], 160);
      p->step[1] = step_to(p->goal[1], p->scale[0], 160);
      p->step[2] = step_to(p->goal[2], p->pos[2], 160);
      break;
    case 1:
      if (ran_out(p->frame)) {
        hide(p, 2);
        break;
      }
      p->angle[0] = add(p->angle[0], p->step[0]);
      p->pos[2] = add(p->pos[2], p->step[2]);
      p->scale[0] = add(p->scale[0], p->step[1]);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

// A shard: waits hidden for 100 frames, then flies onto its target in 30, accelerating, and
// fades. Its red step takes the first word of the target, so it flies to that x.
int32_t dm09_01_0003(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->frame = 100;
      p->life = 160;
      p->phase = 1;
      p->colour[0] = p->colour[1] = p->colour[2] = 0.0f;
      p->draw_flags |= draw_colour;
      p->goal[0] = red_step;
      break;
    case 1: {
      int16_t life_before = p->life;
      bool done = ran_out(p->frame);
      p->life = static_cast<int16_t>(life_before - 1);
      if (!done) {
        p->colour[0] = add(p->colour[0], p->goal[0]);
        break;
      }
      p->shown = 1;
      p->phase = 2;
      p->alpha = 1.0f;
      p->colour[0] = 0.15f;
      int32_t g = 91 - life_before;
      p->frame = static_cast<int16_t>(g);
      p->draw_flags |= draw_alpha;
      float units = frames_f(g * (g + 1) / 2);
      float* value[3] = {&p->pos[0], &p->pos[1], &p->scale[2]};
      for (uint32_t i = 0; i < 3; i++) p->step[i] = p->goal[i] = ps2_float_div(sub(p->goal[i], *value[i]), units);
      p->alpha_step = ps2_float_div(1.0f, frames_f(g));
      break;
    }
    case 2: {
      if (ran_out(p->frame)) {
        hide(p, 3);
        break;
      }
      float* value[3] = {&p->pos[0], &p->pos[1], &p->scale[2]};
      for (uint32_t i = 0; i < 3; i++) {
        *value[i] = add(*value[i], p->step[i]);
        p->step[i] = add(p->step[i], p->goal[i]);
      }
      p->alpha = sub(p->alpha, p->alpha_step);
      break;
    }
    default:
      Push_work(work);
      break;
  }
  return 0;
}

// Finishing-move piece 0: spins about z and scales by its keys until the last one.
int32_t dm09_02_0000(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  int16_t f = own_frame(p);
  if (p->phase == 0) {
    p->shown = 1;
    p->phase = 1;
    p->state = 0;
    p->vanish_style = 0;
  } else if (p->phase != 1) {
    Push_work(work);
    return 0;
  }
  scale_z_move00(work);
  if (next_key(p, f, dm09_02_0000_tm, 5, dm09_02_0000_scl, 2, p->scale)) return 0;
  p->scale[0] = add(p->scale[0], p->goal[0]);
  p->scale[1] = add(p->scale[1], p->goal[1]);
  return 0;
}

// Finishing-move pieces 1 and 2: stretch by their routine and fade out between two own frames.
int32_t stretch_and_fade(WORK* work, int32_t (*stretch)(WORK*), int16_t fade_after, int16_t end_after) {
  PRESENT_WORK* p = present_of(work);
  int16_t f = own_frame(p);
  switch (p->phase) {
    case 0:
      p->shown = 1;
      p->phase = 1;
      if (stretch == scale_xy_move02) p->draw_flags |= draw_rot_x | draw_rot_y;
      [[fallthrough]];
    case 1:
      stretch(work);
      if (f > fade_after) {
        p->alpha = 1.0f;
        p->draw_flags |= draw_alpha;
        p->phase = 2;
        p->step[0] = ps2_float_div(1.0f, frames_f(end_after + 1 - f));
      }
      break;
    case 2:
      stretch(work);
      if (f > end_after) {
        hide(p, 3);
      } else {
        p->alpha = sub(p->alpha, p->step[0]);
      }
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

int32_t dm09_02_0001(WORK* work) { return stretch_and_fade(work, scale_xy_move01, 19, 47); }

int32_t dm09_02_0002(WORK* work) { return stretch_and_fade(work, scale_xy_move02, 49, 69); }

// The dark board: fades out and changes its colour by its keys until the last one.
int32_t dm09_02_0003(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  int16_t f = own_frame(p);
  if (p->phase == 0) {
    p->phase = 1;
    p->state = 0;
    p->vanish_style = 0;
  } else if (p->phase != 1) {
    Push_work(work);
    return 0;
  }
  alp_move03(work);
  uint8_t k = p->vanish_style;
  if (next_key(p, f, dm09_02_0003_tm, 7, dm09_02_0003_rgb, 3, p->colour)) return 0;
  if (p->vanish_style != k) return 0;  // a key frame sets the steps only
  for (uint32_t i = 0; i < 3; i++) p->colour[i] = add(p->colour[i], p->goal[i]);
  return 0;
}

}  // extern "C"
