// The replay list's counters from the ten entries' states, with and without a new save.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/edit/replay_list_panels.h"
#include "tests/module/framework/module_test.h"

// gr_vm_data_set counts the entries of state 1 in gr_data_num, while gr_panel_num reaches to the
// last entry in use, gaps included: saves at 2 and 7 give 2 and 8. A new save turns the first free
// entry into state 2, unless the card state is 2. If that entry lies behind the saved ones the
// panels grow by one; if it fills a gap they do not.
TEST(replay_list_panels, counters_and_the_entry_of_a_new_save) {
  struct {
    const char* label;
    uint8_t states[10];  // byte 9 of each entry
    int32_t new_save;
    uint8_t card_state;  // mc_w byte 3
    uint8_t data_num, panel_num, no_data_f;
    int32_t marked;  // the entry that ends with state 2, or -1
  } const cases[] = {
      {"a gap among the saved ones", {1, 1, 0, 1}, 1, 0, 3, 4, 0, 2},
      {"after the saved ones", {1, 1, 1}, 1, 0, 3, 4, 1, 3},
      {"all ten saved", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 10, 10, 0, -1},
      {"without the flag", {0, 0, 1, 0, 0, 0, 0, 1}, 0, 0, 2, 8, 0, -1},
      {"a full card", {1}, 1, 2, 1, 1, 0, -1},
      {"an empty list", {}, 0, 0, 0, 0, 0, -1},
      {"an empty list, a new save", {}, 1, 0, 0, 1, 1, 0},
      // Every entry taken though not all saved: no entry to mark, yet a panel of its own.
      {"no free entry", {1, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 0, 1, 2, 1, -1},
  };
  for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const auto& c = cases[i];
    CASE(c.label, i);
    // The fill makes a stray write visible. Entries are 20 bytes long, and only byte 9 of each is
    // given a state afterwards.
    memset(ReplayInfo, 0xEE, sizeof ReplayInfo);
    for (int32_t n = 0; n < 10; n++) ReplayInfo[20 * n + 9] = c.states[n];
    mc_w[3] = c.card_state;
    // The counters start nonzero so that the zero sum below proves the call resets them;
    // gr_no_data_f starts at 7, which is neither of its two results.
    gr_data_ptr = gr_data_ix = gr_data_cnt = 5;
    gr_no_data_f = 7;
    gr_vm_data_set(c.new_save);
    EXPECT_EQ(gr_data_num, c.data_num);
    EXPECT_EQ(gr_panel_num, c.panel_num);
    EXPECT_EQ(gr_no_data_f, c.no_data_f);
    EXPECT_EQ(gr_data_ptr + gr_data_ix + gr_data_cnt, 0);
    for (int32_t n = 0; n < 10; n++) {
      EXPECT_EQ(ReplayInfo[20 * n + 9], n == c.marked ? 2 : c.states[n]);
      EXPECT_EQ(ReplayInfo[20 * n], 0xEE);  // the rest of the entry is left alone
    }
  }
  // These globals are shared with other tests, so the states and the card byte are put back to
  // zero.
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  mc_w[3] = 0;
}

TEST(replay_list_panels, panel_colours) {
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  // Entries 0 and 2 are saved, 3 is the new save's and the others are free. A panel shows entry
  // (ptr + panel_no) modulo the number of panels: ptr 2 with panel 2 of 4 gives entry 0. It is
  // bright only if it is under the cursor and its entry is not free. With no panels the remainder
  // would divide by zero, which the last row covers.
  ReplayInfo[20 * 0 + 9] = 1;
  ReplayInfo[20 * 2 + 9] = 1;
  ReplayInfo[20 * 3 + 9] = 2;
  struct {
    const char* label;
    uint8_t ptr, ix, panels, panel_no;
    float tint;
  } const cases[] = {
      {"a saved entry under the cursor", 0, 2, 4, 2, 1.0f},
      {"a free entry under the cursor stays dim", 0, 1, 4, 1, 0.6f},
      {"the new save's entry under the cursor", 0, 3, 4, 3, 1.0f},
      {"a saved entry off the cursor", 0, 1, 4, 0, 0.6f},
      {"scrolled: panel 0 shows entry 2", 2, 0, 4, 0, 1.0f},
      {"the list wraps: panel 2 shows entry 0", 2, 2, 4, 2, 1.0f},
      {"no panels: dim, no trap", 0, 0, 0, 0, 0.6f},
  };
  for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const auto& c = cases[i];
    CASE(c.label, i);
    WORK w{};
    // A value that the colours do not use, to show that gr_col_set3 leaves alpha alone.
    w.alpha = 0.25f;
    w.rtn[2] = c.panel_no;
    gr_data_ptr = c.ptr;
    gr_data_ix = c.ix;
    gr_panel_num = c.panels;
    gr_col_set3(&w);
    EXPECT_EQ(w.rgb[0], c.tint);
    EXPECT_EQ(w.rgb[2], c.tint);
    EXPECT_EQ(w.alpha, 0.25f);
  }
  WORK w{};
  w.timer0 = w.timer1 = 9;
  gr_col_set33_init(&w);
  EXPECT_EQ(w.alpha, 1.0f);
  EXPECT_EQ(w.rgb[1], 1.0f);
  EXPECT_EQ(w.timer0 + w.timer1, 0);
  // The second set-up dims the colour and leaves timer1 at 1, where the first leaves full
  // brightness and both timers at 0.
  gr_col_set33_init2(&w);
  EXPECT_EQ(w.rgb[1], 0.6f);
  EXPECT_EQ(w.timer0, 0);
  EXPECT_EQ(w.timer1, 1);
  // The number of the entry being decided dims while the timer runs.
  w.kind[1] = 4;
  gr_data_ix = 4;
  gr_dec_timer = 0;
  EXPECT_EQ(num_char_col_chk(&w), 0);
  EXPECT_EQ(w.rgb[0], 0.6f);
  gr_dec_timer = 3;
  num_char_col_chk(&w);
  EXPECT_EQ(w.rgb[0], 0.5f);
  gr_dec_timer = 0;
  gr_data_ptr = gr_data_ix = gr_panel_num = 0;
  memset(ReplayInfo, 0, sizeof ReplayInfo);
}
