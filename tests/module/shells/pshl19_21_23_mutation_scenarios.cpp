// Bad input through the creators of characters 0x19, 0x21 and 0x23: random kinds 0-255, owner
// strengths 0-255, random incoming shells (or none) for the returned shell; random owner routine
// bytes +4..+7, frame markers +176, hit flags +402, special numbers +512, facings, floors and
// character ids; random phase, step, kind, hits-left, freeze, strength, contact and reflection
// bytes of the live shells, some turned into these families' shells; N fight frames in the fight
// update's order, the handler tables filled as at boot. No trap; used and free hit-check records
// always 32, the chain as long as its count, no owner's live-shell count wrapping.
// "shells_19_21_23_mutation <dir> [frames]" prints "shells 19 21 23 mutation ok".
#include <stdlib.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

uint64_t state = 0x192123u;
uint32_t roll() { return static_cast<uint32_t>((state = state * 6364136223846793005u + 1442695040888963407u) >> 33); }
uint8_t any_byte() { return static_cast<uint8_t>(roll() >> 3); }
PLW* either() { return &player_work[roll() & 1]; }

// The shells standing in the chain now, at most 32.
int32_t standing(HITCK_WORK* (&out)[32]) {
  int32_t n = 0;
  for (uint32_t at = Hitck_chain_top; at != 0 && n < 32; at = port_at<WORK>(at)->next) out[n++] = port_at<HITCK_WORK>(at);
  return n;
}
HITCK_WORK* any_shell() {
  HITCK_WORK* all[32];
  int32_t n = standing(all);
  return n == 0 ? nullptr : all[roll() % static_cast<uint32_t>(n)];
}

void create() {
  PLW* p = either();
  int32_t kind = any_byte();
  p->strength = roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 3);
  switch (roll() % 4) {
    case 0: pshl19_set(p, kind); break;
    case 1: pshl21_set(p, kind); break;
    case 2: pshl23_set(p, roll() % 5 == 0 ? nullptr : any_shell()); break;
    default: pshl19_set(p, kind % 6); break;
  }
}

void (*const entries[])(HITCK_WORK*) = {pshl19_move, pshl21_00_move, pshl23_move, pshl19_02_pos,
                                        pshl21_rate_move, pshl19_03_mov00, pshl19_04_mov, pshl21_00_die0};

void mutate_shell() {
  HITCK_WORK* s = any_shell();
  if (s == nullptr) return;
  switch (roll() % 12) {
    case 0: s->wk.phase = any_byte(); break;
    case 1: s->wk.rtn[roll() % 3] = any_byte(); break;
    case 2: s->wk.kind[0] = any_byte(); break;
    case 3: s->hit_count = static_cast<int16_t>(roll()); break;
    case 4: s->freeze = any_byte() & 7; break;
    case 5: s->strength = any_byte(); break;
    case 6: s->hit_result = static_cast<int8_t>(any_byte()); break;
    case 7: s->reflect_class = static_cast<int8_t>(any_byte()); break;
    case 8: s->reflected = any_byte() & 1; break;
    case 9: s->wk.timer1 = static_cast<int16_t>(roll()); break;
    case 10: s->wk.move = port_slot_of(entries[roll() % (sizeof entries / sizeof entries[0])]); break;
    default: s->wk.y_int = static_cast<int16_t>(roll()); break;
  }
}

void mutate_owner() {
  PLW* p = either();
  switch (roll() % 8) {
    case 0: p->wk.phase = any_byte(); break;
    case 1: p->wk.rtn[roll() % 3] = any_byte(); break;
    case 2: p->wk.frame_b3 = any_byte(); break;
    case 3: p->reaction_402[0] = any_byte(); break;
    case 4: p->special_no = static_cast<uint16_t>(roll() % 4); break;
    case 5: p->wk.facing = any_byte(); break;
    case 6: p->floor_y = static_cast<int16_t>(roll()); break;
    default: p->wk.char_id = roll() % 2 == 0 ? 0x19 : static_cast<uint8_t>(0x19 + roll() % 11); break;
  }
}

}  // namespace

SCENARIO(shells_19_21_23_mutation) {
  if (port_test::scenario_usage("usage: shells_19_21_23_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x19);
  port_apply_fixups(port_fixup_list1);
  for (int32_t s = 0; s < 4; s++) {
    pshl21_00_spd_tbl[s] = pshl21_01_spd_tbl[s] = (8 - s) * 0x10000;
    pshl23_spd_tbl[2 * s] = (4 + s) * 0x10000;
    pshl23_spd_tbl[2 * s + 1] = (1 + s) * 0x4000;
  }
  int32_t bad = 0;
  uint8_t counts[2] = {0, 0};
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = roll() % 3; n > 0; n--) create();
    for (uint32_t n = roll() % 5; n > 0; n--) mutate_shell();
    if (roll() % 4 == 0) mutate_owner();
    bad = mutation_frame(f, counts);
  }
  EXPECT_EQ(bad, 0);
  finish();
  port_test::scenario_finish("shells 19 21 23 mutation");
}
