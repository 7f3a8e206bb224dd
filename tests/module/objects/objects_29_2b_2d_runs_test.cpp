// Fighters 0x29, 0x2b and 0x2d's objects under a long run of random owners, frames, system
// bytes and creator arguments: nothing traps, no work is lost, the only holes are the refusals
// and table reads such arguments reach, and the objects set the stage blackout to nothing but 0.
#include <stdlib.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// Feeds random owner states, creator arguments and two system holds to the object lists for 2,000
// rounds, with at most one creator call per player before each step. The pool count and the
// blackout value are checked after each step, and the hole names once at the end. A hole fails the
// test when ours claims its name and this prefix list does not accept it.
bool expected_hole(const char* n) {
  const char* allowed[] = {"pls29_set: kind past", "pls2d_set: kind past", "type01_char_tbl__89[",
                           "type01_e_char_tbl__122[", "pl2903_ofs_tbl__237[", "pls2906_ofs_tbl__297[",
                           "pls2902_offset[",
                           // the owners' frames pointed outside module memory now and then
                           "pls29 kind 3: owner's frame", "pls2d_mov: owner's frame"};
  for (const char* a : allowed) {
    if (strncmp(n, a, strlen(a)) == 0) return true;
  }
  return false;
}

bool ours(const char* n) {
  const char* prefixes[] = {"pls29", "pls2b", "pls2d", "type0", "ty0", "free_mv_tbl__53"};
  for (const char* a : prefixes) {
    if (strncmp(n, a, strlen(a)) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(objects_29_2b_2d, random_owners_frames_and_arguments_never_trap_or_lose_a_work) {
  fresh_owners(0x29);
  set_view(-400, 400);
  srand(204);
  const uint8_t ids[] = {0x29, 0x2b, 0x2d};
  static CHAR_FRAME frames[2];
  bool kept = true, blackout_only_cleared = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      q.wk.rtn[0] = static_cast<uint8_t>(rand() % 3);
      // Two rounds in three give 7 or 8 and the rest spread over 0 to 9, so those two values come
      // up far more often than an even draw would allow.
      q.wk.rtn[1] = static_cast<uint8_t>(rand() % 3 == 0 ? rand() % 10 : 7 + rand() % 2);
      q.wk.rtn[2] = static_cast<uint8_t>(rand() % 5);
      q.wk.frame_b3 = static_cast<uint8_t>(rand() % 4);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.x_int = static_cast<int16_t>(rand() % 800 - 400);
      q.wk.y_int = static_cast<int16_t>(rand() % 200 - 50);
      q.wk.scale_x = static_cast<float>(rand() % 40) / 10.0f;
      frames[s].voice23 = static_cast<uint8_t>(rand() % 3 == 0 ? rand() : 0);
      q.wk.frame = rand() % 50 == 0 ? 0xFFFFFFF0u : port_addr(&frames[s]);
      q.hit_stop = static_cast<uint8_t>(rand() % 4 == 0 ? rand() % 5 : 0);
      q.hit_stop_still = static_cast<uint8_t>(rand() % 4 == 0 ? rand() % 5 : 0);
      q.reaction_402[0] = static_cast<uint8_t>(rand() % 20 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      q.special_no = static_cast<uint16_t>(rand() % 12);
      // char_work begins at byte 960 of the owner's record, so this is entry 5, the byte at +965.
      q.char_work[965 - 960] = static_cast<uint8_t>(rand() % 3);
      q.floor_y = static_cast<int16_t>(rand() % 200 - 100);
      if (rand() % 40 == 0) q.wk.char_id = rand() % 4 == 0 ? static_cast<uint8_t>(rand()) : ids[rand() % 3];
      int32_t kind = rand() % 256, sub = rand() % 256;
      switch (rand() % 6) {
        // A third of the kinds and half of the sub values pass unchanged; the rest are folded.
        // Kind 100 becomes 1 and sub 13 becomes 5, while kind 255 and sub 200 stay as drawn.
        case 0: pls29_set(&q, kind % 3 == 0 ? kind : kind % 11, sub % 2 == 0 ? sub : sub % 8); break;
        case 1: pls2b_set(&q, kind % 3 == 0 ? kind : kind % 3); break;
        // The extra one-in-four draw makes this creator rarer than the other two, about 167 calls
        // in the run.
        case 2: if (rand() % 4 == 0) pls2d_set(&q, kind % 3 == 0 ? kind : kind % 9); break;
        default: break;
      }
    }
    sys_work()->intro_hold = static_cast<uint8_t>(rand() % 4 == 0);
    // Yields -1 in a third of the rounds, 0 to 6 in two ninths and plain 0 otherwise.
    int16_t blackout = static_cast<int16_t>(rand() % 3 == 0 ? -1 : rand() % 3 == 0 ? rand() % 7 : 0);
    sys_work()->ko_hold = blackout;
    run_lists();
    // The value written just before the step may survive or become 0. A 5 that turns into 4 or -1
    // fails, and the failure is kept for the rest of the run.
    blackout_only_cleared = blackout_only_cleared && (sys_work()->ko_hold == blackout || sys_work()->ko_hold == 0);
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  EXPECT_TRUE(blackout_only_cleared);
  bool named = true;
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* n = port_holes[i].name;
    if (ours(n) && !expected_hole(n)) {
      named = false;
      port_test::write(n);
      port_test::write("\n");
    }
  }
  EXPECT_TRUE(named);
  // Confirms that out-of-range kinds really reached the creator.
  EXPECT_TRUE(flow_test::hole_calls("pls29_set: kind past pls29_jmp_tbl__50") > 0);
  // Both holds live in shared system state, so they are cleared before another test can see them.
  sys_work()->ko_hold = 0;
  sys_work()->intro_hold = 0;
  unbind_models();
  Work_init();
}
