// Stage 0x06: endless loops of their own: a vessel that rocks, drifts and scales on seven keyed
// channels with two spinning parts and an engine sound that follows its depth and place, a
// carrier that turns with three riding parts, a blinking light and swinging scenery.
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound_requests.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_vehicles.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

// Moves that have a phase set their work up on the first call and then work out the pose from a
// cycling counter, so no phase ends the motion. Angles from the tables are assigned, not added, so
// errors can't build up. The two pull functions make the parts and give them an address inside the
// owner as their matrix; the vessel's spinning parts also copy its scale. A part that can't be
// pulled isn't tried again, because the phase is already 1 by then.
constexpr int16_t long_loop = 2688;
constexpr int16_t vessel_cycle = 1600;
constexpr int32_t vessel_channels = 7;
constexpr int16_t blink_every = 300, blink_frames = 32;
constexpr int16_t spin_last = 359;

float swing(const void* table, int32_t total, int32_t t, int32_t keys) {
  return stg_tblmove_calc(port_addr(table), total, t, keys);
}

// The engine's volume of the vessel's depth: 128 - (z + 130), nothing once that is below 0.
int32_t depth_volume(float z) {
  // At z = -60 this gives 128 - 70 = 58, and it reaches 0 at z = -2.
  const float v = ps2_float_sub_aligned(128.0f, ps2_float_add_aligned(z, 130.0f));
  return stage_volume_sent(stage_unsigned(v));
}

// Kinds 4 and 5: 50 degrees a frame over a 360-frame cycle.
float spin(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* owner = stage_owner_of(w, "st06 part without owner");
  if (owner != nullptr) stage_copy_scale(w, owner);
  // The counter runs from 0 to 359 and back to 0. A cycle is 360 * 50 = 18000 degrees, exactly 50
  // turns, so the wrap from 17950 to 0 looks like one more step.
  w->counter = static_cast<int16_t>(w->counter + 1 > spin_last ? w->counter - spin_last : w->counter + 1);
  return ps2_float_mul(stage_f32(w->counter), 50.0f);
}

}  // namespace

extern "C" {

void st06_move(uint32_t) {}

void st06_00_move(WORK*) {}

WORK* st06_01_pull_sub(WORK* owner, int32_t n) {
  // The table holds pairs, the model first and then the value for stage_child_of, so it has half
  // as many entries as elements. An index outside it is reported and gives null.
  if (n < 0 || static_cast<uint32_t>(n) >= port_data_size_st06_01_pull_type_tbl / 2) {
    port_asm_hole("st06_01_pull_type_tbl");
    return nullptr;
  }
  STAGE_WORK* c = stage_child_of(owner, st06_01_pull_type_tbl[2 * n + 1]);
  if (c == nullptr) return nullptr;
  c->base_model = st06_01_pull_type_tbl[2 * n];
  // The model byte widens with its sign, as in st06_02_move: 0xFF becomes 0xFFFF, not 0x00FF.
  c->model_no = static_cast<uint16_t>(static_cast<int8_t>(c->base_model));
  c->owner_matrix = port_addr(owner) + 192;
  c->draw_flags = 0x1000;
  c->counter = 0;
  return reinterpret_cast<WORK*>(c);
}

void st06_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->draw_flags = 0x5;
    w->phase = 1;
    // This carrier takes entries 0 to 2 of the table; st06_06_move takes entry 3.
    for (int32_t n = 0; n < 3; n++) st06_01_pull_sub(work, n);
  }
  const int32_t t = stage_cycle(&w->counter, long_loop);
  w->ang[1] = swing(st06_s001_ang, long_loop, t, 64);
}

void st06_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  int32_t model = static_cast<int8_t>(w->base_model);
  if (w->timer != 0) {
    const int32_t old = w->timer;
    w->timer = static_cast<int16_t>(old - 1);
    // From 32, old - 1 runs 31 to 0 and the division cuts it into four blocks of 8 frames: 3, 2,
    // 1, 0. Odd blocks show the next model, so the light flashes twice and ends on its base model.
    // The 300-frame count stands still meanwhile, giving a period of 332 frames.
    model += (old - 1) / 8 % 2;
  } else {
    w->counter = static_cast<int16_t>(w->counter + 1);
    if (w->counter >= blink_every) {
      w->counter = 0;
      w->timer = blink_frames;
    }
  }
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(model);
}

WORK* st06_03_pull_sub(WORK* vessel, int32_t n) {
  if (n != 0 && n != 1) {
    port_asm_hole("st06_03_pull_sub part");
    return nullptr;
  }
  STAGE_WORK* c = stage_child_of(vessel, n == 0 ? 4 : 5);
  if (c == nullptr) return nullptr;
  c->owner_matrix = port_addr(vessel) + 192;
  if (n == 0) {
    c->base_model = 6;
    c->model_no = 6;
    c->draw_flags = 0x1014;
  } else {
    c->base_model = 7;
    c->model_no = 7;
    // st06_05_move spins this part on ang[0], so the -90 degrees here last. The other part spins
    // on ang[1], where a start angle would be overwritten.
    c->ang[1] = -90.0f;
    c->draw_flags = 0x1017;
    memcpy(c->pos, st06_s007_pos, sizeof c->pos);
    memcpy(c->pos0, st06_s007_pos, sizeof c->pos0);
  }
  return reinterpret_cast<WORK*>(c);
}

void st06_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->draw_flags = 0x1F;
    w->phase = 1;
    st06_03_pull_sub(work, 0);
    st06_03_pull_sub(work, 1);
    w->round_seen = -1;
  }
  stage_engine_round(work);
  const int32_t t = stage_cycle(&w->counter, vessel_cycle);
  float v[vessel_channels];
  // Channels 0 to 2 are the angles, 3 to 5 the position and 6 one scale for all axes. They share
  // the frame t, but each has its own number of keys.
  for (int32_t k = 0; k < vessel_channels; k++) v[k] = stg_mtnmove_calc_l(st06_s005_mot[k], t, st06_s005_cnt[k]);
  for (int32_t k = 0; k < 3; k++) {
    w->ang[k] = stage_key_degrees(v[k]);
    w->pos[k] = stage_key_units(v[3 + k]);
  }
  const float s = stage_key_units(v[6]);
  w->scale[1] = w->scale[2] = w->scale[0] = s;
  // The sound requests go out on one frame in eight, after the new position is set. 1600 is a
  // multiple of 8, so the spacing stays even across the loop. Code added below this line would
  // also skip the other frames.
  if (t % 8 != 0) return;
  sc::VorqSnd_st_vol_Req(work, stage_engine_sound, depth_volume(w->pos[2]));
  sc::VorqSnd_st_pan_Req(work, stage_engine_sound, get_2d_pan2(work));
}

void st06_04_move(WORK* work) { stage_work_of(work)->ang[1] = spin(work); }

void st06_05_move(WORK* work) { stage_work_of(work)->ang[0] = spin(work); }

void st06_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    // The flag is added to those the work already has, whereas st06_01_move replaces them.
    w->draw_flags |= 0x2;
    st06_01_pull_sub(work, 3);
  }
  const int32_t t = stage_cycle(&w->counter, long_loop);
  w->ang[0] = swing(st06_s002_ang, long_loop, t, 64);
}

void st06_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    w->ang[0] = 90.0f;
    w->pos[0] = 21.0f;
    w->pos[1] = 2.0f;
    w->pos[2] = 0.0f;
    w->draw_flags |= 0x7;
  }
  const int32_t t = stage_cycle(&w->counter, 256);
  // The swing writes ang[1] alone, so the 90 degrees set on ang[0] in the first call remain.
  w->ang[1] = swing(st06_s009_ang, 256, t, 16);
}

void st06_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    w->draw_flags |= 0x6;
  }
  const int32_t t = stage_cycle(&w->counter, long_loop);
  w->ang[1] = swing(st06_s010_ang, long_loop, t, 64);
  // Both axes read the same t, which keeps the two swings in step over the loop.
  w->ang[0] = swing(st06_s010_angx, long_loop, t, 64);
}

void st06_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    w->pos[0] = -27.0f;
    w->pos[1] = 0.86f;
    w->pos[2] = 28.4f;
    w->param = 0;
    w->draw_flags |= 0xB;
  }
  const int32_t t = stage_cycle(&w->counter, long_loop);
  // x and z swing together on one counter; ang[1] is never written here and keeps the value it
  // came with.
  w->ang[0] = swing(st06_s008_ang, long_loop, t, 64);
  w->ang[2] = swing(st06_s008_angz, long_loop, t, 64);
}

}  // extern "C"
