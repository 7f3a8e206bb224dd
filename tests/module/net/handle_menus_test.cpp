// The handle selection and the handle entry against their record with the lobby's handles set by
// the test (the text entry scripted, the line check recorded), the compulsory state, the copies
// bounded to their records, and the profile reset at start-up.
#include "tests/module/net/lobby_menus_fixture.h"

using namespace lobby_test;

namespace {

constexpr uint16_t up = 0x1, down = 0x2, left = 0x4, right = 0x8, ok = 0x20, back = 0x10;

// Records lie 18 bytes apart. strncpy copies at most 17 characters and pads a shorter name with
// zeros, so byte 17 of each record keeps what it held before the call.
void handles(const char* a, const char* b, const char* c) {
  const char* names[] = {a, b, c};
  for (int32_t i = 0; i < 3; i++) strncpy(reinterpret_cast<char*>(tmp_user_handle) + 18 * i, names[i], 17);
}

// Selection frames with the pieces moving, as the lobby runs them.
int32_t select_frame(uint16_t bits = 0) {
  // The result is taken before Work_move, so it belongs to the menu's own frame. Without the move
  // the sliding panels would never report in place and step 3 would not end.
  int32_t r = frame(nwSetMenu_SelectHandleName, bits);
  Work_move(3);
  return r;
}

// The globals are set after fresh_lobby and before the first frame, because that frame opens the
// menu from them. A test that needs handles in the slots has to open the menu by hand, since the
// entry buffer is filled during this call.
void open_input(uint8_t state, uint8_t count, uint8_t slot) {
  fresh_lobby();
  Net_mode_state = state;
  user_handle_suu = count;
  select_handle = slot;
  frame(nwSetMenu_InputHandleName);
}

// The register button (row 1, column 1) decided.
void press_register() {
  // Writes the cursor straight into the record instead of steering there, so the press works from
  // whichever button the menu opened on. The menu must already be taking input.
  rec()->cursor = 1;
  rec()->cursor2 = 1;
  frame(nwSetMenu_InputHandleName, ok);
}

}  // namespace

TEST(handle_selection, an_empty_slot_ends_at_once_with_1_and_a_held_one_asks_use_or_re_enter) {
  fresh_lobby();
  handles("ALPHA", "", "GAMMA");
  select_frame();
  EXPECT_EQ(pieces(144) + pieces(143) + pieces(62) + pieces(171) + pieces(26), 5);
  EXPECT_EQ(piece(144)->link, 0u);
  EXPECT_EQ(piece(62)->link, port_data_addr_network_work);
  select_frame(down);
  // Cancel does not leave the list: the step stays 1 and the cursor stays on slot 1, which the
  // next press decides.
  select_frame(back);
  EXPECT_EQ(rec()->step, 1);
  select_frame(ok);
  // -9 is none of the results these menus give here (-1, 0 and 1), so a result that was not
  // written would show.
  int32_t result = -9;
  // The 16-frame pause, the frame that finds the slot empty, then the result.
  EXPECT_EQ(frames_to_result(nwSetMenu_SelectHandleName, &result), 17);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(rec()->cursor, 1);

  fresh_lobby();
  handles("ALPHA", "", "GAMMA");
  select_frame();
  select_frame(down);
  select_frame(down);
  select_frame(ok);
  for (int32_t i = 0; i < 17; i++) select_frame();
  EXPECT_EQ(rec()->step, 3);
  EXPECT_EQ(rec()->decided, 2);
  // The panels slide in by 6 a frame from -80 and tell the menu when they are in place.
  int32_t n = 0;
  // The limit of 40 frames keeps a slide that never finishes from hanging the test; the step check
  // after the loop then fails.
  while (rec()->step == 3 && n < 40) {
    select_frame();
    n++;
  }
  EXPECT_EQ(rec()->step, 4);
  EXPECT_EQ(rec()->cursor2, 0);
  // The choice wraps both ways.
  static const struct {
    uint16_t press;
    // From choice 0 the presses give 1, 0, 1, 0, 1, so each direction is seen wrapping as well as
    // moving.
    uint8_t choice;
  } moves[] = {{right, 1}, {right, 0}, {left, 1}, {left, 0}, {left, 1}};
  for (const auto& m : moves) {
    select_frame(m.press);
    EXPECT_EQ(rec()->cursor2, m.choice);
  }
  // Cancel on the question goes back to the list rather than out of the menu, and clears the
  // decision so that a slot can be decided again.
  select_frame(back);
  EXPECT_EQ(rec()->step, 1);
  EXPECT_EQ(rec()->decided, 0);
  EXPECT_EQ(sounds_of(147), 1);
  rec()->cursor = 0;
  select_frame(ok);
  while (rec()->step != 4) select_frame();
  select_frame(right);
  select_frame(ok);
  EXPECT_EQ(rec()->decided, 4);
  // One frame fewer than from the empty slot, which spends a frame on finding that it is empty.
  // The result is the same 1.
  EXPECT_EQ(frames_to_result(nwSetMenu_SelectHandleName, &result), 16);
  EXPECT_EQ(result, 1);
}

TEST(handle_input, the_compulsory_state_keeps_the_column_on_register_and_ignores_cancel) {
  struct row {
    const char* name;
    uint8_t state, count;
    // Either condition is enough alone: the second row has handles but state 1, the third has
    // state 0 but no handles.
    bool compulsory;
  };
  static const row rows[] = {
      {"registered, two handles", 0, 2, false},
      {"new user", 1, 2, true},
      {"no handles", 0, 0, true},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_input(r.state, r.count, 0);
    EXPECT_EQ(pieces(28), r.compulsory ? 1 : 0);
    // The mask exists only in the compulsory rows, so the first row skips these checks instead of
    // reading through null.
    if (NET_EFF* mask = piece(28)) {
      EXPECT_TRUE(near_f(mask->x, -141.0f) && near_f(mask->y, -189.0f) && near_f(mask->sx, 1.64f));
    }
    EXPECT_EQ(pieces(145) + pieces(178) + pieces(35) + pieces(26), 4);
    EXPECT_EQ(piece(145)->kind, 1);
    // Down reaches the button row, then right and left move the column. In the free state it goes
    // to 1 and back to 0; in the compulsory state it is still 1 after left.
    frame(nwSetMenu_InputHandleName, down);
    frame(nwSetMenu_InputHandleName, right);
    frame(nwSetMenu_InputHandleName, left);
    EXPECT_EQ(rec()->cursor2, 1);
    EXPECT_EQ(rec()->cursor, r.compulsory ? 1 : 0);
    // -1 means that the menu goes on running; 0 is the result that leaves it.
    EXPECT_EQ(frame(nwSetMenu_InputHandleName, back), r.compulsory ? -1 : 0);
    EXPECT_EQ(sounds_of(147), r.compulsory ? 0 : 1);
  }
  // The back button: a 16-frame pause, then 0.
  open_input(0, 2, 0);
  rec()->cursor2 = 1;
  frame(nwSetMenu_InputHandleName, ok);
  int32_t result = -9;
  EXPECT_EQ(frames_to_result(nwSetMenu_InputHandleName, &result), 17);
  EXPECT_EQ(result, 0);
}

TEST(handle_input, the_handle_is_typed_through_the_entry_and_checked_however_it_ends) {
  static const int32_t answers[] = {1, -1};
  for (int32_t answer : answers) {
    CASE(answer == 1 ? "committed" : "cancelled", answer);
    fresh_lobby();
    handles("ALPHA", "BETA", "GAMMA");
    // The count is 1 while the chosen slot is 1, the second one, so the text loaded below has to
    // come from the slot number and not from the count.
    user_handle_suu = 1;
    select_handle = 1;
    frame(nwSetMenu_InputHandleName);
    EXPECT_STREQ(reinterpret_cast<const char*>(inp_user_handle), "BETA");
    frame(nwSetMenu_InputHandleName, ok);
    EXPECT_EQ(rec()->decided, 1);
    EXPECT_EQ(until_step(nwSetMenu_InputHandleName, 3), 17);
    EXPECT_EQ(kb_inits, 1);
    EXPECT_EQ(kb_text, port_data_addr_inp_user_handle);
    // Sixteen characters leave room for an end inside the 18 bytes that the line check is given.
    EXPECT_EQ(kb_max, 16);
    EXPECT_EQ(kb_kind, 3);
    EXPECT_EQ(rec()->decided, 0);
    // With no answer scripted yet the menu has to wait in step 3.
    frame(nwSetMenu_InputHandleName);
    EXPECT_EQ(rec()->step, 3);
    kb_answer = answer;
    // Cleared here so that the count of sound 146 covers only the frame that closes the entry.
    sound_count = 0;
    frame(nwSetMenu_InputHandleName);
    EXPECT_EQ(rec()->step, 1);
    EXPECT_EQ(sounds_of(146), 1);
    EXPECT_EQ(kinsoku_calls, 1);
    EXPECT_EQ(kinsoku_text, port_data_addr_inp_user_handle);
    EXPECT_EQ(kinsoku_size, 18);
  }
}

TEST(handle_input, register_asks_first_and_copies_only_on_yes_an_empty_handle_shows_dialog_18) {
  open_input(0, 1, 2);
  press_register();
  EXPECT_EQ(rec()->step, 5);
  int32_t opened = -1, closed = -1, n = 0;
  // Counted from the press, the dialog opens on frame 18, is erased on frame 171 (18 + 153) and
  // step 1 returns on frame 184 (171 + 13). The limit of 300 only stops a hang.
  while (rec()->step == 5 && n < 300) {
    frame(nwSetMenu_InputHandleName);
    n++;
    if (opened < 0 && dialog_count > 0) opened = n;
    if (closed < 0 && erased_count > 0) closed = n;
  }
  EXPECT_EQ(dialogs[0], 18);
  EXPECT_EQ(opened, 18);
  EXPECT_EQ(closed - opened, 153);
  EXPECT_EQ(n - closed, 13);
  EXPECT_EQ(rec()->step, 1);

  struct row {
    const char* name;
    bool yes;
    uint16_t press;
    int32_t result;
  };
  // Answer 1, the one the question opens on, is no. The first row confirms it, the second moves up
  // to yes, and the third also moves up but cancels, which must still count as no.
  static const row rows[] = {{"no", false, ok, -1}, {"yes", true, ok, 1}, {"cancel", true, back, -1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_input(0, 1, 0);
    strcpy(reinterpret_cast<char*>(inp_user_handle), "NEWNAME");
    // The fill tells an untouched handle from a copied one, and makes the zero at byte 17 proof
    // that the copy wrote it.
    memset(USER_HANDLE, 'x', sizeof USER_HANDLE);
    press_register();
    // Zero further frames: the press itself already moved the menu to step 6.
    EXPECT_EQ(until_step(nwSetMenu_InputHandleName, 6), 0);
    for (int32_t k = 0; k < 18; k++) frame(nwSetMenu_InputHandleName);
    EXPECT_EQ(dialogs[0], 19);
    EXPECT_EQ(rec()->answer, 1);
    EXPECT_EQ(rec()->decided, 2);
    while (rec()->sub_step != 3) frame(nwSetMenu_InputHandleName);
    if (r.yes) frame(nwSetMenu_InputHandleName, up);
    frame(nwSetMenu_InputHandleName, r.press);
    int32_t result = -9;
    // On no or cancel the menu gives no result, so the count runs to its limit of 40 and comes
    // back as -1; by then the menu must be in step 1 again.
    int32_t frames = frames_to_result(nwSetMenu_InputHandleName, &result, r.result == 1 ? 100 : 40);
    if (r.result == 1) {
      EXPECT_EQ(frames, 29);
      EXPECT_EQ(result, 1);
      EXPECT_STREQ(reinterpret_cast<const char*>(USER_HANDLE), "NEWNAME");
      EXPECT_EQ(USER_HANDLE[17], 0);
    } else {
      EXPECT_EQ(frames, -1);
      EXPECT_EQ(rec()->step, 1);
      EXPECT_EQ(USER_HANDLE[0], 'x');
    }
    EXPECT_EQ(erased[0], 19);
  }
}

TEST(handle_input, copies_stay_inside_their_18_bytes) {
  struct row {
    const char* name;
    uint8_t slot;
    uint32_t length;
  };
  // A slot past the three, and a slot whose 18 bytes hold no end.
  static const row rows[] = {{"slot 5", 5, 0}, {"unterminated slot", 1, 17}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_lobby();
    // No zero is left in the slots, so only the copy can end the text: 17 characters and an end
    // for slot 1. The other fill shows that slot 5 really writes an empty text instead of leaving
    // the buffer alone.
    memset(tmp_user_handle, 'h', sizeof tmp_user_handle);
    memset(inp_user_handle, 'q', sizeof inp_user_handle);
    select_handle = r.slot;
    user_handle_suu = 1;
    frame(nwSetMenu_InputHandleName);
    EXPECT_EQ(strnlen(reinterpret_cast<const char*>(inp_user_handle), 18), r.length);
  }
  // Goes on in the menu left open by the last row, now with an entry that has no end, to test the
  // copy into the user's handle. It must stop at 17 characters.
  memset(inp_user_handle, 'z', sizeof inp_user_handle);
  press_register();
  while (rec()->sub_step != 3) frame(nwSetMenu_InputHandleName);
  frame(nwSetMenu_InputHandleName, up);
  frame(nwSetMenu_InputHandleName, ok);
  int32_t result = -9;
  frames_to_result(nwSetMenu_InputHandleName, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(strnlen(reinterpret_cast<const char*>(USER_HANDLE), 18), 17u);
}

TEST(user_profile, the_reset_clears_every_field_and_writes_age_0) {
  memset(user_prof, 0xAA, sizeof user_prof);
  memset(tmp_age, 0xAA, sizeof tmp_age);
  // The literal's own end is the fourth byte copied, so the format is ended whatever the buffer
  // held.
  memcpy(entry_age_format, "%d\0", 4);
  nwInit_UserProfile();
  bool clear = true;
  for (uint8_t b : user_prof) clear = clear && b == 0;
  EXPECT_TRUE(clear);
  EXPECT_EQ(sizeof user_prof, 652u);
  // Printing 0 writes only the digit and its end, so the last two zeros show that the reset
  // cleared the 0xAA fill from the whole field.
  static const uint8_t age[4] = {'0', 0, 0, 0};
  EXPECT_EQ(memcmp(tmp_age, age, 4), 0);
}
