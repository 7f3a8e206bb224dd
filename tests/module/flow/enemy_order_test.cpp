// Enemy orders from a seeded generator in the three formats, the bound on draws that cannot find a
// new id, the boss-battle decision and the CPU challenger.
#include <stdint.h>
#include <string.h>

#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_game;
using flow_test::hole_calls;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// Ordinary ids 0x00-0x27, special ids 0x28-0x2d (values the test can tell apart).
void distinct_pools() {
  for (uint32_t i = 0; i < 48; i++) em_id_tbl__128[i] = static_cast<uint8_t>(i < 46 ? i : 0);
  for (uint32_t i = 0; i < 120; i++) enemy_seq_tbl[i] = (i % 15) % 4 == 0 ? 7 : 0xFF;
}

bool ordinary(uint8_t v) { return v < 40; }
bool special(uint8_t v) { return v >= 40 && v <= 45; }

bool distinct(const uint8_t* row, const int* slots, int n) {
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (row[slots[i]] == row[slots[j]]) return false;
  return true;
}

}  // namespace

TEST(enemy_order, format_one_orders) {
  distinct_pools();
  for (uint8_t x = 0; x < 2; x++) {
    CASE("line", x);
    SYSTEM_WORK* s = fresh_game();
    s->match_format = 1;
    p2->line_choice = x;
    memset(Enemy_seq_work2, 0, 30);
    memset(Enemy_seq_work, 0, 30);
    RndInit();
    make_enemy_tbl_sub(p2);
    const uint8_t* sp = Enemy_seq_work2 + 15;
    const uint8_t* en = Enemy_seq_work + 15;
    const int picked[] = {0, 3, 6, 9};
    const int five[] = {0, 3, 6, 9, 12};
    for (int i : picked) EXPECT_TRUE(special(sp[i]));
    EXPECT_TRUE(distinct(sp, picked, 4));
    EXPECT_EQ(sp[12], 45 + x);
    for (int i : five) EXPECT_TRUE(ordinary(en[i]));
    EXPECT_TRUE(distinct(en, five, 5));
    for (int i = 0; i < 15; i++) {
      if (i % 3 != 0) {
        EXPECT_EQ(sp[i], 0xFF);
        EXPECT_EQ(en[i], 0xFF);
      }
    }
    for (int i = 0; i < 5; i++) {
      EXPECT_TRUE(Groove_seq_work[5 + i] < 6);
      EXPECT_TRUE(Groove_seq_work2[5 + i] < 6);
    }
    // Side 0's rows are untouched.
    EXPECT_EQ(Enemy_seq_work2[0], 0);
  }
}

TEST(enemy_order, format_two_and_zero_orders) {
  distinct_pools();
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 2;
  p1->line_choice = 3;
  RndInit();
  make_enemy_tbl_sub(p1);
  for (int g = 0; g < 15; g += 3) {
    CASE("group", g);
    EXPECT_TRUE(ordinary(Enemy_seq_work2[g]));
    EXPECT_TRUE(ordinary(Enemy_seq_work2[g + 1]));
    if (g < 12) EXPECT_TRUE(special(Enemy_seq_work2[g + 2]));
  }
  EXPECT_EQ(Enemy_seq_work2[14], 45);  // 46 - (3 & 1)
  int all[15];
  for (int i = 0; i < 15; i++) all[i] = i;
  EXPECT_TRUE(distinct(Enemy_seq_work, all, 15));
  for (int i = 0; i < 15; i++) EXPECT_TRUE(ordinary(Enemy_seq_work[i]));

  // Format 0 keeps the record's pattern.
  s->match_format = 0;
  make_enemy_tbl_sub(p1);
  const int four[] = {0, 4, 8, 12};
  for (int i = 0; i < 15; i++) {
    CASE("slot", i);
    if (i % 4 == 0) EXPECT_TRUE(ordinary(Enemy_seq_work[i]));
    else EXPECT_EQ(Enemy_seq_work[i], 0xFF);
  }
  EXPECT_TRUE(distinct(Enemy_seq_work, four, 4));
}

TEST(enemy_order, draws_that_cannot_find_a_new_id_end) {
  // A special pool of one id: slot 3 can never differ from slot 0.
  distinct_pools();
  for (uint32_t i = 40; i < 46; i++) em_id_tbl__128[i] = 0x2a;
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 1;
  uint32_t before = hole_calls("make_enemy_tbl_sub: no distinct opponent");
  RndInit();
  make_enemy_tbl_sub(p1);
  EXPECT_EQ(hole_calls("make_enemy_tbl_sub: no distinct opponent"), before + 3);
  EXPECT_EQ(Enemy_seq_work2[3], 0x2a);  // the last value drawn stands
  const int five[] = {0, 3, 6, 9, 12};
  EXPECT_TRUE(distinct(Enemy_seq_work, five, 5));

  // The generator on a fixed point: every draw gives the same value.
  distinct_pools();
  Krnd0 = 0;
  Krnd1 = 5;
  EXPECT_EQ(Rnd(), 5u);
  EXPECT_EQ(Rnd(), 5u);
  before = hole_calls("make_enemy_tbl_sub: no distinct opponent");
  make_enemy_tbl_sub(p1);
  EXPECT_EQ(hole_calls("make_enemy_tbl_sub: no distinct opponent"), before + 4 + 4);
}

TEST(enemy_order, boss_battle_decision) {
  struct row {
    const char* what;
    uint32_t score;
    int8_t c332, c330, c380;
    uint8_t flags, line;
    uint8_t kind, boss;
  };
  const row rows[] = {
      {"high score and a counter: the final line", 1500000, 1, 0, 0, 0, 0, 2, 2},
      {"both flags and a counter", 0, 1, 0, 0, 0x21, 3, 2, 3},
      {"one reason only", 1500000, 0, 0, 0, 0, 0, 0, 0},
      {"score and flag bit 0", 1000000, 0, 0, 0, 1, 0, 1, 0},
      {"score and counters above 3", 1000000, 2, 2, 0, 0, 2, 1, 1},
      {"score and +380 above 1", 1000000, 0, 0, 2, 0, 2, 1, 1},
      {"flag bit 0 and counters", 0, 0, 4, 0, 1, 0, 1, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_game();
    s->root_step = 2;
    s->stage_no = 4;
    s->winner = 1;
    s->line_choice = r.line;
    s->arcade332[1] = r.c332;
    s->arcade330[1] = r.c330;
    s->arcade380[1] = r.c380;
    p2->score = r.score;
    p2->side_flags = r.flags;
    BossBattleCheck();
    EXPECT_EQ(s->boss_kind, r.kind);
    if (r.kind != 0) {
      EXPECT_EQ(s->boss_no, r.boss);
      EXPECT_EQ(p2->side_flags & 2, 2);
    }
  }
  // The rule looks at nothing else once a boss was fought, or at the wrong stage.
  SYSTEM_WORK* s = fresh_game();
  s->root_step = 2;
  s->stage_no = 5;
  p1->score = 2000000;
  s->arcade332[0] = 1;
  BossBattleCheck();
  EXPECT_EQ(s->boss_kind, 0);
}

TEST(enemy_order, boss_and_challenger_set_up_the_opponent) {
  pl_type_tbl__215[0] = 0x0d;
  pl_type_tbl__215[3] = 0x2e;
  SYSTEM_WORK* s = fresh_game();
  s->boss_no = 3;
  s->match_format = 1;
  nando_timer = 0;  // the difficulty's start sets it
  BossBattleSet(p1);
  EXPECT_EQ(stage_type, 9u);
  EXPECT_EQ(p2->team_char[0], 0x2e);
  EXPECT_EQ(p2->team_count, 1);
  EXPECT_EQ(p2->team_extra[0], 1);
  EXPECT_EQ(p2->face_variant, p2->team_groove > 2 ? 1 : 0);
  EXPECT_EQ(p2->team_char[3], 0xFF);
  EXPECT_EQ(s->boss_set, 7);
  EXPECT_EQ(nando_timer, 1920);
  // While a challenger has arrived the difficulty stays.
  s->boss_set = 0;
  s->challenger_in = 1;
  s->boss_no = 0;
  s->match_format = 0;
  nando_timer = 0;
  BossBattleSet(p1);
  EXPECT_EQ(stage_type, 8u);
  EXPECT_EQ(p2->team_char[0], 0x0d);
  EXPECT_EQ(p2->team_extra[0], 3);
  EXPECT_EQ(s->boss_set, 0);
  EXPECT_EQ(nando_timer, 0);

  // A CPU challenger chosen by +1348 = 2: ch 5, line 1, character 0x16.
  s = fresh_game();
  s->root_step = 2;
  stage_type = 4;
  p1->stages_cleared = 4;
  p1->arcade_state[1] = 2;
  CpuHereCheck(p1);
  EXPECT_EQ(s->cpu_challenger, 1);
  EXPECT_EQ(s->line_choice, 1);
  EXPECT_EQ(s->saved_stage, 4);
  EXPECT_EQ(p2->team_char[0], 0x16);
  EXPECT_EQ(p2->team_char[1], 0xFF);
  EXPECT_EQ(p2->team_colour[1], 0);
  // A challenger chosen before comes back with its stage.
  s->cpu_challenger = 0;
  s->line_choice = 2;
  stage_type = 1;
  p1->side_flags = 1;
  p1->stages_cleared = 0;
  CpuHereCheck(p1);
  EXPECT_EQ(s->cpu_challenger, 1);
  EXPECT_EQ(stage_type, 4u);
  EXPECT_EQ(p2->team_char[0], 0x0a);
  // Not at the fourth stage: nothing.
  s = fresh_game();
  s->root_step = 2;
  p1->stages_cleared = 3;
  CpuHereCheck(p1);
  EXPECT_EQ(s->cpu_challenger, 0);
}
