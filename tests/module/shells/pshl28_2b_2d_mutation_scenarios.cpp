// Bad input through the shells of characters 0x28, 0x2b and 0x2d, made as their starters make
// them: random kinds 0-255, sub-indexes 0-255 and owner strengths; random die steps +5, +6, plays
// or lives +28, first-frame times +178 of the live shells and owner floors +526; N fight frames in
// the fight update's order, the handler tables filled as at boot and the vanish steps' cells bound
// to models that detach. No trap; used and free hit-check records always 32, the chain as long as
// its count, no owner's live-shell count wrapping.
// "shells_28_2b_2d_mutation <dir> [frames]" prints "shells 28 2b 2d mutation ok".
#include <stdlib.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"
#include "tests/module/shells/shells_28_2b_2d_models.h"

using namespace shell_test;

namespace {

random_run run{0x282b2du};

// A shell as a starter makes it: 0x28's and 0x2d's counted, 0x2d's entry by its kind (a kind past
// the starter's table makes nothing).
void create() {
  PLW* p = run.player();
  uint8_t kind = run.next() % 2 == 0 ? run.byte() : static_cast<uint8_t>(run.next() % 11);
  p->strength = run.next() % 3 == 0 ? run.byte() : static_cast<uint8_t>(run.next() % 3);
  uint32_t entry;
  switch (run.next() % 3) {
    case 0: entry = port_slot_of(pshl28_move); break;
    case 1: entry = port_slot_of(pshl2b_move); break;
    default:
      if (kind >= 11) return;
      entry = pshl2d_set_tbl__38[kind];
      break;
  }
  HITCK_WORK* s = shells_28_2b_2d::started(p, entry, kind, run.byte());
  if (s != nullptr) s->wk.stack = p->wk.stack;
}

void mutate_shell() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr) return;
  switch (run.next() % 8) {
    case 0: s->wk.rtn[0] = run.byte(); break;
    case 1: s->wk.rtn[1] = run.byte(); break;
    case 2: s->wk.timer0 = static_cast<int16_t>(run.next()); break;
    case 3: s->wk.frame_timer = run.byte(); break;
    case 4: s->wk.kind[shell_kind2_byte] = run.byte(); break;
    case 5: s->strength = run.byte(); break;
    case 6: s->hit_count = static_cast<int16_t>(run.next() % 12) - 1; break;
    default: s->freeze = run.byte() & 3; break;
  }
}

}  // namespace

SCENARIO(shells_28_2b_2d_mutation) {
  if (port_test::scenario_usage("usage: shells_28_2b_2d_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x28);
  port_apply_fixups(port_fixup_list1);
  shells_28_2b_2d::bind_models();
  int32_t bad = 0;
  run_books books;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = run.next() % 3; n > 0; n--) create();
    for (uint32_t n = run.next() % 5; n > 0; n--) mutate_shell();
    if (run.next() % 4 == 0) run.player()->floor_y = static_cast<int16_t>(run.next());
    frame();
    bad = books.check();
    // The game resets the pool and the counts at every round; the run does so now and then.
    if (f % 500 == 499) books.new_round();
  }
  EXPECT_EQ(bad, 0);
  finish();
  port_test::scenario_finish("shells 28 2b 2d mutation");
}
