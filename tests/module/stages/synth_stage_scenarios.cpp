// A stage of the synthetic disc drawn as the fight draws it (tests/e2e/synth_stage.py checks what
// this prints): the writer's table bytes and scene entries are placed, the stage's textures and
// models loaded, its objects set up and moved, and the stage layer drawn on the software path.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/stages/stage_work.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/port_pool.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"
#include "tests/module/stages/stage_fixture.h"

namespace {

// Records {u32 kind, u32 place, u32 length, bytes}: kind 0 puts them at that offset of the free
// area, kind 1 at that module address inside the game data region.
bool place(const char* path, uint8_t* area) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  uint32_t head[3];
  bool ok = true;
  while (ok && fread(head, 4, 3, f) == 3) {
    uint8_t* at = nullptr;
    if (head[0] == 0 && static_cast<uint64_t>(head[1]) + head[2] <= free_work_size) at = area + head[1];
    if (head[0] == 1 && head[1] >= port_game_data_start && static_cast<uint64_t>(head[1]) + head[2] <= port_game_data_end)
      at = port_at<uint8_t>(head[1]);
    ok = at != nullptr && fread(at, 1, head[2], f) == head[2];
  }
  fclose(f);
  return ok;
}

// The stage's tables and model set placed and the fight camera set, for stage `s`; false with a
// message when the layout cannot be placed.
bool set_up(int32_t s, const char* layout, uint8_t* area) {
  stage_test::fresh_stage(s);
  if (!area || !place(layout, area)) {
    printf("cannot place the layout\n");
    return false;
  }
  RAM_FREE_WORK_START = port_addr(area);
  port_mem_init(port_mem_default_size);
  texture_test::reset_slots();
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  for (int32_t& p : PalWork) p = -1;
  return true;
}

}  // namespace

// synth_stage_run STAGE LAYOUT FRAMES [ROUNDS]: the stage set up from the disc's tables and
// updated as the fight updates it for FRAMES frames, with ROUNDS rounds already fought (0 when
// not given); prints the works left and every hole of the run.
SCENARIO(synth_stage_run) {
  if (port_test::scenario_argc < 3) {
    printf("usage: synth_stage_run STAGE LAYOUT FRAMES [ROUNDS]\n");
    return;
  }
  const int32_t s = atoi(port_test::scenario_argv[0]);
  const int32_t frames = atoi(port_test::scenario_argv[2]);
  uint8_t* area = static_cast<uint8_t*>(calloc(free_work_size, 1));
  if (!set_up(s, port_test::scenario_argv[1], area)) return;
  if (port_test::scenario_argc > 3) sys_work()->round_no = static_cast<uint8_t>(atoi(port_test::scenario_argv[3]));
  const int32_t holes_before = port_hole_count;
  AR_camera_init();
  camera_init(1);
  stage_set_init();
  for (int32_t i = 0; i < frames; i++) {
    stage_set_move();
    Work_move(work_list_stage);
  }
  printf("ran %d frames, works %d\n", frames, Work_chain_ctr[work_list_stage]);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
  free(area);
}

// synth_stage_draw STAGE LAYOUT [PICTURE]: PICTURE, when given, receives the frame as a PPM.
SCENARIO(synth_stage_draw) {
  if (port_test::scenario_argc < 2) {
    printf("usage: synth_stage_draw STAGE LAYOUT\n");
    return;
  }
  const int32_t s = atoi(port_test::scenario_argv[0]);
  uint8_t* area = static_cast<uint8_t*>(calloc(free_work_size, 1));
  if (!set_up(s, port_test::scenario_argv[1], area)) return;
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  camera_init(1);
  printf("load_tex_stage %d\n", load_tex_stage());
  printf("lists textures %d materials %d clays %d trees %d\n", TexWorkPtr, MaterialWorkPtr, ClayWorkPtr, RootIDWorkPtr);
  fog_set_stage();
  bg_set(8 + s);
  stage_set_init();
  for (int32_t i = 0; i < 3; i++) {
    stage_set_move();
    Work_move(work_list_stage);
    camera_move(1);
  }
  int32_t works = 0, shown = 0, own_model = 0;
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    works++;
    shown += work_at(a)->shown != 0;
    own_model += work_at(a)->model == port_data_addr_model_work;
  }
  printf("works %d shown %d model_work %d count %d\n", works, shown, own_model, stage_set_cnt[s]);
  printf("fog %d camera %g %g %g\n", fog_w[0], cam_w[0], cam_w[1], cam_w[2]);
  flClear(1, bg_color_tbl[8 + s]);
  const uint32_t* pixels = port_at<const uint32_t>(port_framebuffer());
  const uint32_t clear = pixels[0];
  draw_stage();
  int32_t drawn = 0;
  for (int32_t i = 0; i < 640 * 448; i++) drawn += pixels[i] != clear && (pixels[i] & 0xFFFFFF) != 0;
  printf("drawn %d\n", drawn);
  if (port_test::scenario_argc > 2) {
    FILE* out = fopen(port_test::scenario_argv[2], "wb");
    if (out) {
      fprintf(out, "P6\n640 448\n255\n");
      for (int32_t i = 0; i < 640 * 448; i++) fwrite(&pixels[i], 1, 3, out);
      fclose(out);
    }
  }
  free(area);
}
