// The players' input words: the three groups with their swaps, presses and releases over two
// frames, and the cases that clear the block.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/player_input.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

namespace {

using player_test::fresh_player;
using player_test::pad;

void frame(PLW* p, uint16_t word) {
  pad.sw = word;
  EXPECT_EQ(pl_lever_set(p), 0);
}

}  // namespace

TEST(player_input, the_three_groups_swap_by_facing_and_opponent_side) {
  struct row {
    uint16_t lever;
    uint8_t facing, opponent_side;
    uint16_t raw, face, opponent;
  };
  const row rows[] = {
      {0x0004, 1, 0, 0x0004, 0x0008, 0x0004}, {0x0004, 0, 0, 0x0004, 0x0004, 0x0004},
      {0x0004, 0, 1, 0x0004, 0x0004, 0x0008}, {0x000C, 1, 1, 0x000C, 0x000C, 0x000C},
      {0x0006, 1, 0, 0x0006, 0x000A, 0x0006}, {0x0409, 1, 1, 0x0409, 0x0405, 0x0405},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("lever", i++);
    PLW* p = fresh_player(r.facing, r.opponent_side);
    frame(p, r.lever);
    EXPECT_EQ(p->lever_raw[lever_current], r.raw);
    EXPECT_EQ(p->lever_face[lever_current], r.face);
    EXPECT_EQ(p->lever_opponent[lever_current], r.opponent);
    EXPECT_EQ(p->lever_face[lever_pressed], r.face);  // pressed from nothing: the same swap
    EXPECT_EQ(p->input_copy, static_cast<int16_t>(r.face));
  }
}

TEST(player_input, presses_releases_and_a_turn_with_the_lever_held) {
  PLW* p = fresh_player(0, 0);
  frame(p, 0x0400);  // heavy punch pressed
  EXPECT_EQ(p->lever_raw[lever_pressed], 0x0400);
  EXPECT_EQ(p->lever_face[lever_pressed], 0x0400);
  EXPECT_EQ(p->lever_opponent[lever_pressed], 0x0400);
  frame(p, 0x0400);  // held
  EXPECT_EQ(p->lever_raw[lever_pressed], 0);
  EXPECT_EQ(p->lever_face[lever_pressed], 0);
  EXPECT_EQ(p->lever_opponent[lever_pressed], 0);
  EXPECT_EQ(p->lever_raw[lever_previous_pressed], 0x0400);
  EXPECT_EQ(p->lever_face[lever_previous_pressed], 0x0400);
  EXPECT_EQ(p->lever_opponent[lever_previous_pressed], 0x0400);
  frame(p, 0);  // let go
  EXPECT_EQ(p->lever_raw[lever_released], 0x0400);
  EXPECT_EQ(p->lever_raw[lever_previous], 0x0400);
  EXPECT_EQ(p->lever_raw[lever_changed], 0x0400);

  // The lever held left while the player turns: the raw word does not change, the facing one does.
  frame(p, 0x0004);
  p->wk.facing = 1;
  frame(p, 0x0004);
  EXPECT_EQ(p->lever_raw[lever_changed], 0);
  EXPECT_EQ(p->lever_face[lever_changed], 0x000C);
  EXPECT_EQ(p->lever_face[lever_previous], 0x0004);
}

TEST(player_input, cpu_players_time_over_and_a_downed_opponent_clear_the_words) {
  PLW* p = fresh_player(1, 1);
  frame(p, 0x0207);
  p->cpu = 1;
  p->input_copy = 0x1234;
  frame(p, 0x0207);
  uint8_t zero[36] = {};
  EXPECT_EQ(memcmp(p->lever_face, zero, 36), 0);
  EXPECT_EQ(p->input_copy, 0x1234);  // a CPU player's copy is left alone

  for (int c = 0; c < 2; c++) {
    CASE(c == 0 ? "time over" : "opponent in routine 6 mode 1", c);
    p = fresh_player(0, 0);
    if (c == 0) {
      SystemWork[315] = 1;
    } else {
      player_work[1].wk.phase = 1;
      player_work[1].wk.rtn[0] = 6;
      player_work[1].wk.rtn[1] = 1;
    }
    frame(p, 0x0207);
    EXPECT_EQ(memcmp(p->lever_face, zero, 36), 0);
    EXPECT_EQ(p->input_copy, 0);
  }
  // The opponent in routine 6 but another mode leaves the words.
  p = fresh_player(0, 0);
  player_work[1].wk.phase = 1;
  player_work[1].wk.rtn[0] = 6;
  frame(p, 0x0207);
  EXPECT_EQ(p->lever_raw[lever_current], 0x0207);
}
