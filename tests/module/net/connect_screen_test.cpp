// The connect screen entered as the connection layer would: the prepare step, the single modem
// call that ends in the dial-up error, the error's timing, the direct-modem error after a cut
// line, the yes/no question, and the lobby return with and without a cut line.
#include "tests/module/net/network_mode_fixture.h"

using namespace nm_test;

namespace {

// The pad is cleared again after the call, so a button lasts for just the frame that asked for it.
void connect_frame(uint16_t bits = 0) {
  pad(bits);
  network_connect();
  pad(0);
}
// The condition is tested before each frame, so a state already reached returns 0. At the limit
// the loop gives up and returns the limit, so a stuck screen fails a check instead of hanging the
// run.
int32_t frames_until(bool (*done)(), int32_t limit, uint16_t bits = 0) {
  int32_t n = 0;
  while (!done() && n < limit) {
    connect_frame(bits);
    n++;
  }
  return n;
}
// The task fields are set after fresh, so a test can then change single steps on top of them.
void on_connect_screen() {
  fresh();
  task()->task_step = 1;
  task()->screen = 5;
}

}  // namespace

TEST(connect_screen, prepares_the_lobby_then_ends_in_the_dial_up_error_after_one_modem_call) {
  on_connect_screen();
  shutdown_flag = 1;
  connect_frame();
  EXPECT_EQ(load_count, 3);
  EXPECT_TRUE(loads[0] == 57 && loads[1] == 61 && loads[2] == 7);
  EXPECT_EQ(binary_count, 1);
  EXPECT_EQ(binaries[0], 2);
  EXPECT_EQ(music_fades, 30);
  EXPECT_EQ(shutdown_flag, 0);
  // The first frame has already run, so the 32 counted here make the step change on the 33rd.
  int32_t frames = frames_until([] { return task()->connect_step != 0; }, 100);
  EXPECT_EQ(frames, 32);
  EXPECT_EQ(bgm_play_flag, 0);
  frames_until([] { return task()->connect_step == 4; }, 5);
  for (int32_t f = 0; f < 50; f++) {
    // The line count restarts each frame and ends as one frame's 2 lines, while boxes adds up over
    // all 50 frames to 100.
    box_lines = 0;
    connect_frame();
  }
  EXPECT_EQ(boxes, 2 * 50);
  EXPECT_EQ(box_lines, 2);
  EXPECT_STREQ(box_text[0], "THE NETWORK SERVICE IS NO LONGER AVAILABLE.");
  EXPECT_STREQ(box_text[1], "NO CONNECTION CAN BE MADE.");
  EXPECT_TRUE(box_line_y[0] == 210.0f && box_line_y[1] == 240.0f);
  // Fifty frames on the error screen add no further call: the modem is tried once.
  EXPECT_EQ(modem_connects, 1);
  EXPECT_EQ(ppp_errors, 1);
  // With 255 no game dialog is opened; the next test sets 60 here and gets dialog 60.
  EXPECT_EQ(task()->error_dialog, 255);
  EXPECT_EQ(dialog_count, 0);  // no game dialog: the screen's own message box
  EXPECT_EQ(bg_sets, 1);
}

TEST(connect_screen, the_dial_up_error_closes_by_itself_or_on_decide_and_back_waits_60_frames) {
  struct row {
    const char* name;
    uint16_t press;
    // The first frame on which the button is held; it stays held from there on.
    int32_t from;
    int32_t closes_at;
  };
  // Back held from frame 1 only counts at frame 60, but from frame 70 it closes at once. Decide
  // has no such wait, and with no button the error closes at frame 480.
  static const row rows[] = {
      {"nothing pressed", 0, 0, 480},
      {"decide on the first frame", 0x20, 1, 1},
      {"back before 60 frames", 0x10, 1, 60},
      {"back from frame 70", 0x10, 70, 70},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    on_connect_screen();
    task()->connect_step = 4;
    task()->error_dialog = 60;
    // This frame opens the dialog and brings connect_sub to 1, which the loop below waits to see
    // change.
    connect_frame();
    EXPECT_EQ(dialogs[0], 60);
    int32_t frame = 0;
    // The bound lies above the longest expected wait of 480, so an error that never closes ends
    // the loop and fails the check.
    while (task()->connect_sub == 1 && frame < 600) {
      frame++;
      connect_frame(r.press != 0 && frame >= r.from ? r.press : 0);
    }
    EXPECT_EQ(frame, r.closes_at);
    EXPECT_TRUE(fades[fade_count - 1].colour == net_white && fades[fade_count - 1].frames == 20);
    frames_until([] { return task()->task_step == 3; }, 30);
    EXPECT_EQ(task()->task_step, 3);
  }
}

TEST(connect_screen, the_direct_modem_error_is_deaf_for_359_frames_and_ends_after_630) {
  for (int32_t decide = 0; decide < 2; decide++) {
    CASE("decide held", decide);
    on_connect_screen();
    shutdown_flag = 1;
    // The dialog opens within this call, before any frame of the screen has run.
    Set_DirectModemError(43);
    EXPECT_EQ(dialogs[0], 43);
    connect_frame();
    EXPECT_EQ(task()->timer, 900);
    int32_t frames = frames_until([] { return task()->connect_sub != 1; }, 1000, decide ? 0x20 : 0);
    // Decide is held from the first counted frame but is ignored for 359 of them and taken on the
    // 360th.
    EXPECT_EQ(frames, decide ? 360 : 630);
    EXPECT_TRUE(fades[fade_count - 1].colour == net_black && fades[fade_count - 1].kind == net_fade_out);
    frames_until([] { return task()->connect_step == 0; }, 30);
    EXPECT_EQ(shutdown_flag, 0);
    EXPECT_EQ(task()->screen_step, 3);
    EXPECT_EQ(task()->branch, 1);
  }
}

TEST(connect_screen, the_lobby_return_restarts_the_task_or_opens_the_cut_line_error) {
  for (int32_t cut = 0; cut < 2; cut++) {
    CASE("shutdown_flag", cut);
    on_connect_screen();
    // These fields start at values other than the expected ones, so each check below proves a
    // write by ret_lobby_init.
    sys_u8(7) = 2;
    sys_u8(3) = 1;
    task()->task_step = 1;
    task()->screen = 3;
    shutdown_flag = static_cast<uint8_t>(cut);
    kbd_act_flag = 1;
    ret_lobby_init();
    EXPECT_TRUE(sys_u8(0) == 3 && sys_u8(1) == 7 && sys_u8(3) == 2 && sys_u8(4) == 2);
    EXPECT_EQ(sys_u8(48), 128);
    EXPECT_EQ(sys_u8(7), 0);
    EXPECT_EQ(task()->task_step, 0);
    EXPECT_EQ(task()->screen, 5);
    EXPECT_EQ(task()->screen_step, 3);
    EXPECT_EQ(task()->branch, 1);
    EXPECT_EQ(kbd_act_flag, 0);
    // A cut line opens the error step with dialog 43, the same one Set_DirectModemError shows.
    // Otherwise the task starts again at step 0 with no dialog.
    EXPECT_EQ(task()->connect_step, cut ? 3 : 0);
    EXPECT_EQ(dialog_count, cut ? 1 : 0);
    if (cut) EXPECT_EQ(dialogs[0], 43);
    EXPECT_EQ(count_of(loads, load_count, 56), cut);
  }
}

TEST(connect_screen, the_question_answers_back_to_the_select_menu_or_the_lobby) {
  // The connection layer's answer word is registered game data: the question is always asked.
  EXPECT_NE(port_data_symbol_address("Vs_Cnt_1"), 0u);
  for (int32_t no = 0; no < 2; no++) {
    CASE("no", no);
    on_connect_screen();
    task()->connect_step = 14;
    connect_frame(0x10);
    EXPECT_EQ(dialogs[0], 78);
    // Back stays held through the whole wait and does not shorten it or leave the question.
    EXPECT_EQ(frames_until([] { return task()->connect_sub == 2; }, 100, 0x10), 31);
    // One press moves the choice to no; without it decide takes yes.
    if (no) connect_frame(0x2);
    connect_frame(0x20);
    EXPECT_EQ(dialog_signal, 1);
    frames_until([] { return task()->connect_sub == 4; }, 40);
    EXPECT_TRUE(fades[fade_count - 1].colour == (no ? net_white : net_black));
    // The two answers end in different fields, so either one stops the wait: no sets task_step to
    // 3, and yes leaves it at 0 with screen_step at 3.
    frames_until([] { return task()->task_step == 3 || task()->screen_step == 3; }, 40);
    EXPECT_EQ(task()->task_step, no ? 3 : 0);
  }
}

TEST(connect_screen, rival_answer_wait_reads_the_answer_code_signed) {
  // 0xFE is 254 unsigned, but as a signed byte it is 254 - 256 = -2.
  SearchErrorNo = 0xFE;
  EXPECT_EQ(rival_answer_wait(), -2);
  // The code is a global shared with the other tests, so it is put back to zero.
  SearchErrorNo = 0;
}

TEST(connect_screen, a_synchronised_line_starts_the_match) {
  on_connect_screen();
  task()->connect_step = 2;
  // The eight bytes are filled first, so the zeros checked at the end can only come from the start
  // of the match.
  memset(&sys_u8(24), 0x5A, 8);
  connect_frame();
  EXPECT_EQ(entrances, 0);
  SYN_RET = 5;
  connect_frame();
  EXPECT_EQ(entrances, 1);
  EXPECT_TRUE(sys_u8(3) == 1 && sys_u8(4) == 0 && sys_u8(54) == 1 && sys_u8(45) == 3);
  EXPECT_EQ(sys_s16(62), 256);
  uint8_t zeros[8] = {};
  EXPECT_EQ(memcmp(&sys_u8(24), zeros, 8), 0);
}
