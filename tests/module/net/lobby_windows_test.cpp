// The lobby's message windows: the opening, the answer, the hold, the close and the manager text.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// Returns the frames run, 0 if the step is already reached. It also stops when the work dies or
// the limit is hit, so the count alone does not prove that the step came. Liveness is tested
// first, before the step is read.
int32_t steps_until(NET_EFF* e, uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (live(e) && e->step != step && n < limit) {
    frames(1);
    n++;
  }
  return n;
}

}  // namespace

TEST(net_windows, the_opening_spins_for_92_frames_and_then_brings_cursor_and_decoration) {
  fresh();
  NET_EFF* e = make(&tk_herecome_mv);
  frames(1);
  // The first frame already takes one off the 92, so 91 more lead to step 2.
  EXPECT_EQ(e->timer, 91);
  EXPECT_TRUE(near(e->sx, 2.0f, 0.01f));
  EXPECT_TRUE(near(e->r, 2.0f, 0.01f));
  EXPECT_EQ(e->flags & 0x418u, 0x418u);
  EXPECT_EQ(menu_sound, 105);
  EXPECT_EQ(steps_until(e, 2, 200), 91);
  // The bits that were set during the spin are gone once the window stands.
  EXPECT_EQ(e->flags & 0x418u, 0u);
  EXPECT_EQ(dcon_free_w[9], 1);
  EXPECT_EQ(list3(), 3);
  // The new works hang directly behind the window in its list: first the cursor, then the
  // decoration.
  NET_EFF* cursor = net_eff(work_at(e->next));
  EXPECT_EQ(cursor->part, 27);
  EXPECT_EQ(cursor->kind, 0);
  EXPECT_EQ(net_eff(work_at(cursor->next))->part, 164);
}

TEST(net_windows, the_challenger_window_answers_holds_or_closes) {
  // An OK counts only together with input_ok, but a refusal answers without either. Once answered,
  // cursor 1 sets the hold and cursor 0 lets the window close.
  struct row {
    const char* name;
    uint8_t ok, input_ok, ng;
    int8_t cursor;
    bool answered, held;
  } rows[] = {
      {"OK without input_ok", 1, 0, 0, 0, false, false},
      {"OK, cursor 1 holds", 1, 1, 0, 1, true, true},
      {"OK, cursor 0 closes", 1, 1, 0, 0, true, false},
      {"refused", 0, 0, 1, 0, true, false},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh();
    NET_EFF* e = make(&tk_message_mv);
    // The opening has to run out first, since step 2 is where an answer is taken.
    frames(92);
    ASSERT_EQ(e->step, 2);
    HC_input_ok = r.input_ok;
    HC_ng_flag = r.ng;
    HC_cursor = r.cursor;
    press(r.ok ? net_pad_ok : 0);
    frames(1);
    press(0);
    EXPECT_EQ(e->step, r.answered ? 3 : 2);
    if (!r.answered) continue;
    EXPECT_EQ(e->hold, r.held ? 1 : 0);
    // An answered window stays in step 3 for 15 more frames. The 16th moves it to step 4 unless it
    // is held, and the seventh frame after that frees it.
    frames(15);
    EXPECT_EQ(e->step, 3);
    frames(1);
    if (r.held) {
      EXPECT_EQ(e->step, 3);
      continue;
    }
    EXPECT_EQ(e->step, 4);
    frames(6);
    EXPECT_TRUE(live(e));
    frames(1);
    EXPECT_FALSE(live(e));
    EXPECT_EQ(list3(), 2);  // the cursor and the decoration stay
  }
  EXPECT_TRUE(herecome_calls > 0);
}

TEST(net_windows, the_manager_text_is_cut_in_lines_of_24_within_its_records) {
  struct row {
    uint32_t length;
    int32_t lines;
    // Lines lie 26 apart from 168, so the second is at 194 and the fourth at 246. Of 128 bytes
    // just 96 are drawn; 25 bytes leave one character for line two.
    float last_y;
  } rows[] = {{0, 0, 0}, {25, 2, 194.0f}, {128, 4, 246.0f}};
  for (const row& r : rows) {
    CASE("length", r.length);
    fresh();
    hc_pos[1] = 104.0f;
    memset(manager_handle, 'H', sizeof manager_handle);  // no end inside its 18 bytes
    for (uint32_t k = 0; k < r.length; k++) manager_message[k] = static_cast<uint8_t>('a' + k % 26);
    NET_EFF* e = make(&tk_manager_mv);
    frames(92);
    text_count = 0;
    frames(1);
    ASSERT_EQ(text_count, 1 + r.lines);
    EXPECT_EQ(strlen(texts[0].text), 18u);
    // Centred on 320 with 6 for each of the 18 characters, which gives 212.
    EXPECT_EQ(texts[0].x, 320.0f - 6 * 18);
    EXPECT_EQ(texts[0].y, 97.0f);
    EXPECT_EQ(texts[0].colour, 16);
    if (r.lines == 0) continue;
    EXPECT_EQ(texts[1].y, 168.0f);
    EXPECT_EQ(texts[1].x, 104.0f);
    EXPECT_EQ(strlen(texts[1].text), 24u);
    EXPECT_EQ(texts[r.lines].y, r.last_y);
    EXPECT_EQ(strlen(texts[r.lines].text), r.length == 25 ? 1u : 24u);
    // One signalled frame sets both the hold and bgm_play_flag.
    HC_input_signal = 1;
    frames(1);
    EXPECT_EQ(e->hold, 1);
    EXPECT_EQ(bgm_play_flag, 1);
    frames(50);
    EXPECT_EQ(e->step, 3);  // nothing here clears the manager's hold
  }
}

TEST(net_windows, the_cursor_follows_the_answer_and_blinks_while_it_is_signalled) {
  fresh();
  // With steps of 10, the expected 140 and 150 are entries 14 and 15, the pair 3 * 2 + 1 for kind
  // 2 and cursor 1.
  for (int k = 0; k < 18; k++) hc_pos_tbl[k] = 10.0f * k;
  // While this is 0 the cursor is placed but not shown.
  dcon_free_w[9] = 0;
  NET_EFF* c = make(&tk_ms_cursor, 0, 2);
  HC_cursor = 1;
  frames(1);
  EXPECT_EQ(c->shown, 0);
  EXPECT_EQ(c->x, 140.0f);
  EXPECT_EQ(c->y, 150.0f);
  EXPECT_EQ(c->sx, 1.1f);
  dcon_free_w[9] = 1;
  HC_input_signal = 1;
  frames(2);
  EXPECT_EQ(c->shown, 1);
  EXPECT_EQ(c->step, 2);
  EXPECT_EQ(c->state, 1);
  HC_input_signal = 0;
  frames(1);
  EXPECT_EQ(c->step, 1);
  HC_cursor = 3;  // past the rows: the cursor stays
  frames(1);
  EXPECT_EQ(c->x, 140.0f);
}
