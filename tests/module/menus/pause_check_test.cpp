// The pause check: who may pause and when a START press opens the pause, the pad-disconnect
// window and its return, the hold-off after every change, the replay's end, and the resume.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_fixture.h"

using pause_test::fresh_pause;
using pause_test::frame;

// Each row puts its START words through one frame from a fresh, running state, then compares who
// got the pause with who was permitted to ask. The two differ where a permitted side's press is
// refused, as with SELECT held.
TEST(pause_check, start_requests) {
  struct row {
    const char* what;
    uint8_t mode, entry;
    uint16_t p1, p2, held1, held2;
    uint8_t csw_low;          // player 1's game pad word
    uint8_t control1;         // training control type of side 1
    uint8_t controlling;      // Sys+45
    uint8_t network;          // Sys+309
    // state is the expected pause_state: 0 running, 1 or 2 for the side that owns the pause. allow
    // has one bit per side: with allow 1 in the second training row, side 1's START leaves the
    // state at 0. The fading exit row keeps allow at 3 and is refused through its Sys+309 byte
    // instead.
    uint8_t state, allow;
  };
  const row rows[] = {
      {"both START in one frame: side 0 owns it", 0, 96, 0x8000, 0x8000, 0, 0, 0, 0, 3, 0, 1, 3},
      {"side 1 alone", 2, 96, 0, 0x8000, 0, 0, 0, 0, 3, 0, 2, 3},
      {"START with confirm", 0, 96, 0x8010, 0, 0, 0, 0, 0, 3, 0, 0, 3},
      {"confirm in the game pad word", 0, 96, 0x8000, 0, 0, 0, 0x10, 0, 3, 0, 0, 3},
      {"SELECT held", 0, 96, 0x8000, 0, 0x4000, 0, 0, 0, 3, 0, 0, 3},
      {"groove edit", 4, 96, 0x8000, 0, 0, 0, 0, 0, 3, 0, 0, 0},
      {"network", 5, 96, 0x8000, 0, 0, 0, 0, 0, 3, 0, 0, 0},
      {"colour edit", 6, 96, 0x8000, 0, 0, 0, 0, 0, 3, 0, 0, 0},
      {"play demo", 0, 64, 0x8000, 0x8000, 0, 0, 0, 0, 3, 0, 0, 0},
      {"fading exit", 0, 96, 0x8000, 0, 0, 0, 0, 0, 3, 1, 0, 3},
      {"training: side 1 on its own pad", 3, 96, 0, 0x8000, 0, 0, 0, 4, 1, 0, 2, 3},
      {"training: side 1 not controlling", 3, 96, 0, 0x8000, 0, 0, 0, 3, 1, 0, 0, 1},
      {"replay", 7, 96, 0x8000, 0, 0, 0, 0, 0, 1, 0, 1, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_pause(r.mode, r.entry);
    SYSTEM_WORK* s = sys_work();
    s->input_disp = r.controlling;
    s->control[1] = r.control1;
    s->network = r.network;
    // The init runs again once the control values are in place, because the training rows expect
    // allow 3 for control type 4 but 1 for type 3. The hold is then cleared, since a check still
    // held off would ignore the only frame a row gets.
    if (r.mode == 3 || r.mode == 7) {
      CS_PauseInit();
      pause_work()->check_hold = 0;
    }
    // Static storage keeps the byte alive after this iteration, because csw goes on holding its
    // address.
    static uint8_t pad_word;
    pad_word = r.csw_low;
    player_work[0].csw = port_addr(&pad_word);
    frame(r.p1, r.p2, r.held1, r.held2);
    CS_PAUSE* p = pause_work();
    EXPECT_EQ(p->pause_state, r.state);
    EXPECT_EQ(p->pause_allow, r.allow);
    if (r.state != 0) {
      EXPECT_EQ(s->sound_paused, 1);
      EXPECT_EQ(p->check_hold, 10);
      EXPECT_EQ(p->saver_timer, 18000);
      EXPECT_EQ(p->pause_page, 0);
      EXPECT_EQ(p->pause_step, 1);  // the main menu started in the same frame
    } else {
      EXPECT_EQ(s->sound_paused, 0);
    }
  }
  pause_test::release();
}

TEST(pause_check, open_actions_and_ownership) {
  CS_PAUSE* p = fresh_pause();
  frame(0x8000, 0x8000);
  // The recorder lists calls in order, so this also requires Vib_stop and pause_on to come before
  // the opening sound.
  EXPECT_STREQ(scene_test::calls.text, "Vib_stop pause_on sound");
  EXPECT_EQ(pause_test::last_id, 146);
  EXPECT_EQ(pause_test::last_pan, 8);
  // A request of 2 is a player's own; a missing pad leaves 1. Both sides pressed START, yet only
  // side 0 gets a request, so none is left over for side 1.
  EXPECT_EQ(p->pause_req[0], 2);
  EXPECT_EQ(p->pause_req[1], 0);
  // Player 2's START while player 1's request stands changes nothing.
  for (int32_t n = 0; n < 10; n++) frame();
  // The ten frames before this use up check_hold. The press therefore reaches the check and is
  // refused because of player 1's request, not because of the hold.
  frame(0, 0x8000);
  EXPECT_EQ(p->pause_state, 1);
  EXPECT_EQ(p->pause_req[1], 0);
  pause_test::release();
}

TEST(pause_check, hold_off_after_every_change) {
  CS_PAUSE* p = fresh_pause();
  frame(0x8000);
  ASSERT_EQ(p->pause_state, 1);
  // Ten frames skip the check: a pulled-out pad is only seen in the eleventh.
  CS_PadInfo[1].connected = 0;
  for (int32_t n = 0; n < 10; n++) {
    CASE("held off", n);
    frame();
    EXPECT_EQ(p->pause_state, 1);
  }
  frame();
  // A missing pad adds 4 to the state that was there: 4 from running, 5 from player 1's pause, 6
  // from player 2's. The number tells who had paused, not whose pad is out: here it is side 1's
  // pad during side 0's pause.
  EXPECT_EQ(p->pause_state, 5);
  EXPECT_EQ(p->check_hold, 10);
  EXPECT_EQ(p->saver_timer, 18000);
  pause_test::release();
}

TEST(pause_check, pad_disconnect_window) {
  CS_PAUSE* p = fresh_pause();
  // Unplugged while running: the window, the sounds held, the fight suspended.
  CS_PadInfo[0].connected = 0;
  frame();
  EXPECT_EQ(p->pause_state, 4);
  EXPECT_EQ(sys_work()->sound_paused, 1);
  EXPECT_EQ(p->pause_req[0], 1);
  EXPECT_TRUE(pause_test::was_queued(CS_PauseDraw));
  EXPECT_TRUE(pause_test::was_queued(CS_PauseDrawSaver));
  // The window: a 380 x 38 body at (130, 221) and the message centred by its length.
  pause_test::new_frame();
  // The frame only queues the drawing, so the test clears the recorder and calls the function
  // itself; rects[0] is then the window's body.
  CS_PauseDraw();
  ASSERT_TRUE(pause_test::rect_count >= 1);
  EXPECT_EQ(pause_test::rects[0].x0, 130.0f);
  EXPECT_EQ(pause_test::rects[0].y0, 221.0f);
  EXPECT_EQ(pause_test::rects[0].x1, 510.0f);
  EXPECT_EQ(pause_test::rects[0].y1, 259.0f);
  const pause_test::line* l = pause_test::printed("[PAD OUT]");
  ASSERT_TRUE(l != nullptr);
  // Seven characters of message at 5 each put the line at 316 - 35 = 281. The brackets come from
  // the format and are not counted.
  EXPECT_EQ(l->x, 316 - 5 * 7);
  EXPECT_EQ(l->y, 230);
  // Back in: the fight runs again and the sounds come back.
  for (int32_t n = 0; n < 10; n++) frame();
  CS_PadInfo[0].connected = 1;
  frame();
  EXPECT_EQ(p->pause_state, 0);
  EXPECT_EQ(sys_work()->sound_paused, 0);
  pause_test::release();
}

TEST(pause_check, disconnect_during_a_player_pause) {
  CS_PAUSE* p = fresh_pause();
  frame(0, 0x8000);
  ASSERT_EQ(p->pause_state, 2);
  for (int32_t n = 0; n < 10; n++) frame();
  // A cursor away from 0 shows that the disconnect rewinds the page and step but leaves the chosen
  // row alone.
  p->menu_cursor = 3;
  CS_PadInfo[1].connected = 0;
  frame();
  EXPECT_EQ(p->pause_state, 6);
  EXPECT_EQ(p->pause_page, 0);
  EXPECT_EQ(p->pause_step, 0);
  for (int32_t n = 0; n < 10; n++) frame();
  CS_PadInfo[1].connected = 1;
  frame();
  // The pauser keeps the pause; its menu starts over with the cursor kept.
  EXPECT_EQ(p->pause_state, 2);
  EXPECT_EQ(p->pause_req[1], 2);
  EXPECT_EQ(p->pause_page, 0);
  // The check puts the menu back and the menu's first step runs in the same frame, so the step is
  // already 1 here and not 0.
  EXPECT_EQ(p->pause_step, 1);
  EXPECT_EQ(p->menu_cursor, 3);
  EXPECT_EQ(sys_work()->sound_paused, 1);
  pause_test::release();
}

TEST(pause_check, missing_pad_ignored) {
  struct row {
    const char* what;
    uint8_t mode, entry, reset_off;
  };
  // The first two rows keep reset_off at 0, so the mode or the entry alone must suppress the
  // window. The third shows that the flag does it in mode 0 too.
  const row rows[] = {{"groove edit", 4, 96, 0}, {"play demo", 0, 64, 0}, {"Sys+66", 0, 96, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = fresh_pause(r.mode, r.entry);
    sys_work()->reset_off = r.reset_off;
    CS_PadInfo[0].connected = 0;
    frame();
    EXPECT_EQ(p->pause_state, 0);
  }
  pause_test::release();
}

TEST(pause_check, replay_end_opens_the_replay_end_menu) {
  struct row {
    const char* what;
    uint8_t replay_state;
    uint32_t ply0, ply1, rec1;
    uint8_t state;
  };
  // Playback ends only past the entry count: with 20 entries, position 20 still plays and 21 ends.
  // Recording ends on reaching its limit, so 3416 is already full while 3415 is not. Either side
  // running out is enough.
  const row rows[] = {{"playing, side 0 within", 1, 20, 0, 0, 0},
                      {"side 0 past its entries", 1, 21, 0, 0, 1},
                      {"side 1 past its entries", 1, 0, 31, 0, 1},
                      {"recording full", 2, 0, 0, 3416, 1},
                      {"recording", 2, 0, 0, 3415, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = fresh_pause(7);
    sys_work()->replay_state = r.replay_state;
    uint16_t entries[2] = {20, 30};
    // Two adjacent 16-bit counts, side 0's then side 1's, are written by one four-byte copy.
    memcpy(ReplayWork + 44, entries, 4);
    replay_ply_ptr[0] = r.ply0;
    replay_ply_ptr[1] = r.ply1;
    replay_rec_ptr[1] = r.rec1;
    frame();
    EXPECT_EQ(p->pause_state, r.state);
    // The end opens the pause as state 1 even when side 1 ran out, without any START, so one
    // expected value serves both fields.
    EXPECT_EQ(p->replay_end, r.state);
    if (r.state != 0) EXPECT_EQ(pause_menu_type(port_data_addr_CS_Pause_Work), 3);
  }
  pause_test::release();
}

TEST(pause_check, init_sets_the_command_lists) {
  fresh_pause();
  player_work[0].wk.char_id = 6;   // (i * 5 + 1) % 48 == 6 at i = 1
  // An id that is not found falls back to list position 0. cmd_list holds positions in the order
  // table, not character ids, which is why id 6 gives 1.
  player_work[1].wk.char_id = 200;  // in no list
  cmd_top[0] = cmd_top[1] = 2;
  cmd_cur[0] = 1;
  sys_work()->sound_paused = 1;
  CS_PauseInit();
  EXPECT_EQ(cmd_list[0], 1);
  EXPECT_EQ(cmd_list[1], 0);
  EXPECT_EQ(cmd_top[0], 0);
  EXPECT_EQ(cmd_top[1], 0);
  EXPECT_EQ(cmd_cur[0], 0);
  EXPECT_EQ(sys_work()->sound_paused, 0);
  EXPECT_EQ(pause_work()->pad_was_on[0], 1);
  EXPECT_EQ(pause_work()->pad_was_on[1], 1);
  pause_test::release();
}

TEST(pause_check, resume_with_start) {
  CS_PAUSE* p = fresh_pause();
  frame(0x8000);
  for (int32_t n = 0; n < 10; n++) frame();
  // START on the open menu only switches to page 1; the state stays set until that page has
  // finished and a later check sees the request gone.
  frame(0x8000);
  EXPECT_EQ(p->pause_page, 1);
  EXPECT_EQ(pause_test::last_id, 147);
  // Page 1 counts 10 frames, clears the request; the next check resumes.
  int32_t n = pause_test::frames_until([] { return CS_Pause_Work[0] == 0; }, 40);
  EXPECT_EQ(n, 13);
  EXPECT_EQ(sys_work()->sound_paused, 0);
  // Resuming counts as a change as well, so the hold starts again and the next ten frames skip the
  // check.
  EXPECT_EQ(p->check_hold, 10);
  EXPECT_EQ(p->pause_req[0], 0);
  pause_test::release();
}
