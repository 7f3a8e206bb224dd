// Routine 7: who skips the intro, the way to play at the start position, and the intro each
// character chooses by its opponent, with the special rules of some pairs.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/throw_fixture.h"

using namespace throw_test;
using dispatch_test::hole_reached;

namespace {

// Values carry the whole units in the high 16 bits: start_y 0x120000 is 18 and 0x130000 is 19. The
// two sides differ on each axis, so a player placed with the other side's entry fails at_start().
constexpr int32_t start_x[2] = {-0x500000, 0x480000};
constexpr int32_t start_y[2] = {0x120000, 0x130000};
constexpr int32_t start_z[2] = {7, 9};

// Both players at the round's start in routine 7 mode 0, away from their start positions.
PLW* intro(uint8_t c, uint8_t opponent) {
  fresh();
  for (uint32_t s = 0; s < 2; s++) {
    // The table is flat with three words per side, x, y, z, so side 1 begins at index 3.
    pl_init_pos_tbl[3 * s] = start_x[s];
    pl_init_pos_tbl[3 * s + 1] = start_y[s];
    pl_init_pos_tbl[3 * s + 2] = start_z[s];
    PLW* p = &player_work[s];
    pl_routine_set(p, 7, 0, 0);
    // This x and the crouching flag are marks. at_start() wants the table's x and a cleared flag,
    // so it cannot pass when the routine did nothing, and an intro that plays must leave the 3 as
    // it is.
    p->wk.x_int = 3;
    p->crouching = 1;
  }
  p1()->wk.char_id = c;
  p2()->wk.char_id = opponent;
  stage_type = 0;
  return p1();
}

// Looks up the expected values by the player's own side. The height is compared in whole units
// with floor_y as well as y_int, so for side 1 both must be 0x130000 >> 16 = 19. Routine 0, mode
// 0, step 0 with animation 0 is the state in which play begins.
bool at_start(const PLW* p) {
  uint32_t s = p->side_no & 1;
  return routine_is(p, 0, 0, 0) && p->wk.x == start_x[s] && p->wk.z == start_z[s] &&
         p->floor_y == static_cast<int16_t>(start_y[s] >> 16) && p->wk.y_int == p->floor_y &&
         p->crouching == 0 && play_test::shown_anim(p) == 0;
}

}  // namespace

TEST(intro_routine, the_skip_rules) {
  struct row {
    const char* label;
    // The first pair is the player that is moved, the second its opponent. word1 and word2 follow
    // the same order.
    uint8_t cpu1, id1, cpu2, id2;
    // The row with 0x8004 shows that bit 0x8000 is tested by itself and the rest of the word may
    // hold anything.
    uint16_t word1, word2;
    // Format and round work together: format 3 skips at round_no 1, format 2 does not, and format
    // 1 at round_no 0 still plays the intro.
    uint8_t mode, format, round;
    bool skips;
  } rows[] = {
      {"two humans", 0, 0x28, 0, 0x02, 0, 0, 0, 0, 0, false},
      {"a human holding 0x8000", 0, 0x28, 0, 0x02, 0x8000, 0, 0, 0, 0, true},
      {"the opponent holding 0x8000", 0, 0x28, 0, 0x02, 0, 0x8004, 0, 0, 0, true},
      {"a CPU opponent is not asked", 0, 0x28, 1, 0x02, 0, 0x8000, 0, 0, 0, false},
      {"a CPU 0x2d still plays it", 1, 0x2d, 0, 0x02, 0, 0x8000, 0, 0, 0, false},
      {"a CPU 0x2e still plays it", 1, 0x2e, 0, 0x02, 0, 0x8000, 0, 0, 0, false},
      {"a human 0x2d is asked", 0, 0x2d, 0, 0x02, 0, 0x8000, 0, 0, 0, true},
      {"against a CPU 0x2d", 0, 0x28, 1, 0x2d, 0, 0, 0, 0, 0, true},
      {"against a human 0x2e", 0, 0x28, 0, 0x2e, 0, 0, 0, 0, 0, false},
      {"two CPU players", 1, 0x28, 1, 0x02, 0, 0, 0, 0, 0, true},
      {"a CPU holding 0x8000", 1, 0x28, 0, 0x02, 0x8000, 0, 0, 0, 0, false},
      {"survival", 0, 0x28, 0, 0x02, 0, 0, 1, 0, 0, true},
      {"rounds won, first round", 0, 0x28, 0, 0x02, 0, 0, 0, 1, 0, false},
      {"rounds won, second round", 0, 0x28, 0, 0x02, 0, 0, 0, 3, 1, true},
      {"team members, second round", 0, 0x28, 0, 0x02, 0, 0, 0, 2, 1, false},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = intro(r.id1, r.id2);
    // The row's values go in after intro(), which sets up both players afresh.
    p->cpu = r.cpu1;
    p2()->cpu = r.cpu2;
    p->lever_opponent[lever_current] = r.word1;
    p2()->lever_opponent[lever_current] = r.word2;
    SYSTEM_WORK* s = sys_work();
    s->game_mode = r.mode;
    s->match_format = r.format;
    s->round_no = r.round;
    // The built intros' first cells are emptied, so the hole names the cell reached.
    pl28_appear_tbl__87[0] = 0;
    pl2d_appear_tbl__82[0] = 0;
    pl2e_appear_tbl__84[0] = 0;
    const char* hole = hole_reached([p] { pl_move7(p); });
    if (r.skips) {
      EXPECT_TRUE(hole == nullptr);
      EXPECT_TRUE(at_start(p));
    } else {
      // The intro's first step runs in the same frame (an emptied cell names itself).
      char first[32];
      // The names for 0x28, 0x2d and 0x2e hold no conversion, so the id passed at the end is
      // ignored for them, which printf formatting allows.
      snprintf(first, sizeof first,
               r.id1 == 0x28   ? "pl28_appear_tbl__87[0]"
               : r.id1 == 0x2d ? "pl2d_appear_tbl__82[0]"
               : r.id1 == 0x2e ? "pl2e_appear_tbl__84[0]"
                               : "pl%02x_appear0",
               r.id1);
      EXPECT_STREQ(hole, first);
      // Mode 0 has moved on to mode 1 and left the step at 0, although the call had already
      // reached that step's cell.
      EXPECT_TRUE(routine_is(p, 7, 1, 0));
      EXPECT_EQ(p->wk.x_int, 3);
    }
  }
  CASE(nullptr, 0);
  // The loop zeroed cells of shared tables. Applying the fixup list again keeps them from staying
  // empty for the tests that follow.
  port_apply_fixups(port_fixup_list1);
  unbind_throw_calls();
}

TEST(intro_routine, mode_2_goes_to_play_at_the_start_position) {
  PLW* p = intro(0x00, 0x01);
  PLW* q = p2();
  // Side 1 is used here, so the check reads the second entry of each start table, and side 0,
  // still at 7/0/0, shows that the opponent is not moved along.
  pl_routine_set(q, 7, 2, 0);
  hole_reached([q] { pl_move7(q); });
  EXPECT_TRUE(at_start(q));
  EXPECT_TRUE(routine_is(p, 7, 0, 0));
  unbind_throw_calls();
}

TEST(intro_routine, the_opponent_chooses_the_intro) {
  constexpr int8_t any_side = -1;
  struct row {
    // The step is also the index of the table cell: 0x2c against 0x02 at step 2 must end at
    // vs02_appear_tbl__99[2].
    uint8_t c, opponent, step, stage;
    // Winner 0 is therefore the player itself and 1 the opponent: 0x1a against 0x05 goes to normal
    // with 0 and plays its own table with 1. any_side is written as -1, which equals neither side.
    int8_t winner;  // SYSTEM_WORK +273; the player is side 0
    const char* step_hole;  // nullptr: pl_to_normal instead
  } rows[] = {
      {0x2c, 0x02, 2, 0, any_side, "vs02_appear_tbl__99[2]"},
      {0x2d, 0x14, 1, 0, any_side, "pl2d_appear_tbl__82[1]"},
      {0x29, 0x16, 0, 0, any_side, "vs16_appear_tbl__138[0]"},
      {0x29, 0x16, 3, 0, any_side, "vs16_appear_tbl__138[3]"},
      {0x18, 0x04, 4, 0, any_side, "vs04_appear_tbl__67[4]"},
      {0x21, 0x1c, 2, 0, any_side, "vs1c_appear_tbl__79[2]"},
      {0x19, 0x0a, 2, 0, any_side, "vs0a_appear_tbl__68[2]"},
      {0x1a, 0x05, 0, 0, 0, nullptr},
      {0x1a, 0x05, 0, 0, 1, "pl1a_appear_tbl__87[0]"},
      {0x19, 0x03, 2, 0, 0, "vs03_appear_tbl__67[2]"},
      {0x19, 0x03, 2, 0, 1, "vs03_appear_tbl__67[2]"},
      {0x1a, 0x0c, 0, 0, 0, "pl1a_appear_tbl0c__88[0]"},
      {0x14, 0x00, 0, 0, 0, nullptr},
      {0x2c, 0x05, 1, 0, any_side, "pl2c_appear_tbl__98[1]"},
      {0x19, 0x1a, 2, 0, 1, "vs1a_appear_tbl__69[2]"},
      {0x19, 0x03, 0, 8, 0, nullptr},
      {0x19, 0x03, 2, 8, 1, "pl19_appear_tbl__66[2]"},
      {0x1a, 0x0d, 1, 0, 0, "pl1a_appear_tbl0d__89[1]"},
      {0x1a, 0x0f, 0, 0, 0, "pl1a_appear_tbl0f__90[0]"},
      {0x2c, 0x00, 2, 0, any_side, "pl2c_appear_tbl__98[2]"},
      {0x28, 0x00, 3, 0, any_side, "pl28_appear_tbl__87[3]"},
      {0x22, 0x14, 4, 0, any_side, "vs14_appear_tbl__67[4]"},
      {0x23, 0x27, 3, 0, any_side, "vs27_appear_tbl__77[3]"},
      {0x2b, 0x2d, 2, 0, any_side, "pl2b_appear_tbl2__91[2]"},
      {0x2b, 0x2c, 4, 0, any_side, "pl2b_appear_tbl__90[4]"},
      {0x2e, 0x00, 5, 0, any_side, "pl2e_appear_tbl__84[5]"},
      {0x2f, 0x2a, 6, 0, any_side, "vs2a_appear_tbl__219[6]"},
      {0x2d, 0x30, 0, 0, any_side, "pl2d_appear_tbl__82[0]"},  // an opponent past the ids
      {0x00, 0x13, 5, 0, any_side, "vs13_appear_tbl__69[5]"},  // one past the filled cells
      {0x30, 0x00, 0, 0, any_side, "pl_move7_jmp[48]"},
  };
  for (const row& r : rows) {
    // Puts both ids in one number: 0x2c against 0x02 gives 0x2c02.
    CASE(r.step_hole ? r.step_hole : "pl_to_normal", r.c * 256 + r.opponent);
    PLW* p = intro(r.c, r.opponent);
    // Built intro cells are emptied, so the hole names the cell the choice reached.
    pl1a_appear_tbl__87[0] = 0;
    // A new row that expects a cell with a built step needs its own line here. Otherwise the step
    // would run and there would be no hole to name the choice.
    pl1a_appear_tbl0c__88[0] = 0;
    pl1a_appear_tbl0d__89[1] = 0;
    pl1a_appear_tbl0f__90[0] = 0;
    vs27_appear_tbl__77[3] = 0;
    vs1c_appear_tbl__79[2] = 0;
    vs14_appear_tbl__67[4] = 0;
    vs02_appear_tbl__99[2] = 0;
    pl2c_appear_tbl__98[1] = 0;
    pl2c_appear_tbl__98[2] = 0;
    pl2b_appear_tbl2__91[2] = 0;
    pl2b_appear_tbl__90[4] = 0;
    vs16_appear_tbl__138[0] = 0;
    vs16_appear_tbl__138[3] = 0;
    pl28_appear_tbl__87[3] = 0;
    pl2e_appear_tbl__84[5] = 0;
    vs2a_appear_tbl__219[6] = 0;
    pl2d_appear_tbl__82[0] = 0;
    pl2d_appear_tbl__82[1] = 0;
    // Replaces the mode 0 and stage 0 that intro() set, so the call enters mode 1 directly and the
    // skip rules of mode 0 play no part.
    pl_routine_set(p, 7, 1, r.step);
    stage_type = r.stage;
    sys_work()->winner = r.winner;
    seen.clear();
    const char* hole = hole_reached([p] { pl_move7(p); });
    if (r.step_hole == nullptr) {
      EXPECT_TRUE(hole == nullptr);
      // The whole log is compared, so no other recorded call may come before or after the return
      // to normal.
      EXPECT_STREQ(seen.text, "to_normal1");
    } else {
      EXPECT_STREQ(hole, r.step_hole);
      // Other calls may be in the log here, as catch_hosei01 is for 0x18 against 0x04. Just the
      // return to normal is ruled out.
      EXPECT_TRUE(strstr(seen.text, "to_normal") == nullptr);
    }
  }
  CASE(nullptr, 0);
  port_apply_fixups(port_fixup_list1);
  unbind_throw_calls();
}

// Both opponents use step 4, so the opponent's id alone decides the table and the extra call.
// Against 0x04 catch_hosei01 is logged and the vs04 cell reached; against 0x05 the character's own
// table is used and the log stays empty.
TEST(intro_routine, character_18_holds_0x04_as_a_throw_does) {
  const uint8_t opponents[] = {0x04, 0x05};
  for (uint8_t opponent : opponents) {
    CASE("opponent", opponent);
    PLW* p = intro(0x18, opponent);
    pl_routine_set(p, 7, 1, 4);
    seen.clear();
    const char* hole = hole_reached([p] { pl_move7(p); });
    EXPECT_STREQ(hole, opponent == 0x04 ? "vs04_appear_tbl__67[4]" : "pl18_appear_tbl__66[4]");
    EXPECT_STREQ(seen.text, opponent == 0x04 ? "catch_hosei01" : "");
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}
