// The options' shared helpers: the save flow, the cancel test, the menu objects' colours and their
// creation, and the routines of other areas the options call.
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "game/flow/match_calls.h"
#include "game/menus/options/options.h"
#include "port/runtime/ps2_float.h"

namespace option_call {

// Gives the options pages one way to ask whether files are loading, to test the controlling
// players' pads, and to create, colour and move menu objects. The port calls are bound here, and
// the helpers below wrap them or read the shared records. A creator takes an object from op_object
// and colours it with op_colour_set; the object's own routine then calls op_follow or the op_icon
// functions frame by frame, and these keep their state in the object's phase and timers.
port_routine<int32_t()> AutoSave{::AutoSave, ::AutoSave};
port_direct<int32_t(), ::port_save_card_flow> save_card_flow;
port_routine<void(int32_t, int32_t)> Vib_req{::Vib_req, ::Vib_req};
port_routine<int32_t(int32_t)> sdStreamStartN{::sdStreamStartN, ::sdStreamStartN};
port_routine<void(int32_t)> VorqSnd_BGM_fade_in{::VorqSnd_BGM_fade_in, ::VorqSnd_BGM_fade_in};
port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc{"stg_mdlmove_calc"};
port_named<void(WORK*)> op_item_flash_sub{"op_item_flash_sub"};
port_named<int32_t(WORK*)> op_dead_check{"op_dead_check"};

}  // namespace option_call

void option_fade(int32_t frames, int32_t mode) {
  match_call::screen_fade_set(fade_colour, static_cast<uint32_t>(frames), mode);
}

bool option_load_busy() { return reinterpret_cast<const uint8_t*>(&load_w)[5] != 0; }

bool option_file_flow() { return option_call::save_card_flow() == 0; }

namespace {

// Tests both ports without stopping at the first hit, so the test also runs for the second player
// when both are in control.
bool controller_pressed(int32_t (*test)(int32_t)) {
  bool hit = false;
  for (int32_t p = 0; p < 2; p++) {
    if ((menu_players() >> p & 1) != 0 && test(p) != 0) hit = true;
  }
  return hit;
}

}  // namespace

bool option_confirm_pressed() { return controller_pressed(psw_bit4_ck); }
bool option_cancel_pressed() { return controller_pressed(psw_bit5_ck); }

void op_colour_set(WORK* w, uint32_t n) {
  // Entry n takes four floats, alpha first and then the three of rgb, so n = 2 needs a table of at
  // least 12.
  if (4 * n + 4 > sizeof op_argb_tbl / 4) return;
  const float* c = &op_argb_tbl[4 * n];
  w->alpha = c[0];
  memcpy(w->rgb, c + 1, 12);
}

uint32_t op_colour_flags(const WORK* w) {
  uint32_t f = w->rgb[0] != 1.0f || w->rgb[1] != 1.0f || w->rgb[2] != 1.0f ? 0x401 : 1;
  return w->alpha != 1.0f ? f | 0x20 : f;
}

WORK* op_object(uint32_t move, int32_t model, uint8_t kind, bool placement_b) {
  WORK* w = Pull_work(nullptr, option_list, pull_top);
  if (w == nullptr) return nullptr;
  w->move = move;
  w->frame_no = static_cast<int16_t>(model);
  obj_base(w) = model;
  w->model = port_addr(&model_work[0]) + 64;
  obj_kind(w) = kind;
  memcpy(w->pos, op_p3_tbl + (placement_b ? 6 : 0), 12);
  memcpy(w->angle, op_p3_tbl + 3, 12);
  return w;
}

int32_t op_record_model(const uint8_t* record) {
  int32_t v;
  memcpy(&v, record, 4);
  return v;
}

float op_table_f32(const float* table, uint32_t count, int32_t i) {
  return i >= 0 && static_cast<uint32_t>(i) < count ? table[i] : 0.0f;
}

// Phase 1 is idle, phase 2 the delay. A cursor going from 2 to 3 sets timer0 to 6 and returns
// false; six calls later the timer runs out and the result is true. The noted byte already changes
// when the delay starts, so callers use it only on true.
bool op_follow(WORK* w, uint8_t& noted, int32_t cursor) {
  if (w->phase == 0) {
    noted = static_cast<uint8_t>(cursor);
    w->phase = 1;
    return true;
  }
  if (w->phase == 1) {
    if (noted == static_cast<uint8_t>(cursor)) return true;
    noted = static_cast<uint8_t>(cursor);
    w->timer0 = 6;
    w->phase = 2;
    return false;
  }
  if (w->phase == 2 && option_runs_out(w->timer0)) {
    noted = static_cast<uint8_t>(cursor);
    w->phase = 1;
    return true;
  }
  return false;
}

void op_icon_start(WORK* w, const float* from, const float* step) {
  w->shown = 1;
  w->phase = 1;
  w->angle[0] = w->angle[1] = 360.0f;
  obj_turn(w, 0) = obj_turn(w, 1) = 36.0f;
  w->timer0 = 10;
  memcpy(w->pos, from, 12);
  memcpy(w->rate, step, 12);
  w->disp_flags |= 6;
}

bool op_icon_fly(WORK* w) {
  // Ten calls make nine moves and one snap: the angles go from 360 to 36, then to 0, and z is set
  // to -880. x and y get no tenth step, so the caller places them.
  if (w->timer0 > 1) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    w->angle[0] = ps2_float_sub(w->angle[0], obj_turn(w, 0));
    w->angle[1] = ps2_float_sub(w->angle[1], obj_turn(w, 1));
    for (int k = 0; k < 3; k++) w->pos[k] = ps2_float_add(w->pos[k], w->rate[k]);
    return false;
  }
  w->angle[0] = w->angle[1] = 0.0f;
  w->pos[2] = -880.0f;
  w->timer1 = 0;
  w->phase = 2;
  return true;
}

void op_icon_spin(WORK* w) {
  int32_t a = w->timer1 + 4;
  // The angle runs 4, 8 and so on up to 360; the next sum, 364, becomes 0.
  w->timer1 = static_cast<int16_t>(a >= 361 ? 0 : a);
  w->angle[1] = ps2_float_value(ps2_float_from_int(w->timer1));
  w->angle[0] = ps2_float_value(ps2_float_from_int(2 * w->timer1));
}

uint16_t op_new_presses() {
  uint16_t d = 0;
  for (uint32_t p = 0; p < 2; p++) {
    if ((menu_players() >> p & 1) != 0) d |= Psw[p].sw_new;
  }
  return d;
}
