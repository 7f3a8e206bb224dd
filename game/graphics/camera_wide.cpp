// The port's screen grids: the game's grid unchanged, then how far the layers that follow may reach
// into the widescreen margins and which kind of layer they are. The stage grid also fills the
// margins during the fight.
#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/stage_edge_fill.h"
#include "port/hal/widescreen.h"

namespace {

constexpr int32_t grid_ordinary = 0, grid_stage = 1, grid_gauge = 2;

void set_reaches(int32_t grid_kind) {
  const int32_t reach = port_wide.middle_only ? 0 : port_wide.margin;
  port_wide.right = reach;
  port_wide.left = reach;
  port_wide_probe.draw_pass = grid_kind;
  // The start-up probe leaves only the centre column 427 of the wide frame open.
  if (port_wide_probe.probe != 0) {
    port_wide.right = -319;
    port_wide.left = -320;
  }
}

}  // namespace

extern "C" {

void camera_set_on_cockpit_grid() {
  camera_set_on_cockpit_grid__matched();
  set_reaches(grid_ordinary);
}

void camera_set_on_cockpit2_grid() {
  camera_set_on_cockpit2_grid__matched();
  set_reaches(grid_ordinary);
}

void camera_set_on_gauge_grid() {
  camera_set_on_gauge_grid__matched();
  set_reaches(grid_gauge);
}

void camera_set_on_player_grid(int32_t n) {
  camera_set_on_player_grid__matched(n);
  set_reaches(grid_ordinary);
}

void camera_set_on_ad_demo_grid(int32_t n) {
  camera_set_on_ad_demo_grid__matched(n);
  set_reaches(grid_ordinary);
}

void camera_set_on_demo_grid(int32_t n) {
  camera_set_on_demo_grid__matched(n);
  set_reaches(grid_ordinary);
}

// Without probe or pillar box the reaches stay as the frame start and the grids before left them.
void camera_set_on_stage_grid(int32_t n) {
  if (port_wide_probe.probe != 0) {
    port_wide.right = port_wide.margin;
    port_wide.left = port_wide.margin;
    flClear(1, port_wide_probe.probe);
  }
  if (port_wide.middle_only) {
    port_wide.right = 0;
    port_wide.left = 0;
  }
  camera_set_on_stage_grid__matched(n);
  port_wide_probe.draw_pass = grid_stage;
  port_wide_edge_pass();
}

}  // extern "C"
