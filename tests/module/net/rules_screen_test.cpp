// The rules and regulations screen: the index and its sections' pages, its closing in and out of
// the lobby, and the regulations (delivered here by the test) with their agree and decline roads.
#include "tests/module/net/select_screens_fixture.h"

using namespace ss_test;

namespace {

// In the tests below it gives -1 while the screen is open, 0 once it has closed or the regulations
// were agreed to, and 1 once they were declined.
int32_t rules(uint32_t a) { return nwSetMenu_RulesAndRegulation(a); }

// Opened (21 frames of wait, the load, the pieces) and on its first page's idle state.
void open_rules(uint8_t mode = 0, uint32_t regulations = 0) {
  // The reset comes first, as it would undo the settings. The count and the mode must then be in
  // place before the first frame, because the screen chooses its pieces and its first view from
  // them.
  fresh_screens();
  reguration_read_num = regulations;
  work()->mode = mode;
  frames(rules, 23);
  frame(rules);
}

int32_t pieces_of(int16_t part) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) n += net_eff(work_at(a))->part == part ? 1 : 0;
  return n;
}

int32_t sounds_of(int32_t id) { return count_of(sounds, sound_count, id); }

// From the regulations list onto the agree or decline line.
void to_answer_line(uint8_t regulations) {
  // Works from the first regulation, where open_rules leaves the cursor in mode 1. With two
  // regulations the first press goes to the second one and the next press onto the answer line.
  for (uint8_t i = 0; i < regulations; i++) frame(rules, 0x2);
}

}  // namespace

TEST(rules_screen, without_regulations_the_index_stops_at_15_and_makes_no_piece_33) {
  open_rules();
  NW_MENU_WORK* w = work();
  EXPECT_EQ(w->step, 1);
  EXPECT_EQ(w->view, 0);
  ASSERT_EQ(fade_count, 1);
  EXPECT_EQ(fades[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(fades[0].frames, 60u);
  EXPECT_EQ(pieces_of(33), 0);
  EXPECT_EQ(pieces_of(4), 1);
  // Twenty presses are more than the index has rows, so this shows that the cursor stops at the
  // last row and does not wrap.
  for (int i = 0; i < 20; i++) frame(rules, 0x2);
  EXPECT_EQ(w->page, 15);
  EXPECT_EQ(w->decided, 1);

  CASE("delivered regulations", 1);
  open_rules(0, 2);
  EXPECT_EQ(pieces_of(33), 1);
  for (int i = 0; i < 20; i++) frame(rules, 0x2);
  EXPECT_EQ(work()->page, 16);
}

TEST(rules_screen, a_section_opens_on_its_page_count_and_pages_within_it) {
  open_rules();
  NW_MENU_WORK* w = work();
  for (int i = 0; i < 5; i++) frame(rules, 0x2);
  frame(rules, net_pad_ok);
  EXPECT_EQ(sounds_of(146), 1);
  frames(rules, 16);
  EXPECT_EQ(w->sub_step, 0);
  // The press sets the timer and 16 frames bring it to 0. The page opens only on the frame after
  // that.
  frame(rules);  // the 16-frame timer goes below 0
  EXPECT_EQ(w->sub_step, 1);
  EXPECT_EQ(w->view, 1);
  EXPECT_EQ(w->decided2, 1);
  EXPECT_EQ(w->cursor, 2);  // section 5: 1 + 5 % 4 pages
  frame(rules);
  // Four presses on a section of two pages stop at page index 1.
  for (int i = 0; i < 4; i++) frame(rules, 0x2);
  EXPECT_EQ(w->cursor2, 1);
  frame(rules, net_pad_cancel);
  EXPECT_EQ(w->sub_step, 0);
  EXPECT_EQ(sounds_of(147), 1);
  // The sub-step changes on the press itself, but the view follows one frame later. The index
  // comes back on row 5, from which the section was opened.
  frame(rules);
  EXPECT_EQ(w->view, 0);
  EXPECT_EQ(w->decided2, 0);
  EXPECT_EQ(w->page, 5);
}

TEST(rules_screen, back_on_the_index_closes_with_a_fade_or_in_the_lobby_without_one) {
  open_rules();
  frame(rules, net_pad_cancel);
  EXPECT_EQ(work()->step, 2);
  // The fade lasts 40 frames and the screen keeps giving -1 throughout. The 0 comes only on the
  // frame after step 3 is set.
  EXPECT_EQ(frames(rules, 40), -1);
  EXPECT_EQ(fades[fade_count - 1].frames, 40u);
  EXPECT_EQ(fades[fade_count - 1].kind, 1);
  EXPECT_EQ(work()->step, 2);
  EXPECT_EQ(frame(rules), -1);
  EXPECT_EQ(work()->step, 3);  // on the frame the countdown reached 0
  EXPECT_EQ(frame(rules), 0);

  CASE("in the lobby", 1);
  fresh_screens();
  // Set between the reset and the first frame, which is why this case cannot use open_rules. The
  // 24 frames are the same 23 + 1 as there.
  COM_R_No_0 = 3;
  frames(rules, 24);
  EXPECT_EQ(fades[0].colour, 0xFF000000u);
  EXPECT_EQ(fades[0].kind, 1);
  EXPECT_EQ(fades[1].frames, 20u);
  EXPECT_EQ(fades[1].kind, 0);
  // Opening has already recorded fades, so the count is kept here to show that closing adds none.
  int32_t before = fade_count;
  frame(rules, net_pad_cancel);
  EXPECT_EQ(frame(rules), -1);
  EXPECT_EQ(frame(rules), -1);
  EXPECT_EQ(frame(rules), 0);
  EXPECT_EQ(fade_count, before);
}

TEST(rules_screen, the_answer_line_moves_to_decline_on_back_only_from_agree) {
  open_rules(1, 2);
  NW_MENU_WORK* w = work();
  EXPECT_EQ(w->sub_step, 2);
  EXPECT_EQ(w->view, 2);
  frame(rules, net_pad_cancel);  // the regulations must be answered: back does nothing
  EXPECT_EQ(w->step, 1);
  EXPECT_EQ(w->sub_step, 2);
  to_answer_line(2);
  EXPECT_EQ(w->view, 3);
  EXPECT_EQ(w->sub_step2, 3);
  // The line is entered on decline, which is 1; agree is 0. A hurried confirm therefore does not
  // agree.
  EXPECT_EQ(w->cursor2, 1);
  // Back on decline has nowhere to go and must make no sound. From agree, further down, it moves
  // to decline and adds exactly one.
  int32_t backs = sounds_of(147);
  frame(rules, net_pad_cancel);
  EXPECT_EQ(sounds_of(147), backs);
  frame(rules, 0x4);
  EXPECT_EQ(w->cursor2, 0);
  frame(rules, net_pad_cancel);
  EXPECT_EQ(w->cursor2, 1);
  EXPECT_EQ(sounds_of(147), backs + 1);
  frame(rules, 0x1);  // up leaves the line for the last regulation
  EXPECT_EQ(w->view, 2);
  EXPECT_EQ(w->sub_step2, 1);
  EXPECT_EQ(w->cursor, 1);
}

TEST(rules_screen, declining_needs_yes_in_dialog_38_and_two_16_frame_timers) {
  open_rules(1, 2);
  NW_MENU_WORK* w = work();
  to_answer_line(2);
  frame(rules, net_pad_ok);
  EXPECT_EQ(w->sub_step2, 5);
  frames(rules, 18);  // 16 frames, then below 0
  ASSERT_EQ(dialog_count, 1);
  EXPECT_EQ(dialogs[0], 38);
  // The dialog starts on no, which is 1, so yes always takes a press of up first.
  EXPECT_EQ(w->answer, 1);
  // The dialog takes an answer only after these frames, when the result has reached 3.
  frames(rules, 33);
  EXPECT_EQ(w->result, 3);
  frame(rules, 0x1);
  EXPECT_EQ(w->answer, 0);
  frame(rules, net_pad_ok);
  EXPECT_EQ(dialog_signal, 1);
  EXPECT_EQ(frames(rules, 17), -1);
  EXPECT_EQ(w->result, 5);
  EXPECT_EQ(frames(rules, 16), -1);
  EXPECT_EQ(w->step, 1);  // not yet: the second timer runs
  frame(rules);
  EXPECT_EQ(w->step, 4);
  // The answer stays at 1 on later calls, so a caller may ask again.
  for (int i = 0; i < 3; i++) EXPECT_EQ(frame(rules), 1);
  EXPECT_EQ(erased_count, 0);

  CASE("no in dialog 38", 1);
  open_rules(1, 1);
  to_answer_line(1);
  frame(rules, net_pad_ok);
  // The same waits as above: 18 frames until the dialog opens and 33 until it takes an answer.
  frames(rules, 18 + 33);
  frame(rules, net_pad_ok);  // no
  frames(rules, 17);
  // No leads back to the answer line and closes the dialog, whereas yes leaves it open.
  EXPECT_EQ(work()->sub_step2, 3);
  ASSERT_EQ(erased_count, 1);
  EXPECT_EQ(erased[0], 38);
}

TEST(rules_screen, agreeing_ends_on_yes_in_dialog_25_without_closing_it) {
  open_rules(1, 1);
  NW_MENU_WORK* w = work();
  to_answer_line(1);
  frame(rules, 0x4);
  frame(rules, net_pad_ok);
  EXPECT_EQ(w->sub_step2, 4);
  frames(rules, 18 + 33);
  ASSERT_EQ(dialog_count, 1);
  EXPECT_EQ(dialogs[0], 25);
  frame(rules, 0x1);
  frame(rules, net_pad_ok);
  // Agreeing runs one 16-frame timer after the yes, where declining runs two.
  frames(rules, 16);
  EXPECT_EQ(w->step, 1);
  frame(rules);
  EXPECT_EQ(w->step, 3);
  EXPECT_EQ(frame(rules), 0);
  EXPECT_EQ(erased_count, 0);

  CASE("no in dialog 25", 1);
  open_rules(1, 1);
  to_answer_line(1);
  frame(rules, 0x4);
  frame(rules, net_pad_ok);
  frames(rules, 18 + 33);
  frame(rules, net_pad_ok);
  frames(rules, 17);
  EXPECT_EQ(work()->sub_step2, 3);
  EXPECT_EQ(erased[0], 25);
}

TEST(rules_screen, more_regulations_than_the_buffers_hold_count_as_ten) {
  // The 200 count as ten, on rows 0 to 9, so the tenth press reaches the answer line at cursor 10
  // and the other twenty must not go past it.
  open_rules(1, 200);
  for (int i = 0; i < 30; i++) frame(rules, 0x2);
  EXPECT_EQ(work()->cursor, 10);
  EXPECT_EQ(work()->view, 3);
}
