// Bad input through fighter 0x25's shells, made as its starter makes them (pshl25_fixture.h):
// random kinds 0-255, indexes and owner strengths; random sub-steps (+7), timeline indexes (+30),
// animation numbers (+34), strengths, indexes and frame bytes 2 (+177 and in the frame records)
// of the live shells; random airborne flags (+343) and floors (+526) of the owners; N fight frames
// in the fight update's order. No trap; used and free hit-check records always 32, the chain as
// long as its count, no owner's live-shell count wrapping. "pshl25_mutation <dir> [frames]" prints "pshl25 mutation ok".
#include <stdlib.h>

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "tests/module/shells/pshl25_fixture.h"

using namespace shell25_test;

namespace {

random_run run{0x25u};
uint32_t roll() { return run.next(); }
uint8_t any_byte() { return run.byte(); }

void create() {
  PLW* p = run.player();
  p->strength = roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 3);
  uint8_t kind = roll() % 4 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 8);
  start(p, kind, roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 6));
}

void mutate_shell() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr) return;
  switch (roll() % 7) {
    case 0: s->wk.rtn[2] = any_byte(); break;
    case 1: s->wk.timer1 = static_cast<int16_t>(roll()); break;
    case 2: s->wk.kind[2] = any_byte(); break;
    case 3: s->wk.frame_b2 = any_byte(); break;
    case 6:
      // Byte 2 of the frame record it stands on, read again whenever the frame is taken.
      if (port_in_module(s->wk.frame, sizeof(CHAR_FRAME))) port_at<CHAR_FRAME>(s->wk.frame)->shift = static_cast<int8_t>(any_byte());
      break;
    case 4: s->strength = any_byte(); break;
    default: s->wk.kind[1] = any_byte(); break;
  }
}

void mutate_owner() {
  PLW* p = run.player();
  if (roll() % 2 == 0) {
    p->airborne = static_cast<int8_t>(any_byte());
  } else {
    p->floor_y = static_cast<int16_t>(roll());
  }
}

}  // namespace

SCENARIO(pshl25_mutation) {
  if (port_test::scenario_usage("usage: pshl25_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  begin();
  int32_t bad = 0;
  run_books watch;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = roll() % 3; n > 0; n--) create();
    for (uint32_t n = roll() % 5; n > 0; n--) mutate_shell();
    if (roll() % 4 == 0) mutate_owner();
    frame();
    bad = watch.check();
    // The game resets the pool and the counts at every round; the run does so now and then.
    if (f % 500 == 499) {
      watch.new_round();
      for (PLW& p : player_work) p.char_work[0] = 0;
    }
  }
  EXPECT_EQ(bad, 0);
  finish();
  port_test::scenario_finish("pshl25 mutation");
}
