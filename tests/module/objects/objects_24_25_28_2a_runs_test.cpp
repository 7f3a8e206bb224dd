// Fighters 0x24, 0x25, 0x28 and 0x2a's effects and overlays under a long run of random owners,
// frames and creator arguments: nothing traps, no work is lost, and the only holes are the
// refusals and table reads that such arguments and owner states can reach.
#include <stdlib.h>
#include <string.h>

#include "game/objects/pls25.h"
#include "game/objects/pls28.h"
#include "game/player/char_frame.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// Scrambles both owners each round, makes at most one creator call for each, steps the object
// lists once and checks that the pool still accounts for 300 works. After the last round the
// recorded holes are filtered: ours selects names belonging to these objects, and a selected name
// that expected_hole does not accept is printed and fails the test. This empty function replaces
// two voice requests while the test runs, so both bindings must be undone at the end.
void quiet(WORK*, int32_t) {}

// Matches by prefix, so a table read is accepted whatever index follows the bracket.
bool expected_hole(const char* n) {
  const char* allowed[] = {"pls24_set: kind past", "pls25_set: kind past", "pls28_set: kind past",
                           "pls2a_set: kind past", "pls2a_set: kind 1 variant past", "type03_tbl__160[",
                           // the owners' frames pointed outside module memory now and then
                           "pls24: owner's frame", "free_char_set_00", "efct_char_set_00"};
  for (const char* a : allowed) {
    if (strncmp(n, a, strlen(a)) == 0) return true;
  }
  return false;
}

// Deliberately wider than the allowed list: a new hole under one of these prefixes fails until it
// is added there, while holes under other names are ignored.
bool ours(const char* n) {
  const char* prefixes[] = {"pls24", "pls25", "pls28", "pls2a", "type0", "free_jmp", "efct_jmp", "efct2", "efct_set",
                            "free_set", "free_move", "efct_move", "effect creator", "free_char_set",
                            "efct_char_set"};
  for (const char* a : prefixes) {
    if (strncmp(n, a, strlen(a)) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(objects_24_25_28_2a, random_owners_frames_and_arguments_never_trap_or_lose_a_work) {
  fresh_owners(0x24);
  set_view(-400, 400);
  port_test::bind(pls25_call::VorqSnd_wk_vo_Req, quiet);
  port_test::bind(pls28_call::VorqSnd_cw_vo_Req, quiet);
  srand(202);
  const uint8_t ids[] = {0x24, 0x25, 0x28, 0x2a};
  static CHAR_FRAME frames[2];
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.frame_b2 = static_cast<uint8_t>(rand() % 3 == 0 ? rand() % anim_count : 0);
      q.wk.x_int = static_cast<int16_t>(rand() % 800 - 400);
      // Gives scales from 0.0 to 3.9, zero included.
      q.wk.scale_x = static_cast<float>(rand() % 40) / 10.0f;
      // The hand-made record has object animations up to 79 only.
      frames[s].b15[3] = static_cast<uint8_t>(rand() % 4 == 0 ? 0 : rand() % anim_count);
      frames[s].b15[4] = static_cast<uint8_t>(rand() % 4 == 0 ? 0 : rand() % anim_count);
      // About one round in 50 uses an address outside module memory, which is how the frame holes
      // in the allowed list can be reached.
      q.wk.frame = rand() % 50 == 0 ? 0xFFFFFFF0u : port_addr(&frames[s]);
      q.attack_result = static_cast<uint8_t>(rand() % 4 == 0 ? rand() : 0);
      q.airborne = static_cast<int8_t>(rand() % 3);
      q.element_running = static_cast<uint8_t>(rand() % 5 == 0 ? 0 : 1);
      q.reaction_402[0] = static_cast<uint8_t>(rand() % 20 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      q.floor_y = static_cast<int16_t>(rand() % 200 - 100);
      // When a change falls due, one in eight takes any byte as the character, so owners may also
      // be fighters these objects do not belong to.
      if (rand() % 40 == 0) q.wk.char_id = rand() % 8 == 0 ? static_cast<uint8_t>(rand()) : ids[rand() % 4];
      int32_t kind = rand() % 256, variant = rand() % 256;
      switch (rand() % 8) {
        // Multiples of 3 pass unchanged and the rest are folded into the low kinds: 255 stays 255,
        // while 200 becomes 0. Both refusals and working objects therefore get frequent turns.
        case 0: pls24_set(&q, kind % 3 == 0 ? kind : kind % 2); break;
        case 1: pls25_set(&q, kind % 3 == 0 ? kind : kind % 3, rand() % anim_count); break;
        case 2: pls28_set(&q, kind % 3 == 0 ? kind : kind % 2); break;
        // Kind 5 folds to 1, and an even variant such as 8 passes unchanged, past the seven rows;
        // an odd 9 folds to 2. The hole check at the end depends on such pairs.
        case 3: pls2a_set(&q, kind % 3 == 0 ? kind : kind % 4, variant % 2 == 0 ? variant : variant % 7); break;
        case 4:
          // One chance in 8 times one in 20 gives about 25 of these calls over the 4,000 owner
          // turns.
          if (rand() % 20 == 0) {
            void (*const sets[])(PLW*) = {efct24_set, efct28_set, efct2a_set};
            sets[rand() % 3](&q);
          }
          break;
        default: break;
      }
    }
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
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
  // Shows that the out-of-range path was really taken, so the name check above was not passed for
  // lack of bad input.
  EXPECT_TRUE(flow_test::hole_calls("pls2a_set: kind 1 variant past its seven rows") > 0);
  port_test::unbind(pls25_call::VorqSnd_wk_vo_Req);
  port_test::unbind(pls28_call::VorqSnd_cw_vo_Req);
  unbind_models();
  Work_init();
}
