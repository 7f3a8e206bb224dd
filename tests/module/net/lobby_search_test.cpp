// The lobby search and message screens: the set-up, the item cursor over its table, the pieces
// of the first frame, the id and comment items, the lobby requests (bound to recorders) that
// wait for an answer with their dialog open, the leave items, the result screen and the menu
// description lines.
#include "tests/module/net/lobby_search_fixture.h"

using namespace search_test;

namespace {

// A negative kind or item means any, so pieces whose own kind is negative can't be picked out with
// it.
int32_t pieces(void (*move)(WORK*), int32_t part, int8_t kind = -1, int8_t item = -1) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = reinterpret_cast<const NET_EFF*>(work_at(a));
    if (e->move != port_slot_of(move) || e->part != part) continue;
    if ((kind < 0 || e->kind == kind) && (item < 0 || e->item == item)) n++;
  }
  return n;
}
// Gives the first match in list order, or null, which the callers use to show that a piece is
// absent.
const NET_EFF* piece(void (*move)(WORK*), int32_t part) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = reinterpret_cast<const NET_EFF*>(work_at(a));
    if (e->move == port_slot_of(move) && e->part == part) return e;
  }
  return nullptr;
}

int32_t (*const screen_of[2])() = {search_move, message_move};

// Past phase 0 on the item, with the recorders' notes emptied.
void on_item(int32_t screen, uint8_t item) {
  // The first frame carries the screen through phase 0, which makes the pieces. The item is set
  // only after it, and the notes are emptied last so that a test counts nothing from the set-up.
  frame(screen_of[screen]);
  routine_1 = item;
  sound_count = dialog_count = erased_count = 0;
  memset(calls, 0, sizeof calls);
}

bool at_sub2() { return routine_2 == 2; }

}  // namespace

TEST(lobby_search, set_up_keeps_the_row_takes_the_friend_list_and_checks_the_id) {
  struct row {
    const char* id;
    uint8_t ok;
  };
  // Only an id of exactly six characters counts; five and seven are the nearest misses on either
  // side.
  static const row rows[] = {{"ABC123", 1}, {"ABC12", 0}, {"ABC1234", 0}, {"", 0}, {"ABCDEFGH", 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.id, i++);
    open_screens(r.id);
    // open_screens has already run search_init once, so every field is given a value that the
    // second run must clear. routine_3 gets a different one because it has to survive.
    routine_0 = routine_1 = routine_2 = routine_4 = 5;
    routine_3 = 2;
    lobby_decided() = signal2 = 1;
    // The working copy is spoilt and the kept list gets a new friend, so the two can only be equal
    // at the end if search_init copies the list again.
    memset(tmp_friend_data_00555CC0, 0xEE, sizeof tmp_friend_data_00555CC0);
    friend_at(Friend_data, 7, "SEVEN7");
    // Puts a work on list 3, so that the count of 0 below shows the list was emptied.
    tk_eff_set(1, 3, port_slot_of(&tk_eff_dummy));
    EXPECT_EQ(search_init(), port_data_addr_tmp_friend_data_00555CC0);
    EXPECT_EQ(routine_0 + routine_1 + routine_2 + routine_4, 0);
    EXPECT_EQ(routine_3, 2);
    EXPECT_EQ(lobby_decided() + signal2, 0);
    EXPECT_EQ(id_ok[0], r.ok);
    EXPECT_EQ(memcmp(tmp_friend_data_00555CC0, Friend_data, sizeof Friend_data), 0);
    EXPECT_EQ(Work_chain_ctr[3], 0);
  }
}

TEST(lobby_search, the_item_cursor_reads_its_screen_item_and_direction) {
  struct row {
    const char* name;
    int32_t screen;
    uint8_t item;
    uint16_t bits;
    uint8_t key, modifiers;
    int32_t direction;
  };
  // The directions are 1 up, 2 down, 3 left, 4 right, 5 Tab and 6 Tab with either Shift. A pad bit
  // and its arrow key give the same number, and a direction wins over Tab when both come in one
  // frame.
  static const row rows[] = {
      {"up bit", 0, 2, up, 0, 0, 1},           {"up arrow", 0, 2, 0, 0x52, 0, 1},
      {"down bit", 0, 2, down, 0, 0, 2},       {"down arrow", 1, 3, 0, 0x51, 0, 2},
      {"left bit", 0, 6, left, 0, 0, 3},       {"left arrow", 0, 6, 0, 0x50, 0, 3},
      {"right bit", 1, 1, right, 0, 0, 4},     {"right arrow", 1, 1, 0, 0x4F, 0, 4},
      {"Tab", 0, 7, 0, key_tab, 0, 5},         {"Shift+Tab", 1, 5, 0, key_tab, 0x20, 6},
      {"left Shift+Tab", 0, 0, 0, key_tab, shift, 6},
      {"up before Tab", 0, 4, up, key_tab, 0, 1}, {"nothing", 0, 4, 0, 0, 0, 0},
      {"another key", 0, 4, 0, 0x04, 0, 0},
  };
  static constexpr int32_t items[2] = {8, 6};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_screens();
    routine_1 = r.item;
    pad(r.bits);
    kbd[2] = r.key;
    kbd[3] = r.modifiers;
    // In the plain table left from item 6 of the search screen gives (6 + 3) % 8 = 1. Shift+Tab on
    // the message screen gives (5 + 6) % 6 = 5, the same item, so there only the sound shows that
    // the press was taken.
    EXPECT_EQ(Check_InputLever_0032DF60(r.screen), (r.item + r.direction) % items[r.screen]);
    EXPECT_EQ(sound_count, r.direction != 0 ? 1 : 0);
    if (r.direction != 0) EXPECT_EQ(sounds[0], 144);
  }
}

TEST(lobby_search, a_neighbour_outside_the_screen_keeps_the_item) {
  struct row {
    const char* name;
    int32_t screen;
    uint8_t item, answer;
    int32_t expected;
  };
  // The answers lie on both sides of each screen's limit: 7 is taken and 8 refused with eight
  // items, 5 taken and 6 refused with six.
  static const row rows[] = {
      {"search answer 8", 0, 2, 8, 2}, {"search answer 7", 0, 2, 7, 7}, {"message answer 6", 1, 1, 6, 1},
      {"message answer 5", 1, 1, 5, 5}, {"message answer 255", 1, 4, 255, 4},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_screens();
    // The place is 56 bytes per screen, 7 per item and 2 for down: item 4 of the message screen is
    // 56 + 28 + 2 = 86.
    cursor_number_tbl_003DFE80[56 * r.screen + 7 * r.item + 2] = r.answer;
    routine_1 = r.item;
    pad(down);
    EXPECT_EQ(Check_InputLever_0032DF60(r.screen), r.expected);
  }
  // An item byte past the table keeps itself and reads nothing.
  open_screens();
  port_holes_reset();
  // Item 200 would be read at 1402, far past the 112 bytes of the table, so the access is recorded
  // as a hole and the item stays.
  routine_1 = 200;
  pad(down);
  EXPECT_EQ(Check_InputLever_0032DF60(0), 200);
  EXPECT_EQ(port_hole_count, 1);
  routine_1 = 200;
  port_holes_reset();
  // The first frame makes the pieces and the second handles the bad item; together they record one
  // hole and leave the item byte as it is.
  frame(search_move);
  frame(search_move);
  EXPECT_EQ(port_hole_count, 1);
  EXPECT_EQ(routine_1, 200);
}

TEST(lobby_search, the_first_frame_makes_the_screen_pieces) {
  struct row {
    int32_t screen, picture1, picture2;
  };
  static const row rows[] = {{0, 18, 162}, {1, 63, 172}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.screen == 0 ? "search" : "message", i++);
    open_screens();
    EXPECT_EQ(frame(screen_of[r.screen]), 0);
    EXPECT_EQ(routine_0, 1);
    EXPECT_EQ(bg_sets, 1);
    EXPECT_EQ(timer_displays, 1);
    EXPECT_EQ(pieces(tk_eff_dummy, r.picture1) + pieces(tk_eff_dummy, r.picture2), 2);
    auto s = static_cast<int8_t>(r.screen);
    EXPECT_EQ(pieces(tk_eff_mv8, 26, s, 0) + pieces(tk_eff_mv8, 27, s, 1) + pieces(tk_eff_mv8, 26, s, 2), 3);
    // Two pictures and three tk_eff_mv8 pieces make 5, so nothing else was created. The same count
    // after the second frame shows that the pieces are made once.
    EXPECT_EQ(Work_chain_ctr[3], 5);
    // The second frame runs the item: the id item's choose step asks the task bar.
    frame(screen_of[r.screen]);
    EXPECT_EQ(calls[task_bar], 1);
    EXPECT_EQ(Work_chain_ctr[3], 5);
  }
}

TEST(lobby_search, a_request_waits_for_the_absent_lobby_with_its_dialog_open) {
  struct row {
    const char* name;
    int32_t screen;
    uint8_t item;
    int32_t dialog, frames;
    request_kind request;
    int32_t task_bar_calls;
  };
  static const row rows[] = {
      {"search", 0, 2, 53, 20, hall_search, 1},
      {"search's message", 0, 6, 92, 20, koso_message, 1},
      {"site", 0, 7, 114, 62, user_site, 1},
      {"message", 1, 2, 92, 20, koso_message, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    int32_t (*screen)() = screen_of[r.screen];
    open_screens("ABC12");
    on_item(r.screen, r.item);
    // Without a six-character id the confirm is the whole frame's input and does nothing.
    frame(screen, ok, 0x51);
    EXPECT_EQ(routine_1, r.item);
    EXPECT_EQ(routine_2, 0);
    EXPECT_EQ(sound_count + dialog_count + calls[r.request], 0);
    EXPECT_EQ(calls[task_bar], r.task_bar_calls);

    memcpy(SEARCH_ID, "ABC123", 7);
    // id_ok is worked out by this check and not when SEARCH_ID is written, so without the call the
    // confirm would still be refused.
    lobby_id_check();
    frame(screen, ok);
    EXPECT_EQ(routine_2, 1);
    EXPECT_EQ(sound_count, 1);
    EXPECT_EQ(sounds[0], 146);
    EXPECT_EQ(dialog_count, 1);
    EXPECT_EQ(dialogs[0], r.dialog);
    EXPECT_EQ(dialog_no, r.dialog);
    EXPECT_EQ(calls[r.request], 1);
    EXPECT_EQ(lobby_decided(), 1);
    // The dialog must be fully open before sub-step 2 starts to wait; the site item takes 62
    // frames for that, the others 20.
    EXPECT_EQ(until(screen, at_sub2), r.frames);
    EXPECT_EQ(lobby_decided(), 0);
    // Confirm, cancel and down take turns for 300 frames while SearchErrorNo stays 0. None of them
    // may end the wait, close the dialog or send the request again.
    for (int32_t f = 0; f < 300; f++) frame(screen, f % 3 == 0 ? ok : f % 3 == 1 ? cancel : down);
    EXPECT_EQ(routine_2, 2);
    EXPECT_EQ(routine_1, r.item);
    // The sum of 1 is the dialog opened by the confirm, so none was erased and no answer dialog
    // was made.
    EXPECT_EQ(dialog_count + erased_count + free_dialogs, 1);
    EXPECT_EQ(calls[r.request], 1);
  }
}

TEST(lobby_search, an_answer_closes_the_dialog_and_shows_the_answer_text) {
  struct row {
    const char* name;
    uint8_t item, answer;
    int32_t after;
  };
  // The search item takes any nonzero answer tried here as final. The site item tells them apart:
  // 1 shows a text, 2 goes on to the result screen and 3 keeps waiting.
  static const row rows[] = {
      {"search answered", 2, 1, 3}, {"search answered 9", 2, 9, 3},  {"site answered 1", 7, 1, 3},
      {"site answered 2", 7, 2, 5}, {"site answered 3 waits", 7, 3, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_screens();
    on_item(0, r.item);
    frame(search_move, ok);
    until(search_move, at_sub2);
    SearchErrorNo = r.answer;
    frame(search_move);
    EXPECT_EQ(routine_2, r.after);
    EXPECT_EQ(erased_count, r.after == 2 ? 0 : 1);
    if (r.after == 3) {
      EXPECT_EQ(erased[0], dialog_no);
      // Fifteen frames pass with the old dialog erased and the step unchanged; the sixteenth opens
      // the answer text.
      for (int32_t f = 0; f < 15; f++) frame(search_move);
      EXPECT_EQ(routine_2, 3);
      frame(search_move);
      EXPECT_EQ(routine_2, 4);
      EXPECT_EQ(free_dialogs, 1);
      EXPECT_EQ(free_message, 20);
      EXPECT_EQ(free_text, port_data_addr_anser_string);
      // Confirm doesn't close the answer or open it twice.
      for (int32_t f = 0; f < 50; f++) frame(search_move, ok);
      EXPECT_EQ(routine_2, 4);
      EXPECT_EQ(free_dialogs, 1);
    } else if (r.after == 5) {
      // The site answer leads to the result screen on the next frames.
      frame(search_move);
      EXPECT_EQ(routine_0, 2);
      EXPECT_EQ(routine_2, 0);
      frame(search_move);
      EXPECT_EQ(routine_2, 1);
      EXPECT_EQ(pieces(tk_eff_mv7_0032BDA0, 27), 1);
    }
  }
}

TEST(lobby_search, cancel_moves_to_the_leave_item_except_on_it) {
  struct row {
    int32_t screen;
    uint8_t item;
  };
  // Item 3 is the leave item on both screens. Its two rows come last, and there cancel changes
  // nothing and stays silent.
  static const row rows[] = {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {0, 7},
                             {1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {0, 3}, {1, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.screen == 0 ? "search" : "message", i++);
    open_screens();
    on_item(r.screen, r.item);
    frame(screen_of[r.screen], cancel);
    EXPECT_EQ(routine_1, 3);
    EXPECT_EQ(routine_2, 0);
    EXPECT_EQ(sound_count, r.item == 3 ? 0 : 1);
    if (r.item != 3) EXPECT_EQ(sounds[0], 147);
    // Otherwise the item cursor moves: down from the item.
    routine_1 = r.item;
    frame(screen_of[r.screen], down);
    EXPECT_EQ(routine_1, (r.item + 2) % (r.screen == 0 ? 8 : 6));
  }
}

TEST(lobby_search, the_id_and_comment_items_open_the_text_entry_after_17_frames) {
  struct row {
    const char* name;
    int32_t screen;
    uint8_t item;
    uint32_t text;
    int32_t max, kind;
  };
  static const row rows[] = {
      {"search id", 0, 0, port_data_addr_SEARCH_ID, 6, 6},
      {"search comment", 0, 1, port_data_addr_USER_COMMENT, 96, 3},
      {"message id", 1, 0, port_data_addr_SEARCH_ID, 6, 6},
      {"message comment", 1, 1, port_data_addr_USER_COMMENT, 96, 3},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    int32_t (*screen)() = screen_of[r.screen];
    open_screens("ABC12");
    on_item(r.screen, r.item);
    frame(screen, ok);
    EXPECT_EQ(lobby_decided(), 1);
    // The text entry isn't started on the confirm frame; 17 more frames run first, with
    // lobby_decided set until they end.
    EXPECT_EQ(until(screen, at_sub2), 17);
    EXPECT_EQ(lobby_decided(), 0);
    EXPECT_EQ(kb_inits, 1);
    EXPECT_EQ(kb_text, r.text);
    EXPECT_EQ(kb_max, r.max);
    EXPECT_EQ(kb_kind, r.kind);
    // While the entry is open, cancel and down belong to it, so the screen must keep its item and
    // sub-step.
    for (int32_t f = 0; f < 30; f++) frame(screen, f % 2 ? cancel : down);
    EXPECT_EQ(routine_2, 2);
    EXPECT_EQ(routine_1, r.item);
    // The entry ends (cancelled here): the id is checked again whatever the entry left.
    memcpy(SEARCH_ID, "XYZ789", 7);
    kb_answer = -1;
    sound_count = 0;
    frame(screen);
    EXPECT_EQ(routine_2, 0);
    EXPECT_EQ(id_ok[0], r.max == 6 ? 1 : 0);
    EXPECT_EQ(sound_count, 1);
    EXPECT_EQ(sounds[0], 146);
  }
}

TEST(lobby_search, the_leave_item_keeps_the_working_list_and_leaves) {
  for (int32_t s = 0; s < 2; s++) {
    CASE(s == 0 ? "search" : "message", s);
    int32_t (*screen)() = screen_of[s];
    open_screens();
    on_item(s, 3);
    // The change is made in the working copy alone, so the lists can only match below if the
    // confirm writes the copy back to Friend_data.
    friend_at(tmp_friend_data_00555CC0, 3, "NEWONE");
    frame(screen, ok);
    EXPECT_EQ(calls[task_bar], s == 0 ? 1 : 0);
    EXPECT_EQ(memcmp(Friend_data, tmp_friend_data_00555CC0, sizeof Friend_data), 0);
    // Cleared on the confirm frame and set to 1 again by the time the screen has left.
    EXPECT_EQ(Hear_Come_Enable, 0);
    EXPECT_EQ(lobby_decided(), 1);
    EXPECT_EQ(until(screen, at_sub2), 16);
    int32_t results = 0;
    results += frame(screen);
    // The screens leave through different phases, 10 and 2, and neither sends the return request
    // on the frame that changes phase.
    EXPECT_EQ(routine_0, s == 0 ? 10 : 2);
    EXPECT_EQ(calls[hall_return], 0);
    for (int32_t f = 0; f < 3; f++) results += frame(screen, ok);
    // The sum tells the two apart: the search screen gives 0 throughout, while the message
    // screen's four results add up to 3. The return request goes out on each of the three frames.
    EXPECT_EQ(results, s == 0 ? 0 : 3);
    EXPECT_EQ(calls[hall_return], 3);
    EXPECT_EQ(Hear_Come_Enable, 1);
  }
}

TEST(lobby_search, the_result_screen_moves_only_to_a_site_that_allows_it) {
  // A site that allows no move: the notice picture and the return choice only.
  open_screens();
  // Setting the phase by hand skips the search. open_screens left Site_info all zero, which is the
  // site without a move.
  routine_0 = 2;
  frame(search_move);
  EXPECT_EQ(routine_2, 1);
  EXPECT_EQ(routine_1, 1);
  EXPECT_EQ(timer_displays, 1);
  EXPECT_EQ(pieces(tk_eff_mv7_0032BDA0, 27) + pieces(tk_eff_dummy, 39) + pieces(tk_eff_dummy, 168), 3);
  const NET_EFF* notice = piece(tk_eff_dummy, 28);
  ASSERT_TRUE(notice != nullptr);
  EXPECT_EQ(notice->x, -151.0f);
  EXPECT_EQ(notice->y, -160.0f);
  EXPECT_EQ(notice->z, 3.15f);
  EXPECT_EQ(notice->sx, 0.6f);
  EXPECT_EQ(notice->sy, 1.2f);
  EXPECT_EQ(notice->sz, 1.0f);
  EXPECT_TRUE((notice->flags & eff_scaled) != 0);
  sound_count = 0;
  // Left by pad and by key would reach choice 0, which isn't offered here, so the choice stays at
  // 1 and no sound plays.
  frame(search_move, left);
  frame(search_move, 0, 0x50);
  EXPECT_EQ(routine_1, 1);
  EXPECT_EQ(sound_count, 0);
  frame(search_move, ok);
  EXPECT_EQ(routine_2, 6);
  EXPECT_EQ(lobby_decided(), 1);
  // The return request starts on the sixteenth frame after the confirm and is then made on every
  // frame, so four more frames give four calls.
  for (int32_t f = 0; f < 15; f++) frame(search_move);
  EXPECT_EQ(calls[battle_apply], 0);
  for (int32_t f = 0; f < 4; f++) frame(search_move);
  EXPECT_EQ(calls[battle_apply], 4);

  // A site that allows it: both choices, and the move waits for the lobby.
  open_screens();
  const uint16_t site[3] = {1, 1, 5};
  // Site_info is filled before the phase is set, because the result screen's first frame decides
  // from it whether choice 0 is offered and the notice left out.
  memcpy(Site_info, site, sizeof site);
  routine_0 = 2;
  frame(search_move);
  EXPECT_EQ(routine_1, 0);
  EXPECT_TRUE(piece(tk_eff_dummy, 28) == nullptr);
  struct step {
    uint16_t bits;
    uint8_t key;
    uint8_t choice;
    int32_t sound;
  };
  // Cancel doesn't leave the screen but goes to choice 1, with its own sound 147, and plays that
  // sound even when the choice is already 1, as in the sixth step.
  static const step steps[] = {{right, 0, 1, 144}, {left, 0, 0, 144}, {0, 0x4F, 1, 144}, {0, 0x50, 0, 144},
                               {right, 0, 1, 144}, {cancel, 0, 1, 147}, {left, 0, 0, 144}, {cancel, 0, 1, 147}};
  int32_t k = 0;
  for (const step& s : steps) {
    CASE("choice step", k++);
    // Emptied for each step, so that sounds[0] is the sound of this press.
    sound_count = 0;
    frame(search_move, s.bits, s.key);
    EXPECT_EQ(routine_1, s.choice);
    EXPECT_EQ(sounds[0], s.sound);
  }
  frame(search_move, left);
  frame(search_move, ok);
  EXPECT_EQ(routine_2, 2);
  EXPECT_EQ(dialogs[0], 52);
  EXPECT_EQ(dialog_no, 52);
  EXPECT_EQ(calls[site_movement], 1);
  // The dialog needs 62 frames, as for the site item: after 61 the sub-step is still 2 and the
  // next frame starts the wait.
  for (int32_t f = 0; f < 61; f++) frame(search_move);
  EXPECT_EQ(routine_2, 2);
  frame(search_move);
  EXPECT_EQ(routine_2, 3);
  // Confirm can't end the wait; only the answer set below does.
  for (int32_t f = 0; f < 100; f++) frame(search_move, ok);
  EXPECT_EQ(routine_2, 3);
  SearchErrorNo = 1;
  frame(search_move);
  EXPECT_EQ(routine_2, 4);
  EXPECT_EQ(erased[0], 52);
  for (int32_t f = 0; f < 16; f++) frame(search_move);
  EXPECT_EQ(routine_2, 5);
  EXPECT_EQ(free_message, 20);
  // One movement request in the whole run, and no return request beside it.
  EXPECT_EQ(calls[site_movement] + calls[battle_apply], 1);
}

TEST(lobby_search, the_menu_description_is_the_network_menu_choice_s_pair) {
  open_screens();
  // The menu choice is the index into the table of text pairs, so 2 selects the entry filled on
  // the next line.
  sys_u8(7) = 2;
  menu_mes_tbl_00382540[2] = text_pair("LINE ONE", "LINE 2X");
  text_count = 0;
  EXPECT_EQ(message_disp(), 0);
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[0].text, "LINE ONE");
  EXPECT_EQ(texts[0].x, 280.0f);
  EXPECT_EQ(texts[0].y, 372.0f);
  EXPECT_STREQ(texts[1].text, "LINE 2X");
  // The second text is one character shorter and starts 10 further right. Both places fit lines
  // centred on 360 at 10 per character: 360 - 80 = 280 and 360 - 70 = 290.
  EXPECT_EQ(texts[1].x, 290.0f);
  EXPECT_EQ(texts[1].y, 400.0f);
  EXPECT_EQ(texts[1].depth, 11.91f);
}
