// The options' shared helpers: the save flow, the cancel test, the menu objects' colours and their
// creation, and the routines of other areas the options call.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/options/options.h"

namespace option_call {

port_routine<int32_t()> AutoSave{::AutoSave, ::AutoSave};
port_routine<int32_t()> save_card_flow{::port_save_card_flow, ::port_save_card_flow};
port_routine<void(int32_t, int32_t)> Vib_req{::Vib_req, ::Vib_req};
port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc{"stg_mdlmove_calc"};
port_named<void(WORK*)> op_item_flash_sub{"op_item_flash_sub"};
port_named<int32_t(WORK*)> op_dead_check{"op_dead_check"};
port_named<void(int32_t)> port_video_option_move{"port_video_option_move"};

}  // namespace option_call

void option_fade(int32_t frames, int32_t mode) {
  match_call::screen_fade_set(fade_colour, static_cast<uint32_t>(frames), mode);
}

bool option_load_busy() { return reinterpret_cast<const uint8_t*>(&load_w)[5] != 0; }

bool option_file_flow() { return option_call::save_card_flow() == 0; }

namespace {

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
