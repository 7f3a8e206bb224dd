// The CPU's difficulty: the start of a game, the fight-time step and the clamp, the round-end and
// continue adjustments, the stage table, the mode and per-player gates and the choice row.
#include <string.h>

#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// A generator state whose next draw has the given parity.
void next_draw_parity(uint32_t odd) {
  while ((next_draw() & 1) != odd) ::Rnd();
}

// Arcade, difficulty on: player 1 human, player 2 a live CPU; the tables cleared, option 3.
SYSTEM_WORK* arcade() {
  setup();
  SYSTEM_WORK* s = sys_work();
  s->boss_set = 3;
  p1->cpu = 0;
  p2->cpu = 1;
  p1->wk.live = p2->wk.live = 1;
  memset(nando_min_tbl, 0, sizeof nando_min_tbl);
  memset(stage_nando_tbl, 0, sizeof stage_nando_tbl);
  memset(clr_nando_tbl, 0, sizeof clr_nando_tbl);
  memset(clr_adj_tbl, 0, sizeof clr_adj_tbl);
  memset(cont_adj_tbl, 0, sizeof cont_adj_tbl);
  memset(em_oni_tbl, 0, sizeof em_oni_tbl);
  nando_point = 0;
  nando_timer = 1920;
  nando_cont_cnt = 0;
  return s;
}

}  // namespace

TEST(cpu_difficulty, start_time_step_and_clamp) {
  SYSTEM_WORK* s = arcade();
  nando_min_tbl[3] = 5;
  nando_init();
  EXPECT_EQ(s->x258, 5);
  EXPECT_EQ(nando_point, 40);
  EXPECT_EQ(nando_timer, 1920);
  EXPECT_EQ(nando_cont_cnt, 0);
  // An option outside 0..7 from the saved options reads row 7.
  nando_min_tbl[7] = 9;
  s->boss_set = 200;
  nando_init();
  EXPECT_EQ(nando_point, 72);
  s->boss_set = 3;

  // 1,920 fight frames add exactly one level, and every frame hands it to the CPU.
  nando_init();
  for (int32_t f = 0; f < 1919; f++) nando_move();
  EXPECT_EQ(nando_point, 40);
  nando_move();
  EXPECT_EQ(nando_point, 48);
  EXPECT_EQ(nando_timer, 1920);
  EXPECT_EQ(s->x258, 6);
  EXPECT_EQ(p2->cpu_difficulty, 6);
  EXPECT_EQ(p1->cpu_difficulty, 0);  // a human's level is not written

  nando_point = 250;
  nando_timer = 1;
  nando_move();
  EXPECT_EQ(nando_point, 255);
  EXPECT_EQ(p2->cpu_difficulty, 31);
  nando_point = 3;
  nando_calc(-8);
  EXPECT_EQ(nando_point, 0);
  nando_point = 0x0140;
  nando_cut();
  EXPECT_EQ(nando_point, 255);
  teardown();
}

TEST(cpu_difficulty, round_end) {
  struct row {
    const char* what;
    int8_t winner;
    int16_t cpu_vitality;
    uint8_t time_over;
    int16_t points;
  };
  // From 100 points at time 85 (+16), clr_nando_tbl 4 and clr_adj_tbl 2.
  const row rows[] = {
      {"human win, CPU at 5000", 0, 5000, 0, 118},
      {"human win, CPU at 11200", 0, 11200, 0, 126},
      {"human win, CPU at 1600", 0, 1600, 0, 110},
      {"human KO win", 0, -1, 0, 102},
      {"human time-over win", 0, 5000, 1, 120},
      {"CPU win skips the vitality", 1, 5000, 0, 110},
      {"CPU time-over win", 1, 5000, 1, 102},
  };
  for (const row& r : rows) {
    CASE(r.what, r.winner);
    SYSTEM_WORK* s = arcade();
    clr_nando_tbl[3] = 4;
    for (int16_t& v : clr_adj_tbl) v = 2;
    nando_point = 100;
    s->round_timer = 85;
    s->winner = r.winner;
    s->time_over = r.time_over;
    p2->vitality = r.cpu_vitality;
    p1->vitality = 100;
    int32_t was = draws;
    round_end_nando();
    EXPECT_EQ(nando_point, r.points);
    EXPECT_EQ(s->x258, r.points >> 3);
    EXPECT_EQ(draws, was + 1);
    teardown();
  }
  // The time terms.
  const int16_t times[] = {80, 79, 60, 59, 40, 39, 20, 19};
  const int16_t terms[] = {16, 6, 6, 4, 4, 6, 6, 10};
  for (int32_t i = 0; i < 8; i++) {
    CASE("time", times[i]);
    SYSTEM_WORK* s = arcade();
    s->winner = 1;
    s->round_timer = times[i];
    nando_point = 100;
    round_end_nando();
    EXPECT_EQ(nando_point, 100 + terms[i]);
    teardown();
  }
}

TEST(cpu_difficulty, stage_table_and_continue) {
  SYSTEM_WORK* s = arcade();
  for (int32_t o = 0; o < 8; o++)
    for (int32_t c = 0; c < 6; c++) stage_nando_tbl[o * 6 + c] = static_cast<int16_t>(10 + c);
  struct row {
    uint8_t mode;
    int8_t count;
    int16_t points;
  };
  const row rows[] = {
      {1, 3, 13 * 8}, {1, 6, 77}, {1, 9, 77}, {1, 13, 13 * 8}, {1, 16, 77}, {1, 19, 77}, {1, -3, 10 * 8},
      {0, 3, 13 * 8}, {0, 6, 15 * 8}, {0, 40, 15 * 8}, {0, -1, 10 * 8},
  };
  for (const row& r : rows) {
    CASE("mode", r.mode * 1000 + r.count);
    s->game_mode = r.mode;
    s->stage_no = static_cast<uint8_t>(r.count);
    nando_point = 77;
    stage_nando();
    EXPECT_EQ(nando_point, r.points);
    EXPECT_EQ(p2->cpu_difficulty, r.points >> 3);
  }

  // A continue: the penalty by the continue count and the parity of a draw, then the random term.
  s->game_mode = 0;
  s->stage_no = 2;
  cont_adj_tbl[0] = 0;
  const uint32_t parity[] = {1, 0};
  const int16_t after[] = {200 - 96 + 3, 200 - 128 + 3};
  for (int32_t i = 0; i < 2; i++) {
    CASE("odd", parity[i]);
    for (int16_t& v : cont_adj_tbl) v = 3;
    s->blocking_kind = 1;  // only the penalty and the random term
    p1->continues = 2;
    nando_point = 200;
    nando_cont_cnt = 0;
    next_draw_parity(parity[i]);
    int32_t was = draws;
    cont_nando(p1);
    EXPECT_EQ(nando_point, after[i]);
    EXPECT_EQ(nando_cont_cnt, 0);
    EXPECT_EQ(draws, was + 2);
  }
  // Without +47 the table reloads first and the next stage keeps the lowered points once.
  s->blocking_kind = 0;
  p1->continues = 1;
  nando_point = 200;
  next_draw_parity(1);
  cont_nando(p1);
  EXPECT_EQ(nando_point, 12 * 8 - 48 + 3);
  EXPECT_EQ(nando_cont_cnt, 1);
  stage_nando();
  EXPECT_EQ(nando_point, 12 * 8 - 48 + 3);
  EXPECT_EQ(nando_cont_cnt, 0);
  stage_nando();
  EXPECT_EQ(nando_point, 12 * 8);
  // A penalty below 0 is clamped by the random term's step.
  p1->continues = 9;
  nando_point = 10;
  cont_nando(p1);
  EXPECT_EQ(nando_point, 0);
  teardown();
}

TEST(cpu_difficulty, gates) {
  // Versus and replay: both players at 16, on when a CPU plays.
  const uint8_t modes[] = {2, 7};
  for (uint8_t m : modes) {
    CASE("mode", m);
    SYSTEM_WORK* s = arcade();
    s->game_mode = m;
    nando_point = 80;
    p1->cpu_difficulty = p2->cpu_difficulty = 3;
    p2->cpu = 0;
    nando_move();
    EXPECT_EQ(p1->cpu_difficulty, 16);
    EXPECT_EQ(p2->cpu_difficulty, 16);
    EXPECT_EQ(s->x258, 0);  // off: no level written
    p2->cpu = 1;
    nando_move();
    EXPECT_EQ(s->x258, 10);
    EXPECT_EQ(p2->cpu_difficulty, 10);
    special_nando(p1);
    EXPECT_EQ(nando_point, 82);
    s->versus = 1;
    special_nando(p1);
    EXPECT_EQ(nando_point, 82);
    teardown();
  }
  // Training with +272 = 0: off, nothing written; in training the human actions never count.
  SYSTEM_WORK* s = arcade();
  s->game_mode = 3;
  p1->cpu_difficulty = p2->cpu_difficulty = 3;
  nando_point = 80;
  nando_move();
  stage_vs_nando();
  EXPECT_EQ(p1->cpu_difficulty, 16);
  p1->cpu_difficulty = p2->cpu_difficulty = 3;
  nando_move();
  EXPECT_EQ(p1->cpu_difficulty, 3);
  EXPECT_EQ(s->x258, 0);
  special_nando(p1);
  EXPECT_EQ(nando_point, 80);
  s->versus = 1;
  s->input_disp = 1;  // player 2 is the CPU side
  nando_move();
  EXPECT_EQ(p1->cpu_difficulty, 16);
  EXPECT_EQ(p2->cpu_difficulty, 10);
  special_nando(p1);
  EXPECT_EQ(nando_point, 80);
  EXPECT_EQ(nando_check_ck(p1), 1);
  teardown();

  // Arcade: the actions add for a human only, and only while +272 is 0.
  s = arcade();
  nando_point = 80;
  special_nando(p1);
  EXPECT_EQ(nando_point, 82);
  special_nando(p2);
  atemi_nando(p1);
  nage_nando(p1);
  EXPECT_EQ(nando_point, 87);
  p1->strength = 2;
  super_nando(p1);
  EXPECT_EQ(nando_point, 92);
  EXPECT_EQ(p1->cpu_guard_hint, 1);
  EXPECT_EQ(nando_check_ck(p1), 0);
  s->versus = 1;
  p2->cpu_guard_hint = 0;
  super_nando(p2);
  EXPECT_EQ(nando_point, 92);
  EXPECT_EQ(p2->cpu_guard_hint, 1);  // set even when the gate fails
  touroku_nando(p1);
  combo_nando();
  EXPECT_EQ(nando_point, 92);
  teardown();
}

TEST(cpu_difficulty, round_start) {
  SYSTEM_WORK* s = arcade();
  for (int16_t& v : stage_nando_tbl) v = 12;
  nando_timer = 5;
  nando_point = 40;
  p1->cpu_difficulty = p2->cpu_difficulty = 3;
  round_nando();
  EXPECT_EQ(nando_timer, 1920);
  EXPECT_EQ(p1->cpu_difficulty, 16);  // the human's
  EXPECT_EQ(p2->cpu_difficulty, 3);
  EXPECT_EQ(nando_point, 40);
  s->versus = 1;
  s->game_mode = 2;
  round_nando();
  EXPECT_EQ(nando_point, 96);
  EXPECT_EQ(p2->cpu_difficulty, 12);
  s->game_mode = 0;
  round_nando();
  EXPECT_EQ(p2->cpu_difficulty, 16);
  teardown();
}

TEST(cpu_difficulty, choice_row) {
  struct row {
    uint8_t n, f;
    uint8_t slot[3];  // three slots of the row and what each holds
    uint8_t holds[3];
  };
  const row rows[] = {{5, 1, {0, 5, 6}, {0x00, 0x20, 0x40}},   {40, 1, {0, 16, 31}, {0x00, 0x00, 0x00}},
                      {0, 1, {0, 1, 31}, {0x20, 0x40, 0x40}},  {5, 0, {4, 5, 6}, {0x00, 0x40, 0x40}},
                      {32, 1, {0, 16, 31}, {0x00, 0x00, 0x00}}};
  for (const row& r : rows) {
    CASE("count", r.n * 1000 + r.f);
    SYSTEM_WORK* s = arcade();
    s->round_no = 5;  // & 3 = 1
    s->stage_no = 9;  // column 5
    uint32_t at = 3 * 48 + 1 * 12 + 5 * 2;
    em_oni_tbl[at] = r.n;
    em_oni_tbl[at + 1] = r.f;
    bool seen[3] = {};
    for (int32_t k = 0; k < 1000; k++) {
      uint32_t d = next_draw() & 31;
      int32_t was = draws;
      oni_tbl_set();
      EXPECT_EQ(draws, was + 1);
      for (int32_t i = 0; i < 3; i++) {
        if (d != r.slot[i]) continue;
        seen[i] = true;
        EXPECT_EQ(p2->cpu_row, r.holds[i]);
      }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    teardown();
  }
  // With +47 set, or the demo entry, the third row without a draw.
  SYSTEM_WORK* s = arcade();
  s->entry_code = 0x40;
  int32_t was = draws;
  oni_tbl_set();
  EXPECT_EQ(p2->cpu_row, 0x40);
  EXPECT_EQ(draws, was);
  p1->cpu = 1;  // with two CPUs only player 1's row is chosen
  p2->cpu_row = 7;
  oni_country();
  EXPECT_EQ(p1->cpu_row, 0x40);
  EXPECT_EQ(p2->cpu_row, 7);
  teardown();
}
