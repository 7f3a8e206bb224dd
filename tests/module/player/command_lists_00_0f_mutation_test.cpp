// The sixteen lists of characters 0x00-0x0f over random records, report and window bytes, player
// flags, running states, gauges and input, from a fixed seed: nothing traps, every special number
// a frame writes is one of its list's numbers, and a started move is a special or a super.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/player/command_lists_00_0f_fixture.h"

using namespace lists00_test;

namespace {

// Each list's numbers, its guard cancel's included.
const int16_t numbers[16][16] = {
    {5, 10, 4, 0, 9, 1, 2, 3, 6, 7, -1},
    {9, 4, 5, 0, 10, 11, 6, 1, 2, 3, 7, 14, -1},
    {3, 5, 2, 0, 4, 1, 6, -1},
    {2, 3, 5, 0, 1, 4, 6, -1},
    {5, 8, 7, 1, 2, 3, 4, 0, 9, -1},
    {9, 8, 10, 3, 7, 1, 2, 0, 5, 4, 13, -1},
    {4, 6, 5, 0, 1, 3, 2, 7, -1},
    {6, 4, 7, 9, 8, 3, 0, 1, 5, 2, 10, -1},
    {9, 6, 8, 2, 4, 1, 5, 0, 11, 12, 14, -1},
    {7, 5, 8, 6, 0, 3, 1, 2, 4, 9, -1},
    {14, 6, 1, 3, 4, 13, 9, 7, 8, 5, 0, 2, 12, -1},
    {5, 6, 7, 1, 10, 14, 2, 4, 12, 3, 13, -1},
    {7, 6, 3, 0, 1, 5, 2, 4, 10, -1},
    {11, 9, 5, 7, 8, 0, 14, 10, 4, 1, 3, 2, 13, 12, 6, -1},
    {6, 0, 9, 13, 7, 4, 3, 2, 1, 10, 14, -1},
    {7, 14, 11, 4, 12, 0, 9, 1, 15, 3, 2, 6, 8, -1},
};

bool listed(uint8_t id, uint16_t number) {
  for (int16_t n : numbers[id]) {
    if (n < 0) return false;
    if (n == static_cast<int16_t>(number)) return true;
  }
  return false;
}

uint32_t rng = 0x1F2E3D4Cu;
uint32_t next() {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return rng;
}

}  // namespace

TEST(command_lists_00_0f, random_frames_write_only_the_lists_numbers) {
  for (uint8_t id = 0; id < 16; id++) {
    CASE("cell", id);
    EXPECT_TRUE(port_slot_valid(pl_sp_ck_jmp[id]));
  }
  PLW* p = ready(0);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(p);
  uint32_t kept_frame = p->wk.frame, kept_opponent = p->opponent;
  uint32_t foreign = 0, wrong_modes = 0, bad_follow_ups = 0;
  uint32_t starts[16] = {};
  for (uint32_t frame = 0; frame < 32000; frame++) {
    if (frame % 64 == 0) {
      // Fight bytes +320..+599 but the box-table addresses the loader sets (+352..+379), then
      // every command record.
      for (uint32_t b = 320; b < 600; b++)
        if (b < 352 || b >= 380) bytes[b] = static_cast<uint8_t>(next());
      for (uint32_t b = 600; b < 896; b++) bytes[b] = static_cast<uint8_t>(next());
      for (CMD_REC& r : p->common_cmd) r.state = static_cast<int8_t>(next() % 6);
      for (CMD_REC& r : p->char_cmd) r.state = static_cast<int8_t>(next() % 6);
      for (uint8_t& b : p->char_work) b = static_cast<uint8_t>(next());
      SYSTEM_WORK* s = sys_work();
      s->guard_action[0] = static_cast<uint8_t>(next() % 12);
      s->guard_hold[0] = static_cast<uint8_t>(next() % 3);
    }
    for (uint16_t& w : p->lever_face) w = static_cast<uint16_t>(next());
    for (uint16_t& w : p->lever_opponent) w = static_cast<uint16_t>(next());
    uint32_t k = next();
    uint8_t id = static_cast<uint8_t>(k % 16);
    p->wk.char_id = id;
    p->wk.phase = static_cast<uint8_t>((k >> 4) % 8 != 0 ? 1 : (k >> 7) % 4);
    p->wk.rtn[0] = static_cast<uint8_t>((k >> 9) % 4 != 0 ? 0 : (k >> 11) % 3);
    p->wk.rtn[1] = static_cast<uint8_t>((k >> 13) % 22);
    p->wk.rtn[2] = static_cast<uint8_t>((k >> 18) % 8);
    p->airborne = static_cast<int8_t>((k >> 21) % 3 != 0 ? 0 : (k >> 23) % 4);
    p->clear_470 = static_cast<uint8_t>((k >> 25) % 4 == 0 ? 1 : 0);
    p->groove_kind = static_cast<uint8_t>(next() % 7);
    p->groove_gauge = static_cast<int16_t>(next() % 200);
    p->cc_timer = static_cast<int16_t>(next() % 8 == 0 ? 2 : 0);
    p->special_no = static_cast<uint16_t>(next() % 20);
    // Most frames clear the bytes that refuse every start, so that the gates are reached.
    if ((k >> 27) % 4 != 0) {
      p->jump_kind = 0;
      p->round_result = 0;
      p->dizzy_pending = 0;
      p->move_priority = 0;
      p->reaction_end2 = 0;
    }
    p->wk.frame = kept_frame;
    p->opponent = kept_opponent;
    p->hit_stop_still = 0;
    uint16_t number = p->special_no;
    uint8_t mode = p->wk.rtn[1];
    uint8_t follow[10];
    memcpy(follow, &p->char_work[964 - 960], sizeof follow);
    run_cell(p);
    if (p->special_no != number) {
      if (!listed(id, p->special_no)) foreign++;
      starts[id]++;
    }
    if (p->wk.rtn[1] != mode && p->wk.rtn[1] != 7 && p->wk.rtn[1] != 8) wrong_modes++;
    // The follow-up requests are written only by the lists that own them: a second kick or an air
    // kick is 1 with a strength 0-2.
    bool follow_changed = memcmp(follow, &p->char_work[964 - 960], sizeof follow) != 0;
    if (follow_changed && id != 0x07 && id != 0x0b && id != 0x0c) bad_follow_ups++;
    const uint8_t* now = &p->char_work[964 - 960];
    if (id == 0x0b && memcmp(follow, now, 2) != 0 && (now[0] != 1 || now[1] > 2)) bad_follow_ups++;
    if (id == 0x0c && memcmp(follow + 8, now + 8, 2) != 0 && (now[8] != 1 || now[9] > 2)) bad_follow_ups++;
  }
  EXPECT_EQ(foreign, 0u);
  EXPECT_EQ(wrong_modes, 0u);
  EXPECT_EQ(bad_follow_ups, 0u);
  for (uint8_t id = 0; id < 16; id++) {
    CASE("starts", id);
    EXPECT_TRUE(starts[id] > 0);  // every list is driven to its starts
  }
}
