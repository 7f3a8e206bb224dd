// The network screens' state for a whole-program scenario: the data block, the graphics library,
// the system data and the network scene sets (57, 61 and the network models, 7) loaded.
#pragma once
#include "data_symbols.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/scene_loaders.h"

namespace net_test {

inline void net_scene_boot() {
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  CS_InitLoad();
  Texture_Init();
  load(57);
  load(61);
  load(7);
}

}  // namespace net_test
