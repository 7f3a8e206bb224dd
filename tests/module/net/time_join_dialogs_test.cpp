// The invitation, the play-time clock, the join marks and the two dialogs' pieces.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// Calls past the 64th are still counted but not stored, so a test may index by clock_calls only
// while it stays within 64.
float clock_alphas[64];
int32_t clock_calls;
void rec_clock(float alpha) {
  if (clock_calls < 64) clock_alphas[clock_calls] = alpha;
  clock_calls++;
}

// Sets every global that the pieces here read back to a known value, and is called again for each
// case, since a piece or text left from the last one would spoil the counts.
void fresh_pieces() {
  fresh();
  port_test::bind(net_call::net_time_str, &rec_clock);
  clock_calls = 0;
  // The clock lives only while this is nonzero; at 0 it releases itself.
  net_time_flag = 1;
  memset(LOBBY_JOIN, 0, sizeof LOBBY_JOIN);
  wait_join = 0;
  COM_R_No_1 = 0;
  Wait_cancel_flag = PS_shot_flag = 0;
  memset(invitation_tag_buffer, 0, sizeof invitation_tag_buffer);
  invitation_title[0] = 320.0f;
  invitation_title[2] = 200.0f;
  invitation_title[3] = 360.0f;
  // The join marks' places are x, y pairs: item 1 stands at 30, 40.
  for (int i = 0; i < 6; i++) pppos_tbl[i] = 10.0f * (i + 1);
  // The match cursor's x by choice, -60 for 0 and 60 for 1. The countdown cursor takes its own
  // from dialog_pos_tbl3, where choice 2 is -90 + 120 = 30.
  dialog_pos_tbl2[0] = -60.0f;
  dialog_pos_tbl2[1] = 60.0f;
  for (int i = 0; i < 4; i++) dialog_pos_tbl3[i] = -90.0f + 60.0f * i;
  strcpy(reinterpret_cast<char*>(anon_66_003E00D0), "ALONE");
  strcpy(reinterpret_cast<char*>(anon_67_003E00D8), "PARTNER");
  strcpy(reinterpret_cast<char*>(anon_76_003E00E0), "%d");
}

// The countdown is a 16-bit number of frames at byte 8 of a byte buffer, so it is copied in and
// not stored through a cast pointer.
void countdown(int16_t frames_left) { memcpy(dcon_tk_w + 8, &frames_left, sizeof frames_left); }

// The dialog pieces get this byte's address as their link and follow it while they run.
uint8_t choice;

}  // namespace

// Half the text's width is taken off the centre at 320: ten characters are 120 units wide, so x =
// 320 - 60 = 260, and an empty text stays at 320.
TEST(net_time_dialogs, the_invitation_centres_its_first_text_at_12_units_a_character) {
  const struct {
    const char* first;
    float x;
  } cases[] = {{"0123456789", 260.0f}, {"", 320.0f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("invitation", k++);
    fresh_pieces();
    strcpy(reinterpret_cast<char*>(invitation_tag_buffer), c.first);
    // No zero byte ends the second text within its 64 bytes, so its length has to be bounded by
    // the field.
    memset(invitation_tag_buffer + 64, 'S', 64);  // the second text fills its 64 bytes
    make(&tk_eff_invitaion);
    frames(1);
    ASSERT_EQ(text_count, 2);
    EXPECT_STREQ(texts[0].text, c.first);
    EXPECT_EQ(texts[0].x, c.x);
    EXPECT_EQ(texts[0].y, 327.0f);
    EXPECT_EQ(texts[0].depth, 1245.0f);
    EXPECT_EQ(texts[1].x, 200.0f);
    EXPECT_EQ(texts[1].y, 360.0f);
  }
}

TEST(net_time_dialogs, the_clock_waits_120_quiet_frames_fades_in_and_out_with_the_pad) {
  fresh_pieces();
  NET_EFF* e = make(&net_time_move);
  // Cleared by hand, so that the 1 seen later must have been set by the clock.
  e->shown = 0;
  // 100 frames fall short of the wait, so the key press comes while the count is still running.
  frames(100);
  press(0);
  tk_dc_sw[0] = 1;  // held: the wait starts over
  frames(1);
  tk_dc_sw[0] = 0;
  frames(120);
  EXPECT_EQ(e->step, 0);
  frames(1);  // the 120th quiet frame of the new wait
  EXPECT_EQ(e->step, 1);
  EXPECT_EQ(clock_calls, 0);
  frames(16);
  EXPECT_EQ(e->shown, 1);
  ASSERT_EQ(clock_calls, 16);
  for (int i = 0; i < 16; i++) {
    CASE("fade in", i);
    // The fade goes from 1/16 to 16/16. Sixteenths are exact in a float, so the values can be
    // compared directly.
    EXPECT_EQ(clock_alphas[i], (i + 1) / 16.0f);
  }
  CASE(nullptr, 0);
  frames(3);
  // Index 18 is the third full frame after the 16 of the fade.
  EXPECT_EQ(clock_alphas[18], 1.0f);
  tk_dc_sw[1] = 0x80;
  frames(1);
  tk_dc_sw[1] = 0;
  EXPECT_EQ(e->step, 2);
  // Restarting the count makes index 0 the first frame of the fade out, with 15/16.
  clock_calls = 0;
  frames(16);
  ASSERT_EQ(clock_calls, 16);
  for (int i = 0; i < 16; i++) {
    CASE("fade out", i);
    EXPECT_EQ(clock_alphas[i], (15 - i) / 16.0f);
  }
  CASE(nullptr, 0);
  // The last frame of the fade draws with alpha 0 and the piece still counts as shown; the next
  // one hides it and goes back to the wait.
  EXPECT_EQ(e->shown, 1);
  frames(1);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 0);
}

TEST(net_time_dialogs, a_busy_task_hides_the_shown_clock_at_once_but_not_a_fade) {
  fresh_pieces();
  NET_EFF* e = make(&net_time_move);
  // 121 frames of waiting and the first of the fade. With the 4 and 3 below, 8 fade frames are
  // done when the shown flag is checked.
  frames(122);
  EXPECT_EQ(e->step, 1);
  frames(4);
  TASK_ACT_FLAG = 1;
  frames(3);  // fading in: it goes on
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->sub_step, 1);
  // Eight of these finish the 16 frames of the fade; the ninth finds the busy task and hides the
  // clock, with a last draw at alpha 0.
  frames(9);  // the fade's end, then the first shown frame finds the task
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 0);
  EXPECT_EQ(clock_alphas[clock_calls - 1], 0.0f);
  // While the task runs the wait does not count.
  frames(200);
  EXPECT_EQ(e->step, 0);
  // The clock flag's end releases it that frame, whatever its step.
  net_time_flag = 0;
  frames(1);
  EXPECT_FALSE(live(e));
}

// Only item 0 also looks at the wait: it needs 2 in step 3 but 1 is enough in step 4. Item 1 stays
// hidden even with a wait of 5 and shows once its own LOBBY_JOIN entry is nonzero.
TEST(net_time_dialogs, the_join_marks_show_for_their_lobby_or_the_wait) {
  const struct {
    int8_t item;
    uint8_t step;
    uint16_t wait, join;
    bool shown;
  } cases[] = {{0, 3, 1, 0, false}, {0, 3, 2, 0, true}, {0, 4, 1, 0, true}, {0, 4, 0, 0, false},
               {1, 3, 5, 0, false}, {1, 3, 0, 1, true}, {2, 0, 0, 3, true}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("join mark", k++);
    fresh_pieces();
    COM_R_No_1 = c.step;
    wait_join = c.wait;
    LOBBY_JOIN[c.item] = c.join;
    NET_EFF* e = make(&tk_eff_mv7, 0, 0, c.item);
    e->shown = 0;
    frames(1);
    EXPECT_EQ(e->shown != 0, c.shown);
    EXPECT_EQ(e->x, 10.0f + 20.0f * c.item);
    EXPECT_EQ(e->y, 20.0f + 20.0f * c.item);
    EXPECT_EQ(e->z, 2.0f);
  }
}

TEST(net_time_dialogs, the_match_panels_and_cursor_come_in_on_their_32nd_frame_and_go_at_12) {
  const struct {
    uint16_t join;
    const char* text;
    int32_t colour;
  } cases[] = {{1, "ALONE", 3}, {2, "PARTNER", 24}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("lobby join", k++);
    fresh_pieces();
    LOBBY_JOIN[2] = c.join;
    choice = 1;
    // Kind carries the lobby's index, 2 here, and item tells the two panels apart. Only one text
    // is expected from the pair.
    NET_EFF* panel0 = make(&tk_dialog_mv02_0032E100, port_addr(&choice), 2, 0);
    NET_EFF* panel1 = make(&tk_dialog_mv02_0032E100, port_addr(&choice), 2, 1);
    NET_EFF* cursor = make(&tk_dialog_mv03_0032E240, port_addr(&choice));
    frames(31);
    // Adding the flags checks all three at once: 0 means none is shown, 3 means all are.
    EXPECT_EQ(panel0->shown + panel1->shown + cursor->shown, 0);
    EXPECT_EQ(text_count, 0);
    frames(1);
    EXPECT_EQ(panel0->shown + panel1->shown + cursor->shown, 3);
    ASSERT_EQ(text_count, 1);
    EXPECT_STREQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].colour, c.colour);
    EXPECT_EQ(texts[0].x, 284.0f);
    EXPECT_EQ(texts[0].depth, 2.0f);
    EXPECT_EQ(cursor->x, 60.0f);
    EXPECT_EQ(cursor->y, -130.0f);
    EXPECT_EQ(cursor->sx, 1.3f);
    // The cursor reads the choice each frame, so it moves on the very next one.
    choice = 0;
    frames(1);
    EXPECT_EQ(cursor->x, -60.0f);
    dialog_flag = 12;
    frames(1);
    EXPECT_FALSE(live(panel0) || live(panel1) || live(cursor));
  }
}

TEST(net_time_dialogs, a_cancel_request_blinks_the_match_cursor_and_2_blinks_twice_then_waits_for_its_flag) {
  fresh_pieces();
  NET_EFF* e = make(&tk_dialog_mv03_0032E240, port_addr(&choice));
  frames(32);
  Wait_cancel_flag = 1;
  frames(1);
  EXPECT_EQ(e->step, 3);
  frames(1);  // the blink starts: counter 16
  EXPECT_EQ(e->counter, 16);
  frames(1);
  EXPECT_EQ(e->counter, 15);
  // The frame that changes from step 3 to step 4 runs both blinks, so the counter drops by two,
  // from 15 to 13.
  Wait_cancel_flag = 2;
  frames(1);  // step 3's blink and step 4's in one frame
  EXPECT_EQ(e->step, 4);
  EXPECT_EQ(e->counter, 13);
  // 30 frames go well past the end of the blink, so the piece is now held only by dialog_flag,
  // which has to equal its item.
  frames(30);
  EXPECT_TRUE(live(e));
  dialog_flag = 0;  // its item
  frames(1);
  EXPECT_FALSE(live(e));
  // A cancel request withdrawn goes back to pulsing.
  fresh_pieces();
  e = make(&tk_dialog_mv03_0032E240, port_addr(&choice));
  frames(32);
  Wait_cancel_flag = 1;
  frames(2);
  // Back in step 2 the state is 0, so the pulse starts afresh and does not carry on from the
  // blink.
  Wait_cancel_flag = 0;
  frames(1);
  EXPECT_EQ(e->step, 2);
  EXPECT_EQ(e->state, 0);
}

// Sixty frames make a second and the division drops the rest: 599 gives 9. For -30 it rounds
// towards zero, so the text is 0 without a sign.
TEST(net_time_dialogs, the_countdown_shows_whole_seconds_until_the_choice_is_made) {
  const struct {
    int16_t frames_left;
    const char* seconds;
  } cases[] = {{59, "0"}, {60, "1"}, {599, "9"}, {-30, "0"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("countdown", k++);
    fresh_pieces();
    countdown(c.frames_left);
    choice = 2;
    NET_EFF* e = make(&tk_dialog_mv04_0032E5A0, port_addr(&choice));
    frames(1);
    ASSERT_EQ(text_count, 1);
    uint8_t half[8] = {}, full[20];
    strcpy(reinterpret_cast<char*>(half), c.seconds);
    // The drawn seconds are two-byte characters, so the expected text is converted from its plain
    // digits in the same way.
    han2zen(half, full);
    EXPECT_STREQ(texts[0].text, reinterpret_cast<const char*>(full));
    EXPECT_EQ(texts[0].colour, 4);
    EXPECT_EQ(texts[0].x, 288.0f);
    EXPECT_EQ(texts[0].y, 164.0f);
    EXPECT_EQ(e->x, 30.0f);
    EXPECT_EQ(e->y, -6.0f);
    EXPECT_EQ(e->step, 2);
  }
  // The choice blinks and hides the seconds; the dialog's flag then ends the cursor.
  fresh_pieces();
  countdown(600);
  NET_EFF* e = make(&tk_dialog_mv04_0032E5A0, port_addr(&choice));
  // One text is drawn per frame, so the count is 2 here. It staying at 2 below shows that the
  // seconds stop in the frame of the choice.
  frames(2);
  PS_shot_flag = 1;
  frames(1);
  EXPECT_EQ(e->step, 3);
  EXPECT_EQ(text_count, 2);
  // One frame arms the blink and 16 flash; the piece then waits in step 4 for dialog_flag.
  frames(17);
  EXPECT_EQ(e->step, 4);
  EXPECT_EQ(text_count, 2);
  dialog_flag = 0;
  frames(1);
  EXPECT_FALSE(live(e));
}
