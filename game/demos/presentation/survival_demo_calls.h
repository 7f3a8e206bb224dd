// Scene loads the survival demos call, through a pointer a test may point elsewhere; the other
// loads, fades, music and skips go through match_call and after_match_call.
#pragma once
#include <stdint.h>

#include "game/flow/scene_calls.h"

namespace survival_demo_call {
extern scene_step<void(int32_t)> load_sub;
extern scene_step<int32_t(const uint32_t*)> load_tex_dc13;
}  // namespace survival_demo_call
