// The extra-boss endings run whole on the disc's own tables, and the place reports of their
// delayed moves, for the whole-program tests to read.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/extra_boss_objects.h"
#include "game/flow/match_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"

namespace {

// Holes of the endings' own tables and steps (the select screens' picture look-up is another
// area's and is left out).
uint32_t ending_holes() {
  static const char* const names[] = {"exbs", "end_", "g_mv01_tm", "move0e", "mes_sub2", "ending", "dm_mespos"};
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++)
    for (const char* p : names)
      if (strncmp(port_holes[i].name, p, strlen(p)) == 0) n += port_holes[i].calls;
  return n;
}

// The epilogue's scene load is queued for the load task and its message window set up by the
// graphics start, neither of which this program runs.
int32_t loads;
void count_load(int32_t) { loads++; }
void no_window(int32_t) {}

}  // namespace

// extra_boss_endings_on_disc: kinds 3 and 4 from the ending machine's step 1 as its set-up leaves
// it, without a skip, until the staff roll's step; the frames each took and the objects made.
SCENARIO(extra_boss_endings_on_disc) {
  port_guest_image_init();
  match_call::load.fn = &count_load;
  match_call::mes_window_ini.fn = &no_window;
  for (uint8_t kind = 3; kind <= 4; kind++) {
    memset(&player_work, 0, sizeof player_work);
    Work_init_all_all();
    memset(SystemWork, 0, sizeof SystemWork);
    Sys = port_addr(SystemWork);
    SYSTEM_WORK* s = sys_work();
    s->root_step = 4;
    s->scene_step = 1;
    s->boss_beaten = kind;
    s->screen_sub2 = kind;
    ending_mes_no = -1;
    loads = 0;
    uint32_t frames = 0, most = 0;
    while (s->scene_step == 1 && frames < 20000) {
      EndingMainMove(0);
      uint32_t n = static_cast<uint32_t>(Work_chain_ctr[3] + Work_chain_ctr[5] + Work_chain_ctr[6]);
      if (n > most) most = n;
      frames++;
    }
    printf("extra-boss ending %u frames %u staff roll %u most objects %u holes %u loads %d\n", kind, frames,
           s->scene_step == 2 ? 1u : 0u, most, ending_holes(), loads);
  }
}

// extra_boss_place_reports: a delayed move of routine 10 and a drop of routine 11 run to their
// end; each reports its place on every moving frame.
SCENARIO(extra_boss_place_reports) {
  port_apply_fixups(port_fixup_list1);
  Work_init_all_all();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  exbs_set12();
  exbs_set13();
  for (int32_t f = 0; f < 200; f++) Work_move(exbs_list_back);
  printf("place reports %d\n", port_live_arg_count);
}
