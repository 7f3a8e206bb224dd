// Stage 0x02: a vehicle that grows along its cycle on keyed motion, spins its wheels, leaves
// smoke, plays engine sounds that follow the camera and raises the stage flag twice a run; the
// objects that react to the flag with loops and swings, and the drifting, appearing and pulsing
// scenery.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_vehicles.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

// One counter drives the vehicle: st02_04_move advances it, then smoke, scale, motion and sound
// are all worked out from that same frame. The smoke step also publishes a bit per variant in
// st02_car[0], which the reacting objects poll through flag_up; nothing else links them to the
// vehicle. Children made by the pull routines read their owner's scale every frame, while smoke
// puffs also keep their own growth and fade and give their work back when spent. Arithmetic goes
// through the ps2_float helpers.
float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float mul(float a, float b) { return ps2_float_mul(a, b); }
float div(float a, float b) { return ps2_float_div(a, b); }

constexpr int32_t variants = 2;
constexpr int16_t hidden_from = 1600;
constexpr int16_t first_sound = 800, second_sound = 1100;
constexpr int32_t pan_row = 17;
// Bit 7 of a pan byte asks for reduced volume; the low four bits are the pan itself.
constexpr uint8_t three_quarters = 0x80;
constexpr uint32_t sound_code = 34;

int32_t cycle_of(int32_t variant) { return variant == 0 ? 2000 : 1800; }

// Each variant owns one bit of this byte, so the flag is up while either vehicle has its bit set.
bool flag_up() { return st02_car[0] != 0; }

// Frames per picture (or a third of a swing) from +34; below 1 counts as 1.
int32_t frames_of(const STAGE_WORK* w) {
  const int32_t f = static_cast<int8_t>(w->param);
  return f < 1 ? 1 : f;
}

// The byte is read as signed, so 0xFF counts as -1 and not 255.
int32_t base_of(const STAGE_WORK* w) { return static_cast<int8_t>(w->base_model); }

void copy_angles(STAGE_WORK* w, const STAGE_WORK* from) { memcpy(w->ang, from->ang, sizeof w->ang); }

// The pan index of the camera's x: 0..15.
int32_t pan_index() {
  // Each 40 units of camera x is one step: -320 gives 0, 0 gives 8 and 280 gives 15. The quotient
  // is narrowed to a signed byte before the clamp, so it has to lie within -128..127 for the clamp
  // to pick the right end.
  const int32_t i = static_cast<int8_t>(ps2_float_to_int(div(add(320.0f, cam_w[0]), 40.0f)));
  return i < 0 ? 0 : i > 15 ? 15 : i;
}

// Rows are 17 bytes apart, so variant 1 at index 3 reads byte 20.
uint8_t pan_byte(int32_t variant, int32_t index) { return st02_pan_tbl[pan_row * variant + index]; }

void pan_request(WORK* work, int32_t variant, int32_t id) {
  STAGE_WORK* w = stage_work_of(work);
  // The index is kept because vehicle_sound looks up the volume bit with it on frames that make no
  // new pan request.
  w->phase7 = static_cast<uint8_t>(pan_index());
  sc::VorqSnd_st_pan_Req(work, id, pan_byte(variant, w->phase7) & 15);
}

void volume_set(int32_t id, int32_t volume) {
  if (stage_sound_on()) sc::sdVolumeSet2N(sound_code, id, volume);
}

// The vehicle's engine: started at 800 and rising by 4 every 8 frames, a second sound at 1100
// from which the first falls by 8 every 8 frames; the pan follows the camera every 16.
void vehicle_sound(WORK* work, int32_t variant) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = w->counter, id = 8 + variant;
  if (t == first_sound) {
    sc::VorqSnd_sw_vo_Req(work, id);
    volume_set(id, 0);
    w->refresh = 0;
    pan_request(work, variant, id);
  }
  if (t == second_sound) {
    sc::VorqSnd_sw_vo_Req(work, 10 + variant);
    pan_request(work, variant, 10 + variant);
  }
  if (t <= first_sound) return;
  // This comes before the volume step, so on a shared frame the volume uses the fresh pan index.
  // Only the first sound is followed; the second keeps the pan it got when it started.
  if (t % 16 == 0) pan_request(work, variant, id);
  if (t % 8 != 0) return;
  if (t < second_sound) {
    // The rise starts at frame 808 and would reach 128 at frame 1056, where it is held at 127.
    // From 1104 the fall takes 16 steps and reaches 0 at frame 1224; the last step goes from 7 to
    // 0 without wrapping the byte.
    w->refresh = static_cast<uint8_t>(w->refresh + 4 > 127 ? 127 : w->refresh + 4);
  } else {
    w->refresh = static_cast<uint8_t>(w->refresh < 8 ? 0 : w->refresh - 8);
  }
  int32_t volume = w->refresh;
  // The reduction is applied to a copy, so the stored level keeps its even ramp. Dividing first
  // rounds down: 127 becomes 31 * 3 = 93.
  if (pan_byte(variant, w->phase7) & three_quarters) volume = volume / 4 * 3;
  volume_set(id, volume);
}

// Smoke puffs at the frames of the variant's list; puffs 7 and 8 are the flag moments, marked
// even when the pool gives no work.
void vehicle_smoke(WORK* work, int32_t variant) {
  const STAGE_WORK* w = stage_work_of(work);
  const uint8_t bit = static_cast<uint8_t>(1u << variant);
  const int32_t n = smoke_num_tbl[variant];
  bool moment = false;
  if (n >= 1) {
    const uint32_t list = smoke_tbl_adrs[variant];
    if (!port_in_module(list, static_cast<uint64_t>(n) * 2)) {
      port_asm_hole("smoke_tbl_adrs");
    } else {
      for (int32_t i = 0; i < n; i++) {
        int16_t frame;
        memcpy(&frame, port_at<const void>(list + static_cast<uint32_t>(i) * 2), 2);
        // The scan goes on after a match, so several entries may name the same frame and each
        // makes its own puff.
        if (frame != w->counter) continue;
        st02_04_pull_sub3(work, i);
        if (i == 7 || i == 8) moment = true;
      }
    }
  }
  // Only this variant's bit changes, which leaves the other vehicle's signal intact. The bit is
  // worked out afresh on each call, so the next call that is not a flag moment clears it, and an
  // object that is busy then misses it.
  st02_car[0] = static_cast<uint8_t>(moment ? st02_car[0] | bit : st02_car[0] & ~bit);
}

// Five keyed tracks are sampled at the counter: three angles, then y and z. The x position is not
// touched.
void vehicle_motion(STAGE_WORK* w, int32_t variant) {
  const uint32_t* tables = variant == 0 ? st02_s005_mot : st02_s006_mot;
  const int8_t* counts = variant == 0 ? st02_s005_cnt : st02_s006_cnt;
  float k[5];
  for (int32_t j = 0; j < 5; j++) k[j] = stg_mtnmove_calc_l(tables[j], w->counter, counts[j]);
  for (int32_t j = 0; j < 3; j++) w->ang[j] = stage_key_degrees(k[j]);
  w->pos[1] = stage_key_units(k[3]);
  w->pos[2] = stage_key_units(k[4]);
}

// Kinds 3 and 9 count their loops in +33 and are done after the sixth.
constexpr uint8_t loops_per_trigger = 6;
// The count is left standing after the last loop; whoever starts a new run must set index back to
// 0, as flag_wait does.
bool loop_done(STAGE_WORK* w) {
  w->counter = 0;
  w->index = static_cast<uint8_t>(w->index + 1);
  return w->index >= loops_per_trigger;
}

// Phases 0 and 1 of kinds 3 and 6: rotations on, then the wait for the flag, which restarts the
// loop count. True while the object waits, and on the frame the flag moves it on.
bool flag_wait(STAGE_WORK* w) {
  if (w->phase == 0) {
    w->draw_flags |= 0x0A;
    w->phase = 1;
  }
  if (w->phase != 1) return false;
  if (flag_up()) {
    w->index = 0;
    w->phase = 2;
  }
  // Returning true on the trigger frame too means the reaction itself begins one frame later.
  return true;
}

constexpr int16_t long_swing = 48;

}  // namespace

extern "C" {

void st02_move(uint32_t) {}

void st02_00_move(WORK*) {}

void st02_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const float t = stage_f32(stage_cycle(&w->counter, 15000));
  // The drift is linear and measured from the start position, so no rounding error builds up.
  // Halfway, at 7500, z is down by 869.45 and y by 30.365; when the counter wraps, both jump back
  // to the start.
  w->pos[2] = sub(w->pos0[2], div(mul(1738.9f, t), 15000.0f));
  w->pos[1] = sub(w->pos0[1], div(mul(60.73f, t), 15000.0f));
}

// Hidden except for one run per cycle. The timer holds the frames left, and the texture offset
// falls from 0 toward -0.75: with length 80 it is -0.375 when 40 frames are left and -0.740625 on
// the last one.
void st02_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 0;
  w->shown = 0;
  const bool first = w->param == 0;
  const int32_t start = first ? 1132 : 1110, length = first ? 80 : 100;
  int32_t d = w->timer;
  if (stage_cycle(&w->counter, cycle_of(first ? 0 : 1)) == start) {
    d = length;
    w->timer = static_cast<int16_t>(length);
  } else if (d == 0) {
    return;
  }
  w->uv[0] = 0.0f;
  w->draw_flags = 0x4000;
  w->shown = 1;
  w->timer = static_cast<int16_t>(d - 1);
  w->uv[1] = mul(div(-0.75f, stage_f32(length)), stage_f32(length - d));
}

void st02_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (flag_wait(w) || w->phase != 2) return;
  const int32_t f = frames_of(w);
  w->counter = static_cast<int16_t>(w->counter + 1);
  // loop_done zeroes the counter before the picture is chosen, so the division below gives 0, 1 or
  // 2 and never 3. With 4 frames per picture, counts 0..3 show the first and 8..11 the third.
  if (w->counter >= 3 * f && loop_done(w)) w->phase = 1;
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(base_of(w) + w->counter / f);
}

WORK* st02_04_pull_sub2(WORK* parent) {
  const STAGE_WORK* p = stage_work_of(parent);
  STAGE_WORK* c = stage_child_of(parent, 7);
  if (c == nullptr) return nullptr;
  c->uv[0] = c->uv[1] = 0.0f;
  c->counter = 0;
  c->timer = 0;
  c->base_model = static_cast<uint8_t>(22 + p->param);
  c->model_no = c->base_model;
  memcpy(c->pos, st02_04_pos, sizeof c->pos);
  memcpy(c->pos0, st02_04_pos, sizeof c->pos0);
  stage_copy_scale(c, p);
  c->param = 0;
  c->draw_flags = 0x501F;
  // The child is tied to the parent's data at +192, the same place the other attached child uses;
  // the smoke puffs get no such link.
  c->owner_matrix = port_addr(parent) + 192;
  copy_angles(c, p);
  return reinterpret_cast<WORK*>(c);
}

WORK* st02_04_pull_sub(WORK* parent, int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= port_data_size_st02_s007_pos / 12) {
    port_asm_hole("st02_s007_pos");
    return nullptr;
  }
  STAGE_WORK* c = stage_child_of(parent, 5);
  if (c == nullptr) return nullptr;
  c->base_model = 7;
  c->model_no = 7;
  c->counter = 0;
  memcpy(c->pos, &st02_s007_pos[3 * n], sizeof c->pos);
  // This copy stays unscaled; st02_05_move multiplies it by the owner's scale each frame to get
  // the position.
  memcpy(c->pos0, &st02_s007_pos[3 * n], sizeof c->pos0);
  c->owner_matrix = port_addr(parent) + 192;
  c->draw_flags = 0x1013;
  return reinterpret_cast<WORK*>(c);
}

WORK* st02_04_pull_sub3(WORK* parent, int32_t i) {
  const STAGE_WORK* p = stage_work_of(parent);
  STAGE_WORK* c = stage_child_of(parent, 8);
  if (c == nullptr) return nullptr;
  // Here base_model carries the puff's number, not a model: st02_08_move uses it to look up the
  // lifetime, and the model is fixed at 21.
  c->base_model = static_cast<uint8_t>(i);
  c->model_no = 21;
  c->uv[0] = c->uv[1] = 0.0f;
  c->counter = 0;
  // The puff starts where the parent stands at the time of the call. Smoke is made before
  // vehicle_motion runs, so that is the position set on an earlier frame.
  memcpy(c->pos, p->pos, sizeof c->pos);
  memcpy(c->pos0, p->pos, sizeof c->pos0);
  stage_copy_scale(c, p);
  copy_angles(c, p);
  c->alpha = 1.0f;
  c->param = 0;
  c->draw_flags = 0x403F;
  return reinterpret_cast<WORK*>(c);
}

void st02_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t variant = static_cast<int8_t>(w->param);
  if (variant < 0 || variant >= variants) {
    port_asm_hole("st02_04 variant");  // it has no tables of its own
    return;
  }
  // Children are made only once, on the first call; if the pool gives none, the vehicle runs on
  // without them.
  if (w->phase == 0) {
    w->phase = 1;
    st02_car[0] = 0;
    w->draw_flags = 0x1F;
    st02_04_pull_sub2(work);
    st02_04_pull_sub(work, 0);
    st02_04_pull_sub(work, 1);
    w->phase7 = 0;
    w->refresh = 0;
  }
  const int32_t period = cycle_of(variant);
  stage_cycle(&w->counter, period);
  if (w->counter >= hidden_from) {
    w->shown = 0;
    return;
  }
  vehicle_smoke(work, variant);
  // Size follows progress through the cycle: at frame 1000 of 2000 the scale is 0.28 + 0.5 = 0.78.
  // The children copy this value, so they grow with the vehicle.
  const float s = add(0.28f, div(stage_f32(w->counter), stage_f32(period)));
  w->scale[0] = w->scale[1] = w->scale[2] = s;
  vehicle_motion(w, variant);
  vehicle_sound(work, variant);
}

void st02_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* owner = stage_owner_of(w, "st02_05 wheel without owner");
  if (owner == nullptr) return;
  stage_copy_scale(w, owner);
  for (int32_t k = 0; k < 3; k++) w->pos[k] = mul(w->pos0[k], owner->scale[k]);
  stage_cycle(&w->counter, 360);
  // 20 degrees a frame is one turn every 18 frames. The wrap at 360 counts falls on 7200 degrees,
  // exactly 20 turns, so the spin shows no jump.
  w->ang[0] = stage_f32(20 * w->counter);
}

void st02_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (flag_wait(w)) return;
  const int32_t g = 3 * frames_of(w);
  switch (w->phase) {
    case 2:
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter >= g) {
        // The frame that closes a swing leaves both angles as they were.
        if (loop_done(w)) w->phase = 3;
        break;
      }
      w->ang[0] = stg_tblmove_calc(port_data_addr_st02_car_ang, g, w->counter, 3);
      w->ang[2] = stg_tblrevs_calc(port_data_addr_st02_car_ang, g, w->counter, 3);
      break;
    case 3:
      // A new flag cuts the long swing short and starts the quick ones again with a fresh count.
      if (flag_up()) {
        w->index = 0;
        w->counter = 0;
        w->phase = 2;
        break;
      }
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter < long_swing) {
        w->ang[0] = stg_tblmove_calc(port_data_addr_st02_car_ang2, long_swing, w->counter, 5);
        w->ang[2] = stg_tblrevs_calc(port_data_addr_st02_car_ang2, long_swing, w->counter, 5);
        break;
      }
      w->counter = 0;
      w->index = static_cast<uint8_t>(w->index + 1);
      if (w->index >= 4) w->phase = 1;
      break;
    default:
      break;
  }
}

void st02_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* owner = stage_owner_of(w, "st02_07 body without owner");
  if (owner == nullptr) return;
  stage_copy_scale(w, owner);
  w->uv[1] = mul(0.02f, stage_f32(w->timer));
  // The timer runs 0..49, so the offset goes from 0 to 0.98 in 50 steps and wraps after one whole
  // unit.
  w->timer = static_cast<int16_t>(w->timer > 48 ? 0 : w->timer + 1);
}

void st02_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* owner = stage_owner_of(w, "st02_08 puff without owner");
  if (owner == nullptr) return;
  w->uv[1] = mul(0.01f, stage_f32(w->counter));
  w->counter = static_cast<int16_t>(w->counter > 98 ? 0 : w->counter + 1);
  // The owner's scale is copied in first, and x and y are then rebuilt as owner plus growth. The
  // growth has to be stored apart, because this copy overwrites the scale every frame.
  stage_copy_scale(w, owner);
  copy_angles(w, owner);
  // +112 the growth step, +116 the alpha step, +120 the growth so far.
  float& growth_step = w->ang0[0];
  float& alpha_step = w->ang0[1];
  float& growth = w->ang0[2];
  int32_t life;
  switch (w->phase) {
    case 0: {
      w->shown = 1;
      w->phase = 1;
      const int32_t puff = static_cast<int8_t>(w->base_model);
      if (puff < 0 || static_cast<uint32_t>(puff) >= port_data_size_st02_08_timer / 2) {
        port_asm_hole("st02_08_timer");
        life = 0;  // no life of its own: gone at once
      } else {
        life = st02_08_timer[puff];
      }
      growth_step = 0.024f;
      alpha_step = div(1.0f, stage_f32(life));
      growth = 0.0f;
      w->alpha = 1.0f;
      break;
    }
    case 1:
      life = w->timer;
      break;
    case 2:
      // The work is given back one call after the puff was hidden, and must not be touched
      // afterwards, hence the immediate return.
      sc::Push_work(work);
      return;
    default:
      return;
  }
  w->timer = static_cast<int16_t>(life - 1);
  // A life of 5 shows alpha 0.8, 0.6, 0.4 and 0.2, then hides the puff on the fifth call. A life
  // of 0 or 1 hides it on the first call, before the alpha step is used.
  if (life - 1 <= 0) {
    w->shown = 0;
    w->phase = 2;
    return;
  }
  growth = add(growth, growth_step);
  w->scale[0] = add(owner->scale[0], growth);
  w->scale[1] = add(owner->scale[1], growth);
  w->alpha = sub(w->alpha, alpha_step);
}

void st02_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t f = frames_of(w);
  switch (w->phase) {
    case 0:
      w->phase = 1;
      w->counter = 0;
      w->draw_flags |= 0x0A;
      [[fallthrough]];
    case 1:
      if (flag_up()) {
        // The counter is not reset here, so the reaction picks up at the idle loop's place: with 4
        // frames per picture, an idle count of 5 goes on as 6 and shows model 11.
        w->index = 0;
        w->phase = 2;
        break;
      }
      w->model = port_data_addr_model_work;
      stage_cycle(&w->counter, 3 * f);
      w->model_no = static_cast<uint16_t>(24 + w->counter / f);
      break;
    case 2:
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter < 3 * f) {
        w->model = port_data_addr_model_work;
        w->model_no = static_cast<uint16_t>(10 + w->counter / f);
      } else if (loop_done(w)) {
        w->phase = 1;
      }
      break;
    default:
      break;
  }
}

void st02_10_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    w->scale[0] = w->scale[1] = w->scale[2] = 1.0f;
    w->draw_flags |= 0x10;
  }
  if (w->phase != 1) return;
  const int32_t t = stage_cycle(&w->counter, 256);
  // Only z pulses; x and y stay at 1. The parameter picks which of the two table walks is used.
  w->scale[2] = w->param != 0 ? stg_tblmove_calc(port_data_addr_st02_10_scl, 256, t, 16)
                              : stg_tblrevs_calc(port_data_addr_st02_10_scl, 256, t, 16);
}

void st02_11_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    if (flag_up()) w->phase = 1;
    return;
  }
  if (w->phase != 1) return;
  w->counter = static_cast<int16_t>(w->counter + 1);
  // The flag is not looked at during the run. Counts 1..79 choose a model, and at 80 the object
  // goes back to waiting with the last model still set.
  if (w->counter >= 80) {
    w->phase = 0;
    w->counter = 0;
    return;
  }
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(base_of(w) + sc::stg_mdlmove_calc(port_data_addr_st02_s016_chr, 80, w->counter, 8));
}

}  // extern "C"
