// Routines of other areas that the presentation pieces call by name: the vector maths the
// select-screen items own (a missing one is a hole reported once and skipped). Tests put their
// own versions in these slots.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace present_call {

// out = to - from, per component.
extern port_named<int32_t(float*, float*, float*)> dm09_dist_calc;
// A braking move over n frames: speed and acceleration for a distance.
extern port_named<int32_t(float*, float*, float*, int32_t)> dm09_sp_calc_ss;
// position += speed, then speed += acceleration, per component.
extern port_named<int32_t(float*, float*, float*)> dm09_pos_add;

// Sparks of the start demo's scroll, placed by the object's V offset (the select items' own).
extern port_named<void(WORK*)> sel_spark_set;

}  // namespace present_call
