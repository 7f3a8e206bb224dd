// The ratio phase's presentation on the disc's own tables: both sides' objects made by the phase's
// creators and run as the select screen runs list 5, with the time limit counting down, for the
// whole-program test to read.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/dm02_work.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"

namespace {

// Holes under the presentation's own tables and steps, the glides' among them.
uint32_t presentation_holes() {
  static const char* const names[] = {"dm02_move_jmp", "dm02_pl_type_uv", "sel_ratio_level_tbl", "mv05_", "mv17_",
                                      "dm02_010_pos_tbl", "dm02_015_tbl", "player_work", "SelectWork", "dm02 ",
                                      "dm02_move_index_tbl", "dm02_time_move_tbl", "dm02_pos_move_tbl",
                                      "dm02_ang_move_tbl"};
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++)
    for (const char* p : names)
      if (strncmp(port_holes[i].name, p, strlen(p)) == 0) n += port_holes[i].calls;
  return n;
}

uint32_t digit_of(uint32_t place, uint32_t t) {
  static const uint32_t divisors[3] = {6, 60, 600};
  return t / divisors[place] % 10;
}

}  // namespace

// ratio_presentation_on_disc: side 0 with a team of three and side 1 with a team of two, both
// choosing; 300 frames of the phase from 1200 frames left, side 0 changing its pattern at 100.
SCENARIO(ratio_presentation_on_disc) {
  port_guest_image_init();
  memset(&player_work, 0, sizeof player_work);
  Work_init_all_all();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  sys_work()->challenger = 3;
  memset(SelectWork, 0, sizeof SelectWork);
  SELECT_WORK* s = sel_work();
  const uint8_t sizes[2] = {3, 2};
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = &player_work[side];
    p->side_no = static_cast<uint8_t>(side);
    p->team_count = sizes[side];
    for (uint32_t m = 0; m < 3; m++) p->team_char[m] = static_cast<uint8_t>(4 * side + m);
  }
  s->phase_timer = 1200;
  dm02_00_set();
  dm02_00_set2();
  uint32_t digits_wrong = 0, digits_seen = 0;
  for (uint32_t f = 0; f < 300; f++) {
    if (f == 100) s->ratio_pattern[0] = 1;
    Work_move(dm02_list);
    for (uint32_t a = Work_chain_top[dm02_list]; a != 0; a = work_at(a)->next) {
      const DM02_WORK* d = dm02_of(work_at(a));
      if (d->dm02_step != 2 || d->phase != 1 || d->dm02_side > 2) continue;
      digits_seen++;
      if (d->model_no != static_cast<int32_t>(digit_of(d->dm02_side, static_cast<uint16_t>(s->phase_timer))) + 3)
        digits_wrong++;
    }
    s->frame_ctr++;
    s->phase_timer = static_cast<int16_t>(s->phase_timer - 1);
  }
  uint32_t plates = 0, numbers = 0, glides = 0, landed = 0;
  for (uint32_t a = Work_chain_top[dm02_list]; a != 0; a = work_at(a)->next) {
    const DM02_WORK* d = dm02_of(work_at(a));
    // The glides (step 8, and the swinging arrows' first phases) have all reached their targets.
    if (d->dm02_step == 8 || d->dm02_step == 12) {
      glides++;
      landed += d->phase >= 3 && d->shown;
    }
    if (d->dm02_side != 0) continue;
    plates += d->dm02_step == 9 && d->shown;
    numbers += d->dm02_step == 17 && d->shown;
  }
  printf("ratio presentation digits %u wrong %u, side 0 plates %u numbers %u, glides %u landed %u, objects %d, holes %u\n",
         digits_seen, digits_wrong, plates, numbers, glides, landed, Work_chain_ctr[dm02_list], presentation_holes());
}
