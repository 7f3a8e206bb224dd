// The pause menu's page machine: the main menu's cursor and choices, the training restart, the
// reset question, the hide page, the fading exits and their scene switches.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_fixture.h"

using pause_test::fresh_pause;
using pause_test::frame;

namespace {

// Paused by player 1, the check's hold-off over.
CS_PAUSE* paused(uint8_t mode = 0) {
  CS_PAUSE* p = fresh_pause(mode);
  // 0x8000 opens the pause, and the ten empty frames after it let the hold-off run out, so that a
  // later 0x8000 is taken as a resume.
  frame(0x8000);
  for (int32_t n = 0; n < 10; n++) frame();
  scene_test::calls.clear();
  return p;
}

// Moves the cursor to item i of the main menu and confirms it (after the menu's first frame).
void choose(CS_PAUSE* p, int32_t i) {
  // Step 0 is the menu's set-up frame. A confirm pressed there would not be taken as a choice, so
  // that frame is spent first.
  if (p->pause_page == 0 && p->pause_step == 0) frame();
  // The cursor is written directly, so no move sound is made and the last sound heard comes from
  // the confirm.
  p->menu_cursor = static_cast<uint8_t>(i);
  frame(0x0010);
}

}  // namespace

// The wrap depends on the item count of the mode's menu: five items in mode 0 (4 down to 0), eight
// in mode 3 (7 down to 0), four in mode 7 (0 up to 3).
TEST(pause_menu, cursor_wraps) {
  struct row {
    const char* what;
    uint8_t mode, from;
    uint16_t press;
    uint8_t to;
  };
  const row rows[] = {{"down", 0, 0, 0x0002, 1},         {"down from the last", 0, 4, 0x0002, 0},
                      {"up from the first", 0, 0, 0x0001, 4}, {"up", 0, 3, 0x0001, 2},
                      {"training menu", 3, 7, 0x0002, 0},     {"replay menu", 7, 0, 0x0001, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = paused(r.mode);
    p->menu_cursor = r.from;
    // A value other than zero, so that the check below proves the move restarted the blink.
    p->pause_count[0] = 7;
    frame(r.press);
    EXPECT_EQ(p->menu_cursor, r.to);
    EXPECT_EQ(p->pause_count[0], 0);
    EXPECT_EQ(pause_test::last_id, 144);
  }
  // The auto-repeat word moves it too.
  CS_PAUSE* p = paused();
  // Set by hand and followed by a direct CS_PauseMove, because frame() clears the repeat words
  // before it runs the menu.
  Psw[0].repeat = 0x0002;
  Psw[0].sw_new = 0;
  pause_test::new_frame();
  CS_PauseMove();
  EXPECT_EQ(p->menu_cursor, 1);
  pause_test::release();
}

TEST(pause_menu, blink_phase_wraps_at_16) {
  CS_PAUSE* p = paused();
  p->pause_count[0] = 14;
  frame();
  EXPECT_EQ(p->pause_count[0], 15);
  frame();
  EXPECT_EQ(p->pause_count[0], 0);
  pause_test::release();
}

// The page is the item's code plus one, with the code looked up in the mode's row of pause_tbl.
// Mode 7, item 3 holds code 11 and opens page 12, the last one.
TEST(pause_menu, confirm_opens_the_item_page) {
  struct row {
    const char* what;
    uint8_t mode, item;
    uint8_t page;
  };
  const row rows[] = {{"resume", 0, 0, 1},        {"reset", 0, 1, 2},          {"to the select", 0, 4, 5},
                      {"training restart", 3, 4, 6}, {"system settings", 3, 7, 9}, {"hide", 7, 3, 12}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = paused(r.mode);
    choose(p, r.item);
    EXPECT_EQ(p->pause_page, r.page);
    EXPECT_EQ(p->pause_step, 0);
    EXPECT_EQ(p->item_chosen, 1);
    EXPECT_EQ(p->page_row, 0);
    EXPECT_EQ(pause_test::last_id, 146);
  }
  // A code whose page would be past 12 opens the main menu.
  CS_PAUSE* p = paused();
  // Byte 0 of the row is the item count, so byte 1 is the code of item 0. Code 40 would mean page
  // 41.
  pause_tbl[1] = 40;
  choose(p, 0);
  EXPECT_EQ(p->pause_page, 0);
  // A page byte past 12 runs as the main menu.
  p->pause_page = 200;
  // Step 1 is past the menu's set-up frame, so the press below moves the cursor at once.
  p->pause_step = 1;
  p->menu_cursor = 0;
  frame(0x0002);
  EXPECT_EQ(p->menu_cursor, 1);
  pause_test::release();
}

TEST(pause_menu, other_pause_screens_through_their_slots) {
  const uint8_t pages[] = {3, 4, 7, 8, 9};
  int32_t i = 0;
  for (uint8_t page : pages) {
    CASE("page", i++);
    CS_PAUSE* p = paused(3);
    // The page is set directly because the shown menus do not reach every one of these pages from
    // a confirm in the same way; only the dispatch from page byte to slot is tested here.
    p->pause_page = page;
    scene_test::calls.clear();
    pause_test::new_frame();
    CS_PauseMove();
    EXPECT_STREQ(scene_test::calls.text, "other page");
    EXPECT_TRUE(pause_test::was_queued(CS_PauseDrawSaver));
  }
  pause_test::release();
}

// A resume in training goes to page 1, unless the settings need the fight rebuilt, which leads to
// page 6. That happens when the speed differs from turbo_tbl of the choice (speed 0 against choice
// 1, which gives 3), or when the dummy setting is 3 while control[1] is not yet 3. A dummy setting
// of 1 with control 0 resumes directly.
TEST(pause_menu, training_resume_through_the_restart) {
  struct row {
    const char* what;
    uint8_t speed, speed_choice, dummy_control, other_control;
    uint8_t page;
  };
  // turbo_tbl {0, 3, 0, 0, 0}
  const row rows[] = {{"unchanged", 3, 1, 3, 3, 1},
                      {"speed changed", 0, 1, 3, 3, 6},
                      {"dummy switched to the CPU", 3, 1, 3, 0, 6},
                      {"dummy not under the CPU", 3, 1, 1, 0, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = paused(3);
    sys_work()->speed = r.speed;
    CS_Train_Work[20] = r.speed_choice;
    CS_Train_Work[2] = r.dummy_control;
    sys_work()->control[1] = r.other_control;
    frame(0x8000);
    frame();
    EXPECT_EQ(p->pause_page, r.page);
  }
  // The restart: a fade, 120 frames, then the fight body starts over.
  CS_PAUSE* p = paused(3);
  // The training settings are zeroed by fresh_pause, so the chosen speed is 0 and a running speed
  // of 5 forces the restart.
  sys_work()->speed = 5;
  frame(0x8000);
  frame();
  frame();
  EXPECT_EQ(pause_test::fade_colour, 0u);
  EXPECT_EQ(pause_test::fade_frames, 60u);
  EXPECT_EQ(pause_test::fade_kind, 6);
  EXPECT_EQ(sys_work()->network, 1);
  scene_test::calls.clear();
  // Any value but 1 would do: the wait below ends when the restart writes 1, so the step must not
  // hold it already.
  sys_work()->body_step = 4;
  int32_t n = pause_test::frames_until([] { return sys_work()->body_step == 1; }, 200);
  EXPECT_EQ(n, 121);
  EXPECT_STREQ(scene_test::calls.text, "sdAllSoundOffN sdStreamStopN TrainingWorkSet Work_init_all stage_set_init");
  EXPECT_EQ(pause_test::fade_colour, 0xFFFFFFFFu);
  EXPECT_EQ(pause_test::fade_frames, 16u);
  EXPECT_EQ(pause_test::fade_kind, 5);
  // The flag raised when the fade began is dropped again at the end, and the menu is left on page
  // 0 with nothing chosen, ready for the next pause.
  EXPECT_EQ(sys_work()->network, 0);
  EXPECT_EQ(p->pause_page, 0);
  EXPECT_EQ(p->item_chosen, 0);
  pause_test::release();
}

TEST(pause_menu, reset_question) {
  CS_PAUSE* p = paused();
  choose(p, 1);
  frame();
  EXPECT_EQ(p->page_row, 1);  // the question starts on the second choice
  EXPECT_TRUE(pause_test::was_queued(CS_PauseDraw02));
  // Confirm on the second choice cancels.
  frame(0x0010);
  EXPECT_EQ(p->pause_page, 0);
  EXPECT_EQ(p->item_chosen, 0);
  // 147 is the sound of backing out, 146 that of a confirm, so this tells a refusal on the second
  // choice from an accepted reset.
  EXPECT_EQ(pause_test::last_id, 147);
  // Back in, cancel also returns.
  choose(p, 1);
  frame();
  frame(0x0020);
  EXPECT_EQ(p->pause_page, 0);
  // Left or right swaps the choice; confirm on the first fades and resets 90 frames later.
  choose(p, 1);
  frame();
  // The question opened on row 1, so one swap brings it to row 0, the choice that resets.
  frame(0x0008);
  EXPECT_EQ(p->page_row, 0);
  EXPECT_EQ(pause_test::last_id, 145);
  frame(0x0010);
  EXPECT_EQ(p->pause_step, 2);
  EXPECT_EQ(pause_test::last_id, 146);
  EXPECT_EQ(pause_test::fade_colour, 0u);
  EXPECT_EQ(pause_test::fade_frames, 60u);
  EXPECT_EQ(pause_test::fade_kind, 1);
  EXPECT_EQ(sys_work()->network, 1);
  int32_t n = pause_test::frames_until([] { return SystemSleep != 0; }, 200);
  EXPECT_EQ(n, 90);
  EXPECT_EQ(sys_work()->main_mode, 1);
  // The question is no longer queued while the screen fades, although the page is still the one
  // running.
  EXPECT_FALSE(pause_test::was_queued(CS_PauseDraw02));
  EXPECT_EQ(p->pause_state, 1);  // kept until the next CS_PauseInit
  pause_test::release();
}

TEST(pause_menu, hide_page) {
  CS_PAUSE* p = paused(7);
  choose(p, 3);
  int32_t n = pause_test::frames_until([] { return pause_work()->menu_hidden != 0; }, 100);
  // The main menu comes back at step 1, not 0, so it skips its set-up frame and the hidden flag
  // and cursor stay as they are.
  EXPECT_EQ(n, 31);
  EXPECT_EQ(p->pause_page, 0);
  EXPECT_EQ(p->pause_step, 1);
  EXPECT_EQ(p->item_chosen, 0);
  // Hidden: nothing is drawn and a direction does nothing.
  pause_test::new_frame();
  CS_PauseDraw00();
  EXPECT_EQ(pause_test::rect_count, 0);
  uint8_t cursor = p->menu_cursor;
  frame(0x0002);
  EXPECT_EQ(p->menu_cursor, cursor);
  EXPECT_EQ(p->menu_hidden, 1);
  // A button of 0x0FF0 only brings it back.
  frame(0x0010);
  EXPECT_EQ(p->menu_hidden, 0);
  EXPECT_EQ(p->pause_page, 0);
  EXPECT_EQ(pause_test::last_id, 147);
  pause_test::release();
}

TEST(pause_menu, fading_exits) {
  struct row {
    const char* what;
    uint8_t mode, item;
    uint32_t colour;
    int32_t kind, frames;
    const char* calls;
  };
  const row rows[] = {{"to the select", 0, 4, 0xFFFFFFFFu, 1, 91, "sdAllSoundOffN sdStreamStopN ToSelect"},
                      {"to the file select", 7, 1, 0xFF000000u, 1, 91, "sdAllSoundOffN sdStreamStopN"},
                      {"to the replay result", 7, 2, 0u, 6, 121, "sdAllSoundOffN sdStreamStopN Replay_stop"}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = paused(r.mode);
    // Set in every row, but only the way to the select is expected to clear it.
    CS_Train_Work[48] = 1;
    SYSTEM_WORK* s = sys_work();
    s->main_mode = 2;
    // Each step starts at 4, so a step the exit resets can be told from one it leaves alone: the
    // replay result keeps main_step at 4, the file select sets it to 7.
    s->main_step = s->root_step = s->scene_step = s->body_step = 4;
    s->sub_step[0] = s->sub_step[1] = s->sub_step[2] = 4;
    s->screen_sub2 = 9;
    s->finished = 3;
    choose(p, r.item);
    frame();
    EXPECT_EQ(pause_test::fade_colour, r.colour);
    EXPECT_EQ(pause_test::fade_kind, r.kind);
    EXPECT_EQ(s->network, 1);
    EXPECT_TRUE(pause_test::was_queued(CS_PauseDraw00));  // the first frame only
    frame();
    EXPECT_FALSE(pause_test::was_queued(CS_PauseDraw00));
    scene_test::calls.clear();
    int32_t n = pause_test::frames_until([] { return pause_work()->item_chosen == 0; }, 200);
    // r.frames counts from the frame after the fade starts. One of those already ran for the check
    // that the menu is gone, so 90 remain of 91, or 120 of 121.
    EXPECT_EQ(n, r.frames - 1);
    EXPECT_STREQ(scene_test::calls.text, r.calls);
    EXPECT_EQ(p->pause_page, 0);
    // CASE has already advanced i, so 1 is the first row, 2 the second and the else branch the
    // third.
    if (i == 1) {
      EXPECT_EQ(CS_Train_Work[48], 0);
    } else if (i == 2) {
      EXPECT_EQ(s->main_mode, 3);
      EXPECT_EQ(s->entry_code, 128);
      EXPECT_EQ(s->main_step, 7);
      EXPECT_EQ(s->root_step + s->scene_step + s->body_step + s->sub_step[0] + s->sub_step[1] + s->sub_step[2], 0);
    } else {
      EXPECT_EQ(s->scene_step, 8);
      EXPECT_EQ(s->body_step, 0);
      EXPECT_EQ(s->sub_step[0] + s->sub_step[1] + s->sub_step[2], 0);
      EXPECT_EQ(s->screen_sub2, 0);
      EXPECT_EQ(s->finished, 0);
      EXPECT_EQ(s->main_step, 4);
    }
  }
  pause_test::release();
}
