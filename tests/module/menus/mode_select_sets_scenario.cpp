// The mode select's two sets loaded from the disc as its set-up loads them: its scene set into
// the scene model set, the keep area's presentation set into the common screen model set.
#include <stdio.h>

#include "data_symbols.h"
#include "game/graphics/resource_lists.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"

// mode_select_sets_on_disc: the start's loads, then load(46) and load(7); the model trees and
// drawable models each set gives.
SCENARIO(mode_select_sets_on_disc) {
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  CS_InitLoad();
  Texture_Init();
  load(46);
  load(7);
  const AR_MODEL_SET& scene = model_work[2];
  const AR_MODEL_SET& presentation = model_work[3];
  printf("set 46 trees %d models %d\n", scene.trees, scene.clay_count);
  printf("set 7 trees %d models %d\n", presentation.trees, presentation.clay_count);
}
