// The network file's steps with saves in host files: the save step's messages, timing and
// answers (saved, no card, no file, a write refused), and the load step's dialogs, the load
// through the memory-card screen and going on without the file.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/saves/card_screen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace screen_test;

// Random contents let the load test tell a real load from memory that merely stayed zero.
void write_network_file() {
  save_test::fill_random(CS_net_Tomodachi, sizeof CS_net_Tomodachi);
  EXPECT_EQ(port_save_file_write(kind_network), 0);
}

}  // namespace

TEST(netfile_save, messages_and_answers) {
  enum setup { with_file, without_file, refused };
  struct row {
    setup files;
    int32_t port;
    int32_t first_dialog, answer;
  };
  // The port alone turns the first row's success into -1, while a refused write opens with the
  // same dialog 49 as a good save and only differs in its answer.
  static const row rows[] = {{with_file, 0, 49, 1}, {without_file, 0, 128, -2}, {with_file, 1, 44, -1},
                             {refused, 0, 49, -2}};
  for (const row& r : rows) {
    CASE("case", static_cast<int32_t>(r.files) * 10 + r.port);
    fresh("netfile_save", false);
    if (r.files == with_file) write_network_file();
    if (r.files == refused) {
      // A folder that holds a file stands where the save belongs, so the name can be neither
      // opened for writing nor replaced by a rename.
      mkdir(save_test::dir, 0755);
      mkdir(save_test::path_in("network.sav"), 0755);
      const uint8_t keep[2] = {1, 2};
      save_test::write_file("network.sav/keep", keep, 2);
    }
    netfile_save_sub_init();
    int32_t answer = 0, frame = 0, written = 0;
    // The frame limit turns a step that never answers into a failed check instead of a hang.
    while (answer == 0 && frame < 1000) {
      frame++;
      Psw[0].sw_new = frame > 200 ? 0x10 : 0;  // confirms only once the waits are over
      answer = netfile_save_common(r.port, 0);
      if (written == 0 && (mc_mes_no == 50 || mc_mes_no == 35)) written = frame;
    }
    Psw[0].sw_new = 0;
    EXPECT_EQ(answer, r.answer);
    EXPECT_TRUE(dialog_count > 0);
    if (dialog_count > 0) EXPECT_EQ(dialogs[0], r.first_dialog);
    if (r.answer == 1) {
      // Message 50 or 35 is first seen on frame 34 and the answer comes on frame 181, before any
      // confirm is pressed from frame 201 on.
      EXPECT_EQ(written, 1 + 33);
      EXPECT_EQ(frame - written, 147);
      EXPECT_TRUE(dialog_count >= 2 && dialogs[1] == 50);
    }
    // The refused save must also leave the folder's contents alone.
    if (r.files == refused) EXPECT_EQ(save_test::file_size("network.sav/keep"), 2);
    EXPECT_EQ(sys_s16(16), 0);
    EXPECT_EQ(sys_u8(66), 0);
    release();
  }
}

TEST(netfile_load, loads_the_file_or_goes_on_without_it) {
  for (int32_t back_out = 0; back_out < 2; back_out++) {
    CASE("backing out of the found-file dialog", back_out);
    fresh("netfile_load", false);
    write_network_file();
    uint8_t friends[1600];
    memcpy(friends, CS_net_Tomodachi, sizeof friends);
    // Both tables are cleared after the copy is taken, so a match in Friend_data can only come
    // from the file.
    memset(CS_net_Tomodachi, 0, sizeof CS_net_Tomodachi);
    memset(Friend_data, 0, sizeof Friend_data);
    // Neither ending leaves 7: backing out gives 0 and loading gives 1, so an untouched flag
    // shows.
    memory_card_use_flag = 7;
    sys_u8(6) = 0;
    int32_t answer = 0, frame = 0, checking_at = 0;
    while (answer == 0 && frame < 2000) {
      frame++;
      // On this pad 0x20 goes on with the load and 0x10 backs out, though 0x10 confirms on the
      // memory-card screen.
      net_pad = back_out ? 0x10 : 0x20;
      Psw[0].sw_new = 0x10;  // every confirm of the memory-card screen
      // Set before the call, so that a fade recorded during it can be measured against the loop's
      // frame.
      frame_no = frame;
      answer = netfile_load_move();
      if (checking_at == 0 && dialog_count > 0) checking_at = frame;
    }
    Psw[0].sw_new = 0;
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(checking_at, 1 + 61 + 1);
    EXPECT_TRUE(dialog_count >= 2);
    if (dialog_count >= 2) {
      EXPECT_EQ(dialogs[0], 124);
      EXPECT_EQ(dialogs[1], 55);
    }
    if (back_out) {
      EXPECT_EQ(memory_card_use_flag, 0);
      EXPECT_EQ(sys_u8(6), 92);
      EXPECT_TRUE(fade_count > 0);
      if (fade_count > 0 && fade_count <= 8) {
        EXPECT_EQ(fades[fade_count - 1].type, 1);
        EXPECT_EQ(fades[fade_count - 1].frames, 60u);
        // The answer comes one frame after the last fade's 60 frames have run.
        EXPECT_EQ(frame - fades[fade_count - 1].frame, 61);
      }
    } else {
      EXPECT_EQ(memory_card_use_flag, 1);
      EXPECT_EQ(memory_card_port, 0);
      EXPECT_EQ(memory_card_socket, 0);
      EXPECT_EQ(sys_u8(6), 26);
      EXPECT_EQ(memcmp(Friend_data, friends, sizeof friends), 0);
      EXPECT_EQ(mc_w[2], 0x40);
    }
    release();
  }
}

TEST(netfile_load, no_file_offers_to_create_it) {
  fresh("netfile_create", false);
  port_test::bind(card_call::tk_lever_ck, rec_first_choice);
  sys_u8(6) = 0;
  int32_t frame = 0;
  // The loop watches the step, not the answer, and stops as soon as step 35 is set, before that
  // step has run.
  while (sys_u8(6) != 35 && frame < 1000) {
    frame++;
    net_pad = 0x20;
    netfile_load_move();
  }
  EXPECT_EQ(sys_u8(6), 35);
  EXPECT_TRUE(dialog_count >= 2);
  if (dialog_count >= 2) EXPECT_EQ(dialogs[1], 123);
  // This extra call runs step 35 itself, which leaves 0x41 where the load of an existing file
  // leaves 0x40.
  netfile_load_move();
  EXPECT_EQ(mc_w[2], 0x41);
  EXPECT_EQ(net_draw_skip, 1);
  port_test::unbind(card_call::tk_lever_ck);
  release();
}
