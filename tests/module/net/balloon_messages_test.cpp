// The balloon messages: the grid edited through a scripted text entry, the forbidden-word mask,
// backing out, the lobby's fadeless screen, and the branch that stores the accepted messages.
#include "tests/module/net/select_screens_fixture.h"

using namespace ss_test;

namespace {

int32_t grid(uint32_t a) { return nwSetMenu_BalloonMessage(a); }

int32_t masks;
// The forbidden list of these tests: "BAD" anywhere becomes "***".
int32_t rec_mask(uint8_t* text) {
  masks++;
  for (char* p = reinterpret_cast<char*>(text); (p = strstr(p, "BAD")) != nullptr;) memcpy(p, "***", 3);
  return 0;
}
int32_t card_inits, card_calls, card_done_after, card_mode;
void rec_card_init() { card_inits++; }
int32_t rec_card(int32_t mode) {
  card_mode = mode;
  card_calls++;
  return card_calls > card_done_after ? 1 : 0;
}

void fresh_grid() {
  fresh_screens();
  port_test::bind(ss_call::check_kinsi, &rec_mask);
  port_test::bind(ss_call::memory_card_move_init, &rec_card_init);
  port_test::bind(ss_call::memory_card_move, &rec_card);
  masks = card_inits = card_calls = card_mode = 0;
  card_done_after = 2;
  for (int m = 0; m < 6; m++) {
    char text[17];
    memset(text, 'a' + m, 16);  // every stored message full: no terminator
    memcpy(SerifuWork + 16 * m, text, 16);
  }
}

void unbind_grid() {
  port_test::unbind(ss_call::check_kinsi);
  port_test::unbind(ss_call::memory_card_move_init);
  port_test::unbind(ss_call::memory_card_move);
}

// Opened and faded in, on the grid.
void open_grid() {
  frame(grid);
  frames(grid, 20);
}

// Message m typed as `text` and committed (1) or cancelled (-1).
void type_message(uint8_t m, const char* text, int32_t answer) {
  mess_cur_x = m % 2;
  mess_cur_y = m / 2;
  frame(grid, net_pad_ok);
  frames(grid, 18);  // the pause; then the entry opens
  kb_answer = 0;
  frame(grid);
  uint8_t* slot = edit_serifu_work + 18 * m;
  memset(slot, 0, 17);
  memcpy(slot, text, strlen(text));
  kb_answer = answer;
  frame(grid);
  kb_answer = 0;
}

uint8_t* slot(int m) { return edit_serifu_work + 18 * m; }

}  // namespace

TEST(balloon_messages, the_grid_opens_on_the_stored_messages_each_slot_ending_in_two_zeros) {
  fresh_grid();
  open_grid();
  NW_MENU_WORK* w = work();
  EXPECT_EQ(w->step, 1);
  EXPECT_EQ(w->sub_step, 1);
  ASSERT_EQ(fade_count, 1);
  EXPECT_EQ(fades[0].frames, 20u);
  for (int m = 0; m < 6; m++) {
    CASE("slot", m);
    EXPECT_EQ(slot(m)[0], 'a' + m);
    EXPECT_EQ(slot(m)[15], 'a' + m);
    EXPECT_EQ(slot(m)[16], 0);
    EXPECT_EQ(slot(m)[17], 0);
  }
  CASE(nullptr, 0);
  int32_t texts = 0, cursors = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    NET_EFF* e = net_eff(work_at(a));
    texts += e->move == port_slot_of(&tk_eff_mv_003126B0) ? 1 : 0;
    if (e->move == port_slot_of(&tk_eff0_mv_00312740)) {
      cursors++;
      EXPECT_EQ(e->link, port_data_addr_network_work);
    }
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(cursors, 1);
  unbind_grid();
}

TEST(balloon_messages, a_confirmed_entry_is_masked_and_a_cancelled_one_is_not) {
  fresh_grid();
  open_grid();
  type_message(0, "NO BAD WORDS", 1);
  EXPECT_EQ(kb_max, 16);
  EXPECT_EQ(kb_kind, 3);
  EXPECT_EQ(kb_text, port_addr(slot(0)));
  EXPECT_STREQ(reinterpret_cast<char*>(slot(0)), "NO *** WORDS");
  EXPECT_EQ(masks, 1);
  type_message(3, "BAD", -1);
  EXPECT_STREQ(reinterpret_cast<char*>(slot(3)), "BAD");
  EXPECT_EQ(masks, 1);
  EXPECT_EQ(work()->sub_step, 1);
  unbind_grid();
}

TEST(balloon_messages, done_stores_a_full_message_unterminated_through_the_card_flow) {
  fresh_grid();
  DCON_TASK* t = task();
  t->screen_step = 2;
  t->branch = 4;
  mess_setting();  // opens the grid in the same frame
  EXPECT_EQ(t->connect_step, 1);
  for (int i = 0; i < 20; i++) mess_setting();
  mess_cur_x = 1;
  pad(net_pad_ok);
  mess_setting();
  pad(0);
  for (int i = 0; i < 18; i++) mess_setting();
  mess_setting();  // the entry opens
  memcpy(slot(1), "SIXTEEN BYTES!!!", 16);
  kb_answer = 1;
  mess_setting();
  kb_answer = 0;
  EXPECT_EQ(slot(1)[16], 0);
  mess_cur_x = 0;
  mess_cur_y = 3;
  pad(net_pad_ok);
  mess_setting();
  pad(0);
  for (int i = 0; i < 18; i++) mess_setting();
  EXPECT_EQ(work()->step, 2);
  mess_setting();  // the accept's first frame copies the slots back
  EXPECT_EQ(memcmp(SerifuWork + 16, "SIXTEEN BYTES!!!", 16), 0);
  EXPECT_EQ(SerifuWork[32], 'c');  // the next record starts right after, no terminator between
  int32_t calls = 0;
  while (t->connect_step == 1 && calls++ < 60) mess_setting();
  EXPECT_EQ(t->connect_step, 2);
  mess_setting();
  EXPECT_EQ(card_inits, 1);
  EXPECT_EQ(t->connect_step, 3);
  for (int i = 0; i < 2; i++) {
    CASE("card busy", i);
    net_draw_skip = 0;
    game_trans_num = 0;
    mess_setting();
    EXPECT_EQ(card_mode, 1);
    EXPECT_EQ(net_draw_skip, 1);
    ASSERT_EQ(game_trans_num, 1u);
    EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_dm23));
  }
  CASE(nullptr, 0);
  net_draw_skip = 0;
  game_trans_num = 0;
  mess_setting();
  EXPECT_EQ(net_draw_skip, 0);
  EXPECT_EQ(game_trans_num, 0u);
  EXPECT_EQ(t->connect_step, 0);
  EXPECT_EQ(t->screen_step, 0);
  unbind_grid();
}

TEST(balloon_messages, back_discards_every_edit_and_leaves_for_the_select_menu) {
  fresh_grid();
  DCON_TASK* t = task();
  t->screen_step = 2;
  mess_setting();
  for (int i = 0; i < 20; i++) mess_setting();
  memcpy(slot(2), "CHANGED", 8);
  uint8_t before[96];
  memcpy(before, SerifuWork, sizeof before);
  pad(net_pad_cancel);
  mess_setting();
  pad(0);
  EXPECT_EQ(sounds[sound_count - 1], 147);
  for (int i = 0; i < 22; i++) mess_setting();
  EXPECT_EQ(memcmp(SerifuWork, before, sizeof before), 0);
  EXPECT_EQ(t->connect_step, 0);
  EXPECT_EQ(t->screen_step, 0);
  EXPECT_EQ(card_inits, 0);
  unbind_grid();
}

TEST(balloon_messages, inside_the_lobby_the_grid_opens_and_closes_without_fades) {
  const struct {
    uint8_t row;
    int32_t result;
    int32_t frames_to_result;
  } cases[] = {{3, 1, 37}, {0, -2, 2}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("leave", k++);
    fresh_grid();
    COM_R_No_0 = 3;
    EXPECT_EQ(frame(grid), -1);
    EXPECT_EQ(work()->sub_step, 1);  // on the grid at once
    mess_cur_y = c.row;
    frame(grid, c.row == 3 ? net_pad_ok : net_pad_cancel);
    int32_t r = -1, n = 0;
    while (r == -1 && n < 100) {
      r = frame(grid);
      n++;
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(n, c.frames_to_result);
    EXPECT_EQ(fade_count, 0);
    unbind_grid();
  }
}
