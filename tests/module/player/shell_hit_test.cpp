// A shell's hit on a player: the dispatch and judge points it hands on, the hits it has left, and
// what a shell that stays records.
#include "tests/module/player/aftermath_fixture.h"

using namespace aftermath_test;

// The count gives the hits survived before the fatal one: 0 dies on the first hit, 2 on the third.
TEST(shell_hit, hit_count_decides_when_the_shell_dies) {
  session s;
  struct row {
    int16_t count;
    int dies_on;
  };
  const row rows[] = {{0, 1}, {2, 3}};
  for (const row& r : rows) {
    CASE("hit count", r.count);
    fresh();
    HITCK_WORK shell = {};
    shell.hit_count = r.count;
    for (int hit = 1; hit <= r.dies_on; hit++) {
      // A hit sets live to 2, so it is put back to 1 before each one to show that every hit writes
      // it.
      shell.wk.live = 1;
      pshl_pl_hit(&shell, p2());
      EXPECT_EQ(shell.wk.live, 2);
      // Death is phase 2 with routine 0; a shell that lives on goes to phase 1, routine 1.
      bool dead = shell.wk.phase == 2 && shell.wk.rtn[0] == 0;
      EXPECT_EQ(dead, hit == r.dies_on);
      if (!dead) {
        EXPECT_EQ(shell.wk.phase, 1);
        EXPECT_EQ(shell.wk.rtn[0], 1);
      }
    }
    EXPECT_EQ(shell.no_more_hits, 0);
  }
}

// The order in the log matters: the damage dispatch names the player hit, then the judge points
// name the other side, with the keep of the player hit.
TEST(shell_hit, dispatch_then_judge_points_with_the_side_keep) {
  session s;
  fresh();
  HITCK_WORK shell = {};
  shell.hit_count = 1;
  pshl_pl_hit(&shell, p2());
  EXPECT_STREQ(events.text, "dm_data_set:2 gp_at_checker:1/keep_p2");
  // The log is cumulative, so it is emptied before the second hit is compared.
  events.clear();
  pshl_pl_hit(&shell, p1());
  EXPECT_STREQ(events.text, "dm_data_set:1 gp_at_checker:2/keep_p1");
}

// The guard is looked at before the blocking value, so the first row gives -1 although blocking is
// 1. Blocking 1 alone gives -2, 255 read as signed -1 gives -1, and 3 counts as a plain hit.
TEST(shell_hit, a_staying_shell_records_how_it_was_taken) {
  session s;
  struct row {
    const char* label;
    uint8_t guarded;
    int8_t blocking;
    int8_t result;
  };
  const row rows[] = {
      {"guarded", 1, 1, -1},
      {"parried", 0, 1, -2},
      {"plain hit", 0, 0, 1},
      {"another blocking value", 0, 3, 1},
      {"just defended (255)", 0, -1, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    HITCK_WORK shell = {};
    shell.wk.live = 1;
    shell.stays = 1;
    // Without `stays`, a count of 0 would end the shell on this hit. Here the count and routine 4
    // must come through unchanged.
    shell.hit_count = 0;
    shell.wk.phase = 1;
    shell.wk.rtn[0] = 4;
    PLW* p = p2();
    p->ko_pause = r.guarded;
    p->blocking = r.blocking;
    pshl_pl_hit(&shell, p);
    EXPECT_EQ(shell.hit_result, r.result);
    EXPECT_EQ(shell.no_more_hits, 1);
    EXPECT_EQ(shell.hit_count, 0);
    EXPECT_EQ(shell.wk.rtn[0], 4);
    EXPECT_EQ(shell.wk.live, 2);
  }
}
