// The connection task's steps and returns, its load screen, and the select menu and the terms of
// use driven by pad scripts against their step bytes.
#include "tests/module/net/network_mode_fixture.h"
#include "port/runtime/load_queue.h"

using namespace nm_test;

namespace {

// Both views lie over the same bytes of `dcon_free_w`, so each is meaningful just while its own
// screen runs. Reading `terms()` during the select menu would show the menu's fields.
NET_SELECT_WORK* menu() { return reinterpret_cast<NET_SELECT_WORK*>(dcon_free_w); }
NET_TERMS_WORK* terms() { return reinterpret_cast<NET_TERMS_WORK*>(dcon_free_w); }

// Select-menu frames through the task's screen 2 until the menu screen is on `step`.
void select_until(uint8_t step, int32_t limit = 200) {
  for (int32_t i = 0; i < limit && !(task()->screen_step == 1 && menu()->step == step); i++) {
    pad(0);
    network_select_menu();
    fade_tick();
  }
}
// One frame with the buttons down, then the pad is released, so that frames run later do not
// repeat the press.
void select_press(uint16_t bits) {
  pad(bits);
  network_select_menu();
  pad(0);
}
// `done` is tested before the first frame, so the result can be 0, and running out returns `limit`
// itself. The pad is left as it is and fades are not ticked.
int32_t select_frames_until(bool (*done)(), int32_t limit) {
  int32_t n = 0;
  while (!done() && n < limit) {
    network_select_menu();
    n++;
  }
  return n;
}

}  // namespace

TEST(connection_task, steps_and_returns) {
  struct row {
    const char* name;
    uint8_t step, music;
    int32_t result;
    uint8_t next, screen;
    uint32_t bg;
    int32_t streams;
  };
  // Columns: step and music flag before the call, then the return, next step, screen, background
  // and whether music is started. The two rows that begin with the music flag at 0 are the ones
  // that expect a start.
  static const row rows[] = {
      {"start", 0, 1, 0, 1, 0, 0, 0},
      {"restart the mode", 2, 0, 2, 0, 0, 0, 1},
      {"reopen the select menu", 3, 1, 0, 1, 2, 0, 0},
      {"leave", 4, 0, 1, 0, 0, 1, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh();
    // Non-zero bytes make every field the task must reset visible; the step is written afterwards
    // because it lies in the same record.
    memset(dcon_tk_w, 7, 8);
    task()->task_step = r.step;
    bgm_play_flag = r.music;
    kbd_act_flag = 1;
    int32_t result = dcon_task();
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(task()->task_step, r.next);
    // The start step is left out, since the screen is not part of what that row checks.
    if (r.step != 0) EXPECT_EQ(task()->screen, r.screen);
    EXPECT_EQ(bg_type, r.bg);
    EXPECT_EQ(bgm_play_flag, 1);
    EXPECT_EQ(music_starts, r.streams != 0 ? 29 : 0);
    EXPECT_EQ(kbd_act_flag, 0);
    if (r.step == 3) {
      // The fields are unsigned bytes, so a sum of 0 means that each one is 0.
      EXPECT_EQ(task()->screen_step + task()->branch + task()->connect_step, 0);
      EXPECT_EQ(count_of(loads, load_count, 56) + count_of(loads, load_count, 61), 2);
    }
  }
}

TEST(connection_task, the_load_screen_waits_for_the_loader_and_clears_the_connection) {
  fresh();
  task()->task_step = 1;
  // Stale values from an earlier pass. They must be gone when screen 1 begins, or it would start
  // in the middle of its steps.
  task()->screen_step = task()->branch = 9;
  // While the loader is busy the task stays on screen 0; the first frame with it idle moves on,
  // without a further delay.
  load_w.busy = 1;
  dcon_task();
  EXPECT_EQ(task()->screen, 0);
  load_w.busy = 0;
  dcon_task();
  EXPECT_EQ(task()->screen, 1);
  EXPECT_EQ(task()->screen_step + task()->branch, 0);
  EXPECT_EQ(count_of(loads, load_count, 56), 1);
  // The data load goes on to the terms with a clean screen step.
  task()->screen = 3;
  task()->screen_step = 4;
  dcon_task();
  EXPECT_EQ(task()->screen, 4);
  EXPECT_EQ(task()->screen_step, 0);
}

// Item 5 is the way out. Back moves the cursor there with sound 147, and a second back is silent
// because the cursor is there already, so the sound count stays at 1.
TEST(select_menu, back_only_moves_to_the_last_item_and_deciding_there_closes_the_task) {
  fresh();
  task()->screen = 2;
  select_until(1);
  EXPECT_EQ(fades[0].frames, 60u);
  select_press(0x10);
  EXPECT_EQ(menu()->cursor, 5);
  EXPECT_EQ(sounds[sound_count - 1], 147);
  select_press(0x10);
  EXPECT_EQ(sound_count, 1);
  // A decide press with the lever pressed too moves nothing.
  select_press(0x20 | 0x1);
  EXPECT_EQ(menu()->cursor, 5);
  EXPECT_EQ(menu()->decided, 1);
  EXPECT_EQ(sounds[sound_count - 1], 146);
  int32_t frames = select_frames_until([] { return task()->task_step == 2; }, 200);
  EXPECT_EQ(fades[fade_count - 1].frames, 40u);
  EXPECT_TRUE(fades[fade_count - 1].kind == net_fade_out);
  // 58 frames in all from the decision to task step 2; the last 40 match the length of the fade
  // out checked above.
  EXPECT_EQ(frames, 17 + 1 + 40);
  EXPECT_EQ(dialog_count, 0);
}

TEST(select_menu, items_ask_dialog_39_or_go_straight_on) {
  struct row {
    uint8_t item;
    bool asks;
    int32_t mode_state;
  };
  // A state of -1 marks an item that must not write the mode state. Items 0, 1 and 3 write 1, 0
  // and 2, and only after a yes.
  static const row rows[] = {{0, true, 1}, {1, true, 0}, {2, false, -1}, {3, true, 2}, {4, false, -1}};
  for (const row& r : rows) {
    // Items that ask run twice, first with no and then with yes; the others run once. The case
    // number joins both, so 31 is item 3 answered yes.
    for (int32_t yes = 0; yes < (r.asks ? 2 : 1); yes++) {
      CASE("item and yes", r.item * 10 + yes);
      fresh();
      // The address is 0 when the symbol is not found, and then the state checks are skipped. The
      // 9 is a marker that none of the rows writes.
      uint32_t state = port_data_symbol_address("Net_mode_state");
      if (state != 0) *port_at<uint8_t>(state) = 9;
      task()->screen = 2;
      select_until(1);
      for (uint8_t k = 0; k < r.item; k++) select_press(0x2);
      EXPECT_EQ(menu()->cursor, r.item);
      select_press(0x20);
      if (r.asks) {
        // Sub-step 2 is where the dialog takes input; a press sent earlier would not reach it. The
        // answer starts on 1, no, so yes needs one press up.
        select_frames_until([] { return menu()->step == 2 && menu()->sub_step == 2; }, 60);
        EXPECT_EQ(dialogs[0], 39);
        EXPECT_EQ(menu()->answer, 1);
        if (yes) select_press(0x1);
        select_press(0x20);
        EXPECT_EQ(dialog_signal, 1);
      }
      // Two ways to end: the menu was left for its branch, or a refused dialog came back to the
      // idle list. Because the test comes before the first frame, the deciding press must already
      // have moved the menu off sub-step 0.
      select_frames_until([] { return task()->screen_step != 1 || (menu()->step == 1 && menu()->sub_step == 0); }, 200);
      if (r.asks && !yes) {
        EXPECT_EQ(menu()->step, 1);
        EXPECT_EQ(menu()->cursor, r.item);
        EXPECT_EQ(erased[0], 39);
        EXPECT_EQ(task()->screen_step, 1);
        continue;
      }
      EXPECT_EQ(task()->screen_step, 2);
      EXPECT_EQ(task()->branch, r.item);
      EXPECT_EQ(dialog_count, r.asks ? 1 : 0);
      if (state != 0) EXPECT_EQ(*port_at<uint8_t>(state), r.mode_state < 0 ? 9 : r.mode_state);
    }
  }
}

// Back in the dialog has the effect of no: the list returns on item 1, where it was, and no branch
// is entered.
TEST(select_menu, back_in_the_dialog_returns_with_the_cursor_kept) {
  fresh();
  task()->screen = 2;
  select_until(1);
  select_press(0x2);
  select_press(0x20);
  select_frames_until([] { return menu()->step == 2 && menu()->sub_step == 2; }, 60);
  select_press(0x10);
  EXPECT_EQ(sounds[sound_count - 1], 147);
  select_frames_until([] { return menu()->step == 1; }, 100);
  EXPECT_EQ(menu()->cursor, 1);
  EXPECT_EQ(task()->screen_step, 1);
}

TEST(select_menu, the_branches_lead_to_the_data_load_or_back_to_the_menu) {
  struct row {
    const char* name;
    uint8_t branch;
    int32_t answer;
    uint8_t screen, screen_step, branch_after;
  };
  // Entering a user, new or changed, only switches to branch 1; the `continue` row shows that
  // branch then moving to screen 3. An answer of -1 means still open and changes nothing.
  static const row rows[] = {
      {"new user entered", 0, 0, 2, 2, 1},    {"new user cancelled", 0, 1, 2, 0, 0},
      {"changed user entered", 3, 0, 2, 2, 1}, {"continue", 1, 0, 3, 0, 0},
      {"rules closed", 2, 0, 2, 0, 2},          {"rules still open", 2, -1, 2, 2, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh();
    task()->screen = 2;
    task()->screen_step = 2;
    task()->branch = r.branch;
    // Both answers get the same value, so the row's branch alone decides which of them is read.
    user_answer = rules_answer = r.answer;
    network_select_menu();
    EXPECT_EQ(task()->screen, r.screen);
    EXPECT_EQ(task()->screen_step, r.screen_step);
    EXPECT_EQ(task()->branch, r.branch_after);
    // The same user entry serves both branches, and its mode tells them apart: 0 for branch 0, 1
    // for branch 3.
    if (r.branch == 0 || r.branch == 3) EXPECT_EQ(net_menu_work()->mode, r.branch == 3 ? 1 : 0);
  }
}

// The choice opens on 1, decline, so declining takes one press, while accepting takes a lever
// move, a decision and a yes in a dialog that itself opens on no.
TEST(terms, declining_fades_to_white_and_accepting_needs_yes_in_dialog_27) {
  for (int32_t accept = 0; accept < 2; accept++) {
    CASE("accept", accept);
    fresh();
    task()->task_step = 1;
    task()->screen = 4;
    for (int32_t f = 0; f < 62 && terms()->step == 0; f++) dcon_task();
    EXPECT_EQ(terms()->step, 1);
    EXPECT_EQ(terms()->choice, 1);
    if (accept) {
      pad(0x4 | 0x10);  // the lever waits while back is pressed
      network_rules_and_regulation();
      EXPECT_EQ(terms()->choice, 1);
      EXPECT_EQ(sound_count, 0);
      pad(0x4);
      network_rules_and_regulation();
      EXPECT_EQ(terms()->choice, 0);
    }
    pad(0x20);
    network_rules_and_regulation();
    pad(0);
    for (int32_t f = 0; f < 40 && terms()->step == 1; f++) network_rules_and_regulation();
    // Declining skips the dialog step and goes straight to the leaving step 3; accepting passes
    // through step 2 first.
    EXPECT_EQ(terms()->step, accept ? 2 : 3);
    if (accept) {
      for (int32_t f = 0; f < 40 && terms()->sub_step != 2; f++) network_rules_and_regulation();
      EXPECT_EQ(dialogs[0], 27);
      EXPECT_EQ(terms()->answer, 1);
      pad(0x1);
      network_rules_and_regulation();
      pad(0x20);
      network_rules_and_regulation();
      pad(0);
      for (int32_t f = 0; f < 60 && terms()->step == 2; f++) network_rules_and_regulation();
      EXPECT_EQ(erased[0], 27);
      EXPECT_EQ(terms()->step, 3);
    }
    for (int32_t f = 0; f < 60 && task()->screen == 4; f++) network_rules_and_regulation();
    // Accepting fades to black and goes on to screen 5; declining fades to white and returns to
    // screen 2, the select menu. Both fades last 40 frames.
    EXPECT_EQ(task()->screen, accept ? 5 : 2);
    EXPECT_TRUE(fades[fade_count - 1].colour == (accept ? net_black : net_white));
    EXPECT_EQ(fades[fade_count - 1].frames, 40u);
    EXPECT_EQ(dialog_count, accept ? 1 : 0);
  }
}

TEST(terms, back_in_dialog_27_returns_to_the_choice) {
  fresh();
  task()->screen = 4;
  for (int32_t f = 0; f < 62 && terms()->step == 0; f++) network_rules_and_regulation();
  pad(0x4);
  network_rules_and_regulation();
  pad(0x20);
  network_rules_and_regulation();
  pad(0);
  for (int32_t f = 0; f < 60 && terms()->sub_step != 2; f++) network_rules_and_regulation();
  pad(0x10);
  network_rules_and_regulation();
  // Back closes the dialog within the same frame, with no pause or closing wait, unlike a decided
  // answer.
  EXPECT_EQ(terms()->step, 1);
  EXPECT_EQ(erased[0], 27);
  EXPECT_EQ(sounds[sound_count - 1], 147);
  // Back on the choice sets decline, with 147 only when it moved.
  int32_t before = sound_count;
  // The pad still holds back from the dialog. The first call moves the choice from 0 to 1 with a
  // sound; the second finds it on 1 and stays silent.
  network_rules_and_regulation();
  EXPECT_EQ(terms()->choice, 1);
  EXPECT_EQ(sound_count, before + 1);
  network_rules_and_regulation();
  EXPECT_EQ(sound_count, before + 1);
}
