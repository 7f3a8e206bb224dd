// What a hit pays: the attacker's and the defender's super-gauge points, the judge points of
// attacker and defender with the judge effect request, and the finishing blow's points and
// presentation.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "game/player/routine_word.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

alignas(4) ATCK_BOX box;
alignas(4) uint8_t keep[8];
KEEP_REC* keep_rec() { return reinterpret_cast<KEEP_REC*>(keep); }

struct mark {
  PLW* player;
  int32_t points, type;
};
mark marks[4];
int32_t mark_count;
void rec_mark(PLW* p, int32_t points, int32_t type) {
  if (mark_count < 4) marks[mark_count] = {p, points, type};
  mark_count++;
}

struct marks_bound {
  marks_bound() { port_test::bind(hud::calls.judge_mark_add, &rec_mark); }
  ~marks_bound() { port_test::unbind(hud::calls.judge_mark_add); }
};

// Player 1 hits player 2 with `box`: both alive, attacker gauge type 0 from 0, defender type 2.
PLW* hit() {
  PLW* a = fresh_pair();
  PLW* d = &player_work[1];
  memset(&box, 0, sizeof box);
  memset(keep, 0, sizeof keep);
  a->vitality = d->vitality = d->vitality_max = 1000;
  a->groove_kind = 0;
  d->groove_kind = 2;
  d->zero_920 = port_addr(&box);
  d->reaction_388 = 1;
  for (int32_t i = 0; i < 24; i++) {
    gp_at_tbl[i] = 1000 + i;
    gp_guard_tbl[i] = 2000 + i;
  }
  for (int32_t i = 0; i < 36; i++) fko_level_tbl[i] = 3000 + i;
  efct_req_flag = efct_req_type = 0;
  mark_count = 0;
  return d;
}

}  // namespace

TEST(hit_points, attacker_gauge_by_the_kind_of_attack) {
  struct row {
    int8_t gauge;
    uint8_t kind, strength, combo;
    bool guarded;
    int16_t points;
  };
  const row rows[] = {
      {0, 0, 2, 1, false, 12}, {0, 0, 2, 2, false, 4}, {0, 0, 0, 1, false, 4}, {0, 0, 1, 1, false, 8},
      {0, 0, 3, 1, false, 0},  {0, 0, 2, 1, true, 2},  {0, 1, 0, 1, false, 8}, {0, 1, 0, 3, false, 4},
      {0, 1, 0, 1, true, 2},   {0, 2, 0, 1, false, 0}, {0, 3, 0, 1, false, 0}, {5, 2, 0, 1, false, 10},
      {-1, 0, 2, 1, false, 0},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* d = hit();
    PLW* a = &player_work[0];
    box.gauge = r.gauge;
    box.kind = r.kind;
    a->strength = r.strength;
    d->reaction_388 = r.combo;
    d->hit_kind = r.guarded ? -1 : 0;
    sp_point_set(d);
    EXPECT_EQ(a->groove_gauge, r.points);
  }
  CASE(nullptr, 0);
  // Nothing when either player is knocked out.
  PLW* d = hit();
  box.gauge = 5;
  player_work[0].vitality = -1;
  sp_point_set(d);
  EXPECT_EQ(player_work[0].groove_gauge, 0);
}

TEST(hit_points, defender_gauge) {
  // Every gauge type but 5 gets 2 a hit with a damage level; none in a parry or just defend.
  struct row {
    uint8_t type, level, mode;
    int16_t max_timer;
    bool guarded;
    int16_t after;
  };
  const row rows[] = {{2, 10, 0, 0, false, 2}, {0, 0x85, 0, 0, true, 2}, {2, 0x80, 0, 0, false, 0},
                      {2, 10, 13, 0, false, 0}, {2, 10, 18, 0, false, 0}, {4, 10, 0, 9, false, 0},
                      {5, 10, 0, 0, true, 0}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* d = hit();
    d->groove_kind = r.type;
    box.level = r.level;
    d->wk.rtn[1] = r.mode;
    d->max_timer = r.max_timer;
    d->hit_kind = r.guarded ? -1 : 0;
    damage_point_set(d);
    EXPECT_EQ(d->groove_gauge, r.after);
  }
  CASE(nullptr, 0);

  // Rage grows with the damage level, faster below half and a quarter of the vitality, modulo 128.
  struct rage {
    uint8_t level;
    int16_t vitality;
    int16_t after;
  };
  const rage rages[] = {{10, 1000, 12}, {10, 500, 13}, {10, 250, 15}, {126, 1000, 126}, {124, 500, 10}};
  for (const rage& r : rages) {
    CASE("rage", static_cast<int32_t>(&r - rages));
    PLW* d = hit();
    d->groove_kind = 5;
    d->groove_gauge = 0;
    d->vitality = r.vitality;
    box.level = r.level;
    int16_t top = 72;
    damage_point_set(d);
    // A gain that fills the gauge starts the rage instead.
    EXPECT_EQ(d->groove_gauge, r.after >= top ? 0 : r.after);
    EXPECT_EQ(d->max_timer, r.after >= top ? 1080 : 0);
  }
  CASE(nullptr, 0);
  // A full rage gauge starts MAX even when the hit pays nothing.
  PLW* d = hit();
  d->groove_kind = 5;
  d->groove_gauge = 72;
  d->wk.rtn[1] = 13;
  damage_point_set(d);
  EXPECT_EQ(d->groove_gauge, 0);
  EXPECT_EQ(d->max_timer, 1080);
}

TEST(hit_points, judge_points_of_attacker_and_defender) {
  marks_bound bound;
  struct row {
    uint8_t kind, strength;
    int16_t cc_timer;
    uint8_t keep_mode, keep_routine, keep_guarded, keep_attack;
    int32_t points, type;
  };
  // Rows: normal 0-2 by strength, special 3, super 4/5/7, custom combo 6; columns as in the keep.
  const row rows[] = {
      {0, 0, 0, 0, 0, 0, 0, 1000 + 0 * 3 + 1, 1}, {0, 1, 0, 0, 0, 0, 1, 1000 + 1 * 3 + 2, 0},
      {0, 2, 0, 6, 0, 0, 0, 1000 + 2 * 3 + 0, 2}, {1, 2, 0, 13, 0, 0, 0, 1000 + 3 * 3 + 0, 2},
      {3, 0, 0, 18, 0, 0, 0, 1000 + 3 * 3 + 0, 2}, {2, 0, 0, 0, 0, 1, 0, 1000 + 4 * 3 + 0, 2},
      {2, 1, 0, 0, 0, 0, 0, 1000 + 5 * 3 + 1, 1}, {2, 2, 0, 0, 0, 0, 0, 1000 + 7 * 3 + 1, 1},
      {0, 2, 9, 6, 1, 0, 1, 1000 + 6 * 3 + 2, 0},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* d = hit();
    PLW* a = &player_work[0];
    box.kind = r.kind;
    a->strength = r.strength;
    a->cc_timer = r.cc_timer;
    keep_rec()->mode = r.keep_mode;
    keep_rec()->routine = r.keep_routine;
    keep_rec()->guarded = r.keep_guarded;
    keep_rec()->atck_box = r.keep_attack;
    gp_at_checker(a, d, keep);
    ASSERT_EQ(mark_count, 1);  // the defender stands in routine 0: no defender points
    EXPECT_TRUE(marks[0].player == a);
    EXPECT_EQ(marks[0].points, r.points);
    EXPECT_EQ(marks[0].type, -1);
    EXPECT_EQ(efct_req_flag, 1);
    EXPECT_EQ(efct_req_type, r.type);
  }
  CASE(nullptr, 0);

  // A defender held in a throw after a guard pays by the attack state again.
  PLW* d = hit();
  PLW* a = &player_work[0];
  keep_rec()->guarded = 1;
  d->wk.rtn[0] = 3;
  gp_at_checker(a, d, keep);
  ASSERT_EQ(mark_count, 2);
  EXPECT_EQ(marks[0].points, 1001);
  // ... and the held defender gets its own points: not a guard, row 0, column 0.
  EXPECT_TRUE(marks[1].player == d);
  EXPECT_EQ(marks[1].points, 2000);

  // A crushed guard: the keep takes the defender's state now, type 1, column 1.
  d = hit();
  d->crush_stun = 1;
  pl_routine_set(d, 1, 4, 2);
  keep_rec()->strength = keep_rec()->atck_box = keep_rec()->guarded = 7;
  gp_at_checker(a, d, keep);
  EXPECT_EQ(marks[0].points, 1001);
  EXPECT_EQ(keep[0] * 100 + keep[1] * 10 + keep[2], 142);
  EXPECT_EQ(keep[3] + keep[4] + keep[5], 0);

  // A parry, just defend or counter this frame pays nobody.
  d = hit();
  d->guard_special = 1;
  d->wk.rtn[0] = 1;
  gp_at_checker(a, d, keep);
  EXPECT_EQ(mark_count, 0);
  EXPECT_EQ(efct_req_flag, 0);
}

TEST(hit_points, defender_judge_points) {
  marks_bound bound;
  struct row {
    bool guarded;
    uint8_t routine, timer, crushed;
    int16_t vitality;
    int32_t column, type;
  };
  const row rows[] = {{false, 1, 0, 0, 1000, 0, 2}, {true, 1, 0, 0, 1000, 2, 0}, {true, 1, 8, 0, 1000, 2, 0},
                      {true, 1, 9, 0, 1000, 1, 1},  {true, 3, 0, 0, 1000, 0, 2}, {true, 1, 0, 1, 1000, 0, 2}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* d = hit();
    d->hit_kind = r.guarded ? -1 : 0;
    d->wk.rtn[0] = r.routine;
    d->crush_417 = r.crushed;
    d->vitality = r.vitality;
    gp_guard_timer[1] = r.timer;
    // Row 3: a special.
    EXPECT_EQ(gp_dm_calc(d, 3), 2000 + 3 * 3 + r.column);
    EXPECT_EQ(efct_req_type, r.type);
  }
  CASE(nullptr, 0);
  // gp_dm_sub's row of a heavy super is 6, of a custom combo 5.
  PLW* d = hit();
  PLW* a = &player_work[0];
  box.kind = 2;
  a->strength = 2;
  EXPECT_EQ(gp_dm_sub(a, &box, d), 2000 + 6 * 3);
  a->cc_timer = 1;
  EXPECT_EQ(gp_dm_sub(a, &box, d), 2000 + 5 * 3);
  // A side byte past the pair reads no timer.
  d->side_no = 2;
  d->hit_kind = -1;
  uint32_t holes = hole_calls("gp_guard_timer: side outside 0-1");
  gp_dm_calc(d, 0);
  EXPECT_EQ(hole_calls("gp_guard_timer: side outside 0-1"), holes + 1);

  // A throw pays the held defender only on the first hit of its combo with +402 set.
  struct throw_row {
    uint8_t held_flag, combo;
    int32_t marks;
  };
  const throw_row throws[] = {{1, 1, 2}, {0, 1, 1}, {1, 2, 1}};
  for (const throw_row& r : throws) {
    CASE("throw", static_cast<int32_t>(&r - throws));
    d = hit();
    a = &player_work[0];
    pl_routine_set(a, 2, 0, 0);
    pl_routine_set(d, 3, 0, 0);
    d->reaction_402[0] = r.held_flag;
    d->reaction_388 = r.combo;
    gp_at_checker(a, d, keep);
    EXPECT_EQ(mark_count, r.marks);
  }
  CASE(nullptr, 0);

  // The judge effect is for human players outside the versus setting and training.
  d = hit();
  gp_judge(d, 1);
  EXPECT_EQ(efct_req_flag, 1);
  EXPECT_EQ(efct_req_type, 1);
  const uint8_t blocks[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 3}};
  for (const auto& b : blocks) {
    d = hit();
    d->cpu = b[0];
    sys_work()->versus = b[1];
    sys_work()->game_mode = b[2];
    gp_judge(d, 2);
    EXPECT_EQ(efct_req_flag, 0);
  }
}

TEST(hit_points, finishing_blow) {
  marks_bound bound;
  // A knock-out gives the finishing points once: +503 from 1 to 2.
  PLW* d = hit();
  PLW* a = &player_work[0];
  d->vitality = -1;
  d->ko_sequence = 1;
  box.kind = 1;
  keep_rec()->mode = 7;
  bonus_gp[5] = 0;
  gp_at_checker(a, d, keep);
  EXPECT_EQ(d->ko_sequence, 2);
  EXPECT_EQ(bonus_gp[5], 3000 + 1 * 6 + 2);  // row 1 (special), column 2 (the defender's special)
  EXPECT_EQ(a->sign_1339, 1);
  EXPECT_EQ(mark_count, 0);
  bonus_gp[5] = 0;
  gp_at_checker(a, d, keep);
  EXPECT_EQ(bonus_gp[5], 0);

  struct row {
    uint8_t kind, cpu;
    int16_t hitter_cc;
    int32_t points;
    uint8_t char_id, mode, step;
    uint16_t special;
    uint8_t sign, finish;
  };
  const row rows[] = {
      {0, 0, 0, 100, 0, 0, 0, 0, 0, 0},      {3, 0, 0, 100, 0, 0, 0, 0, 1, 0},
      {2, 0, 0, 100, 0, 0, 0, 0, 2, 5},      {0, 0, 7, 100, 0, 0, 0, 0, 4, 5},
      {2, 0, 0, 50001, 0, 0, 0, 0, 5, 1},    {0, 0, 0, 50000, 0, 0, 0, 0, 0, 0},
      {2, 0, 0, 100, 13, 8, 6, 11, 2, 4},    {2, 0, 0, 100, 45, 8, 6, 11, 2, 4},
      {2, 0, 0, 100, 15, 8, 6, 7, 2, 4},     {2, 0, 0, 100, 46, 8, 6, 12, 2, 4},
      {2, 0, 0, 100, 46, 8, 5, 12, 2, 5},    {2, 0, 0, 100, 15, 8, 6, 11, 2, 5},
      {0, 1, 0, 100, 0, 0, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    d = hit();
    a = &player_work[0];
    d->vitality = -1;
    a->face_variant = 3;
    a->cpu = r.cpu;
    a->wk.char_id = r.char_id;
    pl_routine_set(a, 0, r.mode, r.step);
    a->special_no = r.special;
    // The work that hit: the attacker itself, its custom-combo timer as the case says.
    a->cc_timer = r.hitter_cc;
    d->hit_by = port_addr(a);
    box.kind = r.kind;
    bonus_gp[5] = 0;
    sys_work()->finish_kind = 9;
    fko_mark_add(a, &box, r.points);
    EXPECT_EQ(a->sign_1339, r.sign);
    EXPECT_EQ(sys_work()->finish_kind, r.finish);
    // A human winner keeps the points as a bonus; a CPU winner takes them off the loser's marks.
    EXPECT_EQ(bonus_gp[5], r.cpu != 0 ? 0 : r.points);
    EXPECT_EQ(mark_count, r.cpu != 0 ? 1 : 0);
    if (r.cpu != 0) {
      EXPECT_TRUE(marks[0].player == d);
      EXPECT_EQ(marks[0].points, -r.points);
    }
  }
  CASE(nullptr, 0);
  // The loser still standing, or the winner down too: the presentation is only cleared.
  d = hit();
  a = &player_work[0];
  sys_work()->finish_kind = 9;
  fko_mark_add(a, &box, 100);
  EXPECT_EQ(sys_work()->finish_kind, 0);
  EXPECT_EQ(a->sign_1339, 0);
  d->vitality = -1;
  a->vitality = -1;
  fko_mark_add(a, &box, 100);
  EXPECT_EQ(a->sign_1339, 0);
}
