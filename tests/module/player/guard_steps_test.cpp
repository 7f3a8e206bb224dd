// The guard on the ground: switching between standing and crouching guard with the lever,
// releasing it through the end animations and taking it up again, the CPU guard's posture by the
// opponent, and the round-end tests of the guard steps.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

// Lives at file scope because the opponent's frame_attr keeps only its address, which must stay
// valid after guarding() has returned.
uint8_t opponent_attr[4];

// A guarding player (mode 6 at `step`) whose opponent is in a guardable attack frame.
PLW* guarding(uint8_t step, uint16_t held, uint16_t toward_opponent) {
  // fresh() comes first, since the routine, the opponent's attack and the lever are laid over the
  // state it leaves. In the lever bits 0x08 is away, 0x02 down, 0x04 toward and 0x01 up, so 0x0A
  // asks for a crouching guard.
  PLW* p = fresh();
  pl_routine_set(p, 0, 6, step);
  memset(opponent_attr, 0, sizeof opponent_attr);
  p2()->attacking = 1;
  p2()->frame_attr = port_addr(opponent_attr);
  lever(p, held, toward_opponent);
  return p;
}

}  // namespace

TEST(guard_steps, lever_moves_between_guards) {
  session held;
  struct row {
    const char* what;
    int32_t (*step)(PLW*);
    // Has to match the function in `step`: the test calls that function directly, so nothing else
    // ties the two together.
    uint8_t step_byte;
    uint16_t held, toward;
    uint32_t routine;
    int32_t anim;  // started, or -1: advanced (the guard held)
    uint8_t crouching;
  } rows[] = {
      {"standing guard held", pl_mv060, 0, 0x08, 0x08, 0x000600, -1, 0},
      {"down during a standing guard", pl_mv060, 0, 0x0A, 0x08, 0x000602, 25, 1},
      {"standing guard released", pl_mv060, 0, 0, 0, 0x000601, 23, 0},
      {"crouching guard held", pl_mv062, 2, 0x0A, 0x08, 0x000602, -1, 1},
      {"down released during a crouching guard", pl_mv062, 2, 0x08, 0x08, 0x000600, 22, 0},
      {"crouching guard released", pl_mv062, 2, 0x02, 0, 0x000603, 26, 1},
      {"back again while the standing guard ends", pl_mv061, 1, 0x08, 0x08, 0x000600, 22, 0},
      {"back again while the crouching guard ends", pl_mv063, 3, 0x0A, 0x08, 0x000602, 25, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = guarding(r.step_byte, r.held, r.toward);
    // Steps 0 and 1 are the standing half, 2 and 3 the crouching half. This is the posture before
    // the call; the row's `crouching` is the one after, so "down during a standing guard" goes
    // from 0 to 1.
    p->crouching = r.step_byte >= 2 ? 1 : 0;
    p->wk.facing = 0;  // the guard turns toward the opponent while it holds
    r.step(p);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_EQ(p->crouching, r.crouching);
    if (r.anim >= 0) EXPECT_TRUE(started(p, static_cast<uint32_t>(r.anim)));
    if (r.anim < 0) {
      // No guard animation was put on beforehand, so a held guard steps animation 0 instead of
      // starting one.
      EXPECT_TRUE(advanced(p, 0));
      EXPECT_EQ(p->wk.facing, 1);
    }
  }
}

TEST(guard_steps, end_steps_leave_the_guard) {
  session held;
  struct row {
    const char* what;
    int32_t (*step)(PLW*);
    void (*set)(PLW*);
    const char* log;
    // Stays at the end step when the way out is a recorded callee such as pl_to_normal or
    // pl_jump_set, which logs the call without changing the routine. Walk, dash and the CPU's
    // return to neutral do change it.
    uint32_t routine;
  } rows[] = {
      {"standing end finishes", pl_mv061, [](PLW* p) { p->wk.frame_flags = 0x80; },
       "pl_nage_ck pl_atck_ck pl_to_normal", 0x000601},
      {"crouching end finishes", pl_mv063, [](PLW* p) { p->wk.frame_flags = 0x80; },
       "pl_nage_ck pl_atck_ck pl_to_sit", 0x000603},
      {"up jumps at once", pl_mv061, [](PLW* p) { lever(p, 0x01); }, "pl_nage_ck pl_atck_ck pl_jump_set", 0x000601},
      {"a throw first", pl_mv063, [](PLW* p) {
         // Up is held as well, yet the log stops at pl_nage_set: an accepted throw comes before
         // both the attack check and the jump.
         lever(p, 0x01);
         answer(play_call::pl_nage_ck, 1);
       },
       "pl_nage_ck pl_nage_set", 0x000603},
      {"walk out", pl_mv061, [](PLW* p) { lever(p, 0x04, 0x04); }, "pl_nage_ck pl_atck_ck", 0x000201},
      {"dash out", pl_mv063, [](PLW* p) {
         p->groove_props[0] = 1;
         p->dash_back_seen = 1;
       },
       "pl_nage_ck pl_atck_ck ef_smoke_dash_set:0", 0x000900},
      {"a CPU player ends crouched", pl_mv063, [](PLW* p) {
         p->cpu = 1;
         p->wk.frame_flags = 0x80;
       },
       "land_pos_set", 0x000002},
      {"a CPU player waits for the animation", pl_mv061, [](PLW* p) { p->cpu = 1; }, "", 0x000601},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    pl_routine_set(p, 0, 6, r.step == pl_mv061 ? 1 : 3);
    r.set(p);
    r.step(p);
    // The whole log is compared, so an additional call or a changed order fails too.
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
  }
}

TEST(guard_steps, round_end_only_in_the_guards_themselves) {
  session held;
  int32_t (*steps[])(PLW*) = {pl_mv060, pl_mv061, pl_mv062, pl_mv063};
  for (int i = 0; i < 4; i++) {
    CASE("step", i);
    PLW* p = guarding(static_cast<uint8_t>(i), 0x08, 0x08);
    round_end_result = 1;
    steps[i](p);
    if (i % 2 == 0) {
      EXPECT_STREQ(calls.text, "pl_round_end_ck:0");
      // The routine shows that the step stopped early: for i = 2 the lever is 0x08 without down,
      // which would otherwise switch to the standing guard (0x000600), but 0x000602 remains.
      EXPECT_EQ(routine(p), 0x000600u + static_cast<uint32_t>(i));
    } else {
      EXPECT_FALSE(calls.has("pl_round_end_ck"));
    }
  }
}

TEST(guard_steps, cpu_guard_posture_follows_the_opponent) {
  session held;
  struct row {
    const char* what;
    uint8_t air_step;
    int8_t airborne;
    uint8_t crouching;
    // Expected posture: low against an air attack step even while airborne, otherwise low only if
    // the opponent crouches on the ground.
    bool low;
  } rows[] = {
      {"standing opponent", 0, 0, 0, false},
      {"crouching opponent", 0, 0, 1, true},
      {"crouching in the air", 0, 1, 1, false},
      {"air attack step", 1, 1, 0, true},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    // The start step.
    PLW* p = fresh();
    p->cpu = 1;
    // Starts crouched and facing the wrong way, so the standing rows prove that the flag is
    // cleared and every row proves the turn.
    p->crouching = 1;
    p->wk.facing = 0;
    p2()->air_step = r.air_step;
    p2()->airborne = r.airborne;
    p2()->crouching = r.crouching;
    pl_mv064(p);
    // Mode 6 is not set for the start step, so the posture shows in the last byte: 2 crouching, 0
    // standing.
    EXPECT_EQ(routine(p), r.low ? 0x000002u : 0x000000u);
    EXPECT_TRUE(started(p, r.low ? 24 : 21));
    EXPECT_EQ(p->crouching, r.low ? 1 : 0);
    EXPECT_EQ(p->wk.facing, 1);
    // The standing and crouching guards switch to match while the script keeps guarding.
    answer(play_call::em_guard_ck, 1);
    pl_routine_set(p, 0, 6, 0);
    // Puts the held guard's animation on first, so that stepping 21 can be told from starting 25,
    // the change to crouching.
    pl_char_set(p, 0, 21);
    pl_mv060(p);
    EXPECT_EQ(routine(p), r.low ? 0x000602u : 0x000600u);
    EXPECT_TRUE(r.low ? started(p, 25) : advanced(p, 21));
    pl_routine_set(p, 0, 6, 2);
    pl_char_set(p, 0, 24);
    pl_mv062(p);
    EXPECT_EQ(routine(p), r.low ? 0x000602u : 0x000600u);
    EXPECT_TRUE(r.low ? advanced(p, 24) : started(p, 22));
  }
  // When the script stops guarding the player is back in neutral at once.
  for (int crouched = 0; crouched < 2; crouched++) {
    CASE("script ends", crouched);
    PLW* p = fresh();
    p->cpu = 1;
    // The guard ends only if em_guard_ck answers 0, so this relies on fresh() dropping the 1
    // answered in the loop above.
    pl_routine_set(p, 0, 6, crouched ? 2 : 0);
    (crouched ? pl_mv062 : pl_mv060)(p);
    EXPECT_EQ(routine(p), crouched ? 0x000002u : 0x000000u);
    EXPECT_EQ(p->crouching, crouched);
    // Neutral animations are 0 standing and 1 crouching, so the loop variable serves as the
    // number.
    EXPECT_TRUE(started(p, static_cast<uint32_t>(crouched)));
    EXPECT_STREQ(calls.text, "pl_round_end_ck:0 em_guard_ck land_pos_set");
  }
}
