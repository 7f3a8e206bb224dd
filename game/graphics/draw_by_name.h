// Steps of the screen drawing that other parts of the library build (work-model drawing, the
// camera grids, text output, the dialogue windows), reached by name until they are there. One
// object per callee, shared by the fades, the transitions and the fight frame, so a callee is
// looked up once and reported as a hole once.
#pragma once
#include <stdint.h>

#include "port/runtime/call_by_name.h"

namespace draw_by_name {
extern port_named<void()> draw_ambience_set;
extern port_named<void(uint32_t)> draw_work_model;
extern port_named<void(int32_t)> camera_set_on_stage_grid;
extern port_named<void(int32_t)> camera_set_on_player_grid;
extern port_named<void(int32_t)> camera_set_on_demo_grid;
extern port_named<void(int32_t)> camera_set_on_net_grid;
extern port_named<void()> camera_set_on_cockpit_grid;
extern port_named<void()> camera_set_on_gauge_grid;
extern port_named<int32_t(uint32_t, uint32_t)> no2code;
extern port_named<void(float, uint32_t)> FontPut;
extern port_named<void()> SerifuDraw__matched;
}  // namespace draw_by_name
