// The fight frame's drawing, once a frame from the game's draw queue: stage, colour-reversal
// flash, cockpit, names, dialogue windows, the eight draw stacks and the gauges, each on its
// camera grid, with the depth buffer cleared between the layers.
#include "game/graphics/fight_frame_draw.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/vorq_sprite.h"
#include "port/hal/widescreen.h"
#include "port/runtime/module_address.h"


namespace {

void trans_player(WORK* w) { vorqtrans_player(reinterpret_cast<PLW*>(w)); }

// Carries out a pending frame clear, then clears the depth buffer on whichever path draws.
void depth_clear() { flClear(0, 0); }

stack_transfer_kind transfer_of(uint8_t list) {
  if (list == 3 || list == 4) return stack_transfer_effect;
  if (list == work_list_player) return stack_transfer_player;
  return stack_transfer_other;
}

}  // namespace

void (*draw_stack_transfer[3])(WORK*) = {vorqtrans_effect, trans_player, vorqtrans_bdogef};

const uint32_t draw_stack_depth_bits[8] = {0xbf59999au, 0xbf19999au, 0xbeb33334u, 0xbdccccd0u,
                                           0x3e199998u, 0x3eccccccu, 0x3f266666u, 0x3f666666u};

extern "C" {

void draw_work_stack() {
  depth_clear();
  flSetRenderState(103, 3);  // depth test greater: within a band the first object drawn wins
  sys_work()->drawn = 0;
  memcpy(sys_obj_prio, draw_stack_depth_bits, sizeof draw_stack_depth_bits);
  draw_steps::camera_set_on_player_grid(0);
  for (int32_t s = static_cast<int32_t>(draw_stack_count) - 1; s >= 0; s--) {
    int32_t n = Trans_stk_ctr[s];
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(draw_stack_slots); i++) {
      WORK* w = work_at(Trans_stk_ptr[s][i]);
      draw_stack_transfer[transfer_of(w->list)](w);
    }
  }
  flSetRenderState(103, 1);
}

void draw_game__matched() {
  SYSTEM_WORK* sys = sys_work();
  draw_steps::draw_ambience_set();
  draw_stage();
  bool hud = sys->hide_hud == 0 && !(sys->finish_kind == 4 && sys->ko_hold != 0);
  if (hud) {
    depth_clear();
    draw_steps::camera_set_on_gauge_grid();
    draw_steps::draw_work_model(5);
  }
  flSetRenderState(97, 0x10000);
  draw_playe_name();
  port_wide_probe.draw_pass = 0;
  draw_steps::SerifuDraw__matched();
  draw_work_stack();
  flSetRenderState(97, 0);
  if (hud) {
    depth_clear();
    draw_steps::camera_set_on_gauge_grid();
    draw_steps::draw_work_model(6);
  }
  // The update ignores the melt record the game passes.
  flMeltTransUpdate__as_i32_i32(static_cast<int32_t>(port_data_addr_pl_mt));
  flMeltTransUpdate__as_i32_i32(static_cast<int32_t>(port_data_addr_pl_mt + port_data_size_pl_mt / 2));
}

}  // extern "C"
