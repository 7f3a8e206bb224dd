// Programs run by name from whole-program tests and the benchmark list:
//   fade_picture OUT.ppm   a fade out to 0x00FF0000 over 10 frames on the software path, frame by
//                          frame as the loop runs the screen step and the system draw list; the
//                          fifth frame is written as the loop's shots are
//   fight_frame_bench [rounds]
//                          one fight frame (eight stacks of 16 objects, lists 5-7 of 40 works)
//                          through the recording back end, best of the rounds
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/screen_work.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/draw_calls.h"
#include "tests/module/hal/raster_fixture.h"

SCENARIO(fade_picture) {
  if (port_test::scenario_argc < 1) {
    port_test::write("usage: fade_picture OUT.ppm\n");
    port_test::current_failed = true;
    return;
  }
  hal_test::frame_scope frame(640, 448);
  flow_test::fresh_pools();
  Sys = port_addr(SystemWork);
  memset(ScreenWork, 0, sizeof ScreenWork);
  // The cockpit grid is a fixed camera in front of the screen; until it is built this stands in.
  draw_calls::fixed_camera();
  SysTransReset();
  screen_fade_set(0x00FF0000u, 10, 1);
  for (int32_t f = 1; f <= 5; f++) {
    SysTransReset();
    screen_move(0);
    flSetRenderState(93, 50);
    flSetRenderState(97, 0);
    flClear(1, 0);  // the black clear
    SysTrans();
  }
  ASSERT_TRUE(hal_test::write_frame_ppm(port_test::scenario_argv[0]));
  printf("fade picture written: alpha %u\n", static_cast<unsigned>(screen_work()->colour >> 24));
}

namespace {

constexpr int32_t stack_objects = 16;
constexpr int32_t list_works = 40;

// Objects of every transfer kind: players, effects without a model, other sprite objects.
WORK stack_works[8][stack_objects];
// An effect model whose root table names no node: the effect transfer sets up its matrix and
// colour, walks nothing and counts the object.
uint32_t effect_roots[4];
uint32_t effect_model[16];

void fill_fight() {
  flow_test::fresh_pools();
  Sys = port_addr(SystemWork);
  memset(SystemWork, 0, sizeof SystemWork);
  for (uint32_t list = 5; list <= 7; list++) {
    for (int32_t i = 0; i < list_works; i++) {
      WORK* w = Pull_work(nullptr, list, pull_end);
      if (w == nullptr) return;
      w->shown = 1;
    }
  }
  memset(stack_works, 0, sizeof stack_works);
  memset(effect_roots, 0, sizeof effect_roots);
  memset(effect_model, 0, sizeof effect_model);
  effect_model[7] = port_addr(effect_roots);
  const uint8_t lists[3] = {0, 3, 255};
  for (int32_t s = 0; s < 8; s++) {
    for (int32_t i = 0; i < stack_objects; i++) {
      WORK* w = &stack_works[s][i];
      w->list = lists[i % 3];
      w->stack = static_cast<int8_t>(s);
      w->shown = 1;
      w->ss_char = -1;  // no sheet is loaded: the sprite transfers stop at the character
      w->scale_x = w->scale_y = w->scale_z = 1.0f;
      w->model = port_addr(effect_model);
      Trans_stk_ptr[s][i] = port_addr(w);
    }
    Trans_stk_ctr[s] = stack_objects;
  }
}

}  // namespace

SCENARIO(fight_frame_bench) {
  int rounds = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 200;
  if (rounds < 1) rounds = 1;
  hal_test::frame_scope frame(640, 448, true);
  draw_calls::fixed_camera();
  fill_fight();
  player_work[0].cc_flash = 1;  // the reversal flash as well
  clock_t best = 0;
  for (int r = 0; r < rounds; r++) {
    hal_test::recording_reset();
    port_hal_submit_begin(&hal_test::recording_backend);
    clock_t start = clock();
    draw_game__matched();
    port_hal_submit_end();
    clock_t spent = clock() - start;
    if (r == 0 || spent < best) best = spent;
  }
  printf("fight frame: 8 stacks of %d, lists 5-7 of %d: %.3f ms of 16.68 (target 6), best of %d, %u batches\n",
         stack_objects, list_works, 1000.0 * static_cast<double>(best) / CLOCKS_PER_SEC, rounds,
         hal_test::batch_count);
}
