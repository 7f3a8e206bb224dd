// The network mode's frame and scenes: the set-up's objects, the network menu frame by frame
// (cancel, moves and their wait, confirm, fades, description lines), the running scene's returns
// and the direct-modem scene, which goes back to the menu instead of waiting for ever.
#include "tests/module/net/network_mode_fixture.h"

using namespace nm_test;

namespace {

uint8_t& scene() { return sys_u8(3); }
uint8_t& step() { return sys_u8(4); }
uint8_t& choice() { return sys_u8(7); }

// The menu on its choosing sub-step with a fresh frame of presses.
void menu_frame(uint16_t sw_new, uint16_t repeat = 0) {
  Psw[0].sw_new = sw_new;
  Psw[0].repeat = repeat;
  text_count = 0;
  network_mode01();
  Psw[0].sw_new = Psw[0].repeat = 0;
}

void to_choosing() {
  fresh();
  scene() = 1;
  step() = 3;
  for (uint32_t c = 0; c < 3; c++) menu_mes_tbl_00382540[c] = text_pair(c == 2 ? "LEAVE THE NETWORK MODE" : "A CHOICE", "ITS SECOND LINE", 600 + 64 * c);
}

}  // namespace

TEST(network_mode, the_set_up_builds_the_menu_models_and_the_screen_object) {
  fresh();
  memset(&sys_u8(4), 0xAB, 4);
  sys_s16(10) = 7;
  NetworkModeMain(0);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(choice(), 0);
  EXPECT_EQ(sys_s16(10), 0);
  // Eleven menu models and the common screen object's works beside them.
  EXPECT_EQ(menu_models(), 11);
  EXPECT_TRUE(Work_chain_ctr[3] + Work_chain_ctr[5] > 11);
  EXPECT_EQ(count_of(loads, load_count, 59), 1);
  EXPECT_EQ(binary_count, 1);
}

TEST(network_mode, the_menu_cancels_moves_waits_and_wraps) {
  struct row {
    const char* name;
    uint8_t from;
    uint16_t press, repeat;
    uint8_t to;
    int32_t sound;
    int32_t lines;
  };
  static const row rows[] = {
      {"cancel on 0 leaves", 0, 0x20, 0, 2, 147, 0},
      {"cancel on 2 does nothing", 2, 0x20, 0, 2, 0, 2},
      {"down from 2 wraps to 0", 2, 0x2, 0, 0, 144, 2},
      {"up from 0 wraps to 2", 0, 0x1, 0, 2, 144, 2},
      {"the auto-repeat moves too", 1, 0, 0x2, 2, 144, 2},
      {"nothing pressed", 1, 0, 0, 1, 0, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    to_choosing();
    choice() = r.from;
    menu_frame(r.press, r.repeat);
    EXPECT_EQ(choice(), r.to);
    EXPECT_EQ(menu_sound_count, r.sound != 0 ? 1 : 0);
    if (r.sound != 0) EXPECT_EQ(menu_sounds[0], r.sound);
    EXPECT_EQ(text_count, r.lines);
  }
}

TEST(network_mode, a_move_blocks_the_next_ten_frames_and_confirm_fades_out) {
  to_choosing();
  menu_frame(0x2);
  EXPECT_EQ(choice(), 1);
  for (int32_t f = 0; f < 10; f++) menu_frame(0x2);
  EXPECT_EQ(choice(), 1);
  menu_frame(0x2);
  EXPECT_EQ(choice(), 2);
  // The description lines of the choice, centred by their even length.
  EXPECT_EQ(text_count, 2);
  const char* first = "LEAVE THE NETWORK MODE";
  EXPECT_STREQ(texts[0].text, first);
  EXPECT_TRUE(texts[0].x == static_cast<float>(320 - 5 * (strlen(first) & ~1u)));
  EXPECT_TRUE(texts[0].y == 372.0f && texts[1].y == 400.0f && texts[0].depth == 11.91f);
  // Confirm on the leave choice: no fade in the menu, one in the running scene.
  for (int32_t f = 0; f < 10; f++) menu_frame(0);
  menu_frame(0x10);
  EXPECT_EQ(step(), 4);
  EXPECT_EQ(menu_sounds[menu_sound_count - 1], 146);
  fade_count = 0;
  network_mode01();
  network_mode01();
  EXPECT_EQ(fade_count, 0);
  EXPECT_EQ(scene(), 2);
  network_mode02();
  EXPECT_EQ(scene(), 3);
  EXPECT_EQ(fade_count, 1);
  EXPECT_TRUE(fades[0].colour == net_white && fades[0].frames == 16 && fades[0].kind == net_fade_out);
  int32_t frames = 0;
  while (exits == 0 && frames < 40) {
    fade_tick();
    network_mode03();
    frames++;
  }
  EXPECT_EQ(frames, 16);
}

TEST(network_mode, the_menu_fades_in_before_it_reads_the_pad) {
  fresh();
  scene() = 1;
  int32_t frames = 0;
  while (step() != 3 && frames < 40) {
    Psw[0].sw_new = 0x2;
    network_mode01();
    fade_tick();
    frames++;
  }
  EXPECT_EQ(fade_count, 1);
  EXPECT_TRUE(fades[0].frames == 16 && fades[0].kind == net_fade_in);
  EXPECT_EQ(choice(), 0);
  EXPECT_TRUE(frames >= 16);
}

TEST(network_mode, the_running_scene_follows_the_task_and_the_modem_settings) {
  // Connect: the file load, then the task; its return 2 restarts the mode.
  fresh();
  scene() = 2;
  load_answer = 0;
  bgm_play_flag = 0;
  network_mode02();
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(bgm_play_flag, 1);
  EXPECT_EQ(download_data_length, 14720u);
  network_mode02();
  EXPECT_EQ(step(), 1);
  load_answer = 1;
  network_mode02();
  EXPECT_EQ(step(), 2);
  task()->task_step = 2;
  network_mode02();
  EXPECT_EQ(scene(), 0);
  EXPECT_EQ(step(), 0);
  // Task step 4 leaves to the mode select.
  scene() = 2;
  step() = 2;
  task()->task_step = 4;
  network_mode02();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(bg_type, 1u);
  // The modem settings: stored goes straight to the task, abandoned back to the menu.
  for (int32_t stored = 0; stored < 2; stored++) {
    CASE("stored", stored);
    fresh();
    scene() = 2;
    choice() = 1;
    sys_u8(5) = stored ? 4 : 5;
    task()->task_step = 3;
    network_mode02();
    EXPECT_EQ(scene(), stored ? 2 : 1);
    EXPECT_EQ(step(), stored ? 2 : 0);
    EXPECT_EQ(choice(), stored ? 0 : 1);
    EXPECT_EQ(task()->task_step, stored ? 0 : 3);
    EXPECT_EQ(menu_models(), 11);
  }
}

TEST(network_mode, the_direct_modem_scene_gives_up_after_one_call) {
  fresh();
  scene() = 2;
  choice() = 3;
  network_mode02();
  EXPECT_EQ(scene(), 4);
  shutdown_flag = 1;
  network_mode04();
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(shutdown_flag, 0);
  network_mode04();
  EXPECT_EQ(modem_connects, 1);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(step(), 0);
}
