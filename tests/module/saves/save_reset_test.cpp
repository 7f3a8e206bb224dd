// The save reset: every kind's file removed but system.sav written anew with the boot's defaults,
// other files left alone, the replay list emptied; and its box in both states.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/save_reset.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_flow_fixture.h"

namespace {
using namespace card_test;
}

// Fills save files, records and the replay list with known or random data, runs the reset or draws
// its box, and compares what is left on disk, in memory and among the recorded draws. The tests
// work on global state, so they open with fresh_card_flow and end with release_card_flow. The
// first test calls auto_load before the reset, because that call keeps the defaults which
// port_save_reset later restores. The second test leaves it out, and the running records are
// written instead.
TEST(save_reset, only_a_fresh_system_sav_remains_of_the_save_files) {
  fresh_card_flow("reset");
  port_save_flow = 0;
  save_test::rnd_state = 51;
  save_test::random_system_records();
  uint8_t defaults[128];
  auto_load();  // keeps the defaults and writes them
  memcpy(defaults, CS_Option_Work, 128);
  // The second scramble makes the running state differ from the defaults copied above. Kind 0
  // below then puts that state into system.sav, so a reset that left the old file in place would
  // fail the last comparison.
  save_test::random_system_records();
  // Kind 2 gives replay0.sav and kind 11 gives replay9.sav, so both ends of the replay range exist
  // before the reset.
  static const int32_t kind_list[] = {0, 1, 2, 11, 26, 27};
  for (int32_t kind : kind_list) port_save_file_write(kind);
  save_test::write_file("game.ini", reinterpret_cast<const uint8_t*>("x=1\n"), 4);
  save_test::write_file("system.sav.bad", reinterpret_cast<const uint8_t*>("bad"), 3);
  memset(ReplayInfo, 0x21, sizeof ReplayInfo);
  CS_Option_Work[6] = 0;
  EXPECT_EQ(port_save_reset(), 0);
  static const char* const gone[] = {"network.sav", "replay0.sav", "replay9.sav", "data26.sav", "data27.sav"};
  for (const char* name : gone) {
    CASE(name, 0);
    EXPECT_FALSE(save_test::exists(name));
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(save_test::exists("game.ini"));
  EXPECT_TRUE(save_test::exists("system.sav.bad"));
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  uint8_t zero[200] = {};
  EXPECT_EQ(memcmp(ReplayInfo, zero, 200), 0);
  EXPECT_EQ(config_sets, 1);
  // The defaults are back (the sound byte keeps its running value) and in the file.
  defaults[5] = CS_Option_Work[5];
  EXPECT_EQ(memcmp(CS_Option_Work, defaults, 128), 0);
  // Memory already matches the defaults here, so it is scrambled once more; a match after the read
  // can then only come from the bytes in system.sav.
  save_test::random_system_records();
  EXPECT_EQ(port_save_file_read(0), 0);
  defaults[5] = CS_Option_Work[5];
  EXPECT_EQ(memcmp(CS_Option_Work, defaults, 128), 0);
  release_card_flow();
}

TEST(save_reset, without_kept_defaults_the_running_state_is_written) {
  fresh_card_flow("reset_plain");
  port_save_flow = 0;
  save_test::rnd_state = 52;
  save_test::random_system_records();
  uint8_t running[128];
  memcpy(running, CS_Option_Work, 128);
  EXPECT_EQ(port_save_reset(), 0);
  EXPECT_EQ(config_sets, 0);
  EXPECT_EQ(CS_Option_Work[6], 1);
  // Byte 6 is the one option byte the reset sets by itself here, so the expected copy is patched
  // before the 128 bytes are compared.
  running[6] = 1;
  EXPECT_EQ(memcmp(CS_Option_Work, running, 128), 0);
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  release_card_flow();
}

TEST(save_reset, box_asks_then_tells) {
  fresh_card_flow("reset_box");
  port_test::bind(menu_call::nfDisp, menu_test::rec_disp);
  port_reset_done = 0;
  port_reset_choice = 0;
  mes_yn_tbl0 = menu_test::put_text(0, "YES");
  mes_yn_tbl1 = menu_test::put_text(8, "NO");
  memcpy(anon_750_003CCA98, "/", 2);
  save_reset_dialog();
  ASSERT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(menu_test::rects[0].x0, 94.0f);
  EXPECT_EQ(menu_test::rects[1].colour, 0xD0000000u);
  EXPECT_EQ(menu_test::rects[1].y1, 360.0f);
  const menu_test::text_draw* reset = menu_test::drawn("RESET?");
  ASSERT_TRUE(reset != nullptr);
  EXPECT_EQ(reset->x, 290.0f);
  EXPECT_EQ(reset->y, 280.0f);
  const menu_test::text_draw* warning = menu_test::drawn("ALL OPTIONS, RECORDS, UNLOCKS,");
  ASSERT_TRUE(warning != nullptr);
  EXPECT_EQ(warning->x, 170.0f);
  EXPECT_TRUE(menu_test::drawn("EDITS AND REPLAYS WILL BE ERASED.") != nullptr);
  EXPECT_TRUE(menu_test::drawn("SAVE DATA HAS BEEN RESET.") == nullptr);
  // The YES/NO line at 320, NO under the cursor.
  ASSERT_TRUE(game_tr_print_num >= 3);
  EXPECT_EQ(queued(0).y, 320);
  EXPECT_EQ(queued(1).colour, 20u);  // YES
  EXPECT_EQ(queued(2).colour, 17u);  // NO
  // The draws of the first state must go first, or the old RESET? text would still be found and
  // the zero print count below would fail.
  clear_draws();
  port_reset_done = 1;
  save_reset_dialog();
  const menu_test::text_draw* done = menu_test::drawn("SAVE DATA HAS BEEN RESET.");
  ASSERT_TRUE(done != nullptr);
  EXPECT_EQ(done->x, 200.0f);
  EXPECT_EQ(done->y, 210.0f);
  EXPECT_TRUE(menu_test::drawn("RESET?") == nullptr);
  EXPECT_EQ(game_tr_print_num, 0u);
  port_test::unbind(menu_call::nfDisp);
  release_card_flow();
}
