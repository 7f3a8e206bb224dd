// Scenarios on the disc's own data, so whole-program tests can tell that the synthetic disc's
// attract tables hold together: the first scene's objects run through its 19.5 s, and the six
// scene sets loaded as the demo loads them.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/system_start.h"
#include "game/flow/work.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/resource_lists.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"

namespace {

uint32_t damaged_calls() {
  static const char* const tables[] = {"ad_time_tbl", "ad_item00_d000_fade", "ad_item00_pos", "ad_item00_rot",
                                       "ad_item00_pos_tbl", "sub_time_tbl"};
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    for (const char* t : tables) {
      if (strcmp(port_holes[i].name, t) == 0 || strncmp(port_holes[i].name, "ad_item00_jmp__90", 17) == 0) {
        n += port_holes[i].calls;
        break;
      }
    }
  }
  return n;
}

int32_t shown_in(uint32_t list) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) n += work_at(a)->shown != 0;
  return n;
}

constexpr uint32_t scene0_lists[4] = {0, 4, 3, 1};

// The scene's four creators, in the set-up's order.
void make_scene0() {
  ad_demo_set00();
  ad_demo_set01();
  ad_demo_set02();
  ad_demo_set03();
}

// One run frame of the scene's lists at clock t: the objects shown after it.
int32_t scene0_frame(uint32_t t) {
  ck_sec = t;
  int32_t shown = 0;
  for (uint32_t l : scene0_lists) {
    Work_move(l);
    shown += shown_in(l);
  }
  return shown;
}

}  // namespace

// attract_scene0_on_disc: the first scene's objects from the disc's creation tables, run frame by
// frame to the scene's end; every list, place, path and window must be in reach.
SCENARIO(attract_scene0_on_disc) {
  port_guest_image_init();
  memset(&player_work, 0, sizeof player_work);
  Work_init_all_all();
  make_scene0();
  printf("scene 0 lists %d %d %d %d\n", Work_chain_ctr[0], Work_chain_ctr[4], Work_chain_ctr[3], Work_chain_ctr[1]);
  int32_t most_shown = 0;
  // One frame of the fixed clock at a time, to the scene's end threshold.
  for (uint32_t t = 0; t <= 19499527u; t += 16667u) {
    int32_t shown = scene0_frame(t);
    if (shown > most_shown) most_shown = shown;
  }
  printf("scene 0 most shown %d, left %d, damaged %u\n", most_shown,
         Work_chain_ctr[0] + Work_chain_ctr[4] + Work_chain_ctr[3] + Work_chain_ctr[1], damaged_calls());
}

// attract_scene_sets_on_disc: the demo's six scene sets loaded from the disc as its set-ups load
// them, with the model trees and drawable models each one gives.
SCENARIO(attract_scene_sets_on_disc) {
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  for (int32_t set = 12; set <= 17; set++) {
    Texture_Init();
    load_sub(set);
    load_set(set);
    const AR_MODEL_SET& m = model_work[2];
    printf("scene set %d trees %d models %d\n", set, m.trees, m.clay_count);
  }
}

// attract_scene0_draw_on_disc: the first scene set up from the disc (its set, its objects) and
// drawn through its draw callback for FRAMES frames of the fixed clock from TIME microseconds.
SCENARIO(attract_scene0_draw_on_disc) {
  if (port_test::scenario_argc != 2) {
    printf("usage: attract_scene0_draw_on_disc TIME FRAMES\n");
    return;
  }
  uint32_t t = static_cast<uint32_t>(strtoul(port_test::scenario_argv[0], nullptr, 10));
  uint32_t frames = static_cast<uint32_t>(strtoul(port_test::scenario_argv[1], nullptr, 10));
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  Work_init_all();
  camera_init(0);
  Texture_Init();
  load_sub(12);
  load_set(12);
  make_scene0();
  int32_t most_shown = 0;
  for (uint32_t f = 0; f < frames; f++, t += 16667u) {
    int32_t shown = scene0_frame(t);
    if (shown > most_shown) most_shown = shown;
    draw_AdDemo();
  }
  printf("scene 0 drawn %u frames, most shown %d\n", frames, most_shown);
}
