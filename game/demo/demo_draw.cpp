// The draw callbacks of the select screens and the demo scenes (the rival scene and the numbered
// scenes full width), queued by slot with GameTransSet, and the move slot of the demo sprites,
// which never move.
#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/work_draw.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/raster.h"
#include "port/hal/renderer.h"
#include "port/hal/widescreen.h"

extern "C" {

void draw_here() {
  draw_initialize();
  port_frame_clear();
  // The challenger's banner is never hidden by the depth of what the frame drew before.
  if (port_gpu_active()) {
    port_gpu_clear(0, 0);
  } else {
    port_zbuffer_clear();
  }
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(8);
}

void draw_dm00() {
  draw_initialize();
  camera_set_on_cockpit2_grid();
  draw_steps::draw_work_model(5);
}

void draw_dm20() {
  // The rival scene is always drawn full width.
  port_wide.middle_only = 1;
  draw_dm20__matched();
  port_wide.right = port_wide.margin;
  port_wide.left = port_wide.margin;
  port_wide.middle_only = 0;
  port_wide_probe.scene_full_width = 0;
}

void draw_dm23() {
  // A numbered scene's full-width request: the camera set-ups give the 2D layer no offsets.
  if (port_wide_probe.scene_full_width) port_wide.middle_only = 1;
  draw_dm23__matched();
  port_wide.right = port_wide.margin;
  port_wide.left = port_wide.margin;
  port_wide.middle_only = 0;
  port_wide_probe.scene_full_width = 0;
}

void demo_spr_work_move(WORK*) {}

}  // extern "C"
