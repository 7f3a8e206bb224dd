// Stage 0x04: a first-round look and a later-round look switched by the rounds fought; a vehicle
// that waits and drives a looping course with its wheels and engine sound, and publishes itself
// in bus_wp for the figures that watch its passes and the object its first pass shows.
#include <string.h>

#include "data_symbols.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_vehicles.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

constexpr uint32_t every_object = 0x2000;
constexpr uint32_t draw_alpha = 0x20;
// The course ends at 1500, short of the 1600 frames handed to the table lookup. With the 240-frame
// wait, one full loop takes 1,740 calls.
constexpr int16_t wait_frames = 240, course_frames = 1500, course_table_frames = 1600;
// The wheels turn by four times this counter, so 360 steps make 1,440 degrees, four whole turns,
// and the wrap to 0 does not show.
constexpr int16_t wheel_turn = 360;
constexpr int16_t fade_frames = 10;
constexpr uint8_t later_model = 12;

bool first_round() { return stage_rounds_fought() == 0; }

void erase(WORK* work) {
  work->shown = 0;
  sc::Push_work(work);
}

// The vehicle bus_wp names: only a work of list 7 that is still linked there and is of kind 1,
// since bus_wp outlives the scene that set it.
STAGE_WORK* vehicle_named(uint32_t address) {
  if (address == 0) return nullptr;
  // The address is only compared with linked works and not read through until one matches, so a
  // stale value in bus_wp does no harm here.
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    if (a != address) continue;
    STAGE_WORK* v = stage_work_of(work_at(a));
    return v->list == work_list_stage && v->kind == 1 ? v : nullptr;
  }
  return nullptr;
}

// The vehicle on its course at or left of x.
bool passed(const STAGE_WORK* v, double x) { return v != nullptr && v->param != 0 && v->pos[0] <= x; }

float course(const void* table, int32_t t) { return stg_tblmove_calc(port_addr(table), course_table_frames, t, 16); }

// The engine's volume of the vehicle's depth: (z + 512) / 4, nothing at -512 or nearer.
int32_t depth_volume(float z) {
  // Written as a negated comparison so that a depth that is not a number also gives 0. At the
  // parking depth of -19 the product below is 123.25.
  if (!(z >= -512.0f)) return 0;
  return stage_volume_sent(stage_unsigned(ps2_float_mul(ps2_float_add_aligned(z, 512.0f), 0.25f)));
}

// Here refresh is the engine's volume: it gains 2 on every fourth count, 59 times from 236 down to
// 4, and ends at 118. The pan follows it from 16 at count 224 to 10 at count 32.
void vehicle_wait(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->counter = static_cast<int16_t>(w->counter - 1);
  if (w->counter == 0) {
    // From here on refresh holds the pan level instead of the volume, and vehicle_course lowers it
    // from 8.
    w->refresh = 8;
    w->phase = 3;
    return;
  }
  if (w->counter % 4 == 0) {
    w->refresh = static_cast<uint8_t>(w->refresh + 2);
    sc::VorqSnd_st_vol_Req(work, stage_engine_sound, w->refresh);
  }
  if (w->counter % 32 == 0) sc::VorqSnd_st_pan_Req(work, stage_engine_sound, 16 - (w->refresh >> 4));
}

// Param is 1 only while the vehicle is on its course. The figures and the first-pass object read
// it through passed(), so a parked vehicle does not count as a pass.
void vehicle_course(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->timer = static_cast<int16_t>(w->timer + 1);
  w->counter = static_cast<int16_t>(w->counter + 1 >= wheel_turn ? 0 : w->counter + 1);
  if (w->timer < course_frames) {
    w->param = 1;
    w->pos[0] = course(st04_s001_pos_x, w->timer);
    w->pos[2] = course(st04_s001_pos_z, w->timer);
    w->ang[1] = course(st04_s001_ang_y, w->timer);
  } else {
    w->param = 0;
    w->timer = 0;
    w->phase = 1;
  }
  // The frame that ends the course has just set the timer to 0, so it meets both tests too: it
  // sends the volume of the depth left from frame 1499, then the pan.
  if (w->timer % 8 == 0) sc::VorqSnd_st_vol_Req(work, stage_engine_sound, depth_volume(w->pos[2]));
  if (w->timer % 16 == 0) {
    if (w->timer >= 352 && w->timer <= 848) {
      // One level goes every 16 frames from 352, so the starting 8 reaches 0 at frame 464. The
      // signed test holds it there, since one more decrement would wrap the byte to 255.
      const int8_t level = static_cast<int8_t>(w->refresh);
      w->refresh = static_cast<uint8_t>(level > 0 ? level - 1 : 0);
    }
    sc::VorqSnd_st_pan_Req(work, stage_engine_sound, w->refresh);
  }
}

// Kinds 3 and 6: the later rounds' scenery.
void later_rounds_only(WORK* work) {
  if (first_round()) {
    work->shown = 0;
  } else {
    stage_work_of(work)->draw_flags = every_object;
  }
}

// The figures' phases.
constexpr uint8_t f_watch = 0, f_passing = 1, f_ready = 2, f_fade_out = 3, f_fade_in = 4, f_done = 5,
                  f_hidden = 6;

}  // namespace

extern "C" {

void st04_move(uint32_t) {}

void st04_00_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = every_object;
  if (w->phase == 0) w->phase = 1;
}

// Makes wheel n of the vehicle with model 26 + n. It returns null when n has no position record or
// no work could be made; the caller ignores this, and the vehicle then drives without that wheel.
WORK* st04_01_pull_sub(WORK* vehicle, int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= port_data_size_st04_s026_pos / 12) {
    port_asm_hole("st04_s026_pos");
    return nullptr;
  }
  STAGE_WORK* c = stage_child_of(vehicle, 5);
  if (c == nullptr) return nullptr;
  c->base_model = static_cast<uint8_t>(26 + n);
  c->model_no = c->base_model;
  memcpy(c->pos, &st04_s026_pos[3 * n], sizeof c->pos);
  memcpy(c->pos0, &st04_s026_pos[3 * n], sizeof c->pos0);
  memcpy(c->ang0, &st04_s026_ang[0], sizeof c->ang0);  // both wheels take the first record
  memcpy(c->ang, &st04_s026_ang[0], sizeof c->ang);
  c->draw_flags = 0x3007;
  // This address lies inside the vehicle's own work, so the wheel depends on that work staying in
  // place.
  c->owner_matrix = port_addr(vehicle) + 192;
  return reinterpret_cast<WORK*>(c);
}

void st04_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (!first_round()) {
    w->base_model = later_model;
    w->model_no = later_model;
    w->model = port_data_addr_model_work;
  }
  // Published on every call, not just at set-up, because st04_08_move clears bus_wp in its first
  // phase and then waits for the vehicle to name itself again.
  bus_wp = port_addr(work);
  stage_engine_round(work);
  switch (w->phase) {
    case 0:
      w->draw_flags = 0x2005;
      w->phase = 1;
      w->round_seen = -1;
      w->ang[1] = 180.0f;
      w->pos[0] = 144.0f;
      w->pos[1] = 2.5f;
      w->pos[2] = -19.0f;
      st04_01_pull_sub(work, 0);
      st04_01_pull_sub(work, 1);
      break;
    // Each loop returns here to park the vehicle again. The fall-through counts this frame as part
    // of the wait, so the first count seen is 239. The height is set once, in phase 0, because the
    // course leaves it alone.
    case 1:
      w->refresh = 0;
      w->ang[1] = 180.0f;
      w->pos[2] = -19.0f;
      w->pos[0] = 144.0f;
      w->param = 0;
      w->counter = wait_frames;
      w->phase = 2;
      [[fallthrough]];
    case 2:
      vehicle_wait(work);
      break;
    case 3:
      vehicle_course(work);
      break;
    default:
      break;
  }
}

// A figure lets the first pass go by and acts on the next one: index 3 vanishes at x 25, while the
// others fade out at x -5 and fade back in with another model.
void st04_02_move(WORK* work) {
  if (!first_round()) {
    erase(work);
    return;
  }
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* v = vehicle_named(w->owner);
  float& step = w->ang0[0];  // +112: the fade's alpha step
  switch (w->phase) {
    case f_watch:
      if (passed(v, 0.77)) w->phase = f_passing;
      break;
    case f_passing:
      // Waiting for the course to end keeps the two passes apart. Without it, a vehicle already at
      // 0.77 would meet the limit of 25 at once.
      if (v != nullptr && v->param == 0) w->phase = f_ready;
      break;
    case f_ready:
      if (w->index == 3) {
        if (passed(v, 25.0)) w->phase = f_hidden;
      } else if (passed(v, -5.0)) {
        w->phase = f_fade_out;
        step = 0.1f;
        w->counter = fade_frames;
        w->draw_flags |= draw_alpha;
      }
      break;
    case f_fade_out:
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter > 0) {
        w->alpha = ps2_float_sub_aligned(w->alpha, step);
        break;
      }
      // Nine steps of 0.1 have brought alpha to about 0.1. The tenth frame sets it to exactly 0,
      // which drops any rounding error, and changes the model while nothing can be seen: index 2
      // goes from model 7 to 15.
      w->counter = fade_frames;
      w->phase = f_fade_in;
      w->alpha = 0.0f;
      w->model = port_data_addr_model_work;
      w->base_model = static_cast<uint8_t>(w->index + 13);
      w->model_no = w->base_model;
      break;
    case f_fade_in:
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter > 0) {
        w->alpha = ps2_float_add_aligned(w->alpha, step);
        break;
      }
      w->alpha = 1.0f;
      w->phase = f_done;
      w->draw_flags &= ~draw_alpha;
      break;
    case f_hidden:
      w->shown = 0;
      break;
    default:
      break;
  }
}

void st04_03_move(WORK* work) { later_rounds_only(work); }

void st04_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  // Only objects with parameter 0 belong to the first round alone; those with another value stay
  // in later rounds.
  if (w->param == 0 && !first_round()) {
    erase(work);
    return;
  }
  w->draw_flags = every_object;
  w->model = port_data_addr_model_work;
  stage_cycle(&w->counter, 32);
  // The division gives 0 or 1, so two neighbouring models alternate every 16 frames.
  w->model_no = static_cast<uint16_t>(static_cast<int8_t>(w->base_model) + w->counter / 16);
}

void st04_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* owner = stage_owner_of(w, "st04_05 wheel without owner");
  if (owner == nullptr) return;
  // The owner's counter is also its wait countdown, so the angle changes during the wait as well
  // as on the course.
  w->ang[0] = ps2_float_mul(4.0f, stage_f32(owner->counter));
}

void st04_06_move(WORK* work) { later_rounds_only(work); }

void st04_07_move(WORK* work) {
  if (!first_round()) {
    erase(work);
    return;
  }
  stage_work_of(work)->draw_flags = every_object;
}

void st04_08_pull_sub2(WORK* creator) {
  for (int32_t i = 0; i < 4; i++) {
    STAGE_WORK* c = stage_child_of(creator, 2);
    if (c == nullptr) return;
    // The owner is the vehicle, not the creator, which erases itself right after this.
    // st04_02_move looks the address up again on every call.
    c->owner = bus_wp;
    c->pos[0] = c->pos[1] = c->pos[2] = 0.0f;
    c->param = 0;
    c->index = static_cast<uint8_t>(i);
    c->alpha = 1.0f;
    c->draw_flags = 0x2021;
    c->base_model = static_cast<uint8_t>(5 + i);
    c->model_no = c->base_model;
  }
}

void st04_08_move(WORK* work) {
  work->shown = 0;
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->phase = 1;
    // Drops an address left by an earlier scene. The figures are made on a later call, once a live
    // vehicle is found, and this object then erases itself so that they are made only once.
    bus_wp = 0;
    return;
  }
  if (w->phase != 1 || vehicle_named(bus_wp) == nullptr) return;
  st04_08_pull_sub2(work);
  sc::Push_work(work);
}

// Stays hidden until the vehicle first reaches x 0.77, the same limit that starts the figures'
// watch, or appears at once in later rounds. Phase 1 then keeps it shown after the vehicle has
// parked again.
void st04_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase != 0) return;
  w->shown = 0;
  if (!first_round() || passed(vehicle_named(bus_wp), 0.77)) {
    w->shown = 1;
    w->phase = 1;
  }
}

}  // extern "C"
