// The training set-up: the settings record from its defaults, and its rules on the dummy's and the
// player's sides, the game speed, the difficulty and the damage statistics.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/config_fixture.h"

namespace {

const uint8_t speed_steps[5] = {0, 3, 5, 6, 7};

// Distinct settings on both pages; both sides' grooves allow the vitality switch.
void training_settings() {
  memset(CS_Train_Work, 0, sizeof CS_Train_Work);
  const uint8_t dummy[7] = {1, 11, 12, 13, 14, 15, 16};
  const uint8_t own[5] = {1, 21, 22, 23, 24};
  memcpy(CS_Train_Work, dummy, sizeof dummy);
  memcpy(CS_Train_Work + 8, own, sizeof own);
  CS_Train_Work[18] = 5;
  CS_Train_Work[19] = 2;
  player_work[0].groove_kind = 3;
  player_work[1].groove_kind = 3;
  memcpy(turbo_tbl__237, speed_steps, sizeof speed_steps);
  SystemWork[70] = 3;
}

}  // namespace

TEST(training_setup, defaults_follow_the_game_speed_option) {
  config_test::scope scope;
  for (uint32_t i = 0; i < sizeof train_def_tbl; i++) train_def_tbl[i] = static_cast<uint8_t>(40 + i);
  memset(CS_Train_Work, 0xFF, sizeof CS_Train_Work);
  CS_Option_Work[3] = 2;
  CS_TrainInit();
  EXPECT_EQ(train_def_tbl[20], 2);
  EXPECT_EQ(memcmp(CS_Train_Work, train_def_tbl, 24), 0);
  EXPECT_EQ(CS_Train_Work[20], 2);
  for (uint32_t i = 24; i < 64; i++) {
    CASE("byte", i);
    EXPECT_EQ(CS_Train_Work[i], 0);
  }
}

TEST(training_setup, rules_go_to_the_dummy_and_the_player) {
  // +45 bit 0 set: player 1 controls, the dummy is side 1; +45 = 2 the other way round.
  const uint8_t controls[] = {1, 2};
  for (uint8_t control : controls) {
    CASE("controlling players", control);
    config_test::scope scope;
    training_settings();
    SystemWork[45] = control;
    memset(SystemWork + 334, 0x99, 2);
    TrainingWorkSet();
    uint32_t d = control & 1, o = d ^ 1;
    const uint32_t rows[][2] = {{306 + d, 1}, {304 + d, 11},
                                {300 + d, 12}, {302 + d, 13}};
    for (const auto& r : rows) {
      CASE("dummy offset", r[0]);
      EXPECT_EQ(SystemWork[r[0]], r[1]);
    }
    EXPECT_EQ(SystemWork[344 + d], 14);
    EXPECT_EQ(SystemWork[334 + d], 15);
    EXPECT_EQ(SystemWork[386 + d], 16);
    EXPECT_EQ(SystemWork[306 + o], 1);
    EXPECT_EQ(SystemWork[304 + o], 21);
    EXPECT_EQ(SystemWork[300 + o], 22);
    EXPECT_EQ(SystemWork[302 + o], 23);
    EXPECT_EQ(SystemWork[344 + o], 24);
    EXPECT_EQ(SystemWork[334 + o], 0);
    EXPECT_EQ(SystemWork[386 + o], 0);
    EXPECT_EQ(SystemWork[84], 5);
    EXPECT_EQ(SystemWork[58], 2);
    EXPECT_EQ(config_test::nando_calls, 1);
  }
}

TEST(training_setup, vitality_switch_the_groove_refuses) {
  struct row {
    const char* name;
    uint8_t on, groove, rule, left_on;
  };
  const row rows[] = {{"on, allowed", 1, 3, 1, 1}, {"on, refused", 1, 2, 2, 0}, {"off", 0, 3, 2, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    config_test::scope scope;
    training_settings();
    SystemWork[45] = 1;  // the dummy is side 1
    CS_Train_Work[0] = r.on;
    CS_Train_Work[8] = r.on;
    player_work[1].groove_kind = r.groove;
    player_work[0].groove_kind = r.groove;
    TrainingWorkSet();
    EXPECT_EQ(SystemWork[307], r.rule);
    EXPECT_EQ(SystemWork[306], r.rule);
    EXPECT_EQ(CS_Train_Work[0], r.left_on);
    EXPECT_EQ(CS_Train_Work[8], r.left_on);
  }
}

TEST(training_setup, game_speed_and_damage_statistics) {
  struct row {
    uint8_t choice, step, wait;
  };
  // A choice past the speed table plays at normal speed.
  const row rows[] = {{0, 0, 0}, {1, 3, 6}, {2, 5, 4}, {4, 7, 2}, {5, 0, 0}, {200, 0, 0}};
  for (const row& r : rows) {
    CASE("speed choice", r.choice);
    config_test::scope scope;
    training_settings();
    CS_Train_Work[20] = r.choice;
    SystemWork[278] = 7;
    SystemWork[280] = 7;
    TrainingWorkSet();
    EXPECT_EQ(SystemWork[61], r.choice);
    EXPECT_EQ(SystemWork[279], r.step);
    EXPECT_EQ(SystemWork[278], 1);
    EXPECT_EQ(SystemWork[280], 0);
    EXPECT_EQ(SystemWork[281], r.wait);
    EXPECT_EQ(SystemWork[282], r.wait);
  }
  for (uint8_t shown = 0; shown < 2; shown++) {
    CASE("damage display off", shown);
    config_test::scope scope;
    training_settings();
    CS_Train_Work[16] = shown;
    memset(CS_Train_Work + 24, 0x5C, 40);
    vital_total[0] = vital_total[1] = 300;
    vital_buff0[1] = 12;
    cmd_buff[3].input = 0x40;
    TrainingWorkSet();
    EXPECT_EQ(CS_Train_Work[24], 0);  // the recording state always restarts
    EXPECT_EQ(CS_Train_Work[32], shown ? 0x5C : 0);
    EXPECT_EQ(CS_Train_Work[47], shown ? 0x5C : 0);
    EXPECT_EQ(CS_Train_Work[48], 0x5C);  // a recording stays
    EXPECT_EQ(CS_Train_Work[49], shown ? 0x5C : 0);
    EXPECT_EQ(CS_Train_Work[52], shown ? 0x5C : 0);
    EXPECT_EQ(CS_Train_Work[53], 0x5C);
    EXPECT_EQ(vital_total[1], shown ? 300 : 0);
    EXPECT_EQ(vital_buff0[1], shown ? 12 : 0);
    EXPECT_EQ(cmd_buff[3].input, 0);
    vital_total[0] = vital_total[1] = vital_buff0[0] = vital_buff0[1] = 0;
  }
}

TEST(training_setup, outside_training_nothing_changes) {
  config_test::scope scope;
  training_settings();
  SystemWork[70] = 0;
  uint8_t before[sizeof SystemWork];
  memcpy(before, SystemWork, sizeof before);
  TrainingWorkSet();
  EXPECT_EQ(memcmp(before, SystemWork, sizeof before), 0);
  EXPECT_EQ(config_test::nando_calls, 0);
}

TEST(training_setup, training_init_clears_the_control_state) {
  config_test::scope scope;
  training_settings();
  for (uint32_t i = 0; i < sizeof train_def_tbl; i++) train_def_tbl[i] = 1;
  train_def_tbl[2] = 3;
  CS_Option_Work[3] = 4;
  SystemWork[45] = 1;
  memset(CS_Train_Work, 0x5C, sizeof CS_Train_Work);
  TrainingInit();
  EXPECT_EQ(CS_Train_Work[2], 3);
  EXPECT_EQ(CS_Train_Work[20], 4);
  for (uint32_t i = 24; i < 64; i++) {
    CASE("byte", i);
    EXPECT_EQ(CS_Train_Work[i], 0);
  }
  // And the settings are in force: game speed 4 is step 7.
  EXPECT_EQ(SystemWork[61], 4);
  EXPECT_EQ(SystemWork[279], 7);
  EXPECT_EQ(SystemWork[301], 3);  // the dummy (side 1) under CPU control
}
