// The autosave and the boot load: with saves in host files the one-call write and read of
// system.sav, the unlock notices before the write, the edit notice of the main menu; with the
// card screens the game's own autosave over doubles of the card operations.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_flow_fixture.h"

namespace {

using namespace card_test;

uint32_t use_word1() {
  uint32_t w;
  memcpy(&w, UsePlayer + 4, 4);
  return w;
}

}  // namespace

TEST(autosave_files, one_call_writes_system_sav) {
  SYSTEM_WORK* s = fresh_card_flow("autosave");
  port_save_flow = 0;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  b[6] = 0;
  b[74] = 3;
  b[76] = 0;
  sys_s16(8) = 77;
  CS_Option_Work[6] = 0;
  EXPECT_EQ(AutoSave(), 0);
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  EXPECT_EQ(b[74], 0);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(b[6] | b[66], 0);
  EXPECT_EQ(sys_s16(8), 0);
  EXPECT_EQ(CS_Option_Work[6], 1);
  // A write that fails still answers 0, and the next autosave tries again.
  unlink(save_test::path_in("system.sav"));
  mkdir(save_test::path_in("system.sav"), 0755);
  save_test::write_file("system.sav/x", b, 1);
  EXPECT_EQ(AutoSave(), 0);
  EXPECT_FALSE(save_test::exists("system.sav.tmp"));
  save_test::clear_folder(save_test::dir);
  EXPECT_EQ(AutoSave(), 0);
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  release_card_flow();
}

TEST(autosave_files, two_unlock_notices_show_then_the_write) {
  static const int32_t cut_list[] = {0, 1};
  for (int32_t cut : cut_list) {
    CASE("cut by a confirm", cut);
    SYSTEM_WORK* s = fresh_card_flow("autosave_notices");
    port_save_flow = 0;
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    message_tables(14, 3);
    b[374] = 3;
    b[327] = 40;
    memset(UsePlayer, 0, 8);
    CS_Option_Work[31] = 0;
    secret_no = 0;
    int32_t frames[2] = {0, 0};
    int32_t calls = 0;
    int32_t answer = 1;
    while (answer != 0 && calls < 2000) {
      int32_t shown = b[6] == 12 || calls == 0 ? secret_no : -1;
      // The confirm on a notice's third frame ends it there.
      Psw[0].sw_new = cut && (frames[0] == 2 || frames[1] == 2) ? 0x10 : 0;
      answer = AutoSave();
      calls++;
      if (shown >= 0 && shown < 2 && answer != 0) frames[shown]++;
      if (answer != 0) EXPECT_FALSE(save_test::exists("system.sav"));
    }
    EXPECT_EQ(frames[0], cut ? 3 : 300);
    EXPECT_EQ(frames[1], cut ? 3 : 600);
    EXPECT_EQ(save_test::file_size("system.sav"), 5024);
    EXPECT_EQ(CS_Option_Work[13], 1);
    EXPECT_EQ(CS_Option_Work[10], 1);
    EXPECT_EQ(CS_Option_Work[31], 3);
    EXPECT_EQ(use_word1(), 1u << 8);
    EXPECT_EQ(b[374], 0);
    EXPECT_EQ(b[6] | b[66], 0);
    release_card_flow();
  }
}

TEST(autosave_files, boot_load_in_one_call) {
  SYSTEM_WORK* s = fresh_card_flow("boot_files");
  port_save_flow = 0;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  save_test::rnd_state = 41;
  save_test::random_system_records();
  uint8_t defaults[128];
  memcpy(defaults, CS_Option_Work, 128);
  b[1] = 6;
  b[2] = 4;
  b[66] = 1;
  b[74] = b[75] = 9;
  vms_routine[0] = 5;
  CS_Option_Work[7] = 0x40;
  auto_load();
  EXPECT_EQ(b[1], 11);
  EXPECT_EQ(b[2] | b[66] | b[74] | b[75], 0);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(vms_routine[0], 0);
  EXPECT_EQ(CS_Option_Work[6], 1);
  EXPECT_EQ(CS_Option_Work[7], 0x43);
  EXPECT_EQ(config_sets, 0);  // nothing was loaded: the defaults went to a fresh file
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  EXPECT_EQ(port_default_system_kept, 1);
  // The main menu describes the edit modes with the notice's lines.
  const char* lines[3] = {"Your edits are saved automatically.", "To use an edited character,",
                          "select it with the START button."};
  for (int32_t k = 0; k < 3; k++) {
    CASE("notice line", k);
    EXPECT_STREQ(game_text(list_word(menu_mes_tbl[14], k)), lines[k]);
  }
  CASE(nullptr, 0);
  // The next boot reads the file and applies it; the kept defaults stay the first ones.
  save_test::random_system_records();
  b[1] = 6;
  auto_load();
  EXPECT_EQ(config_sets, 1);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(memcmp(CS_Option_Work + 8, defaults + 8, 120), 0);
  // A damaged file is kept aside and replaced by the running state.
  uint8_t image[5024];
  save_test::read_file("system.sav", image, sizeof image);
  image[0] ^= 1;
  save_test::write_file("system.sav", image, sizeof image);
  auto_load();
  EXPECT_EQ(config_sets, 1);
  EXPECT_EQ(save_test::file_size("system.sav.bad"), 5024);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(port_save_file_read(0), 0);
  release_card_flow();
}

// A run killed while writing leaves system.sav.tmp; the next boot's load removes it, whether a
// system.sav is there to read or the defaults are written, and leaves a folder of that name.
TEST(autosave_files, boot_load_removes_a_stale_temporary_file) {
  SYSTEM_WORK* s = fresh_card_flow("boot_stale");
  port_save_flow = 0;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  const uint8_t half[3] = {1, 2, 3};
  for (int32_t with_file = 0; with_file < 2; with_file++) {
    CASE("system.sav there", with_file);
    save_test::clear_folder(save_test::dir);
    if (with_file) EXPECT_EQ(port_save_file_write(0), 0);
    save_test::write_file("system.sav.tmp", half, sizeof half);
    b[76] = 0;
    auto_load();
    EXPECT_FALSE(save_test::exists("system.sav.tmp"));
    EXPECT_EQ(save_test::file_size("system.sav"), 5024);
    EXPECT_EQ(b[76], 1);
  }
  CASE(nullptr, 0);
  save_test::clear_folder(save_test::dir);
  mkdir(save_test::path_in("system.sav.tmp"), 0755);
  save_test::write_file("system.sav.tmp/keep", half, 1);
  b[76] = 1;
  auto_load();
  EXPECT_TRUE(save_test::exists("system.sav.tmp/keep"));
  EXPECT_EQ(b[76], 0);  // the folder stands where the defaults would be written
  release_card_flow();
}

TEST(autosave_card, replaced_card_message_turns_automatic_saving_off) {
  SYSTEM_WORK* s = fresh_card_flow("autosave_card");
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  message_tables(5, 3);
  CS_Option_Work[6] = 1;
  b[74] = 1;
  b[75] = 1;
  EXPECT_EQ(AutoSave(), 1);
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(b[66], 1);
  EXPECT_EQ(AutoSave(), 1);
  EXPECT_EQ(b[6], 8);
  EXPECT_EQ(msg_no, 5);
  clear_draws();
  EXPECT_EQ(AutoSave(), 1);
  // Message 5 with the slot digit of slot 1 on line 2, 100 right of its left edge, in a window.
  ASSERT_EQ(menu_test::text_count, 4);
  EXPECT_STREQ(menu_test::texts[3].text, "2");
  EXPECT_EQ(menu_test::texts[3].x, 390.0f);
  EXPECT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[0].y0, 96.0f);
  Psw[1].sw_new = 0x20;
  EXPECT_EQ(AutoSave(), 0);
  EXPECT_EQ(CS_Option_Work[6], 0);
  EXPECT_EQ(b[66], 0);
  EXPECT_EQ(b[74], 3);
  EXPECT_EQ(saves, 0);
  release_card_flow();
}

TEST(autosave_card, save_steps_by_the_cards_answers) {
  struct row {
    int32_t exist, save;
    uint8_t step;
    int32_t message;
  };
  static const row rows[] = {
      {0, 0, 11, 0}, {-255, 0, 8, 7}, {-253, 0, 8, 9}, {-251, 0, 8, 2}, {-0x10000, 0, 8, 4},
      {0, -255, 8, 7}, {0, -253, 8, 9}, {0, -252, 8, 4},
  };
  for (const row& r : rows) {
    CASE("exist", r.exist);
    SYSTEM_WORK* s = fresh_card_flow("autosave_steps");
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    CS_Option_Work[6] = 1;
    exist_answer = r.exist;
    save_answer = r.save;
    AutoSave();  // step 0
    for (int32_t f = 0; f < 60; f++) AutoSave();  // the check's wait
    EXPECT_EQ(b[6], 1);
    AutoSave();
    if (r.exist == 0) AutoSave();
    EXPECT_EQ(b[6], r.step);
    if (r.step == 8) EXPECT_EQ(msg_no, r.message);
    release_card_flow();
  }
  // Off and nothing to announce: over at once.
  SYSTEM_WORK* s = fresh_card_flow("autosave_steps");
  CS_Option_Work[6] = 0;
  EXPECT_EQ(AutoSave(), 0);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(s)[66], 0);
  release_card_flow();
}
