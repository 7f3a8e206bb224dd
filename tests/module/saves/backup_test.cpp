// The backup interface with saves in host files: one card in port 0, the other port empty, the
// existence and free-space answers from the files, and the edit selectors set first.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/saves_fixture.h"

namespace {
using namespace save_test;
}

TEST(backup_files, saves_and_loads_by_port) {
  fresh_saves("backup");
  rnd_state = 31;
  random_system_records();
  EXPECT_EQ(bupSaveData(1), -255);
  EXPECT_FALSE(exists("system.sav"));
  EXPECT_EQ(bupCheckDatafile(), 0);
  write_file("system.sav", work, 0);
  EXPECT_EQ(bupCheckDatafile(), 0);  // an empty file counts as missing
  EXPECT_EQ(bupSaveData(0), 0);
  EXPECT_EQ(bupCheckDatafile(), 1);
  EXPECT_EQ(bupCheckDatafile2(0), 1);
  EXPECT_EQ(bupCheckDatafile2(1), -255);
  EXPECT_EQ(bupCheckNetfile(), 0);
  EXPECT_EQ(bupSaveNetfile(0), 0);
  EXPECT_EQ(bupCheckNetfile2(0), 1);
  EXPECT_EQ(bupLoadData(1), -255);
  EXPECT_EQ(bupLoadData(0), 0);
  EXPECT_EQ(bupLoadNetfile(1), 0);
  EXPECT_EQ(bupCheckFreeData(), 17);
  EXPECT_EQ(bupCheckFreeData2(0), 0);
  EXPECT_EQ(bupCheckFreeData2(1), -255);
  EXPECT_EQ(bupCheckFreeNetfile2(1), -255);
  EXPECT_EQ(bupCheckFreeReplay2(1), 0);
  EXPECT_EQ(Vms_check_unit(), 1);
  EXPECT_EQ(Vms_drive_check_unit(0), 1);
  EXPECT_EQ(Vms_drive_check_unit2(1), 0);
  EXPECT_EQ(Vms_format(0), 0);
  EXPECT_EQ(Vms_format(1), -255);
  release_saves();
}

TEST(backup_files, replays_and_their_heads) {
  fresh_saves("backup_replay");
  rnd_state = 32;
  fill_random(ReplayWork, sizeof ReplayWork);
  uint8_t head[20];
  memcpy(head, ReplayWork, 20);
  EXPECT_EQ(Vms_exist_check(5, 0), -251);
  EXPECT_EQ(bupSaveReplay(0, 3), 0);
  EXPECT_EQ(file_size("replay3.sav"), 14720);
  EXPECT_EQ(Vms_exist_check(5, 0), 0);
  EXPECT_EQ(Vms_exist_check(5, 1), -255);  // the file is there, the port is not
  memset(ReplayInfo, 0x44, sizeof ReplayInfo);
  EXPECT_EQ(bupLoadReplayInfo(0, 3), 0);
  EXPECT_EQ(memcmp(ReplayInfo + 60, head, 20), 0);
  EXPECT_EQ(bupLoadReplayInfo(0, 4), -251);
  uint8_t zero[20] = {};
  EXPECT_EQ(memcmp(ReplayInfo + 80, zero, 20), 0);
  // A slot outside 0-9 names no file, never system.sav's kinds.
  EXPECT_EQ(bupSaveReplay(0, 20), -0x10000);
  EXPECT_FALSE(exists("system.sav"));
  EXPECT_EQ(bupLoadReplay(0, -1), -0x10000);
  release_saves();
}

TEST(backup_files, edit_operations_set_their_selector_and_answer_the_load) {
  fresh_saves("backup_edits");
  rnd_state = 33;
  random_system_records();
  edit_pl_type = -5;
  EXPECT_EQ(bupLoadEditColor(0, 7), -251);  // no system.sav yet: the load's own answer
  EXPECT_EQ(edit_pl_type, 7);
  EXPECT_EQ(bupLoadEditColor(1, 9), 0);
  EXPECT_EQ(edit_pl_type, 9);
  EXPECT_EQ(bupLoadEditGroove(0, 1), -251);
  EXPECT_EQ(edit_grv_type[0], 1);
  EXPECT_EQ(bupSaveData(0), 0);
  // The merge and save of character 12's edit keeps the rest of the file.
  uint8_t other[32];
  memcpy(other, EditColor + 32 * 3, 32);
  fill_random(EditColor, sizeof EditColor);
  EXPECT_EQ(bupLoadEditColorBuff(0, 12), 0);
  EXPECT_EQ(edit_pl_type, 12);
  EXPECT_EQ(bupSaveEditColor(0, 12), 0);
  uint8_t twelve[32];
  memcpy(twelve, EditColor + 32 * 12, 32);
  fill_random(EditColor, sizeof EditColor);
  EXPECT_EQ(bupLoadEditColor(0, -1), 0);
  EXPECT_EQ(memcmp(EditColor + 32 * 12, twelve, 32), 0);
  EXPECT_EQ(memcmp(EditColor + 32 * 3, other, 32), 0);
  EXPECT_EQ(bupLoadEditColorBuff(1, 12), -255);
  EXPECT_EQ(bupSaveEditGroove(1, 0), -255);
  EXPECT_EQ(edit_grv_type[0], 0);
  EXPECT_EQ(bupLoadEditGrooveBuff(0, 0), 0);
  EXPECT_EQ(bupSaveEditGroove(0, 0), 0);
  release_saves();
}

TEST(backup_files, init_resets_the_card_state) {
  current_drive = 5;
  vms_busy_control = 1;
  vms_routine[0] = 7;
  vms_busy_flag = 1;
  edit_grv_type[0] = 1;
  edit_pl_type = 3;
  EXPECT_EQ(Vms_init(), 0);
  EXPECT_EQ(current_drive, -1);
  EXPECT_EQ(vms_busy_control | static_cast<uint32_t>(vms_routine[0] | vms_busy_flag | edit_grv_type[0] | edit_pl_type),
            0u);
}

TEST(backup_files, timestamp_of_a_missing_file_leaves_the_record) {
  fresh_saves("backup_date");
  uint8_t record[8];
  memset(record, 0x5C, 8);
  EXPECT_EQ(bupGetTimestamp2(0, 0, port_addr(record)), 1);
  EXPECT_EQ(bupSaveData(0), 0);
  EXPECT_EQ(bupGetTimestamp2(0, 1, port_addr(record)), 1);
  uint8_t untouched[8];
  memset(untouched, 0x5C, 8);
  EXPECT_EQ(memcmp(record, untouched, 8), 0);
  EXPECT_EQ(bupGetTimestamp2(0, 0, port_addr(record)), 0);
  uint16_t year;
  memcpy(&year, record, 2);
  EXPECT_TRUE(year >= 2024);
  release_saves();
}

// The date of a file the whole-program test touched to a known time (run with TZ=UTC): prints the
// record's fields.
SCENARIO(save_timestamp) {
  if (port_test::scenario_argc < 1) {
    printf("usage: save_timestamp FOLDER\n");
    return;
  }
  setenv("PORT_SAVE_DIR", port_test::scenario_argv[0], 1);
  port_save_flow = 0;
  uint8_t record[8];
  memset(record, 0, 8);
  int32_t answer = bupGetTimestamp2(0, 0, port_addr(record));
  uint16_t year;
  memcpy(&year, record, 2);
  printf("date %d: %u %u %u %u %u %u weekday %u\n", answer, year, record[2], record[3], record[4], record[5],
         record[6], record[7]);
  unsetenv("PORT_SAVE_DIR");
  port_save_flow = -1;
}
