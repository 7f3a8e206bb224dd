// The network dialogs: the windows' opening, text and closing, the answer cursor and the
// connection mark, over a message table of the test's own.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The record as the windows read it from the message table: 20 bytes, with the padding spelled
// out. The text is a 32-bit port address, not a host pointer, and a last value other than 0 ends
// the list.
struct line_rec {
  uint16_t colour, pad;
  float x, y;
  uint32_t text;
  int16_t last;
  uint16_t pad2;
};
// Forty records are more than the 32 a window reads, so a list without an end flag stops at the
// cap while still inside this array.
line_rec lines[40];
char words[4][12] = {"FIRST", "SECOND", "THIRD", "LIVE"};

// Message m: two lines, the second flagged last, then the live text's record.
void message(uint8_t m) {
  // The three texts get colours 5, 6 and 7 and y 50, 70 and 90. Record 1 ends the normal lines;
  // record 2 lies behind that end and is used only by messages with a live text, and record 3
  // closes it.
  memset(lines, 0, sizeof lines);
  for (int k = 0; k < 3; k++) lines[k] = {static_cast<uint16_t>(5 + k), 0, 100.0f, 50.0f + 20 * k, port_addr(words[k]), 0, 0};
  lines[1].last = 1;
  lines[3].last = 1;
  dialog_table[m] = port_addr(lines);
}

// Sets the globals as an opener would: 1 while the window opens, and 255 so that dialog_flag
// matches none of the message numbers used here.
NET_EFF* window(void (*move)(WORK*), uint8_t m, uint32_t link = 0) {
  dialog_act = 1;
  dialog_flag = 255;
  return make(move, link, 0, static_cast<int8_t>(m), 8);
}

}  // namespace

// dialog_act goes from 1 to 2 on the same frame that first draws the lines, and to 0 when the
// window is released.
TEST(net_dialogs, the_standard_window_opens_on_its_31st_frame_and_folds_in_12) {
  fresh();
  message(40);
  NET_EFF* e = window(&tk_dialog_mv00, 40);
  frames(30);
  EXPECT_EQ(text_count, 0);
  EXPECT_EQ(dialog_act, 1);
  frames(1);
  EXPECT_EQ(dialog_act, 2);
  EXPECT_EQ(nfc_blink, 63);
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[1].text, "SECOND");
  EXPECT_EQ(texts[1].colour, 6);
  EXPECT_EQ(texts[1].depth, 2.0f);
  // The frame that sees the number only moves the window to step 4. Twelve more frames fold it, so
  // 13 pass between the request and the release.
  dialog_flag = 40;
  frames(1);
  EXPECT_EQ(e->step, 4);
  frames(11);
  EXPECT_TRUE(live(e));
  frames(1);
  EXPECT_FALSE(live(e));
  EXPECT_EQ(dialog_act, 0);
}

TEST(net_dialogs, a_window_closed_meanwhile_leaves_the_new_dialogs_state) {
  fresh();
  message(40);
  NET_EFF* e = window(&tk_dialog_mv02, 40);
  dialog_flag = 40;  // while opening: the window opens first, then folds from that frame
  frames(30);
  EXPECT_EQ(e->step, 2);
  frames(1);
  EXPECT_EQ(e->step, 4);
  EXPECT_EQ(dialog_act, 2);
  // Stands for another dialog opened during the fold. As dialog_flag no longer holds 40 when the
  // window goes, dialog_act stays at 2 and is not cleared under the new dialog.
  dialog_flag = 255;
  frames(11);
  EXPECT_TRUE(live(e));
  frames(1);
  EXPECT_FALSE(live(e));
  EXPECT_EQ(dialog_act, 2);
  EXPECT_EQ(html_calls, 0);  // a free dialog with link 0 draws no text
}

TEST(net_dialogs, live_texts_of_the_opponent_and_the_card_slot) {
  fresh();
  message(22);
  memcpy(VS_USER_ID, "ABCDEFGH", 8);  // no end inside its 8 bytes
  memcpy(VS_USER_HANDLE, "HANDLE", 7);
  strcpy(reinterpret_cast<char*>(anon_1068), "SAN");
  window(&tk_dialog_mv00, 22);
  frames(31);
  ASSERT_EQ(text_count, 5);
  EXPECT_EQ(texts[2].x, ps2_float_add_aligned(100.0f, 72.0f));
  EXPECT_EQ(texts[2].y, 90.0f);
  EXPECT_STREQ(texts[3].text, "HANDLE");
  // The handle starts at 260 and the text after it at 332: a 72 wide handle centred on 296.
  EXPECT_EQ(texts[3].x, 296.0f - 36);
  EXPECT_EQ(texts[3].y, 180.0f);
  EXPECT_EQ(texts[4].x, 296.0f - 36 + 72);
}

TEST(net_dialogs, an_id_past_the_table_opens_and_closes_without_lines) {
  fresh();
  // The item is a signed byte, so 200 is stored as -56. It must be read back as unsigned, or the
  // 200 in dialog_flag would never match and the window would stay open.
  NET_EFF* e = window(&tk_dialog_mv00, 200);
  frames(31);
  EXPECT_EQ(dialog_act, 2);
  EXPECT_EQ(text_count, 0);
  dialog_flag = 200;
  frames(13);
  EXPECT_FALSE(live(e));
}

TEST(net_dialogs, a_line_list_without_its_last_flag_is_read_32_records_at_most) {
  fresh();
  message(41);
  // Clears the last flag in all 40 records, including those message() had set.
  for (line_rec& l : lines) l = {1, 0, 10.0f, 10.0f, port_addr(words[0]), 0, 0};
  window(&tk_dialog_mv00, 41);
  frames(31);
  EXPECT_EQ(text_count, 32);
}

TEST(net_dialogs, the_matching_text_blinks_31_on_then_32_off_and_32_on) {
  fresh();
  message(16);
  for (int k = 0; k < 3; k++) test_size[k] = 8.0f * (k + 1);
  NET_EFF* e = window(&tk_dialog_mv03, 16);
  int32_t n = 0;
  // The limit of 60 frames ends the loop if the window never reaches step 3.
  while (e->step != 3 && n < 60) {
    frames(1);
    n++;
  }
  // Half of 352 less 40, which is 136.
  EXPECT_EQ(e->y, ps2_float_add(ps2_float_mul(352.0f, 0.5f), -40.0f));
  int32_t on[3] = {0, 0, 0}, phase = 0;
  bool was_on = text_count > 0;
  for (int f = 0; f < 96 && phase < 3; f++) {
    // Emptied before each frame so that the count tells whether this frame alone drew text. The
    // phases last 30, 32 and 32 frames, 94 in all, so the 96 frames of the loop are enough to see
    // the third one end.
    text_count = 0;
    frames(1);
    bool now = text_count > 0;
    if (f > 0 && now != was_on) phase++;
    if (phase < 3) on[phase]++;
    was_on = now;
  }
  EXPECT_EQ(on[0], 31 - 1);  // the opening frame drew the first of the 31
  EXPECT_EQ(on[1], 32);
  EXPECT_EQ(on[2], 32);
  EXPECT_EQ(dialog_act, 1);  // the matching window leaves it at 1
}

// The cursor takes its y from the table at the answer's index: 4 gives 40 and 5 gives 50. It
// follows the answer even while hidden, and dialog_signal moves it to step 3.
TEST(net_dialogs, the_answer_cursor_shows_on_its_33rd_frame_and_goes_with_its_window) {
  fresh();
  for (int k = 0; k < 6; k++) new_dialog_pos_tbl[k] = 10.0f * k;
  static uint8_t answer = 4;
  NET_EFF* c = make(&tk_dialog_mv01, port_addr(&answer), 1, 30, 36);
  frames(32);
  EXPECT_EQ(c->shown, 0);
  EXPECT_EQ(c->y, 40.0f);
  EXPECT_EQ(c->sy, 0.55f);
  frames(1);
  EXPECT_EQ(c->shown, 1);
  answer = 5;
  dialog_signal = 1;
  frames(1);
  EXPECT_EQ(c->y, 50.0f);
  EXPECT_EQ(c->step, 3);
  // The cursor has no fold: it is released on the first frame that sees its number.
  dialog_flag = 30;
  frames(1);
  EXPECT_FALSE(live(c));
}

TEST(net_dialogs, the_connection_mark_changes_its_picture_every_61_frames) {
  fresh();
  char_tbl__1215[2] = 40;
  char_tbl__1215[3] = 41;
  message(81);
  NET_EFF* w = window(&tk_dialog_mv00, 81);
  frames(31);
  // The window makes the mark in front of itself, so the mark is now the top of list 3.
  NET_EFF* mark = net_eff(work_at(Work_chain_top[3]));
  ASSERT_TRUE(mark != w);
  EXPECT_EQ(mark->part, 4);
  EXPECT_EQ(mark->kind, 1);
  EXPECT_EQ(mark->model, port_data_addr_model_work + 128);
  frames(1);
  EXPECT_EQ(mark->shown, 1);
  // The mark was first shown one frame earlier. Sixty more keep part 4 and the 61st changes it to
  // 41, the table's entry 3; entry 2 follows 61 frames later.
  frames(60);
  EXPECT_EQ(mark->part, 4);
  frames(1);
  EXPECT_EQ(mark->part, 41);
  frames(61);
  EXPECT_EQ(mark->part, 40);
  dialog_flag = 81;
  frames(1);
  EXPECT_FALSE(live(mark));
}
