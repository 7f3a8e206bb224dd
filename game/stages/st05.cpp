// Stage 0x05's approaching object: after 1,200 frames of the stage routine the camera shakes and
// the object grows from scale 0.1 to 1.0 over 1,020 frames while its depth reaches 0, with an
// engine sound whose volume follows the depth and whose pan drifts. At its set-up it makes its body
// pieces and the scenery that darkens, moves or vanishes as it comes closer. Every object of this
// stage shows and hides itself.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/stages/st05.h"

using namespace st05;
namespace sc = stage_call;

namespace {

constexpr int16_t wait_frames = 1200;  // of the stage routine, before the approach
constexpr int32_t approach_frames = 1020;
constexpr int16_t second_part_at = 654;  // +30 at which the approach's second part begins
constexpr int16_t first_pan_step = 127, pan_period = 145;
constexpr int32_t engine = 8;
constexpr uint32_t countdown_at = 64 - 61;  // the stage routine's s16 countdown, scroll_work +64

int16_t countdown() {
  int16_t n;
  memcpy(&n, &stage_scroll()->stage_state[countdown_at], 2);
  return n;
}

const float* position_record(int32_t r) { return &st05_def_tbl[3 * r]; }
const float* colour_record(int32_t r) { return &st05_argb_tbl[4 * r]; }

// Dimmed scenery fades toward these.
void dim_targets(STAGE_WORK* w) {
  w->fade_step[0] = 0.4f;
  w->fade_step[1] = 0.55f;
  w->fade_step[2] = 0.75f;
}

// The engine's volume at depth z: 0 from -1024 down, else (z + 1023) / 8 truncated to unsigned.
uint32_t engine_volume(float z) {
  if (z <= -1024.0f) return 0;
  const float v = mul(add(z, 1023.0f), 0.125f);
  if (!(v > 0.0f)) return 0;  // negative, or not a number
  if (v >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(v);
}

// R: a new round (or the approach's start) starts the engine again at pan 8.
void round_check(STAGE_WORK* w) {
  const int32_t rounds = static_cast<int8_t>(sys_work()->round_no);
  if (round_last(w) == rounds) return;
  round_last(w) = rounds;
  sc::VorqSnd_sw_vo_Req(as_work(w), engine);
  sc::VorqSnd_st_pan_Req(as_work(w), engine, 8);
}

// P: the pan drifts one level every 146 frames.
void pan_drift(STAGE_WORK* w) {
  w->counter = static_cast<int16_t>(w->counter - 1);
  if (w->counter >= 0) return;
  w->counter = pan_period;
  w->refresh = static_cast<uint8_t>(w->refresh + 1);
  sc::VorqSnd_st_pan_Req(as_work(w), engine, w->refresh + 8);
}

// V: every eighth frame of the countdown the volume follows the depth.
void volume_step(STAGE_WORK* w) {
  if (w->timer % 8 != 0) return;
  sc::VorqSnd_st_vol_Req(as_work(w), engine, static_cast<int32_t>(engine_volume(w->pos[2])));
}

void grow(STAGE_WORK* w) {
  for (float& s : w->scale) s = add(s, w->pos0[1]);
}

// A work made by the object: right after it in list 7, owned by it.
STAGE_WORK* piece_of(WORK* object, int32_t model) {
  STAGE_WORK* w = made(object, pull_next, model);
  if (w != nullptr) w->owner = port_addr(object);
  return w;
}

// Kinds 2 and 13: shown until the arrival, when flagged pieces hide and then erase themselves.
void body_piece(WORK* work, const STAGE_WORK* owner) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (owner->phase <= 3) break;
      w->phase = 2;
      if (w->index != 0) {
        w->shown = 0;
        w->phase = 3;
      }
      break;
    case 3:
      sc::Push_work(work);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" {

void st05_move(uint32_t address) {
  uint8_t* state = stage_state_of(address);
  int16_t n;
  switch (state[0]) {
    case 0:
      n = wait_frames;
      memcpy(&state[countdown_at], &n, 2);
      state[0] = 1;
      break;
    case 1:
      memcpy(&n, &state[countdown_at], 2);
      n = static_cast<int16_t>(n - 1);
      memcpy(&state[countdown_at], &n, 2);
      if (n < 0) {
        state[0] = 2;
        cam_shake_set(4);
      }
      break;
    default:
      break;
  }
}

void st05_00_move(WORK* work) { work->shown = 1; }

void st05_01_pull_sub(WORK* object) {
  const STAGE_WORK* o = stage_work_of(object);
  for (int32_t e = 0; e < 10; e++) {
    STAGE_WORK* w = piece_of(object, static_cast<int8_t>(st05_01_model_tbl[2 * e]));
    if (w == nullptr) return;
    w->index = st05_01_model_tbl[2 * e + 1];
    copy3(w->pos, o->pos);
    if (e == 1) {
      w->kind = 5;
      w->draw_flags = 0x1F;
      copy3(w->ang, position_record(0));
    } else {
      w->kind = 2;
      w->draw_flags = 0x11;
      for (float& v : w->pos0) v = 0.0f;
    }
  }
}

WORK* st05_01_pull_sub3(int32_t n, WORK* object) {
  if (n != 0) return nullptr;  // the table holds one record
  WORK* second = nullptr;
  for (int32_t half = 0; half < 2; half++) {
    STAGE_WORK* w = piece_of(object, 13 + n + half);
    if (w == nullptr) return nullptr;
    w->kind = 4;
    w->draw_flags = 0x401;
    const float* r = &st05_01_pull_tbl3[6 * half];
    copy3(w->pos, r);
    copy3(w->pos0, r + 3);
    colour_set(w, colour_record(0));
    second = as_work(w);
  }
  return second;
}

void st05_01_pull_sub2(WORK* object) {
  STAGE_WORK* a = piece_of(object, 12);
  if (a == nullptr) return;
  a->kind = 3;
  a->draw_flags = 0x1;
  copy3(a->pos, &st05_01_pull_tbl2[0]);
  copy3(a->pos0, &st05_01_pull_tbl2[3]);
  st05_01_pull_sub3(0, as_work(a));
}

void st05_01_pull_sub4(WORK* object) {
  for (int32_t i = 0; i < 10; i++) {
    STAGE_WORK* w = piece_of(object, 15 + i);
    if (w == nullptr) return;
    w->kind = 6;
    w->draw_flags = 0x401;
    copy3(w->pos, position_record(0));
    w->pos0[2] = st05_01_tbl4[i];
    if (i < 5) {
      w->pos0[1] = st05_01_tbl4_1[i];
      w->index = 1;
    }
    colour_set(w, colour_record(0));
  }
}

void st05_01_pull_sub5(WORK* object) {
  for (int32_t k = 0; k < 24; k++) {
    STAGE_WORK* w = piece_of(object, 25 + k);
    if (w == nullptr) return;
    const uint8_t* r = &st05_01_tbl5[32 * k];
    w->kind = 7;
    w->draw_flags = 0x401;
    w->index = r[0];
    memcpy(w->pos, r + 4, 12);
    memcpy(w->pos0, r + 16, 12);
    memcpy(&w->scale[2], r + 28, 4);  // the depth it dims at
    colour_set(w, colour_record(0));
  }
}

void st05_01_pull_sub6(WORK* object) {
  for (int32_t k = 0; k < 3; k++) {
    STAGE_WORK* w = piece_of(object, 49 + k);
    if (w == nullptr) return;
    const float* r = &st05_01_tbl6[7 * k];
    w->kind = 8;
    w->draw_flags = 0x401;
    copy3(w->pos, r);
    copy3(w->pos0, r + 3);
    w->scale[2] = r[6];  // the depth it hides at
    colour_set(w, colour_record(0));
  }
}

void st05_01_pull_sub7(WORK* object) {
  STAGE_WORK* w = piece_of(object, 104);
  if (w == nullptr) return;
  w->kind = 13;
  w->draw_flags = 0x1;
  copy3(w->pos, position_record(0));
  w = piece_of(object, 105);
  if (w == nullptr) return;
  w->kind = 13;
  w->index = 1;
  w->draw_flags = 0x401;
  colour_set(w, colour_record(4));
  copy3(w->pos, position_record(0));
}

void st05_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      for (float& s : w->scale) s = 0.1f;
      w->phase = 1;
      st05_01_pull_sub(work);
      st05_01_pull_sub2(work);
      st05_01_pull_sub4(work);
      st05_01_pull_sub5(work);
      st05_01_pull_sub6(work);
      st05_01_pull_sub7(work);
      w->pos0[2] = div(w->pos[2], -1020.0f);
      w->pos0[1] = div(sub(1.0f, 0.1f), 1020.0f);
      round_last(w) = -1;
      w->refresh = 0;
      w->counter = first_pan_step;
      w->timer = approach_frames;
      volume_step(w);
      break;
    case 1:
      if (countdown() < 0) {
        w->phase = 2;
        round_check(w);
      }
      volume_step(w);
      break;
    case 2:
      round_check(w);
      w->timer = static_cast<int16_t>(w->timer - 1);
      grow(w);
      w->pos[2] = add(w->pos[2], w->pos0[2]);
      if (w->timer <= second_part_at) {
        w->phase = 3;
        cam_shake_set(5);
        sc::VorqSnd_sw_vo_Req(work, 12);
      }
      pan_drift(w);
      volume_step(w);
      break;
    case 3:
      round_check(w);
      w->timer = static_cast<int16_t>(w->timer - 1);
      if (w->timer <= 0) {
        for (float& s : w->scale) s = 1.0f;
        w->pos[2] = 0.0f;
        w->phase = 4;
      } else {
        w->pos[2] = add(w->pos[2], w->pos0[2]);
        grow(w);
      }
      pan_drift(w);
      volume_step(w);
      break;
    case 4:
      break;
    default:
      volume_step(w);
      break;
  }
}

void st05_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  copy3(w->pos, o->pos);
  copy3(w->scale, o->scale);
  body_piece(work, o);
}

// The body pair stays where it was made.
void st05_0D_move(WORK* work) {
  const STAGE_WORK* o = owner_of(stage_work_of(work));
  if (o != nullptr) body_piece(work, o);
}

void st05_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  switch (w->phase) {
    case 0:
      dim_targets(w);
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (color_sub(o->pos[2], w->pos0[2], work, 80) == 0) break;
      if (w->index != 0) {
        w->fade_phase = 0;  // the fade starts again, toward full colour
        w->phase = 2;
      } else {
        w->phase = 3;
      }
      break;
    case 2:
      if (color_add(o->pos[2], w->pos0[1], work, 80) != 0) w->phase = 3;
      break;
    default:
      break;
  }
}

void st05_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  switch (w->phase) {
    case 0:
      dim_targets(w);
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (o->phase >= 3) {
        w->counter = 50;
        w->phase = 2;
        glide_steps(w->pos0, w->pos0, w->pos, 50.0f);
      }
      break;
    case 2:
      if (color_sub(o->pos[2], w->scale[2], work, 80) != 0) {
        w->phase = 3;
      } else if (w->counter != 0) {
        w->counter = static_cast<int16_t>(w->counter - 1);
        glide_add(w->pos, w->pos0);
      }
      break;
    case 3:
      if (w->index != 0) {
        w->shown = 0;
        w->phase = 4;
      }
      break;
    case 4:
      sc::Push_work(work);
      break;
    default:
      break;
  }
}

void st05_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (o->phase >= 2) {
        w->counter = 340;
        w->phase = 2;
        glide_steps(w->pos0, w->pos0, w->pos, 340.0f);
      }
      break;
    case 2:
      if (!glide_frame(w)) {
        w->phase = 3;
        w->counter = 0;
        w->timer = 80;
        copy3(w->pos0, w->pos);  // the hover's base
      }
      break;
    case 3:
      w->timer = static_cast<int16_t>(w->timer - 1);
      if (w->timer < 0) {
        w->phase = 4;
        break;
      }
      w->pos[1] = add(w->pos0[1], stg_tblmove_calc(port_data_addr_st05_s008_pos, 192, stage_cycle(&w->counter, 192), 8));
      break;
    case 4:
      if (!(w->scale[2] > o->pos[2])) {
        w->shown = 0;
        w->phase = 5;
      }
      break;
    default:
      break;
  }
}

void st05_0f_model_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (!count_over(w)) return;
  const int32_t count = w->phase7;
  // An empty list has no record to show, and only parameter 0 has a list at all.
  if (count == 0 || w->param >= port_data_size_st05_0f_adrs / 4) return;
  const int32_t next = w->timer + 1 >= count ? 0 : w->timer + 1;
  const uint32_t record = st05_0f_adrs + 4u * static_cast<uint32_t>(next);
  if (!port_in_module(record, 4)) return;
  w->timer = static_cast<int16_t>(next);
  int16_t r[2];
  memcpy(r, port_at<const void>(record), 4);
  w->counter = r[0];
  model_set(w, r[1]);
}

void st05_0F_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase6 = 0;
    w->shown = 1;
    w->phase = 1;
    w->counter = 0;
    w->timer = 0;
    w->phase7 = w->param < port_data_size_st05_0f_num ? st05_0f_num[w->param] : 0;
  }
  if (w->phase == 1) st05_0f_model_move(work);
}

}  // extern "C"
