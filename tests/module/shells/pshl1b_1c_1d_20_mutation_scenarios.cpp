// Bad input through the creators of characters 0x1b, 0x1c, 0x1d and 0x20: random kinds 0-255,
// owner strengths 0-255; random owner routine bytes +4..+7, frame markers +176 and +177, hit flags
// +402, special numbers +512, floors, facings, character ids and byte 18 of the owner's current
// frame; random phase, step, kind, hits-left, freeze, strength, contact and reflection bytes of the
// live shells; N fight frames in the fight update's order, the handler tables filled as at boot.
// No trap; used and free hit-check records always 32, the chain as long as its count, no owner's
// live-shell count wrapping; a kind past a creator's table one named hole.
// "shells_1b_1c_1d_20_mutation <dir> [frames]" prints "shells 1b 1c 1d 20 mutation ok".
#include <stdlib.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

uint64_t state = 0x1b1c1d20u;
uint32_t roll() { return static_cast<uint32_t>((state = state * 6364136223846793005u + 1442695040888963407u) >> 33); }
uint8_t any_byte() { return static_cast<uint8_t>(roll() >> 3); }
PLW* either() { return &player_work[roll() & 1]; }

alignas(4) uint8_t owner_frames[2][20];

HITCK_WORK* any_shell() {
  HITCK_WORK* all[32];
  int32_t n = 0;
  for (uint32_t at = Hitck_chain_top; at != 0 && n < 32; at = port_at<WORK>(at)->next) all[n++] = port_at<HITCK_WORK>(at);
  return n == 0 ? nullptr : all[roll() % static_cast<uint32_t>(n)];
}

void create() {
  PLW* p = either();
  int32_t kind = roll() % 2 == 0 ? any_byte() : static_cast<int32_t>(roll() % 16);
  p->strength = roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 3);
  switch (roll() % 4) {
    case 0: pshl1b_set(p, kind); break;
    case 1: pshl1c_00_set(p, kind); break;
    case 2: pshl1d_set(p, kind); break;
    default: pshl20_00_set(p, kind); break;
  }
}

void (*const entries[])(HITCK_WORK*) = {pshl1b_00_move, pshl1b_01_move, pshl1b_02_move, pshl1c_00_move,
                                        pshl1c_02_move, pshl1c_03_move, pshl1c_04_move, pshl1c_05_move,
                                        pshl1d_00_move, pshl1d_02_move, pshl1d_04_move, pshl20_000_move};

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
    case 9: s->wk.count143 = any_byte(); break;
    case 10: s->wk.move = port_slot_of(entries[roll() % (sizeof entries / sizeof entries[0])]); break;
    default: s->wk.y_int = static_cast<int16_t>(roll()); break;
  }
}

void mutate_owner() {
  PLW* p = either();
  switch (roll() % 10) {
    case 0: p->wk.phase = any_byte(); break;
    case 1: p->wk.rtn[roll() % 3] = any_byte(); break;
    case 2: p->wk.frame_b3 = any_byte(); break;
    case 3: p->wk.frame_b2 = any_byte(); break;
    case 4: p->reaction_402[0] = any_byte(); break;
    case 5: p->special_no = static_cast<uint16_t>(roll() % 6); break;
    case 6: p->wk.facing = any_byte(); break;
    case 7: p->floor_y = static_cast<int16_t>(roll()); break;
    case 8: owner_frames[p - &player_work[0]][18] = any_byte(); break;
    default: p->wk.char_id = roll() % 2 == 0 ? 0x1b : static_cast<uint8_t>(0x1b + roll() % 6); break;
  }
}

}  // namespace

SCENARIO(shells_1b_1c_1d_20_mutation) {
  if (port_test::scenario_usage("usage: shells_1b_1c_1d_20_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x1b);
  port_apply_fixups(port_fixup_list1);
  uint32_t past = flow_test::hole_calls("adrs1c_tbl__38[15]");
  pshl1c_00_set(p1(), 15);
  EXPECT_EQ(flow_test::hole_calls("adrs1c_tbl__38[15]"), past + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  int32_t bad = 0;
  uint8_t counts[2] = {0, 0};
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    // The owners' frames are read through +184 every free step of the rider.
    for (int k = 0; k < 2; k++) player_work[k].wk.frame = port_addr(owner_frames[k]);
    for (uint32_t n = roll() % 3; n > 0; n--) create();
    for (uint32_t n = roll() % 5; n > 0; n--) mutate_shell();
    if (roll() % 4 == 0) mutate_owner();
    bad = mutation_frame(f, counts);
  }
  EXPECT_EQ(bad, 0);
  finish();
  port_test::scenario_finish("shells 1b 1c 1d 20 mutation");
}
