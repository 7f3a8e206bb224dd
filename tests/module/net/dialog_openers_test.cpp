// The dialog openers and their protocol globals, the chat explanation panel, and the network
// background with its two items.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The choice openers get this byte's address. The tests compare only the address kept in a piece's
// link, so its value has no effect.
uint8_t answer;
uint8_t user_record[32];
// "FREE" fills four of the eight bytes and the rest are zero, so the text has its end inside the
// array.
uint8_t free_text[8] = "FREE";

// The pieces of list 3 from its top.
int32_t pieces(NET_EFF** out, int32_t max) {
  // At most 32 addresses are walked. The result is the number found, not the number written to
  // out, so callers assert the count before they read out[i].
  uint32_t a[32];
  int32_t n = flow_test::list_walk(3, a, 32);
  for (int32_t i = 0; i < n && i < max; i++) out[i] = net_eff(work_at(a[i]));
  return n;
}

// Takes works into list 7 until Pull_work returns null, which leaves nothing for an opener to
// build from. The works stay reachable there: a test can give one back through Work_chain_end[7].
void empty_pool() {
  while (Pull_work(nullptr, 7, pull_end) != nullptr) {
  }
}

}  // namespace

// Each opener runs on a fresh pool, so the pieces found in list 3 are its own. The window comes
// first and the choice, if there is one, second, both carrying the same message number.
TEST(net_dialog_openers, a_window_and_its_choice_share_the_message) {
  const struct {
    const char* what;
    int32_t message;
    uint32_t (*open)(int32_t m);
    uint32_t window_move, window_owner;
    // A value from 0 up is the kind expected on the choice piece. With -1 the window stands alone
    // and its address is the result. The -2 of the matching row also means no choice, but its
    // opener's result is dropped, so nothing is compared with it.
    int32_t selector;  // -1: no choice
  } rows[] = {
      {"yes-no dialog", 39, [](int32_t m) { return tk_disp_dialog2(m, port_addr(&answer)); },
       port_slot_of(&tk_dialog_mv00), 0, 0},
      {"delete-user dialog", 60, [](int32_t m) { return tk_erase_ID_dialog(m, port_addr(&answer), port_addr(user_record)); },
       port_slot_of(&tk_dialog_mv00), port_addr(user_record), 0},
      {"free-text choice", 71, [](int32_t m) { return nwSetEff_FreeDialog2(m, port_addr(free_text), port_addr(&answer)); },
       port_slot_of(&tk_dialog_mv02), port_addr(free_text), 1},
      {"plain dialog", 12, [](int32_t m) { return tk_disp_dialog(m); }, port_slot_of(&tk_dialog_mv00), 0, -1},
      {"save dialog", 124, [](int32_t m) { return tk_save_dialog_set(m); }, port_slot_of(&tk_dialog_mv00), 0, -1},
      {"free text", 5, [](int32_t m) { return nwSetEff_FreeDialog(m, port_addr(free_text)); },
       port_slot_of(&tk_dialog_mv02), port_addr(free_text), -1},
      {"matching", 16, [](int32_t) { return tk_disp_dialog_matching(), 0u; }, port_slot_of(&tk_dialog_mv03), 0, -2},
  };
  for (const auto& r : rows) {
    CASE(r.what, r.message);
    fresh();
    // The three globals start at values that differ from the expected 1, 255 and, for a choice, 0,
    // so an opener that skipped a store would show up.
    dialog_act = 0;
    dialog_flag = 7;
    dialog_signal = 1;
    uint32_t got = r.open(r.message);
    EXPECT_EQ(dialog_act, 1);
    EXPECT_EQ(dialog_flag, 255);
    EXPECT_EQ(dialog_signal, r.selector >= 0 ? 0 : 1);  // only the openers with a choice clear it
    NET_EFF* p[4];
    int32_t n = pieces(p, 4);
    ASSERT_EQ(n, r.selector >= 0 ? 2 : 1);
    NET_EFF* w = p[0];
    EXPECT_EQ(w->part, 8);
    EXPECT_EQ(w->move, r.window_move);
    EXPECT_EQ(w->item, static_cast<int8_t>(r.message));
    EXPECT_EQ(w->link, r.window_owner);
    EXPECT_EQ(w->model, port_data_addr_model_work + 64);
    // Model set 1's position table places them.
    EXPECT_EQ(w->x, dc21_model_pos_tbl__57[3 * 8]);
    // With a choice, the opener returns the choice's address and not the window's. The answer
    // address sits in the choice's link, while the window's link holds the user record, the free
    // text or 0.
    if (r.selector >= 0) {
      NET_EFF* c = p[1];
      EXPECT_EQ(c->part, 36);
      EXPECT_EQ(c->move, port_slot_of(&tk_dialog_mv01));
      EXPECT_EQ(c->kind, r.selector);
      EXPECT_EQ(c->item, static_cast<int8_t>(r.message));
      EXPECT_EQ(c->link, port_addr(&answer));
      EXPECT_EQ(got, port_addr(c));
    } else if (r.selector == -1) {
      EXPECT_EQ(got, port_addr(w));
    }
  }
}

// The globals are written even when no piece can be made: dialog_act still becomes 1 and
// dialog_flag 255, while the openers return 0 and list 3 keeps its length.
TEST(net_dialog_openers, an_empty_pool_or_a_number_past_the_table_opens_nothing_but_the_globals) {
  const struct {
    const char* what;
    int32_t message;
    bool empty;
    const char* hole;
  } rows[] = {{"empty pool", 39, true, nullptr},
              {"message 130", 130, false, "dialog_table[130]"},
              {"a PPP code as a message", 240, false, "dialog_table[240]"}};
  for (const auto& r : rows) {
    CASE(r.what, r.message);
    fresh();
    // Message 39 opens normally in the test above, so here the lack of works alone accounts for
    // the 0 results.
    if (r.empty) empty_pool();
    int32_t before = list3();
    uint32_t holes = r.hole ? flow_test::hole_calls(r.hole) : 0;
    dialog_act = 0;
    dialog_flag = 3;
    EXPECT_EQ(tk_disp_dialog2(r.message, port_addr(&answer)), 0u);
    EXPECT_EQ(tk_disp_dialog(r.message), 0u);
    EXPECT_EQ(nwSetEff_FreeDialog2(r.message, port_addr(free_text), port_addr(&answer)), 0u);
    EXPECT_EQ(list3(), before);
    EXPECT_EQ(dialog_act, 1);
    EXPECT_EQ(dialog_flag, 255);
    // Three openers ran with the same number and each reports the hole once, hence 3 more than
    // before.
    if (r.hole) EXPECT_EQ(flow_test::hole_calls(r.hole), holes + 3);
  }
}

// Closing is a request: tk_erase_dialog writes the message number into dialog_flag, and the pieces
// stay in list 3 until their own move functions run and see it.
TEST(net_dialog_openers, closing_stores_the_number_and_nothing_else) {
  fresh();
  tk_disp_dialog2(39, port_addr(&answer));
  int32_t n = list3();
  dialog_act = 2;
  dialog_signal = 1;
  tk_erase_dialog(39);
  EXPECT_EQ(dialog_flag, 39);
  EXPECT_EQ(dialog_act, 2);
  EXPECT_EQ(dialog_signal, 1);
  EXPECT_EQ(list3(), n);
  // Only the low byte is kept: 0x1FF becomes 0xFF, which is 255.
  dialog_flag_set(0x1FF);
  EXPECT_EQ(dialog_flag, 255);
}

// View 0 takes parts 68 and 176, view 3 takes 67 and 175. The hidden argument changes no part
// number; it goes into kind, clears shown and puts the piece at y -40.
TEST(net_dialog_openers, the_chat_panel_follows_the_log_view_and_waits_hidden_above) {
  const struct {
    int16_t view;
    int32_t hidden;
    int16_t first, second;
  } rows[] = {{0, 1, 68, 176}, {3, 0, 67, 175}, {3, 1, 67, 175}};
  int i = 0;
  for (const auto& r : rows) {
    CASE("row", i++);
    fresh();
    CHAT_LOG_VIEW = r.view;
    // Set to values no opener writes, 2 and 9, so the checks at the end of the row prove that the
    // panel leaves the dialog globals alone.
    dialog_act = 2;
    dialog_flag = 9;
    nwSetEff_ChatExplain(r.hidden);
    NET_EFF* p[4];
    ASSERT_EQ(pieces(p, 4), 2);
    const int16_t numbers[2] = {r.first, r.second};
    for (int k = 0; k < 2; k++) {
      EXPECT_EQ(p[k]->part, numbers[k]);
      EXPECT_EQ(p[k]->move, port_slot_of(&net_vs_room04_mv));
      EXPECT_EQ(p[k]->key, k);
      EXPECT_EQ(p[k]->kind, r.hidden);
      EXPECT_EQ(p[k]->item, static_cast<int8_t>(r.view));
      EXPECT_EQ(p[k]->shown, r.hidden ? 0 : 1);
      if (r.hidden) EXPECT_EQ(p[k]->y, -40.0f);
    }
    EXPECT_EQ(dialog_act, 2);
    EXPECT_EQ(dialog_flag, 9);
  }
  // The view is a global; putting it back to 0 keeps the last row's 3 from reaching later tests.
  CHAT_LOG_VIEW = 0;
}

// bg_set_flag is the guard: the first tk_bg_set finds 0, builds the background and its items and
// sets 1, and the second adds nothing.
TEST(net_dialog_openers, the_background_is_made_once_a_screen_with_its_items_at_the_head_of_list_5) {
  fresh();
  bg_set_flag = 0;
  // A work already in list 5 before the call shows on which side the items are inserted.
  uint32_t stranger = port_addr(Pull_work(nullptr, 5, pull_end));
  tk_bg_set();
  tk_bg_set();
  EXPECT_EQ(bg_set_flag, 1);
  NET_EFF* p[4];
  ASSERT_EQ(pieces(p, 4), 1);
  EXPECT_EQ(p[0]->part, 10);
  EXPECT_EQ(p[0]->z, -1.0f);
  EXPECT_EQ(p[0]->move, port_slot_of(&tk_eff_dummy));
  uint32_t items[8];
  ASSERT_EQ(flow_test::list_walk(5, items, 8), 3);
  EXPECT_EQ(items[2], stranger);  // the items go in front of what list 5 held
  for (int k = 0; k < 2; k++) {
    CASE("item", k);
    // Each item goes in at the head, so the one made last is met first: part 0 is at items[1] and
    // part 1 at items[0].
    const NET_EFF* it = net_eff(work_at(items[1 - k]));
    EXPECT_EQ(it->part, k);
    EXPECT_EQ(it->kind, k == 0 ? 0 : 3);
    EXPECT_EQ(it->move, port_slot_of(&sel_item00));
    EXPECT_EQ(it->model, port_data_addr_model_work + 96);
  }
  // Once the screen reset has cleared the flag, the next screen gets its own.
  bg_set_flag = 0;
  tk_bg_set();
  tk_bg_set();
  EXPECT_EQ(pieces(p, 4), 2);
  // Two items for each of the two backgrounds plus the stranger make 5; a second call that ignored
  // the flag would give more.
  EXPECT_EQ(flow_test::list_walk(5, items, 8), 5);
}

TEST(net_dialog_openers, an_item_short_pool_makes_what_it_can_and_change2_takes_the_second_model) {
  fresh();
  empty_pool();
  // Gives exactly one work back, so the first item gets it and the second finds the pool empty.
  Push_work(work_at(Work_chain_end[7]));
  net_item00_set();
  uint32_t items[4];
  ASSERT_EQ(flow_test::list_walk(5, items, 4), 1);
  EXPECT_EQ(net_eff(work_at(items[0]))->part, 0);
  // Starts over with a full pool, since tk_eff_set needs a work for the second half of the test.
  fresh();
  WORK* w = tk_eff_set(1, 3, 0);
  EXPECT_EQ(tk_eff_change2(w, 44), 0);
  EXPECT_EQ(net_eff(w)->part, 44);
  EXPECT_EQ(net_eff(w)->model, port_data_addr_model_work + 128);
}

// Unlike the openers in the first test, this one leaves dialog_act and dialog_flag as they were.
// The answer address goes to the last of its four pieces, part 27.
TEST(net_dialog_openers, the_countdown_choice_brings_its_background_and_leaves_the_globals) {
  fresh();
  // With the flag still at 1 the background, part 10, would not be made and the count of 4 would
  // fail.
  bg_set_flag = 0;
  dialog_act = 2;
  dialog_flag = 4;
  tk_disp_dialog5(port_addr(&answer));
  NET_EFF* p[8];
  ASSERT_EQ(pieces(p, 8), 4);
  const int16_t parts[4] = {10, 65, 174, 27};
  for (int k = 0; k < 4; k++) EXPECT_EQ(p[k]->part, parts[k]);
  EXPECT_EQ(p[3]->move, port_slot_of(&tk_dialog_mv04_0032E5A0));
  EXPECT_EQ(p[3]->link, port_addr(&answer));
  EXPECT_EQ(p[1]->move, port_slot_of(&tk_eff_dummy));
  EXPECT_EQ(dialog_act, 2);
  EXPECT_EQ(dialog_flag, 4);
}
