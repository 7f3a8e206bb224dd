// With widescreen on, the fight's stage grid draws chosen stage objects once more before the stage
// itself, stretched into the side margins; on stage type 2 it also mirrors model 0 into the right
// margin when the stage's right edge lies inside it.
#include "game/graphics/stage_edge_fill.h"

#include <string.h>

#include "data_symbols.h"
#include "game/graphics/work_draw.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/raster.h"
#include "port/hal/renderer.h"
#include "port/hal/widescreen.h"

extern "C" {
const PORT_WIDE_EDGE port_wide_edge_tbl[port_wide_edge_types] = {
    {0, 0, {0, 0, 0}},       {0, 0, {0, 0, 0}},         {-1, 1, {0, 0, 0}},      {1, 2, {9, 0, 0}},
    {-1, 2, {0, 2, 0}},      {-1, -1, {0, 0, 0}},       {-1, 3, {11, 0, 12}},    {-1, 1, {4, 0, 0}},
    {-1, 3, {12, 39, 41}},   {-1, -1, {0, 0, 0}},
};
}

namespace {

constexpr uint32_t stage_list = 7;
constexpr uint32_t not_a_model = 0x58000;  // sprite sets and boards
constexpr uint32_t scroll_camera_x = 6;
constexpr uint32_t scroll_shake_x = 82;
constexpr int32_t any_model = -1;

int16_t scroll_s16(uint32_t offset) {
  int16_t v;
  memcpy(&v, scroll_work + offset, 2);
  return v;
}

bool eligible(const WORK* w) {
  return w->shown != 0 && (w->disp_flags & not_a_model) == 0 && w->model != 0;
}

// Draws, in list order, the eligible stage objects of one model number (any_model: every one of
// 0 or more), each with the edge pass mode then in force.
void draw_models(int32_t model) {
  for (uint32_t a = Work_chain_top[stage_list]; a != 0;) {
    WORK* w = work_at(a);
    const int32_t number = w->frame_no;
    if (eligible(w) && (model == any_model ? number >= 0 : number == model)) draw_work_model_sub(w, stage_list);
    a = w->next;
  }
}

// The stretched copies are not depth-tested against the stage that follows.
void depth_clear() {
  port_frame_clear();
  if (port_gpu_active())
    port_gpu_clear(0, 0);
  else
    port_zbuffer_clear();
}

}  // namespace

extern "C" {

void port_wide_edge_pass() {
  if (port_wide_probe.stage_flags == 0 || port_wide.margin == 0) return;
  port_wide_skip_model = -1;
  const int32_t t = static_cast<int8_t>(stage_type & 0xFF);
  if (t < 2 || t > 9) return;
  const PORT_WIDE_EDGE& e = port_wide_edge_tbl[t];
  if (t == 3) draw_models(e.first);
  port_wide_probe.stage_pass_mode = port_wide_edge_stretch;
  if (e.count < 0) {
    draw_models(any_model);
  } else {
    for (int32_t i = 0; i < e.count && i < 3; i++) draw_models(e.models[i]);
  }
  port_wide_skip_model = e.first;
  port_wide_probe.stage_pass_mode = 0;
  depth_clear();

  const int32_t sum = scroll_s16(scroll_camera_x) + scroll_s16(scroll_shake_x);
  const int32_t c = (15 * (192 - sum)) / 16;
  port_wide_probe.mirror_base = c + 49;
  if (t != 2 || c + 49 >= port_wide.margin) return;
  // The mirror axis is picture column c + 689: the copy shows from there rightward, and the stage
  // drawn next stops in the column before it.
  port_wide_probe.stage_pass_mode = port_wide_edge_mirror;
  port_wide.left = -689 - c;
  draw_models(0);
  port_wide.left = port_wide.margin;
  port_wide.right = c + 49;
  port_wide_probe.stage_pass_mode = 0;
  depth_clear();
}

}  // extern "C"
