// Stage 0x00: looping scenery that bobs, sways, drifts or steps its model; an object that bounces
// when a knocked-down fighter lands and breaks into three fragments at the far left; a jointed
// vehicle that builds its children and alternately turns and drifts.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

int16_t scroll_x() { return stage_scroll()->x.whole; }

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float mul(float a, float b) { return ps2_float_mul(a, b); }

float loop(const void* table, int32_t total, int32_t t, int32_t count) {
  return stg_tblmove_calc(port_addr(table), total, t, count);
}
float loop_back(const void* table, int32_t total, int32_t t, int32_t count) {
  return stg_tblrevs_calc(port_addr(table), total, t, count);
}

// Base model plus the loop's offset of the s16 table.
void model_loop(STAGE_WORK* w, const void* table, int32_t total, int32_t count) {
  const int32_t t = stage_cycle(&w->counter, total);
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(w->base_model + sc::stg_mdlmove_calc(port_addr(table), total, t, count));
}

// z slides toward the camera by 0.4 a frame and restarts at `restart` once at `end` or beyond.
void slide(STAGE_WORK* w, float end, float restart) {
  w->draw_flags = 1;
  w->pos[2] = sub(w->pos[2], 0.4f);
  if (w->pos[2] <= end) w->pos[2] = restart;
}

// Kind 07's phases; its bounce runs over 14 values.
constexpr uint8_t watch = 0, rising = 1, falling = 2, bounce = 3, breaking = 4, broken = 5;
constexpr int32_t bounce_values = 14;

// The bounce's value n: the eight of its own table, then the first six of the bobbing table
// that follows it on the disc, each read by name.
float bounce_value(int32_t n) { return n < 8 ? st00_s030_pos[n] : st00_s019mas_pos[n - 8]; }

PLW* fighter_of(const STAGE_WORK* w) { return port_at<PLW>(w->owner); }

// The owner's counter, for a vehicle's child; a child placed without an owner keeps its own.
bool owner_counter(STAGE_WORK* w) {
  if (w->owner == 0) {
    port_asm_hole("st00 child without owner");
    return false;
  }
  w->counter = stage_work_of(work_at(w->owner))->counter;
  return true;
}

// Kinds 0b and 0c: the owner's counter turns the child about x, mirrored by its +34.
void child_sway(STAGE_WORK* w, const void* table) {
  owner_counter(w);
  w->draw_flags = 4099;
  const float a = loop(table, 160, w->counter, 32);
  w->ang[0] = w->param != 0 ? -a : a;
}

// The vehicle's manoeuvres (+5) and its timer +30.
constexpr uint8_t v_start = 0, v_wait = 1, v_turn = 2, v_turn_hold = 3, v_turn_back = 4, v_drift = 5,
                  v_drift_hold = 6, v_drift_back = 7;
constexpr int16_t v_hold_frames = 300, v_last_step = 339;

// The turn's angles at the timer, forward or back, mirrored by bit 0 of +34.
void vehicle_turn(STAGE_WORK* w, bool back) {
  auto walk = back ? loop_back : loop;
  float x = walk(st00_s019trn_ang_x, 360, w->timer, 18);
  float y = walk(st00_s019trn_ang_y, 360, w->timer, 18);
  if (w->param & 1) {
    x = -x;
    y = -y;
  }
  w->ang[0] = x;
  w->ang[1] = y;
}

// One step of a 340-frame manoeuvre; true once it has ended (timer set for the hold).
bool vehicle_step(STAGE_WORK* w) {
  w->timer = static_cast<int16_t>(w->timer + 1);
  if (w->timer <= v_last_step) return false;
  w->timer = v_hold_frames;
  return true;
}

// A hold: no sway about x, the timer counts down; true when it reaches 0.
bool vehicle_hold(STAGE_WORK* w) {
  w->ang[0] = 0.0f;
  w->timer = static_cast<int16_t>(w->timer - 1);
  return w->timer == 0;
}

void vehicle_drift(STAGE_WORK* w, bool back) {
  const bool right = ((w->param & 1) != 0) != back;
  w->pos[0] = right ? add(w->pos[0], 0.1f) : sub(w->pos[0], 0.1f);
}

// The turn (states 2-4) and the drift (5-7) are one machine over two motions: move for 340
// frames, hold for 300, move back for 340; a drift ends back at the initial x.
void vehicle_moves(STAGE_WORK* w, void (*move)(STAGE_WORK*, bool), uint8_t first) {
  switch (w->fade_phase - first) {
    case 0:
      move(w, false);
      if (vehicle_step(w)) w->fade_phase = static_cast<uint8_t>(first + 1);
      break;
    case 1:
      if (!vehicle_hold(w)) break;
      w->fade_phase = static_cast<uint8_t>(first + 2);
      [[fallthrough]];
    case 2:
      move(w, true);
      if (vehicle_step(w)) {
        w->fade_phase = v_wait;
        if (first == v_drift) w->pos[0] = w->pos0[0];
      }
      break;
    default:
      break;
  }
}

void vehicle_manoeuvre(STAGE_WORK* w) {
  switch (w->fade_phase) {  // +5 holds the manoeuvre
    case v_start:
      w->fade_phase = v_wait;
      w->phase6 = static_cast<uint8_t>(1 - w->param);
      w->timer = 299;
      break;
    case v_wait:
      w->timer = static_cast<int16_t>(w->timer - 1);
      if (w->timer == 0) {
        const uint8_t before = w->phase6;
        w->phase6 = static_cast<uint8_t>(1 - w->phase6);
        w->fade_phase = before == 1 ? v_drift : v_turn;
      }
      break;
    case v_turn:
    case v_turn_hold:
    case v_turn_back:
      vehicle_moves(w, vehicle_turn, v_turn);
      break;
    case v_drift:
    case v_drift_hold:
    case v_drift_back:
      vehicle_moves(w, vehicle_drift, v_drift);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" {

void st00_00_move(WORK*) {}

void st00_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = stage_cycle(&w->counter, 64);
  w->pos[1] = add(w->pos0[1], loop(st00_s001_pos, 64, t, 8));
}

void st00_02_move(WORK* work) { slide(stage_work_of(work), -2600.0f, 154.0f); }

void st00_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->ang[1] = -90.0f;
  w->draw_flags = 7;
  const int32_t t = stage_cycle(&w->counter, 150);
  w->pos[1] = loop(st00_s005_pos, 150, t, 25);
  w->ang[0] = loop(st00_s005_ang, 150, t, 25);
}

void st00_04_move(WORK* work) { model_loop(stage_work_of(work), st00_s007_chr, 96, 8); }

void st00_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->ang[1] = -90.0f;
  w->draw_flags = 7;
  const int32_t t = stage_cycle(&w->counter, 176);
  w->pos[1] = add(w->pos0[1], add(loop(st00_s011_pos, 176, t, 22), 54.0f));
  w->ang[0] = loop(st00_s011_ang, 176, t, 22);
}

void st00_06_move(WORK* work) { model_loop(stage_work_of(work), st00_s013_chr, 56, 14); }

void st00_07_check_sub(WORK* work, PLW* fighter) {
  if (fighter->reaction_402[0] == 0 || fighter->airborne == 0) return;
  STAGE_WORK* w = stage_work_of(work);
  w->counter = 0;
  w->phase = rising;
  w->owner = port_addr(fighter);
}

void st00_07_pull_sub(WORK* parent) {
  const STAGE_WORK* p = stage_work_of(parent);
  for (int32_t i = 0; i < 3; i++) {
    WORK* made = sc::Pull_work(parent, work_list_stage, pull_next);
    if (made == nullptr) return;
    STAGE_WORK* f = stage_work_of(made);
    f->move = port_slot_of(stage_wk_move);
    f->param = static_cast<uint8_t>(i);
    f->kind = 8;
    f->draw_flags = 1;
    f->model = port_data_addr_model_work;
    f->counter = 0;
    f->base_model = static_cast<uint8_t>(36 + i);
    f->model_no = static_cast<uint16_t>(36 + i);
    memcpy(f->pos0, p->pos, sizeof f->pos0);
    memcpy(f->pos, p->pos, sizeof f->pos);
  }
}

void st00_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case watch:
      for (uint32_t i = 0; i < 2; i++) st00_07_check_sub(work, &player_work[i]);
      break;
    case rising:
      if (fighter_of(w)->wk.y_int <= fighter_of(w)->floor_y) break;
      w->phase = falling;
      [[fallthrough]];
    case falling: {
      const PLW* f = fighter_of(w);
      if (f->wk.y_int > f->floor_y) break;
      if (scroll_x() < -129 && f->edge_pushed == 1 && w->base_model == 31) {
        w->phase = breaking;
        st00_07_pull_sub(work);
        sc::VorqSnd_sw_vo_Req(work, 8);
        sc::VorqSnd_st_pan_Req(work, 8, 2);
      } else {
        w->phase = bounce;
      }
      break;
    }
    case bounce:
      w->pos[1] = add(w->pos0[1], bounce_value(w->counter));
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter >= bounce_values) {
        w->pos[1] = w->pos0[1];
        w->counter = 0;
        w->phase = watch;
      }
      break;
    case breaking: {
      w->model = port_data_addr_model_work;
      w->model_no = static_cast<uint16_t>(w->base_model + 1 + w->counter / 8);
      const float s = sinf(stage_radians(mul(stage_f32(w->counter), 5.625f)));
      w->pos[1] = add(w->pos0[1], mul(4.0f, s));
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter > 31) {
        w->counter = 0;
        w->shown = 0;
        w->model_no = w->base_model;
        w->phase = broken;
      }
      break;
    }
    case broken:
      w->shown = 0;
      if (scroll_x() >= -99) w->phase = watch;
      break;
    default:
      break;
  }
}

void st00_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = w->counter, i = w->param;
  const float s = sinf(stage_radians(mul(stage_f32(t), 6.5625f)));
  w->pos[0] = add(w->pos0[0], mul(stage_f32(t * i), 0.3f));
  w->pos[1] = add(w->pos0[1], mul(s, add(10.0f, stage_f32(3 * i))));
  w->pos[2] = add(w->pos0[2], mul(stage_f32(t * i), -0.4f));
  w->counter = static_cast<int16_t>(t + 1);
  if (w->counter > 31) {
    w->shown = 0;
    sc::Push_work(work);
  }
}

WORK* st00_09_pull_sub(WORK* owner, int32_t n) {
  WORK* made = sc::Pull_work(owner, work_list_stage, pull_next);
  if (made == nullptr) return nullptr;
  STAGE_WORK* c = stage_work_of(made);
  const uint8_t model = st00_09_pull_type_tbl[2 * n];
  const uint8_t kind = st00_09_pull_type_tbl[2 * n + 1];
  c->move = port_slot_of(stage_wk_move);
  c->base_model = model;
  c->model_no = static_cast<uint16_t>(static_cast<int8_t>(model));
  c->model = port_data_addr_model_work;
  c->kind = kind & 0x3F;
  c->param = kind & 0x40;
  c->counter = 0;
  memcpy(c->pos0, &st00_09_pull_type_pos[3 * n], sizeof c->pos0);
  memcpy(c->pos, &st00_09_pull_type_pos[3 * n], sizeof c->pos);
  c->draw_flags = 4097;
  c->owner = port_addr(owner);
  c->owner_matrix = port_addr(owner) + 192;
  return made;
}

void st00_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    w->draw_flags = 7;
    w->phase = 1;
    // Entry and owner (-1 the vehicle, else the child made from that row) of each child.
    struct child {
      int32_t entry, owner;
    };
    static const child plain[5] = {{0, -1}, {1, 0}, {2, 1}, {3, 0}, {4, 3}};
    static const child mirrored[4] = {{5, -1}, {6, 0}, {7, 1}, {8, 0}};
    const child* set = w->param == 0 ? plain : mirrored;
    const int32_t count = w->param == 0 ? 5 : 4;
    WORK* made[5] = {};
    for (int32_t k = 0; k < count; k++) {
      WORK* owner = set[k].owner < 0 ? work : made[set[k].owner];
      if (owner != nullptr) made[k] = st00_09_pull_sub(owner, set[k].entry);  // no owner, no child
    }
  }
  const int32_t t = stage_cycle(&w->counter, 160);
  w->pos[1] = add(w->pos0[1], loop(st00_s019mas_pos, 160, t, 16));
  w->ang[0] = loop(st00_s019mas_ang, 160, t, 16);
  vehicle_manoeuvre(w);
}

void st00_0a_move(WORK* work) { owner_counter(stage_work_of(work)); }

void st00_0b_move(WORK* work) { child_sway(stage_work_of(work), st00_s021_ang); }

void st00_0c_move(WORK* work) { child_sway(stage_work_of(work), st00_s022_ang); }

void st00_0d_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  slide(w, -3832.0f, w->pos0[2]);
}

void st00_0e_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->shown = w->param;
  w->counter = static_cast<int16_t>(w->counter + 1);
  if (w->counter > 60) {
    w->counter = 0;
    w->param = static_cast<uint8_t>(1 - w->param);
  }
}

}  // extern "C"
