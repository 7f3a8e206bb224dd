// Scenarios on the disc's own data, so whole-program tests can tell that the synthetic disc's
// attract tables hold together: the first scene's objects run through its 19.5 s, and the six
// scene sets loaded as the demo loads them.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/attract_camera.h"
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

namespace {

// Every hole the scenes' routines and the camera report on damaged data.
uint32_t scene_holes() {
  static const char* const prefixes[] = {"ad_time10", "ad_item10", "ad_item20", "ad_item3", "ad_item4", "ad_item04",
                                         "ad_item5", "ad_cam", "ad_demo_cam", "cam_move_pos_tar2"};
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    for (const char* p : prefixes) {
      if (strncmp(port_holes[i].name, p, strlen(p)) == 0) {
        n += port_holes[i].calls;
        break;
      }
    }
  }
  return n;
}

struct scene_plan {
  int32_t number, setup, run;
  WORK* (*creators[3])();
  uint8_t lists[3];
  uint32_t list_count;
  uint32_t start, end;
  uint32_t routines;
};

// One scene from the disc's tables as its set-up and run phases drive it, one frame of the fixed
// clock at a time: the routines ever shown, the most objects shown, the camera keys reached.
void run_scene_on_disc(const scene_plan& p) {
  Work_init_all();
  camera_init(0);
  attract_section_frames() = 0;
  ad_cam_set(p.setup);
  for (auto make : p.creators) {
    if (make != nullptr) make();
  }
  printf("scene %d lists %d %d\n", p.number, Work_chain_ctr[p.lists[0]], Work_chain_ctr[p.lists[p.list_count - 1]]);
  uint32_t seen = 0;
  int32_t most = 0;
  bool finite = true;
  const CAMERA_REC* views = reinterpret_cast<const CAMERA_REC*>(cam_w);
  for (uint32_t t = p.start; t <= p.end; t += 16667u) {
    ck_sec = t;
    attract_section_frames() = static_cast<int16_t>(attract_section_frames() + 1);
    ad_cam_set(p.run);
    int32_t shown = 0;
    for (uint32_t i = 0; i < p.list_count; i++) {
      uint8_t l = p.lists[i];
      Work_move(l);
      for (uint32_t a = Work_chain_top[l]; a != 0; a = work_at(a)->next) {
        if (work_at(a)->shown == 0) continue;
        shown++;
        seen |= 1u << (work_at(a)->kind[0] & 31);
      }
    }
    if (shown > most) most = shown;
    for (int32_t v = 0; v < 2; v++) {
      for (float f : views[v].eye) finite = finite && f == f && f < 1e9f && f > -1e9f;
    }
  }
  printf("scene %d routines shown %s, most shown %d, damaged %u\n", p.number, seen == p.routines ? "all" : "not all",
         most, scene_holes());
  printf("scene %d camera keys %d %d, views %s\n", p.number, sys_bytes()[3], sys_bytes()[4],
         finite ? "finite" : "not finite");
}

}  // namespace

// attract_scenes_1_2_on_disc: the second and third scenes' objects and cameras from the disc's
// tables through the scenes' clock spans; every routine is shown and nothing is damaged.
SCENARIO(attract_scenes_1_2_on_disc) {
  port_guest_image_init();
  Sys = port_addr(SystemWork);
  memset(&player_work, 0, sizeof player_work);
  Work_init_all_all();
  static const scene_plan plans[2] = {
      {1, 2, 3, {&ad_demo_set10, &ad_demo_set11}, {0, 1, 0}, 2, 19600000, 26650326, 0xFFu},
      {2, 4, 5, {&ad_demo_set20, &ad_demo_set21}, {0, 1, 4}, 3, 26800000, 34650254, 0x1Fu},
  };
  for (const scene_plan& p : plans) run_scene_on_disc(p);
}


namespace {

bool same_view(const CAMERA_REC& a, const CAMERA_REC& b) {
  return memcmp(a.eye, b.eye, sizeof a.eye) == 0 && memcmp(a.target, b.target, sizeof a.target) == 0 &&
         a.roll == b.roll;
}

}  // namespace

// attract_scenes_3_5_on_disc: the last three scenes' objects and cameras from the disc's tables
// through their spans (scene 5 under the variant byte the start-up sets); every routine but the
// spawners is shown, spawned children among them, and nothing is damaged.
SCENARIO(attract_scenes_3_5_on_disc) {
  port_guest_image_init();
  Sys = port_addr(SystemWork);
  memset(&player_work, 0, sizeof player_work);
  Work_init_all_all();
  static const scene_plan plans[3] = {
      {3, 6, 7, {&ad_demo_set30, &ad_demo_set31, &ad_demo_set32}, {0, 1, 3}, 3, 34900000, 39175928, 0xFBFu},
      {4, 8, 9, {&ad_demo_set40, &ad_demo_set41}, {0, 1, 0}, 2, 39400000, 41842928, 0xFDu},
      {5, 10, 11, {&ad_demo_set50, &ad_demo_set51}, {0, 1, 0}, 2, 42000000, 42000000 + 1100 * 16667u, 0x3FFu},
  };
  const CAMERA_REC* views = reinterpret_cast<const CAMERA_REC*>(cam_w);
  run_scene_on_disc(plans[0]);
  printf("scene 3 flashes left %d\n", Work_chain_ctr[3]);
  run_scene_on_disc(plans[1]);
  printf("scene 4 view 1 %s view 0\n", same_view(views[0], views[1]) ? "copies" : "differs from");
  sys_bytes()[47] = 1;
  run_scene_on_disc(plans[2]);
  float h = views[0].eye[1];
  printf("scene 5 swing height %s, view 1 %s\n", h >= 6099.0f && h <= 11101.0f ? "in range" : "out of range",
         views[1].eye[1] == views[1].target[1] ? "level" : "tilted");
}
