// The lobby's top menu, the news viewer and the invitation menu against their record, with the
// invitation and news counts set by the test: items, pieces, paging at the ends, the confirm
// dialog and the answer's timing.
#include "tests/module/net/lobby_menus_fixture.h"

using namespace lobby_test;

namespace {

constexpr uint16_t up = 0x1, down = 0x2, right = 0x8, ok = 0x20, back = 0x10;

// The counts are set after fresh_lobby and before the first frame, so the frame that opens the
// menu already works with them. That frame has run when this returns, so a caller finds the first
// pieces made and its next frame is the first one with input.
void open_invitations(uint8_t buttons, uint8_t pages) {
  fresh_lobby();
  invitation_button_suu = buttons;
  invitation_page_suu = pages;
  frame(nwSetMenu_Invitation);
}

}  // namespace

TEST(lobby_top, invitations_add_the_fifth_item_and_its_picture) {
  struct row {
    const char* name;
    uint8_t pages;
    int32_t invitation_pieces;
    uint8_t last;
  };
  // The last column is the highest cursor position, so 3 means four items and 4 means five. Any
  // nonzero page count adds one item and one piece of part 146, so two pages still give one
  // picture.
  static const row rows[] = {{"no invitations", 0, 0, 3}, {"two pages", 2, 1, 4}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_lobby();
    invitation_page_suu = r.pages;
    lobby_cursor[0] = 0;
    frame(nwSetMenu_LobbyTop);
    EXPECT_EQ(pieces(146), r.invitation_pieces);
    EXPECT_EQ(pieces(147) + pieces(179) + pieces(15) + pieces(26), 4);
    EXPECT_EQ(piece(26)->link, port_data_addr_network_work);
    EXPECT_EQ(timer_objects, 1);
    // Six presses are more than either menu has steps, so the cursor has to stop at the last item
    // and not wrap: with last = 3, three presses move it and three do nothing.
    for (int32_t k = 0; k < 6; k++) frame(nwSetMenu_LobbyTop, down);
    EXPECT_EQ(lobby_cursor[0], r.last);
    EXPECT_EQ(rec()->cursor, r.last);
    // Back answers on the frame of the press and without sound 147, unlike the news and invitation
    // menus below, which play it once.
    EXPECT_EQ(frame(nwSetMenu_LobbyTop, back), -1);
    EXPECT_EQ(sounds_of(147), 0);
    // One step up first, so the decided item is last - 1 (2 or 3) and the result can't be mistaken
    // for the end of the list.
    frame(nwSetMenu_LobbyTop, up);
    frame(nwSetMenu_LobbyTop, ok);
    int32_t result = -9;
    EXPECT_EQ(frames_to_result(nwSetMenu_LobbyTop, &result), 16);
    EXPECT_EQ(result, r.last - 1);
  }
}

TEST(information_menu, the_cursor_moves_over_the_news_and_both_ways_out_return_0) {
  struct row {
    const char* name;
    uint8_t news;
    int32_t titles;
    uint8_t last;
  };
  // A count beyond the four titles counts as 4.
  static const row rows[] = {{"none", 0, 0, 0}, {"one", 1, 1, 0}, {"three", 3, 3, 2}, {"nine", 9, 4, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_lobby();
    news_suu = r.news;
    static const int16_t titles[] = {157, 158, 159, 160};
    // The table of title parts is filled with known, distinct numbers so that each title can be
    // looked up by its part and its kind checked against its place.
    memcpy(info_char_tbl__52, titles, sizeof titles);
    frame(nwSetMenu_Infomation);
    int32_t made = 0;
    for (int32_t t = 0; t < 4; t++) {
      made += pieces(titles[t]);
      if (NET_EFF* e = piece(titles[t])) EXPECT_EQ(e->kind, t);
    }
    EXPECT_EQ(made, r.titles);
    EXPECT_EQ(pieces(148) + pieces(180) + pieces(26), 3);
    // Each move takes a frame for the pieces (decided 2), then the menu listens again.
    int32_t moves = 0;
    // Five presses exceed the three moves four titles allow. A press at the end leaves step at 1,
    // so it isn't counted: three titles give two moves, and none or one give no move.
    for (int32_t k = 0; k < 5; k++) {
      frame(nwSetMenu_Infomation, right);
      if (rec()->step == 2) {
        moves++;
        frame(nwSetMenu_Infomation);
        EXPECT_EQ(rec()->decided, 2);
        frame(nwSetMenu_Infomation);
        EXPECT_EQ(rec()->decided, 0);
        EXPECT_EQ(rec()->step, 1);
      }
    }
    EXPECT_EQ(moves, r.last);
    EXPECT_EQ(rec()->cursor, r.last);
    // The number is the same in each row although every move runs two more frames. The task bar is
    // asked only on the five frames that listen for a press, not on the opening frame or while a
    // move is carried out.
    EXPECT_EQ(task_bars, 5);
    EXPECT_EQ(frame(nwSetMenu_Infomation, back), 0);
    EXPECT_EQ(sounds_of(147), 1);
  }
  fresh_lobby();
  frame(nwSetMenu_Infomation);
  frame(nwSetMenu_Infomation, ok);
  int32_t result = -9;
  // Deciding gives the same 0 as back, but only after 17 frames, where back gives it at once.
  EXPECT_EQ(frames_to_result(nwSetMenu_Infomation, &result), 17);
  EXPECT_EQ(result, 0);
}

TEST(invitation_menu, the_cursor_pages_at_the_ends_of_a_page_and_stops_at_the_ends_of_the_list) {
  open_invitations(3, 3);
  EXPECT_EQ(pieces(156) + pieces(56), 2);
  EXPECT_EQ(piece(56)->link, port_data_addr_network_work);
  // Up on button 0 of page 0: nothing, not even the sound.
  frame(nwSetMenu_Invitation, up);
  EXPECT_EQ(rec()->cursor, 0);
  EXPECT_EQ(sound_count, 0);
  struct step {
    uint16_t press;
    uint8_t page, cursor;
    int32_t asked;  // the page text asked for, -1 none
  };
  // Three buttons on each of three pages. The third down leaves page 0 button 2 for page 1 button
  // 0 and asks for text 1; up from page 2 button 0 lands on the last button of page 1, not the
  // first. Moves within a page ask for nothing.
  static const step steps[] = {
      {down, 0, 1, -1}, {down, 0, 2, -1}, {down, 1, 0, 1}, {down, 1, 1, -1}, {down, 1, 2, -1},
      {down, 2, 0, 2},  {down, 2, 1, -1}, {down, 2, 2, -1}, {down, 2, 2, -1}, {up, 2, 1, -1},
      {up, 2, 0, -1},   {up, 1, 2, 1},    {up, 1, 1, -1},
  };
  int32_t k = 0;
  for (const step& s : steps) {
    // k is raised here, before the checks, so the ninth row is k == 9 further down.
    CASE("press", k++);
    request_count = sound_count = 0;
    frame(nwSetMenu_Invitation, s.press);
    // A press that leaves the menu in step 2 needs one more frame before page and cursor are
    // compared.
    if (rec()->step == 2) frame(nwSetMenu_Invitation);
    EXPECT_EQ(rec()->page, s.page);
    EXPECT_EQ(rec()->cursor, s.cursor);
    EXPECT_EQ(request_count, s.asked >= 0 ? 1 : 0);
    if (s.asked >= 0) EXPECT_EQ(requests[0].arg, s.asked);
    // Down on the last button of the last page plays nothing.
    bool stuck = k == 9;
    EXPECT_EQ(sound_count, stuck ? 0 : 1);
  }
  // A page that comes with no buttons: decide is ignored, paging up puts the cursor on 0.
  invitation_button_suu = 0;
  frame(nwSetMenu_Invitation, ok);
  EXPECT_EQ(rec()->step, 1);
  EXPECT_EQ(frame(nwSetMenu_Invitation, back), -2);
  EXPECT_EQ(sounds_of(147), 1);
}

TEST(invitation_menu, the_confirm_starts_on_no_and_only_yes_sends_the_button_then_shows_the_answer) {
  struct row {
    const char* name;
    uint16_t press;
    bool yes, sent;
  };
  // The cancel row moves to yes first, so it shows that back sends nothing even with yes chosen.
  static const row rows[] = {{"no", ok, false, false}, {"yes", ok, true, true}, {"cancel", back, true, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_invitations(4, 1);
    // The button's value differs from its position, so the request below must carry 0x42 and not
    // 2.
    invitation_button[2] = 0x42;
    rec()->cursor = 2;
    frame(nwSetMenu_Invitation, ok);
    EXPECT_EQ(sounds_of(146), 1);
    EXPECT_EQ(until_step(nwSetMenu_Invitation, 4), 17);
    frame(nwSetMenu_Invitation);
    EXPECT_EQ(free_dialog_id, 20);
    // The confirm texts lie 768 bytes apart, so button 2 has its text at offset 1536.
    EXPECT_EQ(free_text, port_data_addr_invitation_certify_string + 2 * 768);
    EXPECT_EQ(free_answer, port_data_addr_network_work + 10);
    // 1 is no; the press of up below moves the answer to yes.
    EXPECT_EQ(rec()->answer, 1);
    while (rec()->sub_step != 2) frame(nwSetMenu_Invitation);
    if (r.yes) frame(nwSetMenu_Invitation, up);
    frame(nwSetMenu_Invitation, r.press);
    int32_t n = until_step(nwSetMenu_Invitation, r.sent ? 5 : 1);
    // After back the menu is in step 1 again on the press frame itself, hence 0; a decided answer,
    // yes or no, takes 30 frames.
    EXPECT_EQ(n, r.press == back ? 0 : 30);
    EXPECT_EQ(erased_count, 1);
    EXPECT_EQ(erased[0], 20);
    EXPECT_EQ(requests_named("nwReq_InvitationRequest"), r.sent ? 1 : 0);
    // The rows without a request are finished here, since their menu is back in step 1 and no
    // answer dialog follows.
    if (!r.sent) continue;
    EXPECT_EQ(requests[0].arg, 0x42);
    // The answer: 32 frames to open, 120 shown, 12 to close.
    int32_t answered = until_step(nwSetMenu_Invitation, 1);
    EXPECT_EQ(free_dialogs, 2);
    EXPECT_EQ(free_text, port_data_addr_anser_string);
    // The sum is 168: each of the three stages counts one frame more than its length, and one
    // frame comes before them.
    EXPECT_EQ(answered, 1 + 33 + 121 + 13);
    EXPECT_EQ(erased_count, 2);
  }
}
