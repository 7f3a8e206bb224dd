/*
 * Binds each load hook to the global loader of the same name.
 */
#include "game/demos/presentation/survival_demo_calls.h"

#include "data_symbols.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/scene_loaders.h"

namespace survival_demo_call {
// Without the leading :: the initialiser would name the hook itself.
scene_step<void(int32_t)> load_sub{::load_sub, ::load_sub};
scene_step<int32_t(const uint32_t*)> load_tex_dc13{::load_tex_dc13, ::load_tex_dc13};
}  // namespace survival_demo_call
